// OdGeLengthScaledCurve3d: a curve whose arc lengths are those of a source curve times a factor.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeLengthScaledCurve3d : public OdGeCurve3d
{
public:
  // The source is borrowed and must outlive this curve.
  OdGeLengthScaledCurve3d(const OdGeCurve3d& source, double factor);
  OdGeLengthScaledCurve3d(const OdGeLengthScaledCurve3d& other);
  OdGeLengthScaledCurve3d& operator=(const OdGeLengthScaledCurve3d& other);
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       const OdGeTolerance& tol = odGeDefaultTolerance) const;
};
