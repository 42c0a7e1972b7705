// Object paging: the pager's list, the paging pass, page out and page in, unloading.
#include <gtest/gtest.h>

#include <map>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/core/paging/OdDbPageController.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
class PageItem : public OdDbObject
{
public:
  KIT_RX_DECLARE(PageItem);
  explicit PageItem(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  OdResult readDwgFields(OdDbDwgFiler* filer) override
  {
    OdResult res = OdDbObject::readDwgFields(filer);
    value = filer->readInt32();
    text = filer->readString();
    other = filer->readHardPointerId();
    return res;
  }
  void writeDwgFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::writeDwgFields(filer);
    filer->writeInt32(value);
    filer->writeString(text);
    filer->writeHardPointerId(other);
  }
  OdInt32 value = 0;
  OdString text;
  OdDbObjectId other;
};
OdRxObjectPtr newPageItem() { return OdRxObjectPtr(new OdObjectWithImpl<PageItem, OdDbObjectImpl>(), kOdRxObjAttach); }
KIT_RX_DEFINE_CONS(PageItem, OdDbObject, newPageItem)

// A page store in memory with switches for the cases under test.
class TestPageController : public OdDbPageController
{
public:
  OdInt32 pagingType() const override { return type; }
  OdStreamBufPtr read(OdUInt32 key) override
  {
    ++reads;
    auto it = pages.find(key);
    if (it == pages.end()) return OdStreamBufPtr();
    OdMemoryStreamPtr copy = OdMemoryStream::createNew(1024);
    it->second->rewind();
    OdUInt64 length = it->second->length();
    for (OdUInt64 i = 0; i < length; ++i) copy->putByte(it->second->getByte());
    copy->rewind();
    return OdStreamBufPtr(copy.get());
  }
  bool write(OdUInt32& key, OdStreamBuf* stream) override
  {
    ++writes;
    if (failWrites) return false;
    OdMemoryStreamPtr copy = OdMemoryStream::createNew(1024);
    OdUInt64 length = stream->length();
    for (OdUInt64 i = 0; i < length; ++i) copy->putByte(stream->getByte());
    key = ++lastKey;
    pages[key] = copy;
    return true;
  }
  void setDatabase(OdDbDatabase* database) override { db = database; }
  OdDbDatabase* database() override { return db; }
  OdResult checkObject(const OdDbObjectId& id) override
  {
    checked.append(id);
    if (stopAt >= 0 && int(checked.size()) > stopAt) return ePagingIsStoped;
    if (id == skip) return ePagingSkipsTheObject;
    return eOk;
  }

  OdInt32 type = 2;
  bool failWrites = false;
  int stopAt = -1;   // the attempt after this many checks answers 310
  OdDbObjectId skip;
  int reads = 0, writes = 0;
  OdUInt32 lastKey = 100;
  std::map<OdUInt32, OdMemoryStreamPtr> pages;
  OdArray<OdDbObjectId> checked;
  OdDbDatabase* db = nullptr;
};

class PagingHost : public OdDbHostAppServices2
{
public:
  OdRxObject* pageController() override { return controller; }
  OdDbPageController* controller = nullptr;
};

class TestLoader : public OdDbDatabaseFilerController
{
};

// What the test's "file" holds at each position, for the reload hook.
std::map<OdUInt32, OdInt32> g_fileValues;
int g_reloads = 0;

OdDbObjectPtr reloadFromFile(OdDbDatabase*, OdDbStub* stub, OdUInt32 position)
{
  ++g_reloads;
  auto it = g_fileValues.find(position);
  if (it == g_fileValues.end()) return OdDbObjectPtr();
  OdSmartPtr<PageItem> item = PageItem::castFrom(newPageItem().get());
  item->value = it->second;
  stub->setObject(item.get());
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(item.get());
  impl->setModified(false);
  impl->setFlag(kOdDbImplNew, false);
  impl->setOpenMode(-1);
  stub->setFlags(kOdDbStubUnchanged, true);
  return OdDbObjectPtr(item.get());
}

class PagingTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!PageItem::desc()) PageItem::rxInit();
    host.controller = &controller;
    g_fileValues.clear();
    g_reloads = 0;
    odDbSetObjectReloadHook(&reloadFromFile);
  }
  void TearDown() override
  {
    odDbSetObjectReloadHook(nullptr);
    db.release();
    if (PageItem::desc()) PageItem::rxUninit();
    CoreModuleTest::TearDown();
  }
  // A database of the test host; with a loader attached when asked (partial or not).
  void makeDatabase(bool loader = false, bool partial = false)
  {
    db = OdDbDatabase::createObject();
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
    impl->m_pHostApp = &host;
    if (loader) {
      OdSmartPtr<TestLoader> l(new OdRxObjectImpl<TestLoader>(), kOdRxObjAttach);
      l->setPartialLoad(partial);
      impl->m_pFileController = l;
    }
    impl->setupPager();
  }
  // A closed item: closing it lists it as most recent; one read by a loader keeps its file
  // position.
  OdDbObjectId addItem(OdInt32 value, bool asRead = false, OdUInt32 position = 0)
  {
    OdSmartPtr<PageItem> item = PageItem::castFrom(newPageItem().get());
    item->value = value;
    item->text = OD_T("item");
    OdDbObjectId id = db->addObject(item.get());
    item.release();
    if (asRead) {
      id.stub()->setFlags(kOdDbStubUnchanged, true);
      OdDbDatabaseImpl::getImpl(db.get())->recordFilePosition(id.stub(), position);
    }
    return id;
  }
  // Opens the object and closes it again.
  static void use(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    OdDbObjectPtr object = id.openObject(mode, true);
    ASSERT_FALSE(object.isNull());
  }
  OdArray<OdDbObjectId> listed() const
  {
    OdArray<OdDbObjectId> ids;
    OdArray<OdDbStub*> stubs = odDbPagingList(db.get());
    for (unsigned i = 0; i < stubs.size(); ++i) ids.append(OdDbObjectId(stubs[i]));
    return ids;
  }
  static bool pagedOut(const OdDbObjectId& id) { return id.stub()->flagsSet(kOdDbStubPagedOut); }
  static bool unloaded(const OdDbObjectId& id) { return id.stub()->flagsSet(kOdDbStubUnloaded); }

  OdStaticRxObject<TestPageController> controller;
  OdStaticRxObject<PagingHost> host;
  OdDbDatabasePtr db;
};

OdArray<OdDbObjectId> ids(std::initializer_list<OdDbObjectId> list)
{
  OdArray<OdDbObjectId> out;
  for (const OdDbObjectId& id : list) out.append(id);
  return out;
}

TEST_F(PagingTest, PagerOnlyWhenTheControllerAllowsIt)
{
  struct Case { OdInt32 type; bool loader; bool partial; bool pager; };
  const Case cases[] = {
    {0, true, true, false},  {1, false, false, false}, {1, true, false, false},
    {1, true, true, true},   {2, false, false, true},  {3, false, false, true},
  };
  for (const Case& c : cases) {
    controller.type = c.type;
    controller.db = nullptr;
    makeDatabase(c.loader, c.partial);
    EXPECT_EQ(c.pager, odDbPageControllerOf(db.get()) != nullptr) << c.type << c.loader << c.partial;
    EXPECT_EQ(db.get(), controller.db);   // the controller learns its database either way
    db.release();
  }
  // Without a page controller from the host nothing pages and the pass does nothing.
  host.controller = nullptr;
  makeDatabase();
  EXPECT_EQ(nullptr, odDbPageControllerOf(db.get()));
  addItem(1);
  EXPECT_NO_THROW(odDbPageObjects(db.get()));
}

