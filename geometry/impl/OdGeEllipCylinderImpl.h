// OdGeEllipCylinderImpl: a cylinder over an ellipse, parameterised by plain height.
#pragma once
#include <cmath>
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "geometry/OdGeInterval.h"

class OdGeLinearEnt3dImpl;

// point(u, v) = origin + u axis + |a| cos v major + b sin v (axis x major); the sign of the stored
// major radius carries the normal orientation.
class OdGeEllipCylinderImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeEllipCylinderImpl)
  OdGeEllipCylinderImpl();
  OdGeEllipCylinderImpl(const OdGeEllipCylinderImpl&) = default;
  OdGeEllipCylinderImpl& operator=(const OdGeEllipCylinderImpl&) = default;
  ~OdGeEllipCylinderImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  void getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const override;
  bool isClosedInU(const OdGeTolerance& tol) const override;
  bool isClosedInV(const OdGeTolerance& tol) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  // The radial direction from the axis (not the ellipse's true normal); derivatives emptied.
  OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrder, OdGeVector3dArray& derivatives,
                        OdGeVector3d& normal) const override;
  using OdGeSurfaceImpl::evalPoint;
  bool project(const OdGePoint3d& point, OdGePoint3d& projection) const override;

  bool isOuterNormal() const { return isNormalReversed() ? m_major < 0 : m_major >= 0; }
  OdGeVector3d minorAxis() const { return m_axis.crossProduct(m_majorAxis); }
  void setMajorRadius(double r) { m_major = m_major < 0 ? -std::abs(r) : std::abs(r); }
  void setMinorRadius(double r) { m_minor = std::abs(r); }
  void setAngles(double a, double b);
  void setHeight(const OdGeInterval& height);
  OdGeEllipCylinderImpl& set(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axis,
                             const OdGeVector3d& majorAxis, const OdGeInterval& height, double startAngle, double endAngle);
  OdGeEllipCylinderImpl& set(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axis);
  // Through the unit circular cylinder in the ellipse's frame.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;

  double m_minor;
  double m_major;
  double m_startAngle;
  double m_endAngle;
  OdGeInterval m_height{1e-12};
  OdGeVector3d m_axis;
  OdGeVector3d m_majorAxis;
  OdGePoint3d m_origin;
};
