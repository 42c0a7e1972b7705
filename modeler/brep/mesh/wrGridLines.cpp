// Grid lines from isoline strokes and the merging of grid ends into the face boundary.
#include "modeler/brep/mesh/wrGridLines.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"

namespace
{
const double kGridSameLine = 1e-10;

bool gridFinitePoint(const OdGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Twice the signed area of (a, b, c).
double gridOrient(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

void releaseGridNodeIfBare(stNode* node)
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
    if (!gridFinitePoint(start) || !gridFinitePoint(end)) continue;
    const double c = start[axis];
    if (started && std::fabs(c - previous) > kGridSameLine) ++line;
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

namespace
{
// Whether q lies inside the counter-clockwise triangle (p0, p1, p2) or on its boundary.
bool gridTriangleHolds(const OdGePoint2d& p0, const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& q)
{
  return gridOrient(p0, p1, q) >= 0.0 && gridOrient(p1, p2, q) >= 0.0 && gridOrient(p2, p0, q) >= 0.0;
}

// Whether a node of the loops other than c, n and m lies in the triangle: the nodes of every
// loop of more than two nodes, from its second entry on.
bool gridLoopsBlock(const stLoopArray& loops, const OdGePoint2d* t, const stNode* c, const stNode* n, const stNode* m)
{
  for (const stLoop& loop : loops) {
    const OdUInt32 count = loop.nodes.length();
    if (count <= 2) continue;
    for (OdUInt32 i = 1; i < count; ++i) {
      const stNode* x = loop.nodes[i];
      if (x != c && x != n && x != m && gridTriangleHolds(t[0], t[1], t[2], x->point())) return true;
    }
  }
  return false;
}

// The boundary node for n's stroke end on e, with blocked telling whether a node of the loops
// lies in a counter-clockwise triangle.
template <class Blocked>
stNode* chooseGridBoundaryNode(const stNode* n, const stEdge* e, const Blocked& blocked)
{
  if (!n || !e || n->edgeCount() == 0) return nullptr;
  stNode* a = e->first();
  stNode* b = e->second();
  if (!a || !b) return nullptr;
  if (b->point().distanceTo(n->point()) < a->point().distanceTo(n->point())) std::swap(a, b);
  const stNode* m = n->edgeAt(0)->otherEnd(n);
  for (stNode* c : {a, b}) {
    // The triangle swept by joining the stroke's end to c, counter-clockwise.
    OdGePoint2d t[3] = {n->point(), m->point(), c->point()};
    if (gridOrient(t[0], t[1], t[2]) < 0.0) std::swap(t[0], t[1]);
    if (!blocked(t, c, n, m)) return c;
  }
  return nullptr;
}
}  // namespace

wrGridNodeIndex::wrGridNodeIndex(const stLoopArray& loops) : m_loops(loops)
{
  for (const stLoop& loop : loops) {
    const OdUInt32 count = loop.nodes.length();
    if (count <= 2) continue;
    for (OdUInt32 i = 1; i < count; ++i) {
      const stNode* x = loop.nodes[i];
      if (!gridFinitePoint(x->point())) {
        m_odd.push_back(x);
        continue;
      }
      m_byU.push_back({x->u, x->v, x});
      m_byV.push_back({x->v, x->u, x});
    }
  }
  std::sort(m_byU.begin(), m_byU.end());
  std::sort(m_byV.begin(), m_byV.end());
}

const wrGridNodeIndex::Entry* wrGridNodeIndex::lowerBound(const std::vector<Entry>& list, double key)
{
  const Entry probe = {key, 0.0, nullptr};
  return list.data() + (std::lower_bound(list.begin(), list.end(), probe) - list.begin());
}

bool wrGridNodeIndex::blocks(const OdGePoint2d* t, const stNode* c, const stNode* n, const stNode* m) const
{
  const double minU = std::min({t[0].x, t[1].x, t[2].x});
  const double maxU = std::max({t[0].x, t[1].x, t[2].x});
  const double minV = std::min({t[0].y, t[1].y, t[2].y});
  const double maxV = std::max({t[0].y, t[1].y, t[2].y});
  const double du = maxU - minU;
  const double dv = maxV - minV;
  // Slivers, whose orientation tests rounding may turn for nodes just past their tips.
  if (!std::isfinite(du) || !std::isfinite(dv) || !(gridOrient(t[0], t[1], t[2]) > 1e-6 * (du * du + dv * dv))) {
    return gridLoopsBlock(m_loops, t, c, n, m);
  }
  for (const stNode* x : m_odd) {
    if (x != c && x != n && x != m && gridTriangleHolds(t[0], t[1], t[2], x->point())) return true;
  }
  const double size = std::max({std::fabs(minU), std::fabs(maxU), std::fabs(minV), std::fabs(maxV), du, dv});
  const double pad = 1e-9 * size;
  const Entry* u0 = lowerBound(m_byU, minU - pad);
  const Entry* u1 = lowerBound(m_byU, std::nextafter(maxU + pad, HUGE_VAL));
  const Entry* v0 = lowerBound(m_byV, minV - pad);
  const Entry* v1 = lowerBound(m_byV, std::nextafter(maxV + pad, HUGE_VAL));
  const bool alongU = u1 - u0 <= v1 - v0;
  const Entry* from = alongU ? u0 : v0;
  const Entry* to = alongU ? u1 : v1;
  const double low = alongU ? minV - pad : minU - pad;
  const double high = alongU ? maxV + pad : maxU + pad;
  for (const Entry* x = from; x != to; ++x) {
    if (x->other < low || x->other > high) continue;
    if (x->node != c && x->node != n && x->node != m && gridTriangleHolds(t[0], t[1], t[2], x->node->point())) {
      return true;
    }
  }
  return false;
}

stNode* chooseBoundaryNode(const stLoopArray& loops, const stNode* n, const stEdge* e)
{
  return chooseGridBoundaryNode(n, e, [&](const OdGePoint2d* t, const stNode* c, const stNode* nn, const stNode* m) {
    return gridLoopsBlock(loops, t, c, nn, m);
  });
}

stNode* chooseBoundaryNode(const wrGridNodeIndex& index, const stNode* n, const stEdge* e)
{
  return chooseGridBoundaryNode(n, e, [&](const OdGePoint2d* t, const stNode* c, const stNode* nn, const stNode* m) {
    return index.blocks(t, c, nn, m);
  });
}

namespace
{
// Drops c, which runs from r towards x, where it meets an edge of r that leads to q at x's
// point: c leaves the graph, x hands its twin links to q, and nodes left bare are released.
void dropGridStrokeAtCoincidentEnd(stEdge* c, stNode* x, stNode* r, stNode* q)
{
  x->removeEdge(c);
  r->removeEdge(c);
  if (q != x) q->mergeTwinsFrom(*x);
  releaseGridNodeIfBare(x);
  releaseGridNodeIfBare(r);
  c->markProcessed();
}

// Moves c (already re-targeted to r) into r's list, walking along edges of r that run in the
// same direction until c can go in, is a duplicate or ends on its own far end x.
void insertGridStrokeAtBoundaryNode(stEdge* c, stNode* x, stNode* r)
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
      dropGridStrokeAtCoincidentEnd(c, x, r, q);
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
  if (count == 0) return;
  // The loops' nodes do not move while the ends merge: one index serves every end.
  const wrGridNodeIndex index(loops);
  for (OdUInt32 i = 0; i < count; ++i) {
    stNode* n = endNodes[i];
    if (!n || n->isReleased()) continue;
    stNode* r = chooseBoundaryNode(index, n, i < boundaryEdges.length() ? boundaryEdges[i] : nullptr);
    if (!r) {
      if (n->edgeCount() == 0) continue;
      stEdge* c = n->edgeAt(0);
      stNode* far = c->otherEnd(n);
      n->removeEdge(c);
      far->removeEdge(c);
      c->markProcessed();
      releaseGridNodeIfBare(far);
      releaseGridNodeIfBare(n);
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
        insertGridStrokeAtBoundaryNode(c, x, r);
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
