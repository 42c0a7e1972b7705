// The front end's static module table: the modules of this build that the kit may load by
// name, in the order of the full table (AutoSurfServices, ExCustObjs, DbCommands,
// OdOleItemHandler, WinGDI.txv, WinBitmap.txv, RxRasterServices, ModelerGeometry,
// TD_Dwf7Import, RasterProcessor, RecomputeDimBlock, OdBagFiler, AcIdViewObj,
// ModlerCommandsModule). A module gets its row when it exists; the rest are not found.
#pragma once
#include "runtime/OdStaticModuleTable.h"

const OdStaticModuleEntry* frontend_static_modules();
