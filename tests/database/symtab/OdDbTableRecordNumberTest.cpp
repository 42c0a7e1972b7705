// The running numbers of the symbol table records of a drawing, kept on their ids.
#include <gtest/gtest.h>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class TableRecordNumber : public SymtabDrawingTest
{
protected:
  TableRecordNumber() : SymtabDrawingTest(true) {}
  // The numbers of the table's records that are not erased, in table order.
  std::vector<int> numbersOf(const OdDbObjectId& tableId)
  {
    std::vector<int> numbers;
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      numbers.push_back(odDbTableRecordNumber(it->getRecordId()));
    return numbers;
  }
};

TEST_F(TableRecordNumber, EachTableCountsItsLiveRecordsTheBlocksFromMinusTwo)
{
  // A third layer, then the second erased: the numbers close up over it.
  OdDbLayerTableRecordPtr extra = OdDbLayerTableRecord::createObject();
  extra->setName(OD_T("extra"));
  OdDbLayerTableRecordPtr last = OdDbLayerTableRecord::createObject();
  last->setName(OD_T("last"));
  {
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    layers->add(extra.get());
    layers->add(last.get());
  }
  extra->erase();
  extra.release();
  last.release();

  EXPECT_EQ(0, odDbTableRecordNumber(OdDbObjectId()));
  EXPECT_EQ(0, odDbTableRecordNumber(db->getLayerZeroId()));
  odDbNumberTableRecords(db);
  const std::vector<int> blocks = numbersOf(db->getBlockTableId());
  ASSERT_GE(blocks.size(), 2u);
  EXPECT_EQ(-2, blocks[0]);
  EXPECT_EQ(-1, blocks[1]);
  for (size_t i = 2; i < blocks.size(); ++i) EXPECT_EQ(int(i) - 2, blocks[i]);
  const std::vector<int> layers = numbersOf(db->getLayerTableId());
  ASSERT_GE(layers.size(), 2u);
  for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(int(i), layers[i]);
  const std::vector<int> linetypes = numbersOf(db->getLinetypeTableId());
  ASSERT_GE(linetypes.size(), 3u);
  EXPECT_EQ(2, linetypes[2]);
}
}  // namespace
