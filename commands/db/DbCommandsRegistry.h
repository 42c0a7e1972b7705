// The registry dictionaries the editor commands read: "ODDB_SYSVARDICT" and "ODDB_SETVARDICT".
#pragma once
#include "runtime/OdRxDictionary.h"
#include "runtime/OdString.h"

class OdDbDatabase;

extern const OdChar kDbSysVarDictName[];  // "ODDB_SYSVARDICT"
extern const OdChar kDbSetVarDictName[];  // "ODDB_SETVARDICT"

// A 16-bit header variable of the database by name (LUNITS, LUPREC...).
OdInt16 dbCommandsHeaderInt16(OdDbDatabase* database, const OdChar* name);

// The registry entry of the name as a dictionary; null when absent, OdError
// eNotThatKindOfClass when it is another kind of object.
OdRxDictionaryPtr dbCommandsRegistryDictionary(const OdChar* name);
