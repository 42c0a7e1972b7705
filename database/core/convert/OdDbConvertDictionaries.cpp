// What the conversion steps share for the dictionaries they open.
#include "database/core/convert/OdDbConvertDictionaries.h"
#include "runtime/OdError_NotThatKindOfClass.h"

OdDbDictionaryPtr odDbOpenConvertDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = id.openObject(mode);
  if (object.isNull()) return OdDbDictionaryPtr();
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object.get());
  if (!dictionary) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return OdDbDictionaryPtr(dictionary);
}
