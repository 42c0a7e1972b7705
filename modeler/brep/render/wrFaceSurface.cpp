// wrFaceSurface: the parameters of planes, cylinders and cones (circular or elliptical), spheres and tori.
#include "modeler/brep/render/wrFaceSurface.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisSurfaceGeometry.h"

// Brings the modeler's surfaces into one parametric form and maps between space and its two
// parameters. set() or setSpline() has to succeed first, as they fix the kind, the frame and the
// sizes or ranges the other methods read. param() and point() undo each other on the surface,
// apart from whole turns and places where the angle is undefined. The pole test, the normals and
// the spline check in fits() all go through point(). set() leaves a cone's slope without its sign,
// so fits() has to run before points away from the base are used.
bool wrFaceSurface::set(const ACIS::SurfaceGeometry& s, bool sameSense)
{
  origin.set(s.origin[0], s.origin[1], s.origin[2]);
  axis.set(s.normal[0], s.normal[1], s.normal[2]);
  ref.set(s.uAxis[0], s.uAxis[1], s.uAxis[2]);
  // The comparisons are negated so that a NaN length, which fails every comparison, is refused
  // too.
  if (!(axis.length() > 1e-12) || !(ref.length() > 1e-12) || !std::isfinite(origin.asVector().length())) return false;
  axis = axis.normal();
  kind = kNone;
  radius = 1.0;
  if (s.kind == ACIS::SurfaceGeometry::kPlane) {
    kind = kPlane;
  } else if (s.kind == ACIS::SurfaceGeometry::kSphere) {
    kind = kSphere;
    radius = std::fabs(s.radius);
    outward = (s.radius > 0) == sameSense;
  } else if (s.kind == ACIS::SurfaceGeometry::kCylinder || s.kind == ACIS::SurfaceGeometry::kCone ||
             s.kind == ACIS::SurfaceGeometry::kEllipticalCylinder || s.kind == ACIS::SurfaceGeometry::kEllipticalCone) {
    kind = kRuled;
    radius = ref.length();
    ratio = std::fabs(s.ratio);
    if (std::fabs(ratio - 1.0) < 1e-9) ratio = 1.0;
    if (!(ratio > 1e-9) || !(ratio <= 1e9)) return false;
    const bool cone = s.kind == ACIS::SurfaceGeometry::kCone || s.kind == ACIS::SurfaceGeometry::kEllipticalCone;
    // The sign of the half angle is dropped here; fits() finds it from the boundary points.
    slope = cone && s.cosine != 0 ? std::fabs(s.sine / s.cosine) : 0.0;
  } else if (s.kind == ACIS::SurfaceGeometry::kTorus) {
    // Only the doughnut: a lemon or an apple meets its own axis.
    kind = kTorus;
    radius = s.majorRadius;
    minorRadius = std::fabs(s.minorRadius);
    outward = (s.minorRadius > 0) == sameSense;
    if (!(minorRadius > 1e-12) || !(radius > minorRadius)) return false;
  } else {
    return false;
  }
  // Takes out the part of ref along the axis, so that ref, side and axis are perpendicular. A ref
  // parallel to the axis leaves nothing and is refused below. A ruled surface's radius was read
  // from ref before this, as its length is lost in the scaling to unit length.
  ref = (ref - axis * ref.dotProduct(axis));
  if (!(ref.length() > 1e-12) || !(radius > 1e-12) || !std::isfinite(radius + slope + minorRadius)) return false;
  ref = ref.normal();
  side = axis.crossProduct(ref);
  return true;
}

namespace
{
const double kSurfacePi = 3.141592653589793;
const double kSurfaceTwoPi = 6.283185307179586;
}

