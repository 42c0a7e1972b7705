// The interface classes of the database module: registered with DWG version 0 and no names.
#include "database/module/OdDbModuleInterfaces.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_LISTED_CLASS(OdDbProxyExt, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbMatchProperties, nullptr)
