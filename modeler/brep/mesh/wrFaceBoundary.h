// wrFaceBoundary: the boundary of one face of the shaded pass as closed loops of (u,v) nodes,
// built from the samples that the edge pre-pass prepared for the face's edges: consecutive
// edges joined into loops, which are then cleaned, oriented and, on closed surfaces, cut along
// the seams. Every face that uses an edge takes the same samples of it, so neighbouring meshes
// meet at the same points.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "platform/PlatformTypes.h"

class OdBrFace;
class stEdgePool;
class stNodePool;
class wrBrepEdgeSamples;
class wrFaceLoops;

// The whole boundary step of one face (faceLoops fresh, over the face's wrapper, the shared
// vertex list and the pools): true when the face can be meshed, its loop count possibly 0 for
// an empty face; false when a sample record of its edges is missing or seam splitting fails.
bool buildFaceLoops(wrFaceLoops& faceLoops, const OdBrFace& face, const wrBrepEdgeSamples& samples,
                    stEdgePool& edgePool, stNodePool& nodePool);
// One loop per loop of the face from the edges' samples; false when a record is missing.
bool collectLoops(wrFaceLoops& faceLoops, const OdBrFace& face, const wrBrepEdgeSamples& samples);
// Appends one edge's (u,v) samples (count of them) to the last loop, resolving the junction
// with the edge before by the flags of the two edges (flag: the edge record's). vertices, when
// given, holds each sample's index in the shared vertex list: the nodes take them, so that the
// faces on both sides of an edge meet at the same points.
void appendEdgeSamples(wrFaceLoops& faceLoops, const OdGePoint2d* samples, OdUInt32 count, bool flag,
                       const OdInt32* vertices = nullptr);
