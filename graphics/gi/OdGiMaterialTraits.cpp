// OdGiMaterialTraits: its run-time class (registered by the database module's start, beside
// the materials that fill it).
#include "graphics/gi/OdGiMaterialTraits.h"

KIT_RX_DEFINE(OdGiMaterialTraits, OdGiDrawableTraits);
