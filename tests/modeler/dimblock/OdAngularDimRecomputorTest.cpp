// Angular dimensions rebuilt in a new drawing: the quadrant of two lines that holds the arc
// point, the reflex angle of three points, degenerate points, and the angle's unit formats.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbPoint.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

// Angular dimensions are built from two lines or three points, have their block rebuilt, and are
// then checked twice: the measurement in radians on the dimension itself, and the text, arcs and
// points in its block. The helpers place the dimension in the drawing's model space but do not
// rebuild it, so each test sets its overrides first and calls odDimRecomputeBlock before it reads
// a result. The vertex is at the origin throughout, which lets the arc point's direction decide
// which angle is measured.
const double kAngularPi = 3.14159265358979323846;

class AngularRecomputeTest : public DimBlockDrawingTest
{
protected:
  // Two lines through the origin: the first along X, the second at the angle from it.
  OdDb2LineAngularDimensionPtr addTwoLines(double degrees, const OdGePoint3d& arcPoint)
  {
    // The helpers and the unit table take degrees, while the geometry and measurement() work in
    // radians.
    const double a = degrees * kAngularPi / 180;
    OdDb2LineAngularDimensionPtr dim = OdDb2LineAngularDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Start(OdGePoint3d(-5, 0, 0));
    dim->setXLine1End(OdGePoint3d(5, 0, 0));
    // Each line runs 5 units to both sides of the vertex, so neither line favours a quadrant and
    // the arc point alone chooses between the angle and its supplement.
    dim->setXLine2Start(OdGePoint3d(-5 * std::cos(a), -5 * std::sin(a), 0));
    dim->setXLine2End(OdGePoint3d(5 * std::cos(a), 5 * std::sin(a), 0));
    dim->setArcPoint(arcPoint);
    appendToModelSpaceOf(db.get(), dim.get());
    return dim;
  }

  OdDb3PointAngularDimensionPtr addThreePoints(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                               const OdGePoint3d& arcPoint)
  {
    OdDb3PointAngularDimensionPtr dim = OdDb3PointAngularDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setCenterPoint(OdGePoint3d(0, 0, 0));
    dim->setXLine1Point(p1);
    dim->setXLine2Point(p2);
    dim->setArcPoint(arcPoint);
    appendToModelSpaceOf(db.get(), dim.get());
    return dim;
  }

  static std::string textOf(const OdDbDimension* dim)
  {
    std::vector<OdDbMTextPtr> texts = dimBlockEntities<OdDbMText>(dim);
    return texts.size() == 1 ? to_utf8(texts[0]->contents()) : std::string("(no single text)");
  }
};

