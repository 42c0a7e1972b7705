// OdDbDictionary: keys, lookups, removal, renaming, iteration, partial undo and filing.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace {


// A resident dictionary in a real database, open for write.
struct DictParts
{
  // Members are built in declaration order, so the database exists before the body adds the
  // dictionary to it. They are destroyed in reverse, so the dictionary pointer lets go while the
  // database is still there.
  explicit DictParts(bool defaults = false) : db(defaults) { dictId = db.add(dict.get()); }
  TestDatabase db;
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  OdDbObjectId dictId;

  // A new resident object stored under the key.
  OdDbObjectId store(const OdString& key)
  {
    // The object joins the database first, so setAt meets a resident object;
    // NonResidentObjectIsAddedToTheDatabase covers the other case. The local pointer closes the
    // object on return, which leaves it free to be opened by id.
    OdDbObjectPtr object = newPlainObject();
    db.add(object.get());
    return dict->setAt(key, object.get());
  }
  // The kind picks the order: kDictSorted goes by key, kDictCollated by place of storing. The
  // iterator passes over removed entries and erased objects, so the list can be shorter than
  // numEntries().
  std::vector<std::string> keysInOrder(int kind)
  {
    std::vector<std::string> out;
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(kind); !it->done(); it->next())
      out.push_back(it->name().ansiChars());
    return out;
  }
};

// Inheriting the parts gives each test a fresh database and dictionary, with db, dict and store()
// usable as if they were its own members.
struct DictFixture : ::testing::Test, DictParts
{
};

// The dictionary in a new drawing of a real database with the database module started: its
// tables, the registered application ACAD and the id mapping of the copy operations.
class DictDrawingFixture : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    parts.reset(new DictParts(true));
  }
  void TearDown() override
  {
    parts.reset();
    DbModuleTest::TearDown();
  }
  // Held by pointer because the database must be made after the base SetUp and destroyed before
  // the base TearDown. A plain member would be built too early and would outlive the module.
  std::unique_ptr<DictParts> parts;
};

TEST_F(DictFixture, AnonymousKeysAreNumberedAndNameAtGivesTheStoredKey)
{
  // A lone star, a star with a suffix and an empty key are all treated as anonymous. The suffix
  // U17 is thrown away and the counter alone makes the name, giving *A1, *A2 and *A3.
  OdDbObjectId a = store(OD_T("*"));
  OdDbObjectId b = store(OD_T("*U17"));
  OdDbObjectId c = store(OD_T(""));
  EXPECT_EQ(OdString(OD_T("*A1")), dict->nameAt(a));
  EXPECT_EQ(OdString(OD_T("*A2")), dict->nameAt(b));
  EXPECT_EQ(OdString(OD_T("*A3")), dict->nameAt(c));
  EXPECT_EQ(3u, dict->numEntries());
  // A null id gives an empty name and no error.
  EXPECT_TRUE(dict->nameAt(OdDbObjectId()).isEmpty());
}

TEST_F(DictFixture, KeysIgnoreCaseAndKeepTheirFirstSpelling)
{
  OdDbObjectId first = store(OD_T("Layout1"));
  EXPECT_EQ(first, dict->getAt(OD_T("LAYOUT1")));
  EXPECT_TRUE(dict->has(OD_T("layout1")));

  // A key that differs in case alone finds the existing entry. The object is replaced, the
  // spelling Layout1 stays and the count remains 1.
  OdDbObjectId second = store(OD_T("layout1"));
  EXPECT_NE(first, second);
  EXPECT_EQ(second, dict->getAt(OD_T("Layout1")));
  EXPECT_TRUE(first.isErased());  // the former object is erased
  EXPECT_EQ(1u, dict->numEntries());
  EXPECT_EQ(std::vector<std::string>{"Layout1"}, keysInOrder(OdDbDictionary::kDictSorted));

  // The status starts as eOk so that the change to eKeyNotFound can be seen. A missing key is
  // reported by a null result from both getAt and openAt, not by an exception.
  OdResult status = eOk;
  EXPECT_TRUE(dict->getAt(OD_T("missing"), &status).isNull());
  EXPECT_EQ(eKeyNotFound, status);
  EXPECT_TRUE(dict->openAt(OD_T("missing")).isNull());
}

TEST_F(DictFixture, StoringTheSameObjectAgainChangesNothing)
{
  OdDbObjectPtr object = newPlainObject();
  db.add(object.get());
  OdDbObjectId id = dict->setAt(OD_T("K"), object.get());
  // The first setAt may have left change bits behind. Clearing them means that a bit found below
  // could come from the second call alone.
  dict->dictImpl()->m_stateBits = 0;
  EXPECT_EQ(id, dict->setAt(OD_T("k"), object.get()));
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(1u, dict->numEntries());
  EXPECT_EQ(0, dict->dictImpl()->m_stateBits & kOdDbDictChangedWithoutUndo);
  // The dictionary is the object's owner and its reactor, once.
  EXPECT_EQ(dictId, id.stub()->ownerId());
  EXPECT_EQ(1u, OdDbObjectImpl::getImpl(object.get())->persistentReactors().length());
}

TEST_F(DictFixture, NonResidentObjectIsAddedToTheDatabase)
{
  OdDbObjectPtr object = newPlainObject();
  // The object has no database yet, so setAt adds it to the dictionary's own. The id it returns is
  // the one now held by the object's implementation, and the dictionary becomes the owner.
  OdDbObjectId id = dict->setAt(OD_T("new"), object.get());
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id, OdDbObjectImpl::getImpl(object.get())->m_id);
  EXPECT_EQ(dictId, id.stub()->ownerId());
}

