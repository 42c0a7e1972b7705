// OdGiSolidBackgroundTraits: what a background of a solid colour writes when it is asked for its
// attributes, one call per field in field order.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiSolidBackgroundTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiSolidBackgroundTraits);
  virtual void setColorSolid(OdUInt32 value) = 0;
  virtual OdUInt32 colorSolid() const = 0;
};
typedef OdSmartPtr<OdGiSolidBackgroundTraits> OdGiSolidBackgroundTraitsPtr;
