// OdGiVisualStyleTraits: the traits through which a drawable names its visual style (the object id
// of the database's visual-style object). The graphics conveyor implements it.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"

class OdDbStub;

class OdGiVisualStyleTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiVisualStyleTraits);
  // The id is the database stub behind an OdDbObjectId (null for none).
  virtual void setVisualStyle(OdDbStub* visualStyleId) = 0;
  virtual OdDbStub* visualStyle() const = 0;
};
typedef OdSmartPtr<OdGiVisualStyleTraits> OdGiVisualStyleTraitsPtr;
