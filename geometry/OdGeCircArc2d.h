// OdGeCircArc2d: public 2D circle or circular arc.
#pragma once
#include "geometry/OdGeLine2d.h"

class OdGeExtents2d;

class OdGeCircArc2d : public OdGeCurve2d
{
public:
  OdGeCircArc2d();  // unit circle about the origin
  OdGeCircArc2d(const OdGeCircArc2d& other);
  OdGeCircArc2d(const OdGePoint2d& center, double radius);
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool clockwise = false);
  // Through three points; collinear points go to the error handler with 5.
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);
  // From the end points and the bulge (tan of a quarter of the signed sweep).
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag = false);
  OdGeCircArc2d& operator=(const OdGeCircArc2d& other);

  OdGePoint2d center() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  bool isClockWise() const;
  OdGeVector2d refVec() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;
  double startAngFromXAxis() const;
  double endAngFromXAxis() const;
  void getExtents(OdGeExtents2d& extents) const;
  bool intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // status 10 when the point is on the circle, 11 inside, 9 outside (then false).
  bool tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol, int& status) const;
  bool isInside(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGeCircArc2d& setAngles(double startAngle, double endAngle);
  OdGeCircArc2d& setToComplement();
  OdGeCircArc2d& setRefVec(const OdGeVector2d& refVec);
  OdGeCircArc2d& setCenter(const OdGePoint2d& center);
  OdGeCircArc2d& setRadius(double radius);
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius);
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool clockwise = false);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end, int& status);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag = false);
  // The fillet of the radius tangent to two curves (two arcs, an arc and a linear entity, or two
  // linear entities). The parameters pick the side of each curve and receive the tangent
  // points' parameters. On failure (other kinds, no fillet) the arc is unchanged and success false.
  OdGeCircArc2d& set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, double radius, double& param1,
                     double& param2, bool& success);
  // The circle tangent to three curves is not built: nothing changes and success is false.
  OdGeCircArc2d& set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, const OdGeCurve2d& curve3,
                     double& param1, double& param2, double& param3, bool& success);

private:
  void setBetween(const OdGePoint2d& center, double radius, const OdGePoint2d& from, const OdGePoint2d& to);
};
