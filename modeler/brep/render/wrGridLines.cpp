// Grid lines from isoline strokes and the merging of grid ends into the face boundary.
#include "modeler/brep/render/wrGridLines.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "modeler/brep/render/stEdge.h"
#include "modeler/brep/render/stEdgePool.h"
#include "modeler/brep/render/stNodePool.h"

namespace
{
const double kSameLine = 1e-10;

bool finitePoint(const OdGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Twice the signed area of (a, b, c).
double orient(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

void releaseIfBare(stNode* node)
{
  if (node->edgeCount() == 0) stNodePool::releaseNode(node);
}
}  // namespace

stEdgePtrArray& wrGridLines::addGridLine()
{
  lines.append(stEdgePtrArray());
  return lines[lines.length() - 1];
}

void wrGridLines::buildGridLines(const OdArray<OdGeLineSeg2d>& strokes, int k)
{
  const OdUInt32 n = strokes.length();
  if (n == 0) return;
  m_edges.raiseBlockSize(n);
  m_nodes.raiseBlockSize(n <= 0x7FFFFFFFu ? 2 * n : 0xFFFFFFFFu);
  const unsigned axis = k ? 1 : 0;
  OdUInt32 line = 0;
  bool started = false;
  double previous = 0.0;
  for (const OdGeLineSeg2d& stroke : strokes) {
    const OdGePoint2d start = stroke.startPoint();
    const OdGePoint2d end = stroke.endPoint();
    if (!finitePoint(start) || !finitePoint(end)) continue;
    const double c = start[axis];
    if (started && std::fabs(c - previous) > kSameLine) ++line;
    started = true;
    previous = c;
    while (lines.length() <= line) addGridLine();
    stNode* a = m_nodes.newNodeAt(start, -1);
    stNode* b = m_nodes.newNodeAt(end, -1);
    lines[line].append(m_edges.newLinkedEdge(a, b, 0));
  }
}

void wrGridEnds::recordStrokeEnds(const std::function<stEdge*(OdInt32)>& edgeAfterNode, const wrGridLines& grid,
                                  const wrStrokeEndIds& ids)
{
  OdUInt32 j = 0;
  for (const stEdgePtrArray& line : grid.lines) {
    for (stEdge* edge : line) {
      const std::pair<OdInt32, OdInt32>& pair = ids.at(j++);
      endNodes.append(edge->first());
      boundaryEdges.append(edgeAfterNode(pair.first));
      endNodes.append(edge->second());
      boundaryEdges.append(edgeAfterNode(pair.second));
    }
  }
}

stNode* chooseBoundaryNode(const stLoopArray& loops, const stNode* n, const stEdge* e)
{
  if (!n || !e || n->edgeCount() == 0) return nullptr;
  stNode* a = e->first();
  stNode* b = e->second();
  if (!a || !b) return nullptr;
  if (b->point().distanceTo(n->point()) < a->point().distanceTo(n->point())) std::swap(a, b);
  const stNode* m = n->edgeAt(0)->otherEnd(n);
  for (stNode* c : {a, b}) {
    // The triangle swept by joining the stroke's end to c, counter-clockwise.
    OdGePoint2d p0 = n->point();
    OdGePoint2d p1 = m->point();
    const OdGePoint2d p2 = c->point();
    if (orient(p0, p1, p2) < 0.0) std::swap(p0, p1);
    bool refused = false;
    for (const stLoop& loop : loops) {
      const OdUInt32 count = loop.nodes.length();
      if (count <= 2) continue;
      for (OdUInt32 i = 1; i < count && !refused; ++i) {
        const stNode* x = loop.nodes[i];
        if (x == c || x == n || x == m) continue;
        const OdGePoint2d q = x->point();
        refused = orient(p0, p1, q) >= 0.0 && orient(p1, p2, q) >= 0.0 && orient(p2, p0, q) >= 0.0;
      }
      if (refused) break;
    }
    if (!refused) return c;
  }
  return nullptr;
}

namespace
{
// Drops c, which runs from r towards x, where it meets an edge of r that leads to q at x's
// point: c leaves the graph, x hands its twin links to q, and nodes left bare are released.
void dropAtCoincidentEnd(stEdge* c, stNode* x, stNode* r, stNode* q)
{
  x->removeEdge(c);
  r->removeEdge(c);
  if (q != x) q->mergeTwinsFrom(*x);
  releaseIfBare(x);
  releaseIfBare(r);
  c->markProcessed();
}

// Moves c (already re-targeted to r) into r's list, walking along edges of r that run in the
// same direction until c can go in, is a duplicate or ends on its own far end x.
void insertAtBoundaryNode(stEdge* c, stNode* x, stNode* r)
{
  // A walk along collinear edges only moves towards x; the bound guards against graphs
  // that loop back on themselves.
  const OdUInt32 maxSteps = 4096;
  std::vector<const stEdge*> met;
  for (OdUInt32 step = 0;; ++step) {
    if (r->hasEdgeTo(x)) {
      // A duplicate of an edge that is there already.
      x->removeEdge(c);
      r->removeEdge(c);
      c->markProcessed();
      return;
    }
    stEdge* d = r->insertEdgeUnlessCollinear(c);
    if (!d) return;
    stNode* q = d->otherEnd(r);
    const bool again = std::find(met.begin(), met.end(), d) != met.end();
    if (again || step >= maxSteps || !areDistinctPoints(x, q)) {
      dropAtCoincidentEnd(c, x, r, q);
      return;
    }
    met.push_back(d);
    // c now runs from q to x. Only the edge moves: r keeps its twin links, as it stays in the
    // boundary with its other edges.
    if (c->first() == r) c->set(q, c->second(), c->tag());
    else c->set(c->first(), q, c->tag());
    r = q;
  }
}
}  // namespace

void wrGridEnds::mergeGridEnds(const stLoopArray& loops)
{
  const OdUInt32 count = endNodes.length();
  for (OdUInt32 i = 0; i < count; ++i) {
    stNode* n = endNodes[i];
    if (!n || n->isReleased()) continue;
    stNode* r = chooseBoundaryNode(loops, n, i < boundaryEdges.length() ? boundaryEdges[i] : nullptr);
    if (!r) {
      if (n->edgeCount() == 0) continue;
      stEdge* c = n->edgeAt(0);
      stNode* far = c->otherEnd(n);
      n->removeEdge(c);
      far->removeEdge(c);
      c->markProcessed();
      releaseIfBare(far);
      releaseIfBare(n);
      continue;
    }
    if (r == n) continue;
    while (n->edgeCount() > 0) {
      stEdge* c = n->edgeAt(0);
      stNode* x = c->otherEnd(n);
      if (x == r) {
        n->removeEdge(c);
        r->removeEdge(c);
        c->markProcessed();
      } else if (areDistinctPoints(r, x)) {
        c->replaceEnd(n, r);
        n->removeEdge(c);
        insertAtBoundaryNode(c, x, r);
      } else {
        x->removeEdge(c);
        n->removeEdge(c);
        c->markProcessed();
        if (x->edgeCount() == 0) {
          r->mergeTwinsFrom(*x);
          stNodePool::releaseNode(x);
        }
      }
    }
    stNodePool::releaseNode(n);
  }
}
