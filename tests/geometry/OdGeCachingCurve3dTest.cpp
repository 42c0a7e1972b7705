// Tests of caching curves.
#include "geometry/OdGeCachingCurve3d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeInterval.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

// Checks a curve that is looked up through samples joined by straight pieces, built here from a
// unit half circle. Lengths and points are compared loosely with the true arc, but tightly with
// each other, because length and paramAtLength work on the same chords.
TEST(OdGeCachingCurve3d, LookUpsOverTheSamples)
{
  const OdGeCircArc3d half(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1, 0, M_PI);
  const OdGeCachingCurve3d cache(half, 0.001);
  OdGeInterval range(1e-12);
  cache.getInterval(range);
  EXPECT_DOUBLE_EQ(0.0, range.lowerBound());
  EXPECT_DOUBLE_EQ(M_PI, range.upperBound());
  // Chords of the circle: slightly shorter than the arc, and points within the chord deviation.
  const double l = cache.length(0, M_PI);
  EXPECT_LT(l, M_PI);
  EXPECT_GT(l, M_PI - 0.01);
  for (double t = 0; t <= M_PI; t += 0.3) EXPECT_NEAR(1.0, cache.evalPoint(t).asVector().length(), 0.002);
  // paramAtLength inverts length.
  const double t = cache.paramAtLength(0.2, 1.0);
  EXPECT_NEAR(1.0, cache.length(0.2, t), 1e-9);
  // The false flag walks backwards, from 2.5 down to about 1.5.
  const double back = cache.paramAtLength(2.5, 1.0, false);
  EXPECT_NEAR(1.0, cache.length(back, 2.5), 1e-9);
  // A length of 100 exceeds the curve, so the parameter stops exactly at the end.
  EXPECT_EQ(M_PI, cache.paramAtLength(1.0, 100.0));
  EXPECT_EQ(0.0, cache.paramAtLength(1.0, 100.0, false));
  try {
    cache.evalPoint(M_PI + 2e-10);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eDegenerateGeometry, e.code());
  }
  // Passing the end by 0.5e-10 is still accepted, whereas 2e-10 threw above.
  EXPECT_NO_THROW(cache.evalPoint(M_PI + 0.5e-10));
  EXPECT_THROW(cache.paramOf(OdGePoint3d()), OdError);
  OdGeVector3dArray d;
  cache.evalPoint(1.0, 2, d);
  ASSERT_EQ(2u, d.length());
  // Each piece is straight, so the second derivative vanishes.
  EXPECT_TRUE(d[1].isZeroLength());
  EXPECT_NEAR(1.0, d[0].length(), 0.01);
}
