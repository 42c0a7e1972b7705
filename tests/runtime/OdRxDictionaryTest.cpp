// Tests of the string-keyed dictionaries and their iterators.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryChanges.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
class Item : public OdRxObject
{
};
OdRxObjectPtr newItem()
{
  return OdRxObjectImpl<Item>::createObject();
}

TEST(OdRxDictionary, KeyPolicies)
{
  OdRxDictionaryPtr nocase = odCreateLockedDictionary();
  nocase->insertOrReplace(OD_T("ClassDictionary"), newItem());
  OdRxObjectPtr second = newItem();
  OdRxObjectPtr previous = nocase->insertOrReplace(OD_T("classdictionary"), second);
  EXPECT_FALSE(previous.isNull());
  EXPECT_EQ(1u, nocase->entryCount());
  EXPECT_EQ(second.get(), nocase->valueByKey(OD_T("CLASSDICTIONARY")).get());
  EXPECT_FALSE(nocase->comparesCase());

  OdRxDictionaryPtr exact = odCreateRxDictionary(true, false);
  exact->insertOrReplace(OD_T("a"), newItem());
  exact->insertOrReplace(OD_T("B"), newItem());
  exact->insertOrReplace(OD_T("ClassDictionary"), newItem());
  exact->insertOrReplace(OD_T("classdictionary"), newItem());
  EXPECT_EQ(4u, exact->entryCount());
  EXPECT_TRUE(exact->comparesCase());
  OdRxDictionaryIteratorPtr it = exact->createIterator(kOdRxDictIterSorted);
  std::vector<OdString> keys;
  for (; !it->atEnd(); it->advance()) keys.push_back(it->currentKey());
  EXPECT_EQ((std::vector<OdString>{OD_T("B"), OD_T("ClassDictionary"), OD_T("a"), OD_T("classdictionary")}), keys);
}

TEST(OdRxDictionary, FreedIdsAreReusedLastFreedFirst)
{
  OdRxDictionaryPtr d = odCreateRxDictionary(true, false);
  OdUInt32 ids[3];
  d->insertOrReplace(OD_T("one"), newItem(), &ids[0]);
  d->insertOrReplace(OD_T("two"), newItem(), &ids[1]);
  d->insertOrReplace(OD_T("three"), newItem(), &ids[2]);
  EXPECT_FALSE(d->eraseByKey(OD_T("two")).isNull());
  EXPECT_TRUE(d->valueById(ids[1]).isNull());
  EXPECT_FALSE(d->containsId(ids[1]));
  EXPECT_EQ(OdString(OD_T("two")), d->keyOfId(ids[1]));  // a freed slot keeps its key
  OdUInt32 id4 = 0;
  d->insertOrReplace(OD_T("four"), newItem(), &id4);
  EXPECT_EQ(ids[1], id4);
  EXPECT_EQ(3u, d->entryCount());
  // Erasing the last slot shrinks the slots: the next insertion appends with its id.
  d->eraseById(ids[2]);
  OdUInt32 id5 = 0;
  d->insertOrReplace(OD_T("five"), newItem(), &id5);
  EXPECT_EQ(ids[2], id5);
  EXPECT_EQ(kOdRxDictNoId, d->idOfKey(OD_T("three")));
  EXPECT_TRUE(d->eraseByKey(OD_T("absent")).isNull());
}

TEST(OdRxDictionary, RenameResortsOnNextLookup)
{
  OdRxDictionaryPtr d = odCreateLockedDictionary();
  OdUInt32 id = 0;
  d->insertOrReplace(OD_T("alpha"), newItem(), &id);
  d->insertOrReplace(OD_T("beta"), newItem());
  EXPECT_TRUE(d->renameEntry(id, OD_T("zulu")));
  EXPECT_TRUE(d->containsKey(OD_T("zulu")));
  EXPECT_FALSE(d->containsKey(OD_T("alpha")));
  EXPECT_FALSE(d->renameEntry(7, OD_T("x")));
  OdRxDictionaryIteratorPtr it = d->createIterator();
  EXPECT_EQ(OdString(OD_T("beta")), it->currentKey());
}

