// OdDbCircle: the full circle entity: a world centre, a radius and the plane of its normal.
// Its parameter is the angle in radians in the circle's object system.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbCircle : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbCircle);

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  // Stored as given.
  double radius() const;
  void setRadius(double radius);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);

  bool isPlanar() const override;
  // The plane through the centre with the normal; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // ---- curve --------------------------------------------------------------------------------
  // Closed and periodic, from 0 to 2 pi.
  bool isClosed() const override;
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  // The angle of a point of the circle's plane (the distance from the centre is not
  // checked); 5 off the plane or at the centre.
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getFirstDeriv;
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getSecondDeriv;
  OdResult getArea(double& area) const override;

  // ---- drawing and transform ----------------------------------------------------------------
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that scales the circle's plane unevenly (nothing changes).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Where the circle cannot be transformed, an ellipse of the transformed circle.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;

  // ---- filing -------------------------------------------------------------------------------
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbCircle(OdDbObjectImpl* impl);
  ~OdDbCircle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
