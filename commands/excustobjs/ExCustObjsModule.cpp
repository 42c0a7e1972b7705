// ExCustObjsModule: the start and stop of the sample and debug module.
#include "commands/excustobjs/ExCustObjsModule.h"

#include "commands/excustobjs/ExCustEntity.h"
#include "commands/excustobjs/ExCustObject.h"
#include "commands/excustobjs/ExCustObjsClasses.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "commands/excustobjs/ExSphere.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/edit/OdEdCommandStack.h"

const OdChar kExCustObjsAppName[] = u"ExCustObjs|Description: Vidizu Run-time Extension Example";

namespace
{
struct CommandRow
{
  const OdChar* group;
  const OdChar* name;
  OdEdCommandFunction function;
};

const CommandRow kCommands[] = {
#define EXCUST_COMMAND(group, name) {group, u## #name, exCustCmd##name},
#include "commands/excustobjs/ExCustObjsCommands.def"
};
const int kCommandCount = int(sizeof(kCommands) / sizeof(kCommands[0]));

void removeCommands(OdEdCommandStack* stack, int count)
{
  if (!stack) return;
  for (int i = 0; i < count; ++i) stack->removeCommand(OdString(kCommands[i].group), OdString(kCommands[i].name));
}
}  // namespace

int exCustObjsCommandCount() { return kCommandCount; }
const OdChar* exCustObjsCommandGroup(int index) { return index >= 0 && index < kCommandCount ? kCommands[index].group : nullptr; }
const OdChar* exCustObjsCommandName(int index) { return index >= 0 && index < kCommandCount ? kCommands[index].name : nullptr; }

void exCustRegen(OdEdCommandContext* context)
{
  OdEdCommandStackPtr stack = odedCommandStack();
  if (!stack.isNull() && !stack->lookupCommand(OdString(u"REGEN"), 3).isNull())
    stack->executeCommand(OdString(u"REGEN"), context, 3);
}

void exCustRegisterClasses()
{
  ExCustObject::rxInit();
  try {
    ExCustEntity::rxInit();
    try {
      ExSphere::rxInit();
    } catch (const OdError&) {
      ExCustEntity::rxUninit();
      throw;
    }
  } catch (const OdError&) {
    ExCustObject::rxUninit();
    throw;
  }
}

void exCustUnregisterClasses()
{
  ExSphere::rxUninit();
  ExCustEntity::rxUninit();
  ExCustObject::rxUninit();
}

OdRxModule* odExCustObjsModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<ExCustObjsModule>::createModule(moduleName);
}

ExCustObjsModule::ExCustObjsModule() = default;
ExCustObjsModule::~ExCustObjsModule() = default;

void ExCustObjsModule::initApplication()
{
  OdEdCommandStackPtr stack = odedCommandStack();
  // Without a command stack (a kit started without the editor's registry) only the classes come.
  // The ERASE this module's own stands in for, looked up before the module adds its own.
  exCustKeepReplacedErase(stack.isNull() ? nullptr : stack->lookupCommand(OdString(u"ERASE"), 3).get());
  int added = 0;
  try {
    for (; stack.get() && added < kCommandCount; ++added) {
      const CommandRow& row = kCommands[added];
      stack->addCommand(OdString(row.group), OdString(row.name), OdString(row.name), 0, row.function);
    }
    exCustRegisterClasses();
  } catch (const OdError&) {
    // The linker destroys a module whose start failed: none of its commands may stay behind.
    removeCommands(stack.get(), added);
    exCustKeepReplacedErase(nullptr);
    throw;
  }
}

void ExCustObjsModule::uninitApplication()
{
  exCustKeepReplacedErase(nullptr);
  OdEdCommandStackPtr stack = odedCommandStack();
  removeCommands(stack.get(), kCommandCount);
  exCustUnregisterClasses();
  exCustDetachTracers();
}
