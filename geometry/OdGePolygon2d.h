// Questions about plain closed 2D polygons (the last vertex joins the first): point inside, on
// the boundary or outside; segment crossings; self-crossing; sorting points by distance.
#pragma once
#include "geometry/OdGeArrays.h"

struct OdGeTolerance;

// 0 outside, 1 inside, 2 on the boundary (within the tolerance's point value).
int odGePointInPolygon2d(const OdGePoint2d& point, const OdGePoint2d* vertices, OdUInt32 count,
                         const OdGeTolerance& tol);
// The same over vertex indices into a point array; an index outside it raises OdError_InvalidIndex.
int odGePointInIndexedPolygon2d(const OdGePoint2d& point, const OdArray<OdInt32>& indices,
                                const OdGePoint2dArray& points, const OdGeTolerance& tol);
bool odGeIsPointNearSegment2d(const OdGePoint2d& start, const OdGePoint2d& end, const OdGePoint2d& point,
                              const OdGeTolerance& tol);
// Whether the ray from the point towards negative x crosses the edge (lower.y <= upper.y).
bool odGeRayCrossesEdge2d(const OdGePoint2d& upper, const OdGeTolerance& tol, const OdGePoint2d& lower,
                          const OdGePoint2d& point);
// Whether segments p1p2 and p3p4 meet (touching counts); with an out point, collinear
// overlaps give false and a single crossing is written.
bool odGeSegmentsIntersect2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                             const OdGePoint2d& p4, OdGePoint2d* point = nullptr);
// The same on x and y of 3D points; the out point's z is not written.
bool odGeSegmentsIntersectXY(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                             const OdGePoint3d& p4, OdGePoint3d* point = nullptr);
// Whether two non-adjacent edges meet (quadratic: for small outlines).
bool odGePolygonSelfIntersects2d(const OdGePoint2d* vertices, OdUInt32 count);
// Splits the closed contour of count points from index first of the array at its crossings:
// each crossing of two edges away from their ends is inserted into both edges (a crossing of
// the closing edge goes after the contour's last point) and the scan starts again. Returns
// the contour's new count; three points or fewer stay as they are. Quadratic in the count for
// each crossing: for small outlines.
OdUInt32 odGeSplitContourSelfIntersections(OdGePoint3dArray& points, OdUInt32 first, OdUInt32 count);
// Orders the points by increasing distance from the reference point.
void odGeSortByDistance(OdGePoint2d* first, OdGePoint2d* afterLast, const OdGePoint2d& reference);
