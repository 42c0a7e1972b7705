// Tests of the arcs' reversal, ranges, closure, bounds and projection onto planes.
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "../GeNotImplementedReport.h"
#include "../GeTestTolerance.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Exercises circular and elliptic arcs as parametric curves: changing them in place, boxing them,
// cutting them with lines and projecting them onto planes. Expected points come from closed
// formulas, from points saved before a change, or from a second route such as the plane's own
// projection. Projection returns a new entity whose concrete type depends on the geometry, so the
// tests take ownership of it and check its type before most casts. Angles are in radians, and a
// point test with kTight stands beside the checks of angles and axes because different angles and
// axes can describe the same curve.
static const double kPi = 3.141592653589793;

TEST(OdGeEllipArc3dImpl, ReverseParamKeepsThePointsAndTheSweep)
{
  OdGeEllipArc3d arc(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 1, 0, kPi / 2);
  // Saved before the change, because reverseParam alters the arc itself.
  const OdGePoint3d start = arc.startPoint(), end = arc.endPoint(), mid = arc.evalPoint(kPi / 4);
  arc.reverseParam();
  // A point at angle s moves to pi - s: the range [0, pi/2] becomes [pi/2, pi]. With the major
  // axis negated and the minor axis kept, cos(pi - s) = -cos(s) cancels the sign, so the points
  // stay where they were.
  EXPECT_NEAR(kPi / 2, arc.startAng(), 1e-15);
  EXPECT_NEAR(kPi, arc.endAng(), 1e-15);
  EXPECT_TRUE(arc.majorAxis().isEqualTo(-OdGeVector3d::kXAxis));
  EXPECT_TRUE(arc.startPoint().isEqualTo(end, kTight));
  EXPECT_TRUE(arc.endPoint().isEqualTo(start, kTight));
  EXPECT_TRUE(arc.evalPoint(kPi - kPi / 4).isEqualTo(mid, kTight));
}

TEST(OdGeEllipArc3dImpl, TransformThatMakesTheMinorAxisLongerExchangesTheAxes)
{
  OdGeEllipArc3d arc;  // the unit circle
  // The x axis image has length 0.5 and the y axis image length 2, so the old minor direction
  // becomes the longer one.
  const OdGeMatrix3d m = OdGeMatrix3d::scaling(0.5, 2, 1);
  arc.transformBy(m);
  EXPECT_NEAR(2.0, arc.majorRadius(), 1e-15);
  EXPECT_NEAR(0.5, arc.minorRadius(), 1e-15);
  EXPECT_TRUE(arc.majorAxis().isEqualTo(OdGeVector3d::kYAxis));
  // Y as the major axis needs -X as the minor one to keep the normal at +Z; with +X the arc would
  // run the other way.
  EXPECT_TRUE(arc.minorAxis().isEqualTo(-OdGeVector3d::kXAxis));
  EXPECT_NEAR(3 * kPi / 2, arc.startAng(), 1e-15);  // 0 - pi/2, brought into [0, 2 pi)
  // Every point of the old circle lands on the scaled point.
  for (double t = 0; t < 6.28; t += 0.7) {
    const OdGePoint3d expected(0.5 * std::cos(t), 2 * std::sin(t), 0);
    EXPECT_TRUE(arc.evalPoint(arc.startAng() + t).isEqualTo(expected, kTight)) << t;
  }
}

