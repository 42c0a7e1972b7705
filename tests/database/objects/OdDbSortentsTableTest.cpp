// Sort-entities tables: the draw order a block's walk follows, the reorderings and their
// errors, the queries, the pairs filed in DWG and DXF, and the audit of the block id and of
// repeated sort handles.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/objects/OdDbSortentsTableImpl.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// The map is taken by non-const reference because operator[] looks the letters up; a letter that
// was never added would enter the map with a null id instead of failing. The order of the letters
// is kept, so "BA" gives B's id before A's, which matters to the calls that place entities in list
// order.
OdArray<OdDbObjectId> idsOf(std::map<char, OdDbObjectId>& ids, const std::string& letters)
{
  OdArray<OdDbObjectId> out;
  for (char letter : letters) out.append(ids[letter]);
  return out;
}

// Gives a test its own drawing and lets draw orders be compared as plain strings: addLines files
// each new line's stub under a letter, and walk and lettersOf turn ids back into those letters.
class SortentsTableTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before a drawing is built on top of it.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The keys are raw stub pointers of this drawing. They go with it, because a stub of the next
    // drawing could have the same address and would then answer to an old letter.
    names.clear();
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // Opens the record anew on each call, so callers use the result as a temporary and do not keep
  // model space open between steps. Write mode is the default because appending needs it; the
  // walks ask for read.
  OdDbBlockTableRecordPtr model(OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    return OdDbBlockTableRecord::castFrom(drawing->database()->getModelSpaceId().openObject(mode).get());
  }
  // Lines of model space named by the letters, appended (and so handled) in that order.
  std::map<char, OdDbObjectId> addLines(const std::string& letters)
  {
    std::map<char, OdDbObjectId> ids;
    for (char letter : letters) {
      OdDbLinePtr line = OdDbLine::createObject();
      ids[letter] = model()->appendEntity(line.get());
      names[ids[letter].stub()] = letter;
    }
    return ids;
  }
  // The letters of a walk over model space: in draw order (sorted) or appended order.
  std::string walk(bool sorted = true, bool atBeginning = true, bool skipErased = true)
  {
    std::string letters;
    // The direction and the erased rule are given both at creation and at each step, and the two
    // must agree. An entity without a letter adds a null character to the string, so an unexpected
    // entity makes the comparison fail instead of going unnoticed.
    for (OdDbObjectIteratorPtr it = model(OdDbObject::kForRead)->createEntityIterator(atBeginning, skipErased, sorted);
         !it->done(); it->step(atBeginning, skipErased))
      letters += names[it->objectId().stub()];
    return letters;
  }
  std::string lettersOf(const OdArray<OdDbObjectId>& ids)
  {
    std::string letters;
    for (const OdDbObjectId& id : ids) letters += names[id.stub()];
    return letters;
  }
  std::unique_ptr<TestDatabase> drawing;
  std::map<OdDbStub*, char> names;
};

// Turns a thrown OdError into its code so that refusals can be compared with EXPECT_EQ. A call
// that throws nothing gives 0, and exceptions of other types pass through to the test runner.
int errorOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
}

TEST_F(SortentsTableTest, ABlockWalksInHandleOrderUntilItsTableReordersIt)
{
  // Two lines made resident in one order and appended in the other.
  OdDbLinePtr first = OdDbLine::createObject();
  OdDbLinePtr second = OdDbLine::createObject();
  const OdDbObjectId modelId = drawing->database()->getModelSpaceId();
  // Residency comes first and follows A, B, while the appending below follows B, A. The two orders
  // have to differ, or the walks could not show which of them is used.
  const OdDbObjectId a = drawing->add(first.get(), modelId);
  const OdDbObjectId b = drawing->add(second.get(), modelId);
  names[a.stub()] = 'A';
  names[b.stub()] = 'B';
  model()->appendEntity(second.get());
  model()->appendEntity(first.get());
  // Without a table draw order is the appended order; a table without pairs orders by handle.
  EXPECT_EQ("BA", walk(true));
  // The sorted walk above has not made a table as a side effect; only the call with true does.
  EXPECT_TRUE(model()->getSortentsTable(false).isNull());
  OdDbSortentsTablePtr table = model()->getSortentsTable(true);
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(modelId, table->blockId());
  // Creating the table is enough to turn BA into AB, before a single entity has been moved.
  EXPECT_EQ("AB", walk(true));
  EXPECT_EQ("BA", walk(true, false));
  // The same letters as the backward walk, but for another reason: the unsorted walk ignores the
  // table and still gives the appended order.
  EXPECT_EQ("BA", walk(false));

  // The same table comes back; another kind of object under the key is passed over.
  EXPECT_EQ(table.get(), model()->getSortentsTable(false).get());
  OdArray<OdDbObjectId> top;
  top.append(a);
  table->moveToTop(top);
  EXPECT_EQ("BA", walk(true));
}

