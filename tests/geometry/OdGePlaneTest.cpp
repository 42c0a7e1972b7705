// Tests of planes, lines, rays and segments.
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeRay3d.h"
#include "geometry/OdGeInterval.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

// Pins down how planes, lines, rays and segments behave by building small cases whose results can
// be worked out by hand and comparing them with the library's answers. Each test makes its own
// objects, apart from constants such as OdGePlane::kXYPlane, so the tests can run in any order.
// Within a test the order does matter: output points and intervals are reused, and some checks
// read what an earlier call left in them. Direction vectors are often longer than one, which
// separates results that are normalised from results that keep the given length as a parameter
// scale.
TEST(OdGePlane, SetFromOriginAndNormal)
{
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 2));
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.get(o, u, v);
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(u.isEqualTo(OdGeVector3d(1, 0, 0)));
  // The second axis is the given normal crossed with the first, (0, 0, 2) x (1, 0, 0) = (0, 2, 0),
  // so it keeps the length 2 that normal() has divided out.
  EXPECT_TRUE(v.isEqualTo(OdGeVector3d(0, 2, 0)));
  EXPECT_THROW(OdGePlane(OdGePoint3d(), OdGeVector3d()), OdError);
}

TEST(OdGePlane, SkewAxesGiveANonUnitNormal)
{
  const OdGePlane plane(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0));
  // The cross product (0, 0, 1) is divided by both axis lengths, 1 and sqrt 2. That leaves the
  // sine of the 45 degrees between the axes, not a unit vector.
  EXPECT_NEAR(std::sqrt(0.5), plane.normal().z, 1e-15);
  EXPECT_TRUE(plane.isNormalReversed());
  OdGePlane xy;
  EXPECT_FALSE(xy.isNormalReversed());
  xy.reverseNormal();
  EXPECT_TRUE(xy.isNormalReversed());
  // Even an identity transform drops the reversal, so a caller that needs it must reverse again
  // afterwards.
  xy.transformBy(OdGeMatrix3d::kIdentity);
  EXPECT_FALSE(xy.isNormalReversed());
}

TEST(OdGePlane, ThreePointAndCoefficientForms)
{
  // The middle argument becomes the origin and the outer two span the axes: (1, 0, 0) x (0, 1, 0)
  // gives +z, hence c = 1 and d = -5 for z = 5.
  const OdGePlane byPoints(OdGePoint3d(1, 0, 5), OdGePoint3d(0, 0, 5), OdGePoint3d(0, 1, 5));
  EXPECT_TRUE(byPoints.pointOnPlane().isEqualTo(OdGePoint3d(0, 0, 5)));
  double a, b, c, d;
  byPoints.getCoefficients(a, b, c, d);
  EXPECT_NEAR(0, a, 1e-15);
  EXPECT_NEAR(1, c, 1e-15);
  EXPECT_NEAR(-5, d, 1e-15);
  const OdGePlane byCoefficients(0, 0, 1, 0);
  EXPECT_TRUE(byCoefficients.isCoplanarTo(OdGePlane::kXYPlane));
  EXPECT_TRUE(OdGePlane(0, 0, 1, -5).isCoplanarTo(byPoints));
}

TEST(OdGePlane, DefaultIsAnOwnCopyOfTheXYPlane)
{
  const OdGePlane plane;
  EXPECT_TRUE(plane.isEqualTo(OdGePlane::kXYPlane));
  // Equal geometry is not enough here: a default plane sharing the constant's implementation
  // object would let a change to one reach the other.
  EXPECT_NE(OdGeEntity3d::getImpl(&plane), OdGeEntity3d::getImpl(&OdGePlane::kXYPlane));
  { OdGePlane copy(OdGePlane::kXYPlane); }
  // Read after a copy of the constant has been destroyed, to show that the constant outlives its
  // copies.
  EXPECT_TRUE(OdGePlane::kXYPlane.normal().isEqualTo(OdGeVector3d::kZAxis));
}

