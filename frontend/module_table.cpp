// The front end's static module table.
#include "frontend/module_table.h"

#include "commands/excustobjs/ExCustObjsModule.h"
#include "database/filing/OdBagFilerModule.h"
#include "frontend/ExRasterModule.h"
#include "graphics/devices/bitmap/BitmapModule.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "import/dwf/DwfImportModule.h"
#include "modeler/dimblock/OdRecomputeDimBlockModule.h"
#include "modeler/geometry/OdModelerGeometryModule.h"

namespace
{
const OdStaticModuleEntry kModules[] = {
    {u"WinBitmap.txv", odBitmapModuleEntry},
    {u"RxRasterServices", exRasterModuleEntry},
    {u"TD_Dwf7Import", odDwfImportModuleEntry},
    {u"ModelerGeometry", odModelerGeometryModuleEntry},
    {u"RasterProcessor", odRasterProcessorModuleEntry},
    {u"RecomputeDimBlock", odRecomputeDimBlockModuleEntry},
    {u"OdBagFiler", odBagFilerModuleEntry},
    {u"ExCustObjs", odExCustObjsModuleEntry},
    {nullptr, nullptr},
};
}  // namespace

const OdStaticModuleEntry* frontend_static_modules()
{
  return kModules;
}
