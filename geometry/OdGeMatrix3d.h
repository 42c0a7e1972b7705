// OdGeMatrix3d: the 4x4 transformation, stored row by row; points are column vectors.
#pragma once
#include "geometry/OdGePoint3d.h"

class OdGeLine3d;
class OdGePlane;
class OdGeMatrix2d;

class OdGeMatrix3d
{
public:
  // entry[row][column]; column 3 of the upper rows is the translation, row 3 the perspective row.
  double entry[4][4];

  OdGeMatrix3d();  // identity

  static const OdGeMatrix3d kIdentity;

  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }
  const double* operator[](unsigned row) const { return entry[row]; }
  double* operator[](unsigned row) { return entry[row]; }

  OdGeMatrix3d& setToIdentity();
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                               const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                      OdGeVector3d& zAxis) const;
  OdGePoint3d getCsOrigin() const { return OdGePoint3d(entry[0][3], entry[1][3], entry[2][3]); }
  OdGeVector3d getCsXAxis() const { return OdGeVector3d(entry[0][0], entry[1][0], entry[2][0]); }
  OdGeVector3d getCsYAxis() const { return OdGeVector3d(entry[0][1], entry[1][1], entry[2][1]); }
  OdGeVector3d getCsZAxis() const { return OdGeVector3d(entry[0][2], entry[1][2], entry[2][2]); }
  OdGeMatrix3d& setTranslation(const OdGeVector3d& v);
  OdGeVector3d translation() const { return OdGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }

  // a x b; a or b may be this matrix.
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b);
  OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) { return setToProduct(*this, m); }
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& m) { return setToProduct(*this, m); }
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& m) { return setToProduct(m, *this); }

  // Affine inverse; |det| < 1e-300 reports 147 through the handler (identity if it returns).
  OdGeMatrix3d inverse() const;
  // |det| below the point value throws OdError eInvalidInput directly.
  OdGeMatrix3d inverse(const OdGeTolerance& tol) const;
  // false and the result untouched when |det| < threshold; writes the upper three rows only.
  bool inverse(OdGeMatrix3d& result, double threshold) const;
  OdGeMatrix3d& invert();
  OdGeMatrix3d transpose() const;
  OdGeMatrix3d& transposeIt();

  double det() const;  // of the upper-left 3x3 part
  double scale() const;
  double norm() const;
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }
  bool isPerspective(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isSingular(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isScaledOrthogonal(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isUniformlyScaledOrthogonal(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGeMatrix3d& validateZero(const OdGeTolerance& tol = odGeDefaultTolerance);

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
  OdGeMatrix3d& setToScaling(double s, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double sx, double sy, double sz, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  // Radians, counter-clockwise looking down the axis; |angle| > 1e10 reports 5 (identity).
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line);
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                   const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                   const OdGeVector3d& toY, const OdGeVector3d& toZ);

  static OdGeMatrix3d translation(const OdGeVector3d& v);
  static OdGeMatrix3d scaling(double s, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double sx, double sy, double sz, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d mirroring(const OdGePoint3d& point);
  static OdGeMatrix3d mirroring(const OdGeLine3d& line);
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  // Parallel projection onto the plane along the direction (not parallel to the plane).
  static OdGeMatrix3d projection(const OdGePlane& plane, const OdGeVector3d& direction);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGePlane& plane);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGePlane& plane);
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                    const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                    const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                    const OdGeVector3d& toY, const OdGeVector3d& toZ);

  // The 2D transformation of a planar entity; normal and elevation are read and written.
  OdGeMatrix2d convertToLocal(OdGeVector3d& normal, double& elevation) const;
};
