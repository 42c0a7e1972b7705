// OdGeOffsetCurve3dImpl: the curve at a fixed distance from a base curve, sideways along
// normal x unit tangent.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"

class OdGeCurve3d;
class OdGeMatrix3d;

class OdGeOffsetCurve3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeOffsetCurve3dImpl)
  // The base curve is borrowed: it must outlive the offset curve.
  OdGeOffsetCurve3dImpl(const OdGeCurve3d* base, const OdGeVector3d& normal, double distance);
  OdGeOffsetCurve3dImpl(const OdGeOffsetCurve3dImpl&) = default;
  OdGeOffsetCurve3dImpl& operator=(const OdGeOffsetCurve3dImpl&) = default;
  ~OdGeOffsetCurve3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // At the base curve's sample parameters.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  const OdGeCurve3d* curve() const { return m_base; }
  OdGeVector3d normal() const { return m_normal; }
  double offsetDistance() const { return m_distance; }
  OdGeVector3d paramDirection() const;
  OdGeMatrix3d transformation() const;
  void setCurve(const OdGeCurve3d* base) { m_base = base; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  void setDistance(double distance) { m_distance = distance; }

private:
  const OdGeCurve3d* m_base;  // borrowed
  OdGeVector3d m_normal;
  double m_distance;
  OdGeInterval m_interval{1e-12};
};
