// Implementations of 3D circular and elliptic arcs.
#pragma once
#include "geometry/impl/OdGeCurve3dImpl.h"

class OdGeExtents3d;
class OdGePlane;
class OdGePlanarEnt;
class OdGeLine3d;
class OdGeLinearEnt3dImpl;
class OdGePlanarEntImpl;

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
  // Integrated along the arc (Gauss-Legendre), not from chords.
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve3dImpl::length;
  // The area between the arc from start to end and its chord, (d - sin d) / 2 times both radii;
  // false past a full turn.
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const override;
  // The same points run the other way: the major axis turns round, the angles become pi - end
  // and pi - start.
  OdGeCurve3dImpl& reverseParam() override;
  // A bounded range becomes the angles; false (nothing changes) for an unbounded one.
  bool setInterval(const OdGeInterval& interval) override;
  using OdGeCurve3dImpl::setInterval;
  // The point value of tol is at least the larger radius times the gap |sweep - 2 pi|.
  bool isClosed(const OdGeTolerance& tol) const override;
  // The arc's own plane; always true.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const override;
  // Always false; the line is left alone.
  bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const override;
  // The box of getExtents.
  OdGeBoundBlock3d orthoBoundBlock() const override;
  using OdGeCurve3dImpl::orthoBoundBlock;
  // The image along the direction on the plane: a new OdGeLineSeg3d when the arc's plane contains
  // the direction, otherwise a new OdGeEllipArc3d on conjugate axes; the caller deletes it. A
  // direction parallel to the plane reports 148 and gives null.
  OdGeEntity3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                        const OdGeTolerance& tol) const override;
  OdGeEntity3d* orthoProject(const OdGePlane& plane, const OdGeTolerance& tol) const override;
  // Grows the extents by the arc's extreme points along the axes and its end points.
  void getExtents(OdGeExtents3d& extents) const;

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
  // Intersections with a line, ray or segment: in the arc's plane up to two, otherwise the line's
  // crossing of the plane when it lies on the arc. Degenerate arcs and zero directions give none.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;
  // Intersections with a plane; an arc parallel to the plane (or lying in it) gives none.
  bool intersectWith(const OdGePlanarEntImpl& plane, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;
  // Intersections seen along a direction: the arc points that a line of that direction joins to
  // the line, with those line points. A direction along the line gives none.
  bool projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir, int& count, OdGePoint3d& onArc1,
                         OdGePoint3d& onArc2, OdGePoint3d& onLine1, OdGePoint3d& onLine2,
                         const OdGeTolerance& tol) const;
  // Up to two points of the arc on the plane through the point with the normal; a touching plane
  // gives its point once, or twice when touchingTwice is set.
  int crossPlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal, OdGePoint3d found[2],
                 const OdGeTolerance& tol, bool touchingTwice = false) const;
  // The arc's point nearest to the plane (a crossing point when there is one) and its projection.
  OdGePoint3d closestPointToPlane(const OdGePlanarEntImpl& plane, OdGePoint3d& pointOnPlane,
                                  const OdGeTolerance& tol) const;
  // Principal axes of the same ellipse, angles re-expressed; status 0, or 13 when degenerate.
  void orthogonalizeAxes(const OdGeTolerance& tol, int& status);
  // The angle of a point of the arc's plane, taken into [start, start + 2 pi).
  double angleOf(const OdGePoint3d& point) const;
  // The point's coordinates in the frame of the semi-diameters, where the ellipse is the unit
  // circle; false for parallel or zero semi-diameters.
  bool unitCircleCoords(const OdGePoint3d& point, double& x, double& y) const;
  bool withinSweep(double angle) const;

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
  // The same points run the other way: normal and reference vector turn round, the angles
  // become pi - end and pi - start.
  OdGeCurve3dImpl& reverseParam() override;
  // A bounded range becomes the angles; false (nothing changes) for an unbounded one.
  bool setInterval(const OdGeInterval& interval) override;
  using OdGeCurve3dImpl::setInterval;
  // The point value of tol is at least the radius times the gap |sweep - 2 pi|.
  bool isClosed(const OdGeTolerance& tol) const override;
  // The arc's own plane; always true.
  bool isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const override;
  // Always false; the line is left alone.
  bool isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const override;
  // The box of getExtents.
  OdGeBoundBlock3d orthoBoundBlock() const override;
  using OdGeCurve3dImpl::orthoBoundBlock;
  // Grows the extents by the arc's extreme points and ends; a radius within 1e-10 of zero
  // makes the extents the center alone.
  void getExtents(OdGeExtents3d& extents) const;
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
  // The arc of the radius tangent to two coplanar circular arcs, from its tangent point on the first
  // to the one on the second (the shorter way round). Circles outside both are tried first, then
  // those inside one or both. Nothing changes, and success is false, when the curves are not
  // coplanar circular arcs or no such circle touches both within their sweeps.
  OdGeCircArc3dImpl& set(const OdGeCurve3dImpl& curve1, const OdGeCurve3dImpl& curve2, double radius,
                         double& param1, double& param2, bool& success);
  OdGeEllipArc3dImpl toEllipse() const;
  // Intersections with another circular arc: coplanar circles meet in up to two points, others
  // where this arc crosses the other's plane on the other arc.
  bool intersectWith(const OdGeCircArc3dImpl& arc, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol) const;
  void getExtremePoints(OdGePoint3dArray& points) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal;
  OdGeVector3d m_refVec;
  double m_radius;
  double m_startAngle;
  double m_sweep;
};
