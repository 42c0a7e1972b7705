// OdDbRegion: run-time class and construction.
#include "database/modeler/OdDbRegion.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbRegionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegion, OdDbRegionImpl)

OdDbRegion::OdDbRegion(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbRegion::~OdDbRegion() = default;
