// OdGeBoundBlock3d: public 3D bounding block (axis-aligned box or parallelepiped).
#pragma once
#include "geometry/OdGeEntity3d.h"

// Declares the public 3D bounding block, which can be a box given by two points or a solid given
// by a base point and three edge vectors. The implementation class is just named here, so code
// that includes the header does not depend on its definition. Modifying calls return the block for
// chaining, while the queries are const.
class OdGeBoundBlock3dImpl;

class OdGeBoundBlock3d : public OdGeEntity3d
{
public:
  OdGeBoundBlock3d();  // the empty box
  OdGeBoundBlock3d(const OdGeBoundBlock3d& other);
  OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2);
  // Throws OdError eInvalidInput for edges that do not span a solid.
  OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                   const OdGeVector3d& dir3);
  OdGeBoundBlock3d& operator=(const OdGeBoundBlock3d& other);

  void getMinMaxPoints(OdGePoint3d& min, OdGePoint3d& max) const;
  void get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const;
  OdGeBoundBlock3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);
  OdGeBoundBlock3d& set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                        const OdGeVector3d& dir3);
  OdGeBoundBlock3d& extend(const OdGePoint3d& point);
  OdGeBoundBlock3d& growBy(double distance);
  // Unlike the 2D block, the containment and disjointness tests take a tolerance, with the library
  // default when none is given.
  bool contains(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isDisjoint(const OdGeBoundBlock3d& other, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isBox() const;
  OdGeBoundBlock3d& setToBox(bool toBox);
  OdGePoint3d minPoint() const;
  OdGePoint3d maxPoint() const;
  OdGePoint3d center() const;

private:
  // The const overload keeps const methods from modifying the implementation through the pointer
  // they get.
  const OdGeBoundBlock3dImpl* impl() const;
  OdGeBoundBlock3dImpl* impl();
};
