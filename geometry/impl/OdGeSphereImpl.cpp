// OdGeSphereImpl: evaluation, parameters, closure and line intersection of spheres.
#include "geometry/impl/OdGeSphereImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolynomial.h"
#include <cmath>

// Evaluates spheres and spherical patches, inverts points to latitude and longitude, and
// intersects them with linear entities. evalPoint and paramOf are inverses over one frame, made of
// the north axis, the reference axis and their cross product, so a change to one must be matched
// in the other. closestPointTo runs a point through paramOf and back through evalPoint, and
// distanceTo measures to that result. The stored radius may be negative: positions use its
// magnitude, while its sign, together with the reversed flag, decides which way the normal points.
OdGeSphereImpl::OdGeSphereImpl()
{
  set(1.0, OdGePoint3d::kOrigin);
}

OdGeSphereImpl::~OdGeSphereImpl() = default;

bool OdGeSphereImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kSphere || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeSphereImpl::type() const
{
  return OdGe::kSphere;
}

OdGeEntity3dImpl* OdGeSphereImpl::copy() const
{
  return new OdGeSphereImpl(*this);
}

// Compares the representation, not the set of points: two full spheres that coincide but have
// different reference axes are unequal. The type check has to precede the cast. Angle bounds are
// compared with the vector tolerance, lengths with the point tolerance.
bool OdGeSphereImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeSphereImpl& s = *static_cast<const OdGeSphereImpl*>(other);
  return std::fabs(m_radius - s.m_radius) <= tol.equalPoint() && m_center.isEqualTo(s.m_center, tol) &&
         m_north.isEqualTo(s.m_north, tol) && m_ref.isEqualTo(s.m_ref, tol) &&
         std::fabs(m_startU - s.m_startU) <= tol.equalVector() && std::fabs(m_endU - s.m_endU) <= tol.equalVector() &&
         std::fabs(m_startV - s.m_startV) <= tol.equalVector() && std::fabs(m_endV - s.m_endV) <= tol.equalVector();
}

// Valid for matrices that keep spheres round (rotation, uniform scaling, translation).
OdGeEntity3dImpl& OdGeSphereImpl::transformBy(const OdGeMatrix3d& m)
{
  // Scaling the axis by the radius lets one transformed vector deliver both results: radius 2
  // under a uniform scale of 3 gives a vector of length 6, which becomes the radius, and its
  // direction the new axis.
  OdGeVector3d north = m * (m_north * m_radius);
  m_center.transformBy(m);
  m_radius = north.normalizeGetLength();
  m_north = north;
  m_ref = (m * m_ref).normal(odGeDefaultTolerance);
  return *this;
}

bool OdGeSphereImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  // Tests against the whole sphere; the patch bounds play no part.
  return std::fabs(point.distanceTo(m_center) - std::fabs(m_radius)) <= tol.equalPoint();
}

OdGePoint2d OdGeSphereImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  // Only the direction from the center matters, so the point need not lie on the sphere.
  // Components 3 along the reference axis, 0 east and 4 north give u = atan2(4, 3), about 0.927,
  // and v = 0.
  const OdGeVector3d d = point - m_center;
  const OdGeVector3d east = m_north.crossProduct(m_ref);
  const double z = d.dotProduct(m_north);
  const double x = d.dotProduct(m_ref), y = d.dotProduct(east);
  return OdGePoint2d(std::atan2(z, std::hypot(x, y)), std::atan2(y, x));
}

OdGePoint3d OdGeSphereImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return evalPoint(paramOf(point, tol));
}

double OdGeSphereImpl::distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return point.distanceTo(closestPointTo(point, tol));
}

void OdGeSphereImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  intervalU.set(m_startU, m_endU);
  intervalV.set(m_startV, m_endV);
}

bool OdGeSphereImpl::isClosedInU(const OdGeTolerance& tol) const
{
  // Compares the two ends of the meridian at the start longitude. The default sphere runs from
  // pole to pole, two points a diameter apart, so it is open in u.
  return evalPoint(OdGePoint2d(m_startU, m_startV)).isEqualTo(evalPoint(OdGePoint2d(m_endU, m_startV)), tol);
}

bool OdGeSphereImpl::isClosedInV(const OdGeTolerance& tol) const
{
  return std::fabs(m_endV - m_startV) >= 6.283185307179586 - tol.equalVector();
}

OdGePoint3d OdGeSphereImpl::evalPoint(const OdGePoint2d& param) const
{
  // The operand order fixes the sense of longitude: with north (0, 1, 0) and reference (1, 0, 0),
  // east is (0, 0, -1).
  const OdGeVector3d east = m_north.crossProduct(m_ref);
  const double r = std::fabs(m_radius);
  return m_center + (m_ref * std::cos(param.y) + east * std::sin(param.y)) * (r * std::cos(param.x)) +
         m_north * (r * std::sin(param.x));
}

OdGePoint3d OdGeSphereImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                      OdGeVector3d& normal) const
{
  derivatives.clear();
  const OdGePoint3d p = evalPoint(param);
  int status;
  normal = (p - m_center).normalize(odGeZeroTolerance, status);
  // A negative stored radius and a set reversed flag cancel out, leaving the normal pointing
  // outward.
  if (!isOuterNormal()) normal = -normal;
  return p;
}

OdGeSphereImpl& OdGeSphereImpl::set(double radius, const OdGePoint3d& center, const OdGeVector3d& north,
                                    const OdGeVector3d& ref, double startU, double endU, double startV, double endV)
{
  m_radius = radius;
  m_center = center;
  // The axes are normalized but not made perpendicular; the caller has to pass perpendicular ones
  // for the evaluated points to lie on a sphere.
  m_north = north.normal(odGeDefaultTolerance);
  m_ref = ref.normal(odGeDefaultTolerance);
  m_startU = startU;
  m_endU = endU;
  m_startV = startV;
  m_endV = endV;
  return *this;
}

OdGeSphereImpl& OdGeSphereImpl::set(double radius, const OdGePoint3d& center)
{
  return set(radius, center, OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0), -M_PI / 2, M_PI / 2, -M_PI, M_PI);
}

bool OdGeSphereImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTolerance& tol) const
{
  count = 0;
  const OdGePoint3d base = line.pointOnLine();
  const OdGeVector3d d = line.direction();
  if (d.isZeroLength()) return false;
  // |base + t d - c|^2 = r^2 with a unit d: t^2 + 2 (w . d) t + |w|^2 - r^2 = 0.
  const OdGeVector3d w = base - m_center;
  // The solver gets only the linear and constant coefficients, the leading one being 1. For base
  // (-5, 0, 0), direction (1, 0, 0) and radius 3 about the origin they are -10 and 16, with roots
  // 2 and 8 and points at x = -3 and x = 3.
  double roots[2];
  const int n = odGeSolveQuadratic(2.0 * w.dotProduct(d), w.lengthSqrd() - m_radius * m_radius, roots);
  for (int i = 0; i < n; ++i) {
    const OdGePoint3d p = base + d * roots[i];
    // The roots belong to the infinite line, so this drops hits beyond the end of a ray or
    // segment. If the first root is dropped, the second lands in p1 and p2 keeps its old value.
    if (!line.isOn(p, tol)) continue;
    (count == 0 ? p1 : p2) = p;
    ++count;
  }
  return count > 0;
}
