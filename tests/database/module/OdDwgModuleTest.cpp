// The database module: start and stop sequences, standard names, the linker's entry.
#include "database/module/OdDwgModule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/host/OdDbHostAppMTServicesPE.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/raster/OdDbRasterImageDefTransReactor.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/module/OdDbDefaultNames.h"
#include "database/module/OdDbModuleInterfaces.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbEntityWithGrDataPE.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/entities/OdDbLine.h"
#include "database/fields/OdDbField.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/text/OdDbText.h"
#include "database/entities/OdDbRText.h"
#include "database/entities/OdDbSubDMesh.h"
#include "runtime/OdStaticRxObject.h"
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
    OD_T("AcDbMTextAttributeObjectContextData"), OD_T("OdDbRasterImageDefTransReactor"),
    OD_T("OdDbHostAppMTServicesPE")};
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

// The interface and reactor classes the start registers: their parents, and which of them
// makes an object.
TEST_F(DbModuleTest, TheReactorAndThreadClassesAreRegisteredWithTheirParents)
{
  struct Row
  {
    OdRxClass* cls;
    OdRxClass* parent;
    bool makesObjects;
  };
  const Row rows[] = {
      {OdDbRasterImageDefTransReactor::desc(), OdDbObjectReactor::desc(), false},
      {OdDbHostAppMTServicesPE::desc(), OdRxObject::desc(), true},
  };
  for (const Row& row : rows) {
    ASSERT_NE(nullptr, row.cls);
    EXPECT_EQ(row.parent, row.cls->getParentClass()) << row.cls->getClassName().ansiChars();
    EXPECT_EQ(row.makesObjects, row.cls->getConstructor() != nullptr) << row.cls->getClassName().ansiChars();
  }
}

// Without a thread pool every kind of work gets one thread, through the extension and through
// the host that has none attached.
TEST_F(DbModuleTest, EveryKindOfWorkRunsOnOneThreadWithoutAThreadPool)
{
  OdRxObjectPtr made = OdDbHostAppMTServicesPE::desc()->createInstance();
  OdDbHostAppMTServicesPEPtr pe = OdDbHostAppMTServicesPE::castFrom(made.get());
  ASSERT_FALSE(pe.isNull());
  for (int kind : {0, 1, 2, 3, -1}) EXPECT_EQ(1, pe->numThreads(kind)) << kind;
  OdStaticRxObject<OdDbHostAppServices> host;
  EXPECT_EQ(1, odDbHostThreadCount(&host, 1));
  EXPECT_EQ(1, odDbHostThreadCount(nullptr, 2));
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
  // Proxy entities have one of their own, forwarding to the entity's accessors.
  OdDbProxyEntityPtr entity = OdDbProxyEntity::createObject();
  entity->proxyStuff()->m_pOriginalClass =
      OdProxyClass::create(OD_T("AcDbThing"), OD_T("THING"), OD_T("Thing app"), 0x401, true).get();
  OdSmartPtr<OdDbProxyExt> entityExt = OdDbProxyExt::castFrom(entity.get());
  ASSERT_FALSE(entityExt.isNull());
  EXPECT_NE(attached, entityExt.get());
  EXPECT_EQ(OdUInt32(entity->proxyFlags()), entityExt->proxyFlags(entity.get()));
  EXPECT_EQ(OdString(OD_T("AcDbThing")), entityExt->originalClassName(entity.get()));
  EXPECT_EQ(OdString(OD_T("THING")), entityExt->originalDxfName(entity.get()));
  EXPECT_EQ(entity->applicationDescription(), entityExt->originalAppName(entity.get()));
  entityExt->references(entity.get(), ids);
  EXPECT_TRUE(ids.isEmpty());
}

namespace
{
// Counts its draws and answers false, so that a caller shows it passed the answer on.
class CountingGraphicsDraw : public OdDbEntityWithGrDataPE
{
public:
  bool draw(const OdDbEntity*, OdGiWorldDraw*) const override
  {
    ++draws;
    return false;
  }
  mutable int draws = 0;
};
}  // namespace

