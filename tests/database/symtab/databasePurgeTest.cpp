// The database's purge: which of a list of records nothing in the drawing refers to.
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace databasePurgeTestFile {

namespace
{
OdArray<OdDbObjectId> list(std::initializer_list<OdDbObjectId> items)
{
  OdArray<OdDbObjectId> out;
  for (const OdDbObjectId& id : items) out.append(id);
  return out;
}

class DatabasePurge : public SymtabDrawingTest
{
protected:
  DatabasePurge() : SymtabDrawingTest(true) {}
  OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record, const OdChar* name)
  {
    OdDbSymbolTableRecordPtr held(record);
    record->setName(name);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get());
    EXPECT_FALSE(table.isNull());
    return table.isNull() ? OdDbObjectId() : table->add(record);
  }
  OdDbObjectId addBlock(const OdChar* name)
  {
    return addRecord(db->getBlockTableId(), OdDbBlockTableRecord::createObject().get(), name);
  }
  // Appends the entity to the block and closes it.
  OdDbObjectId append(const OdDbObjectId& blockId, OdDbEntityPtr entity)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    EXPECT_FALSE(block.isNull());
    return block.isNull() ? OdDbObjectId() : block->appendEntity(entity.get());
  }
  OdDbObjectId insert(const OdDbObjectId& into, const OdDbObjectId& block)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    return append(into, reference);
  }
  // The ids of the list that the purge keeps, as a bit per position.
  unsigned purgeable(const OdArray<OdDbObjectId>& offered)
  {
    OdArray<OdDbObjectId> ids = offered;
    db->purge(ids);
    unsigned bits = 0;
    for (unsigned i = 0; i < offered.size(); ++i)
      for (const OdDbObjectId& id : ids)
        if (id == offered[i]) bits |= 1u << i;
    return bits;
  }
};

TEST_F(DatabasePurge, RecordsThatEntitiesReferToAreNotPurgeable)
{
  const OdDbObjectId usedLayer = real->addLayer(OD_T("Walls"));
  const OdDbObjectId spareLayer = real->addLayer(OD_T("Spare"));
  const OdDbObjectId usedLinetype = addRecord(db->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject().get(), OD_T("Dashes"));
  const OdDbObjectId spareLinetype = addRecord(db->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject().get(), OD_T("Dots"));
  const OdDbObjectId usedStyle = addRecord(db->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject().get(), OD_T("Notes"));
  const OdDbObjectId spareStyle = addRecord(db->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject().get(), OD_T("Titles"));
  const OdDbObjectId spareDimStyle = addRecord(db->getDimStyleTableId(), OdDbDimStyleTableRecord::createObject().get(), OD_T("Ticks"));
  const OdDbObjectId usedBlock = addBlock(OD_T("Door"));
  const OdDbObjectId spareBlock = addBlock(OD_T("Window"));
  const OdDbObjectId model = db->getModelSpaceId();

  OdDbLinePtr line = OdDbLine::createObject();
  ASSERT_EQ(eOk, line->setLayer(usedLayer));
  ASSERT_EQ(eOk, line->setLinetype(usedLinetype));
  append(model, line);
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextStyle(usedStyle);
  append(model, text);
  insert(model, usedBlock);

  const OdArray<OdDbObjectId> offered = list({usedLayer, spareLayer, usedLinetype, spareLinetype, usedStyle,
                                         spareStyle, spareDimStyle, usedBlock, spareBlock});
  // Only the spare ones stay, in their order.
  OdArray<OdDbObjectId> ids = offered;
  db->purge(ids);
  const OdArray<OdDbObjectId> spare = list({spareLayer, spareLinetype, spareStyle, spareDimStyle, spareBlock});
  EXPECT_EQ(spare, ids);
  // The purge erases nothing.
  EXPECT_FALSE(spareBlock.isErased());
  EXPECT_FALSE(spareLayer.isErased());
}

