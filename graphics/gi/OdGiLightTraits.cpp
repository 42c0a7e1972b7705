// OdGiLightTraits: its run-time class (registered by the database module's start, before the
// light kinds that derive from it).
#include "graphics/gi/OdGiLightTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiLightTraits, OdGiDrawableTraits);