bool wrFaceSurface::setSpline(OdGeSurface* surface, bool sameSense)
{
  // Ownership is taken before any check, so the surface is released with this object even when
  // false is returned. The kind stays kNone until every check has passed.
  spline.reset(surface);
  kind = kNone;
  if (!spline) return false;
  const bool closedU = spline->isClosedInU(), closedV = spline->isClosedInV();
  OdGeInterval rangeU, rangeV;
  spline->getEnvelope(rangeU, rangeV);
  // The closed direction becomes v, so that its seam is laid out as a cylinder's is; closed in
  // both, u and v stay and both turn as a torus's do.
  splineClosedU = closedU && closedV;
  transposed = closedU && !closedV;
  splineClosed = closedU || closedV;
  const OdGeInterval& closed = transposed ? rangeU : rangeV;
  const OdGeInterval& open = transposed ? rangeV : rangeU;
  closedLow = closed.lowerBound();
  closedSpan = closed.upperBound() - closed.lowerBound();
  openLow = open.lowerBound();
  openHigh = open.upperBound();
  // param() divides by this span and point() scales by it, so an empty or infinite range cannot be
  // used as a turn.
  if (splineClosed && !(closedSpan > 0 && std::isfinite(closedSpan) && std::isfinite(closedLow))) return false;
  if (splineClosedU && !(openHigh > openLow && std::isfinite(openHigh - openLow) && std::isfinite(openLow))) return false;
  // Exchanging u and v turns the normal.
  alongUv = sameSense != transposed;
  kind = kSpline;
  return true;
}

bool wrFaceSurface::splinePoleAt(double u) const
{
  if (kind != kSpline || !splineClosed || !std::isfinite(u)) return false;
  // The size is taken from the points across: the other end of u, or half a turn on.
  const double across = splineClosedU ? u + kSurfacePi : u == openLow ? openHigh : openLow;
  const OdGePoint3d first = point(u, 0.0);
  double size = 0.0, spread = 0.0;
  for (int k = 1; k < 8; ++k) {
    const double v = kSurfaceTwoPi * k / 8;
    spread = std::max(spread, point(u, v).distanceTo(first));
    size = std::max(size, point(across, v).distanceTo(first));
  }
  // The spread of seven points, an eighth of a turn apart, from the one at v = 0 is measured
  // against the surface's extent, so the test does not depend on the model's units.
  return spread <= 1e-9 * std::max(size, 1e-300);
}

OdGePoint2d wrFaceSurface::param(const OdGePoint3d& p, double previousV) const
{
  if (kind == kSpline) {
    const OdGePoint2d uv = spline->paramOf(p);
    if (!splineClosed) return uv;
    const double along = transposed ? uv.x : uv.y, across = transposed ? uv.y : uv.x;
    // Maps the range of u onto a turn starting at -pi: with a range of 0 to 10, 2.5 becomes -pi/2,
    // and point() takes -pi/2 back to 2.5.
    const double u = splineClosedU ? kSurfacePi * (2 * (across - openLow) / (openHigh - openLow) - 1) : across;
    return OdGePoint2d(u, kSurfaceTwoPi * (along - closedLow) / closedSpan);
  }
  const OdGeVector3d q = p - origin;
  const double a = q.dotProduct(ref), b = q.dotProduct(side), h = q.dotProduct(axis);
  if (kind == kPlane) return OdGePoint2d(a, b);
  // On an elliptical cylinder or cone the angle is the ellipse's parameter.
  const double b1 = kind == kRuled ? b / ratio : b;
  const double rho = std::hypot(a, b1);
  const double v = rho > 1e-9 * (radius + std::fabs(h)) ? std::atan2(b1, a) : previousV;
  if (kind == kRuled) return OdGePoint2d(h, v);
  if (kind == kTorus) {
    const double u = std::atan2(h, rho - radius);
    return transposed ? OdGePoint2d(v, u) : OdGePoint2d(u, v);
  }
  const double length = q.length();
  // Rounding can push h / length just past 1, where asin gives NaN; hence the clamp. The centre
  // itself gets latitude 0.
  return OdGePoint2d(length > 0 ? std::asin(std::max(-1.0, std::min(1.0, h / length))) : 0.0, v);
}

