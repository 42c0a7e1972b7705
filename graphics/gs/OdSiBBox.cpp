// OdSi::BBox: the bounding block as a query shape.
#include "graphics/gs/OdSiBBox.h"

namespace OdSi
{
bool BBox::contains(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  // Bits 0, 1 and 2 of i choose the high x, y and z, so 5 is (hi.x, lo.y, hi.z). Flat extents need
  // only i below 4.
  const int corners = lo.z == hi.z ? 4 : 8;
  for (int i = 0; i < corners; ++i)
    if (!OdGeBoundBlock3d::contains(OdGePoint3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z), tol))
      return false;
  return true;
}

bool BBox::intersects(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  // The false keeps z in the test whatever the caller passed as planar.
  if (isBox()) return Extent3d(minPoint(), maxPoint()).intersects(extents, false, tol);
  return !isDisjoint(OdGeBoundBlock3d(extents.minPoint(), extents.maxPoint()), tol);
}
}  // namespace OdSi
