// Tests of curves on surfaces.
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeSurfaceCurve2dTo3d.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeSurfaceCurve2dTo3d, PointsParametersAndSamples)
{
  // A helix-like piece on the cylinder of radius 2 about Z: u (height / 2) from 0 to 1, v from 4 to 5.
  const OdGeCylinder cylinder(2, OdGePoint3d(), OdGeVector3d(0, 0, 1));
  const OdGeLineSeg2d uv(OdGePoint2d(0, 4), OdGePoint2d(1, 5));
  const OdGeSurfaceCurve2dTo3d c(uv, cylinder);
  for (double t = 0; t <= 1.0; t += 0.25) {
    const OdGePoint3d p = c.evalPoint(t);
    EXPECT_TRUE(p.isEqualTo(cylinder.evalPoint(OdGePoint2d(t, 4 + t))));
    // The cylinder reports v in (-pi, pi]; the curve maps it back into [4, 5].
    EXPECT_NEAR(t, c.paramOf(p), 1e-9) << t;
  }
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  c.getSamplePoints(0.0, 1.0, 0.01, points, &params);
  ASSERT_EQ(points.length(), params.length());
  for (OdUInt32 i = 1; i < points.length(); ++i) {
    EXPECT_LT(params[i - 1], params[i]);
    EXPECT_LE(points[i - 1].distanceTo(points[i]), 0.01 + 1e-12);
  }
  EXPECT_THROW(c.getSamplePoints(0.5, 0.5, 0.01, points, &params), OdError);
  OdGePoint3d s;
  EXPECT_TRUE(c.hasStartPoint(s));
  EXPECT_TRUE(s.isEqualTo(cylinder.evalPoint(OdGePoint2d(0, 4))));
}
