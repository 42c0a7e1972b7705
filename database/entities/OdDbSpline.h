// OdDbSpline: the NURBS curve entity, defined by control data (degree, knots, control points,
// weights) or by fit data (points it passes through, end tangents, fit tolerance).
#pragma once
#include "database/entities/OdDbCurve.h"
#include "geometry/OdGeArrays.h"

class OdGeKnotVector;

class OdDbSpline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbSpline);

  // ---- control data -------------------------------------------------------------------------
  int degree() const;
  // Raises the degree to the new one (a lower one raises 5); the fit data is dropped.
  void elevateDegree(int newDegree);
  bool isRational() const;
  int numControlPoints() const;
  OdResult getControlPointAt(int index, OdGePoint3d& point) const;
  OdResult setControlPointAt(int index, const OdGePoint3d& point);
  // -1 for an index the curve does not have.
  double weightAt(int index) const;
  OdResult setWeightAt(int index, double weight);
  OdResult insertKnot(double param);
  // Closed: the first and last control points lie closer than the control-point tolerance;
  // periodic: the closed test of the spline.
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                    OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
  // Raises 144 for data the curve cannot take: a degree below 1 or above 25, fewer control
  // points than degree + 1, a knot count that does not suit them, knots out of order, or a
  // weight count that differs from the control point count (with rational set).
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeKnotVector& knots, const OdGeDoubleArray& weights, double controlPtTol);
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double controlPtTol,
                    double knotTol);

  // ---- fit data -----------------------------------------------------------------------------
  int numFitPoints() const;
  // More than one fit point.
  bool hasFitData() const;
  OdResult getFitPointAt(int index, OdGePoint3d& point) const;
  OdResult setFitPointAt(int index, const OdGePoint3d& point);
  // The index is brought into 0 .. number of fit points.
  OdResult insertFitPointAt(int index, const OdGePoint3d& point);
  OdResult removeFitPointAt(int index);
  OdResult purgeFitData();
  double fitTolerance() const;
  OdResult setFitTol(double tol);
  OdResult getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const;
  // Both are made unit vectors first; a zero vector leaves that end free.
  OdResult setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end);
  // The degree is reported as 3.
  OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTol, bool& tangentsExist,
                      OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  // Raises 144 for a point farther than 1e31 from the origin or 1e16 from the one before.
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTol, const OdGeVector3d& startTangent,
                  const OdGeVector3d& endTangent);

  // ---- plane --------------------------------------------------------------------------------
  bool isPlanar() const override;
  // 147 with planarity 2 for a spline on one line, 146 with 0 for one that is not planar; else
  // the plane through the first fit point (or control point) with planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // ---- curve --------------------------------------------------------------------------------
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getFirstDeriv;
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
  using OdDbCurve::getSecondDeriv;
  OdResult getArea(double& area) const override;
  // New splines between the sorted parameters (those off the curve or repeated are skipped).
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  using OdDbCurve::getSplitCurves;
  void reverseCurve() override;

  // ---- drawing and transform ----------------------------------------------------------------
  // The curve, and with SPLFRAME on its control polygon.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  // ---- filing and audit ---------------------------------------------------------------------
  // A read that fails erases the spline and answers 88.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // Answers 144 for data the curve refuses (knots out of order, too few control points).
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  // Files of R12 and older get nothing (the spline is replaced when such a file is saved).
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // Coincident control points, then knots out of order: reported, and the spline erased when
  // fixing.
  void audit(OdDbAuditInfo* info) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSpline(OdDbObjectImpl* impl);
  ~OdDbSpline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;

// An application's answers to two spline queries: attached to the spline class, it takes over
// the parameter of a point and the area.
class OdDbSplinePE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbSplinePE);
  virtual OdResult getParamAtPoint(const OdDbSpline* spline, const OdGePoint3d& point, double& param) const = 0;
  virtual OdResult getArea(const OdDbSpline* spline, double& area) const = 0;
};
typedef OdSmartPtr<OdDbSplinePE> OdDbSplinePEPtr;
