// OdDbStubLockTable: sections counted per stub, pooled and reused; the guard and flag 0x200.
#include <gtest/gtest.h>

#include <thread>

#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubLockTable.h"

// Follows one section through its life: it is shared while its stub has users, goes to the pool
// when the last one releases it, and is then handed to another stub.
TEST(OdDbStubLockTable, SectionsArePooledAndReused)
{
  OdDbStubLockTable table;
  OdDbStub a(nullptr, OdDbHandle(1)), b(nullptr, OdDbHandle(2));
  EXPECT_EQ(nullptr, table.acquire(nullptr));
  OdMutex* first = table.acquire(&a);
  EXPECT_EQ(first, table.acquire(&a));
  EXPECT_EQ(2, table.users(&a));
  table.release(&a);
  // The first release only lowers the count from 2 to 1; this one brings it to 0 and pools the
  // section.
  table.release(&a);
  EXPECT_EQ(0, table.users(&a));
  EXPECT_EQ(1u, table.pooled());
  EXPECT_EQ(first, table.acquire(&b));  // the pooled section serves the next stub
  EXPECT_EQ(0u, table.pooled());
  table.release(&b);
  table.release(&b);  // no entry: nothing happens
  EXPECT_EQ(1u, table.pooled());
}

TEST(OdDbStubLockTable, GuardSerialisesAndHonoursNoLockFlag)
{
  OdDbStubLockTable table;
  OdDbStub stub(nullptr, OdDbHandle(3));
  int counter = 0;
  // The counter is a plain int, so reaching 2 × 10000 relies on both threads' guards using one
  // section for the stub.
  auto work = [&] {
    for (int i = 0; i < 10000; ++i) {
      OdDbStubLockGuard guard(&stub, &table);
      ++counter;
    }
  };
  std::thread t1(work), t2(work);
  t1.join();
  t2.join();
  EXPECT_EQ(20000, counter);
  EXPECT_EQ(0, table.users(&stub));
  stub.setFlags(kOdDbStubNoLock, true);
  OdDbStubLockGuard unlocked(&stub, &table);
  EXPECT_FALSE(unlocked.locked());
}
