// OdGeVector2d: a 2D vector value.
#pragma once
#include "geometry/OdGeTolerance.h"

// Defines a small 2D vector that is passed and returned by value, with the simple arithmetic
// inline and the rest in the source file. Comparisons and direction tests take a tolerance that
// defaults to the shared odGeDefaultTolerance. Methods that change the vector return a reference
// to it so that calls chain, while operators such as + and - build new values.
class OdGeMatrix2d;
// Declared here because the default arguments below name it.
extern const OdGeTolerance odGeDefaultTolerance;

class OdGeVector2d
{
public:
  double x = 0.0;
  double y = 0.0;

  OdGeVector2d() = default;
  // Being constexpr, it lets the constants below be initialized before any dynamic initialization,
  // so other static initializers can read them.
  constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity;  // (0, 0)
  static const OdGeVector2d kXAxis;     // (1, 0)
  static const OdGeVector2d kYAxis;     // (0, 1)

  // Overflow-safe length.
  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  // Signed: positive when v lies counterclockwise of this vector, as (1, 0) with (0, 1) gives 1,
  // and zero when the two are parallel.
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
  bool isZeroLength(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isUnitLength(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Length of the difference within the vector value (a distance, not componentwise).
  bool isEqualTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Equality within a tolerance is not transitive, so do not use it as the basis of hashing or of
  // a sorted key.
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

  // Error handler with 5 when not longer than the vector value; unchanged if the handler returns.
  OdGeVector2d& normalize(const OdGeTolerance& tol = odGeDefaultTolerance);
  // status 0 when normalized, 1 when too short (unchanged); never reports.
  OdGeVector2d& normalize(const OdGeTolerance& tol, int& status);
  OdGeVector2d normal(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Returns the length from before the division, and accepts any length above zero without a
  // tolerance.
  double normalizeGetLength();

  // atan2 in [0, 2*pi).
  double angle() const;
  // Unsigned angle in [0, pi]; zero vectors go to the handler with 5.
  double angleTo(const OdGeVector2d& v) const;
  OdGeVector2d& rotateBy(double angle);
  // A quarter turn counterclockwise with the length kept: (1, 0) becomes (0, 1).
  OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
  // Mirror about a line direction; a zero direction goes to the handler with 5.
  OdGeVector2d& mirror(const OdGeVector2d& line);
  OdGeVector2d& transformBy(const OdGeMatrix2d& m);
  OdGeVector2d& setToProduct(const OdGeMatrix2d& m, const OdGeVector2d& v);

  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const;
  bool isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const;
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const;

  OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
  OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
  OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
  // The divisor is not tested, so callers must rule out zero first.
  OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
  OdGeVector2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGeVector2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OdGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  OdGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  OdGeVector2d& setToSum(const OdGeVector2d& a, const OdGeVector2d& b) { x = a.x + b.x; y = a.y + b.y; return *this; }
  // Works by component, so v may be this vector itself.
  OdGeVector2d& setToProduct(const OdGeVector2d& v, double s) { x = v.x * s; y = v.y * s; return *this; }
  OdGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  // Index 0 is x and any other index reads y; there is no range check.
  double operator[](unsigned i) const { return i ? y : x; }
  double& operator[](unsigned i) { return i ? y : x; }
};

inline OdGeVector2d operator*(double s, const OdGeVector2d& v) { return v * s; }
OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v);
