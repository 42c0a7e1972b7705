// OdDbLine: the straight segment entity: two world points, a thickness along its normal.
// Its parameter is the distance from the start point.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbLine : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbLine);

  OdGePoint3d startPoint() const;
  void setStartPoint(const OdGePoint3d& point);
  OdGePoint3d endPoint() const;
  void setEndPoint(const OdGePoint3d& point);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);

  bool isPlanar() const override;
  // The plane through the start point with the normal; planarity 2.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // ---- curve --------------------------------------------------------------------------------
  // Neither closed nor periodic.
  bool isClosed() const override;
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  // 147 for a line of zero length; the point is written also when the parameter lies
  // outside [0, length] (then 5).
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  // 147 for zero length; 5 for a point off the line or beyond its ends.
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  // End minus start, at every parameter.
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getFirstDeriv;
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getSecondDeriv;
  OdResult getArea(double& area) const override;

  // ---- drawing, transform, extents ----------------------------------------------------------
  // One polyline of the two points with the normal.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Every matrix: the points, the normal and the thickness (scaled by the normal's stretch).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The two points, and both moved by thickness x normal.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

  // ---- filing -------------------------------------------------------------------------------
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLine(OdDbObjectImpl* impl);
  ~OdDbLine() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
