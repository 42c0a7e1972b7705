// Triangles of a closed 2D outline by the even-odd rule (self-crossings resolved), as a shell:
// faces 3, i, j, k each (clockwise), vertices not shared between triangles.
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeMatrix3d;

// Vertices (x, y, 0) mapped by the matrix. Returns the number of triangles; an empty or
// degenerate outline gives 0 and empty arrays.
OdInt32 odGeTriangulateToShell(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                               OdGePoint3dArray& vertices, const OdGeMatrix3d& matrix);
OdInt32 odGeTriangulateToShell2d(const OdGePoint2d* points, OdInt32 count, OdArray<OdInt32>& faces,
                                 OdGePoint2dArray& vertices);
