// The static module table: every module the library can load, by name. Modules are
// never read from disk.
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// Creates a new module object with the requested name (a static module starts at
// count 0).
typedef OdRxModule* (*OdStaticModuleEntryFunc)(const OdString& moduleName);

struct OdStaticModuleEntry
{
  const OdChar* name;  // null ends the table
  OdStaticModuleEntryFunc entryPoint;
};

// The library's own table: one row per module that exists, ended by an empty entry.
extern const OdStaticModuleEntry g_odStaticModuleTable[];

// Installs a table (null removes it); until then no name resolves.
void odRuntimeSetStaticModules(const OdStaticModuleEntry* table);
const OdStaticModuleEntry* odRuntimeStaticModules();
// The entry function's module for a name equal to an entry's name or to the entry's
// name with ".tx" (exact, case respected), or null.
OdRxModule* odFindStaticModule(const OdString& moduleFileName);
