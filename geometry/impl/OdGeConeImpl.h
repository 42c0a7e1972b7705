// OdGeConeImpl: a right circular cone bounded by a height interval and an angle range.
#pragma once
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeInterval.h"

class OdGeLinearEnt3dImpl;

// point(u, v) = base + R ((1 + u s) r(v) + u c axis), r(v) = cos v ref + sin v (axis x ref);
// the sign of the cosine carries the normal orientation, the sign of the sine the apex side.
class OdGeConeImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeConeImpl)
  OdGeConeImpl();
  OdGeConeImpl(const OdGeConeImpl&) = default;
  OdGeConeImpl& operator=(const OdGeConeImpl&) = default;
  ~OdGeConeImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  using OdGeSurfaceImpl::evalPoint;
  bool project(const OdGePoint3d& point, OdGePoint3d& projection) const override;

  double heightAt(double u) const { return m_radius * u * m_cos; }
  OdGePoint3d apex() const { return m_base - m_axis * (m_radius * m_cos / m_sin); }
  bool isClosed() const { return m_endAngle - m_startAngle >= 6.283185307179586; }
  bool isOuterNormal() const { return isNormalReversed() ? m_cos < 0 : m_cos >= 0; }
  void setAngles(double a, double b);
  // The default interval spans base to apex; a bounded one is cut at the apex; a half-bounded
  // one leaves the height as it was.
  void setHeight(const OdGeInterval& height);
  OdGeConeImpl& set(double cosAngle, double sinAngle, const OdGePoint3d& base, double radius, const OdGeVector3d& axis,
                    const OdGeVector3d& ref, const OdGeInterval& height, double startAngle, double endAngle);
  OdGeConeImpl& set(double cosAngle, double sinAngle, const OdGePoint3d& base, double radius, const OdGeVector3d& axis);
  // Not provided.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;

  double m_sin;
  double m_cos;
  double m_radius;
  double m_startAngle;
  double m_endAngle;
  OdGeInterval m_height{1e-12};
  OdGeVector3d m_axis;
  OdGeVector3d m_ref;
  OdGePoint3d m_base;
};
