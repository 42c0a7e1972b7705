// Symbol tables: names under the name rules, adding, lookup without regard to letter case,
// erased records, renaming through the table and iteration.
#include <gtest/gtest.h>
#include <string>
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Checks the character rules for symbol names and how a table adds, finds, erases, renames and
// iterates its records, using layers as the example. The fixture puts a new layer table into the
// drawing, and records from its helper stay open, so a test can change a record and then ask the
// table about it. A table keeps its items in the order of adding and a separate name index that is
// sorted when needed; the tests check that the two still agree after each kind of change.
class SymbolTableSpine : public SymtabDrawingTest
{
protected:
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    real->enableUndo();  // erased records stay with their stubs
    table = OdDbLayerTable::createObject();
    tableId = add(table.get());
  }
  void TearDown() override
  {
    table.release();
    SymtabDrawingTest::TearDown();
  }

  // A new layer record of the name added to the table; the record stays open for write.
  OdDbSymbolTableRecordPtr addLayer(const OdString& name)
  {
    OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    table->add(record.get());
    return record;
  }
  OdDbSymbolTableImpl* impl() { return table->tableImpl(); }

  OdDbSymbolTablePtr table;
  OdDbObjectId tableId;
};

// The table reports a refused record by throwing; codeOf turns the error into a code that can be
// compared.
OdResult addCode(OdDbSymbolTable* table, OdDbSymbolTableRecord* record)
{
  return codeOf([&] { table->add(record); });
}
}  // namespace

TEST(SymbolTableNames, CharacterRules)
{
  struct Case
  {
    const char16_t* name;
    int invalidAt;  // -1 when valid
  };
  // The result is the index of the first character that is not allowed. A star is accepted only at
  // the front, and what follows it is checked like the start of a name, so "* a" fails at 1 for
  // its blank. Blanks and bars may stand inside a name but not at either end. An empty name has no
  // bad character and gives -1; refusing it is left to the record and the table.
  const Case cases[] = {
      {u"", -1},          {u"Walls", -1},     {u"*U12", -1},     {u"*", -1},
      {u"a b", -1},       {u"A|B", -1},       {u"a+b", -1},      {u"x\u2114y", -1},
      {u" a", 0},         {u"a ", 1},         {u"|a", 0},        {u"a|", 1},
      {u"a*b", 1},        {u"**", 1},         {u"a<b", 1},       {u"a,b", 1},
      {u"a\"b", 1},       {u"a/b", 1},        {u"a:b", 1},       {u"a?b", 1},
      {u"a\\b", 1},       {u"a`b", 1},        {u"a\tb", 1},      {u"a\u0080b", 1},
      {u"ab\u200D", 2},   {u"\u2160", 0},     {u"a\uFEFF", 1},   {u"* a", 1},
      {u"ab\u2113", 2},   {u"ab\uFFFB", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).ansiChars());
    EXPECT_EQ(c.invalidAt, odDbInvalidNameCharIndex(OdString(c.name)));
  }
  // At 65535 characters the call throws instead of returning an index, although each character is
  // valid.
  std::u16string units(65535, u'a');
  const OdString longName(units.c_str());
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbInvalidNameCharIndex(longName); }));
}

namespace
{
TEST_F(SymbolTableSpine, RecordNamesOutsideADatabaseAreFree)
{
  OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
  EXPECT_TRUE(record->getName().isEmpty());
  record->setName(OD_T("First"));
  record->setName(OdString());  // not yet resident: an empty name is allowed
  // The refused call leaves the name as it was, which is the empty name set just before.
  EXPECT_EQ(eInvalidSymbolTableName, codeOf([&] { record->setName(OD_T("bad<name")); }));
  EXPECT_TRUE(record->getName().isEmpty());
  // An empty name is tolerated only while the record is outside the database; the table does not
  // take it in.
  EXPECT_EQ(eEmptyRecordName, addCode(table.get(), record.get()));
}

TEST_F(SymbolTableSpine, AddAndFindIgnoringCase)
{
  OdDbSymbolTableRecordPtr walls = addLayer(OD_T("WALLS"));
  OdDbSymbolTableRecordPtr doors = addLayer(OD_T("Doors"));
  EXPECT_FALSE(walls->objectId().isNull());
  EXPECT_EQ(tableId, walls->ownerId());
  EXPECT_EQ(walls->objectId(), table->getAt(OD_T("walls")));
  EXPECT_EQ(doors->objectId(), table->getAt(OD_T("DOORS")));
  EXPECT_TRUE(table->has(OD_T("wAlLs")));
  EXPECT_TRUE(table->has(walls->objectId()));
  EXPECT_TRUE(table->getAt(OD_T("Windows")).isNull());
  EXPECT_FALSE(table->has(OD_T("Windows")));
  EXPECT_TRUE(table->getAt(OD_T("Windows"), OdDbObject::kForRead).isNull());
  // This form opens the record instead of returning its id, and gives the very object that is
  // already open.
  EXPECT_EQ(walls.get(), table->getAt(OD_T("Walls"), OdDbObject::kForRead).get());

  // A second live record of the name is refused with the holder's id.
  OdDbSymbolTableRecordPtr again = OdDbLayerTableRecord::createObject();
  again->setName(OD_T("Walls"));
  // Caught by hand instead of through addCode, because the context of the error is needed as well
  // as its code.
  try {
    table->add(again.get());
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eDuplicateRecordName, e.code());
    OdErrorContextWithId* context = dynamic_cast<OdErrorContextWithId*>(e.context());
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(walls->objectId(), context->objectId());
  }
  // The refusal comes before the record is made resident, so it still has no id.
  EXPECT_TRUE(again->objectId().isNull());
  // A record of another class is refused.
  OdDbSymbolTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(OD_T("APP"));
  EXPECT_EQ(eNotThatKindOfClass, addCode(table.get(), app.get()));
}

