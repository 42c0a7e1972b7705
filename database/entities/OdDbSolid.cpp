// OdDbSolid: run-time class and construction.
#include "database/entities/OdDbSolid.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSolidImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbSolid, OdDbSolidImpl)

OdDbSolid::OdDbSolid(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSolid::~OdDbSolid() = default;