OdGePoint3d wrFaceSurface::point(double u, double v) const
{
  if (kind == kSpline) {
    // Any v is brought into one turn first, so callers may run past the seam: -pi/2 lands at three
    // quarters of the span, and 2 pi at its start again.
    if (splineClosed) v = closedLow + closedSpan * (v / kSurfaceTwoPi - std::floor(v / kSurfaceTwoPi));
    if (splineClosedU) {
      const double turns = (u + kSurfacePi) / kSurfaceTwoPi;
      u = openLow + (openHigh - openLow) * (turns - std::floor(turns));
    }
    return spline->evalPoint(transposed ? OdGePoint2d(v, u) : OdGePoint2d(u, v));
  }
  if (transposed) std::swap(u, v);
  if (kind == kPlane) return origin + ref * u + side * v;
  // With radius 2, slope 0.5 and ratio 0.5, height 4 gives 4 along ref and 2 along side.
  if (kind == kRuled) return origin + axis * u + (ref * std::cos(v) + side * (ratio * std::sin(v))) * (radius + slope * u);
  const OdGeVector3d round = ref * std::cos(v) + side * std::sin(v);
  if (kind == kTorus) return origin + round * (radius + minorRadius * std::cos(u)) + axis * (minorRadius * std::sin(u));
  return origin + (round * std::cos(u) + axis * std::sin(u)) * radius;
}

OdGeVector3d wrFaceSurface::normal(double u, double v) const
{
  // The steps grow with the parameters, so that they are not lost in rounding when those are
  // large.
  const double hu = 1e-6 * (1 + std::fabs(u)), hv = 1e-6 * (1 + std::fabs(v));
  const OdGeVector3d du = point(u + hu, v) - point(u - hu, v), dv = point(u, v + hv) - point(u, v - hv);
  return du.crossProduct(dv) / (4 * hu * hv);
}

// For a ruled surface this changes slope as well as testing it. Planes, spheres and tori pass
// untested.
bool wrFaceSurface::fits(const std::vector<OdGePoint3d>& points, double tolerance)
{
  if (kind == kSpline) {
    // Each point where its parameters put it back.
    double size = 0.0, worst = 0.0;
    for (const OdGePoint3d& p : points) size = std::max(size, p.asVector().length());
    for (const OdGePoint3d& p : points) {
      const OdGePoint2d uv = param(p, 0.0);
      worst = std::max(worst, point(uv.x, uv.y).distanceTo(p));
    }
    return worst <= std::max(1e-6 * size, tolerance);
  }
  if (kind != kRuled) return true;
  double best = 1e300, bestSlope = slope;
  for (double sign : {1.0, -1.0}) {
    double worst = 0.0;
    for (const OdGePoint3d& p : points) {
      // The distance along the ray from the axis through the ellipse's point of the same angle.
      const OdGeVector3d q = p - origin;
      const double h = q.dotProduct(axis), a = q.dotProduct(ref), b = q.dotProduct(side) / ratio;
      const double rho = std::hypot(a, b), v = std::atan2(b, a);
      // rho is measured in the ellipse stretched to a circle; the last factor turns the error back
      // into a true length. With ratio 0.5, an error of 0.2 at v = pi/2 counts as 0.1.
      worst = std::max(worst, std::fabs(rho - (radius + sign * slope * h)) * std::hypot(std::cos(v), ratio * std::sin(v)));
    }
    // With radius 2 and slope 0.5, a point at height 2 with rho 1 is off by 2 for the plus sign
    // and by 0 for the minus, so slope becomes -0.5. On a tie, as on a cylinder, the plus sign
    // tried first stays.
    if (worst < best) {
      best = worst;
      bestSlope = sign * slope;
    }
  }
  slope = bestSlope;
  double size = radius;
  for (const OdGePoint3d& p : points) size = std::max(size, p.distanceTo(origin));
  return best <= std::max(1e-6 * size, tolerance);
}
