// The visual-style traits that keep a style id and a style description.
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdGiVisualStyleTraitsImpl, OdGiVisualStyleTraits);
