// OdGiDistantLightTraits: the light traits of a light from far away: whether it is the sun
// and the direction its light travels.
#pragma once
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiStandardLightTraits.h"

class OdGiDistantLightTraits : public OdGiStandardLightTraits
{
public:
  KIT_RX_DECLARE(OdGiDistantLightTraits);
  virtual void setIsSunlight(bool isSunlight) = 0;
  virtual void setLightDirection(const OdGeVector3d& direction) = 0;
};
typedef OdSmartPtr<OdGiDistantLightTraits> OdGiDistantLightTraitsPtr;
