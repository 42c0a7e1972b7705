// OdGePoint3d: distances, transformations and plane conversions.
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlanarEnt.h"
#include "geometry/OdGePoint2d.h"
#include <cmath>

// Computes 3D distances, moves points through 4x4 matrices and converts between space and the 2D
// coordinates of a plane. The transforming methods end in setToProduct, while mirror builds on
// orthoProject. The plane conversions read an origin and two axes from the plane: set goes from 2D
// to 3D, and convert2d goes back.
const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

OdGePoint3d::OdGePoint3d(const OdGePlanarEnt& plane, const OdGePoint2d& p2)
{
  set(plane, p2);
}

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const
{
  const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTolerance& tol) const
{
  // Comparing squares avoids the square root and gives the same answer for a tolerance that is not
  // negative.
  return (*this - p).lengthSqrd() <= tol.equalPoint() * tol.equalPoint();
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m)
{
  return setToProduct(m, OdGePoint3d(*this));
}

OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
  // The coordinates are copied out because p may be this point, and x is overwritten before y and
  // z are computed.
  const double px = p.x, py = p.y, pz = p.z;
  // An affine matrix with the bottom row 0 0 0 1 gives w = 1; a row of 0 0 0 2 halves the result.
  // A zero w is not caught here.
  const double w = m.entry[3][0] * px + m.entry[3][1] * py + m.entry[3][2] * pz + m.entry[3][3];
  x = (m.entry[0][0] * px + m.entry[0][1] * py + m.entry[0][2] * pz + m.entry[0][3]) / w;
  y = (m.entry[1][0] * px + m.entry[1][1] * py + m.entry[1][2] * pz + m.entry[1][3]) / w;
  z = (m.entry[2][0] * px + m.entry[2][1] * py + m.entry[2][2] * pz + m.entry[2][3]) / w;
  return *this;
}

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
  OdGePoint3d r;
  return r.setToProduct(m, p);
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  return transformBy(OdGeMatrix3d::rotation(angle, axis, center));
}

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& center)
{
  x = (x - center.x) * factor + center.x;
  y = (y - center.y) * factor + center.y;
  z = (z - center.z) * factor + center.z;
  return *this;
}

// The plane's closest point to a point is its orthogonal projection onto the plane.
OdGePoint3d& OdGePoint3d::mirror(const OdGePlanarEnt& plane)
{
  const OdGePoint3d p = orthoProject(plane);
  // Going twice the way to the projection lands on the other side: with the plane z = 0, a point
  // at z = 3 moves by -6 to z = -3.
  return *this += (p - *this) * 2.0;
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlanarEnt& plane) const
{
  OdGePoint3d result;
  plane.project(*this, result);
  return result;
}

OdGePoint3d OdGePoint3d::project(const OdGePlanarEnt& plane, const OdGeVector3d& direction) const
{
  OdGePoint3d result;
  const OdGeLine3d line(*this, direction);
  if (!plane.intersectWith(line, result, odGeDefaultTolerance)) {
    // The result is reset before the error is reported, so a handler that returns leaves the
    // caller with the origin.
    result = OdGePoint3d();
    odGeErrorFunc(eInvalidAxis);
  }
  return result;
}

OdGePoint2d OdGePoint3d::convert2d(const OdGePlanarEnt& plane) const
{
  OdGePoint3d origin;
  OdGeVector3d u, w;
  plane.get(origin, u, w);
  const OdGeVector3d d = *this - origin;
  // The part of d across the plane is dropped. With origin (1,0,0) and axes X and Y, the point
  // (3,4,7) becomes (2,4). This undoes set only for perpendicular axes of unit length.
  return OdGePoint2d(d.dotProduct(u), d.dotProduct(w));
}

OdGePoint2d OdGePoint3d::convert2d() const
{
  return OdGePoint2d(x, y);
}

OdGePoint3d& OdGePoint3d::set(const OdGePlanarEnt& plane, const OdGePoint2d& p2)
{
  OdGePoint3d origin;
  OdGeVector3d u, w;
  plane.get(origin, u, w);
  return *this = origin + u * p2.x + w * p2.y;
}
