// The 2D box tests against points, segments and polygons, and the box of a point array.
#include <gtest/gtest.h>

#include "geometry/OdGeBox2dTests.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePoint2d.h"

namespace {
// Checks the 2D box predicates against one shared box from (0, 0) to (10, 5), whose sides count as
// part of it. Points, segments and polygons are placed around it, and the two polygon functions
// give opposite answers wherever both are asked about the same outline. The last test goes the
// other way and builds a box from points.
const OdGePoint2d kMin(0, 0), kMax(10, 5);

TEST(Box2dTests, PointsOnTheSidesAreInside)
{
  EXPECT_TRUE(isPointInBox2d(OdGePoint2d(0, 0), kMin, kMax));
  EXPECT_TRUE(isPointInBox2d(OdGePoint2d(10, 5), kMin, kMax));
  EXPECT_TRUE(isPointInBox2d(OdGePoint2d(4, 2), kMin, kMax));
  EXPECT_FALSE(isPointInBox2d(OdGePoint2d(10.001, 2), kMin, kMax));
  EXPECT_FALSE(isPointInBox2d(OdGePoint2d(4, -0.1), kMin, kMax));
}

TEST(Box2dTests, SegmentsOutsideCrossingInsideAndTouching)
{
  struct Case { OdGePoint2d a, b; bool outside; const char* what; };
  // The fourth case lies on the line of the top side but stops 0.5 before the box, so being
  // collinear is not enough to touch. The last one misses the corner by 1e-7 and still counts as
  // touching.
  const Case cases[] = {{{-5, -5}, {-1, 8}, true, "beside the box"},
                        {{-5, 2}, {15, 2}, false, "across it"},
                        {{2, 1}, {3, 2}, false, "wholly inside"},
                        {{-5, 5}, {-0.5, 5}, true, "on the top side's line, short of it"},
                        {{-5, 5}, {0, 5}, false, "ending on a corner"},
                        {{10, 7}, {10, 5.0000001}, false, "within the tolerance of a corner"}};
  for (const Case& c : cases)
    EXPECT_EQ(c.outside, isSegmentOutsideBox2d(OdGeLineSeg2d(c.a, c.b), kMin, kMax)) << c.what;
}

TEST(Box2dTests, PolygonsAroundBesideAndAcrossTheBox)
{
  const OdGePoint2d around[] = {{-1, -1}, {11, -1}, {11, 6}, {-1, 6}};
  const OdGePoint2d beside[] = {{20, 0}, {30, 0}, {25, 5}};
  const OdGePoint2d across[] = {{5, -3}, {6, 8}, {4, 8}};
  const OdGePoint2d inside[] = {{1, 1}, {2, 1}, {2, 2}};
  EXPECT_FALSE(doesPolygonTouchBox2d(4, around, kMin, kMax));
  EXPECT_TRUE(isPolygonOutsideBox2d(4, around, kMin, kMax)) << "a box wholly inside the polygon counts as outside";
  EXPECT_TRUE(isPolygonOutsideBox2d(3, beside, kMin, kMax));
  EXPECT_TRUE(doesPolygonTouchBox2d(3, across, kMin, kMax));
  EXPECT_FALSE(isPolygonOutsideBox2d(3, across, kMin, kMax));
  // No side of this triangle meets the outline of the box; it touches because its points lie
  // within the box.
  EXPECT_TRUE(doesPolygonTouchBox2d(3, inside, kMin, kMax));
  EXPECT_FALSE(isPolygonOutsideBox2d(3, inside, kMin, kMax));
  // The closing side (last point to first) counts: only it crosses the box.
  const OdGePoint2d closing[] = {{5, 8}, {20, 8}, {20, -3}, {5, -3}};
  EXPECT_TRUE(doesPolygonTouchBox2d(4, closing, kMin, kMax));
}

TEST(Box2dTests, TheBoxOfPointsKeepsTheFirstPointsZ)
{
  OdArray<OdGePoint3d> points;
  points.append(OdGePoint3d(1, 2, 7));
  points.append(OdGePoint3d(-3, 5, 1));
  points.append(OdGePoint3d(4, -1, 9));
  OdGePoint3d low, high;
  getBox2dOfPoints(low, high, points);
  // x and y are the extremes of the three points, while z is 7 in both corners; the 1 and 9 of the
  // later points are ignored.
  EXPECT_EQ(OdGePoint3d(-3, -1, 7), low);
  EXPECT_EQ(OdGePoint3d(4, 5, 7), high);
}
}  // namespace
