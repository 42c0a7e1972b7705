// OdDbEllipse: the elliptical arc entity (a full ellipse when it sweeps 2 pi). Its parameter is
// the parametric angle of the arc; the angles users see are polar angles from the major axis.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbEllipse : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbEllipse);

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d normal() const;
  // Major radius x major axis, minor radius x minor axis.
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  double radiusRatio() const;
  // Raises 5 outside 1e-6 to 1 + 1e-10.
  void setRadiusRatio(double ratio);
  // The polar angles of the two ends: the start raised into [0, ...), the end not below it.
  double startAngle() const;
  double endAngle() const;
  // Raise 5 when the angle lies within 1e-7 of the other end's angle.
  void setStartAngle(double angle);
  void setEndAngle(double angle);
  // Keep the other end and bring the sweep into (0, 2 pi].
  void setStartParam(double param);
  void setEndParam(double param);
  // The conversions between parametric and polar angles at the current ratio.
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  void get(OdGePoint3d& center, OdGeVector3d& normal, OdGeVector3d& majorAxis, double& radiusRatio,
           double& startAngle, double& endAngle) const;
  // Raises 5 for a bad ratio, a zero normal or axis, or an axis not perpendicular to the normal
  // (1e-6); angles within 1e-7 of each other make a full ellipse.
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
           double startAngle = 0.0, double endAngle = 6.283185307179586476925286766559);

  bool isPlanar() const override;
  // The arc's plane; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // ---- curve --------------------------------------------------------------------------------
  // Closed when it sweeps 2 pi (1e-10); always periodic.
  bool isClosed() const override;
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  // Any parameter.
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  // 5 for a point off the arc.
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  // The arc length from the start to the parameter clamped into the arc.
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getFirstDeriv;
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getSecondDeriv;
  // The whole ellipse, or the area between the arc and its chord (4 when it cannot be had).
  OdResult getArea(double& area) const override;

  // ---- drawing and transform ----------------------------------------------------------------
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Raises 5 when both axes collapse; the axes are made perpendicular again afterwards.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  // ---- filing and audit ---------------------------------------------------------------------
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  // Files of R12 and older get the entity groups only.
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // After the entity audit: a zero major radius and equal parameters remove the ellipse when
  // fixing, a ratio out of range becomes 1.
  void audit(OdDbAuditInfo* info) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbEllipse(OdDbObjectImpl* impl);
  ~OdDbEllipse() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
