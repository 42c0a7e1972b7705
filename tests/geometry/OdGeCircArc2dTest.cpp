// Tests of 2D circular arcs.
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeInterval.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

// Checks 2D circular arcs built from a bulge, from three points, or from a centre with radius and
// angles. Parameters grow from start to end in either direction of travel, so clockwise arcs go
// through the same evalPoint and paramOf calls. Intersections and tangents return a success flag
// and fill in counts, points, lines or status codes passed by reference.
TEST(OdGeCircArc2d, BulgeArcs)
{
  // A bulge of 1 is a half circle, counter-clockwise from start to end.
  const OdGeCircArc2d ccw(OdGePoint2d(0, 0), OdGePoint2d(2, 0), 1.0);
  // The included angle is four times the arctangent of the bulge, so 1 gives pi and the chord of
  // length 2 is the diameter.
  EXPECT_TRUE(ccw.center().isEqualTo(OdGePoint2d(1, 0)));
  EXPECT_NEAR(1.0, ccw.radius(), 1e-12);
  EXPECT_FALSE(ccw.isClockWise());
  EXPECT_TRUE(ccw.startPoint().isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(ccw.endPoint().isEqualTo(OdGePoint2d(2, 0)));
  EXPECT_TRUE(ccw.evalPoint(M_PI / 2).isEqualTo(OdGePoint2d(1, -1)));  // to the right of the chord: ccw
  const OdGeCircArc2d cw(OdGePoint2d(0, 0), OdGePoint2d(2, 0), -1.0);
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.evalPoint(M_PI / 2).isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(cw.endPoint().isEqualTo(OdGePoint2d(2, 0)));
  // A quarter arc: bulge tan(pi/8).
  const OdGeCircArc2d quarter(OdGePoint2d(1, 0), OdGePoint2d(0, 1), std::tan(M_PI / 8));
  EXPECT_TRUE(quarter.center().isEqualTo(OdGePoint2d(0, 0), {1e-12, 1e-12}));
  OdGeExtents2d box;
  quarter.getExtents(box);
  // The box covers the swept quarter alone; the full circle would reach (-1, -1).
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(0, 0), {1e-12, 1e-12}));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1, 1), {1e-12, 1e-12}));
}

TEST(OdGeCircArc2d, ThreePointsAndParameters)
{
  const OdGeCircArc2d arc(OdGePoint2d(2, 0), OdGePoint2d(0, 2), OdGePoint2d(-2, 0));
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint2d(0, 0), {1e-12, 1e-12}));
  EXPECT_NEAR(M_PI, arc.endAng() - arc.startAng(), 1e-12);
  EXPECT_TRUE(arc.isOn(OdGePoint2d(0, 2)));
  EXPECT_FALSE(arc.isOn(OdGePoint2d(0, -2)));
  // The circle's nearest point would lie on the absent lower half, so the nearer end wins: (2, 0)
  // at about 5.1 against (-2, 0) at about 5.8.
  EXPECT_TRUE(arc.closestPointTo(OdGePoint2d(1, -5)).isEqualTo(OdGePoint2d(2, 0)));
  const OdGeCircArc2d cw(OdGePoint2d(-2, 0), OdGePoint2d(0, 2), OdGePoint2d(2, 0));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.isOn(OdGePoint2d(0, 2)));
  EXPECT_NEAR(M_PI / 2, cw.paramOf(OdGePoint2d(0, 2)), 1e-12);
  int status = 0;
  OdGeCircArc2d line;
  line.set(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2), status);
  // Collinear points give a status through set, whereas the constructor below throws.
  EXPECT_EQ(8, status);
  EXPECT_THROW(OdGeCircArc2d(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2)), OdError);
  // Angles are measured from the reference vector (0, 1), clockwise here, so the sweep of pi/2
  // ends at (1, 0).
  const OdGeCircArc2d rotated(OdGePoint2d(), 1, 0, M_PI / 2, OdGeVector2d(0, 1), true);
  EXPECT_NEAR(M_PI / 2, rotated.startAngFromXAxis(), 1e-12);
  EXPECT_TRUE(rotated.endPoint().isEqualTo(OdGePoint2d(1, 0)));
}

