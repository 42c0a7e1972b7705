// The implementation of the plane surface. Internal to database/.
#pragma once
#include "database/modeler/OdDbSurfaceImpl.h"

class OdDbPlaneSurfaceImpl;
ODDB_IMPL_OF(OdDbPlaneSurface, OdDbPlaneSurfaceImpl);

class OdDbPlaneSurfaceImpl : public OdDbSurfaceImpl
{
};
