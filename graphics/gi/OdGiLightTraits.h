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
  virtual bool isOn() const = 0;
  virtual void setIntensity(double intensity) = 0;
  virtual double intensity() const = 0;
  virtual void setLightColor(OdUInt32 packedColor) = 0;
  virtual OdUInt32 lightColor() const = 0;
  // The four basic fields only: the setter keeps the stored extended fields, the getter leaves
  // them at their defaults in what it returns.
  virtual void setShadowParameters(const OdGiShadowParameters& parameters) = 0;
  virtual OdGiShadowParameters shadowParameters() const = 0;
};
typedef OdSmartPtr<OdGiLightTraits> OdGiLightTraitsPtr;
