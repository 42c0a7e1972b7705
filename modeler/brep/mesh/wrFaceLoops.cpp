/*
 * Edits the loops of one face in place, from the closing of a collected loop until its sides are
 * edges of the node graph. Closing comes first: it puts the first node into the last slot as well,
 * and refineLoops, linkLoopEdges and segmentCrossesLoops count on that slot. The (u,v) box, and
 * the area tolerance derived from it, are kept from first use, so later steps measure against the
 * extents of that moment. Loops and graph edges refer to the same nodes, so removeDuplicateNodes
 * goes through mergeGraphNode to keep the two in step.
 */
#include "modeler/brep/mesh/wrFaceLoops.h"
#include <cmath>
#include "geometry/OdGeInterval.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stLoopNormalise.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "runtime/OdError_InvalidIndex.h"

namespace faceLoopsLocal {

// The tolerance applies to u and to v separately, not to the distance. A coordinate that is not
// finite makes the answer false.
bool samePoint(const stNode* a, const stNode* b, double tol)
{
  return std::fabs(a->u - b->u) <= tol && std::fabs(a->v - b->v) <= tol;
}

}  // namespace faceLoopsLocal

wrFaceLoops::wrFaceLoops(wrSurface* surface, OdGePoint3dArray* vertices, stEdgePool* edgePool, stNodePool* nodePool)
  : m_edgePool(edgePool), m_nodePool(nodePool), m_vertices(vertices), m_surface(surface)
{
}

stLoop& wrFaceLoops::addLoop()
{
  m_loops.append();
  return m_loops.last();
}

stLoop& wrFaceLoops::startLoop()
{
  stLoop& loop = addLoop();
  firstEdgeFlag = 0;
  lastEdgeFlag = 0;
  return loop;
}

OdUInt32 wrFaceLoops::nodeCount() const
{
  OdUInt32 count = 0;
  for (const stLoop& loop : m_loops) count += loop.length();
  return count;
}

// Loops of 4, 0 and 3 nodes give nodes = 7 and entries = 9: the empty loop adds to neither.
void wrFaceLoops::countNodesAndLoops(OdUInt32& nodes, OdUInt32& entries) const
{
  nodes = 0;
  entries = 0;
  for (const stLoop& loop : m_loops) {
    nodes += loop.length();
    if (loop.length() > 0) ++entries;
  }
  entries += nodes;
}

const wrUvBox& wrFaceLoops::uvBox()
{
  // An empty box counts as not computed and is tried again on the next call. Once filled it is not
  // refreshed here, even when nodes move or loops are removed.
  if (m_box.isEmpty()) m_box = uvExtents(m_loops);
  return m_box;
}

double wrFaceLoops::uvTolerance()
{
  const wrUvBox& box = uvBox();
  const double du = box.maxU - box.minU;
  const double dv = box.maxV - box.minV;
  // A diagonal of 0.1 gives d = 1e-4 and a tolerance of 1e-8; from a diagonal of about 0.316 on,
  // the limit of 1e-7 applies.
  const double d = 0.001 * std::sqrt(du * du + dv * dv);
  // A box not computed (no nodes) or not finite gives the upper limit.
  const double t = d * d;
  return t < 1e-7 ? t : 1e-7;
}

bool wrFaceLoops::onSamePoleSide(const OdGePoint2d& p, const OdGePoint2d& n, double tol) const
{
  if (!m_surface || !m_surface->hasPole(15)) return false;
  // Two points at one place have no stretch of the side between them, so they do not count as a
  // pair on it.
  if (std::fabs(p.x - n.x) <= tol && std::fabs(p.y - n.y) <= tol) return false;
  const OdGeSurface* surface = m_surface->geSurface();
  if (!surface) return false;
  OdGeInterval intervalU(1e-12), intervalV(1e-12);
  surface->getEnvelope(intervalU, intervalV);
  // Points that share u can lie together on a u side only, points that share v on a v side only.
  // An envelope may be unbounded in a direction, so each bound is checked before its value is
  // used.
  if (std::fabs(p.x - n.x) <= tol) {
    if (m_surface->hasPole(4) && intervalU.isBoundedBelow() && std::fabs(p.x - intervalU.lowerBound()) <= tol)
      return true;
    if (m_surface->hasPole(1) && intervalU.isBoundedAbove() && std::fabs(p.x - intervalU.upperBound()) <= tol)
      return true;
  }
  if (std::fabs(p.y - n.y) <= tol) {
    if (m_surface->hasPole(8) && intervalV.isBoundedBelow() && std::fabs(p.y - intervalV.lowerBound()) <= tol)
      return true;
    if (m_surface->hasPole(2) && intervalV.isBoundedAbove() && std::fabs(p.y - intervalV.upperBound()) <= tol)
      return true;
  }
  return false;
}

