// The object model's link to the database core: objects added through the seams, the class
// list of proxies, result buffers and undo answered by the database.
#include <gtest/gtest.h>

#include <cstring>

#include "database/containers/OdSysVarDictionary.h"
#include "database/core/database/OdDbCoreLink.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/entities/OdDbEntityDatabaseSeams.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbSymbolTableServices.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
// A database object class without behaviour of its own. The tests add its objects to see how a
// drawing takes in a class that is not in its list until the first such object arrives.
class Item : public OdDbObject
{
public:
  KIT_RX_DECLARE(Item);
  explicit Item(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
KIT_RX_DEFINE(Item, OdDbObject);

// The object and its implementation are made in one piece. A new object already holds one
// reference, and kOdRxObjAttach lets the pointer take that one over; adding a second would keep
// the object alive for good.
OdDbObjectPtr newItem() { return OdDbObjectPtr(new OdObjectWithImpl<Item, OdDbObjectImpl>(), kOdRxObjAttach); }

class CoreLinkTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    // Nothing here unregisters the class, so the check keeps a repeated run of the suite from
    // registering it a second time.
    if (!Item::desc()) Item::rxInit();
  }
  // Every test begins with a bare new database; the class number 500 expected below depends on no
  // other class having been recorded before.
  void SetUp() override { db = OdDbDatabase::createObject(); }
  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(CoreLinkTest, ObjectModelAddsThroughTheDatabase)
{
  OdDbObjectPtr owner = newItem(), item = newItem();
  OdDbObjectId ownerId = odDbAddObject(db.get(), owner.get(), OdDbObjectId());
  OdDbObjectId id = odDbAddObject(db.get(), item.get(), ownerId);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id, db->idFromHandle(id.getHandle()));
  EXPECT_EQ(ownerId, item->ownerId());
  OdDbObjectPtr third = newItem();
  // The last argument asks for a given handle, so the returned id must carry 0x40 and the database
  // must find the same id under it.
  OdDbObjectId byHandle = odDbLink().addObject(db.get(), third.get(), OdDbObjectId(), 0x40);
  EXPECT_EQ(0x40u, OdUInt64(byHandle.getHandle()));
  EXPECT_EQ(byHandle, db->idFromHandle(OdDbHandle(0x40)));
}

// Numbers for the classes of added objects start at 500, and an unknown name gives -1. With one
// Item added, 500 leads back to its class, while 501 is past the end of the list and 12 lies below
// its start, so both give null.
TEST_F(CoreLinkTest, ClassNumbersFollowTheClassDictionary)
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
TEST_F(CoreLinkTest, ThreadModeLockTableAndClassRecordingComeFromTheDrawing)
{
  EXPECT_EQ(0, odDbLink().threadMode(db.get()));
  EXPECT_FALSE(odDbLink().readOnlySharing(db.get()));
  db->setThreadMode(2);
  EXPECT_EQ(2, odDbLink().threadMode(db.get()));
  OdDbDatabaseImpl::getImpl(db.get())->m_threadFlag = true;
  EXPECT_TRUE(odDbLink().readOnlySharing(db.get()));
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdDbStubLockTable* locks = odDbLink().stubLockTable(db.get());
  ASSERT_NE(nullptr, locks);
  EXPECT_NE(locks, odDbLink().stubLockTable(other.get()));
  EXPECT_EQ(locks, odDbLink().stubLockTable(db.get()));
  // Without a drawing: no mode, no sharing, no table.
  EXPECT_EQ(0, odDbLink().threadMode(nullptr));
  EXPECT_FALSE(odDbLink().readOnlySharing(nullptr));
  EXPECT_EQ(nullptr, odDbLink().stubLockTable(nullptr));

  OdDbObjectPtr item = newItem();
  // The item is never added to the drawing; recording its class is enough for the name to get
  // number 500.
  odDbLink().addClassOfObject(db.get(), item.get());
  EXPECT_EQ(500, odDbClassNumber(db.get(), OdString(OD_T("Item"))));
  odDbLink().addClassOfObject(nullptr, item.get());
}

