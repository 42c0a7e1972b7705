// The abstract iterator over a context collection: a run-time class only.
#include "database/core/database/OdDbObjectContextCollectionIterator.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectContextCollectionIterator, OdRxObject);
