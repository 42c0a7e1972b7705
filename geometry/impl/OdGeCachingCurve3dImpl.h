// OdGeCachingCurve3dImpl: another curve replaced by the polyline of its sample points.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"

class OdGeCurve3d;

// Evaluation, length and parameter at length are table look-ups over the samples; edits and the
// other queries throw OdError eNotImplementedYet.
class OdGeCachingCurve3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeCachingCurve3dImpl)
  // Samples the source (borrowed, not copied) over its own interval.
  OdGeCachingCurve3dImpl(const OdGeCurve3d* source, double approxEps);
  OdGeCachingCurve3dImpl(const OdGeCachingCurve3dImpl&) = default;
  OdGeCachingCurve3dImpl& operator=(const OdGeCachingCurve3dImpl&) = default;
  ~OdGeCachingCurve3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  // The invalid-index error for an empty cache.
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  OdGeCurve3dImpl& reverseParam() override;
  OdGeCurve3dImpl& setInterval() override;
  bool setInterval(const OdGeInterval& interval) override;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isPeriodic(double& period) const override;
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

  // The segment of a parameter; OdError eDegenerateGeometry outside the samples by more than 1e-10 or when empty.
  int segmentOf(double param) const;
  const OdGeCurve3d* originalCurve() const { return m_source; }

private:
  const OdGeCurve3d* m_source;  // borrowed
  OdGePoint3dArray m_points;
  OdGeDoubleArray m_params;
  OdGeDoubleArray m_lengths;
  int m_count = 0;
};
