// Circular and elliptic arc implementations: evaluation, parameters, tangents and extreme points.
#include "geometry/impl/OdGeArc3dImpl.h"
#include "geometry/OdGeAngleTurns.h"
#include "geometry/impl/OdGeCurveSampling.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"
#include <algorithm>
#include <cmath>

// Implements circular and elliptic arcs as center + major * cos t + minor * sin t, with the range
// stored as a start angle and a signed sweep. Queries about a point mostly turn it into an angle,
// test that angle against the sweep and evaluate the curve there. The ellipse code accepts
// semi-axes that are not perpendicular, so it solves for angles in the frame of the semi-axes. The
// circle answers simple queries itself and goes through toEllipse, which keeps the same
// parameters, for sampling, extreme points and intersections.
static const double kTwoPi = 6.283185307179586;

// The angle moved into [start, start + 2 pi).
static double intoTurn(double angle, double start)
{
  // fmod keeps the sign of its first argument, so a negative remainder needs one more turn. With
  // start 0, an angle of -pi/2 stays -pi/2 after fmod and becomes 3 pi/2.
  double a = std::fmod(angle - start, kTwoPi);
  if (a < 0) a += kTwoPi;
  return start + a;
}

// Parameter of the point of [lo, hi] closest to p on a curve given by eval, by sampling then
// golden-section refinement of the best sample's neighbourhood.
template <class Eval>
static double closestParam(const Eval& eval, double lo, double hi, const OdGePoint3d& p)
{
  // The samples pick the right valley before refinement, because the distance to an ellipse can
  // have more than one local minimum and golden section only narrows down a single one.
  const int samples = 64;
  double best = lo, bestDist = eval(lo).distanceTo(p);
  for (int i = 1; i <= samples; ++i) {
    const double t = lo + (hi - lo) * i / samples;
    const double d = eval(t).distanceTo(p);
    if (d < bestDist) {
      bestDist = d;
      best = t;
    }
  }
  // The bracket is one sample step either side of the best sample, cut at the range ends so that
  // the answer never leaves [lo, hi].
  double a = std::max(lo, best - (hi - lo) / samples), b = std::min(hi, best + (hi - lo) / samples);
  const double g = 0.6180339887498949;
  // Each pass keeps about 0.618 of the bracket. The width limit grows with the parameter because
  // doubles are coarser there, and the pass limit ends the loop if that width is never reached.
  for (int i = 0; i < 100 && b - a > 1e-15 * (1.0 + std::fabs(a)); ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (eval(c).distanceTo(p) < eval(d).distanceTo(p))
      b = d;
    else
      a = c;
  }
  return (a + b) / 2;
}

OdGeEllipArc3dImpl::OdGeEllipArc3dImpl()
  : m_majorAxis(1, 0, 0), m_minorAxis(0, 1, 0), m_majorRadius(1), m_minorRadius(1), m_startAngle(0), m_sweep(kTwoPi)
{
}

OdGeEllipArc3dImpl::~OdGeEllipArc3dImpl() = default;

bool OdGeEllipArc3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kEllipArc3d || kind == OdGe::kConic3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeEllipArc3dImpl::type() const
{
  return OdGe::kEllipArc3d;
}

OdGeEntity3dImpl* OdGeEllipArc3dImpl::copy() const
{
  return new OdGeEllipArc3dImpl(*this);
}

bool OdGeEllipArc3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  // The type test makes the cast below valid and also means that a circular arc never equals an
  // elliptic one, even where both trace the same points. Null compares unequal.
  if (!other || other->type() != type()) return false;
  const OdGeEllipArc3dImpl* e = static_cast<const OdGeEllipArc3dImpl*>(other);
  return m_center.isEqualTo(e->m_center, tol) && m_majorAxis.isEqualTo(e->m_majorAxis, tol) &&
         m_minorAxis.isEqualTo(e->m_minorAxis, tol) && std::fabs(m_majorRadius - e->m_majorRadius) <= tol.equalPoint() &&
         std::fabs(m_minorRadius - e->m_minorRadius) <= tol.equalPoint() &&
         std::fabs(m_startAngle - e->m_startAngle) <= tol.equalVector() && std::fabs(m_sweep - e->m_sweep) <= tol.equalVector();
}

// Conjugate semi-axes stay conjugate under an affine map; their lengths become the radii.
OdGeEntity3dImpl& OdGeEllipArc3dImpl::transformBy(const OdGeMatrix3d& m)
{
  // The axes are scaled by their radii before mapping, so that any scaling in the matrix ends up
  // in the new radii when the vectors are normalized again below. The results need not be
  // perpendicular.
  OdGeVector3d major = m * (m_majorAxis * m_majorRadius);
  OdGeVector3d minor = m * (m_minorAxis * m_minorRadius);
  m_center.transformBy(m);
  if (major.lengthSqrd() < minor.lengthSqrd()) {
    // The longer semi-diameter becomes the major one: E(t) = E'(t - pi/2) with the axes
    // (minor, -major), so the start angle moves back a quarter turn and every point stays.
    const OdGeVector3d oldMajor = major;
    major = minor;
    minor = -oldMajor;
    m_startAngle -= M_PI / 2;
    if (m_startAngle < 0) m_startAngle += kTwoPi;
  }
  m_majorRadius = major.normalizeGetLength();
  m_minorRadius = minor.normalizeGetLength();
  m_majorAxis = major;
  m_minorAxis = minor;
  return *this;
}

void OdGeEllipArc3dImpl::getInterval(OdGeInterval& interval) const
{
  interval.set(m_startAngle, m_startAngle + m_sweep);
}

OdGePoint3d OdGeEllipArc3dImpl::evalPoint(double t) const
{
  // t is the parameter of the ellipse, not the geometric angle seen from the center. With
  // perpendicular axes and radii 4 and 2, t = pi/4 gives (2.83, 1.41), which lies at about 27
  // degrees.
  return m_center + m_majorAxis * (std::cos(t) * m_majorRadius) + m_minorAxis * (std::sin(t) * m_minorRadius);
}

