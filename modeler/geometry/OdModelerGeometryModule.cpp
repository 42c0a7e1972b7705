// The module "ModelerGeometry".
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "modeler/geometry/OdAcisModelerCreator.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
const OdChar kServiceName[] = u"OdModelerGeometryCreator";

class OdModelerGeometryModule : public OdRxModule
{
public:
  void initApplication() override
  {
    OdAcisModelerCreator::rxInit();
    OdRxDictionaryPtr services = odRuntimeServiceDictionary();
    if (!services.isNull()) services->insertOrReplace(OdString(kServiceName), OdAcisModelerCreator::desc());
  }

  void uninitApplication() override
  {
    OdRxDictionaryPtr services = odRuntimeServiceDictionary();
    if (!services.isNull()) services->eraseByKey(OdString(kServiceName));
    OdAcisModelerCreator::rxUninit();
  }
};
}  // namespace

OdRxModule* odModelerGeometryModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdModelerGeometryModule>::createModule(moduleName);
}
