// wrMeshBrep: the faces of a B-rep meshed one by one.
#include "modeler/brep/mesh/wrMeshBrep.h"
#include <cmath>
#include <exception>
#include <utility>
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepComplexTraverser.h"
#include "modeler/brep/OdBrComplex.h"
#include "modeler/brep/OdBrComplexShellTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrShell.h"
#include "modeler/brep/OdBrShellFaceTraverser.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrFaceBoundary.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrGridLines.h"
#include "modeler/brep/mesh/wrGridMesher.h"
#include "modeler/brep/mesh/wrPlanarTriangulation.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "runtime/OdError.h"

namespace {

// The triangles of a face that is not a plane without grid steps: the grid lines clipped to the
// loops, their nodes joined with the loops' nodes, traced into polygons and triangulated.
void triangulateOverGrid(wrSurface& surface, const stLoopArray& loops, stLoopArray& triangles, stEdgePool& edges,
                         stNodePool& nodes)
{
  wrUvLoops uv;
  for (const stLoop& loop : loops) {
    OdGePoint2dArray points;
    for (const stNode* node : loop.nodes) points.append(node->point());
    uv.append(points);
  }
  wrStrokeFamily uStrokes, vStrokes;
  surface.buildGridStrokes(uv, uStrokes, vStrokes);
  wrGridLines uLines(edges, nodes), vLines(edges, nodes);
  uLines.buildGridLines(uStrokes.strokes, 0);
  vLines.buildGridLines(vStrokes.strokes, 1);
  wrGridEnds ends(edges, nodes);
  const auto after = [&loops](OdInt32 k) { return k < 0 ? nullptr : edgeAfterNode(loops, OdUInt32(k)); };
  ends.recordStrokeEnds(after, uLines, uStrokes.links);
  ends.recordStrokeEnds(after, vLines, vStrokes.links);
  wrGridNodeTable table;
  buildGridNodes(table, uLines, vLines, ends, edges, nodes, loops);
  markLoopSides(loops);
  traceGridPolygons(table, loops, triangles, edges);
}

// The triangles of a face over its grid, joined across the seams. The regions of a face cut
// open along a line meet on it from both sides: each is meshed over the grid alone, as a grid
// line ending on one region's side would otherwise be checked against the other's nodes there.
void triangulateFaceOverGrid(wrSurface& surface, const wrFaceLoops& faceLoops, stLoopArray& triangles,
                             stEdgePool& edges, stNodePool& nodes)
{
  if (!faceLoops.cutOpenInside) {
    triangulateOverGrid(surface, faceLoops.loops(), triangles, edges, nodes);
  } else {
    for (const stLoop& loop : faceLoops.loops()) {
      stLoopArray region;
      region.append(loop);
      triangulateOverGrid(surface, region, triangles, edges, nodes);
    }
  }
  joinSeamEdges(triangles);
}

// Ends the face begun on every way out of its step.
class FaceScope
{
public:
  explicit FaceScope(wrFaceMeshSink& sink) : m_sink(sink) {}
  ~FaceScope() { m_sink.endFace(); }
  FaceScope(const FaceScope&) = delete;
  FaceScope& operator=(const FaceScope&) = delete;

private:
  wrFaceMeshSink& m_sink;
};

}  // namespace

void wrFaceMeshSink::beginFace(const OdBrFace&, OdUInt32) {}

void wrFaceMeshSink::endFace() {}

void wrFaceMeshList::faceMeshed(const OdBrFace&, wrMeshedFace& meshed)
{
  faces.push_back(std::move(meshed));
}

wrMeshResult wrMeshBrep(const OdBrBrep& brep, const wrRenderParams& params, wrFaceMeshSink& sink)
{
  wrMeshResult result;
  if (brep.isNull()) return result;
  int skipped = 0;
  try {
    wrFaceTable faces;
    faces.build(brep, params);
    result.faceCount = faces.length();
    if (faces.isEmpty()) return result;
    OdGePoint3dArray vertices;
    wrBrepEdgeSamples samples(vertices);
    if (!samples.collect(brep, faces, params, nullptr)) {
      result.status = wrMeshResult::kNotSampled;
      result.skipped = int(result.faceCount);
      return result;
    }
    stEdgePool edges;
    stNodePool nodes;
    bool stopped = false;
    OdBrBrepComplexTraverser complexes;
    if (complexes.setBrep(brep) == odbrOK)
      for (; !complexes.done(); complexes.next()) {
        OdBrComplexShellTraverser shells;
        if (shells.setComplex(complexes.getComplex()) != odbrOK) continue;
        for (; !shells.done(); shells.next()) {
          OdBrShellFaceTraverser shellFaces;
          if (shellFaces.setShell(shells.getShell()) != odbrOK) continue;
          for (; !shellFaces.done(); shellFaces.next()) {
            // Once the pass is stopped no further face is meshed; the faces done are kept.
            if (stopped || sink.stopped()) {
              stopped = true;
              break;
            }
            const OdBrFace face = shellFaces.getFace();
            OdUInt32 index = 0;
            if (!faces.findFace(face, index)) {
              ++skipped;
              continue;
            }
            wrSurface& surface = *faces[index].surface;
            sink.beginFace(face, index);
            const FaceScope scope(sink);
            wrFaceLoops loops(&surface, &vertices, &edges, &nodes);
            if (buildFaceLoops(loops, face, samples, edges, nodes) && loops.loopCount() != 0) {
              loops.insertGridCrossings(surface, true, nullptr);
              const double tolerance = loops.uvTolerance();
              stLoopArray triangles;
              if (surface.kind() == OdGe::kPlane && std::fabs(surface.maxStepU(false, nullptr)) <= 1e-10 &&
                  std::fabs(surface.maxStepV(false, nullptr)) <= 1e-10)
                triangulatePlanarFace(loops.loops(), triangles, edges);
              else
                triangulateFaceOverGrid(surface, loops, triangles, edges, nodes);
              wrMeshedFace meshed;
              meshed.index = index;
              if (buildFaceMesh(triangles, face, surface, vertices, tolerance, meshed)) sink.faceMeshed(face, meshed);
            } else {
              ++skipped;
            }
            nodes.rewind();
            edges.rewind();
          }
        }
      }
  } catch (const OdError&) {
    skipped = -1;
  } catch (const std::exception&) {
    skipped = -1;
  }
  // A pass the model failed on keeps no meshes: every face counts as skipped.
  if (skipped < 0) {
    result.status = wrMeshResult::kFailed;
    result.skipped = int(result.faceCount);
    return result;
  }
  result.status = wrMeshResult::kMeshed;
  result.skipped = skipped;
  return result;
}
