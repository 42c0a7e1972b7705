// OdDbRegion: run-time class, construction and filing.
#include "database/modeler/OdDbRegion.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbRegionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegion, OdDbRegionImpl)

OdDbRegion::OdDbRegion(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbRegion::~OdDbRegion() = default;

ODDB_DEFINE_MODELER_DRAW(OdDbRegion)
ODDB_DEFINE_MODELER_TRANSFORM(OdDbRegion)

ODDB_DEFINE_MODELER_FILING(OdDbRegion)