TEST(OdDbDictionary, StoringErrors)
{
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  // This dictionary has no database either, yet the error names the null object, so that test
  // comes first. The next call passes a real object and reaches the database test.
  EXPECT_EQ(eNullEntityPointer, codeOf([&] { dict->setAt(OD_T("a"), nullptr); }));
  OdDbObjectPtr object = newPlainObject();
  EXPECT_EQ(eObjectNotInDatabase, codeOf([&] { dict->setAt(OD_T("a"), object.get()); }));
  // A refused call leaves no partly made entry behind.
  EXPECT_EQ(0u, dict->numEntries());
  // A new dictionary is empty, soft, merge style 1.
  EXPECT_FALSE(dict->isTreatElementsAsHard());
  EXPECT_EQ(1, dict->mergeStyle());
}

TEST_F(DictFixture, OpenStateIsChecked)
{
  store(OD_T("a"));
  dict.release();  // closes it
  // The write access had to end first, since an object open for write cannot also be opened for
  // read. The raw pointer below borrows from this smart pointer and is used while the object is
  // open.
  OdDbObjectPtr reader = dictId.openObject(OdDbObject::kForRead);
  OdDbDictionary* readOnly = static_cast<OdDbDictionary*>(reader.get());
  EXPECT_EQ(1u, readOnly->numEntries());
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { readOnly->remove(OD_T("a")); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { readOnly->setName(OD_T("a"), OD_T("b")); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { readOnly->setTreatElementsAsHard(true); }));
  reader.release();
  // Opened just to obtain a pointer that is then kept past the close. This relies on the database
  // holding the object in memory, so the calls below reach a live object in the closed state.
  OdDbObjectPtr closed = dictId.openObject(OdDbObject::kForRead);
  OdDbDictionary* d = static_cast<OdDbDictionary*>(closed.get());
  closed.release();
  // Closed: every reader refuses.
  EXPECT_EQ(eNotOpenedForRead, codeOf([&] { d->numEntries(); }));
  EXPECT_EQ(eNotOpenedForRead, codeOf([&] { d->getAt(OD_T("a")); }));
}

TEST_F(DictFixture, RemovedEntryLeavesAHoleThatAFileDoesNotHold)
{
  OdDbObjectId a = store(OD_T("A"));
  OdDbObjectId b = store(OD_T("B"));
  store(OD_T("C"));
  // remove() ignores case and returns the id it took out. The second call finds nothing and
  // returns a null id without an error.
  EXPECT_EQ(b, dict->remove(OD_T("b")));
  EXPECT_TRUE(dict->remove(OD_T("b")).isNull());
  EXPECT_EQ(2u, dict->numEntries());
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), keysInOrder(OdDbDictionary::kDictSorted));
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), keysInOrder(OdDbDictionary::kDictCollated));
  EXPECT_FALSE(b.isErased());  // the removed object is not touched
  EXPECT_FALSE(dict->hasId(b));
  EXPECT_TRUE(dict->hasId(a));

  RecordingDwgFilerPtr out = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  // The signature has one letter per written value: l for a 32-bit integer, h for the merge style,
  // C for a byte, s for a string and S for a soft ownership id. Comparing the end skips the common
  // object fields in front.
  dict->writeDwgFields(out.get());
  // After the common fields: count, merge style, hard bit, then the two live key/id pairs (a
  // hole, an empty name with a null id, is a broken entry to another reader).
  EXPECT_TRUE(endsWith(out->signature(), "lhCsSsS")) << out->signature();
  EXPECT_FALSE(endsWith(out->signature(), "lhCsSsSsS")) << out->signature();

  out->rewind();
  OdDbDictionaryPtr back = OdDbDictionary::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(out.get()));
  EXPECT_EQ(2u, back->numEntries());
  // The item array itself has length 2, so the place of the removed B was not read back as an
  // empty item.
  EXPECT_EQ(2u, back->dictImpl()->m_items.length());
  EXPECT_EQ(a, back->getAt(OD_T("a")));

  // An entry whose object is erased is not held either.
  OdDbObjectPtr c = dict->getAt(OD_T("c")).openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(c.isNull());
  c->erase();
  c.release();
  RecordingDwgFilerPtr again = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  dict->writeDwgFields(again.get());
  // Three entries were stored: B was removed and C is erased, so the single pair for A is filed.
  EXPECT_TRUE(endsWith(again->signature(), "lhCsS")) << again->signature();
  EXPECT_FALSE(endsWith(again->signature(), "lhCsSsS")) << again->signature();
}

TEST_F(DictFixture, CopyFilingKeepsHolesCounterAndFlags)
{
  // The star becomes *A1 and is removed again below. That leaves a hole at the first position and
  // a counter of 1 with no matching live key.
  store(OD_T("*"));
  store(OD_T("x"));
  dict->remove(OD_T("*A1"));
  dict->setTreatElementsAsHard(true);
  dict->setMergeStyle(3);
  RecordingDwgFilerPtr out = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  dict->writeDwgFields(out.get());
  // Hard-owning references and the anonymous counter.
  EXPECT_TRUE(endsWith(out->signature(), "lhClsOsO")) << out->signature();

  out->rewind();
  OdDbDictionaryPtr back = OdDbDictionary::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(out.get()));
  EXPECT_EQ(2u, back->dictImpl()->m_items.length());  // hole kept for the positions
  EXPECT_EQ(1u, back->numEntries());
  // The counter travels as a value of its own and is not worked out from the live keys, none of
  // which is anonymous here.
  EXPECT_EQ(1, back->dictImpl()->m_anonymousCounter);
  EXPECT_EQ(3, back->mergeStyle());
  EXPECT_TRUE(back->isTreatElementsAsHard());
}

