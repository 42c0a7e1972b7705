// OdGeBoundBlock3dImpl: box and parallelepiped forms, growth, containment and overlap tests.
#include "geometry/impl/OdGeBoundBlock3dImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include <cmath>

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl() : m_isBox(true), m_point(1e20, 1e20, 1e20), m_second{-1e20, -1e20, -1e20}
{
  m_dir[0] = OdGeVector3d::kXAxis;
  m_dir[1] = OdGeVector3d::kYAxis;
  m_dir[2] = OdGeVector3d::kZAxis;
}

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2) : OdGeBoundBlock3dImpl()
{
  set(p1, p2);
}

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGePoint3d& base, const OdGeVector3d& dir1,
                                           const OdGeVector3d& dir2, const OdGeVector3d& dir3)
  : OdGeBoundBlock3dImpl()
{
  set(base, dir1, dir2, dir3);
}

OdGeBoundBlock3dImpl::~OdGeBoundBlock3dImpl() = default;

bool OdGeBoundBlock3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kBoundBlock3d || OdGeEntity3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeBoundBlock3dImpl::type() const
{
  return OdGe::kBoundBlock3d;
}

OdGeEntity3dImpl* OdGeBoundBlock3dImpl::copy() const
{
  return new OdGeBoundBlock3dImpl(*this);
}

bool OdGeBoundBlock3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeBoundBlock3dImpl* b = static_cast<const OdGeBoundBlock3dImpl*>(other);
  if (b->m_isBox != m_isBox) return false;
  const OdGePoint3d s1(m_second[0], m_second[1], m_second[2]), s2(b->m_second[0], b->m_second[1], b->m_second[2]);
  return m_point.isEqualTo(b->m_point, tol) && s1.isEqualTo(s2, tol) && m_dir[0].isEqualTo(b->m_dir[0], tol) &&
         m_dir[1].isEqualTo(b->m_dir[1], tol) && m_dir[2].isEqualTo(b->m_dir[2], tol);
}

void OdGeBoundBlock3dImpl::getMinMaxPoints(OdGePoint3d& min, OdGePoint3d& max) const
{
  if (m_isBox) {
    min = m_point;
    max.set(m_second[0], m_second[1], m_second[2]);
    return;
  }
  for (unsigned k = 0; k < 3; ++k) {
    const double e = std::fabs(m_dir[0][k] * m_second[0]) + std::fabs(m_dir[1][k] * m_second[1]) +
                     std::fabs(m_dir[2][k] * m_second[2]);
    min[k] = m_point[k] - e;
    max[k] = m_point[k] + e;
  }
}

OdGePoint3d OdGeBoundBlock3dImpl::minPoint() const
{
  OdGePoint3d min, max;
  getMinMaxPoints(min, max);
  return min;
}

OdGePoint3d OdGeBoundBlock3dImpl::maxPoint() const
{
  OdGePoint3d min, max;
  getMinMaxPoints(min, max);
  return max;
}

OdGePoint3d OdGeBoundBlock3dImpl::center() const
{
  if (!m_isBox) return m_point;
  return OdGePoint3d((m_point.x + m_second[0]) / 2, (m_point.y + m_second[1]) / 2, (m_point.z + m_second[2]) / 2);
}

void OdGeBoundBlock3dImpl::get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const
{
  if (m_isBox) {
    base = m_point;
    dir1 = m_dir[0] * (m_second[0] - m_point.x);
    dir2 = m_dir[1] * (m_second[1] - m_point.y);
    dir3 = m_dir[2] * (m_second[2] - m_point.z);
    return;
  }
  dir1 = m_dir[0] * (2 * m_second[0]);
  dir2 = m_dir[1] * (2 * m_second[1]);
  dir3 = m_dir[2] * (2 * m_second[2]);
  base = m_point - dir1 / 2 - dir2 / 2 - dir3 / 2;
}

