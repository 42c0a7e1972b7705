// OdGiModuleObject: the graphics-interface module and its two holders' calls.
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiInterfaces.h"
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
  odRuntimeHoldModule([]() -> OdRxModule* { return s_pModule; }, OdString(odGiModuleName()), &odGiModuleEntry);
}

void odGiUnloadModule()
{
  if (odRuntimeReleaseModule(s_pModule)) s_pModule = nullptr;
}
