// OdGeCylinderImpl: evaluation, parameters, projection and line intersection of cylinders.
#include "geometry/impl/OdGeCylinderImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include <cmath>

// Models a circular cylinder in a frame of axis, reference direction and origin. A surface
// parameter is a pair: u is the height divided by the absolute radius, v the angle about the axis
// from the reference direction. evalPoint and paramOf convert between such pairs and points, and
// both rely on set having made the two directions perpendicular. The line intersection works in
// the same frame and filters its candidates through paramOf.
OdGeCylinderImpl::OdGeCylinderImpl()
  : m_radius(2), m_startAngle(-M_PI), m_endAngle(M_PI), m_axis(0, 1, 0), m_ref(1, 0, 0)
{
}

OdGeCylinderImpl::~OdGeCylinderImpl() = default;

bool OdGeCylinderImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kCylinder || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeCylinderImpl::type() const
{
  return OdGe::kCylinder;
}

OdGeEntity3dImpl* OdGeCylinderImpl::copy() const
{
  // The caller owns the new object.
  return new OdGeCylinderImpl(*this);
}

// The matching type is what makes the cast valid. Radii are compared with their sign, so 2 and -2
// differ, and angle ranges by their bounds, so 0..2 pi and -pi..pi differ although both are full
// turns.
bool OdGeCylinderImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeCylinderImpl& c = *static_cast<const OdGeCylinderImpl*>(other);
  const double t = tol.equalPoint();
  return std::fabs(m_radius - c.m_radius) <= t && std::fabs(m_startAngle - c.m_startAngle) <= t &&
         std::fabs(m_endAngle - c.m_endAngle) <= t &&
         std::fabs(m_height.lowerBound() - c.m_height.lowerBound()) <= t &&
         std::fabs(m_height.upperBound() - c.m_height.upperBound()) <= t && m_axis.isEqualTo(c.m_axis) &&
         m_ref.isEqualTo(c.m_ref) && m_origin.isEqualTo(c.m_origin);
}

// Splits the offset from the origin into a height and a radial part. With origin 0, axis (0,1,0),
// ref (1,0,0) and radius 2, the point (0,6,-2) has height 6 and radial part (0,0,-2), giving u = 3
// and v = pi/2.
OdGePoint2d OdGeCylinderImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  const OdGeVector3d d = point - m_origin;
  const double h = d.dotProduct(m_axis);
  const OdGeVector3d c = d - m_axis * h;
  const double l = c.length();
  double v = 0.0;
  // A point on the axis has no radial direction; it keeps v = 0 and the division by zero is
  // avoided.
  if (l > 0.0) {
    const double k = m_ref.dotProduct(c) / l;
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
    v = k > 1 ? 0.0 : (k < -1 ? M_PI : std::acos(k));
    // acos cannot tell the two half turns apart; the sign of the triple product does. The next
    // step folds the angle into -pi..pi.
    if (m_ref.crossProduct(c).dotProduct(m_axis) < -1e-10) v = 2 * M_PI - v;
    if (v > M_PI) v -= 2 * M_PI;
  }
  return OdGePoint2d(h / std::abs(m_radius), v);
}

// Heights are stored as lengths, so they are divided by the radius to match u: 0..6 with radius 2
// becomes 0..3.
void OdGeCylinderImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  const double r = std::abs(m_radius);
  if (m_height.isBounded())
    intervalU = OdGeInterval(m_height.lowerBound() / r, m_height.upperBound() / r, 1e-12);
  else
    intervalU = OdGeInterval(1e-12);
  intervalV = OdGeInterval(m_startAngle, m_endAngle, 1e-12);
}

bool OdGeCylinderImpl::isClosedInU(const OdGeTolerance&) const
{
  return false;
}

bool OdGeCylinderImpl::isClosedInV(const OdGeTolerance&) const
{
  return isClosed();
}

OdGePoint3d OdGeCylinderImpl::evalPoint(const OdGePoint2d& param) const
{
  const OdGeVector3d y = m_axis.crossProduct(m_ref);
  return m_origin + (m_axis * param.x + m_ref * std::cos(param.y) + y * std::sin(param.y)) * std::abs(m_radius);
}

OdGePoint3d OdGeCylinderImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray&, OdGeVector3d& normal) const
{
  const OdGeVector3d y = m_axis.crossProduct(m_ref);
  normal = m_ref * std::cos(param.y) + y * std::sin(param.y);
  if (!isOuterNormal()) normal = -normal;
  int status;
  normal.normalize(odGeZeroTolerance, status);
  return evalPoint(param);
}

// Moves the point radially onto the surface at its own height; the angle range is not tested. A
// height outside the interval or a point on the axis gives false and leaves projection unchanged.
bool OdGeCylinderImpl::project(const OdGePoint3d& point, OdGePoint3d& projection) const
{
  const OdGeVector3d d = point - m_origin;
  const double h = d.dotProduct(m_axis);
  if (!m_height.contains(h)) return false;
  OdGeVector3d w = d - m_axis * h;
  if (w.isZeroLength()) return false;
  w.normalize();
  projection = m_origin + m_axis * h + w * std::abs(m_radius);
  return true;
}

