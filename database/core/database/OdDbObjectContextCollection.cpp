// The abstract context collection: a run-time class only.
#include "database/core/database/OdDbObjectContextCollection.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectContextCollection, OdRxObject);
