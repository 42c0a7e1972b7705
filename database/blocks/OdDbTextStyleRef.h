// TextStyleRef: the part of an entity implementation that refers to a text style.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDxfFiler;
class OdDbEntityImpl;
class OdDbObject;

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

// Reads the value of a DXF group 7 of a text entity: the named style of the entity's (or the
// filer's) database becomes its style (OdError 122 without either). An unknown name keeps the
// style and, when the filer has audit information, is reported with the kept style's name (a
// null style then resolves to the first text style) and counted found and fixed.
void odDbReadDxfTextStyleName(OdDbDxfFiler* filer, TextStyleRef<OdDbEntityImpl>& text, OdDbObject* object);
