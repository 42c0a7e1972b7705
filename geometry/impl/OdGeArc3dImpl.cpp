// Circular and elliptic arc implementations: evaluation, parameters, tangents and extreme points.
#include "geometry/impl/OdGeArc3dImpl.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include <algorithm>
#include <cmath>

static const double kTwoPi = 6.283185307179586;

// The angle moved into [start, start + 2 pi).
static double intoTurn(double angle, double start)
{
  double a = std::fmod(angle - start, kTwoPi);
  if (a < 0) a += kTwoPi;
  return start + a;
}

// Parameter of the point of [lo, hi] closest to p on a curve given by eval, by sampling then
// golden-section refinement of the best sample's neighbourhood.
template <class Eval>
static double closestParam(const Eval& eval, double lo, double hi, const OdGePoint3d& p)
{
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
  double a = std::max(lo, best - (hi - lo) / samples), b = std::min(hi, best + (hi - lo) / samples);
  const double g = 0.6180339887498949;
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
  OdGeVector3d major = m * (m_majorAxis * m_majorRadius);
  OdGeVector3d minor = m * (m_minorAxis * m_minorRadius);
  m_center.transformBy(m);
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
  return m_center + m_majorAxis * (std::cos(t) * m_majorRadius) + m_minorAxis * (std::sin(t) * m_minorRadius);
}

OdGePoint3d OdGeEllipArc3dImpl::evalPoint(double t, int numDeriv, OdGeVector3dArray& derivatives) const
{
  derivatives.clear();
  const OdGeVector3d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  for (int k = 1; k <= numDeriv; ++k) {
    // d^k/dt^k of (cos t, sin t) is (cos(t + k pi/2), sin(t + k pi/2)).
    const double s = t + k * M_PI / 2;
    derivatives.append(a * std::cos(s) + b * std::sin(s));
  }
  return evalPoint(t);
}

double OdGeEllipArc3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  const OdGeVector3d d = point - m_center;
  const double x = m_majorRadius != 0 ? d.dotProduct(m_majorAxis) / m_majorRadius : 0.0;
  const double y = m_minorRadius != 0 ? d.dotProduct(m_minorAxis) / m_minorRadius : 0.0;
  return intoTurn(std::atan2(y, x), m_startAngle);
}

OdGePoint3d OdGeEllipArc3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance&) const
{
  const double lo = m_sweep >= 0 ? m_startAngle : m_startAngle + m_sweep;
  const double hi = m_sweep >= 0 ? m_startAngle + m_sweep : m_startAngle;
  return evalPoint(closestParam([this](double t) { return evalPoint(t); }, lo, hi, point));
}

bool OdGeEllipArc3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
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
  const double r = std::max(std::fabs(m_majorRadius), std::fabs(m_minorRadius));
  // Chord deviation r (1 - cos(step / 2)) <= approxEps.
  double step = M_PI / 8;
  if (approxEps > 0 && r > approxEps) step = std::min(step, 2.0 * std::acos(1.0 - approxEps / r));
  int count = int(std::ceil(std::fabs(toParam - fromParam) / step));
  if (count < 1) count = 1;
  if (count > 10000) count = 10000;
  for (int i = 0; i <= count; ++i) {
    const double t = fromParam + (toParam - fromParam) * i / count;
    points.append(evalPoint(t));
    if (params) params->append(t);
  }
}

void OdGeEllipArc3dImpl::getPlane(OdGePlane& plane) const
{
  plane.set(m_center, m_majorAxis, m_minorAxis);
}

bool OdGeEllipArc3dImpl::isCircular(const OdGeTolerance& tol) const
{
  return std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol.equalVector() &&
         std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

bool OdGeEllipArc3dImpl::isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  if (point.isEqualTo(m_center, tol)) return true;
  OdGePlane plane;
  getPlane(plane);
  if (!plane.isOn(point, tol)) return false;
  const OdGePoint3d onEllipse = evalPoint(paramOf(point, tol));
  return point.distanceTo(m_center) < onEllipse.distanceTo(m_center) + tol.equalPoint();
}

