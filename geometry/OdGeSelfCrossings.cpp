// Crossings of a closed contour made explicit vertices.
#include "geometry/OdGeSelfCrossings.h"

#include <algorithm>

namespace {
// Twice the signed area of triangle o, a, b in the xy plane: positive when b lies left of the line
// from o to a, zero when the three are collinear.
double cross(const OdGePoint3d& o, const OdGePoint3d& a, const OdGePoint3d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool samePlace(const OdGePoint3d& a, const OdGePoint3d& b) { return a.x == b.x && a.y == b.y; }

// The crossing of edges i and j of the contour at first (start repeated at its end) that is
// none of their end points.
bool edgesCross(const std::vector<OdGePoint3d>& points, size_t first, OdInt32 i, OdInt32 j, OdGePoint3d& x)
{
  const OdGePoint3d& a = points[first + size_t(i)];
  const OdGePoint3d& b = points[first + size_t(i) + 1];
  const OdGePoint3d& c = points[first + size_t(j)];
  const OdGePoint3d& d = points[first + size_t(j) + 1];
  const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  // Strict signs require each edge to have its ends on opposite sides of the other, so touching
  // and collinear edges are not crossings.
  if (!(((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))) return false;
  // The signs of d3 and d4 differ, so the divisor is not zero. For a (0,0), b (2,2), c (0,2), d
  // (2,0): d3 = -4, d4 = 4, t = 0.5 and the crossing is (1,1).
  const double t = d3 / (d3 - d4);
  x.set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.0);
  // Rounding can land the crossing on an end point; inserting that would only add a repeated
  // point.
  return !(samePlace(x, a) || samePlace(x, b) || samePlace(x, c) || samePlace(x, d));
}

}  // namespace

OdInt32 splitSelfCrossings(std::vector<OdGePoint3d>& points, size_t first, OdInt32 count)
{
  if (count <= 3) return count;
  // A pass adds one crossing at most, so this caps the passes: 84 for 5 points.
  int budget = 4 * count + 64;
  bool again = true;
  std::vector<OdInt32> order;
  while (again && budget-- > 0) {
    again = false;
    const OdInt32 edges = count - 1;
    auto low = [&](OdInt32 e) { return std::min(points[first + size_t(e)].y, points[first + size_t(e) + 1].y); };
    auto high = [&](OdInt32 e) { return std::max(points[first + size_t(e)].y, points[first + size_t(e) + 1].y); };
    order.resize(size_t(edges));
    for (OdInt32 e = 0; e < edges; ++e) order[size_t(e)] = e;
    std::sort(order.begin(), order.end(), [&](OdInt32 a, OdInt32 b) { return low(a) < low(b) || (low(a) == low(b) && a < b); });
    OdInt32 bestI = -1, bestJ = -1;
    OdGePoint3d at;
    for (size_t u = 0; u < order.size() && !again; ++u) {
      const double top = high(order[u]);
      for (size_t v = u + 1; v < order.size() && low(order[v]) <= top; ++v) {
        OdInt32 i = std::min(order[u], order[v]), j = std::max(order[u], order[v]);
        if (j - i < 2 || (i == 0 && j == edges - 1)) continue;  // neighbours share an end point
        if (edgesCross(points, first, i, j, at)) {
          bestI = i;
          bestJ = j;
          again = true;
          break;
        }
      }
    }
    if (!again) break;
    // The later edge is served first, so that bestI's position still holds for the second
    // insertion: edges 0 and 2 insert at offsets 3 and 1.
    points.insert(points.begin() + long(first + size_t(bestJ) + 1), at);
    points.insert(points.begin() + long(first + size_t(bestI) + 1), at);
    count += 2;
  }
  return count;
}

