// Implementations of 3D circular and elliptic arcs.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"

class OdGePlane;
class OdGePlanarEnt;
class OdGeLine3d;

// Point at angle t: center + cos t * majorRadius * majorAxis + sin t * minorRadius * minorAxis.
class OdGeEllipArc3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeEllipArc3dImpl)
  OdGeEllipArc3dImpl();
  OdGeEllipArc3dImpl(const OdGeEllipArc3dImpl&) = default;
  OdGeEllipArc3dImpl& operator=(const OdGeEllipArc3dImpl&) = default;
  ~OdGeEllipArc3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::isOn;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  void getPlane(OdGePlane& plane) const;
  bool isCircular(const OdGeTolerance& tol) const;
  bool isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  // major x minor normalized; the major axis's perpendicular when they are parallel.
  OdGeVector3d normal() const;
  OdGeEllipArc3dImpl& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  // The end is raised by 2 pi until it is not below the start.
  OdGeEllipArc3dImpl& setAngles(double start, double end);
  OdGeEllipArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                          double majorRadius, double minorRadius, double start, double end);
  OdGeEllipArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                          double majorRadius, double minorRadius);
  // Unit tangent at an angle; a zero tangent reports 5.
  OdGeVector3d tangentAtAngle(double angle) const;
  // Appends t and t + pi inside the sweep; 147 when the direction has no component in the plane.
  int getParamsOfTangentsParallelTo(const OdGeVector3d& direction, OdGeDoubleArray& params) const;
  int getParamsOfTangentsParallelTo(const OdGePlanarEnt& plane, OdGeDoubleArray& params) const;
  // Appends the points of extreme coordinates (and the ends of a partial arc).
  void getExtremePoints(OdGePoint3dArray& points) const;

  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis;
  OdGeVector3d m_minorAxis;
  double m_majorRadius;
  double m_minorRadius;
  double m_startAngle;
  double m_sweep;
};

class OdGeCircArc3dImpl : public OdGeCurve3dImpl
{
public:
  KIT_GE_POOLED(OdGeCircArc3dImpl)
  OdGeCircArc3dImpl();
  OdGeCircArc3dImpl(const OdGeCircArc3dImpl&) = default;
  OdGeCircArc3dImpl& operator=(const OdGeCircArc3dImpl&) = default;
  ~OdGeCircArc3dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m) override;
  void getInterval(OdGeInterval& interval) const override;
  using OdGeCurve3dImpl::getInterval;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const override;
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::isOn;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const override;
  // The same arc traversed from its end: the reference turns to the end point, the normal flips.
  OdGeCurve3dImpl& reverseParam() override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve3dImpl::appendSamplePoints;

  void getPlane(OdGePlane& plane) const;
  bool isInside(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  // status 10 on success, 11 inside the circle, 9 outside.
  bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol, int& status) const;
  OdGeCircArc3dImpl& setAngles(double start, double end);
  OdGeCircArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                         double radius, double start, double end);
  // status 8 for collinear points (nothing else changes).
  OdGeCircArc3dImpl& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, int& status);
  OdGeEllipArc3dImpl toEllipse() const;
  void getExtremePoints(OdGePoint3dArray& points) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal;
  OdGeVector3d m_refVec;
  double m_radius;
  double m_startAngle;
  double m_sweep;
};
