// OdGiLightTraits: what every light writes when it is asked for its attributes: on flag,
// intensity, packed colour and the basic shadow settings.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"
#include "runtime/gi/OdGiShadowParameters.h"

class OdGiLightTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiLightTraits);
  virtual void setOn(bool on) = 0;
  virtual void setIntensity(double intensity) = 0;
  virtual void setLightColor(OdUInt32 packedColor) = 0;
  virtual void setShadowParameters(const OdGiShadowParameters& parameters) = 0;
};
typedef OdSmartPtr<OdGiLightTraits> OdGiLightTraitsPtr;
