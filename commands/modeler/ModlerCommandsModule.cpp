// The module "ModlerCommandsModule".
#include "commands/modeler/ModlerCommandsModule.h"
#include "commands/modeler/RegionCommand.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdCommandStack.h"

namespace
{
class ModlerCommandsModule : public OdRxModule
{
public:
  // A command registered already raises 27 (duplicate key) from the command stack.
  void initApplication() override { odedCommandStack()->addCommand(&m_region); }
  void uninitApplication() override
  {
    odedCommandStack()->removeCommand(m_region.groupName(), m_region.globalName());
  }

private:
  OdStaticRxObject<RegionCommand> m_region;  // the stack holds it by pointer while registered
};
}  // namespace

OdRxModule* odModlerCommandsModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<ModlerCommandsModule>::createModule(moduleName);
}
