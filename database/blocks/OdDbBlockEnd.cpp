// OdDbBlockEnd: run-time class and construction.
#include "database/blocks/OdDbBlockEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/blocks/OdDbBlockEndImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockEnd, OdDbBlockEndImpl)

OdDbBlockEnd::OdDbBlockEnd(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockEnd::~OdDbBlockEnd() = default;
