// OdGePlanarEntImpl and OdGePlaneImpl: implementation objects of planar entities and planes.
#pragma once
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeInterval.h"

class OdGeLinearEnt3dImpl;
class OdGeLine3d;

class OdGePlanarEntImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGePlanarEntImpl)
  OdGePlanarEntImpl();  // everything zero, envelopes unbounded
  OdGePlanarEntImpl(const OdGePlanarEntImpl&) = default;
  OdGePlanarEntImpl& operator=(const OdGePlanarEntImpl&) = default;
  ~OdGePlanarEntImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  // The origin as a point, the axes by the 3x3 part, the normal recomputed from the axes.
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  using OdGeSurfaceImpl::isOn;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isNormalReversed() const override;
  OdGeSurfaceImpl& reverseNormal() override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  // The derivative array is emptied; the normal is along U x V unless reversed.
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  using OdGeSurfaceImpl::evalPoint;
  // Orthogonal projection; always succeeds.
  bool project(const OdGePoint3d& point, OdGePoint3d& projection) const override;

  // Writes the point even when the ray or segment does not reach the plane (then false).
  virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual OdGePoint3d closestPointTo(const OdGeLinearEnt3dImpl& line, OdGePoint3d& pointOnLine,
                                     const OdGeTolerance& tol) const;
  virtual OdGePoint3d closestPointTo(const OdGePlanarEntImpl& plane, OdGePoint3d& pointOnOther,
                                     const OdGeTolerance& tol) const;
  using OdGeSurfaceImpl::closestPointTo;
  virtual bool isParallelTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const;
  virtual bool isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const;
  virtual bool isPerpendicularTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const;
  virtual bool isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const;
  virtual bool isCoplanarTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const;
  virtual void get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const;
  virtual void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  virtual OdGePoint3d pointOnPlane() const { return m_origin; }
  virtual OdGeVector3d normal() const { return m_normal; }
  virtual void getCoefficients(double& a, double& b, double& c, double& d) const;
  virtual void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
  virtual void setEnvelope(const OdGeInterval& intervalU, const OdGeInterval& intervalV);
  virtual double signedDistanceTo(const OdGePoint3d& point) const;
  // False (output untouched) when the direction is parallel to the plane within the vector value.
  virtual bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projection,
                       const OdGeTolerance& tol) const;

  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis;
  OdGeVector3d m_vAxis;
  OdGeVector3d m_normal;
  OdGeInterval m_envelopeU;
  OdGeInterval m_envelopeV;
};

class OdGePlaneImpl : public OdGePlanarEntImpl
{
public:
  KIT_GE_POOLED(OdGePlaneImpl)
  OdGePlaneImpl();  // a copy of the standard XY plane
  OdGePlaneImpl(const OdGePlaneImpl&) = default;
  OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }
  OdGePlaneImpl(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt) { set(uPnt, origin, vPnt); }
  OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) { set(origin, uAxis, vAxis); }
  OdGePlaneImpl(double a, double b, double c, double d) { set(a, b, c, d); }
  OdGePlaneImpl& operator=(const OdGePlaneImpl&) = default;
  ~OdGePlaneImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;

  virtual bool intersectWith(const OdGeEntity3dImpl& entity, OdGeEntity3dImpl*& result, const OdGeTolerance& tol) const;
  // False (line untouched) for parallel planes.
  virtual bool intersectWith(const OdGePlaneImpl& plane, OdGeLine3d& line, const OdGeTolerance& tol) const;
  using OdGePlanarEntImpl::intersectWith;
  virtual OdGePlaneImpl& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  virtual OdGePlaneImpl& set(double a, double b, double c, double d);
  virtual OdGePlaneImpl& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
  virtual OdGePlaneImpl& set(const OdGePoint3d& origin, const OdGeVector3d& normal);

  // The default planar entity: the XY plane that every default plane copies.
  static const OdGePlaneImpl& defaultPlane();
};
