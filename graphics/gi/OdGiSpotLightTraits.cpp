// OdGiSpotLightTraits: its run-time class (registered by the database module's start, beside the
// lights that fill it).
#include "graphics/gi/OdGiSpotLightTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiSpotLightTraits, OdGiStandardLightTraits);
