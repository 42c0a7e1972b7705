// Tests of 2D elliptic arcs.
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix2d.h"
#include <cmath>
#include <gtest/gtest.h>
#include "tests/geometry/GeTestTolerance.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeEllipArc2dTestFile {

// An ellipse of radii 3 and 1 about (1, 2), major axis at 30 degrees.
static OdGeEllipArc2d tilted(double start = 0.0, double end = 2 * M_PI)
{
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  return OdGeEllipArc2d(OdGePoint2d(1, 2), OdGeVector2d(c, s), OdGeVector2d(-s, c), 3.0, 1.0, start, end);
}

TEST(OdGeEllipArc2d, EvaluationMatchesTheParametricFormula)
{
  const OdGeEllipArc2d e = tilted(0.5, 2.5);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  for (double t : {0.5, 1.0, 1.7, 2.5}) {
    const OdGePoint2d expect(1 + 3 * std::cos(t) * c - std::sin(t) * s, 2 + 3 * std::cos(t) * s + std::sin(t) * c);
    EXPECT_TRUE(e.evalPoint(t).isEqualTo(expect, kTight)) << t;
    EXPECT_NEAR(t, e.paramOf(expect), 1e-12);
    EXPECT_TRUE(e.closestPointTo(expect).isEqualTo(expect, kTight));
  }
  EXPECT_TRUE(e.startPoint().isEqualTo(e.evalPoint(0.5)));
  EXPECT_TRUE(e.endPoint().isEqualTo(e.evalPoint(2.5)));
  OdGeInterval range;
  e.getInterval(range);
  EXPECT_DOUBLE_EQ(0.5, range.lowerBound());
  EXPECT_DOUBLE_EQ(2.5, range.upperBound());
  EXPECT_FALSE(e.isClockWise());
  EXPECT_FALSE(e.isCircular());
}

TEST(OdGeEllipArc2d, AnglesAndDefaults)
{
  const OdGeEllipArc2d unit;
  EXPECT_TRUE(unit.isCircular());
  EXPECT_DOUBLE_EQ(2 * M_PI, unit.endAng());
  OdGeEllipArc2d e;
  e.setAngles(5.0, 1.0);  // the end is raised by 2 pi past the start
  EXPECT_NEAR(1.0 + 2 * M_PI - 5.0, e.endAng() - e.startAng(), 1e-12);
  e.setAxes(OdGeVector2d(2, 0), OdGeVector2d(0, -5));
  EXPECT_TRUE(e.majorAxis().isEqualTo(OdGeVector2d(1, 0)));
  EXPECT_TRUE(e.minorAxis().isEqualTo(OdGeVector2d(0, -1)));
  EXPECT_TRUE(e.isClockWise());
  // In-place assignment keeps the value independent of its source.
  OdGeEllipArc2d copy;
  copy = e;
  EXPECT_TRUE(copy == e);
  e.setMajorRadius(4);
  EXPECT_FALSE(copy == e);
}

TEST(OdGeEllipArc2d, FromACircularArcTracesTheSamePoints)
{
  for (bool clockwise : {false, true}) {
    const OdGeCircArc2d arc(OdGePoint2d(2, -1), 1.5, 0.3, 2.0, OdGeVector2d(0, 1), clockwise);
    const OdGeEllipArc2d e(arc);
    EXPECT_TRUE(e.isCircular());
    EXPECT_EQ(clockwise, e.isClockWise());
    for (double t : {0.3, 1.0, 2.0}) EXPECT_TRUE(e.evalPoint(t).isEqualTo(arc.evalPoint(t), kTight)) << t;
  }
}

