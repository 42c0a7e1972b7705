// Tests of the elliptic arc against planes and lines: the crossings with a plane (a touching plane
// counted twice), the point nearest to a plane, the crossings with lines in and across the arc's
// plane, the projection onto a plane and the crossings seen along a direction.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include "tests/geometry/GeTestTolerance.h"

namespace ellip_arc_plane_test {

// An ellipse of radii 3 and 1 about (1, 2, 0) in the XY plane.
OdGeEllipArc3d ellipse()
{
  return OdGeEllipArc3d(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3.0, 1.0);
}

OdGeEllipArc3d unitCircle()
{
  return OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0);
}

TEST(OdGeEllipArc3dPlane, APlaneAcrossTheMajorAxisMeetsTwiceAndATouchingPlaneTwiceAtOnePoint)
{
  int n = -1;
  OdGePoint3d p1(7, 7, 7), p2(7, 7, 7);
  // x = 1 + 1.5: y = 2 +- sqrt(1 - 0.25).
  ASSERT_TRUE(ellipse().intersectWith(OdGePlane(OdGePoint3d(2.5, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_NEAR(2.5, p1.x, 1e-12);
  EXPECT_NEAR(2.5, p2.x, 1e-12);
  EXPECT_NEAR(std::sqrt(0.75), std::fabs(p1.y - 2.0), 1e-12);
  EXPECT_NEAR(4.0, p1.y + p2.y, 1e-12);
  // At the end of the major axis: the same point twice.
  ASSERT_TRUE(ellipse().intersectWith(OdGePlane(OdGePoint3d(4, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(4, 2, 0), kTight));
  EXPECT_TRUE(p2.isEqualTo(OdGePoint3d(4, 2, 0), kTight));
  // Beyond it, or the arc's own plane: nothing, and both points at the origin.
  EXPECT_FALSE(ellipse().intersectWith(OdGePlane(OdGePoint3d(4.5, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(0, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(p2.isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_FALSE(ellipse().intersectWith(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis), n, p1, p2));
  EXPECT_EQ(0, n);
  // An arc keeps the crossings on its range only: the upper half meets x = 2.5 once.
  OdGeEllipArc3d upper = ellipse();
  upper.setAngles(0.0, M_PI);
  ASSERT_TRUE(upper.intersectWith(OdGePlane(OdGePoint3d(2.5, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  ASSERT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(2.5, 2.0 + std::sqrt(0.75), 0), kTight));
}

TEST(OdGeEllipArc3dPlane, ThePointNearestToAPlane)
{
  OdGePoint3d onPlane;
  // A parallel plane: the center and its foot point.
  const OdGePlane above(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis);
  EXPECT_TRUE(ellipse().closestPointToPlane(above, onPlane).isEqualTo(OdGePoint3d(1, 2, 0), kTight));
  EXPECT_TRUE(onPlane.isEqualTo(OdGePoint3d(1, 2, 5), kTight));
  // A plane beyond the major axis end: that end.
  const OdGePlane beyond(OdGePoint3d(6, 0, 0), OdGeVector3d(1, 0, 1).normal());
  EXPECT_TRUE(ellipse().closestPointToPlane(beyond, onPlane).isEqualTo(OdGePoint3d(4, 2, 0), kTight));
  EXPECT_NEAR(0.0, beyond.signedDistanceTo(onPlane), 1e-9);
  // An arc not reaching that end: the nearer of its ends.
  OdGeEllipArc3d left = ellipse();
  left.setAngles(M_PI / 2, 3 * M_PI / 2);
  const OdGePoint3d nearest = left.closestPointToPlane(beyond, onPlane);
  EXPECT_TRUE(nearest.isEqualTo(OdGePoint3d(1, 3, 0), kTight) || nearest.isEqualTo(OdGePoint3d(1, 1, 0), kTight));
  // A crossing plane: a crossing point, which is also the point on the plane.
  const OdGePlane crossing(OdGePoint3d(2.5, 0, 0), OdGeVector3d(1, 0, 1).normal());
  const OdGePoint3d cut = ellipse().closestPointToPlane(crossing, onPlane);
  EXPECT_NEAR(0.0, crossing.signedDistanceTo(cut), 1e-9);
  EXPECT_TRUE(ellipse().isOn(cut, kTight));
  EXPECT_TRUE(onPlane.isEqualTo(cut, kTight));
  // A circle parallel to the plane answers with its start point.
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(circle.closestPointToPlane(OdGePlane(OdGePoint3d(0, 0, -5), OdGeVector3d::kZAxis), onPlane)
                  .isEqualTo(OdGePoint3d(1, 0, 0), kTight));
  EXPECT_TRUE(onPlane.isEqualTo(OdGePoint3d(1, 0, -5), kTight));
  // A flat ellipse is its major segment.
  const OdGeEllipArc3d flat(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 0.0);
  const OdGePlane tilted(OdGePoint3d(5, 0, 0), OdGeVector3d(1, 0, 1).normal());
  EXPECT_TRUE(flat.closestPointToPlane(tilted, onPlane).isEqualTo(OdGePoint3d(2, 0, 0), kTight));
}

TEST(OdGeEllipArc3dPlane, LinesInAndAcrossTheArcsPlane)
{
  int n = -1;
  OdGePoint3d p1, p2;
  const OdGeTolerance tol;
  // Through the center of the unit circle: two points; y = 1 touches once; x = 1 + tp/2 still once.
  ASSERT_TRUE(unitCircle().intersectWith(OdGeLine3d(OdGePoint3d(-3, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(2, n);
  EXPECT_NEAR(0.0, p1.x + p2.x, 1e-12);
  ASSERT_TRUE(unitCircle().intersectWith(OdGeLine3d(OdGePoint3d(-3, 1, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(0, 1, 0), tol));
  const double x = 1.0 + tol.equalPoint() / 2;
  ASSERT_TRUE(unitCircle().intersectWith(OdGeLine3d(OdGePoint3d(x, -3, 0), OdGeVector3d::kYAxis), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_NEAR(0.0, p1.y, 1e-3);
  // Across the plane: through a point of the arc once, through a point off it not at all.
  ASSERT_TRUE(ellipse().intersectWith(OdGeLine3d(OdGePoint3d(4, 2, -1), OdGeVector3d::kZAxis), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(4, 2, 0), kTight));
  EXPECT_FALSE(ellipse().intersectWith(OdGeLine3d(OdGePoint3d(1, 2, -1), OdGeVector3d::kZAxis), n, p1, p2));
  EXPECT_EQ(0, n);
  // A zero sweep finds nothing.
  OdGeEllipArc3d none = ellipse();
  none.setAngles(1.0, 1.0);
  EXPECT_FALSE(none.intersectWith(OdGeLine3d(OdGePoint3d(-5, 2, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(0, n);
}

TEST(OdGeEllipArc3dPlane, ProjectionsOntoPlanes)
{
  // A quarter circle in the XY plane along x onto x = 0: a segment of the y axis from 0 to 1.
  OdGeEllipArc3d quarter = unitCircle();
  quarter.setAngles(0.0, M_PI / 2);
  std::unique_ptr<OdGeEntity3d> image(quarter.project(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis), OdGeVector3d::kXAxis));
  ASSERT_TRUE(image != nullptr);
  ASSERT_TRUE(image->isKindOf(OdGe::kLineSeg3d));
  const OdGeLineSeg3d* segment = static_cast<const OdGeLineSeg3d*>(image.get());
  EXPECT_NEAR(1.0, segment->length(), 1e-9);
  EXPECT_NEAR(0.0, std::fabs(segment->startPoint().x) + std::fabs(segment->endPoint().x), 1e-9);
  // The full circle along z onto a plane tilted by 60 degrees about x: radii 1 and 2.
  const double c = std::cos(M_PI / 3), s = std::sin(M_PI / 3);
  const OdGePlane tilted(OdGePoint3d(), OdGeVector3d(0, -s, c));
  image.reset(unitCircle().project(tilted, OdGeVector3d::kZAxis));
  ASSERT_TRUE(image != nullptr);
  ASSERT_TRUE(image->isKindOf(OdGe::kEllipArc3d));
  const OdGeEllipArc3d* projected = static_cast<const OdGeEllipArc3d*>(image.get());
  const double small = std::min(projected->majorRadius(), projected->minorRadius());
  const double large = std::max(projected->majorRadius(), projected->minorRadius());
  EXPECT_NEAR(1.0, small, 1e-9);
  EXPECT_NEAR(2.0, large, 1e-9);
  // Along a direction lying in the target plane: no image, code 148.
  int code = 0;
  try {
    image.reset(unitCircle().project(OdGePlane(OdGePoint3d(), OdGeVector3d::kZAxis), OdGeVector3d::kXAxis));
    code = image ? 0 : -1;
  } catch (const OdError& e) {
    code = int(e.code());
  }
  EXPECT_EQ(148, code);
}

TEST(OdGeEllipArc3dPlane, CrossingsSeenAlongADirectionKeepTheArcAndTheLineInTheirPlanes)
{
  const OdGeEllipArc3d raised(OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 2.0);
  int n = -1;
  OdGePoint3d a1, a2, l1, l2;
  ASSERT_TRUE(raised.projIntersectWith(OdGeLine3d(OdGePoint3d(-5, 0, 0), OdGeVector3d::kXAxis), OdGeVector3d::kZAxis,
                                       n, a1, a2, l1, l2));
  ASSERT_EQ(2, n);
  EXPECT_NEAR(5.0, a1.z, 1e-12);
  EXPECT_NEAR(5.0, a2.z, 1e-12);
  EXPECT_NEAR(0.0, l1.z, 1e-12);
  EXPECT_NEAR(0.0, l2.z, 1e-12);
  EXPECT_NEAR(2.0, std::fabs(a1.x), 1e-12);
  EXPECT_NEAR(a1.x, l1.x, 1e-12);
  EXPECT_NEAR(a2.x, l2.x, 1e-12);
  EXPECT_NEAR(0.0, a1.x + a2.x, 1e-12);
}

}  // namespace ellip_arc_plane_test
