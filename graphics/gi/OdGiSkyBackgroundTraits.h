// OdGiSkyBackgroundTraits: what a sky background writes when it is asked for its attributes: the
// sky parameters of its sun.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"
#include "graphics/gi/OdGiSkyParameters.h"

class OdGiSkyBackgroundTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiSkyBackgroundTraits);
  virtual void setSkyParameters(const OdGiSkyParameters& parameters) = 0;
  // Copies every stored field into the caller's record.
  virtual void skyParameters(OdGiSkyParameters& parameters) const = 0;
};
typedef OdSmartPtr<OdGiSkyBackgroundTraits> OdGiSkyBackgroundTraitsPtr;
