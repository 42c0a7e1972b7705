// OdGeMatrix2d: a 3x3 matrix of 2D affine transformations, stored row by row.
#pragma once
#include "geometry/OdGePoint2d.h"

class OdGeLinearEnt2d;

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
  // Affine inverse; a determinant within +-1e-100 reports 5 through the handler (identity if it returns).
  OdGeMatrix2d inverse() const;
  OdGeMatrix2d& invert() { return *this = inverse(); }
  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }
  OdGePoint2d translationPoint() const { return OdGePoint2d(entry[0][2], entry[1][2]); }

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  // Replaces the translation column only.
  OdGeMatrix2d& setTranslation(const OdGeVector2d& v);
  // Reads the axis columns and the origin; returns the origin.
  const OdGePoint2d getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;
  // Maps one coordinate system onto the other.
  OdGeMatrix2d& setToAlignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                   const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                   const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis);
  // Point reflection through the point; reflection in the line.
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& point);
  OdGeMatrix2d& setToMirroring(const OdGeLinearEnt2d& line);
  OdGeMatrix2d transpose() const;
  OdGeMatrix2d& transposeIt();
  // The larger length of the two axis columns.
  double scale() const;
  bool isSingular(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isScaledOrthogonal(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isUniformlyScaledOrthogonal(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Uniformly scaled and orthogonal; the scale is written only on success.
  bool isConformal(double& scale) const;
  // Maps (1, 0), (0, 1) and the origin onto the axes and the origin given.
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis, const OdGeVector2d& yAxis);
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double s, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  // Mirror about the line through the point along the direction.
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& point, const OdGeVector2d& direction);
  static OdGeMatrix2d translation(const OdGeVector2d& v);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double s, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d mirroring(const OdGePoint2d& point);
  static OdGeMatrix2d mirroring(const OdGeLinearEnt2d& line);
  static OdGeMatrix2d alignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                    const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                    const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis);
};
