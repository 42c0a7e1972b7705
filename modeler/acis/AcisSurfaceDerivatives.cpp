// First derivatives of the geometry-library surfaces that the B-rep interfaces hand out.
#include "modeler/acis/AcisSurfaceDerivatives.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbSurface.h"

namespace ACIS {

namespace {

// The derivative along one parameter (direction 0: u, 1: v) by differences of points.
OdGeVector3d difference(const OdGeSurface& s, const OdGePoint2d& uv, int direction, const OdGeInterval& range)
{
  const double at = direction == 0 ? uv.x : uv.y;
  // The step scales with the range: 0 to 10 gives h = 1e-5, while an unbounded range at parameter
  // 250 gives 2.5e-4. A range of zero length falls back to 1e-6.
  const double size = range.isBounded() ? range.length() : std::max(1.0, std::fabs(at));
  const double h = 1e-6 * (size > 0 ? size : 1.0);
  double low = at - h, high = at + h;
  // A side that would leave the range collapses onto the parameter itself, so at 0 in 0 to 10 the
  // difference runs from 0 to 1e-5.
  if (range.isBoundedBelow() && low < range.lowerBound()) low = at;
  if (range.isBoundedAbove() && high > range.upperBound()) high = at;
  // Both sides collapsed, or h was lost to rounding beside a huge parameter; the zero vector
  // avoids dividing by zero.
  if (high <= low) return OdGeVector3d();
  const OdGePoint2d a = direction == 0 ? OdGePoint2d(low, uv.y) : OdGePoint2d(uv.x, low);
  const OdGePoint2d b = direction == 0 ? OdGePoint2d(high, uv.y) : OdGePoint2d(uv.x, high);
  return (s.evalPoint(b) - s.evalPoint(a)) / (high - low);
}

}  // namespace

bool surfaceDerivatives(const OdGeSurface& surface, const OdGePoint2d& uv, OdGePoint3d& point, OdGeVector3d& du, OdGeVector3d& dv,
                        OdGeVector3d& normal)
{
  OdGeVector3dArray none;
  if (surface.type() == OdGe::kNurbSurface) {
    OdGeVector3d skl[9];
    if (!static_cast<const OdGeNurbSurface&>(surface).evaluateDerivatives(uv, 1, skl)) return false;
    // The array is indexed 3 * (u order) + (v order), so entry 0 is the position, 3 is du and 1 is
    // dv.
    point = OdGePoint3d::kOrigin + skl[0];
    du = skl[3];
    dv = skl[1];
    // Called for the normal alone; the point stays the one from skl.
    surface.evalPoint(uv, 1, none, normal);
  } else {
    OdGeInterval u, v;
    surface.getEnvelope(u, v);
    point = surface.evalPoint(uv, 1, none, normal);
    du = difference(surface, uv, 0, u);
    dv = difference(surface, uv, 1, v);
  }
  if (normal.isZeroLength()) {
    normal = du.crossProduct(dv);
    if (surface.isNormalReversed()) normal = -normal;
    // Parallel or zero derivatives span no plane. The point, du and dv are already set when this
    // fails.
    if (normal.isZeroLength()) return false;
    normal.normalize();
  }
  return true;
}

}  // namespace ACIS
