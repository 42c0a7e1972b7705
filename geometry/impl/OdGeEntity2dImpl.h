// 2D implementation objects: the entity and curve bases and the straight 2D curves.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeImplPool.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGePoint2d.h"

class OdGeMatrix2d;
class OdGeLine2d;
class OdGeCurve2d;
class OdGeEntity2d;
class OdGeBoundBlock2d;
class OdGePointOnCurve2d;

class OdGeEntity2dImpl
{
public:
  OdGeEntity2dImpl() = default;
  OdGeEntity2dImpl(const OdGeEntity2dImpl&) = default;
  OdGeEntity2dImpl& operator=(const OdGeEntity2dImpl&) = default;
  virtual ~OdGeEntity2dImpl();

  virtual bool isKindOf(OdGeEntityKind kind) const;
  virtual OdGeEntityKind type() const;
  virtual OdGeEntity2dImpl* copy() const;
  // Answers false without a report.
  virtual bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const;
  virtual OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& m);
  virtual OdGeEntity2dImpl& translateBy(const OdGeVector2d& v);
  virtual OdGeEntity2dImpl& rotateBy(double angle, const OdGePoint2d& center);
  virtual OdGeEntity2dImpl& mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection);
  virtual OdGeEntity2dImpl& scaleBy(double factor, const OdGePoint2d& center);
  virtual bool isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const;

  // For the public forms the implementation does not provide: the not-implemented report
  // naming the method and this object's kind.
  void notProvided(const char* method) const { notImplemented(method); }

protected:
  void notImplemented(const char* method) const;
};

// Assignment of a public 2D value of a concrete class: in place (no pool traffic) when both
// implementations have the class's kind. False when the caller must assign as a general entity.
template <class Impl>
inline bool odGeAssignInPlace(OdGeEntity2dImpl* to, const OdGeEntity2dImpl* from, OdGeEntityKind kind)
{
  if (!to || !from || to->type() != kind || from->type() != kind) return false;
  if (to != from) *static_cast<Impl*>(to) = *static_cast<const Impl*>(from);
  return true;
}

class OdGeCurve2dImpl : public OdGeEntity2dImpl
{
public:
  ~OdGeCurve2dImpl() override;
  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;

  virtual void getInterval(OdGeInterval& interval) const;
  virtual OdGeCurve2dImpl& reverseParam();
  virtual bool setInterval(const OdGeInterval& interval);
  virtual double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const;
  virtual OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const;
  virtual double distanceTo(const OdGePoint2d& point, const OdGeTolerance& tol) const;
  virtual bool isOn(double param, const OdGeTolerance& tol) const;
  using OdGeEntity2dImpl::isOn;
  virtual bool isClosed(const OdGeTolerance& tol) const;
  virtual bool hasStartPoint(OdGePoint2d& point) const;
  virtual bool hasEndPoint(OdGePoint2d& point) const;
  virtual OdGePoint2d evalPoint(double param) const;
  virtual OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const;

  virtual void getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const;
  virtual OdGeCurve2dImpl& setInterval();
  // The parameter of the nearest point, when that point is the given one within the tolerance.
  virtual bool isOn(const OdGePoint2d& point, double& param, const OdGeTolerance& tol) const;
  virtual OdGePoint2d closestPointTo(const OdGeCurve2dImpl& other, OdGePoint2d& pointOnOther,
                                     const OdGeTolerance& tol) const;
  virtual bool isPeriodic(double& period) const;
  // On a polyline approximation with the tolerance's point value.
  virtual bool isLinear(OdGeLine2d& line, const OdGeTolerance& tol) const;
  // A bounded interval is needed; otherwise not implemented.
  virtual double length(const OdGeTolerance& tol) const;
  // Sum of the chords of the samples between the parameters.
  virtual double length(double fromParam, double toParam, const OdGeTolerance& tol) const;
  virtual double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const;
  // The area between the curve and the chord joining its ends (polyline approximation).
  virtual bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const;
  virtual bool isDegenerate(OdGeEntityKind& degenerateType, const OdGeTolerance& tol) const;
  virtual bool isDegenerate(OdGeEntity2d*& degenerateEntity, const OdGeTolerance& tol) const;
  virtual void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const;
  virtual bool explode(OdArray<OdGeCurve2d*>& curves, OdArray<int>& newCurveFlags, const OdGeInterval* range) const;
  virtual void getTrimmedOffset(double distance, OdArray<OdGeCurve2d*>& offsetCurves, int extensionType,
                                const OdGeTolerance& tol) const;
  // Each empties the output and runs the matching appendSamplePoints.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray* params) const;
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  // Provided by each curve.
  virtual void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                  OdGeDoubleArray* params) const;
  // Even parameter steps over a bounded interval.
  virtual void appendSamplePoints(int numSample, OdGePoint2dArray& points) const;

  // Not provided by the base: each reports not implemented (a default bound block, false or
  // the point-on-curve left as it is when the handler returns). The public curve binds every
  // point-on-curve to its curve before these are called.
  virtual OdGeBoundBlock2d boundBlock() const;
  virtual OdGeBoundBlock2d boundBlock(const OdGeInterval& range) const;
  virtual OdGeBoundBlock2d orthoBoundBlock() const;
  virtual OdGeBoundBlock2d orthoBoundBlock(const OdGeInterval& range) const;
  virtual bool getNormalPoint(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve, const OdGeTolerance& tol) const;
  virtual void getClosestPointTo(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve, const OdGeTolerance& tol) const;
  virtual void getClosestPointTo(const OdGeCurve2dImpl& curve, OdGePointOnCurve2d& pointOnThis,
                                 OdGePointOnCurve2d& pointOnOther, const OdGeTolerance& tol) const;
  virtual void getLocalClosestPoints(const OdGePoint2d& point, OdGePointOnCurve2d& approx, const OdGeInterval* range,
                                     const OdGeTolerance& tol) const;
  virtual void getLocalClosestPoints(const OdGeCurve2dImpl& curve, OdGePointOnCurve2d& approxOnThis,
                                     OdGePointOnCurve2d& approxOnOther, const OdGeInterval* rangeThis,
                                     const OdGeInterval* rangeOther, const OdGeTolerance& tol) const;
};

