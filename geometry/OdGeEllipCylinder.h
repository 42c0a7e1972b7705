// OdGeEllipCylinder: the public elliptical cylinder value.
#pragma once
#include "geometry/OdGeSurface.h"

class OdGeInterval;
class OdGeLinearEnt3d;
class OdGeEllipCylinderImpl;

class OdGeEllipCylinder : public OdGeSurface
{
public:
  // Radii 2 and 2, axis (0, 1, 0), major axis (1, 0, 0), origin (0, 0, 0), unbounded height.
  OdGeEllipCylinder();
  OdGeEllipCylinder(const OdGeEllipCylinder& other);
  OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axis);
  OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axis,
                    const OdGeVector3d& majorAxis, const OdGeInterval& height, double startAngle, double endAngle);
  OdGeEllipCylinder& operator=(const OdGeEllipCylinder& other);

  double minorRadius() const;
  double majorRadius() const;
  double radiusRatio() const;
  OdGePoint3d origin() const;
  void getAngles(double& start, double& end) const;
  void getHeight(OdGeInterval& height) const;
  double heightAt(double u) const { return u; }
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  bool isOuterNormal() const;
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGeEllipCylinder& setMinorRadius(double radius);
  OdGeEllipCylinder& setMajorRadius(double radius);
  OdGeEllipCylinder& setAngles(double start, double end);
  OdGeEllipCylinder& setHeight(const OdGeInterval& height);
  // Writes the sign of the stored major radius; the surface's reversed-normal flag is not read.
  OdGeEllipCylinder& setIsOuterNormal(bool isOuterNormal);
  OdGeEllipCylinder& set(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axis);
  OdGeEllipCylinder& set(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axis,
                         const OdGeVector3d& majorAxis, const OdGeInterval& height, double startAngle, double endAngle);
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;

private:
  const OdGeEllipCylinderImpl* impl() const;
  OdGeEllipCylinderImpl* impl();
};
