// ACIS geometry values as geometry-library objects.
#include "modeler/acis/AcisGeGeometry.h"
#include <cmath>
#include "geometry/OdGeCone.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeEllipCone.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSphere.h"
#include "geometry/OdGeTorus.h"
#include "modeler/acis/AcisBsplineCurve.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

namespace {

// Turns plain surface, curve and intcurve values into newly allocated geometry-library objects, or
// null where the input has no such form. Surfaces and curves are built straight from the fields of
// their value structs by kind, while an intcurve is first read into a B-spline and its arrays are
// then copied over. Reversal of a curve is worked into what is returned, so a caller needs no
// separate flag. No state is kept between calls.
const double kGePi = 3.141592653589793;

// Reads three consecutive doubles, so it also takes a pointer into a flat array of control points.
OdGePoint3d gePoint(const double xyz[3]) { return OdGePoint3d(xyz[0], xyz[1], xyz[2]); }
OdGeVector3d geVector(const double xyz[3]) { return OdGeVector3d(xyz[0], xyz[1], xyz[2]); }

}  // namespace

OdGeSurface* newGeSurface(const SurfaceGeometry& s)
{
  const OdGePoint3d origin = gePoint(s.origin);
  const OdGeVector3d axis = geVector(s.normal);
  switch (s.kind) {
    case SurfaceGeometry::kPlane: {
      double v[3];
      vectormath::cross(s.normal, s.uAxis, v);
      OdGeVector3d vAxis = geVector(v);
      // The same cross product and flip as in SurfaceGeometry::planeParameters: change one alone
      // and the v values of the two disagree in sign.
      if (s.reverseV) vAxis = -vAxis;
      return new OdGePlane(origin, geVector(s.uAxis), vAxis);
    }
    case SurfaceGeometry::kCylinder:
    case SurfaceGeometry::kCone:
    case SurfaceGeometry::kEllipticalCone:
    case SurfaceGeometry::kEllipticalCylinder: {
      // The base ellipse: its major radius the major axis's length, its reference the axis made unit.
      const double major = vectormath::length(s.uAxis);
      // Written as a negated comparison so that NaN is turned away along with zero, before the
      // division below.
      if (!(major > 0) || !std::isfinite(major)) return nullptr;
      const OdGeVector3d ref = geVector(s.uAxis) / major;
      const double minor = major * std::fabs(s.ratio);
      const OdGeInterval height;  // unbounded
      if (s.kind == SurfaceGeometry::kCylinder) {
        // A cylinder made from values keeps a positive radius: the normal's sense is set apart.
        auto* cylinder = new OdGeCylinder(major, origin, axis, ref, height, -kGePi, kGePi);
        if (s.cosine < 0) cylinder->setIsOuterNormal(false);
        return cylinder;
      }
      if (s.kind == SurfaceGeometry::kEllipticalCylinder) {
        // The minor radius goes before the major one here and in the elliptical cone.
        auto* cylinder = new OdGeEllipCylinder(minor, major, origin, axis, ref, height, -kGePi, kGePi);
        if (s.cosine < 0) cylinder->setIsOuterNormal(false);
        return cylinder;
      }
      if (s.kind == SurfaceGeometry::kCone) return new OdGeCone(s.cosine, s.sine, origin, major, axis, ref, height, -kGePi, kGePi);
      return new OdGeEllipCone(s.cosine, s.sine, origin, minor, major, axis, ref, height, -kGePi, kGePi);
    }
    case SurfaceGeometry::kSphere:
      return new OdGeSphere(s.radius, origin, axis, geVector(s.uAxis), -kGePi / 2, kGePi / 2, -kGePi, kGePi);
    case SurfaceGeometry::kTorus: {
      // A lemon (major < 0 and |minor| above |major|) keeps the outer part of its tube, an apple
      // (0 < major < |minor|) the inner part.
      double low = -kGePi, high = kGePi;
      const double major = s.majorRadius, minor = std::fabs(s.minorRadius);
      if (minor > 0 && ((major < 0 && minor + 1e-10 > -major) || (major > 0 && minor > major))) {
        // The tube meets the axis where major + minor * cos(angle) is 0. With minor 2, a major of
        // 1 gives alpha = pi/3 and the range [-2pi/3, 2pi/3]; a major of -1 gives [-pi/3, pi/3].
        const double alpha = std::acos(std::fabs(major / minor));
        low = major < 0 ? -alpha : alpha - kGePi;
        high = major < 0 ? alpha : kGePi - alpha;
      }
      return new OdGeTorus(s.majorRadius, s.minorRadius, origin, axis, geVector(s.uAxis), low, high, -kGePi,
                           kGePi);
    }
    default:
      return nullptr;
  }
}

