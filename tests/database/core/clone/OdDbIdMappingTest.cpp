// The id map: entries kept in the keys' id records, the key list, the iterator and the
// clean-up on destruction.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

namespace {

// Assigns, looks up, removes and iterates map entries whose keys are bare id records, without any
// drawing behind them. The map keeps an entry's value and flags in the key's own record and,
// beside that, a list of keys in order of first assignment. Removing a key clears its entry but
// not its place in the list, so the number listed can exceed the number visited. The records must
// outlive the maps, because a map cleans up its keys when it is destroyed.
class IdMappingTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Remembers whether this fixture did the registering, so that TearDown undoes its own
    // registration and leaves one made elsewhere alone.
    m_registered = OdDbIdMapping::desc() == nullptr;
    if (m_registered) odDbIdMappingClassesInit();
    for (OdUInt64 h = 1; h <= 8; ++h) stubs.emplace_back(new OdDbStub(nullptr, OdDbHandle(h)));
  }
  void TearDown() override
  {
    if (m_registered) odDbIdMappingClassesUninit();
  }
  // The index starts at 0 and the handles at 1: id(0) has handle 1, and id(7), the last valid one,
  // has handle 8.
  OdDbObjectId id(int i) const { return OdDbObjectId(stubs[i].get()); }

  std::vector<std::unique_ptr<OdDbStub>> stubs;
  bool m_registered = false;
};

// Returns the entries the iterator visits, so removed keys are missing from the result while
// numListedKeys still counts them.
std::vector<OdDbIdMapEntry> entriesOf(OdDbIdMapping& map)
{
  std::vector<OdDbIdMapEntry> out;
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry e;
    it->getMap(e);
    out.push_back(e);
  }
  return out;
}

TEST_F(IdMappingTest, DefaultsAndDestinationFallsBackToSource)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  EXPECT_EQ(8, map.deepCloneContext());
  EXPECT_EQ(1, map.duplicateRecordCloning());
  EXPECT_EQ(nullptr, map.sourceDatabase());
  EXPECT_TRUE(map.contextId().isNull());
  OdDbDatabase* fakeDb = reinterpret_cast<OdDbDatabase*>(&map);  // only compared, never used
  map.setSourceDatabase(fakeDb);
  EXPECT_EQ(fakeDb, map.destinationDatabase());
  EXPECT_EQ(nullptr, map.storedDestination());
  // A map rebuilt from its undo record gets its context id back; nothing else moves.
  map.setContextId(id(3));
  EXPECT_EQ(id(3), map.contextId());
  EXPECT_EQ(8, map.deepCloneContext());

  OdDbIdMappingPtr made = odDbCreateIdMapping(10);
  EXPECT_EQ(10, made->deepCloneContext());
  EXPECT_EQ(1, made->duplicateRecordCloning());
  EXPECT_FALSE(OdDbIdMappingImpl::castFrom(made.get()).isNull());
}

TEST_F(IdMappingTest, AssignLookupAndReassignListsKeyOnce)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  EXPECT_THROW(map.assign(OdDbIdMapEntry(OdDbObjectId(), id(1))), OdError);
  EXPECT_EQ(0u, map.numListedKeys());

  map.assign(OdDbIdMapEntry(id(0), id(4), true, false));
  map.assign(OdDbIdMapEntry(id(0), id(5), false, true));
  // The last assignment wins for the value and both flags, and the key keeps its single place in
  // the list.
  map.assign(OdDbIdMapEntry(id(0), id(6), true, true));
  EXPECT_EQ(1u, map.numListedKeys());
  OdDbIdMapEntry e(id(0), OdDbObjectId());
  ASSERT_TRUE(map.lookup(e));
  EXPECT_EQ(id(6), e.value());
  EXPECT_TRUE(e.isCloned());
  EXPECT_TRUE(e.isOwnerXlated());

  // A key never assigned leaves the caller's entry as it was.
  OdDbIdMapEntry missing(id(1), id(7), true, false);
  EXPECT_FALSE(map.lookup(missing));
  EXPECT_EQ(id(7), missing.value());
  EXPECT_TRUE(missing.isCloned());
  OdDbIdMapEntry nullKey(OdDbObjectId(), id(7));
  EXPECT_FALSE(map.lookup(nullKey));

  // A source matched to "nothing".
  map.assign(OdDbIdMapEntry(id(2), OdDbObjectId(), false, true));
  // Filled with a value and flags opposite to those stored, so the checks show that lookup
  // overwrites all three, even with a null value.
  OdDbIdMapEntry none(id(2), id(7), true, false);
  ASSERT_TRUE(map.lookup(none));
  EXPECT_TRUE(none.value().isNull());
  EXPECT_FALSE(none.isCloned());
  EXPECT_TRUE(none.isOwnerXlated());
}

