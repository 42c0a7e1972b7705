// OdGiRenderSettingsTraits: its run-time class (registered by the database module's start,
// beside the render settings that fill it).
#include "graphics/gi/OdGiRenderSettingsTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiRenderSettingsTraits, OdGiDrawableTraits);
