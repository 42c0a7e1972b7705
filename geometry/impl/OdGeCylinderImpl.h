// OdGeCylinderImpl: a circular cylinder with a height interval and an angle range.
#pragma once
#include <cmath>
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeInterval.h"

class OdGeLinearEnt3dImpl;

// point(u, v) = origin + |r| (u axis + cos v ref + sin v (axis x ref)); the sign of the stored
// radius carries the normal orientation.
class OdGeCylinderImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeCylinderImpl)
  OdGeCylinderImpl();
  OdGeCylinderImpl(const OdGeCylinderImpl&) = default;
  OdGeCylinderImpl& operator=(const OdGeCylinderImpl&) = default;
  ~OdGeCylinderImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  // The derivative array is left as it is.
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  using OdGeSurfaceImpl::evalPoint;
  bool project(const OdGePoint3d& point, OdGePoint3d& projection) const override;

  double radius() const { return std::abs(m_radius); }
  double heightAt(double u) const { return std::abs(m_radius) * u; }
  bool isOuterNormal() const { return isNormalReversed() ? m_radius < 0 : m_radius >= 0; }
  void setIsOuterNormal(bool outer) { m_radius = outer ? std::abs(m_radius) : -std::abs(m_radius); }
  // end - start - 2 pi >= -1e-10.
  bool isClosed() const { return m_endAngle - m_startAngle - 6.283185307179586 >= -1e-10; }
  // Keeps the stored sign.
  void setRadius(double r);
  void setAngles(double a, double b);
  void setHeight(const OdGeInterval& height);
  OdGeCylinderImpl& set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis, const OdGeVector3d& ref,
                        const OdGeInterval& height, double startAngle, double endAngle);
  OdGeCylinderImpl& set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis);
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;

  double m_radius;
  double m_startAngle;
  double m_endAngle;
  OdGeInterval m_height{1e-12};
  OdGeVector3d m_axis;
  OdGeVector3d m_ref;
  OdGePoint3d m_origin;
};
