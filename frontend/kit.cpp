// The kit's start and stop for one call of the front end.
#include "frontend/kit.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/module/OdDbRootModule.h"
#include "database/module/OdDwgModule.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "fonts/services/OdDbFontServices.h"
#include "frontend/module_table.h"
#include "graphics/gi/OdGiInterfaces.h"
#include "graphics/gsdb/MemoryGsView.h"
#include "graphics/gsdb/OdGiDefaultContext.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticModuleTable.h"
#include "runtime/crypt/OdWinNTCrypt.h"

FrontEndKit::FrontEndKit()
{
  // The database module is made by its own entry function (it has no row in the table);
  // the database class and the DWG and DXF filers' places are installed first so that its
  // start registers the database, DWG stream and DXF filer classes.
  odRuntimeSetStaticModules(frontend_static_modules());
  odRuntimeStart(&m_system);
  odDbCoreInit();
  odDwgFilersAttach();
  odDxfFilersAttach();
  // Text styles find and load their fonts through the font services: the root module, which
  // the database module's start acquires, starts them and its stop ends them.
  odDbSetRootModuleFontHooks(odFontsModuleStart, odFontsModuleStop);
  // It registers the default graphics context class the same way.
  odDbSetRootModuleGraphicsHooks(OdGiDefaultContext::rxInit, OdGiDefaultContext::rxUninit);
  // Selection through a viewport without a graphics view draws through a view made for it.
  odDbSetSelectionViewMaker(&odGsMakeSelectionView);
  odRuntimeLoadOrCreateModule(odDbDatabaseModuleName(), odDbModuleEntry);
  odDbCreateDatabaseModule();
  odGiInitializeInterfaces();
  if (!OdCrypt::desc()) {
    OdCrypt::rxInit();
    m_cryptBase = true;
  }
  if (!OdWinNTCrypt::desc()) {
    OdWinNTCrypt::rxInit();
    m_crypt = true;
  }
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  if (!services.isNull()) services->insertOrReplace(OdString(u"OdCrypt"), OdWinNTCrypt::desc());
}

FrontEndKit::~FrontEndKit()
{
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  if (!services.isNull()) services->eraseByKey(OdString(u"OdCrypt"));
  services.release();
  if (m_crypt) OdWinNTCrypt::rxUninit();
  if (m_cryptBase) OdCrypt::rxUninit();
  odGiUninitializeInterfaces();
  odDbStopKit();
  odDbSetRootModuleFontHooks(nullptr, nullptr);
  odDbSetRootModuleGraphicsHooks(nullptr, nullptr);
  odDbSetSelectionViewMaker(nullptr);
  odDbCoreUninit();
  odRuntimeSetStaticModules(nullptr);
}

void frontend_touch_optional_modules()
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  if (!linker) return;
  for (const char16_t* name : {u"RecomputeDimBlock", u"ExFieldEvaluator"}) {
    try {
      linker->acquireModule(OdString(name), true);
    } catch (const OdError&) {
    }
  }
}
