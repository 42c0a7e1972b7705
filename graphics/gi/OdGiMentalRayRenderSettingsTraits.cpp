// OdGiMentalRayRenderSettingsTraits: its run-time class (registered by the database module's
// start, beside the mental-ray settings that fill it).
#include "graphics/gi/OdGiMentalRayRenderSettingsTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiMentalRayRenderSettingsTraits, OdGiRenderSettingsTraits);
