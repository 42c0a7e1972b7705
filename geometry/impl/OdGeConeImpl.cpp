// OdGeConeImpl: evaluation, parameters, normals and projection of circular cones.
#include "geometry/impl/OdGeConeImpl.h"
#include "geometry/OdGePlane.h"
#include <cmath>

// Describes a circular cone by a base circle, a unit axis and the cosine and sine of its half
// angle. At parameter u the radius is m_radius (1 + u sin) and the height along the axis is
// m_radius u cos, so the apex lies where u = -1 / sin; v is the angle about the axis from m_ref.
// evalPoint and paramOf convert between the two forms, while project works from the apex and base
// circle and ignores the height and angle limits. The short set form fills in defaults and passes
// them to the long one, which the constructor also reaches.
OdGeConeImpl::OdGeConeImpl()
{
  m_radius = 0;
  set(std::cos(M_PI / 4), -std::sin(M_PI / 4), OdGePoint3d::kOrigin, 2.0, OdGeVector3d(0, 1, 0));
}

OdGeConeImpl::~OdGeConeImpl() = default;

bool OdGeConeImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kCone || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeConeImpl::type() const
{
  return OdGe::kCone;
}

OdGeEntity3dImpl* OdGeConeImpl::copy() const
{
  return new OdGeConeImpl(*this);
}

bool OdGeConeImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeConeImpl& c = *static_cast<const OdGeConeImpl*>(other);
  // One tolerance serves lengths, angles and the sine and cosine alike. The fields are compared
  // directly, so the same surface with another reference direction is unequal.
  const double t = tol.equalPoint();
  return std::fabs(m_sin - c.m_sin) <= t && std::fabs(m_cos - c.m_cos) <= t && std::fabs(m_radius - c.m_radius) <= t &&
         std::fabs(m_startAngle - c.m_startAngle) <= t && std::fabs(m_endAngle - c.m_endAngle) <= t &&
         std::fabs(m_height.lowerBound() - c.m_height.lowerBound()) <= t &&
         std::fabs(m_height.upperBound() - c.m_height.upperBound()) <= t && m_axis.isEqualTo(c.m_axis, tol) &&
         m_ref.isEqualTo(c.m_ref, tol) && m_base.isEqualTo(c.m_base, tol);
}

OdGePoint2d OdGeConeImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double d = (point - m_base).dotProduct(m_axis);
  const double u = d / m_radius / m_cos;
  // The radius at this height as a fraction of the base radius. It is 0 at the apex, where every
  // angle fits and 0 is returned, and negative beyond it; dividing by it then turns q round to
  // agree with evalPoint.
  const double k = u * m_sin + 1.0;
  if (std::fabs(k) <= 1e-10) return OdGePoint2d(u, 0.0);
  const OdGeVector3d q = ((point - m_base) / m_radius - m_axis * (u * m_cos)) / k;
  if (q.isZeroLength(tol)) return OdGePoint2d(u, 0.0);
  double v = m_ref.angleTo(q, m_axis);
  // Moves the angle into the range around 0 that the default limits use: 3 pi / 2 becomes -pi / 2.
  if (v > M_PI) v -= 2 * M_PI;
  return OdGePoint2d(u, v);
}

void OdGeConeImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  const double a = m_height.lowerBound() / (m_radius * m_cos), b = m_height.upperBound() / (m_radius * m_cos);
  // A negative cosine reverses the order of the two bounds, so they are sorted.
  intervalU = OdGeInterval(a < b ? a : b, a < b ? b : a, 1e-12);
  intervalV = OdGeInterval(m_startAngle, m_endAngle, 1e-12);
}

bool OdGeConeImpl::isClosedInU(const OdGeTolerance&) const
{
  return false;
}

bool OdGeConeImpl::isClosedInV(const OdGeTolerance&) const
{
  return isClosed();
}

OdGePoint3d OdGeConeImpl::evalPoint(const OdGePoint2d& param) const
{
  const OdGeVector3d r = m_ref * std::cos(param.y) + m_axis.crossProduct(m_ref) * std::sin(param.y);
  // For radius 2, cosine 0.7071 and sine -0.7071, u = 0.7071 gives a radius of 1 at height 1.
  return m_base + (r * (1.0 + param.x * m_sin) + m_axis * (param.x * m_cos)) * m_radius;
}

