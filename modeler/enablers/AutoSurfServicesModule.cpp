// The module "AutoSurfServices".
#include "modeler/enablers/AutoSurfServicesModule.h"
#include "modeler/enablers/OdAsSurfBody.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
class AutoSurfServicesModule : public OdRxModule
{
public:
  // 312 when the class is registered already.
  void initApplication() override { OdAsSurfBody::rxInit(); }
  // 254 when it is not.
  void uninitApplication() override { OdAsSurfBody::rxUninit(); }
};
}  // namespace

OdRxModule* odAutoSurfServicesModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<AutoSurfServicesModule>::createModule(moduleName);
}
