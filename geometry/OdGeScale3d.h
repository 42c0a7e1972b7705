// OdGeScale3d: one scale factor per axis.
#pragma once
#include "geometry/OdGeTolerance.h"

// Holds three independent factors, all 1 by default, and multiplies them axis by axis without
// going through a matrix. The compound and comparison operators are thin layers over setToProduct
// and isEqualTo, so a change there reaches them too. Matrix conversions are only declared here,
// for which the forward declaration of the matrix type is enough.
class OdGeMatrix3d;
extern const OdGeTolerance odGeDefaultTolerance;

class OdGeScale3d
{
public:
  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;

  OdGeScale3d() = default;
  // Explicit, so a bare number cannot silently become a uniform scale, as in a comparison with ==.
  explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  static const OdGeScale3d kIdentity;

  OdGeScale3d operator*(const OdGeScale3d& s) const { return OdGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
  OdGeScale3d& operator*=(const OdGeScale3d& s) { return setToProduct(*this, s); }
  OdGeScale3d& setToProduct(const OdGeScale3d& a, const OdGeScale3d& b)
  {
    // Each factor reads only its own axis, so a or b may be this object, as operator*= requires.
    sx = a.sx * b.sx; sy = a.sy * b.sy; sz = a.sz * b.sz;
    return *this;
  }
  OdGeScale3d operator*(double f) const { return OdGeScale3d(sx * f, sy * f, sz * f); }
  OdGeScale3d& operator*=(double f) { return setToProduct(*this, f); }
  OdGeScale3d& setToProduct(const OdGeScale3d& s, double f)
  {
    sx = s.sx * f; sy = s.sy * f; sz = s.sz * f;
    return *this;
  }
  // Factors must be non-zero.
  OdGeScale3d inverse() const { return OdGeScale3d(1.0 / sx, 1.0 / sy, 1.0 / sz); }
  OdGeScale3d& invert() { return *this = inverse(); }
  bool isProportional(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isEqualTo(const OdGeScale3d& s, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Equality within the default tolerance, hence not transitive.
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }
  // Index 0 is sx, 1 is sy and any larger index gives sz.
  double operator[](unsigned i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
  OdGeScale3d& set(double x, double y, double z) { sx = x; sy = y; sz = z; return *this; }

  // Scaling about the origin.
  OdGeMatrix3d getMatrix() const;
  void getMatrix(OdGeMatrix3d& m) const;
  // Lengths of the matrix's axis columns.
  OdGeScale3d& extractScale(const OdGeMatrix3d& m);
  // As extractScale (sx negated when det <= 0), then divides the axis columns by the factors.
  OdGeScale3d& removeScale(OdGeMatrix3d& m);
};

inline OdGeScale3d operator*(double f, const OdGeScale3d& s) { return s * f; }
