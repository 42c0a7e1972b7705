// The abstract object context.
#include "database/core/database/OdDbObjectContext.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectContext, OdRxObject);
