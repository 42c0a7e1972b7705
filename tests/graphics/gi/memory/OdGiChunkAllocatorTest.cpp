// Tests of the chunk allocator, its registry and the metafile records that use it.
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gi/metafile/OdGiMetafileRecords.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
std::vector<OdUInt32> capacities(const CAllocator& a)
{
  std::vector<OdUInt32> out(a.numChunks());
  a.chunkCapacities(out.data(), OdUInt32(out.size()));
  return out;
}

TEST(ChunkAllocator, CarvesChunksOneAfterAnother)
{
  CAllocator a(102400);
  EXPECT_EQ(0u, a.numChunks());
  void* whole = a.alloc(102400);
  EXPECT_EQ(std::vector<OdUInt32>{102400}, capacities(a));
  void* big = a.alloc(102401);
  EXPECT_EQ((std::vector<OdUInt32>{102400, 102401}), capacities(a));
  a.release(big);
  a.release(whole);
  EXPECT_EQ(0u, a.numChunks());

  // Two 60000-byte requests do not share a chunk; bytes are packed without alignment.
  OdUInt8* first = static_cast<OdUInt8*>(a.alloc(60000));
  OdUInt8* second = static_cast<OdUInt8*>(a.alloc(60000));
  EXPECT_EQ(2u, a.numChunks());
  OdUInt8* third = static_cast<OdUInt8*>(a.alloc(7));
  OdUInt8* fourth = static_cast<OdUInt8*>(a.alloc(5));
  EXPECT_EQ(second + 60000, third);
  EXPECT_EQ(third + 7, fourth);
  EXPECT_NE(fourth, a.alloc(0));   // an empty request still gets its own byte
  EXPECT_TRUE(a.owns(first + 59999));
  EXPECT_FALSE(a.owns(&a));
}

TEST(ChunkAllocator, ChunkGoesWhenItsUnitsBalance)
{
  CAllocator a(102400);
  void* p1 = a.alloc(16);
  void* p2 = a.alloc(16);
  void* p3 = a.alloc(16);
  a.release(p1);
  a.release(p3);
  EXPECT_EQ(1u, a.numChunks());
  a.release(p2);
  EXPECT_EQ(0u, a.numChunks());

  void* three = a.alloc(48, 3);
  a.release(three, 3);
  EXPECT_EQ(0u, a.numChunks());

  // Null, a foreign pointer and one of another allocator change nothing.
  CAllocator other(1024);
  void* theirs = other.alloc(8);
  void* kept = a.alloc(8);
  int local = 0;
  a.release(nullptr);
  a.release(&local);
  a.release(theirs);
  EXPECT_EQ(1u, a.numChunks());
  EXPECT_FALSE(a.releaseIfOwned(theirs, 1));
  EXPECT_TRUE(a.releaseIfOwned(kept, 1));
  EXPECT_EQ(0u, a.numChunks());
}

TEST(ChunkAllocator, ReleasesOutOfOrderAcrossManyChunks)
{
  CAllocator a(1000);
  std::vector<void*> units;
  for (int i = 0; i < 1000; ++i) units.push_back(a.alloc(100));
  EXPECT_EQ(100u, a.numChunks());
  // Every other unit first, from the back, then the rest from the front.
  for (size_t i = units.size(); i-- > 0;)
    if (i % 2) a.release(units[i]);
  EXPECT_EQ(100u, a.numChunks());
  for (size_t i = 0; i < units.size(); i += 2) a.release(units[i]);
  EXPECT_EQ(0u, a.numChunks());
}

TEST(ChunkAllocator, ThreadsShareOneAllocator)
{
  CAllocator a(4096);
  auto work = [&a]() {
    std::vector<void*> mine;
    for (int round = 0; round < 20; ++round) {
      for (int i = 0; i < 200; ++i) mine.push_back(a.alloc(24));
      for (void* p : mine) a.release(p);
      mine.clear();
    }
  };
  std::thread first(work), second(work);
  first.join();
  second.join();
  EXPECT_EQ(0u, a.numChunks());
}

TEST(ChunkAllocatorRegistry, GrowsToTheIndexAndFreesWithTheLastAllocator)
{
  const OdUInt32 before = odGiChunkAllocatorSlots();
  if (before != 0) GTEST_SKIP() << "another holder keeps an allocator alive";
  CAllocator* five = odGiChunkAllocator(5, true);
  ASSERT_NE(nullptr, five);
  EXPECT_EQ(6u, odGiChunkAllocatorSlots());
  EXPECT_EQ(102400u, five->chunkSize());
  EXPECT_EQ(five, odGiChunkAllocator(5, true));
  EXPECT_EQ(nullptr, odGiChunkAllocator(5, false));
  EXPECT_EQ(five, odGiChunkAllocatorPeek(5));
  EXPECT_EQ(nullptr, odGiChunkAllocator(5, false));
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(5));
  EXPECT_EQ(0u, odGiChunkAllocatorSlots());
  CAllocator* far = odGiChunkAllocator(40, true);
  EXPECT_EQ(41u, odGiChunkAllocatorSlots());
  EXPECT_EQ(far, odGiChunkAllocatorPeek(40));
  odGiChunkAllocator(40, false);
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(40));
  EXPECT_EQ(0u, odGiChunkAllocatorSlots());
  // Releasing what nobody holds is ignored; a negative index is refused.
  EXPECT_EQ(nullptr, odGiChunkAllocator(3, false));
  EXPECT_EQ(eInvalidIndex, resultOf([] { odGiChunkAllocator(-1, true); }));
}

TEST(ChunkAllocatorRegistry, MetafileRecordsLiveInAllocatorOne)
{
  // Outside the graphics kit nobody holds the allocator of records: a record comes from the heap.
  ASSERT_EQ(nullptr, odGiChunkAllocatorPeek(1)) << "allocator 1 outlived the graphics kit that held it";
  std::unique_ptr<OdGiMetafileRecords::RecCircle> loose(new OdGiMetafileRecords::RecCircle);
  {
    // The kit's graphics module holds it while it is loaded.
    GraphicsKitScope kit;
    CAllocator* records = odGiChunkAllocatorPeek(1);
    ASSERT_NE(nullptr, records) << "the graphics module holds the allocator of records";
    OdGiGeometryMetafilePtr metafile = OdGiGeometryMetafile::createObject();
    EXPECT_FALSE(records->owns(loose.get()));
    const OdUInt32 chunks = records->numChunks();
    OdGiMetafileRecords::RecCircle* first = new OdGiMetafileRecords::RecCircle;
    OdGiMetafileRecords::RecCircle* second = new OdGiMetafileRecords::RecCircle;
    EXPECT_TRUE(records->owns(first));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(second) % 16);
    // Its arrays too.
    OdGiMetafileRecords::RecPolygon* polygon = new OdGiMetafileRecords::RecPolygon;
    polygon->m_points.assign(1000, OdGePoint3d(1, 2, 3));
    EXPECT_TRUE(records->owns(polygon->m_points.data()));
    first->m_pNext = second;
    second->m_pNext = polygon;
    metafile->setFirstRecord(first);
    EXPECT_EQ(chunks + 1, records->numChunks());
    metafile->clear();
    EXPECT_EQ(chunks, records->numChunks()) << "the cleared records gave their chunks back";
    loose.reset();  // a heap record goes back to the heap while the allocator lives
  }
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(1)) << "the allocator goes with the graphics module";
}
}  // namespace
