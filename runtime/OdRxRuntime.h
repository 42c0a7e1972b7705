// Kit start and stop, and the accessors of the running kit.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxDictionary;
class OdRxDynamicLinker;
class OdRxModule;
class OdRxSystemServices;
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;
typedef OdRxModule* (*OdStaticModuleEntryFunc)(const OdString& moduleName);

// Starts the kit with the host's services (borrowed; the linker keeps a reference).
// False when the kit was already running: the call then only adds a reference.
bool odRuntimeStart(OdRxSystemServices* services);
// Drops one start; the last one tears the kit down. Code 254 without a start; an
// OdError (code 312) listing the modules when some are still referenced.
void odRuntimeStop();
bool odRuntimeIsRunning();

// Code 254 before the start; no reference added.
OdRxDynamicLinker* odRuntimeLinker();
OdRxDictionary* odRuntimeRegistry();
OdRxSystemServices* odRuntimeSystemServices();
// Null when the entry is missing or no dictionary.
OdRxDictionaryPtr odRuntimeClassDictionary();
OdRxDictionaryPtr odRuntimeServiceDictionary();
// The registered class's createInstance, or null for an unknown name.
OdRxObjectPtr odRuntimeCreateFromClassName(const OdString& className);
// The module of a name, else the static table's module of that entry function, else
// a new module from the entry function (registered, not silent).
OdRxModule* odRuntimeLoadOrCreateModule(const OdString& moduleName, OdStaticModuleEntryFunc entryPoint);
// The holders' calls of a module that keeps a pointer to its one live object (set by its
// start, read through `live`). A hold takes a reference, loading the module by the name and
// entry function when there is none; OdError eNotInitializedYet when it does not start.
void odRuntimeHoldModule(OdRxModule* (*live)(), const OdString& moduleName, OdStaticModuleEntryFunc entryPoint);
// A release gives a reference back (OdError eNotInitializedYet without a live module) and the
// last one unloads the module. True when the module manager deleted it (even when its end
// failed half way): the holder then forgets its pointer.
bool odRuntimeReleaseModule(OdRxModule* module);

// Module key of a name: the name without its folder, with ".tx" when it has no dot.
// The full path keeps the folder; hasPath tells whether there was one.
OdString odModuleFileName(const OdString& name, OdString* fullPath = nullptr, bool* hasPath = nullptr);

// The root-dictionary key of the font services ("OdDbFontServices" while running).
const OdString& odFontServicesKey();
