// OdGeCompositeCurve3dImpl: a chain of 3D curves parameterised by arc length.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"
#include <memory>

class OdGeCurve3d;
typedef std::shared_ptr<OdGeCurve3d> OdGeCurve3dSharedPtr;
typedef OdArray<OdGeCurve3dSharedPtr> OdGeCurve3dSharedPtrArray;

class OdGeCompositeCurve3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeCompositeCurve3dImpl)
  // One component: the segment from (0, 0, 0) to (1, 0, 0).
  OdGeCompositeCurve3dImpl();
  // Components are copied into new shared pointers; lengths and intervals are shared.
  OdGeCompositeCurve3dImpl(const OdGeCompositeCurve3dImpl& other);
  OdGeCompositeCurve3dImpl& operator=(const OdGeCompositeCurve3dImpl& other);
  ~OdGeCompositeCurve3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  OdGeCurve3dImpl& reverseParam() override;
  bool setInterval(const OdGeInterval& interval) override;
  using OdGeCurve3dImpl::setInterval;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  void getCurveList(OdGeCurve3dSharedPtrArray& curves) const { curves = m_curves; }
  // Copies of the given curves.
  void setCurveList(const OdGeCurve3d* const* curves, int count);
  // Shares the given components.
  void setCurveList(const OdGeCurve3dSharedPtrArray& curves);
  // The local parameter of component index for a composite parameter; 5 beyond the chain.
  double globalToLocalParam(double param, int& index) const;
  // The composite parameter of a component's parameter; the invalid-index error past the chain.
  double localToGlobalParam(double param, int index) const;

private:
  void update();
  double normalize(double t, double lo, double hi) const;

  OdGeCurve3dSharedPtrArray m_curves;
  OdGeDoubleArray m_lengths;
  OdArray<OdGeInterval> m_intervals;
  OdGeInterval m_interval{0.0};
};
