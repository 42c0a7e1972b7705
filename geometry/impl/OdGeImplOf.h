// The implementation objects behind public linear and planar entities, for the public classes
// that hand one entity's implementation to another's.
#pragma once
#include "geometry/OdGeLinearEnt3d.h"
#include "geometry/OdGePlanarEnt.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"

inline const OdGeLinearEnt3dImpl& lineImpl(const OdGeLinearEnt3d& line)
{
  return *static_cast<const OdGeLinearEnt3dImpl*>(OdGeEntity3d::getImpl(&line));
}

inline const OdGePlanarEntImpl& planeImpl(const OdGePlanarEnt& plane)
{
  return *static_cast<const OdGePlanarEntImpl*>(OdGeEntity3d::getImpl(&plane));
}
