// OdGeCachingCurve3d: a curve answered from the polyline of another curve's sample points.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeCachingCurve3d : public OdGeCurve3d
{
public:
  // The source is sampled once (it is borrowed, not copied).
  OdGeCachingCurve3d(const OdGeCurve3d& source, double approxEps);
  OdGeCachingCurve3d(const OdGeCachingCurve3d& other);
  OdGeCachingCurve3d& operator=(const OdGeCachingCurve3d& other);
  // The curve the samples were taken from.
  const OdGeCurve3d* originalCurve() const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       const OdGeTolerance& tol = odGeDefaultTolerance) const;
};
