// Implementations of 3D point entities: points on curves and on surfaces.
#pragma once
#include "geometry/impl/OdGeEntity3dImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"

// Declares point entities that derive their position from a borrowed curve or surface and a stored
// parameter. Callers reach them through the virtual point3d of the base class, which the derived
// classes forward to their own point(). No coordinates are cached, so a change to the referenced
// geometry or to the parameter shows in the next query. Forward declarations are enough here
// because only pointers to the geometry are held.
class OdGeCurve3d;
class OdGeSurface;

class OdGePointEnt3dImpl : public OdGeEntity3dImpl
{
public:
  KIT_GE_POOLED(OdGePointEnt3dImpl)
  OdGePointEnt3dImpl() = default;
  OdGePointEnt3dImpl(const OdGePointEnt3dImpl&) = default;
  OdGePointEnt3dImpl& operator=(const OdGePointEnt3dImpl&) = default;
  ~OdGePointEnt3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  // The override point for derived classes; the base version has no position to give and reports
  // itself as not implemented.
  virtual OdGePoint3d point3d() const;
  // Goes through the virtual point3d, so a derived class that overrides point3d gets this
  // conversion as well.
  virtual OdGePoint3d toPoint3d() const { return point3d(); }
};

// A curve (borrowed, not owned) and a parameter; every query evaluates the curve again.
class OdGePointOnCurve3dImpl : public OdGePointEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGePointOnCurve3dImpl)
  OdGePointOnCurve3dImpl() = default;
  // Accepts a null curve without complaint; the error appears only when point() is called.
  explicit OdGePointOnCurve3dImpl(const OdGeCurve3d* curve, double param = 0.0) : m_curve(curve), m_param(param) {}
  // Copies share the borrowed curve but hold their own parameter, so moving one along the curve
  // leaves the other where it was.
  OdGePointOnCurve3dImpl(const OdGePointOnCurve3dImpl&) = default;
  OdGePointOnCurve3dImpl& operator=(const OdGePointOnCurve3dImpl&) = default;
  ~OdGePointOnCurve3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGePoint3d point3d() const override { return point(); }

  const OdGeCurve3d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  // Without a curve: the error handler with 254, the origin if it returns.
  OdGePoint3d point() const;
  // Not const, unlike point(): it overwrites the stored parameter, and therefore cannot be called
  // on a const entity.
  OdGePoint3d point(double param);
  OdGePoint3d point(const OdGeCurve3d* curve, double param);
  OdGeVector3d deriv(int order) const;
  OdGeVector3d deriv(int order, double param);
  OdGeVector3d deriv(int order, const OdGeCurve3d* curve, double param);
  bool isSingular(const OdGeTolerance& tol) const;
  double curvature() const;
  double curvature(double param);
  // Keeps the current parameter, which is then read against the new curve; set both if the old
  // value has no meaning there.
  void setCurve(const OdGeCurve3d* curve) { m_curve = curve; }
  void setParameter(double param) { m_param = param; }

private:
  // The destructor does not delete it, so the curve has to outlive each entity, and each copy,
  // that evaluates it.
  const OdGeCurve3d* m_curve = nullptr;  // borrowed
  double m_param = 0.0;
};

// A surface (borrowed, not owned) and a (u, v) parameter.
class OdGePointOnSurfaceImpl : public OdGePointEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGePointOnSurfaceImpl)
  OdGePointOnSurfaceImpl() = default;
  // With the parameter left out, the point sits at the default OdGePoint2d value on the surface.
  explicit OdGePointOnSurfaceImpl(const OdGeSurface* surface, const OdGePoint2d& param = OdGePoint2d())
    : m_surface(surface), m_param(param) {}
  OdGePointOnSurfaceImpl(const OdGePointOnSurfaceImpl&) = default;
  OdGePointOnSurfaceImpl& operator=(const OdGePointOnSurfaceImpl&) = default;
  ~OdGePointOnSurfaceImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGePoint3d point3d() const override { return point(); }

  const OdGeSurface* surface() const { return m_surface; }
  OdGePoint2d parameter() const { return m_param; }
  // Without a surface: the error handler with 254, the origin if it returns.
  OdGePoint3d point() const;
  OdGePoint3d point(const OdGePoint2d& param);
  OdGePoint3d point(const OdGeSurface* surface, const OdGePoint2d& param);
  OdGeVector3d normal() const;
  OdGeVector3d uDeriv(int order) const;
  OdGeVector3d vDeriv(int order) const;
  OdGeVector3d mixedPartial() const;
  OdGeVector3d tangentVector(const OdGeVector2d& vec) const;
  OdGeVector2d inverseTangentVector(const OdGeVector3d& vec) const;
  // Neither evaluates nor checks the surface, and leaves the (u, v) pair as it was.
  void setSurface(const OdGeSurface* surface) { m_surface = surface; }
  void setParameter(const OdGePoint2d& param) { m_param = param; }

private:
  const OdGeSurface* m_surface = nullptr;  // borrowed
  OdGePoint2d m_param;
};
