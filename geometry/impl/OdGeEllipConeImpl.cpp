// OdGeEllipConeImpl: evaluation, parameters, normals and projection of elliptical cones.
#include "geometry/impl/OdGeEllipConeImpl.h"
#include "geometry/OdGeAngleTurns.h"
#include "geometry/impl/OdGeArc3dImpl.h"

// Computes points, parameters, normals and projections on a cone whose elliptic section changes
// size linearly with height until it vanishes at the apex. The apex is not stored: apex() derives
// it from the base, axis, major radius, sine and cosine, and normals, projection and the height
// limits all depend on it. For that reason set() fills those fields before it calls setHeight().
// Angles are found by handing the point to a temporary ellipse at the base.
OdGeEllipConeImpl::OdGeEllipConeImpl()
{
  set(std::cos(M_PI / 4), -std::sin(M_PI / 4), OdGePoint3d::kOrigin, 1.0, 1.0, OdGeVector3d(0, 1, 0));
}

OdGeEllipConeImpl::~OdGeEllipConeImpl() = default;

bool OdGeEllipConeImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kEllipCone || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeEllipConeImpl::type() const { return OdGe::kEllipCone; }
OdGeEntity3dImpl* OdGeEllipConeImpl::copy() const { return new OdGeEllipConeImpl(*this); }

OdGePoint2d OdGeEllipConeImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double u = (point - m_base).dotProduct(m_axis);
  // The base center has no angle, so 0 is chosen.
  if (point.isEqualTo(m_base)) return OdGePoint2d(u, 0.0);
  // The sections all share the ratio m_minor / m_major, so an angle on the base ellipse serves
  // other heights on the same side of the apex.
  OdGeEllipArc3dImpl base;
  base.set(m_base, m_majorAxis, minorAxis(), m_major, m_minor);
  double v = base.paramOf(point, tol);
  v = odGeRaiseByTurns(odGeLowerByTurns(v, M_PI), -M_PI);
  return OdGePoint2d(u, v);
}

void OdGeEllipConeImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  intervalU = m_height;
  intervalV = OdGeInterval(m_startAngle, m_endAngle, 1e-12);
}

bool OdGeEllipConeImpl::isClosedInU(const OdGeTolerance&) const { return false; }
bool OdGeEllipConeImpl::isClosedInV(const OdGeTolerance&) const { return isClosed(); }

OdGePoint3d OdGeEllipConeImpl::evalPoint(const OdGePoint2d& param) const
{
  // With major radius 3, sine -0.6 and cosine 0.8, height 2 gives a = 3 - 1.5 = 1.5. The cosine
  // enters by size only, since its sign is used for orientation.
  const double a = m_major + param.x * m_sin / std::fabs(m_cos);
  const OdGePoint3d onAxis = m_base + m_axis * param.x;
  if (std::fabs(a) <= 1e-10) return onAxis;
  // Needs a nonzero major radius.
  const double b = a * m_minor / m_major;
  return onAxis + m_majorAxis * (a * std::cos(param.y)) + minorAxis() * (b * std::sin(param.y));
}

OdGePoint3d OdGeEllipConeImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                         OdGeVector3d& normal) const
{
  derivatives.clear();
  const OdGePoint3d p = evalPoint(param);
  const OdGePoint3d top = apex();
  // The apex has no single normal, so the axis stands in.
  if (p.isEqualTo(top)) {
    normal = m_axis;
    return p;
  }
  // With the apex at (0, 0, 4), the base center at the origin and p = (3, 0, 0), the first product
  // is (0, 12, 0) and the second (48, 0, 36), pointing away from the axis.
  normal = (p - top).crossProduct(m_base - top).crossProduct(top - p);
  if (!isOuterNormal()) normal = -normal;
  int status;
  normal.normalize(odGeZeroTolerance, status);
  return p;
}

