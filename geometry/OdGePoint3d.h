// OdGePoint3d: a 3D point value.
#pragma once
#include "geometry/OdGeVector3d.h"

// Keeps a 3D position as three doubles that start at zero, with arithmetic that separates points
// from vectors. Simple sums and element access are inline, while matrix and plane operations are
// only declared and work in terms of planar entities. Methods such as set and setToSum change the
// point and return it, whereas orthoProject, project and convert2d leave it alone and return a new
// value.
class OdGePoint2d;

class OdGePoint3d
{
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  OdGePoint3d() = default;
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // origin + u * p2.x + w * p2.y of the plane.
  OdGePoint3d(const OdGePlanarEnt& plane, const OdGePoint2d& p2);

  // The constexpr constructor makes this a constant-initialised object, so it is ready before
  // dynamic initialisers of other static objects run and can serve as a default argument there.
  static const OdGePoint3d kOrigin;

  double distanceTo(const OdGePoint3d& p) const;
  // Squared distance within the squared point value.
  bool isEqualTo(const OdGePoint3d& p, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Tolerant and therefore not transitive; a chain of equal neighbours can end far from its start.
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  // Always divides by the perspective row's result.
  OdGePoint3d& transformBy(const OdGeMatrix3d& m);
  // Overwrites this point with m applied to p; the former coordinates matter only when p is this
  // point.
  OdGePoint3d& setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p);
  OdGePoint3d& setToSum(const OdGePoint3d& p, const OdGeVector3d& v)
  {
    x = p.x + v.x; y = p.y + v.y; z = p.z + v.z;
    return *this;
  }
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = kOrigin);
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& center = kOrigin);
  OdGePoint3d& mirror(const OdGePlanarEnt& plane);
  OdGePoint3d orthoProject(const OdGePlanarEnt& plane) const;
  // Along a direction; the handler gets 148 when the line misses the plane (result origin).
  OdGePoint3d project(const OdGePlanarEnt& plane, const OdGeVector3d& direction) const;
  // Loses the distance from the plane, so feeding the result to set with the same plane gives a
  // point on the plane and not the original one.
  OdGePoint2d convert2d(const OdGePlanarEnt& plane) const;
  OdGePoint2d convert2d() const;  // (x, y)
  OdGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  OdGePoint3d& set(const OdGePlanarEnt& plane, const OdGePoint2d& p2);
  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }

  OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
  OdGePoint3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGePoint3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGePoint3d operator*(double s) const { return OdGePoint3d(x * s, y * s, z * s); }
  OdGePoint3d operator/(double s) const { return OdGePoint3d(x / s, y / s, z / s); }
  // Unchecked: 0 is x, 1 is y and any larger index is z.
  double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }
};

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);
