// OdGeVector2d and OdGePoint2d: lengths, normalization, direction tests and transformations.
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGePoint2d.h"
#include <cmath>

// Implements the 2D vector and point arithmetic that does not fit inline. Most direction tests
// reduce to unit vectors from normal(), which rests on length() and a tolerance. Vectors shorter
// than the tolerance are either reported to the error handler or, in the forms with a status
// argument, told to the caller by a number. Matrix products treat the two types differently:
// points take the translation column and vectors do not.
const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);
const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

// Divides by the larger component before squaring. For (3e200, 4e200) the plain squares would
// overflow, but here a = 0.75, b = 1 and the result is 4e200 * 1.25 = 5e200. The zero test
// prevents 0 / 0.
double OdGeVector2d::length() const
{
  double m = std::fabs(x);
  if (std::fabs(y) > m) m = std::fabs(y);
  if (m == 0.0) return 0.0;
  const double a = x / m, b = y / m;
  return m * std::sqrt(a * a + b * b);
}

bool OdGeVector2d::isZeroLength(const OdGeTolerance& tol) const
{
  return lengthSqrd() <= tol.equalVector() * tol.equalVector();
}

bool OdGeVector2d::isUnitLength(const OdGeTolerance& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTolerance& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTolerance& tol)
{
  const double len = length();
  // The comparison is strict, so a length equal to the tolerance counts as too short.
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
  } else {
    odGeErrorFunc(eInvalidInput);
  }
  return *this;
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTolerance& tol, int& status)
{
  const double len = length();
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
    status = 0;
  } else {
    status = 1;
  }
  return *this;
}

// If the error handler returns, the result is an unchanged copy, not a unit vector.
OdGeVector2d OdGeVector2d::normal(const OdGeTolerance& tol) const
{
  OdGeVector2d v(*this);
  return v.normalize(tol);
}

// Uses no tolerance: (0, 1e-12) becomes (0, 1) and returns 1e-12. A zero vector stays as it is and
// returns 0.
double OdGeVector2d::normalizeGetLength()
{
  const double len = length();
  if (len > 0.0) {
    x /= len;
    y /= len;
  }
  return len;
}

double OdGeVector2d::angle() const
{
  double a = std::atan2(y, x);
  // atan2 gives negative angles below the X axis; (0, -1) yields -pi/2 and becomes 3*pi/2.
  if (a < 0.0) a += 2.0 * M_PI;
  return a;
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const
{
  const OdGeVector2d a = normal(odGeZeroTolerance);
  const OdGeVector2d b = v.normal(odGeZeroTolerance);
  const double d = a.dotProduct(b);
  // Rounding can push the product of two unit vectors just past 1 or -1, where acos would give
  // NaN.
  if (d >= 1.0) return 0.0;
  if (d <= -1.0) return M_PI;
  return std::acos(d);
}

OdGeVector2d& OdGeVector2d::rotateBy(double angleValue)
{
  const double c = std::cos(angleValue), s = std::sin(angleValue);
  // Held in a local because the next line still needs the old x.
  const double xx = c * x - s * y;
  y = c * y + s * x;
  x = xx;
  return *this;
}

OdGeVector2d& OdGeVector2d::mirror(const OdGeVector2d& line)
{
  const OdGeVector2d d = line.normal(odGeZeroTolerance);
  // Doubles the part along the line and subtracts the vector: (1, 2) about the X axis gives (2, 0)
  // - (1, 2) = (1, -2). This needs d to be of unit length.
  return *this = d * (2.0 * dotProduct(d)) - *this;
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& m)
{
  return setToProduct(m, OdGeVector2d(*this));
}

// Reads v into locals first, so v may be this same object. The column entry[..][2] is left out, so
// a translation does not change a vector.
OdGeVector2d& OdGeVector2d::setToProduct(const OdGeMatrix2d& m, const OdGeVector2d& v)
{
  const double vx = v.x, vy = v.y;
  x = m.entry[0][0] * vx + m.entry[0][1] * vy;
  y = m.entry[1][0] * vx + m.entry[1][1] * vy;
  return *this;
}

OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v)
{
  OdGeVector2d r;
  return r.setToProduct(m, v);
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTolerance& tol) const
{
  return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol) const
{
  // Two zero vectors count as parallel. With only one of them zero, normal() below calls the error
  // handler.
  if (isZeroLength(tol) && v.isZeroLength(tol)) return true;
  const OdGeVector2d a = normal(tol);
  const OdGeVector2d b = v.normal(tol);
  return (a - b).length() <= tol.equalVector() || (a + b).length() <= tol.equalVector();
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTolerance& tol) const
{
  // The product is not divided by the lengths, so the tolerance applies to the raw value, and a
  // zero vector passes.
  return std::fabs(dotProduct(v)) <= tol.equalVector();
}

// Status forms: a zero vector on either side makes the test false.
static bool zeroStatus(const OdGeVector2d& a, const OdGeVector2d& b, const OdGeTolerance& tol, int& status)
{
  // The first vector is tested first, so two zero vectors give status 1.
  if (a.isZeroLength(tol)) {
    status = 1;
    return true;
  }
  if (b.isZeroLength(tol)) {
    status = 2;
    return true;
  }
  status = 0;
  return false;
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const
{
  return !zeroStatus(*this, v, tol, status) && isCodirectionalTo(v, tol);
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const
{
  // Differs from the plain form for two zero vectors, which is true there and false here. The
  // check runs first, so zero vectors do not reach the error handler.
  return !zeroStatus(*this, v, tol, status) && isParallelTo(v, tol);
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const
{
  return !zeroStatus(*this, v, tol, status) && isPerpendicularTo(v, tol);
}

bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTolerance& tol) const
{
  return (*this - p).length() <= tol.equalPoint();
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& m)
{
  return setToProduct(m, OdGePoint2d(*this));
}

// Adds the translation column, unlike the vector form: a shift by (5, 0) takes point (1, 0) to (6,
// 0).
OdGePoint2d& OdGePoint2d::setToProduct(const OdGeMatrix2d& m, const OdGePoint2d& p)
{
  const double px = p.x, py = p.y;
  x = m.entry[0][0] * px + m.entry[0][1] * py + m.entry[0][2];
  y = m.entry[1][0] * px + m.entry[1][1] * py + m.entry[1][2];
  return *this;
}

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p)
{
  OdGePoint2d r;
  return r.setToProduct(m, p);
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& center)
{
  const double c = std::cos(angle), s = std::sin(angle);
  // Both offsets are taken before x is overwritten. Turning (2, 1) by pi/2 about (1, 1) gives dx =
  // 1, dy = 0 and the point (1, 2).
  const double dx = x - center.x, dy = y - center.y;
  x = center.x + dx * c - dy * s;
  y = center.y + dx * s + dy * c;
  return *this;
}

OdGePoint2d& OdGePoint2d::scaleBy(double factor, const OdGePoint2d& center)
{
  x = (x - center.x) * factor + center.x;
  y = (y - center.y) * factor + center.y;
  return *this;
}

OdGePoint2d& OdGePoint2d::mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDir)
{
  // The line need not pass through the origin, so the offset from linePoint is mirrored and added
  // back.
  OdGeVector2d d = *this - linePoint;
  d.mirror(lineDir);
  return *this = linePoint + d;
}
