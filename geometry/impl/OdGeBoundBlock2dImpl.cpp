// 2D bounding blocks: containment, separation and transformation of boxes and parallelograms.
#include "geometry/impl/OdGeBoundBlock2dImpl.h"
#include "geometry/OdGeMatrix2d.h"
#include <cmath>

OdGeBoundBlock2dImpl::OdGeBoundBlock2dImpl(const OdGePoint2d& point1, const OdGePoint2d& point2)
  : m_extents(point1, point1)
{
  m_extents.addPoint(point2);
}

OdGeBoundBlock2dImpl::~OdGeBoundBlock2dImpl() = default;

bool OdGeBoundBlock2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kBoundBlock2d || OdGeEntity2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeBoundBlock2dImpl::type() const
{
  return OdGe::kBoundBlock2d;
}

OdGeEntity2dImpl* OdGeBoundBlock2dImpl::copy() const
{
  return new OdGeBoundBlock2dImpl(*this);
}

bool OdGeBoundBlock2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeBoundBlock2dImpl& o = *static_cast<const OdGeBoundBlock2dImpl*>(other);
  return m_isBox == o.m_isBox && m_extents.minPoint().isEqualTo(o.m_extents.minPoint(), tol) &&
         m_extents.maxPoint().isEqualTo(o.m_extents.maxPoint(), tol) && m_dir1.isEqualTo(o.m_dir1, tol) &&
         m_dir2.isEqualTo(o.m_dir2, tol);
}

OdGeExtents2d OdGeBoundBlock2dImpl::boxExtents() const
{
  if (m_isBox) return m_extents;
  const OdGePoint2d base = m_extents.minPoint();
  OdGeExtents2d e(base, base);
  e.expandBy(m_dir1);
  e.expandBy(m_dir2);
  return e;
}

void OdGeBoundBlock2dImpl::getMinMaxPoints(OdGePoint2d& point1, OdGePoint2d& point2) const
{
  const OdGeExtents2d e = boxExtents();
  point1 = e.minPoint();
  point2 = e.maxPoint();
}

void OdGeBoundBlock2dImpl::get(OdGePoint2d& base, OdGeVector2d& dir1, OdGeVector2d& dir2) const
{
  base = m_extents.minPoint();
  if (m_isBox) {
    dir1 = OdGeVector2d(m_extents.maxPoint().x - base.x, 0.0);
    dir2 = OdGeVector2d(0.0, m_extents.maxPoint().y - base.y);
  } else {
    dir1 = m_dir1;
    dir2 = m_dir2;
  }
}

void OdGeBoundBlock2dImpl::set(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
  m_isBox = true;
  m_extents.set(point1, point2);
  m_dir1 = m_dir2 = OdGeVector2d();
}

void OdGeBoundBlock2dImpl::set(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2)
{
  m_isBox = false;
  m_extents.set(base, base);
  m_dir1 = dir1;
  m_dir2 = dir2;
}

OdGePoint2d OdGeBoundBlock2dImpl::toLocal(const OdGePoint2d& point) const
{
  const double det = m_dir1.x * m_dir2.y - m_dir1.y * m_dir2.x;
  if (det == 0.0) {
    odGeErrorFunc(eInvalidInput);
    return point;
  }
  const OdGeVector2d d = point - m_extents.minPoint();
  return OdGePoint2d((d.x * m_dir2.y - d.y * m_dir2.x) / det, (m_dir1.x * d.y - m_dir1.y * d.x) / det);
}

// A parallelogram grows in its own frame: the unit square extended by the point's local
// coordinates, brought back through the frame (so a skewed frame yields the box around it).
void OdGeBoundBlock2dImpl::extend(const OdGePoint2d& point)
{
  if (m_isBox) {
    m_extents.addPoint(point);
    return;
  }
  OdGeBoundBlock2dImpl local(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  local.m_extents.addPoint(toLocal(point));
  OdGeMatrix2d frame;
  frame.setCoordSystem(m_extents.minPoint(), m_dir1, m_dir2);
  local.transformBy(frame);
  *this = local;
}

void OdGeBoundBlock2dImpl::swell(double d)
{
  if (m_isBox) {
    m_extents.set(m_extents.minPoint() - OdGeVector2d(d, d), m_extents.maxPoint() + OdGeVector2d(d, d));
    return;
  }
  const double l1 = m_dir1.length(), l2 = m_dir2.length();
  const OdGePoint2d base = m_extents.minPoint() - m_dir1 * (d / l1) - m_dir2 * (d / l2);
  m_extents.set(base, base);
  m_dir1 *= 2 * d / l1 + 1;
  m_dir2 *= 2 * d / l2 + 1;
}

bool OdGeBoundBlock2dImpl::contains(const OdGePoint2d& point) const
{
  if (m_isBox) {
    const OdGePoint2d& lo = m_extents.minPoint();
    const OdGePoint2d& hi = m_extents.maxPoint();
    return lo.x <= point.x && point.x <= hi.x && lo.y <= point.y && point.y <= hi.y;
  }
  const OdGePoint2d q = toLocal(point);
  return q.x >= 0.0 && q.x <= 1.0 && q.y >= 0.0 && q.y <= 1.0;
}

bool OdGeBoundBlock2dImpl::isDisjoint(const OdGeBoundBlock2dImpl& other) const
{
  if (!m_isBox && !other.m_isBox) return false;
  return boxExtents().isDisjoint(other.boxExtents());
}

void OdGeBoundBlock2dImpl::setToBox(bool toBox)
{
  if (toBox == m_isBox) return;
  if (toBox) {
    // A box reads only its corners; the old sides are cleared so that equal boxes compare equal.
    m_extents = boxExtents();
    m_dir1 = m_dir2 = OdGeVector2d();
    m_isBox = true;
    return;
  }
  OdGePoint2d base;
  get(base, m_dir1, m_dir2);
  m_extents.set(base, base);
  m_isBox = false;
}

OdGeEntity2dImpl& OdGeBoundBlock2dImpl::transformBy(const OdGeMatrix2d& m)
{
  setToBox(false);
  OdGePoint2d base = m_extents.minPoint();
  base.transformBy(m);
  m_extents.set(base, base);
  // Directions take the linear part only.
  const OdGeVector2d d1 = m_dir1, d2 = m_dir2;
  m_dir1 = OdGeVector2d(m(0, 0) * d1.x + m(0, 1) * d1.y, m(1, 0) * d1.x + m(1, 1) * d1.y);
  m_dir2 = OdGeVector2d(m(0, 0) * d2.x + m(0, 1) * d2.y, m(1, 0) * d2.x + m(1, 1) * d2.y);
  if (std::fabs(m_dir1.x * m_dir2.x + m_dir1.y * m_dir2.y) > odGeDefaultTolerance.equalVector()) setToBox(true);
  return *this;
}

OdGeEntity2dImpl& OdGeBoundBlock2dImpl::translateBy(const OdGeVector2d& v)
{
  if (m_isBox) {
    m_extents.set(m_extents.minPoint() + v, m_extents.maxPoint() + v);
  } else {
    const OdGePoint2d base = m_extents.minPoint() + v;
    m_extents.set(base, base);
  }
  return *this;
}
