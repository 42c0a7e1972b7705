// The recompose list of a drawing.
#include "database/table/OdDbRecomposeData.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError.h"

// Keeps a list of object ids in one xrecord of the named-objects dictionary, with one function
// that adds an id and one that looks it up. Both reach the record through the same dictionary key
// and compare the 330 items by object id, so the key text and the item code must stay the same in
// the two. Adding raises an error when the dictionary or the entry is of another class, while
// looking up answers false.
void odMarkForRecompose(OdDbDatabase* database, const OdDbObjectId& id)
{
  if (!database || id.isNull()) return;
  OdDbObjectPtr root = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(root.get());
  if (named.isNull()) throw OdError(eNotThatKindOfClass);
  const OdString key(OD_T("ACDB_RECOMPOSE_DATA"));
  OdDbObjectPtr entry = named->getAt(key).openObject(OdDbObject::kForWrite);
  if (entry.isNull()) {
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    // The 90 item heads the chain and the id follows it; the search loops pass over it because
    // they test for 330.
    OdResBufPtr head = OdResBuf::newRb(90);
    head->setInt32(1);
    OdResBufPtr item = OdResBuf::newRb(330);
    item->setObjectId(id);
    head->setNext(item.get());
    named->setAt(key, record.get());
    record->setFromRbChain(head.get(), database);
    return;
  }
  OdDbXrecordPtr record = OdDbXrecord::castFrom(entry.get());
  if (record.isNull()) throw OdError(eNotThatKindOfClass);
  OdResBufPtr chain = record->rbChain(database);
  OdResBufPtr last;
  // The search also remembers the last item, so a new id is appended without a second walk. With
  // 90, 330 A in the record, marking B gives 90, 330 A, 330 B; marking A again returns here with
  // the record unwritten.
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) {
    if (item->restype() == 330 && item->getObjectId(database) == id) return;
    last = item;
  }
  OdResBufPtr item = OdResBuf::newRb(330);
  item->setObjectId(id);
  // An xrecord with no items has no last one to link to, so the new item becomes the chain itself.
  if (last.isNull()) chain = item;
  else last->setNext(item.get());
  record->setFromRbChain(chain.get(), database);
}

bool odIsMarkedForRecompose(OdDbDatabase* database, const OdDbObjectId& id)
{
  if (!database || id.isNull()) return false;
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return false;
  OdDbXrecordPtr record = OdDbXrecord::castFrom(named->getAt(OdString(OD_T("ACDB_RECOMPOSE_DATA"))).openObject().get());
  if (record.isNull()) return false;
  for (OdResBufPtr item = record->rbChain(database); !item.isNull(); item = item->next())
    if (item->restype() == 330 && item->getObjectId(database) == id) return true;
  return false;
}
