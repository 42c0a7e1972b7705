// OdGeEllipCylinderImpl: evaluation, parameters, projection and line intersection.
#include "geometry/impl/OdGeEllipCylinderImpl.h"
#include "geometry/OdGeAngleTurns.h"
#include "geometry/impl/OdGeArc3dImpl.h"
#include "geometry/impl/OdGeCylinderImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include <memory>

// Evaluates an elliptic cylinder, finds the parameters of points and intersects it with lines.
// Parameters are a height along the axis and an angle on the base ellipse; paramOf() splits a
// point into the two, and project() feeds them back to evalPoint(). Line intersection borrows the
// circular cylinder: the line is mapped into a frame where the section is a unit circle, and the
// hits are mapped back and filtered by angle.
OdGeEllipCylinderImpl::OdGeEllipCylinderImpl()
  : m_minor(2), m_major(2), m_startAngle(-M_PI), m_endAngle(M_PI), m_axis(0, 1, 0), m_majorAxis(1, 0, 0)
{
}

OdGeEllipCylinderImpl::~OdGeEllipCylinderImpl() = default;

bool OdGeEllipCylinderImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kEllipCylinder || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeEllipCylinderImpl::type() const { return OdGe::kEllipCylinder; }
OdGeEntity3dImpl* OdGeEllipCylinderImpl::copy() const { return new OdGeEllipCylinderImpl(*this); }

OdGePoint2d OdGeEllipCylinderImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double u = (point - m_origin).dotProduct(m_axis);
  // Sliding the point along the axis into the base plane lets the angle be read from the base
  // ellipse at any height.
  const OdGePoint3d inPlane = point - m_axis * u;
  // A point on the axis has no angle, so 0 is chosen.
  if (inPlane.isEqualTo(m_origin)) return OdGePoint2d(u, 0.0);
  OdGeEllipArc3dImpl base;
  base.set(m_origin, m_majorAxis, minorAxis(), std::abs(m_major), m_minor);
  double v = base.paramOf(inPlane, tol);
  v = odGeRaiseByTurns(odGeLowerByTurns(v, M_PI), -M_PI);
  return OdGePoint2d(u, v);
}

void OdGeEllipCylinderImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  intervalU = m_height;
  intervalV = OdGeInterval(m_startAngle, m_endAngle, 1e-12);
}

bool OdGeEllipCylinderImpl::isClosedInU(const OdGeTolerance&) const { return false; }

bool OdGeEllipCylinderImpl::isClosedInV(const OdGeTolerance&) const
{
  // The slack accepts a full turn whose end angles carry rounding errors.
  return m_endAngle - m_startAngle - 6.283185307179586 >= -1e-10;
}

OdGePoint3d OdGeEllipCylinderImpl::evalPoint(const OdGePoint2d& param) const
{
  // Only the size of m_major matters for position.
  return m_origin + m_axis * param.x + m_majorAxis * (std::abs(m_major) * std::cos(param.y)) +
         minorAxis() * (m_minor * std::sin(param.y));
}

OdGePoint3d OdGeEllipCylinderImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                             OdGeVector3d& normal) const
{
  // No derivatives are supplied, whatever order is asked for.
  derivatives.clear();
  const OdGePoint3d p = evalPoint(param);
  normal = p - (m_origin + m_axis * param.x);
  if (!isOuterNormal()) normal = -normal;
  int status;
  normal.normalize(odGeZeroTolerance, status);
  return p;
}

bool OdGeEllipCylinderImpl::project(const OdGePoint3d& point, OdGePoint3d& projection) const
{
  const OdGePoint2d uv = paramOf(point, odGeDefaultTolerance);
  // Heights outside the interval fail and leave projection untouched, while the angle range is not
  // checked. A point on the axis gets angle 0 and so lands on the major axis side.
  if (!m_height.contains(uv.x)) return false;
  projection = evalPoint(uv);
  return true;
}

void OdGeEllipCylinderImpl::setAngles(double a, double b)
{
  // The angles may come in either order: pi and 0 are stored as 0 and pi.
  m_startAngle = a < b ? a : b;
  m_endAngle = a < b ? b : a;
}

void OdGeEllipCylinderImpl::setHeight(const OdGeInterval& height)
{
  m_height = height;
  // Reversed bounds such as 5 and 2 become 2 and 5; intervals open at an end are taken as given.
  if (height.isBounded() && height.upperBound() < height.lowerBound())
    m_height.set(height.upperBound(), height.lowerBound());
}

OdGeEllipCylinderImpl& OdGeEllipCylinderImpl::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                                  const OdGeVector3d& axis, const OdGeVector3d& majorAxis,
                                                  const OdGeInterval& height, double startAngle, double endAngle)
{
  m_origin = origin;
  m_minor = std::abs(minorRadius);
  setMajorRadius(majorRadius);
  setHeight(height);
  setAngles(startAngle, endAngle);
  m_majorAxis = majorAxis.normal(odGeDefaultTolerance);
  // The major axis must be normalized by now, since the axis is bent to fit it: major (1, 0, 0)
  // with axis (1, 2, 0) gives (0, 1, 0).
  if (axis.isParallelTo(m_majorAxis))
    m_axis = m_majorAxis.perpVector();
  else
    m_axis = m_majorAxis.crossProduct(axis).crossProduct(m_majorAxis).normal(odGeDefaultTolerance);
  return *this;
}

OdGeEllipCylinderImpl& OdGeEllipCylinderImpl::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                                  const OdGeVector3d& axis)
{
  // Without further arguments the cylinder has unbounded height and a full turn.
  return set(minorRadius, majorRadius, origin, axis, axis.perpVector(), OdGeInterval(1e-12), -M_PI, M_PI);
}

bool OdGeEllipCylinderImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1,
                                          OdGePoint3d& p2, const OdGeTolerance& tol) const
{
  count = 0;
  // The points are reset even when nothing is hit.
  p1 = p2 = OdGePoint3d();
  OdGeMatrix3d frame;
  // Scaling the cross axes by the radii makes the section a unit circle: with major radius 4,
  // local x = 1 is 4 away from the axis. The third axis stays of unit length, so m_height holds in
  // this frame too. Both radii must be nonzero for the inverse to exist, and a negative m_major
  // merely mirrors the circle onto itself.
  frame.setCoordSystem(m_origin, m_majorAxis * m_major, m_axis.crossProduct(m_majorAxis) * m_minor, m_axis);
  // A copy is transformed, so the caller's line does not change.
  std::unique_ptr<OdGeEntity3dImpl> local(line.copy());
  if (!local) return false;
  local->transformBy(frame.inverse());
  OdGeCylinderImpl unit;
  unit.m_radius = 0;
  // The helper covers the full turn; the real angle range is applied to the hits afterwards.
  unit.set(1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, m_height, -M_PI, M_PI);
  int found = 0;
  OdGePoint3d a, b;
  unit.intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(local.get()), found, a, b, tol);
  OdGeInterval angles(m_startAngle, m_endAngle, 1e-12);
  // The full range is opened up so that rounding at the seam, where -pi and pi meet, cannot reject
  // a hit.
  if (m_startAngle == -M_PI && m_endAngle == M_PI) angles.set();
  for (int k = 0; k < found; ++k) {
    const OdGePoint3d p = frame * (k == 0 ? a : b);
    // Rejected hits are skipped without leaving a gap: if only the second one passes, it goes into
    // p1.
    if (!angles.contains(paramOf(p, odGeDefaultTolerance).y)) continue;
    (count == 0 ? p1 : p2) = p;
    ++count;
  }
  return count > 0;
}
