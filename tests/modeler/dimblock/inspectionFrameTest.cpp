// The frame of an inspection dimension: round ends are half circles about the ends of the row
// of label, value and rate; pointed ends are two lines each; without a shape a negative gap
// draws a box around the row.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/text/OdDbMText.h"
#include "frontend/text_utf8.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

const double kFramePi = 3.14159265358979323846;

class InspectionFrameTest : public DimBlockDrawingTest
{
protected:
  // A rotated inspection dimension of 10 units with its label and rate, text above the line.
  OdDbRotatedDimensionPtr addInspection(OdInt16 shape, double gap)
  {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(0, 5, 0));
    dim->setDimtad(1);
    dim->setDimgap(gap);
    dim->setInspection(true);
    dim->setInspectionFrameFlags(OdInt16(0x30 | shape));
    dim->setInspectionLabel(OD_T("A"));
    dim->setInspectionRate(OD_T("100%"));
    appendToModelSpaceOf(db.get(), dim.get());
    EXPECT_TRUE(odDimRecomputeBlock(dim.get(), true));
    return dim;
  }
};

TEST_F(InspectionFrameTest, EachShapeClosesTheRowItsWay)
{
  const size_t plain = dimBlockEntities<OdDbLine>(addInspection(0, 0.09).get()).size();
  struct Case
  {
    OdInt16 shape;
    double gap;
    size_t extraLines, arcs;
  };
  // Top, bottom and the two separators, then the ends; a box of four sides without a shape.
  const Case kCases[] = {{1, 0.09, 4, 2}, {2, 0.09, 8, 0}, {0, -0.09, 4, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shape);
    OdDbRotatedDimensionPtr dim = addInspection(c.shape, c.gap);
    EXPECT_EQ(plain + c.extraLines, dimBlockEntities<OdDbLine>(dim.get()).size());
    EXPECT_EQ(c.arcs, dimBlockEntities<OdDbArc>(dim.get()).size());
    std::vector<OdDbMTextPtr> texts = dimBlockEntities<OdDbMText>(dim.get());
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("A", to_utf8(texts[1]->contents()));
    EXPECT_EQ("100%", to_utf8(texts[2]->contents()));
  }
}

TEST_F(InspectionFrameTest, RoundEndsAreHalfCirclesAboutTheEndsOfTheRow)
{
  OdDbRotatedDimensionPtr dim = addInspection(1, 0.09);
  std::vector<OdDbArcPtr> arcs = dimBlockEntities<OdDbArc>(dim.get());
  ASSERT_EQ(2u, arcs.size());
  std::vector<OdDbMTextPtr> texts = dimBlockEntities<OdDbMText>(dim.get());
  ASSERT_EQ(3u, texts.size());
  // The left end opens to the left, the right one to the right, both of the row's height.
  EXPECT_NEAR(kFramePi / 2, arcs[0]->startAngle(), 1e-12);
  EXPECT_NEAR(3 * kFramePi / 2, arcs[0]->endAngle(), 1e-12);
  EXPECT_NEAR(3 * kFramePi / 2, arcs[1]->startAngle(), 1e-12);
  EXPECT_NEAR(kFramePi / 2, arcs[1]->endAngle(), 1e-12);
  EXPECT_NEAR(arcs[0]->radius(), arcs[1]->radius(), 1e-12);
  EXPECT_GT(arcs[0]->radius(), 0.09);
  // Level with the texts, the label inside the left end and the rate inside the right one.
  EXPECT_NEAR(texts[0]->location().y, arcs[0]->center().y, 1e-9);
  EXPECT_NEAR(texts[0]->location().y, arcs[1]->center().y, 1e-9);
  EXPECT_LT(arcs[0]->center().x, texts[1]->location().x);
  EXPECT_LT(texts[1]->location().x, texts[0]->location().x);
  EXPECT_LT(texts[0]->location().x, texts[2]->location().x);
  EXPECT_LT(texts[2]->location().x, arcs[1]->center().x);
  // The top and bottom lines end where the half circles meet them.
  bool top = false;
  for (const OdDbLinePtr& line : dimBlockEntities<OdDbLine>(dim.get())) {
    const OdGePoint3d a = line->startPoint(), b = line->endPoint();
    const double y = arcs[0]->center().y + arcs[0]->radius();
    if (std::fabs(a.y - y) < 1e-9 && std::fabs(b.y - y) < 1e-9) {
      top = std::fabs(std::fmin(a.x, b.x) - arcs[0]->center().x) < 1e-9 &&
            std::fabs(std::fmax(a.x, b.x) - arcs[1]->center().x) < 1e-9;
    }
  }
  EXPECT_TRUE(top);
}

}  // namespace
