// OdGiDistantLightTraits: the light traits of a light from far away: the direction its light
// travels and whether it is the sun.
#pragma once
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiStandardLightTraits.h"

class OdGiDistantLightTraits : public OdGiStandardLightTraits
{
public:
  KIT_RX_DECLARE(OdGiDistantLightTraits);
  virtual void setLightDirection(const OdGeVector3d& direction) = 0;
  virtual OdGeVector3d lightDirection() const = 0;
  virtual void setIsSunlight(bool isSunlight) = 0;
  virtual bool isSunlight() const = 0;
};
typedef OdSmartPtr<OdGiDistantLightTraits> OdGiDistantLightTraitsPtr;
