// Tests of circular cones.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeCone.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine3d.h"
#include <cmath>
#include <gtest/gtest.h>

// The default cone has its base circle of radius 2 at height 0 and its apex at height 2, which
// makes the half angle 45 degrees.
TEST(OdGeCone, DefaultApexHeightAndParameters)
{
  const OdGeCone c;
  EXPECT_TRUE(c.apex().isEqualTo(OdGePoint3d(0, 2, 0)));
  OdGeInterval h(1e-12);
  c.getHeight(h);
  EXPECT_NEAR(0.0, h.lowerBound(), 1e-12);
  EXPECT_NEAR(2.0, h.upperBound(), 1e-12);
  // The first parameter runs along the slanted ruling, not the axis: 1 gives a height of 2 cos 45°
  // = 1.414.
  EXPECT_NEAR(2 * std::cos(M_PI / 4), c.heightAt(1), 1e-15);
  EXPECT_TRUE(c.refAxis().isEqualTo(OdGeVector3d(-1, 0, 0)));
  // The apex is at u = sqrt(2), about 1.414, where the angle is lost. Stopping at u = 1.2 and
  // keeping v within (-pi, pi) leaves each point with one parameter pair to recover.
  for (double u = 0; u < 1.3; u += 0.3)
    for (double v = -3.0; v < 3.1; v += 0.75) {
      const OdGePoint3d p = c.evalPoint(OdGePoint2d(u, v));
      // On the cone: the distance from the axis shrinks linearly towards the apex.
      EXPECT_NEAR(2.0 - p.y, std::hypot(p.x, p.z), 1e-12);
      EXPECT_TRUE(c.paramOf(p).isEqualTo(OdGePoint2d(u, v), {1e-9, 1e-9}));
    }
  // All angles meet at the apex, so paramOf has to settle on one: 0.
  EXPECT_EQ(0.0, c.paramOf(c.apex()).y);
}

TEST(OdGeCone, HeightAnglesNormalAndProjection)
{
  OdGeCone c(std::cos(M_PI / 4), std::sin(M_PI / 4), OdGePoint3d(), 1, OdGeVector3d(0, 0, 1));
  OdGeInterval h(1e-12);
  c.getHeight(h);
  EXPECT_LT(h.lowerBound(), 0.0);  // apex below the base
  EXPECT_EQ(0.0, h.upperBound());
  // The requested -5 reaches beyond the apex, so the lower bound is cut back to the apex height,
  // -1.
  c.setHeight(OdGeInterval(-5.0, 3.0, 1e-12));
  c.getHeight(h);
  EXPECT_NEAR(-1.0, h.lowerBound(), 1e-12);
  c.setHeight(OdGeInterval(true, 7.0, 1e-12));
  c.getHeight(h);
  EXPECT_NEAR(-1.0, h.lowerBound(), 1e-12);
  // The angles are given in descending order and come back sorted. Their sweep of 2 radians is
  // less than a full turn, so the cone is open.
  c.setAngles(1, -1);
  double s, e;
  c.getAngles(s, e);
  EXPECT_EQ(-1.0, s);
  EXPECT_FALSE(c.isClosed());
  const OdGeCone d;
  OdGeVector3dArray ders;
  OdGeVector3d n;
  // Parameters (0, 0) give the rim point (-2, 0, 0); the outward normal there is perpendicular to
  // the ruling direction (1, 1, 0).
  d.evalPoint(OdGePoint2d(0, 0), 1, ders, n);
  EXPECT_TRUE(n.isEqualTo(OdGeVector3d(-1, 1, 0).normal(), {1e-12, 1e-12}));
  OdGePoint3d projected;
  // The foot works out at x = -2.5, y = -0.5, which is below the base: the ruling is extended past
  // the rim, not clamped to the height range.
  ASSERT_TRUE(d.project(OdGePoint3d(-3, 0, 0), projected));
  EXPECT_TRUE(d.isEqualTo(d));
  // The projection lies on the ruling through the rim point (-2, 0, 0) and apex (0, 2, 0).
  EXPECT_NEAR(2.0 - projected.y, -projected.x, 1e-12);
  EXPECT_NEAR(0.0, (projected - OdGePoint3d(-3, 0, 0)).dotProduct(OdGeVector3d(2, 2, 0)), 1e-12);
  int count;
  OdGePoint3d a, b;
  EXPECT_THROW(d.intersectWith(OdGeLine3d(), count, a, b), OdError_GeNotImplemted);
}