TEST(OdGeEllipArc2d, LineIntersections)
{
  // Axis-aligned ellipse x^2/4 + y^2 = 1.
  const OdGeEllipArc2d full(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0);
  int n = -1;
  OdGePoint2d p1, p2;
  // The line y = 0.5 meets it at x = +-sqrt(3).
  ASSERT_TRUE(full.intersectWith(OdGeLine2d(OdGePoint2d(-5, 0.5), OdGeVector2d(1, 0)), n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint2d(-std::sqrt(3.0), 0.5), kTight));
  EXPECT_TRUE(p2.isEqualTo(OdGePoint2d(std::sqrt(3.0), 0.5), kTight));
  // The tangent y = 1 counts once; y = 2 misses.
  ASSERT_TRUE(full.intersectWith(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 0)), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint2d(0, 1), kTight));
  EXPECT_FALSE(full.intersectWith(OdGeLine2d(OdGePoint2d(0, 2), OdGeVector2d(1, 0)), n, p1, p2));
  EXPECT_EQ(0, n);
  // A segment from the center reaches only one side; the upper half arc keeps only y >= 0 points.
  ASSERT_TRUE(full.intersectWith(OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(0, -3)), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint2d(0, -1), kTight));
  const OdGeEllipArc2d upper(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0, 0.0, M_PI);
  ASSERT_TRUE(upper.intersectWith(OdGeLine2d(OdGePoint2d(0, -5), OdGeVector2d(0, 1)), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint2d(0, 1), kTight));
  // Degenerate ellipse: no intersections.
  const OdGeEllipArc2d flat(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 0.0);
  EXPECT_FALSE(flat.intersectWith(OdGeLine2d(OdGePoint2d(0, -5), OdGeVector2d(0, 1)), n, p1, p2));
  EXPECT_EQ(0, n);
}

TEST(OdGeEllipArc2d, InsideExtentsAndTransforms)
{
  const OdGeEllipArc2d e = tilted();
  EXPECT_TRUE(e.isInside(OdGePoint2d(1, 2)));
  EXPECT_TRUE(e.isInside(e.evalPoint(1.0)));
  EXPECT_FALSE(e.isInside(OdGePoint2d(1, 3.5)));
  // Box of a rotated ellipse: half widths sqrt(a^2 cos^2 + b^2 sin^2) and sqrt(a^2 sin^2 + b^2 cos^2).
  OdGeExtents2d box;
  e.getExtents(box);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const double hx = std::sqrt(9 * c * c + s * s), hy = std::sqrt(9 * s * s + c * c);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(1 - hx, 2 - hy), kTight));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1 + hx, 2 + hy), kTight));
  // Quarter arc in the first quadrant of an axis-aligned ellipse.
  const OdGeEllipArc2d quarter(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0, 0.0, M_PI / 2);
  quarter.getExtents(box);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(0, 0), kTight));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(2, 1), kTight));
  // A shear: every image point is the image of the original point at the same parameter.
  OdGeMatrix2d shear;
  shear.entry[0][1] = 0.7;
  shear.entry[0][2] = 3.0;
  OdGeEllipArc2d moved = tilted(0.2, 4.0);
  moved.transformBy(shear);
  const OdGeEllipArc2d orig = tilted(0.2, 4.0);
  for (double t : {0.2, 1.3, 4.0}) EXPECT_TRUE(moved.evalPoint(t).isEqualTo(orig.evalPoint(t).transformBy(shear), kTight));
  OdGePoint2dArray pts;
  quarter.appendPoints(0.0, M_PI / 2, 3, pts);
  ASSERT_EQ(3u, pts.size());
  EXPECT_TRUE(pts[1].isEqualTo(OdGePoint2d(std::sqrt(2.0), std::sqrt(0.5)), kTight));
}

TEST(OdGeEllipArc2d, ClosestPointOutsideTheRangeIsAnEnd)
{
  const OdGeEllipArc2d quarter(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0, 0.0, M_PI / 2);
  EXPECT_TRUE(quarter.closestPointTo(OdGePoint2d(3, -2)).isEqualTo(OdGePoint2d(2, 0), kTight));
  EXPECT_TRUE(quarter.closestPointTo(OdGePoint2d(-1, 4)).isEqualTo(OdGePoint2d(0, 1), kTight));
  EXPECT_FALSE(quarter.isOn(OdGePoint2d(0, -1)));
  EXPECT_TRUE(quarter.isOn(OdGePoint2d(std::sqrt(2.0), std::sqrt(0.5))));
}

}  // namespace odGeEllipArc2dTestFile
}  // namespace
