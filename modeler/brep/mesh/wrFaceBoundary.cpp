// wrFaceBoundary: face loops from the shared edge samples.
#include "modeler/brep/mesh/wrFaceBoundary.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/OdGeSurface.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrSeamSplitter.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

// Turns the shared samples of a face's edges into closed loops of (u,v) nodes, then makes those
// loops ready for meshing on open, closed and planar surfaces. buildFaceLoops drives the work:
// collectLoops walks the face's loops and hands each edge's samples, in loop direction, to
// appendEdgeSamples, which adds them to the last loop and settles the junction with the edge
// before. The state between two calls lives in the wrFaceLoops object (currentLoopLength,
// firstEdgeFlag, lastEdgeFlag), so edges must arrive in loop order, between startLoop and
// closeCurrentLoop. Nodes carry their index into the shared vertex list, which ties neighbouring
// faces to the same 3D points.
void appendEdgeSamples(wrFaceLoops& faceLoops, const OdGePoint2d* samples, OdUInt32 count, bool flag,
                       const OdInt32* vertices)
{
  stLoop& loop = faceLoops.loopAt(faceLoops.loopCount() - 1);
  OdUInt32 from = 0;
  if (count > 0) {
    if (faceLoops.currentLoopLength > 0) {
      stNode* last = loop.nodes.last();
      const OdGePoint2d& first = samples[0];
      // When this test holds, from stays 0 and the first sample is appended too, so both the old
      // end and the new start stay in the loop.
      if (!faceLoops.onSamePoleSide(first, last->point(), 1e-8)) {
        // The junction with the edge before: its end and this edge's start stand for one point.
        from = 1;
        const bool lastFlag = faceLoops.lastEdgeFlag != 0;
        // An unflagged edge overrides the end of a flagged one: the node moves to the new start
        // and takes its vertex index. In the opposite case the old end stays and the new start is
        // dropped.
        if (!flag && lastFlag) {
          last->setPoint(first);
          last->vertexIndex = vertices ? vertices[0] : -1;
        } else if (flag == lastFlag && (std::fabs(last->u - first.x) > 1e-10 || std::fabs(last->v - first.y) > 1e-10)) {
          // With equal flags, two (u,v) places more than 1e-10 apart are both kept if they give
          // the same surface point, as on the two sides of a seam. The trial node must go back to
          // the pool otherwise, since no loop holds it.
          stNode* node = faceLoops.nodePool()->newNodeAt(first, -1);
          const wrSurface* surface = faceLoops.surface();
          if (surface && surface->geSurface() && faceLoops.vertices() &&
              node->sameSurfacePoint(*last, *surface->geSurface(), *faceLoops.vertices(), OdGeTolerance{1e-10, 1e-10}))
            loop.nodes.append(node);
          else
            stNodePool::releaseNode(node);
        }
      }
    } else if (faceLoops.currentLoopLength != -1) {
      faceLoops.firstEdgeFlag = flag ? 1 : 0;
    }
    loop.appendPoints(samples + from, samples + count, *faceLoops.nodePool());
    // The new nodes are the last count - from of the loop. With 4 samples, from = 1 and a loop now
    // 10 long, nodes 7, 8 and 9 take vertices[1] to vertices[3].
    if (vertices)
      for (OdUInt32 k = from, at = loop.length() - (count - from); k < count; ++k, ++at)
        loop.nodes[at]->vertexIndex = vertices[k];
  }
  faceLoops.lastEdgeFlag = flag ? 1 : 0;
  // An edge without samples leaves an empty loop's length at 0, so the next edge still counts as
  // the first and sets firstEdgeFlag.
  faceLoops.currentLoopLength = OdInt32(loop.length());
}

