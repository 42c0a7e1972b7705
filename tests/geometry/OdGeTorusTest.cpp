// Tests of tori.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTorus.h"
#include <cmath>
#include <gtest/gtest.h>

// Checks the default torus, major radius 1 and minor radius 0.5 about Z, and a few other shapes
// against its implicit equation and known points. The first parameter turns around the tube, the
// second around the axis. Every test starts from its own torus, and reversing the normal negates
// the minor radius.
TEST(OdGeTorus, DefaultEvaluationAndParameters)
{
  OdGeTorus t;
  EXPECT_TRUE(t.evalPoint(OdGePoint2d(0, 0)).isEqualTo(OdGePoint3d(1.5, 0, 0)));
  EXPECT_TRUE(t.evalPoint(OdGePoint2d(M_PI / 2, 0)).isEqualTo(OdGePoint3d(1, 0, 0.5)));
  for (double u = -3.0; u < 3.1; u += 0.75)
    for (double v = -3.0; v < 3.1; v += 0.75) {
      const OdGePoint3d p = t.evalPoint(OdGePoint2d(u, v));
      // The implicit equation of the ring torus about Z.
      const double rho = std::hypot(p.x, p.y) - 1.0;
      EXPECT_NEAR(0.25, rho * rho + p.z * p.z, 1e-12);
      // Points are compared rather than parameters, so an angle off by a full turn would still
      // pass.
      EXPECT_TRUE(t.evalPoint(t.paramOf(p)).isEqualTo(p, {1e-9, 1e-9}));
    }
  EXPECT_TRUE(t.isRingShaped());
  EXPECT_TRUE(t.hasHole());
  EXPECT_THROW(t.transformBy(OdGeMatrix3d::kIdentity), OdError_GeNotImplemted);
}

TEST(OdGeTorus, NormalFollowsTheMinorRadiusSign)
{
  OdGeTorus t;
  OdGeVector3dArray ders;
  OdGeVector3d outward;
  t.evalPoint(OdGePoint2d(0, 0), 1, ders, outward);
  EXPECT_TRUE(outward.isEqualTo(OdGeVector3d(1, 0, 0)));
  t.reverseNormal();
  EXPECT_EQ(-0.5, t.minorRadius());
  EXPECT_FALSE(t.isOuterNormal());
  OdGeVector3d inward;
  t.evalPoint(OdGePoint2d(0, 0), 1, ders, inward);
  EXPECT_TRUE(inward.isEqualTo(OdGeVector3d(-1, 0, 0)));
}

TEST(OdGeTorus, ShapesAndAngles)
{
  const OdGeTorus lemon(-1, 2, OdGePoint3d(), OdGeVector3d::kZAxis);
  EXPECT_TRUE(lemon.isLemonShaped());
  EXPECT_TRUE(OdGeTorus(1, 2, OdGePoint3d(), OdGeVector3d::kZAxis).isAppleShaped());
  // The minor radius exceeds the major one by only 5e-11, which counts as equal: a horn, not an
  // apple.
  EXPECT_TRUE(OdGeTorus(1, 1 + 5e-11, OdGePoint3d(), OdGeVector3d::kZAxis).isHornShaped());
  OdGeTorus t;
  // An end one full turn below the start collapses to an empty range, not to a whole circle.
  t.setAnglesInV(M_PI, -M_PI);
  double s, e;
  t.getAnglesInV(s, e);
  EXPECT_NEAR(0.0, e - s, 1e-15);
}

TEST(OdGeTorus, LineIntersections)
{
  const OdGeTorus t;
  OdGePoint3d pts[4];
  int count = 0;
  EXPECT_TRUE(t.intersectWith(OdGeLine3d(OdGePoint3d(-5, 0, 0), OdGeVector3d(1, 0, 0)), count, pts));
  ASSERT_EQ(4, count);
  double sum = 0;
  // The order of the hits is left open: each must be at 0.5 or 1.5 from the center, and together
  // they must balance.
  for (const OdGePoint3d& p : pts) {
    EXPECT_NEAR(0, p.y, 1e-9);
    const double ax = std::fabs(p.x);
    EXPECT_TRUE(std::fabs(ax - 0.5) < 1e-9 || std::fabs(ax - 1.5) < 1e-9) << p.x;
    sum += p.x;
  }
  EXPECT_NEAR(0, sum, 1e-9);
  // The axis passes through the hole, 0.5 away from the tube.
  EXPECT_FALSE(t.intersectWith(OdGeLine3d(OdGePoint3d(), OdGeVector3d(0, 0, 1)), count, pts));
  EXPECT_EQ(0, count);
}
