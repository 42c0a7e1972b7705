// OdGeExtents2d and OdGeExtents3d: growing, containment and overlap of axis-aligned boxes.
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix3d.h"

// Grows, moves and compares axis-aligned boxes held as two corner points. A box with its minimum
// above its maximum on some axis is empty, as this default-built constant is. The growing
// operations all end in addPoint, which turns an empty box into a single point, so they first
// leave out empty input. The 3D containment and disjointness tests widen by a tolerance, while the
// 2D ones compare exactly.
const OdGeExtents3d OdGeExtents3d::kInvalid;

// No validity test: the default empty box gives the origin, since 1e20 and -1e20 cancel.
OdGePoint3d OdGeExtents3d::center() const
{
  return OdGePoint3d((m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2, (m_min.z + m_max.z) / 2);
}

void OdGeExtents3d::addPoint(const OdGePoint3d& p)
{
  // One inverted axis makes the whole box empty, so the ranges of the other axes are dropped as
  // well.
  if (m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z) {
    m_min = m_max = p;
    return;
  }
  for (unsigned k = 0; k < 3; ++k) {
    if (p[k] < m_min[k]) m_min[k] = p[k];
    if (p[k] > m_max[k]) m_max[k] = p[k];
  }
}

void OdGeExtents3d::addExt(const OdGeExtents3d& e)
{
  // The corners of an empty box are 1e20 and -1e20 by default; adding them would blow this box up
  // to that size.
  if (!e.isValidExtents()) return;
  addPoint(e.m_min);
  addPoint(e.m_max);
}

// Sweeps the box along v without shrinking it: x range 0..10 with v.x = 3 becomes 0..13, and with
// v.x = -3 becomes -3..10.
void OdGeExtents3d::expandBy(const OdGeVector3d& v)
{
  if (!isValidExtents()) return;
  // Both moved corners from the corners as they were (the first addPoint may move m_max).
  const OdGePoint3d lo = m_min + v, hi = m_max + v;
  addPoint(lo);
  addPoint(hi);
}

void OdGeExtents3d::transformBy(const OdGeMatrix3d& m)
{
  if (!isValidExtents()) return;
  OdGeExtents3d e;
  // The bits of i pick minimum or maximum per axis: i = 5 takes max x, min y, max z. All eight
  // corners are needed because a rotation can make a different one extreme on each axis.
  for (int i = 0; i < 8; ++i) {
    OdGePoint3d c((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y, (i & 4) ? m_max.z : m_min.z);
    e.addPoint(c.transformBy(m));
  }
  *this = e;
}

bool OdGeExtents3d::contains(const OdGePoint3d& p, const OdGeTolerance& tol) const
{
  const double t = tol.equalPoint();
  // The negated test also returns false for a NaN coordinate.
  for (unsigned k = 0; k < 3; ++k)
    if (!(m_min[k] - t <= p[k] && p[k] <= m_max[k] + t)) return false;
  return true;
}

bool OdGeExtents3d::contains(const OdGeExtents3d& other, const OdGeTolerance& tol) const
{
  const double t = tol.equalPoint();
  for (unsigned k = 0; k < 3; ++k)
    if (!(other.m_min[k] >= m_min[k] - t && other.m_max[k] <= m_max[k] + t)) return false;
  return true;
}

// One axis with a gap wider than the tolerance is enough; touching boxes are not disjoint.
bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& other, const OdGeTolerance& tol) const
{
  const double t = tol.equalPoint();
  for (unsigned k = 0; k < 3; ++k)
    if (other.m_min[k] - t > m_max[k] || other.m_max[k] + t < m_min[k]) return true;
  return false;
}

OdGeExtents3d::IntersectionStatus OdGeExtents3d::intersectWith(const OdGeExtents3d& other,
                                                               OdGeExtents3d* result) const
{
  // The order decides ties: equal boxes contain each other and report kIntersectOpIn.
  if (!result) {
    if (isDisjoint(other, odGeDefaultTolerance)) return kIntersectNot;
    if (contains(other, odGeDefaultTolerance)) return kIntersectOpIn;
    if (other.contains(*this, odGeDefaultTolerance)) return kIntersectOpOut;
    return kIntersectOk;
  }
  bool ok = true;
  for (unsigned k = 0; k < 3; ++k) {
    result->m_min[k] = m_min[k] > other.m_min[k] ? m_min[k] : other.m_min[k];
    result->m_max[k] = m_max[k] < other.m_max[k] ? m_max[k] : other.m_max[k];
    // No tolerance here: x ranges 0..1 and 1..2 give the flat overlap 1..1 and still count as an
    // intersection. The result is written even when it ends up empty.
    if (!(result->m_min[k] <= result->m_max[k])) ok = false;
  }
  return ok ? kIntersectOk : kIntersectUnknown;
}

void OdGeExtents2d::addPoint(const OdGePoint2d& p)
{
  if (m_min.x > m_max.x || m_min.y > m_max.y) {
    m_min = m_max = p;
    return;
  }
  for (unsigned k = 0; k < 2; ++k) {
    if (p[k] < m_min[k]) m_min[k] = p[k];
    if (p[k] > m_max[k]) m_max[k] = p[k];
  }
}

void OdGeExtents2d::addExt(const OdGeExtents2d& e)
{
  if (!e.isValidExtents()) return;
  addPoint(e.m_min);
  addPoint(e.m_max);
}

void OdGeExtents2d::expandBy(const OdGeVector2d& v)
{
  if (!isValidExtents()) return;
  const OdGePoint2d lo = m_min + v, hi = m_max + v;
  addPoint(lo);
  addPoint(hi);
}

bool OdGeExtents2d::contains(const OdGePoint2d& p) const
{
  // Points on the border count as inside.
  return m_min.x <= p.x && p.x <= m_max.x && m_min.y <= p.y && p.y <= m_max.y;
}

bool OdGeExtents2d::contains(const OdGeExtents2d& other) const
{
  return m_min.x <= other.m_min.x && m_min.y <= other.m_min.y && other.m_max.x <= m_max.x &&
         other.m_max.y <= m_max.y;
}

bool OdGeExtents2d::isDisjoint(const OdGeExtents2d& other) const
{
  return m_max.x < other.m_min.x || m_max.y < other.m_min.y || other.m_max.x < m_min.x ||
         other.m_max.y < m_min.y;
}

int OdGeExtents2d::intersectWith(const OdGeExtents2d& other, OdGeExtents2d* result) const
{
  // Same numbers and same order of tests as IntersectionStatus in the 3D form.
  if (!result) {
    if (isDisjoint(other)) return 1;
    if (contains(other)) return 2;
    if (other.contains(*this)) return 3;
    return 4;
  }
  bool ok = true;
  for (unsigned k = 0; k < 2; ++k) {
    result->m_min[k] = m_min[k] > other.m_min[k] ? m_min[k] : other.m_min[k];
    result->m_max[k] = m_max[k] < other.m_max[k] ? m_max[k] : other.m_max[k];
    if (!(result->m_min[k] <= result->m_max[k])) ok = false;
  }
  return ok ? 4 : 0;
}