OdGeVector3d OdGeEllipArc3dImpl::normal() const
{
  const OdGeVector3d n = m_majorAxis.crossProduct(m_minorAxis);
  if (n.isZeroLength(odGeDefaultTolerance)) return m_majorAxis.perpVector();
  return n.normal(odGeDefaultTolerance);
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
  m_majorAxis = majorAxis.normal(odGeDefaultTolerance);
  m_minorAxis = minorAxis.normal(odGeDefaultTolerance);
  return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setAngles(double start, double end)
{
  m_startAngle = start;
  while (end < start) end += kTwoPi;
  m_sweep = end - start;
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
  m_sweep = kTwoPi;
  return *this;
}

OdGeVector3d OdGeEllipArc3dImpl::tangentAtAngle(double t) const
{
  const OdGeVector3d v = m_majorAxis * (-std::sin(t) * m_majorRadius) + m_minorAxis * (std::cos(t) * m_minorRadius);
  return v.normal(odGeDefaultTolerance);
}

// Inside the sweep, measured from the start in the sweep's direction.
static bool inSweep(double t, double start, double sweep)
{
  if (std::fabs(sweep) >= kTwoPi - 1e-12) return true;
  const double lo = sweep >= 0 ? start : start + sweep;
  return intoTurn(t, lo) - lo <= std::fabs(sweep) + 1e-12;
}

int OdGeEllipArc3dImpl::getParamsOfTangentsParallelTo(const OdGeVector3d& direction, OdGeDoubleArray& params) const
{
  // Tangent (-a sin t, b cos t) in the axis frame is parallel to (p, q) when
  // -a sin t * q - b cos t * p = 0, i.e. tan t = -(b p) / (a q).
  const double p = direction.dotProduct(m_majorAxis), q = direction.dotProduct(m_minorAxis);
  if (std::fabs(p) <= 1e-10 && std::fabs(q) <= 1e-10) return eDegenerateGeometry;
  const double t = std::atan2(-m_minorRadius * p, m_majorRadius * q);
  for (double c : {t, t + M_PI}) {
    const double a = intoTurn(c, m_sweep >= 0 ? m_startAngle : m_startAngle + m_sweep);
    if (inSweep(a, m_startAngle, m_sweep)) params.append(a);
  }
  return 0;
}

int OdGeEllipArc3dImpl::getParamsOfTangentsParallelTo(const OdGePlanarEnt& plane, OdGeDoubleArray& params) const
{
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
    getParamsOfTangentsParallelTo(OdGePlane::kXYPlane, params);
    getParamsOfTangentsParallelTo(OdGePlane::kYZPlane, params);
    getParamsOfTangentsParallelTo(OdGePlane::kZXPlane, params);
  }
  if (std::fabs(m_sweep) < kTwoPi) {
    params.append(m_startAngle);
    params.append(m_startAngle + m_sweep);
  }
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
  return intoTurn(std::atan2(d.dotProduct(y), d.dotProduct(m_refVec)), m_startAngle);
}

OdGePoint3d OdGeCircArc3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double t = paramOf(point, tol);
  if (inSweep(t, m_startAngle, m_sweep) && !(point - m_center).orthoProject(m_normal).isZeroLength()) return evalPoint(t);
  const OdGePoint3d a = evalPoint(m_startAngle), b = evalPoint(m_startAngle + m_sweep);
  if (std::fabs(m_sweep) >= kTwoPi) return a;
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
  if (m_radius == 0.0) return datum;
  return forward ? datum + length / std::fabs(m_radius) : datum - length / std::fabs(m_radius);
}

OdGeCurve3dImpl& OdGeCircArc3dImpl::reverseParam()
{
  const OdGePoint3d end = evalPoint(m_startAngle + m_sweep);
  m_normal = -m_normal;
  if (!(end - m_center).isZeroLength(odGeZeroTolerance)) m_refVec = (end - m_center).normal(odGeZeroTolerance);
  m_startAngle = 0.0;
  return *this;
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

bool OdGeCircArc3dImpl::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol, int& status) const
{
  const double d = point.distanceTo(m_center);
  if (std::fabs(d - m_radius) > tol.equalPoint()) {
    status = d < m_radius ? 11 : 9;
    return false;
  }
  OdGeVector3d dir = point - m_center;
  dir.rotateBy(M_PI / 2, m_normal);
  line.set(point, dir);
  status = 10;
  return true;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setAngles(double start, double end)
{
  m_startAngle = start;
  m_sweep = start > end ? end + kTwoPi - start : end - start;
  return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  m_center = center;
  m_normal = normal.normal(odGeDefaultTolerance);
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
  if (n.length() <= 1e-10) {
    status = 8;
    return *this;
  }
  status = 0;
  const OdGeVector3d a = p1 - p3, b = p2 - p3;
  const OdGeVector3d axb = a.crossProduct(b);
  const OdGeVector3d toCenter = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / (2.0 * axb.lengthSqrd());
  m_center = p3 + toCenter;
  m_normal = n.normal(odGeDefaultTolerance);
  m_radius = toCenter.length();
  m_refVec = (p1 - m_center).normal(odGeDefaultTolerance);
  m_startAngle = 0;
  m_sweep = intoTurn(paramOf(p3, odGeDefaultTolerance), 0.0);
  return *this;
}

OdGeEllipArc3dImpl OdGeCircArc3dImpl::toEllipse() const
{
  OdGeEllipArc3dImpl e;
  e.m_center = m_center;
  e.m_majorAxis = m_refVec.normal(odGeZeroTolerance);
  e.m_minorAxis = m_normal.crossProduct(m_refVec);
  e.m_majorRadius = e.m_minorRadius = m_radius;
  e.m_startAngle = m_startAngle;
  e.m_sweep = m_sweep;
  return e;
}

void OdGeCircArc3dImpl::getExtremePoints(OdGePoint3dArray& points) const
{
  if (std::fabs(m_radius) <= 1e-10) {
    points.append(m_center);
    return;
  }
  toEllipse().getExtremePoints(points);
}
