#include "modeler/brep/render/wrRenderBrep.h"
#include <exception>
#include <memory>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/mesh/wrMeshBrep.h"
#include "modeler/brep/render/wrFaceOutput.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "modeler/brep/render/wrRenderCache.h"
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

// The shaded pass's side of the mesher: before each face is meshed its material, marker and
// mapper go on the traits (put back when the face is done); its mesh is kept in the cache and
// drawn. A drawing aborted stops the meshing.
class ShadedFaces : public wrFaceMeshSink
{
public:
  ShadedFaces(OdGiCommonDraw* context, wrRenderCache* cache, const OdGeMatrix3d* placement)
      : m_context(context), m_cache(cache), m_placement(placement)
  {
  }
  bool stopped() override { return m_context && m_context->regenAbort(); }
  void beginFace(const OdBrFace& face, OdUInt32 index) override
  {
    m_marker = OdGsMarker(4 * index + 5);
    m_material.reset(new AutoMaterial(m_context));
    m_mapped = setFaceTraits(m_context, face, m_marker, m_placement, m_mapper, m_placedMapper);
  }
  void faceMeshed(const OdBrFace& face, wrMeshedFace& meshed) override
  {
    outputFace(m_context, face, meshed, m_cache, m_marker, m_mapped ? &m_mapper : nullptr);
  }
  void endFace() override { m_material.reset(); }

private:
  OdGiCommonDraw* m_context;
  wrRenderCache* m_cache;
  const OdGeMatrix3d* m_placement;
  OdGsMarker m_marker = 0;
  std::unique_ptr<AutoMaterial> m_material;
  OdGiMapperData m_mapper, m_placedMapper;
  bool m_mapped = false;
};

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
  wrMeshResult result;
  try {
    std::unique_ptr<wrModelTransformGuard> placement;
    if (context) placement.reset(new wrModelTransformGuard(brep, context->geometry()));
    OdGeMatrix3d bodyPlacement;
    const bool placed =
        brep.getTransformation(bodyPlacement) && !bodyPlacement.isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-10, 1e-10});
    ShadedFaces faces(context, cache, placed ? &bodyPlacement : nullptr);
    result = wrMeshBrep(brep, m_params, faces);
  } catch (const OdError&) {
    result.status = wrMeshResult::kFailed;
  } catch (const std::exception&) {
    result.status = wrMeshResult::kFailed;
  }
  if (result.status == wrMeshResult::kMeshed && cache) {
    cache->params = m_params;
    cache->skippedFaces = result.skipped;
    cache->transform.setToIdentity();
    OdGeMatrix3d placed;
    if (brep.getTransformation(placed)) cache->transform = placed;
  }
  // A pass the model failed on keeps no meshes: every face counts as skipped.
  if (result.status == wrMeshResult::kFailed) {
    if (cache) cache->elements.clear();
    return int(result.faceCount);
  }
  return result.skipped;
}
