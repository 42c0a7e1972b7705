// Test helper: the shaded boundary step of one face done by hand on the face's own edges: each
// loop's edges sampled into the face's parameter plane by the surface wrapper (an apex loop by
// the wrapper's contour) and closed, and
// the seam splitting of a face on a closed surface with the face taken as reversed or not.
#pragma once
#include <memory>
#include "geometry/OdGeCurve3d.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrSeamSplitter.h"
#include "modeler/brep/mesh/wrSurface.h"

inline bool loopEdgeEnds(const OdBrEdge& edge, OdGePoint3d& start, OdGePoint3d& end)
{
  OdBrVertex v1, v2;
  const bool has1 = edge.getVertex1(v1) && v1.getPoint(start);
  const bool has2 = edge.getVertex2(v2) && v2.getPoint(end);
  if (!has1 && !has2) return false;
  if (!has1) start = end;
  if (!has2) end = start;
  return true;
}

// The face's loops sampled into its parameter plane, each closed as its last edge is added.
inline void collectFaceLoops(const OdBrFace& face, wrSurface& w, wrFaceLoops& loops, stNodePool& nodes)
{
  OdBrFaceLoopTraverser faceLoops;
  if (faceLoops.setFace(face) != odbrOK) return;
  for (; !faceLoops.done(); faceLoops.next()) {
    loops.startLoop();
    OdBrLoopEdgeTraverser coedges;
    if (coedges.setLoop(faceLoops.getLoop()) != odbrOK) {
      // A loop of one vertex (an apex): the wrapper's contour along the pole side.
      OdBrLoopVertexTraverser vertices;
      OdGePoint3d apex;
      OdGePoint2dArray contour;
      if (vertices.setLoop(faceLoops.getLoop()) == odbrOK && vertices.getVertex().getPoint(apex))
        w.addVertexLoop(apex, &contour, nullptr);
      if (!contour.isEmpty()) loops.loops().last().appendPoints(contour.begin(), contour.end(), nodes);
      loops.closeCurrentLoop();
      continue;
    }
    for (; !coedges.done(); coedges.next()) {
      const OdBrEdge edge = coedges.getEdge();
      std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
      OdGePoint3d start, end;
      if (!curve || !loopEdgeEnds(edge, start, end)) continue;
      wrEdgeSampleArrays samples;
      OdGePoint2dArray uv;
      w.sampleEdge(start, end, edge.isSameSenseAsCurve(), coedges.isEdgeSameSenseAsLoop(), *curve, nullptr, samples, &uv);
      if (!uv.isEmpty()) loops.loops().last().appendPoints(uv.begin(), uv.end(), nodes);
    }
    loops.closeCurrentLoop();
  }
}

// The seam splitting of the boundary step, with the face taken as reversed or not (on a surface
// other than a plane a reversed face turns its crossings and loop marks round).
inline bool splitFaceLoops(wrFaceLoops& loops, wrSurface& w, const wrSurfaceParamInfo& info, bool reversed,
                    stNodePool& nodes, stEdgePool& edges, OdGePoint3dArray& vertices)
{
  wrSeamSplitter splitter(&edges, nodes, w, vertices);
  splitter.insertCrossings(loops.loops());
  if (w.kind() != OdGe::kPlane && reversed) {
    splitter.flipCrossingDirections();
    loops.flipLoopKinds();
  }
  splitter.sortSeamLines();
  const bool ok = splitter.addCornersAndCheck(loops);
  if (!ok) return false;
  splitter.sortSeamLines();
  loops.linkLoopEdges();
  return splitter.traceRegions(loops, true);
}

