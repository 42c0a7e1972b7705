// OdDb3dSolid: run-time class and construction.
#include "database/modeler/OdDb3dSolid.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDb3dSolidImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb3dSolid, OdDb3dSolidImpl)

OdDb3dSolid::OdDb3dSolid(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDb3dSolid::~OdDb3dSolid() = default;
