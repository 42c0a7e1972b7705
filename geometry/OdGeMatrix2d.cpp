// OdGeMatrix2d: products, inverse and the 2D builders.
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeLine2d.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Builds and combines 3x3 matrices that act on 2D points as column vectors: the upper left 2x2
// block is the linear part, the last column the translation, and the bottom row stays 0 0 1 in the
// transform builders. The setTo methods overwrite the whole matrix and return it for chaining,
// while the static builders run the same methods on a local and return it by value. Determinant,
// inverse and the scale and angle tests read the 2x2 block and take the bottom row for granted;
// products, comparison and transposition work on all nine entries.
const OdGeMatrix2d OdGeMatrix2d::kIdentity;

// Starting as the identity is what lets kIdentity do without an initialiser and inverse leave its
// bottom row alone.
OdGeMatrix2d::OdGeMatrix2d()
{
  setToIdentity();
}

OdGeMatrix2d& OdGeMatrix2d::setToIdentity()
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b)
{
  // Collected in a local array because this matrix may itself be a or b; writing entries directly
  // would spoil operands still to be read.
  double r[3][3];
  // The right factor acts first. With a a translation by (5, 0) and b a scaling by 2 about the
  // origin, (1, 0) goes to (7, 0); with the factors swapped it goes to (12, 0).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r[i][j] = a.entry[i][0] * b.entry[0][j] + a.entry[i][1] * b.entry[1][j] + a.entry[i][2] * b.entry[2][j];
  std::memcpy(entry, r, sizeof r);
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& m) const
{
  OdGeMatrix2d r;
  return r.setToProduct(*this, m);
}

double OdGeMatrix2d::det() const
{
  // Equals the full 3x3 determinant as long as the bottom row is 0 0 1.
  return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
}

OdGeMatrix2d OdGeMatrix2d::inverse() const
{
  OdGeMatrix2d r;
  const double d = det();
  // Only a practically zero determinant is refused: a scaling by 1e-40 has determinant 1e-80 and
  // is still inverted. After a refusal r is still the identity, and that is returned.
  if (std::fabs(d) <= 1e-100) {
    odGeErrorFunc(eInvalidInput);
    return r;
  }
  r.entry[0][0] = entry[1][1] / d;
  r.entry[0][1] = -entry[0][1] / d;
  r.entry[1][0] = -entry[1][0] / d;
  r.entry[1][1] = entry[0][0] / d;
  // The inverse translation is minus the inverted 2x2 block times the old translation, so that
  // block must be filled first. For scale 2 and translation (6, 4) the block holds 0.5 on its
  // diagonal and the translation becomes (-3, -2).
  r.entry[0][2] = -(r.entry[0][0] * entry[0][2] + r.entry[0][1] * entry[1][2]);
  r.entry[1][2] = -(r.entry[1][0] * entry[0][2] + r.entry[1][1] * entry[1][2]);
  return r;
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& m, const OdGeTolerance& tol) const
{
  // An absolute test per entry, where a difference equal to the tolerance still passes.
  // Translation entries are held to the vector tolerance too.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
  return true;
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& v)
{
  setToIdentity();
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis)
{
  // The axes become the columns just as given, neither normalised nor checked for a right angle,
  // so their lengths act as scale factors.
  setToIdentity();
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& center)
{
  setToIdentity();
  const double c = std::cos(angle), s = std::sin(angle);
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The translation is the center minus its rotated image, which keeps the center fixed. For a
  // quarter turn about (1, 0) it is (1, -1), and (1, 0) maps to itself.
  entry[0][2] = center.x - c * center.x + s * center.y;
  entry[1][2] = center.y - s * center.x - c * center.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToScaling(double s, const OdGePoint2d& center)
{
  setToIdentity();
  entry[0][0] = entry[1][1] = s;
  // Keeps the center in place: factor 3 about (2, 1) gives translation (-4, -2), so (2, 1) goes to
  // (6 - 4, 3 - 2).
  entry[0][2] = center.x - s * center.x;
  entry[1][2] = center.y - s * center.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& point, const OdGeVector2d& direction)
{
  // The reflection formula holds only for a unit direction.
  const OdGeVector2d d = direction.normal(odGeZeroTolerance);
  setToIdentity();
  // Reflection about the line: 2 d d^T - I, conjugated by the translation to the point.
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = 2.0 * d.x * d.y;
  entry[1][0] = 2.0 * d.x * d.y;
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  // Reads the four entries just written, so it has to follow them. For a vertical line through (3,
  // 0) the x translation is 3 + 3 = 6, and (1, 0) goes to (5, 0).
  entry[0][2] = point.x - (entry[0][0] * point.x + entry[0][1] * point.y);
  entry[1][2] = point.y - (entry[1][0] * point.x + entry[1][1] * point.y);
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v)
{
  OdGeMatrix2d m;
  return m.setToTranslation(v);
}

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& center)
{
  OdGeMatrix2d m;
  return m.setToRotation(angle, center);
}

