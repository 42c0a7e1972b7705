// OdDbGroup: run-time class and construction.
#include "database/objects/OdDbGroup.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbGroupImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbGroup, OdDbGroupImpl)

OdDbGroup::OdDbGroup(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbGroup::~OdDbGroup() = default;
