// The static module table and its lookup.
#include "runtime/OdStaticModuleTable.h"

#define KIT_STATIC_MODULE(name, entry) {name, entry},
// Each row of the .def file expands to a name and entry pair; the null row ends the search loop.
const OdStaticModuleEntry g_odStaticModuleTable[] = {
#include "runtime/OdStaticModuleTable.def"
    {nullptr, nullptr}};
#undef KIT_STATIC_MODULE

static const OdStaticModuleEntry* s_table = nullptr;

void odRuntimeSetStaticModules(const OdStaticModuleEntry* table)
{
  // Only the pointer is kept, so the table must outlive its use.
  s_table = table;
}

const OdStaticModuleEntry* odRuntimeStaticModules()
{
  return s_table;
}

OdRxModule* odFindStaticModule(const OdString& moduleFileName)
{
  if (!s_table) return nullptr;
  for (const OdStaticModuleEntry* e = s_table; e->name; ++e) {
    OdString name(e->name);
    // An entry "Abc" answers to "Abc" and "Abc.tx"; the module receives the spelling asked for.
    if (moduleFileName == name || moduleFileName == name + OD_T(".tx")) return e->entryPoint(moduleFileName);
  }
  return nullptr;
}
