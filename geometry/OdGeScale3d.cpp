// OdGeScale3d: comparisons and conversion to and from matrices.
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeMatrix3d.h"
#include <cmath>

// Compares per-axis factors within the tolerance's vector length and moves them into and out of
// matrices. Scalings are built about the origin; in the other direction the factors are axis
// column lengths, which carry no sign, so removeScale puts a mirror into sx.
const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool OdGeScale3d::isProportional(const OdGeTolerance& tol) const
{
  // Magnitudes are compared, so (2, -2, 2) counts as proportional.
  return std::fabs(std::fabs(sx) - std::fabs(sy)) <= tol.equalVector() &&
         std::fabs(std::fabs(sy) - std::fabs(sz)) <= tol.equalVector();
}

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTolerance& tol) const
{
  const double t = tol.equalVector();
  return std::fabs(sx - s.sx) <= t && std::fabs(sy - s.sy) <= t && std::fabs(sz - s.sz) <= t;
}

OdGeMatrix3d OdGeScale3d::getMatrix() const
{
  return OdGeMatrix3d::scaling(sx, sy, sz, OdGePoint3d::kOrigin);
}

void OdGeScale3d::getMatrix(OdGeMatrix3d& m) const
{
  m.setToScaling(sx, sy, sz, OdGePoint3d::kOrigin);
}

OdGeScale3d& OdGeScale3d::extractScale(const OdGeMatrix3d& m)
{
  sx = m.getCsXAxis().length();
  sy = m.getCsYAxis().length();
  sz = m.getCsZAxis().length();
  return *this;
}

OdGeScale3d& OdGeScale3d::removeScale(OdGeMatrix3d& m)
{
  extractScale(m);
  // For a mirrored matrix the negative sx also flips the x axis in the division below, leaving a
  // right-handed frame.
  if (m.det() <= 0.0) sx = -sx;
  const OdGePoint3d origin = m.getCsOrigin();
  const OdGeVector3d xAxis = m.getCsXAxis() / sx;
  const OdGeVector3d yAxis = m.getCsYAxis() / sy;
  const OdGeVector3d zAxis = m.getCsZAxis() / sz;
  m.setCoordSystem(origin, xAxis, yAxis, zAxis);
  return *this;
}
