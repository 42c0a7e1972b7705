// OdDbEntityChains: the chains a DWG writer keeps until their entities are written give each
// entity its neighbours, in order or not; a chain that shares an entity with a kept one is
// refused whole; what is not taken goes at the end, its marks with it.
#include "database/entities/OdDbEntityChains.h"
#include <gtest/gtest.h>
#include <vector>
#include "database/objects/OdDbStub.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace {
// Stubs of fresh handles, one per entity of a chain.
std::vector<OdDbObjectId> chainStubs(RealDb& rdb, int count, OdUInt64 first)
{
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < count; ++i) ids.push_back(rdb.stubOf(first + OdUInt64(i), true));
  return ids;
}

OdArray<OdDbObjectId> chainInOrder(const std::vector<OdDbObjectId>& ids, std::vector<int> order)
{
  OdArray<OdDbObjectId> chain;
  for (int i : order) chain.push_back(ids[size_t(i)]);
  return chain;
}

bool chainMarked(const OdDbObjectId& id) { return id.stub()->flagsSet(kOdDbStubChainKept); }
}  // namespace

class EntityChainsTest : public DbModuleTest
{
};

// Every entity gets the ones before and after it in its chain, whatever order they are taken
// in; an entity taken once is not given again, and a chain whose entities are all taken goes.
TEST_F(EntityChainsTest, EachEntityGetsItsNeighboursInOrderOrNot)
{
  const struct Case
  {
    const char* what;
    std::vector<int> takes;  // positions in the chain, in the order taken
  } cases[] = {
      {"in order", {0, 1, 2, 3, 4}},
      {"last first", {4, 0, 1, 2, 3}},
      {"backwards", {4, 3, 2, 1, 0}},
      {"the middle skipped then taken", {0, 2, 3, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealDb rdb;
    const std::vector<OdDbObjectId> ids = chainStubs(rdb, 5, 0x500);
    // The chain's order is not the handles' order.
    const std::vector<int> order = {3, 0, 4, 1, 2};
    OdDbEntityChains chains;
    ASSERT_TRUE(chains.keep(chainInOrder(ids, order)));
    EXPECT_EQ(1u, chains.chainCount());
    for (int at : c.takes) {
      SCOPED_TRACE(at);
      const OdDbObjectId entity = ids[size_t(order[size_t(at)])];
      OdDbObjectId previous, next;
      ASSERT_TRUE(chains.take(entity.stub(), previous, next));
      EXPECT_EQ(at ? ids[size_t(order[size_t(at - 1)])] : OdDbObjectId(), previous);
      EXPECT_EQ(at + 1 < 5 ? ids[size_t(order[size_t(at + 1)])] : OdDbObjectId(), next);
      EXPECT_FALSE(chainMarked(entity));
      EXPECT_FALSE(chains.take(entity.stub(), previous, next)) << "taken twice";
    }
    if (c.takes == std::vector<int>{0, 1, 2, 3, 4}) {
      EXPECT_EQ(0u, chains.chainCount()) << "an emptied chain goes";
    }
    chains.clear();
    EXPECT_EQ(0u, chains.chainCount());
  }
}

// Two chains kept at once each give their own links, and an entity of neither gets none.
TEST_F(EntityChainsTest, ChainsKeptTogetherAnswerForTheirOwnEntities)
{
  RealDb rdb;
  const std::vector<OdDbObjectId> ids = chainStubs(rdb, 6, 0x600);
  const OdDbObjectId other = rdb.stubOf(0x700, true);
  OdDbEntityChains chains;
  ASSERT_TRUE(chains.keep(chainInOrder(ids, {0, 1, 2})));
  ASSERT_TRUE(chains.keep(chainInOrder(ids, {3, 4, 5})));
  OdDbObjectId previous, next;
  EXPECT_FALSE(chains.take(other.stub(), previous, next));
  // Interleaved, as a queue takes the entities of two blocks written one after the other.
  for (int i : {0, 3, 1, 4, 5, 2}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(chains.take(ids[size_t(i)].stub(), previous, next));
    const int first = i < 3 ? 0 : 3;
    EXPECT_EQ(i > first ? ids[size_t(i - 1)] : OdDbObjectId(), previous);
    EXPECT_EQ(i < first + 2 ? ids[size_t(i + 1)] : OdDbObjectId(), next);
  }
  EXPECT_EQ(0u, chains.chainCount());
}

// A chain that repeats an entity, or lists one of a kept chain, is refused and leaves the
// marks as they were; the end of a save lets the entities not taken go unmarked.
TEST_F(EntityChainsTest, AnEntityInTwoPlacesIsRefusedAndClearUnmarksTheRest)
{
  RealDb rdb;
  const std::vector<OdDbObjectId> ids = chainStubs(rdb, 5, 0x800);
  OdDbEntityChains chains;
  EXPECT_FALSE(chains.keep(chainInOrder(ids, {0, 1, 0})));
  for (const OdDbObjectId& id : ids) EXPECT_FALSE(chainMarked(id));
  ASSERT_TRUE(chains.keep(chainInOrder(ids, {0, 1, 2})));
  OdArray<OdDbObjectId> sharing = chainInOrder(ids, {3, 4, 1});
  EXPECT_FALSE(chains.keep(std::move(sharing)));
  EXPECT_EQ(3u, sharing.size()) << "a refused chain stays with the caller";
  EXPECT_FALSE(chainMarked(ids[3]));
  EXPECT_FALSE(chainMarked(ids[4]));
  EXPECT_TRUE(chainMarked(ids[1]));
  // Once taken, an entity may be listed by a later chain again.
  OdDbObjectId previous, next;
  ASSERT_TRUE(chains.take(ids[1].stub(), previous, next));
  EXPECT_TRUE(chains.keep(chainInOrder(ids, {3, 1, 4})));
  ASSERT_TRUE(chains.take(ids[1].stub(), previous, next));
  EXPECT_EQ(ids[3], previous);
  EXPECT_EQ(ids[4], next);
  chains.clear();
  for (const OdDbObjectId& id : ids) EXPECT_FALSE(chainMarked(id));
  EXPECT_FALSE(chains.take(ids[0].stub(), previous, next));
}
