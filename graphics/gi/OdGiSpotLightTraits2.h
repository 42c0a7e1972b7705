// OdGiSpotLightTraits2: spot light traits that also take photometric values: the intensity in
// candela, the lamp colour and the whole shadow record.
#pragma once
#include "graphics/gi/OdGiColorRGB.h"
#include "graphics/gi/OdGiSpotLightTraits.h"

class OdGiSpotLightTraits2 : public OdGiSpotLightTraits
{
public:
  KIT_RX_DECLARE(OdGiSpotLightTraits2);
  virtual void setPhysicalIntensity(double candela) = 0;
  virtual double physicalIntensity() const = 0;
  virtual void setLampColor(const OdGiColorRGB& color) = 0;
  virtual OdGiColorRGB lampColor() const = 0;
  // Every field of the record, the extended ones included.
  virtual void setExtendedShadowParameters(const OdGiShadowParameters& parameters) = 0;
  virtual OdGiShadowParameters extendedShadowParameters() const = 0;
};
typedef OdSmartPtr<OdGiSpotLightTraits2> OdGiSpotLightTraits2Ptr;