bool wrFaceLoops::loopNodesOnSamePoleSide(OdUInt32 i, OdUInt32 j, double tol) const
{
  if (m_loops.isEmpty()) throw OdError_InvalidIndex();
  const stLoop& loop = m_loops.last();
  return onSamePoleSide(loop.nodeAt(i)->point(), loop.nodeAt(j)->point(), tol);
}

void wrFaceLoops::closeCurrentLoop()
{
  using namespace faceLoopsLocal;
  if (!m_loops.isEmpty()) {
    stLoop& loop = m_loops.last();
    const OdUInt32 n = loop.length();
    if (n > 2) {
      stNode* first = loop.nodes.first();
      stNode* last = loop.nodes.last();
      // Both end nodes stay, because they are different (u,v) corners of one pole side; the first
      // node is appended to add the step between them.
      if (loopNodesOnSamePoleSide(0, n - 1, 1e-8)) {
        // The loop closes along the pole side.
        if (!samePoint(first, last, 1e-10)) loop.nodes.append(first);
      } else {
        // The end whose edge alone has its flag set gives way to the other: last flag only, the
        // last node becomes the first; first flag only, the first becomes the last. With equal
        // flags both ends go on to the test below.
        if (lastEdgeFlag && !firstEdgeFlag)
          loop.nodes.last() = first;
        else if (!lastEdgeFlag && firstEdgeFlag)
          loop.nodes.first() = last;
        // Ends at different points stand for the same vertex: the loop closes on its first node.
        if (!samePoint(loop.nodes.first(), loop.nodes.last(), 1e-10)) loop.nodes.last() = loop.nodes.first();
      }
    }
  }
  // The edge state is reset even when there was no loop or it was too short to close.
  currentLoopLength = 0;
  firstEdgeFlag = 1;
  lastEdgeFlag = 1;
}

void wrFaceLoops::closeLoops()
{
  using namespace faceLoopsLocal;
  for (stLoop& loop : m_loops) {
    if (loop.length() == 0) continue;
    // Ends at one point may still be two node objects; sharing one node lets later steps recognise
    // the closing slot by pointer. Otherwise the closing node is added as an extra slot.
    if (samePoint(loop.nodes.first(), loop.nodes.last(), 1e-10))
      loop.nodes.last() = loop.nodes.first();
    else
      loop.nodes.append(loop.nodes.first());
  }
}

void wrFaceLoops::removeDuplicateNodes()
{
  using namespace faceLoopsLocal;
  for (stLoop& loop : m_loops) {
    OdUInt32 i = 0;
    while (loop.length() >= 2 && i < loop.length()) {
      // The pair wraps round from the last slot to slot 0, so a closed loop A B C A comes out as B
      // C A, without its closing slot.
      const OdUInt32 j = (i + 1) % loop.length();
      stNode* m = loop.nodes[i];
      stNode* n = loop.nodes[j];
      if (m != n && areDistinctPoints(m, n)) {
        ++i;
        continue;
      }
      // A repeated pointer is just a second slot for one node, so its graph edges must not be
      // touched. After the removal i stays on the surviving node, which is then compared with its
      // new neighbour.
      if (m != n) mergeGraphNode(m, n);
      loop.nodes.removeAt(j);
      if (j < i) --i;  // slot 0 went: the node at i moved down by one
    }
  }
}

bool wrFaceLoops::removeDegenerateLoops()
{
  // Taken before any loop goes, so that all loops are judged by one tolerance. The walk runs
  // backwards because a removal shifts the loops after it.
  const double t = uvTolerance();
  for (OdUInt32 i = m_loops.length(); i-- > 0;) {
    const stLoop& loop = m_loops[i];
    if (loop.length() <= 2 || std::fabs(doubledSignedArea(loop)) <= t) m_loops.removeAt(i);
  }
  return m_loops.isEmpty();
}

void wrFaceLoops::flipLoopKinds()
{
  for (stLoop& loop : m_loops) {
    const OdInt32 orientation = (loop.kind & kLoopCounterClockwise) ? kLoopClockwise : kLoopCounterClockwise;
    // Only the two lowest bits are exchanged; the other marks in kind stay.
    loop.kind = (loop.kind & ~OdInt32(3)) | orientation;
  }
}