TEST(OdGeEllipArc3dImpl, ClosureRangeAndParameterOfTheCenter)
{
  OdGeEllipArc3d arc;
  // The gap to a full turn decides closure under the default tolerance: 1e-11 still counts as
  // closed, 1e-9 does not.
  arc.setAngles(0, 2 * kPi - 1e-11);
  EXPECT_TRUE(arc.isClosed());
  arc.setAngles(0, 2 * kPi - 1e-9);
  EXPECT_FALSE(arc.isClosed());
  arc.setAngles(1, 2);
  // The center is equally far from each point of a circle, so no angle is nearest; the start angle
  // is the answer. A tolerance of 0 demands the exact value.
  EXPECT_NEAR(1.0, arc.paramOf(arc.center()), 0);
  EXPECT_FALSE(arc.setInterval(OdGeInterval(1e-12)));  // unbounded: nothing changes
  EXPECT_NEAR(2.0, arc.endAng(), 0);
  EXPECT_TRUE(arc.setInterval(OdGeInterval(0.5, 3.0, 1e-12)));
  EXPECT_NEAR(0.5, arc.startAng(), 0);
  EXPECT_NEAR(3.0, arc.endAng(), 1e-15);
  OdGePlane plane;
  EXPECT_TRUE(arc.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d::kZAxis));
  // An arc with a real sweep lies on no line, so the carrier line is not found.
  OdGeLine3d line;
  EXPECT_FALSE(arc.isLinear(line));
}

TEST(OdGeEllipArc3dImpl, BoundBlockHoldsTheExtremePointsInsideTheArc)
{
  // One arc of the same ellipse with its expected box. The ellipse has its center at (1, 1) and
  // radii 2 and 1, so its extremes are x = -1 and 3, y = 0 and 2.
  struct BoxCase
  {
    const char* name;
    double start, end;
    OdGePoint3d min, max;
  };
  // The quarter's box follows from its ends (3, 1) and (1, 2) alone. The last arc has both ends at
  // x = 1, so its minimum x of -1 can come only from the interior point at angle pi.
  const BoxCase cases[] = {
      {"full ellipse", 0, 2 * kPi, OdGePoint3d(-1, 0, 0), OdGePoint3d(3, 2, 0)},
      {"first quarter", 0, kPi / 2, OdGePoint3d(1, 1, 0), OdGePoint3d(3, 2, 0)},
      {"across the left extreme", kPi / 2, 3 * kPi / 2, OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 2, 0)},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGeEllipArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 1, c.start,
                             c.end);
    const OdGeBoundBlock3d box = arc.orthoBoundBlock();
    EXPECT_TRUE(box.minPoint().isEqualTo(c.min, kTight));
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.max, kTight));
  }
}

TEST(OdGeEllipArc3dImpl, ProjectionInItsOwnPlaneDirectionIsASegment)
{
  // A quarter circle in the x-y plane seen along x on the plane x = 0: its y extent.
  const OdGeCircArc3d quarter(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0,
                              kPi / 2);
  const OdGeEllipArc3d arc(quarter);
  const OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  // The caller owns the returned entity. The direction lies in the circle's own plane, so the
  // image collapses from an ellipse to a line.
  std::unique_ptr<OdGeEntity3d> image(arc.project(plane, OdGeVector3d::kXAxis));
  ASSERT_TRUE(image);
  // The cast below is valid only for this type, hence the fatal assertion.
  ASSERT_EQ(OdGe::kLineSeg3d, image->type());
  const OdGeLineSeg3d& seg = static_cast<const OdGeLineSeg3d&>(*image);
  EXPECT_NEAR(1.0, seg.length(), 1e-12);
  EXPECT_NEAR(0.0, seg.startPoint().x, 1e-15);
  // The smaller and larger y are compared because the direction in which the segment runs is not
  // part of the rule.
  EXPECT_NEAR(0.0, std::fmin(seg.startPoint().y, seg.endPoint().y), 1e-12);
  EXPECT_NEAR(1.0, std::fmax(seg.startPoint().y, seg.endPoint().y), 1e-12);
}

