// OdGiDrawableOverrule: the overrule kind of the drawing operations of drawables.
#pragma once
#include "runtime/overrule/OdRxOverrule.h"

class OdGiDrawableOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdGiDrawableOverrule);
};
