// OdGeTorusImpl: the surface swept by a tube circle whose center runs round a major circle.
#pragma once
#include "geometry/impl/OdGeArc3dImpl.h"
#include "geometry/impl/OdGeSurfaceImpl.h"

class OdGeLinearEnt3dImpl;

// u runs round the tube, v round the axis of symmetry (the major circle's angle).
class OdGeTorusImpl : public OdGeSurfaceImpl
{
public:
  KIT_GE_POOLED(OdGeTorusImpl)
  OdGeTorusImpl();  // major 1, minor 0.5, about the Z axis, u and v in [-pi, pi]
  OdGeTorusImpl(const OdGeTorusImpl&) = default;
  OdGeTorusImpl& operator=(const OdGeTorusImpl&) = default;
  ~OdGeTorusImpl() override;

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

  double majorRadius() const { return m_major.m_radius; }
  // Negated while the normal is reversed.
  double minorRadius() const { return isNormalReversed() ? -m_minor : m_minor; }
  bool isOuterNormal() const { return minorRadius() >= 0; }
  bool isLemonShaped() const;
  bool isAppleShaped() const;
  bool isHornShaped() const;
  bool isRingShaped() const;
  bool isDegenerate() const;
  OdGeTorusImpl& set(double major, double minor, const OdGePoint3d& center, const OdGeVector3d& axis,
                     const OdGeVector3d& ref, double startU, double endU, double startV, double endV);
  OdGeTorusImpl& set(double major, double minor, const OdGePoint3d& center, const OdGeVector3d& axis);
  // Up to four points; a fifth accepted root reports 145.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d* points4, const OdGeTolerance& tol) const;

  OdGeCircArc3dImpl m_major;  // center, axis of symmetry, reference, major radius, v range
  double m_minor;
  double m_startU;
  double m_endU;

private:
  OdGeCircArc3dImpl tubeAt(double v, double startU, double endU) const;
};
