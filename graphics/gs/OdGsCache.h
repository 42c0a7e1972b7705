// OdGsCache: the graphics cache entry of a drawable; its owner tells it when the drawable goes.
#pragma once
#include "runtime/OdRxObject.h"

class OdGsCache : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsCache);
  // The entry forgets its drawable (the drawable is being destroyed).
  virtual void setDrawableNull() = 0;
};
typedef OdSmartPtr<OdGsCache> OdGsCachePtr;
