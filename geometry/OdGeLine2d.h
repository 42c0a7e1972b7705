// Public straight 2D curves: OdGeCurve2d, OdGeLinearEnt2d, OdGeLine2d, OdGeLineSeg2d, OdGeRay2d.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeEntity2d.h"

class OdGeBoundBlock2d;
class OdGeInterval;
class OdGeLine2d;
class OdGePointOnCurve2d;

class OdGeCurve2d : public OdGeEntity2d
{
public:
  void getInterval(OdGeInterval& interval) const;
  double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double distanceTo(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool hasStartPoint(OdGePoint2d& point) const;
  bool hasEndPoint(OdGePoint2d& point) const;
  OdGePoint2d evalPoint(double param) const;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const;
  void getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const;
  OdGeCurve2d& reverseParam();
  OdGeCurve2d& setInterval();
  bool setInterval(const OdGeInterval& interval);
  bool isOn(double param, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isOn(const OdGePoint2d& point, double& param, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGeEntity2d::isOn;
  // The distance between the two curves' nearest points.
  double distanceTo(const OdGeCurve2d& curve, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint2d closestPointTo(const OdGeCurve2d& curve, OdGePoint2d& pointOnOther,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPeriodic(double& period) const;
  bool isLinear(OdGeLine2d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double length(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double length(double fromParam, double toParam, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isDegenerate(OdGeEntityKind& degenerateType, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The entity the curve degenerates to (a new one the caller deletes), or null.
  bool isDegenerate(OdGeEntity2d*& degenerateEntity, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // New curves (ordinary allocator) that the caller deletes.
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const;
  bool explode(OdArray<OdGeCurve2d*>& curves, OdArray<int>& newCurveFlags, const OdGeInterval* range = nullptr) const;
  void getTrimmedOffset(double distance, OdArray<OdGeCurve2d*>& offsetCurves, int extensionType = 0,
                        const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Each empties its output arrays first.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray* params = nullptr) const;
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(int numSample, OdGePoint2dArray& points) const;
  OdGeBoundBlock2d boundBlock() const;
  OdGeBoundBlock2d boundBlock(const OdGeInterval& range) const;
  OdGeBoundBlock2d orthoBoundBlock() const;
  OdGeBoundBlock2d orthoBoundBlock(const OdGeInterval& range) const;
  // Each point-on-curve is bound to its curve (this one, or the one given) before the
  // implementation fills it.
  bool getNormalPoint(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve,
                      const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getClosestPointTo(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve,
                         const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getClosestPointTo(const OdGeCurve2d& curve, OdGePointOnCurve2d& pointOnThis, OdGePointOnCurve2d& pointOnOther,
                         const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getLocalClosestPoints(const OdGePoint2d& point, OdGePointOnCurve2d& approx, const OdGeInterval* range = nullptr,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getLocalClosestPoints(const OdGeCurve2d& curve, OdGePointOnCurve2d& approxOnThis,
                             OdGePointOnCurve2d& approxOnOther, const OdGeInterval* rangeThis = nullptr,
                             const OdGeInterval* rangeOther = nullptr,
                             const OdGeTolerance& tol = odGeDefaultTolerance) const;

protected:
  OdGeCurve2d() = default;
  OdGeCurve2d(const OdGeCurve2d&) : OdGeEntity2d() {}
  explicit OdGeCurve2d(OdGeEntity2dImpl* impl) : OdGeEntity2d(impl) {}
};

class OdGeLinearEnt2d : public OdGeCurve2d
{
public:
  // The point is written even when an end of a ray or segment is not reached (then false).
  bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isParallelTo(const OdGeLinearEnt2d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Not provided: reports not implemented; the overlap is null.
  bool overlap(const OdGeLinearEnt2d& line, OdGeLinearEnt2d*& overlap, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The parallel test alone: the positions are not compared.
  bool isColinearTo(const OdGeLinearEnt2d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The line through the point along the direction turned a quarter turn clockwise.
  void getPerpLine(const OdGePoint2d& point, OdGeLine2d& perpLine) const;
  // The carrier line of this entity.
  void getLine(OdGeLine2d& line) const;
  OdGePoint2d pointOnLine() const;
  OdGeVector2d direction() const;

protected:
  OdGeLinearEnt2d() = default;
  OdGeLinearEnt2d(const OdGeLinearEnt2d&) : OdGeCurve2d() {}
  explicit OdGeLinearEnt2d(OdGeEntity2dImpl* impl) : OdGeCurve2d(impl) {}
};

class OdGeLine2d : public OdGeLinearEnt2d
{
public:
  OdGeLine2d();
  OdGeLine2d(const OdGeLine2d& other);
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeLine2d& operator=(const OdGeLine2d& other);
  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);

  static const OdGeLine2d kXAxis;
  static const OdGeLine2d kYAxis;

protected:
  explicit OdGeLine2d(OdGeEntity2dImpl* impl) : OdGeLinearEnt2d(impl) {}
  friend struct OdGeStaticObjects2d;
};

class OdGeLineSeg2d : public OdGeLinearEnt2d
{
public:
  OdGeLineSeg2d();
  OdGeLineSeg2d(const OdGeLineSeg2d& other);
  OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end);
  OdGeLineSeg2d(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeLineSeg2d& operator=(const OdGeLineSeg2d& other);
  OdGeLineSeg2d& set(const OdGePoint2d& start, const OdGePoint2d& end);
  OdGeLineSeg2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);
  // Tangent constructions (from a point to a curve, between two curves): not provided, both
  // report not implemented; the segment and the outputs stay as they were.
  OdGeLineSeg2d& set(const OdGeCurve2d& curve, const OdGePoint2d& point, double& param, bool& success);
  OdGeLineSeg2d& set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, double& param1, double& param2,
                     bool& success);
  // start + direction * parameter.
  OdGePoint2d baryComb(double param) const;
  // The perpendicular bisector: through the midpoint, the unit direction turned counter-clockwise.
  void getBisector(OdGeLine2d& line) const;
  OdGePoint2d startPoint() const;
  OdGePoint2d midPoint() const;
  OdGePoint2d endPoint() const;
};

class OdGeRay2d : public OdGeLinearEnt2d
{
public:
  OdGeRay2d();  // base (0, 0), direction (1, 0)
  OdGeRay2d(const OdGeRay2d& other);
  OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeRay2d(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeRay2d& operator=(const OdGeRay2d& other);
  OdGeRay2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeRay2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2);
};
