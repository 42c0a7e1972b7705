// OdGeBoundBlock2d: a 2D bounding block, either an axis-aligned box or a parallelogram
// (base + u * dir1 + v * dir2 with u and v in [0, 1]).
#pragma once
#include "geometry/OdGeEntity2d.h"

class OdGeBoundBlock2dImpl;

class OdGeBoundBlock2d : public OdGeEntity2d
{
public:
  OdGeBoundBlock2d();  // the box at the origin
  OdGeBoundBlock2d(const OdGeBoundBlock2d& other);
  // A box; the corners are ordered.
  OdGeBoundBlock2d(const OdGePoint2d& point1, const OdGePoint2d& point2);
  // A parallelogram.
  OdGeBoundBlock2d(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2);
  OdGeBoundBlock2d& operator=(const OdGeBoundBlock2d& other);

  void getMinMaxPoints(OdGePoint2d& point1, OdGePoint2d& point2) const;
  void get(OdGePoint2d& base, OdGeVector2d& dir1, OdGeVector2d& dir2) const;
  // A box with the two corners stored as given (not ordered).
  OdGeBoundBlock2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);
  OdGeBoundBlock2d& set(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2);
  OdGeBoundBlock2d& extend(const OdGePoint2d& point);
  // Each side grows by twice the distance.
  OdGeBoundBlock2d& swell(double distance);
  // Inclusive, no tolerance.
  bool contains(const OdGePoint2d& point) const;
  // Two parallelograms are never reported disjoint.
  bool isDisjoint(const OdGeBoundBlock2d& block) const;
  bool isBox() const;
  OdGeBoundBlock2d& setToBox(bool toBox);

private:
  const OdGeBoundBlock2dImpl* impl() const;
  OdGeBoundBlock2dImpl* impl();
};
