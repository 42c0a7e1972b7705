// TextStyleRef: the part of an entity implementation that refers to a text style.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDxfFiler;
class OdDbObject;

// The style id to use: a null id of an entity in a database becomes the first text style.
OdDbObjectId odDbResolveTextStyle(OdDbObjectId& styleId, OdDbDatabase* database);
// The name of the style record; empty when the id opens no symbol table record.
OdString odDbTextStyleName(const OdDbObjectId& id);
// Group 7: the id of the named style in the entity's database (or, without one, the filer's,
// which the entity then takes; 122 without either). An unknown name gives the null id and is
// reported, with the name of the kept style (resolved as above), when the filer has audit
// information.
OdDbObjectId odDbReadTextStyleName(OdDbDxfFiler* filer, OdDbDatabase*& database, OdDbObject* entity,
                                   OdDbObjectId& keptStyle);
// The same for an object implementation, which takes the filer's database when it had none.
template <class Impl>
OdDbObjectId odDbReadTextStyleNameFor(OdDbDxfFiler* filer, Impl& impl, OdDbObject* entity, OdDbObjectId& keptStyle)
{
  OdDbDatabase* database = impl.database();
  const OdDbObjectId id = odDbReadTextStyleName(filer, database, entity, keptStyle);
  if (database != impl.database()) impl.setDatabase(database);
  return id;
}
// Group 7 is written when the filer writes defaults, is a bag filer, or the style is not the
// drawing's first text style.
void odDbWriteTextStyleName(OdDbDxfFiler* filer, const OdDbObjectId& style, OdDbDatabase* database);

// The entity implementation with a text-style reference.
template <class TBase>
class TextStyleRef : public TBase
{
public:
  // Stores the id; an implementation without a database takes the id's database.
  void setTextStyleId(const OdDbObjectId& id)
  {
    m_textStyleId = id;
    if (!this->database() && !id.isNull()) this->setDatabase(id.database());
  }
  // The id, a null one first resolved to the database's first text style.
  OdDbObjectId textStyleId() { return odDbResolveTextStyle(m_textStyleId, this->database()); }

  OdDbObjectId m_textStyleId;  // null until set or resolved on first use
};
