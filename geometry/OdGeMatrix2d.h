// OdGeMatrix2d: a 3x3 matrix of 2D affine transformations, stored row by row.
#pragma once
#include "geometry/OdGePoint2d.h"

class OdGeMatrix2d
{
public:
  // entry[row][column]; the third row is 0 0 1 for affine matrices.
  double entry[3][3];

  OdGeMatrix2d();  // identity

  static const OdGeMatrix2d kIdentity;

  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

  OdGeMatrix2d& setToIdentity();
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b);
  OdGeMatrix2d operator*(const OdGeMatrix2d& m) const;
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& m) { return setToProduct(*this, m); }
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& m) { return setToProduct(m, *this); }
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& m) { return setToProduct(*this, m); }
  double det() const;  // of the upper-left 2x2 part
  // Affine inverse; a singular matrix reports 147 through the handler (identity if it returns).
  OdGeMatrix2d inverse() const;
  OdGeMatrix2d& invert() { return *this = inverse(); }
  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }
  OdGePoint2d translationPoint() const { return OdGePoint2d(entry[0][2], entry[1][2]); }

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  // Maps (1, 0), (0, 1) and the origin onto the axes and the origin given.
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis, const OdGeVector2d& yAxis);
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double s, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  // Mirror about the line through the point along the direction.
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& point, const OdGeVector2d& direction);
  static OdGeMatrix2d translation(const OdGeVector2d& v);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double s, const OdGePoint2d& center = OdGePoint2d::kOrigin);
};
