// Pools and small hand-made loops for the tests of the face mesher's graph.
#pragma once
#include <vector>
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stLoop.h"
#include "modeler/brep/mesh/stNodePool.h"

struct brepMeshFixture
{
  stNodePool nodes;
  stEdgePool edges;
  stLoopArray triangles;

  stNode* at(double u, double v) { return nodes.newNodeAt(OdGePoint2d(u, v), -1); }
  stLoop loop(const std::vector<OdGePoint2d>& points, OdInt32 kind = 0)
  {
    stLoop l;
    l.appendPoints(points.data(), points.data() + points.size(), nodes);
    l.kind = kind;
    return l;
  }
  // The boundary edges as the face loop context links them: tag 1 between consecutive nodes.
  void linkBoundary(const stLoop& l)
  {
    const OdUInt32 n = l.nodes.length();
    for (OdUInt32 i = 0; i < n; ++i) {
      stNode* a = l.nodes[i];
      stNode* b = l.nodes[(i + 1) % n];
      if (a != b && !a->hasEdgeTo(b) && areDistinctPoints(a, b)) edges.newLinkedEdge(a, b, 1);
    }
  }
};
