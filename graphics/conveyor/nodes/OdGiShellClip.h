// odGiClipShell: cuts a shell face by face with a polygon cutter and sends what is left on as one
// shell. Vertices inside keep their indices and data; a vertex made by a cut gets its normal and
// colour interpolated over the face; each kept face keeps its face data, each edge piece the
// data of the edge it lies on, and an edge along a cut is invisible. A face with holes is cut
// loop by loop (the cutter's pieces must be convex regions for that to hold), and then the
// shell goes on without edge, face and vertex data.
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
