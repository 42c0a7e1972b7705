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

// The in-plane vector a quarter turn counter-clockwise from v, of unit length; the Y axis for a
// vector of no length (coincident definition points).
inline OdGeVector3d planePerpendicular(const OdGeVector3d& v)
{
  const OdGeVector3d p(-v.y, v.x, 0.0);
  const double length = p.length();
  return length > 1e-300 ? p / length : OdGeVector3d::kYAxis;
}
}  // namespace dimblock
