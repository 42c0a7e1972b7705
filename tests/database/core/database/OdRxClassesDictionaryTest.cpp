// The class dictionary of a drawing: key order, ids that removals never reuse, iterators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdRxClassesDictionaryImpl.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// Exercises a dictionary that keeps its items in an array indexed by id and finds keys through a
// separate sorted index. Ids follow insertion order, and an erased item in the middle leaves a
// hole. The stored values are bare objects told apart by their pointers, while the walk helper
// collects the keys of a whole iteration so that an order can be compared in one step.
class Value : public OdRxObject
{
};
OdRxObjectPtr newValue() { return OdRxObjectImpl<Value>::createObject(); }

// Takes the sorted, sequential or reversed kind. A kind the dictionary does not support yields a
// null iterator, which the loop would dereference.
std::vector<std::string> walk(const OdRxDictionary& d, int kind)
{
  std::vector<std::string> keys;
  for (OdRxDictionaryIteratorPtr it = d.createIterator(kind); !it->atEnd(); it->advance())
    keys.push_back(OdAnsiString(it->currentKey(), 0).c_str());
  return keys;
}

struct ClassesDictionary : ::testing::Test
{
  // The test framework builds a new fixture for each test, so ids start from 0 every time.
  OdStaticRxObject<OdRxClassesDictionaryImpl> d;
  void add(const char* key) { d.insertOrReplace(OdString(key, 0), newValue().get()); }
};

TEST_F(ClassesDictionary, KeysOrderByCodeUnitsWithCase)
{
  add("ZZZ");
  add("aaa");
  add("AAA");
  // Upper-case letters have the smaller code units (A is 65, Z is 90, a is 97), so ZZZ sorts
  // before aaa. The other two walks ignore the keys and follow insertion order forwards and
  // backwards.
  EXPECT_EQ((std::vector<std::string>{"AAA", "ZZZ", "aaa"}), walk(d, kOdRxDictIterSorted));
  EXPECT_EQ((std::vector<std::string>{"ZZZ", "aaa", "AAA"}), walk(d, kOdRxDictIterSequential));
  EXPECT_EQ((std::vector<std::string>{"AAA", "aaa", "ZZZ"}), walk(d, kOdRxDictIterReversed));
  EXPECT_TRUE(d.createIterator(3).isNull());
  EXPECT_EQ(2u, d.idOfKey(OdString("AAA", 0)));
  EXPECT_EQ(kOdRxDictNoId, d.idOfKey(OdString("aaA", 0)));
  EXPECT_TRUE(d.comparesCase());
}

TEST_F(ClassesDictionary, ReplacingAKeyKeepsItsId)
{
  add("One");
  OdRxObjectPtr second = newValue();
  // Starts at 99 so that the 0 checked below must have been written by the call.
  OdUInt32 id = 99;
  OdRxObjectPtr old = d.insertOrReplace(OdString("One", 0), second.get(), &id);
  EXPECT_FALSE(old.isNull());
  EXPECT_EQ(0u, id);
  EXPECT_EQ(second.get(), d.valueByKey(OdString("One", 0)).get());
  EXPECT_EQ(1u, d.entryCount());
}

TEST_F(ClassesDictionary, RemovalsNeverReuseAMiddleId)
{
  add("A");
  add("B");
  add("C");
  EXPECT_FALSE(d.eraseByKey(OdString("B", 0)).isNull());
  EXPECT_TRUE(d.containsId(0));
  EXPECT_FALSE(d.containsId(1));
  EXPECT_TRUE(d.containsId(2));
  // The count is the length of the array, hole included: two live entries still give 3. The next
  // insertion therefore takes id 3 and leaves 1 unused.
  EXPECT_EQ(3u, d.entryCount());
  OdUInt32 id = 0;
  d.insertOrReplace(OdString("D", 0), newValue().get(), &id);
  EXPECT_EQ(3u, id);
  EXPECT_EQ((std::vector<std::string>{"A", "C", "D"}), walk(d, kOdRxDictIterSorted));
  // The last one shortens the array; the next insertion takes its id again.
  EXPECT_FALSE(d.eraseById(3).isNull());
  d.insertOrReplace(OdString("E", 0), newValue().get(), &id);
  EXPECT_EQ(3u, id);
  EXPECT_TRUE(d.eraseByKey(OdString("missing", 0)).isNull());
}

TEST_F(ClassesDictionary, RenamedKeyIsFoundAfterResorting)
{
  add("B");
  add("C");
  // Entry 1 changes from C to A and now sorts before entry 0, yet keeps its id. The index must be
  // sorted again before the next lookup by key.
  EXPECT_TRUE(d.renameEntry(1, OdString("A", 0)));
  EXPECT_FALSE(d.renameEntry(7, OdString("X", 0)));
  EXPECT_EQ(1u, d.idOfKey(OdString("A", 0)));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), walk(d, kOdRxDictIterSorted));
}

TEST_F(ClassesDictionary, OutOfRangeIds)
{
  add("A");
  EXPECT_TRUE(d.valueById(5).isNull());
  EXPECT_FALSE(d.containsId(5));
  // An id past the end gets a null or false answer from the two queries above, but keyOfId and
  // replaceById throw.
  EXPECT_THROW(d.keyOfId(5), OdError);
  try {
    d.replaceById(5, nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eKeyNotFound, e.code());
  }
}

TEST_F(ClassesDictionary, UnindexedItemsAndRepointedKeys)
{
  add("A");
  add("B");
  OdRxObjectPtr placeholder = newValue();
  OdUInt32 id = d.appendUnindexed(OdString("B", 0), placeholder.get());
  EXPECT_EQ(2u, id);
  // Not in the sorted index: the key still finds the first B.
  EXPECT_EQ(1u, d.idOfKey(OdString("B", 0)));
  EXPECT_EQ(3u, d.entryCount());
  // Repointing moves a key already in the index to another id, here from 1 to 2. It adds no key,
  // so the absent C gives false.
  EXPECT_TRUE(d.repointKey(OdString("B", 0), 2));
  EXPECT_EQ(2u, d.idOfKey(OdString("B", 0)));
  EXPECT_EQ(placeholder.get(), d.valueByKey(OdString("B", 0)).get());
  EXPECT_FALSE(d.repointKey(OdString("C", 0), 0));
}

}  // namespace
