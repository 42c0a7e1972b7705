// Boundary refinement against the mesh grid: loop segments longer than a grid step are split
// into equal parts so that the triangles reaching them are not thin (wrFaceLoops).
#include <algorithm>
#include <cmath>
#include "geometry/OdGeInterval.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrSurface.h"

namespace gridCrossingsLocal {

// One segment never gets more points than this, whatever the ratio of its length to the grid
// step (a step of a tiny deviation would otherwise fill memory).
const double kMaxSegmentPoints = 4096.0;

// The number of points that cut a length into parts of at most step: length/step + 1, rounded up
// unless the rounding would add no more than 1e-8; 0 when the length does not exceed the step.
double pointsFor(double length, double step)
{
  if (!(length > step)) return 0.0;
  const double exact = length / step + 1.0;
  if (!(exact < kMaxSegmentPoints)) return kMaxSegmentPoints;
  double count = std::trunc(exact);
  if (exact - count > 1e-8) count += 1.0;
  return count;
}

// The node before position i of a loop whose last slot may repeat its first node.
stNode* nodeBefore(const stLoop& loop, OdUInt32 i)
{
  const OdUInt32 n = loop.length();
  if (i > 0) return loop.nodeAt(i - 1);
  if (n >= 2 && loop.nodeAt(n - 1) == loop.nodeAt(0)) return loop.nodeAt(n - 2);
  return loop.nodeAt(n - 1);
}

// A grid step as a splitting limit: no lines that way (0, negative, not finite) is no limit.
double limitOf(double step)
{
  return step > 1e-10 && std::isfinite(step) ? step - 1e-10 : INFINITY;
}

}  // namespace gridCrossingsLocal

