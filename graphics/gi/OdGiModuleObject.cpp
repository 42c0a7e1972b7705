// OdGiModuleObject: the graphics-interface module and its two holders' calls.
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiInterfaces.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
OdGiModuleObject* s_pModule = nullptr;   // the live module; the module manager owns it

OdRxModule* odGiModuleEntry(const OdString& name) { return OdRxStaticModule<OdGiModuleObject>::createModule(name); }
}  // namespace

void OdGiModuleObject::initApplication()
{
  s_pModule = this;
  try {
    odGiInitializeConveyorClasses();
  } catch (...) {
    // The module manager deletes a module whose start failed.
    s_pModule = nullptr;
    throw;
  }
  m_rasterProcessor = odRuntimeLinker()->acquireModule(OD_T("RasterProcessor"), true);
}

void OdGiModuleObject::uninitApplication()
{
  odGiUninitializeConveyorClasses();
  s_pModule = nullptr;
  m_rasterProcessor = OdRxModulePtr();
}

const OdChar* odGiModuleName() { return OD_T("VA_Vi.dll"); }

OdGiModuleObject* odGiModule() { return s_pModule; }

void odGiLoadModule()
{
  if (!s_pModule) odRuntimeLoadOrCreateModule(OdString(odGiModuleName()), &odGiModuleEntry);
  if (!s_pModule) throw OdError(eNotInitializedYet);
  s_pModule->addRef();
}

void odGiUnloadModule()
{
  if (!s_pModule) throw OdError(eNotInitializedYet);
  s_pModule->release();
  if (s_pModule->numRefs() != 0) return;
  const OdString name = s_pModule->moduleName();
  OdRxDynamicLinker* linker = odRuntimeLinker();
  linker->unloadModuleByName(name);
  // The module manager deletes the module even when its end failed half way.
  if (linker->findModule(odModuleFileName(name)).isNull()) s_pModule = nullptr;
}
