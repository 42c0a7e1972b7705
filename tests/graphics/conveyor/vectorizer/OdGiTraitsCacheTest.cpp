// Tests of the traits cache over the layer traits taker: what is kept for a pass and what is
// opened again.
#include <gtest/gtest.h>
#include <map>
#include "graphics/conveyor/vectorizer/OdGiLayerTraitsTaker.h"
#include "graphics/conveyor/vectorizer/OdGiTraitsCache.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace traits_cache_test
{
// Checks when the traits cache answers from its own entries and when it goes back to the context.
// Records write a colour and answer flags, the context counts lookups, and the tests compare that
// count, the number of entries and the current data after loads. Whether a record is kept depends
// on the cache's mode, the caller's force argument and the flags the record answers. Kept data
// stays as it was first read until clearCache().
OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// A record that writes one colour and answers its flags.
class Record : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_id = nullptr;
  // The colour tells the records apart: the fixture gives 3 to the plain one and 5 to the forced
  // one.
  OdInt16 m_colorIndex = 1;
  OdUInt32 m_flags = 0;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_id; }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    OdGiLayerTraitsPtr t = OdGiLayerTraits::castFrom(traits);
    if (!t.isNull()) t->setColor(OdCmEntityColor::fromIndex(m_colorIndex));
    return m_flags;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// Keeps one total for all ids, raised before the search, so failed lookups count as well.
class CountingContext : public TestGiContext
{
public:
  std::map<OdDbStub*, OdGiDrawable*> m_records;
  mutable int m_opens = 0;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    ++m_opens;
    auto found = m_records.find(id);
    return found == m_records.end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(found->second);
  }
};

// A record whose flags share a bit with 0x600 is kept in the forced mode without the caller
// asking; 0x400 does, 0 does not.
typedef OdGiTraitsCache<OdGiLayerTraitsData, OdGiLayerTraitsTaker, 0x600> Cache;

class TraitsCache : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdStaticRxObject<CountingContext> m_context;
  OdStaticRxObject<Record> m_plain, m_forced;
  void SetUp() override
  {
    m_plain.m_id = stub(1);
    m_plain.m_colorIndex = 3;
    m_forced.m_id = stub(2);
    m_forced.m_colorIndex = 5;
    m_forced.m_flags = 0x400;
    m_context.m_records[stub(1)] = &m_plain;
    m_context.m_records[stub(2)] = &m_forced;
  }
  // Loads the id n times and answers how often the context was asked.
  int opensOf(Cache& cache, OdDbStub* id, int n, bool force)
  {
    // The difference is taken because the context's counter runs on through the whole test.
    const int before = m_context.m_opens;
    for (int i = 0; i < n; ++i) cache.loadMaterial(id, m_context, force);
    return m_context.m_opens - before;
  }
};

// Loads a record three times for a row. In the forced mode the plain record without force costs
// three openings and leaves no entry; with force the first load opens and keeps it and the other
// two are hits, so one opening and one entry remain. When the cache is off, neither force nor the
// flag keeps anything.
TEST_F(TraitsCache, WhatIsKeptDependsOnTheModeTheForceAndTheFlags)
{
  struct Row
  {
    OdUInt32 mode;
    int record;   // 1 plain, 2 answers a forcing flag
    bool force;
    int opens;    // of three loads
    OdUInt32 entries;
  };
  const Row rows[] = {
      {Cache::kCacheOff, 1, true, 3, 0},    {Cache::kCacheOff, 2, false, 3, 0},
      {Cache::kCacheForced, 1, false, 3, 0}, {Cache::kCacheForced, 1, true, 1, 1},
      {Cache::kCacheForced, 2, false, 1, 1}, {Cache::kCacheAll, 1, false, 1, 1},
  };
  for (const Row& row : rows) {
    // A new cache for the row, so that entries of an earlier mode cannot turn a load into a hit.
    Cache cache(row.mode);
    EXPECT_EQ(row.opens, opensOf(cache, stub(row.record), 3, row.force)) << row.mode << " " << row.record;
    EXPECT_EQ(row.entries, cache.entryCount()) << row.mode << " " << row.record;
    // The data of the last load is current even where nothing was kept.
    EXPECT_EQ(OdCmEntityColor::fromIndex(row.record == 1 ? 3 : 5), cache.data().m_color);
    EXPECT_EQ(row.record == 1 ? 0u : 0x400u, cache.lastFlags());
  }
}

TEST_F(TraitsCache, AHitGivesTheCachedDataAndAnUnknownIdLeavesTheCurrentOne)
{
  // The default mode acts like the forced one here: record 2 is kept for its flag, record 1 is
  // not.
  Cache cache;
  cache.loadMaterial(stub(2), m_context);   // kept: it answers a forcing flag
  cache.loadMaterial(stub(1), m_context);   // not kept
  EXPECT_EQ(OdCmEntityColor::fromIndex(3), cache.data().m_color);
  EXPECT_EQ(0u, cache.lastFlags());
  m_forced.m_colorIndex = 6;                // changed after it was cached
  EXPECT_EQ(0, opensOf(cache, stub(2), 1, false));
  // Still 5 and not 6: a hit restores the stored data and flags without looking at the record.
  EXPECT_EQ(OdCmEntityColor::fromIndex(5), cache.data().m_color);
  EXPECT_EQ(0x400u, cache.lastFlags());
  // The context is asked once and finds nothing. Even with force no entry is added, and the data
  // and flags of record 2 stay current.
  EXPECT_EQ(1, opensOf(cache, stub(9), 1, true));
  EXPECT_EQ(OdCmEntityColor::fromIndex(5), cache.data().m_color);
  EXPECT_EQ(0x400u, cache.lastFlags());
  EXPECT_EQ(1u, cache.entryCount());
  // A new pass sees the change.
  cache.clearCache();
  EXPECT_EQ(0u, cache.entryCount());
  cache.loadMaterial(stub(2), m_context);
  EXPECT_EQ(OdCmEntityColor::fromIndex(6), cache.data().m_color);
}
}  // namespace traits_cache_test
