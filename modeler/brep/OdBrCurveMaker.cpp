// odBrNewCurve: lines and ellipses of the model as OdGeLineSeg3d and OdGeEllipArc3d.
#include "modeler/brep/OdBrCurveMaker.h"
#include <cmath>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "modeler/acis/AcisCurveGeometry.h"

namespace
{
OdGeVector3d vectorOf(const double v[3])
{
  return OdGeVector3d(v[0], v[1], v[2]);
}
}  // namespace

OdGeCurve3d* odBrNewCurve(const ACIS::CurveGeometry& curve)
{
  if (curve.kind == ACIS::CurveGeometry::kLineSegment) {
    double a[3], b[3];
    curve.startPoint(a);
    curve.endPoint(b);
    const OdGePoint3d start(a[0], a[1], a[2]), end(b[0], b[1], b[2]);
    if (!std::isfinite(start.distanceTo(end))) return nullptr;
    return new OdGeLineSeg3d(start, end);
  }
  if (curve.kind != ACIS::CurveGeometry::kEllipticalArc) return nullptr;
  const OdGeVector3d normal = vectorOf(curve.normal), axis = vectorOf(curve.majorAxis);
  const double a = axis.length(), b = a * std::fabs(curve.ratio);
  if (!(a > 1e-12) || !(b > 1e-12) || !(normal.length() > 1e-12) || !std::isfinite(curve.start + curve.end)) return nullptr;
  // The curve's point at t is centre + cos t * major + sin t * ratio * (normal x major). Run
  // backwards it is the same ellipse about the opposite normal over the negated range.
  const double side = curve.ratio < 0 ? -1.0 : 1.0;
  const OdGeVector3d major = axis / a;
  OdGeVector3d minor = normal.crossProduct(major).normal() * side;
  double t0 = curve.start, t1 = curve.end;
  if (curve.reversed) {
    minor = -minor;
    t0 = -curve.end;
    t1 = -curve.start;
  }
  const OdGePoint3d centre(curve.origin[0], curve.origin[1], curve.origin[2]);
  return new OdGeEllipArc3d(centre, major, minor, a, b, t0, t1);
}
