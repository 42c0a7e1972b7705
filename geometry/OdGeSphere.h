// OdGeSphere: the public sphere value.
#pragma once
#include "geometry/OdGeSurface.h"

// Declares the sphere as a handle: it adds no data members, only typed access to the
// implementation held by its base classes. Forward declarations are enough for that, so this
// header does not pull in the implementation. Parameter limits come in pairs with U as latitude
// and V as longitude, and setters return the sphere for chaining.
class OdGeLinearEnt3d;
class OdGeSphereImpl;

class OdGeSphere : public OdGeSurface
{
public:
  // Radius 1 at the origin, north (0, 1, 0), reference (1, 0, 0), latitudes -pi/2..pi/2,
  // longitudes -pi..pi.
  OdGeSphere();
  // Needed because the base copy constructor leaves the implementation null.
  OdGeSphere(const OdGeSphere& other);
  OdGeSphere(double radius, const OdGePoint3d& center);
  OdGeSphere(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis, const OdGeVector3d& refAxis,
             double startU, double endU, double startV, double endV);
  OdGeSphere& operator=(const OdGeSphere& other);

  // Negative while the normal is reversed.
  double radius() const;
  OdGePoint3d center() const;
  // Latitude limits in radians, -pi/2 and pi/2 by default.
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  OdGeVector3d northAxis() const;
  OdGeVector3d refAxis() const;
  OdGePoint3d northPole() const;
  OdGePoint3d southPole() const;
  bool isOuterNormal() const;
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGeSphere& setRadius(double radius);
  OdGeSphere& setAnglesInU(double start, double end);
  OdGeSphere& setAnglesInV(double start, double end);
  OdGeSphere& set(double radius, const OdGePoint3d& center);
  OdGeSphere& set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis, const OdGeVector3d& refAxis,
                  double startU, double endU, double startV, double endV);
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;

private:
  // Narrows the inherited pointer to the sphere type and hides the function of the same name in
  // OdGeSurface.
  const OdGeSphereImpl* impl() const;
  OdGeSphereImpl* impl();
};
