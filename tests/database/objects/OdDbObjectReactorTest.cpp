// Notifications on close, reactor lists, overrule chains, undo records and their replay.
#include <gtest/gtest.h>
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbObjectReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include <algorithm>
#include <functional>
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

// Checks what an object tells others when it is written, erased or closed, and what its undo
// records bring back. Releasing the smart pointer closes the object, and that is when most of the
// expected lines appear. Recorders and test objects write strings into a journal, while
// FakeDatabase keeps its own event list, so a test compares order by comparing vectors. The undo
// tests count the fake database's records and replay them. The overrule test needs a started run
// time instead, so its fixture swaps class registrations around the test.
typedef ObjectModelTest ObjectReactors;
typedef ObjectModelTest OdDbObjectUndo;

namespace {
// Records every notification as a line of the shared journal.
class Recorder : public OdDbObjectReactor
{
public:
  // Not owned. note() writes through it without a check, so it has to be set before the first
  // notification and the vector has to outlive the attached recorder.
  std::vector<std::string>* journal = nullptr;
  OdDbObject* removeFrom = nullptr;                // removes itself during its first call
  OdSmartPtr<OdDbObjectReactor> addDuringCall;     // added during its first call
  // The line is written before the list is changed, so a recorder that leaves during this call
  // still shows up once. Callers that pass an object set m_last first, because the addition below
  // works on m_last.
  void note(const std::string& s)
  {
    journal->push_back(s);
    if (removeFrom) {
      OdDbObject* o = removeFrom;
      // Cleared before the call, so a notification that arrives while the reactor is being removed
      // can't start a second removal.
      removeFrom = nullptr;
      o->removeReactor(this);
    }
    if (!addDuringCall.isNull()) {
      OdDbObject* o = const_cast<OdDbObject*>(m_last);
      o->addReactor(addDuringCall.get());
      // The empty pointer makes this a single addition. The test keeps its own pointer to the
      // newcomer.
      addDuringCall.release();
    }
  }
  // Set only by the callbacks that report a change. objectClosed, goodbye and copied leave it as
  // it was, so addDuringCall has to be used up by an earlier notification.
  const OdDbObject* m_last = nullptr;
  void openedForModify(const OdDbObject* o) override { m_last = o; note("openedForModify"); }
  void modified(const OdDbObject* o) override { m_last = o; note("modified"); }
  void erased(const OdDbObject* o, bool e) override { m_last = o; note(e ? "erased 1" : "erased 0"); }
  void modifiedXData(const OdDbObject* o) override { m_last = o; note("modifiedXData"); }
  void objectClosed(const OdDbObjectId&) override { note("objectClosed"); }
  void goodbye(const OdDbObject*) override { note("goodbye"); }
  void copied(const OdDbObject*, const OdDbObject*) override { note("copied"); }
};
typedef OdRxObjectImpl<Recorder> RecorderImpl;

OdSmartPtr<Recorder> newRecorder(std::vector<std::string>& journal)
{
  OdSmartPtr<Recorder> r = RecorderImpl::createObject();
  r->journal = &journal;
  return r;
}

}  // namespace

TEST_F(ObjectReactors, CloseOfANewObjectSendsTheSequenceInOrder)
{
  std::vector<std::string> journal;
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  OdSmartPtr<Recorder> r = newRecorder(journal);
  thing->addReactor(r.get());
  thing->addReactor(r.get());  // one entry only
  EXPECT_EQ(1u, thing->reactors().size());
  OdDbObjectId id = fake.add(thing.get());
  // The expected list below has no "modifiedXData" line, so passing null must not count as a
  // change of extended data.
  thing->setXData(nullptr);
  thing.release();
  std::vector<std::string> expected = {"openedForModify", "modified", "objectClosed"};
  EXPECT_EQ(expected, journal);
  std::vector<std::string> db = {"db openedForModify", "db appended", "db modified"};
  EXPECT_EQ(db, fake.events);

  // The first write of an existing object: the database hears of it before the reactors.
  journal.clear();
  fake.events.clear();
  ObjTestThingPtr again = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
  // Set after the open, so the object's own "open" line stays out. From here the object and its
  // reactor share one journal, which is why only the first line is compared.
  again->journal = &journal;
  again->setValue(5);
  EXPECT_EQ("db openedForModify", fake.events.at(0));
  EXPECT_EQ("openedForModify", journal.at(0));
  again->setValue(6);  // announced once
  // Still one event, because the object is open: the second setValue adds no "db openedForModify",
  // and "db modified" has not been sent yet.
  EXPECT_EQ(1u, fake.events.size());
}

