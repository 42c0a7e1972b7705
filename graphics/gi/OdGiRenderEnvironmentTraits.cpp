// OdGiRenderEnvironmentTraits: its run-time class (registered by the database module's start,
// beside the render environment that fills it).
#include "graphics/gi/OdGiRenderEnvironmentTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiRenderEnvironmentTraits, OdGiDrawableTraits);
