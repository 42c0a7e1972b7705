// The run-time class of the indirect entity accessor.
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiIndirectEntityAccessor, OdRxObject);
