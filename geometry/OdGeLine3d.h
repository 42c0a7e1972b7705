// OdGeLine3d: the infinite 3D line.
#pragma once
#include "geometry/OdGeLinearEnt3d.h"

class OdGeLine3dImpl;

class OdGeLine3d : public OdGeLinearEnt3d
{
public:
  OdGeLine3d();  // point and direction zero
  OdGeLine3d(const OdGeLine3d& other);
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLine3d(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeLine3d& operator=(const OdGeLine3d& other);

  static const OdGeLine3d kXAxis;
  static const OdGeLine3d kYAxis;
  static const OdGeLine3d kZAxis;

  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLine3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2);

protected:
  // Adopts the implementation without copying (the static axis lines use it).
  explicit OdGeLine3d(OdGeEntity3dImpl* impl) : OdGeLinearEnt3d(impl) {}

private:
  OdGeLine3dImpl* impl();
  friend struct OdGeStaticObjects;
};
