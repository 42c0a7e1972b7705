// wrIsolineSink: isolines through the graphics interfaces.
#include "modeler/brep/render/wrIsolineSink.h"
#include <cmath>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"

// Passes each isoline primitive straight on to the drawing's geometry, without normals or a marker
// of its own for polylines, and supplies the sampling tolerance for curves.
void wrIsolineSink::polyline(OdInt32 count, const OdGePoint3d* points)
{
  m_draw.geometry().polyline(count, points, nullptr, -1);
}

void wrIsolineSink::circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
  m_draw.geometry().circle(a, b, c);
}

void wrIsolineSink::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  m_draw.geometry().circle(center, radius, normal);
}

void wrIsolineSink::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                const OdGeVector3d& start, double sweep)
{
  m_draw.geometry().circularArc(center, radius, normal, start, sweep, kOdGiArcSimple);
}

double wrIsolineSink::curveDeviation(const OdGePoint3d& point)
{
  double deviation = m_draw.deviation(kOdGiMaxDevForCurve, point);
  const double scale = m_draw.geometry().getModelToWorldTransform().scale();
  // A deviation of 0.1 under a scale of 10 becomes 0.01 in the model. With a zero, negative or
  // non-finite scale the deviation is returned undivided.
  if (scale > 0.0 && std::isfinite(scale)) deviation /= scale;
  return deviation;
}
