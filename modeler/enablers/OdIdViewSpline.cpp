// OdIdViewSpline: registration, filing and drawing.
#include "modeler/enablers/OdIdViewSpline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbSplineImpl.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

// Draws the spline as a NURBS curve in its own viewport and, when SPLFRAME of the drawing is on,
// its control polygon after it. The macro defines the other members.
ODID_DEFINE_VIEW_ENTITY(OdIdViewSpline, OdDbSpline, OdDbSplineImpl, u"AcIdViewSpline", u"ACIDVIEWSPLINE")

void OdIdViewSpline::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  if (!odIdIsOwnViewport(viewportDraw, readImpl(this)->m_viewportId)) return;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
  getNurbsData(degree, rational, closed, periodic, points, knots, weights, controlPtTol, knotTol);
  if (points.isEmpty()) return;
  const OdGeNurbCurve3d curve(degree, OdGeKnotVector(knots, 1e-9), points, weights, periodic);
  viewportDraw->geometry().nurbs(curve);
  OdDbDatabase* db = database();
  // An entity outside a database takes the setting from the database of the draw context; with
  // neither, only the curve is drawn.
  if (!db && viewportDraw->context() && viewportDraw->context()->database()) {
    OdDbDatabasePtr drawing = OdDbDatabase::castFrom(viewportDraw->context()->database());
    if (drawing.isNull()) throw OdError(eNotThatKindOfClass);
    db = drawing.get();
  }
  if (!db || !db->getSPLFRAME()) return;
  // The polygon closes by repeating its first point: four control points give five vertices and
  // four segments. The array is local, so the spline keeps its own points.
  if (closed) points.append(points.first());
  // Set after the curve is drawn, so that only the polygon is forced to the continuous linetype.
  viewportDraw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  viewportDraw->geometry().polyline(OdInt32(points.length()), points.getPtr(), nullptr, -1);
}
