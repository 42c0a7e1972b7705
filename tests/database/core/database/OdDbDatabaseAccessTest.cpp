// What the object model asks of its database, answered directly by the database: objects
// added, the class list of proxies, undo, standard ids, header settings and layouts' header
// values; without a database every answer is the neutral one.
#include <gtest/gtest.h>

#include <cstring>

#include "database/header/OdDbSysVarDictionary.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
// Gives the tests a class of their own to add. It has no data or overrides, so what they see in
// ids, owners and class numbers comes from the database's handling of a plain OdDbObject.
class Item : public OdDbObject
{
public:
  KIT_RX_DECLARE(Item);
  explicit Item(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
KIT_RX_DEFINE(Item, OdDbObject);

// The pointer takes over the reference the new object starts with, so the object goes away when
// the last holder, test or database, lets go of it.
OdDbObjectPtr newItem() { return OdDbObjectPtr(new OdObjectWithImpl<Item, OdDbObjectImpl>(), kOdRxObjAttach); }

class DatabaseAccessTest : public ::testing::Test
{
protected:
  // Runs once before the first test of the suite: the core's hooks come first, then the test class
  // is registered unless an earlier run in the same process has done so.
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    if (!Item::desc()) Item::rxInit();
  }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  OdDbDatabasePtr db;
};

// The first object is added with a null owner id and still gets an id, which then serves as the
// owner of the second. The handle argument may be left out, as in these two calls; the third call
// gives 0x40 and must get exactly that handle.
TEST_F(DatabaseAccessTest, ObjectModelAddsThroughTheDatabase)
{
  OdDbObjectPtr owner = newItem(), item = newItem();
  OdDbObjectId ownerId = OdDbAccess::addObject(db.get(), owner.get(), OdDbObjectId());
  OdDbObjectId id = OdDbAccess::addObject(db.get(), item.get(), ownerId);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id, db->idFromHandle(id.getHandle()));
  EXPECT_EQ(ownerId, item->ownerId());
  OdDbObjectPtr third = newItem();
  OdDbObjectId byHandle = OdDbAccess::addObject(db.get(), third.get(), OdDbObjectId(), 0x40);
  EXPECT_EQ(0x40u, OdUInt64(byHandle.getHandle()));
  EXPECT_EQ(byHandle, db->idFromHandle(OdDbHandle(0x40)));
}

// Name to number and number to class have to agree: the one recorded class is 500 in both
// directions. A miss is told by -1 for a name and by null for a number, whether the number is too
// high, as 501, or below the first class, as 12.
TEST_F(DatabaseAccessTest, ClassNumbersFollowTheClassDictionary)
{
  OdDbObjectPtr item = newItem();
  db->addObject(item);
  EXPECT_EQ(500, odDbClassNumber(db.get(), OdString(OD_T("Item"))));
  EXPECT_EQ(-1, odDbClassNumber(db.get(), OdString(OD_T("Other"))));
  EXPECT_EQ(Item::desc(), odDbClassOfNumber(db.get(), 500));
  EXPECT_EQ(nullptr, odDbClassOfNumber(db.get(), 501));
  EXPECT_EQ(nullptr, odDbClassOfNumber(db.get(), 12));
}

// The object model's multi-threaded opens ask the drawing's mode, sharing flag and its own
// lock table; a class recorded through the link joins the class list like an added object's.
TEST_F(DatabaseAccessTest, ThreadModeLockTableAndClassRecordingComeFromTheDrawing)
{
  EXPECT_EQ(0, OdDbAccess::threadMode(db.get()));
  EXPECT_FALSE(OdDbAccess::readOnlySharing(db.get()));
  db->setThreadMode(2);
  EXPECT_EQ(2, OdDbAccess::threadMode(db.get()));
  // The sharing flag is held apart from the thread mode and is set here straight in the
  // implementation.
  OdDbDatabaseImpl::getImpl(db.get())->m_threadFlag = true;
  EXPECT_TRUE(OdDbAccess::readOnlySharing(db.get()));
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdDbStubLockTable* locks = OdDbAccess::stubLockTable(db.get());
  ASSERT_NE(nullptr, locks);
  // Two drawings must not share a table, while repeated calls for one drawing must give the same
  // table, or openers of the same object would lock in different places.
  EXPECT_NE(locks, OdDbAccess::stubLockTable(other.get()));
  EXPECT_EQ(locks, OdDbAccess::stubLockTable(db.get()));
  // Without a drawing: no mode, no sharing, no table.
  EXPECT_EQ(0, OdDbAccess::threadMode(nullptr));
  EXPECT_FALSE(OdDbAccess::readOnlySharing(nullptr));
  EXPECT_EQ(nullptr, OdDbAccess::stubLockTable(nullptr));

  OdDbObjectPtr item = newItem();
  OdDbAccess::addClassOfObject(db.get(), item.get());
  EXPECT_EQ(500, odDbClassNumber(db.get(), OdString(OD_T("Item"))));
  // No expectation follows: without a drawing the call just has to return.
  OdDbAccess::addClassOfObject(nullptr, item.get());
}

