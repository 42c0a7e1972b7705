// The front end's static module table.
#include "frontend/module_table.h"

#include "database/filers/OdBagFilerModule.h"

namespace
{
const OdStaticModuleEntry kModules[] = {
    {u"OdBagFiler", odBagFilerModuleEntry},
    {nullptr, nullptr},
};
}  // namespace

const OdStaticModuleEntry* frontend_static_modules()
{
  return kModules;
}
