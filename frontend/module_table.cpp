// The front end's static module table.
#include "frontend/module_table.h"

#include "commands/db/DbCommandsModule.h"
#include "commands/excustobjs/ExCustObjsModule.h"
#include "commands/modeler/ModlerCommandsModule.h"
#include "database/entities/ole/handler/OdOleItemHandlerModule.h"
#include "database/filing/OdBagFilerModule.h"
#include "frontend/ExRasterModule.h"
#include "graphics/devices/bitmap/BitmapModule.h"
#include "graphics/devices/gdi/WinGDIModule.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "import/dwf/DwfImportModule.h"
#include "modeler/dimblock/OdRecomputeDimBlockModule.h"
#include "modeler/enablers/AutoSurfServicesModule.h"
#include "modeler/enablers/OdIdViewObjModule.h"
#include "modeler/geometry/OdModelerGeometryModule.h"

namespace
{
// Pairs the name a module is asked for with the function that makes it, so that the kit can load
// modules built into the program. The name is the whole text, including the ".txv" some rows
// carry: frontend_touch_optional_modules, for one, asks for "RecomputeDimBlock" just as it is
// spelled here. The row of nulls marks the end and has to stay last, because the table is handed
// out without a count.
const OdStaticModuleEntry kModules[] = {
    {u"AutoSurfServices", odAutoSurfServicesModuleEntry},
    {u"DbCommands", odDbCommandsModuleEntry},
    {u"OdOleItemHandler", odOleItemHandlerModuleEntry},
    {u"WinGDI.txv", odWinGdiModuleEntry},
    {u"WinBitmap.txv", odBitmapModuleEntry},
    {u"RxRasterServices", exRasterModuleEntry},
    {u"TD_Dwf7Import", odDwfImportModuleEntry},
    {u"ModelerGeometry", odModelerGeometryModuleEntry},
    {u"RasterProcessor", odRasterProcessorModuleEntry},
    {u"RecomputeDimBlock", odRecomputeDimBlockModuleEntry},
    {u"OdBagFiler", odBagFilerModuleEntry},
    {u"AcIdViewObj", odIdViewObjModuleEntry},
    {u"ModlerCommandsModule", odModlerCommandsModuleEntry},
    {u"ExCustObjs", odExCustObjsModuleEntry},
    {nullptr, nullptr},
};
}  // namespace

// FrontEndKit passes this pointer to the runtime before starting it and takes it back in its
// destructor. The array is static, so the pointer stays valid throughout and the caller frees
// nothing.
const OdStaticModuleEntry* frontend_static_modules()
{
  return kModules;
}