bool wrFaceLoops::makeLargestLoopOuter()
{
  if (m_loops.isEmpty()) return false;
  OdUInt32 largest = 0;
  // Starting below zero lets a box of zero area win too; among equal areas the first loop is kept.
  double largestArea = -INFINITY;
  for (OdUInt32 i = 0; i < m_loops.length(); ++i) {
    const double area = boxArea(uvExtents(m_loops[i]));
    if (area > largestArea) {
      largestArea = area;
      largest = i;
    }
  }
  // All loops are flipped, not just the largest, so that inner loops keep their orientation
  // relative to it.
  if (m_loops[largest].kind & kLoopClockwise) return false;
  flipLoopKinds();
  return true;
}

void wrFaceLoops::refineLoops(bool reversed)
{
  if (!m_surface || !m_surface->geSurface() || !m_nodePool) return;
  // The tolerance and the box are read before the loops below are moved, so every loop is refined
  // to the same measure.
  const double areaTol = uvTolerance();
  const wrUvBox& box = uvBox();
  const double s = std::fmin((box.maxV - box.minV) / 100000.0, (box.maxU - box.minU) / 100000.0);
  wrSurfaceParamInfo info;
  m_surface->paramInfo(info);
  const bool closed = info.closedU || info.closedV;
  for (OdUInt32 i = 0; i < m_loops.length();) {
    stLoop& loop = m_loops[i];
    // Points that are not parameter points (failed inversions, minus infinity) are skipped.
    for (OdUInt32 k = loop.length(); k-- > 0;) {
      const stNode* n = loop.nodes[k];
      if (!std::isfinite(n->u) || !std::isfinite(n->v)) loop.nodes.removeAt(k);
    }
    if (loop.length() < 3) {
      m_loops.removeAt(i);
      continue;
    }
    // The closing slot is taken off so that the steps below meet each node once, and it is put
    // back at the end from whatever node is then first.
    const bool wasClosed = loop.nodes.last() == loop.nodes.first();
    if (wasClosed) loop.nodes.removeLast();
    wrapIntoBox(loop, info, 1e-6);
    if (closed) {
      // Pole runs are collapsed and corners placed before the unwrapping, which follows the loop
      // from node to node. The last argument picks the fixed coordinate: 0 for u, 1 for v.
      if (info.poleLowU) collapsePoleRun(loop, info.lowU, 0, *m_nodePool);
      if (info.poleHighU) collapsePoleRun(loop, info.highU, 0, *m_nodePool);
      if (info.poleLowV) collapsePoleRun(loop, info.lowV, 1, *m_nodePool);
      if (info.poleHighV) collapsePoleRun(loop, info.highV, 1, *m_nodePool);
      alignPoleCorners(loop, info, reversed, 1e-6);
    }
    unwrapAndClassify(loop, info, 1e-6, areaTol);
    if (closed) {
      // Unwrapping may carry nodes out of the parameter box, so they are wrapped back before being
      // snapped to the seams.
      wrapIntoBox(loop, info, 1e-6);
      snapSeamPoints(loop, info, 1e-4);
    }
    removeDuplicates(loop, std::isfinite(s) ? s : 0.0, *m_nodePool);
    if (info.closedU && info.closedV) splitDiagonalJumps(loop, info, *m_nodePool);
    if (loop.length() == 0) {
      m_loops.removeAt(i);
      continue;
    }
    if (wasClosed) loop.nodes.append(loop.nodes.first());
    ++i;
  }
}

void wrFaceLoops::linkLoopEdges()
{
  if (!m_edgePool) return;
  // Upper estimate of the new edges: a loop of n slots has n - 1 sides.
  m_edgePool->raiseBlockSize(m_loops.length() + nodeCount());
  for (stLoop& loop : m_loops) {
    const OdUInt32 tag = (loop.kind & kLoopSynthetic) ? 0 : 1;
    // The last slot is not joined to the first here, so a loop without its closing node would lack
    // its last side.
    for (OdUInt32 i = 0; i + 1 < loop.length(); ++i) {
      stNode* a = loop.nodes[i];
      stNode* b = loop.nodes[i + 1];
      stEdge* edge = nullptr;
      // A side that already has an edge keeps that edge, and the tag of the loop visited last
      // wins.
      if (a->findEdgeTo(b, edge))
        edge->setTag(tag);
      else if (areDistinctPoints(a, b))
        m_edgePool->newLinkedEdge(a, b, tag);
    }
  }
}