TEST(OdRxDictionary, BadIdsAndIterators)
{
  OdRxDictionaryPtr d = odCreateRxDictionary(false, false);
  EXPECT_TRUE(d->valueById(0).isNull());
  EXPECT_THROW(d->keyOfId(0), OdError_InvalidIndex);
  try {
    d->replaceById(3, newItem());
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eKeyNotFound, e.code());
  }
  OdRxDictionaryIteratorPtr it = d->createIterator();
  EXPECT_TRUE(it->atEnd());
  EXPECT_THROW(it->currentObject(), OdError_InvalidIndex);
  EXPECT_FALSE(it->advance());
  EXPECT_TRUE(d->createIterator(3).isNull());
}

TEST(OdRxDictionary, IdIteratorsSkipFreedSlots)
{
  OdRxDictionaryPtr d = odCreateRxDictionary(true, true);
  OdUInt32 id = 0;
  d->insertOrReplace(OD_T("c"), newItem());
  d->insertOrReplace(OD_T("b"), newItem(), &id);
  d->insertOrReplace(OD_T("a"), newItem());
  d->eraseById(id);
  std::vector<OdUInt32> forward, backward;
  for (OdRxDictionaryIteratorPtr it = d->createIterator(kOdRxDictIterSequential); !it->atEnd(); it->advance())
    forward.push_back(it->currentId());
  for (OdRxDictionaryIteratorPtr it = d->createIterator(kOdRxDictIterReversed); !it->atEnd(); it->advance())
    backward.push_back(it->currentId());
  EXPECT_EQ((std::vector<OdUInt32>{0, 2}), forward);
  EXPECT_EQ((std::vector<OdUInt32>{2, 0}), backward);
}

TEST(OdRxDictionary, IteratorKeepsTheDictionaryAlive)
{
  OdRxDictionaryIteratorPtr it;
  {
    OdRxDictionaryPtr d = odCreateLockedDictionary();
    d->insertOrReplace(OD_T("k"), newItem());
    it = d->createIterator();
  }
  EXPECT_EQ(OdString(OD_T("k")), it->currentKey());
  EXPECT_FALSE(it->currentObject().isNull());
}

// The change stamp moves with every insert, replace, rename and erase, and with a dictionary
// made or destroyed; lookups and walks leave it.
TEST(OdRxDictionary, TheChangeStampMovesWithEveryChange)
{
  OdRxDictionaryPtr d = odCreateRxDictionary(false, true);
  OdUInt64 stamp = 0;
  ASSERT_TRUE(odRxDictionaryChangeStamp(d.get(), stamp));
  auto moved = [&](const char* step) {
    OdUInt64 now = 0;
    EXPECT_TRUE(odRxDictionaryChangeStamp(d.get(), now));
    EXPECT_NE(stamp, now) << step;
    stamp = now;
  };
  auto stayed = [&](const char* step) {
    OdUInt64 now = 0;
    EXPECT_TRUE(odRxDictionaryChangeStamp(d.get(), now));
    EXPECT_EQ(stamp, now) << step;
  };
  OdUInt32 id = 0;
  d->insertOrReplace(OD_T("a"), newItem().get(), &id);
  moved("insert");
  d->insertOrReplace(OD_T("a"), newItem().get());
  moved("insert over a key");
  d->replaceById(id, newItem().get());
  moved("replace");
  d->renameEntry(id, OD_T("b"));
  moved("rename");
  EXPECT_FALSE(d->valueByKey(OD_T("b")).isNull());
  for (OdRxDictionaryIteratorPtr it = d->createIterator(); !it->atEnd(); it->advance()) it->currentObject();
  EXPECT_EQ(1u, d->entryCount());
  stayed("lookups and a walk");
  d->eraseByKey(OD_T("missing"));
  stayed("erasing no entry");
  d->eraseByKey(OD_T("b"));
  moved("erase");
  { OdRxDictionaryPtr other = odCreateRxDictionary(true, false); }
  moved("a dictionary made and destroyed");
}

