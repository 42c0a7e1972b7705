// The database module: start and stop sequences, standard names, the linker's entry.
#include "database/module/OdDwgModule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/entities/OdDbEntity.h"
#include "database/module/OdDbDefaultNames.h"
#include "database/module/OdDbModuleInterfaces.h"
#include "database/module/OdDbModuleSeams.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/services/OdApLongTransactionManager.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
bool registered(const OdChar* name)
{
  return odRuntimeClassDictionary()->containsKey(OdString(name));
}

void expectCode(OdResult code, void (*call)(OdDwgModule&), OdDwgModule& module)
{
  try {
    call(module);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(code, e.code());
  }
}

// Names of every kind the start registers: bases, class-map classes, module interfaces,
// filers and run-time classes.
const OdChar* const kRegisteredNames[] = {
    OD_T("AcDbEntity"), OD_T("AcDbCurve"), OD_T("AcDbVertex"), OD_T("AcDbSymbolTableRecord"),
    OD_T("AcDbText"), OD_T("AcDbLayout"), OD_T("AcDbDictionary"), OD_T("OdDbProxyExt"),
    OD_T("OdDbMatchProperties"), OD_T("OdDbDwgFiler"), OD_T("OdResBuf"), OD_T("OdEdColorTracker"),
    OD_T("OdDbDeepCloneFiler"), OD_T("OdDbWblockCloneFiler"), OD_T("OdDbObjectIterator"),
    OD_T("OdDbBlockTableIterator"), OD_T("OdBagFilerModule"), OD_T("OdCrypt"), OD_T("OdApLongTransactionManager"),
    OD_T("AcDbMTextAttributeObjectContextData")};
}  // namespace

TEST_F(DbModuleTest, StartFillsTheStandardNamesAndStopEmptiesThem)
{
  EXPECT_EQ(OdString(OD_T("ACAD")), OdDbDefaultNames::name(kOdDbNameAcad));
  EXPECT_EQ(OdString(OD_T("*Model_Space")), OdDbDefaultNames::name(kOdDbNameModelSpace));
  EXPECT_EQ(OdString(OD_T("ACAD_IMAGE_VARS")), OdDbDefaultNames::name(kOdDbNameImageVarsDict));
  EXPECT_EQ(OdString(OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION")),
            OdDbDefaultNames::name(kOdDbNameAnnotationScaleViews));
  EXPECT_EQ(&module(), odDbCurrentDatabaseModule());
  stopModule();
  for (int i = 0; i < kOdDbDefaultNameCount; ++i) EXPECT_TRUE(OdDbDefaultNames::name(OdDbDefaultName(i)).isEmpty()) << i;
  EXPECT_TRUE(OdDbDefaultNames::name(kOdDbDefaultNameCount).isEmpty());
  EXPECT_EQ(nullptr, odDbCurrentDatabaseModule());
}

TEST_F(DbModuleTest, StopTakesOutEveryClassTheStartRegistered)
{
  for (const OdChar* name : kRegisteredNames) EXPECT_TRUE(registered(name)) << OdString(name).ansiChars();
  stopModule();
  for (const OdChar* name : kRegisteredNames) EXPECT_FALSE(registered(name)) << OdString(name).ansiChars();
  EXPECT_EQ(nullptr, OdDbEntity::desc());
  EXPECT_EQ(nullptr, OdDbProxyExt::desc());
}

TEST_F(DbModuleTest, StartAndStopRunTwiceCleanly)
{
  const OdUInt32 count = odRuntimeClassDictionary()->entryCount();
  stopModule();
  const OdUInt32 without = odRuntimeClassDictionary()->entryCount();
  EXPECT_LT(without, count);
  module().initApplication();
  EXPECT_EQ(count, odRuntimeClassDictionary()->entryCount());
  module().uninitApplication();
  EXPECT_EQ(without, odRuntimeClassDictionary()->entryCount());
  module().initApplication();
  m_running = true;
  EXPECT_EQ(count, odRuntimeClassDictionary()->entryCount());
}

TEST_F(DbModuleTest, SecondStartAndSecondStopFailWithTheRegistrationCodes)
{
  // The second start fails at its first registration; the names are assigned again first.
  expectCode(eExtendedError, [](OdDwgModule& m) { m.initApplication(); }, module());
  EXPECT_EQ(OdString(OD_T("ACAD")), OdDbDefaultNames::name(kOdDbNameAcad));
  stopModule();
  expectCode(eNotInitializedYet, [](OdDwgModule& m) { m.uninitApplication(); }, module());
}

TEST_F(DbRuntimeTest, TheLinkerCreatesAndUnloadsTheModuleThroughItsEntry)
{
  OdRxModule* module = odRuntimeLoadOrCreateModule(OdString(kOdDbModuleName), odDbModuleEntry);
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(OdString(kOdDbModuleName), module->moduleName());
  EXPECT_EQ(nullptr, module->moduleHandle());
  EXPECT_TRUE(registered(OD_T("AcDbLine")));
  EXPECT_EQ(module, odDbCurrentDatabaseModule());
  // Asked again, the linker answers the loaded module.
  EXPECT_EQ(module, odRuntimeLoadOrCreateModule(OdString(kOdDbModuleName), odDbModuleEntry));
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(kOdDbModuleName)));
  EXPECT_FALSE(registered(OD_T("AcDbLine")));
  EXPECT_EQ(nullptr, odDbCurrentDatabaseModule());
  EXPECT_EQ(nullptr, odDbGetDwgClassMap());
}

