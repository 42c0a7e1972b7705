// OdDbRootModuleObject: the start and stop of the root module, and its acquisition.
#include "database/module/OdDbRootModule.h"

#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/module/OdDbUndoController.h"
#include "geometry/OdGeImplPool.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

// Starts and stops the root module and counts its users. oddbAcquireRootModule has the linker
// create the module through odDbRootModuleEntry, which runs initApplication, and then adds a
// reference; oddbReleaseRootModule drops one and unloads at zero, which runs uninitApplication.
// Both work on s_pRootModule, which the start sets and the stop clears. Font and graphics hooks
// have to be installed before the module is loaded, because the start is where they are read.
const OdChar* const kOdDbRootModuleName = OD_T("VU_RaRoot.dll");

namespace
{
OdRxModule* s_pRootModule = nullptr;
OdDbRootModuleHook s_fontStart = nullptr;
OdDbRootModuleHook s_fontStop = nullptr;
OdDbRootModuleHook s_graphicsStart = nullptr;
OdDbRootModuleHook s_graphicsStop = nullptr;
}  // namespace

void odDbSetRootModuleFontHooks(OdDbRootModuleHook start, OdDbRootModuleHook stop)
{
  s_fontStart = start;
  s_fontStop = stop;
}

void odDbSetRootModuleGraphicsHooks(OdDbRootModuleHook start, OdDbRootModuleHook stop)
{
  s_graphicsStart = start;
  s_graphicsStop = stop;
}

OdRxModule* odDbRootModule() { return s_pRootModule; }

bool odDbRunAtRootModuleStop(OdDbRootModuleHook action)
{
  OdDbRootModuleObject* module = static_cast<OdDbRootModuleObject*>(s_pRootModule);
  if (!module || !action) return false;
  for (auto& slot : module->m_stopActions)
    if (!slot) {
      slot = action;
      return true;
    }
  return false;
}

OdRxModule* odDbRootModuleEntry(const OdString& moduleName)
{
  // The module's allocation gives null when no memory is left.
  return OdRxStaticModule<OdDbRootModuleObject>::createModule(moduleName);
}

void OdDbRootModuleObject::initApplication()
{
  // Set before the hooks run, so that code called from them already finds the module and can hand
  // over stop actions.
  s_pRootModule = this;
  // The registry must exist: the kit runs (OdError eNotInitializedYet otherwise).
  odRuntimeRegistry();
  if (s_fontStart) {
    s_fontStart();
    // Taken after the start has returned: a start that throws leaves no stop to run, and hooks
    // exchanged later do not change the stop this module will use.
    m_fontStop = s_fontStop;
  }
  if (s_graphicsStart) {
    s_graphicsStart();
    m_graphicsStop = s_graphicsStop;
  }
  OdDbUndoControllerRecord::rxInit();
  OdDbUndoController::rxInit();
  OdDbBaseDatabasePE::rxInit();
  OdDbBaseHostAppServices::rxInit();
  OdDbBaseLayerPE::rxInit();
  OdDbBaseLayoutPE::rxInit();
}

void OdDbRootModuleObject::uninitApplication()
{
  for (auto& slot : m_stopActions)
    if (slot) {
      void (*action)() = slot;
      // Emptied before the call, so an action that throws is not run again by a second stop.
      slot = nullptr;
      action();
    }
  if (m_fontStop) {
    void (*stop)() = m_fontStop;
    m_fontStop = nullptr;
    stop();
  }
  OdDbBaseHostAppServices::rxUninit();
  OdDbBaseDatabasePE::rxUninit();
  OdDbBaseLayerPE::rxUninit();
  OdDbBaseLayoutPE::rxUninit();
  OdDbUndoController::rxUninit();
  OdDbUndoControllerRecord::rxUninit();
  // The graphics stop waits until the classes above are gone, mirroring the start, where graphics
  // came before them.
  if (m_graphicsStop) {
    void (*stop)() = m_graphicsStop;
    m_graphicsStop = nullptr;
    stop();
  }
  odGeImplPoolsPurge();
  if (s_pRootModule == this) s_pRootModule = nullptr;
}

OdRxModule* oddbAcquireRootModule()
{
  if (!s_pRootModule) {
    OdRxModule* module = nullptr;
    try {
      module = odRuntimeLoadOrCreateModule(OdString(kOdDbRootModuleName), odDbRootModuleEntry);
    } catch (...) {
      // A start that failed part-way: the linker has deleted the module object.
      s_pRootModule = nullptr;
      throw;
    }
    if (!module) throw OdError(eOutOfMemory);
    s_pRootModule = module;
  }
  // The first caller is counted too, since a new module has count 0: two acquisitions give 2, the
  // first release answers 1, and the second reaches 0 and unloads.
  s_pRootModule->addRef();
  return s_pRootModule;
}

OdInt32 oddbReleaseRootModule()
{
  if (!s_pRootModule) throw OdError(eNotInitializedYet);
  OdRxModule* module = s_pRootModule;
  module->release();
  // Reading the count after release() relies on the module object surviving a count of 0; it is
  // the linker that deletes it, on unloading.
  const OdInt32 left = module->numRefs();
  if (left != 0) return left;
  // The linker deletes the module object even when its stop fails part-way.
  if (odRuntimeLinker()->unloadModuleByName(module->moduleName()) && s_pRootModule == module) s_pRootModule = nullptr;
  return 0;
}