OdGePoint3d OdGeEllipArc3dImpl::evalPoint(double t, int numDeriv, OdGeVector3dArray& derivatives) const
{
  // Only derivatives go into the array, the first at index 0; the point itself is the return
  // value.
  derivatives.clear();
  const OdGeVector3d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  for (int k = 1; k <= numDeriv; ++k) {
    // d^k/dt^k of (cos t, sin t) is (cos(t + k pi/2), sin(t + k pi/2)).
    const double s = t + k * M_PI / 2;
    derivatives.append(a * std::cos(s) + b * std::sin(s));
  }
  return evalPoint(t);
}

// The angle of the point in the frame of the semi-diameters (where the ellipse is the unit circle),
// brought up to the start angle and then down to the end: a point off the arc may stay below the
// start. The center gives the start angle.
double OdGeEllipArc3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  double x, y;
  if (!unitCircleCoords(point, x, y)) return m_startAngle;
  // At the center no direction is defined, so atan2 would return an arbitrary angle.
  if (std::hypot(x, y) <= odGeDefaultTolerance.equalVector()) return m_startAngle;
  double angle = std::atan2(y, x);
  if (angle < 0) angle += kTwoPi;
  // Raising comes before lowering. With start 3 pi/2 and sweep pi, a point at pi/4 is raised to 9
  // pi/4, which is below the end 5 pi/2 and stays.
  angle = odGeRaiseByTurns(angle, m_startAngle);
  angle = odGeLowerByTurns(angle, m_startAngle + m_sweep);
  return angle;
}

OdGePoint3d OdGeEllipArc3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance&) const
{
  // closestParam needs lo <= hi, so the ends trade places for a negative sweep.
  const double lo = m_sweep >= 0 ? m_startAngle : m_startAngle + m_sweep;
  const double hi = m_sweep >= 0 ? m_startAngle + m_sweep : m_startAngle;
  return evalPoint(closestParam([this](double t) { return evalPoint(t); }, lo, hi, point));
}

bool OdGeEllipArc3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
  // The parameter comes from the angle, while the decision comes from the distance to the closest
  // point of the arc. The output is written only when the point is accepted.
  const double t = paramOf(point, tol);
  const OdGePoint3d closest = closestPointTo(point, tol);
  if (!closest.isEqualTo(point, tol)) return false;
  param = t;
  return true;
}

bool OdGeEllipArc3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  point = evalPoint(m_startAngle);
  return true;
}

bool OdGeEllipArc3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  point = evalPoint(m_startAngle + m_sweep);
  return true;
}

void OdGeEllipArc3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                            OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  // The larger radius sets the sample count, so the spacing is chosen for the bigger of the two
  // semi-axes.
  const double r = std::max(std::fabs(m_majorRadius), std::fabs(m_minorRadius));
  odGeAppendEvenSamples(*this, fromParam, toParam, odGeArcSampleCount(r, toParam - fromParam, approxEps), points,
                        params);
}

void OdGeEllipArc3dImpl::getPlane(OdGePlane& plane) const
{
  plane.set(m_center, m_majorAxis, m_minorAxis);
}

bool OdGeEllipArc3dImpl::isCircular(const OdGeTolerance& tol) const
{
  // Equal radii alone are not enough: with semi-axes that are not perpendicular the curve is still
  // an ellipse.
  return std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol.equalVector() &&
         std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

bool OdGeEllipArc3dImpl::isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  if (point.isEqualTo(m_center, tol)) return true;
  OdGePlane plane;
  getPlane(plane);
  if (!plane.isOn(point, tol)) return false;
  // The angle in the semi-axis frame gives the curve point on the same ray from the center, so
  // comparing the two distances decides. With radii 4 and 2, the point (0, 1) maps to pi/2 and (0,
  // 2), and 1 < 2 puts it inside.
  const OdGePoint3d onEllipse = evalPoint(paramOf(point, tol));
  return point.distanceTo(m_center) < onEllipse.distanceTo(m_center) + tol.equalPoint();
}

OdGeVector3d OdGeEllipArc3dImpl::normal() const
{
  const OdGeVector3d n = m_majorAxis.crossProduct(m_minorAxis);
  // Parallel axes span no plane, so any direction perpendicular to the major axis serves as the
  // normal.
  if (n.isZeroLength(odGeDefaultTolerance)) return m_majorAxis.perpVector();
  return n.normal(odGeDefaultTolerance);
}

// Only the directions are taken; the lengths of the arguments are dropped and the radii stay as
// they were. The axes are not made perpendicular here, which is the job of orthogonalizeAxes.
OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
  m_majorAxis = majorAxis.normal(odGeDefaultTolerance);
  m_minorAxis = minorAxis.normal(odGeDefaultTolerance);
  return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setAngles(double start, double end)
{
  m_startAngle = start;
  // The end angle is not stored. Other methods rebuild it as start plus sweep, so the two fields
  // have to be changed together.
  odGeArcAngles(m_startAngle, end, m_sweep);
  return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                            const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                            double start, double end)
{
  m_center = center;
  setAxes(majorAxis, minorAxis);
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  return setAngles(start, end);
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                            const OdGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, 0.0);
  // The full turn is written after the general setter has run, so the result does not depend on
  // how equal start and end angles are turned into a sweep.
  m_sweep = kTwoPi;
  return *this;
}

OdGeVector3d OdGeEllipArc3dImpl::tangentAtAngle(double t) const
{
  // This is the first derivative of evalPoint, so the tangent points towards rising t even when
  // the sweep is negative.
  const OdGeVector3d v = m_majorAxis * (-std::sin(t) * m_majorRadius) + m_minorAxis * (std::cos(t) * m_minorRadius);
  return v.normal(odGeDefaultTolerance);
}