// Traced by notification: at openedForModify both recorders write, then one leaves and the other
// adds the newcomer. At modified and at objectClosed the adder and the newcomer write. That gives
// 1 + 3 lines in the journal and 2 in late.
TEST_F(ObjectReactors, ReactorsThatChangeTheListDuringAFanOut)
{
  std::vector<std::string> journal, late;
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  OdSmartPtr<Recorder> leaving = newRecorder(journal);
  OdSmartPtr<Recorder> adder = newRecorder(journal);
  OdSmartPtr<Recorder> newcomer = newRecorder(late);
  leaving->removeFrom = thing.get();
  adder->addDuringCall = newcomer;
  thing->addReactor(leaving.get());
  thing->addReactor(adder.get());
  thing.release();  // close: openedForModify, modified, objectClosed
  // The leaving reactor heard only the first notification; the newcomer starts with the next one.
  EXPECT_EQ(1 + 3, int(journal.size()));
  std::vector<std::string> expectedLate = {"modified", "objectClosed"};
  EXPECT_EQ(expectedLate, late);
  OdDbObjectPtr reader = id.openObject();
  EXPECT_EQ(2u, reader->reactors().size());
  // The search goes by class, which the recorders share, so it yields the first match in the list:
  // the adder, which was there before the newcomer.
  EXPECT_EQ(adder.get(), reader->findTransientReactor(newcomer->isA()));
}

TEST_F(ObjectReactors, PersistentReactorsAndTheirErrors)
{
  std::vector<std::string> journal;
  FakeDatabase fake;
  ObjTestThingPtr watcher = newThing();
  ObjTestThingPtr thing = newThing();
  OdDbObjectId watcherId = fake.add(watcher.get());
  OdDbObjectId id = fake.add(thing.get());
  watcher->journal = &journal;
  thing->addPersistentReactor(watcherId);
  thing->addPersistentReactor(watcherId);
  thing->addPersistentReactor(id);  // its own id: never notified
  thing->addPersistentReactor(fake.stubOf(0x999, true));  // no object: skipped
  // Four calls leave three ids: the watcher once, the object's own id and the id without an
  // object. The last two are stored although they are never notified.
  EXPECT_EQ(3u, thing->getPersistentReactors().size());
  watcher.release();
  // The watcher's own close may have written lines. Clearing them leaves only what the close of
  // thing causes.
  journal.clear();
  thing.release();
  EXPECT_EQ(1, std::count(journal.begin(), journal.end(), "persistent modified"));

  OdDbObjectPtr reader = id.openObject();
  EXPECT_TRUE(reader->hasPersistentReactor(watcherId));
  // The id passed is null, yet the error is about the open mode: a persistent reactor needs write
  // access, while the transient one below does not.
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { reader->addPersistentReactor(OdDbObjectId()); }));
  OdSmartPtr<Recorder> r = newRecorder(journal);
  reader->addReactor(r.get());  // read access is enough
  reader.release();
  OdDbObjectPtr closed = id.openObject();
  closed.release();
  // The stub still points to the closed object, so this reaches it without opening it. Even
  // reading the reactor lists is refused in that state.
  ObjTestThing* raw = static_cast<ObjTestThing*>(id.stub()->object());
  EXPECT_EQ(eNotOpenedForRead, codeOf([&] { raw->reactors(); }));
  EXPECT_EQ(eNotOpenedForRead, codeOf([&] { raw->getPersistentReactors(); }));
}

