// ExRasterModule: the host's raster services module.
#include "frontend/ExRasterModule.h"

#include "runtime/OdRxStaticModule.h"

OdRxObjectPtr ExRasterModule::loadRasterImage(const OdString&)
{
  return OdRxObjectPtr();
}

OdRxObjectPtr ExRasterModule::loadRasterImage(OdStreamBuf*)
{
  return OdRxObjectPtr();
}

bool ExRasterModule::convertRasterImage(const OdGiRasterImage*, int, OdStreamBuf*)
{
  return false;
}

OdRxModule* exRasterModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<ExRasterModule>::createModule(moduleName);
}
