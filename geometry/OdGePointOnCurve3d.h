// OdGePointEnt3d, OdGePointOnCurve3d and OdGePointOnSurface: public point entities.
#pragma once
#include "geometry/OdGeEntity3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"

// Declares handles for points that are given directly, by a parameter on a curve or by a parameter
// pair on a surface. The two concrete classes derive from a common entity that can be read as a
// plain 3D point. Each concrete class hides its implementation type behind private accessors, so
// users need only the forward declarations. Set the curve or surface and the parameter first, then
// ask for points or derivatives.
class OdGeCurve3d;
class OdGeSurface;
class OdGePointEnt3dImpl;
class OdGePointOnCurve3dImpl;
class OdGePointOnSurfaceImpl;

class OdGePointEnt3d : public OdGeEntity3d
{
public:
  OdGePointEnt3d& operator=(const OdGePointEnt3d& other);
  OdGePoint3d point3d() const;
  // Not explicit, so an entity can be passed directly where an OdGePoint3d is expected.
  operator OdGePoint3d() const;

protected:
  OdGePointEnt3d() = default;
  // Ignores its argument on purpose of the derived copy constructors, which install the copied
  // implementation themselves. A new derived class has to do the same.
  OdGePointEnt3d(const OdGePointEnt3d&) : OdGeEntity3d() {}
};

// The curve is borrowed: it must outlive the point, and nothing is cached.
class OdGePointOnCurve3d : public OdGePointEnt3d
{
public:
  OdGePointOnCurve3d();
  // Explicit, so a curve does not silently turn into a point at parameter 0.0.
  explicit OdGePointOnCurve3d(const OdGeCurve3d& curve, double param = 0.0);
  OdGePointOnCurve3d(const OdGePointOnCurve3d& other);
  OdGePointOnCurve3d& operator=(const OdGePointOnCurve3d& other);

  const OdGeCurve3d* curve() const;
  double parameter() const;
  // Evaluation without a curve reports 254.
  OdGePoint3d point() const;
  // Not const, unlike the overload without arguments, so it cannot be called through a const
  // reference.
  OdGePoint3d point(double param);
  OdGePoint3d point(const OdGeCurve3d& curve, double param);
  OdGeVector3d deriv(int order) const;
  OdGeVector3d deriv(int order, double param);
  bool isSingular(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double curvature(double param);
  OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve);
  OdGePointOnCurve3d& setParameter(double param);

private:
  const OdGePointOnCurve3dImpl* impl() const;
  OdGePointOnCurve3dImpl* impl();
};

// The surface is borrowed: it must outlive the point.
class OdGePointOnSurface : public OdGePointEnt3d
{
public:
  OdGePointOnSurface();
  // Without a second argument the parameter pair is (0, 0), whether or not that lies in the
  // surface's range.
  explicit OdGePointOnSurface(const OdGeSurface& surface, const OdGePoint2d& param = OdGePoint2d());
  OdGePointOnSurface(const OdGePointOnSurface& other);
  OdGePointOnSurface& operator=(const OdGePointOnSurface& other);

  const OdGeSurface* surface() const;
  OdGePoint2d parameter() const;
  OdGePoint3d point() const;
  OdGePoint3d point(const OdGePoint2d& param);
  OdGePoint3d point(const OdGeSurface& surface, const OdGePoint2d& param);
  OdGeVector3d normal() const;
  OdGeVector3d uDeriv(int order) const;
  OdGeVector3d vDeriv(int order) const;
  OdGeVector3d mixedPartial() const;
  OdGeVector3d tangentVector(const OdGeVector2d& vec) const;
  OdGeVector2d inverseTangentVector(const OdGeVector3d& vec) const;
  OdGePointOnSurface& setSurface(const OdGeSurface& surface);
  OdGePointOnSurface& setParameter(const OdGePoint2d& param);

private:
  const OdGePointOnSurfaceImpl* impl() const;
  OdGePointOnSurfaceImpl* impl();
};
