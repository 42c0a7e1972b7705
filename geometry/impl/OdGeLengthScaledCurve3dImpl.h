// OdGeLengthScaledCurve3dImpl: another curve with its arc lengths multiplied by a factor.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"

// Declares a curve that holds just a pointer to another curve and a factor. Interval and length
// queries are forwarded to the source on each call, so they follow later changes made to it, and
// nothing is cached here.
class OdGeCurve3d;

// Answers interval, length, parameter at length and equality; every evaluation or edit throws
// OdError eNotImplementedYet. Keeps the curve kind (15).
class OdGeLengthScaledCurve3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeLengthScaledCurve3dImpl)
  // The source is borrowed: it must outlive this curve.
  OdGeLengthScaledCurve3dImpl(const OdGeCurve3d* source, double factor) : m_source(source), m_factor(factor) {}
  // Memberwise copying duplicates the pointer, not the curve, and destroying either object leaves
  // the source alone.
  OdGeLengthScaledCurve3dImpl(const OdGeLengthScaledCurve3dImpl&) = default;
  OdGeLengthScaledCurve3dImpl& operator=(const OdGeLengthScaledCurve3dImpl&) = default;
  ~OdGeLengthScaledCurve3dImpl() override;

  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  OdGeCurve3dImpl& reverseParam() override;
  OdGeCurve3dImpl& setInterval() override;
  // The bool result never reaches a caller, because the call throws instead of returning false.
  bool setInterval(const OdGeInterval& interval) override;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isPeriodic(double& period) const override;
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::length;
  // The length is in scaled units; datumParam and the result are parameters of the source curve.
  double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  // Still owned elsewhere: callers must not delete it.
  const OdGeCurve3d* source() const { return m_source; }
  double factor() const { return m_factor; }

private:
  const OdGeCurve3d* m_source;  // borrowed
  // Stored as given; it multiplies in length and divides in paramAtLength.
  double m_factor;
};
