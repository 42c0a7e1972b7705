// The viewport traits that keep what a viewport writes.
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdGiViewportTraitsImpl, OdGiViewportTraits);