TEST_F(DictFixture, OlderVersionsOmitMergeStyleAndHardBit)
{
  store(OD_T("k"));
  // The written form and the form the reader expects are kept apart because they differ in the
  // last case: the hard bit is written there but not read back.
  struct Case { OdInt32 version; OdInt32 maintenance; const char* written; const char* readSignature; };
  const Case cases[] = {
      {19, 0, "lsS", "lsS"},      // R13: count and entries only
      {21, 0, "lCsS", "lCsS"},    // R14: hard bit, no merge style
      {20, 4, "lCsS", "lsS"},     // AC1013 up to maintenance 4 reads no hard bit
  };
  for (const Case& c : cases) {
    RecordingDwgFilerPtr out = RecordingDwgFiler::create(OdDbFiler::kFileFiler, c.version, c.maintenance);
    dict->writeDwgFields(out.get());
    EXPECT_TRUE(endsWith(out->signature(), c.written)) << c.version << " " << out->signature();
    // What the reader expects, written by hand after the common fields of a plain object.
    RecordingDwgFilerPtr in = RecordingDwgFiler::create(OdDbFiler::kFileFiler, c.version, c.maintenance);
    // A plain object writes the common fields that precede the dictionary's own. The rest is added
    // by hand, because in the last case the writer's output would not match what the reader
    // expects.
    newPlainObject()->writeDwgFields(in.get());
    in->writeInt32(1);
    if (std::string(c.readSignature) == "lCsS") in->writeUInt8(1);
    in->writeString(OD_T("k"));
    in->writeSoftOwnershipId(dict->getAt(OD_T("k")));
    in->rewind();
    OdDbDictionaryPtr back = OdDbDictionary::createObject();
    EXPECT_EQ(eOk, back->readDwgFields(in.get())) << c.version;
    // The position must equal the size. A reader that expected one byte more or less would stop
    // elsewhere, even if the entry count happened to be right.
    EXPECT_EQ(in->size(), size_t(in->tell())) << c.version;
    EXPECT_EQ(1u, back->numEntries());
  }
}

TEST_F(DictFixture, RenamingRules)
{
  OdDbObjectId a = store(OD_T("alpha"));
  OdDbObjectId b = store(OD_T("beta"));
  // Three refusals, each returned as false and not thrown: the new name belongs to another entry
  // regardless of case, the new name is empty, and the old name is unknown. The lookups below show
  // that neither entry moved.
  EXPECT_FALSE(dict->setName(OD_T("alpha"), OD_T("BETA")));
  EXPECT_FALSE(dict->setName(OD_T("alpha"), OD_T("")));
  EXPECT_FALSE(dict->setName(OD_T("gamma"), OD_T("delta")));
  EXPECT_EQ(a, dict->getAt(OD_T("alpha")));
  EXPECT_EQ(b, dict->getAt(OD_T("beta")));
  EXPECT_TRUE(dict->setName(OD_T("ALPHA"), OD_T("zeta")));
  EXPECT_EQ(a, dict->getAt(OD_T("zeta")));
  EXPECT_FALSE(dict->has(OD_T("alpha")));
  // A rename moves the entry in key order but not in storing order: zeta now sorts after beta, yet
  // it keeps the first place that alpha had.
  EXPECT_EQ((std::vector<std::string>{"beta", "zeta"}), keysInOrder(OdDbDictionary::kDictSorted));
  EXPECT_EQ((std::vector<std::string>{"zeta", "beta"}), keysInOrder(OdDbDictionary::kDictCollated));
  // Case change of the same key is a rename.
  EXPECT_TRUE(dict->setName(OD_T("zeta"), OD_T("Zeta")));
  EXPECT_EQ(OdString(OD_T("Zeta")), dict->nameAt(a));
}

TEST_F(DictFixture, IteratorsWalkLiveEntriesAndCheckTheirIndex)
{
  // Storing from c down to a makes the two orders exact opposites, so an iterator that ignored its
  // kind would be noticed.
  store(OD_T("c"));
  OdDbObjectId b = store(OD_T("b"));
  store(OD_T("a"));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), keysInOrder(OdDbDictionary::kDictSorted));
  EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), keysInOrder(OdDbDictionary::kDictCollated));

  // An entry whose object is erased without the dictionary being told (as loaded from a file)
  // stays counted but is skipped.
  b.stub()->setFlags(kOdDbStubErased, true);
  EXPECT_EQ(3u, dict->numEntries());
  // Counting and key lookup do not test the erased flag, so a caller can get the id of an erased
  // object from getAt. Iteration does test it.
  EXPECT_EQ(b, dict->getAt(OD_T("b")));
  EXPECT_EQ((std::vector<std::string>{"a", "c"}), keysInOrder(OdDbDictionary::kDictSorted));

  OdDbDictionaryIteratorPtr it = dict->newIterator();
  EXPECT_TRUE(it->setPosition(b));  // erased entries count for positioning
  EXPECT_EQ(OdString(OD_T("b")), it->name());
  EXPECT_TRUE(it->getObject().isNull());  // erased objects are not opened
  // The empty loop runs the iterator past its last entry. From there name() and objectId() throw
  // eInvalidIndex, so done() has to be asked first.
  while (it->next()) {
  }
  EXPECT_TRUE(it->done());
  EXPECT_EQ(eInvalidIndex, codeOf([&] { it->name(); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { it->objectId(); }));
  // A null id is not found and the call returns false.
  EXPECT_FALSE(it->setPosition(OdDbObjectId()));
}