// The world axis along the smallest component of a unit vector.
static OdGeVector3d auxiliaryAxis(const OdGeVector3d& v)
{
  const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  if (ay < az && ay < ax) return OdGeVector3d::kYAxis;
  if (az < ax && az < ay) return OdGeVector3d::kZAxis;
  return OdGeVector3d::kXAxis;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::set(const OdGePoint3d& base, const OdGeVector3d& dir1,
                                                const OdGeVector3d& dir2, const OdGeVector3d& dir3)
{
  const OdGeVector3d edges[3] = {dir1, dir2, dir3};
  OdGeVector3d d[3];
  double h[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = edges[i];
    h[i] = d[i].isZeroLength(odGeDefaultTolerance) ? 0.0 : d[i].normalizeGetLength() / 2;
  }
  if (h[0] == 0.0 && h[1] == 0.0 && h[2] == 0.0) return set(base, base);
  const OdGeTolerance& tol = odGeDefaultTolerance;
  auto require = [](bool ok) {
    if (!ok) throw OdError(eInvalidInput);
  };
  if (h[0] == 0.0 && h[1] != 0.0 && h[2] != 0.0) {
    require(!d[1].isParallelTo(d[2], tol));
    d[0] = d[1].crossProduct(d[2]);
  } else if (h[0] == 0.0 && h[1] == 0.0) {
    d[0] = d[2].crossProduct(auxiliaryAxis(d[2]));
    d[1] = d[2].crossProduct(d[0]);
  } else if (h[0] == 0.0 && h[2] == 0.0) {
    d[0] = d[1].crossProduct(auxiliaryAxis(d[1]));
    d[2] = d[1].crossProduct(d[0]);
  } else if (h[1] == 0.0 && h[2] != 0.0) {
    require(!d[0].isParallelTo(d[2], tol));
    d[1] = d[0].crossProduct(d[2]);
  } else if (h[1] == 0.0 && h[2] == 0.0) {
    d[1] = d[0].crossProduct(auxiliaryAxis(d[0]));
    d[2] = d[0].crossProduct(d[1]);
  } else if (h[2] == 0.0) {
    require(!d[0].isParallelTo(d[1], tol));
    d[2] = d[0].crossProduct(d[1]);
  } else {
    require(!d[0].isParallelTo(d[2], tol) && !d[0].isParallelTo(d[1], tol) && !d[2].isParallelTo(d[1], tol) &&
            !d[2].crossProduct(d[1]).isPerpendicularTo(d[0], tol));
  }
  m_isBox = false;
  m_point = base + dir1 / 2 + dir2 / 2 + dir3 / 2;
  for (int i = 0; i < 3; ++i) {
    m_second[i] = h[i];
    m_dir[i] = d[i];
  }
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::set(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  m_isBox = true;
  m_point = p1;
  m_second[0] = p2.x;
  m_second[1] = p2.y;
  m_second[2] = p2.z;
  m_dir[0] = OdGeVector3d::kXAxis;
  m_dir[1] = OdGeVector3d::kYAxis;
  m_dir[2] = OdGeVector3d::kZAxis;
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::extend(const OdGePoint3d& point)
{
  if (m_isBox) {
    OdGeExtents3d e(m_point, OdGePoint3d(m_second[0], m_second[1], m_second[2]));
    e.addPoint(point);
    return set(e.minPoint(), e.maxPoint());
  }
  const OdGePoint3d c = m_point;
  for (int i = 0; i < 3; ++i) {
    const double p = (point - c).dotProduct(m_dir[i]);
    if (p > m_second[i]) {
      const double e = (p - m_second[i]) / 2;
      m_second[i] += e;
      m_point += m_dir[i] * e;
    } else if (p < -m_second[i]) {
      const double e = (-p - m_second[i]) / 2;
      m_second[i] += e;
      m_point -= m_dir[i] * e;
    }
  }
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::growBy(double distance)
{
  if (m_isBox) {
    m_point -= OdGeVector3d(distance, distance, distance);
    for (int k = 0; k < 3; ++k) m_second[k] += distance;
  } else {
    for (int k = 0; k < 3; ++k) m_second[k] += distance;
  }
  return *this;
}

bool OdGeBoundBlock3dImpl::contains(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double tp = tol.equalPoint();
  if (m_isBox) {
    for (unsigned k = 0; k < 3; ++k)
      if (!(m_point[k] - tp <= point[k] && point[k] <= m_second[k] + tp)) return false;
    return true;
  }
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs((point - m_point).dotProduct(m_dir[i])) <= m_second[i] + tp)) return false;
  return true;
}

namespace
{
// A block as center, directions and half-lengths, for the separating-axis test.
struct BlockFrame
{
  OdGePoint3d c;
  OdGeVector3d d[3];
  double h[3];
};
}  // namespace

static BlockFrame frameOf(bool isBox, const OdGePoint3d& p, const double* s, const OdGeVector3d* d)
{
  BlockFrame f;
  if (isBox) {
    f.c.set((p.x + s[0]) / 2, (p.y + s[1]) / 2, (p.z + s[2]) / 2);
    for (int i = 0; i < 3; ++i) f.h[i] = (s[i] - p[unsigned(i)]) / 2;
    f.d[0] = OdGeVector3d::kXAxis;
    f.d[1] = OdGeVector3d::kYAxis;
    f.d[2] = OdGeVector3d::kZAxis;
  } else {
    f.c = p;
    for (int i = 0; i < 3; ++i) {
      f.h[i] = s[i];
      f.d[i] = d[i];
    }
  }
  return f;
}

static bool separates(const OdGeVector3d& l, const BlockFrame& a, const BlockFrame& b, double tp)
{
  double r = tp;
  for (int i = 0; i < 3; ++i) r += std::fabs(l.dotProduct(a.d[i])) * a.h[i] + std::fabs(l.dotProduct(b.d[i])) * b.h[i];
  return std::fabs(l.dotProduct(b.c - a.c)) > r;
}

bool OdGeBoundBlock3dImpl::isDisjoint(const OdGeBoundBlock3dImpl& other, const OdGeTolerance& tol) const
{
  if (m_isBox && other.m_isBox) {
    const OdGeExtents3d a(m_point, OdGePoint3d(m_second[0], m_second[1], m_second[2]));
    const OdGeExtents3d b(other.m_point, OdGePoint3d(other.m_second[0], other.m_second[1], other.m_second[2]));
    return a.isDisjoint(b, odGeDefaultTolerance);
  }
  if (!m_isBox && other.m_isBox) return other.isDisjoint(*this, tol);
  const BlockFrame a = frameOf(m_isBox, m_point, m_second, m_dir);
  const BlockFrame b = frameOf(other.m_isBox, other.m_point, other.m_second, other.m_dir);
  const double tp = tol.equalPoint();
  for (int i = 0; i < 3; ++i) {
    if (separates(a.d[i], a, b, tp)) return true;
    if (separates(b.d[i], a, b, tp)) return true;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(a.d[i].crossProduct(b.d[j]), a, b, tp)) return true;
  return false;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::setToBox(bool toBox)
{
  if (toBox == m_isBox) return *this;
  if (toBox) {
    OdGePoint3d min, max;
    getMinMaxPoints(min, max);
    return set(min, max);
  }
  const OdGePoint3d min = m_point;
  m_point.set((min.x + m_second[0]) / 2, (min.y + m_second[1]) / 2, (min.z + m_second[2]) / 2);
  for (unsigned k = 0; k < 3; ++k) m_second[k] = (m_second[k] - min[k]) / 2;
  m_isBox = false;
  return *this;
}

static bool alongWorldAxis(const OdGeVector3d& v)
{
  return v.isParallelTo(OdGeVector3d::kXAxis, odGeDefaultTolerance) ||
         v.isParallelTo(OdGeVector3d::kYAxis, odGeDefaultTolerance) ||
         v.isParallelTo(OdGeVector3d::kZAxis, odGeDefaultTolerance);
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::transformBy(const OdGeMatrix3d& m)
{
  setToBox(false);
  m_point.transformBy(m);
  for (int i = 0; i < 3; ++i) {
    m_dir[i].transformBy(m);
    const double len = m_dir[i].length();
    m_dir[i] /= len;
    m_second[i] *= len;
  }
  if (alongWorldAxis(m_dir[0]) && alongWorldAxis(m_dir[1]) && alongWorldAxis(m_dir[2])) setToBox(true);
  return *this;
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::translateBy(const OdGeVector3d& v)
{
  m_point += v;
  if (m_isBox)
    for (unsigned k = 0; k < 3; ++k) m_second[k] += v[k];
  return *this;
}

void OdGeBoundBlock3dImpl::rigidTransform(const OdGeMatrix3d& m)
{
  setToBox(false);
  m_point.transformBy(m);
  for (int i = 0; i < 3; ++i) m_dir[i].transformBy(m);
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  rigidTransform(OdGeMatrix3d::rotation(angle, axis, center));
  return *this;
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::mirror(const OdGePlane& plane)
{
  rigidTransform(OdGeMatrix3d::mirroring(plane));
  return *this;
}

// A parallelepiped scales like any transformation: the center moves as a point and the
// half-lengths follow the scaled directions.
OdGeEntity3dImpl& OdGeBoundBlock3dImpl::scaleBy(double factor, const OdGePoint3d& center)
{
  const OdGeMatrix3d m = OdGeMatrix3d::scaling(factor, center);
  if (!m_isBox) return transformBy(m);
  OdGePoint3d min = m_point, max(m_second[0], m_second[1], m_second[2]);
  min.transformBy(m);
  max.transformBy(m);
  return set(min, max);
}