TEST_F(ObjectReactors, EraseStatesAtClose)
{
  std::vector<std::string> journal;
  FakeDatabase fake;
  fake.enableUndo();  // keeps erased objects
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  // Closed once, so the erasures below act on an existing object. The new-object case comes last
  // and behaves differently.
  thing.release();

  // Erased and un-erased within one open: no erased notification.
  OdDbObjectPtr obj = id.openObject(OdDbObject::kForWrite);
  OdSmartPtr<Recorder> r = newRecorder(journal);
  obj->addReactor(r.get());
  ASSERT_EQ(eOk, obj->erase());
  ASSERT_EQ(eOk, obj->erase(false));
  obj.release();
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "erased 1"), journal.end());

  journal.clear();
  obj = id.openObject(OdDbObject::kForWrite);
  ASSERT_EQ(eOk, obj->erase());
  obj.release();
  // The recorder added in the previous open is still attached: transient reactors stay on the
  // object from one open to the next.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "erased 1"), journal.end());
  EXPECT_NE(std::find(fake.events.begin(), fake.events.end(), "db erased 1"), fake.events.end());

  // A new object erased before its first close sends nothing and is no longer new.
  journal.clear();
  ObjTestThingPtr fresh = newThing();
  fresh->addReactor(r.get());
  OdDbObjectId freshId = fake.add(fresh.get());
  ASSERT_EQ(eOk, fresh->erase());
  // Kept to look at the flag after the close. The pointer stays usable because undo is on and the
  // erased object is kept.
  ObjTestThing* raw = fresh.get();
  fresh.release();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(OdDbObjectImpl::getImpl(raw)->flag(kOdDbImplNew));
  (void)freshId;
}

TEST_F(ObjectReactors, GoodbyeBeforeANonResidentObjectGoes)
{
  std::vector<std::string> journal;
  // Declared outside the inner block, so the recorder outlives the object. The object never joined
  // a database, and dropping its last pointer destroys it.
  OdSmartPtr<Recorder> r = newRecorder(journal);
  {
    ObjTestThingPtr thing = newThing();
    thing->addReactor(r.get());
  }
  std::vector<std::string> expected = {"goodbye"};
  EXPECT_EQ(expected, journal);
  // Only r is left: the destroyed object holds no reference to its reactor.
  EXPECT_EQ(1, r->numRefs());
}

TEST_F(OdDbObjectUndo, EraseWithoutUndoDropsTheObject)
{
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  thing.release();
  ObjTestThingPtr obj = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
  ASSERT_EQ(eOk, obj->erase());
  // With no undo to bring it back, the object leaves the database and counts as new again. It can
  // still be queried here because obj holds it.
  EXPECT_TRUE(obj->isNewObject());
  EXPECT_FALSE(obj->isDatabaseResident());
  EXPECT_TRUE(id.stub()->flagsSet(kOdDbStubPermanentlyErased));
  OdDbObjectPtr none;
  // The last argument asks for erased objects too, and the open still fails: a permanently erased
  // id can't be opened.
  EXPECT_NE(eOk, id.openObjectResult(none, OdDbObject::kForRead, true));
}

TEST_F(OdDbObjectUndo, WriteCheckAndEraseRecordsReplayBack)
{
  FakeDatabase fake;
  fake.enableUndo();
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  thing.release();
  // Serves as the index of the first record this test causes and, later, as the mark to replay
  // back to.
  const size_t added = fake.undoRecords().size();  // the database records the addition

  // Inside a transaction step the first change records the steps as they were.
  fake.setTransactionStep(3);
  ObjTestThingPtr obj = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
  obj->setValue(1);
  // Stops the test here if the records are missing, since the next two lines index them directly.
  ASSERT_GE(fake.undoRecords().size(), added + 2);
  EXPECT_FALSE(fake.undoRecords()[added].full);    // the steps record
  EXPECT_TRUE(fake.undoRecords()[added + 1].full);  // the object's full record
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
  EXPECT_EQ(3, impl->modificationStep());
  EXPECT_EQ(3, impl->fullUndoStep());
  size_t before = fake.undoRecords().size();
  obj->setValue(2);  // same step: nothing more
  EXPECT_EQ(before, fake.undoRecords().size());

  ASSERT_EQ(eOk, obj->erase());
  EXPECT_TRUE(obj->isErased());
  obj.release();

  // Replaying back to the addition un-erases it and puts the steps back as they were.
  fake.replayUndo(added);
  EXPECT_FALSE(id.isErased());
  fake.setTransactionStep(0);
  OdDbObjectPtr back = id.openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(back.isNull());
  // The value from before step 3. Opening for write with the step at 0 has not changed it.
  EXPECT_EQ(-1, OdDbObjectImpl::getImpl(back.get())->modificationStep());

  // Undo suppressed: erase writes no record.
  back->disableUndoRecording(true);
  size_t count = fake.undoSize();
  ASSERT_EQ(eOk, back->erase());
  EXPECT_EQ(count, fake.undoSize());
  EXPECT_TRUE(back->isErased());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { back->replayUndoRecord(fake.undoFiler(), ObjTestThing::desc()); }));
}

