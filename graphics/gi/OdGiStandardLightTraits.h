// OdGiStandardLightTraits: what a light writes when it is asked for its attributes: on flag,
// packed colour, intensity and shadow settings.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"
#include "runtime/gi/OdGiShadowParameters.h"

class OdGiStandardLightTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiStandardLightTraits);
  virtual void setOn(bool on) = 0;
  virtual void setLightColor(OdUInt32 packedColor) = 0;
  virtual void setIntensity(double intensity) = 0;
  virtual void setShadowParameters(const OdGiShadowParameters& parameters) = 0;
};
typedef OdSmartPtr<OdGiStandardLightTraits> OdGiStandardLightTraitsPtr;
