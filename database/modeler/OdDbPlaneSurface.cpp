// OdDbPlaneSurface: run-time class and construction; its filing is the surface's.
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbPlaneSurfaceImpl.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbPlaneSurface, OdDbPlaneSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbPlaneSurface, OdDbPlaneSurface_pseudoConstructor)

OdDbPlaneSurface::OdDbPlaneSurface(OdDbObjectImpl* impl) : OdDbSurface(impl) {}
OdDbPlaneSurface::~OdDbPlaneSurface() = default;