TEST_F(IdMappingTest, RemovedKeysStayListedAndAreSkipped)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  for (int i = 0; i < 4; ++i) map.assign(OdDbIdMapEntry(id(i), id(i + 4), i % 2 == 0, true));
  EXPECT_TRUE(map.remove(id(1)));
  EXPECT_FALSE(map.remove(id(1)));
  EXPECT_FALSE(map.remove(OdDbObjectId()));
  // id(7) is the value of key id(3) but was never a key itself, so there is nothing to remove.
  EXPECT_FALSE(map.remove(id(7)));
  EXPECT_TRUE(map.remove(id(3)));

  std::vector<OdDbIdMapEntry> seen = entriesOf(map);
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(id(0), seen[0].key());
  EXPECT_EQ(id(4), seen[0].value());
  EXPECT_EQ(id(2), seen[1].key());

  // Assigned again: listed once, visited once, in the order of first assignment.
  map.assign(OdDbIdMapEntry(id(1), id(7)));
  // Still four: id(1) takes up its old place, which is why it is visited between id(0) and id(2)
  // and not last.
  EXPECT_EQ(4u, map.numListedKeys());
  seen = entriesOf(map);
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ(id(0), seen[0].key());
  EXPECT_EQ(id(1), seen[1].key());
  EXPECT_EQ(id(2), seen[2].key());
}

TEST_F(IdMappingTest, IteratorOverEmptyOrAllRemovedMapIsDoneAndNextRaises)
{
  OdStaticRxObject<OdDbIdMappingImpl> empty;
  OdDbIdMappingIterPtr it = empty.newIterator();
  EXPECT_TRUE(it->done());
  OdDbIdMapEntry e(id(5), id(6));
  // At the end getMap sets the key to null and leaves the value alone, so a caller has to test
  // done() or the key before using the value.
  it->getMap(e);
  EXPECT_TRUE(e.key().isNull());
  EXPECT_EQ(id(6), e.value());  // nothing more written
  EXPECT_THROW(it->next(), OdError);

  OdStaticRxObject<OdDbIdMappingImpl> map;
  map.assign(OdDbIdMapEntry(id(0), id(1)));
  map.assign(OdDbIdMapEntry(id(2), id(3)));
  map.remove(id(0));
  map.remove(id(2));
  // Two keys are still listed, but neither has an entry, so the new iterator must run past both
  // and be done at once.
  it = map.newIterator();
  EXPECT_TRUE(it->done());
  try {
    it->next();
    FAIL() << "next past the end must raise";
  } catch (const OdError& err) {
    EXPECT_EQ(eOutOfRange, err.code());
  }
}

TEST_F(IdMappingTest, IteratorSkipsTrailingRemovedKeys)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  map.assign(OdDbIdMapEntry(id(0), id(4)));
  map.assign(OdDbIdMapEntry(id(1), id(5)));
  map.assign(OdDbIdMapEntry(id(2), id(6)));
  map.remove(id(1));
  map.remove(id(2));
  OdDbIdMappingIterPtr it = map.newIterator();
  ASSERT_FALSE(it->done());
  // One step from id(0) has to pass both removed keys and reach the end; stopping on id(1) would
  // leave done() false.
  it->next();
  EXPECT_TRUE(it->done());
  // start rewinds.
  it->start();
  OdDbIdMapEntry e;
  it->getMap(e);
  EXPECT_EQ(id(0), e.key());
}

TEST_F(IdMappingTest, DestructionClearsKeysForANewMap)
{
  // Enough keys to fill several pages of the key list.
  std::vector<std::unique_ptr<OdDbStub>> many;
  for (OdUInt64 h = 100; h < 200; ++h) many.emplace_back(new OdDbStub(nullptr, OdDbHandle(h)));
  {
    OdStaticRxObject<OdDbIdMappingImpl> map;
    for (auto& s : many) map.assign(OdDbIdMapEntry(s.get(), id(0), true, false));
    map.remove(many[3].get());
    // 99 entries are visited, as one of the 100 keys was removed.
    EXPECT_EQ(100u, entriesOf(map).size() + 1);
  }
  // The map is gone by now. The loop includes many[3], so a key removed earlier must be just as
  // free of bits and value as the rest.
  for (auto& s : many) {
    EXPECT_EQ(0u, s->flags() & kOdDbIdMapAllBits);
    EXPECT_EQ(nullptr, s->takeItem(kOdDbIdMapValueItem, false));
  }
  // Other extension items of a key survive the map.
  int marker = 0;
  many[0]->setItem(0x10000, &marker);
  {
    OdDbIdMappingPtr map = odDbCreateIdMapping(8);
    map->assign(OdDbIdMapEntry(many[0].get(), id(1)));
    OdDbIdMapEntry e(many[0].get(), OdDbObjectId());
    ASSERT_TRUE(map->lookup(e));
    EXPECT_EQ(id(1), e.value());
    EXPECT_EQ(1u, entriesOf(*map).size());
  }
  EXPECT_EQ(&marker, many[0]->takeItem(0x10000, false));
  EXPECT_EQ(0u, many[0]->flags() & kOdDbIdMapAllBits);
}

TEST_F(IdMappingTest, ClassesRegisterOnceAndUnregisterOnce)
{
  // Unregistering classes that were registered elsewhere would take them away from their user, so
  // the test runs only when the fixture registered them.
  if (!m_registered) GTEST_SKIP() << "classes registered elsewhere";
  EXPECT_THROW(odDbIdMappingClassesInit(), OdError);
  odDbIdMappingClassesUninit();
  EXPECT_EQ(nullptr, OdDbIdMapping::desc());
  try {
    odDbCreateIdMapping(8);
    FAIL() << "creation without the classes must raise";
  } catch (const OdError& err) {
    EXPECT_EQ(eNotInitializedYet, err.code());
  }
  EXPECT_THROW(odDbIdMappingClassesUninit(), OdError);
  // Registers again because m_registered is still true: TearDown will unregister, and that raises
  // when the classes are not there.
  odDbIdMappingClassesInit();
}

}  // namespace