TEST_F(AngularRecomputeTest, RightAngleInEveryQuadrantMeasuresNinetyDegrees)
{
  for (const OdGePoint3d& arc : {OdGePoint3d(2, 2, 0), OdGePoint3d(-2, 2, 0), OdGePoint3d(-2, -2, 0),
                                 OdGePoint3d(2, -2, 0)}) {
    // The trace number tells the quadrants apart: 22, -18, -22 and 18 in loop order.
    SCOPED_TRACE(arc.x * 10 + arc.y);
    OdDb2LineAngularDimensionPtr dim = addTwoLines(90, arc);
    ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
    EXPECT_NEAR(kAngularPi / 2, dim->measurement(), 1e-12);
    EXPECT_EQ("\\A1;90%%d", textOf(dim.get()));
    // The arc runs about the vertex at the arc point's distance, within that quadrant.
    std::vector<OdDbArcPtr> arcs = dimBlockEntities<OdDbArc>(dim.get());
    // The next lines index arcs[0], so an empty block must end the test here.
    ASSERT_FALSE(arcs.empty());
    // Every arc point is 2 off on both axes, and sqrt(2 * 2 + 2 * 2) = sqrt(8).
    EXPECT_NEAR(std::sqrt(8.0), arcs[0]->radius(), 1e-9);
    EXPECT_TRUE(arcs[0]->center().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_EQ(5u, dimBlockEntities<OdDbPoint>(dim.get()).size());
  }
}

TEST_F(AngularRecomputeTest, NarrowAndWideQuadrantsOfThirtyDegrees)
{
  // (4, 1) lies at about 14 degrees, between the lines at 0 and 30 degrees, so the narrow angle is
  // measured.
  OdDb2LineAngularDimensionPtr narrow = addTwoLines(30, OdGePoint3d(4, 1, 0));
  ASSERT_TRUE(odDimRecomputeBlock(narrow.get(), true));
  EXPECT_NEAR(kAngularPi / 6, narrow->measurement(), 1e-12);
  // (0, 4) lies at 90 degrees, between the second line at 30 and the far side of the first at 180,
  // which gives 180 - 30 = 150 degrees.
  OdDb2LineAngularDimensionPtr wide = addTwoLines(30, OdGePoint3d(0, 4, 0));
  ASSERT_TRUE(odDimRecomputeBlock(wide.get(), true));
  EXPECT_NEAR(5 * kAngularPi / 6, wide->measurement(), 1e-12);
  EXPECT_EQ("\\A1;150%%d", textOf(wide.get()));
}

TEST_F(AngularRecomputeTest, ArcPointBeyondTheVertexGivesTheReflexAngle)
{
  OdDb3PointAngularDimensionPtr dim =
      addThreePoints(OdGePoint3d(5, 0, 0), OdGePoint3d(0, 5, 0), OdGePoint3d(-3, -3, 0));
  // The arc point lies at 225 degrees, outside the quarter turn from 0 to 90, so the angle goes
  // the other way round: 360 - 90 = 270.
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_NEAR(3 * kAngularPi / 2, dim->measurement(), 1e-12);
  EXPECT_EQ("\\A1;270%%d", textOf(dim.get()));
  std::vector<OdDbPointPtr> points = dimBlockEntities<OdDbPoint>(dim.get());
  ASSERT_EQ(4u, points.size());
  EXPECT_TRUE(points[0]->position().isEqualTo(OdGePoint3d(0, 0, 0)));
}

TEST_F(AngularRecomputeTest, AllPointsOnTheVertexMeasureNothingAndStillBuild)
{
  OdDb3PointAngularDimensionPtr dim =
      addThreePoints(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0));
  // Neither ray has a direction and the arc has no radius, yet the rebuild must succeed, with an
  // angle of zero and the usual four points.
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_NEAR(0.0, dim->measurement(), 1e-12);
  EXPECT_EQ(4u, dimBlockEntities<OdDbPoint>(dim.get()).size());
}

TEST_F(AngularRecomputeTest, AngleUnitFormats)
{
  struct Case
  {
    const char* name;
    double degrees;
    int unit, precision;
    const char* text;
  };
  // At precision 0 the half degree of 45.5 is cut off, not rounded up to 46. Gradians split the
  // circle in 400, so 90 degrees are 100g.
  const Case kCases[] = {
      {"degrees/minutes/seconds, whole degrees", 45.5, 1, 0, "45%%d"},
      {"degrees/minutes/seconds, minutes", 45.5, 1, 1, "45%%d30'"},
      {"degrees/minutes/seconds, seconds", 45.5, 1, 3, "45%%d30'0\""},
      {"gradians", 90, 2, 0, "100g"},
      {"radians", 90, 3, 4, "1.5708r"},
      {"decimal degrees", 30, 0, 2, "30.00%%d"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The arc point sits at half the angle (division by 360 instead of 180), so it stays between
    // the rays and the smaller angle is measured: 22.75 degrees for 45.5.
    OdDb3PointAngularDimensionPtr dim = addThreePoints(
        OdGePoint3d(5, 0, 0),
        OdGePoint3d(5 * std::cos(c.degrees * kAngularPi / 180), 5 * std::sin(c.degrees * kAngularPi / 180), 0),
        OdGePoint3d(3 * std::cos(c.degrees * kAngularPi / 360), 3 * std::sin(c.degrees * kAngularPi / 360), 0));
    dim->setDimaunit(c.unit);
    dim->setDimadec(c.precision);
    ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
    EXPECT_EQ(std::string("\\A1;") + c.text, textOf(dim.get()));
  }
}

TEST_F(AngularRecomputeTest, UserTextKeepsItsWordsAroundTheValue)
{
  OdDb2LineAngularDimensionPtr dim = addTwoLines(90, OdGePoint3d(2, 2, 0));
  // The value replaces the mark together with its alignment code, so \A1; lands after "about ",
  // and \X becomes the paragraph break \P.
  dim->setDimensionText(OD_T("about <> here\\Xnext"));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ("about \\A1;90%%d here\\Pnext", textOf(dim.get()));
  dim->setDimensionText(OD_T("fixed"));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_EQ("fixed", textOf(dim.get()));
}

}  // namespace