// Two things decide whether the link hands out a filer: one must be set, and the undo suppression
// must be 0. recordsNoUndo already turns false once the filer is set, even while undoFiler still
// gives null.
TEST_F(CoreLinkTest, UndoFilerAndDroppingFollowTheDatabase)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  EXPECT_EQ(nullptr, odDbLink().undoFiler(db.get()));
  EXPECT_TRUE(odDbLink().recordsNoUndo(db.get()));
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  odDbSetUndoFiler(db.get(), filer.get());
  EXPECT_FALSE(odDbLink().recordsNoUndo(db.get()));
  EXPECT_EQ(nullptr, odDbLink().undoFiler(db.get()));  // a fresh database records nothing yet
  impl->m_undoSuppression = 0;
  EXPECT_EQ(filer.get(), odDbLink().undoFiler(db.get()));
  EXPECT_EQ(db->getNamedObjectsDictionaryId(), odDbLink().namedObjectsDictionaryId(db.get()));
}

TEST_F(CoreLinkTest, DimensionVariablesByIndexInTableOrder)
{
  if (!OdResBuf::desc()) OdResBuf::rxInit();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  // The values expected below, such as DIMASZ 2.5, are those of the default set chosen by 1.
  impl->setDefaults(1);
  int count = 0;
  const OdDbHeaderVarInfo* rows = odDbDimVarTable(&count);
  ASSERT_EQ(odDbDimVarCount(), count);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(0, OdString(rows[i].name).compareNoCase(OdString(odDbDimVarName(i)))) << rows[i].name;
  // The type column picks the getter for the buffer: 5001 reads a double, 290 a bool, 280 an 8-bit
  // integer and the rest, here 5003, a 16-bit one. Everything is widened to double so that one
  // comparison serves all rows.
  struct Case { const char* name; int type; double expected; } cases[] = {
      {"DIMDEC", 5003, 2}, {"DIMTOFL", 290, 1}, {"DIMTZIN", 280, 8}, {"DIMASZ", 5001, 2.5}, {"DIMLWD", 5003, -2}};
  for (const Case& c : cases) {
    int index = -1;
    for (int i = 0; i < count; ++i)
      if (!std::strcmp(rows[i].name, c.name)) index = i;
    ASSERT_GE(index, 0) << c.name;
    OdResBufPtr value = OdResBuf::newRb(odDbDimVarType(index));
    odDbDimVarValue(db.get(), index, value.get());
    double got = c.type == 5001 ? value->getDouble()
                 : c.type == 290 ? double(value->getBool())
                 : c.type == 280 ? double(value->getInt8())
                                 : double(value->getInt16());
    EXPECT_EQ(c.expected, got) << c.name;
  }
}

TEST_F(CoreLinkTest, EntitiesReachTheCachedLinetypeAndPlotStyles)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  // With true an id is made for a handle that has no object yet. These ids are compared but never
  // opened, so no linetype or plot style has to exist.
  OdDbObjectId byLayer = db->idFromHandle(OdDbHandle(0x14), true);
  OdDbObjectId style = db->idFromHandle(OdDbHandle(0x15), true);
  impl->m_cachedIds[kLinetypeByLayerId] = byLayer;
  impl->m_plotStyleIds[1] = style;
  EXPECT_EQ(byLayer, odDbLinetypeByLayerId(db.get()));
  EXPECT_EQ(style, odDbPlotStyleIdOfType(db.get(), 1));
  EXPECT_TRUE(odDbPlotStyleIdOfType(db.get(), 0).isNull());
  EXPECT_TRUE(odDbPlotStyleIdOfType(db.get(), 3).isNull());
}

