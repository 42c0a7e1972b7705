// Regions of the tessellator and hatch tests: loops of points, read by the even-odd rule.
#pragma once
#include "geometry/OdGePoint2d.h"
#include <vector>

typedef std::vector<std::vector<OdGePoint2d>> GeTestLoops;

// Whether the point lies inside the loops by the even-odd rule (boundary points either way).
inline bool geTestInsideEvenOdd(const GeTestLoops& loops, const OdGePoint2d& p)
{
  bool in = false;
  for (const auto& l : loops)
    for (size_t i = 0; i < l.size(); ++i) {
      const OdGePoint2d &a = l[i], &b = l[(i + 1) % l.size()];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
  return in;
}

// The area of one loop, counter-clockwise positive.
inline double geTestSignedArea(const std::vector<OdGePoint2d>& l)
{
  double a = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    const OdGePoint2d &p = l[i], &q = l[(i + 1) % l.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5 * a;
}
