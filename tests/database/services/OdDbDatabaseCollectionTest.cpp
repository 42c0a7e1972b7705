// The database collection: the databases that host services make, in order, and the lock
// that a walk holds.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdRxEvent.h"
#include "database/services/OdDbDatabaseCollection.h"
#include "runtime/OdRxClass.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace {
// The databases of the walk, in walk order.
std::vector<OdDbDatabase*> walk(OdDbDatabaseCollection* collection)
{
  // The iterator lives only as long as the loop, so its lock is gone when the function returns.
  // The pointers are plain ones and keep no database alive.
  std::vector<OdDbDatabase*> seen;
  for (OdDbDatabaseIteratorPtr it = collection->createIterator(); !it->isDone(); it->moveNext())
    seen.push_back(it->currentDatabase().get());
  return seen;
}

// The positions of the databases in the walk, -1 for one not there.
std::vector<int> positionsOf(const std::vector<OdDbDatabase*>& seen, const std::vector<OdDbDatabase*>& wanted)
{
  // The result follows the order of wanted: with seen {x, a, b}, wanted {b, y} gives {2, -1}.
  std::vector<int> positions;
  for (OdDbDatabase* database : wanted) {
    int found = -1;
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i] == database) found = int(i);
    positions.push_back(found);
  }
  return positions;
}

// The event service and a collection of the test's own, as the module's start makes them.
class DatabaseCollection : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // checked here before anything is built on it.
    if (HasFatalFailure() || IsSkipped()) return;
    odRxEventInit();
    // The class may be registered already. The flag remembers whether this fixture did it, so that
    // TearDown undoes no registration but its own.
    m_registered = !OdDbDatabaseCollection::desc();
    if (m_registered) OdDbDatabaseCollection::rxInit();
    odDbCreateDatabaseCollection();
  }
  void TearDown() override
  {
    // Takes things down in the reverse order of SetUp: the collection goes before its class, and
    // the event service after both.
    odDbRemoveDatabaseCollection();
    if (m_registered) OdDbDatabaseCollection::rxUninit();
    odRxEventUninit();
    CoreModuleTest::TearDown();
  }

private:
  bool m_registered = false;
};

TEST_F(DatabaseCollection, TheRegistryHoldsItAndItListsTheDatabasesInTheirOrder)
{
  OdDbDatabaseCollection* collection = odDbDatabaseCollection();
  ASSERT_NE(nullptr, collection);
  EXPECT_EQ(OdDbDatabaseCollection::desc(), collection->isA());
  // Counts are compared with this start value, so databases that are already open don't disturb
  // the test.
  const int before = collection->databaseCount();
  auto a = std::make_unique<RealDb>(false);
  auto b = std::make_unique<RealDb>(false);
  auto c = std::make_unique<RealDb>(false);
  EXPECT_EQ(before + 3, collection->databaseCount());
  std::vector<int> at = positionsOf(walk(collection), {a->db(), b->db(), c->db()});
  // Without this check, a missing first database at -1 followed by the second at 0 would still
  // pass as neighbours.
  ASSERT_LE(0, at[0]);
  EXPECT_EQ(at[0] + 1, at[1]);
  EXPECT_EQ(at[1] + 1, at[2]);
  b.reset();
  EXPECT_EQ(before + 2, collection->databaseCount());
  at = positionsOf(walk(collection), {a->db(), c->db()});
  ASSERT_LE(0, at[0]);
  EXPECT_EQ(at[0] + 1, at[1]);
  // Kept only to be compared with the walk. The database is gone after the reset, so the pointer
  // must not be followed.
  OdDbDatabase* last = c->db();
  c.reset();
  a.reset();
  EXPECT_EQ(before, collection->databaseCount());
  EXPECT_EQ(-1, positionsOf(walk(collection), {last})[0]);
}

TEST_F(DatabaseCollection, ThePastTheEndStepIsRefused)
{
  OdDbDatabaseCollection* collection = odDbDatabaseCollection();
  ASSERT_NE(nullptr, collection);
  RealDb only(false);
  OdDbDatabaseIteratorPtr it = collection->createIterator();
  while (!it->isDone() && it->currentDatabase().get() != only.db()) it->moveNext();
  ASSERT_FALSE(it->isDone());  // the newest database is the last one
  // The step from the last database onto the end still counts as a move and returns true. Only a
  // further step, taken from the end, returns false.
  EXPECT_TRUE(it->moveNext());
  EXPECT_TRUE(it->isDone());
  EXPECT_TRUE(it->currentDatabase().isNull());
  EXPECT_FALSE(it->moveNext());
  EXPECT_TRUE(it->atEnd());
}

TEST_F(DatabaseCollection, AWalkHoldsTheLockOfOtherThreads)
{
  OdDbDatabaseCollection* collection = odDbDatabaseCollection();
  ASSERT_NE(nullptr, collection);
  OdDbDatabaseIteratorPtr it = collection->createIterator();
  EXPECT_LE(0, collection->databaseCount());  // the lock is the walking thread's own to take again
  std::atomic<bool> counted(false);
  std::thread other([&] {
    collection->databaseCount();
    counted = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(counted.load());
  // The iterator must go before the join: the other thread waits for its lock, so joining first
  // would never return.
  it.release();
  other.join();
  EXPECT_TRUE(counted.load());
}
}  // namespace
