// Evaluation of the curve and surface values: points, parameters and nearest points.
#include <cmath>
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

namespace {

// a minus its part along the unit vector n.
void reject(const double a[3], const double n[3], double out[3])
{
  const double along = vectormath::dot(a, n);
  for (int i = 0; i < 3; ++i) out[i] = a[i] - along * n[i];
}

const double kZero = 1e-12;

}  // namespace

void CurveGeometry::pointAt(double t, double xyz[3]) const
{
  if (kind == kLineSegment) {
    for (int i = 0; i < 3; ++i) xyz[i] = origin[i] + t * direction[i];
    return;
  }
  if (kind == kEllipticalArc) {
    double minor[3];
    vectormath::cross(normal, majorAxis, minor);
    const double c = std::cos(t), s = std::sin(t) * ratio;
    for (int i = 0; i < 3; ++i) xyz[i] = origin[i] + c * majorAxis[i] + s * minor[i];
    return;
  }
  for (int i = 0; i < 3; ++i) xyz[i] = origin[i];
}

double CurveGeometry::paramOf(const double xyz[3]) const
{
  const double v[3] = {xyz[0] - origin[0], xyz[1] - origin[1], xyz[2] - origin[2]};
  if (kind == kLineSegment) {
    const double length2 = vectormath::dot(direction, direction);
    return length2 > 0 ? vectormath::dot(v, direction) / length2 : 0;
  }
  if (kind == kEllipticalArc) {
    const double radius = vectormath::length(majorAxis);
    if (radius == 0 || ratio == 0) return 0;
    double minor[3];
    vectormath::cross(normal, majorAxis, minor);
    // The angle of the point in the ellipse's own frame; for a circle the nearest point.
    return std::atan2(vectormath::dot(v, minor) / (radius * radius * ratio),
                      vectormath::dot(v, majorAxis) / (radius * radius));
  }
  return 0;
}

double CurveGeometry::distanceTo(const double xyz[3]) const
{
  if (!evaluable()) return -1;
  double t = paramOf(xyz);
  double p[3];
  pointAt(t, p);
  if (kind == kEllipticalArc && ratio != 1) {
    // Newton steps on the squared distance from the frame's angle.
    for (int step = 0; step < 20; ++step) {
      double minor[3], d1[3], d2[3];
      vectormath::cross(normal, majorAxis, minor);
      for (int i = 0; i < 3; ++i) {
        d1[i] = -std::sin(t) * majorAxis[i] + std::cos(t) * ratio * minor[i];
        d2[i] = -std::cos(t) * majorAxis[i] - std::sin(t) * ratio * minor[i];
      }
      const double r[3] = {p[0] - xyz[0], p[1] - xyz[1], p[2] - xyz[2]};
      const double f = vectormath::dot(r, d1), df = vectormath::dot(d1, d1) + vectormath::dot(r, d2);
      if (df == 0) break;
      t -= f / df;
      pointAt(t, p);
      if (std::fabs(f) < 1e-15) break;
    }
  }
  const double d[3] = {p[0] - xyz[0], p[1] - xyz[1], p[2] - xyz[2]};
  return vectormath::length(d);
}

bool SurfaceGeometry::project(const double xyz[3], double out[3]) const
{
  const double d[3] = {xyz[0] - origin[0], xyz[1] - origin[1], xyz[2] - origin[2]};
  switch (kind) {
    case kPlane: {
      const double along = vectormath::dot(d, normal);
      for (int i = 0; i < 3; ++i) out[i] = xyz[i] - along * normal[i];
      return true;
    }
    case kSphere: {
      const double l = vectormath::length(d);
      if (l <= kZero) return false;
      for (int i = 0; i < 3; ++i) out[i] = origin[i] + std::fabs(radius) * d[i] / l;
      return true;
    }
    case kTorus: {
      double w[3];
      reject(d, normal, w);
      const double lw = vectormath::length(w);
      if (lw <= kZero) return false;
      double q[3], e[3];
      for (int i = 0; i < 3; ++i) {
        q[i] = origin[i] + majorRadius * w[i] / lw;
        e[i] = xyz[i] - q[i];
      }
      const double le = vectormath::length(e);
      if (le <= kZero) return false;
      for (int i = 0; i < 3; ++i) out[i] = q[i] + std::fabs(minorRadius) * e[i] / le;
      return true;
    }
    case kCylinder:
    case kCone: {
      // In the half plane through the axis and the point: the generator line rho = R + h *
      // sine / cosine (h along the axis from the base centre, rho the distance from the axis).
      const double baseRadius = vectormath::length(uAxis);
      const double h = vectormath::dot(d, normal);
      double w[3];
      reject(d, normal, w);
      double lw = vectormath::length(w);
      double radial[3];
      if (lw > kZero) {
        for (int i = 0; i < 3; ++i) radial[i] = w[i] / lw;
      } else {
        if (baseRadius <= kZero) return false;
        for (int i = 0; i < 3; ++i) radial[i] = uAxis[i] / baseRadius;
        lw = 0;
      }
      double gh = cosine, gr = sine;  // the generator's direction in (h, rho)
      const double gl = std::sqrt(gh * gh + gr * gr);
      if (gl <= kZero) return false;
      gh /= gl;
      gr /= gl;
      const double s = h * gh + (lw - baseRadius) * gr;
      double ph = s * gh, pr = baseRadius + s * gr;
      if (pr < 0) {
        // Past the apex: the apex is the nearest point of this half of the cone.
        ph = -baseRadius * gh / gr;
        pr = 0;
      }
      for (int i = 0; i < 3; ++i) out[i] = origin[i] + ph * normal[i] + pr * radial[i];
      return true;
    }
    default: return false;
  }
}

bool SurfaceGeometry::planeParameters(const double xyz[3], double uv[2]) const
{
  if (kind != kPlane) return false;
  const double d[3] = {xyz[0] - origin[0], xyz[1] - origin[1], xyz[2] - origin[2]};
  double v[3];
  vectormath::cross(normal, uAxis, v);
  uv[0] = vectormath::dot(d, uAxis);
  uv[1] = reverseV ? -vectormath::dot(d, v) : vectormath::dot(d, v);
  return true;
}

}  // namespace ACIS
