// Tests of 3D arc intersections with lines, planes and arcs, nearest points to planes and
// principal axes of elliptic arcs.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>
#include "tests/geometry/GeTestTolerance.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeArc3dIntersectTestFile {

// Circle of radius 2 about the origin in the XY plane, or its upper half.
static OdGeCircArc3d circle() { return OdGeCircArc3d(OdGePoint3d(), OdGeVector3d::kZAxis, 2.0); }
static OdGeCircArc3d upperHalf()
{
  return OdGeCircArc3d(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, M_PI);
}

struct LineCase
{
  const char* name;
  bool half;
  OdGePoint3d point;
  OdGeVector3d direction;
  int count;
  OdGePoint3d first;
  OdGePoint3d second;
};

TEST(OdGeCircArc3d, LineIntersections)
{
  const double r3 = std::sqrt(3.0);
  const LineCase cases[] = {
    {"diameter", false, {-5, 0, 0}, {1, 0, 0}, 2, {-2, 0, 0}, {2, 0, 0}},
    {"chord", false, {-5, 1, 0}, {1, 0, 0}, 2, {-r3, 1, 0}, {r3, 1, 0}},
    {"tangent", false, {0, 2, 0}, {1, 0, 0}, 1, {0, 2, 0}, {}},
    {"outside", false, {0, 3, 0}, {1, 0, 0}, 0, {}, {}},
    {"crosses the plane on the circle", false, {2, 0, -1}, {0, 0, 1}, 1, {2, 0, 0}, {}},
    {"crosses the plane inside", false, {1, 0, -1}, {0, 0, 1}, 0, {}, {}},
    {"parallel above", false, {-5, 0, 1}, {1, 0, 0}, 0, {}, {}},
    {"half arc keeps its own points", true, {0, -5, 0}, {0, 1, 0}, 1, {0, 2, 0}, {}},
    {"half arc ends", true, {-5, 0, 0}, {1, 0, 0}, 2, {-2, 0, 0}, {2, 0, 0}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    int n = -1;
    OdGePoint3d p1, p2;
    const OdGeCircArc3d arc = c.half ? upperHalf() : circle();
    EXPECT_EQ(c.count > 0, arc.intersectWith(OdGeLine3d(c.point, c.direction), n, p1, p2));
    ASSERT_EQ(c.count, n);
    if (n > 0) {
      EXPECT_TRUE(p1.isEqualTo(c.first, kTight));
    }
    if (n > 1) {
      EXPECT_TRUE(p2.isEqualTo(c.second, kTight));
    }
  }
  // A segment or ray counts by its carrier line: its bounds play no part, for circular and
  // elliptic arcs alike; a zero radius or direction finds nothing.
  int n = -1;
  OdGePoint3d p1, p2;
  const OdGeCircArc3d unit(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  const OdGeEllipArc3d unitEllipse(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0);
  const OdGeLineSeg3d beyond(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "circular arc" : "elliptic arc");
    n = -1;
    ASSERT_TRUE(form == 0 ? unit.intersectWith(beyond, n, p1, p2) : unitEllipse.intersectWith(beyond, n, p1, p2));
    ASSERT_EQ(2, n);
    const bool plusFirst = p1.x > 0;
    EXPECT_TRUE((plusFirst ? p1 : p2).isEqualTo(OdGePoint3d(1, 0, 0), kTight));
    EXPECT_TRUE((plusFirst ? p2 : p1).isEqualTo(OdGePoint3d(-1, 0, 0), kTight));
  }
  // A segment crossing the plane away from the circle finds the point of its carrier.
  ASSERT_TRUE(circle().intersectWith(OdGeLineSeg3d(OdGePoint3d(2, 0, 5), OdGePoint3d(2, 0, 6)), n, p1, p2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(2, 0, 0), kTight));
  EXPECT_FALSE(circle().intersectWith(OdGeLine3d(OdGePoint3d(), OdGeVector3d()), n, p1, p2));
  const OdGeCircArc3d dot(OdGePoint3d(), OdGeVector3d::kZAxis, 0.0);
  EXPECT_FALSE(dot.intersectWith(OdGeLine3d(OdGePoint3d(-1, 0, 0), OdGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(0, n);
}

TEST(OdGeCircArc3d, PlaneAndArcIntersections)
{
  int n = -1;
  OdGePoint3d p1, p2;
  const double r3 = std::sqrt(3.0);
  ASSERT_TRUE(circle().intersectWith(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_NEAR(1.0, p1.x, 1e-12);
  EXPECT_NEAR(1.0, p2.x, 1e-12);
  EXPECT_NEAR(0.0, p1.y + p2.y, 1e-12);
  EXPECT_NEAR(r3, std::fabs(p1.y), 1e-12);
  // A touching plane: the same point twice.
  ASSERT_TRUE(circle().intersectWith(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(2, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(2, 0, 0), kTight));
  EXPECT_TRUE(p2.isEqualTo(OdGePoint3d(2, 0, 0), kTight));
  EXPECT_FALSE(circle().intersectWith(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_FALSE(circle().intersectWith(OdGePlane::kXYPlane, n, p1, p2));  // lies in it
  EXPECT_EQ(0, n);

  // Coplanar circles of radius 2, centers 2 apart.
  const OdGeCircArc3d shifted(OdGePoint3d(2, 0, 0), OdGeVector3d::kZAxis, 2.0);
  ASSERT_TRUE(circle().intersectWith(shifted, n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_TRUE(p1.isEqualTo(OdGePoint3d(1, -r3, 0), kTight) || p1.isEqualTo(OdGePoint3d(1, r3, 0), kTight));
  EXPECT_NEAR(0.0, p1.y + p2.y, 1e-12);
  // Perpendicular circles through each other's diameter ends; concentric circles give none.
  const OdGeCircArc3d upright(OdGePoint3d(), OdGeVector3d::kYAxis, 2.0);
  ASSERT_TRUE(circle().intersectWith(upright, n, p1, p2));
  ASSERT_EQ(2, n);
  EXPECT_NEAR(0.0, p1.x + p2.x, 1e-12);
  EXPECT_NEAR(2.0, std::fabs(p1.x), 1e-12);
  EXPECT_FALSE(circle().intersectWith(OdGeCircArc3d(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0), n, p1, p2));
}

TEST(OdGeEllipArc3d, PlaneIntersectionsLieOnBoth)
{
  const OdGeEllipArc3d e(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0).normal(), OdGeVector3d(-1, 1, 2).normal(), 4.0, 1.5);
  const OdGePlane plane(OdGePoint3d(1, 2, 3.5), OdGeVector3d(0.2, -0.3, 1).normal());
  int n = -1;
  OdGePoint3d p[2];
  ASSERT_TRUE(e.intersectWith(plane, n, p[0], p[1]));
  ASSERT_EQ(2, n);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(0.0, plane.signedDistanceTo(p[i]), 1e-9);
    EXPECT_TRUE(e.isOn(p[i], kTight));
  }
}

TEST(OdGeArc3d, ClosestPointToPlane)
{
  OdGePoint3d onPlane;
  // A plane the circle crosses: the point is a crossing.
  const OdGePlane crossing(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0, 1).normal());
  OdGePoint3d p = circle().closestPointToPlane(crossing, onPlane);
  EXPECT_NEAR(0.0, crossing.signedDistanceTo(p), 1e-9);
  EXPECT_TRUE(onPlane.isEqualTo(p, kTight));
  // A plane out of reach: distance (2 cos t - 10) / sqrt 2 is least at t = 0.
  const OdGePlane far(OdGePoint3d(0, 0, 10), OdGeVector3d(1, 0, 1).normal());
  p = circle().closestPointToPlane(far, onPlane);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(2, 0, 0), kTight));
  EXPECT_NEAR(0.0, far.signedDistanceTo(onPlane), 1e-9);
  EXPECT_TRUE((onPlane - p).isParallelTo(far.normal()));
  // For an arc that does not reach that point, the nearer end.
  const OdGeCircArc3d left(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, M_PI / 2, 3 * M_PI / 2);
  p = left.closestPointToPlane(far, onPlane);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 2, 0), kTight) || p.isEqualTo(OdGePoint3d(0, -2, 0), kTight));
}

TEST(OdGeEllipArc3d, OrthogonalizeAxesKeepsThePoints)
{
  // Conjugate semi-axes u = (2, 0, 0) and v = (1, 1, 0).
  OdGeEllipArc3d e(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0), 2.0, std::sqrt(2.0), 0.3, 2.0);
  const OdGeEllipArc3d before(e);
  int status = -1;
  e.orthogonalizeAxes(kTight, status);
  ASSERT_EQ(0, status);
  EXPECT_NEAR(0.0, e.majorAxis().dotProduct(e.minorAxis()), 1e-12);
  EXPECT_GE(e.majorRadius(), e.minorRadius());
  // Invariants of conjugate diameters: a^2 + b^2 and a b.
  EXPECT_NEAR(4.0 + 2.0, e.majorRadius() * e.majorRadius() + e.minorRadius() * e.minorRadius(), 1e-12);
  EXPECT_NEAR(2.0, e.majorRadius() * e.minorRadius(), 1e-12);
  EXPECT_TRUE(e.startPoint().isEqualTo(before.startPoint(), kTight));
  EXPECT_TRUE(e.endPoint().isEqualTo(before.endPoint(), kTight));
  EXPECT_TRUE(e.normal().isEqualTo(before.normal(), kTight));
  for (double t : {0.3, 1.1, 2.0}) EXPECT_TRUE(e.evalPoint(e.startAng() + t - 0.3).isEqualTo(before.evalPoint(t), kTight));

  // Parallel axes: status 13, and 147 through the handler for the form without status.
  OdGeEllipArc3d flat(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0), 2.0, 1.0);
  flat.orthogonalizeAxes(kTight, status);
  EXPECT_EQ(13, status);
  try {
    flat.orthogonalizeAxes();
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(eDegenerateGeometry, err.code());
    EXPECT_EQ(147, int(err.code()));
  }
}

}  // namespace odGeArc3dIntersectTestFile
}  // namespace