TEST_F(PagingTest, TouchKeepsLeastRecentFirst)
{
  makeDatabase();
  OdDbObjectId a = addItem(1), b = addItem(2), c = addItem(3);
  EXPECT_EQ(ids({a, b, c}), listed());
  use(a);
  use(b, OdDbObject::kForWrite);
  EXPECT_EQ(ids({c, a, b}), listed());
  use(b);   // already last
  EXPECT_EQ(ids({c, a, b}), listed());
  // An object still open elsewhere is not closed by a second open and close.
  OdDbObjectPtr held = a.openObject(OdDbObject::kForRead);
  use(a);
  EXPECT_EQ(ids({c, a, b}), listed());
  held.release();
  EXPECT_EQ(ids({c, b, a}), listed());
}

TEST_F(PagingTest, PageOutAndInKeepsIdFieldsAndReactors)
{
  makeDatabase();
  OdDbObjectId a = addItem(7), b = addItem(8);
  {
    OdSmartPtr<PageItem> item = PageItem::castFrom(a.openObject(OdDbObject::kForWrite).get());
    item->other = b;
    item->text = OdString(OD_T("a much longer text than one would expect in a small field"));
    item->addPersistentReactor(b);
  }
  odDbPageObjects(db.get());
  EXPECT_TRUE(pagedOut(a));
  EXPECT_TRUE(pagedOut(b));
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_EQ(2u, controller.pages.size());

  OdSmartPtr<PageItem> item = PageItem::castFrom(a.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(item.isNull());
  EXPECT_FALSE(pagedOut(a));
  EXPECT_EQ(a, item->objectId());
  EXPECT_EQ(7, item->value);
  EXPECT_EQ(b, item->other);
  EXPECT_EQ(OdString(OD_T("a much longer text than one would expect in a small field")), item->text);
  EXPECT_EQ(ids({b}), item->getPersistentReactors());
  EXPECT_FALSE(item->isModified());
  EXPECT_FALSE(item->isNewObject());
  EXPECT_TRUE(pagedOut(b));   // only what is used comes back
  EXPECT_TRUE(listed().isEmpty());   // listed again only when closed
  item.release();

  // A returned object can go again once it is closed.
  odDbPageObjects(db.get());
  EXPECT_TRUE(pagedOut(a));
  item = PageItem::castFrom(a.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(7, item->value);
}

TEST_F(PagingTest, ErasedObjectComesBackErased)
{
  makeDatabase();
  // With an undo filer the erased object stays with its stub.
  OdDbDatabaseImpl::getImpl(db.get())->m_pUndoFiler =
      OdRxObjectPtr(new OdRxObjectImpl<OdDbMemoryCopyFiler>(), kOdRxObjAttach);
  OdDbObjectId a = addItem(5);
  { a.openObject(OdDbObject::kForWrite)->erase(); }
  odDbPageObjects(db.get());
  ASSERT_TRUE(pagedOut(a));
  EXPECT_TRUE(a.isErased());
  OdDbObjectPtr back = a.openObject(OdDbObject::kForRead, true);
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(back->isErased());
  EXPECT_TRUE(a.openObject(OdDbObject::kForRead).isNull());
}

TEST_F(PagingTest, PassStopsSkipsAndLeavesOpenObjects)
{
  makeDatabase();
  OdDbObjectId a = addItem(1), b = addItem(2), c = addItem(3);

  // 310 for the first object: nothing moves.
  controller.stopAt = 0;
  odDbPageObjects(db.get());
  EXPECT_EQ(0, controller.writes);
  EXPECT_EQ(ids({a, b, c}), listed());
  EXPECT_EQ(1u, controller.checked.size());

  // An object open for read stays in memory and in the list; a vetoed one too.
  controller.stopAt = -1;
  controller.checked.clear();
  controller.skip = c;
  OdDbObjectPtr open = a.openObject(OdDbObject::kForRead);
  odDbPageObjects(db.get());
  EXPECT_FALSE(pagedOut(a));
  EXPECT_TRUE(pagedOut(b));
  EXPECT_FALSE(pagedOut(c));
  EXPECT_EQ(ids({a, c}), listed());
  EXPECT_EQ(ids({b, c}), controller.checked);   // the open one is not even asked about
}

TEST_F(PagingTest, FailedWriteChangesNothing)
{
  makeDatabase();
  OdDbObjectId a = addItem(1);
  controller.failWrites = true;
  odDbPageObjects(db.get());
  EXPECT_EQ(1, controller.writes);
  EXPECT_FALSE(pagedOut(a));
  EXPECT_EQ(ids({a}), listed());
  OdSmartPtr<PageItem> item = PageItem::castFrom(a.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(1, item->value);
}

TEST_F(PagingTest, LostPageRaisesInvalidInputAndCanBeRetried)
{
  makeDatabase();
  OdDbObjectId a = addItem(9);
  odDbPageObjects(db.get());
  ASSERT_TRUE(pagedOut(a));
  auto kept = *controller.pages.begin();
  controller.pages.clear();
  try {
    a.openObject(OdDbObject::kForRead);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_TRUE(pagedOut(a));
  controller.pages.insert(kept);
  OdSmartPtr<PageItem> item = PageItem::castFrom(a.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(9, item->value);
}

TEST_F(PagingTest, PageOfAnotherObjectIsRefused)
{
  makeDatabase();
  OdDbObjectId a = addItem(1), b = addItem(2);
  odDbPageObjects(db.get());
  ASSERT_EQ(2u, controller.pages.size());
  // The store hands back the pages crossed over.
  auto first = controller.pages.begin(), second = std::next(first);
  std::swap(first->second, second->second);
  EXPECT_THROW(a.openObject(OdDbObject::kForRead), OdError);
  EXPECT_TRUE(pagedOut(a));
  std::swap(first->second, second->second);
  OdSmartPtr<PageItem> item = PageItem::castFrom(b.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(2, item->value);
}

TEST_F(PagingTest, PermanentlyErasedStubLeavesTheListUnasked)
{
  makeDatabase();
  OdDbObjectId a = addItem(1), b = addItem(2);
  controller.stopAt = 0;   // whatever is asked stops the pass
  a.stub()->setFlags(kOdDbStubPermanentlyErased, true);
  odDbPageObjects(db.get());
  EXPECT_EQ(ids({b}), controller.checked);
  EXPECT_EQ(ids({b}), listed());
  a.stub()->setFlags(kOdDbStubPermanentlyErased, false);
}

TEST_F(PagingTest, UnloadOnlyWhatTheLoaderRead)
{
  controller.type = 1;
  makeDatabase(true, true);
  g_fileValues[400] = 40;
  OdDbObjectId read = addItem(40, true, 400);
  OdDbObjectId made = addItem(50);   // created after loading
  OdDbObjectId watched = addItem(60, true, 600);
  {
    OdDbObjectPtr object = watched.openObject(OdDbObject::kForWrite);
    object->addPersistentReactor(read);
  }
  watched.stub()->setFlags(kOdDbStubUnchanged, true);
  odDbPageObjects(db.get());
  EXPECT_TRUE(unloaded(read));
  EXPECT_FALSE(unloaded(made));
  EXPECT_FALSE(unloaded(watched));   // it has a persistent reactor
  EXPECT_EQ(0, controller.writes);
  EXPECT_EQ(ids({made, watched}), listed());

  OdSmartPtr<PageItem> item = PageItem::castFrom(read.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(1, g_reloads);
  EXPECT_EQ(40, item->value);
  EXPECT_FALSE(unloaded(read));
}

TEST_F(PagingTest, BothKindsUnloadUnchangedObjectsAndPageTheRest)
{
  controller.type = 3;
  makeDatabase(true, false);
  OdDbObjectId read = addItem(1, true, 100), made = addItem(2);
  odDbPageObjects(db.get());
  EXPECT_TRUE(unloaded(read));
  EXPECT_FALSE(pagedOut(read));
  EXPECT_TRUE(pagedOut(made));
  EXPECT_EQ(1, controller.writes);

  // Without a loader to read it back an unchanged object is paged instead.
  odDbSetObjectReloadHook(nullptr);
  OdDbObjectId another = addItem(3, true, 300);
  odDbPageObjects(db.get());
  EXPECT_TRUE(pagedOut(another));
  EXPECT_FALSE(unloaded(another));
}
}  // namespace