// Inside the sweep, measured from the start in the sweep's direction.
static bool inSweep(double t, double start, double sweep)
{
  // A full turn contains every angle, and the early return keeps rounding at the seam from
  // rejecting one.
  if (std::fabs(sweep) >= kTwoPi - 1e-12) return true;
  // A negative sweep is measured from its lower end. With start 0 and sweep -pi/2, the angle 7
  // pi/4 becomes -pi/4, which is pi/4 above the lower end and therefore inside.
  const double lo = sweep >= 0 ? start : start + sweep;
  return intoTurn(t, lo) - lo <= std::fabs(sweep) + 1e-12;
}

// Appends to params without clearing it, which lets getExtremePoints collect the results of
// several calls. The values lie within one turn above the lower end of the range, and those
// outside the sweep are left out.
int OdGeEllipArc3dImpl::getParamsOfTangentsParallelTo(const OdGeVector3d& direction, OdGeDoubleArray& params) const
{
  // Tangent (-a sin t, b cos t) in the axis frame is parallel to (p, q) when
  // -a sin t * q - b cos t * p = 0, i.e. tan t = -(b p) / (a q).
  const double p = direction.dotProduct(m_majorAxis), q = direction.dotProduct(m_minorAxis);
  // Both products vanish when the direction is perpendicular to the plane of the arc, or is itself
  // zero; no tangent can then be matched and params is left alone.
  if (std::fabs(p) <= 1e-10 && std::fabs(q) <= 1e-10) return eDegenerateGeometry;
  const double t = std::atan2(-m_minorRadius * p, m_majorRadius * q);
  // Opposite points of an ellipse have parallel tangents, so each solution has a partner half a
  // turn away. For a unit circle and the direction of its major axis, t is -pi/2 and the partner
  // pi/2.
  for (double c : {t, t + M_PI}) {
    const double a = intoTurn(c, m_sweep >= 0 ? m_startAngle : m_startAngle + m_sweep);
    if (inSweep(a, m_startAngle, m_sweep)) params.append(a);
  }
  return 0;
}

int OdGeEllipArc3dImpl::getParamsOfTangentsParallelTo(const OdGePlanarEnt& plane, OdGeDoubleArray& params) const
{
  // A tangent lies in the arc's plane, so being parallel to the given plane means following the
  // line where the two planes meet, and that is the cross product of their normals. For parallel
  // planes it is zero and the call above returns eDegenerateGeometry.
  return getParamsOfTangentsParallelTo(plane.normal().crossProduct(normal()), params);
}

void OdGeEllipArc3dImpl::getExtremePoints(OdGePoint3dArray& points) const
{
  const bool majorFlat = m_majorAxis.isZeroLength() || std::fabs(m_majorRadius) <= 1e-10;
  const bool minorFlat = m_minorAxis.isZeroLength() || std::fabs(m_minorRadius) <= 1e-10;
  if (majorFlat && minorFlat) {
    points.append(m_center);
    return;
  }
  // With one semi-axis gone, the curve is a segment traced back and forth along the other, whose
  // tips lie where the remaining sine or cosine is 1 or -1.
  if (majorFlat) {
    points.append(evalPoint(M_PI / 2));
    points.append(evalPoint(-M_PI / 2));
    return;
  }
  if (minorFlat) {
    points.append(evalPoint(0));
    points.append(evalPoint(M_PI));
    return;
  }
  OdGeDoubleArray params;
  if (m_majorAxis.isParallelTo(m_minorAxis)) {
    const double t = std::atan2(m_minorRadius, m_majorRadius);
    params.append(t);
    params.append(t + M_PI);
  } else {
    // A tangent parallel to the XY plane marks an extreme z, one parallel to YZ an extreme x and
    // one parallel to ZX an extreme y. The error code is ignored on purpose of the result: an arc
    // lying parallel to one of these planes simply adds nothing for it.
    getParamsOfTangentsParallelTo(OdGePlane::kXYPlane, params);
    getParamsOfTangentsParallelTo(OdGePlane::kYZPlane, params);
    getParamsOfTangentsParallelTo(OdGePlane::kZXPlane, params);
  }
  // The ends of a partial arc can be extreme although the tangent there is parallel to none of the
  // planes.
  if (std::fabs(m_sweep) < kTwoPi) {
    params.append(m_startAngle);
    params.append(m_startAngle + m_sweep);
  }
  // Sorting brings equal parameters next to each other, so comparing with the last one kept is
  // enough to drop repeats, such as an end that is also a tangent point.
  std::sort(params.begin(), params.end());
  double last = 0;
  for (OdUInt32 i = 0; i < params.length(); ++i) {
    if (i > 0 && std::fabs(params[i] - last) <= 1e-10) continue;
    last = params[i];
    points.append(evalPoint(last));
  }
}

OdGeCircArc3dImpl::OdGeCircArc3dImpl()
  : m_normal(0, 0, 1), m_refVec(1, 0, 0), m_radius(1), m_startAngle(0), m_sweep(kTwoPi)
{
}

OdGeCircArc3dImpl::~OdGeCircArc3dImpl() = default;

bool OdGeCircArc3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kCircArc3d || kind == OdGe::kConic3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeCircArc3dImpl::type() const
{
  return OdGe::kCircArc3d;
}

OdGeEntity3dImpl* OdGeCircArc3dImpl::copy() const
{
  return new OdGeCircArc3dImpl(*this);
}

bool OdGeCircArc3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeCircArc3dImpl* c = static_cast<const OdGeCircArc3dImpl*>(other);
  return m_center.isEqualTo(c->m_center, tol) && m_normal.isEqualTo(c->m_normal, tol) &&
         m_refVec.isEqualTo(c->m_refVec, tol) && std::fabs(m_radius - c->m_radius) <= tol.equalPoint() &&
         std::fabs(m_startAngle - c->m_startAngle) <= tol.equalVector() && std::fabs(m_sweep - c->m_sweep) <= tol.equalVector();
}