bool wrFaceLoops::segmentCrossesLoops(const stNode* node, const OdGePoint2d& point, double tol)
{
  const OdGePoint2d start = node->point();
  // The two member segments are overwritten on each call, so one object can serve only one call at
  // a time.
  m_segment.set(start, point);
  const OdGeTolerance t = {tol, tol};
  const OdGeTolerance exact = {1e-10, 1e-10};
  for (const stLoop& loop : m_loops) {
    if (loop.length() <= 2) continue;
    for (OdUInt32 i = 0; i + 1 < loop.length(); ++i) {
      m_loopSegment.set(loop.nodeAt(i)->point(), loop.nodeAt(i + 1)->point());
      OdGePoint2d crossing;
      if (!m_segment.intersectWith(m_loopSegment, crossing, t)) continue;
      // Touching at an end does not count: the start node may itself be a loop node, where its own
      // sides always meet the segment.
      if (!crossing.isEqualTo(start, exact) && !crossing.isEqualTo(point, exact))
        return true;
    }
  }
  return false;
}

bool wrFaceLoops::noOuterOrFlaggedLoop() const
{
  for (const stLoop& loop : m_loops)
    if (loop.flag || (loop.kind & kLoopClockwise)) return false;
  return true;
}

void mergeGraphNode(stNode* m, stNode* n)
{
  stEdge* between = nullptr;
  // These edges must go first; moved to m below, they would join m to itself. For the same reason
  // m and n must be different nodes.
  while (m->findEdgeTo(n, between)) {
    m->removeEdge(between);
    n->removeEdge(between);
    between->markProcessed();
  }
  for (OdUInt32 k = 0; k < n->edgeCount(); ++k) {
    stEdge* e = n->edgeAt(k);
    stNode* far = e->otherEnd(n);
    if (m->hasEdgeTo(far)) {
      // Only the far node's list changes here. The list of n is left whole until clearEdges, so
      // the index k stays valid.
      far->removeEdge(e);
      e->markProcessed();
      continue;
    }
    e->replaceEnd(n, m);
    m->insertEdgeByAngle(e);
  }
  m->mergeTwinsFrom(*n);
  n->clearEdges();
  n->markB();
}


stEdge* edgeAfterNode(const stLoopArray& loops, OdUInt32 k)
{
  for (const stLoop& loop : loops) {
    if (k < loop.length()) {
      const stNode* a = loop.nodeAt(k);
      const stNode* b = loop.nodeAt((k + 1) % loop.length());
      // A closing slot (the loop's first node again) has no edge to itself; the graph lookup would
      // answer with any edge of the node.
      stEdge* edge = nullptr;
      if (a != b) a->findEdgeTo(b, edge);
      return edge;
    }
    // With loops of 4 and 3 nodes, k = 5 becomes 1 in the second loop; empty loops are passed
    // over.
    k -= loop.length();
  }
  throw OdError_InvalidIndex();
}

bool cutOpenAlongOneLine(const wrFaceLoops& faceLoops, const wrSurfaceParamInfo& info, int& fixed, double& at)
{
  if (!info.closedU || !info.closedV || info.anyPole || faceLoops.loopCount() != 1) return false;
  const stLoop& loop = faceLoops.loops()[0];
  const OdUInt32 n = loop.length();
  if (n < 3) return false;
  for (fixed = 0; fixed < 2; ++fixed) {
    const double first = loop.nodeAt(0)->point()[fixed];
    const double jump = fixed == 0 ? info.seamJumpV : info.seamJumpU;
    if (!std::isfinite(first) || !(jump > 0.0)) continue;
    bool onLine = true;
    int jumps = 0;
    for (OdUInt32 i = 0; i < n && onLine; ++i) {
      // The step from the last node to the first is included, so the count is the same with or
      // without a closing slot. With a jump limit of 3, the values 0, 2, 4, 6 give one jump, from
      // 6 back to 0; a path out and back, 0, 2, 4, 2, gives none and is refused.
      const OdGePoint2d p = loop.nodeAt(i)->point(), q = loop.nodeAt((i + 1) % n)->point();
      onLine = std::fabs(p[fixed] - first) <= 1e-8 && std::isfinite(p[1 - fixed]);
      if (std::fabs(p[1 - fixed] - q[1 - fixed]) > jump) ++jumps;
    }
    // Once round: one step across the seam of the other direction.
    if (onLine && jumps == 1) {
      at = first;
      return true;
    }
  }
  return false;
}
