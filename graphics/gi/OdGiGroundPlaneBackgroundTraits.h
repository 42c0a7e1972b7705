// OdGiGroundPlaneBackgroundTraits: what a background of sky, underground and ground-plane colours writes when it is asked for its
// attributes, one call per field in field order.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiGroundPlaneBackgroundTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiGroundPlaneBackgroundTraits);
  virtual void setColorSkyZenith(OdUInt32 value) = 0;
  virtual OdUInt32 colorSkyZenith() const = 0;
  virtual void setColorSkyHorizon(OdUInt32 value) = 0;
  virtual OdUInt32 colorSkyHorizon() const = 0;
  virtual void setColorUndergroundHorizon(OdUInt32 value) = 0;
  virtual OdUInt32 colorUndergroundHorizon() const = 0;
  virtual void setColorUndergroundAzimuth(OdUInt32 value) = 0;
  virtual OdUInt32 colorUndergroundAzimuth() const = 0;
  virtual void setColorGroundPlaneNear(OdUInt32 value) = 0;
  virtual OdUInt32 colorGroundPlaneNear() const = 0;
  virtual void setColorGroundPlaneFar(OdUInt32 value) = 0;
  virtual OdUInt32 colorGroundPlaneFar() const = 0;
};
typedef OdSmartPtr<OdGiGroundPlaneBackgroundTraits> OdGiGroundPlaneBackgroundTraitsPtr;