// A dictionary's own stamp moves with its own changes only; a dictionary made later, at the
// same place or another, never has a stamp an earlier one had.
TEST(OdRxDictionary, TheOwnChangeStampMovesWithTheDictionarysChangesOnly)
{
  OdRxDictionaryPtr d = odCreateRxDictionary(false, true);
  auto own = [](const OdRxDictionaryPtr& dictionary) {
    OdUInt64 stamp = 0;
    EXPECT_TRUE(odRxDictionaryOwnChangeStamp(dictionary.get(), stamp));
    return stamp;
  };
  OdUInt64 stamp = own(d);
  OdRxDictionaryPtr other = odCreateRxDictionary(true, false);
  const OdUInt64 otherMade = own(other);
  EXPECT_NE(stamp, otherMade);
  other->insertOrReplace(OD_T("x"), newItem().get());
  EXPECT_NE(otherMade, own(other));
  other.release();
  { OdRxDictionaryPtr passing = odCreateRxDictionary(false, true); }
  EXPECT_EQ(stamp, own(d)) << "another dictionary's changes, making and destruction";
  OdUInt32 id = 0;
  d->insertOrReplace(OD_T("a"), newItem().get(), &id);
  EXPECT_NE(stamp, own(d)) << "insert";
  stamp = own(d);
  d->valueByKey(OD_T("a"));
  for (OdRxDictionaryIteratorPtr it = d->createIterator(); !it->atEnd(); it->advance()) it->currentObject();
  EXPECT_EQ(stamp, own(d)) << "lookups and a walk";
  d->replaceById(id, newItem().get());
  EXPECT_NE(stamp, own(d)) << "replace";
  stamp = own(d);
  d->renameEntry(id, OD_T("b"));
  EXPECT_NE(stamp, own(d)) << "rename";
  stamp = own(d);
  d->eraseByKey(OD_T("b"));
  EXPECT_NE(stamp, own(d)) << "erase";
  stamp = own(d);
  d.release();
  OdRxDictionaryPtr next = odCreateRxDictionary(false, true);
  EXPECT_GT(own(next), stamp) << "a later dictionary";
}
}  // namespace

// The case-blind dictionary orders and finds its keys as the collation does, whether their sort
// keys decide (names that differ early) or not (long shared beginnings, letters outside ASCII).
TEST(OdRxDictionary, NoCaseKeysKeepTheCollationsOrder)
{
  const char16_t* const keys[] = {u"AcDbLine",
                                  u"AcDbLayout",
                                  u"AcDbLayerTableRecord",
                                  u"AcDbLayerTable",
                                  u"AcDb3dSolid",
                                  u"AcDbLine2",
                                  u"ACDBLINE_",
                                  u"Ac-DbLinf",
                                  u"r\u00E9sum\u00E9",
                                  u"resume",
                                  u"R\u00E9sum\u00E9s",
                                  u"$ACADVER",
                                  u"ACADVER",
                                  u"acad_group",
                                  u"ACAD_GROUPS",
                                  u"zz",
                                  u"\u4E2D"};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OdRxDictionaryPtr dict = odCreateRxDictionary(false, round == 0);
    const size_t n = sizeof keys / sizeof keys[0];
    for (size_t i = 0; i < n; ++i)
      dict->insertOrReplace(OdString(keys[(i * 7) % n]), newItem());  // a shuffled order
    ASSERT_EQ(n, dict->entryCount());
    OdString previous;
    size_t seen = 0;
    for (OdRxDictionaryIteratorPtr it = dict->createIterator(kOdRxDictIterSorted); !it->atEnd();
         it->advance(), ++seen) {
      if (seen > 0) {
        EXPECT_LT(previous.compareNoCase(it->currentKey()), 0) << seen;
      }
      previous = it->currentKey();
    }
    EXPECT_EQ(n, seen);
    for (const char16_t* key : keys) {
      OdString upper(key);
      upper.makeUpper();
      EXPECT_TRUE(dict->containsKey(upper));
      EXPECT_TRUE(dict->containsKey(OdString(key)));
    }
    EXPECT_FALSE(dict->containsKey(OdString(u"AcDbLin")));
    EXPECT_FALSE(dict->containsKey(OdString(u"AcDbLine3")));
    const OdUInt32 id = dict->idOfKey(OdString(u"zz"));
    ASSERT_TRUE(dict->renameEntry(id, OdString(u"AAA")));
    EXPECT_EQ(id, dict->idOfKey(OdString(u"aaa")));
    EXPECT_FALSE(dict->containsKey(OdString(u"zz")));
    EXPECT_TRUE(dict->eraseByKey(OdString(u"acdbline")).get() != nullptr);
    EXPECT_FALSE(dict->containsKey(OdString(u"AcDbLine")));
    EXPECT_TRUE(dict->containsKey(OdString(u"AcDbLine2")));
  }
}