// Base point and direction, stored as given.
class OdGeLinearEnt2dImpl : public OdGeCurve2dImpl
{
public:
  OdGeLinearEnt2dImpl() = default;
  OdGeLinearEnt2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction) : m_point(point), m_direction(direction) {}
  ~OdGeLinearEnt2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& m) override;
  // On the carrier line and inside the interval (or at an end point within the point value).
  bool isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  using OdGeCurve2dImpl::isOn;
  double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  OdGePoint2d evalPoint(double param) const override;
  using OdGeCurve2dImpl::evalPoint;
  // A straight piece needs only its two ends.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve2dImpl::appendSamplePoints;
  // The point moves to the other end and the direction turns round.
  OdGeCurve2dImpl& reverseParam() override;

  virtual bool intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& point, const OdGeTolerance& tol) const;
  virtual bool isParallelTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const;
  virtual bool isPerpendicularTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const;
  // Not provided: reports not implemented; the result is null.
  virtual bool overlap(const OdGeLinearEnt2dImpl& other, OdGeLinearEnt2dImpl*& result, const OdGeTolerance& tol) const;
  // The parallel test alone: the positions of the two entities are not compared.
  bool isColinearTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const
  {
    return isParallelTo(other, tol);
  }
  // The line through the point along the direction turned a quarter turn clockwise (not normalized).
  void getPerpLine(const OdGePoint2d& point, OdGeLinearEnt2dImpl& perpLine) const;
  OdGePoint2d pointOnLine() const { return m_point; }
  OdGeVector2d direction() const;

  // The point's parameter inside the interval, or the point at an end within the point value.
  bool inRange(const OdGePoint2d& point, const OdGeTolerance& tol) const;

  OdGePoint2d m_point;
  OdGeVector2d m_direction;
};

class OdGeLine2dImpl : public OdGeLinearEnt2dImpl
{
public:
  KIT_GE_POOLED(OdGeLine2dImpl)
  using OdGeLinearEnt2dImpl::OdGeLinearEnt2dImpl;
  OdGeLine2dImpl() = default;
  OdGeLine2dImpl(const OdGeLine2dImpl&) = default;
  ~OdGeLine2dImpl() override;
  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  void getInterval(OdGeInterval& interval) const override;
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
};

class OdGeLineSeg2dImpl : public OdGeLinearEnt2dImpl
{
public:
  KIT_GE_POOLED(OdGeLineSeg2dImpl)
  using OdGeLinearEnt2dImpl::OdGeLinearEnt2dImpl;
  OdGeLineSeg2dImpl() = default;
  OdGeLineSeg2dImpl(const OdGeLineSeg2dImpl&) = default;
  ~OdGeLineSeg2dImpl() override;
  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  void getInterval(OdGeInterval& interval) const override;  // [0, 1]
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  // |direction|, and |direction| times the parameter span.
  double length(const OdGeTolerance& tol) const override;
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve2dImpl::length;
  // The line through the midpoint along the unit direction turned a quarter turn counter-clockwise.
  void getBisector(OdGeLinearEnt2dImpl& bisector) const;
  OdGePoint2d blendPoint(double t) const { return m_point + m_direction * t; }
  OdGePoint2d startPoint() const { return m_point; }
  OdGePoint2d midPoint() const { return m_point + m_direction * 0.5; }
  OdGePoint2d endPoint() const { return m_point + m_direction; }
};

class OdGeRay2dImpl : public OdGeLinearEnt2dImpl
{
public:
  KIT_GE_POOLED(OdGeRay2dImpl)
  OdGeRay2dImpl() : OdGeLinearEnt2dImpl(OdGePoint2d(), OdGeVector2d(1, 0)) {}
  OdGeRay2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction) : OdGeLinearEnt2dImpl(point, direction) {}
  OdGeRay2dImpl(const OdGeRay2dImpl&) = default;
  ~OdGeRay2dImpl() override;
  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  void getInterval(OdGeInterval& interval) const override;
  bool isClosed(const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  // Its own parallel test (squared length of this direction times the vector value) and g >= 0.
  bool intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& point, const OdGeTolerance& tol) const override;
};
