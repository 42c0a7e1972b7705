// ACIS::AUXpPoint: a weighted control point held in homogeneous form (x·w, y·w, z·w, w), as the
// NURBS curves and surfaces of the model keep their control points. Internal to modeler/acis/.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"

namespace ACIS {

class AUXpPoint
{
public:
  double X = 0, Y = 0, Z = 0, W = 1;

  AUXpPoint() = default;
  AUXpPoint(const OdGePoint3d& point, double weight) : X(point.x * weight), Y(point.y * weight), Z(point.z * weight), W(weight) {}
  AUXpPoint(double x, double y, double z, double w) : X(x), Y(y), Z(z), W(w) {}
  virtual ~AUXpPoint() = default;
  AUXpPoint(const AUXpPoint&) = default;
  AUXpPoint& operator=(const AUXpPoint&) = default;

  // The Cartesian point (no check of a zero weight).
  OdGePoint3d toPoint() const { return OdGePoint3d(X / W, Y / W, Z / W); }
  double weight() const { return W; }

  AUXpPoint operator+(const AUXpPoint& o) const { return AUXpPoint(X + o.X, Y + o.Y, Z + o.Z, W + o.W); }
  AUXpPoint operator-(const AUXpPoint& o) const { return AUXpPoint(X - o.X, Y - o.Y, Z - o.Z, W - o.W); }
  AUXpPoint& operator+=(const AUXpPoint& o)
  {
    X += o.X;
    Y += o.Y;
    Z += o.Z;
    W += o.W;
    return *this;
  }
  AUXpPoint operator*(double s) const { return AUXpPoint(X * s, Y * s, Z * s, W * s); }
  AUXpPoint operator/(double s) const { return AUXpPoint(X / s, Y / s, Z / s, W / s); }
  friend AUXpPoint operator*(double s, const AUXpPoint& p) { return p * s; }

  // Each of X, Y, Z, W becomes the dot product of the matrix's row 0, 1, 2, 3 with (X, Y, Z, W).
  AUXpPoint transformedBy(const OdGeMatrix3d& m) const
  {
    const double v[4] = {X, Y, Z, W};
    double r[4];
    for (int row = 0; row < 4; ++row) r[row] = m(row, 0) * v[0] + m(row, 1) * v[1] + m(row, 2) * v[2] + m(row, 3) * v[3];
    return AUXpPoint(r[0], r[1], r[2], r[3]);
  }
  AUXpPoint& transformBy(const OdGeMatrix3d& m) { return *this = transformedBy(m); }
};

}  // namespace ACIS
