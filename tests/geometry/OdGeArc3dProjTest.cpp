// Arc intersections seen along a direction, and the arc of a radius tangent to two arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "tests/support/TestMath.h"
#include "tests/geometry/GeTestTolerance.h"

TEST(OdGeArc3dProj, IntersectionsAlongADirection)
{
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d::kZAxis, 2);
  const OdGeVector3d up(0, 0, 1);
  int n = -1;
  OdGePoint3d a1, a2, l1, l2;
  ASSERT_TRUE(circle.projIntersectWith(OdGeLine3d(OdGePoint3d(0, 0, 5), OdGeVector3d(1, 0, 0)), up, n, a1, a2, l1, l2));
  ASSERT_EQ(2, n);
  for (const auto& pair : {std::make_pair(a1, l1), std::make_pair(a2, l2)}) {
    EXPECT_NEAR(2.0, std::fabs(pair.first.x), 1e-12);
    EXPECT_NEAR(0.0, pair.first.z, 1e-12);
    EXPECT_TRUE((pair.second - pair.first).isParallelTo(up, kTight));  // joined along the direction
    EXPECT_NEAR(5.0, pair.second.z, 1e-12);
  }
  // A segment reaches one of them; a tangent line touches once; along the line itself: none.
  EXPECT_TRUE(circle.projIntersectWith(OdGeLineSeg3d(OdGePoint3d(0, 0, 5), OdGePoint3d(3, 0, 5)), up, n, a1, a2, l1, l2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(l1.isEqualTo(OdGePoint3d(2, 0, 5), kTight));
  EXPECT_TRUE(circle.projIntersectWith(OdGeLine3d(OdGePoint3d(0, 2, -1), OdGeVector3d(1, 0, 0)), up, n, a1, a2, l1, l2));
  EXPECT_EQ(1, n);
  EXPECT_TRUE(a1.isEqualTo(OdGePoint3d(0, 2, 0), kTight));
  EXPECT_FALSE(circle.projIntersectWith(OdGeLine3d(OdGePoint3d(0, 0, 5), up), up, n, a1, a2, l1, l2));
  EXPECT_EQ(0, n);

  // An ellipse seen from above by the line y = x: x^2 / 9 + x^2 = 1.
  const OdGeEllipArc3d ellipse(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 1);
  ASSERT_TRUE(ellipse.projIntersectWith(OdGeLine3d(OdGePoint3d(0, 0, -1), OdGeVector3d(1, 1, 0)), up, n, a1, a2, l1, l2));
  ASSERT_EQ(2, n);
  EXPECT_NEAR(3 / std::sqrt(10.0), std::fabs(a1.x), 1e-12);
  EXPECT_NEAR(a1.x, a1.y, 1e-12);
  EXPECT_NEAR(-1.0, l2.z, 1e-12);
}

TEST(OdGeArc3dProj, ArcTangentToTwoArcs)
{
  const OdGeCircArc3d left(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, 1);
  const OdGeCircArc3d right(OdGePoint3d(4, 0, 1), OdGeVector3d::kZAxis, 1);
  OdGeCircArc3d fillet;
  double u1 = -1, u2 = -1;
  bool ok = false;
  fillet.set(left, right, 2.0, u1, u2, ok);
  ASSERT_TRUE(ok);
  EXPECT_DOUBLE_EQ(2.0, fillet.radius());
  EXPECT_NEAR(3.0, fillet.center().distanceTo(left.center()), 1e-12);  // touching from outside
  EXPECT_NEAR(3.0, fillet.center().distanceTo(right.center()), 1e-12);
  EXPECT_TRUE(fillet.startPoint().isEqualTo(left.evalPoint(u1), kTight));
  EXPECT_TRUE(fillet.endPoint().isEqualTo(right.evalPoint(u2), kTight));
  EXPECT_LT(fillet.endAng() - fillet.startAng(), kPi);
  // Tangent at the touching points: the two centers and the touching point are collinear.
  EXPECT_TRUE((fillet.startPoint() - fillet.center()).isParallelTo(fillet.startPoint() - left.center(), kTight));
  EXPECT_TRUE((fillet.endPoint() - fillet.center()).isParallelTo(fillet.endPoint() - right.center(), kTight));

  // Lower halves only: the fillet goes below.
  const OdGeCircArc3d lowLeft(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 0), 1, kPi, 2 * kPi);
  const OdGeCircArc3d lowRight(OdGePoint3d(4, 0, 1), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 0), 1, kPi, 2 * kPi);
  fillet.set(lowLeft, lowRight, 2.0, u1, u2, ok);
  ASSERT_TRUE(ok);
  EXPECT_LT(fillet.center().y, 0.0);

  // Not coplanar, or not both arcs: nothing changes.
  const OdGePoint3d before = fillet.center();
  const OdGeCircArc3d lifted(OdGePoint3d(4, 0, 3), OdGeVector3d::kZAxis, 1);
  fillet.set(left, lifted, 2.0, u1, u2, ok);
  EXPECT_FALSE(ok);
  fillet.set(left, OdGeLineSeg3d(OdGePoint3d(), OdGePoint3d(1, 1, 1)), 2.0, u1, u2, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(fillet.center().isEqualTo(before));
}