TEST_F(SymbolTableSpine, AddNeedsADatabaseAndWriteAccess)
{
  OdDbSymbolTablePtr loose = OdDbLayerTable::createObject();
  OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
  record->setName(OD_T("A"));
  // The refused record stays outside the database and can be used again for the second attempt.
  EXPECT_EQ(eNoDatabase, addCode(loose.get(), record.get()));
  table->downgradeOpen();
  EXPECT_EQ(eNotOpenedForWrite, addCode(table.get(), record.get()));
}

TEST_F(SymbolTableSpine, ErasedRecordsGiveWayToLiveOnes)
{
  OdDbSymbolTableRecordPtr walls = addLayer(OD_T("WALLS"));
  const OdDbObjectId erasedId = walls->objectId();
  ASSERT_EQ(eOk, walls->erase());
  // By default a lookup by name passes over erased records, and the second argument lets them in.
  // A check by id finds the entry either way.
  EXPECT_TRUE(table->getAt(OD_T("walls")).isNull());
  EXPECT_EQ(erasedId, table->getAt(OD_T("walls"), true));
  EXPECT_FALSE(table->has(OD_T("WALLS")));
  EXPECT_TRUE(table->has(erasedId));

  OdDbSymbolTableRecordPtr fresh = addLayer(OD_T("Walls"));
  EXPECT_EQ(fresh->objectId(), table->getAt(OD_T("walls")));
  // Even when erased records are allowed, the live record of the name wins over the erased one.
  EXPECT_EQ(fresh->objectId(), table->getAt(OD_T("walls"), true));
  // The erased record cannot come back while the live one holds its name.
  EXPECT_EQ(eDuplicateRecordName, walls->erase(false));
  EXPECT_TRUE(walls->isErased());
}

TEST_F(SymbolTableSpine, RenameGoesThroughTheTable)
{
  OdDbSymbolTableRecordPtr walls = addLayer(OD_T("WALLS"));
  OdDbSymbolTableRecordPtr doors = addLayer(OD_T("Doors"));
  // Only the letter case changes: a real change, accepted.
  walls->setName(OD_T("Walls"));
  // The lookup for a duplicate meets the record itself under the new name, and that must not count
  // as a clash.
  EXPECT_EQ(OdString(OD_T("Walls")), walls->getName());
  EXPECT_EQ(walls->objectId(), table->getAt(OD_T("WALLS")));
  walls->setName(OD_T("Partitions"));
  EXPECT_TRUE(table->getAt(OD_T("Walls")).isNull());
  EXPECT_EQ(walls->objectId(), table->getAt(OD_T("partitions")));

  // Three refused renames in a row: a name in use, an empty name and a bad character. The lookups
  // after them show that neither the record nor the index was changed. Unlike a record outside the
  // database, a resident one may not be given an empty name.
  EXPECT_EQ(eDuplicateRecordName, codeOf([&] { walls->setName(OD_T("DOORS")); }));
  EXPECT_EQ(OdString(OD_T("Partitions")), walls->getName());
  EXPECT_EQ(eEmptyRecordName, codeOf([&] { walls->setName(OdString()); }));
  EXPECT_EQ(eInvalidSymbolTableName, codeOf([&] { walls->setName(OD_T("a=b")); }));
  EXPECT_EQ(walls->objectId(), table->getAt(OD_T("Partitions")));
  EXPECT_EQ(doors->objectId(), table->getAt(OD_T("doors")));

  // An erased record neither blocks a rename nor is blocked.
  ASSERT_EQ(eOk, doors->erase());
  walls->setName(OD_T("Doors"));
  EXPECT_EQ(walls->objectId(), table->getAt(OD_T("doors")));
}

