#include "modeler/brep/render/wrSeamSplitter.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/OdGeInterval.h"
#include "modeler/brep/render/stEdge.h"
#include "modeler/brep/render/stEdgePool.h"
#include "modeler/brep/render/stNodePool.h"
#include "modeler/brep/render/wrFaceLoops.h"
#include "modeler/brep/render/wrSurfaceHelpers.h"

namespace seamSplitterLocal {

bool within(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// The corners: (u max, v min), (u min, v min), (u max, v max), (u min, v max).
const bool kCornerHighU[4] = {true, false, true, false};
const bool kCornerHighV[4] = {false, false, true, true};

// Removes the graph edge between two nodes from both, marked processed.
void cutEdge(stNode* a, stNode* b)
{
  stEdge* edge = nullptr;
  if (!a || !b || !a->findEdgeTo(b, edge)) return;
  a->removeEdge(edge);
  b->removeEdge(edge);
  edge->markProcessed();
}

}  // namespace seamSplitterLocal

wrSeamSplitter::wrSeamSplitter(stEdgePool* edgePool, stNodePool& nodePool, wrSurface& wrapper,
                               OdGePoint3dArray& vertices)
  : m_edgePool(edgePool),
    m_nodePool(nodePool),
    m_seams{wrSeamLine(1000), wrSeamLine(2000), wrSeamLine(3000), wrSeamLine(4000)},
    m_wrapper(wrapper),
    m_jumpV(wrapper.seamJumpV()),
    m_jumpU(wrapper.seamJumpU()),
    m_vertices(vertices)
{
  wrapper.paramInfo(m_info);
  if (const OdGeSurface* surface = wrapper.geSurface()) {
    OdGeInterval intervalU(1e-12), intervalV(1e-12);
    surface->getEnvelope(intervalU, intervalV);
    if (intervalV.isBounded()) {
      m_seams[kSeamHighV].setValue(intervalV.upperBound());
      m_seams[kSeamLowV].setValue(intervalV.lowerBound());
    }
    if (intervalU.isBounded()) {
      m_seams[kSeamHighU].setValue(intervalU.upperBound());
      m_seams[kSeamLowU].setValue(intervalU.lowerBound());
    }
  }
}

void wrSeamSplitter::registerCrossing(Seam s, double parameter, OdInt32 direction, OdInt32 loopIndex, OdInt32 position,
                                      stNode* node, OdUInt32 slot)
{
  m_links[OdUInt32(loopIndex)][slot] = m_seams[s].addCrossing(parameter, direction, loopIndex, position, node);
}

void wrSeamSplitter::insertCrossings(stLoopArray& loops)
{
  m_links.resize(0);
  m_links.resize(loops.length());
  for (OdUInt32 i = 0; i < loops.length(); ++i) {
    m_links[i].resizeWithValue(loops[i].length(), -1);
    insertLoopCrossings(loops[i], i);
  }
}

void wrSeamSplitter::insertLoopCrossings(stLoop& loop, OdUInt32 loopIndex)
{
  using namespace seamSplitterLocal;
  loop.flag = 0;
  if (loop.length() < 2) return;
  OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& links = m_links[loopIndex];
  const OdInt32 li = OdInt32(loopIndex);
  for (OdUInt32 q = 0; q < loop.length();) {
    const OdUInt32 m = loop.length();
    const bool last = q + 1 == m;
    const OdUInt32 qb = last ? 0 : q + 1;
    stNode* a = loop.nodes[q];
    stNode* b = loop.nodes[qb];
    if (!std::isfinite(a->u) || !std::isfinite(a->v) || !std::isfinite(b->u) || !std::isfinite(b->v)) {
      // A point that is not a parameter point (a failed inversion) crosses nothing.
      ++q;
      continue;
    }
    const bool ju = m_info.closedU && std::fabs(a->u - b->u) > m_jumpU;
    const bool jv = m_info.closedV && std::fabs(a->v - b->v) > m_jumpV;
    if ((!ju && !jv) || (ju && jv)) {
      // No jump, or a jump both ways (already split at a corner by the loop clean-up).
      ++q;
      continue;
    }
    if (m_info.planeOrNurbs) {
      const int ca = classifyBoundaryPoint(m_info, a->point(), 1e-6);
      const int cb = classifyBoundaryPoint(m_info, b->point(), 1e-6);
      if ((ca == 2 || ca == 3) && (cb == 2 || cb == 3)) {
        ++q;
        continue;
      }
    }
    // The seams left and entered, the sense, and the coordinate along the seams (k: 0 u, 1 v).
    Seam leave, enter;
    OdInt32 direction;
    if (ju) {
      direction = a->u > b->u ? -1 : 1;
      leave = a->u > b->u ? kSeamHighU : kSeamLowU;
      enter = a->u > b->u ? kSeamLowU : kSeamHighU;
    } else {
      direction = a->v > b->v ? 1 : -1;
      leave = a->v > b->v ? kSeamHighV : kSeamLowV;
      enter = a->v > b->v ? kSeamLowV : kSeamHighV;
    }
    const double leaveValue = m_seams[leave].value();
    const double enterValue = m_seams[enter].value();
    auto across = [ju](const stNode* n) { return ju ? n->u : n->v; };
    auto along = [ju](const stNode* n) { return ju ? n->v : n->u; };
    const bool aOnSeam = within(across(a), leaveValue, 1e-10);
    const bool bOnSeam = within(across(b), enterValue, 1e-10);
    loop.flag = 1;

    stNode* leaving = a;
    OdUInt32 enterSlot = qb;
    if (aOnSeam && links[q] == -1) {
      registerCrossing(leave, along(a), direction, li, ~OdInt32(q), a, q);
    } else {
      const double t = bOnSeam ? along(b) : aOnSeam ? along(a) : (along(a) + along(b)) / 2.0;
      // A copy of a node on the other seam is the same point in space: it keeps its vertex.
      leaving = m_nodePool.newNodeAt(ju ? OdGePoint2d(leaveValue, t) : OdGePoint2d(t, leaveValue),
                                     bOnSeam ? b->vertexIndex : aOnSeam ? a->vertexIndex : -1);
      loop.nodes.insertAt(q + 1, leaving);
      links.insertAt(q + 1, -1);
      registerCrossing(leave, t, direction, li, ~OdInt32(q + 1), leaving, q + 1);
      if (!last) ++enterSlot;
    }
    stNode* entering = b;
    OdUInt32 enteredAt = enterSlot;
    if (bOnSeam && links[enterSlot] == -1) {
      registerCrossing(enter, along(b), direction, li, OdInt32(enterSlot), b, enterSlot);
    } else {
      const double t = aOnSeam ? along(a) : bOnSeam ? along(b) : (along(a) + along(b)) / 2.0;
      entering = m_nodePool.newNodeAt(ju ? OdGePoint2d(enterValue, t) : OdGePoint2d(t, enterValue),
                                      aOnSeam ? a->vertexIndex : bOnSeam ? b->vertexIndex : -1);
      // Before b; for the closing step that is the end of the loop.
      enteredAt = last ? loop.length() : enterSlot;
      loop.nodes.insertAt(enteredAt, entering);
      links.insertAt(enteredAt, -1);
      registerCrossing(enter, t, direction, li, OdInt32(enteredAt), entering, enteredAt);
    }
    if (m_edgePool) {
      // The two copies of the crossing point are twins, at a corner of the rectangle too: a
      // seam piece that ends there is split with its twin piece only when both its ends have
      // twins, and otherwise the two sides of the seam get points evaluated apart.
      stEdge* link = m_edgePool->newEdgeBetween(leaving, entering, 0);
      leaving->addTwin(link);
      entering->addTwin(link);
    }
    if (last) break;
    // The scan goes on after the inserted nodes, from b.
    q = entering == b ? enteredAt : enteredAt + 1;
  }
}

void wrSeamSplitter::flipCrossingDirections()
{
  for (Seam s : {kSeamHighV, kSeamLowV, kSeamHighU, kSeamLowU})
    if (m_seams[s].isKnown()) m_seams[s].flipDirections(0);
}

void wrSeamSplitter::sortSeamLines()
{
  for (Seam s : {kSeamHighU, kSeamLowU, kSeamHighV, kSeamLowV}) m_seams[s].sortAndPair();
}

stNode* wrSeamSplitter::cornerNode(int corner)
{
  using namespace seamSplitterLocal;
  if (m_corners[corner]) return m_corners[corner];
  const OdGePoint2d at(kCornerHighU[corner] ? m_info.highU : m_info.lowU, kCornerHighV[corner] ? m_info.highV : m_info.lowV);
  // Corners across a closed direction are one surface point, and so are the two ends of a pole
  // side.
  auto samePoint = [this](int a, int b) {
    const bool sameU = kCornerHighU[a] == kCornerHighU[b];
    const bool sameV = kCornerHighV[a] == kCornerHighV[b];
    if (sameV && !sameU) return m_info.closedU || (kCornerHighV[a] ? m_info.poleHighV : m_info.poleLowV);
    if (sameU && !sameV) return m_info.closedV || (kCornerHighU[a] ? m_info.poleHighU : m_info.poleLowU);
    return false;
  };
  auto acrossClosed = [this](int a, int b) {
    const bool sameU = kCornerHighU[a] == kCornerHighU[b];
    const bool sameV = kCornerHighV[a] == kCornerHighV[b];
    return (sameV && !sameU && m_info.closedU) || (sameU && !sameV && m_info.closedV);
  };
  OdInt32 vertex = -1;
  for (int other = 0; other < 4 && vertex < 0; ++other)
    if (m_corners[other] && samePoint(corner, other)) vertex = m_corners[other]->vertexIndex;
  // A boundary node on the corner (or on a corner that is the same point) gives its vertex, so
  // that the face meets its neighbours there.
  for (int other = 0; other < 4 && vertex < 0; ++other) {
    if (other != corner && !samePoint(corner, other)) continue;
    const OdGePoint2d point(kCornerHighU[other] ? m_info.highU : m_info.lowU, kCornerHighV[other] ? m_info.highV : m_info.lowV);
    for (Seam s : {kSeamHighU, kSeamLowU, kSeamHighV, kSeamLowV}) {
      if (!m_seams[s].isKnown()) continue;
      for (const wrSeamCrossing& crossing : m_seams[s].crossings())
        if (vertex < 0 && crossing.node && crossing.node->vertexIndex >= 0 && within(crossing.node->u, point.x, 1e-10) &&
            within(crossing.node->v, point.y, 1e-10))
          vertex = crossing.node->vertexIndex;
    }
  }
  if (vertex < 0) {
    if (const OdGeSurface* surface = m_wrapper.geSurface()) {
      m_vertices.append(surface->evalPoint(at));
      vertex = OdInt32(m_vertices.length() - 1);
    }
  }
  stNode* node = m_nodePool.newNodeAt(at, vertex);
  if (m_edgePool) {
    for (int other = 0; other < 4; ++other) {
      if (!m_corners[other] || !acrossClosed(corner, other)) continue;
      stEdge* link = m_edgePool->newEdgeBetween(node, m_corners[other], 0);
      node->addTwin(link);
      m_corners[other]->addTwin(link);
    }
  }
  m_corners[corner] = node;
  return node;
}

void wrSeamSplitter::registerCorner(int corner)
{
  using namespace seamSplitterLocal;
  stNode* node = cornerNode(corner);
  // On its u seam the corner lies at its v, on its v seam at its u; +1 at the low end of the
  // seam's range, -1 at the high end.
  const Seam uSeam = kCornerHighU[corner] ? kSeamHighU : kSeamLowU;
  const Seam vSeam = kCornerHighV[corner] ? kSeamHighV : kSeamLowV;
  m_seams[uSeam].addCrossing(node->v, kCornerHighV[corner] ? -1 : 1, -1, -1, node);
  m_seams[vSeam].addCrossing(node->u, kCornerHighU[corner] ? -1 : 1, -1, -1, node);
}

void wrSeamSplitter::registerOpenEnds(wrSeamLine& line, int low1, int low2, int high1, int high2)
{
  if (line.hasNoCrossings()) return;
  line.sortAndPair();
  const bool startsEntering = line.firstCrossing()->direction == 1;
  const bool endsLeaving = line.lastCrossing()->direction == -1;
  if (!startsEntering) {
    registerCorner(low1);
    registerCorner(low2);
  }
  if (!endsLeaving) {
    registerCorner(high1);
    registerCorner(high2);
  }
}

bool wrSeamSplitter::closedLikeU() const
{
  return m_info.closedU || (m_wrapper.kind() != OdGe::kPlane && (m_info.poleLowU || m_info.poleHighU));
}

bool wrSeamSplitter::closedLikeV() const
{
  return m_info.closedV || (m_wrapper.kind() != OdGe::kPlane && (m_info.poleLowV || m_info.poleHighV));
}

bool wrSeamSplitter::addCornersAndCheck(wrFaceLoops& face)
{
  const bool likeU = closedLikeU(), likeV = closedLikeV();
  if (likeU && likeV) {
    // A u-maximum seam whose crossings do not start entering is open at v minimum, one whose
    // crossings do not end leaving at v maximum; the v-maximum seam likewise at u minimum and u
    // maximum. The corners there close it.
    registerOpenEnds(m_seams[kSeamHighU], 0, 1, 2, 3);
    registerOpenEnds(m_seams[kSeamHighV], 1, 3, 0, 2);
    if (face.noOuterOrFlaggedLoop()) {
      // A closed surface without boundary loops: the whole rectangle is the face.
      stNode* corners[4];
      for (int c = 0; c < 4; ++c) corners[c] = cornerNode(c);
      stLoop& rect = face.addLoop();
      for (int c : {2, 3, 1, 0, 2}) rect.nodes.append(corners[c]);
      rect.flag = 0;
      rect.kind = kLoopParameterRect;
    }
  }
  for (wrSeamLine& line : m_seams) line.sortAndPair();
  return checkCrossings();
}

bool wrSeamSplitter::checkCrossings() const
{
  const bool likeU = closedLikeU(), likeV = closedLikeV();
  auto starts = [](const wrSeamLine& line) { return line.crossings().first().direction == 1; };
  auto ends = [](const wrSeamLine& line) { return line.crossings().last().direction == -1; };
  auto pairsUp = [&](const wrSeamLine& line) { return line.hasNoCrossings() || (starts(line) && ends(line)); };
  const wrSeamLine& highU = m_seams[kSeamHighU];
  const wrSeamLine& lowU = m_seams[kSeamLowU];
  const wrSeamLine& highV = m_seams[kSeamHighV];
  const wrSeamLine& lowV = m_seams[kSeamLowV];
  if (likeU && likeV) {
    if (!highU.hasNoCrossings() && !lowU.hasNoCrossings()) {
      if (starts(highU) != starts(lowU) || ends(highU) != ends(lowU)) return false;
    }
    // The two v seams of a surface closed in v are one line: crossings, corners included, on
    // the upper one alone must not open it at an end. (A v side that is a pole is no seam.)
    if (m_info.closedV && !highV.hasNoCrossings() && lowV.hasNoCrossings()) {
      if (starts(highV) || ends(highV)) return false;
    }
    return true;
  }
  if (likeU) return pairsUp(highU) && pairsUp(lowU);
  if (likeV) return pairsUp(highV) && pairsUp(lowV);
  return true;
}

void wrSeamSplitter::appendToRegion(stLoop& region, stNode* node, bool makeEdges, double tol)
{
  using namespace seamSplitterLocal;
  if (region.length() == 0) {
    region.nodes.append(node);
    return;
  }
  stNode* last = region.nodes.last();
  if (node == last) return;
  if (within(node->u, last->u, tol) && within(node->v, last->v, tol)) {
    if (makeEdges) mergeGraphNode(last, node);
    return;
  }
  if (makeEdges && !node->hasEdgeTo(last)) {
    if (areDistinctPoints(node, last)) {
      m_edgePool->newLinkedEdge(last, node, 0);
    } else {
      mergeGraphNode(last, node);
      return;
    }
  }
  region.nodes.append(node);
}

OdInt32 wrSeamSplitter::walkLoop(const wrSeamCrossing& from, wrFaceLoops& face, stLoop& region, bool makeEdges)
{
  using namespace seamSplitterLocal;
  const stLoop& loop = face.loopAt(OdUInt32(from.loop));
  const OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& links = m_links.at(OdUInt32(from.loop));
  const OdUInt32 n = loop.length();
  if (n == 0 || links.length() != n) return -1;
  const bool forward = from.position >= 0;
  const OdUInt32 start = OdUInt32(forward ? from.position : ~from.position);
  if (start >= n) return -1;
  auto step = [n, forward](OdUInt32 p) { return forward ? (p + 1) % n : (p + n - 1) % n; };
  auto back = [n, forward](OdUInt32 p) { return forward ? (p + n - 1) % n : (p + 1) % n; };
  stNode* first = loop.nodeAt(start);
  if (makeEdges) cutEdge(first, loop.nodeAt(back(start)));
  appendToRegion(region, first, makeEdges, 1e-10);
  OdUInt32 p = start;
  for (OdUInt32 k = 1; k < n; ++k) {
    p = step(p);
    stNode* node = loop.nodeAt(p);
    appendToRegion(region, node, makeEdges, 1e-10);
    if (links[p] != -1) {
      if (makeEdges && !node->isReleased()) cutEdge(node, loop.nodeAt(step(p)));
      return links[p];
    }
  }
  return -1;
}

bool wrSeamSplitter::traceRegions(wrFaceLoops& face, bool makeEdges)
{
  using namespace seamSplitterLocal;
  if (!m_edgePool) makeEdges = false;
  OdUInt32 total = 0;
  for (const wrSeamLine& line : m_seams) total += line.crossingCount();
  for (Seam s : {kSeamHighV, kSeamHighU, kSeamLowV, kSeamLowU}) {
    for (;;) {
      wrSeamCrossing* start = m_seams[s].firstUnvisitedCrossing();
      if (!start) break;
      start->visited = 1;
      const OdInt32 startId = start->identifier;
      stLoop region;
      region.kind = kLoopClockwise;
      // The crossings this region has reached: one reached twice is a cycle that never returns
      // to the start.
      std::vector<OdInt32> reached;
      OdInt32 id = walkLoop(*start, face, region, makeEdges);
      while (id != startId) {
        if (id < 0 || reached.size() > total) return false;
        if (std::find(reached.begin(), reached.end(), id) != reached.end()) return false;
        reached.push_back(id);
        const OdInt32 seamIndex = id / 1000 - 1;
        if (seamIndex < 0 || seamIndex > 3) return false;
        wrSeamCrossing* partner = m_seams[seamIndex].partnerOf(id);
        if (!partner) return false;
        if (partner->identifier == startId) break;
        if (std::find(reached.begin(), reached.end(), partner->identifier) != reached.end()) return false;
        reached.push_back(partner->identifier);
        partner->visited = 1;
        if (partner->loop != -1) {
          id = walkLoop(*partner, face, region, makeEdges);
          continue;
        }
        // A corner: along it onto the neighbouring seam.
        appendToRegion(region, partner->node, makeEdges, 1e-8);
        static const Seam afterLeaving[4] = {kSeamHighU, kSeamHighV, kSeamHighU, kSeamHighV};
        static const Seam afterEntering[4] = {kSeamLowU, kSeamLowV, kSeamLowU, kSeamLowV};
        static const bool takesLast[4] = {true, true, false, false};
        wrSeamLine& next = m_seams[partner->direction == -1 ? afterLeaving[seamIndex] : afterEntering[seamIndex]];
        wrSeamCrossing* turned = takesLast[seamIndex] ? next.lastCrossing() : next.firstCrossing();
        if (!turned) return false;
        id = turned->identifier;
      }
      if (region.length() > 1) {
        stNode* first = region.nodes.first();
        stNode* last = region.nodes.last();
        if (first == last) {
          region.nodes.removeLast();
        } else if (makeEdges) {
          if (!areDistinctPoints(first, last)) {
            mergeGraphNode(first, last);
            region.nodes.removeLast();
          } else if (!first->hasEdgeTo(last)) {
            m_edgePool->newLinkedEdge(last, first, 0);
          }
        }
      }
      face.loops().append(region);
    }
  }
  for (OdUInt32 i = face.loopCount(); i-- > 0;)
    if (face.loopAt(i).flag) face.removeLoop(i);
  return true;
}
