// OdSi::Volume: the plane-bounded query shape.
#include "database/entities/clip/OdSiVolume.h"
#include <cmath>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTolerance.h"

namespace OdSi
{
namespace
{
// Keeps d in step with the point and normal, so that normal . x + d is 0 on the plane. With a unit
// normal that sum is a distance, which is what lets inside compare it with a tolerance. A plane
// should be changed through here, not field by field.
void setPlane(Volume::Plane& plane, const OdGePoint3d& point, const OdGeVector3d& normal)
{
  plane.point = point;
  plane.normal = normal;
  plane.d = -normal.dotProduct(point.asVector());
}

// The box corner furthest along the normal (towards) or against it.
OdGePoint3d corner(const OdGeExtents3d& box, const OdGeVector3d& normal, bool towards)
{
  // Each axis is chosen by the sign of the normal alone. For the normal (1, 0, -1) and towards, x
  // comes from the high corner and z from the low one; a zero component adds nothing to the dot
  // product, so either end serves.
  const OdGePoint3d& low = box.minPoint();
  const OdGePoint3d& high = box.maxPoint();
  auto pick = [towards](double n, double lo, double hi) { return (n > 0.0) == towards ? hi : lo; };
  return OdGePoint3d(pick(normal.x, low.x, high.x), pick(normal.y, low.y, high.y), pick(normal.z, low.z, high.z));
}

bool inside(const Volume::Plane& plane, const OdGePoint3d& p, double tolerance)
{
  return plane.normal.dotProduct(p.asVector()) + plane.d >= -tolerance;
}
}  // namespace

Volume::Volume(const OdGePoint3d& eye, const OdGeVector3d& direction, const OdGeVector3d& up,
               const OdGeVector3d& xDirection, double fieldA, double fieldB, bool aIsRatio, bool bIsRatio, bool front,
               double frontDistance, bool back, double backDistance)
{
  // The rectangle's distance is held at 1 or more, as at 0 it would collapse into the eye and the
  // sides would have no direction.
  const double dist = frontDistance > 1.0 ? frontDistance : 1.0;
  double width = 1.0, height = 1.0;
  // Angles are resolved before ratios, since a ratio needs the other side's length. An angle of 90
  // degrees at distance 10 gives 10 x 1 x 2 = 20; a ratio of 2 for the other field then makes the
  // height 10.
  if (!aIsRatio) width = std::tan(fieldA / 2.0) * dist * 2.0;
  if (!bIsRatio) height = std::tan(fieldB / 2.0) * dist * 2.0;
  if (aIsRatio) width = fieldA * height;
  if (bIsRatio) height = width / fieldB;
  const OdGeVector3d x = xDirection.normal(), u = up.normal(), d = direction.normal();
  const OdGePoint3d centre = eye + d * dist;
  // The first corner is repeated at the end so that q[k + 1] also closes the fourth side.
  const OdGePoint3d q[5] = {centre - x * (width / 2) - u * (height / 2), centre + x * (width / 2) - u * (height / 2),
                            centre + x * (width / 2) + u * (height / 2), centre - x * (width / 2) + u * (height / 2),
                            centre - x * (width / 2) - u * (height / 2)};
  // The tiny tolerance lets very short vectors still be normalized. A side without length or
  // direction is skipped and stays inactive, so it bounds nothing.
  OdGeTolerance tiny;
  tiny.setEqualPoint(1e-100);
  tiny.setEqualVector(1e-100);
  for (int k = 0; k < 4; ++k) {
    OdGeVector3d p = eye - q[k], s = q[k + 1] - q[k];
    if (p.length() <= 1e-100 || s.length() <= 1e-100) continue;
    p.normalize(tiny);
    s.normalize(tiny);
    const OdGeVector3d n = p.crossProduct(s);
    if (n.length() <= 1e-100) continue;
    setPlane(m_planes[k], q[k], n.normal(tiny));
    m_active[k] = true;
  }
  if (front) {
    // Uses the distance as given, not the one held at 1 or more for the rectangle.
    setPlane(m_planes[4], eye + d * frontDistance, d);
    m_active[4] = true;
  }
  if (back) {
    setPlane(m_planes[5], eye + d * backDistance, -d);
    m_active[5] = true;
  }
  // A back plane without a front one still gives 6, with place 4 inactive, so loops up to the
  // count must test m_active too.
  m_count = back ? 6 : front ? 5 : 4;
}

bool Volume::intersects(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  // A box is refused only when even its furthest corner along some normal is outside that plane. A
  // box that no single plane separates counts as meeting the volume, even if it lies just beyond
  // an edge where two planes join.
  const double tolerance = tol.equalVector();
  for (int i = 0; i < m_count; ++i)
    if (m_active[i] && !inside(m_planes[i], corner(extents, m_planes[i].normal, true), tolerance)) return false;
  return true;
}

bool Volume::contains(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  const double tolerance = tol.equalVector();
  for (int i = 0; i < m_count; ++i) {
    if (!m_active[i]) continue;
    if (!inside(m_planes[i], corner(extents, m_planes[i].normal, true), tolerance)) return false;
    // The corner against the normal is the least inside one, so when it passes, the whole box is
    // on the inner side of this plane.
    if (!inside(m_planes[i], corner(extents, m_planes[i].normal, false), tolerance)) return false;
  }
  return true;
}

OdSiShape* Volume::clone() const
{
  // The private constructor starts with every place inactive, so only active planes need copying.
  // The caller receives the new object.
  Volume* copy = new Volume;
  copy->m_count = m_count;
  for (int i = 0; i < 6; ++i) {
    copy->m_active[i] = m_active[i];
    if (m_active[i]) copy->m_planes[i] = m_planes[i];
  }
  return copy;
}

void Volume::transformBy(const OdGeMatrix3d& matrix)
{
  for (int i = 0; i < 6; ++i) {
    if (!m_active[i]) continue;
    OdGePoint3d point = m_planes[i].point;
    point.transformBy(matrix);
    OdGeVector3d normal = m_planes[i].normal;
    normal.transformBy(matrix);
    // The normal is made unit length again so that a scaling matrix does not change what the
    // tolerance measures, and d is worked out anew from the moved point.
    setPlane(m_planes[i], point, normal.normal());
  }
}
}  // namespace OdSi
