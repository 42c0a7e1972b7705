// OdIdViewEllipse: registration, filing and drawing.
#include "modeler/enablers/OdIdViewEllipse.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/entities/OdDbEllipseImpl.h"
#include "geometry/OdGeEllipArc3d.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

// Draws the base ellipse as one elliptical arc between its start and end parameters, only while
// its own viewport is being drawn. The macro defines the other members.
ODID_DEFINE_VIEW_ENTITY(OdIdViewEllipse, OdDbEllipse, OdDbEllipseImpl, u"AcIdViewEllipse", u"ACIDVIEWELLIPSE")

void OdIdViewEllipse::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  if (!odIdIsOwnViewport(viewportDraw, readImpl(this)->m_viewportId)) return;
  // The axes at full length; the arc takes their directions and lengths.
  const OdGeVector3d major = majorAxis();
  const OdGeVector3d minor = minorAxis();
  double startParam = 0.0, endParam = 0.0;
  getStartParam(startParam);
  getEndParam(endParam);
  // normal() gives unit directions, so the lengths go in separately: a major axis of (4, 0, 0)
  // becomes the direction (1, 0, 0) with radius 4.
  const OdGeEllipArc3d arc(center(), major.normal(), minor.normal(), major.length(), minor.length(), startParam,
                           endParam);
  viewportDraw->geometry().ellipArc(arc, nullptr, kOdGiArcSimple);
}
