// The implementation of the swept surface. Internal to database/.
#pragma once
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/modeler/OdDbSweepOptions.h"

// Holds the data behind a swept surface: both stored curves, the options of the sweep, and the
// transforms each curve has gone through since it was stored.
class OdDbSweptSurfaceImpl;
ODDB_IMPL_OF(OdDbSweptSurface, OdDbSweptSurfaceImpl);

class OdDbSweptSurfaceImpl : public OdDbMarkedSurfaceImpl
{
public:
  OdDbSurfaceProfile m_sweepEntity;
  OdDbSurfaceProfile m_pathEntity;
  SweepOptionsRecord m_sweepOptions;
  OdGeMatrix3d m_sweepEntityMatrix;
  OdGeMatrix3d m_pathEntityMatrix;
};