TEST(OdGePlane, ParametersEvaluationAndDistances)
{
  const OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
  // Parameters count axis lengths, not distance: (5 - 1) / 2 = 2 and (7 - 1) / 3 = 2. The height
  // above the plane is lost, so evaluating them gives z = 1, not 9.
  const OdGePoint2d uv = plane.paramOf(OdGePoint3d(5, 7, 9));
  EXPECT_NEAR(2, uv.x, 1e-15);
  EXPECT_NEAR(2, uv.y, 1e-15);
  EXPECT_TRUE(plane.evalPoint(uv).isEqualTo(OdGePoint3d(5, 7, 1)));
  EXPECT_NEAR(8, plane.signedDistanceTo(OdGePoint3d(5, 7, 9)), 1e-15);
  // The default point tolerance lies between these two heights, 1e-11 and 1e-9.
  EXPECT_TRUE(OdGePlane::kXYPlane.isOn(OdGePoint3d(3, 4, 1e-11)));
  EXPECT_FALSE(OdGePlane::kXYPlane.isOn(OdGePoint3d(3, 4, 1e-9)));
}

TEST(OdGePlane, PlanePlaneIntersection)
{
  OdGeLine3d line;
  ASSERT_TRUE(OdGePlane::kXYPlane.intersectWith(OdGePlane::kYZPlane, line));
  // The sign is part of the contract: z x x = +y, this plane's normal crossed with the other's.
  EXPECT_TRUE(line.direction().isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(line.isOn(OdGePoint3d(0, 7, 0)));
  const OdGePlane high(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis);
  EXPECT_FALSE(OdGePlane::kXYPlane.intersectWith(high, line));
  OdGePoint3d onOther;
  // Parallel planes have no single nearest pair, yet a matching pair 2 apart is still returned.
  const OdGePoint3d onThis = OdGePlane::kXYPlane.closestPointTo(high, onOther);
  EXPECT_TRUE(onThis.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(onOther.isEqualTo(OdGePoint3d(0, 0, 2)));
}

TEST(OdGePlane, LineIntersectionAndSegmentsThatMiss)
{
  OdGePoint3d p;
  const OdGeLine3d line(OdGePoint3d(1, 1, 5), OdGeVector3d(0, 0, -2));
  EXPECT_TRUE(OdGePlane::kXYPlane.intersectWith(line, p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 1, 0)));
  const OdGeLineSeg3d missing(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 3));
  EXPECT_FALSE(OdGePlane::kXYPlane.intersectWith(missing, p));
  // A miss still overwrites p: it held (1, 1, 0) and now has the point where the segment's carrier
  // line meets the plane. Only the return value tells a hit from a miss.
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, 0)));
  OdGePoint3d onLine;
  const OdGePoint3d closest = OdGePlane::kXYPlane.closestPointTo(missing, onLine);
  EXPECT_TRUE(onLine.isEqualTo(OdGePoint3d(0, 0, 1)));
  EXPECT_TRUE(closest.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_FALSE(OdGePlane::kXYPlane.intersectWith(OdGeLine3d(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0)), p));
  EXPECT_TRUE(OdGePlane::kXYPlane.isParallelTo(OdGeLine3d(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 1, 0))));
  EXPECT_TRUE(OdGePlane::kXYPlane.isPerpendicularTo(line));
}

TEST(OdGeLineSeg3d, PointsBisectorAndInterval)
{
  OdGeLineSeg3d seg(OdGePoint3d(1, 1, 1), OdGePoint3d(3, 1, 1));
  EXPECT_TRUE(seg.midPoint().isEqualTo(OdGePoint3d(2, 1, 1)));
  EXPECT_TRUE(seg.pointAtFraction(0.25).isEqualTo(OdGePoint3d(1.5, 1, 1)));
  EXPECT_TRUE(seg.direction().isEqualTo(OdGeVector3d(1, 0, 0)));
  OdGePlane bisector;
  seg.getBisector(bisector);
  EXPECT_TRUE(bisector.isOn(OdGePoint3d(2, 9, -4)));
  EXPECT_NEAR(2.0, seg.length(), 1e-15);
  // The original segment spans parameters 0 to 1 over a length of 2, so stretching the range to 2
  // puts the end at 1 + 2 * 2 = 5.
  seg.setInterval(OdGeInterval(0.0, 2.0, 1e-12));
  EXPECT_TRUE(seg.endPoint().isEqualTo(OdGePoint3d(5, 1, 1)));
  seg.set(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1));
  OdGeInterval range(1e-12);
  // Setting new end points brings the range back to 0 to 1.
  seg.getInterval(range);
  EXPECT_TRUE(range == OdGeInterval(0.0, 1.0, 1e-12));
  // The projection falls at z = 9, beyond the segment, so the answer is clamped to the end point.
  EXPECT_TRUE(seg.closestPointTo(OdGePoint3d(3, 0, 9)).isEqualTo(OdGePoint3d(0, 0, 1)));
  EXPECT_TRUE(seg.isOn(OdGePoint3d(0, 0, 0.5)));
  EXPECT_FALSE(seg.isOn(OdGePoint3d(0, 0, 1.5)));
  EXPECT_TRUE(seg.isClosed() == false);
}

