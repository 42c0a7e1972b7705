// OdDbArc: the circular arc entity: a circle's data and a start and an end angle, measured in
// the object system of the normal. Its parameter is the angle in radians.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbArc : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbArc);

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  void setRadius(double radius);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);
  double startAngle() const;
  double endAngle() const;
  // A negative angle or one of 2 pi or more is brought into [0, 2 pi).
  void setStartAngle(double angle);
  void setEndAngle(double angle);

  bool isPlanar() const override;
  // The plane through the centre with the normal; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // ---- curve --------------------------------------------------------------------------------
  // Neither closed nor periodic; from the start angle to the end angle brought into
  // [start, start + 2 pi).
  bool isClosed() const override;
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  // 5 outside the arc's parameters.
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  // 5 for a point off the arc.
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getFirstDeriv;
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getSecondDeriv;
  // The area between the arc and its chord.
  OdResult getArea(double& area) const override;

  // ---- drawing and transform ----------------------------------------------------------------
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that scales the arc's plane unevenly; a mirroring swaps the ends.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Where the arc cannot be transformed, an elliptical arc of the transformed arc.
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
  explicit OdDbArc(OdDbObjectImpl* impl);
  ~OdDbArc() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
