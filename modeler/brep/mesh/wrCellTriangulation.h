// Triangles of the face mesher: the cells of a face's parameter-space graph (and the polygons of
// planar faces) cut by the contour tessellator into convex rings and fanned into three-node
// loops, with the graph edges between their nodes recording the triangles on their two sides;
// and the border, flat or crease class of each mesh edge.
#pragma once
#include "geometry/OdGeArrays.h"
#include "modeler/brep/mesh/stLoop.h"

class stEdge;
class stEdgePool;

// Mesh edge tags.
enum
{
  kMeshEdgeBorder = 1,
  kMeshEdgeFlat = 2,
  kMeshEdgeCrease = 3
};

// Appends the triangles of the cell polygon (kind 0, flag 0) to triangles and joins their sides
// with graph edges (new ones tag 0, used both ways) that record the triangles' indices. Triangles
// of no area are dropped; a cell of fewer than three nodes, or with a coordinate that is not
// finite, adds nothing.
void triangulateCell(const stLoop& cell, stLoopArray& triangles, stEdgePool& edges);

// Tag of a mesh edge from the normals of its triangles (one per triangle index): border with a
// side without triangle, flat when both normals are parallel, crease otherwise.
void classifyMeshEdge(stEdge& edge, const OdGeVector3dArray& normals);

// Runs the contour tessellator over the contours given by their lengths (runs of points, the
// first the outer one) and appends the three point indices of every fan triangle of the convex
// rings it returns, each fanned from its first vertex once its corners next to
// straight vertices are cut off. Points that are not finite give nothing.
void wrTessellateFans(const OdGePoint2dArray& points, const OdArray<OdInt32>& contourLengths,
                      OdInt32 vertexCapacity, OdInt32 contourCapacity, OdArray<OdInt32>& fans);