// ---- overrules -------------------------------------------------------------------------

namespace {
// A class of its own to register overrules on, apart from the plain ObjTestThing used by the other
// tests.
class OvThing : public ObjTestThing
{
public:
  KIT_RX_DECLARE(OvThing);
protected:
  explicit OvThing(OdDbObjectImpl* impl) : ObjTestThing(impl) {}
  // The constructor is protected, and newOvThing creates the object through this template.
  template <class, class> friend class OdObjectWithImpl;
};

// Writes its name, then calls the base method, which hands the call to the next overrule and at
// last to the object. Without the base call the rest of the chain would not run.
class Watcher : public OdDbObjectOverrule
{
public:
  KIT_RX_DECLARE(Watcher);
  std::vector<std::string>* journal = nullptr;
  std::string name;
  OdResult refuseErase = eOk;
  OdResult open(OdDbObject* o, OdDbObject::OpenMode m) override
  {
    journal->push_back(name + " open");
    return OdDbObjectOverrule::open(o, m);
  }
  OdResult erase(OdDbObject* o, bool e) override
  {
    journal->push_back(name + " erase");
    // Returns without the base call, so neither later overrules nor the object's own erase are
    // reached. With eOk the call passes on.
    if (refuseErase != eOk) return refuseErase;
    return OdDbObjectOverrule::erase(o, e);
  }
};

// Overrides nothing, so a query sent to it gets the base class's default behaviour.
class Props : public OdDbPropertiesOverrule
{
public:
  KIT_RX_DECLARE(Props);
};

// Attaching takes over the reference that new created. Adding another would keep the object from
// ever being freed.
OdRxObjectPtr newOvThing() { return OdRxObjectPtr(new OdObjectWithImpl<OvThing, OdDbObjectImpl>(), kOdRxObjAttach); }
}  // namespace

// Only this class gets a creation function, which createObject needs. The overrules are made as
// static objects instead.
KIT_RX_DEFINE_CONS(OvThing, ObjTestThing, newOvThing);
KIT_RX_DEFINE(Watcher, OdDbObjectOverrule);
KIT_RX_DEFINE(Props, OdDbPropertiesOverrule);

