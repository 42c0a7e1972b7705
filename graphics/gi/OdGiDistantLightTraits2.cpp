// OdGiDistantLightTraits2: its run-time class (registered by the database module's start, beside the
// lights that fill it).
#include "graphics/gi/OdGiDistantLightTraits2.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiDistantLightTraits2, OdGiDistantLightTraits);
