// odGiClipShell: cuts a shell face by face with a polygon cutter and sends what is left on as one
// shell. Vertices inside keep their indices and data; a vertex made by a cut in a face of up to
// four vertices gets its normal and colour interpolated over the face; each kept face keeps its
// face data, each edge piece the data of the edge it lies on, and an edge along a cut is
// invisible. A larger face is kept whole with its data or, when cut, costs the shell its data,
// as does a face with holes, which is cut loop by loop (the cutter's pieces must be convex
// regions for that to hold).
#pragma once
#include <functional>
#include "geometry/OdGeArrays.h"
#include "graphics/gi/OdGiTypes.h"

class OdGiConveyorGeometry;
class OdGiEdgeData;
class OdGiFaceData;
class OdGiVertexData;

// Appends to pieces the parts of a closed polygon that are kept, each convex-cut so that a
// loop's parts and its holes' parts pair up by their position in the list (pieces may be empty).
typedef std::function<void(const OdGePoint3dArray& polygon, OdArray<OdGePoint3dArray>& pieces)> OdGiPolygonCutter;

// Face indices outside the vertex list and loops past the face list raise eInvalidIndex before
// anything is sent.
void odGiClipShell(OdGiConveyorGeometry& destination, const OdGiPolygonCutter& cutter, OdInt32 numVertices,
                   const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData);

// Without a boundary: cuts a shell by the planes z = lower and z = upper (either may be null)
// and sends the part between them on as one shell. A vertex made on an edge is shared by the
// faces of that edge, with its normal and colour interpolated along it; the vertices that faces
// use are copied, the others left out; edges along a plane are invisible. A shell wholly
// between the planes is sent on as it came, one wholly beyond them not at all. False (nothing
// sent) when there are no planes or the shell has holes.
bool odGiSliceShellByZ(OdGiConveyorGeometry& destination, const double* lower, const double* upper,
                       OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                       const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                       const OdGiVertexData* vertexData);
