// OdGeVector3d: lengths, normalization, direction tests, angles and projections.
#include "geometry/OdGeVector3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlanarEnt.h"
#include "geometry/OdGeVector2d.h"
#include <cmath>

// Implements the 3D vector operations: length and normalization, tests of direction, angles,
// projections and the passage to and from a plane's 2D coordinates. The parallel and codirectional
// tests share directionRule, and the perpendicular ones share the form with a status. Zero vectors
// are handled in two ways: these tests and the angle functions return a fixed answer, whereas
// normalize without a status, and project and mirror that build on it, call the error handler.
const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);

OdGeVector3d::OdGeVector3d(const OdGePlanarEnt& plane, const OdGeVector2d& v2)
{
  set(plane, v2);
}

// Scales by the largest component so that the squares cannot overflow: for (2, 3, 6), m = 6 and
// the root of 1/9 + 1/4 + 1 is 7/6, which gives 7.
double OdGeVector3d::length() const
{
  double m = std::fabs(x);
  if (std::fabs(y) > m) m = std::fabs(y);
  if (std::fabs(z) > m) m = std::fabs(z);
  if (m == 0.0) return 0.0;
  const double a = x / m, b = y / m, c = z / m;
  return m * std::sqrt(a * a + b * b + c * c);
}

bool OdGeVector3d::isZeroLength(const OdGeTolerance& tol) const
{
  return lengthSqrd() <= tol.equalVector() * tol.equalVector();
}

bool OdGeVector3d::isUnitLength(const OdGeTolerance& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTolerance& tol) const
{
  const double t = tol.equalVector();
  // Compares component by component, unlike the 2D class, which measures the distance. A
  // difference of the full tolerance on all three axes still passes.
  return std::fabs(x - v.x) <= t && std::fabs(y - v.y) <= t && std::fabs(z - v.z) <= t;
}

// Compares magnitudes, and a tie goes to the later axis: (1, 1, 0) gives 1, while (1, 0, 1) and
// the zero vector give 2.
unsigned OdGeVector3d::largestElement() const
{
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax > ay && ax > az) return 0;
  if (ax > ay) return 2;
  if (ay > az) return 1;
  return 2;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTolerance& tol)
{
  const double len = length();
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
    z /= len;
  } else {
    odGeErrorFunc(eInvalidInput);
  }
  return *this;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTolerance& tol, int& status)
{
  const double len = length();
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
    z /= len;
    status = 0;
  } else {
    status = 1;
  }
  return *this;
}

OdGeVector3d OdGeVector3d::normal(const OdGeTolerance& tol) const
{
  OdGeVector3d v(*this);
  // Returns the copy unchanged if the vector is too short and the error handler returns.
  return v.normalize(tol);
}

double OdGeVector3d::normalizeGetLength()
{
  const double len = length();
  if (len > 0.0) {
    x /= len;
    y /= len;
    z /= len;
  }
  return len;
}

