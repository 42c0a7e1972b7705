// OdGeBoundBlock2dImpl: box or parallelogram implementation of the 2D bounding block.
#pragma once
#include "geometry/impl/OdGeEntity2dImpl.h"
#include "geometry/OdGeExtents2d.h"

class OdGeBoundBlock2dImpl : public OdGeEntity2dImpl
{
public:
  KIT_GE_POOLED(OdGeBoundBlock2dImpl)
  OdGeBoundBlock2dImpl() : m_extents(OdGePoint2d(), OdGePoint2d()) {}
  OdGeBoundBlock2dImpl(const OdGePoint2d& point1, const OdGePoint2d& point2);
  OdGeBoundBlock2dImpl(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2)
    : m_extents(base, base), m_dir1(dir1), m_dir2(dir2), m_isBox(false) {}
  OdGeBoundBlock2dImpl(const OdGeBoundBlock2dImpl&) = default;
  OdGeBoundBlock2dImpl& operator=(const OdGeBoundBlock2dImpl&) = default;
  ~OdGeBoundBlock2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  // Same mode, corners within the point value and directions within the vector value.
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  // The block as a parallelogram through the matrix; it stays one while its sides stay
  // perpendicular, otherwise it becomes the box around it.
  OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& m) override;
  OdGeEntity2dImpl& translateBy(const OdGeVector2d& v) override;

  void getMinMaxPoints(OdGePoint2d& point1, OdGePoint2d& point2) const;
  void get(OdGePoint2d& base, OdGeVector2d& dir1, OdGeVector2d& dir2) const;
  void set(const OdGePoint2d& point1, const OdGePoint2d& point2);
  void set(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2);
  void extend(const OdGePoint2d& point);
  void swell(double distance);
  bool contains(const OdGePoint2d& point) const;
  bool isDisjoint(const OdGeBoundBlock2dImpl& other) const;
  bool isBox() const { return m_isBox; }
  void setToBox(bool toBox);

private:
  // The axis-aligned extents of the block, whatever its mode.
  OdGeExtents2d boxExtents() const;
  // The coordinates of a point in the parallelogram's frame; a degenerate frame reports code 5
  // and leaves the point as it is.
  OdGePoint2d toLocal(const OdGePoint2d& point) const;

  OdGeExtents2d m_extents;  // the box; both corners hold the base of a parallelogram
  OdGeVector2d m_dir1;
  OdGeVector2d m_dir2;
  bool m_isBox = true;
};
