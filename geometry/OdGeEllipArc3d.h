// OdGeEllipArc3d: public 3D ellipse or elliptic arc.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeCircArc3d;
class OdGeEllipArc3dImpl;
class OdGePlanarEnt;
class OdGePlane;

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
