// What the object base tells the services above it: the graphics cache when an identity is
// handed over or swapped, the annotation context data when an annotative object closes or is
// replaced, the transaction reactors of a swap, the database's class records, the filing's
// progress meter and the loader that shares objects read-only.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbFilerController.h"
#include "database/objects/OdDbObjectServiceLinks.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/objects/LinkDatabase.h"
#include "tests/database/support/DbTestSupport.h"

namespace {
// An annotative test class: its implementation answers a context-data map of its own (the
// links under test only pass the pointer on).
class CtxImpl : public OdDbObjectImpl
{
public:
  OdDbContextDataManager* contextDataManager() const override
  {
    // The address of this object's own int stands in for the manager. It differs for each live
    // object, so a journal line shows whose context data was told. It is compared and printed but
    // must never be dereferenced as a manager.
    return reinterpret_cast<OdDbContextDataManager*>(const_cast<int*>(&m_map));
  }
  int m_map = 0;
};

class CtxThing : public OdDbObject
{
public:
  KIT_RX_DECLARE(CtxThing);
  OdDbContextDataManager* manager() const { return OdDbObjectImpl::getImpl(this)->contextDataManager(); }

protected:
  explicit CtxThing(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  // The constructor is protected, so the template that joins an object with its implementation
  // needs friendship to build one.
  template <class, class> friend class OdObjectWithImpl;
};
typedef OdSmartPtr<CtxThing> CtxThingPtr;

// Attaching takes over the reference the new object starts with. Adding another here would leave
// the object with one that nobody releases.
OdRxObjectPtr newCtxThing() { return OdRxObjectPtr(new OdObjectWithImpl<CtxThing, CtxImpl>(), kOdRxObjAttach); }
}  // namespace
KIT_RX_DEFINE_CONS(CtxThing, OdDbObject, newCtxThing);

namespace {
// Addresses become decimal text so that a whole journal can be compared as strings, and in order.
std::string ptr(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

// Both links, writing what they are told into one journal.
struct RecordingLinks : OdDbGsNodeLink, OdDbContextDataLink
{
  std::vector<std::string> log;
  // The answer sameModel gives. While true, a swap exchanges the two graphics nodes without a
  // journal entry; set to false, the swap reports objects erased and added instead.
  bool oneModel = true;
  // Registers itself for both services at once, so whatever the object base reports from here on
  // lands in the same log and the order between the two services can be checked.
  RecordingLinks()
  {
    odDbSetGsNodeLink(this);
    odDbSetContextDataLink(this);
  }
  // Puts back null, not an earlier link, so one recorder at a time can be in use. The tests
  // declare it first: objects declared later are destroyed before it and still find a live link
  // when they close.
  ~RecordingLinks() override
  {
    odDbSetGsNodeLink(nullptr);
    odDbSetContextDataLink(nullptr);
  }
  void objectReplaced(void* node, OdDbObject* a, OdDbObject* b) override
  {
    log.push_back("gs replaced " + ptr(node) + " " + ptr(a) + " " + ptr(b));
  }
  bool sameModel(void*, void*) override { return oneModel; }
  void objectErased(void* node, OdDbObject* o) override { log.push_back("gs erased " + ptr(node) + " " + ptr(o)); }
  void objectAdded(void* node, OdDbObject* o) override { log.push_back("gs added " + ptr(node) + " " + ptr(o)); }
  void objectClosed(OdDbContextDataManager* m, OdDbObject* o) override
  {
    log.push_back("ctx closed " + ptr(m) + " " + ptr(o));
  }
  void writeToFiler(OdDbContextDataManager* m, OdDbDwgFiler* filer) override
  {
    log.push_back("ctx write " + ptr(m));
    // A recognisable value in the undo stream. The read side must take exactly one 32-bit integer
    // back, or whatever follows in the record would be read from the wrong place. The journal
    // shows it in decimal, 24301.
    filer->writeInt32(0x5eed);
  }
  void readFromFiler(OdDbContextDataManager* m, OdDbDwgFiler* filer, OdDbObject* o) override
  {
    log.push_back("ctx read " + ptr(m) + " " + ptr(o) + " " + std::to_string(filer->readInt32()));
  }
  void objectHandedOver(OdDbContextDataManager* m, OdDbObject* o) override
  {
    log.push_back("ctx handed " + ptr(m) + " " + ptr(o));
  }
  void extensionDictionaryTaken(OdDbContextDataManager* m, OdDbObject* o) override
  {
    log.push_back("ctx dictionary " + ptr(m) + " " + ptr(o));
  }
};

class ServiceLinks : public ObjectModelTest
{
protected:
  void SetUp() override
  {
    ObjectModelTest::SetUp();
    // A null descriptor means the class is not registered yet. The flag remembers that this
    // fixture did it, so that TearDown leaves alone a registration made elsewhere.
    if (!CtxThing::desc()) {
      CtxThing::rxInit(0, 0, 0, OdString(OD_T("CTXTHING")), OdString(OD_T("Tests")));
      m_ctxHere = true;
    }
    if (!OdDbProxyObject::desc()) {
      OdDbProxyObject::rxInit();
      m_proxyHere = true;
    }
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp, and before the base fixture takes down what these
    // classes were registered on.
    if (m_proxyHere) OdDbProxyObject::rxUninit();
    if (m_ctxHere) CtxThing::rxUninit();
    ObjectModelTest::TearDown();
  }
  bool m_ctxHere = false;
  bool m_proxyHere = false;
};

// Sets the flag straight on the implementation, so a test can have a graphics change without
// editing any geometry.
void setGraphicsModified(OdDbObject* object) { OdDbObjectImpl::getImpl(object)->setFlag(kOdDbImplGraphicsModified, true); }
// Returns a reference, so the same helper plants a node and reads it back.
void*& nodeOf(OdDbObject* object) { return OdDbObjectImpl::getImpl(object)->m_pGsNode; }
}  // namespace

TEST_F(ServiceLinks, AnAnnotativeObjectClosedAfterAGraphicsChangeGoesToItsContextData)
{
  RecordingLinks links;
  LinkDatabase fake;
  CtxThingPtr thing = CtxThing::createObject();
  OdDbObjectId id = fake.add(thing.get());
  OdDbContextDataManager* manager = thing->manager();
  CtxThing* raw = thing.get();
  thing.release();  // closes: new, but its graphics did not change
  EXPECT_TRUE(links.log.empty());
  {
    // The inner scope matters: the smart pointer's end closes the object, and that close is what
    // the journal is checked for.
    OdDbObjectPtr open = id.openObject(OdDbObject::kForWrite);
    setGraphicsModified(open.get());
  }
  EXPECT_EQ(std::vector<std::string>{"ctx closed " + ptr(manager) + " " + ptr(raw)}, links.log);

  // An object without context data tells nobody.
  links.log.clear();
  OdDbObjectPtr plain = newThing();
  OdDbObjectId plainId = fake.add(plain.get());
  setGraphicsModified(plain.get());
  plain.release();
  EXPECT_TRUE(links.log.empty());
  (void)plainId;
}

TEST_F(ServiceLinks, HandOverMovesTheGraphicsNodeAndTellsEveryService)
{
  RecordingLinks links;
  LinkDatabase fake;
  CtxThingPtr old = CtxThing::createObject();
  OdDbObjectId id = fake.add(old.get());
  int token = 0;
  // Any distinct address will do as a node, since the recorder prints the pointer and never looks
  // behind it.
  nodeOf(old.get()) = &token;
  CtxThingPtr replacement = CtxThing::createObject();
  old->handOverTo(replacement.get(), true, true);

  // The node is moved, not shared: the old object must let go of it, or two objects would claim
  // one node.
  EXPECT_EQ(nullptr, nodeOf(old.get()));
  EXPECT_EQ(&token, nodeOf(replacement.get()));
  const std::string manager = ptr(replacement->manager());
  const std::vector<std::string> expected = {
      "ctx handed " + manager + " " + ptr(replacement.get()),
      "ctx dictionary " + manager + " " + ptr(replacement.get()),
      "gs replaced " + ptr(&token) + " " + ptr(old.get()) + " " + ptr(replacement.get()),
  };
  // Compares the complete list, so an extra call or another order fails too: context data first,
  // then the dictionary, the graphics cache last.
  EXPECT_EQ(expected, links.log);
  ASSERT_EQ(1u, fake.classesAdded.size());
  EXPECT_EQ(replacement.get(), fake.classesAdded[0]);
  EXPECT_EQ(id, replacement->objectId());

  // Without the extension dictionary the manager is not told of it.
  links.log.clear();
  CtxThingPtr third = CtxThing::createObject();
  // The replacement now holds the identity and the node, so it can hand both on in turn. The same
  // token must turn up with the third object.
  replacement->handOverTo(third.get(), false, false);
  const std::vector<std::string> again = {
      "ctx handed " + ptr(third->manager()) + " " + ptr(third.get()),
      "gs replaced " + ptr(&token) + " " + ptr(replacement.get()) + " " + ptr(third.get()),
  };
  EXPECT_EQ(again, links.log);
}

TEST_F(ServiceLinks, HandOverUndoRecordCarriesContextDataAndTheProxyClass)
{
  RecordingLinks links;
  LinkDatabase fake;
  CtxThingPtr old = CtxThing::createObject();
  OdDbObjectId id = fake.add(old.get());
  old.release();
  // Undo starts after the object was added and closed, so replaying from record 0 covers just the
  // hand-over below.
  fake.enableUndo();
  {
    OdDbObjectPtr current = id.openObject(OdDbObject::kForWrite);
    // The new object is of a class without context data, so the journal entries of this step come
    // from the object being replaced.
    current->handOverTo(newThing().get(), false, false);
  }
  ASSERT_FALSE(links.log.empty());
  // A find result of 0 means the line starts with this text. The address after it is left
  // unchecked.
  EXPECT_EQ(0u, links.log[0].find("ctx write "));
  links.log.clear();
  fake.replayUndo(0);
  OdDbObjectPtr restored = id.openObject(OdDbObject::kForRead);
  ASSERT_FALSE(restored.isNull());
  // The cast succeeds only if the replay brought back an object of the original class, not the
  // plain one that took its place.
  CtxThingPtr restoredThing = CtxThing::castFrom(restored.get());
  ASSERT_FALSE(restoredThing.isNull());
  const std::string manager = ptr(restoredThing->manager());
  // The replay hands the identity back (the restored object's data is told), then reads it.
  const std::vector<std::string> expected = {"ctx handed " + manager + " " + ptr(restored.get()),
                                             "ctx read " + manager + " " + ptr(restored.get()) + " " +
                                                 std::to_string(0x5eed)};
  EXPECT_EQ(expected, links.log);

  // A proxy's record names the class it stands for, and the replay gives it back.
  OdProxyClassPtr represented =
      OdProxyClass::create(OD_T("AcDbCustomThing"), OD_T("CUSTOMTHING"), OD_T("Custom application"), 0x81, false);
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  proxy->proxyStuff()->m_pOriginalClass = represented.get();
  OdDbObjectId proxyId = fake.add(proxy.get());
  proxy.release();
  // Marks where the proxy's records begin, so the second replay does not run the first hand-over's
  // records again.
  const size_t from = fake.undoRecords.size();
  {
    OdDbObjectPtr current = proxyId.openObject(OdDbObject::kForWrite);
    current->handOverTo(newThing().get(), false, false);
  }
  fake.replayUndo(from);
  OdDbProxyObjectPtr back = OdDbProxyObject::castFrom(proxyId.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(back.isNull());
  // Compares pointers: the restored proxy must refer to the very same class object, not to an
  // equal copy.
  EXPECT_EQ(represented.get(), back->proxyStuff()->m_pOriginalClass.get());
}

TEST_F(ServiceLinks, SwapTellsTransactionsAndExchangesOrMovesGraphicsNodes)
{
  RecordingLinks links;
  LinkDatabase fake;
  ObjTestThingPtr a = newThing(), b = newThing();
  fake.add(a.get());
  OdDbObjectId ib = fake.add(b.get());
  int nodeA = 0, nodeB = 0;
  nodeOf(a.get()) = &nodeA;
  nodeOf(b.get()) = &nodeB;

  a->swapIdWith(ib);
  EXPECT_TRUE(fake.swapped.empty());  // no transaction is active
  EXPECT_EQ(&nodeB, nodeOf(a.get()));
  EXPECT_EQ(&nodeA, nodeOf(b.get()));
  EXPECT_TRUE(links.log.empty());

  // Nodes of two models: each model loses its object and gains the other; no node is kept.
  fake.transactions = 1;
  links.oneModel = false;
  // Picks the id that a does not hold. After the first swap a has ib, so b's present id is passed;
  // passing ib would ask a to swap with itself.
  a->swapIdWith(a->objectId() == ib ? b->objectId() : ib);
  ASSERT_EQ(1u, fake.swapped.size());
  EXPECT_EQ(a.get(), fake.swapped[0].first);
  EXPECT_EQ(b.get(), fake.swapped[0].second);
  EXPECT_EQ(nullptr, nodeOf(a.get()));
  EXPECT_EQ(nullptr, nodeOf(b.get()));
  // The first swap left nodeB with a and nodeA with b. So nodeB loses a and gains b, then nodeA
  // loses b and gains a.
  const std::vector<std::string> expected = {
      "gs erased " + ptr(&nodeB) + " " + ptr(a.get()), "gs added " + ptr(&nodeB) + " " + ptr(b.get()),
      "gs erased " + ptr(&nodeA) + " " + ptr(b.get()), "gs added " + ptr(&nodeA) + " " + ptr(a.get())};
  EXPECT_EQ(expected, links.log);
}

namespace {
class CountingController : public OdDbFilerController
{
public:
  int steps = 0;
  void meterProgress() override { ++steps; }
};

// A DWG memory filer that keeps a controller, as a loader's filer does.
class ControlledMemoryFiler : public OdDbDwgMemoryFiler
{
public:
  // Kept as a plain pointer without a reference, so the test's own smart pointer must keep the
  // controller alive while the filer is in use.
  void setController(OdDbFilerController* controller) override { m_pController = controller; }
  OdDbFilerController* controller() const override { return m_pController; }

private:
  OdDbFilerController* m_pController = nullptr;
};
}  // namespace

TEST_F(ServiceLinks, DxfOutputStepsTheMeterOncePerObjectWritten)
{
  LinkDatabase fake;
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  thing.release();
  TestFiling out = makeAsciiFiling();
  OdSmartPtr<CountingController> counting = OdRxObjectImpl<CountingController>::createObject();
  counting->setStream(out.stream.get());
  counting->setDatabase(fake.db());
  out.filer->setController(counting.get());
  id.openObject(OdDbObject::kForRead)->writeDxf(out.filer.get());
  EXPECT_EQ(1, counting->steps);
  // A second output in the same pass is refused before the meter moves.
  id.openObject(OdDbObject::kForRead)->writeDxf(out.filer.get());
  EXPECT_EQ(1, counting->steps);
}

TEST_F(ServiceLinks, ReadOnlySharingStopsLoadingOnDemandForAMissingOwner)
{
  LinkDatabase fake;
  ObjTestThingPtr source = newThing();
  OdSmartPtr<ControlledMemoryFiler> filer = OdRxObjectImpl<ControlledMemoryFiler>::createObject();
  filer->setFilerKind(OdDbFiler::kFileFiler);
  filer->setDatabase(fake.db());
  filer->setVersion(29);
  source->writeDwg(filer.get());  // a null owner
  OdSmartPtr<CountingController> controller = OdRxObjectImpl<CountingController>::createObject();
  controller->setDatabase(fake.db());
  // Set after the source was written, so the controller plays a part in the reads alone.
  filer->setController(controller.get());

  for (bool sharing : {false, true}) {
    SCOPED_TRACE(sharing);
    fake.sharing = sharing;
    fake.pendingLoads = 0;
    ObjTestThingPtr target = newThing();
    fake.add(target.get());
    // Both rounds read the same bytes from the start, which leaves the sharing flag as the one
    // difference between them.
    filer->rewind();
    ASSERT_EQ(eOk, target->readDwg(filer.get()));
    // Without sharing, the null owner leads to one pending load; with sharing the count stays at
    // 0.
    EXPECT_EQ(sharing ? 0 : 1, fake.pendingLoads);
  }
}

TEST_F(ServiceLinks, EveryCloseIsToldToThePagingDatabase)
{
  LinkDatabase fake;
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  thing.release();
  ASSERT_EQ(std::vector<OdDbStub*>{id.stub()}, fake.touched);
  {
    OdDbObjectPtr outer = id.openObject(OdDbObject::kForRead);
    OdDbObjectPtr inner = id.openObject(OdDbObject::kForWrite);
    // Both pointers refer to one object, so letting go of the inner one leaves the outer
    // reference, and touched keeps its single entry from the first close.
    inner.release();  // the object stays open: nothing told
    EXPECT_EQ(1u, fake.touched.size());
  }
  // The same stub is listed twice, once for each close, so repeats are not merged. The extra
  // parentheses keep the macro from splitting its argument at the comma inside the braces.
  EXPECT_EQ((std::vector<OdDbStub*>{id.stub(), id.stub()}), fake.touched);
}
