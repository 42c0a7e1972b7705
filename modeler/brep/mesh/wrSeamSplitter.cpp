#include "modeler/brep/mesh/wrSeamSplitter.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/OdGeInterval.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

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
      m_edgePool->newTwinLink(leaving, entering);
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
      m_edgePool->newTwinLink(node, m_corners[other]);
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

bool wrSeamSplitter::cutOpenAlong(wrFaceLoops& face, int fixed, double at)
{
  using namespace seamSplitterLocal;
  const OdGeSurface* surface = m_wrapper.geSurface();
  if (!m_edgePool || !surface || face.loopCount() != 1 || (fixed != 0 && fixed != 1)) return false;
  const int along = 1 - fixed;
  const double low[2] = {m_info.lowU, m_info.lowV}, high[2] = {m_info.highU, m_info.highV};
  const double jump = along == 0 ? m_jumpU : m_jumpV;
  if (!(high[0] > low[0]) || !(high[1] > low[1]) || !(jump > 0.0)) return false;
  const stLoop& loop = face.loopAt(0);
  OdUInt32 n = loop.length();
  if (n > 1 && loop.nodes[0] == loop.nodes[n - 1]) --n;
  if (n < 2) return false;
  // The step across the seam; the line runs from the node after it round to the node before.
  OdUInt32 after = n;
  for (OdUInt32 i = 0; i < n; ++i)
    if (std::fabs(loop.nodes[i]->point()[along] - loop.nodes[(i + 1) % n]->point()[along]) > jump) {
      if (after != n) return false;
      after = (i + 1) % n;
    }
  if (after == n) return false;
  std::vector<stNode*> line;
  line.reserve(n + 2);
  for (OdUInt32 k = 0; k < n; ++k) {
    stNode* node = loop.nodes[(after + k) % n];
    if (line.empty() || std::fabs(node->point()[along] - line.back()->point()[along]) > 1e-10)
      line.push_back(node);
  }
  if (line.size() < 2) return false;
  const bool rising = line.back()->point()[along] > line.front()->point()[along];
  if (!rising) std::reverse(line.begin(), line.end());
  for (std::size_t k = 1; k < line.size(); ++k)
    if (!(line[k]->point()[along] > line[k - 1]->point()[along])) return false;
  if (line.front()->point()[along] < low[along] - 1e-10 || line.back()->point()[along] > high[along] + 1e-10)
    return false;

  auto pointAt = [fixed](double a, double b) { return fixed == 0 ? OdGePoint2d(a, b) : OdGePoint2d(b, a); };
  auto twin = [this](stNode* x, stNode* y) { m_edgePool->newTwinLink(x, y); };
  // The line's ends on the seams of the direction it runs in: one surface point, one vertex.
  const bool lowOn = within(line.front()->point()[along], low[along], 1e-10);
  const bool highOn = within(line.back()->point()[along], high[along], 1e-10);
  OdInt32 seamVertex = lowOn ? line.front()->vertexIndex : highOn ? line.back()->vertexIndex : -1;
  if (seamVertex < 0) {
    m_vertices.append(surface->evalPoint(pointAt(at, low[along])));
    seamVertex = OdInt32(m_vertices.length() - 1);
  }
  if (!lowOn) line.insert(line.begin(), m_nodePool.newNodeAt(pointAt(at, low[along]), seamVertex));
  if (!highOn) line.push_back(m_nodePool.newNodeAt(pointAt(at, high[along]), seamVertex));

  // The line's other side, at the same place or, on a seam, on the opposite one. A node's
  // twin across the seam it ends on comes first in its links, so that a piece of that seam
  // finds its own copy before one across the cut.
  const bool atLow = within(at, low[fixed], 1e-10), atHigh = !atLow && within(at, high[fixed], 1e-10);
  const double copyAt = atLow ? high[fixed] : atHigh ? low[fixed] : at;
  std::vector<stNode*> copy(line.size());
  for (std::size_t k = 0; k < line.size(); ++k) {
    const OdGePoint2d p = line[k]->point();
    copy[k] = m_nodePool.newNodeAt(atLow || atHigh ? pointAt(copyAt, p[along]) : p, line[k]->vertexIndex);
  }
  twin(line.front(), line.back());
  twin(copy.front(), copy.back());
  for (std::size_t k = 0; k < line.size(); ++k) twin(line[k], copy[k]);

  // The rectangle's corners, one surface point; by the fixed coordinate's end, then along.
  stNode* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  auto corners = [&](bool highFixed) {
    return std::vector<stNode*>{corner[highFixed][0], corner[highFixed][1]};
  };
  if (!atLow && !atHigh) {
    m_vertices.append(surface->evalPoint(pointAt(low[fixed], low[along])));
    const OdInt32 vertex = OdInt32(m_vertices.length() - 1);
    for (int f = 0; f < 2; ++f)
      for (int a = 0; a < 2; ++a)
        corner[f][a] =
            m_nodePool.newNodeAt(pointAt(f ? high[fixed] : low[fixed], a ? high[along] : low[along]), vertex);
    twin(corner[1][0], corner[1][1]);
    twin(corner[0][0], corner[0][1]);
    twin(corner[1][0], corner[0][0]);
    twin(corner[1][1], corner[0][1]);
  }
  // A region between two lines of the fixed coordinate, its upper side (increasing along the
  // other) then its lower side (decreasing), counter-clockwise in (u, v); tag 1 on the face's
  // edge, 0 along the seams.
  auto addRegion = [&](const std::vector<stNode*>& upper, bool upperEdge, const std::vector<stNode*>& lower,
                       bool lowerEdge) {
    std::vector<stNode*> nodes(upper);
    std::vector<OdUInt32> tags(upper.size() - 1, upperEdge ? 1u : 0u);
    tags.push_back(0);
    for (std::size_t k = lower.size(); k-- > 0;) {
      nodes.push_back(lower[k]);
      tags.push_back(k > 0 && lowerEdge ? 1u : 0u);
    }
    // (fixed, along) is (u, v) turned over when the line is one of v.
    if (fixed == 1) {
      std::reverse(nodes.begin(), nodes.end());
      std::reverse(tags.begin(), tags.end() - 1);
    }
    stLoop& region = face.addLoop();
    region.kind = kLoopClockwise;
    region.flag = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      stNode* a = nodes[k];
      stNode* b = nodes[(k + 1) % nodes.size()];
      region.nodes.append(a);
      if (!a->hasEdgeTo(b) && areDistinctPoints(a, b)) m_edgePool->newLinkedEdge(a, b, tags[k]);
    }
    region.nodes.append(nodes.front());
  };
  if (atLow) {
    addRegion(copy, true, line, true);
  } else if (atHigh) {
    addRegion(line, true, copy, true);
  } else {
    // Cut along the line and along the fixed direction's seam: the band above the line up to
    // that seam, and the band from the seam up to the line's other side.
    addRegion(corners(true), false, line, true);
    addRegion(copy, true, corners(false), false);
  }
  face.removeLoop(0);
  face.cutOpenInside = !atLow && !atHigh;
  return true;
}
