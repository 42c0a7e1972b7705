// OdGiSpotLightTraits: the light traits of a light shining from a point towards a target in a
// cone: position, target, hotspot and falloff angles and attenuation.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiLightAttenuation.h"
#include "graphics/gi/OdGiStandardLightTraits.h"

class OdGiSpotLightTraits : public OdGiStandardLightTraits
{
public:
  KIT_RX_DECLARE(OdGiSpotLightTraits);
  virtual void setPosition(const OdGePoint3d& position) = 0;
  virtual OdGePoint3d position() const = 0;
  virtual void setTargetLocation(const OdGePoint3d& target) = 0;
  virtual OdGePoint3d targetLocation() const = 0;
  // Radians; false when the traits refuse the pair.
  virtual bool setHotspotAndFalloff(double hotspot, double falloff) = 0;
  virtual double hotspot() const = 0;
  virtual double falloff() const = 0;
  virtual OdGiLightAttenuation attenuation() const = 0;
  virtual void setAttenuation(const OdGiLightAttenuation& attenuation) = 0;
};
typedef OdSmartPtr<OdGiSpotLightTraits> OdGiSpotLightTraitsPtr;