namespace {
class Host : public OdDbHostAppServices2
{
};

// A new drawing with its default contents, made through host services of the test's own.
class CoreLinkDrawingTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or a skip in the base SetUp leaves that function but not this one, so it has
    // to be asked for before a drawing is made without a running module.
    if (HasFatalFailure() || IsSkipped()) return;
    db = host.createDatabase(true, 0);
  }
  void TearDown() override
  {
    // The drawing has to go while the module still runs; left to the member's destructor, it would
    // outlive the module's stop.
    db.release();
    CoreModuleTest::TearDown();
  }
  OdStaticRxObject<Host> host;
  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(CoreLinkDrawingTest, StandardIdsAndSettingsComeFromTheDrawing)
{
  OdDbDatabaseLink& link = odDbLink();
  struct Case
  {
    const char* name;
    OdDbObjectId seen;
    OdDbObjectId expected;
  };
  const Case cases[] = {
      {"database", link.databaseId(db.get()), db->objectId()},
      {"block table", link.blockTableId(db.get()), db->getBlockTableId()},
      {"linetype table", link.linetypeTableId(db.get()), db->getLinetypeTableId()},
      {"text style table", link.textStyleTableId(db.get()), db->getTextStyleTableId()},
      {"ByLayer", link.linetypeByLayerId(db.get()), db->getLinetypeByLayerId()},
      {"ByBlock", link.linetypeByBlockId(db.get()), db->getLinetypeByBlockId()},
      {"Continuous", link.linetypeContinuousId(db.get()), db->getLinetypeContinuousId()},
      {"layer 0", link.layerZeroId(db.get()), db->getLayerZeroId()},
      {"CLAYER", link.currentLayerId(db.get()), db->getCLAYER()},
      {"TEXTSTYLE", link.textStyleId(db.get()), db->getTEXTSTYLE()},
      {"first text style", link.firstTextStyleId(db.get()), db->getFirstTextStyleId()},
      {"multiline styles", link.mlineStyleDictionaryId(db.get(), false), db->getMLineStyleDictionaryId(false)},
  };
  for (const Case& c : cases) {
    // Two null ids would compare equal, so a row proves something only if the link's id is not
    // null.
    EXPECT_FALSE(c.seen.isNull()) << c.name;
    EXPECT_EQ(c.expected, c.seen) << c.name;
  }

  EXPECT_FALSE(link.isMetric(db.get()));
  db->setMEASUREMENT(1);
  EXPECT_TRUE(link.isMetric(db.get()));
  EXPECT_TRUE(link.visRetain(db.get()));
  db->setVISRETAIN(false);
  EXPECT_FALSE(link.visRetain(db.get()));
  EXPECT_TRUE(link.saveRoundTrip(db.get()));
  // This setting lives in the host services, not in the drawing, and the link has to reach it
  // through the drawing's host.
  host.setSAVEROUNDTRIP(false);
  EXPECT_FALSE(link.saveRoundTrip(db.get()));
  host.setSAVEROUNDTRIP(true);
  // Without a drawing every answer is the link's neutral one.
  EXPECT_TRUE(link.databaseId(nullptr).isNull());
  EXPECT_FALSE(link.isMetric(nullptr));
}

// The records the drawing cannot do without refuse to be erased once the link names them.
TEST_F(CoreLinkDrawingTest, SpecialRecordsRefuseToBeErased)
{
  for (const OdDbObjectId& id : {db->getLayerZeroId(), db->getLinetypeContinuousId(), db->getTEXTSTYLE()}) {
    // The object is open for write, so the refusal comes from erase itself and not from the open
    // mode. The temporary pointer is gone at the end of the statement, before the id is asked
    // whether it is erased.
    EXPECT_EQ(eObjectCantBeErased, id.openObject(OdDbObject::kForWrite)->erase()) << OdUInt64(id.getHandle());
    EXPECT_FALSE(id.isErased());
  }
}

// The symbol tables read PSTYLEMODE and DIMSTYLE of the drawing and make a layer current
// through the CLAYER setter.
TEST_F(CoreLinkDrawingTest, SymbolTablesAskTheDrawingsHeader)
{
  OdDbSymbolTableServices& services = odDbSymbolTableServices();
  EXPECT_EQ(db->getPSTYLEMODE(), services.isPlotStyleColorDependent(db.get()));
  EXPECT_FALSE(services.isPlotStyleColorDependent(nullptr));
  EXPECT_FALSE(db->getDIMSTYLE().isNull());
  EXPECT_EQ(db->getDIMSTYLE(), services.currentDimStyleId(db.get()));
  // True makes the layer if the drawing lacks it. A layer other than the current one is needed for
  // the change of CLAYER to show.
  const OdDbObjectId defpoints = db->getLayerDefpointsId(true);
  ASSERT_FALSE(defpoints.isNull());
  services.setCurrentLayerId(db.get(), defpoints);
  EXPECT_EQ(defpoints, db->getCLAYER());
  services.setCurrentLayerId(nullptr, db->getLayerZeroId());  // no drawing: nothing
  EXPECT_EQ(defpoints, db->getCLAYER());
}
