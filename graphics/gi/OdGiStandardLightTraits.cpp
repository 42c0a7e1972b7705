// OdGiStandardLightTraits: its run-time class (registered by the database module's start,
// beside the lights that fill it).
#include "graphics/gi/OdGiStandardLightTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiStandardLightTraits, OdGiLightTraits);
