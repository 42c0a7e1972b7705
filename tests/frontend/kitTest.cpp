// The kit's start and stop: the database module's start acquires the root module, which
// starts the font services; the stop takes them down again.
#include "frontend/kit.h"

#include <gtest/gtest.h>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/module/OdDbRootModule.h"
#include "database/module/OdDbUndoController.h"
#include "fonts/services/OdDbFontServices.h"
#include "fonts/shx/OdShxBigFont.h"
#include "fonts/shx/OdShxFont.h"
#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// The classes of the root module and of the font services it starts.
OdRxClass* (*const kKitRootClasses[])() = {
    OdDbUndoControllerRecord::desc, OdDbUndoController::desc, OdDbBaseDatabasePE::desc,
    OdDbBaseHostAppServices::desc, OdDbBaseLayerPE::desc,     OdDbBaseLayoutPE::desc,
    OdShxFont::desc,                OdShxBigFont::desc,       OdTrueTypeEngineWin::desc,
    OdDbFontServices::desc,
};
}  // namespace

TEST(FrontEndKit, TheRootModuleStartsTheFontServicesWithTheKit)
{
  OdRxObject* engine = nullptr;
  {
    FrontEndKit kit;
    OdRxModule* root = odDbRootModule();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(OdString(kOdDbRootModuleName), root->moduleName());
    // The database module's reference, and one for each class of the database module whose
    // parent is a root module class (the host services).
    EXPECT_LE(2, root->numRefs());
    for (auto desc : kKitRootClasses) EXPECT_NE(nullptr, desc());
    OdRxObjectPtr found = odRuntimeRegistry()->valueByKey(OdString(OD_T("TT_FONT_ENGINE")));
    ASSERT_FALSE(found.isNull());
    engine = found.get();
    // The engine is static: references change nothing.
    const OdInt32 refs = engine->numRefs();
    engine->addRef();
    EXPECT_EQ(refs, engine->numRefs());
    engine->release();
    OdRxObjectPtr service = odRuntimeRegistry()->valueByKey(odFontServicesKey());
    EXPECT_FALSE(OdDbFontServices::castFrom(service.get()).isNull());
  }
  EXPECT_EQ(nullptr, odDbRootModule());
  for (auto desc : kKitRootClasses) EXPECT_EQ(nullptr, desc());

  // A second kit starts them again around the same engine.
  FrontEndKit again;
  ASSERT_NE(nullptr, odDbRootModule());
  EXPECT_EQ(engine, odRuntimeRegistry()->valueByKey(OdString(OD_T("TT_FONT_ENGINE"))).get());
  EXPECT_TRUE(odRuntimeRegistry()->containsKey(odFontServicesKey()));
}

// Acquired on its own, with the kit's font start and stop, the root module puts the TrueType
// engine and the font services into the registry, and its release takes them out again.
TEST(FrontEndKit, TheRootModulePutsUpAndTakesDownTheFontServices)
{
  OdStaticRxObject<ExSystemServices> system;
  ASSERT_TRUE(odRuntimeStart(&system));
  odDbSetRootModuleFontHooks(odFontsModuleStart, odFontsModuleStop);
  const OdString engineKey(OD_T("TT_FONT_ENGINE"));
  oddbAcquireRootModule();
  EXPECT_TRUE(odRuntimeRegistry()->containsKey(engineKey));
  EXPECT_TRUE(odRuntimeRegistry()->containsKey(odFontServicesKey()));
  for (auto desc : kKitRootClasses) EXPECT_NE(nullptr, desc());
  EXPECT_EQ(0, oddbReleaseRootModule());
  EXPECT_FALSE(odRuntimeRegistry()->containsKey(engineKey));
  EXPECT_FALSE(odRuntimeRegistry()->containsKey(odFontServicesKey()));
  for (auto desc : kKitRootClasses) EXPECT_EQ(nullptr, desc());
  odDbSetRootModuleFontHooks(nullptr, nullptr);
  odRuntimeStop();
}
