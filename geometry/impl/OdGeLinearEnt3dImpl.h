// Implementations of the straight 3D curves: the linear entity base, line, ray and segment.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"

class OdGePlanarEntImpl;
class OdGePlane;
class OdGeLine3d;

// Base point and direction (stored as given; for a segment from start to end).
class OdGeLinearEnt3dImpl : public OdGeCurve3dImpl
{
public:
  OdGeLinearEnt3dImpl() = default;
  OdGeLinearEnt3dImpl(const OdGePoint3d& point, const OdGeVector3d& direction) : m_point(point), m_direction(direction) {}
  OdGeLinearEnt3dImpl(const OdGeLinearEnt3dImpl&) = default;
  OdGeLinearEnt3dImpl& operator=(const OdGeLinearEnt3dImpl&) = default;
  ~OdGeLinearEnt3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::isOn;
  // Clamped into the interval that getInterval reports.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // The box of the points of parameter 0 and 1.
  OdGeBoundBlock3d orthoBoundBlock() const override;
  using OdGeCurve3dImpl::orthoBoundBlock;
  // The plane through the base point normal to the direction's perpendicular vector; always true.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const override;
  // The carrier line; always true.
  bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const override;

  virtual bool isOn(const OdGePlane& plane, const OdGeTolerance& tol) const;
  virtual bool intersectWith(const OdGePlanarEntImpl& plane, OdGePoint3d& point, const OdGeTolerance& tol) const;
  // False for parallel entities and for lines that miss each other by more than the point value.
  virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& point, const OdGeTolerance& tol) const;
  virtual bool projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir,
                                 OdGePoint3d& pointOnThis, OdGePoint3d& pointOnOther, const OdGeTolerance& tol) const;
  virtual bool overlap(const OdGeLinearEnt3dImpl& line, OdGeLinearEnt3dImpl*& overlapResult,
                       const OdGeTolerance& tol) const;
  virtual bool isParallelTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const;
  virtual bool isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const;
  virtual bool isPerpendicularTo(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const;
  virtual bool isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const;
  virtual bool isColinearTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const;
  virtual void getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const;
  virtual OdGePoint3d pointOnLine() const { return m_point; }
  // Normalized with the default tolerance; a shorter direction is returned unchanged.
  virtual OdGeVector3d direction() const;
  virtual void getLine(OdGeLine3d& line) const;

  OdGePoint3d m_point;
  OdGeVector3d m_direction;
};

class OdGeLine3dImpl : public OdGeLinearEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGeLine3dImpl)
  OdGeLine3dImpl() = default;
  OdGeLine3dImpl(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3dImpl(point, direction) {}
  OdGeLine3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2) : OdGeLinearEnt3dImpl(p1, p2 - p1) {}
  OdGeLine3dImpl(const OdGeLine3dImpl&) = default;
  OdGeLine3dImpl& operator=(const OdGeLine3dImpl&) = default;
  ~OdGeLine3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  // Unbounded on both sides, bounds 0.
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  // An infinite line has no end points.
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  // The points of the two parameters (a straight piece needs no more).
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;
  // Only the parameter of the foot point is set; the tolerance is not used.
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                         const OdGeTolerance& tol) const override;
  // Nearest points of two lines (parameters on both); other curves report not implemented.
  // Parallel lines pair this line's base point with its foot on the other.
  void getClosestPointTo(const OdGeCurve3d& curve, OdGePointOnCurve3d& pointOnThis,
                         OdGePointOnCurve3d& pointOnOther, const OdGeTolerance& tol) const override;

  virtual OdGeLine3dImpl& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  virtual OdGeLine3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& direction);
};

class OdGeRay3dImpl : public OdGeLinearEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGeRay3dImpl)
  OdGeRay3dImpl() = default;
  OdGeRay3dImpl(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3dImpl(point, direction) {}
  OdGeRay3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2) { set(p1, p2); }
  OdGeRay3dImpl(const OdGeRay3dImpl&) = default;
  OdGeRay3dImpl& operator=(const OdGeRay3dImpl&) = default;
  ~OdGeRay3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  // On the line and not behind the base point (the base point within the point value counts).
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  using OdGeLinearEnt3dImpl::isOn;
  // Bounded below at 0, unbounded above.
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;

  virtual OdGeRay3dImpl& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  virtual OdGeRay3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& direction);
};

class OdGeLineSeg3dImpl : public OdGeLinearEnt3dImpl
{
public:
  KIT_GE_POOLED(OdGeLineSeg3dImpl)
  OdGeLineSeg3dImpl() : m_interval(0.0, 1.0, 1e-12) {}
  OdGeLineSeg3dImpl(const OdGePoint3d& start, const OdGePoint3d& end)
    : OdGeLinearEnt3dImpl(start, end - start), m_interval(0.0, 1.0, 1e-12) {}
  OdGeLineSeg3dImpl(const OdGePoint3d& point, const OdGeVector3d& direction)
    : OdGeLinearEnt3dImpl(point, direction), m_interval(0.0, 1.0, 1e-12) {}
  OdGeLineSeg3dImpl(const OdGeLineSeg3dImpl&) = default;
  OdGeLineSeg3dImpl& operator=(const OdGeLineSeg3dImpl&) = default;
  ~OdGeLineSeg3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const override;
  using OdGeLinearEnt3dImpl::isOn;
  void getInterval(OdGeInterval& interval) const override;
  void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const override;
  OdGeCurve3dImpl& reverseParam() override;
  OdGeCurve3dImpl& setInterval() override;  // [0, 1]
  double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const override;
  bool setInterval(const OdGeInterval& interval) override;
  // To the nearest point of the parameters [0, 1] (not the stored range).
  double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::distanceTo;
  // From the start to the end point; |direction| times (to - from), signed.
  double length(const OdGeTolerance& tol) const override;
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  // The two end points of the range (a straight piece needs no more).
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;
  // Normalized with a zero tolerance: only an exactly zero direction stays unchanged.
  OdGeVector3d direction() const override;
  bool overlap(const OdGeLinearEnt3dImpl& line, OdGeLinearEnt3dImpl*& overlapResult,
               const OdGeTolerance& tol) const override;

  virtual void getBisector(OdGePlane& plane) const;
  virtual OdGePoint3d pointAtFraction(double fraction) const;
  virtual OdGePoint3d startPoint() const;
  virtual OdGePoint3d midPoint() const;
  virtual OdGePoint3d endPoint() const;
  virtual OdGeLineSeg3dImpl& set(const OdGePoint3d& start, const OdGePoint3d& end);
  // Resets the interval to [0, 1].
  virtual OdGeLineSeg3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& direction);

  OdGeInterval m_interval;
};
