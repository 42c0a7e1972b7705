// OdGiDrawableDesc: one level of the stack of drawables being drawn.
#pragma once
#include "graphics/gi/OdGiTypes.h"

class OdGiDrawable;

class OdGiDrawableDesc
{
public:
  OdGiDrawableDesc* pParent = nullptr;     // null at the top
  OdDbStub* persistId = nullptr;           // null for a transient drawable
  const OdGiDrawable* pTransientDrawable = nullptr;
  OdUInt32 nDrawableAttributes = 0;        // what setAttributes returned
  OdUInt32 nReserved = 0;
};
