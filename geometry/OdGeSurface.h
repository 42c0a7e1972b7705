// OdGeSurface: public base of parametric surfaces.
#pragma once
#include "geometry/OdGeEntity3d.h"
#include "geometry/OdGeArrays.h"

// Declares the interface shared by parametric surfaces, which map a (u, v) pair to a 3D point and
// back. The class holds no data beyond its base; the shape comes from the implementation a derived
// class installs. Its constructors are protected, so a surface is created through a derived type,
// and a copy has no implementation until that type supplies one.
class OdGeInterval;
class OdGeSurfaceImpl;
class OdGePointOnSurface;

class OdGeSurface : public OdGeEntity3d
{
public:
  OdGeSurface& operator=(const OdGeSurface& other);

  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Declaring isOn here hides the base overloads, hence the using line below.
  bool isOn(const OdGePoint3d& point, OdGePoint2d& param, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGeEntity3d::isOn;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Binds the point-on-surface to this surface, then asks the implementation to fill it.
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnSurface& result,
                         const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isNormalReversed() const;
  OdGeSurface& reverseNormal();
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const;
  bool isClosedInU(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isClosedInV(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const;
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives) const;
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const;
  bool project(const OdGePoint3d& point, OdGePoint3d& projection) const;

protected:
  OdGeSurface() = default;
  // Leaves the implementation null: a derived copy constructor installs its own copy.
  OdGeSurface(const OdGeSurface&) : OdGeEntity3d() {}
  // Takes a ready-made implementation; explicit, so a raw pointer does not turn into a surface
  // unasked.
  explicit OdGeSurface(OdGeEntity3dImpl* impl) : OdGeEntity3d(impl) {}

private:
  // Private: a derived class declares its own impl() with its narrower type, as OdGeSphere does.
  const OdGeSurfaceImpl* impl() const;
  OdGeSurfaceImpl* impl();
};
