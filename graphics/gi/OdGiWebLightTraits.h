// OdGiWebLightTraits: the traits of a point light whose distribution a photometric web file
// gives: the photometric values of a point light, then the web file and its rotation.
#pragma once
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiColorRGB.h"
#include "graphics/gi/OdGiPointLightTraits.h"
#include "runtime/OdString.h"

class OdGiWebLightTraits : public OdGiPointLightTraits
{
public:
  KIT_RX_DECLARE(OdGiWebLightTraits);
  virtual void setPhysicalIntensity(double candela) = 0;
  virtual void setLampColor(const OdGiColorRGB& color) = 0;
  // Every field of the record, the extended ones included.
  virtual void setExtendedShadowParameters(const OdGiShadowParameters& parameters) = 0;
  virtual void setHasTarget(bool hasTarget) = 0;
  virtual void setTargetLocation(const OdGePoint3d& target) = 0;
  virtual void setWebFile(const OdString& fileName) = 0;
  // The web's X, Y and Z values.
  virtual void setWebRotation(OdGeVector3d rotation) = 0;
};
typedef OdSmartPtr<OdGiWebLightTraits> OdGiWebLightTraitsPtr;
