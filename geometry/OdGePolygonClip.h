// Cutting closed polygons (the last vertex joins the first) and segments by a plane, a 2D
// half-plane or a 2D polygon. The kept side of a plane or half-plane through O with normal N
// is where (P - O) . N is not negative. The clip functions return one polygon; the split
// functions append closed fragments to a list.
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeLineSeg2d;
class OdGeMatrix3d;
class OdGePlanarEnt;
struct OdGeTolerance;

// True when the edge was shortened or lies on the cut-away side (then its points are unused).
bool odGeClipEdgeByPlane3d(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& origin,
                           const OdGeVector3d& normal, const OdGeTolerance& tol);
void odGeClipPolygonByPlane3d(const OdGePoint3dArray& polygon, OdGePoint3dArray& result, const OdGePoint3d& origin,
                              const OdGeVector3d& normal, const OdGeTolerance& tol);
void odGeClipPolygonByHalfPlane2d(const OdGePoint2d* vertices, OdUInt32 count, OdGePoint2dArray& result,
                                  const OdGePoint2d& origin, const OdGeVector2d& normal, const OdGeTolerance& tol);
// True when the polygon was cut or dropped; a polygon wholly on the kept side is appended whole.
bool odGeSplitPolygonByPlane3d(const OdGePoint3dArray& polygon, OdArray<OdGePoint3dArray>& fragments,
                               const OdGePoint3d& origin, const OdGeVector3d& normal, const OdGeTolerance& tol);
bool odGeSplitPolygonsByPlane3d(const OdArray<OdGePoint3dArray>& polygons, OdArray<OdGePoint3dArray>& fragments,
                                const OdGePoint3d& origin, const OdGeVector3d& normal, const OdGeTolerance& tol);
bool odGeSplitPolygonByHalfPlane2d(const OdGePoint2dArray& polygon, OdArray<OdGePoint2dArray>& fragments,
                                   const OdGePoint2d& origin, const OdGeVector2d& normal, const OdGeTolerance& tol);
bool odGeSplitPolygonsByHalfPlane2d(const OdArray<OdGePoint2dArray>& polygons, OdArray<OdGePoint2dArray>& fragments,
                                    const OdGePoint2d& origin, const OdGeVector2d& normal, const OdGeTolerance& tol);
// Appends the parts of the segment inside the polygon; true when it was cut or lies wholly
// outside.
bool odGeClipSegmentByPolygon2d(const OdGeLineSeg2d& segment, const OdGePoint2dArray& polygon,
                                OdArray<OdGeLineSeg2d>& result, const OdGeTolerance& tol);

// Lifts each vertex (x, y) along z onto the plane and maps it by the matrix, keeping x and y;
// two vertices are read as opposite corners of a rectangle (the output is then those four
// corners), any other count is appended vertex by vertex.
void odGeProjectOutline2d(const OdGePoint2d* vertices, OdUInt32 count, OdGePoint2dArray& result,
                          const OdGePlanarEnt& plane, const OdGeMatrix3d& matrix);
// The projected outline clipped to the z slab [lower, upper] of the plane (each limit optional).
void odGeProjectAndClipToSlab2d(const OdGePoint2d* vertices, OdUInt32 count, OdGePoint2dArray& result,
                                const OdGePlanarEnt& plane, const OdGeMatrix3d& matrix, bool hasLower, double lower,
                                bool hasUpper, double upper, const OdGeTolerance& tol);