TEST_F(DbModuleTest, ProxyObjectsAnswerThroughTheAttachedExtension)
{
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  ASSERT_FALSE(proxy.isNull());
  OdSmartPtr<OdDbProxyExt> ext = OdDbProxyExt::castFrom(proxy.get());
  ASSERT_FALSE(ext.isNull());
  EXPECT_EQ(0u, ext->proxyFlags(proxy.get()));
  EXPECT_TRUE(ext->originalClassName(proxy.get()).isEmpty());
  OdArray<OdDbObjectId> ids;
  ext->references(proxy.get(), ids);
  EXPECT_TRUE(ids.isEmpty());
  // A static extension survives being detached and attached again.
  OdDbProxyExt* attached = ext.get();
  ext.release();
  OdDbProxyObject::desc()->detachExtension(OdDbProxyExt::desc());
  EXPECT_TRUE(OdDbProxyExt::castFrom(proxy.get()).isNull());
  OdDbProxyObject::desc()->attachExtension(OdDbProxyExt::desc(), attached);
  EXPECT_EQ(attached, OdDbProxyExt::castFrom(proxy.get()).get());
  // An object of another class finds none.
  EXPECT_TRUE(OdDbProxyExt::castFrom(OdDbEntity::desc()).isNull());
}

namespace
{
int s_databaseClassCalls = 0;
}  // namespace

TEST_F(DbRuntimeTest, TheCoreClassesAreRegisteredThroughTheCoreHooks)
{
  s_databaseClassCalls = 0;
  odDbSetCoreClassHooks(kOdDbCoreDatabaseClass, [] { s_databaseClassCalls += 1; }, [] { s_databaseClassCalls += 10; });
  odDbSetCoreClassHooks(kOdDbCoreHostAppServicesClass, [] { s_databaseClassCalls += 100; },
                        [] { s_databaseClassCalls += 1000; });
  OdRxModule* module = odDbModuleEntry(OdString(kOdDbModuleName));
  module->initApplication();
  EXPECT_EQ(101, s_databaseClassCalls);
  module->uninitApplication();
  EXPECT_EQ(1111, s_databaseClassCalls);
  module->deleteModuleObject();
  odDbSetCoreClassHooks(kOdDbCoreDatabaseClass, nullptr, nullptr);
  odDbSetCoreClassHooks(kOdDbCoreHostAppServicesClass, nullptr, nullptr);
}

namespace
{
std::vector<std::string> s_hookJournal;
void note(const char* what) { s_hookJournal.push_back(what); }
bool managerRuns() { return odApLongTransactionManager() != nullptr; }
}  // namespace

// Each hook of the core runs at its own row: the event service first, the DWG streams while
// their parent filer class is registered, the base extensions once the long-transaction
// manager exists; the stop takes them down in its own order.
TEST_F(DbRuntimeTest, CoreHooksRunAtTheirRowsOfStartAndStop)
{
  s_hookJournal.clear();
  odDbSetCoreClassHooks(kOdDbCoreEventClasses, [] { note("events"); }, [] { note("-events"); });
  odDbSetCoreClassHooks(
      kOdDbCoreDwgStreamClasses, [] { note(OdDbDwgFiler::desc() ? "streams" : "streams too early"); },
      [] { note(OdDbDwgFiler::desc() ? "-streams" : "-streams too late"); });
  odDbSetCoreClassHooks(kOdDbCoreIdMappingClasses, [] { note("id mapping"); }, [] { note("-id mapping"); });
  odDbSetCoreClassHooks(
      kOdDbCoreBaseExtensions, [] { note(managerRuns() ? "extensions" : "extensions too early"); },
      [] { note(managerRuns() ? "-extensions" : "-extensions too late"); });
  OdRxModule* module = odDbModuleEntry(OdString(kOdDbModuleName));
  module->initApplication();
  EXPECT_EQ((std::vector<std::string>{"events", "streams", "id mapping", "extensions"}), s_hookJournal);
  s_hookJournal.clear();
  module->uninitApplication();
  EXPECT_EQ((std::vector<std::string>{"-extensions", "-streams", "-id mapping", "-events"}), s_hookJournal);
  module->deleteModuleObject();
  for (OdDbCoreClass kind : {kOdDbCoreEventClasses, kOdDbCoreDwgStreamClasses, kOdDbCoreIdMappingClasses,
                             kOdDbCoreBaseExtensions})
    odDbSetCoreClassHooks(kind, nullptr, nullptr);
}

TEST_F(DbModuleTest, TheSystemVariableDictionariesLiveWhileTheModuleRuns)
{
  for (const OdChar* key : {OD_T("ODDB_SYSVARDICT"), OD_T("ODDB_SETVARDICT")})
    EXPECT_TRUE(odRuntimeRegistry()->containsKey(OdString(key)));
  stopModule();
  for (const OdChar* key : {OD_T("ODDB_SYSVARDICT"), OD_T("ODDB_SETVARDICT")})
    EXPECT_FALSE(odRuntimeRegistry()->containsKey(OdString(key)));
}
