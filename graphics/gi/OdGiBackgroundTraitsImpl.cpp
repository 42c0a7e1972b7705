// The background traits objects: their run-time classes.
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Defines the run-time classes of the five background traits objects, each paired with its traits
// interface. A further implementation needs a line here to match its KIT_RX_DECLARE.
KIT_RX_DEFINE_DYNAMIC(OdGiSolidBackgroundTraitsImpl, OdGiSolidBackgroundTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiGradientBackgroundTraitsImpl, OdGiGradientBackgroundTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiImageBackgroundTraitsImpl, OdGiImageBackgroundTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiGroundPlaneBackgroundTraitsImpl, OdGiGroundPlaneBackgroundTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiSkyBackgroundTraitsImpl, OdGiSkyBackgroundTraits);
