// Triangles of a closed 2D outline by the even-odd rule (self-crossings resolved), as a shell:
// faces 3, i, j, k each (clockwise), vertices not shared between triangles.
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeMatrix3d;
struct OdGeClipPolygon;
struct OdGeTriangleStrips;

// Vertices (x, y, 0) mapped by the matrix. Returns the number of triangles; an empty or
// degenerate outline gives 0 and empty arrays.
OdInt32 odGeTriangulateToShell(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                               OdGePoint3dArray& vertices, const OdGeMatrix3d& matrix);
OdInt32 odGeTriangulateToShell2d(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                                 OdGePoint2dArray& vertices);

// Fills the clip polygon with one outer contour holding copies of the n points (none for a
// negative count or null points); returns it. Release it with freeClipPolygon.
OdGeClipPolygon* odGeMakeClipPolygon(OdInt32 count, OdGeClipPolygon* polygon, const OdGePoint2d* points);
// The triangle strips covering the outline's area by the even-odd rule (the clipper's exclusive
// or with an empty subject); release them with freeTriangleStrips. Bad input gives no strips.
OdGeTriangleStrips odGeTriangulatePolygon(const OdGePoint2d* points, OdInt32 count);
// The intersection of two outlines when it is one contour of more than two vertices: the
// result then holds it and true is returned. Outlines of two points or fewer, empty, split or
// holed intersections and bad input return false and leave the result untouched.
bool odGeIntersectPolygons2d(const OdGePoint2d* first, OdInt32 firstCount, const OdGePoint2d* second,
                             OdInt32 secondCount, OdGePoint2dArray& result);