OdGeMatrix2d OdGeMatrix2d::scaling(double s, const OdGePoint2d& center)
{
  OdGeMatrix2d m;
  return m.setToScaling(s, center);
}

// Unlike setToTranslation, this keeps the linear part and replaces the last column alone.
OdGeMatrix2d& OdGeMatrix2d::setTranslation(const OdGeVector2d& v)
{
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

const OdGePoint2d OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const
{
  xAxis = OdGeVector2d(entry[0][0], entry[1][0]);
  yAxis = OdGeVector2d(entry[0][1], entry[1][1]);
  origin.set(entry[0][2], entry[1][2]);
  return origin;
}

OdGeMatrix2d& OdGeMatrix2d::setToAlignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                               const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                               const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis)
{
  OdGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis);
  // The inverse takes a point into coordinates of the source system, and the left factor places
  // these in the target system. With equal unit axes and origins (1, 1) and (5, 5) the result is a
  // translation by (4, 4).
  return setToProduct(to, from.inverse());
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& p)
{
  setToIdentity();
  // Mirroring in a point p sends q to 2p - q, a half turn: for p = (2, 1) the origin goes to (4,
  // 2).
  entry[0][0] = entry[1][1] = -1.0;
  entry[0][2] = 2.0 * p.x;
  entry[1][2] = 2.0 * p.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGeLinearEnt2d& line)
{
  return setToMirroring(line.pointOnLine(), line.direction());
}

// Transposes all nine entries, so a translation moves into the bottom row, where det and inverse
// do not look.
OdGeMatrix2d OdGeMatrix2d::transpose() const
{
  OdGeMatrix2d t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.entry[i][j] = entry[j][i];
  return t;
}

OdGeMatrix2d& OdGeMatrix2d::transposeIt()
{
  // Visits only the pairs below the diagonal; a full double loop would swap each pair twice and
  // change nothing.
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < j; ++k) std::swap(entry[j][k], entry[k][j]);
  return *this;
}

// The longer of the two columns, so factors 2 and 3 along the axes give 3. It is not negative,
// even for a mirroring.
double OdGeMatrix2d::scale() const
{
  return std::max(OdGeVector2d(entry[0][0], entry[1][0]).length(), OdGeVector2d(entry[0][1], entry[1][1]).length());
}

bool OdGeMatrix2d::isSingular(const OdGeTolerance& tol) const { return std::fabs(det()) <= tol.equalPoint(); }

// Only the angle between the columns is tested. Unequal lengths pass, and so does a zero column.
bool OdGeMatrix2d::isScaledOrthogonal(const OdGeTolerance& tol) const
{
  const OdGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  return std::fabs(x.dotProduct(y)) <= tol.equalVector();
}

bool OdGeMatrix2d::isUniformlyScaledOrthogonal(const OdGeTolerance& tol) const
{
  const OdGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  // Zero columns are ruled out first, because their dot product is zero and they would pass the
  // right-angle test.
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || !isScaledOrthogonal(tol)) return false;
  return std::fabs(x.length() - y.length()) <= tol.equalVector();
}

// Writes s only when returning true. The sign of the determinant is not looked at, so mirrorings
// pass as well, and a scaling by -3 gives s = 3.
bool OdGeMatrix2d::isConformal(double& s) const
{
  const OdGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  if (x.isZeroLength() || y.isZeroLength() || !isScaledOrthogonal()) return false;
  if (std::fabs(x.length() - y.length()) > 1e-10) return false;
  s = std::max(x.length(), y.length());
  return true;
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGePoint2d& point)
{
  OdGeMatrix2d m;
  return m.setToMirroring(point);
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLinearEnt2d& line)
{
  OdGeMatrix2d m;
  return m.setToMirroring(line);
}

OdGeMatrix2d OdGeMatrix2d::alignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                         const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                         const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis)
{
  OdGeMatrix2d m;
  return m.setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, toOrigin, toXAxis, toYAxis);
}