TEST_F(SortentsTableTest, ReorderingsPlaceTheEntitiesAndKeepTheOthersInOrder)
{
  using Ids = std::map<char, OdDbObjectId>;
  // Each case starts from lines in handle order, applies one reordering and names the resulting
  // walk. The moves place entities in the order of the list given: moving B, A below T turns AXBT
  // into XBAT. A list naming the whole block changes nothing, so BA to the bottom of AB stays AB.
  // The relative order refills only the places its entities already hold: C, A in ABC take the
  // first and third places, and B stays between them.
  const struct
  {
    const char* name;
    const char* handles;  // the lines in handle order
    std::function<void(OdDbSortentsTable*, Ids&)> reorder;
    const char* expected;
  } kCases[] = {
      {"bottom", "XBYA", [](OdDbSortentsTable* t, Ids& i) { t->moveToBottom(idsOf(i, "AB")); }, "ABXY"},
      {"bottom, already there", "ABXY", [](OdDbSortentsTable* t, Ids& i) { t->moveToBottom(idsOf(i, "AB")); }, "ABXY"},
      {"bottom, every entity", "AB", [](OdDbSortentsTable* t, Ids& i) { t->moveToBottom(idsOf(i, "BA")); }, "AB"},
      {"top", "AXBY", [](OdDbSortentsTable* t, Ids& i) { t->moveToTop(idsOf(i, "AB")); }, "XYAB"},
      {"below", "AXBT", [](OdDbSortentsTable* t, Ids& i) { t->moveBelow(idsOf(i, "BA"), i['T']); }, "XBAT"},
      {"above", "TAXB", [](OdDbSortentsTable* t, Ids& i) { t->moveAbove(idsOf(i, "BA"), i['T']); }, "TBAX"},
      {"swap", "ABC", [](OdDbSortentsTable* t, Ids& i) { t->swapOrder(i['A'], i['C']); }, "CBA"},
      {"relative", "ABC", [](OdDbSortentsTable* t, Ids& i) { t->setRelativeDrawOrder(idsOf(i, "CA")); }, "CBA"},
      {"relative, one", "ABC", [](OdDbSortentsTable* t, Ids& i) { t->setRelativeDrawOrder(idsOf(i, "B")); }, "ABC"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    // The runner has already called SetUp for the first case, so tearing down first keeps the
    // calls paired; the runner's own TearDown matches the last SetUp. A fresh drawing keeps the
    // lines and table of one case out of the next.
    TearDown();
    SetUp();
    Ids ids = addLines(test.handles);
    OdDbSortentsTablePtr table = model()->getSortentsTable(true);
    test.reorder(table.get(), ids);
    EXPECT_EQ(test.expected, walk());
    // The table's own listing has to agree with the block's walk, since they are two ways of
    // reading one order.
    OdArray<OdDbObjectId> full;
    table->getFullDrawOrder(full);
    EXPECT_EQ(test.expected, lettersOf(full));
    // A later entity is drawn last and the order stays.
    OdDbLinePtr extra = OdDbLine::createObject();
    // The line is appended to the block without telling the table, so the next walk has to take it
    // in by itself.
    names[model()->appendEntity(extra.get()).stub()] = 'Z';
    EXPECT_EQ(std::string(test.expected) + "Z", walk());
  }
}

TEST_F(SortentsTableTest, QueriesFollowTheSortKeys)
{
  // D is moved below the others, so the draw order DABC differs from the handle order ABCD and an
  // answer based on plain handles would fail.
  auto ids = addLines("ABCD");
  OdDbSortentsTablePtr table = model()->getSortentsTable(true);
  table->moveToBottom(idsOf(ids, "D"));
  EXPECT_EQ("DABC", walk());
  EXPECT_TRUE(table->isDrawnBefore(ids['D'], ids['A']));
  EXPECT_FALSE(table->isDrawnBefore(ids['A'], ids['D']));
  // The comparison is strict: an entity is not drawn before itself.
  EXPECT_FALSE(table->isDrawnBefore(ids['A'], ids['A']));
  // Sorting works in place on a part of the block: C, A, D becomes D, A, C, with B left out and
  // not added.
  OdArray<OdDbObjectId> some = idsOf(ids, "CAD");
  table->sortByDrawOrder(some);
  EXPECT_EQ("DAC", lettersOf(some));

  // Erased entities are listed but walked only when asked for.
  ids['A'].openObject(OdDbObject::kForWrite)->erase();
  EXPECT_EQ("DBC", walk());
  // Erasing A does not give up its place: when erased entities are included it still stands
  // between D and B.
  EXPECT_EQ("DABC", walk(true, true, false));
  EXPECT_EQ("CBD", walk(true, false));
  OdArray<OdDbObjectId> full;
  table->getFullDrawOrder(full);
  // The full draw order leaves the erased A out, while the entries below still count four because
  // A keeps its entry there.
  EXPECT_EQ("DBC", lettersOf(full));
  OdDbSortentsEntryArray entries;
  table->getDrawOrderEntries(entries);
  EXPECT_EQ(4u, entries.size());

  // A seek lands on the entity's place; an erased one on the next live entity.
  OdDbObjectIteratorPtr it = model(OdDbObject::kForRead)->createEntityIterator(true, true, true);
  EXPECT_TRUE(it->seek(ids['B']));
  EXPECT_EQ(ids['B'], it->objectId());
  // D stands before B in the order, so a seek can also go back from the current position.
  EXPECT_TRUE(it->seek(ids['D']));
  EXPECT_EQ(ids['D'], it->objectId());
  // A is erased and this iterator skips erased entities. In D, A, B, C the next live one is B, and
  // the seek still reports success.
  EXPECT_TRUE(it->seek(ids['A']));
  EXPECT_EQ(ids['B'], it->objectId());
}

TEST_F(SortentsTableTest, ReorderingsRefuseWhatTheyCannotPlace)
{
  auto ids = addLines("ABC");
  OdDbLinePtr stray = OdDbLine::createObject();
  // Added without naming model space as owner, so the id is a real one of this drawing but does
  // not belong to the block being sorted.
  const OdDbObjectId other = drawing->add(stray.get());
  OdDbSortentsTablePtr table = model()->getSortentsTable(true);
  // An empty list is refused, here and for moveToBottom below, and so is a target that lies
  // outside the block. This differs from a foreign id inside the list, which is skipped.
  EXPECT_EQ(eInvalidInput, errorOf([&] { table->moveBelow(OdArray<OdDbObjectId>(), ids['A']); }));
  EXPECT_EQ(eInvalidInput, errorOf([&] { table->moveAbove(idsOf(ids, "A"), other); }));
  EXPECT_EQ(eInvalidInput, errorOf([&] { table->moveToBottom(OdArray<OdDbObjectId>()); }));
  // Ids that are not in the block are passed over.
  OdArray<OdDbObjectId> withStray = idsOf(ids, "C");
  withStray.append(other);
  // Only C is moved: it goes under A, giving CAB, and the foreign id has no effect.
  table->moveBelow(withStray, ids['A']);
  EXPECT_EQ("CAB", walk());
  OdArray<OdDbObjectId> relative;
  relative.append(other);
  relative.append(ids['A']);
  // Setting a relative order is stricter than moving: one foreign id refuses the whole call, and
  // the walk after it shows that A has not moved either.
  EXPECT_EQ(eKeyNotFound, errorOf([&] { table->setRelativeDrawOrder(relative); }));
  EXPECT_EQ("CAB", walk());

  // The current entries serve as a valid start, and each copy below is spoiled in one way only, so
  // the code returned belongs to that one defect: a repeated entity, a foreign entity, a repeated
  // sort handle.
  OdDbSortentsEntryArray entries;
  table->getDrawOrderEntries(entries);
  OdDbSortentsEntryArray twice = entries;
  twice[1].entityId = twice[0].entityId;
  EXPECT_EQ(eDuplicateKey, errorOf([&] { table->setDrawOrderEntries(twice); }));
  OdDbSortentsEntryArray foreign = entries;
  foreign[0].entityId = other;
  EXPECT_EQ(eInvalidInput, errorOf([&] { table->setDrawOrderEntries(foreign); }));
  OdDbSortentsEntryArray sameHandle = entries;
  sameHandle[1].sortHandle = sameHandle[0].sortHandle;
  EXPECT_EQ(eInvalidInput, errorOf([&] { table->setDrawOrderEntries(sameHandle); }));
  // None of the refused sets has left a trace; the entries are checked before the order changes.
  EXPECT_EQ("CAB", walk());
  // A part of the block is accepted: its entries are the order until the list changes.
  OdDbSortentsEntryArray part;
  // A gets B's handle and B gets A's lower one, so B comes first. C has no entry and is therefore
  // missing from the walk.
  part.append(OdDbSortentsEntry{OdUInt64(ids['B'].getHandle()), ids['A']});
  part.append(OdDbSortentsEntry{OdUInt64(ids['A'].getHandle()), ids['B']});
  table->setDrawOrderEntries(part);
  EXPECT_EQ("BA", walk());
}

TEST_F(SortentsTableTest, FilingCarriesThePairsOfMovedEntitiesOnly)
{
  auto ids = addLines("ABCD");
  OdDbSortentsTablePtr table = model()->getSortentsTable(true);
  // A now sorts by C's handle and C by A's. B and D still sort by their own handles, so only two
  // of the four entities need a pair in the file.
  table->swapOrder(ids['A'], ids['C']);
  EXPECT_EQ("CBAD", walk());

  // DWG: the count, the block, then each pair by entity handle; the clone filers carry no pair.
  for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kCopyFiler, OdDbFiler::kDeepCloneFiler}) {
    SCOPED_TRACE(int(kind));
    RecordingDwgFilerPtr out = RecordingDwgFiler::create(kind, 27);
    table->writeDwgFields(out.get());
    // The same filer is read back from its start, so the reader sees exactly what was written for
    // this kind.
    out->rewind();
    OdDbSortentsTablePtr back = OdDbSortentsTable::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(out.get()));
    const OdDbSortentsTableImpl* impl = implOf(back.get());
    // Checked before the kinds part ways: the block id is carried by the deep clone filer too,
    // although the pairs are not.
    EXPECT_EQ(model(OdDbObject::kForRead)->objectId(), impl->m_blockId);
    if (kind == OdDbFiler::kDeepCloneFiler) {
      EXPECT_TRUE(impl->m_sortMap.empty());
      continue;
    }
    ASSERT_EQ(2u, impl->m_sortMap.size());
    // The two maps are inverses: m_sortMap leads from entity to sort handle, m_handleMap from sort
    // handle to entity. After the swap A maps to C's handle, and A's handle leads back to C.
    EXPECT_EQ(OdUInt64(ids['C'].getHandle()), impl->m_sortMap.at(ids['A']));
    EXPECT_EQ(OdUInt64(ids['A'].getHandle()), impl->m_sortMap.at(ids['C']));
    EXPECT_EQ(ids['C'], impl->m_handleMap.at(OdUInt64(ids['A'].getHandle())));
  }

  // DXF: 330 the block, then 331 and 5 per pair in entity-handle order.
  TestFiling out = makeAsciiFiling(27);
  table->writeDxfFields(out.filer.get());
  // Carriage returns are dropped so that the expected text can be written with plain line feeds.
  std::string text;
  for (char ch : out.bytes())
    if (ch != '\r') text += ch;
  auto hex = [](const OdDbObjectId& id) {
    const OdString h = OdDbHandle(id.getHandle()).ascii();
    return std::string(h.c_str(), h.c_str() + h.getLength());
  };
  // A has the lower handle and comes first, followed by C's handle as its sort handle; then C with
  // A's. B and D do not appear between the block id and the end of this fragment.
  const std::string pairs = "331\n" + hex(ids['A']) + "\n  5\n" + hex(ids['C']) + "\n331\n" + hex(ids['C']) + "\n  5\n" + hex(ids['A']) + "\n";
  EXPECT_NE(std::string::npos, text.find("100\nAcDbSortentsTable\n330\n" + hex(model(OdDbObject::kForRead)->objectId()) + "\n" + pairs))
      << text;
}

