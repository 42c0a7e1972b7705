// OdGeEllipCone: the public elliptical cone value.
#pragma once
#include "geometry/OdGeSurface.h"

class OdGeInterval;
class OdGeEllipConeImpl;

class OdGeEllipCone : public OdGeSurface
{
public:
  // Half angle pi/4, base radii 1 about the Y axis, apex at (0, 1, 0), height [0, 1].
  OdGeEllipCone();
  OdGeEllipCone(const OdGeEllipCone& other);
  OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double minorRadius,
                double majorRadius, const OdGeVector3d& axisOfSymmetry);
  OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double minorRadius,
                double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                const OdGeInterval& height, double startAngle, double endAngle);
  OdGeEllipCone& operator=(const OdGeEllipCone& other);

  double minorRadius() const;
  double majorRadius() const;
  double radiusRatio() const;
  OdGePoint3d baseCenter() const;
  void getAngles(double& start, double& end) const;
  double halfAngle() const;  // arc sine of the stored sine
  void getHalfAngle(double& cosineAngle, double& sineAngle) const;
  void getHeight(OdGeInterval& height) const;
  double heightAt(double u) const { return u; }
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  OdGePoint3d apex() const;
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isOuterNormal() const;
  // Not provided: both report not implemented.
  OdGeEllipCone& setMinorRadius(double radius);
  OdGeEllipCone& setMajorRadius(double radius);
  OdGeEllipCone& setAngles(double start, double end);
  OdGeEllipCone& setHeight(const OdGeInterval& height);
  OdGeEllipCone& set(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double minorRadius,
                     double majorRadius, const OdGeVector3d& axisOfSymmetry);
  OdGeEllipCone& set(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double minorRadius,
                     double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                     const OdGeInterval& height, double startAngle, double endAngle);

private:
  const OdGeEllipConeImpl* impl() const;
  OdGeEllipConeImpl* impl();
};
