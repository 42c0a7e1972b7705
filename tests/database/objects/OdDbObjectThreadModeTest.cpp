// Opening and releasing objects of a database in its multi-threaded modes: locked opens that
// pin an object on its first read and let go of the pin on a write; shared read that hands out
// pinned objects only and never closes them.
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbStubLockTable.h"
#include "runtime/OdError.h"
#include "tests/database/objects/ObjectModelFixture.h"

typedef ObjectModelTest OdDbObjectThreadMode;

namespace {
// A drawing put in a thread mode through its own setter, with one resident thing, closed
// (only the stub holds it); table is the database's stub lock table.
struct ThreadedDrawing
{
  FakeDatabase fake;
  OdDbStubLockTable& table;
  OdDbObjectId id;
  explicit ThreadedDrawing(int mode) : table(OdDbDatabaseImpl::getImpl(fake.db())->m_stubLocks)
  {
    ObjTestThingPtr thing = newThing();
    id = fake.add(thing.get());
    thing.release();
    fake.db()->setThreadMode(mode);
  }
  ~ThreadedDrawing() { fake.db()->setThreadMode(0); }
  // The read-only-sharing flag that a loader mirrors into the database.
  void setSharing(bool on) { OdDbDatabaseImpl::getImpl(fake.db())->m_threadFlag = on; }
};
}  // namespace

TEST_F(OdDbObjectThreadMode, LockedOpenPinsOnFirstReadAndWriteTakesThePinAway)
{
  ThreadedDrawing drawing(1);
  OdDbStubLockTable& table = drawing.table;
  const OdDbObjectId id = drawing.id;
  OdDbStub* stub = id.stub();
  ASSERT_EQ(1, stub->object()->numRefs());

  {
    OdDbObjectPtr reader = id.openObject(OdDbObject::kForRead);
    ASSERT_FALSE(reader.isNull());
    EXPECT_TRUE(stub->isPinned());
    EXPECT_EQ(3, reader->numRefs());  // stub, pin, reader
    EXPECT_EQ(0, table.users(stub));  // the section went back when the open ended
  }
  // The pinned object stays open for read; a second read is handed out as it is.
  OdDbObject* object = static_cast<OdDbObject*>(stub->object());
  EXPECT_TRUE(object->isReadEnabled());
  EXPECT_EQ(2, object->numRefs());
  EXPECT_EQ(1u, table.pooled());
  {
    OdDbObjectPtr again = id.openObject(OdDbObject::kForRead);
    EXPECT_EQ(object, again.get());
    EXPECT_FALSE(again->isWriteEnabled());
  }

  {
    OdDbObjectPtr writer = id.openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(writer.isNull());
    EXPECT_FALSE(stub->isPinned());
    EXPECT_TRUE(writer->isWriteEnabled());
    EXPECT_EQ(2, writer->numRefs());
  }
  // The last outside reference closed it, as without threads.
  EXPECT_FALSE(object->isReadEnabled());
  EXPECT_EQ(1, object->numRefs());
  EXPECT_EQ(0, table.users(stub));
}

TEST_F(OdDbObjectThreadMode, LockedOpenRefusalsLeaveNoLockAndNoPin)
{
  ThreadedDrawing drawing(1);
  OdDbStubLockTable& table = drawing.table;
  FakeDatabase& fake = drawing.fake;
  const OdDbObjectId id = drawing.id;
  fake.enableUndo();  // so that the erased object stays with its stub
  {
    OdDbObjectPtr thing = id.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, thing->erase());
  }
  OdDbObjectPtr out;
  EXPECT_EQ(eObjectWasErased, id.openObjectResult(out, OdDbObject::kForRead, false));
  EXPECT_TRUE(out.isNull());
  EXPECT_FALSE(id.stub()->isPinned());
  EXPECT_EQ(0, table.users(id.stub()));

  // A stub that needs no lock opens without taking a section (a taken one would be pooled).
  const OdUInt32 pooled = table.pooled();
  id.stub()->setFlags(kOdDbStubNoLock, true);
  EXPECT_EQ(eOk, id.openObjectResult(out, OdDbObject::kForRead, true));
  EXPECT_TRUE(id.stub()->isPinned());
  EXPECT_EQ(pooled, table.pooled());
  out.release();
  EXPECT_EQ(pooled, table.pooled());
}

TEST_F(OdDbObjectThreadMode, ConcurrentReadsShareOnePinnedObject)
{
  ThreadedDrawing drawing(1);
  OdDbStubLockTable& table = drawing.table;
  const OdDbObjectId id = drawing.id;
  std::vector<std::thread> readers;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
        if (object.isNull() || !object->isReadEnabled() || object->isWriteEnabled()) ++failures[t];
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(std::vector<int>(4, 0), failures);
  EXPECT_TRUE(id.stub()->isPinned());
  EXPECT_EQ(2, id.stub()->object()->numRefs());
  EXPECT_EQ(0, table.users(id.stub()));
}

TEST_F(OdDbObjectThreadMode, SharedReadHandsOutPinnedObjectsOnly)
{
  ThreadedDrawing drawing(2);
  const OdDbObjectId id = drawing.id;
  drawing.setSharing(true);
  OdDbObjectPtr out;
  EXPECT_EQ(eWrongObjectType, codeOf([&] { id.openObjectResult(out, OdDbObject::kForRead, false); }));

  id.stub()->pinObject();
  OdDbObject* object = static_cast<OdDbObject*>(id.stub()->object());
  ASSERT_EQ(eOk, id.openObjectResult(out, OdDbObject::kForWrite, false));
  EXPECT_EQ(object, out.get());
  // Handed out as it is: still closed, and releasing it does not close or count past the stub.
  EXPECT_FALSE(object->isReadEnabled());
  EXPECT_EQ(3, object->numRefs());
  out.release();
  EXPECT_EQ(2, object->numRefs());

  // Without the sharing flag mode 2 opens as a database without threads does.
  drawing.setSharing(false);
  id.stub()->unpinObject();
  OdDbObjectPtr plain = id.openObject(OdDbObject::kForRead);
  ASSERT_FALSE(plain.isNull());
  EXPECT_TRUE(plain->isReadEnabled());
  EXPECT_FALSE(id.stub()->isPinned());
}