TEST_F(DictFixture, ErasingAnEntryObjectTakesItsEntryOut)
{
  OdDbObjectId a = store(OD_T("a"));
  store(OD_T("b"));
  dict.release();  // closed: it hears of its entries through its reactor link
  {
    // The inner scope closes the erased object before the dictionary is opened again below to look
    // at the result.
    OdDbObjectPtr object = a.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  OdDbObjectPtr reader = dictId.openObject(OdDbObject::kForRead);
  OdDbDictionary* d = static_cast<OdDbDictionary*>(reader.get());
  EXPECT_EQ(1u, d->numEntries());
  EXPECT_FALSE(d->has(OD_T("a")));
}

TEST_F(DictFixture, EraseNotificationRemovesTheEntry)
{
  OdDbObjectId a = store(OD_T("a"));
  // The object is opened while the dictionary is still at hand but is not erased in this test. The
  // flag passed to erased() by hand is what decides the outcome.
  OdDbObjectPtr object = a.openObject(OdDbObject::kForWrite);
  // Not open for notification: refused.
  dict.release();
  OdDbObjectPtr reader = dictId.openObject(OdDbObject::kForRead);
  OdDbDictionary* d = static_cast<OdDbDictionary*>(reader.get());
  EXPECT_EQ(eInvalidOpenState, codeOf([&] { d->erased(object.get(), true); }));
  reader.release();
  // kForNotify is the state in which the dictionary accepts the call; under kForRead the same call
  // threw eInvalidOpenState.
  OdDbObjectPtr notified = dictId.openObject(OdDbObject::kForNotify);
  d = static_cast<OdDbDictionary*>(notified.get());
  d->erased(object.get(), false);  // un-erasing is not handled
  EXPECT_EQ(1u, d->numEntries());
  d->erased(object.get(), true);
  EXPECT_EQ(0u, d->numEntries());
}

TEST_F(DictFixture, CloseHookDropsErasedEntriesOfANewDictionary)
{
  OdDbObjectId kept = store(OD_T("kept"));
  OdDbObjectId gone = store(OD_T("gone"));
  OdDbObjectPtr object = gone.openObject(OdDbObject::kForWrite);
  object->erase();
  object.release();
  // The hook is called directly, so the dictionary stays open and can be queried straight
  // afterwards.
  dict->closeHook();
  EXPECT_EQ(1u, dict->numEntries());
  EXPECT_EQ(kept, dict->getAt(OD_T("kept")));
}

TEST_F(DictFixture, UndoRecordsReplay)
{
  OdDbObjectId a = store(OD_T("a"));
  OdDbObjectId b = store(OD_T("b"));
  // Removing "a" (entry 0, sorted place 0) is undone by putting it back in place.
  dict->remove(OD_T("a"));
  // Three records are laid out by hand. A removal holds key, id, place in the item array and place
  // in the sorted order; a rename holds the old key and then the new one; an addition holds just
  // the key.
  RecordingDwgFilerPtr undo = RecordingDwgFiler::create(OdDbFiler::kUndoFiler);
  undo->writeInt16(kOdDbDictUndoRemoved);
  undo->writeString(OD_T("a"));
  undo->writeSoftPointerId(a);
  undo->writeInt32(0);
  undo->writeInt32(0);
  undo->writeInt16(kOdDbDictUndoRenamed);
  undo->writeString(OD_T("b"));
  undo->writeString(OD_T("bee"));
  undo->writeInt16(kOdDbDictUndoAdded);
  undo->writeString(OD_T("b"));
  undo->rewind();
  // The rename is carried out after its record was written; the record describes it all the same,
  // and replaying it needs the key bee to be present.
  dict->setName(OD_T("b"), OD_T("bee"));
  // Each call reads one record from the shared filer, so the calls must follow the order of
  // writing. This one puts a back, the next turns bee into b again, and the third undoes the
  // addition of b.
  dict->replayUndoRecord(undo.get(), OdDbDictionary::desc());
  EXPECT_EQ(a, dict->getAt(OD_T("a")));
  EXPECT_EQ((std::vector<std::string>{"a", "bee"}), keysInOrder(OdDbDictionary::kDictSorted));
  dict->replayUndoRecord(undo.get(), OdDbDictionary::desc());
  EXPECT_EQ(b, dict->getAt(OD_T("b")));
  dict->replayUndoRecord(undo.get(), OdDbDictionary::desc());
  EXPECT_FALSE(dict->has(OD_T("b")));
  // A record of a class that is neither the dictionary nor a base is refused.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { dict->replayUndoRecord(undo.get(), OdDbFiler::desc()); }));
  // A record pointing past the item array is refused, not followed.
  RecordingDwgFilerPtr bad = RecordingDwgFiler::create(OdDbFiler::kUndoFiler);
  bad->writeInt16(kOdDbDictUndoRemoved);
  bad->writeString(OD_T("z"));
  bad->writeSoftPointerId(a);
  // Item place 99 lies far beyond an array filled by two stores. The sorted place 0 is valid, so
  // the item index alone causes the error.
  bad->writeInt32(99);
  bad->writeInt32(0);
  bad->rewind();
  EXPECT_EQ(eInvalidIndex, codeOf([&] { dict->replayUndoRecord(bad.get(), OdDbDictionary::desc()); }));
}

TEST(OdDbDictionary, ShortKeysForOlderReleases)
{
  OdArray<OdString> keys;
  keys.append(OD_T("a long dictionary key with blanks and cases"));  // 43 characters
  keys.append(OD_T("a long dictionary key with blanks and more"));
  keys.append(OD_T("short key"));
  OdArray<OdString> chosen = odDbDictionaryShortKeys(keys);
  ASSERT_EQ(3u, chosen.length());
  // Keys are put in upper case, blanks become underscores and the text is cut, here to 26
  // characters. The second key shares that beginning, so its final H gives way to 0 and the length
  // stays the same.
  EXPECT_EQ(OdString(OD_T("A_LONG_DICTIONARY_KEY_WITH")), chosen[0]);
  EXPECT_EQ(OdString(OD_T("A_LONG_DICTIONARY_KEY_WIT0")), chosen[1]);
  // A key that is short enough is still changed in case and blanks.
  EXPECT_EQ(OdString(OD_T("SHORT_KEY")), chosen[2]);
}

// ---- DXF ------------------------------------------------------------------------------

TEST_F(DictFixture, DxfWriteUsesOwnershipCodesForTheSpecialKeys)
{
  store(OD_T("ACAD_SORTENTS"));
  store(OD_T("spatial"));
  store(OD_T("ACAD_GROUP"));
  dict->setMergeStyle(0);
  TestFiling f = makeAsciiFiling(29);
  dict->writeDxfFields(f.filer.get());
  std::string text = withoutCr(f.bytes());
  // ACAD_GROUP was stored last but follows the subclass marker directly, so entries are written in
  // key order. Its code 350 is the soft ownership of the dictionary as a whole.
  EXPECT_NE(std::string::npos, text.find("100\nAcDbDictionary\n  3\nACAD_GROUP\n350\n"));
  // This key gets the hard ownership code 360 although the dictionary is soft.
  EXPECT_NE(std::string::npos, text.find("  3\nACAD_SORTENTS\n360\n"));
  EXPECT_NE(std::string::npos, text.find("  3\nspatial\n350\n"));
  EXPECT_EQ(std::string::npos, text.find("281\n"));  // merge style 0 is a default
  // Group 280 holds the hard-owner flag, which is off here and therefore left out.
  EXPECT_EQ(std::string::npos, text.find("280\n"));
}

TEST_F(DictFixture, DxfRoundTripThroughBothFilers)
{
  store(OD_T("One"));
  store(OD_T("two"));
  // Both settings differ from those of a new dictionary, which is soft with merge style 1. Finding
  // them again proves that they were filed.
  dict->setTreatElementsAsHard(true);
  dict->setMergeStyle(2);
  for (int binary = 0; binary < 2; ++binary) {
    TestFiling f = binary ? makeBinaryFiling(29) : makeAsciiFiling(29);
    dict->writeDxfFields(f.filer.get());
    // The object's own fields do not end the stream. Group 0 gives the reader the point at which
    // to stop.
    f.filer->writeString(0, OD_T("ENDOBJ"));
    TestFiling in = binary ? binaryReading(f.bytes(), 29) : asciiReading(f.bytes(), 29);
    OdDbDictionaryPtr back = OdDbDictionary::createObject();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_TRUE(back->isTreatElementsAsHard());
    EXPECT_EQ(2, back->mergeStyle());
    EXPECT_EQ(2u, back->numEntries());
    EXPECT_TRUE(back->has(OD_T("ONE")));
    EXPECT_TRUE(back->has(OD_T("TWO")));
  }
}

TEST(OdDbDictionary, DxfReadingKeepsDuplicatesAndUsesTheLastKey)
{
  TestDatabase handles;
  const std::string text =
      "100\nAcDbDictionary\n350\n1A\n  3\nK\n350\n1B\n350\n1C\n  3\nk\n360\n1D\n  3\n*X\n350\n1E\n"
      "  0\nENDOBJ\n";
  TestFiling in = asciiReading(text, 29);
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  ASSERT_EQ(eOk, dict->readDxfFields(in.filer.get()));
  // Handle 1A comes before a key and gets an empty one. 1B and 1C both fall under K, the last key
  // read. 1D is stored under k as a further duplicate, and 1E under *X, which is renumbered to
  // *A1. That makes five.
  EXPECT_EQ(5u, dict->numEntries());
  EXPECT_TRUE(dict->has(OD_T("")));
  EXPECT_TRUE(dict->has(OD_T("k")));
  EXPECT_TRUE(dict->has(OD_T("*A1")));
  // The item array keeps the order of the stream, so the entry without a key is the first one.
  OdDbDictItem first = dict->dictImpl()->m_items[0];
  EXPECT_TRUE(first.m_key.isEmpty());
  // Without the subclass marker nothing is read.
  TestFiling other = asciiReading("  3\nK\n350\n1A\n  0\nENDOBJ\n", 29);
  OdDbDictionaryPtr empty = OdDbDictionary::createObject();
  EXPECT_EQ(eOk, empty->readDxfFields(other.filer.get()));
  EXPECT_EQ(0u, empty->numEntries());
}

TEST_F(DictFixture, DictionaryWithDefaultFilesItsDefault)
{
  OdDbDictionaryWithDefaultPtr dflt = OdDbDictionaryWithDefault::createObject();
  db.add(dflt.get());
  OdDbObjectPtr object = newPlainObject();
  db.add(object.get());
  OdDbObjectId id = dflt->setAt(OD_T("Normal"), object.get());
  // The default is an id kept beside the entries. Here it names the object stored under Normal, so
  // the same object is filed twice, as an entry and as the default.
  dflt->setDefaultId(id);

  RecordingDwgFilerPtr out = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 21);
  dflt->writeDwgFields(out.get());
  // Its own class version lifts the R14 filer: merge style present, default id last.
  EXPECT_EQ('P', out->signature().back());
  out->rewind();
  OdDbDictionaryWithDefaultPtr back = OdDbDictionaryWithDefault::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(out.get()));
  // Both directions must agree on the lifted layout, or the default id at the end would be read
  // from the wrong place.
  EXPECT_EQ(id, back->defaultId());

  TestFiling f = makeAsciiFiling(29);
  dflt->writeDxfFields(f.filer.get());
  // In DXF the default stands behind a subclass marker of its own, under code 340, apart from the
  // entries of the base class.
  EXPECT_NE(std::string::npos, withoutCr(f.bytes()).find("100\nAcDbDictionaryWithDefault\n340\n"));
}


