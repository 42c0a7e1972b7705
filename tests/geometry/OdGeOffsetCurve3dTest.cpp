// Tests of offset curves.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeOffsetCurve3d.h"
#include <cmath>
#include <gtest/gtest.h>

// Checks offset curves, whose points are the base curve's points moved by the distance along
// normal x tangent. Segments and circles give offsets that can be worked out by hand, and an
// ellipse is checked against finite differences. The base curve's parameter is kept, so the base
// and the offset are evaluated at the same t.
TEST(OdGeOffsetCurve3d, OffsetsOfSegmentsAndCircles)
{
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdGeOffsetCurve3d off(seg, OdGeVector3d(0, 0, 1), 2);
  OdGePoint3d s, e;
  ASSERT_TRUE(off.hasStartPoint(s));
  ASSERT_TRUE(off.hasEndPoint(e));
  EXPECT_TRUE(s.isEqualTo(OdGePoint3d(0, 2, 0)));
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(1, 2, 0)));
  // A negative distance moves the curve to the other side of its base.
  off.setDistance(-2);
  EXPECT_TRUE(off.evalPoint(0).isEqualTo(OdGePoint3d(0, -2, 0)));
  // The normal is not brought to unit length: its length 2 multiplies the distance -2, giving -4.
  off.setNormal(OdGeVector3d(0, 0, 2));
  EXPECT_TRUE(off.evalPoint(0).isEqualTo(OdGePoint3d(0, -4, 0)));
  // An infinite line has no start, so its offset has none either.
  const OdGeOffsetCurve3d onLine(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0)), OdGeVector3d(0, 0, 1), 1);
  EXPECT_FALSE(onLine.hasStartPoint(s));
  // For a counter-clockwise circle about +Z, normal x tangent points inwards: radius 2 - 0.5.
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d(0, 0, 1), 2);
  const OdGeOffsetCurve3d ring(circle, OdGeVector3d(0, 0, 1), 0.5);
  for (double t = 0; t < 6; t += 0.7) {
    OdGeVector3dArray d;
    const OdGePoint3d p = ring.evalPoint(t, 2, d);
    EXPECT_NEAR(1.5, std::hypot(p.x, p.y), 1e-12);
    ASSERT_EQ(2u, d.length());
    // The derivatives of a circle of radius 1.5 traversed at the base circle's rate.
    EXPECT_NEAR(1.5, d[0].length(), 1e-12);
    EXPECT_NEAR(1.5, d[1].length(), 1e-12);
    EXPECT_NEAR(0.0, d[0].dotProduct(p.asVector()), 1e-12);
  }
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  // Samples half the circle. The number of points is left to the call, so the test requires only
  // that there are some and that each lies on the radius.
  ring.getSamplePoints(0, M_PI, 0.01, points, &params);
  ASSERT_FALSE(points.isEmpty());
  for (OdUInt32 i = 0; i < points.length(); ++i) EXPECT_NEAR(1.5, std::hypot(points[i].x, points[i].y), 1e-12);
  EXPECT_THROW(ring.transformation(), OdError_GeNotImplemted);
}

TEST(OdGeOffsetCurve3d, DerivativesMatchFiniteDifferences)
{
  // An ellipse has a varying speed, so every term of the derivative formulas matters.
  const OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 1);
  const OdGeOffsetCurve3d off(e, OdGeVector3d(0, 0, 1), 0.4);
  const double h = 1e-5;
  // t stays between 0.2 and 5.6, which keeps t - h and t + h within one turn of the ellipse.
  for (double t = 0.2; t < 6; t += 0.9) {
    OdGeVector3dArray d;
    off.evalPoint(t, 2, d);
    const OdGePoint3d a = off.evalPoint(t - h), b = off.evalPoint(t + h), c = off.evalPoint(t);
    EXPECT_TRUE(d[0].isEqualTo((b - a) / (2 * h), {1e-6, 1e-6})) << t;
    // The second difference divides by h * h = 1e-10, so rounding weighs more here and the
    // tolerance is wider than for the first derivative.
    EXPECT_TRUE(d[1].isEqualTo((b.asVector() - c.asVector() * 2 + a.asVector()) / (h * h), {1e-3, 1e-3})) << t;
  }
}
