// The root module: its acquisition and release, its start and stop with the database module,
// the classes it registers and the base protocol extensions found through them.
#include "database/module/OdDbRootModule.h"

#include <gtest/gtest.h>
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdDbDatabasePE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/module/OdDbUndoController.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "geometry/OdGeImplPool.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
// The classes the root module registers, by name and descriptor.
struct RootClass
{
  const OdChar* name;
  OdRxClass* (*desc)();
};
const RootClass kRootClasses[] = {
    {OD_T("OdDbUndoControllerRecord"), OdDbUndoControllerRecord::desc},
    {OD_T("OdDbUndoController"), OdDbUndoController::desc},
    {OD_T("OdDbBaseDatabasePE"), OdDbBaseDatabasePE::desc},
    {OD_T("OdDbBaseHostAppServices"), OdDbBaseHostAppServices::desc},
    {OD_T("OdDbBaseLayerPE"), OdDbBaseLayerPE::desc},
    {OD_T("OdDbBaseLayoutPE"), OdDbBaseLayoutPE::desc},
};

void expectRootClasses(bool registered)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  for (const RootClass& c : kRootClasses) {
    EXPECT_EQ(registered, classes->containsKey(OdString(c.name))) << OdString(c.name).ansiChars();
    EXPECT_EQ(registered, c.desc() != nullptr) << OdString(c.name).ansiChars();
  }
}

bool rootLoaded() { return !odRuntimeLinker()->findModule(OdString(kOdDbRootModuleName)).isNull(); }

// Counts the runs of the font start and stop the root module is handed.
int s_fontStarts = 0;
int s_fontStops = 0;
void countFontStart() { ++s_fontStarts; }
void countFontStop() { ++s_fontStops; }

struct PoolTag
{
};
}  // namespace

class RootModuleTest : public DbRuntimeTest
{
protected:
  void SetUp() override
  {
    DbRuntimeTest::SetUp();
    s_fontStarts = s_fontStops = 0;
    odDbSetRootModuleFontHooks(countFontStart, countFontStop);
  }
  void TearDown() override
  {
    // A test that failed part-way leaves the module loaded.
    while (odDbRootModule() && odDbRootModule()->numRefs() > 0) oddbReleaseRootModule();
    odDbSetRootModuleFontHooks(nullptr, nullptr);
    DbRuntimeTest::TearDown();
  }
};

TEST_F(RootModuleTest, AcquiredTwiceAndReleasedOnceItStaysLoaded)
{
  EXPECT_EQ(nullptr, odDbRootModule());
  OdRxModule* root = oddbAcquireRootModule();
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(root, odDbRootModule());
  EXPECT_EQ(OdString(kOdDbRootModuleName), root->moduleName());
  EXPECT_EQ(nullptr, root->moduleHandle());
  EXPECT_TRUE(rootLoaded());
  EXPECT_EQ(root, oddbAcquireRootModule());
  EXPECT_EQ(2, root->numRefs());
  EXPECT_EQ(1, s_fontStarts);
  expectRootClasses(true);

  EXPECT_EQ(1, oddbReleaseRootModule());
  EXPECT_TRUE(rootLoaded());
  EXPECT_EQ(0, s_fontStops);
  expectRootClasses(true);

  EXPECT_EQ(0, oddbReleaseRootModule());
  EXPECT_FALSE(rootLoaded());
  EXPECT_EQ(nullptr, odDbRootModule());
  EXPECT_EQ(1, s_fontStarts);
  EXPECT_EQ(1, s_fontStops);
  expectRootClasses(false);
}

TEST_F(RootModuleTest, ReleaseWithoutAModuleIsNotInitialized)
{
  EXPECT_EQ(eNotInitializedYet, codeOf([] { oddbReleaseRootModule(); }));
  oddbAcquireRootModule();
  oddbReleaseRootModule();
  EXPECT_EQ(eNotInitializedYet, codeOf([] { oddbReleaseRootModule(); }));
}

TEST_F(RootModuleTest, SecondStartAndStopWithoutStartGiveTheRegistrationCodes)
{
  OdRxModule* root = oddbAcquireRootModule();
  // A second start fails at its first registration and leaves the classes as they were.
  EXPECT_EQ(eExtendedError, codeOf([root] { root->initApplication(); }));
  expectRootClasses(true);
  EXPECT_EQ(0, oddbReleaseRootModule());
  expectRootClasses(false);

  // A stop without a start fails at its first removal.
  OdRxModule* loose = odDbRootModuleEntry(OdString(kOdDbRootModuleName));
  ASSERT_NE(nullptr, loose);
  EXPECT_EQ(0, loose->numRefs());
  EXPECT_EQ(eNotInitializedYet, codeOf([loose] { loose->uninitApplication(); }));
  loose->deleteModuleObject();
}

TEST_F(RootModuleTest, ItStartsAgainAfterAStop)
{
  oddbAcquireRootModule();
  oddbReleaseRootModule();
  OdRxModule* again = oddbAcquireRootModule();
  ASSERT_NE(nullptr, again);
  expectRootClasses(true);
  EXPECT_EQ(2, s_fontStarts);
  EXPECT_EQ(0, oddbReleaseRootModule());
  EXPECT_EQ(2, s_fontStops);
}

