// The module object of the DWF import.
#include "import/dwf/DwfImportModule.h"

#include <new>

#include "import/dwf/DwfImportCommand.h"
#include "import/dwf/DwfImporter.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdCommandStack.h"

namespace {
// The module's one command, registered while the module is initialised.
OdStaticRxObject<DwfImportCommand> s_dwfInCommand;

class Dwf7ImportModule : public OdDwfImportModule
{
public:
  // A command of the same name already on the stack is left in place, so initialising twice does
  // not add a second one.
  void initApplication() override
  {
    OdEdCommandStackPtr stack = odedCommandStack();
    if (!stack.isNull() && stack->lookupCommand(s_dwfInCommand.globalName()).isNull()) stack->addCommand(&s_dwfInCommand);
  }
  void uninitApplication() override
  {
    OdEdCommandStackPtr stack = odedCommandStack();
    // Compares the object, not just the name: a dwfIn command that is not this module's own stays
    // on the stack.
    if (!stack.isNull() && stack->lookupCommand(s_dwfInCommand.globalName()).get() == &s_dwfInCommand)
      stack->removeCommand(&s_dwfInCommand);
  }
  // Turns an allocation failure into the null pointer that callers test for; other exceptions pass
  // through.
  OdDwfImportPtr createImporter() override
  {
    try {
      return DwfImporter::createObject();
    } catch (const std::bad_alloc&) {
      return OdDwfImportPtr();
    }
  }
};
}  // namespace

OdRxModule* odDwfImportModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<Dwf7ImportModule>::createModule(moduleName);
}

OdDwfImportPtr odDwfCreateImporter()
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  if (!linker) return OdDwfImportPtr();
  OdRxModulePtr module = linker->acquireModule(OD_T("TD_Dwf7Import"), true);
  // dynamic_cast of a null pointer is null, so a module that did not load and a module of another
  // class both end in the null return below.
  OdDwfImportModule* dwf = dynamic_cast<OdDwfImportModule*>(module.get());
  return dwf ? dwf->createImporter() : OdDwfImportPtr();
}
