// OdSi::BBox: a bounding block as a query shape of the spatial index, either an axis-aligned
// box or a parallelepiped given by a base point and three edges. A view builds its selection
// regions in one.
#pragma once
#include "geometry/OdGeBoundBlock3d.h"
#include "graphics/gs/OdSiSpatialIndex.h"

namespace OdSi
{
class BBox : public OdGeBoundBlock3d, public OdSiShape
{
public:
  BBox() = default;   // the empty box
  BBox(const BBox& other) = default;
  BBox(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2, const OdGeVector3d& dir3)
      : OdGeBoundBlock3d(base, dir1, dir2, dir3)
  {
  }
  BBox(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : OdGeBoundBlock3d(minPoint, maxPoint) {}
  BBox& operator=(const BBox& other) = default;

  // Every corner of the extents (four when they are flat in z) lies in the block; planar is
  // not used (the block's point test has no planar form).
  bool contains(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  // An axis-aligned block meets the extents as an OdSi::Extent3d of its bounds would, in three
  // dimensions; another block is not disjoint from the block of the extents.
  bool intersects(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  OdSiShape* clone() const override { return new BBox(*this); }
  void transformBy(const OdGeMatrix3d& matrix) override { OdGeBoundBlock3d::transformBy(matrix); }
  void set(const BBox& other) { OdGeBoundBlock3d::operator=(other); }
  using OdGeBoundBlock3d::set;
};
}  // namespace OdSi
