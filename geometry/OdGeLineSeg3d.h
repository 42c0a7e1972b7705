// OdGeLineSeg3d: the bounded 3D segment; the point at parameter t is start + t * direction.
#pragma once
#include "geometry/OdGeLinearEnt3d.h"

class OdGeLineSeg3dImpl;

class OdGeLineSeg3d : public OdGeLinearEnt3d
{
public:
  OdGeLineSeg3d();  // zero start and direction, interval [0, 1]
  OdGeLineSeg3d(const OdGeLineSeg3d& other);
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end);
  OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLineSeg3d& operator=(const OdGeLineSeg3d& other);

  // Both reset the interval to [0, 1].
  OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end);
  // Tangent constructions (from a point to a curve, between two curves): not provided, both
  // report not implemented; the segment and the outputs stay as they were.
  OdGeLineSeg3d& set(const OdGeCurve3d& curve, const OdGePoint3d& point, double& param, bool& success);
  OdGeLineSeg3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double& param1, double& param2,
                     bool& success);
  void getBisector(OdGePlane& plane) const;
  OdGePoint3d pointAtFraction(double fraction) const;
  OdGePoint3d startPoint() const;
  OdGePoint3d midPoint() const;
  OdGePoint3d endPoint() const;

private:
  const OdGeLineSeg3dImpl* impl() const;
  OdGeLineSeg3dImpl* impl();
};
