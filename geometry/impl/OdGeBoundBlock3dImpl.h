// OdGeBoundBlock3dImpl: a 3D block held as an axis-aligned box or as a parallelepiped.
#pragma once
#include "geometry/impl/OdGeEntity3dImpl.h"

class OdGeBoundBlock3dImpl : public OdGeEntity3dImpl
{
public:
  KIT_GE_POOLED(OdGeBoundBlock3dImpl)
  // The empty box: minimum (1e20, 1e20, 1e20), maximum (-1e20, -1e20, -1e20).
  OdGeBoundBlock3dImpl();
  OdGeBoundBlock3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeBoundBlock3dImpl(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                       const OdGeVector3d& dir3);
  OdGeBoundBlock3dImpl(const OdGeBoundBlock3dImpl&) = default;
  OdGeBoundBlock3dImpl& operator=(const OdGeBoundBlock3dImpl&) = default;
  ~OdGeBoundBlock3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  OdGeEntity3dImpl& translateBy(const OdGeVector3d& v) override;
  OdGeEntity3dImpl& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center) override;
  OdGeEntity3dImpl& mirror(const OdGePlane& plane) override;
  OdGeEntity3dImpl& scaleBy(double factor, const OdGePoint3d& center) override;

  virtual void getMinMaxPoints(OdGePoint3d& min, OdGePoint3d& max) const;
  virtual void get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const;
  // Throws OdError eInvalidInput for edges that do not span a solid (parallel or coplanar).
  virtual OdGeBoundBlock3dImpl& set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                    const OdGeVector3d& dir3);
  // Corners in the order given (callers pass the minimum first).
  virtual OdGeBoundBlock3dImpl& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  virtual OdGeBoundBlock3dImpl& extend(const OdGePoint3d& point);
  virtual OdGeBoundBlock3dImpl& growBy(double distance);
  virtual bool contains(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual bool isDisjoint(const OdGeBoundBlock3dImpl& other, const OdGeTolerance& tol) const;
  virtual bool isBox() const { return m_isBox; }
  virtual OdGeBoundBlock3dImpl& setToBox(bool toBox);

  OdGePoint3d minPoint() const;
  OdGePoint3d maxPoint() const;
  OdGePoint3d center() const;

private:
  void rigidTransform(const OdGeMatrix3d& m);

  bool m_isBox;
  OdGePoint3d m_point;  // box: minimum; parallelepiped: center
  double m_second[3];   // box: maximum; parallelepiped: half-lengths
  OdGeVector3d m_dir[3];
};