TEST_F(DictFixture, AuditReportsAndRepairs)
{
  OdDbObjectId a = store(OD_T("a"));
  OdDbObjectId c = store(OD_T("c"));
  // A second entry for the object of "a", as a file may hold it.
  OdDbDictionaryImpl* impl = dict->dictImpl();
  OdDbDictItem twin;
  twin.m_key = OD_T("b");
  twin.m_val = a;
  impl->m_items.append(twin);
  // Both arrays must grow together: the sorted array holds indices into the item array, here 2 for
  // the third item. Appending puts b after c, so m_bSorted is cleared to have the order made again
  // before it is relied on.
  impl->m_sortedItems.append(impl->m_items.length() - 1);
  impl->m_bSorted = false;
  c.stub()->setFlags(kOdDbStubErased, true);  // cannot be opened any more
  dict->setMergeStyle(7);

  OdDbAuditInfo* info = db.real().auditInfo();
  // This is a reference to the database's own list, so clearing printed further down empties
  // reports as well.
  const std::vector<std::string>& reports = db.real().printed;
  // The first pass may only report. It finds the merge style, the twin and the erased object,
  // counts three errors with no repairs, and must leave all three entries in place.
  info->setFixErrors(false);
  dict->audit(info);
  EXPECT_EQ(3, info->numErrors());
  EXPECT_EQ(0, info->numFixes());
  ASSERT_EQ(3u, reports.size());
  EXPECT_EQ("Duplicate record cloning (merge) flag (7) | Not 0..5 | Set to 1", reports[0]);
  // The twin b is reported and not a, the entry met first in key order. That decides which one
  // survives the repair.
  EXPECT_EQ("Multiple entries of reference b | Invalid | Removed", reports[1]);
  // Position 0 means that the report begins with these words; the rest of the line is left open.
  EXPECT_EQ(0u, reports[2].find("Entry object "));
  EXPECT_EQ(7, dict->mergeStyle());
  EXPECT_EQ(3u, dict->numEntries());
  EXPECT_EQ(0u, a.stub()->flags() & 0x4);  // visiting marks are cleared

  info->setFixErrors(true);
  db.real().printed.clear();
  dict->audit(info);
  // The counters of the audit object run on from the first pass, so three more errors make 6,
  // while the repairs start from 0 and reach 3.
  EXPECT_EQ(6, info->numErrors());
  EXPECT_EQ(3, info->numFixes());
  EXPECT_EQ(3u, reports.size());
  EXPECT_EQ(1, dict->mergeStyle());
  // Of three entries the twin b and the erased c are taken out, which leaves a.
  EXPECT_EQ(1u, dict->numEntries());
  EXPECT_EQ(a, dict->getAt(OD_T("a")));
}