// Proxy entities, RText and SubD meshes each carry a graphics-data extension of their own,
// made by the class's pseudo-constructor; the entity base's draw returns what it answers, and
// an entity of a class without one draws nothing and answers true.
TEST_F(DbModuleTest, StoredGraphicsEntitiesDrawThroughTheirAttachedExtension)
{
  ASSERT_NE(nullptr, OdDbEntityWithGrDataPE::desc());
  EXPECT_TRUE(registered(OD_T("OdDbEntityWithGrDataPE")));
  EXPECT_EQ(OdRxObject::desc(), OdDbEntityWithGrDataPE::desc()->getParentClass());
  OdRxClass* const classes[] = {OdDbProxyEntity::desc(), OdDbRText::desc(), OdDbSubDMesh::desc()};
  std::vector<OdRxObject*> seen;
  for (OdRxClass* cls : classes) {
    ASSERT_NE(nullptr, cls);
    OdRxObjectPtr ext = cls->findExtension(OdDbEntityWithGrDataPE::desc());
    ASSERT_FALSE(ext.isNull()) << cls->getClassName();
    EXPECT_EQ(OdDbEntityWithGrDataPE::desc(), ext->isA());
    for (OdRxObject* other : seen) EXPECT_NE(other, ext.get());
    seen.push_back(ext.get());
  }
  EXPECT_TRUE(OdDbEntity::desc()->findExtension(OdDbEntityWithGrDataPE::desc()).isNull());

  // The base's draw goes through the extension the class carries and passes its answer on.
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  OdRxObjectPtr moduleOwn = OdDbProxyEntity::desc()->findExtension(OdDbEntityWithGrDataPE::desc());
  OdStaticRxObject<CountingGraphicsDraw> counting;
  OdDbProxyEntity::desc()->attachExtension(OdDbEntityWithGrDataPE::desc(), &counting);
  EXPECT_FALSE(proxy->subWorldDraw(nullptr));
  EXPECT_EQ(1, counting.draws);
  // Without the extension nothing is drawn and the answer is true.
  OdDbProxyEntity::desc()->detachExtension(OdDbEntityWithGrDataPE::desc());
  EXPECT_TRUE(proxy->subWorldDraw(nullptr));
  EXPECT_EQ(1, counting.draws);
  OdDbProxyEntity::desc()->attachExtension(OdDbEntityWithGrDataPE::desc(), moduleOwn.get());

  // The stop takes the extensions off and the class out.
  stopModule();
  EXPECT_FALSE(registered(OD_T("OdDbEntityWithGrDataPE")));
  EXPECT_EQ(nullptr, OdDbEntityWithGrDataPE::desc());
}

// Started after the database core, as an application starts it, the module registers the
// database and its reactor class in the running class dictionary and takes them out again.
TEST_F(DbRuntimeTest, TheCoreClassesAreRegisteredWhileTheModuleRuns)
{
  odDbCoreInit();
  OdRxModule* module = odDbModuleEntry(OdString(kOdDbModuleName));
  module->initApplication();
  ASSERT_NE(nullptr, OdDbDatabase::desc());
  ASSERT_NE(nullptr, OdDbDatabaseReactor::desc());
  EXPECT_TRUE(odRuntimeClassDictionary()->containsKey(OdDbDatabase::desc()->getClassName()));
  EXPECT_TRUE(odRuntimeClassDictionary()->containsKey(OdDbDatabaseReactor::desc()->getClassName()));
  EXPECT_FALSE(OdDbDatabase::desc()->createInstance().isNull());
  module->uninitApplication();
  EXPECT_EQ(nullptr, OdDbDatabase::desc());
  EXPECT_EQ(nullptr, OdDbDatabaseReactor::desc());
  module->deleteModuleObject();
}