// The steps follow the state of a new database. Without a filer there is none to hand out and
// recordsNoUndo is true; with a filer set, recordsNoUndo is false but undoFiler stays null until
// the suppression drops to 0.
TEST_F(DatabaseAccessTest, UndoFilerAndDroppingFollowTheDatabase)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  EXPECT_EQ(nullptr, OdDbAccess::undoFiler(db.get()));
  EXPECT_TRUE(OdDbAccess::recordsNoUndo(db.get()));
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  odDbSetUndoFiler(db.get(), filer.get());
  EXPECT_FALSE(OdDbAccess::recordsNoUndo(db.get()));
  EXPECT_EQ(nullptr, OdDbAccess::undoFiler(db.get()));  // a fresh database records nothing yet
  // The count is cleared by hand in the implementation, since a new database starts with undo
  // suppressed.
  impl->m_undoSuppression = 0;
  EXPECT_EQ(filer.get(), OdDbAccess::undoFiler(db.get()));
  EXPECT_EQ(db->getNamedObjectsDictionaryId(), OdDbAccess::namedObjectsDictionaryId(db.get()));
}

TEST_F(DatabaseAccessTest, DimensionVariablesByIndexInTableOrder)
{
  // The result buffers below need their class registered, which another test in the same process
  // may have done already.
  if (!OdResBuf::desc()) OdResBuf::rxInit();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  impl->setDefaults(1);
  int count = 0;
  const OdDbHeaderVarInfo* rows = odDbDimVarTable(&count);
  // The loop after this asks for a name at every row, so a differing count has to end the test
  // first.
  ASSERT_EQ(odDbDimVarCount(), count);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(0, OdString(rows[i].name).compareNoCase(OdString(odDbDimVarName(i)))) << rows[i].name;
  struct Case { const char* name; int type; double expected; } cases[] = {
      {"DIMDEC", 5003, 2}, {"DIMTOFL", 290, 1}, {"DIMTZIN", 280, 8}, {"DIMASZ", 5001, 2.5}, {"DIMLWD", 5003, -2}};
  for (const Case& c : cases) {
    // The index stays -1 when no row has exactly this name, and the assertion then ends the test
    // before the index reaches the calls below.
    int index = -1;
    for (int i = 0; i < count; ++i)
      if (!std::strcmp(rows[i].name, c.name)) index = i;
    ASSERT_GE(index, 0) << c.name;
    // The buffer is made with the variable's own type before the value is filled in, and the
    // getter below must fit that type. DIMTZIN, for one, is read as an 8-bit integer and compared
    // as 8.0.
    OdResBufPtr value = OdResBuf::newRb(odDbDimVarType(index));
    odDbDimVarValue(db.get(), index, value.get());
    double got = c.type == 5001 ? value->getDouble()
                 : c.type == 290 ? double(value->getBool())
                 : c.type == 280 ? double(value->getInt8())
                                 : double(value->getInt16());
    EXPECT_EQ(c.expected, got) << c.name;
  }
}

TEST_F(DatabaseAccessTest, EntitiesReachTheCachedLinetypeAndPlotStyles)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  OdDbObjectId byLayer = db->idFromHandle(OdDbHandle(0x14), true);
  OdDbObjectId style = db->idFromHandle(OdDbHandle(0x15), true);
  // The cache entry and the plot style slot are filled directly, so the test needs no linetype
  // table or plot style dictionary; the ids stand for handles without objects.
  impl->m_cachedIds[kLinetypeByLayerId] = byLayer;
  impl->m_plotStyleIds[1] = style;
  EXPECT_EQ(byLayer, OdDbAccess::linetypeByLayerId(db.get()));
  // Type 1 is the one that was given an id; types 0 and 3 have to give a null id and not the
  // neighbour's.
  EXPECT_EQ(style, OdDbAccess::plotStyleIdOfType(db.get(), 1));
  EXPECT_TRUE(OdDbAccess::plotStyleIdOfType(db.get(), 0).isNull());
  EXPECT_TRUE(OdDbAccess::plotStyleIdOfType(db.get(), 3).isNull());
}

