// OdGeMatrix3d: products, the affine inverse, tests and the transformation builders.
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include <cmath>
#include <cstring>

// Builds, combines, inverts and tests affine transformations of column vectors, so the right-hand
// factor of a product acts first. The setTo builders overwrite this matrix and return it, and the
// static makers, projection aside, run such a builder on a fresh matrix and return the result by
// value. Rotation, mirroring and alignment are composed: an inverse frame leads into local
// coordinates, a simple matrix acts there, and the frame leads back. The determinant and the
// inverse read the upper three rows alone, so they hold for matrices whose last row is 0 0 0 1.
const OdGeMatrix3d OdGeMatrix3d::kIdentity;

OdGeMatrix3d::OdGeMatrix3d()
{
  setToIdentity();
}

OdGeMatrix3d& OdGeMatrix3d::setToIdentity()
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
  for (unsigned r = 0; r < 3; ++r) {
    entry[r][0] = xAxis[r];
    entry[r][1] = yAxis[r];
    entry[r][2] = zAxis[r];
    entry[r][3] = origin[r];
  }
  entry[3][0] = entry[3][1] = entry[3][2] = 0.0;
  entry[3][3] = 1.0;
  return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

// Leaves the other entries alone, so a rotation or scale already stored survives; setToTranslation
// resets to identity first.
OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v)
{
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
  // The product is collected in a local array because operator*= and preMultBy pass this matrix as
  // an operand; writing straight into entry would overwrite factors that later sums still read.
  double r[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i][j] = a.entry[i][0] * b.entry[0][j] + a.entry[i][1] * b.entry[1][j] +
                a.entry[i][2] * b.entry[2][j] + a.entry[i][3] * b.entry[3][j];
  std::memcpy(entry, r, sizeof r);
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const
{
  OdGeMatrix3d r;
  return r.setToProduct(*this, m);
}

double OdGeMatrix3d::det() const
{
  const double(*e)[4] = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// Divides the adjugate of the 3x3 part by the determinant, then gets the new translation as minus
// that inverse times the old one. Scaling by 2 with translation (6, 0, 0) gives 0.5 on the
// diagonal and -(0.5 * 6) = -3 as translation.
bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double threshold) const
{
  const double d = det();
  if (std::fabs(d) < threshold) return false;
  const double(*e)[4] = entry;
  double a[3][3];
  a[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  a[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  a[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  a[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  a[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  a[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  a[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  a[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  a[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  // The translation is saved before the first write, and the 3x3 inverse sits in a local array, so
  // result may be this same matrix.
  const double t0 = e[0][3], t1 = e[1][3], t2 = e[2][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) result.entry[r][c] = a[r][c];
    result.entry[r][3] = -(a[r][0] * t0 + a[r][1] * t1 + a[r][2] * t2);
  }
  return true;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const
{
  // The default constructor supplies the last row 0 0 0 1, which the worker overload does not
  // write.
  OdGeMatrix3d r;
  if (!inverse(r, 1e-300)) {
    odGeErrorFunc(eDegenerateGeometry);
    r.setToIdentity();
  }
  return r;
}

OdGeMatrix3d OdGeMatrix3d::inverse(const OdGeTolerance& tol) const
{
  OdGeMatrix3d r;
  // The limit applies to the determinant, which grows with the cube of a uniform scale: a scale of
  // 0.01 already gives 0.000001.
  if (!inverse(r, tol.equalPoint())) throw OdError(eInvalidInput);
  return r;
}

OdGeMatrix3d& OdGeMatrix3d::invert()
{
  return *this = inverse();
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
  OdGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.entry[i][j] = entry[j][i];
  return r;
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt()
{
  return *this = transpose();
}

// Compares squared lengths and takes one square root at the end. Axis lengths 1, 3 and 2 give 3.
double OdGeMatrix3d::scale() const
{
  double m = getCsXAxis().lengthSqrd();
  const double l1 = getCsYAxis().lengthSqrd(), l2 = getCsZAxis().lengthSqrd();
  if (l1 > m) m = l1;
  if (l2 > m) m = l2;
  return std::sqrt(m);
}

// The largest absolute entry of the 3x3 part; translation and last row do not count.
double OdGeMatrix3d::norm() const
{
  double m = 0.0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(entry[r][c]) > m) m = std::fabs(entry[r][c]);
  return m;
}

// The tolerance is absolute and applies entry by entry, with the vector value used for the
// translation column too.
bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTolerance& tol) const
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
  return true;
}

bool OdGeMatrix3d::isPerspective(const OdGeTolerance& tol) const
{
  const double t = tol.equalVector();
  return std::fabs(entry[3][0]) > t || std::fabs(entry[3][1]) > t || std::fabs(entry[3][2]) > t;
}

bool OdGeMatrix3d::isSingular(const OdGeTolerance& tol) const
{
  const OdGeVector3d a = getCsXAxis(), b = getCsYAxis(), c = getCsZAxis();
  // Zero axes are sorted out first, so the parallel tests below get vectors that have a direction.
  if (a.isZeroLength(tol) || b.isZeroLength(tol) || c.isZeroLength(tol)) return true;
  return a.isParallelTo(b, tol) || b.isParallelTo(c, tol) || c.isParallelTo(a, tol);
}

// Tests the angles between the axes alone; their lengths may differ, and a mirrored set of axes
// passes too.
bool OdGeMatrix3d::isScaledOrthogonal(const OdGeTolerance& tol) const
{
  const OdGeVector3d a = getCsXAxis(), b = getCsYAxis(), c = getCsZAxis();
  return a.isPerpendicularTo(b, tol) && b.isPerpendicularTo(c, tol) && c.isPerpendicularTo(a, tol);
}

bool OdGeMatrix3d::isUniformlyScaledOrthogonal(const OdGeTolerance& tol) const
{
  const double l0 = getCsXAxis().length(), l1 = getCsYAxis().length(), l2 = getCsZAxis().length();
  const double t = tol.equalVector();
  // All three pairs are compared because two lengths may each lie within t of the first and still
  // be almost 2t apart.
  if (std::fabs(l0 - l1) > t || std::fabs(l0 - l2) > t || std::fabs(l1 - l2) > t) return false;
  return isScaledOrthogonal(tol);
}

// Snaps entries within the point tolerance, limits included, to exact zero, in the translation
// column and the last row as well.
OdGeMatrix3d& OdGeMatrix3d::validateZero(const OdGeTolerance& tol)
{
  const double t = tol.equalPoint();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (-t <= entry[r][c] && entry[r][c] <= t) entry[r][c] = 0.0;
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v)
{
  setToIdentity();
  return setTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double s, const OdGePoint3d& center)
{
  return setToScaling(s, s, s, center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double sx, double sy, double sz, const OdGePoint3d& center)
{
  setToIdentity();
  entry[0][0] = sx;
  entry[1][1] = sy;
  entry[2][2] = sz;
  // This translation keeps the center fixed. With center.x = 10 and sx = 2 it is 10 - 20 = -10, so
  // x = 10 maps to 20 - 10 = 10.
  entry[0][3] = center.x - sx * center.x;
  entry[1][3] = center.y - sy * center.y;
  entry[2][3] = center.z - sz * center.z;
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  // Identity is set before the checks, so both early returns leave a valid matrix behind.
  setToIdentity();
  if (std::fabs(angle) < 1e-10) return *this;
  if (std::fabs(angle) > 1e10) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  OdGeMatrix3d rz;
  const double c = std::cos(angle), s = std::sin(angle);
  rz.entry[0][0] = rz.entry[1][1] = c;
  rz.entry[0][1] = -s;
  rz.entry[1][0] = s;
  const OdGeVector3d toCenter = center.asVector();
  // Read from right to left, the product moves the center to the origin, turns the axis onto Z,
  // rotates about Z, and undoes the first two steps. Changing the order of the factors would
  // rotate about another point or axis.
  OdGeMatrix3d r = translation(toCenter);
  // For the Z axis itself the change of frame is left out and rz is applied directly.
  if (axis != OdGeVector3d::kZAxis) {
    r *= planeToWorld(axis);
    r *= rz;
    r *= worldToPlane(axis);
  } else {
    r *= rz;
  }
  r *= translation(-toCenter);
  return *this = r;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& point)
{
  setToIdentity();
  for (int k = 0; k < 3; ++k) {
    entry[k][k] = -1.0;
    // Each coordinate becomes 2p - x: with the point at 3, a coordinate of 5 maps to 1.
    entry[k][3] = 2.0 * point[k];
  }
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLine3d& line)
{
  const OdGeVector3d d = line.direction();
  const OdGeVector3d p = d.perpVector();
  const OdGeVector3d q = d.crossProduct(p);
  OdGeMatrix3d l;
  // The frame has the line as its X axis, so mirroring in the line becomes a half turn that
  // negates local y and z. The full inverse cancels whatever lengths the frame axes have.
  l.setCoordSystem(line.pointOnLine(), d, p, q);
  OdGeMatrix3d half;
  half.entry[1][1] = half.entry[2][2] = -1.0;
  return *this = l * half * l.inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane)
{
  setToIdentity();
  // The constant planes are recognized by address, not by value. An equal plane held in another
  // object takes the general route at the end.
  if (&plane == &OdGePlane::kYZPlane) {
    entry[0][0] = -1.0;
    return *this;
  }
  if (&plane == &OdGePlane::kZXPlane) {
    entry[1][1] = -1.0;
    return *this;
  }
  // Set before the product, because *this serves there as the mirror in the plane's own
  // coordinates.
  entry[2][2] = -1.0;
  if (&plane != &OdGePlane::kXYPlane) *this = planeToWorld(plane) * *this * worldToPlane(plane);
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlane& plane, const OdGeVector3d& dir)
{
  double coef[4];
  plane.getCoefficients(coef[0], coef[1], coef[2], coef[3]);
  // s is the plane normal times the direction and is the divisor below, so it must not be zero.
  // The length and sign of dir cancel out. For the plane z = 0 and dir (1, 0, 1), s is 1 and the
  // point (5, 0, 2) lands on (3, 0, 0).
  const double s = coef[0] * dir.x + coef[1] * dir.y + coef[2] * dir.z;
  OdGeMatrix3d m;
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 4; ++j) m.entry[i][j] = (i == j ? 1.0 : 0.0) - dir[i] * coef[j] / s;
  return m;
}

// Derives a repeatable X axis from the normal alone, by the arbitrary axis rule known from DXF.
// The normal (0, 0, 1) gives X = (1, 0, 0) and Y = (0, 1, 0), thus identity; the normal (1, 0, 0)
// gives X = (0, 1, 0) and Y = (0, 0, 1).
OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normalVector)
{
  const OdGeVector3d n = normalVector.normal(odGeDefaultTolerance);
  OdGeVector3d ax;
  // Close to the Z axis the product with Z would almost vanish, so Y takes its place.
  if (std::fabs(n.x) < 1.0 / 64.0 && std::fabs(n.y) < 1.0 / 64.0)
    ax = OdGeVector3d::kYAxis.crossProduct(n);
  else
    ax = OdGeVector3d::kZAxis.crossProduct(n);
  // The product of two unit vectors is shorter than 1 unless they are perpendicular. The next one
  // needs no such step, as n and ax are perpendicular unit vectors.
  ax.normalize(odGeDefaultTolerance);
  const OdGeVector3d ay = n.crossProduct(ax);
  return setCoordSystem(OdGePoint3d::kOrigin, ax, ay, n);
}

// Takes origin and axes from the plane itself, so its X axis may differ from the one the
// normal-only overload derives.
OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlane& plane)
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.get(origin, u, v);
  return setCoordSystem(origin, u, v, plane.normal());
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normalVector)
{
  setToPlaneToWorld(normalVector);
  return *this = inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlane& plane)
{
  setToPlaneToWorld(plane);
  return *this = inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                               const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                               const OdGeVector3d& toY, const OdGeVector3d& toZ)
{
  OdGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  // from.inverse() turns world coordinates into coordinates of the source frame, and to places
  // them in the target frame. The source axes must be independent, or the inverse reports
  // eDegenerateGeometry.
  return *this = to * from.inverse();
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v)
{
  OdGeMatrix3d m;
  return m.setToTranslation(v);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double s, const OdGePoint3d& center)
{
  OdGeMatrix3d m;
  return m.setToScaling(s, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double sx, double sy, double sz, const OdGePoint3d& center)
{
  OdGeMatrix3d m;
  return m.setToScaling(sx, sy, sz, center);
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  OdGeMatrix3d m;
  return m.setToRotation(angle, axis, center);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& point)
{
  OdGeMatrix3d m;
  return m.setToMirroring(point);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGeLine3d& line)
{
  OdGeMatrix3d m;
  return m.setToMirroring(line);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane)
{
  OdGeMatrix3d m;
  return m.setToMirroring(plane);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
  OdGeMatrix3d m;
  return m.setToPlaneToWorld(normal);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane)
{
  OdGeMatrix3d m;
  return m.setToPlaneToWorld(plane);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal)
{
  OdGeMatrix3d m;
  return m.setToWorldToPlane(normal);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane)
{
  OdGeMatrix3d m;
  return m.setToWorldToPlane(plane);
}

OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                         const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                         const OdGeVector3d& toY, const OdGeVector3d& toZ)
{
  OdGeMatrix3d m;
  return m.setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}

OdGeMatrix2d OdGeMatrix3d::convertToLocal(OdGeVector3d& normal, double& elevation) const
{
  // Kept because normal is overwritten next, while the old plane frame is still needed for d.
  const OdGeVector3d oldNormal = normal;
  normal.transformBy(*this);
  normal.normalize(odGeDefaultTolerance);
  // d leads from the old plane's coordinates through the world into the new plane's coordinates.
  const OdGeMatrix3d d = worldToPlane(normal) * *this * planeToWorld(oldNormal);
  // The point at the old elevation carries the height through d: its z is the new elevation, and
  // its x and y become the 2D translation. Moving by (1, 2, 3) with normal Z and elevation 5 gives
  // elevation 8 and translation (1, 2).
  OdGePoint3d p(0.0, 0.0, elevation);
  p.transformBy(d);
  elevation = p.z;
  OdGeMatrix2d m;
  m.entry[0][0] = d.entry[0][0];
  m.entry[0][1] = d.entry[0][1];
  m.entry[0][2] = p.x;
  m.entry[1][0] = d.entry[1][0];
  m.entry[1][1] = d.entry[1][1];
  m.entry[1][2] = p.y;
  return m;
}
