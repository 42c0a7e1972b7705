// The implementation of the region. Internal to database/.
#pragma once
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDbRegionImpl;
ODDB_IMPL_OF(OdDbRegion, OdDbRegionImpl);

class OdDbRegionImpl : public OdDbModelerGeometryImpl
{
};
