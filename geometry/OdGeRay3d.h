// OdGeRay3d: the half-infinite 3D ray from its base point along its direction.
#pragma once
#include "geometry/OdGeLinearEnt3d.h"

class OdGeRay3dImpl;

class OdGeRay3d : public OdGeLinearEnt3d
{
public:
  OdGeRay3d();
  OdGeRay3d(const OdGeRay3d& other);
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeRay3d(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeRay3d& operator=(const OdGeRay3d& other);

  OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeRay3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2);

private:
  OdGeRay3dImpl* impl();
};
