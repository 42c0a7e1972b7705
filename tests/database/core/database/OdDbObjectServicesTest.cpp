// What the object base does for the services around it, in a real drawing: the graphics cache
// is told when an identity is handed over or swapped, a hand-over records the new object's
// class and an undo record that brings the object (and a proxy's class) back, an annotative
// object keeps its context data, and DXF output steps the filing's progress meter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
// A plain object, and an annotative one whose implementation keeps a context-data map.
class ServiceItem : public OdDbObject
{
public:
  KIT_RX_DECLARE(ServiceItem);
  explicit ServiceItem(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
OdRxObjectPtr newServiceItem()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ServiceItem, OdDbObjectImpl>(), kOdRxObjAttach);
}
KIT_RX_DEFINE_CONS(ServiceItem, OdDbObject, newServiceItem)

class AnnotativeImpl : public OdDbObjectImpl
{
public:
  AnnotativeImpl() { m_map.addSubManager(new OdDbContextDataSubManager(OdString(OD_T("ACDB_ANNOTATIONSCALES")))); }
  OdDbContextDataManager* contextDataManager() const override { return &m_map; }
  mutable OdDbContextDataManager m_map;
};

class AnnotativeItem : public OdDbObject
{
public:
  KIT_RX_DECLARE(AnnotativeItem);
  explicit AnnotativeItem(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  OdDbContextDataManager* manager() const { return OdDbObjectImpl::getImpl(this)->contextDataManager(); }
};
OdRxObjectPtr newAnnotativeItem()
{
  return OdRxObjectPtr(new OdObjectWithImpl<AnnotativeItem, AnnotativeImpl>(), kOdRxObjAttach);
}
KIT_RX_DEFINE_CONS(AnnotativeItem, OdDbObject, newAnnotativeItem)

std::string ptr(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

// The graphics cache's link, writing what it is told into a journal.
struct RecordingGsLink : OdDbGsNodeLink
{
  std::vector<std::string> log;
  bool oneModel = true;
  RecordingGsLink() { odDbSetGsNodeLink(this); }
  ~RecordingGsLink() override { odDbSetGsNodeLink(nullptr); }
  void objectReplaced(void* node, OdDbObject* a, OdDbObject* b) override
  {
    log.push_back("replaced " + ptr(node) + " " + ptr(a) + " " + ptr(b));
  }
  bool sameModel(void*, void*) override { return oneModel; }
  void objectErased(void* node, OdDbObject* o) override { log.push_back("erased " + ptr(node) + " " + ptr(o)); }
  void objectAdded(void* node, OdDbObject* o) override { log.push_back("added " + ptr(node) + " " + ptr(o)); }
};

void*& nodeOf(OdDbObject* object) { return OdDbObjectImpl::getImpl(object)->extras().m_pGsNode; }

class ObjectServicesTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ServiceItem::rxInit(0, 0, 0, OdString(OD_T("SERVICEITEM")), OdString(OD_T("Tests")));
    AnnotativeItem::rxInit(0, 0, 0, OdString(OD_T("ANNOTATIVEITEM")), OdString(OD_T("Tests")));
    db = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    db.release();
    if (AnnotativeItem::desc()) AnnotativeItem::rxUninit();
    if (ServiceItem::desc()) ServiceItem::rxUninit();
    CoreModuleTest::TearDown();
  }
  // Object undo on: the database's undo filer, with the fresh database's suppression taken back.
  OdDbMemoryCopyFiler* recordUndo()
  {
    m_undo = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    m_undo->setDatabase(db.get());
    odDbSetUndoFiler(db.get(), m_undo.get());
    OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
    return m_undo.get();
  }
  OdDbDatabasePtr db;
  OdSmartPtr<OdDbMemoryCopyFiler> m_undo;
};

TEST_F(ObjectServicesTest, HandOverMovesTheGraphicsNodeAndRecordsTheNewObjectsClass)
{
  RecordingGsLink gs;
  OdDbObjectPtr old = newServiceItem();
  const OdDbObjectId id = db->addObject(old.get());
  int token = 0;
  nodeOf(old.get()) = &token;
  EXPECT_EQ(-1, odDbClassNumber(db.get(), OdString(OD_T("AnnotativeItem"))));
  OdDbObjectPtr replacement = newAnnotativeItem();
  old->handOverTo(replacement.get(), true, true);

  EXPECT_EQ(nullptr, nodeOf(old.get()));
  EXPECT_EQ(&token, nodeOf(replacement.get()));
  const std::vector<std::string> expected = {"replaced " + ptr(&token) + " " + ptr(old.get()) + " " +
                                             ptr(replacement.get())};
  EXPECT_EQ(expected, gs.log);
  EXPECT_EQ(id, replacement->objectId());
  // The new object's class joins the drawing's class list.
  EXPECT_GE(odDbClassNumber(db.get(), OdString(OD_T("AnnotativeItem"))), 500);
}

