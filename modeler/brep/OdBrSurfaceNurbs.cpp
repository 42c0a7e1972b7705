// The NURBS forms of analytic face surfaces.
#include "modeler/brep/OdBrSurfaceNurbs.h"
#include <cmath>
#include <memory>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisNurbsEllipse.h"
#include "modeler/acis/AcisNurbsSurface.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/OdIBrFace.h"

namespace {

const double kNurbsPi = 3.141592653589793;

OdGePoint3d point(const double xyz[3]) { return OdGePoint3d(xyz[0], xyz[1], xyz[2]); }
OdGeVector3d vector(const double xyz[3]) { return OdGeVector3d(xyz[0], xyz[1], xyz[2]); }

OdGeKnotVector knotsOver(const OdGeKnotVector& knots, double low, double high)
{
  OdGeKnotVector out(knots.tolerance());
  const double a = knots.startParam(), b = knots.endParam();
  for (int i = 0; i < knots.length(); ++i) out.append(b > a ? low + (high - low) * (knots[i] - a) / (b - a) : low);
  return out;
}

// A plane over the face's box: degree 1 both ways, the corners (ulo, vlo), (ulo, vhi), (uhi, vlo),
// (uhi, vhi), no weights.
bool planeAsNurbs(const OdIBrFace& face, const ACIS::SurfaceGeometry& s, OdGeNurbSurface& nurbs)
{
  double u[2], v[2];
  if (!face.planeParameterBox(u, v)) return false;
  const OdGeVector3d uAxis = vector(s.uAxis), vAxis = vector(s.normal).crossProduct(uAxis) * (s.reverseV ? -1.0 : 1.0);
  OdGePoint3dArray points;
  for (double a : u)
    for (double b : v) points.append(point(s.origin) + uAxis * a + vAxis * b);
  const double ku[4] = {u[0], u[0], u[1], u[1]}, kv[4] = {v[0], v[0], v[1], v[1]};
  nurbs.set(1, 1, 17, 17, 2, 2, points, OdGeDoubleArray(), OdGeKnotVector(4, ku), OdGeKnotVector(4, kv));
  return true;
}

// A cylinder or cone between the sections at the ends of the face's height range. At generator
// parameter t the section has its centre at origin - t cos R axis and its radii scaled by
// 1 - sin t (R the base major radius); the apex is at t = 1 / sin.
bool coneAsNurbs(const OdIBrFace& face, const ACIS::SurfaceGeometry& s, OdGeNurbSurface& nurbs)
{
  const std::unique_ptr<OdGeSurface> bounded(face.newBoundedSurface());
  if (!bounded) return false;
  OdGeInterval along, round;
  bounded->getEnvelope(along, round);
  const OdGePoint3d centre = point(s.origin);
  const OdGeVector3d axis = vector(s.normal).normal();
  const double major = vector(s.uAxis).length(), minor = major * std::fabs(s.ratio);
  if (!along.isBounded() || !(major > 1e-12) || !(minor > 1e-12) || !(std::fabs(s.cosine) > 1e-8)) return false;
  const OdGeVector3d majorAxis = vector(s.uAxis) / major;
  const OdGeVector3d minorAxis = axis.crossProduct(majorAxis) * (s.ratio < 0 ? -1.0 : 1.0);
  // The generator parameters of the ends, from their heights along the axis.
  double g[2];
  for (int k = 0; k < 2; ++k) {
    const double at = k == 0 ? along.lowerBound() : along.upperBound();
    g[k] = -(bounded->evalPoint(OdGePoint2d(at, 0.0)) - centre).dotProduct(axis) / (s.cosine * major);
  }
  if (g[0] > g[1]) std::swap(g[0], g[1]);
  if (!std::isfinite(g[0]) || !std::isfinite(g[1])) return false;
  const OdGeNurbCurve3d base(OdGeEllipArc3d(centre, majorAxis, minorAxis, major, minor, -kNurbsPi, kNurbsPi));
  const int k = base.numControlPoints();
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  bool apex[2] = {false, false};
  for (int row = 0; row < 2; ++row) {
    const double t = g[row];
    apex[row] = std::fabs(s.sine) > 1e-8 && t * s.sine >= 1 - 1e-10;
    if (apex[row]) {
      for (int i = 0; i < k; ++i) points.append(centre - axis * (major * s.cosine / s.sine));
    } else {
      const double scale = 1 - s.sine * t;
      const OdGeNurbCurve3d section(
          OdGeEllipArc3d(centre - axis * (t * s.cosine * major), majorAxis, minorAxis, major * scale, minor * scale, -kNurbsPi, kNurbsPi));
      if (section.numControlPoints() < k) return false;
      for (int i = 0; i < k; ++i) points.append(section.controlPointAt(i));
    }
    for (int i = 0; i < k; ++i) weights.append(base.weightAt(i));
  }
  int properties = 1;
  if (apex[0]) properties += 32;
  if (apex[1]) properties += 64;
  if (!apex[0] && !apex[1]) properties += 16;
  const double generator[4] = {g[0], g[0], g[1], g[1]};
  nurbs.set(1, 2, properties, 30, 2, k, points, weights, OdGeKnotVector(4, generator), knotsOver(base.knots(), -kNurbsPi, kNurbsPi));
  return true;
}

// A circular profile (the part of the circle between the angles given) revolved once about the
// line through origin along direction.
void revolved(const OdGeEllipArc3d& circle, double start, double end, const OdGePoint3d& origin, const OdGeVector3d& direction,
              OdGeNurbSurface& nurbs)
{
  ACIS::ABc_EllipseParams params;
  params.arc = &circle;
  params.startAngle = start;
  params.endAngle = end;
  const ACIS::ABc_NURBSEllipse profile(params);
  ACIS::ABc_NURBSSurface(origin, direction, profile, start, end, -kNurbsPi, kNurbsPi).toGeNurbSurface(nurbs);
}

// The whole sphere: the meridian from the south pole to the north pole revolved about the axis
// pointing south.
bool sphereAsNurbs(const ACIS::SurfaceGeometry& s, OdGeNurbSurface& nurbs)
{
  const OdGeVector3d z = vector(s.normal).normal(), x = vector(s.uAxis).normal(), y = z.crossProduct(x);
  const double radius = s.radius, sign = radius < 0 ? -1.0 : 1.0;
  if (!(std::fabs(radius) > 1e-12) || !std::isfinite(radius)) return false;
  const OdGeEllipArc3d meridian(point(s.origin), y * sign, z * sign, std::fabs(radius), std::fabs(radius), 0, 2 * kNurbsPi);
  revolved(meridian, -0.5 * kNurbsPi, 0.5 * kNurbsPi, point(s.origin), -z, nurbs);
  return true;
}

// The torus: its tube circle in the plane of the reference axis, revolved about the axis; a lemon
// keeps the outer part of its tube, an apple the inner part, each with the circle run backwards.
bool torusAsNurbs(const ACIS::SurfaceGeometry& s, OdGeNurbSurface& nurbs)
{
  const OdGeVector3d a = vector(s.normal).normal(), x = vector(s.uAxis).normal(), y = a.crossProduct(x);
  const double big = std::fabs(s.majorRadius), small = std::fabs(s.minorRadius);
  if (!(small > 1e-12) || !std::isfinite(big + small)) return false;
  const bool lemon = s.majorRadius < 0 && small + 1e-10 > big;
  const bool apple = small > s.majorRadius && s.majorRadius > 0;
  double start = -kNurbsPi, end = kNurbsPi;
  OdGeVector3d direction = s.minorRadius < 0 ? -a : a;
  if (lemon || apple) {
    const double alpha = std::acos(std::fmin(1.0, big / small));
    start = lemon ? -alpha : alpha;
    end = lemon ? alpha : 2 * kNurbsPi - alpha;
    if (apple) direction = s.minorRadius > 0 ? -a : a;
  }
  // Round the tube from the reference axis towards y x reference, i.e. against the axis. A lemon
  // or an apple runs it backwards from the point across the tube (the circle at pi - t), so that
  // its angle range is the part about the axis side that the surface keeps.
  const bool backwards = lemon || apple;
  const OdGeVector3d across = y.crossProduct(x);
  const OdGeEllipArc3d tube(point(s.origin) + x * big, backwards ? -x : x, across, small, small, 0, 2 * kNurbsPi);
  revolved(tube, start, end, point(s.origin), direction, nurbs);
  return true;
}

}  // namespace

bool analyticSurfaceAsNurbs(const OdIBrFace& face, OdGeNurbSurface& nurbs)
{
  ACIS::SurfaceGeometry s;
  if (!face.surfaceGeometry(s)) return false;
  switch (s.kind) {
    case ACIS::SurfaceGeometry::kPlane:
      return planeAsNurbs(face, s, nurbs);
    case ACIS::SurfaceGeometry::kCylinder:
    case ACIS::SurfaceGeometry::kCone:
    case ACIS::SurfaceGeometry::kEllipticalCone:
    case ACIS::SurfaceGeometry::kEllipticalCylinder:
      return coneAsNurbs(face, s, nurbs);
    case ACIS::SurfaceGeometry::kSphere:
      return sphereAsNurbs(s, nurbs);
    case ACIS::SurfaceGeometry::kTorus:
      return torusAsNurbs(s, nurbs);
    default:
      return false;
  }
}