// Valid for matrices that keep circles circular (uniform scaling, rotation, mirroring).
OdGeEntity3dImpl& OdGeCircArc3dImpl::transformBy(const OdGeMatrix3d& m)
{
  const OdGeVector3d oldNormal = m_normal;
  OdGeVector3d ref = m * (m_refVec * m_radius);
  // The image of the second in-plane axis is carried along so that the normal can be rebuilt from
  // it. Mirroring x turns the reference (1, 0, 0) into (-1, 0, 0) and leaves the side (0, 1, 0),
  // which gives the normal (0, 0, -1). The start angle and sweep then still describe the mapped
  // points.
  const OdGeVector3d side = m * oldNormal.crossProduct(m_refVec);
  m_center.transformBy(m);
  m_radius = ref.normalizeGetLength();
  m_refVec = ref;
  m_normal = m_refVec.crossProduct(side).normal(odGeDefaultTolerance);
  return *this;
}

void OdGeCircArc3dImpl::getInterval(OdGeInterval& interval) const
{
  interval.set(m_startAngle, m_startAngle + m_sweep);
}

OdGePoint3d OdGeCircArc3dImpl::evalPoint(double t) const
{
  // The second axis is derived on each call rather than stored. The circle is only round if the
  // reference vector is a unit vector perpendicular to the unit normal.
  const OdGeVector3d y = m_normal.crossProduct(m_refVec);
  return m_center + m_refVec * (std::cos(t) * m_radius) + y * (std::sin(t) * m_radius);
}

OdGePoint3d OdGeCircArc3dImpl::evalPoint(double t, int numDeriv, OdGeVector3dArray& derivatives) const
{
  derivatives.clear();
  const OdGeVector3d y = m_normal.crossProduct(m_refVec);
  for (int k = 1; k <= numDeriv; ++k) {
    const double s = t + k * M_PI / 2;
    derivatives.append(m_refVec * (std::cos(s) * m_radius) + y * (std::sin(s) * m_radius));
  }
  return evalPoint(t);
}

double OdGeCircArc3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  const OdGeVector3d d = point - m_center;
  const OdGeVector3d y = m_normal.crossProduct(m_refVec);
  // Only the in-plane parts of the offset enter atan2, so height above the plane has no effect.
  // The result lies in the turn that begins at the start angle, whether or not the arc covers it.
  return intoTurn(std::atan2(d.dotProduct(y), d.dotProduct(m_refVec)), m_startAngle);
}

OdGePoint3d OdGeCircArc3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double t = paramOf(point, tol);
  // On the circle's axis all directions are equally near and the angle means nothing, so such a
  // point falls through to the end points along with those outside the sweep.
  if (inSweep(t, m_startAngle, m_sweep) && !(point - m_center).orthoProject(m_normal).isZeroLength()) return evalPoint(t);
  const OdGePoint3d a = evalPoint(m_startAngle), b = evalPoint(m_startAngle + m_sweep);
  if (std::fabs(m_sweep) >= kTwoPi) return a;
  // A tie goes to the start point.
  return a.distanceTo(point) <= b.distanceTo(point) ? a : b;
}

bool OdGeCircArc3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
  if (!closestPointTo(point, tol).isEqualTo(point, tol)) return false;
  param = paramOf(point, tol);
  return true;
}

bool OdGeCircArc3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  point = evalPoint(m_startAngle);
  return true;
}

bool OdGeCircArc3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  point = evalPoint(m_startAngle + m_sweep);
  return true;
}

double OdGeCircArc3dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  return std::fabs(toParam - fromParam) * m_radius;
}

double OdGeCircArc3dImpl::paramAtLength(double datum, double length, bool forward, const OdGeTolerance&) const
{
  // Without this test a zero radius would divide by zero. Otherwise the step is length over
  // radius: with radius 2, a length of pi moves the parameter by pi/2.
  if (m_radius == 0.0) return datum;
  return forward ? datum + length / std::fabs(m_radius) : datum - length / std::fabs(m_radius);
}

void OdGeCircArc3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                           OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  toEllipse().appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCircArc3dImpl::getPlane(OdGePlane& plane) const
{
  plane.set(m_center, m_normal);
}

bool OdGeCircArc3dImpl::isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  OdGePlane plane;
  getPlane(plane);
  return plane.isOn(point, tol) && point.distanceTo(m_center) < m_radius + tol.equalPoint();
}

// Reports through status: 10 for success, 11 when the point is nearer to the center than the
// radius, 9 when it is farther. The line is written only on success, and the sweep plays no part
// in the test.
bool OdGeCircArc3dImpl::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol, int& status) const
{
  const double d = point.distanceTo(m_center);
  if (std::fabs(d - m_radius) > tol.equalPoint()) {
    status = d < m_radius ? 11 : 9;
    return false;
  }
  OdGeVector3d dir = point - m_center;
  // A quarter turn of the radius vector about the normal gives the direction in which the
  // parameter rises.
  dir.rotateBy(M_PI / 2, m_normal);
  line.set(point, dir);
  status = 10;
  return true;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setAngles(double start, double end)
{
  m_startAngle = start;
  odGeArcAngles(m_startAngle, end, m_sweep);
  return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  m_center = center;
  m_normal = normal.normal(odGeDefaultTolerance);
  // The caller gives no reference direction, so angle 0 is wherever perpVector points; use the
  // overload with refVec when the position of the start matters.
  m_refVec = normal.perpVector();
  m_radius = radius;
  m_startAngle = 0;
  m_sweep = kTwoPi;
  return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                          const OdGeVector3d& refVec, double radius, double start, double end)
{
  m_center = center;
  m_normal = normal.normal(odGeZeroTolerance);
  // The reference vector is normalized but not made perpendicular to the normal, so callers have
  // to pass one that already is.
  m_refVec = refVec.normal(odGeZeroTolerance);
  m_radius = radius;
  return setAngles(start, end);
}

// The circle through three points in the plane they span: the center is where the perpendicular
// bisectors of the two chords meet.
OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                          int& status)
{
  const OdGeVector3d n = (p2 - p1).crossProduct(p3 - p2);
  // Collinear or coinciding points span no plane; the arc then keeps its former state.
  if (n.length() <= 1e-10) {
    status = 8;
    return *this;
  }
  status = 0;
  const OdGeVector3d a = p1 - p3, b = p2 - p3;
  const OdGeVector3d axb = a.crossProduct(b);
  // For (1, 0), (0, 1) and (-1, 0), a is (2, 0) and b is (1, 1), the numerator is (8, 0) and the
  // divisor 8, so the step from p3 is (1, 0) and the center (0, 0).
  const OdGeVector3d toCenter = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / (2.0 * axb.lengthSqrd());
  m_center = p3 + toCenter;
  m_normal = n.normal(odGeDefaultTolerance);
  m_radius = toCenter.length();
  m_refVec = (p1 - m_center).normal(odGeDefaultTolerance);
  m_startAngle = 0;
  // paramOf reads the center, normal, reference vector and start angle, so all of them have to be
  // set first. The normal follows the turn from p1 through p2 to p3, which puts p2 inside the
  // sweep.
  m_sweep = intoTurn(paramOf(p3, odGeDefaultTolerance), 0.0);
  return *this;
}

