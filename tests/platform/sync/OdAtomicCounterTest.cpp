// Tests of OdAtomicCounter and OdMutex.
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "platform/sync/OdAtomicCounter.h"
#include "platform/sync/OdMutex.h"

namespace
{
TEST(OdAtomicCounter, OperationsReturnNewOrOldValues)
{
  OdAtomicCounter c(5);
  EXPECT_EQ(6, c.increment());
  EXPECT_EQ(5, c.decrement());
  EXPECT_EQ(5, c.add(3));
  EXPECT_EQ(8, c.exchange(1));
  EXPECT_EQ(1, c.value());
  OdInt32 plain = 0;
  EXPECT_EQ(1, OdAtomicCounter::incrementAndGet(&plain));
  EXPECT_EQ(0, OdAtomicCounter::decrementAndGet(&plain));
}

TEST(OdAtomicCounter, ConcurrentIncrementsAreNotLost)
{
  OdAtomicCounter c(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&c] {
      for (int i = 0; i < 10000; ++i) c.increment();
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(40000, c.value());
}

TEST(OdMutex, IsReentrantForItsThread)
{
  OdMutex m;
  OdMutexAutoLock outer(m);
  OdMutexAutoLock inner(m);  // would dead-lock if not re-entrant
  SUCCEED();
}
}  // namespace
