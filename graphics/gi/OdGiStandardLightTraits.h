// OdGiStandardLightTraits: the light traits point, spot and distant lights share; it adds
// nothing to those of every light.
#pragma once
#include "graphics/gi/OdGiLightTraits.h"

class OdGiStandardLightTraits : public OdGiLightTraits
{
public:
  KIT_RX_DECLARE(OdGiStandardLightTraits);
};
typedef OdSmartPtr<OdGiStandardLightTraits> OdGiStandardLightTraitsPtr;
