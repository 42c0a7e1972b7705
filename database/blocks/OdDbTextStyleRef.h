// TextStyleRef: the part of an entity implementation that refers to a text style.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"

// The entity implementation with a text-style reference.
template <class TBase>
class TextStyleRef : public TBase
{
public:
  // Stores the id; an implementation without a database takes the id's database.
  void setTextStyleId(const OdDbObjectId& id)
  {
    m_textStyleId = id;
    if (!this->m_pDatabase && !id.isNull()) this->m_pDatabase = id.database();
  }

  OdDbObjectId m_textStyleId;  // null until set or resolved on first use
};
