// OdGeCachingCurve3dImpl: look-ups over the sampled polyline of a curve.
#include "geometry/impl/OdGeCachingCurve3dImpl.h"
#include "geometry/OdGeCurve3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include <cmath>

[[noreturn]] static void refuse()
{
  throw OdError(eNotImplementedYet);
}

OdGeCachingCurve3dImpl::OdGeCachingCurve3dImpl(const OdGeCurve3d* source, double approxEps) : m_source(source)
{
  if (source) source->getSamplePoints(nullptr, approxEps, m_points, &m_params);
  m_count = int(m_points.length());
  for (int i = 0; i + 1 < m_count; ++i) m_lengths.append(m_points[OdUInt32(i)].distanceTo(m_points[OdUInt32(i + 1)]));
}

OdGeCachingCurve3dImpl::~OdGeCachingCurve3dImpl() = default;

bool OdGeCachingCurve3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kExternalCurve3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeCachingCurve3dImpl::type() const { return OdGe::kExternalCurve3d; }
OdGeEntity3dImpl* OdGeCachingCurve3dImpl::copy() const { return new OdGeCachingCurve3dImpl(*this); }

bool OdGeCachingCurve3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  const OdGeCachingCurve3dImpl* c = dynamic_cast<const OdGeCachingCurve3dImpl*>(other);
  if (!c || !m_source || !c->m_source || !m_source->isEqualTo(*c->m_source, tol) || m_count != c->m_count) return false;
  for (OdUInt32 i = 0; i < OdUInt32(m_count); ++i)
    if (!m_points[i].isEqualTo(c->m_points[i], tol)) return false;
  if (m_params.length() != c->m_params.length() || m_lengths.length() != c->m_lengths.length()) return false;
  for (OdUInt32 i = 0; i < m_params.length(); ++i)
    if (std::fabs(m_params[i] - c->m_params[i]) > 1e-10) return false;
  for (OdUInt32 i = 0; i < m_lengths.length(); ++i)
    if (std::fabs(m_lengths[i] - c->m_lengths[i]) > 1e-10) return false;
  return true;
}

OdGeEntity3dImpl& OdGeCachingCurve3dImpl::transformBy(const OdGeMatrix3d&) { refuse(); }
OdGeCurve3dImpl& OdGeCachingCurve3dImpl::reverseParam() { refuse(); }
OdGeCurve3dImpl& OdGeCachingCurve3dImpl::setInterval() { refuse(); }
bool OdGeCachingCurve3dImpl::setInterval(const OdGeInterval&) { refuse(); }
double OdGeCachingCurve3dImpl::paramOf(const OdGePoint3d&, const OdGeTolerance&) const { refuse(); }
bool OdGeCachingCurve3dImpl::isPeriodic(double&) const { refuse(); }

void OdGeCachingCurve3dImpl::appendSamplePoints(double, double, double, OdGePoint3dArray&, OdGeDoubleArray*) const
{
  refuse();
}

void OdGeCachingCurve3dImpl::getInterval(OdGeInterval& interval) const
{
  if (m_params.isEmpty()) throw OdError_InvalidIndex();
  interval.set(m_params.first(), m_params.last());
}

int OdGeCachingCurve3dImpl::segmentOf(double t) const
{
  const double e = 1e-10;
  if (m_count == 0) throw OdError(eDegenerateGeometry);
  if (m_count <= 2) return 0;
  int lo = 0, hi = m_count - 1;
  if (t < m_params[OdUInt32(lo)] - e || t > m_params[OdUInt32(hi)] + e) throw OdError(eDegenerateGeometry);
  if (t < m_params[OdUInt32(lo)]) t = m_params[OdUInt32(lo)];
  if (t > m_params[OdUInt32(hi)]) t = m_params[OdUInt32(hi)];
  while (lo + 1 < hi) {
    const int mid = (lo + hi) / 2;
    if (m_params[OdUInt32(lo)] <= t && t <= m_params[OdUInt32(mid)])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

OdGePoint3d OdGeCachingCurve3dImpl::evalPoint(double t) const
{
  // A single sample has no segment: it is the whole curve.
  if (m_count == 1) return m_points[0];
  const int i = segmentOf(t);
  const double q0 = m_params[OdUInt32(i)], q1 = m_params[OdUInt32(i + 1)];
  const OdGePoint3d& a = m_points[OdUInt32(i)];
  const OdGePoint3d& b = m_points[OdUInt32(i + 1)];
  return a + (b - a) * ((t - q0) / (q1 - q0));
}

OdGePoint3d OdGeCachingCurve3dImpl::evalPoint(double t, int n, OdGeVector3dArray& derivatives) const
{
  const OdGePoint3d p = evalPoint(t);
  derivatives.resize(n > 0 ? OdUInt32(n) : 0u, OdGeVector3d());
  if (n > 0 && m_count > 1) {
    const int i = segmentOf(t);
    derivatives[0] = (m_points[OdUInt32(i + 1)] - m_points[OdUInt32(i)]) /
                     (m_params[OdUInt32(i + 1)] - m_params[OdUInt32(i)]);
  }
  return p;
}

// Within one segment only the fraction between the two parameters counts.
double OdGeCachingCurve3dImpl::length(double a, double b, const OdGeTolerance&) const
{
  if (m_count < 2) return 0.0;
  const int i = segmentOf(a), j = segmentOf(b);
  auto q = [this](int k) { return m_params[OdUInt32(k)]; };
  auto len = [this](int k) { return m_lengths[OdUInt32(k)]; };
  if (i == j) return std::fabs(b - a) / (q(i + 1) - q(i)) * len(i);
  double sum = 0.0;
  for (int k = i + 1; k < j; ++k) sum += len(k);
  sum += (b - q(j)) / (q(j + 1) - q(j)) * len(j);
  sum += (q(i + 1) - a) / (q(i + 1) - q(i)) * len(i);
  return sum;
}

double OdGeCachingCurve3dImpl::paramAtLength(double d, double L, bool forward, const OdGeTolerance&) const
{
  const double e = 1e-10;
  if (std::fabs(L) <= e || m_count < 2) return d;
  int i = segmentOf(d);
  const OdGePoint3d w = evalPoint(d);
  auto q = [this](int k) { return m_params[OdUInt32(k)]; };
  if (forward) {
    double B = w.distanceTo(m_points[OdUInt32(i + 1)]);
    if (L < B + e) return d + L * (q(i + 1) - d) / B;
    while (i + 2 < m_count) {
      L -= B;
      B = m_lengths[OdUInt32(i + 1)];
      if (B + e < L)
        ++i;
      else
        return q(i + 1) + L * (q(i + 2) - q(i + 1)) / B;
    }
    return m_params.last();
  }
  double B = w.distanceTo(m_points[OdUInt32(i)]);
  if (L < B + e) return d - L * (d - q(i)) / B;
  for (;;) {
    if (i - 1 < 0) return m_params.first();
    L -= B;
    B = m_lengths[OdUInt32(i - 1)];
    if (B + e < L)
      --i;
    else
      return q(i) - L * (q(i) - q(i - 1)) / B;
  }
}

bool OdGeCachingCurve3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  if (m_count == 0) return false;
  point = m_points.first();
  return true;
}

bool OdGeCachingCurve3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  if (m_count == 0) return false;
  point = m_points.last();
  return true;
}