TEST_F(SortentsTableTest, DxfReadingTakesEveryPairAndNeedsTheMarker)
{
  // The handles match the 331 groups in the text below, so ids made by the reader can be compared
  // with these.
  const OdDbObjectId x = drawing->idOf(0x2A), y = drawing->idOf(0x2B);
  // Two sort handles after one entity: the later one wins in both maps.
  TestFiling in = asciiReading("100\nAcDbSortentsTable\n330\n1F\n331\n2A\n  5\n40\n  5\n41\n331\n2B\n  5\n42\n  0\nENDSEC\n", 27);
  OdDbSortentsTablePtr table = OdDbSortentsTable::createObject();
  ASSERT_EQ(eOk, table->readDxfFields(in.filer.get()));
  const OdDbSortentsTableImpl* impl = implOf(table.get());
  EXPECT_EQ(drawing->idOf(0x1F), impl->m_blockId);
  // Three sort handles are read but only two entities: 2A is followed by 40 and then 41, and 2B by
  // 42.
  EXPECT_EQ(2u, impl->m_sortMap.size());
  EXPECT_EQ(0x41u, impl->m_sortMap.at(x));
  EXPECT_EQ(0x42u, impl->m_sortMap.at(y));
  // Replacing 40 with 41 must also remove the reverse entry of 40, or that handle would still lead
  // to the entity and the maps would disagree.
  EXPECT_EQ(0u, impl->m_handleMap.count(0x40));
  EXPECT_EQ(x, impl->m_handleMap.at(0x41));

  TestFiling bare = asciiReading("330\n1F\n331\n2A\n  5\n40\n  0\nENDSEC\n", 27);
  OdDbSortentsTablePtr other = OdDbSortentsTable::createObject();
  // Without the subclass marker the reading still succeeds, but neither the block id nor the pair
  // is taken.
  ASSERT_EQ(eOk, other->readDxfFields(bare.filer.get()));
  EXPECT_TRUE(implOf(other.get())->m_sortMap.empty());
  EXPECT_TRUE(implOf(other.get())->m_blockId.isNull());
}

