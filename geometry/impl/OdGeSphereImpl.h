// OdGeSphereImpl: a sphere or spherical patch.
#pragma once
#include <cmath>
#include "geometry/impl/OdGeSurfaceImpl.h"

class OdGeLinearEnt3dImpl;

// The point at (u, v) is center + r (cos u (cos v ref + sin v (north x ref)) + sin u north): u is
// the latitude in [-pi/2, pi/2], v the longitude about the north axis.
class OdGeSphereImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeSphereImpl)
  OdGeSphereImpl();
  OdGeSphereImpl(const OdGeSphereImpl&) = default;
  OdGeSphereImpl& operator=(const OdGeSphereImpl&) = default;
  ~OdGeSphereImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  using OdGeSurfaceImpl::isOn;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  using OdGeSurfaceImpl::evalPoint;

  double radius() const { return m_normalReversed ? -m_radius : m_radius; }
  OdGePoint3d northPole() const { return m_center + m_north * std::abs(m_radius); }
  OdGePoint3d southPole() const { return m_center - m_north * std::abs(m_radius); }
  bool isOuterNormal() const { return radius() > 0.0; }
  // Axes normalized with the default tolerance (5 for a zero axis).
  OdGeSphereImpl& set(double radius, const OdGePoint3d& center, const OdGeVector3d& north, const OdGeVector3d& ref,
                      double startU, double endU, double startV, double endV);
  OdGeSphereImpl& set(double radius, const OdGePoint3d& center);
  // Intersections with a line, ray or segment: count 0, 1 or 2.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;

  double m_radius;
  double m_startU, m_endU;
  double m_startV, m_endV;
  OdGePoint3d m_center;
  OdGeVector3d m_north;
  OdGeVector3d m_ref;
};
