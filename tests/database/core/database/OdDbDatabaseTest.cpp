// OdDbDatabase: construction, handle allocation, the object table and the id queries.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbDatabaseTestFile {

namespace {
// Adds nothing to OdDbObject, so the tests exercise only what the base class and the database do
// with ids, handles and owners.
class PlainObject : public OdDbObject
{
public:
  explicit PlainObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
typedef OdObjectWithImpl<PlainObject, OdDbObjectImpl> PlainObjectImpl;

// The attach flag makes the smart pointer take over the reference a new object starts with. Adding
// one instead would keep the object alive after release() and upset the counts that the thread
// mode test reads.
OdDbObjectPtr newObject() { return OdDbObjectPtr(new PlainObjectImpl(), kOdRxObjAttach); }

class DatabaseTest : public ::testing::Test
{
protected:
  // Runs once, before the first test, because the classes must be registered before SetUp can
  // create a database. SetUp then gives each test a fresh one, so automatic handles start again at
  // 1.
  static void SetUpTestSuite() { odDbCoreInit(); }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbDatabasePtr db;
};

// Turns a thrown OdError into its code, so that a refusal can be compared like a return value; eOk
// means that nothing was thrown. Exceptions of other types pass through and fail the test.
OdResult codeOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
}  // namespace

TEST_F(DatabaseTest, NewDatabaseHasNoTablesAndOwnsItsOwnId)
{
  EXPECT_EQ(OdDbDatabase::desc(), db->isA());
  EXPECT_TRUE(db->getBlockTableId().isNull());
  EXPECT_TRUE(db->getLayerTableId().isNull());
  EXPECT_TRUE(db->getRegAppTableId().isNull());
  EXPECT_TRUE(db->getNamedObjectsDictionaryId().isNull());
  EXPECT_EQ(0u, db->idCount());
  // The database is an object with an id of its own, but that id has handle 0 and is not counted:
  // idCount() is 0 above although this id is not null.
  OdDbObjectId own = OdDbObjectImpl::getImpl(db.get())->m_id;
  ASSERT_FALSE(own.isNull());
  EXPECT_EQ(0u, OdUInt64(own.getHandle()));
  EXPECT_EQ(db.get(), own.database());
  EXPECT_TRUE(own.stub()->flagsSet(0x80000));
  EXPECT_EQ(1, db->numRefs());
  // Starts at a value that none of the calls should give, so the 6 must have been written by the
  // first call; the 0 after it likewise shows that the second call writes its result.
  OdInt32 maintenance = -1;
  EXPECT_EQ(29, db->originalFileVersion(&maintenance));
  EXPECT_EQ(6, maintenance);
  EXPECT_EQ(0, db->originalFileSavedByVersion(&maintenance));
  EXPECT_EQ(0, maintenance);
  EXPECT_EQ(0, db->lastSavedAsVersion(&maintenance));
  EXPECT_EQ(0, maintenance);
  EXPECT_EQ(29, db->currentFormatVersion(nullptr));
  EXPECT_EQ(-1, db->originalFileType());
}

TEST_F(DatabaseTest, HandlesFollowTheSeedAndHandseed)
{
  OdDbObjectPtr a = newObject(), b = newObject(), c = newObject(), d = newObject();
  EXPECT_EQ(1u, OdUInt64(db->addObject(a).getHandle()));
  EXPECT_EQ(2u, OdUInt64(db->addObject(b).getHandle()));
  // A handle asked for above the seed moves the seed just past it: after 1 and 2, taking 0x100
  // leaves the seed at 0x101, and 3 to 0xFF are skipped. Setting the seed to 0x200 then makes that
  // the next handle given, and the seed becomes 0x201.
  EXPECT_EQ(0x100u, OdUInt64(db->addObject(c, OdDbObjectId(), OdDbHandle(0x100)).getHandle()));
  EXPECT_EQ(0x101u, OdUInt64(db->handseed()));
  impl()->setHANDSEED(0x200);
  EXPECT_EQ(0x200u, OdUInt64(db->addObject(d).getHandle()));
  EXPECT_EQ(4u, db->idCount());
  EXPECT_EQ(0x201u, impl()->getHandseed());
}

// A seed at the top of the range (a file may give that seed): the top handle goes first, then
// each object gets the highest free handle below it, passing handles held already; the seed
// stays where it is.
TEST_F(DatabaseTest, AtTheTopOfTheRangeObjectsGetTheFreeHandlesBelowIt)
{
  const OdUInt64 top = ~OdUInt64(0);
  impl()->setHANDSEED(top);
  std::vector<OdDbObjectPtr> objects;
  for (int i = 0; i < 6; ++i) objects.push_back(newObject());
  // Takes a handle in the middle of the coming run, so the search has to step over it: the five
  // automatic handles are top, top - 1, then top - 3, top - 4 and top - 5.
  db->addObject(objects[0], OdDbObjectId(), OdDbHandle(top - 2));
  std::vector<OdUInt64> given;
  for (int i = 1; i < 6; ++i) given.push_back(OdUInt64(db->addObject(objects[size_t(i)]).getHandle()));
  EXPECT_EQ((std::vector<OdUInt64>{top, top - 1, top - 3, top - 4, top - 5}), given);
  EXPECT_EQ(6u, db->idCount());
  EXPECT_EQ(top, OdUInt64(db->handseed()));
}

TEST_F(DatabaseTest, AddObjectBindsTheObjectAndItsOwner)
{
  OdDbObjectPtr owner = newObject(), child = newObject();
  OdDbObjectId ownerId = db->addObject(owner);
  OdDbObjectId childId = db->addObject(child, ownerId);
  EXPECT_EQ(childId, child->objectId());
  EXPECT_EQ(ownerId, child->ownerId());
  EXPECT_EQ(db.get(), child->database());
  EXPECT_TRUE(impl()->stateFlag(kDbChanged));
  // The same object again: null id, nothing changes.
  EXPECT_TRUE(db->addObject(child).isNull());
  EXPECT_EQ(2u, db->idCount());
  EXPECT_TRUE(db->addObject(nullptr).isNull());
  // The object lives on in its stub once the caller lets it go.
  PlainObject* raw = static_cast<PlainObject*>(child.get());
  // The raw pointer holds no reference, so from here the stub alone keeps the object alive. Equal
  // addresses below show that opening by id gives back the same instance and not a copy.
  child.release();
  OdDbObjectPtr reopened = childId.openObject(OdDbObject::kForRead);
  EXPECT_EQ(raw, reopened.get());
}

TEST_F(DatabaseTest, PresentHandleIsRefusedAndTheMapStaysAsItWas)
{
  OdDbObjectPtr a = newObject(), b = newObject();
  db->addObject(a, OdDbObjectId(), OdDbHandle(5));
  // The refusal must leave no trace: the count stays 1, the second object belongs to no database
  // and handle 5 still leads to the first.
  EXPECT_EQ(eHandleAlreadyExists, codeOf([&] { db->addObject(b, OdDbObjectId(), OdDbHandle(5)); }));
  EXPECT_EQ(1u, db->idCount());
  EXPECT_FALSE(b->isDatabaseResident());
  EXPECT_EQ(a.get(), db->idFromHandle(OdDbHandle(5)).stub()->object());
}

TEST_F(DatabaseTest, IdFromHandleCreatesOnlyOnRequest)
{
  EXPECT_TRUE(db->idFromHandle(OdDbHandle(0x42)).isNull());
  EXPECT_EQ(0u, db->idCount());
  // Creating on request makes an id without an object. It counts in idCount() and moves the seed
  // to 0x43, so a later automatic handle cannot collide with the reserved 0x42.
  OdDbObjectId made = db->idFromHandle(OdDbHandle(0x42), true);
  ASSERT_FALSE(made.isNull());
  EXPECT_FALSE(made.isValid());  // no object yet
  EXPECT_EQ(1u, db->idCount());
  EXPECT_EQ(made, db->idFromHandle(OdDbHandle(0x42), true));
  EXPECT_EQ(1u, db->idCount());
  EXPECT_EQ(0x43u, OdUInt64(db->handseed()));
  // Handle 0 is a harmless miss when only looked up, but an error when an id is to be created for
  // it.
  EXPECT_TRUE(db->idFromHandle(OdDbHandle(0)).isNull());
  EXPECT_EQ(eInvalidInput, codeOf([&] { db->idFromHandle(OdDbHandle(0), true); }));
  // The object model reaches the same map directly.
  EXPECT_EQ(made, OdDbAccess::idFromHandle(db.get(), 0x42, false));
  EXPECT_EQ(0, OdDbAccess::codePage(db.get()));
}

TEST_F(DatabaseTest, ObjectHeldOutsideSurvivesTheDatabase)
{
  OdDbObjectPtr kept = newObject();
  db->addObject(kept);
  // The fixture holds the only reference to the database, so this destroys it while the test still
  // holds the object, which must then no longer point to the database.
  db.release();
  EXPECT_FALSE(kept->isDatabaseResident());
  EXPECT_EQ(nullptr, kept->database());
}

TEST_F(DatabaseTest, ObjectsOfAnotherDatabaseGetANewIdHere)
{
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdDbObjectPtr a = newObject();
  OdDbObjectId first = other->addObject(a);
  // Both databases give handle 1 here, so the two ids differ by database and not by number. The
  // first id goes on leading to the object.
  OdDbObjectId second = db->addObject(a);
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first, second);
  EXPECT_EQ(db.get(), second.database());
  EXPECT_EQ(a.get(), first.stub()->object());
}

