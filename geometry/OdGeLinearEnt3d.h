// OdGeLinearEnt3d: public base of 3D lines, rays and segments.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeLine3d;
class OdGeLinearEnt3dImpl;
class OdGePlanarEnt;
class OdGePlane;

class OdGeLinearEnt3d : public OdGeCurve3d
{
public:
  OdGeLinearEnt3d& operator=(const OdGeLinearEnt3d& other);

  // False for parallel entities.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir, OdGePoint3d& pointOnThis,
                         OdGePoint3d& pointOnOther, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  // Only segments answer; the others report not implemented. A found overlap is a new segment
  // (ordinary allocator) that the caller deletes.
  bool overlap(const OdGeLinearEnt3d& line, OdGeLinearEnt3d*& overlapResult,
               const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isOn(const OdGePlane& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  using OdGeCurve3d::isOn;
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  void getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const;
  OdGePoint3d pointOnLine() const;
  // Unit direction; a zero direction is returned unchanged.
  OdGeVector3d direction() const;
  void getLine(OdGeLine3d& line) const;

protected:
  OdGeLinearEnt3d() = default;
  OdGeLinearEnt3d(const OdGeLinearEnt3d&) : OdGeCurve3d() {}
  explicit OdGeLinearEnt3d(OdGeEntity3dImpl* impl) : OdGeCurve3d(impl) {}

private:
  const OdGeLinearEnt3dImpl* impl() const;
};
