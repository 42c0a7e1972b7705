// Tests between a closed axis-aligned 2D box (minimum and maximum corners; points on its sides
// are inside) and points, segments and closed polygons, and the x and y extents of a point array.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdGeLineSeg2d;
class OdGePoint2d;

bool isPointInBox2d(const OdGePoint2d& point, const OdGePoint2d& minimum, const OdGePoint2d& maximum);
// True when the segment meets none of the box's four sides (1e-6 tolerance) and its start point
// is not in the box.
bool isSegmentOutsideBox2d(const OdGeLineSeg2d& segment, const OdGePoint2d& minimum, const OdGePoint2d& maximum);
// True when a side of the closed polygon (the last point joins the first) is not outside the box.
bool doesPolygonTouchBox2d(unsigned count, const OdGePoint2d* points, const OdGePoint2d& minimum,
                           const OdGePoint2d& maximum);
// True when no side touches the box and the first point is not in it (a box wholly inside the
// polygon counts as outside).
bool isPolygonOutsideBox2d(unsigned count, const OdGePoint2d* points, const OdGePoint2d& minimum,
                           const OdGePoint2d& maximum);
// Both corners start as point 0 (z included); x and y widen over the other points, z stays.
// An empty array leaves the corners as they are.
void getBox2dOfPoints(OdGePoint3d& minimum, OdGePoint3d& maximum, const OdArray<OdGePoint3d>& points);
