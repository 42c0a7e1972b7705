// The keyhole boundary of an inverted clip: the rectangle around the clipped reference with the
// clip boundary cut out, joined by a narrow bridge; used as an ordinary clip it keeps exactly
// the outside of the boundary.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/entities/clip/OdDbInvertedClip.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePolygon2d.h"
#include "geometry/OdGeTolerance.h"

namespace keyhole_tests
{
OdGePoint2dArray points(std::initializer_list<OdGePoint2d> list)
{
  OdGePoint2dArray made;
  for (const OdGePoint2d& p : list) made.append(p);
  return made;
}

int where(const OdGePoint2dArray& polygon, double x, double y)
{
  return odGePointInPolygon2d(OdGePoint2d(x, y), polygon.getPtr(), polygon.size(), OdGeTolerance());
}

TEST(KeyholeBoundary, KeepsTheRectangleOutsideTheHoleOnly)
{
  const struct
  {
    const char* name;
    OdGePoint2dArray hole;
  } cases[] = {
      {"two corners", points({{2, 2}, {4, 5}})},
      {"triangle", points({{2, 2}, {6, 2}, {2, 6}})},
      {"closed square", points({{2, 2}, {2, 5}, {5, 5}, {5, 2}, {2, 2}})},
      {"notch near the right edge", points({{3, 3}, {9, 3}, {9, 4}, {5, 4}, {5, 6}, {9, 6}, {9, 7}, {3, 7}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint2dArray out;
    ASSERT_TRUE(odDbBuildKeyholeBoundary(c.hole, OdGePoint2d(0, 0), OdGePoint2d(10, 10), out));
    EXPECT_FALSE(odGePolygonSelfIntersects2d(out.getPtr(), out.size()));
    // A grid of probes: inside the keyhole exactly when inside the rectangle and outside the
    // hole (probes away from the edges and the bridge).
    OdGePoint2dArray hole = c.hole;
    if (hole.size() == 2) hole = points({{2, 2}, {2, 5}, {4, 5}, {4, 2}});
    for (double x = 0.25; x < 10; x += 0.5)
      for (double y = 0.25; y < 10; y += 0.5) {
        const int inHole = where(hole, x, y);
        if (inHole == 2) continue;
        EXPECT_EQ(inHole == 0 ? 1 : 0, where(out, x, y)) << x << "," << y;
      }
  }
}

TEST(KeyholeBoundary, TheBridgeRunsFromTheNearestVertexToTheNearestEdge)
{
  // (9, 5) is 1 from the right edge: the bridge runs to (10, 5), 4e-5 from its other side.
  OdGePoint2dArray out;
  ASSERT_TRUE(odDbBuildKeyholeBoundary(points({{5, 5}, {9, 5}, {7, 8}}), OdGePoint2d(0, 0), OdGePoint2d(10, 10), out));
  int onEdge = 0;
  for (const OdGePoint2d& p : out)
    if (p.x == 10.0 && std::fabs(p.y - 5.0) <= 4e-5 + 1e-12) ++onEdge;
  EXPECT_EQ(2, onEdge);
  EXPECT_EQ(3u + 7u, out.size());
}

TEST(KeyholeBoundary, BadInputGivesNoKeyhole)
{
  const struct
  {
    const char* name;
    OdGePoint2dArray hole;
    OdGePoint2d low, high;
  } cases[] = {
      {"no points", OdGePoint2dArray(), {0, 0}, {10, 10}},
      {"flat rectangle", points({{2, 2}, {4, 5}}), {0, 0}, {10, 0}},
      {"hole crossing itself", points({{2, 2}, {6, 6}, {6, 2}, {2, 6}}), {0, 0}, {10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint2dArray out;
    EXPECT_FALSE(odDbBuildKeyholeBoundary(c.hole, c.low, c.high, out));
  }
}
}  // namespace keyhole_tests
