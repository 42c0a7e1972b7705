// Linear dimension blocks at the edges of their variables: slanted extension lines, fixed
// length extension lines, ticks and their dimension line extension, suppressed halves and
// extension lines, and the text's line spacing and fixed height.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSolid.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

const double kEdgePi = 3.14159265358979323846;

class LinearEdgeCasesTest : public DimBlockDrawingTest
{
protected:
  // From (0, 0) to (10, 0), the line at y 5, text above it (no break in the line).
  OdDbRotatedDimensionPtr addRotated()
  {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(0, 5, 0));
    dim->setDimtad(1);
    appendToModelSpaceOf(db.get(), dim.get());
    return dim;
  }
  std::vector<OdDbLinePtr> lines(const OdDbDimension* dim) { return dimBlockEntities<OdDbLine>(dim); }
};

TEST_F(LinearEdgeCasesTest, SlantedExtensionLinesKeepTheirOffsetsAcrossTheLine)
{
  for (const double oblique : {kEdgePi / 2, kEdgePi / 6}) {
    SCOPED_TRACE(oblique);
    OdDbRotatedDimensionPtr dim = addRotated();
    dim->setOblique(oblique);
    ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
    const std::vector<OdDbLinePtr> l = lines(dim.get());
    ASSERT_GE(l.size(), 2u);
    // Along the slanted line DIMEXO and DIMEXE grow by 1 / sin of the angle: pi/6 doubles them.
    const double factor = 1.0 / std::sin(oblique);
    EXPECT_NEAR(0.0625 * factor, l[0]->startPoint().distanceTo(OdGePoint3d(0, 0, 0)), 1e-9);
    EXPECT_NEAR(0.0625, l[0]->startPoint().y, 1e-9);
    // Its end lies DIMEXE beyond the dimension line, counted across it.
    EXPECT_NEAR(5.0 + 0.18, l[0]->endPoint().y, 1e-9);
  }
}