TEST_F(DictFixture, OlderReleasesGetShortKeysAndGiveThemBack)
{
  const OdString longA = OD_T("a long dictionary key with blanks and cases");
  const OdString longB = OD_T("a long dictionary key with blanks and more");
  OdDbObjectId a = store(longA);
  OdDbObjectId b = store(longB);
  OdDbObjectId s = store(OD_T("short key"));
  OdDbObjectId u = store(OD_T("UPPER"));
  // The keys are changed in the live dictionary itself, not in a copy, so after this call the
  // objects are found under their short keys until completeLoad() restores them.
  OdDbDictionaryImpl::prepareForSave(dict.get(), 0, 21, true);
  EXPECT_EQ(a, dict->getAt(OD_T("A_LONG_DICTIONARY_KEY_WITH")));
  EXPECT_EQ(b, dict->getAt(OD_T("A_LONG_DICTIONARY_KEY_WIT0")));
  EXPECT_EQ(OdString(OD_T("SHORT_KEY")), dict->nameAt(s));
  // A key already in the older form keeps its spelling, and for that reason it has no pair in the
  // xrecord below.
  EXPECT_EQ(OdString(OD_T("UPPER")), dict->nameAt(u));
  // The full keys wait in the round-trip xrecord of the extension dictionary.
  OdDbObjectId extId = OdDbObjectImpl::getImpl(dict.get())->m_extensionDictionary;
  ASSERT_FALSE(extId.isNull());
  {
    // The inner scope closes the extension dictionary and the xrecord again. completeLoad() erases
    // both, which it could not do while they were open here.
    OdDbObjectPtr ext = extId.openObject(OdDbObject::kForRead);
    OdDbObjectPtr xrec = static_cast<OdDbDictionary*>(ext.get())->openAt(OD_T("ACAD_XREC_ROUNDTRIP"));
    ASSERT_FALSE(xrec.isNull());
    OdResBufPtr rb = static_cast<OdDbXrecord*>(xrec.get())->rbChain();
    std::vector<std::string> groups;
    for (; !rb.isNull(); rb = rb->next()) groups.push_back(std::to_string(rb->restype()) + ":" + rb->getString().ansiChars());
    // A 102 group names the section; after it come pairs with the short key under 1 and the full
    // key under 2. completeLoad() needs both halves to find an entry and give it its old name.
    EXPECT_EQ((std::vector<std::string>{"102:EXTNAMES", "1:A_LONG_DICTIONARY_KEY_WITH", "2:" + std::string(longA.ansiChars()),
                                        "1:A_LONG_DICTIONARY_KEY_WIT0", "2:" + std::string(longB.ansiChars()),
                                        "1:SHORT_KEY", "2:short key"}),
              groups);
  }
  OdDbDictionaryImpl::completeLoad(dict.get(), 0, 21);
  EXPECT_EQ(a, dict->getAt(longA));
  EXPECT_EQ(b, dict->getAt(longB));
  EXPECT_EQ(OdString(OD_T("short key")), dict->nameAt(s));
  // The xrecord held nothing else: it and the emptied extension dictionary are gone.
  EXPECT_TRUE(extId.isErased());
  EXPECT_TRUE(dict->extensionDictionary().isNull());

  // Without round trip the keys are only shortened.
  OdDbDictionaryImpl::prepareForSave(dict.get(), 0, 21, false);
  // With the last argument false the full keys are not kept, so no extension dictionary is made
  // and the original spelling cannot be restored from this dictionary.
  EXPECT_TRUE(dict->extensionDictionary().isNull());
  EXPECT_TRUE(dict->has(OD_T("SHORT_KEY")));
}

