// wrTriangulation: triangles of a polygon with holes in the plane (a face's boundary in its
// surface's parameters), by bridging each hole to the outer boundary and clipping ears.
#pragma once
#include <vector>
#include "geometry/OdGePoint2d.h"

// Triangulates the polygon of the points named by outer with the holes named by holes (indices
// into points; any orientation: the outer boundary is taken counter-clockwise, the holes
// clockwise). Appends each triangle's three indices to triangles, counter-clockwise. Returns
// false (triangles as they are) for a boundary of fewer than three points or more than
// maxPoints in all, where nothing is appended.
bool wrTriangulate(const std::vector<OdGePoint2d>& points, std::vector<int> outer, std::vector<std::vector<int>> holes,
                   std::vector<int>& triangles, std::size_t maxPoints);
// Twice the signed area of the closed polygon (positive counter-clockwise).
double wrSignedArea2(const std::vector<OdGePoint2d>& points, const std::vector<int>& polygon);
