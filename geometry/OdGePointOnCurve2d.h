// OdGePointEnt2d and OdGePointOnCurve2d: public 2D point entities.
#pragma once
#include "geometry/OdGeEntity2d.h"
#include "geometry/OdGeVector2d.h"

class OdGeCurve2d;
class OdGePointOnCurve2dImpl;

class OdGePointEnt2d : public OdGeEntity2d
{
public:
  OdGePointEnt2d& operator=(const OdGePointEnt2d& other);
  OdGePoint2d point2d() const;
  operator OdGePoint2d() const { return point2d(); }

protected:
  OdGePointEnt2d() = default;
  OdGePointEnt2d(const OdGePointEnt2d&) : OdGeEntity2d() {}
};

// The curve is borrowed: it must outlive the point, and nothing is cached.
class OdGePointOnCurve2d : public OdGePointEnt2d
{
public:
  OdGePointOnCurve2d();
  explicit OdGePointOnCurve2d(const OdGeCurve2d& curve, double param = 0.0);
  OdGePointOnCurve2d(const OdGePointOnCurve2d& other);
  OdGePointOnCurve2d& operator=(const OdGePointOnCurve2d& other);

  const OdGeCurve2d* curve() const;
  double parameter() const;
  // Evaluation without a curve reports 254 (the origin when the handler returns).
  OdGePoint2d point() const;
  OdGePoint2d point(double param);
  OdGePoint2d point(const OdGeCurve2d& curve, double param);
  // Derivatives and curvature are not provided: they report not implemented.
  OdGeVector2d deriv(int order) const;
  OdGeVector2d deriv(int order, double param);
  OdGeVector2d deriv(int order, const OdGeCurve2d& curve, double param);
  // Whether the first derivative is of zero length.
  bool isSingular(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double curvature() const;
  double curvature(double param);
  OdGePointOnCurve2d& setCurve(const OdGeCurve2d& curve);
  OdGePointOnCurve2d& setParameter(double param);

private:
  const OdGePointOnCurve2dImpl* impl() const;
  OdGePointOnCurve2dImpl* impl();
};
