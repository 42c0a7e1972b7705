// Planar entity and plane implementations: distances, projections, tests and intersections.
#include "geometry/impl/OdGePlanarEntImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include <cmath>

OdGePlanarEntImpl::OdGePlanarEntImpl() : m_envelopeU(1e-12), m_envelopeV(1e-12) {}
OdGePlanarEntImpl::~OdGePlanarEntImpl() = default;

bool OdGePlanarEntImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPlanarEnt || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGePlanarEntImpl::type() const
{
  return OdGe::kPlanarEnt;
}

OdGeEntity3dImpl* OdGePlanarEntImpl::copy() const
{
  notImplemented("OdGePlanarEntImpl::copy");
  return nullptr;
}

bool OdGePlanarEntImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGePlanarEntImpl* p = static_cast<const OdGePlanarEntImpl*>(other);
  return m_origin.isEqualTo(p->m_origin, tol) && m_uAxis.isEqualTo(p->m_uAxis, tol) &&
         m_vAxis.isEqualTo(p->m_vAxis, tol) && m_normal.isEqualTo(p->m_normal, tol);
}

OdGeEntity3dImpl& OdGePlanarEntImpl::transformBy(const OdGeMatrix3d& m)
{
  m_origin.transformBy(m);
  m_uAxis.transformBy(m);
  m_vAxis.transformBy(m);
  m_normal = m_uAxis.crossProduct(m_vAxis).normal(odGeDefaultTolerance);
  return *this;
}

bool OdGePlanarEntImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return std::fabs(signedDistanceTo(point)) <= tol.equalPoint();
}

OdGePoint2d OdGePlanarEntImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  const OdGeVector3d d = point - m_origin;
  return OdGePoint2d(d.dotProduct(m_uAxis) / m_uAxis.dotProduct(m_uAxis),
                     d.dotProduct(m_vAxis) / m_vAxis.dotProduct(m_vAxis));
}

bool OdGePlanarEntImpl::isNormalReversed() const
{
  const OdGeVector3d n = m_uAxis.crossProduct(m_vAxis).normal(odGeDefaultTolerance);
  return !m_normal.isEqualTo(n, odGeDefaultTolerance);
}

OdGeSurfaceImpl& OdGePlanarEntImpl::reverseNormal()
{
  m_normal = -m_normal;
  return *this;
}

void OdGePlanarEntImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  intervalU = m_envelopeU;
  intervalV = m_envelopeV;
}

bool OdGePlanarEntImpl::isClosedInU(const OdGeTolerance&) const
{
  return false;
}

bool OdGePlanarEntImpl::isClosedInV(const OdGeTolerance&) const
{
  return false;
}

OdGePoint3d OdGePlanarEntImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                         OdGeVector3d& normalOut) const
{
  derivatives.clear();
  normalOut = isNormalReversed() ? -m_normal : m_normal;
  int status;
  normalOut.normalize(odGeZeroTolerance, status);
  return evalPoint(param);
}

OdGePoint3d OdGePlanarEntImpl::evalPoint(const OdGePoint2d& param) const
{
  return m_origin + m_uAxis * param.x + m_vAxis * param.y;
}

bool OdGePlanarEntImpl::project(const OdGePoint3d& point, OdGePoint3d& projection) const
{
  projection = point + m_normal * (m_origin - point).dotProduct(m_normal);
  return true;
}

bool OdGePlanarEntImpl::intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& point,
                                      const OdGeTolerance& tol) const
{
  const OdGePoint3d p = line.pointOnLine();
  const OdGeVector3d d = line.direction();
  const double k = m_normal.dotProduct(d);
  if (std::fabs(k) <= tol.equalPoint()) return false;
  point = p + d * ((m_origin - p).dotProduct(m_normal) / k);
  return line.isOn(point, tol);
}

OdGePoint3d OdGePlanarEntImpl::closestPointTo(const OdGeLinearEnt3dImpl& line, OdGePoint3d& pointOnLine,
                                              const OdGeTolerance& tol) const
{
  OdGePoint3d hit;
  if (intersectWith(line, hit, tol)) {
    pointOnLine = hit;
    return hit;
  }
  OdGeInterval interval(1e-12);
  line.getInterval(interval);
  const OdGePoint3d lo = line.evalPoint(interval.lowerBound());
  const OdGePoint3d hi = line.evalPoint(interval.upperBound());
  pointOnLine = std::fabs(signedDistanceTo(hi)) <= std::fabs(signedDistanceTo(lo)) ? hi : lo;
  OdGePoint3d result;
  project(pointOnLine, result);
  return result;
}

