// OdGeEllipConeImpl: a right cone over an ellipse, parameterised by plain height.
#pragma once
#include <cmath>
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeInterval.h"

// point(u, v) = base + u axis + a(u) cos v major + b(u) sin v (axis x major), with
// a(u) = a + u s / |c| and b(u) = a(u) b / a; the apex when |a(u)| <= 1e-10.
class OdGeEllipConeImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeEllipConeImpl)
  OdGeEllipConeImpl();
  OdGeEllipConeImpl(const OdGeEllipConeImpl&) = default;
  OdGeEllipConeImpl& operator=(const OdGeEllipConeImpl&) = default;
  ~OdGeEllipConeImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  using OdGeSurfaceImpl::evalPoint;
  bool project(const OdGePoint3d& point, OdGePoint3d& projection) const override;

  // Already of unit length, because set() leaves the two axes perpendicular and normalized.
  OdGeVector3d minorAxis() const { return m_axis.crossProduct(m_majorAxis); }
  // Solves a(u) = 0 for the height. Major radius 3, cosine 0.8 and sine -0.6 put the apex 4 along
  // the axis. The sine must not be zero.
  OdGePoint3d apex() const { return m_base - m_axis * (m_major * std::fabs(m_cos) / m_sin); }
  // No slack is given here, yet the range -pi to pi passes exactly.
  bool isClosed() const { return m_endAngle - m_startAngle >= 6.283185307179586; }
  // The sign of the cosine carries the orientation, and the reversed flag swaps its meaning.
  bool isOuterNormal() const { return isNormalReversed() ? m_cos < 0 : m_cos >= 0; }
  void setAngles(double a, double b);
  void setHeight(const OdGeInterval& height);
  void setMinorRadius(double r);
  void setMajorRadius(double r);
  OdGeEllipConeImpl& set(double cosAngle, double sinAngle, const OdGePoint3d& base, double minorRadius,
                         double majorRadius, const OdGeVector3d& axis, const OdGeVector3d& majorAxis,
                         const OdGeInterval& height, double startAngle, double endAngle);
  OdGeEllipConeImpl& set(double cosAngle, double sinAngle, const OdGePoint3d& base, double minorRadius,
                         double majorRadius, const OdGeVector3d& axis);

  // Negative when the section narrows along the axis, positive when it widens.
  double m_sin;
  double m_cos;
  // Both radii are those of the section at height 0.
  double m_minor;
  double m_major;
  // Never above m_endAngle once setAngles() has run.
  double m_startAngle;
  double m_endAngle;
  // Distances along m_axis from m_base; setHeight() keeps them from passing the apex.
  OdGeInterval m_height{1e-12};
  OdGeVector3d m_axis;
  OdGeVector3d m_majorAxis;
  OdGePoint3d m_base;
};
