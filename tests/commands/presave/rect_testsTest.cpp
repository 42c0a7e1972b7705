// The plane tests of the region filter: boundaries, shared end points, parallel segments and
// rectangles that reach into each other.
#include <gtest/gtest.h>

#include "commands/presave/rect_tests.h"

namespace {
const presave_rect kSquare = {0, 0, 10, 10};

TEST(PresaveRectTests, PointsOnTheBoundaryAreInsideAndReversedRectanglesHoldNothing)
{
  EXPECT_TRUE(point_in_rect(10, 0, 5, kSquare));
  EXPECT_FALSE(point_in_rect(10.0000001, 5, 0, kSquare));
  EXPECT_FALSE(point_in_rect(5, 5, 0, presave_rect{10, 0, 0, 10}));
}

struct SegmentCase
{
  const char* name;
  double s[8];
  int result;
  double x, y;
};
const SegmentCase kSegments[] = {
    {"crossing", {0, 0, 2, 2, 0, 2, 2, 0}, 1, 1, 1},
    {"sharing an end point", {0, 0, 1, 1, 1, 1, 2, 0}, 1, 1, 1},
    {"collinear and overlapping", {0, 0, 2, 0, 1, 0, 3, 0}, 2, 0, 0},
    {"apart", {0, 0, 1, 0, 2, 1, 3, 1}, 0, 0, 0},
    {"one vertical", {1, -1, 1, 1, 0, 0, 2, 0}, 1, 1, 0},
};

TEST(PresaveRectTests, SegmentsMeetCrossOrRunAlong)
{
  for (const SegmentCase& c : kSegments) {
    SCOPED_TRACE(c.name);
    double x = 0, y = 0;
    const double* s = c.s;
    EXPECT_EQ(c.result, segment_intersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y));
    if (c.result == 1) {
      EXPECT_DOUBLE_EQ(c.x, x);
      EXPECT_DOUBLE_EQ(c.y, y);
    }
  }
}

struct OverlapCase
{
  const char* name;
  presave_rect other;
  bool overlaps;
};
const OverlapCase kOverlaps[] = {
    {"corner inside", {5, 5, 15, 15}, true},
    {"holding the region", {-5, -5, 15, 15}, true},
    {"apart", {20, 20, 30, 30}, false},
    {"zero height through the region", {-5, 3, 20, 3}, true},
    {"zero height beside the region", {-5, 30, 20, 30}, false},
    {"crossing like a plus sign", {-5, 4, 15, 6}, true},
};

TEST(PresaveRectTests, ExtentsOverlapTheRegion)
{
  for (const OverlapCase& c : kOverlaps) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.overlaps, rects_overlap(kSquare, c.other));
  }
}
}  // namespace