TEST(OdGeCircArc2d, IntersectionsAndTangents)
{
  const OdGeCircArc2d unit(OdGePoint2d(0, 0), 2.0);
  int n = -1;
  OdGePoint2d p1, p2;
  ASSERT_TRUE(unit.intersectWith(OdGeLine2d(OdGePoint2d(-5, 1), OdGeVector2d(1, 0)), n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint2d(-std::sqrt(3.0), 1), {1e-9, 1e-9}));
  EXPECT_TRUE(p2.isEqualTo(OdGePoint2d(std::sqrt(3.0), 1), {1e-9, 1e-9}));
  // Circles of radius 2 with centers 2 apart meet at x = 1; the upper half of the second only above.
  ASSERT_TRUE(unit.intersectWith(OdGeCircArc2d(OdGePoint2d(2, 0), 2.0), n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_NEAR(1.0, p1.x, 1e-12);
  // The order of the two points is left open: their y values cancel either way.
  EXPECT_NEAR(0.0, p1.y + p2.y, 1e-12);
  const OdGeCircArc2d upper(OdGePoint2d(2, 0), 2.0, 0.0, M_PI);
  ASSERT_TRUE(unit.intersectWith(upper, n, p1, p2));
  // The lower meeting point (1, -sqrt(3)) is off the half arc and is dropped.
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint2d(1, std::sqrt(3.0)), {1e-9, 1e-9}));
  EXPECT_FALSE(unit.intersectWith(OdGeCircArc2d(OdGePoint2d(0, 0), 1.0), n, p1, p2));  // concentric
  EXPECT_FALSE(unit.intersectWith(OdGeCircArc2d(OdGePoint2d(5, 0), 1.0), n, p1, p2));
  EXPECT_EQ(0, n);
  // Tangent at (0, 2) is horizontal; points off the circle give 11 (inside) or 9 (outside).
  OdGeLine2d line;
  int status = 0;
  ASSERT_TRUE(unit.tangent(OdGePoint2d(0, 2), line, odGeDefaultTolerance, status));
  // Success comes with status 10, not zero, so the returned flag is what tells success from
  // failure.
  EXPECT_EQ(10, status);
  EXPECT_TRUE(line.direction().isParallelTo(OdGeVector2d(1, 0)));
  EXPECT_FALSE(unit.tangent(OdGePoint2d(0, 1), line, odGeDefaultTolerance, status));
  EXPECT_EQ(11, status);
  EXPECT_FALSE(unit.tangent(OdGePoint2d(0, 3), line, odGeDefaultTolerance, status));
  EXPECT_EQ(9, status);
  EXPECT_TRUE(unit.isInside(OdGePoint2d(1, 1)));
  EXPECT_FALSE(unit.isInside(OdGePoint2d(2, 2)));
}

TEST(OdGeCircArc2d, AnglesAndComplement)
{
  for (bool clockwise : {false, true}) {
    OdGeCircArc2d a(OdGePoint2d(1, 1), 1.0, 0.0, 1.0, OdGeVector2d(1, 0), clockwise);
    a.setAngles(5.0, 1.0);  // raised by 2 pi once
    // The end 1.0 lies below the start 5.0 and becomes 7.283, a sweep of 2.283; the complement
    // then sweeps the remaining 4.0.
    EXPECT_NEAR(1.0 + 2 * M_PI - 5.0, a.endAng() - a.startAng(), 1e-12);
    EXPECT_EQ(clockwise, a.isClockWise());
    // Both ends are saved first because setToComplement changes the arc in place.
    const OdGePoint2d start = a.startPoint(), end = a.endPoint();
    a.setToComplement();
    EXPECT_TRUE(a.startPoint().isEqualTo(end, {1e-9, 1e-9}));
    EXPECT_TRUE(a.endPoint().isEqualTo(start, {1e-9, 1e-9}));
    EXPECT_NEAR(2 * M_PI - (1.0 + 2 * M_PI - 5.0), a.endAng() - a.startAng(), 1e-12);
  }
}
