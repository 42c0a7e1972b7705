// OdGeCircArc3d: public 3D circle or circular arc.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeCircArc3dImpl;
class OdGeLine3d;
class OdGePlane;
class OdGePlanarEnt;
class OdGeLinearEnt3d;

class OdGeCircArc3d : public OdGeCurve3d
{
public:
  OdGeCircArc3d();  // unit circle about the origin in the XY plane
  OdGeCircArc3d(const OdGeCircArc3d& other);
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                double startAngle, double endAngle);
  // Collinear points go to the error handler with 5.
  OdGeCircArc3d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  OdGeCircArc3d& operator=(const OdGeCircArc3d& other);

  OdGePoint3d center() const;
  OdGeVector3d normal() const;
  OdGeVector3d refVec() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  void getPlane(OdGePlane& plane) const;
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
  bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // status 10 on success, 11 for a point inside, 9 outside.
  bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol, int& status) const;
  OdGeCircArc3d& setCenter(const OdGePoint3d& center);
  // Stored unchanged (no normalization).
  OdGeCircArc3d& setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);
  OdGeCircArc3d& setRadius(double radius);
  // sweep = end - start, plus 2 pi when start > end.
  OdGeCircArc3d& setAngles(double startAngle, double endAngle);
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                     double startAngle, double endAngle);
  // status 8 for collinear points.
  OdGeCircArc3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, int& status);
  OdGeCircArc3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // The arc of the radius tangent to two coplanar circular arcs, from the tangent point on the
  // first to the one on the second; param1 and param2 are those points' parameters on the two
  // curves. Nothing changes (success false) for other curves or when no such arc exists.
  OdGeCircArc3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius, double& param1,
                     double& param2, bool& success);
  // The circle tangent to three curves is not built: nothing changes and success is false.
  OdGeCircArc3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeCurve3d& curve3, double& param1,
                     double& param2, double& param3, bool& success);
  void getExtremePoints(OdGePoint3dArray& points) const;

private:
  const OdGeCircArc3dImpl* impl() const;
  OdGeCircArc3dImpl* impl();
};