namespace {
// Adds nothing to the base; it gives the fixture host services that it owns and whose settings a
// test can change without touching another test's.
class Host : public OdDbHostAppServices2
{
};

// A new drawing with its default contents, made through host services of the test's own.
class DatabaseAccessDrawingTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // The base SetUp can fail or skip without ending this function, and a drawing must not be made
    // then.
    if (HasFatalFailure() || IsSkipped()) return;
    db = host.createDatabase(true, 0);
  }
  void TearDown() override
  {
    // Members are destroyed after TearDown, which would be too late for the drawing: the module
    // would have stopped by then.
    db.release();
    CoreModuleTest::TearDown();
  }
  // Declared before the drawing, so it is destroyed after it and the drawing never outlives its
  // host services.
  OdStaticRxObject<Host> host;
  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(DatabaseAccessDrawingTest, StandardIdsAndSettingsComeFromTheDrawing)
{
  struct Case
  {
    const char* name;
    OdDbObjectId seen;
    OdDbObjectId expected;
  };
  // Both ids of a row are read while the array is built, so the settings changed further down
  // cannot affect them. The false in the last row asks for the dictionary without having it made.
  const Case cases[] = {
      {"database", OdDbAccess::databaseId(db.get()), db->objectId()},
      {"block table", OdDbAccess::blockTableId(db.get()), db->getBlockTableId()},
      {"linetype table", OdDbAccess::linetypeTableId(db.get()), db->getLinetypeTableId()},
      {"text style table", OdDbAccess::textStyleTableId(db.get()), db->getTextStyleTableId()},
      {"ByLayer", OdDbAccess::linetypeByLayerId(db.get()), db->getLinetypeByLayerId()},
      {"ByBlock", OdDbAccess::linetypeByBlockId(db.get()), db->getLinetypeByBlockId()},
      {"Continuous", OdDbAccess::linetypeContinuousId(db.get()), db->getLinetypeContinuousId()},
      {"layer 0", OdDbAccess::layerZeroId(db.get()), db->getLayerZeroId()},
      {"CLAYER", OdDbAccess::currentLayerId(db.get()), db->getCLAYER()},
      {"TEXTSTYLE", OdDbAccess::textStyleId(db.get()), db->getTEXTSTYLE()},
      {"first text style", OdDbAccess::firstTextStyleId(db.get()), db->getFirstTextStyleId()},
      {"multiline styles", OdDbAccess::mlineStyleDictionaryId(db.get(), false), db->getMLineStyleDictionaryId(false)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.seen.isNull()) << c.name;
    EXPECT_EQ(c.expected, c.seen) << c.name;
  }

  // The drawing was created with 0 and is therefore not metric until MEASUREMENT becomes 1.
  EXPECT_FALSE(OdDbAccess::isMetric(db.get()));
  db->setMEASUREMENT(1);
  EXPECT_TRUE(OdDbAccess::isMetric(db.get()));
  EXPECT_TRUE(OdDbAccess::visRetain(db.get()));
  db->setVISRETAIN(false);
  EXPECT_FALSE(OdDbAccess::visRetain(db.get()));
  EXPECT_TRUE(OdDbAccess::saveRoundTrip(db.get()));
  host.setSAVEROUNDTRIP(false);
  EXPECT_FALSE(OdDbAccess::saveRoundTrip(db.get()));
  host.setSAVEROUNDTRIP(true);
  // Without a drawing every answer is the neutral one.
  EXPECT_TRUE(OdDbAccess::databaseId(nullptr).isNull());
  EXPECT_FALSE(OdDbAccess::isMetric(nullptr));
}

// The records the drawing cannot do without refuse to be erased.
TEST_F(DatabaseAccessDrawingTest, SpecialRecordsRefuseToBeErased)
{
  for (const OdDbObjectId& id : {db->getLayerZeroId(), db->getLinetypeContinuousId(), db->getTEXTSTYLE()}) {
    // Opening for write rules out the open mode as the cause of the refusal. The handle in the
    // message tells which of the three records gave way.
    EXPECT_EQ(eObjectCantBeErased, id.openObject(OdDbObject::kForWrite)->erase()) << OdUInt64(id.getHandle());
    EXPECT_FALSE(id.isErased());
  }
}