OdGeEllipArc3dImpl OdGeCircArc3dImpl::toEllipse() const
{
  OdGeEllipArc3dImpl e;
  e.m_center = m_center;
  e.m_majorAxis = m_refVec.normal(odGeZeroTolerance);
  // This is the same second axis that evalPoint uses, so a parameter means the same point on both
  // curves and the angles can be copied unchanged.
  e.m_minorAxis = m_normal.crossProduct(m_refVec);
  e.m_majorRadius = e.m_minorRadius = m_radius;
  e.m_startAngle = m_startAngle;
  e.m_sweep = m_sweep;
  return e;
}

void OdGeCircArc3dImpl::getExtremePoints(OdGePoint3dArray& points) const
{
  // A circle shrunk to a point yields its center once.
  if (std::fabs(m_radius) <= 1e-10) {
    points.append(m_center);
    return;
  }
  toEllipse().getExtremePoints(points);
}

bool OdGeEllipArc3dImpl::withinSweep(double angle) const { return inSweep(angle, m_startAngle, m_sweep); }

bool OdGeEllipArc3dImpl::unitCircleCoords(const OdGePoint3d& point, double& x, double& y) const
{
  // Solve w = x u + y v in the plane of the (possibly conjugate) semi-axes u and v.
  const OdGeVector3d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius, w = point - m_center;
  const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
  // The determinant is the squared area spanned by u and v. It vanishes when a radius is zero or
  // the axes are parallel, and x and y are then left unwritten.
  const double det = uu * vv - uv * uv;
  if (det <= 1e-300) return false;
  const double wu = w.dotProduct(u), wv = w.dotProduct(v);
  // Points on the ellipse satisfy x * x + y * y = 1. With perpendicular semi-axes 4 and 2 and an
  // offset (2, 1), the products are 8 and 2, the determinant 64, and both x and y are 0.5. Height
  // above the plane drops out.
  x = (wu * vv - wv * uv) / det;
  y = (wv * uu - wu * uv) / det;
  return true;
}

// Unlike paramOf, this stays within one turn above the start whatever the sweep, and it leaves the
// decision about the range to withinSweep.
double OdGeEllipArc3dImpl::angleOf(const OdGePoint3d& point) const
{
  double x, y;
  if (!unitCircleCoords(point, x, y)) return m_startAngle;
  double a = std::fmod(std::atan2(y, x) - m_startAngle, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  return m_startAngle + a;
}

// The line's carrier counts, whatever the entity: a segment's or ray's bounds play no part (a
// caller that wants only points within them filters the answer). The arc's range does.
bool OdGeEllipArc3dImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                       const OdGeTolerance& tol) const
{
  count = 0;
  const OdGeVector3d n = normal();
  const OdGeVector3d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  // Flat ellipses and zero directions stop here, since the divisions by det and by A below rely on
  // neither being zero.
  if (u.crossProduct(v).length() <= tol.equalPoint() * tol.equalPoint() || line.m_direction.isZeroLength(tol)) return false;
  const OdGeVector3d d = line.m_direction;
  const double dn = d.normal().dotProduct(n), hn = (line.m_point - m_center).dotProduct(n);
  OdGePoint3d found[2];
  if (std::fabs(dn) > tol.equalVector()) {
    // The line crosses the plane once.
    const OdGePoint3d p = line.m_point - d * (hn / d.dotProduct(n));
    const double t = angleOf(p);
    // angleOf returns an angle for points off the curve too, so the curve point at that angle
    // still has to coincide with the crossing.
    if (withinSweep(t) && evalPoint(t).isEqualTo(p, tol)) found[count++] = p;
  } else if (std::fabs(hn) <= tol.equalPoint()) {
    // In the plane: |(x0, y0) + s (dx, dy)| = 1 in the frame of the semi-axes.
    const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v), det = uu * vv - uv * uv;
    // The same solve as in unitCircleCoords, but for plain vectors, so that it serves for the
    // line's direction as well as its point.
    auto local = [&](const OdGeVector3d& w, double& x, double& y) {
      const double wu = w.dotProduct(u), wv = w.dotProduct(v);
      x = (wu * vv - wv * uv) / det;
      y = (wv * uu - wu * uv) / det;
    };
    double x0, y0, dx, dy;
    local(line.m_point - m_center, x0, y0);
    local(d, dx, dy);
    // With radii 4 and 2 and the line through (0, 1) along x, A is 0.0625, B is 0 and C is -0.75.
    // The roots are about -3.46 and 3.46, and (3.46, 1) does satisfy the ellipse.
    const double A = dx * dx + dy * dy, B = 2 * (x0 * dx + y0 * dy), C = x0 * x0 + y0 * y0 - 1;
    // fabs keeps rounding from passing a tiny negative number to sqrt when the line runs through
    // the center.
    const double gap = std::sqrt(std::fabs(C + 1 - B * B / (4 * A)));  // local distance of the line from the center
    double roots[2];
    int n2 = 0;
    // The gap is measured in unit-circle coordinates, so the smaller radius converts it to a
    // length before the comparison with the point tolerance. A touching line gives one root
    // instead of two nearly equal ones.
    if (std::fabs(gap - 1) * std::fmin(m_majorRadius, m_minorRadius) <= tol.equalPoint()) {
      roots[n2++] = -B / (2 * A);
    } else if (gap < 1) {
      const double root = std::sqrt(B * B - 4 * A * C);
      roots[n2++] = (-B - root) / (2 * A);
      roots[n2++] = (-B + root) / (2 * A);
    }
    // Roots come in rising order along the line, so the first accepted point has the smaller line
    // parameter.
    for (int i = 0; i < n2; ++i) {
      const OdGePoint3d p = line.m_point + d * roots[i];
      if (withinSweep(angleOf(p))) found[count++] = p;
    }
  }
  if (count > 0) p1 = found[0];
  if (count > 1) p2 = found[1];
  return count > 0;
}