TEST_F(ObjectServicesTest, SwapExchangesOrMovesGraphicsNodes)
{
  RecordingGsLink gs;
  OdDbObjectPtr a = newServiceItem(), b = newServiceItem();
  db->addObject(a.get());
  const OdDbObjectId ib = db->addObject(b.get());
  int nodeA = 0, nodeB = 0;
  nodeOf(a.get()) = &nodeA;
  nodeOf(b.get()) = &nodeB;

  // Nodes of one model are exchanged without a word to the cache.
  a->swapIdWith(ib);
  EXPECT_EQ(&nodeB, nodeOf(a.get()));
  EXPECT_EQ(&nodeA, nodeOf(b.get()));
  EXPECT_TRUE(gs.log.empty());

  // Nodes of two models: each model loses its object and gains the other; no node is kept.
  gs.oneModel = false;
  a->swapIdWith(b->objectId());
  EXPECT_EQ(nullptr, nodeOf(a.get()));
  EXPECT_EQ(nullptr, nodeOf(b.get()));
  const std::vector<std::string> expected = {"erased " + ptr(&nodeB) + " " + ptr(a.get()),
                                             "added " + ptr(&nodeB) + " " + ptr(b.get()),
                                             "erased " + ptr(&nodeA) + " " + ptr(b.get()),
                                             "added " + ptr(&nodeA) + " " + ptr(a.get())};
  EXPECT_EQ(expected, gs.log);
}

// An annotative object closed after a change of its graphics, and handed over, keeps its
// context-data map with its object.
TEST_F(ObjectServicesTest, AnAnnotativeObjectKeepsItsContextDataThroughCloseAndHandOver)
{
  OdDbObjectPtr item = newAnnotativeItem();
  const OdDbObjectId id = db->addObject(item.get());
  OdDbContextDataManager* manager = AnnotativeItem::castFrom(item.get())->manager();
  item.release();
  {
    OdDbObjectPtr open = id.openObject(OdDbObject::kForWrite);
    OdDbObjectImpl::getImpl(open.get())->setFlag(kOdDbImplGraphicsModified, true);
  }
  OdSmartPtr<AnnotativeItem> closed = AnnotativeItem::castFrom(id.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(closed.isNull());
  EXPECT_EQ(manager, closed->manager());
  ASSERT_EQ(1u, manager->subManagerCount());

  OdDbObjectPtr replacement = newAnnotativeItem();
  closed->handOverTo(replacement.get(), true, true);
  EXPECT_EQ(1u, AnnotativeItem::castFrom(replacement.get())->manager()->subManagerCount());
  EXPECT_EQ(1u, manager->subManagerCount());
  EXPECT_EQ(id, replacement->objectId());
}

// The hand-over's undo record names the object's class (and a proxy's class); the replay
// brings the object back under its id.
TEST_F(ObjectServicesTest, HandOverUndoBringsBackTheObjectAndAProxysClass)
{
  OdDbObjectPtr old = newAnnotativeItem();
  const OdDbObjectId id = db->addObject(old.get());
  old.release();
  OdDbMemoryCopyFiler* undo = recordUndo();
  const OdUInt64 before = undo->tell();
  {
    OdDbObjectPtr current = id.openObject(OdDbObject::kForWrite);
    OdDbObjectPtr plain = newServiceItem();
    current->handOverTo(plain.get(), false, false);
  }
  EXPECT_FALSE(AnnotativeItem::castFrom(id.openObject(OdDbObject::kForRead).get()).get());
  odDbUndoObjectRecords(db.get(), before);
  OdSmartPtr<AnnotativeItem> restored = AnnotativeItem::castFrom(id.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(restored.isNull());
  EXPECT_EQ(1u, restored->manager()->subManagerCount());

  OdProxyClassPtr represented =
      OdProxyClass::create(OD_T("AcDbCustomThing"), OD_T("CUSTOMTHING"), OD_T("Custom application"), 0x81, false);
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  proxy->proxyStuff()->m_pOriginalClass = represented.get();
  const OdDbObjectId proxyId = db->addObject(proxy.get());
  proxy.release();
  const OdUInt64 from = undo->tell();
  {
    OdDbObjectPtr current = proxyId.openObject(OdDbObject::kForWrite);
    OdDbObjectPtr plain = newServiceItem();
    current->handOverTo(plain.get(), false, false);
  }
  odDbUndoObjectRecords(db.get(), from);
  OdDbProxyObjectPtr back = OdDbProxyObject::castFrom(proxyId.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(represented.get(), back->proxyStuff()->m_pOriginalClass.get());
}

namespace {
class CountingController : public OdDbFilerController
{
public:
  int steps = 0;
  void meterProgress() override { ++steps; }
};
}  // namespace

TEST_F(ObjectServicesTest, DxfOutputStepsTheMeterOncePerObjectWritten)
{
  OdDbObjectPtr item = newServiceItem();
  const OdDbObjectId id = db->addObject(item.get());
  item.release();
  OdSmartPtr<CountingController> counting = OdRxObjectImpl<CountingController>::createObject();
  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  OdStreamBufPtr stream(memory.get());
  counting->setStream(stream.get());
  counting->setDwgVersion(29, 0);
  counting->setDatabase(db.get());
  OdDbDxfFilerPtr filer = OdDbDxfFilerPtr(OdDbAsciiDxfFilerImpl::createObject().get());
  filer->setController(counting.get());
  id.openObject(OdDbObject::kForRead)->writeDxf(filer.get());
  EXPECT_EQ(1, counting->steps);
  // A second output in the same pass is refused before the meter moves.
  id.openObject(OdDbObject::kForRead)->writeDxf(filer.get());
  EXPECT_EQ(1, counting->steps);
}

}  // namespace
