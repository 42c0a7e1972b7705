// TextStyleRef: the part of an entity implementation that refers to a text style.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"

// The entity implementation with a text-style reference.
template <class TBase>
class TextStyleRef : public TBase
{
public:
  OdDbObjectId m_textStyleId;  // null until set or resolved on first use
};
