// OdIdViewLine: registration, filing and drawing.
#include "modeler/enablers/OdIdViewLine.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/entities/OdDbLineImpl.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

// Draws the line as a polyline of two points, only while its own viewport is being drawn; the
// macro defines the other members.
ODID_DEFINE_VIEW_ENTITY(OdIdViewLine, OdDbLine, OdDbLineImpl, u"AcIdViewLine", u"ACIDVIEWLINE")

void OdIdViewLine::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  // The implementation extends OdDbLineImpl, so one pointer gives the viewport id, both points and
  // the normal.
  const OdIdViewImpl<OdDbLineImpl>* impl = readImpl(this);
  if (!odIdIsOwnViewport(viewportDraw, impl->m_viewportId)) return;
  const OdGePoint3d points[2] = {impl->m_startPoint, impl->m_endPoint};
  viewportDraw->geometry().polyline(2, points, &impl->m_normal, -1);
}
