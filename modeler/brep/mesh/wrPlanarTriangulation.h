// Triangles of a planar face: its loops (the outer one of kind 2, holes of kind 1, boundary edges
// already in the graph) cut by the contour tessellator, without a grid.
#pragma once
#include "modeler/brep/mesh/stLoop.h"

class stEdgePool;

// Appends the face's triangles (kind 0, flag 0) to triangles. The first loop of kind exactly 2
// is the outer contour and every loop of kind exactly 1 a hole; loops of any other kind take no
// part. Sides without a graph edge get a new one of tag 2 (flat); every side records its
// triangle. Without an outer loop, or when the tessellator gives nothing, nothing is added.
void triangulatePlanarFace(const stLoopArray& loops, stLoopArray& triangles, stEdgePool& edges);