// False means that a loop or edge has no matching record or use; loops gathered before that stay
// in faceLoops. A face whose loops cannot be traversed gives true and adds none.
bool collectLoops(wrFaceLoops& faceLoops, const OdBrFace& face, const wrBrepEdgeSamples& samples)
{
  OdBrFaceLoopTraverser loops;
  if (loops.setFace(face) != odbrOK) return true;
  std::vector<OdGePoint2d> reversed;
  std::vector<OdInt32> reversedVertices;
  for (; !loops.done(); loops.next()) {
    const OdBrLoop loop = loops.getLoop();
    OdBrLoopEdgeTraverser loopEdges;
    const int status = loopEdges.setLoop(loop);
    faceLoops.startLoop();
    if (status == odbrDegenerateTopology) {
      // A loop of one vertex: the contour its face's wrapper gave it.
      const wrVertexLoopSamples* record = samples.findVertexLoop(loop);
      if (!record) return false;
      const wrVertexLoopUse* use = nullptr;
      for (const wrVertexLoopUse& candidate : record->uses)
        if (candidate.loop.isEqualTo(&loop)) use = &candidate;
      if (!use) return false;
      const OdUInt32 n = use->contour.length();
      if (n > 0 && n == record->vertexIndices.length())
        appendEdgeSamples(faceLoops, use->contour.getPtr(), n, false, record->vertexIndices.getPtr());
    } else {
      for (; !loopEdges.done(); loopEdges.next()) {
        const OdBrEdge edge = loopEdges.getEdge();
        OdUInt32 index = 0;
        if (!samples.findEdge(edge, index)) return false;
        const wrEdgeSamples3d& record = samples.edges()[index];
        const wrEdgeFaceUse* use = nullptr;
        // Matched by position in the loop, not by face, because a seam edge can occur twice in one
        // face with different (u,v) samples.
        for (const wrEdgeFaceUse& candidate : record.uses)
          if (candidate.position.isEqualTo(&loopEdges)) use = &candidate;
        if (!use) return false;
        const OdUInt32 n = use->uv.length();
        // A use that lost samples the others kept contributes nothing: the junction rules
        // join its neighbours across the gap.
        if (n == 0 || n != record.vertexIndices.length()) continue;
        // Samples run along the curve, so two reversals cancel: a loop against the edge and an
        // edge against its curve compare false == false and keep the stored order.
        if (loopEdges.isEdgeSameSenseAsLoop() == edge.isSameSenseAsCurve()) {
          appendEdgeSamples(faceLoops, use->uv.getPtr(), n, record.flag != 0, record.vertexIndices.getPtr());
        } else {
          // The record is shared by the faces of the edge, so copies are reversed. Points and
          // vertex indices must be turned together to stay paired.
          reversed.assign(use->uv.begin(), use->uv.end());
          std::reverse(reversed.begin(), reversed.end());
          reversedVertices.assign(record.vertexIndices.begin(), record.vertexIndices.end());
          std::reverse(reversedVertices.begin(), reversedVertices.end());
          appendEdgeSamples(faceLoops, reversed.data(), n, record.flag != 0, reversedVertices.data());
        }
      }
    }
    faceLoops.closeCurrentLoop();
  }
  return true;
}

bool buildFaceLoops(wrFaceLoops& faceLoops, const OdBrFace& face, const wrBrepEdgeSamples& samples,
                    stEdgePool& edgePool, stNodePool& nodePool)
{
  wrSurface* wrapper = faceLoops.surface();
  if (!wrapper || !wrapper->geSurface()) return false;
  const bool reverse = mustReverseTriangles(*wrapper);
  if (!collectLoops(faceLoops, face, samples)) return false;
  faceLoops.refineLoops(reverse);
  faceLoops.closeLoops();
  const OdGeSurface& surface = *wrapper->geSurface();
  const bool planar = wrapper->kind() == OdGe::kPlane;
  // A planar face takes its orientation from its largest loop and notes a flip on the wrapper; it
  // returns false so that the callers below do not flip the loop kinds as well. Other surfaces
  // follow reverse.
  auto orient = [&]() {
    if (planar) {
      if (faceLoops.makeLargestLoopOuter()) {
        if (wrPlane* plane = dynamic_cast<wrPlane*>(wrapper)) plane->loopsFlipped = true;
      }
      return false;
    }
    return reverse;
  };
  if (!surface.isClosedInU() && !surface.isClosedInV()) {
    if (faceLoops.removeDegenerateLoops()) return true;  // nothing to draw
    if (orient()) faceLoops.flipLoopKinds();
    faceLoops.linkLoopEdges();
    faceLoops.removeDuplicateNodes();
    faceLoops.removeDegenerateLoops();
    return faceLoops.loopCount() > 0;
  }
  // The splitter is built on a reference to the vertex list, so a closed surface cannot go on
  // without one.
  if (!faceLoops.vertices()) return false;
  wrSeamSplitter splitter(&edgePool, nodePool, *wrapper, *faceLoops.vertices());
  int fixed = 0;
  double at = 0.0;
  // cutOpenAlongOneLine fills fixed and at for cutOpenAlong, so the order of the two tests
  // matters. If either declines, the general seam splitting below takes over.
  if (cutOpenAlongOneLine(faceLoops, splitter.paramInfo(), fixed, at) &&
      splitter.cutOpenAlong(faceLoops, fixed, at)) {
    faceLoops.removeDuplicateNodes();
    faceLoops.removeDegenerateLoops();
    return faceLoops.loopCount() > 0;
  }
  splitter.insertCrossings(faceLoops.loops());
  // Crossings already inserted carry a direction, so they have to be flipped along with the loop
  // kinds.
  if (orient()) {
    splitter.flipCrossingDirections();
    faceLoops.flipLoopKinds();
  }
  splitter.sortSeamLines();
  if (!splitter.addCornersAndCheck(faceLoops)) return false;
  // Sorted again because the corners were added after the first sort.
  splitter.sortSeamLines();
  faceLoops.linkLoopEdges();
  if (!splitter.traceRegions(faceLoops, true)) return false;
  faceLoops.removeDuplicateNodes();
  faceLoops.removeDegenerateLoops();
  return faceLoops.loopCount() > 0;
}
