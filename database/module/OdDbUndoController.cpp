// The run-time classes of the undo controller interfaces.
#include "database/module/OdDbUndoController.h"

#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbUndoControllerRecord, OdRxObject)
KIT_RX_DEFINE(OdDbUndoController, OdRxObject)
