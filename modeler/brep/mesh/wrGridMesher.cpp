// wrGridMesher: grid crossings, boundary marks, cell tracing and seam joins of curved faces.
#include "modeler/brep/mesh/wrGridMesher.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "runtime/OdError.h"

namespace
{
const double kCrossingTol = 1e-10;

OdUInt32 clampedCount(std::uint64_t n) { return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : OdUInt32(n); }

// The coordinate of a grid line: u (takeU) or v of the first node of its first segment.
bool lineCoordinate(const stEdgePtrArray& line, bool takeU, double& value)
{
  if (line.isEmpty() || !line[0] || !line[0]->first()) return false;
  value = takeU ? line[0]->first()->u : line[0]->first()->v;
  return true;
}

// Crossings of every line of one family with every line of the other: alongU false for the
// u lines (constant u, running in v), true for the v lines. slot(i, t) is the table slot of
// line i of this family and line t of the other.
template <class Slot>
void crossFamily(wrGridLineArray& lines, const wrGridLineArray& others, bool alongU, Slot slot, stEdgePool& edgePool,
                 stNodePool& nodePool)
{
  // Running coordinate: v for u lines, u for v lines.
  auto run = [alongU](const stNode* n) { return alongU ? n->u : n->v; };
  for (OdUInt32 i = 0; i < lines.length(); ++i) {
    stEdgePtrArray& line = lines[i];
    for (OdUInt32 s = 0; s < line.length(); ++s) {
      stEdge* segment = line[s];
      if (!segment || !segment->first() || !segment->second()) continue;
      const double fixed = alongU ? segment->first()->v : segment->first()->u;
      stNode* low = segment->first();
      stNode* high = segment->second();
      if (run(high) < run(low)) std::swap(low, high);
      for (OdUInt32 t = 0; t < others.length(); ++t) {
        double at = 0.0;
        if (!lineCoordinate(others[t], alongU, at)) continue;
        stNode*& cell = slot(i, t);
        if (std::fabs(at - run(low)) <= kCrossingTol) {
          cell = low;
        } else if (run(low) < at && at < run(high) && std::fabs(at - run(high)) > kCrossingTol) {
          if (!cell) cell = nodePool.newNodeAt(alongU ? OdGePoint2d(at, fixed) : OdGePoint2d(fixed, at), -1);
          stNode* crossing = cell;
          segment->splitAt(crossing, edgePool);
          // The part beyond the crossing carries on as the line's segment.
          stEdge* beyond = nullptr;
          if (crossing->findEdgeTo(high, beyond) && beyond->touches(high)) {
            line[s] = beyond;
            segment = beyond;
            low = crossing;
          }
        }
      }
    }
  }
}
}  // namespace

void buildGridCrossings(wrGridNodeTable& gridNodes, wrGridLineArray& uLines, wrGridLineArray& vLines,
                        stEdgePool& edgePool, stNodePool& nodePool)
{
  const std::uint64_t nU = uLines.length(), nV = vLines.length();
  // The table holds a slot for every possible crossing; a grid with more crossings than the
  // node pool may ever hold could not be meshed anyway, so it fails before the table is made.
  if (nU * nV > nodePool.recordLimit()) throw OdError(eOutOfMemory);
  nodePool.raiseBlockSize(clampedCount(nU * nV));
  const std::uint64_t j = nU > 0 ? (nV + 1) * (nU - 1) : 0;
  edgePool.raiseBlockSize(clampedCount(nV > 0 ? j + (nU + 1) * (nV - 1) : j));
  gridNodes.clear();
  gridNodes.resize(OdUInt32(nU));
  for (OdUInt32 i = 0; i < nU; ++i) gridNodes[i].resize(OdUInt32(nV), nullptr);
  crossFamily(uLines, vLines, false, [&](OdUInt32 i, OdUInt32 t) -> stNode*& { return gridNodes[i][t]; },
              edgePool, nodePool);
  crossFamily(vLines, uLines, true, [&](OdUInt32 jv, OdUInt32 i) -> stNode*& { return gridNodes[i][jv]; },
              edgePool, nodePool);
}

void buildGridNodes(wrGridNodeTable& gridNodes, wrGridLines& uLines, wrGridLines& vLines, wrGridEnds& gridEnds,
                    stEdgePool& edgePool, stNodePool& nodePool, const stLoopArray& loops)
{
  buildGridCrossings(gridNodes, uLines.lines, vLines.lines, edgePool, nodePool);
  gridEnds.mergeGridEnds(loops);
}

