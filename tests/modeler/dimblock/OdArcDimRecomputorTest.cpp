// Arc length dimensions rebuilt in a new drawing: the length along the measured arc, radial
// and parallel extension lines, the arc-length symbol and the leader to the measured arc.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSolid.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

const double kArcPi = 3.14159265358979323846;

class ArcLengthRecomputeTest : public DimBlockDrawingTest
{
protected:
  // The arc of radius 10 about the origin from angle 0 to the sweep, dimensioned at radius 12.
  OdDbArcDimensionPtr addArcLength(double sweepDegrees)
  {
    const double a = sweepDegrees * kArcPi / 180;
    OdDbArcDimensionPtr dim = OdDbArcDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setCenterPoint(OdGePoint3d(0, 0, 0));
    dim->setXLine1Point(OdGePoint3d(10, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10 * std::cos(a), 10 * std::sin(a), 0));
    dim->setArcPoint(OdGePoint3d(12 * std::cos(a / 2), 12 * std::sin(a / 2), 0));
    appendToModelSpaceOf(db.get(), dim.get());
    return dim;
  }
};

TEST_F(ArcLengthRecomputeTest, QuarterTurnMeasuresAlongTheArcWithRadialExtensionLines)
{
  OdDbArcDimensionPtr dim = addArcLength(90);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_NEAR(5 * kArcPi, dim->measurement(), 1e-9);
  std::vector<OdDbMTextPtr> texts = dimBlockEntities<OdDbMText>(dim.get());
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ("\\A1;15.7080", to_utf8(texts[0]->contents()));
  std::vector<OdDbLinePtr> lines = dimBlockEntities<OdDbLine>(dim.get());
  ASSERT_GE(lines.size(), 2u);
  // DIMEXO off the origin to DIMEXE beyond the dimension arc, along the radius.
  EXPECT_TRUE(lines[0]->startPoint().isEqualTo(OdGePoint3d(10.0625, 0, 0)));
  EXPECT_TRUE(lines[0]->endPoint().isEqualTo(OdGePoint3d(12.18, 0, 0)));
  EXPECT_TRUE(lines[1]->startPoint().isEqualTo(OdGePoint3d(0, 10.0625, 0), OdGeTolerance{1e-9, 1e-9}));
  // The dimension arc at radius 12 and the symbol's half circle in the text's colour.
  std::vector<OdDbArcPtr> arcs = dimBlockEntities<OdDbArc>(dim.get());
  ASSERT_GE(arcs.size(), 2u);
  EXPECT_NEAR(12.0, arcs[0]->radius(), 1e-9);
  EXPECT_EQ(texts[0]->color(), arcs.back()->color());
  EXPECT_NEAR(kArcPi, arcs.back()->endAngle() - arcs.back()->startAngle(), 1e-9);
  EXPECT_EQ(4u, dimBlockEntities<OdDbPoint>(dim.get()).size());
}

TEST_F(ArcLengthRecomputeTest, NoSymbolModeDrawsNoSymbolArc)
{
  OdDbArcDimensionPtr dim = addArcLength(90);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  const size_t withSymbol = dimBlockEntities<OdDbArc>(dim.get()).size();
  dim->setDimarcsym(2);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ(withSymbol - 1, dimBlockEntities<OdDbArc>(dim.get()).size());
}

TEST_F(ArcLengthRecomputeTest, SmallArcGetsExtensionLinesAlongTheBisector)
{
  OdDbArcDimensionPtr dim = addArcLength(60);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_NEAR(10 * kArcPi / 3, dim->measurement(), 1e-9);
  std::vector<OdDbLinePtr> lines = dimBlockEntities<OdDbLine>(dim.get());
  ASSERT_GE(lines.size(), 2u);
  const OdGeVector3d bisector(std::cos(kArcPi / 6), std::sin(kArcPi / 6), 0);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE((lines[i]->endPoint() - lines[i]->startPoint()).isParallelTo(bisector)) << i;
}

TEST_F(ArcLengthRecomputeTest, LeaderRunsFromTheTextToTheMeasuredArcOfAWideArc)
{
  OdDbArcDimensionPtr dim = addArcLength(120);
  const size_t without = [&] {
    EXPECT_TRUE(odDimRecomputeBlock(dim.get(), true));
    return dimBlockEntities<OdDbLine>(dim.get()).size();
  }();
  dim->setHasLeader(true);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  std::vector<OdDbLinePtr> lines = dimBlockEntities<OdDbLine>(dim.get());
  ASSERT_EQ(without + 1, lines.size());
  // It ends on the measured arc, radius 10.
  EXPECT_NEAR(10.0, lines.back()->endPoint().distanceTo(OdGePoint3d(0, 0, 0)), 1e-6);
}

}  // namespace
