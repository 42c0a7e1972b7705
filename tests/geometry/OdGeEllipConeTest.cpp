// Tests of elliptical cones.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeEllipCone.h"
#include "geometry/OdGeInterval.h"
#include <cmath>
#include <gtest/gtest.h>

// Samples points of a cone with semi-axes 2 and 1, checks them against the ellipse equation and
// turns them back into parameters, while a default cone serves the apex, height and radius checks.
TEST(OdGeEllipCone, DefaultsEvaluationAndParameters)
{
  OdGeEllipCone c;
  EXPECT_TRUE(c.apex().isEqualTo(OdGePoint3d(0, 1, 0)));
  OdGeInterval h(1e-12);
  c.getHeight(h);
  EXPECT_NEAR(0.0, h.lowerBound(), 1e-12);
  EXPECT_NEAR(1.0, h.upperBound(), 1e-12);
  // At the apex the cross-section has shrunk to a point, so the angle 0.3 makes no difference.
  EXPECT_TRUE(c.evalPoint(OdGePoint2d(1, 0.3)).isEqualTo(c.apex()));
  const OdGeEllipCone e(std::cos(0.3), -std::sin(0.3), OdGePoint3d(), 1, 2, OdGeVector3d(0, 0, 1),
                        OdGeVector3d(1, 0, 0), OdGeInterval(1e-12), -M_PI, M_PI);
  for (double u = 0; u < 2; u += 0.5)
    for (double v = -3.0; v < 3.1; v += 0.75) {
      const OdGePoint3d p = e.evalPoint(OdGePoint2d(u, v));
      // The major radius shrinks by tan(0.3) per unit of u: at u = 1.5 it is about 1.54, still
      // above zero, so the divisions below hold.
      const double a = 2 - u * std::sin(0.3) / std::cos(0.3), b = a / 2;
      EXPECT_NEAR(1.0, p.x * p.x / (a * a) + p.y * p.y / (b * b), 1e-12);
      EXPECT_TRUE(e.paramOf(p).isEqualTo(OdGePoint2d(u, v), {1e-9, 1e-9}));
    }
  // A point on the axis has no angle of its own; exactly 0 is expected for it.
  EXPECT_EQ(0.0, e.paramOf(OdGePoint3d()).y);
  EXPECT_THROW(c.setMinorRadius(3), OdError_GeNotImplemted);
  EXPECT_THROW(c.setMajorRadius(3), OdError_GeNotImplemted);
  OdGeVector3dArray ders;
  OdGeVector3d n, flipped;
  e.evalPoint(OdGePoint2d(0, 0), 1, ders, n);
  OdGeEllipCone r(e);
  r.reverseNormal();
  r.evalPoint(OdGePoint2d(0, 0), 1, ders, flipped);
  EXPECT_TRUE(flipped.isEqualTo(-n));
  EXPECT_GT(n.x, 0.0);
}
