// OdGePlane: the public plane value.
#pragma once
#include "geometry/OdGePlanarEnt.h"

class OdGeLine3d;
class OdGePlaneImpl;

class OdGePlane : public OdGePlanarEnt
{
public:
  // A copy of the standard XY plane (its own implementation object).
  OdGePlane();
  OdGePlane(const OdGePlane& other);
  // Normal normalized; u axis = the normal's perpendicular, v axis = normal x u.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
  // The middle point is the origin.
  OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  // a x + b y + c z + d = 0.
  OdGePlane(double a, double b, double c, double d);
  OdGePlane& operator=(const OdGePlane& other);

  // Recognised by address by the mirroring matrix.
  static const OdGePlane kXYPlane;
  static const OdGePlane kYZPlane;
  static const OdGePlane kZXPlane;

  double signedDistanceTo(const OdGePoint3d& point) const;
  bool intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The intersection with any entity is not provided: it reports not implemented and the
  // result is null.
  bool intersectWith(const OdGeEntity3d& entity, OdGeEntity3d*& result,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGePlanarEnt::intersectWith;
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
  OdGePlane& set(double a, double b, double c, double d);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

protected:
  explicit OdGePlane(OdGeEntity3dImpl* impl) : OdGePlanarEnt(impl) {}

private:
  const OdGePlaneImpl* impl() const;
  OdGePlaneImpl* impl();
  friend struct OdGeStaticObjects;
};