OdGePoint3d OdGeConeImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                    OdGeVector3d& normal) const
{
  derivatives.clear();
  const OdGePoint3d p = evalPoint(param);
  const OdGePoint3d top = apex();
  // The rulings all meet at the apex and no single normal exists, so the axis stands in.
  if (p.isEqualTo(top)) {
    normal = m_axis;
    return p;
  }
  // The normal of the plane through the point, the apex and the base center, crossed with the ruling.
  const OdGeVector3d planeNormal = (p - top).crossProduct(m_base - top);
  normal = planeNormal.crossProduct(top - p);
  // On the base's side of the apex the vector points away from the axis before this step.
  if (!isOuterNormal()) normal = -normal;
  int status;
  normal.normalize(odGeZeroTolerance, status);
  return p;
}

bool OdGeConeImpl::project(const OdGePoint3d& point, OdGePoint3d& projection) const
{
  const OdGePoint3d top = apex();
  if (point.isEqualTo(top)) {
    projection = point;
    return true;
  }
  const OdGeVector3d d = point - top;
  OdGeVector3d w = d - m_axis * d.dotProduct(m_axis);
  // A point on the axis is equally near to a whole circle of rulings, so there is no single answer
  // and projection is not written.
  if (w.isZeroLength()) return false;
  w.normalize();
  const OdGeVector3d l = m_ref.crossProduct(m_axis);
  double g = w.dotProduct(m_ref), k = w.dotProduct(l);
  // A point on the far nappe (beyond the apex from the base) takes the rim point opposite it.
  if (m_axis.dotProduct(d) * m_axis.dotProduct(m_base - top) < 0) {
    g = -g;
    k = -k;
  }
  const OdGePoint3d rim = m_base + (m_ref * g + l * k) * m_radius;
  const OdGeVector3d c = (rim - top).normal();
  // The foot of the perpendicular on the ruling through rim. With the apex at (0, 2, 0), the base
  // at the origin and radius 2, the point (2, 2, 0) has rim (2, 0, 0) and projects to (1, 1, 0).
  projection = top + c * c.dotProduct(d);
  return true;
}

void OdGeConeImpl::setAngles(double a, double b)
{
  m_startAngle = a < b ? a : b;
  m_endAngle = a < b ? b : a;
}

void OdGeConeImpl::setHeight(const OdGeInterval& height)
{
  // Height of the apex above the base along the axis. It reads the radius, cosine and sine, so set
  // must store those before it calls setHeight.
  const double h = -(m_radius * m_cos / m_sin);
  // An unbounded interval with exactly this tolerance asks for the whole cone from base to apex.
  // Other intervals without two bounds leave the height unchanged.
  if (!height.isBoundedAbove() && !height.isBoundedBelow() && height.tolerance() == 1e-12) {
    m_height = OdGeInterval(h < 0 ? h : 0.0, h < 0 ? 0.0 : h, 1e-12);
    return;
  }
  if (!height.isBounded()) return;
  double lo = height.lowerBound(), hi = height.upperBound();
  // Bounds are held at the apex but may extend past the base on the other side: with the apex at
  // 2, -1 to 5 becomes -1 to 2.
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

OdGeConeImpl& OdGeConeImpl::set(double cosAngle, double sinAngle, const OdGePoint3d& base, double radius,
                                const OdGeVector3d& axis, const OdGeVector3d& ref, const OdGeInterval& height,
                                double startAngle, double endAngle)
{
  m_cos = cosAngle;
  m_sin = sinAngle;
  m_base = base;
  m_radius = std::fabs(radius);
  m_ref = ref.normal(odGeDefaultTolerance);
  // The reference direction wins: the axis loses its part along m_ref so that the two are
  // perpendicular, as evalPoint needs. With ref (1, 0, 0), axis (1, 1, 0) becomes (0, 1, 0). A
  // parallel axis would leave nothing, so a perpendicular is chosen.
  if (axis.isParallelTo(m_ref))
    m_axis = m_ref.perpVector();
  else
    m_axis = m_ref.crossProduct(axis).crossProduct(m_ref).normal(odGeDefaultTolerance);
  setHeight(height);
  setAngles(startAngle, endAngle);
  return *this;
}

OdGeConeImpl& OdGeConeImpl::set(double cosAngle, double sinAngle, const OdGePoint3d& base, double radius,
                                const OdGeVector3d& axis)
{
  // The interval's tolerance is what setHeight recognises as the request for full height; changing
  // it here would leave m_height unset by this call.
  return set(cosAngle, sinAngle, base, radius, axis, axis.perpVector(), OdGeInterval(1e-12), -M_PI, M_PI);
}

bool OdGeConeImpl::intersectWith(const OdGeLinearEnt3dImpl&, int&, OdGePoint3d&, OdGePoint3d&,
                                 const OdGeTolerance&) const
{
  notImplemented("OdGeConeImpl::intersectWith");
  return false;
}
