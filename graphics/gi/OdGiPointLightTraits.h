// OdGiPointLightTraits: the light traits of a light shining from a point in every direction:
// its position and attenuation.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiLightAttenuation.h"
#include "graphics/gi/OdGiStandardLightTraits.h"

class OdGiPointLightTraits : public OdGiStandardLightTraits
{
public:
  KIT_RX_DECLARE(OdGiPointLightTraits);
  virtual void setPosition(const OdGePoint3d& position) = 0;
  virtual OdGePoint3d position() const = 0;
  virtual OdGiLightAttenuation attenuation() const = 0;
  virtual void setAttenuation(const OdGiLightAttenuation& attenuation) = 0;
};
typedef OdSmartPtr<OdGiPointLightTraits> OdGiPointLightTraitsPtr;
