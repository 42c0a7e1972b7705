// OdGeSurfaceImpl: implementation base of parametric surfaces.
#pragma once
#include "geometry/impl/OdGeEntity3dImpl.h"
#include "geometry/OdGeArrays.h"

// Gives surfaces a common virtual interface over a (u, v) parameter plane, on top of the 3D entity
// base. Points map to parameters through paramOf and back through evalPoint, while the envelope
// and closure queries describe the parameter range. Derived classes override the operations they
// support and inherit the reversed-normal flag.
class OdGeInterval;
class OdGePointOnSurface;

class OdGeSurfaceImpl : public OdGeEntity3dImpl
{
public:
  KIT_GE_POOLED(OdGeSurfaceImpl)
  OdGeSurfaceImpl() = default;
  OdGeSurfaceImpl(const OdGeSurfaceImpl&) = default;
  OdGeSurfaceImpl& operator=(const OdGeSurfaceImpl&) = default;
  ~OdGeSurfaceImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  using OdGeEntity3dImpl::isOn;

  virtual OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  // This overload would hide the entity's isOn without a parameter result, which is why that one
  // is brought in by the using declaration.
  virtual bool isOn(const OdGePoint3d& point, OdGePoint2d& param, const OdGeTolerance& tol) const;
  // Built on getClosestPointTo.
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual void getClosestPointTo(const OdGePoint3d& point, OdGePointOnSurface& result,
                                 const OdGeTolerance& tol) const;
  virtual double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual bool isNormalReversed() const;
  virtual OdGeSurfaceImpl& reverseNormal();
  virtual void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const;
  virtual bool isClosedInU(const OdGeTolerance& tol) const;
  virtual bool isClosedInV(const OdGeTolerance& tol) const;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                                OdGeVector3d& normal) const;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives) const;
  // A subclass that overrides some evalPoint overloads hides the rest unless it adds a using
  // declaration, as the sphere does.
  virtual OdGePoint3d evalPoint(const OdGePoint2d& param) const;
  virtual bool project(const OdGePoint3d& point, OdGePoint3d& projection) const;

protected:
  // Copied along with the object by the defaulted copy operations, and read directly by derived
  // classes.
  bool m_normalReversed = false;
};
