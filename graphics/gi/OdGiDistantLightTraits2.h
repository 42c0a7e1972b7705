// OdGiDistantLightTraits2: distant light traits that also take photometric values: the
// intensity in candela, the lamp colour and the whole shadow record.
#pragma once
#include "graphics/gi/OdGiColorRGB.h"
#include "graphics/gi/OdGiDistantLightTraits.h"

class OdGiDistantLightTraits2 : public OdGiDistantLightTraits
{
public:
  KIT_RX_DECLARE(OdGiDistantLightTraits2);
  virtual void setPhysicalIntensity(double candela) = 0;
  virtual void setLampColor(const OdGiColorRGB& color) = 0;
  // Every field of the record, the extended ones included.
  virtual void setExtendedShadowParameters(const OdGiShadowParameters& parameters) = 0;
};
typedef OdSmartPtr<OdGiDistantLightTraits2> OdGiDistantLightTraits2Ptr;
