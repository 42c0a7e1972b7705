// OdIdViewCircle: registration, filing and drawing.
#include "modeler/enablers/OdIdViewCircle.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/entities/OdDbCircleImpl.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

// Passes the base circle's center, radius and normal to the geometry as one circle, only while its
// own viewport is being drawn; the macro defines the other members, filing included.
ODID_DEFINE_VIEW_ENTITY(OdIdViewCircle, OdDbCircle, OdDbCircleImpl, u"AcIdViewCircle", u"ACIDVIEWCIRCLE")

void OdIdViewCircle::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  if (!odIdIsOwnViewport(viewportDraw, readImpl(this)->m_viewportId)) return;
  viewportDraw->geometry().circle(center(), radius(), normal());
}
