// Tests of spheres.
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeSphere.h"
#include "geometry/OdGeSurfaceClosure.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>
#include "GeTestTolerance.h"

// Checks evaluation, its inverse, line intersection and normal reversal of spheres against values
// worked out by hand. The poles lie along Y; the first parameter is the latitude and the second
// the longitude. Each test builds its own sphere and shares no state with the others. Reversal
// shows as the sign of the radius, so in the first test the order of calls matters: the second
// reverseNormal undoes the first.
TEST(OdGeSphere, PolesRadiusAndReversal)
{
  OdGeSphere s(2, OdGePoint3d(1, 1, 1));
  EXPECT_TRUE(s.northPole().isEqualTo(OdGePoint3d(1, 3, 1)));
  s.reverseNormal();
  EXPECT_EQ(-2.0, s.radius());
  EXPECT_FALSE(s.isOuterNormal());
  // The poles stay at 1 + 2 = 3 and 1 - 2 = -1 along Y although the radius is now -2: they follow
  // its size, not its sign.
  EXPECT_TRUE(s.northPole().isEqualTo(OdGePoint3d(1, 3, 1)));
  EXPECT_TRUE(s.southPole().isEqualTo(OdGePoint3d(1, -1, 1)));
  s.reverseNormal();
  EXPECT_FALSE(s.isNormalReversed());
  EXPECT_THROW(OdGeSphere(1, OdGePoint3d(), OdGeVector3d(), OdGeVector3d(1, 0, 0), 0, 1, 0, 1), OdError);
}

TEST(OdGeSphere, ParametersRoundTripAndLineIntersection)
{
  const OdGeSphere s(3, OdGePoint3d(0, 0, 1));
  // The latitude runs from -1.2 to 1.2, short of the poles at about 1.571, where all longitudes
  // meet and v could not be recovered.
  for (double u = -1.2; u < 1.5; u += 0.4)
    for (double v = -3.0; v < 3.1; v += 0.5) {
      const OdGePoint3d p = s.evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(3.0, p.distanceTo(OdGePoint3d(0, 0, 1)), 1e-12);
      EXPECT_TRUE(s.paramOf(p).isEqualTo(OdGePoint2d(u, v), {1e-9, 1e-9}));
    }
  int count = 0;
  OdGePoint3d a, b;
  EXPECT_TRUE(s.intersectWith(OdGeLine3d(OdGePoint3d(-10, 0, 1), OdGeVector3d(1, 0, 0)), count, a, b));
  EXPECT_EQ(2, count);
  EXPECT_NEAR(3.0, std::fabs(a.x), 1e-12);
  // The segment starts at the center, so the hit at x = -3 lies outside it and only x = 3 counts.
  EXPECT_TRUE(s.intersectWith(OdGeLineSeg3d(OdGePoint3d(0, 0, 1), OdGePoint3d(10, 0, 1)), count, a, b));
  EXPECT_EQ(1, count);
  EXPECT_TRUE(a.isEqualTo(OdGePoint3d(3, 0, 1)));
  EXPECT_FALSE(s.intersectWith(OdGeLine3d(OdGePoint3d(0, 5, 1), OdGeVector3d(1, 0, 0)), count, a, b));
  EXPECT_TRUE(s.closestPointTo(OdGePoint3d(0, 0, 11)).isEqualTo(OdGePoint3d(0, 0, 4)));
}

TEST(OdGeSphere, PoleRowsCollapse)
{
  const OdGeSphere s(1, OdGePoint3d());
  int uf = 0, vf = 0;
  ASSERT_TRUE(odGeClassifySurface(s, uf, vf, {1e-9, 1e-9}));
  EXPECT_EQ(2, vf & 3);    // closed in longitude
  EXPECT_EQ(128, uf & 0xF0);  // both latitude ends collapse to the poles
}

TEST(OdGeSphere, DefaultSphereParametersAndLineCrossings)
{
  const OdGeSphere s;
  EXPECT_TRUE(s.northPole().isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_TRUE(s.southPole().isEqualTo(OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(s.isClosed());
  EXPECT_TRUE(s.evalPoint(OdGePoint2d(0, 0)).isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(s.evalPoint(OdGePoint2d(0, M_PI / 2)).isEqualTo(OdGePoint3d(0, 0, -1)));
  struct ParamCase
  {
    OdGePoint3d point;
    OdGePoint2d param;
  };
  // The inverse has to choose here: -X gives longitude pi rather than -pi, and the pole, which
  // fits every longitude, gives 0.
  const ParamCase params[] = {
      {OdGePoint3d(0, 0, -1), OdGePoint2d(0, M_PI / 2)},
      {OdGePoint3d(0, 0, 1), OdGePoint2d(0, -M_PI / 2)},
      {OdGePoint3d(-1, 0, 0), OdGePoint2d(0, M_PI)},
      {OdGePoint3d(0, 1, 0), OdGePoint2d(M_PI / 2, 0)},
  };
  for (const ParamCase& c : params) {
    SCOPED_TRACE(c.point.x + 2 * c.point.y + 4 * c.point.z);
    EXPECT_TRUE(s.paramOf(c.point).isEqualTo(c.param, {1e-12, 1e-12}));
  }
  struct LineCase
  {
    const char* name;
    OdGePoint3d base;
    int count;
    OdGePoint3d first, second;
  };
  // The line runs towards +X, yet the hit with the larger x is expected first.
  const LineCase lines[] = {
      {"through the center", OdGePoint3d(0, 0, 0), 2, OdGePoint3d(1, 0, 0), OdGePoint3d(-1, 0, 0)},
      {"touching at the pole", OdGePoint3d(0, 1, 0), 1, OdGePoint3d(0, 1, 0), OdGePoint3d()},
      {"passing above", OdGePoint3d(0, 2, 0), 0, OdGePoint3d(), OdGePoint3d()},
  };
  for (const LineCase& c : lines) {
    SCOPED_TRACE(c.name);
    // Starting from -1 proves that a miss writes 0 into the count.
    int count = -1;
    OdGePoint3d a, b;
    EXPECT_EQ(c.count > 0, s.intersectWith(OdGeLine3d(c.base, OdGeVector3d(1, 0, 0)), count, a, b));
    EXPECT_EQ(c.count, count);
    if (c.count > 0) { EXPECT_TRUE(a.isEqualTo(c.first, kTight)); }
    if (c.count > 1) { EXPECT_TRUE(b.isEqualTo(c.second, kTight)); }
  }
}
