// Plane tests of the region filter.
#include "commands/presave/rect_tests.h"

#include <algorithm>

// Decides whether points, segments and extents rectangles lie in or reach a region, keeping no
// state between calls. A flat extents rectangle goes from rects_overlap to point_in_rect and then
// to segment_rect_crossings, which tries the region's edges one at a time with
// segment_intersection. That test settles whether two segments meet before line_intersection works
// out where. A rectangle with width and height needs just a comparison of ranges.
bool point_in_rect(double x, double y, double, const presave_rect& r)
{
  // A region whose xmin exceeds its xmax, or ymin its ymax, holds no point at all, and a NaN
  // coordinate fails too.
  return r.xmin <= x && x <= r.xmax && r.ymin <= y && y <= r.ymax;
}

bool rect_in_rect(double ax1, double ay1, double ax2, double ay2, const presave_rect& rect)
{
  return point_in_rect(ax1, ay1, 0, rect) && point_in_rect(ax2, ay2, 0, rect);
}

int line_intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y)
{
  const bool firstVertical = x2 == x1, secondVertical = x4 == x3;
  if (firstVertical && secondVertical) return 0;
  if (!firstVertical && !secondVertical) {
    const double m1 = (y2 - y1) / (x2 - x1), c1 = y1 - m1 * x1;
    const double m2 = (y4 - y3) / (x4 - x3), c2 = y3 - m2 * x3;
    if (m1 == m2) return 0;
    x = (c2 - c1) / (m1 - m2);
    y = c1 + m1 * x;
    return 1;
  }
  if (firstVertical) {
    const double m2 = (y4 - y3) / (x4 - x3);
    x = x1;
    y = y3 + m2 * (x - x3);
  } else {
    const double m1 = (y2 - y1) / (x2 - x1);
    x = x3;
    y = y1 + m1 * (x - x1);
  }
  return 1;
}

int segment_intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double& x, double& y)
{
  // d/f is the position of the crossing along P1P2 and e/f along P3P4; both must lie in 0..1. For
  // (0,0)-(4,4) against (0,4)-(4,0), f is -32 and d and e are -16, so both are at 0.5 and the
  // point is (2,2).
  const double ax = x2 - x1, ay = y2 - y1, bx = x3 - x4, by = y3 - y4, cx = x1 - x3, cy = y1 - y3;
  if (std::max(x1, x2) < std::min(x3, x4) || std::max(x3, x4) < std::min(x1, x2)) return 0;
  if (std::max(y1, y2) < std::min(y3, y4) || std::max(y3, y4) < std::min(y1, y2)) return 0;
  const double f = ay * bx - ax * by, d = by * cx - bx * cy, e = ax * cy - ay * cx;
  if (f > 0) {
    if (d < 0 || d > f || e < 0 || e > f) return 0;
  } else if (d > 0 || d < f || e > 0 || e < f) {
    return 0;
  }
  // Parallel segments on different lines have already left with 0, because with f at 0 a nonzero d
  // or e fails the range test.
  if (f == 0) return 2;
  line_intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
  return 1;
}

int segment_rect_crossings(double x1, double y1, double x2, double y2, const presave_rect& r, double first[2],
                           double second[2])
{
  // Left, top, right, bottom.
  const double edges[4][4] = {{r.xmin, r.ymin, r.xmin, r.ymax},
                              {r.xmin, r.ymax, r.xmax, r.ymax},
                              {r.xmax, r.ymax, r.xmax, r.ymin},
                              {r.xmax, r.ymin, r.xmin, r.ymin}};
  int found = 0;
  for (const auto& edge : edges) {
    double x = 0, y = 0;
    const int result = segment_intersection(x1, y1, x2, y2, edge[0], edge[1], edge[2], edge[3], x, y);
    if (result == 2) {
      first[0] = edge[0], first[1] = edge[1], second[0] = edge[2], second[1] = edge[3];
      return 2;
    }
    if (result != 1) continue;
    double* out = found == 0 ? first : second;
    out[0] = x, out[1] = y;
    if (++found == 2) return 2;
  }
  return found;
}

bool rects_overlap(const presave_rect& region, const presave_rect& o)
{
  // For a region of 0..10 both ways, a line at x 5 from y -5 to 15 has both ends outside but
  // crosses the top at (5,10) and the bottom at (5,0).
  if (o.xmin == o.xmax || o.ymin == o.ymax) {
    if (point_in_rect(o.xmin, o.ymin, 0, region) || point_in_rect(o.xmax, o.ymax, 0, region)) return true;
    double first[2], second[2];
    return segment_rect_crossings(o.xmin, o.ymin, o.xmax, o.ymax, region, first, second) > 0;
  }
  // A corner of either in the other, and also two rectangles crossing like a plus sign (no
  // corner inside the other, yet the entity reaches into the region): their x and y ranges
  // both overlap.
  return o.xmin <= region.xmax && region.xmin <= o.xmax && o.ymin <= region.ymax && region.ymin <= o.ymax;
}
