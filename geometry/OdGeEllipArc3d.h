// OdGeEllipArc3d: public 3D ellipse or elliptic arc.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeCircArc3d;
class OdGeEllipArc3dImpl;
class OdGePlanarEnt;
class OdGePlane;
class OdGeLinearEnt3d;

class OdGeEllipArc3d : public OdGeCurve3d
{
public:
  OdGeEllipArc3d();  // unit circle about the origin in the XY plane
  OdGeEllipArc3d(const OdGeEllipArc3d& other);
  explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius);
  // The smaller angle becomes the start; angles within 1e-6 give a zero sweep.
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle, double endAngle);
  OdGeEllipArc3d& operator=(const OdGeEllipArc3d& other);

  OdGePoint3d center() const;
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  OdGeVector3d normal() const;
  double startAng() const;
  double endAng() const;
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  void getPlane(OdGePlane& plane) const;
  bool isCircular(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isInside(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Intersections with a line, ray or segment, and with a plane (count 0, 1 or 2).
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Intersections seen along projDir: points on the arc and the matching points on the line.
  bool projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir, int& numInt, OdGePoint3d& pntOnArc1,
                         OdGePoint3d& pntOnArc2, OdGePoint3d& pntOnLine1, OdGePoint3d& pntOnLine2,
                         const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // The arc's point nearest to the plane; pointOnPlane receives its projection.
  OdGePoint3d closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                  const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Principal axes in place of conjugate ones; status 0, or 13 when the axes or radii are degenerate.
  OdGeEllipArc3d& orthogonalizeAxes(const OdGeTolerance& tol, int& status);
  // The same; a degenerate arc reports 147 through the error handler.
  OdGeEllipArc3d& orthogonalizeAxes(const OdGeTolerance& tol = odGeDefaultTolerance);
  OdGeEllipArc3d& setCenter(const OdGePoint3d& center);
  OdGeEllipArc3d& setMajorRadius(double radius);
  OdGeEllipArc3d& setMinorRadius(double radius);
  // Both normalized (5 for a zero axis).
  OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  // The end is raised by 2 pi until it is not below the start.
  OdGeEllipArc3d& setAngles(double startAngle, double endAngle);
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius);
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle, double endAngle);
  OdGeEllipArc3d& set(const OdGeCircArc3d& arc);
  OdGeVector3d tangentAtAngle(double angle) const;
  int getParamsOfTangentsParallelTo(const OdGeVector3d& direction, OdGeDoubleArray& params) const;
  int getParamsOfTangentsParallelTo(const OdGePlanarEnt& plane, OdGeDoubleArray& params) const;
  void getExtremePoints(OdGePoint3dArray& points) const;

private:
  const OdGeEllipArc3dImpl* impl() const;
  OdGeEllipArc3dImpl* impl();
};