TEST_F(LinearEdgeCasesTest, FixedLengthExtensionLinesStartThatFarBeforeTheLine)
{
  OdDbRotatedDimensionPtr dim = addRotated();
  dim->setDimfxlon(true);
  dim->setDimfxl(1.0);
  dim->setDimscale(2.0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  const std::vector<OdDbLinePtr> l = lines(dim.get());
  ASSERT_GE(l.size(), 2u);
  for (int i : {0, 1}) {
    EXPECT_NEAR(5.0 - 2.0, l[i]->startPoint().y, 1e-9);
    EXPECT_NEAR(5.0 + 0.36, l[i]->endPoint().y, 1e-9);
  }
}

TEST_F(LinearEdgeCasesTest, ArchitecturalTicksLetTheLineRunOnByDimdle)
{
  OdDbRotatedDimensionPtr dim = addRotated();
  OdDbObjectId tick;
  odDbGetArrowheadBlockId(tick, OD_T("_ArchTick"), db.get());
  ASSERT_FALSE(tick.isNull());
  dim->setDimblk(tick);
  dim->setDimdle(0.1);
  dim->setDimscale(2.0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  const std::vector<OdDbLinePtr> l = lines(dim.get());
  ASSERT_EQ(3u, l.size());
  const double lo = std::fmin(l[2]->startPoint().x, l[2]->endPoint().x);
  const double hi = std::fmax(l[2]->startPoint().x, l[2]->endPoint().x);
  EXPECT_NEAR(-0.2, lo, 1e-9);
  EXPECT_NEAR(10.2, hi, 1e-9);
  EXPECT_TRUE(dimBlockEntities<OdDbSolid>(dim.get()).empty());
}

TEST_F(LinearEdgeCasesTest, SuppressionsLeaveOutWhatTheyName)
{
  {
    SCOPED_TRACE("DIMSE1");
    OdDbRotatedDimensionPtr dim = addRotated();
    dim->setDimse1(true);
    ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
    const std::vector<OdDbLinePtr> l = lines(dim.get());
    ASSERT_EQ(2u, l.size());
    EXPECT_NEAR(10.0, l[0]->startPoint().x, 1e-9);
    EXPECT_EQ(2u, dimBlockEntities<OdDbSolid>(dim.get()).size());
  }
  {
    SCOPED_TRACE("ticks on a suppressed half");
    OdDbRotatedDimensionPtr dim = addRotated();
    dim->setDimtsz(0.1);
    dim->setDimsd1(true);
    ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
    int ticks = 0;
    for (const OdDbLinePtr& line : lines(dim.get())) {
      const OdGeVector3d d = line->endPoint() - line->startPoint();
      if (std::fabs(std::fabs(d.x) - 0.2) < 1e-9 && std::fabs(std::fabs(d.y) - 0.2) < 1e-9) ++ticks;
    }
    EXPECT_EQ(2, ticks);
  }
  {
    SCOPED_TRACE("three definition points last");
    OdDbRotatedDimensionPtr dim = addRotated();
    ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
    const std::vector<OdDbPointPtr> points = dimBlockEntities<OdDbPoint>(dim.get());
    ASSERT_EQ(3u, points.size());
    EXPECT_TRUE(near(OdGePoint3d(10, 5, 0), points[2]->position()));
  }
}

TEST_F(LinearEdgeCasesTest, TheTextTakesAFixedStyleHeightAndASaneLineSpacing)
{
  OdDbTextStyleTableRecordPtr style =
      OdDbTextStyleTableRecord::castFrom(db->getFirstTextStyleId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(style.isNull());
  style->setTextSize(0.25);
  style.release();
  OdDbRotatedDimensionPtr dim = addRotated();
  dim->setDimtxsty(db->getFirstTextStyleId());
  dim->setDimtxt(1.0);
  dim->setTextLineSpacingFactor(5.0);
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  const std::vector<OdDbMTextPtr> texts = dimBlockEntities<OdDbMText>(dim.get());
  ASSERT_EQ(1u, texts.size());
  EXPECT_DOUBLE_EQ(0.25, texts[0]->textHeight());
  EXPECT_DOUBLE_EQ(1.0, texts[0]->lineSpacingFactor());
}

}  // namespace

namespace {

// Too narrow for the arrowheads: with the text forced inside and DIMSOXD, neither arrowheads
// nor their stubs are drawn, and without DIMTOFL no line runs between the extension lines;
// a text of one blank leaves the arrowheads inside exactly when they fit.
TEST_F(LinearEdgeCasesTest, NarrowDimensionsDropWhatDoesNotFit)
{
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setDatabaseDefaults(db.get());
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(0.5, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(0, 5, 0));
  dim->setDimtix(true);
  dim->setDimsoxd(true);
  dim->setDimtofl(false);
  appendToModelSpaceOf(db.get(), dim.get());
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ(2u, dimBlockEntities<OdDbLine>(dim.get()).size());
  EXPECT_TRUE(dimBlockEntities<OdDbSolid>(dim.get()).empty());
  EXPECT_EQ(1u, dimBlockEntities<OdDbMText>(dim.get()).size());

  // Arrowheads of 0.18 and two gaps of 0.09 need 0.54: they fit in 0.6, not in 0.5.
  for (const auto& [width, inside] : {std::make_pair(0.5, false), std::make_pair(0.6, true)}) {
    SCOPED_TRACE(width);
    OdDbRotatedDimensionPtr blank = OdDbRotatedDimension::createObject();
    blank->setDatabaseDefaults(db.get());
    blank->setXLine1Point(OdGePoint3d(0, 0, 0));
    blank->setXLine2Point(OdGePoint3d(width, 0, 0));
    blank->setDimLinePoint(OdGePoint3d(0, 5, 0));
    blank->setDimensionText(OD_T(" "));
    appendToModelSpaceOf(db.get(), blank.get());
    ASSERT_TRUE(odDimRecomputeBlock(blank.get(), true));
    EXPECT_TRUE(dimBlockEntities<OdDbMText>(blank.get()).empty());
    const std::vector<OdDbSolidPtr> arrows = dimBlockEntities<OdDbSolid>(blank.get());
    ASSERT_EQ(2u, arrows.size());
    // An arrowhead inside points back from its tip into the dimension: its base lies inside.
    const double base = arrows[0]->getPointAt(0).x;
    EXPECT_EQ(inside, base > 0.0) << base;
  }
}

}  // namespace
