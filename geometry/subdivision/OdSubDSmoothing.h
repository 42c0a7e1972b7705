// Catmull-Clark smoothing of a subdivision mesh's control mesh, with creases and per-face
// attributes carried down to the sub-edges and sub-faces.
#pragma once
#include "geometry/OdGeArrays.h"

class OdSubDCreases;
class OdSubDFaceData;

namespace OdSubD
{
// A face list holds per face its vertex count n and then n point indices in winding order.
// Positions are indices into the face list; the half-edge at a position runs from its point to
// the next point of the same face (after the last comes the first).

// Smooths level times (1 to 4) into the outputs; any other level does nothing and answers true.
// The ids of the input creases are not read: an output entry's id is 1 + the index of its
// parent edge's entry in the step's input list. The face data is rewritten in place to one
// entry per output face. False (outputs and face data partly written) when a face names a
// point or position that does not exist (28) or an array cannot grow (9).
bool subdivideMesh(const OdGePoint3dArray& points, const OdArray<OdInt32>& faces, const OdSubDCreases& creases,
                   OdGePoint3dArray& outPoints, OdArray<OdInt32>& outFaces, OdSubDFaceData& faceData,
                   OdUInt8 level, OdSubDCreases& outCreases);

// One step: the outputs are cleared first and must not be the inputs. Index faults raise
// OdError_InvalidIndex.
void subdivideStep(const OdGePoint3dArray& points, const OdArray<OdInt32>& faces, const OdSubDCreases& creases,
                   OdGePoint3dArray& outPoints, OdArray<OdInt32>& outFaces, OdSubDCreases& outCreases,
                   OdSubDFaceData& faceData);

// Faces in the list; each count's magnitude is skipped.
OdUInt32 countFaces(const OdArray<OdInt32>& faces);

// Searches the faces from the one whose count stands at firstFace, in order, for the first
// half-edge from `from` to `to`; true with its position. faceCounter rises by one for every face
// passed without a hit.
bool findTwinHalfEdge(const OdArray<OdInt32>& faces, OdInt32 from, OdInt32 to, OdInt32& faceCounter,
                      OdUInt32 firstFace, OdUInt32& position);
}  // namespace OdSubD