void markLoopSides(const stLoopArray& loops)
{
  for (const stLoop& loop : loops) {
    const OdUInt32 n = loop.length();
    if (n == 0) continue;
    OdUInt32 q = 0;
    for (OdUInt32 i = 0; i < n; ++i)
      if (loop.nodes[i]->edgeCount() > 2) {
        q = i;
        break;
      }
    stNode* Q = loop.nodes[q];
    stNode* P = loop.nodes[q == 0 ? n - 1 : q - 1];
    stNode* R = loop.nodes[q + 1 == n ? 0 : q + 1];
    stEdge* e1 = nullptr;
    stEdge* e2 = nullptr;
    P->findEdgeTo(Q, e1);
    Q->findEdgeTo(R, e2);
    const bool forward = e1 && e2 && Q->previousEdge(e1) == e2;
    auto mark = [forward](stNode* a, stNode* b) {
      if (a == b) return;
      stEdge* edge = nullptr;
      if (!a->findEdgeTo(b, edge)) return;
      if (forward)
        edge->setUsed(a, b, true);
      else
        edge->setUsed(b, a, true);
    };
    for (OdUInt32 i = 0; i + 1 < n; ++i) mark(loop.nodes[i], loop.nodes[i + 1]);
    mark(loop.nodes[n - 1], loop.nodes[0]);
  }
}

void tracePolygonsAtNode(stNode* node, stLoopArray& polygons)
{
  if (node->isMarkedA()) return;
  // Walks only mark edges, so the list stays as it is; an index keeps the loop safe regardless.
  for (OdUInt32 k = 0; k < node->edgeCount(); ++k) {
    stEdge* edge = node->edgeAt(k);
    if (edge->isUsedFrom(node)) continue;
    stLoop polygon;
    stNode* current = node;
    bool closed = false;
    // Every step marks one directed edge and a walk stops at a marked one, so a walk takes at
    // most twice as many steps as the graph has edges.
    while (edge && !edge->isUsedFrom(current)) {
      stNode* next = edge->otherEnd(current);
      if (!next) break;
      edge->setUsed(current, next, true);
      polygon.nodes.append(next);
      if (next == node) {
        closed = true;
        break;
      }
      edge = next->previousEdge(edge);
      current = next;
    }
    if (closed) {
      polygons.append(polygon);
      continue;
    }
    // Into a traced or outside region (or off the graph): the walk's marks are taken back.
    stNode* a = node;
    for (stNode* b : polygon.nodes) {
      stEdge* walked = nullptr;
      if (a->findEdgeTo(b, walked)) walked->setUsed(a, b, false);
      a = b;
    }
  }
  node->markA();
}

void traceGridCells(const wrGridNodeTable& gridNodes, const stLoopArray& loops, stLoopArray& polygons)
{
  for (const stNodePtrArray& row : gridNodes)
    for (stNode* node : row)
      if (node && !node->isMarkedB()) tracePolygonsAtNode(node, polygons);
  for (const stLoop& loop : loops)
    for (stNode* node : loop.nodes) tracePolygonsAtNode(node, polygons);
}

void traceGridPolygons(const wrGridNodeTable& gridNodes, const stLoopArray& loops, stLoopArray& triangles,
                       stEdgePool& edgePool)
{
  stLoopArray polygons;
  traceGridCells(gridNodes, loops, polygons);
  for (const stLoop& polygon : polygons) triangulateCell(polygon, triangles, edgePool);
}

void joinSeamEdges(const stLoopArray& triangles)
{
  for (const stLoop& triangle : triangles)
    for (stNode* s : triangle.nodes) {
      for (OdUInt32 k = 0; k < s->twinCount(); ++k) {
        stEdge* link = s->twinAt(k);
        stEdge* f = nullptr;
        stEdge* g = nullptr;
        if (!s->hasQuadThrough(link, &f, &g) || !f || !g) continue;
        OdInt32 f0, f1, g0, g1;
        f->triangles(f0, f1);
        if (f0 != -1 && f1 != -1) continue;
        g->triangles(g0, g1);
        const OdInt32 a = f0 != -1 ? f0 : f1;
        const OdInt32 b = g0 != -1 ? g0 : g1;
        f->setTriangles(a, b);
        g->setTriangles(a, b);
      }
    }
}
