// Small plane helpers the dimension block builds share.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

namespace dimblock
{
constexpr double kPi = 3.14159265358979323846;

// Whether the value is beyond 1e-10 either way.
inline bool nonZero(double value) { return value > 1e-10 || value < -1e-10; }

// The point in the plane of the matrix, with z 0.
inline OdGePoint3d flat(OdGePoint3d p, const OdGeMatrix3d& toPlane)
{
  p.transformBy(toPlane);
  p.z = 0.0;
  return p;
}

// The counter-clockwise angle from the X axis, in [0, 2 pi).
inline double angleOf(const OdGeVector3d& v) { return OdGeVector3d::kXAxis.angleTo(v, OdGeVector3d::kZAxis); }

// The vector turned about the Z axis.
inline OdGeVector3d turned(OdGeVector3d v, double angle)
{
  v.rotateBy(angle, OdGeVector3d::kZAxis);
  return v;
}
}  // namespace dimblock