// The symbol tables read PSTYLEMODE and DIMSTYLE of the drawing and make a layer current
// through the CLAYER setter.
TEST_F(DatabaseAccessDrawingTest, SymbolTablesAskTheDrawingsHeader)
{
  EXPECT_EQ(db->getPSTYLEMODE(), OdDbAccess::isPlotStyleColorDependent(db.get()));
  EXPECT_FALSE(OdDbAccess::isPlotStyleColorDependent(nullptr));
  EXPECT_FALSE(db->getDIMSTYLE().isNull());
  EXPECT_EQ(db->getDIMSTYLE(), OdDbAccess::currentDimStyleId(db.get()));
  // The layer is made if it is missing. It must differ from the current layer, or setting it would
  // prove nothing.
  const OdDbObjectId defpoints = db->getLayerDefpointsId(true);
  ASSERT_FALSE(defpoints.isNull());
  OdDbAccess::setCurrentLayerId(db.get(), defpoints);
  EXPECT_EQ(defpoints, db->getCLAYER());
  OdDbAccess::setCurrentLayerId(nullptr, db->getLayerZeroId());  // no drawing: nothing
  // Layer 0 was offered without a drawing, so CLAYER still being Defpoints shows that the call
  // changed nothing.
  EXPECT_EQ(defpoints, db->getCLAYER());
}

// Layouts copy the limits, base point, extents, LIMCHECK and PSLTSCALE of the model or the
// paper-space header; a 2D value keeps x and y and reads back with z 0.
TEST_F(DatabaseAccessDrawingTest, LayoutHeaderValuesGoToTheModelOrPaperHeader)
{
  // One row for a header value in one space. Exactly one of the two getters is set, and which one
  // also tells whether the header keeps the value as a 2D or a 3D point.
  struct Case
  {
    OdDbLayoutHeaderValue value;
    bool paper;
    OdGePoint3d (OdDbDatabase::*getter3d)() const;
    OdGePoint2d (OdDbDatabase::*getter2d)() const;
  };
  const Case cases[] = {
      {kOdDbLayoutLimMin, false, nullptr, &OdDbDatabase::getLIMMIN},
      {kOdDbLayoutLimMin, true, nullptr, &OdDbDatabase::getPLIMMIN},
      {kOdDbLayoutLimMax, false, nullptr, &OdDbDatabase::getLIMMAX},
      {kOdDbLayoutLimMax, true, nullptr, &OdDbDatabase::getPLIMMAX},
      {kOdDbLayoutInsBase, false, &OdDbDatabase::getINSBASE, nullptr},
      {kOdDbLayoutInsBase, true, &OdDbDatabase::getPINSBASE, nullptr},
      {kOdDbLayoutExtMin, false, &OdDbDatabase::getEXTMIN, nullptr},
      {kOdDbLayoutExtMin, true, &OdDbDatabase::getPEXTMIN, nullptr},
      {kOdDbLayoutExtMax, false, &OdDbDatabase::getEXTMAX, nullptr},
      {kOdDbLayoutExtMax, true, &OdDbDatabase::getPEXTMAX, nullptr},
  };
  const OdGePoint3d point(3.0, 4.0, 5.0);
  for (const Case& c : cases) {
    // Doubling the value and adding the space gives every row its own number in a failure message:
    // a value of 3 would show as 6 for the model and 7 for the paper.
    SCOPED_TRACE(int(c.value) * 2 + int(c.paper));
    OdDbAccess::setHeaderPoint(db.get(), c.value, c.paper, point);
    // For the 2D limits the z of 5 is lost, so (3, 4, 5) reads back as (3, 4, 0); the base point
    // and the extents come back whole.
    const OdGePoint3d expected = c.getter2d ? OdGePoint3d(3.0, 4.0, 0.0) : point;
    if (c.getter2d) {
      const OdGePoint2d stored = (db.get()->*c.getter2d)();
      EXPECT_EQ(3.0, stored.x);
      EXPECT_EQ(4.0, stored.y);
    } else {
      EXPECT_EQ(point, (db.get()->*c.getter3d)());
    }
    // The value is read through the database's getter above and through headerPoint here, so a
    // pair of accessors that agree on the wrong variable would still be found out.
    EXPECT_EQ(expected, OdDbAccess::headerPoint(db.get(), c.value, c.paper));
  }

  for (bool paper : {false, true}) {
    OdDbAccess::setHeaderSwitch(db.get(), kOdDbLayoutLimCheck, paper, true);
    EXPECT_TRUE(paper ? db->getPLIMCHECK() : db->getLIMCHECK());
    EXPECT_TRUE(OdDbAccess::headerSwitch(db.get(), kOdDbLayoutLimCheck, paper));
  }
  // PSLTSCALE belongs to paper space only.
  const bool psltscale = db->getPSLTSCALE();
  // The opposite of the present value is offered, so a write that got through for model space
  // would show. The same call for paper space then has to change it.
  OdDbAccess::setHeaderSwitch(db.get(), kOdDbLayoutPsLtScale, false, !psltscale);
  EXPECT_EQ(psltscale, db->getPSLTSCALE());
  OdDbAccess::setHeaderSwitch(db.get(), kOdDbLayoutPsLtScale, true, !psltscale);
  EXPECT_EQ(!psltscale, db->getPSLTSCALE());

  // The layout and plot-settings dictionaries and the spaces of the drawing.
  EXPECT_EQ(db->getLayoutDictionaryId(false), OdDbAccess::layoutDictionaryId(db.get(), false));
  EXPECT_EQ(db->getPlotSettingsDictionaryId(false), OdDbAccess::plotSettingsDictionaryId(db.get(), false));
  EXPECT_EQ(db->getModelSpaceId(), OdDbAccess::modelSpaceId(db.get()));
  EXPECT_EQ(db->getPaperSpaceId(), OdDbAccess::paperSpaceId(db.get()));
  EXPECT_EQ(db->getViewTableId(), OdDbAccess::viewTableId(db.get()));

  // Without a drawing: the origin, off, null ids, and nothing is set.
  EXPECT_EQ(OdGePoint3d(), OdDbAccess::headerPoint(nullptr, kOdDbLayoutExtMax, true));
  EXPECT_FALSE(OdDbAccess::headerSwitch(nullptr, kOdDbLayoutLimCheck, false));
  // The setters return nothing to compare; without a drawing they just have to come back.
  OdDbAccess::setHeaderPoint(nullptr, kOdDbLayoutExtMax, true, point);
  OdDbAccess::setHeaderSwitch(nullptr, kOdDbLayoutLimCheck, true, true);
  EXPECT_TRUE(OdDbAccess::layoutDictionaryId(nullptr, true).isNull());
  EXPECT_TRUE(OdDbAccess::modelSpaceId(nullptr).isNull());
}

