// Tests of circular cylinders.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeCylinder, DefaultEvaluationAndParameters)
{
  OdGeCylinder c;
  EXPECT_TRUE(c.evalPoint(OdGePoint2d(1, 0)).isEqualTo(OdGePoint3d(2, 2, 0)));
  const OdGePoint2d uv = c.paramOf(OdGePoint3d(-2, 0, 0));
  EXPECT_NEAR(M_PI, uv.y, 1e-15);
  for (double v = -3.0; v < 3.1; v += 0.5) {
    const OdGePoint3d p = c.evalPoint(OdGePoint2d(0.7, v));
    EXPECT_TRUE(c.paramOf(p).isEqualTo(OdGePoint2d(0.7, v), {1e-12, 1e-12}));
  }
  EXPECT_THROW(c.transformBy(OdGeMatrix3d::kIdentity), OdError_GeNotImplemted);
}

TEST(OdGeCylinder, RadiusSignAndClosure)
{
  OdGeCylinder c(3, OdGePoint3d(), OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(c.isOuterNormal());
  c.setRadius(-5);
  EXPECT_EQ(5.0, c.radius());
  EXPECT_TRUE(c.isOuterNormal());
  c.setAngles(0, 2 * M_PI - 0.5e-10);
  EXPECT_TRUE(c.isClosed());
  c.setAngles(0, 2 * M_PI - 2e-10);
  EXPECT_FALSE(c.isClosed());
}

TEST(OdGeCylinder, LineIntersections)
{
  const OdGeCylinder c(2, OdGePoint3d(), OdGeVector3d(0, 0, 1));
  int count = 0;
  OdGePoint3d a, b;
  EXPECT_TRUE(c.intersectWith(OdGeLine3d(OdGePoint3d(-5, 0, 1), OdGeVector3d(1, 0, 0)), count, a, b));
  ASSERT_EQ(2, count);
  EXPECT_TRUE(a.isEqualTo(OdGePoint3d(-2, 0, 1)));
  EXPECT_TRUE(b.isEqualTo(OdGePoint3d(2, 0, 1)));
  EXPECT_TRUE(c.intersectWith(OdGeLine3d(OdGePoint3d(-5, 2, 1), OdGeVector3d(1, 0, 0)), count, a, b));
  EXPECT_EQ(1, count);
  EXPECT_TRUE(a.isEqualTo(OdGePoint3d(0, 2, 1)));
  EXPECT_FALSE(c.intersectWith(OdGeLine3d(OdGePoint3d(-5, 3, 1), OdGeVector3d(1, 0, 0)), count, a, b));
  const OdGeCylinder quarter(2, OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeInterval(1e-12), 0, M_PI / 2);
  EXPECT_TRUE(quarter.intersectWith(OdGeLine3d(OdGePoint3d(-5, 1, 0), OdGeVector3d(1, 0, 0)), count, a, b));
  EXPECT_EQ(1, count);
  EXPECT_GT(a.x, 0);
  OdGePoint3d projected;
  EXPECT_TRUE(c.project(OdGePoint3d(5, 0, 3), projected));
  EXPECT_TRUE(projected.isEqualTo(OdGePoint3d(2, 0, 3)));
  EXPECT_FALSE(c.project(OdGePoint3d(0, 0, 3), projected));
}
