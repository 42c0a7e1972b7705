// OdGeVector3d: a 3D vector value.
#pragma once
#include "geometry/OdGeTolerance.h"

class OdGeMatrix3d;
class OdGePlanarEnt;
class OdGeVector2d;
extern const OdGeTolerance odGeDefaultTolerance;

class OdGeVector3d
{
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  OdGeVector3d() = default;
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // u * v2.x + w * v2.y with the plane's u and v axes.
  OdGeVector3d(const OdGePlanarEnt& plane, const OdGeVector2d& v2);

  static const OdGeVector3d kIdentity;  // (0, 0, 0)
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  // Overflow-safe: divides by the largest component before squaring.
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  bool isZeroLength(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isUnitLength(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Componentwise within the vector value.
  bool isEqualTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }
  // Index of the largest absolute component; ties go to the later index.
  unsigned largestElement() const;

  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const
  {
    return OdGeVector3d(y * v.z - v.y * z, z * v.x - x * v.z, x * v.y - y * v.x);
  }

  // Error handler with 5 when not longer than the vector value; unchanged if it returns.
  OdGeVector3d& normalize(const OdGeTolerance& tol = odGeDefaultTolerance);
  // status 0 normalized, 1 too short (unchanged); never reports.
  OdGeVector3d& normalize(const OdGeTolerance& tol, int& status);
  OdGeVector3d normal(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Divides by the length when it is above 0; returns the length.
  double normalizeGetLength();

  // Zero vectors: two zero vectors are parallel and codirectional; status 1 this zero, 2 other.
  bool isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const;
  // A zero vector is perpendicular to everything.
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const;

  // Radians: [0, pi]; with a reference [0, 2*pi).
  double angleTo(const OdGeVector3d& v) const;
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
  double angleOnPlane(const OdGePlanarEnt& plane) const;
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  // A unit perpendicular through odGeOrthoVectorFunc.
  OdGeVector3d perpVector() const;

  // status 1 (unchanged copy) when the normal is not longer than the vector value.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal, const OdGeTolerance& tol, int& status) const;
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  OdGeVector3d project(const OdGeVector3d& planeNormal) const;
  OdGeVector3d& mirror(const OdGeVector3d& normal);
  // Upper-left 3x3 part only.
  OdGeVector3d& transformBy(const OdGeMatrix3d& m);
  OdGeVector3d& setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v);
  OdGeVector3d& setToProduct(const OdGeVector3d& v, double s) { x = v.x * s; y = v.y * s; z = v.z * s; return *this; }
  OdGeVector3d& setToSum(const OdGeVector3d& a, const OdGeVector3d& b)
  {
    x = a.x + b.x; y = a.y + b.y; z = a.z + b.z;
    return *this;
  }
  OdGeVector3d& setToCrossProduct(const OdGeVector3d& a, const OdGeVector3d& b) { return *this = a.crossProduct(b); }
  OdGeVector2d convert2d(const OdGePlanarEnt& plane) const;
  OdGeVector2d convert2d() const;  // (x, y)
  OdGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  OdGeVector3d& set(const OdGePlanarEnt& plane, const OdGeVector2d& v2);
  // The translation matrix of this vector.
  operator OdGeMatrix3d() const;

  OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
  OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
  OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
  OdGeVector3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGeVector3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  OdGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) { return v * s; }
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);