TEST(OdGeEllipArc3dImpl, CircleProjectedOntoATiltedPlaneIsAnEllipseOfRadiiOneAndTwo)
{
  const OdGeEllipArc3d circle;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  // The plane is tilted by 60 degrees about x. Projecting along z keeps lengths along x and
  // stretches those across it by 1 / cos(60) = 2, which gives the radii 1 and 2.
  normal.rotateBy(kPi / 3, OdGeVector3d::kXAxis);
  const OdGePlane tilted(OdGePoint3d(0, 0, 3), normal);
  std::unique_ptr<OdGeEntity3d> image(circle.project(tilted, OdGeVector3d::kZAxis));
  ASSERT_TRUE(image);
  ASSERT_EQ(OdGe::kEllipArc3d, image->type());
  const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(*image);
  // Taking the larger and the smaller value keeps the check independent of which radius is stored
  // as the major one.
  EXPECT_NEAR(2.0, std::fmax(e.majorRadius(), e.minorRadius()), 1e-12);
  EXPECT_NEAR(1.0, std::fmin(e.majorRadius(), e.minorRadius()), 1e-12);
  // Every point of the image lies on the plane, straight above a point of the circle.
  for (double t = 0; t < 6.28; t += 0.5) {
    const OdGePoint3d p = e.evalPoint(t);
    EXPECT_NEAR(0.0, tilted.signedDistanceTo(p), 1e-12);
    EXPECT_NEAR(1.0, std::hypot(p.x, p.y), 1e-12);
  }
  // orthoProject is the projection along the plane's normal.
  std::unique_ptr<OdGeEntity3d> flat(
      circle.orthoProject(OdGePlane(OdGePoint3d(0, 0, -4), OdGeVector3d::kZAxis)));
  ASSERT_TRUE(flat);
  EXPECT_NEAR(-4.0, static_cast<const OdGeEllipArc3d&>(*flat).center().z, 1e-15);
}

TEST(OdGeEllipArc3dImpl, ProjectionOfAnArcKeepsItsEnds)
{
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 1, 0.5, 2.0);
  // The plane is z = 1 - y, given with a normal that is not of unit length. The start point, about
  // (1.755, 0.479, 0), lands at z = 0.521.
  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 1, 1));
  std::unique_ptr<OdGeEntity3d> image(arc.project(plane, OdGeVector3d::kZAxis));
  ASSERT_TRUE(image && image->type() == OdGe::kEllipArc3d);
  const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(*image);
  OdGePoint3d start, end;
  // The ends are projected one by one as points, a route separate from the arc's projection.
  // Comparing start with start also fixes the order of the ends.
  plane.project(arc.startPoint(), OdGeVector3d::kZAxis, start);
  plane.project(arc.endPoint(), OdGeVector3d::kZAxis, end);
  EXPECT_TRUE(e.startPoint().isEqualTo(start, kTight));
  EXPECT_TRUE(e.endPoint().isEqualTo(end, kTight));
}

TEST(OdGeEllipArc3dImpl, DirectionParallelToThePlaneReportsInvalidAxis)
{
  const OdGeEllipArc3d arc;
  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis);
  // A marker that is never dereferenced. It differs from null, so a null result from the call
  // could be told from no result at all.
  OdGeEntity3d* image = reinterpret_cast<OdGeEntity3d*>(1);
  EXPECT_EQ(int(eInvalidAxis), geErrorCode([&] { image = arc.project(plane, OdGeVector3d::kXAxis); }));
  EXPECT_EQ(reinterpret_cast<OdGeEntity3d*>(1), image);  // the handler threw before a result
}

TEST(OdGeCircArc3dImpl, ReverseParamTurnsNormalAndReference)
{
  OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kPi / 2);
  const OdGePoint3d start = arc.startPoint(), end = arc.endPoint();
  arc.reverseParam();
  EXPECT_NEAR(kPi / 2, arc.startAng(), 1e-15);
  EXPECT_NEAR(kPi, arc.endAng(), 1e-15);
  // The direction at 90 degrees is the normal cross the reference vector. Negating both leaves
  // that product at +Y, so angle pi/2 still gives the old end and angle pi the old start.
  EXPECT_TRUE(arc.normal().isEqualTo(-OdGeVector3d::kZAxis));
  EXPECT_TRUE(arc.refVec().isEqualTo(-OdGeVector3d::kXAxis));
  EXPECT_TRUE(arc.startPoint().isEqualTo(end, kTight));
  EXPECT_TRUE(arc.endPoint().isEqualTo(start, kTight));
}