// Shared rule of the parallel and codirectional tests.
static bool directionRule(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTolerance& tol,
                          int& status, bool admitOpposite)
{
  const double la = a.length();
  const double lb = b.length();
  const double t = tol.equalVector();
  if (la <= t) {
    status = 1;
    // Two zero vectors satisfy the rule, although status is still 1; one zero vector alone does
    // not.
    return lb <= t;
  }
  if (lb <= t) {
    status = 2;
    return false;
  }
  status = 0;
  const OdGeVector3d ua = a / la;
  const OdGeVector3d ub = b / lb;
  if (ua.isEqualTo(ub, tol)) return true;
  // Only the parallel tests accept opposite directions, so (1, 0, 0) and (-2, 0, 0) are parallel
  // but not codirectional.
  return admitOpposite && ua.isEqualTo(-ub, tol);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol) const
{
  int status;
  return directionRule(*this, v, tol, status, true);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const
{
  return directionRule(*this, v, tol, status, true);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol) const
{
  int status;
  return directionRule(*this, v, tol, status, false);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const
{
  return directionRule(*this, v, tol, status, false);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTolerance& tol) const
{
  int status;
  return isPerpendicularTo(v, tol, status);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const
{
  const double la = length();
  const double t = tol.equalVector();
  if (la <= t) {
    status = 1;
    // A zero vector counts as perpendicular to anything here, whereas the 2D form with a status
    // returns false.
    return true;
  }
  const double lb = v.length();
  if (lb <= t) {
    status = 2;
    return true;
  }
  status = 0;
  // Both sides are divided by their lengths, so the tolerance bounds the cosine of the angle
  // whatever the sizes of the vectors.
  return std::fabs((*this / la).dotProduct(v / lb)) <= t;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const
{
  const double g = std::sqrt(lengthSqrd() * v.lengthSqrd());
  // Written as a negation so that NaN is caught along with zero; the answer is then 0 and no error
  // is raised.
  if (!(g > 0.0)) return 0.0;
  const double c = dotProduct(v) / g;
  if (c > 1.0) return 0.0;
  if (c < -1.0) return M_PI;
  return std::acos(c);
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
  const double a = angleTo(v);
  // The cross product tells on which side of the reference the turn runs. From X to Y the angle is
  // pi/2 about Z but 3*pi/2 about -Z. The small threshold keeps rounding noise between nearly
  // equal directions from turning 0 into 2*pi.
  if (crossProduct(v).dotProduct(reference) < -1e-10) return 2.0 * M_PI - a;
  return a;
}

double OdGeVector3d::angleOnPlane(const OdGePlanarEnt& plane) const
{
  // Measured from the plane's first axis, after the part along the second normal direction has
  // dropped out in convert2d.
  return convert2d(plane).angle();
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
  // The choice of center does not matter, since transformBy ignores the translation part.
  const OdGeMatrix3d m = OdGeMatrix3d::rotation(angle, axis, OdGePoint3d::kOrigin);
  return transformBy(m);
}

OdGeVector3d OdGeVector3d::perpVector() const
{
  OdGeVector3d out;
  // Many directions are perpendicular to a vector; which one comes back is decided by this
  // function.
  odGeOrthoVectorFunc(*this, out);
  return out;
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal, const OdGeTolerance& tol,
                                        int& status) const
{
  const double len = planeNormal.length();
  if (len <= tol.equalVector()) {
    status = 1;
    // With no usable normal the vector comes back unprojected, so check status before relying on
    // the result.
    return *this;
  }
  status = 0;
  const OdGeVector3d n = planeNormal / len;
  // Removes the part along the normal: (1, 2, 3) with normal (0, 0, 5) gives n = (0, 0, 1) and the
  // result (1, 2, 0).
  return *this - n * n.dotProduct(*this);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const
{
  return project(planeNormal);
}

OdGeVector3d OdGeVector3d::project(const OdGeVector3d& planeNormal) const
{
  const OdGeVector3d n = planeNormal.normal(odGeDefaultTolerance);
  return *this - n * n.dotProduct(*this);
}

OdGeVector3d& OdGeVector3d::mirror(const OdGeVector3d& normalVector)
{
  const OdGeVector3d n = normalVector.normal(odGeDefaultTolerance);
  // The argument is the normal of the mirror plane, not a line direction as in 2D: (1, 2, 3) with
  // the Z axis becomes (1, 2, -3).
  return *this -= n * (2.0 * n.dotProduct(*this));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m)
{
  return setToProduct(m, OdGeVector3d(*this));
}

OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
  // Locals allow v to be this object. Only the upper 3 by 3 part of the matrix is used.
  const double vx = v.x, vy = v.y, vz = v.z;
  x = m.entry[0][0] * vx + m.entry[0][1] * vy + m.entry[0][2] * vz;
  y = m.entry[1][0] * vx + m.entry[1][1] * vy + m.entry[1][2] * vz;
  z = m.entry[2][0] * vx + m.entry[2][1] * vy + m.entry[2][2] * vz;
  return *this;
}

OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
  OdGeVector3d r;
  return r.setToProduct(m, v);
}

OdGeVector2d OdGeVector3d::convert2d(const OdGePlanarEnt& plane) const
{
  OdGePoint3d origin;
  OdGeVector3d u, w;
  plane.getCoordSystem(origin, u, w);
  // These are coordinates in the plane when u and w are perpendicular unit vectors; the part along
  // the normal is lost.
  return OdGeVector2d(dotProduct(u), dotProduct(w));
}

OdGeVector2d OdGeVector3d::convert2d() const
{
  return OdGeVector2d(x, y);
}

OdGeVector3d& OdGeVector3d::set(const OdGePlanarEnt& plane, const OdGeVector2d& v2)
{
  OdGePoint3d origin;
  OdGeVector3d u, w;
  plane.get(origin, u, w);
  // The origin is fetched but not used, because a vector has no position. With u = X and w = Y,
  // (2, 3) becomes (2, 3, 0).
  return *this = u * v2.x + w * v2.y;
}

OdGeVector3d::operator OdGeMatrix3d() const
{
  // The conversion yields a translation by this vector, not a rotation or a scale.
  return OdGeMatrix3d::translation(*this);
}
