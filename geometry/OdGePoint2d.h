// OdGePoint2d: a 2D point value.
#pragma once
#include "geometry/OdGeVector2d.h"

// Keeps a position as two doubles that start at zero, with no link to other objects. Subtracting
// two points gives a vector, and adding a vector gives a point again, so positions and
// displacements stay apart in the type system. The in-place operators and setters defined here
// return the point itself, so calls can be chained.
class OdGePoint2d
{
public:
  double x = 0.0;
  double y = 0.0;

  OdGePoint2d() = default;
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGePoint2d kOrigin;

  double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
  // Euclidean distance within the point value.
  bool isEqualTo(const OdGePoint2d& p, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Compares with the default tolerance, so equality is not transitive: a may equal b and b equal
  // c while a differs from c. Do not use it for hashing or as the key test of an ordered
  // container.
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

  OdGePoint2d& transformBy(const OdGeMatrix2d& m);
  OdGePoint2d& setToProduct(const OdGeMatrix2d& m, const OdGePoint2d& p);
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& center = kOrigin);
  OdGePoint2d& scaleBy(double factor, const OdGePoint2d& center = kOrigin);
  OdGePoint2d& mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDir);
  // p may be this same point, because writing x does not disturb the p.y read next.
  OdGePoint2d& setToSum(const OdGePoint2d& p, const OdGeVector2d& v) { x = p.x + v.x; y = p.y + v.y; return *this; }
  OdGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  OdGeVector2d asVector() const { return OdGeVector2d(x, y); }

  OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
  OdGePoint2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGePoint2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OdGePoint2d operator*(double s) const { return OdGePoint2d(x * s, y * s); }
  OdGePoint2d operator/(double s) const { return OdGePoint2d(x / s, y / s); }
  // There is no range check: 0 selects x and every other index selects y.
  double operator[](unsigned i) const { return i ? y : x; }
  double& operator[](unsigned i) { return i ? y : x; }
};

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p);