// The overrule lists live in the run time's class dictionary: the run time and the database
// module (for the test's real database) are started for the test, with the classes of the
// test program taken out and put back around it.
class OdDbObjectOverruleTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    // Children of the shared classes go first, so that no descriptor names a removed parent.
    takeOut(ObjTestThing::desc, ObjTestThing::rxUninit);
    takeOut(OdDbDwgMemoryFiler::desc, OdDbDwgMemoryFiler::rxUninit);
    takeOut(OdDbObjectReactor::desc, OdDbObjectReactor::rxUninit);
    CoreModuleTest::SetUp();
    // TearDown still runs after a failed or skipped start. It then finds m_uninit empty and only
    // puts the removed classes back.
    if (HasFatalFailure() || IsSkipped()) return;
    // Parents are added before the classes derived from them. The lambdas fit rxInit to the plain
    // InitFunc signature.
    add(OdDbObject::desc, [] { OdDbObject::rxInit(); }, OdDbObject::rxUninit);
    add(OdDbObjectOverrule::desc, [] { OdDbObjectOverrule::rxInit(); }, OdDbObjectOverrule::rxUninit);
    add(OdDbPropertiesOverrule::desc, [] { OdDbPropertiesOverrule::rxInit(); }, OdDbPropertiesOverrule::rxUninit);
    add(Watcher::desc, [] { Watcher::rxInit(); }, Watcher::rxUninit);
    add(Props::desc, [] { Props::rxInit(); }, Props::rxUninit);
    add(ObjTestThing::desc, [] { ObjTestThing::rxInit(); }, ObjTestThing::rxUninit);
    add(OvThing::desc, [] { OvThing::rxInit(); }, OvThing::rxUninit);
  }
  void TearDown() override
  {
    // Done while the classes are still registered, because the overrule lists hang on them.
    odClearAllOverrules();
    OdRxOverrule::setIsOverruling(false);
    // Runs backwards through the registrations, so derived classes go before their parents.
    while (!m_uninit.empty()) {
      m_uninit.back()();
      m_uninit.pop_back();
    }
    CoreModuleTest::TearDown();
    // The bits follow the order of the takeOut calls: the last one, the reactor class, is 1 and
    // the first, ObjTestThing, is 4. A change of order there needs the same change here.
    if (m_taken & 1) OdDbObjectReactor::rxInit();
    if (m_taken & 2) OdDbDwgMemoryFiler::rxInit();
    if (m_taken & 4) ObjTestThing::rxInit(0, 0, 0, OdString(OD_T("TESTTHING")), OdString(OD_T("Tests")));
  }
  typedef OdRxClass* (*DescFunc)();
  typedef void (*InitFunc)();
  void add(DescFunc desc, InitFunc init, InitFunc uninit)
  {
    // A class that is registered already is left alone and not noted, so TearDown does not remove
    // what it did not add.
    if (desc()) return;
    init();
    m_uninit.push_back(uninit);
  }
  void takeOut(DescFunc desc, InitFunc uninit)
  {
    // Shifts even when the class is not registered, so each keeps its bit position. If only
    // ObjTestThing was present, m_taken goes 1, 2, 4.
    m_taken <<= 1;
    if (!desc()) return;
    uninit();
    m_taken |= 1;
  }
  std::vector<InitFunc> m_uninit;
  unsigned m_taken = 0;
};

TEST_F(OdDbObjectOverruleTest, ChainsInRegistrationOrderAndTheSwitch)
{
  std::vector<std::string> journal;
  FakeDatabase fake;
  fake.enableUndo();
  OdStaticRxObject<Watcher> first, second;
  first.journal = second.journal = &journal;
  first.name = "first";
  second.name = "second";
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(OvThing::desc(), &first, true));
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(OvThing::desc(), &second, true));

  OdSmartPtr<OvThing> thing = OvThing::createObject();
  thing->journal = &journal;
  OdDbObjectId id = fake.add(thing.get());
  thing.release();
  journal.clear();

  // Overruling off: only the object's own hook.
  OdDbObjectPtr obj = id.openObject();
  // Both overrules are registered by now, but the switch is off, so neither writes a line. The
  // digit is the open mode: 0 for read, 1 for write.
  std::vector<std::string> own = {"open 0"};
  EXPECT_EQ(own, journal);
  obj.release();

  OdRxOverrule::setIsOverruling(true);
  journal.clear();
  obj = id.openObject(OdDbObject::kForWrite);
  std::vector<std::string> chain = {"first open", "second open", "open 1"};
  EXPECT_EQ(chain, journal);

  // A refusing erase overrule: nothing changes, no undo record.
  second.refuseErase = eNotApplicable;
  size_t bytes = fake.undoSize();
  journal.clear();
  // The first overrule passes the call on, the second refuses, and the refusal comes back
  // unchanged through the first.
  EXPECT_EQ(eNotApplicable, obj->erase());
  std::vector<std::string> refused = {"first erase", "second erase"};
  EXPECT_EQ(refused, journal);
  EXPECT_FALSE(obj->isErased());
  EXPECT_EQ(bytes, fake.undoSize());

  // The properties entry falls through to the object's own query.
  OdStaticRxObject<Props> props;
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(OvThing::desc(), &props, true));
  EXPECT_EQ(eNotImplementedYet, obj->getClassID(nullptr));
  // Closed while props still exists. As props was declared later than obj, it would otherwise be
  // destroyed before obj closes the object, with overruling still on.
  obj.release();
}
