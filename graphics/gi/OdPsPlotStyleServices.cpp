/*
 * Supplies the runtime class definitions of three plot style interfaces, each tied to its base.
 */
#include "graphics/gi/OdPsPlotStyleServices.h"
#include "graphics/gi/OdPsPlotStyle.h"
#include "graphics/gi/OdPsPlotStyleTable.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdPsPlotStyleServices, OdRxModule);
KIT_RX_DEFINE(OdPsPlotStyleTable, OdRxObject);
KIT_RX_DEFINE(OdPsPlotStyle, OdRxObject);
