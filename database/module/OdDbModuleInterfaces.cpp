// The interface classes of the database module: registered with DWG version 0 and no names.
#include "database/module/OdDbModuleInterfaces.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_CLASS(OdDbProxyExt, OdRxObject, OD_T("OdDbProxyExt"), nullptr, 0, 0, 0, OdString(), OdString())
ODDB_DEFINE_CLASS(OdDbMatchProperties, OdRxObject, OD_T("OdDbMatchProperties"), nullptr, 0, 0, 0, OdString(),
                  OdString())
