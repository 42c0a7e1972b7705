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
#include "graphics/gsdb/OdGiDefaultContext.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdRxClass.h"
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

// A context over no database: only the default context's own answers.
class PlainContext : public OdGiDefaultContext
{
public:
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
};

// The graphics hooks of the kit, noting whether the root module's own classes were up when they
// ran.
bool s_undoUpAtGraphicsStart = false;
bool s_undoUpAtGraphicsStop = false;
void recordGraphicsStart()
{
  s_undoUpAtGraphicsStart = OdDbUndoControllerRecord::desc() != nullptr;
  OdGiDefaultContext::rxInit();
}
void recordGraphicsStop()
{
  s_undoUpAtGraphicsStop = OdDbUndoControllerRecord::desc() != nullptr;
  OdGiDefaultContext::rxUninit();
}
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

// The root module's start registers the default context class before its own classes and its
// stop removes it after them; a context answers the class query for it.
TEST(FrontEndKit, TheRootModuleRegistersTheDefaultContextFirstAndRemovesItLast)
{
  OdStaticRxObject<ExSystemServices> system;
  ASSERT_TRUE(odRuntimeStart(&system));
  odDbSetRootModuleGraphicsHooks(recordGraphicsStart, recordGraphicsStop);
  OdStaticRxObject<PlainContext> context;
  // Not registered: the class queries answer nothing.
  EXPECT_EQ(nullptr, OdGiDefaultContext::desc());
  EXPECT_EQ(nullptr, context.isA());
  EXPECT_TRUE(OdGiDefaultContext::castFrom(&context).isNull());
  EXPECT_EQ(nullptr, context.queryProtocol(nullptr));

  s_undoUpAtGraphicsStart = s_undoUpAtGraphicsStop = true;
  oddbAcquireRootModule();
  OdRxClass* cls = OdGiDefaultContext::desc();
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ(OdString(OD_T("OdGiDefaultContext")), cls->getClassName());
  EXPECT_FALSE(s_undoUpAtGraphicsStart);
  EXPECT_EQ(cls, context.isA());
  OdRxObject* own = context.queryProtocol(cls);
  EXPECT_EQ(static_cast<OdRxObject*>(&context), own);
  if (own) own->release();
  EXPECT_EQ(static_cast<OdGiDefaultContext*>(&context), OdGiDefaultContext::castFrom(&context).get());
  EXPECT_EQ(nullptr, context.queryProtocol(OdDbUndoController::desc()));

  EXPECT_EQ(0, oddbReleaseRootModule());
  EXPECT_FALSE(s_undoUpAtGraphicsStop);
  EXPECT_EQ(nullptr, OdGiDefaultContext::desc());
  EXPECT_EQ(nullptr, context.isA());
  odDbSetRootModuleGraphicsHooks(nullptr, nullptr);
  odRuntimeStop();
}

// With the kit, the default context class is up beside the graphics interfaces: a context is
// found as an OdGiContext and as an OdGiDefaultContext, and the kit's stop removes the class.
TEST(FrontEndKit, TheKitRegistersTheDefaultContextClass)
{
  {
    FrontEndKit kit;
    OdRxClass* cls = OdGiDefaultContext::desc();
    ASSERT_NE(nullptr, cls);
    EXPECT_EQ(OdString(OD_T("OdGiDefaultContext")), cls->getClassName());
    OdStaticRxObject<PlainContext> context;
    EXPECT_EQ(cls, context.isA());
    EXPECT_EQ(static_cast<OdGiContext*>(&context), OdGiContext::castFrom(&context).get());
    EXPECT_EQ(static_cast<OdGiDefaultContext*>(&context), OdGiDefaultContext::castFrom(&context).get());
  }
  EXPECT_EQ(nullptr, OdGiDefaultContext::desc());
}