// Erasing in any order, taking freed ids again and erasing the last slot keep every key found,
// the walk in key order complete and without repeats, and ids reused as before.
TEST(OdRxDictionary, NoCaseLookupsSurviveErasingAndReusingInAnyOrder)
{
  OdRxDictionaryPtr dict = odCreateLockedDictionary();
  const int n = 40;
  auto keyOf = [](int i) {
    const char16_t text[] = {u'K', u'e', u'y', char16_t(u'A' + (i * 11) % 26), char16_t(u'a' + i % 7), 0};
    return OdString(text);
  };
  std::vector<OdString> keys;
  for (int i = 0; i < n; ++i) {
    OdString key = keyOf(i);
    if (!dict->containsKey(key)) keys.push_back(key);
    dict->insertOrReplace(key, newItem());
  }
  ASSERT_EQ(keys.size(), dict->entryCount());
  // A walk in key order puts the index in key order: the last slot is then no longer its last.
  EXPECT_FALSE(dict->createIterator(kOdRxDictIterSorted)->atEnd());
  // The last slot, then one inside, then the new last (now not the index's last).
  const OdUInt32 lastId = dict->idOfKey(keys.back());
  const OdUInt32 innerId = dict->idOfKey(keys[3]);
  EXPECT_FALSE(dict->eraseByKey(keys.back()).isNull());
  EXPECT_FALSE(dict->eraseByKey(keys[3]).isNull());
  EXPECT_FALSE(dict->eraseById(dict->idOfKey(keys[keys.size() - 2])).isNull());
  OdUInt32 id = 0;
  dict->insertOrReplace(OD_T("zeta"), newItem(), &id);
  EXPECT_EQ(innerId, id);  // the freed id first
  dict->insertOrReplace(OD_T("ALPHA"), newItem(), &id);
  EXPECT_EQ(lastId - 1, id);  // then a new slot after the last kept
  EXPECT_FALSE(dict->containsKey(keys[3]));
  EXPECT_FALSE(dict->containsKey(keys.back()));
  EXPECT_TRUE(dict->containsKey(OD_T("Zeta")));
  std::vector<OdString> expected(keys.begin(), keys.end() - 2);
  expected.erase(expected.begin() + 3);
  expected.push_back(OD_T("zeta"));
  expected.push_back(OD_T("ALPHA"));
  for (const OdString& key : expected) EXPECT_TRUE(dict->containsKey(key)) << key.c_str();
  std::sort(expected.begin(), expected.end(), [](const OdString& a, const OdString& b) { return a.compareNoCase(b) < 0; });
  std::vector<OdString> walked;
  for (OdRxDictionaryIteratorPtr it = dict->createIterator(kOdRxDictIterSorted); !it->atEnd(); it->advance())
    walked.push_back(it->currentKey());
  EXPECT_EQ(expected, walked);
  EXPECT_EQ(expected.size(), dict->entryCount());
  // Every key erased, last inserted first: the dictionary is empty and takes keys again.
  for (auto it = walked.rbegin(); it != walked.rend(); ++it) EXPECT_FALSE(dict->eraseByKey(*it).isNull());
  EXPECT_EQ(0u, dict->entryCount());
  EXPECT_TRUE(dict->createIterator(kOdRxDictIterSorted)->atEnd());
  dict->insertOrReplace(OD_T("again"), newItem());
  EXPECT_TRUE(dict->containsKey(OD_T("AGAIN")));
}

