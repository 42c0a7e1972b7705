// Class registration by DWG class number.
#include "database/core/io/OdDbClassNumbers.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"

namespace
{
OdRxClassesDictionaryImpl& classesOf(OdDbDatabase* database)
{
  if (!database) throw OdError(eInvalidInput);
  return OdDbDatabaseImpl::getImpl(database)->m_classDictionary;
}

// Appends a new item for the class registered under the name and points the name at it.
// Moving needs items outside the sorted index, which the class dictionary does not offer
// yet.
void moveToEnd(OdRxClassesDictionaryImpl&, const OdString&) { throw OdError(eNotImplementedYet); }
}  // namespace

void odDbSetClassAtNumber(OdDbDatabase* database, OdUInt32 number, OdRxClass* cls)
{
  if (!cls) throw OdError(eInvalidInput);
  OdRxClassesDictionaryImpl& classes = classesOf(database);
  const OdUInt32 count = static_cast<OdUInt32>(classes.items().size());
  if (number > count + 500u) {
    if (count == 0) throw OdError_InvalidIndex();
    throw OdError(eNotImplementedYet);  // placeholders lie outside the sorted index
  }
  const OdString name = cls->getClassName();
  if (classes.containsKey(name))
    moveToEnd(classes, name);
  else
    classes.insertOrReplace(name, cls);
}

void odDbAddClass(OdDbDatabase* database, OdRxClass* cls, bool move)
{
  if (!cls) throw OdError(eInvalidInput);
  OdRxClassesDictionaryImpl& classes = classesOf(database);
  const OdString name = cls->getClassName();
  if (!classes.containsKey(name))
    classes.insertOrReplace(name, cls);
  else if (move)
    moveToEnd(classes, name);
}
