// OdBrepRendererImpl: the mode order and the passes.
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/render/wrEdgeDrawing.h"

OdBrepRendererImpl::OdBrepRendererImpl() = default;
OdBrepRendererImpl::~OdBrepRendererImpl() = default;

void OdBrepRendererImpl::setBrep(const OdBrBrep* brep)
{
  m_brep = brep;
}

void OdBrepRendererImpl::enableCaching()
{
  m_cachingEnabled = true;
}

void OdBrepRendererImpl::disableCaching(bool)
{
  m_cachingEnabled = false;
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

bool OdBrepRendererImpl::draw(OdGiCommonDraw* context, unsigned mode, const int*)
{
  if (mode == 0 || !m_brep || m_brep->isNull()) return true;
  // The shaded and isoline passes are not drawn by this renderer: those modes answer false so
  // that the caller can draw the edges instead.
  if (mode & (kRenderShaded | kRenderIsolinesExplicit | kRenderIsolines)) return false;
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

bool OdBrepRendererImpl::drawSilhouettes(OdGiViewportDraw*)
{
  return false;
}

void OdBrepRendererImpl::transformBy(const OdGeMatrix3d&)
{
}
