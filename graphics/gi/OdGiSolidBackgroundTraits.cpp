// OdGiSolidBackgroundTraits: its run-time class (registered by the database module's start, beside
// the backgrounds that fill it).
#include "graphics/gi/OdGiSolidBackgroundTraits.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiSolidBackgroundTraits, OdGiDrawableTraits);
