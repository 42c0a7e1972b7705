// The module "ModlerCommandsModule".
#include "commands/modeler/ModlerCommandsModule.h"
#include <vector>
#include "commands/modeler/AcisInCommand.h"
#include "commands/modeler/BooleanCommands.h"
#include "commands/modeler/PropertiesCommand.h"
#include "commands/modeler/RegionCommand.h"
#include "commands/modeler/SolidCommands.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdCommandStack.h"

namespace
{
class ModlerCommandsModule : public OdRxModule
{
public:
  // In registration order; a command registered already raises 27 (duplicate key) from the
  // command stack, and those registered before it stay.
  void initApplication() override
  {
    for (OdEdCommand* command : commands()) odedCommandStack()->addCommand(command);
  }
  // Each once, by its group and name.
  void uninitApplication() override
  {
    const std::vector<OdEdCommand*> removal = {&m_acisIn,  &m_properties, &m_region,        &m_solidEdit, &m_imprint,
                                               &m_extrude, &m_intersect,  &m_intersectSurf, &m_subtract,  &m_union};
    for (OdEdCommand* command : removal) odedCommandStack()->removeCommand(command->groupName(), command->globalName());
  }

private:
  std::vector<OdEdCommand*> commands()
  {
    return {&m_union,   &m_subtract,  &m_intersect, &m_intersectSurf, &m_extrude,
            &m_imprint, &m_solidEdit, &m_region,    &m_properties,    &m_acisIn};
  }
  // The stack holds them by pointer while registered.
  OdStaticRxObject<PropertiesCommand> m_properties;
  OdStaticRxObject<AcisInCommand> m_acisIn;
  OdStaticRxObject<UnionCommand> m_union;
  OdStaticRxObject<SubtractCommand> m_subtract;
  OdStaticRxObject<IntersectCommand> m_intersect;
  OdStaticRxObject<IntersectSurfCommand> m_intersectSurf;
  OdStaticRxObject<ExtrudeCommand> m_extrude;
  OdStaticRxObject<ImprintCommand> m_imprint;
  OdStaticRxObject<SolidEditCommand> m_solidEdit;
  OdStaticRxObject<RegionCommand> m_region;
};
}  // namespace

OdRxModule* odModlerCommandsModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<ModlerCommandsModule>::createModule(moduleName);
}