int OdGeEllipArc3dImpl::crossPlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal, OdGePoint3d found[2],
                                   const OdGeTolerance& tol, bool touchingTwice) const
{
  // (E(t) - q) . n = h + alpha cos t + beta sin t = h + r cos(t - phi).
  const OdGeVector3d n = planeNormal.normal();
  const double h = (m_center - planePoint).dotProduct(n);
  // alpha and beta tell how far each semi-axis reaches along the plane's normal; r is the greatest
  // reach of the ellipse from its center.
  const double alpha = m_majorRadius * m_majorAxis.dotProduct(n), beta = m_minorRadius * m_minorAxis.dotProduct(n);
  const double r = std::hypot(alpha, beta);
  // No reach along the normal means that the ellipse is parallel to the plane. It counts as no
  // crossing even when it lies in the plane.
  if (r <= tol.equalPoint()) return 0;
  if (std::fabs(h) > r + tol.equalPoint()) return 0;
  const double phi = std::atan2(beta, alpha);
  // The tolerance above admits an h slightly larger than r, which would make acos return NaN
  // without the clamp.
  const double c = std::max(-1.0, std::min(1.0, -h / r));
  const double delta = std::acos(c);
  // For a unit circle in the XY plane and the plane x = 0.5, h is -0.5, r is 1 and phi is 0, so
  // delta is pi/3 and the crossings are at -pi/3 and pi/3.
  double angles[2] = {phi - delta, phi + delta};
  const bool touching = (r - std::fabs(h)) <= tol.equalPoint();
  const int candidates = touching && !touchingTwice ? 1 : 2;
  // When touching, both angles are set to the exact turning point: the lowest point of the curve
  // if the center is on the positive side of the plane, the highest otherwise.
  if (touching) angles[0] = angles[1] = h > 0 ? phi + M_PI : phi;
  int count = 0;
  for (int i = 0; i < candidates; ++i) {
    const OdGePoint3d p = evalPoint(angles[i]);
    if (withinSweep(angleOf(p))) found[count++] = p;
  }
  return count;
}

bool OdGeEllipArc3dImpl::intersectWith(const OdGePlanarEntImpl& plane, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                       const OdGeTolerance& tol) const
{
  // A plane touching the ellipse meets it twice at the same point.
  count = 0;
  // Both outputs are preset here, so an unused one reads as the origin; the overload for lines
  // leaves unused outputs as they were.
  p1 = p2 = OdGePoint3d::kOrigin;
  if (std::fabs(m_majorRadius) <= tol.equalPoint() || std::fabs(m_minorRadius) <= tol.equalPoint()) return false;
  OdGePoint3d found[2];
  count = crossPlane(plane.pointOnPlane(), plane.normal(), found, tol, true);
  if (count > 0) p1 = found[0];
  if (count > 1) p2 = found[1];
  return count > 0;
}

bool OdGeEllipArc3dImpl::projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir, int& count,
                                           OdGePoint3d& onArc1, OdGePoint3d& onArc2, OdGePoint3d& onLine1,
                                           OdGePoint3d& onLine2, const OdGeTolerance& tol) const
{
  count = 0;
  // The arc points seen on the line lie in the plane through the line that contains the direction.
  const OdGeVector3d d = line.m_direction, k = d.crossProduct(projDir);
  // A line parallel to the projection direction is seen as a single point and spans no plane with
  // it.
  if (d.isZeroLength(tol) || projDir.isZeroLength(tol) || k.isZeroLength(tol)) return false;
  OdGePoint3d crossings[2];
  const int n = crossPlane(line.m_point, k, crossings, tol);
  OdGePoint3d arcPoints[2], linePoints[2];
  for (int i = 0; i < n; ++i) {
    // Q + a projDir = B + s d, solved in the plane.
    const double s = (crossings[i] - line.m_point).crossProduct(projDir).dotProduct(k) / k.dotProduct(k);
    // In the expression for s, the cross product with projDir cancels the shift along that
    // direction and leaves s times k.
    const OdGePoint3d onLine = line.m_point + d * s;
    // Here the entity itself is asked, so a crossing whose projection isOn rejects is dropped. The
    // counter advances only for kept pairs, which keeps arc and line points at matching indices.
    if (!line.isOn(onLine, tol)) continue;
    arcPoints[count] = crossings[i];
    linePoints[count++] = onLine;
  }
  if (count > 0) onArc1 = arcPoints[0], onLine1 = linePoints[0];
  if (count > 1) onArc2 = arcPoints[1], onLine2 = linePoints[1];
  return count > 0;
}

