// OdModelerGeometryCreator: the run-time class of the creator interface, registered by the
// database module so that the modeler's creators can be registered beneath it.
#include "database/modeler/OdModelerGeometryCreator.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdModelerGeometryCreator, OdRxObject);