// The result is not limited to the height interval or the angle range.
bool OdGeEllipConeImpl::project(const OdGePoint3d& point, OdGePoint3d& projection) const
{
  const OdGePoint3d top = apex();
  if (point.isEqualTo(top)) {
    projection = point;
    return true;
  }
  const OdGeVector3d d = point - top;
  OdGeVector3d w = d - m_axis * d.dotProduct(m_axis);
  // A point on the axis favors no direction around it, so there is no answer and projection is
  // left alone.
  if (w.isZeroLength()) return false;
  w.normalize();
  // This is the opposite of minorAxis(), which does no harm because l is used both to measure k
  // and to build the rim point.
  const OdGeVector3d l = m_majorAxis.crossProduct(m_axis).normal();
  double g = w.dotProduct(m_majorAxis), k = w.dotProduct(l);
  // A point on the far nappe (beyond the apex from the base) takes the rim point opposite it.
  if (m_axis.dotProduct(d) * m_axis.dotProduct(m_base - top) < 0) {
    g = -g;
    k = -k;
  }
  const OdGePoint3d rim = m_base + m_majorAxis * (m_major * g) + l * (m_minor * k);
  const OdGeVector3d c = (rim - top).normal();
  // Foot of the perpendicular from the point to the line through the apex and the rim point.
  projection = top + c * c.dotProduct(d);
  return true;
}

void OdGeEllipConeImpl::setAngles(double a, double b)
{
  // Keeps start <= end, which isClosed() and getEnvelope() rely on.
  m_startAngle = a < b ? a : b;
  m_endAngle = a < b ? b : a;
}

void OdGeEllipConeImpl::setHeight(const OdGeInterval& height)
{
  const OdGeVector3d toApex = apex() - m_base;
  // Signed height of the apex, negative when it lies against the axis direction.
  const double h = toApex.isCodirectionalTo(m_axis) ? toApex.length() : -toApex.length();
  // An unbounded interval with exactly this tolerance stands for the whole stretch between base
  // and apex.
  if (!height.isBoundedAbove() && !height.isBoundedBelow() && height.tolerance() == 1e-12) {
    m_height = OdGeInterval(h < 0 ? h : 0.0, h < 0 ? 0.0 : h, 1e-12);
    return;
  }
  // Other intervals lacking a bound are ignored and the old height stays.
  if (!height.isBounded()) return;
  double lo = height.lowerBound(), hi = height.upperBound();
  // Cuts the interval at the apex but leaves the other side free. An apex at 4 turns [1, 6] into
  // [1, 4], and [5, 6] shrinks to the single height 4.
  if (h >= 0) {
    if (lo > h) lo = h;
    if (hi > h) hi = h;
  } else {
    if (lo < h) lo = h;
    if (hi < h) hi = h;
  }
  if (hi < lo) std::swap(lo, hi);
  m_height = OdGeInterval(lo, hi, height.tolerance());
}

void OdGeEllipConeImpl::setMinorRadius(double)
{
  notImplemented("OdGeEllipConeImpl::setMinorRadius");
}

void OdGeEllipConeImpl::setMajorRadius(double)
{
  notImplemented("OdGeEllipConeImpl::setMajorRadius");
}

OdGeEllipConeImpl& OdGeEllipConeImpl::set(double cosAngle, double sinAngle, const OdGePoint3d& base, double minorRadius,
                                          double majorRadius, const OdGeVector3d& axis, const OdGeVector3d& majorAxis,
                                          const OdGeInterval& height, double startAngle, double endAngle)
{
  m_cos = cosAngle;
  m_sin = sinAngle;
  m_base = base;
  m_minor = minorRadius;
  m_major = majorRadius;
  setAngles(startAngle, endAngle);
  m_majorAxis = majorAxis.normal(odGeDefaultTolerance);
  // The major axis is kept and the axis is adjusted to be perpendicular to it: major (1, 0, 0)
  // with axis (1, 0, 1) gives (0, 0, 1). Parallel inputs would give a zero product, so any
  // perpendicular is taken.
  if (axis.isParallelTo(m_majorAxis))
    m_axis = m_majorAxis.perpVector();
  else
    m_axis = m_majorAxis.crossProduct(axis).crossProduct(m_majorAxis).normal(odGeDefaultTolerance);
  setHeight(height);
  return *this;
}

OdGeEllipConeImpl& OdGeEllipConeImpl::set(double cosAngle, double sinAngle, const OdGePoint3d& base, double minorRadius,
                                          double majorRadius, const OdGeVector3d& axis)
{
  // sinAngle must not be zero. For the default cone the apex is at height 1, so the interval up to
  // about 1.414 is cut to end there.
  return set(cosAngle, sinAngle, base, minorRadius, majorRadius, axis, axis.perpVector(),
             OdGeInterval(0.0, 1.0 / std::fabs(sinAngle), 1e-12), -M_PI, M_PI);
}