TEST(OdGeLineSeg3d, ZeroDirectionIsAccepted)
{
  const OdGeLineSeg3d seg(OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(seg.direction().isEqualTo(OdGeVector3d()));
  EXPECT_TRUE(seg.startPoint().isEqualTo(seg.endPoint()));
  EXPECT_TRUE(seg.closestPointTo(OdGePoint3d(9, 9, 9)).isEqualTo(OdGePoint3d(1, 2, 3)));
  const OdGeLine3d degenerate(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1));
  // A zero direction has a zero dot product with everything, so it counts as perpendicular and not
  // as parallel.
  EXPECT_FALSE(degenerate.isParallelTo(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0))));
  EXPECT_TRUE(degenerate.isPerpendicularTo(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0))));
}

TEST(OdGeLine3d, IntersectionsAndPerpendicularPlane)
{
  OdGePoint3d p;
  const OdGeLine3d a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(a.intersectWith(OdGeLine3d(OdGePoint3d(2, -1, 0), OdGeVector3d(0, 3, 0)), p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_FALSE(a.intersectWith(OdGeLine3d(OdGePoint3d(0, 1, 0), OdGeVector3d(-2, 0, 0)), p));
  // Seen from above the lines cross at (2, 0), but they are skew, one unit apart in z.
  EXPECT_FALSE(a.intersectWith(OdGeLine3d(OdGePoint3d(2, -1, 1), OdGeVector3d(0, 3, 0)), p));
  OdGePlane perp;
  OdGeLine3d(OdGePoint3d(), OdGeVector3d(0, 0, 2)).getPerpPlane(OdGePoint3d(0, 0, 5), perp);
  EXPECT_TRUE(perp.normal().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(perp.isOn(OdGePoint3d(4, -3, 5)));
  EXPECT_TRUE(OdGeLine3d::kZAxis.isOn(OdGePoint3d(0, 0, -8)));
  OdGeLine3d moved(a);
  moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3)));
  EXPECT_TRUE(moved.isOn(OdGePoint3d(7, 0, 3)));
}

TEST(OdGeRay3d, HalfLineTests)
{
  const OdGeRay3d ray(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(ray.isOn(OdGePoint3d(5, 0, 0)));
  EXPECT_FALSE(ray.isOn(OdGePoint3d(-5, 0, 0)));
  EXPECT_TRUE(ray.isOn(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(ray.isOn(OdGePoint3d(-1e-11, 0, 0)));
  EXPECT_FALSE(ray.isOn(OdGePoint3d(-1e-9, 0, 0)));
  const OdGeRay3d long_(OdGePoint3d(0, 0, 0), OdGeVector3d(1000, 0, 0));
  EXPECT_FALSE(long_.isOn(OdGePoint3d(-5, 0, 0)));
  // Parameters are in units of the direction's length: 5 / 1000 = 0.005.
  EXPECT_DOUBLE_EQ(0.005, long_.paramOf(OdGePoint3d(5, 0, 0)));
  OdGeInterval range(1e-12);
  ray.getInterval(range);
  EXPECT_TRUE(range.isBoundedBelow());
  EXPECT_FALSE(range.isBoundedAbove());
  EXPECT_EQ(0.0, range.lowerBound());
  OdGePoint3d end(7, 7, 7);
  EXPECT_FALSE(ray.hasEndPoint(end));
  // A ray has no end, and the caller's point is left as it was.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(7, 7, 7)));
  EXPECT_TRUE(ray.closestPointTo(OdGePoint3d(-3, 2, 0)).isEqualTo(OdGePoint3d(0, 0, 0)));
  // Evaluation is not limited to the ray's range, unlike isOn and closestPointTo, so -2 gives a
  // point behind the start.
  EXPECT_TRUE(ray.evalPoint(-2).isEqualTo(OdGePoint3d(-2, 0, 0)));
  OdGeRay3d zero;
  zero.set(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1));
  EXPECT_TRUE(zero.isOn(OdGePoint3d(1, 1, 1)));
}
