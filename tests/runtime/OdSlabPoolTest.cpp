// OdSlabPool: blocks of one size share slabs, empty slabs go back, threads share the pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "runtime/OdSlabPool.h"

TEST(OdSlabPool, BlocksOfOneSizeShareSlabsAndEmptySlabsGoBack)
{
  OdSlabPool pool;
  EXPECT_EQ(nullptr, pool.allocate(0));
  EXPECT_EQ(nullptr, pool.allocate(OdSlabPool::kMaxBlock + 1));
  // More blocks than one slab holds: distinct, 8-aligned, each usable on its whole size.
  const std::size_t count = OdSlabPool::kSlabBytes / 216 * 3;
  std::vector<void*> blocks;
  std::set<void*> distinct;
  for (std::size_t i = 0; i < count; ++i) {
    void* block = pool.allocate(213);  // rounded up to 216
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % 8);
    std::memset(block, int(i & 0xFF), 216);
    blocks.push_back(block);
    distinct.insert(block);
  }
  EXPECT_EQ(count, distinct.size());
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* bytes = static_cast<const unsigned char*>(blocks[i]);
    ASSERT_EQ(static_cast<unsigned char>(i & 0xFF), bytes[0]);
    ASSERT_EQ(static_cast<unsigned char>(i & 0xFF), bytes[215]);
  }
  const std::size_t slabs = pool.slabCount();
  EXPECT_GE(slabs, 3u);
  EXPECT_LE(slabs, 4u);
  // Another size takes a slab of its own.
  void* small = pool.allocate(8);
  ASSERT_NE(nullptr, small);
  EXPECT_EQ(slabs + 1, pool.slabCount());
  pool.free(small);
  EXPECT_EQ(slabs + 1, pool.slabCount());  // the last slab of a size stays for the next block
  // Freed blocks are given again before new ones are cut.
  pool.free(blocks[5]);
  EXPECT_EQ(blocks[5], pool.allocate(216));
  for (void* block : blocks) pool.free(block);
  EXPECT_EQ(2u, pool.slabCount());
  // The kept slab was emptied whole: the next block is cut from its start again (behind the
  // slab's head of 128 bytes), and reads as it is written.
  void* again = pool.allocate(216);
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(128u, reinterpret_cast<std::uintptr_t>(again) % OdSlabPool::kSlabBytes);
  std::memset(again, 0x3C, 216);
  EXPECT_EQ(0x3C, static_cast<unsigned char*>(again)[100]);
  pool.free(again);
  pool.free(nullptr);
}

TEST(OdSlabPool, ThreadsAllocateAndFreeWithoutLoss)
{
  OdSlabPool pool;
  auto work = [&pool](int seed) {
    std::vector<std::uint64_t*> held;
    for (int round = 0; round < 2000; ++round) {
      std::uint64_t* block = static_cast<std::uint64_t*>(pool.allocate(24 + 8 * (round % 4)));
      ASSERT_NE(nullptr, block);
      block[0] = std::uint64_t(seed) << 32 | std::uint64_t(round);
      held.push_back(block);
      if (round % 3 == 2) {
        std::uint64_t* back = held[held.size() / 2];
        EXPECT_EQ(std::uint64_t(seed), back[0] >> 32);
        pool.free(back);
        held.erase(held.begin() + std::ptrdiff_t(held.size() / 2));
      }
    }
    for (std::uint64_t* block : held) {
      EXPECT_EQ(std::uint64_t(seed), block[0] >> 32);
      pool.free(block);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t + 1);
  for (std::thread& thread : threads) thread.join();
  EXPECT_LE(pool.slabCount(), 4u);  // one slab kept per size used
}

TEST(OdSlabPool, SharedPoolTakesEverySize)
{
  for (std::size_t size : {std::size_t(1), std::size_t(216), OdSlabPool::kMaxBlock, OdSlabPool::kMaxBlock + 8, std::size_t(4096)}) {
    void* block = odPoolAlloc(size);
    ASSERT_NE(nullptr, block) << size;
    std::memset(block, 0x5A, size);
    odPoolFree(block, size);
  }
}
