// OdGeCone: the public circular cone value.
#pragma once
#include "geometry/OdGeSurface.h"

// Declares a circular cone whose data sits behind a private implementation pointer inherited from
// the entity base, so the class adds no fields of its own. A cone is described by its half angle
// as a cosine and sine pair, a base centre and radius, an axis, a reference axis, a height
// interval and a start and end angle. Setters change the cone in place and return it, which allows
// chained calls.
class OdGeInterval;
class OdGeLinearEnt3d;
class OdGeConeImpl;

class OdGeCone : public OdGeSurface
{
public:
  // Half angle pi/4 with the apex at (0, 2, 0) above a base of radius 2 about the Y axis.
  OdGeCone();
  // The new cone gets an implementation object of its own, so later setters on one do not alter
  // the other.
  OdGeCone(const OdGeCone& other);
  OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double baseRadius,
           const OdGeVector3d& axisOfSymmetry);
  OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseOrigin, double baseRadius,
           const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
           double startAngle, double endAngle);
  OdGeCone& operator=(const OdGeCone& other);

  double baseRadius() const;
  OdGePoint3d baseCenter() const;
  void getAngles(double& start, double& end) const;
  // Radians, derived from the stored sine; getHalfAngle returns the stored pair itself.
  double halfAngle() const;
  void getHalfAngle(double& cosineAngle, double& sineAngle) const;
  void getHeight(OdGeInterval& height) const;
  double heightAt(double u) const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d refAxis() const;
  OdGePoint3d apex() const;
  // The result does not depend on tol.
  bool isClosed(const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isOuterNormal() const;
  // A negative radius is stored as its absolute value.
  OdGeCone& setBaseRadius(double radius);
  OdGeCone& setAngles(double start, double end);
  OdGeCone& setHeight(const OdGeInterval& height);
  OdGeCone& set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                const OdGeVector3d& axisOfSymmetry);
  OdGeCone& set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                double startAngle, double endAngle);
  // Not provided: reports not implemented.
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;

private:
  // The const overload yields a read-only implementation, so const methods cannot alter the cone
  // through it.
  const OdGeConeImpl* impl() const;
  OdGeConeImpl* impl();
};