// The stop runs the font stop that matches the start, even when the kit's hooks changed since.
TEST_F(RootModuleTest, TheStopRunsTheFontStopOfItsStart)
{
  oddbAcquireRootModule();
  odDbSetRootModuleFontHooks(nullptr, nullptr);
  oddbReleaseRootModule();
  EXPECT_EQ(1, s_fontStops);

  oddbAcquireRootModule();
  odDbSetRootModuleFontHooks(countFontStart, countFontStop);
  oddbReleaseRootModule();
  EXPECT_EQ(1, s_fontStarts);
  EXPECT_EQ(1, s_fontStops);
}

TEST_F(RootModuleTest, TheStopFreesTheCachedBlocksOfTheGeometryPools)
{
  OdGeImplPool& pool = odGeImplPoolOf<PoolTag>();
  oddbAcquireRootModule();
  pool.release(pool.allocate(32));
  EXPECT_EQ(1, pool.freeCount());
  oddbReleaseRootModule();
  EXPECT_EQ(0, pool.freeCount());
}

// The class query of the base host services: the object itself for its own class, else an
// extension attached to its class, else its parent's answer.
TEST_F(RootModuleTest, TheBaseHostServicesAnswerTheClassQuery)
{
  oddbAcquireRootModule();
  {
    OdStaticRxObject<OdDbHostAppServices2> host;
    EXPECT_EQ(&host, OdDbBaseHostAppServices::castFrom(&host).get());
    EXPECT_TRUE(OdDbBaseDatabasePE::castFrom(&host).isNull());
    OdStaticRxObject<OdDbBaseLayerPEImpl> extension;
    OdDbBaseHostAppServices::desc()->attachExtension(OdDbBaseLayerPE::desc(), &extension);
    EXPECT_EQ(&extension, OdDbBaseLayerPE::castFrom(&host).get());
    OdDbBaseHostAppServices::desc()->detachExtension(OdDbBaseLayerPE::desc());
    EXPECT_TRUE(OdDbBaseLayerPE::castFrom(&host).isNull());
  }
  oddbReleaseRootModule();
}

// Started by the database module: its start acquires the root module, which registers the
// extension classes; the database, layer record and layout then find their extensions.
TEST_F(DbModuleTest, TheDatabaseModuleStartsAndStopsTheRootModule)
{
  ASSERT_NE(nullptr, odDbRootModule());
  EXPECT_EQ(1, odDbRootModule()->numRefs());
  EXPECT_TRUE(rootLoaded());
  expectRootClasses(true);

  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbBaseDatabasePEPtr databasePE = OdDbBaseDatabasePE::castFrom(db.get());
  ASSERT_FALSE(databasePE.isNull());
  EXPECT_TRUE(databasePE->getFilename(db.get()).isEmpty());

  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OD_T("Walls"));
  OdDbBaseLayerPEPtr layerPE = OdDbBaseLayerPE::castFrom(layer.get());
  ASSERT_FALSE(layerPE.isNull());
  EXPECT_EQ(OdString(OD_T("Walls")), layerPE->getName(layer.get()));
  EXPECT_FALSE(layerPE->isOff(layer.get()));
  layerPE->setIsOff(layer.get(), true);
  EXPECT_TRUE(layer->isOff());
  EXPECT_TRUE(layerPE->isOff(layer.get()));

  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(OD_T("Sheet 1"));
  OdDbBaseLayoutPEPtr layoutPE = OdDbBaseLayoutPE::castFrom(layout.get());
  ASSERT_FALSE(layoutPE.isNull());
  EXPECT_EQ(OdString(OD_T("Sheet 1")), layoutPE->getName(layout.get()));
  // Each extension refuses an object of another class.
  EXPECT_THROW(layerPE->getName(layout.get()), OdError);

  databasePE.release();
  layerPE.release();
  layoutPE.release();
  db.release();
  stopModule();
  EXPECT_EQ(nullptr, odDbRootModule());
  EXPECT_FALSE(rootLoaded());
  expectRootClasses(false);
  EXPECT_TRUE(OdDbBaseLayerPE::castFrom(layer.get()).isNull());
  EXPECT_TRUE(OdDbBaseLayoutPE::castFrom(layout.get()).isNull());
}

// The database module's start holds the graphics-interface module too, so the conveyor classes
// are there while it runs; a second start takes no second reference, and the stop gives its
// one back, which unloads the module.
TEST_F(DbModuleTest, TheDatabaseModuleHoldsTheGraphicsModule)
{
  ASSERT_NE(nullptr, odGiModule());
  EXPECT_EQ(1, odGiModule()->numRefs());
  EXPECT_NE(nullptr, OdGiXform::desc());
  EXPECT_EQ(eExtendedError, codeOf([this] { module().initApplication(); }));
  EXPECT_EQ(1, odGiModule()->numRefs());
  stopModule();
  EXPECT_EQ(nullptr, odGiModule());
  EXPECT_EQ(nullptr, OdGiXform::desc());
}

// A second start of the database module takes no second reference, so one stop unloads the
// root module.
TEST_F(DbModuleTest, ASecondDatabaseModuleStartTakesNoSecondReference)
{
  EXPECT_EQ(eExtendedError, codeOf([this] { module().initApplication(); }));
  EXPECT_EQ(1, odDbRootModule()->numRefs());
  stopModule();
  EXPECT_EQ(nullptr, odDbRootModule());
}