// Registered applications and layers by name, and the names of their records.
TEST_F(DatabaseAccessDrawingTest, RegisteredApplicationsAndLayersByName)
{
  const OdString app(OD_T("MILLTEST"));
  // Looking up a name does not register it: the first newRegApp after this still finds it free and
  // gives true, and the second gives false because the record exists.
  EXPECT_TRUE(OdDbAccess::regAppId(db.get(), app).isNull());
  EXPECT_TRUE(OdDbAccess::newRegApp(db.get(), app));
  EXPECT_FALSE(OdDbAccess::newRegApp(db.get(), app));
  // The lookup ignores case, while the record keeps the spelling it was registered with, so the
  // name read back is in capitals again.
  const OdDbObjectId appId = OdDbAccess::regAppId(db.get(), OdString(OD_T("milltest")));
  ASSERT_FALSE(appId.isNull());
  EXPECT_EQ(app, OdDbAccess::regAppName(db.get(), appId));
  EXPECT_TRUE(OdDbAccess::regAppName(db.get(), OdDbObjectId()).isEmpty());

  const OdUInt64 zero = OdDbAccess::layerHandle(db.get(), OdString(OD_T("0")));
  EXPECT_EQ(OdUInt64(db->getLayerZeroId().getHandle()), zero);
  EXPECT_EQ(OdString(OD_T("0")), OdDbAccess::layerName(db.get(), zero));
  // Handle 0 stands for no layer in both directions: an unknown name gives 0, and 0 gives an empty
  // name.
  EXPECT_EQ(0u, OdDbAccess::layerHandle(db.get(), OdString(OD_T("NoSuchLayer"))));
  EXPECT_TRUE(OdDbAccess::layerName(db.get(), 0).isEmpty());
  EXPECT_EQ(OdString(OD_T("*Model_Space")), OdDbAccess::blockName(db.get(), db->getModelSpaceId()));

  EXPECT_TRUE(OdDbAccess::regAppId(nullptr, app).isNull());
  EXPECT_FALSE(OdDbAccess::newRegApp(nullptr, app));
  EXPECT_EQ(0u, OdDbAccess::layerHandle(nullptr, OdString(OD_T("0"))));
}

}  // namespace
