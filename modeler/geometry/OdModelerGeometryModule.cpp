// The module "ModelerGeometry".
#include "modeler/geometry/OdModelerGeometryModule.h"
#include <new>
#include "geometry/OdGeInterval.h"
#include "modeler/geometry/OdModelerGeometryCreatorImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
const OdChar kServiceName[] = u"OdModelerGeometryCreator";

// The one record of the process: no lock, the system runs its modeler work on one thread.
ModelerRenderSettings g_renderSettings;
}  // namespace

void ModelerModule::initApplication()
{
  OdModelerGeometryCreatorImpl::rxInit();
  OdModelerGeometryCreatorABImpl::rxInit();
  // The class itself, not an instance: each caller makes the creator it uses.
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  if (!services.isNull()) services->insertOrReplace(OdString(kServiceName), OdModelerGeometryCreatorABImpl::desc());
}

void ModelerModule::uninitApplication()
{
  OdModelerGeometryCreatorABImpl::rxUninit();
  OdModelerGeometryCreatorImpl::rxUninit();
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  if (!services.isNull()) services->eraseByKey(OdString(kServiceName));
}

OdResult ModelerModule::setRenderSettings(const ModelerRenderSettings* settings)
{
  if (settings) g_renderSettings = *settings;
  return eOk;
}

void ModelerModule::getRenderSettings(ModelerRenderSettings* settings) const
{
  if (settings) *settings = g_renderSettings;
}

ModelerRenderSettings& odModelerRenderSettings() { return g_renderSettings; }

OdGeInterval* ModelerModule::createDefaultInterval() const { return new (std::nothrow) OdGeInterval(1e-12); }

OdRxModule* odModelerGeometryModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<ModelerModule>::createModule(moduleName);
}