TEST_F(DatabaseTest, ThreadModeBackToSingleLetsPinnedObjectsGo)
{
  OdDbObjectPtr a = newObject();
  OdDbObjectId id = db->addObject(a);
  // Leaves the stub's reference as the only one, so the counts below are exact: 1 at rest, 2 while
  // pinned, and 1 again once the mode returns to 0.
  a.release();
  db->setThreadMode(1);
  EXPECT_TRUE(impl()->isMultiThreaded());
  id.stub()->pinObject();
  EXPECT_EQ(2, id.stub()->object()->numRefs());
  db->setThreadMode(1);  // the same mode: nothing happens
  EXPECT_TRUE(id.stub()->isPinned());
  db->setThreadMode(0);
  EXPECT_FALSE(id.stub()->isPinned());
  EXPECT_EQ(1, id.stub()->object()->numRefs());
  EXPECT_FALSE(impl()->isMultiThreaded());
}

TEST_F(DatabaseTest, RegisteringTheClassTwiceIsRefused)
{
  EXPECT_EQ(eExtendedError, codeOf([] { OdDbDatabase::rxInit(); }));
  OdDbDatabase::rxUninit();
  EXPECT_EQ(eNotInitializedYet, codeOf([] { OdDbDatabase::rxUninit(); }));
  EXPECT_EQ(nullptr, OdDbDatabase::desc());
  // Class registration is shared by the whole process, so it has to be restored here, or later
  // tests could not create a database.
  odDbCoreInit();
  EXPECT_NE(nullptr, OdDbDatabase::desc());
  EXPECT_EQ(OdString(OD_T("OdDbDatabase")), OdDbDatabase::desc()->getClassName());
}

}  // namespace odDbDatabaseTestFile
}  // namespace
