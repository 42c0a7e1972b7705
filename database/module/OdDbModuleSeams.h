// What the database module asks of the database core, which links above it: the
// registration of the core's classes at their places in the start and stop sequences, and
// the registration of the header variables into the system-variable dictionary. The core
// installs the hooks before it loads the module.
#pragma once

class OdRxDictionary;

enum OdDbCoreClass
{
  kOdDbCoreDatabaseClass,         // OdDbDatabase
  kOdDbCoreHostAppServicesClass,  // OdDbHostAppServices (with its base)
  kOdDbCoreDwgStreamClasses,      // the DWG bit, file, split and checksum streams
  kOdDbCoreIdMappingClasses,      // the id mapping of deep clone and wblock, with its iterator
  kOdDbCoreEventClasses,          // the application event service and its classes
  kOdDbCoreBaseExtensions,        // the database, layer and layout protocol extensions
  kOdDbCoreClassCount
};

typedef void (*OdDbModuleClassHook)();
typedef void (*OdDbHeaderSysVarRegistration)(OdRxDictionary* dictionary);

// Null restores the default: nothing is registered there. An unknown kind is ignored.
void odDbSetCoreClassHooks(OdDbCoreClass kind, OdDbModuleClassHook rxInit, OdDbModuleClassHook rxUninit);
// Registers the header variables other than the dimension variables; null: none.
void odDbSetHeaderSysVarRegistration(OdDbHeaderSysVarRegistration registration);