// Inside a database extended data names registered applications only: a new drawing has ACAD.
TEST_F(DictDrawingFixture, HardOwnerFlagTravelsInExtendedDataForR13)
{
  // A reference to the fixture's pointer, not a second smart pointer, so the test keeps no
  // additional hold on the dictionary that TearDown destroys.
  OdDbDictionaryPtr& dict = parts->dict;
  ASSERT_FALSE(parts->db.real().addRegApp(OD_T("ACAD")).isNull());
  parts->store(OD_T("k"));
  dict->setTreatElementsAsHard(true);
  // Version 19 files no hard bit, as the version table in OlderVersionsOmitMergeStyleAndHardBit
  // shows, so the flag has to travel in the extended data instead.
  OdDbDictionaryImpl::prepareForSave(dict.get(), 0, 19, false);
  OdResBufPtr xdata = dict->xData(OD_T("ACAD"));
  ASSERT_FALSE(xdata.isNull());
  ASSERT_FALSE(xdata->next().isNull());
  // The chain has three groups: the application name, the marker string and a 16-bit value, 1 for
  // hard. The second call must leave it at three.
  EXPECT_EQ(OdString(OD_T("TREAT_AS_HARD")), xdata->next()->getString());
  EXPECT_EQ(1, xdata->next()->next()->getInt16());
  // Once there, it is not added again.
  OdDbDictionaryImpl::prepareForSave(dict.get(), 0, 19, false);
  int groups = 0;
  for (OdResBufPtr rb = dict->xData(OD_T("ACAD")); !rb.isNull(); rb = rb->next()) ++groups;
  EXPECT_EQ(3, groups);

  // The flag is switched off in memory so that the value seen afterwards must come from the
  // extended data. completeLoad() uses that data up: the whole ACAD section is gone because it
  // held nothing else.
  dict->setTreatElementsAsHard(false);
  OdDbDictionaryImpl::completeLoad(dict.get(), 0, 19);
  EXPECT_TRUE(dict->isTreatElementsAsHard());
  EXPECT_TRUE(dict->xData(OD_T("ACAD")).isNull());

  // A flag without its value is refused.
  OdResBufPtr broken = OdResBuf::newRb(1001);
  broken->setString(OD_T("ACAD"));
  OdResBufPtr marker = OdResBuf::newRb(1000);
  marker->setString(OD_T("TREAT_AS_HARD"));
  // The chain ends at the marker. The value that should follow is missing, and reading it must end
  // in eInvalidResBuf.
  broken->setNext(marker.get());
  dict->setXData(broken.get());
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { OdDbDictionaryImpl::completeLoad(dict.get(), 0, 19); }));
}

