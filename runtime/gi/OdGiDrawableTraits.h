// OdGiDrawableTraits: the base of every traits object a drawable fills when it is asked for its
// attributes. It has no operations of its own; the sub-entity, layer, light, viewport and
// visual-style traits derive from it.
#pragma once
#include "runtime/OdRxObject.h"

class OdGiDrawableTraits : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiDrawableTraits);
};
typedef OdSmartPtr<OdGiDrawableTraits> OdGiDrawableTraitsPtr;
