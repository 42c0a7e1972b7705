// Tests of elliptical cylinders.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine3d.h"
#include <cmath>
#include <gtest/gtest.h>

// Evaluates a cylinder with semi-axes 3 and 1 over a grid, inverts the points, cuts it with lines
// and checks how radius changes, normals and equality behave.
TEST(OdGeEllipCylinder, EvaluationParametersAndIntersection)
{
  const OdGeEllipCylinder c(1, 3, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0),
                            OdGeInterval(1e-12), -M_PI, M_PI);
  for (double u = -2; u < 2.1; u += 1.0)
    for (double v = -3.0; v < 3.1; v += 0.5) {
      const OdGePoint3d p = c.evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(1.0, p.x * p.x / 9 + p.y * p.y, 1e-12);
      EXPECT_TRUE(c.paramOf(p).isEqualTo(OdGePoint2d(u, v), {1e-9, 1e-9}));
    }
  int count = 0;
  OdGePoint3d a, b;
  EXPECT_TRUE(c.intersectWith(OdGeLine3d(OdGePoint3d(-10, 0, 2), OdGeVector3d(1, 0, 0)), count, a, b));
  ASSERT_EQ(2, count);
  // Only magnitudes are compared, so the two hits may come in either order.
  EXPECT_NEAR(3.0, std::fabs(a.x), 1e-9);
  EXPECT_NEAR(3.0, std::fabs(b.x), 1e-9);
  EXPECT_NEAR(2.0, a.z, 1e-9);
  // The minor radius is 1, so a line at y = 2 passes clear of the surface.
  EXPECT_FALSE(c.intersectWith(OdGeLine3d(OdGePoint3d(-10, 2, 0), OdGeVector3d(1, 0, 0)), count, a, b));
  OdGeEllipCylinder d(c);
  // A negative radius is kept as its magnitude and must not turn the normal inwards.
  d.setMajorRadius(-5);
  EXPECT_EQ(5.0, d.majorRadius());
  EXPECT_TRUE(d.isOuterNormal());
  OdGeVector3dArray ders;
  // The array starts with one element to prove that the evaluation clears what the caller left in
  // it.
  ders.append(OdGeVector3d());
  OdGeVector3d n;
  c.evalPoint(OdGePoint2d(0, 0), 1, ders, n);
  EXPECT_TRUE(ders.isEmpty());
  EXPECT_TRUE(n.isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_THROW(c.isEqualTo(d), OdError_GeNotImplemted);
}
