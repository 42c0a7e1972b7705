// Implementations of 2D point entities: the point entity base and the point on a curve.
#pragma once
#include "geometry/impl/OdGeEntity2dImpl.h"
#include "geometry/OdGeVector2d.h"

class OdGeCurve2d;

class OdGePointEnt2dImpl : public OdGeEntity2dImpl
{
public:
  KIT_GE_POOLED(OdGePointEnt2dImpl)
  OdGePointEnt2dImpl() = default;
  OdGePointEnt2dImpl(const OdGePointEnt2dImpl&) = default;
  OdGePointEnt2dImpl& operator=(const OdGePointEnt2dImpl&) = default;
  ~OdGePointEnt2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  virtual OdGePoint2d point2d() const;
};

// A curve (borrowed, not owned) and a parameter; every query evaluates the curve again.
class OdGePointOnCurve2dImpl : public OdGePointEnt2dImpl
{
public:
  KIT_GE_POOLED(OdGePointOnCurve2dImpl)
  OdGePointOnCurve2dImpl() = default;
  explicit OdGePointOnCurve2dImpl(const OdGeCurve2d* curve, double param = 0.0) : m_curve(curve), m_param(param) {}
  OdGePointOnCurve2dImpl(const OdGePointOnCurve2dImpl&) = default;
  OdGePointOnCurve2dImpl& operator=(const OdGePointOnCurve2dImpl&) = default;
  ~OdGePointOnCurve2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  // Parameters within the point value and equal curves; without a curve on either side, equal
  // only when both lack one.
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  OdGePoint2d point2d() const override { return point(); }

  const OdGeCurve2d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  // Without a curve: the error handler with 254, the origin if it returns.
  OdGePoint2d point() const;
  OdGePoint2d point(double param);
  OdGePoint2d point(const OdGeCurve2d* curve, double param);
  OdGeVector2d deriv(int order) const;
  OdGeVector2d deriv(int order, double param);
  OdGeVector2d deriv(int order, const OdGeCurve2d* curve, double param);
  bool isSingular(const OdGeTolerance& tol) const;
  double curvature() const;
  double curvature(double param);
  void setCurve(const OdGeCurve2d* curve) { m_curve = curve; }
  void setParameter(double param) { m_param = param; }

private:
  const OdGeCurve2d* m_curve = nullptr;  // borrowed
  double m_param = 0.0;
};
