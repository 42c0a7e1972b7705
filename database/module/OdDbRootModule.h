// OdDbRootModuleObject: the root module "VU_RaRoot.dll", linked into the library and created
// through its entry function, never read from a file. The database module acquires it first
// at its start and releases it at its stop. Its start registers the classes that sit under
// the database (the undo controller interfaces, the base protocol extensions of the database,
// layer and layout records, the base host services) and starts the font services; its stop
// takes them down and frees the cached blocks of the geometry pools.
#pragma once
#include "runtime/OdRxModule.h"

class OdDbRootModuleObject : public OdRxModule
{
public:
  // Registers the classes; OdError eExtendedError at the first one that is registered already
  // (a second start without a stop), leaving the earlier steps done.
  void initApplication() override;
  // Unregisters them; OdError eNotInitializedYet at the first one that is not registered.
  void uninitApplication() override;

private:
  // The font stop matching the font start this module ran, or null.
  void (*m_fontStop)() = nullptr;
  // The same for the graphics start.
  void (*m_graphicsStop)() = nullptr;
  // Actions handed over while the module runs (odDbRunAtRootModuleStop), run at its stop.
  void (*m_stopActions[4])() = {};
  friend bool odDbRunAtRootModuleStop(void (*action)());
};

// The name under which the root module is asked for.
extern const OdChar* const kOdDbRootModuleName;

// The module's entry function: a new module object of that name (count 0), or null when no
// memory is left.
OdRxModule* odDbRootModuleEntry(const OdString& moduleName);

// Loads the root module through the module linker when it is not loaded (which runs its start)
// and adds one reference to it. Returns the module.
OdRxModule* oddbAcquireRootModule();
// Releases one reference; the last one unloads the module through the linker (which runs its
// stop) and answers 0, otherwise the count left. OdError eNotInitializedYet when no root module
// is loaded.
OdInt32 oddbReleaseRootModule();
// The root module from the start of its initialisation to the end of its stop, or null.
OdRxModule* odDbRootModule();

// The font services sit above the database: the kit hands the root module their start and stop
// (the font classes, "TT_FONT_ENGINE", the font table and the "OdDbFontServices" service), which
// its own start and stop then run. Null hooks (the default): the root module starts no fonts.
typedef void (*OdDbRootModuleHook)();
void odDbSetRootModuleFontHooks(OdDbRootModuleHook start, OdDbRootModuleHook stop);
// The default graphics context sits above the database too: the kit hands the root module the
// start and stop of its class (`OdGiDefaultContext`), run before the root module's own classes
// and after their removal. Null hooks (the default): the class is not registered.
void odDbSetRootModuleGraphicsHooks(OdDbRootModuleHook start, OdDbRootModuleHook stop);
// Runs the action once at the root module's stop, before its classes go (the explode
// collector keeps the graphics-interface module it loads on first use until then). False,
// and nothing kept, without a running root module or when four actions are held already.
bool odDbRunAtRootModuleStop(OdDbRootModuleHook action);