OdGePoint3d OdGeEllipArc3dImpl::closestPointToPlane(const OdGePlanarEntImpl& plane, OdGePoint3d& pointOnPlane,
                                                    const OdGeTolerance& tol) const
{
  const OdGeVector3d n = plane.normal().normal();
  const OdGePoint3d q = plane.pointOnPlane();
  // Drops a point perpendicularly onto the plane; this needs n to have unit length.
  auto foot = [&](const OdGePoint3d& p) { return p - n * (p - q).dotProduct(n); };
  const bool flatMajor = std::fabs(m_majorRadius) <= tol.equalPoint(), flatMinor = std::fabs(m_minorRadius) <= tol.equalPoint();
  if ((flatMajor && flatMinor) || normal().isParallelTo(n, tol)) {
    // A point, or an arc parallel to the plane: its center.
    pointOnPlane = foot(m_center);
    return m_center;
  }
  if (flatMajor || flatMinor) {
    // A flat ellipse is the segment of its other axis; of a segment the end nearer to the plane
    // (or a point where it crosses the plane).
    const OdGeVector3d half = flatMinor ? m_majorAxis * m_majorRadius : m_minorAxis * m_minorRadius;
    const OdGePoint3d a = m_center - half, b = m_center + half;
    const double da = (a - q).dotProduct(n), db = (b - q).dotProduct(n);
    OdGePoint3d nearest = std::fabs(da) <= std::fabs(db) ? a : b;
    // Signed distances of opposite sign mean that the segment crosses the plane. With da = -1 and
    // db = 3 the crossing is a quarter of the way from a to b.
    if ((da < 0) != (db < 0) && std::fabs(da - db) > 0) nearest = a + (b - a) * (da / (da - db));
    pointOnPlane = foot(nearest);
    return nearest;
  }
  OdGePoint3d best;
  int count = 0;
  OdGePoint3d other;
  // A crossing is its own foot point, at distance zero, so nothing else has to be searched.
  if (intersectWith(plane, count, best, other, tol)) {
    pointOnPlane = best;
    return best;
  }
  // Otherwise the nearest of the end points and the points where the distance is stationary.
  const double alpha = m_majorRadius * m_majorAxis.dotProduct(n), beta = m_minorRadius * m_minorAxis.dotProduct(n);
  const double phi = std::atan2(beta, alpha);
  // The signed distance is a constant plus r cos(t - phi), so it can only turn at phi and half a
  // turn later.
  double candidates[4] = {m_startAngle, m_startAngle + m_sweep, phi, phi + M_PI};
  double bestDist = -1;
  for (int i = 0; i < 4; ++i) {
    const OdGePoint3d p = evalPoint(candidates[i]);
    // The first two candidates are the ends and belong to the arc by definition; only the turning
    // points can fall outside the sweep.
    if (i >= 2 && !withinSweep(angleOf(p))) continue;
    const double dist = std::fabs((p - q).dotProduct(n));
    if (bestDist < 0 || dist < bestDist) {
      bestDist = dist;
      best = p;
    }
  }
  pointOnPlane = foot(best);
  return best;
}

