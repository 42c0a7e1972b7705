// OdGePlanarEnt: public base of planar entities.
#pragma once
#include "geometry/OdGeSurface.h"

class OdGeLinearEnt3d;
class OdGePlanarEntImpl;

class OdGePlanarEnt : public OdGeSurface
{
public:
  OdGePlanarEnt& operator=(const OdGePlanarEnt& other);

  // The point is written even when a ray or segment does not reach the plane (then false).
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint3d closestPointTo(const OdGeLinearEnt3d& line, OdGePoint3d& pointOnLine,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint3d closestPointTo(const OdGePlanarEnt& plane, OdGePoint3d& pointOnOther,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGeSurface::closestPointTo;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const;
  void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  OdGePoint3d pointOnPlane() const;
  OdGeVector3d normal() const;
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  // Origin, the unit u axis and normal x that axis.
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
  OdGePlanarEnt& setEnvelope(const OdGeInterval& intervalU, const OdGeInterval& intervalV);
  bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projection,
               const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGeSurface::project;

protected:
  OdGePlanarEnt() = default;
  OdGePlanarEnt(const OdGePlanarEnt&) : OdGeSurface() {}
  // Adopts the implementation without copying (the static planes use it).
  explicit OdGePlanarEnt(OdGeEntity3dImpl* impl) : OdGeSurface(impl) {}

private:
  const OdGePlanarEntImpl* impl() const;
};
