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
  virtual double physicalIntensity() const = 0;
  virtual void setLampColor(const OdGiColorRGB& color) = 0;
  virtual OdGiColorRGB lampColor() const = 0;
  // Every field of the record, the extended ones included.
  virtual void setExtendedShadowParameters(const OdGiShadowParameters& parameters) = 0;
  virtual OdGiShadowParameters extendedShadowParameters() const = 0;
  // Two operations that take a pointer and do nothing: the traits keep nothing for them.
  virtual void setReservedValue(const void* value) = 0;
  virtual void reservedValue(void* value) const = 0;
};
typedef OdSmartPtr<OdGiDistantLightTraits2> OdGiDistantLightTraits2Ptr;