TEST(OdGeCircArc3dImpl, BoundsClosureAndRange)
{
  const OdGeCircArc3d circle(OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, 2);
  // Even zero tolerances must accept a full circle built without explicit angles.
  EXPECT_TRUE(circle.isClosed(OdGeTolerance{0.0, 0.0}));
  const OdGeBoundBlock3d box = circle.orthoBoundBlock();
  // The circle lies in z = 3, so the box is flat: 1 - 2 to 1 + 2 in x and 2 - 2 to 2 + 2 in y.
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(-1, 0, 3), kTight));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(3, 4, 3), kTight));
  // A circle of radius 0 is its center.
  const OdGeCircArc3d dot(OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, 0);
  const OdGeBoundBlock3d point = dot.orthoBoundBlock();
  EXPECT_TRUE(point.minPoint().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(point.maxPoint().isEqualTo(OdGePoint3d(1, 2, 3)));
  OdGeCircArc3d arc;
  EXPECT_TRUE(arc.setInterval(OdGeInterval(1.0, 2.5, 1e-12)));
  // The default radius is 1, so the length equals the sweep, 2.5 - 1.0.
  EXPECT_NEAR(1.5, arc.length(), 1e-15);
  EXPECT_FALSE(arc.isClosed());
}

TEST(OdGeEllipArc3dImpl, LineIntersectionsAtTheToleranceEdges)
{
  const OdGeEllipArc3d circle;
  const OdGeTolerance tol;
  // One line against the unit circle. The count also fixes the return value, which is true only
  // when something was met.
  struct LineCase
  {
    const char* name;
    OdGePoint3d base;
    OdGeVector3d direction;
    int count;
  };
  // Lines in the circle's plane can meet it twice, while a line crossing the plane has a single
  // candidate point, which counts only if it lies on the arc. The zero direction starts at a point
  // of the circle and still gives 0, so the base point alone is not a hit.
  const LineCase cases[] = {
      {"through the center", OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0), 2},
      {"touching y = 1", OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 0), 1},
      {"x = 1 + tp/2 still touches", OdGePoint3d(1 + tol.equalPoint() / 2, 0, 0), OdGeVector3d(0, 1, 0), 1},
      {"missing it", OdGePoint3d(0, 1.5, 0), OdGeVector3d(1, 0, 0), 0},
      {"through the plane at a point of the arc", OdGePoint3d(0, 1, -3), OdGeVector3d(0, 0, 1), 1},
      {"through the plane off the arc", OdGePoint3d(0, 0.5, -3), OdGeVector3d(0, 0, 1), 0},
      {"zero direction", OdGePoint3d(1, 0, 0), OdGeVector3d(0, 0, 0), 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    int count = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(c.count > 0, circle.intersectWith(OdGeLine3d(c.base, c.direction), count, p1, p2, tol));
    EXPECT_EQ(c.count, count);
    // Only the first count points are read. The point's distance from the origin must be the
    // radius; 1e-9 leaves room for the near touch, where the line runs slightly outside the
    // circle.
    for (int i = 0; i < count; ++i) EXPECT_NEAR(1.0, OdGeVector3d((i ? p2 : p1).asVector()).length(), 1e-9);
  }
  // A degenerate arc meets nothing.
  int count = -1;
  OdGePoint3d p1, p2;
  // Both radii are 0, and the line below runs through the center, where the arc has shrunk to a
  // point.
  const OdGeEllipArc3d flat(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 0, 0);
  EXPECT_FALSE(flat.intersectWith(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0)), count, p1, p2));
  EXPECT_EQ(0, count);
}
