// Tests of OdAtomicCounter and OdMutex.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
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

// Runs `work` on a thread of its own and waits for it at most `seconds`: false when it has not
// finished by then (it is stuck, and the thread is left behind). The bound only turns a
// dead-lock into a failure instead of a hang; it measures no speed.
bool finishes_within(const std::function<void()>& work, int seconds)
{
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([work, done] {
    work();
    done->set_value();
  }).detach();
  return finished.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
}

TEST(OdMutex, IsReentrantForItsThread)
{
  // Shared with the threads, so that a stuck one never outlives what it uses.
  auto m = std::make_shared<OdMutex>();
  auto depth = std::make_shared<int>(0);
  ASSERT_TRUE(finishes_within(
      [m, depth] {
        OdMutexAutoLock outer(*m);
        ++*depth;
        OdMutexAutoLock inner(*m);  // the same thread takes it again
        ++*depth;
      },
      60))
      << "the thread that holds the mutex could not take it again";
  EXPECT_EQ(*depth, 2);
  // Released as often as taken: another thread takes it afterwards.
  EXPECT_TRUE(finishes_within([m] { OdMutexAutoLock again(*m); }, 60)) << "the mutex stayed locked";
}
}  // namespace