void OdGeEllipArc3dImpl::orthogonalizeAxes(const OdGeTolerance& tol, int& status)
{
  const OdGeVector3d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  // A flat ellipse or parallel axes leave no second perpendicular direction to find; status
  // becomes 13 and the arc is unchanged.
  if (u.length() <= tol.equalPoint() || v.length() <= tol.equalPoint() ||
      u.crossProduct(v).length() <= tol.equalPoint() * std::max(u.length(), v.length())) {
    status = 13;
    return;
  }
  status = 0;
  // E(t) = c + u cos t + v sin t; at t0 the radius vector is extreme, so U and V are perpendicular.
  double t0 = 0.5 * std::atan2(2 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
  // For u = (2, 1) and v = (1, 2) the squared lengths are equal, so t0 is pi/4. U is then (3, 3) /
  // sqrt(2) and V is (-1, 1) / sqrt(2), perpendicular and with lengths 3 and 1.
  OdGeVector3d U = u * std::cos(t0) + v * std::sin(t0), V = v * std::cos(t0) - u * std::sin(t0);
  // Keeps the major radius the larger one. Replacing (U, V) by (V, -U) shifts the parameter by a
  // quarter turn, which t0 has to follow.
  if (U.length() < V.length()) {
    const OdGeVector3d turned = -U;
    U = V;
    V = turned;
    t0 += M_PI / 2;
  }
  m_majorRadius = U.normalizeGetLength();
  m_minorRadius = V.normalizeGetLength();
  m_majorAxis = U;
  m_minorAxis = V;
  m_startAngle -= t0;  // the same points: new angle = old angle - t0
}

bool OdGeCircArc3dImpl::intersectWith(const OdGeCircArc3dImpl& arc, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                      const OdGeTolerance& tol) const
{
  count = 0;
  // The ellipse forms supply angleOf and withinSweep for both arcs. The geometry of the coplanar
  // case is still worked out from the circles.
  const OdGeEllipArc3dImpl self = toEllipse(), other = arc.toEllipse();
  OdGePoint3d found[2];
  // The length of the cross product ignores its sign, so opposite normals count as parallel too.
  const bool parallel = m_normal.crossProduct(arc.m_normal).length() <= tol.equalVector();
  if (parallel) {
    if (std::fabs((arc.m_center - m_center).dotProduct(m_normal)) > tol.equalPoint()) return false;
    // Coplanar circles: the radical line through the common chord.
    const OdGeVector3d between = arc.m_center - m_center;
    const double d = between.length();
    if (d <= tol.equalPoint()) return false;  // concentric (or the same circle): no isolated points
    // The circles are either too far apart or one lies wholly inside the other.
    if (d > m_radius + arc.m_radius + tol.equalPoint() || d < std::fabs(m_radius - arc.m_radius) - tol.equalPoint())
      return false;
    const OdGeVector3d e = between / d, side = m_normal.crossProduct(e).normal();
    // a is the distance from this center to the common chord and h is half the chord. Two circles
    // of radius 5 with centers 6 apart give a = 3 and h = 4.
    const double a = (d * d + m_radius * m_radius - arc.m_radius * arc.m_radius) / (2 * d);
    const double h2 = m_radius * m_radius - a * a;
    // For touching circles rounding can make h2 slightly negative; it then counts as zero and
    // yields a single point.
    const double h = h2 > 0 ? std::sqrt(h2) : 0.0;
    OdGePoint3d points[2] = {m_center + e * a - side * h, m_center + e * a + side * h};
    const int n = h <= tol.equalPoint() ? 1 : 2;
    for (int i = 0; i < n; ++i)
      if (self.withinSweep(self.angleOf(points[i])) && other.withinSweep(other.angleOf(points[i]))) found[count++] = points[i];
  } else {
    // Circles in different planes can only meet where this one crosses the other's plane, so those
    // points are kept if they are also at the other radius from the other center and within its
    // sweep.
    OdGePlaneImpl plane(arc.m_center, arc.m_normal);
    OdGePoint3d q[2];
    int n = 0;
    self.intersectWith(plane, n, q[0], q[1], tol);
    for (int i = 0; i < n; ++i)
      if (std::fabs(q[i].distanceTo(arc.m_center) - arc.m_radius) <= tol.equalPoint() && other.withinSweep(other.angleOf(q[i])))
        found[count++] = q[i];
  }
  if (count > 0) p1 = found[0];
  if (count > 1) p2 = found[1];
  return count > 0;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGeCurve3dImpl& curve1, const OdGeCurve3dImpl& curve2, double radius,
                                          double& param1, double& param2, bool& success)
{
  success = false;
  // Both curves have to be circular arcs, which also makes the casts below valid. The negated
  // comparison rejects a NaN radius as well. On failure this arc and both parameters keep their
  // values.
  if (!curve1.isKindOf(OdGe::kCircArc3d) || !curve2.isKindOf(OdGe::kCircArc3d) || !(radius > 0.0)) return *this;
  const OdGeCircArc3dImpl& a = static_cast<const OdGeCircArc3dImpl&>(curve1);
  const OdGeCircArc3dImpl& b = static_cast<const OdGeCircArc3dImpl&>(curve2);
  const OdGeTolerance& tol = odGeDefaultTolerance;
  const OdGeVector3d n = a.m_normal.normal();
  // Both arcs have to lie in one plane; opposite normals are accepted.
  if (!n.isParallelTo(b.m_normal, tol) || std::fabs((b.m_center - a.m_center).dotProduct(n)) > tol.equalPoint())
    return *this;
  // A plus sign looks for a circle touching the arc's circle from outside, a minus sign for one
  // inside it. For an arc of radius 5 and a wanted radius 2, the center is 7 or 3 away. The first
  // combination that works wins, so the order decides between several solutions.
  const int signs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (const auto& sign : signs) {
    const double d1 = a.m_radius + sign[0] * radius, d2 = b.m_radius + sign[1] * radius;
    if (d1 <= tol.equalPoint() || d2 <= tol.equalPoint()) continue;
    // Centers of the wanted circle: where the circles of radius d1 and d2 about the two centers meet.
    OdGeCircArc3dImpl ring1, ring2;
    // The rings are full circles, so their intersection loses no center to a sweep test.
    ring1.set(a.m_center, n, d1);
    ring2.set(b.m_center, n, d2);
    int count = 0;
    OdGePoint3d centers[2];
    if (!ring1.intersectWith(ring2, count, centers[0], centers[1], tol)) continue;
    for (int i = 0; i < count; ++i) {
      const OdGePoint3d& c = centers[i];
      // The touching point lies on the ray from the arc's center through the new center, at the
      // arc's own radius. That holds for both signs because d1 and d2 are positive.
      const OdGePoint3d t1 = a.m_center + (c - a.m_center).normal() * a.m_radius;
      const OdGePoint3d t2 = b.m_center + (c - b.m_center).normal() * b.m_radius;
      double u1 = 0, u2 = 0;
      // The touching points have to lie on the arcs themselves, not just on their full circles;
      // isOn also supplies the parameters to return.
      if (!a.isOn(t1, u1, tol) || !b.isOn(t2, u2, tol)) continue;
      const OdGeVector3d ref = (t1 - c).normal(), to = (t2 - c).normal();
      double sweep = std::atan2(ref.crossProduct(to).dotProduct(n), ref.dotProduct(to));
      OdGeVector3d normal = n;
      // atan2 gives the shorter way from t1 to t2. A sweep of -pi/2 about n is stored as pi/2
      // about -n, so the new arc always runs from the first curve to the second with a sweep that
      // is not negative.
      if (sweep < 0) normal = -n, sweep = -sweep;
      set(c, normal, ref, radius, 0.0, sweep);
      param1 = u1;
      param2 = u2;
      success = true;
      return *this;
    }
  }
  return *this;
}

bool OdGeEllipArc3dImpl::area(double startParam, double endParam, double& value, const OdGeTolerance&) const
{
  const double d = endParam - startParam;
  if (std::fabs(d) > 6.283185307179586) return false;
  // This is the area between the arc and its chord, not the sector. Half a turn gives pi/2 * a * b
  // and a full turn pi * a * b; a falling parameter range gives a negative value.
  value = (d - std::sin(d)) / 2 * m_majorRadius * m_minorRadius;
  return true;
}

double OdGeEllipArc3dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  // The dot product of the axes is passed along because the semi-axes need not be perpendicular,
  // and the radii alone would then not fix the shape.
  return odGeEllipseArcLength(m_majorRadius, m_minorRadius, m_majorAxis.dotProduct(m_minorAxis),
                              fromParam, toParam);
}
