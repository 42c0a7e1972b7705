// OdGeOffsetCurve3d: the public curve at a fixed distance from a base curve.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeMatrix3d;
class OdGeOffsetCurve3dImpl;

class OdGeOffsetCurve3d : public OdGeCurve3d
{
public:
  // The base curve is borrowed and must outlive the offset curve; the normal is normalized.
  OdGeOffsetCurve3d(const OdGeCurve3d& baseCurve, const OdGeVector3d& planeNormal, double offsetDistance);
  OdGeOffsetCurve3d(const OdGeOffsetCurve3d& other);
  OdGeOffsetCurve3d& operator=(const OdGeOffsetCurve3d& other);

  const OdGeCurve3d* curve() const;
  OdGeVector3d normal() const;
  double offsetDistance() const;
  bool paramDirection() const;
  OdGeMatrix3d transformation() const;
  // The interval is not refreshed.
  OdGeOffsetCurve3d& setCurve(const OdGeCurve3d& baseCurve);
  // Stored as given (not normalized).
  OdGeOffsetCurve3d& setNormal(const OdGeVector3d& planeNormal);
  OdGeOffsetCurve3d& setDistance(double offsetDistance);

private:
  const OdGeOffsetCurve3dImpl* impl() const;
  OdGeOffsetCurve3dImpl* impl();
};