// Damaged DXF input ends the dictionary's reading with the filer's code: a bad group-code line
// gives 67, a binary stream cut anywhere gives 46 (the entries read before the cut stay).
TEST(OdDbDictionary, DamagedDxfGivesTheFilerCodes)
{
  TestDatabase handles;
  TestFiling bad = asciiReading("100\nAcDbDictionary\n  3\nK\nabc\n1A\n  0\nENDOBJ\n", 29);
  OdDbDictionaryPtr a = OdDbDictionary::createObject();
  // The text abc stands where a group code is expected, right after the key K. A key alone makes
  // no entry, so the dictionary is still empty when the error is thrown.
  EXPECT_EQ(eInvalidGroupCode, codeOf([&] { a->readDxfFields(bad.filer.get()); }));
  EXPECT_EQ(0u, a->numEntries());

  TestFiling w = makeBinaryFiling(29);
  w.filer->writeSubclassMarker(OD_T("AcDbDictionary"));
  w.filer->writeString(3, OD_T("First"));
  w.filer->writeHandle(350, 0x1A);
  w.filer->writeString(3, OD_T("Second"));
  w.filer->writeHandle(350, 0x1B);
  w.filer->writeString(0, OD_T("ENDOBJ"));
  const std::string whole = w.bytes();
  // The prefixes run from 0 to size minus 2 bytes, so each lacks at least the last two. The prefix
  // that lacks just the final byte is not tried.
  for (size_t cut = 0; cut + 1 < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    TestFiling in = binaryReading(whole.substr(0, cut), 29);
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { d->readDxfFields(in.filer.get()); }));
    // How many entries were read depends on the cut: none before the first handle is complete and
    // at most the two that were written.
    EXPECT_GE(2u, d->numEntries());
  }
}

namespace {
// A wblock-clone filer over a new id mapping of the context, writing into the database.
struct WblockFiling
{
  // The mapping carries the copy context and the destination database, and the filer is given the
  // mapping. Keeping both as members means the mapping lasts as long as the filer that uses it.
  WblockFiling(int context, OdDbDatabase* database) : mapping(odDbCreateIdMapping(context))
  {
    mapping->setDestinationDatabase(database);
    filer = OdRxObjectImpl<OdDbWblockCloneFiler>::createObject();
    filer->setIdMap(mapping.get());
    filer->setDatabase(database);
  }
  OdDbIdMappingPtr mapping;
  OdSmartPtr<OdDbWblockCloneFiler> filer;
};

// The flag lives in the database implementation, so this pair of helpers reads and clears it there
// directly.
bool isModified(OdDbDatabase* database) { return OdDbDatabaseImpl::getImpl(database)->stateFlag(kDbChanged); }
void clearModified(OdDbDatabase* database) { OdDbDatabaseImpl::getImpl(database)->setStateFlag(kDbChanged, false); }
}  // namespace

TEST_F(DictDrawingFixture, WblockCloneCarriesSoftEntriesOnlyInContextsSixAndTen)
{
  OdDbDictionaryPtr& dict = parts->dict;
  parts->store(OD_T("A"));
  parts->store(OD_T("B"));
  // The entries are soft, so the context held by the mapping decides: 6 and 10 carry both of them,
  // 8, 7 and 3 carry none. The count is taken from a second dictionary that reads the same filer
  // back.
  const struct
  {
    int context;
    OdUInt32 entries;
  } cases[] = {{6, 2}, {10, 2}, {8, 0}, {7, 0}, {3, 0}};
  for (const auto& c : cases) {
    WblockFiling f(c.context, parts->db.database());
    // The kind is checked first, since the dictionary would otherwise take another filing path and
    // the counts would prove nothing.
    ASSERT_EQ(OdDbFiler::kWblockCloneFiler, f.filer->filerKind());
    dict->writeDwgFields(f.filer.get());
    f.filer->rewind();
    OdDbDictionaryPtr back = OdDbDictionary::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(f.filer.get())) << c.context;
    EXPECT_EQ(c.entries, back->numEntries()) << c.context;
  }
  // A hard-owning dictionary carries its entries in any context.
  dict->setTreatElementsAsHard(true);
  // Context 8 gave 0 entries for the soft dictionary in the table above and gives 2 now, so the
  // hard flag makes the difference.
  WblockFiling f(8, parts->db.database());
  dict->writeDwgFields(f.filer.get());
  f.filer->rewind();
  OdDbDictionaryPtr back = OdDbDictionary::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(f.filer.get()));
  EXPECT_EQ(2u, back->numEntries());
}

TEST_F(DictFixture, WblockKindFilerThatIsNoCloneFilerIsRefused)
{
  store(OD_T("A"));
  // The recording filer reports the wblock-clone kind without being an OdDbWblockCloneFiler. The
  // dictionary needs the class itself and throws instead of going by the kind.
  RecordingDwgFilerPtr out = RecordingDwgFiler::create(OdDbFiler::kWblockCloneFiler, 29);
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { dict->writeDwgFields(out.get()); }));
}

TEST_F(DictFixture, StoringMarksTheDatabaseModified)
{
  for (const char16_t* key : {u"A", u"B"}) {
    OdDbObjectPtr object = newPlainObject();
    db.add(object.get());
    // Cleared after the object has been added, because that step may mark the database too. The
    // flag seen below then comes from setAt.
    clearModified(db.database());
    dict->setAt(OdString(key), object.get());
    EXPECT_TRUE(isModified(db.database())) << OdString(key).ansiChars();
  }
  // Without a database nothing is marked.
  OdDbDictionaryPtr loose = OdDbDictionary::createObject();
  OdDbObjectPtr object = newPlainObject();
  db.add(object.get());
  clearModified(db.database());
  // The object is resident, so a dictionary without a database accepts it, whereas StoringErrors
  // shows that a non-resident one is refused. The object's own database stays unmarked.
  loose->setAt(OD_T("C"), object.get());
  EXPECT_FALSE(isModified(db.database()));
}

}  // namespace
