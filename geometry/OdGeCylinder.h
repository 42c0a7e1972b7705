// OdGeCylinder: the public circular cylinder value.
#pragma once
#include "geometry/OdGeSurface.h"

class OdGeInterval;
class OdGeLinearEnt3d;
class OdGeCylinderImpl;

class OdGeCylinder : public OdGeSurface
{
public:
  // Radius 2, axis (0, 1, 0), reference (1, 0, 0), origin (0, 0, 0), unbounded height, -pi..pi.
  OdGeCylinder();
  OdGeCylinder(const OdGeCylinder& other);
  OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis);
  OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis, const OdGeVector3d& refAxis,
               const OdGeInterval& height, double startAngle, double endAngle);
  OdGeCylinder& operator=(const OdGeCylinder& other);

  double radius() const;
  OdGePoint3d origin() const;
  void getAngles(double& start, double& end) const;
  void getHeight(OdGeInterval& height) const;
  double heightAt(double u) const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d refAxis() const;
  bool isOuterNormal() const;
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  OdGeCylinder& setRadius(double radius);
  // Writes the sign of the stored radius; the surface's reversed-normal flag is not read.
  OdGeCylinder& setIsOuterNormal(bool isOuterNormal);
  OdGeCylinder& setAngles(double start, double end);
  OdGeCylinder& setHeight(const OdGeInterval& height);
  OdGeCylinder& set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis);
  OdGeCylinder& set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axis, const OdGeVector3d& refAxis,
                    const OdGeInterval& height, double startAngle, double endAngle);
  // Up to two points, the smaller line parameter first.
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;

private:
  const OdGeCylinderImpl* impl() const;
  OdGeCylinderImpl* impl();
};
