// OdBrepRendererImpl: the mode order and the passes.
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include <algorithm>
#include "modeler/brep/OdBrBrep.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/render/wrDrawBrep.h"
#include "modeler/brep/render/wrEdgeDrawing.h"
#include "modeler/brep/render/wrRenderBrep.h"
#include "modeler/brep/render/wrRenderCache.h"

// Draws the borrowed B-rep through one pass per call, chosen by the first mode bit that matches.
// The shaded pass and the silhouettes share one owned set of face meshes, m_cache: each pass
// object gets the pointer's address, so it can reuse or fill the set. A change of body, a
// releasing disableCaching or the destructor deletes it.
OdBrepRendererImpl::OdBrepRendererImpl() = default;
OdBrepRendererImpl::~OdBrepRendererImpl()
{
  delete m_cache;
}

void OdBrepRendererImpl::setBrep(const OdBrBrep* brep)
{
  // The comparison is by address: setting the same pointer again keeps the meshes, even if the
  // body behind it has changed.
  if (brep != m_brep) releaseCache();
  m_brep = brep;
}

void OdBrepRendererImpl::releaseCache()
{
  delete m_cache;
  // Null again, so that a second release or the destructor deletes nothing.
  m_cache = nullptr;
}

void OdBrepRendererImpl::enableCaching()
{
  m_cachingEnabled = true;
}

void OdBrepRendererImpl::disableCaching(bool release)
{
  m_cachingEnabled = false;
  if (release) releaseCache();
}

bool OdBrepRendererImpl::isCachingEnabled() const
{
  return m_cachingEnabled;
}

void OdBrepRendererImpl::setRenderParams(const wrRenderParams* params)
{
  m_params = params;
}

const wrRenderParams* OdBrepRendererImpl::renderParams() const
{
  return m_params;
}

bool OdBrepRendererImpl::draw(OdGiCommonDraw* context, unsigned mode, const int* isolineCounts)
{
  // No mode or no body means nothing had to be drawn, which counts as success; a nonzero mode
  // without a known bit, such as 0x20, falls through to false at the end.
  if (mode == 0 || !m_brep || m_brep->isNull()) return true;
  if (mode & kRenderShaded) {
    const wrRenderParams params = m_params ? *m_params : wrRenderParams();
    wrRenderBrep pass(params, m_cachingEnabled ? &m_cache : nullptr);
    int skipped = 0;
    if (!pass.drawFromCache(context, &skipped)) skipped = pass.render(*m_brep, context);
    // Faces left unmeshed keep their outlines (replayed meshes too): then every edge is drawn,
    // else the free ones.
    if (skipped > 0)
      wrEdgeDrawing::drawAllEdges(*m_brep, context);
    else
      wrEdgeDrawing::drawFreeEdges(*m_brep, context);
    return true;
  }
  const bool wireFlag = m_params && m_params->wireFlag;
  if (mode & (kRenderIsolinesExplicit | kRenderIsolines)) {
    // Cut to 2047 while still unsigned: a huge count turned straight into an int could become
    // negative, which wrDrawBrep takes as no lines that way.
    const int isolines = context ? int(std::min<OdUInt32>(context->numberOfIsolines(), 2047)) : 0;
    const bool explicitCounts = (mode & kRenderIsolinesExplicit) != 0;
    // Explicit mode without an array falls back to the context's count both ways, yet is still
    // passed on as explicit.
    const int u = explicitCounts && isolineCounts ? isolineCounts[0] : isolines;
    const int v = explicitCounts && isolineCounts ? isolineCounts[1] : isolines;
    wrDrawBrep(u, v, explicitCounts, wireFlag).draw(*m_brep, context);
    return true;
  }
  if (mode & kRenderLoopEdges) {
    wrEdgeDrawing::drawLoopEdges(*m_brep, context);
    return true;
  }
  if (mode & kRenderEdges) {
    wrEdgeDrawing::drawAllEdges(*m_brep, context);
    return true;
  }
  return false;
}

bool OdBrepRendererImpl::drawSilhouettes(OdGiViewportDraw* context)
{
  if (!m_brep || m_brep->isNull() || !context) return false;
  // The outline is found on the cached meshes: made now (drawing nothing) when there are none
  // for the current parameters, and dropped afterwards unless caching is on.
  const wrRenderParams params = m_params ? *m_params : wrRenderParams();
  // The address is passed even with caching off, because the outline is read from m_cache after
  // the pass.
  wrRenderBrep pass(params, &m_cache);
  if (!pass.drawFromCache(nullptr)) pass.render(*m_brep, nullptr);
  if (!m_cache) return false;
  m_cache->drawSilhouettes(*context);
  // With caching off this also drops meshes that an earlier disableCaching(false) had left in
  // place.
  if (!m_cachingEnabled) releaseCache();
  return true;
}

void OdBrepRendererImpl::transformBy(const OdGeMatrix3d& transform)
{
  // Moves add up on the left: A and then B leave B * A * the old transform. The meshes themselves
  // are not rebuilt.
  if (m_cache) m_cache->transform.preMultBy(transform);
}
