// OdDbCurve: the base of the curve entities: walking a curve by parameter or by distance,
// points and derivatives, and the operations a host may supply through OdDbCurvePE.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeArrays.h"

class OdGePlane;
class OdDbSpline;
class OdDbCurve;

class OdDbCurve : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbCurve);

  // Start point equal to the end point (default tolerance).
  virtual bool isClosed() const;
  // False.
  virtual bool isPeriodic() const;
  // The parameter queries of the concrete curve: each class answers them; a class that
  // does not yet answers 3 (not implemented yet).
  virtual OdResult getStartParam(double& param) const;
  virtual OdResult getEndParam(double& param) const;
  virtual OdResult getStartPoint(OdGePoint3d& point) const;
  virtual OdResult getEndPoint(OdGePoint3d& point) const;
  virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
  virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual OdResult getParamAtDist(double dist, double& param) const;
  // The two steps through the parameter; the first failure is returned.
  virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
  virtual OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
  virtual OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const;
  virtual OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const;
  virtual OdResult getSecondDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const;
  // 3 (not implemented yet).
  virtual OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const;
  // The operations below go to the class's OdDbCurvePE; 3 without one.
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                     OdGePoint3d& pointOnCurve, bool extend = false) const;
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                     bool extend = false) const;
  virtual OdResult getSpline(OdSmartPtr<OdDbSpline>& spline) const;
  virtual OdResult extend(bool extendStart, const OdGePoint3d& toPoint);
  virtual OdResult extend(double newParam);
  // 3 (not implemented yet).
  virtual OdResult getArea(double& area) const;
  virtual OdResult getOrthoProjectedCurve(const OdGePlane& plane, OdSmartPtr<OdDbCurve>& projected) const;
  virtual OdResult getProjectedCurve(const OdGePlane& plane, const OdGeVector3d& direction,
                                     OdSmartPtr<OdDbCurve>& projected) const;
  virtual OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const;
  virtual OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double distance,
                                                   OdRxObjectPtrArray& curves) const;
  virtual OdResult getSplitCurves(const OdGePoint3dArray& points, OdRxObjectPtrArray& curves) const;
  virtual OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const;
  // Does nothing.
  virtual void reverseCurve();

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbCurve(OdDbObjectImpl* impl);
  ~OdDbCurve() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;

// The curve operations a host application may add to curve classes; the system registers the
// class but no implementation. Each takes the curve first.
class OdDbCurvePE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbCurvePE);

  virtual OdResult getOrthoProjectedCurve(const OdDbCurve* curve, const OdGePlane& plane,
                                          OdDbCurvePtr& projected) const = 0;
  virtual OdResult getProjectedCurve(const OdDbCurve* curve, const OdGePlane& plane, const OdGeVector3d& direction,
                                     OdDbCurvePtr& projected) const = 0;
  virtual OdResult getOffsetCurves(const OdDbCurve* curve, double distance, OdRxObjectPtrArray& curves) const = 0;
  virtual OdResult getOffsetCurvesGivenPlaneNormal(const OdDbCurve* curve, const OdGeVector3d& normal,
                                                   double distance, OdRxObjectPtrArray& curves) const = 0;
  virtual OdResult getSplitCurves(const OdDbCurve* curve, const OdGePoint3dArray& points,
                                  OdRxObjectPtrArray& curves) const = 0;
  virtual OdResult getSplitCurves(const OdDbCurve* curve, const OdGeDoubleArray& params,
                                  OdRxObjectPtrArray& curves) const = 0;
  virtual OdResult extend(OdDbCurve* curve, bool extendStart, const OdGePoint3d& toPoint) = 0;
  virtual OdResult extend(OdDbCurve* curve, double newParam) = 0;
  virtual OdResult getSpline(const OdDbCurve* curve, OdSmartPtr<OdDbSpline>& spline) const = 0;
  virtual OdResult getClosestPointTo(const OdDbCurve* curve, const OdGePoint3d& givenPoint,
                                     const OdGeVector3d& direction, OdGePoint3d& pointOnCurve,
                                     bool extend) const = 0;
  virtual OdResult getClosestPointTo(const OdDbCurve* curve, const OdGePoint3d& givenPoint,
                                     OdGePoint3d& pointOnCurve, bool extend) const = 0;
};
typedef OdSmartPtr<OdDbCurvePE> OdDbCurvePEPtr;
