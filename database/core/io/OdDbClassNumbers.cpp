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

// The class registered under the name moves to a new item at the end; its old id keeps it.
void moveToEnd(OdRxClassesDictionaryImpl& classes, const OdString& name)
{
  OdRxObjectPtr found = classes.valueByKey(name);
  OdUInt32 id = classes.appendUnindexed(name, found.get());
  classes.repointKey(name, id);
}
}  // namespace

void odDbSetClassAtNumber(OdDbDatabase* database, OdUInt32 number, OdRxClass* cls)
{
  if (!cls) throw OdError(eInvalidInput);
  OdRxClassesDictionaryImpl& classes = classesOf(database);
  const OdUInt32 count = static_cast<OdUInt32>(classes.items().size());
  if (number > count + 500u) {
    // Placeholders hold the class of id 0 and are reachable by id only.
    if (count == 0) throw OdError_InvalidIndex();
    const OdString firstKey = classes.items()[0].key;
    OdRxObjectPtr first = classes.items()[0].value;
    for (OdUInt32 i = 0; i < number - count - 500u; ++i) classes.appendUnindexed(firstKey, first.get());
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