TEST_F(DatabasePurge, NestedBlocksAndErasedReferences)
{
  const OdDbObjectId outer = addBlock(OD_T("Outer"));
  const OdDbObjectId inner = addBlock(OD_T("Inner"));
  const OdDbObjectId gone = addBlock(OD_T("Gone"));
  const OdDbObjectId layer = real->addLayer(OD_T("InInner"));
  insert(outer, inner);
  OdDbLinePtr line = OdDbLine::createObject();
  ASSERT_EQ(eOk, line->setLayer(layer));
  append(inner, line);
  // An erased insert refers to nothing.
  const OdDbObjectId erasedInsert = insert(db->getModelSpaceId(), gone);
  {
    OdDbObjectPtr object = erasedInsert.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  const OdArray<OdDbObjectId> offered = list({outer, inner, gone, layer});
  // What an unreferenced block holds still counts until the block is erased.
  EXPECT_EQ(0x5u, purgeable(offered));
  {
    OdDbObjectPtr object = outer.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  // The erased block itself stays in the list (nothing marks it); what it held is freed.
  EXPECT_EQ(0x7u, purgeable(offered));
  {
    OdDbObjectPtr object = inner.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  EXPECT_EQ(0xfu, purgeable(offered));
}

TEST_F(DatabasePurge, CurrentRecordsAndTheSpacesAreReferenced)
{
  const OdDbObjectId current = real->addLayer(OD_T("Current"));
  db->setCLAYER(current);
  const OdArray<OdDbObjectId> offered = list({current, db->getModelSpaceId(), db->getPaperSpaceId()});
  EXPECT_EQ(0u, purgeable(offered));
  // An empty list stays empty; null ids are ignored, so they stay.
  OdArray<OdDbObjectId> none;
  db->purge(none);
  EXPECT_TRUE(none.isEmpty());
  OdArray<OdDbObjectId> nulls = list({OdDbObjectId()});
  db->purge(nulls);
  EXPECT_EQ(1u, nulls.size());
}

// Counting hard references: each insert of a block is one hard pointer to it, each entity's
// layer one to the layer; soft references (a table's soft ownership of its records) count
// nothing. Counters only grow from the caller's start values; of an id given twice only the
// last counter grows; an erased id keeps its counter; a null counter array does nothing.
TEST_F(DatabasePurge, HardReferencesAreCountedPerId)
{
  const OdDbObjectId door = addBlock(OD_T("Door"));
  const OdDbObjectId window = addBlock(OD_T("Window"));
  const OdDbObjectId spare = addBlock(OD_T("Spare"));
  const OdDbObjectId walls = real->addLayer(OD_T("Walls"));
  const OdDbObjectId gone = real->addLayer(OD_T("Gone"));
  const OdDbObjectId model = db->getModelSpaceId();
  for (int i = 0; i < 3; ++i) insert(model, door);
  insert(door, window);
  for (int i = 0; i < 2; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    ASSERT_EQ(eOk, line->setLayer(walls));
    append(window, line);
  }
  {
    OdDbObjectPtr object = gone.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  struct Case
  {
    const char* name;
    OdDbObjectId id;
    OdUInt32 start, counted;
  };
  const Case cases[] = {
      {"a block inserted three times, given twice more: its counter stays", door, 0, 0},
      {"a block inserted in another block, from a start of 10", window, 10, 11},
      {"a block nothing inserts", spare, 0, 0},
      {"the layer of two lines", walls, 0, 2},
      {"the first block again: its counter stays too", door, 7, 7},
      {"the first block the last time: this counter grows by its three inserts", door, 0, 3},
      {"an erased layer", gone, 5, 5},
      {"a null id", OdDbObjectId(), 4, 4},
  };
  OdArray<OdDbObjectId> ids;
  std::vector<OdUInt32> counts;
  for (const Case& c : cases) {
    ids.append(c.id);
    counts.push_back(c.start);
  }
  db->countHardReferences(ids, counts.data());
  for (size_t i = 0; i < counts.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cases[i].counted, counts[i]);
  }
  db->countHardReferences(ids, nullptr);
}

}  // namespace

}  // namespace databasePurgeTestFile
}  // namespace
