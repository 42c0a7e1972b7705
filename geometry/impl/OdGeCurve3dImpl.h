// OdGeCurve3dImpl: implementation base of 3D curves.
#pragma once
#include "geometry/impl/OdGeEntity3dImpl.h"
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeInterval.h"

class OdGeBoundBlock3d;
class OdGeEntity3d;
class OdGeCurve3d;
class OdGeLine3d;
class OdGePlane;
class OdGePointOnCurve3d;

class OdGeCurve3dImpl : public OdGeEntity3dImpl
{
public:
  OdGeCurve3dImpl() = default;
  OdGeCurve3dImpl(const OdGeCurve3dImpl&) = default;
  OdGeCurve3dImpl& operator=(const OdGeCurve3dImpl&) = default;
  ~OdGeCurve3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  // A point is on the curve when the parameter form finds it.
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;

  virtual void getInterval(OdGeInterval& interval) const;
  virtual void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const;
  virtual OdGeCurve3dImpl& reverseParam();
  virtual OdGeCurve3dImpl& setInterval();
  virtual bool setInterval(const OdGeInterval& interval);
  // Distance to closestPointTo.
  virtual double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const;
  virtual bool isOn(double param, const OdGeTolerance& tol) const;
  virtual double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  // Both end points exist and are equal within tol.
  virtual bool isClosed(const OdGeTolerance& tol) const;
  virtual bool isPeriodic(double& period) const;
  // Over the bounded interval; an unbounded one reports not implemented.
  virtual double length(const OdGeTolerance& tol) const;
  // Sum of the distances between the sample points (tolerance not read).
  virtual double length(double fromParam, double toParam, const OdGeTolerance& tol) const;
  // The parameter at the given arc length from the datum (bisection over length (from, to)).
  virtual double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const;
  virtual bool hasStartPoint(OdGePoint3d& point) const;
  virtual bool hasEndPoint(OdGePoint3d& point) const;
  virtual OdGePoint3d evalPoint(double param) const;
  virtual OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;
  // Empty the outputs, then the matching appendSamplePoints.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                       OdGeDoubleArray* params) const;
  // A null range uses the curve's interval; nothing for an unbounded one.
  void getSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                       OdGeDoubleArray* params) const;
  void getSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params = nullptr) const;
  // A null range uses the curve's interval; nothing for an unbounded one.
  void appendSamplePoints(const OdGeInterval* range, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const;
  virtual void appendSamplePoints(double fromParam, double toParam, double approxEps,
                                  OdGePoint3dArray& points, OdGeDoubleArray* params) const;
  // Evenly spaced over the bounded interval.
  virtual void appendSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray* params = nullptr) const;

  // Not provided by the base: each reports not implemented.
  virtual OdGeBoundBlock3d boundBlock() const;
  virtual OdGeBoundBlock3d boundBlock(const OdGeInterval& range) const;
  virtual OdGeBoundBlock3d orthoBoundBlock() const;
  virtual OdGeBoundBlock3d orthoBoundBlock(const OdGeInterval& range) const;
  virtual bool isDegenerate(OdGeEntityKind& degenerateType, const OdGeTolerance& tol) const;
  virtual bool isDegenerate(OdGeEntity3d*& degenerateEntity, const OdGeTolerance& tol) const;
  virtual void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const;
  virtual bool getNormalPoint(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol) const;
  virtual OdGeEntity3d* project(const OdGePlane& plane, const OdGeVector3d& direction, const OdGeTolerance& tol) const;
  virtual OdGeEntity3d* orthoProject(const OdGePlane& plane, const OdGeTolerance& tol) const;
  // On a polyline approximation (the tolerance's point value as approximation): every sample on one
  // plane, resp. one line.
  virtual bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const;
  virtual bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const;
  // Both curves planar and the planes coplanar; the first plane is given out.
  virtual bool isCoplanarWith(const OdGeCurve3dImpl& other, OdGePlane& plane, const OdGeTolerance& tol) const;

  // Curve-to-curve nearest points: the base has no general method (not implemented); the
  // closest-point form goes through getClosestPointTo.
  virtual double distanceTo(const OdGeCurve3d& curve, const OdGeTolerance& tol) const;
  virtual OdGePoint3d closestPointTo(const OdGeCurve3d& curve, OdGePoint3d& pointOnOther, const OdGeTolerance& tol) const;
  virtual void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol) const;
  virtual void getClosestPointTo(const OdGeCurve3d& curve, OdGePointOnCurve3d& pointOnThis,
                                 OdGePointOnCurve3d& pointOnOther, const OdGeTolerance& tol) const;
  virtual OdGePoint3d projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                                         const OdGeTolerance& tol) const;
  virtual OdGePoint3d projClosestPointTo(const OdGeCurve3d& curve, const OdGeVector3d& direction,
                                         OdGePoint3d& pointOnOther, const OdGeTolerance& tol) const;
  virtual void getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                                     OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol) const;
  virtual void getProjClosestPointTo(const OdGeCurve3d& curve, const OdGeVector3d& direction,
                                     OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                                     const OdGeTolerance& tol) const;
  virtual void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal, OdArray<OdGeCurve3d*>& offsetCurves,
                                int extensionType, const OdGeTolerance& tol) const;
  // The area between the curve and the chord joining its ends, from a polyline approximation
  // with the tolerance's point value; false for fewer than three sample points.
  virtual bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const;
  virtual bool explode(OdArray<OdGeCurve3d*>& curves, OdArray<int>& newCurveFlags, const OdGeInterval* range) const;
  virtual void getLocalClosestPoints(const OdGePoint3d& point, OdGePointOnCurve3d& approx, const OdGeInterval* range,
                                     const OdGeTolerance& tol) const;
  virtual void getLocalClosestPoints(const OdGeCurve3d& curve, OdGePointOnCurve3d& approxOnThis,
                                     OdGePointOnCurve3d& approxOnOther, const OdGeInterval* rangeThis,
                                     const OdGeInterval* rangeOther, const OdGeTolerance& tol) const;
};
