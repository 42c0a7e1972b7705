// OdGeOffsetCurve3dImpl: offset points and derivatives from the base curve's derivatives.
#include "geometry/impl/OdGeOffsetCurve3dImpl.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError_InvalidIndex.h"
#include <cmath>

OdGeOffsetCurve3dImpl::OdGeOffsetCurve3dImpl(const OdGeCurve3d* base, const OdGeVector3d& normal, double distance)
  : m_base(base), m_normal(normal.normal(odGeDefaultTolerance)), m_distance(distance)
{
  if (base) base->getInterval(m_interval);
}

OdGeOffsetCurve3dImpl::~OdGeOffsetCurve3dImpl() = default;

bool OdGeOffsetCurve3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kOffsetCurve3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeOffsetCurve3dImpl::type() const { return OdGe::kOffsetCurve3d; }
OdGeEntity3dImpl* OdGeOffsetCurve3dImpl::copy() const { return new OdGeOffsetCurve3dImpl(*this); }

bool OdGeOffsetCurve3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeOffsetCurve3dImpl& o = *static_cast<const OdGeOffsetCurve3dImpl*>(other);
  if (!m_base || !o.m_base) return m_base == o.m_base;
  return m_base->isEqualTo(*o.m_base, tol) && m_normal.isEqualTo(o.m_normal, tol) &&
         std::fabs(m_distance - o.m_distance) <= 1e-10 && m_interval == o.m_interval;
}

void OdGeOffsetCurve3dImpl::getInterval(OdGeInterval& interval) const
{
  interval = m_interval;
}

bool OdGeOffsetCurve3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  if (!m_interval.isBoundedBelow()) return false;
  point = evalPoint(m_interval.lowerBound());
  return true;
}

bool OdGeOffsetCurve3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  if (!m_interval.isBoundedAbove()) return false;
  point = evalPoint(m_interval.upperBound());
  return true;
}

OdGePoint3d OdGeOffsetCurve3dImpl::evalPoint(double param) const
{
  OdGeVector3dArray d;
  const OdGePoint3d p = m_base->evalPoint(param, 1, d);
  if (d.isEmpty()) throw OdError_InvalidIndex();
  const OdGeVector3d t = d[0].normal(odGeDefaultTolerance);
  return p + m_normal.crossProduct(t) * m_distance;
}

OdGePoint3d OdGeOffsetCurve3dImpl::evalPoint(double param, int n, OdGeVector3dArray& derivatives) const
{
  OdGeVector3dArray d;
  const OdGePoint3d p = m_base->evalPoint(param, n <= 0 ? 1 : (n == 1 ? 2 : 3), d);
  if (d.isEmpty()) throw OdError_InvalidIndex();
  const OdGeVector3d d1 = d[0];
  const OdGeVector3d d2 = d.length() > 1 ? d[1] : OdGeVector3d();
  const OdGeVector3d d3 = d.length() > 2 ? d[2] : OdGeVector3d();
  const double l2 = d1.dotProduct(d1), l = std::sqrt(l2), k = m_distance / l;
  const OdGeVector3d& N = m_normal;
  if (n > 0) {
    derivatives.resize(OdUInt32(n));
    const double w = d1.dotProduct(d2) / l2;
    const OdGeVector3d e = (N.crossProduct(d2) - N.crossProduct(d1) * w) * k;
    derivatives[0] = d1 + e;
    if (n > 1) {
      const double w2 = ((d3.dotProduct(d1) + d2.dotProduct(d2)) * l2 - 2 * d1.dotProduct(d2) * d1.dotProduct(d2)) / (l2 * l2);
      // d/dt of k (N x D2 - w N x D1), with k' = -k w.
      derivatives[1] = d2 + (N.crossProduct(d3) - N.crossProduct(d2) * w - N.crossProduct(d1) * w2) * k - e * w;
    }
  }
  return p + N.crossProduct(d1) * k;
}

void OdGeOffsetCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                               OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  OdGeDoubleArray local;
  OdGeDoubleArray& ps = params ? *params : local;
  const OdUInt32 firstPoint = points.length(), firstParam = ps.length();
  m_base->appendSamplePoints(fromParam, toParam, approxEps, points, &ps);
  for (OdUInt32 i = firstPoint, j = firstParam; i < points.length() && j < ps.length(); ++i, ++j)
    points[i] = evalPoint(ps[j]);
}

OdGeVector3d OdGeOffsetCurve3dImpl::paramDirection() const
{
  notImplemented("OdGeOffsetCurve3dImpl::paramDirection");
  return OdGeVector3d();
}

OdGeMatrix3d OdGeOffsetCurve3dImpl::transformation() const
{
  notImplemented("OdGeOffsetCurve3dImpl::transformation");
  return OdGeMatrix3d();
}
