// Planar face triangulation through the contour tessellator.
#include "modeler/brep/mesh/wrPlanarTriangulation.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace
{
void addPlanarContour(const stLoop& loop, stNodePtrArray& nodes, OdGePoint2dArray& points, OdArray<OdInt32>& lengths)
{
  for (stNode* node : loop.nodes) {
    nodes.append(node);
    points.append(node->point());
  }
  lengths.append(OdInt32(loop.nodes.length()));
}
}  // namespace

void triangulatePlanarFace(const stLoopArray& loops, stLoopArray& triangles, stEdgePool& edges)
{
  OdUInt32 nodeCount = 0;
  OdUInt32 loopCount = 0;
  for (const stLoop& loop : loops) {
    if (loop.nodes.isEmpty()) continue;
    nodeCount += loop.nodes.length();
    ++loopCount;
  }
  stNodePtrArray nodes;
  OdGePoint2dArray points;
  OdArray<OdInt32> lengths;
  nodes.reserve(nodeCount);
  points.reserve(nodeCount);
  for (const stLoop& loop : loops) {
    if (loop.kind == kLoopClockwise && !loop.nodes.isEmpty()) {
      addPlanarContour(loop, nodes, points, lengths);
      break;
    }
  }
  if (lengths.isEmpty()) return;
  for (const stLoop& loop : loops) {
    if (loop.kind == kLoopCounterClockwise && !loop.nodes.isEmpty()) addPlanarContour(loop, nodes, points, lengths);
  }
  OdArray<OdInt32> fans;
  wrTessellateFans(points, lengths, OdInt32(3 * nodeCount), OdInt32(loopCount + 2 * nodeCount), fans);
  triangles.reserve(triangles.length() + fans.length() / 3);
  for (OdUInt32 i = 0; i + 2 < fans.length(); i += 3) {
    stNode* const corner[3] = {nodes[OdUInt32(fans[i])], nodes[OdUInt32(fans[i + 1])], nodes[OdUInt32(fans[i + 2])]};
    if (!isProperTriangle(corner[0]->point(), corner[1]->point(), corner[2]->point(), odGeDefaultTolerance)) continue;
    const OdInt32 t = OdInt32(triangles.length());
    stLoop triangle;
    triangle.nodes.reserve(3);
    for (stNode* node : corner) triangle.nodes.append(node);
    triangles.append(triangle);
    for (int k = 0; k < 3; ++k) {
      stNode* a = corner[k];
      stNode* b = corner[(k + 1) % 3];
      stEdge* edge = nullptr;
      if (!a->findEdgeTo(b, edge)) edge = edges.newLinkedEdge(a, b, kMeshEdgeFlat);
      edge->addTriangle(t);
    }
  }
}
