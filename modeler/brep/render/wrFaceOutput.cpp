// wrFaceOutput: a face's mesh as a render cache element and as a shell.
#include "modeler/brep/render/wrFaceOutput.h"
#include <memory>
#include <utility>
#include <vector>
#include "graphics/conveyor/simplifier/OdGiFillTypeRestorer.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "modeler/brep/mesh/wrFaceMesh.h"
#include "modeler/brep/render/wrColorGuard.h"
#include "modeler/brep/render/wrRenderCache.h"

void outputFace(OdGiCommonDraw* context, const OdBrFace& face, wrMeshedFace& meshed, wrRenderCache* cache,
                OdGsMarker marker, const OdGiMapperData* mapper)
{
  wrFaceMesh& mesh = meshed.mesh;
  if (cache) {
    wrRenderCacheElement element;
    static_cast<wrFaceMesh&>(element) = context ? mesh : std::move(mesh);
    element.selectionMarker = marker;
    if (context && element.triangles.count() > 0) element.material = context->subEntityTraits().material();
    if (mapper) element.mapper = std::make_shared<const OdGiMapperData>(*mapper);
    cache->elements.push_back(std::move(element));
  }
  if (!context) return;

  std::vector<OdUInt8>& visibility = meshed.sideVisibility;
  if (!meshed.noArea.empty()) mesh.removeTriangles(meshed.noArea, visibility, false);
  const wrColorGuard colorGuard(face, context->subEntityTraits());
  // The shell is the face filled, as a replay from the cache draws it: a shaded view fills only
  // faces whose fill type is always.
  OdGiFillTypeRestorer fill(&context->subEntityTraits(), nullptr);
  fill.set(kOdGiFillAlways);
  std::vector<OdInt32> faceList;
  mesh.toShellFaceList(faceList);
  // Sides that may be silhouettes go out invisible, as on a replay from the cache: a shell's
  // sides are lines or nothing to the devices.
  for (OdUInt8& side : visibility)
    if (side == kEdgeSilhouette) side = OdUInt8(kOdGiInvisible);
  OdGiEdgeData edges;
  edges.setVisibility(visibility.data());
  OdGiFaceData faceData;
  OdGiVertexData vertexData;
  std::vector<OdGeVector3d> repeated;
  if (meshed.planar) {
    repeated.assign(mesh.triangles.count() / 3, mesh.faceNormals.front());
    faceData.setNormals(repeated.data());
  } else {
    vertexData.setNormals(mesh.vertexNormals.data());
    vertexData.setOrientationFlag(kOdGiCounterClockwise);
  }
  context->geometry().shell(OdInt32(mesh.vertices.size()), mesh.vertices.data(), OdInt32(faceList.size()),
                            faceList.data(), &edges, meshed.planar ? &faceData : nullptr,
                            meshed.planar ? nullptr : &vertexData);
}
