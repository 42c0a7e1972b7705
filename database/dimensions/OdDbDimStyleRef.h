// DimStyleRef: the part of an entity implementation that refers to a dimension style.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"

// The entity implementation with a dimension-style reference.
template <class TBase>
class DimStyleRef : public TBase
{
public:
  OdDbObjectId m_dimStyleId;  // null until set
};
