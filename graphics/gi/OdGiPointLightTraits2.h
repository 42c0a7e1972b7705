// OdGiPointLightTraits2: point light traits that also take photometric values: the intensity
// in candela, the lamp colour, the whole shadow record and an optional target.
#pragma once
#include "graphics/gi/OdGiColorRGB.h"
#include "graphics/gi/OdGiPointLightTraits.h"

class OdGiPointLightTraits2 : public OdGiPointLightTraits
{
public:
  KIT_RX_DECLARE(OdGiPointLightTraits2);
  virtual void setPhysicalIntensity(double candela) = 0;
  virtual double physicalIntensity() const = 0;
  virtual void setLampColor(const OdGiColorRGB& color) = 0;
  virtual OdGiColorRGB lampColor() const = 0;
  // Every field of the record, the extended ones included.
  virtual void setExtendedShadowParameters(const OdGiShadowParameters& parameters) = 0;
  virtual OdGiShadowParameters extendedShadowParameters() const = 0;
  virtual void setHasTarget(bool hasTarget) = 0;
  virtual bool hasTarget() const = 0;
  virtual void setTargetLocation(const OdGePoint3d& target) = 0;
  virtual OdGePoint3d targetLocation() const = 0;
};
typedef OdSmartPtr<OdGiPointLightTraits2> OdGiPointLightTraits2Ptr;
