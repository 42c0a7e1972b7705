// Class descriptors of the drawable traits interfaces.
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiVisualStyleTraits.h"

KIT_RX_DEFINE(OdGiDrawableTraits, OdRxObject);
KIT_RX_DEFINE(OdGiVisualStyleTraits, OdGiDrawableTraits);
