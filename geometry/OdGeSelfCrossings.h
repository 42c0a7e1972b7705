// Makes the self-crossings of a closed contour explicit vertices, for outlines that are
// filled by their winding.
#pragma once
#include <cstddef>
#include <vector>
#include "geometry/OdGePoint3d.h"
#include "platform/PlatformTypes.h"

// The contour holds count points from first, its start repeated at its end. Every crossing of
// two non-adjacent edges that is none of their end points is inserted into both edges (two
// more points per crossing) and the scan starts again; contours of three points or fewer come
// back unchanged. Edges are paired in order of their lowest y, so that only edges whose heights
// overlap are tested, and a budget of insertions keeps the time bounded when rounding makes
// fresh crossings. Returns the new count.
OdInt32 splitSelfCrossings(std::vector<OdGePoint3d>& points, size_t first, OdInt32 count);
