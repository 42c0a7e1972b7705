// OdIdViewArc: registration, filing and drawing.
#include "modeler/enablers/OdIdViewArc.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/entities/OdDbArcImpl.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

// Draws the base arc in its own viewport only, turning its start point and angles into the start
// vector and sweep that the geometry call takes. The macro defines the other members.
ODID_DEFINE_VIEW_ENTITY(OdIdViewArc, OdDbArc, OdDbArcImpl, u"AcIdViewArc", u"ACIDVIEWARC")

void OdIdViewArc::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  if (!odIdIsOwnViewport(viewportDraw, readImpl(this)->m_viewportId)) return;
  const double kTurn = 6.283185307179586;
  const OdGePoint3d middle = center();
  const double r = radius();
  OdGePoint3d start;
  getStartPoint(start);
  // A zero radius has no direction to start from.
  const OdGeVector3d startVector = r != 0.0 ? (start - middle) / r : OdGeVector3d();
  double sweep = endAngle() - startAngle();
  // An arc through angle zero has a negative difference: from 4.712 to 1.571 it is -3.142, and one
  // turn added gives 3.142.
  if (sweep < 0.0) sweep += kTurn;
  if (sweep > kTurn) sweep = kTurn;
  viewportDraw->geometry().circularArc(middle, r, normal(), startVector, sweep, kOdGiArcSimple);
}