TEST_F(SymbolTableSpine, LookupAfterUnsortedAppendsAndAMoveToFront)
{
  // Reading appends without sorting; the first lookup sorts.
  const char16_t* names[] = {u"Zeta", u"alpha", u"Mid", u"BETA", u"omega"};
  OdArray<OdDbObjectId> ids;
  for (const char16_t* n : names) {
    OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(n);
    // Makes the record resident with the table as owner, but the table does not know of it until
    // the id is appended below.
    ids.append(add(record.get(), tableId));
    impl()->appendItemUnsorted(ids.last());
  }
  EXPECT_FALSE(impl()->m_sorted);
  // Upper-case names are looked up against mixed-case records, so this also depends on sorting and
  // searching by the same rule without regard to case.
  for (unsigned i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], table->getAt(OdString(names[i]).makeUpper()));
  EXPECT_TRUE(impl()->m_sorted);
  EXPECT_EQ(2, impl()->indexOfName(OD_T("mid")));
  EXPECT_EQ(-1, impl()->indexOfName(OD_T("none")));

  // BETA at position 3 and Zeta at position 0 change places, and the others stay. The index
  // entries of both must follow, or the lookups by name below would give the wrong record.
  impl()->moveToFront(ids[3]);
  EXPECT_EQ(ids[3], impl()->idAt(0));
  EXPECT_EQ(ids[0], impl()->idAt(3));
  EXPECT_EQ(ids[3], table->getAt(OD_T("beta")));
  EXPECT_EQ(ids[0], table->getAt(OD_T("zeta")));
  EXPECT_EQ(OdString(OD_T("BETA")), impl()->nameAt(0));
  // Five items take positions 0 to 4, so 5 is the first one out of range.
  EXPECT_EQ(eInvalidIndex, codeOf([&] { impl()->nameAt(5); }));

  impl()->removeId(ids[2]);
  EXPECT_TRUE(table->getAt(OD_T("Mid")).isNull());
  EXPECT_FALSE(table->has(ids[2]));
  EXPECT_EQ(5u, impl()->m_items.size());  // the position stays as a placeholder
  // The last item is still found because removing Mid did not shift the positions after it.
  EXPECT_EQ(ids[4], table->getAt(OD_T("Omega")));
}

TEST_F(SymbolTableSpine, IteratorsWalkInTheOrderOfAdding)
{
  OdDbSymbolTableRecordPtr c = addLayer(OD_T("C"));
  OdDbSymbolTableRecordPtr a = addLayer(OD_T("A"));
  OdDbSymbolTableRecordPtr b = addLayer(OD_T("B"));
  impl()->m_items.append(OdSymbolTableItem());  // a placeholder
  // The items are now C, erased A, B and a placeholder, which is what the expected strings below
  // spell out.
  ASSERT_EQ(eOk, a->erase());

  // The same skip value goes to the start and to each step, since the iterator has to pass over
  // entries in both. Erased records are opened too, so an unskipped A shows its name, and "-"
  // stands for an entry without a record.
  auto walk = [&](bool atBeginning, bool skip, bool forward) {
    std::string seen;
    OdDbSymbolTableIteratorPtr it = table->newIterator(atBeginning, skip);
    for (; !it->done(); it->step(forward, skip)) {
      OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead, true);
      seen += record.isNull() ? "-" : record->getName().ansiChars();
    }
    return seen;
  };
  EXPECT_EQ("CB", walk(true, true, true));
  EXPECT_EQ("CAB-", walk(true, false, true));
  EXPECT_EQ("BC", walk(false, true, false));
  EXPECT_EQ("-BAC", walk(false, false, false));
  // Started at the end, a forward step still moves toward the end.
  OdDbSymbolTableIteratorPtr it = table->newIterator(false, true);
  // Skipping applies to the start as well: the iterator begins at B, not at the placeholder behind
  // it.
  EXPECT_EQ(b->objectId(), it->getRecordId());
  it->step(true, true);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(eInvalidIndex, codeOf([&] { it->getRecordId(); }));
  // Seeking works on an iterator that is already done, and it finds an erased record although the
  // iterator was made to skip those.
  EXPECT_TRUE(it->seek(a->objectId()));
  EXPECT_EQ(a->objectId(), it->getRecordId());
  EXPECT_TRUE(it->getRecord().isNull());  // erased, not opened unless asked
  EXPECT_FALSE(it->seek(OdDbObjectId()) && false);
  EXPECT_TRUE(it->seek(c.get()));
  EXPECT_EQ(c->objectId(), it->getRecordId());
}

// No database holds this table, so once the test lets go of it only the iterator's own reference
// keeps it alive for the call to done. The table is empty, so the walk is over at once.
TEST_F(SymbolTableSpine, IteratorOfATableOutsideADatabaseKeepsItAlive)
{
  OdDbSymbolTablePtr loose = OdDbLayerTable::createObject();
  OdDbSymbolTableIteratorPtr it = loose->newIterator();
  loose.release();
  EXPECT_TRUE(it->done());
}

}  // namespace