// The core's parts of the start: the application event service, the id mapping of the copy
// operations, and the database, layer and layout extensions (attached to classes the module
// registered before them); the stop takes every one down again.
TEST_F(DbRuntimeTest, CorePartsRunWithTheModuleStartAndStop)
{
  odDbCoreInit();
  OdRxModule* module = odDbModuleEntry(OdString(kOdDbModuleName));
  module->initApplication();
  EXPECT_FALSE(odRxEvent().isNull());
  EXPECT_NE(nullptr, OdDbIdMapping::desc());
  EXPECT_FALSE(odDbCreateIdMapping(8).isNull());
  ASSERT_NE(nullptr, OdDbBaseLayoutPE::desc());
  ASSERT_NE(nullptr, OdDbBaseLayerPE::desc());
  EXPECT_FALSE(OdDbLayout::desc()->findExtension(OdDbBaseLayoutPE::desc()).isNull());
  EXPECT_FALSE(OdDbLayerTableRecord::desc()->findExtension(OdDbBaseLayerPE::desc()).isNull());
  module->uninitApplication();
  EXPECT_TRUE(odRxEvent().isNull());
  EXPECT_EQ(nullptr, OdDbIdMapping::desc());
  EXPECT_EQ(nullptr, OdDbBaseLayoutPE::desc());
  EXPECT_EQ(nullptr, OdDbBaseLayerPE::desc());
  module->deleteModuleObject();
}

TEST_F(DbModuleTest, TheSystemVariableDictionariesLiveWhileTheModuleRuns)
{
  for (const OdChar* key : {OD_T("ODDB_SYSVARDICT"), OD_T("ODDB_SETVARDICT")})
    EXPECT_TRUE(odRuntimeRegistry()->containsKey(OdString(key)));
  stopModule();
  for (const OdChar* key : {OD_T("ODDB_SYSVARDICT"), OD_T("ODDB_SETVARDICT")})
    EXPECT_FALSE(odRuntimeRegistry()->containsKey(OdString(key)));
}

// An object finds the extension of the nearest class that carries one; the view extensions
// answer both view protocols with one object, and the hyperlink extension is one object for
// entities, fields and block records.
TEST_F(DbModuleTest, ObjectsFindTheExtensionOfTheirNearestClass)
{
  const auto own = [](OdRxClass* cls, OdRxClass* protocol) { return cls->findExtension(protocol).get(); };
  // The extensions live on in their class descriptors, so the reference the query adds can go.
  const auto found = [](OdRxObject* object, OdRxClass* protocol) {
    OdRxObject* extension = object->queryProtocol(protocol);
    if (extension) extension->release();
    return extension;
  };
  OdRxObjectPtr attribute = OdDbAttribute::createObject(), line = OdDbLine::createObject(),
                radial = OdDbRadialDimension::createObject(), field = OdDbField::createObject(),
                block = OdDbBlockTableRecord::createObject();
  OdRxClass* annotative = OdDbAnnotativeObjectPE::desc();
  ASSERT_NE(nullptr, own(OdDbText::desc(), annotative));
  EXPECT_EQ(own(OdDbText::desc(), annotative), found(attribute.get(), annotative));
  EXPECT_EQ(nullptr, found(line.get(), annotative));
  ASSERT_NE(nullptr, own(OdDbDimension::desc(), annotative));
  EXPECT_EQ(own(OdDbDimension::desc(), annotative), found(radial.get(), annotative));
  ASSERT_NE(nullptr, own(OdDbDimension::desc(), OdDbEvalWatcherPE::desc()));
  EXPECT_EQ(own(OdDbDimension::desc(), OdDbEvalWatcherPE::desc()), found(radial.get(), OdDbEvalWatcherPE::desc()));

  OdRxClass* hyperlinks = OdDbEntityHyperlinkPE::desc();
  OdRxObject* forLine = found(line.get(), hyperlinks);
  ASSERT_NE(nullptr, forLine);
  EXPECT_EQ(forLine, found(field.get(), hyperlinks));
  EXPECT_EQ(forLine, found(block.get(), hyperlinks));
  EXPECT_EQ(forLine, found(attribute.get(), hyperlinks));

  OdRxObjectPtr views[] = {OdDbViewport::createObject(), OdDbViewportTableRecord::createObject(),
                           OdDbViewTableRecord::createObject()};
  for (const OdRxObjectPtr& view : views) {
    SCOPED_TRACE(&view - views);
    OdRxObject* data = found(view.get(), OdDbAbstractViewportData::desc());
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(data, found(view.get(), OdAbstractViewPE::desc()));
  }
}
