// The implementation of the region. Internal to database/.
#pragma once
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDbRegionImpl : public OdDbModelerGeometryImpl
{
};
