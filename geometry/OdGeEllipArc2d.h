// OdGeEllipArc2d: public 2D ellipse or elliptic arc.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeLine2d.h"

// Declares a 2D ellipse or elliptic arc described by a centre, two axes with a radius each, and a
// start and end angle. The class adds no fields: its methods work on the implementation object
// held by the entity base. The circle and extents classes appear only as references, so forward
// declarations are enough here, but callers that create such objects need their headers.
class OdGeCircArc2d;
class OdGeExtents2d;

class OdGeEllipArc2d : public OdGeCurve2d
{
public:
  OdGeEllipArc2d();  // unit circle about the origin
  OdGeEllipArc2d(const OdGeEllipArc2d& other);
  // Explicit, so a circular arc is not silently converted where an elliptic one is expected.
  explicit OdGeEllipArc2d(const OdGeCircArc2d& arc);
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius);
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle, double endAngle);
  OdGeEllipArc2d& operator=(const OdGeEllipArc2d& other);

  // numInt tells how many of the points to read.
  bool intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isCircular(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isInside(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGePoint2d center() const;
  double minorRadius() const;
  double majorRadius() const;
  OdGeVector2d minorAxis() const;
  OdGeVector2d majorAxis() const;
  double startAng() const;
  double endAng() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;
  bool isClockWise() const;
  OdGeEllipArc2d& setCenter(const OdGePoint2d& center);
  OdGeEllipArc2d& setMinorRadius(double radius);
  OdGeEllipArc2d& setMajorRadius(double radius);
  // The major axis comes first here and in the longer set(); both arguments have the same type, so
  // a swapped pair still compiles.
  OdGeEllipArc2d& setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis);
  OdGeEllipArc2d& setAngles(double startAngle, double endAngle);
  OdGeEllipArc2d& set(const OdGeCircArc2d& arc);
  // Replaces the whole definition in one call, angles included; there is no default sweep as in
  // the shorter constructor.
  OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle, double endAngle);
  // numPoints points at even parameter steps from 'from' to 'to', appended to points.
  void appendPoints(double from, double to, int numPoints, OdGePoint2dArray& points) const;
  void getExtents(OdGeExtents2d& extents) const;
};