// The sign comes from the present radius, not from r: with -2 stored, setting 5 gives -5.
void OdGeCylinderImpl::setRadius(double r)
{
  m_radius = m_radius < 0 ? -std::abs(r) : std::abs(r);
}

void OdGeCylinderImpl::setAngles(double a, double b)
{
  m_startAngle = a < b ? a : b;
  m_endAngle = a < b ? b : a;
}

void OdGeCylinderImpl::setHeight(const OdGeInterval& height)
{
  m_height = height;
  if (height.isBounded() && height.upperBound() < height.lowerBound())
    m_height.set(height.upperBound(), height.lowerBound());
}

// The reference direction wins and the axis is bent to be perpendicular to it: ref (1,0,0) with
// axis (1,1,0) gives the axis (0,1,0). m_ref must therefore be set first.
OdGeCylinderImpl& OdGeCylinderImpl::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis,
                                        const OdGeVector3d& ref, const OdGeInterval& height, double startAngle,
                                        double endAngle)
{
  m_origin = origin;
  setRadius(radius);
  setHeight(height);
  setAngles(startAngle, endAngle);
  m_ref = ref.normal(odGeDefaultTolerance);
  // Parallel directions would make the cross product zero, with nothing to normalise.
  if (axis.isParallelTo(m_ref))
    m_axis = m_ref.perpVector();
  else
    m_axis = m_ref.crossProduct(axis).crossProduct(m_ref).normal(odGeDefaultTolerance);
  return *this;
}

OdGeCylinderImpl& OdGeCylinderImpl::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis)
{
  return set(radius, origin, axis, axis.perpVector(), OdGeInterval(1e-12), -M_PI, M_PI);
}

bool OdGeCylinderImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                     const OdGeTolerance& tol) const
{
  count = 0;
  p1 = p2 = OdGePoint3d();
  const double t1 = tol.equalVector(), t2 = tol.equalPoint();
  const OdGeVector3d X = m_ref, Y = m_axis.crossProduct(m_ref).normal(), Z = m_axis;
  const OdGeVector3d D = line.m_direction;
  const OdGeVector3d local(D.dotProduct(X), D.dotProduct(Y), D.dotProduct(Z));
  // The line's direction may have any length; w turns distances along the unit direction m back
  // into multiples of D.
  const double w = 1.0 / local.length();
  const OdGeVector3d m = local.normal();
  const OdGePoint3d L = line.pointOnLine();
  const OdGeVector3d rel = L - m_origin;
  const double x0 = rel.dotProduct(X), y0 = rel.dotProduct(Y), z0 = rel.dotProduct(Z);
  const double r2 = m_radius * m_radius;
  OdGeInterval angles(m_startAngle, m_endAngle, 1e-12);
  // A full turn has no angular limits, so hits at the seam are not lost to rounding.
  if (m_startAngle == -M_PI && m_endAngle == M_PI) angles.set();
  auto store = [&](const OdGePoint3d& p) { (count == 0 ? p1 : p2) = p; ++count; };
  auto accept = [&](const OdGePoint3d& p) {
    const OdGePoint2d uv = paramOf(p, tol);
    return m_height.contains(uv.x * radius()) && angles.contains(uv.y) && line.isOn(p, tol);
  };
  // Parallel to the axis, N below would approach zero. Such a line meets the surface only by lying
  // in it, and the points reported are those at the two height bounds.
  if (std::fabs(m.z) >= 1 - t1) {
    if (!(x0 * x0 + y0 * y0 == r2 && m_height.isBounded())) return false;
    for (double h : {m_height.lowerBound(), m_height.upperBound()}) {
      const OdGePoint3d p = L + D * ((h - z0) * w / m.z);
      if (!angles.contains(paramOf(p, tol).y)) return count > 0;
      if (line.isOn(p, tol)) store(p);
    }
    return count > 0;
  }
  // Half-coefficient form of the quadratic for distance s from the axis. With radius 2, m =
  // (1,0,0) and start (-5,0), N = 1, B = -5 and disc = 4, so s is 3 or 7 and x is -2 or 2.
  const double N = m.x * m.x + m.y * m.y, B = m.x * x0 + m.y * y0;
  const double disc = B * B - N * (x0 * x0 + y0 * y0 - r2);
  if (disc < -t2) return false;
  if (disc > t2) {
    for (double s : {w * (-std::sqrt(disc) - B) / N, w * (std::sqrt(disc) - B) / N}) {
      const OdGePoint3d p = L + D * s;
      if (accept(p)) store(p);
    }
  } else {
    // A discriminant within the tolerance of zero counts as touching, with one point at the line's
    // closest approach to the axis.
    const OdGePoint3d p = L - D * (B * w / N);
    if (accept(p)) store(p);
  }
  return count > 0;
}