OdGeCurve3d* newGeCurve(const CurveGeometry& c)
{
  if (!std::isfinite(c.start) || !std::isfinite(c.end)) return nullptr;
  if (c.kind == CurveGeometry::kLineSegment) {
    const OdGeVector3d direction = geVector(c.direction);
    // A length is finite only if no component is NaN or infinite, so one test covers all three.
    if (!std::isfinite(direction.length()) || !std::isfinite(geVector(c.origin).length())) return nullptr;
    auto* line = new OdGeLineSeg3d(gePoint(c.origin), direction);
    // The range is in the forward parameter, so it is set before the line is reversed.
    line->setInterval(OdGeInterval(c.start, c.end));
    if (c.reversed) line->reverseParam();
    return line;
  }
  if (c.kind != CurveGeometry::kEllipticalArc) return nullptr;
  const OdGeVector3d normal = geVector(c.normal), axis = geVector(c.majorAxis);
  const double major = axis.length(), minor = major * std::fabs(c.ratio);
  if (!(major > 1e-12) || !(minor > 1e-12) || !(normal.length() > 1e-12) || !std::isfinite(major + minor)) return nullptr;
  // The point at t is centre + cos t * major + sin t * ratio * (normal x major): a negative
  // ratio turns the minor axis round. Run backwards it is the same ellipse with the minor axis
  // turned round over the negated range.
  const OdGeVector3d majorDirection = axis / major;
  // Made unit because the normal may have any length above the limit; the size of the minor axis
  // is carried by minor alone.
  OdGeVector3d minorDirection = normal.crossProduct(majorDirection).normal();
  if (c.ratio < 0) minorDirection = -minorDirection;
  double t0 = c.start, t1 = c.end;
  if (c.reversed) {
    minorDirection = -minorDirection;
    // For a range [0, 2] this gives [-2, 0]: at -2 the negated angle and the turned axis cancel,
    // giving the old point at 2, so the arc starts at the old end.
    t0 = -c.end;
    t1 = -c.start;
  }
  return new OdGeEllipArc3d(gePoint(c.origin), majorDirection, minorDirection, major, minor, t0, t1);
}

OdGeNurbCurve3d* newGeIntcurve(const File& file, const Entity& intcurve)
{
  BsplineCurve b;
  bool reversed = false;
  if (!BsplineCurve::ofIntcurve(file, intcurve, b, &reversed)) return nullptr;
  const std::size_t n = b.points.size() / 3, k = b.knots.size();
  OdGeDoubleArray knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  // Negating alone would make the knots descend, so they are also read from the back: 0, 0, 1, 3,
  // 3 becomes -3, -3, -1, 0, 0.
  for (std::size_t i = 0; i < k; ++i) knots.append(reversed ? -b.knots[k - 1 - i] : b.knots[i]);
  for (std::size_t i = 0; i < n; ++i) {
    // One index serves point and weight, which keeps each weight with its own point when the order
    // is turned.
    const std::size_t at = reversed ? n - 1 - i : i;
    points.append(gePoint(&b.points[3 * at]));
    // The weights stay empty for a non-rational curve.
    if (b.rational) weights.append(b.weights[at]);
  }
  return new OdGeNurbCurve3d(b.degree, OdGeKnotVector(knots), points, weights);
}

}  // namespace ACIS