OdGePoint3d OdGePlanarEntImpl::closestPointTo(const OdGePlanarEntImpl& plane, OdGePoint3d& pointOnOther,
                                              const OdGeTolerance& tol) const
{
  double a1, b1, c1, d1, a2, b2, c2, d2;
  getCoefficients(a1, b1, c1, d1);
  plane.getCoefficients(a2, b2, c2, d2);
  const OdGeVector3d n1(a1, b1, c1), n2(a2, b2, c2);
  const double e = n1.dotProduct(n1), l = n2.dotProduct(n2), g = n1.dotProduct(n2);
  const double m = e * l - g * g;
  const double tp = tol.equalPoint();
  if (m > tp || m < -tp) {
    const double s = (l * d1 - g * d2) / m, t = (e * d2 - g * d1) / m;
    const OdGePoint3d p = OdGePoint3d::kOrigin - (n1 * s + n2 * t);
    pointOnOther = p;
    return p;
  }
  const double a = std::fabs(signedDistanceTo(plane.m_origin));
  const double b = std::fabs(plane.signedDistanceTo(m_origin));
  OdGePoint3d result;
  if (a - b < -tp) {
    plane.project(m_origin, pointOnOther);
    return m_origin;
  }
  pointOnOther = plane.m_origin;
  project(plane.m_origin, result);
  return result;
}

bool OdGePlanarEntImpl::isParallelTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const
{
  return m_normal.isParallelTo(plane.m_normal, tol);
}

bool OdGePlanarEntImpl::isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const
{
  return m_normal.isPerpendicularTo(line.direction().normal(tol), tol);
}

bool OdGePlanarEntImpl::isPerpendicularTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const
{
  return m_normal.isPerpendicularTo(plane.m_normal, tol);
}

bool OdGePlanarEntImpl::isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const
{
  return m_normal.isParallelTo(line.direction().normal(tol), tol);
}

bool OdGePlanarEntImpl::isCoplanarTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const
{
  return m_normal.isParallelTo(plane.m_normal, tol) &&
         std::fabs((m_origin - plane.pointOnPlane()).dotProduct(m_normal)) <= tol.equalPoint();
}

void OdGePlanarEntImpl::get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const
{
  uPnt = m_origin + m_uAxis;
  origin = m_origin;
  vPnt = m_origin + m_vAxis;
}

void OdGePlanarEntImpl::get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
  origin = m_origin;
  uAxis = m_uAxis;
  vAxis = m_vAxis;
}

void OdGePlanarEntImpl::getCoefficients(double& a, double& b, double& c, double& d) const
{
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  d = -m_origin.asVector().dotProduct(m_normal);
}

void OdGePlanarEntImpl::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
{
  origin = m_origin;
  axis1 = m_uAxis.normal(odGeDefaultTolerance);
  axis2 = m_normal.crossProduct(axis1);
}

void OdGePlanarEntImpl::setEnvelope(const OdGeInterval& intervalU, const OdGeInterval& intervalV)
{
  m_envelopeU = intervalU;
  m_envelopeV = intervalV;
}

double OdGePlanarEntImpl::signedDistanceTo(const OdGePoint3d& point) const
{
  return (point - m_origin).dotProduct(m_normal);
}

bool OdGePlanarEntImpl::project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projection,
                                const OdGeTolerance& tol) const
{
  const double k = m_normal.dotProduct(direction);
  if (std::fabs(k) < tol.equalVector()) return false;
  projection = point + direction * ((m_origin - point).dotProduct(m_normal) / k);
  return true;
}

const OdGePlaneImpl& OdGePlaneImpl::defaultPlane()
{
  static const OdGePlaneImpl s_xyPlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  return s_xyPlane;
}

OdGePlaneImpl::OdGePlaneImpl() : OdGePlanarEntImpl(defaultPlane()) {}
OdGePlaneImpl::~OdGePlaneImpl() = default;

bool OdGePlaneImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPlane || OdGePlanarEntImpl::isKindOf(kind);
}

OdGeEntityKind OdGePlaneImpl::type() const
{
  return OdGe::kPlane;
}

OdGeEntity3dImpl* OdGePlaneImpl::copy() const
{
  return new OdGePlaneImpl(*this);
}

bool OdGePlaneImpl::intersectWith(const OdGeEntity3dImpl&, OdGeEntity3dImpl*&, const OdGeTolerance&) const
{
  notImplemented("OdGePlaneImpl::intersectWith");
  return false;
}

bool OdGePlaneImpl::intersectWith(const OdGePlaneImpl& plane, OdGeLine3d& line, const OdGeTolerance& tol) const
{
  const OdGeVector3d l = m_normal.crossProduct(plane.m_normal);
  if (l.isZeroLength(tol)) return false;
  const OdGeVector3d w = m_normal.crossProduct(l).normal(odGeDefaultTolerance);
  const double t = (plane.m_origin - m_origin).dotProduct(plane.m_normal) / plane.m_normal.dotProduct(w);
  line.set(m_origin + w * t, l);
  return true;
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  m_normal = uAxis.normal(odGeDefaultTolerance).crossProduct(vAxis.normal(odGeDefaultTolerance));
  return *this;
}

OdGePlaneImpl& OdGePlaneImpl::set(double a, double b, double c, double d)
{
  return set(OdGePoint3d(-a * d, -b * d, -c * d), OdGeVector3d(a, b, c));
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
  return set(origin, uPnt - origin, vPnt - origin);
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& origin, const OdGeVector3d& normalVector)
{
  m_origin = origin;
  m_normal = normalVector.normal(odGeDefaultTolerance);
  m_uAxis = normalVector.perpVector();
  m_vAxis = normalVector.crossProduct(m_uAxis);
  return *this;
}
