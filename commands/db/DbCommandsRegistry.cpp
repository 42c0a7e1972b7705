// The registry dictionaries of the system variables as the editor commands read them.
#include "commands/db/DbCommandsRegistry.h"

#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxRuntime.h"

const OdChar kDbSysVarDictName[] = u"ODDB_SYSVARDICT";
const OdChar kDbSetVarDictName[] = u"ODDB_SETVARDICT";

OdInt16 dbCommandsHeaderInt16(OdDbDatabase* database, const OdChar* name)
{
  return odDbGetSysVarByName(database, OdString(name))->getInt16();
}

OdRxDictionaryPtr dbCommandsRegistryDictionary(const OdChar* name)
{
  // The database module fills the variables' dictionary on its first use.
  if (OdString(name) == OdString(kDbSysVarDictName)) odDbSysVarDictionary();
  OdRxDictionary* registry = odRuntimeRegistry();
  if (!registry) return OdRxDictionaryPtr();
  OdRxObjectPtr entry = registry->valueByKey(OdString(name));
  if (entry.isNull()) return OdRxDictionaryPtr();
  OdRxDictionaryPtr dictionary = OdRxDictionary::castFrom(entry.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(entry->isA(), OdRxDictionary::desc());
  return dictionary;
}

