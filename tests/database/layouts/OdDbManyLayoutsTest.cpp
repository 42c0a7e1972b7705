// Many layouts made and made current one after the other (as a DWF import of many sheets does):
// the block table's name lookups stay in n log n comparisons and no switch walks the records
// for the block's id, the blocks are found by their names afterwards (the index kept in name
// order).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class ManyLayoutsTest : public SymtabDrawingTest
{
protected:
  ManyLayoutsTest() : SymtabDrawingTest(true) {}
  OdDbBlockTablePtr blocks() const
  {
    return OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForRead).get());
  }
};

TEST_F(ManyLayoutsTest, LayoutsMadeCurrentInTurnCostNoSortEach)
{
  const int kLayouts = 1000;
  const OdUInt64 before = blocks()->tableImpl()->m_nameComparisons;
  const OdUInt64 idsBefore = blocks()->tableImpl()->m_idComparisons;
  std::set<OdDbObjectId> made;
  for (int i = 0; i < kLayouts; ++i) {
    OdDbObjectId block;
    const OdDbObjectId layout = db->createLayout(OdString(("Sheet" + std::to_string(i)).c_str()), &block);
    db->setCurrentLayout(layout);
    EXPECT_EQ(block, db->getPaperSpaceId());
    made.insert(block);
  }
  EXPECT_EQ(size_t(kLayouts), made.size());
  const OdUInt64 comparisons = blocks()->tableImpl()->m_nameComparisons - before;
  EXPECT_LE(comparisons, OdUInt64(kLayouts) * 200) << "a sort or a walk of the numbers per layout";
  // The block made current is found by its name, not by a walk of the records.
  EXPECT_LE(blocks()->tableImpl()->m_idComparisons - idsBefore, OdUInt64(kLayouts) * 20) << "a walk per layout";

  // The index is in name order after the swaps (no sort pending): each name at or after the
  // one before it, and every item of the table in it once.
  OdSymbolTableDictionaryImpl* index = blocks()->tableImpl();
  EXPECT_TRUE(index->m_sorted);
  std::set<OdUInt32> positions(index->m_index.begin(), index->m_index.end());
  EXPECT_EQ(index->m_items.size(), positions.size());
  for (OdUInt32 i = 1; i < index->m_index.size(); ++i)
    EXPECT_LE(index->itemName(index->m_index[i - 1]).compareNoCase(index->itemName(index->m_index[i])), 0)
        << textOf(index->itemName(index->m_index[i - 1])) << " before " << textOf(index->itemName(index->m_index[i]));
}
}  // namespace
