// wrTriangulation: ear clipping of a polygon whose holes are joined to it by bridges.
#include "modeler/brep/render/wrTriangulation.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

double wrSignedArea2(const std::vector<OdGePoint2d>& p, const std::vector<int>& polygon)
{
  double sum = 0.0;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
    const OdGePoint2d& a = p[std::size_t(polygon[i])];
    const OdGePoint2d& b = p[std::size_t(polygon[(i + 1) % n])];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

static double cross(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether a, b, c turn left by more than rounding: points read back from a curve that is a
// straight line in the parameters (a circle across a cylinder) lie off it by rounding only, and
// a triangle of three of them has no area to speak of.
static bool turnsLeft(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  const double scale = (b - a).lengthSqrd() + (c - b).lengthSqrd();
  return cross(a, b, c) > 1e-10 * scale;
}

// Whether p lies right of the line from a to b by more than rounding.
static bool rightOf(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& p)
{
  return cross(a, b, p) < -1e-10 * ((b - a).lengthSqrd() + (p - a).lengthSqrd());
}

// Inside or on the triangle, where rounding cannot tell on from just outside: a point of a
// straight boundary on the triangle's side keeps the triangle from being cut off.
static bool insideTriangle(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& p)
{
  return !rightOf(a, b, p) && !rightOf(b, c, p) && !rightOf(c, a, p);
}

// Joins the hole to the polygon: from the hole's point of largest x to the nearest polygon
// point it sees along the ray towards +x (the nearest edge's end of larger x, or the reflex
// point inside the triangle so made that lies closest in angle to the ray).
static void bridge(const std::vector<OdGePoint2d>& p, std::vector<int>& polygon, const std::vector<int>& hole)
{
  std::size_t m = 0;
  for (std::size_t i = 1; i < hole.size(); ++i)
    if (p[std::size_t(hole[i])].x > p[std::size_t(hole[m])].x) m = i;
  const OdGePoint2d& M = p[std::size_t(hole[m])];
  double bestX = 1e300;
  std::size_t visible = 0;
  bool found = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const OdGePoint2d& a = p[std::size_t(polygon[i])];
    const OdGePoint2d& b = p[std::size_t(polygon[(i + 1) % n])];
    if (std::min(a.y, b.y) > M.y || std::max(a.y, b.y) < M.y) continue;
    const double x = a.y == b.y ? std::min(a.x, b.x) : a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x < M.x || x >= bestX) continue;
    bestX = x;
    visible = a.x > b.x ? i : (i + 1) % n;
    found = true;
  }
  if (!found) {
    // No edge to the right (a hole outside its boundary): the nearest point will do.
    double best = 1e300;
    for (std::size_t i = 0; i < n; ++i) {
      const double d = p[std::size_t(polygon[i])].distanceTo(M);
      if (d < best) best = d, visible = i;
    }
  } else {
    const OdGePoint2d I(bestX, M.y), P = p[std::size_t(polygon[visible])];
    double bestAngle = 1e300;
    for (std::size_t i = 0; i < n; ++i) {
      const OdGePoint2d& q = p[std::size_t(polygon[i])];
      const OdGePoint2d& prev = p[std::size_t(polygon[(i + n - 1) % n])];
      const OdGePoint2d& next = p[std::size_t(polygon[(i + 1) % n])];
      if (i == visible || cross(prev, q, next) > 0 || q.x < M.x) continue;
      const bool in = P.y >= M.y ? insideTriangle(M, I, P, q) : insideTriangle(M, P, I, q);
      if (!in) continue;
      const double angle = std::atan2(std::fabs(q.y - M.y), q.x - M.x);
      if (angle < bestAngle) bestAngle = angle, visible = i;
    }
  }
  // A point the ring passes more than once (the end of an earlier bridge) is joined where the
  // hole lies inside the ring's angle at it, so that the new bridge crosses nothing.
  const OdGePoint2d P = p[std::size_t(polygon[visible])];
  for (std::size_t i = 0; i < n; ++i) {
    const OdGePoint2d& q = p[std::size_t(polygon[i])];
    if (q.x != P.x || q.y != P.y) continue;
    const OdGePoint2d& prev = p[std::size_t(polygon[(i + n - 1) % n])];
    const OdGePoint2d& next = p[std::size_t(polygon[(i + 1) % n])];
    const bool left1 = cross(prev, P, M) > 0, left2 = cross(P, next, M) > 0;
    if (cross(prev, P, next) >= 0 ? (left1 && left2) : (left1 || left2)) {
      visible = i;
      break;
    }
  }
  std::vector<int> joined(polygon.begin(), polygon.begin() + std::ptrdiff_t(visible) + 1);
  for (std::size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
  joined.insert(joined.end(), polygon.begin() + std::ptrdiff_t(visible), polygon.end());
  polygon.swap(joined);
}

bool wrTriangulate(const std::vector<OdGePoint2d>& p, std::vector<int> outer, std::vector<std::vector<int>> holes,
                   std::vector<int>& triangles, std::size_t maxPoints)
{
  std::size_t total = outer.size();
  for (const std::vector<int>& hole : holes) total += hole.size();
  if (outer.size() < 3 || total > maxPoints) return false;
  if (wrSignedArea2(p, outer) < 0) std::reverse(outer.begin(), outer.end());
  for (std::vector<int>& hole : holes)
    if (wrSignedArea2(p, hole) > 0) std::reverse(hole.begin(), hole.end());
  holes.erase(std::remove_if(holes.begin(), holes.end(), [](const std::vector<int>& h) { return h.size() < 3; }), holes.end());
  // Holes of larger x first, so that a later bridge never crosses an earlier one.
  auto maxX = [&](const std::vector<int>& h) {
    double x = -1e300;
    for (int i : h) x = std::max(x, p[std::size_t(i)].x);
    return x;
  };
  std::sort(holes.begin(), holes.end(), [&](const std::vector<int>& a, const std::vector<int>& b) { return maxX(a) > maxX(b); });
  for (const std::vector<int>& hole : holes) bridge(p, outer, hole);

  std::vector<int> ring = outer;
  std::size_t misses = 0, i = 0;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    i %= n;
    const std::size_t ip = (i + n - 1) % n, in = (i + 1) % n;
    const OdGePoint2d &a = p[std::size_t(ring[ip])], &b = p[std::size_t(ring[i])], &c = p[std::size_t(ring[in])];
    bool ear = turnsLeft(a, b, c);
    for (std::size_t k = 0; ear && k < n; ++k) {
      if (k == ip || k == i || k == in) continue;
      const OdGePoint2d& q = p[std::size_t(ring[k])];
      if (q.isEqualTo(a) || q.isEqualTo(b) || q.isEqualTo(c)) continue;
      if (insideTriangle(a, b, c, q)) ear = false;
    }
    // A ring with no ear left (points in a line, a boundary that touches itself) loses its
    // next point anyway, so that the clipping ends.
    if (ear || misses > n) {
      if (turnsLeft(a, b, c)) triangles.insert(triangles.end(), {ring[ip], ring[i], ring[in]});
      ring.erase(ring.begin() + std::ptrdiff_t(i));
      misses = 0;
    } else {
      ++i;
      ++misses;
    }
  }
  if (ring.size() == 3 && turnsLeft(p[std::size_t(ring[0])], p[std::size_t(ring[1])], p[std::size_t(ring[2])]))
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  return true;
}
