// The implementation of the extruded surface. Internal to database/.
#pragma once
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/modeler/OdDbSweepOptions.h"

// Keeps the construction data from which the surface's body can be made again.
class OdDbExtrudedSurfaceImpl;
ODDB_IMPL_OF(OdDbExtrudedSurface, OdDbExtrudedSurfaceImpl);

class OdDbExtrudedSurfaceImpl : public OdDbMarkedSurfaceImpl
{
public:
  OdDbSurfaceProfile m_sweepEntity;
  OdGeVector3d m_sweepVec;
  // Product of the transforms since creation; the stored profile has already been moved by them.
  OdGeMatrix3d m_sweepEntityMatrix;
  SweepOptionsRecord m_sweepOptions;
};
