#include "modeler/brep/render/wrRenderBrep.h"
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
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
#include "modeler/brep/render/wrFaceOutput.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrGridLines.h"
#include "modeler/brep/mesh/wrGridMesher.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "modeler/brep/mesh/wrPlanarTriangulation.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "runtime/OdError.h"

namespace {

// The drawing traits' material and mapper while one face is drawn, put back afterwards.
class AutoMaterial
{
public:
  explicit AutoMaterial(OdGiCommonDraw* context) : m_traits(context ? &context->subEntityTraits() : nullptr)
  {
    if (!m_traits) return;
    m_material = m_traits->material();
    if (const OdGiMapperData* mapper = m_traits->mapper()) {
      m_mapper = *mapper;
      m_hadMapper = true;
    }
  }
  ~AutoMaterial()
  {
    if (!m_traits) return;
    m_traits->setMaterial(m_material);
    m_traits->setMapper(m_hadMapper ? &m_mapper : nullptr);
  }
  AutoMaterial(const AutoMaterial&) = delete;
  AutoMaterial& operator=(const AutoMaterial&) = delete;

private:
  OdGiSubEntityTraits* m_traits;
  OdDbStub* m_material = nullptr;
  OdGiMapperData m_mapper;
  bool m_hadMapper = false;
};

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

// Sets the face's material, marker and mapper on the traits (with a context). The mapper in
// force (the face's, else the one set before) is drawn moved by the B-rep's placement, as a
// replay of the cache draws it; mapper gets it as it stands, for the cache. False without one.
bool setFaceTraits(OdGiCommonDraw* context, const OdBrFace& face, OdGsMarker marker, const OdGeMatrix3d* placement,
                   OdGiMapperData& mapper, OdGiMapperData& placed)
{
  if (!context) return false;
  OdGiSubEntityTraits& traits = context->subEntityTraits();
  std::uint64_t materialId = 0;
  if (context->context() && face.getMaterialId(materialId)) traits.setMaterial(context->context()->idFromHandle(materialId));
  traits.setSelectionMarker(marker);
  int projection = 0, tiling = 0, autoTransform = 0;
  if (face.getMaterialMapper(mapper.transform, projection, tiling, autoTransform)) {
    mapper.projection = projection;
    mapper.uTiling = mapper.vTiling = tiling;
    mapper.autoTransform = autoTransform;
  } else if (const OdGiMapperData* current = traits.mapper()) {
    mapper = *current;
  } else {
    return false;
  }
  placed = mapper;
  if (placement) placed.transform.preMultBy(*placement);
  traits.setMapper(&placed);
  return true;
}

}  // namespace

wrRenderBrep::wrRenderBrep(const wrRenderParams& params, wrRenderCache** cacheSlot)
    : m_params(params), m_cacheSlot(cacheSlot)
{
  if (m_cacheSlot && !*m_cacheSlot) *m_cacheSlot = new wrRenderCache;
}

bool wrRenderBrep::drawFromCache(OdGiCommonDraw* context, int* skipped)
{
  if (!m_cacheSlot || !*m_cacheSlot || !(*m_cacheSlot)->replay(m_params, context)) return false;
  if (skipped) *skipped = (*m_cacheSlot)->skippedFaces;
  return true;
}

int wrRenderBrep::render(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  if (brep.isNull()) return 0;
  wrRenderCache* cache = m_cacheSlot ? *m_cacheSlot : nullptr;
  if (cache) cache->elements.clear();
  int skipped = 0;
  OdUInt32 faceCount = 0;
  try {
    std::unique_ptr<wrModelTransformGuard> placement;
    if (context) placement.reset(new wrModelTransformGuard(brep, context->geometry()));
    OdGeMatrix3d bodyPlacement;
    const bool placed =
        brep.getTransformation(bodyPlacement) && !bodyPlacement.isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-10, 1e-10});
    wrFaceTable faces;
    faces.build(brep, m_params);
    faceCount = faces.length();
    if (faces.isEmpty()) return 0;
    OdGePoint3dArray vertices;
    wrBrepEdgeSamples samples(vertices);
    if (!samples.collect(brep, faces, m_params, nullptr)) return int(faceCount);
    stEdgePool edges;
    stNodePool nodes;
    bool aborted = false;
    OdBrBrepComplexTraverser complexes;
    if (complexes.setBrep(brep) == odbrOK)
      for (; !complexes.done(); complexes.next()) {
        OdBrComplexShellTraverser shells;
        if (shells.setComplex(complexes.getComplex()) != odbrOK) continue;
        for (; !shells.done(); shells.next()) {
          OdBrShellFaceTraverser shellFaces;
          if (shellFaces.setShell(shells.getShell()) != odbrOK) continue;
          for (; !shellFaces.done(); shellFaces.next()) {
            // Once drawing is aborted no further face is meshed; the faces done are kept.
            if (aborted || (context && context->regenAbort())) {
              aborted = true;
              break;
            }
            const OdBrFace face = shellFaces.getFace();
            OdUInt32 index = 0;
            if (!faces.findFace(face, index)) {
              ++skipped;
              continue;
            }
            wrFaceEntry& entry = faces[index];
            wrSurface& surface = *entry.surface;
            const OdGsMarker marker = OdGsMarker(4 * index + 5);
            AutoMaterial material(context);
            OdGiMapperData mapper, placedMapper;
            const bool mapped = setFaceTraits(context, face, marker, placed ? &bodyPlacement : nullptr, mapper, placedMapper);
            const std::size_t cached = cache ? cache->elements.size() : 0;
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
              outputFace(context, triangles, face, surface, vertices, cache, marker, tolerance);
              if (mapped && cache && cache->elements.size() > cached)
                cache->elements.back().mapper = std::make_shared<const OdGiMapperData>(mapper);
            } else {
              ++skipped;
            }
            nodes.rewind();
            edges.rewind();
          }
        }
      }
    if (cache) {
      cache->params = m_params;
      cache->skippedFaces = skipped;
      cache->transform.setToIdentity();
      OdGeMatrix3d placed;
      if (brep.getTransformation(placed)) cache->transform = placed;
    }
  } catch (const OdError&) {
    skipped = -1;
  } catch (const std::exception&) {
    skipped = -1;
  }
  // A pass the model failed on keeps no meshes: every face counts as skipped.
  if (skipped < 0) {
    if (cache) cache->elements.clear();
    return int(faceCount);
  }
  return skipped;
}