// The case-blind keys are hashed four units at a time: a key is found in any case whatever its
// length and wherever a letter beyond ASCII stands among the four, and keys that the hash's case
// folding puts together ("@" and "`", "[" and "{") stay apart.
TEST(OdRxDictionary, NoCaseKeysOfEveryLengthAndMixAreFoundInAnyCase)
{
  OdRxDictionaryPtr dict = odCreateLockedDictionary();
  std::vector<std::u16string> keys;
  for (size_t length = 1; length <= 11; ++length) {
    std::u16string plain, accented;
    for (size_t i = 0; i < length; ++i) plain.push_back(char16_t(u'A' + (length * 3 + i) % 26));
    keys.push_back(plain);
    // An accented capital at each place of the key.
    for (size_t at = 0; at < length; ++at) {
      accented = plain;
      accented[at] = u'\u00C9';
      keys.push_back(accented);
    }
  }
  for (const char16_t* marks : {u"a@b", u"a`b", u"[x", u"{x", u"_", u"\x7F"}) keys.push_back(marks);
  for (const std::u16string& key : keys) dict->insertOrReplace(OdString(key.c_str()), newItem());
  ASSERT_EQ(keys.size(), dict->entryCount()) << "no two keys taken for one";
  for (const std::u16string& key : keys) {
    OdString lower(key.c_str()), upper(key.c_str());
    lower.makeLower();
    upper.makeUpper();
    EXPECT_TRUE(dict->containsKey(lower)) << lower.c_str();
    EXPECT_TRUE(dict->containsKey(upper)) << upper.c_str();
    EXPECT_EQ(dict->idOfKey(lower), dict->idOfKey(OdString(key.c_str())));
  }
  EXPECT_NE(dict->idOfKey(OdString(u"A@B")), dict->idOfKey(OdString(u"A`B")));
  EXPECT_FALSE(dict->containsKey(OdString(u"A@C")));
}

// The erase of an entry that holds a given object: only when the key holds it, in any case.
TEST(OdRxDictionary, EraseIfHoldingErasesOnlyTheEntryHoldingTheObject)
{
  OdRxDictionaryPtr dict = odCreateLockedDictionary();
  ASSERT_TRUE(odRxDictionaryErasesIfHolding(dict.get()));
  OdRxObjectPtr held = newItem(), other = newItem();
  dict->insertOrReplace(OD_T("Entry"), held);
  EXPECT_FALSE(odRxEraseIfHolding(dict.get(), OD_T("entry"), other.get()));
  EXPECT_FALSE(odRxEraseIfHolding(dict.get(), OD_T("missing"), held.get()));
  EXPECT_TRUE(dict->containsKey(OD_T("Entry")));
  EXPECT_TRUE(odRxEraseIfHolding(dict.get(), OD_T("ENTRY"), held.get()));
  EXPECT_FALSE(dict->containsKey(OD_T("Entry")));
  EXPECT_EQ(0u, dict->entryCount());
  EXPECT_TRUE(odRxDictionaryErasesIfHolding(odCreateRxDictionary(true, false).get()));
  EXPECT_FALSE(odRxDictionaryErasesIfHolding(nullptr));
}