void wrFaceLoops::insertGridCrossings(wrSurface& wrapper, bool graphMode, const wrIsolineSettings* settings)
{
  using namespace gridCrossingsLocal;
  if (!m_nodePool) return;
  if (!m_edgePool) graphMode = false;
  wrParamGrid grid;
  if (!wrapper.meshGrid(nullptr, grid, settings)) return;
  const wrUvBox& box = uvBox();
  if (box.isEmpty()) return;
  wrParamRect rect;
  rect.minU = box.minU;
  rect.minV = box.minV;
  rect.maxU = box.maxU;
  rect.maxV = box.maxV;
  wrapper.meshGrid(&rect, grid, settings);
  const double su = limitOf(grid.stepU);
  const double sv = limitOf(grid.stepV);
  const bool anyPole = wrapper.hasPole(15);
  OdGeInterval intervalU(1e-12), intervalV(1e-12);
  if (anyPole && wrapper.geSurface()) wrapper.geSurface()->getEnvelope(intervalU, intervalV);
  const OdGeSurface* surface = wrapper.geSurface();
  OdGePoint2dArray points;
  // Nodes made on the twin sides of seams: the loops through them take them in by repairs.
  OdUInt32 twinCopies = 0;

  for (stLoop& loop : m_loops) {
    // A repair takes a node of the graph into the loop; a graph whose edges lead round in a
    // circle away from the loop's next node would otherwise fill the loop without end.
    const OdUInt32 startLength = loop.length();
    OdUInt32 repairs = 0;
    for (OdUInt32 i = 0; i < loop.length();) {
      const OdUInt32 j = i + 1 < loop.length() ? i + 1 : 0;
      stNode* a = loop.nodes[i];
      stNode* b = loop.nodes[j];
      if (graphMode && a != b && !a->hasEdgeTo(b) && repairs < startLength + twinCopies) {
        // The loop skips a node of the graph (a seam copy split earlier): take it from the graph.
        const stNode* previous = nodeBefore(loop, i);
        stNode* found = nullptr;
        for (OdUInt32 k = 0; k < a->edgeCount() && !found; ++k)
          if (!a->edgeAt(k)->touches(previous)) found = a->edgeAt(k)->otherEnd(a);
        if (found && found != b) {
          loop.nodes.insertAt(i + 1, found);
          b = found;
          ++repairs;
        }
      }
      const double du = std::fabs(a->u - b->u);
      const double dv = std::fabs(a->v - b->v);
      if (!(du > su + 1e-10) && !(dv > sv + 1e-10)) {
        ++i;
        continue;
      }
      bool onPole = false;
      if (anyPole) {
        if (du > su && std::fabs(a->v - b->v) <= 1e-10)
          onPole = (wrapper.hasPole(8) && intervalV.isBoundedBelow() && std::fabs(a->v - intervalV.lowerBound()) <= 1e-10) ||
                   (wrapper.hasPole(2) && intervalV.isBoundedAbove() && std::fabs(a->v - intervalV.upperBound()) <= 1e-10);
        if (!onPole && dv > sv && std::fabs(a->u - b->u) <= 1e-10)
          onPole = (wrapper.hasPole(4) && intervalU.isBoundedBelow() && std::fabs(a->u - intervalU.lowerBound()) <= 1e-10) ||
                   (wrapper.hasPole(1) && intervalU.isBoundedAbove() && std::fabs(a->u - intervalU.upperBound()) <= 1e-10);
      }
      stEdge* twin = nullptr;
      if (graphMode && !onPole) {
        stEdge* edge = nullptr;
        if (!a->findTwinPair(b, edge, twin)) twin = nullptr;
      }
      // A piece of a model edge between two of its shared samples stays whole: the neighbouring
      // face meets the edge at those samples only, and a point added on this side alone would
      // leave a crack. The edge pre-pass has already held such pieces to the maximum steps.
      if (!onPole && !twin && a->vertexIndex >= 0 && b->vertexIndex >= 0 && a->vertexIndex != b->vertexIndex) {
        ++i;
        continue;
      }
      const double wanted = std::max(3.0, std::max(pointsFor(du, su), pointsFor(dv, sv)));
      const OdUInt32 n = OdUInt32(wanted);
      points.resize(0);
      for (OdUInt32 k = 1; k + 1 < n; ++k) {
        const double t = double(k) / double(n - 1);
        points.append(OdGePoint2d(a->u + (b->u - a->u) * t, a->v + (b->v - a->v) * t));
      }
      m_nodePool->raiseBlockSize(points.length());
      OdArray<stNode*, OdMemoryAllocator<stNode*>> made;
      made.resize(points.length());
      for (OdUInt32 k = points.length(); k-- > 0;) {
        OdInt32 vertex = -1;
        if (onPole) {
          vertex = a->vertexIndex;
        } else if (twin && surface && m_vertices) {
          // Both sides of the seam share one evaluated vertex per point.
          m_vertices->append(surface->evalPoint(points[k]));
          vertex = OdInt32(m_vertices->length() - 1);
        }
        stNode* node = m_nodePool->newNodeAt(points[k], vertex);
        made[k] = node;
        if (graphMode) {
          stNode* follower = i + 1 < loop.length() ? loop.nodes[i + 1] : loop.nodes[0];
          stEdge* edge = nullptr;
          if (a->findEdgeTo(follower, edge)) edge->splitAt(node, *m_edgePool);
        }
        loop.nodes.insertAt(i + 1, node);
      }
      if (twin) {
        stNode* x = twin->first();
        stNode* y = twin->second();
        if (!(x->hasTwinTo(a) || a->hasTwinTo(x))) std::swap(x, y);
        stEdge* rest = twin;
        for (OdUInt32 k = points.length(); k-- > 0 && rest;) {
          const double t = double(k + 1) / double(n - 1);
          const OdGePoint2d at(x->u + (y->u - x->u) * t, x->v + (y->v - x->v) * t);
          stNode* copy = m_nodePool->newNodeAt(at, made[k]->vertexIndex);
          ++twinCopies;
          rest->splitAt(copy, *m_edgePool);
          m_edgePool->newTwinLink(copy, made[k]);
          rest = nullptr;
          x->findEdgeTo(copy, rest);
        }
      }
      // The first new segment is examined again (it is short now); after a split held to the
      // point limit the new segments are passed over, they would only be split again.
      if (wanted >= kMaxSegmentPoints) i += points.length() + 1;
    }
  }
}
