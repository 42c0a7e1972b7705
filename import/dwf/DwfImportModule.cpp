// The module object of the DWF import.
#include "import/dwf/DwfImportModule.h"

#include <new>

#include "import/dwf/DwfImporter.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

namespace {
class Dwf7ImportModule : public OdDwfImportModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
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
  OdDwfImportModule* dwf = dynamic_cast<OdDwfImportModule*>(module.get());
  return dwf ? dwf->createImporter() : OdDwfImportPtr();
}