TEST_F(SortentsTableTest, AuditRenumbersRepeatedSortHandlesAndFindsTheBlock)
{
  auto ids = addLines("ABCD");
  OdDbSortentsTablePtr table = model()->getSortentsTable(true);
  OdDbSortentsTableImpl* impl = implOf(table.get());
  const OdDbObjectId modelId = model(OdDbObject::kForRead)->objectId();
  // Sort handles 10, 10, 10, 12.
  impl->m_list.clear();
  // The list is filled directly because setDrawOrderEntries refuses repeated sort handles, so this
  // state cannot be reached through it.
  for (const auto& entry : {std::make_pair(10, 'A'), std::make_pair(10, 'B'), std::make_pair(10, 'C'), std::make_pair(12, 'D')})
    impl->m_list.append(OdDbSortentsEntry{OdUInt64(entry.first), ids[entry.second]});
  // The maps belong to the list that was just replaced, so they are cleared before the audit looks
  // at the new one.
  impl->clearSortHandleMaps();
  // The pass without fixing has to come first and leave the list alone; otherwise the fixing pass
  // would find no duplicates and print nothing. Each pass prints a single message, although three
  // entries share the handle.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    OdDbAuditInfo* info = drawing->real().restartAudit(fix);
    drawing->real().printed.clear();
    impl->audit(info);
    ASSERT_EQ(1u, drawing->real().printed.size());
    EXPECT_EQ("(A) | Duplicate keys were found | (A)", drawing->real().printed[0]);
  }
  std::vector<OdUInt64> handles;
  for (const OdDbSortentsEntry& entry : impl->m_list) handles.push_back(entry.sortHandle);
  // The renumbering goes upwards and keeps the list order: the second and third 10 become 11 and
  // 12, which pushes D's original 12 on to 13.
  EXPECT_EQ((std::vector<OdUInt64>{10, 11, 12, 13}), handles);
  EXPECT_EQ("ABCD", walk());

  // A block id naming another kind of object: repaired from the owning dictionary when fixing.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    // Set again in each pass, so both begin with an id that leads to a line instead of a block.
    impl->m_blockId = drawing->add(OdDbLine::createObject().get());
    drawing->real().restartAudit(fix);
    drawing->real().printed.clear();
    impl->audit(drawing->real().auditInfo());
    ASSERT_FALSE(drawing->real().printed.empty());
    EXPECT_EQ(0u, drawing->real().printed[0].find("BlockTableRecord (")) << drawing->real().printed[0];
    // Holds both ways: the reporting pass leaves the wrong id in place, and the fixing pass brings
    // model space back.
    EXPECT_EQ(fix, impl->m_blockId == modelId);
  }
  // A null block id is found through the owner silently.
  impl->m_blockId = OdDbObjectId();
  drawing->real().printed.clear();
  impl->audit(drawing->real().restartAudit(true));
  EXPECT_TRUE(drawing->real().printed.empty());
  EXPECT_EQ(modelId, impl->m_blockId);

  // A table outside any dictionary is reported; the audit goes on.
  OdDbSortentsTablePtr stray = OdDbSortentsTable::createObject();
  // Added without an owner, so there is no dictionary from which the block could be found.
  drawing->add(stray.get());
  drawing->real().printed.clear();
  EXPECT_NO_THROW(implOf(stray.get())->audit(drawing->real().restartAudit(true)));
  // Exactly one message, even though the audit runs with fixing on.
  ASSERT_EQ(1u, drawing->real().printed.size());
  EXPECT_EQ(0u, drawing->real().printed[0].find("BlockTableRecord (")) << drawing->real().printed[0];
}

}  // namespace
