// The run-time class of the image definitions' transfer reactor (no pseudo-constructor).
#include "database/entities/raster/OdDbRasterImageDefTransReactor.h"

#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbRasterImageDefTransReactor, OdDbObjectReactor)
