// Newell's normal of a closed loop of points: the sums over its edges, a vector along the loop's
// plane normal whose length is twice the loop's area (zero for a loop without area).
#pragma once
#include <cstddef>
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

// pointAt(i) gives the i-th of the loop's count points (an array, or vertices by their indexes).
template <class PointAt>
OdGeVector3d odGeNewellNormal(std::size_t count, PointAt pointAt)
{
  OdGeVector3d n(0, 0, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const OdGePoint3d& a = pointAt(i);
    const OdGePoint3d& b = pointAt((i + 1) % count);
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}
