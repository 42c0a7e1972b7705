/*
 * Defines the run-time class of OdTrueTypeEngine, derived from OdRxObject.
 */
#include "fonts/table/OdTrueTypeEngine.h"

#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdTrueTypeEngine, OdRxObject);
