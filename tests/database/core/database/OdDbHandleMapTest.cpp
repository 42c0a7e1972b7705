// OdDbHandleMap: lookups, the walk in handle order, and the size of the direct table of the low
// handles against the number of stubs held.
#include <gtest/gtest.h>

#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubFactory.h"
#include "runtime/OdError.h"

namespace {
class HandleMapTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odDbCoreInit(); }
  void SetUp() override { db = OdDbDatabase::createObject(); }

  std::vector<OdUInt64> walk() const
  {
    std::vector<OdUInt64> handles;
    map.forEach([&](OdDbStub* stub) { handles.push_back(OdUInt64(stub->handle())); });
    return handles;
  }

  OdDbDatabasePtr db;
  OdDbHandleMap map{odCreateStubFactory()};
};

TEST_F(HandleMapTest, FindsWhatWasInsertedLowAndFar)
{
  const std::vector<OdUInt64> handles = {0x1F, 1, 0x20, 0xFFFFFFFFFFull, 7, ~OdUInt64(0), 0x10000};
  for (OdUInt64 h : handles) {
    const OdDbObjectId id = map.insert(db.get(), h);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(h, OdUInt64(id.getHandle()));
  }
  EXPECT_EQ(handles.size(), size_t(map.count()));
  for (OdUInt64 h : handles) EXPECT_EQ(h, OdUInt64(map.find(h).getHandle()));
  for (OdUInt64 absent : {OdUInt64(2), OdUInt64(0x21), OdUInt64(0xFFFF), OdUInt64(0xFFFFFFFFFEull)})
    EXPECT_TRUE(map.find(absent).isNull()) << absent;
  EXPECT_EQ(~OdUInt64(0), map.seed());
}

TEST_F(HandleMapTest, RefusesAHandleTwiceWhereverItIsHeld)
{
  for (OdUInt64 h : {OdUInt64(3), OdUInt64(0xFFFFFFFFFFull)}) {
    map.insert(db.get(), h);
    try {
      map.insert(db.get(), h);
      ADD_FAILURE() << "second insert of " << h;
    } catch (const OdError& e) {
      EXPECT_EQ(eHandleAlreadyExists, e.code());
    }
  }
  EXPECT_EQ(2u, map.count());
}

TEST_F(HandleMapTest, WalksInHandleOrderWhenFarHandlesComeIntoTheTable)
{
  // Far handles first (the ordered map), then enough low ones that the table widens past them.
  map.insert(db.get(), 9000);
  map.insert(db.get(), 5000);
  for (OdUInt64 h = 1; h <= 6000; ++h)
    if (h != 5000) map.insert(db.get(), h);
  const std::vector<OdUInt64> handles = walk();
  ASSERT_EQ(6001u, handles.size());
  for (size_t i = 0; i + 1 < handles.size(); ++i) ASSERT_LT(handles[i], handles[i + 1]) << i;
  EXPECT_EQ(9000u, handles.back());
  EXPECT_EQ(5000u, OdUInt64(map.find(5000).getHandle()));
  EXPECT_EQ(9000u, OdUInt64(map.find(9000).getHandle()));
}

TEST_F(HandleMapTest, AWalkMeetsTheStubsInsertedAheadOfIt)
{
  for (OdUInt64 h : {OdUInt64(2), OdUInt64(4)}) map.insert(db.get(), h);
  std::vector<OdUInt64> met;
  map.forEach([&](OdDbStub* stub) {
    const OdUInt64 h = OdUInt64(stub->handle());
    met.push_back(h);
    // Ahead of the walk: met; behind it: not.
    if (h == 2) {
      map.insert(db.get(), 3);
      map.insert(db.get(), 1);
      map.insert(db.get(), 1000000);
    }
    if (h == 4) for (OdUInt64 low = 5; low < 3000; ++low) map.insert(db.get(), low);
  });
  ASSERT_EQ(2999u, met.size());
  EXPECT_EQ(2u, met[0]);
  EXPECT_EQ(3u, met[1]);
  EXPECT_EQ(1000000u, met.back());
  EXPECT_EQ(3000u, map.count());
}

TEST_F(HandleMapTest, TheDirectTableStaysWithinTwiceTheStubsAndItsSlack)
{
  // A handful of stubs with scattered large handles must not make a table of their size.
  for (OdUInt64 h = 1; h <= 40; ++h) map.insert(db.get(), h * 1000003);
  EXPECT_LE(map.directSlots(), size_t(2 * 41 + 4096));
  // Dense handles are all held in the table.
  for (OdUInt64 h = 1; h <= 100000; ++h)
    if (map.find(h).isNull()) map.insert(db.get(), h);
  EXPECT_GT(map.directSlots(), size_t(100000));
  EXPECT_LE(map.directSlots(), size_t(2 * (map.count() + 1) + 4096));
}
}  // namespace
