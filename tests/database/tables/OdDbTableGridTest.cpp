// The older cell grid of the table entity on its own: the cell records' overrides, the
// queries with their fall-back to the row type, shared edges, merges, and the editing of
// cells, rows and columns that keeps merged ranges whole.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/tables/TableTestBlocks.h"
#include "tests/database/tables/TableTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableGridTestFile {

namespace
{
const double kPi = 3.141592653589793;

OdDbTableImpl* implOf(const OdDbTablePtr& table) { return static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get())); }

OdResult codeOf(const std::function<void()>& fn)
{
  try {
    fn();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += text[i] < 0x80 ? char(text[i]) : '?';
  return out;
}

OdCmColor rgb(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  OdCmColor color;
  color.setRGB(r, g, b);
  return color;
}

// A drawing with the default table style and a table of the size in model space, open for
// write, with a title row shown.
class TableGrid : public DbModuleTest
{
protected:
  OdDbTablePtr makeTable(OdUInt32 rows, OdUInt32 columns)
  {
    drawing = std::make_unique<RealDb>();
    OdDbTablePtr table = tableInModelSpace(drawing->db(), rows, columns).openObject(OdDbObject::kForWrite);
    implOf(table)->setTitleSuppressedOverride(false);
    return table;
  }
  std::unique_ptr<RealDb> drawing;
};

struct Span
{
  int minRow = -9, maxRow = -9, minColumn = -9, maxColumn = -9;
};

Span rangeOf(OdDbTableImpl* d, int row, int column, bool& merged)
{
  Span s;
  merged = d->gridMergedRange(row, column, &s.minRow, &s.maxRow, &s.minColumn, &s.maxColumn);
  return s;
}
}  // namespace

TEST_F(TableGrid, MergedRangesAreFoundFromTheirHeadAndFromEveryCoveredCell)
{
  OdDbTablePtr table = makeTable(3, 3);
  OdDbTableImpl* d = implOf(table);
  d->mergeGridCells(0, 1, 0, 1);
  d->mergeGridCells(0, 1, 2, 2);
  const struct
  {
    int row, column;
    bool merged;
    int minRow, maxRow, minColumn, maxColumn;
  } cases[] = {
      {0, 0, true, 0, 1, 0, 1},  {1, 1, true, 0, 1, 0, 1}, {1, 2, true, 0, 1, 2, 2},
      {2, 1, false, -9, -9, -9, -9},  // below a range that ends a row above
      {2, 2, false, -9, -9, -9, -9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column));
    bool merged = false;
    const Span s = rangeOf(d, c.row, c.column, merged);
    EXPECT_EQ(c.merged, merged);
    EXPECT_EQ(c.minRow, s.minRow);
    EXPECT_EQ(c.maxRow, s.maxRow);
    EXPECT_EQ(c.minColumn, s.minColumn);
    EXPECT_EQ(c.maxColumn, s.maxColumn);
  }
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->gridMergedRange(3, 0, nullptr, nullptr, nullptr, nullptr); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->mergeGridCells(1, 2, 1, 2); }));  // from a covered head
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->mergeGridCells(2, 3, 0, 0); }));  // past the grid
  EXPECT_EQ(2, d->gridMergedHeight(0, 0));
  EXPECT_TRUE(d->isGridCellMerged(1, 0));
  EXPECT_EQ(0, d->gridMergedWidth(5, 5));
  // The table's own operations see the merges made on the grid.
  EXPECT_TRUE(table->isMergedCell(1, 1));
  d->unmergeGridCells(0, 1, 0, 1);
  EXPECT_FALSE(d->isGridCellMerged(1, 1));
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->unmergeGridCells(0, 1, 0, 1); }));  // no longer a range
}

TEST_F(TableGrid, QueriesAnswerFromTheCellElseFromTheRowType)
{
  OdDbTablePtr table = makeTable(3, 2);
  OdDbTableImpl* d = implOf(table);
  ASSERT_EQ(2, d->gridRowTypeOf(0));
  OdDbTableStylePtr style = table->tableStyle().openObject(OdDbObject::kForWrite);
  style->setAlignment(7, OdDbTableStyle::kTitleRow);
  style.release();
  EXPECT_EQ(7, d->gridAlignment(0, 0));
  OdTableVariant alignment;
  alignment.setInt16(3);
  d->setTableOverride(15, alignment);
  EXPECT_EQ(3, d->gridAlignment(0, 0));
  d->setGridAlignment(0, 1, 8);
  EXPECT_EQ(8, d->gridAlignment(0, 1));
  d->setGridAlignment(0, 1, 3);  // the row type's value: the override goes
  EXPECT_EQ(nullptr, d->cellAt(0, 1)->cellOverride(130));

  // Rotations by quarter turns; other cells answer their defaults.
  const struct
  {
    double angle;
    int quarters;
  } rotations[] = {{0.0, 0}, {kPi / 2, 1}, {kPi, 2}, {-kPi, 2}, {3 * kPi / 2, 3}, {2 * kPi, -1}, {1.0, -1}};
  for (const auto& r : rotations) {
    d->cellAt(1, 0)->m_rotation = r.angle;
    EXPECT_EQ(r.quarters, d->gridTextRotation(1, 0)) << r.angle;
  }
  EXPECT_EQ(1.0, d->gridBlockRotation(1, 0));
  EXPECT_EQ(1.0, d->gridBlockScale(1, 0));
  EXPECT_TRUE(d->gridAutoFit(1, 0));
  EXPECT_EQ(-1, d->gridTextRotation(9, 0));
  EXPECT_EQ(0, d->gridCellType(9, 0));
  d->setGridCellType(2, 1, OdDbTableCellRecord::kBlockCell);
  EXPECT_EQ(-1, d->gridTextRotation(2, 1));
  EXPECT_TRUE(d->gridAutoFit(2, 1));
  d->setGridAutoFit(2, 1, false);
  d->setGridCellType(2, 1, OdDbTableCellRecord::kBlockCell);  // the same type changes nothing
  EXPECT_FALSE(d->gridAutoFit(2, 1));
  OdString text;
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->gridAttributeText(2, 1, OdDbObjectId(), text); }));

  // Text heights within 1e-10 of the row type's are no override.
  const double height = d->rowTypeTextHeight(d->gridRowTypeOf(2));
  d->setGridTextHeight(2, 0, height + 1.0);
  EXPECT_EQ(height + 1.0, d->gridTextHeight(2, 0));
  d->setGridTextHeight(2, 0, height + 1e-11);
  EXPECT_EQ(nullptr, d->cellAt(2, 0)->cellOverride(135));
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setGridTextHeight(2, 1, 5.0); }));  // a block cell
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setGridAlignment(3, 0, 1); }));

  // Texts and values reach the table's own queries.
  d->setGridCellText(2, 0, OD_T("Bolt"));
  EXPECT_EQ("Bolt", narrow(d->gridTextString(2, 0)));
  EXPECT_EQ("Bolt", narrow(table->textString(2, 0)));
  d->setGridValueFormat(2, 0, OD_T("%lu2"));
  EXPECT_EQ("%lu2", narrow(d->gridValueFormat(2, 0)));
  d->clearGridCellValue(2, 0);
  EXPECT_EQ(OdValue::kUnknown, d->gridValue(2, 0).dataType());
  d->setGridCellValue(9, 9, OdValue(OdInt32(4)));  // outside: nothing
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setGridRotationQuarter(1, 0, 4); }));
  d->setGridRotationQuarter(1, 0, 3);
  EXPECT_DOUBLE_EQ(3 * kPi / 2, d->cellAt(1, 0)->m_rotation);
}

TEST_F(TableGrid, OverrideIdsListTheVirtualEdgesThenTheCellsOwn)
{
  OdDbTableCellRecord cell;
  OdTableVariant color;
  color.setCmColor(rgb(1, 2, 3));
  cell.setCellOverride(136, color);
  cell.setCellOverride(147, color);
  cell.rebuildOverrideFlags();
  EXPECT_EQ((1u << 6) | (1u << 17), cell.m_cellOverrideFlags);
  cell.m_cellFlags = 4;
  cell.m_virtualEdgeFlags = 4;
  cell.m_cellOverrideFlags |= 1u << 8;  // the bottom edge's colour held by the neighbour
  OdArray<int> ids;
  cell.getOverrideIds(ids);
  ASSERT_EQ(3u, ids.size());
  EXPECT_EQ(138, ids[0]);
  EXPECT_EQ(136, ids[1]);
  EXPECT_EQ(147, ids[2]);
  cell.clearCellOverride(136);
  EXPECT_EQ(nullptr, cell.cellOverride(136));

  OdDbTablePtr table = makeTable(2, 2);
  OdArray<int> held;
  held.push_back(1);
  EXPECT_TRUE(table->cellStyleOverrides(1, 1, held));  // what was there counts
  EXPECT_EQ(1u, held.size());
  OdArray<int> none;
  EXPECT_FALSE(table->cellStyleOverrides(1, 1, none));
  EXPECT_FALSE(table->cellStyleOverrides(7, 7, none));

  // Table-level override ids: none for a table without a style.
  OdTableVariant height;
  height.setDouble(0.5);
  implOf(table)->setTableOverride(21, height);
  OdArray<int> listed;
  listed.push_back(5);
  EXPECT_TRUE(table->tableStyleOverrides(listed));
  // Row 1 of the content is no "_HEADER" row: the grid holds the header suppressed (2).
  EXPECT_EQ((std::vector<int>{2, 21}), std::vector<int>(listed.begin(), listed.end()));
  OdDbTablePtr loose = OdDbTable::createObject();
  implOf(loose)->setTableOverride(21, height);
  EXPECT_TRUE(loose->tableStyleOverrides(listed));
  EXPECT_TRUE(listed.isEmpty());
}

TEST_F(TableGrid, ASharedEdgeKeepsItsValueInOneCell)
{
  OdDbTablePtr table = makeTable(4, 3);
  OdDbTableImpl* d = implOf(table);
  const OdCmColor red = rgb(255, 0, 0);
  d->setGridEdgeColor(2, 1, 1, red);
  const OdDbTableCellRecord* below = d->cellAt(2, 1);
  ASSERT_NE(nullptr, below->cellOverride(136));
  EXPECT_EQ(1, below->m_cellFlags & 1);
  const OdDbTableCellRecord* above = d->cellAt(1, 1);
  EXPECT_EQ(4, above->m_cellFlags & 4);
  EXPECT_EQ(4, above->m_virtualEdgeFlags & 4);
  EXPECT_EQ(1u << 8, above->m_cellOverrideFlags & (1u << 8));
  EXPECT_EQ(nullptr, above->cellOverride(138));
  EXPECT_EQ(red, d->gridEdgeColor(1, 1, 4));
  // Set from the other side, the value lands where the edge is kept.
  const OdCmColor blue = rgb(0, 0, 255);
  d->setGridEdgeColor(1, 1, 4, blue);
  EXPECT_EQ(blue, d->cellAt(2, 1)->cellOverride(136)->getCmColor());
  EXPECT_EQ(nullptr, d->cellAt(1, 1)->cellOverride(138));
  // The row type's own value takes the override away.
  const OdCmColor inner = d->rowTypeGridColor(2, d->gridRowTypeOf(2));
  d->setGridEdgeColor(2, 1, 1, inner);
  EXPECT_EQ(nullptr, d->cellAt(2, 1)->cellOverride(136));
  EXPECT_EQ(inner, d->gridEdgeColor(1, 1, 4));
  // Lineweight and visibility, and the rebuild of the neighbours' bits.
  d->setGridEdgeLineweight(3, 2, 8, 50);
  d->setGridEdgeVisibility(3, 2, 8, 1);
  EXPECT_EQ(50, d->gridEdgeLineweight(3, 1, 2));
  EXPECT_EQ(1, d->gridEdgeVisibility(3, 1, 2));
  d->cellAt(3, 1)->m_cellOverrideFlags = 0;
  d->rebuildVirtualEdgeFlags();
  EXPECT_EQ((1u << 11) | (1u << 15), d->cellAt(3, 1)->m_cellOverrideFlags);
  EXPECT_EQ(-2, d->gridEdgeLineweight(9, 9, 1));
  EXPECT_TRUE(d->gridEdgeColor(9, 9, 1).isByLayer());
  EXPECT_EQ(0, d->gridEdgeVisibility(-1, 0, 1));
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setEdgeOverride(0, 0, 3, 0, OdTableVariant()); }));

  // Clearing the cells' overrides leaves the table's.
  OdTableVariant height;
  height.setDouble(0.5);
  d->setTableOverride(21, height);
  table->clearTableStyleOverrides(2);
  EXPECT_NE(nullptr, d->tableOverride(21));
  EXPECT_EQ(0, d->cellAt(3, 2)->m_cellFlags);
  EXPECT_TRUE(d->cellAt(3, 2)->m_overrides.isEmpty());
  table->clearTableStyleOverrides(0);
  EXPECT_EQ(nullptr, d->tableOverride(21));
}

TEST_F(TableGrid, MergesTakeTheBorderOfTheirCorners)
{
  OdDbTablePtr table = makeTable(4, 3);
  OdDbTableImpl* d = implOf(table);
  const OdCmColor green = rgb(0, 200, 0);
  d->setGridEdgeColor(1, 0, 8, green);  // the left border of the range's head
  d->mergeGridCells(1, 2, 0, 1);
  EXPECT_EQ(2, d->gridMergedWidth(1, 0));
  EXPECT_EQ(2, d->gridMergedHeight(1, 0));
  for (auto cell : {std::make_pair(1, 1), std::make_pair(2, 0), std::make_pair(2, 1)})
    EXPECT_TRUE(d->isGridCellMerged(cell.first, cell.second));
  EXPECT_EQ(green, d->gridEdgeColor(2, 0, 8));
}

TEST_F(TableGrid, ColumnsGoInAndOutKeepingRangesWhole)
{
  {
    // An inner column inside a range widens it.
    OdDbTablePtr table = makeTable(2, 3);
    OdDbTableImpl* d = implOf(table);
    d->mergeGridCells(0, 0, 0, 2);
    d->insertGridColumns(1, 2.5, 1);
    EXPECT_EQ(4u, d->m_numColumns);
    EXPECT_EQ(4, d->gridMergedWidth(0, 0));
    EXPECT_TRUE(d->isGridCellMerged(0, 1));
    EXPECT_FALSE(d->isGridCellMerged(1, 1));
    EXPECT_EQ(2.5, d->m_columnWidths[1]);
    EXPECT_EQ(4u, table->numColumns());
  }
  {
    // At the start, a title of one merged cell stays one, with its text.
    OdDbTablePtr table = makeTable(3, 3);
    OdDbTableImpl* d = implOf(table);
    d->mergeGridCells(0, 0, 0, 2);
    d->setGridCellText(0, 0, OD_T("Parts"));
    d->insertGridColumns(0, 1.0, 1);
    EXPECT_EQ(4, d->gridMergedWidth(0, 0));
    EXPECT_FALSE(d->isGridCellMerged(0, 0));
    EXPECT_TRUE(d->isGridCellMerged(0, 1));
    EXPECT_EQ("Parts", narrow(d->gridTextString(0, 0)));
    d->insertGridColumns(4, 1.0, 2);  // at the end
    EXPECT_EQ(6, d->gridMergedWidth(0, 0));
    EXPECT_TRUE(d->isGridCellMerged(0, 5));
    EXPECT_EQ(eInvalidInput, codeOf([&] { d->insertGridColumns(7, 1.0, 1); }));
  }
  {
    // Deleting a range's head column hands the range to the next cell.
    OdDbTablePtr table = makeTable(3, 4);
    OdDbTableImpl* d = implOf(table);
    d->mergeGridCells(0, 1, 0, 2);
    d->setGridCellText(0, 0, OD_T("Head"));
    d->deleteGridColumns(0, 1);
    EXPECT_EQ(3u, d->m_numColumns);
    EXPECT_FALSE(d->isGridCellMerged(0, 0));
    EXPECT_EQ(2, d->gridMergedWidth(0, 0));
    EXPECT_EQ(2, d->gridMergedHeight(0, 0));
    EXPECT_EQ("Head", narrow(d->gridTextString(0, 0)));
    EXPECT_TRUE(d->isGridCellMerged(1, 1));
    EXPECT_EQ(eInvalidInput, codeOf([&] { d->deleteGridColumns(2, 1); }));  // the last column
    EXPECT_EQ(eInvalidInput, codeOf([&] { d->deleteGridRows(2, 1); }));     // the last row
    EXPECT_EQ(eInvalidInput, codeOf([&] { d->deleteGridColumns(0, 0); }));
  }
}

TEST_F(TableGrid, RowsGoInAndOutKeepingRangesWhole)
{
  OdDbTablePtr table = makeTable(3, 4);
  OdDbTableImpl* d = implOf(table);
  d->mergeGridCells(1, 2, 0, 1);
  d->mergeGridCells(1, 2, 2, 2);
  d->insertGridRows(2, 0.75, 1);
  EXPECT_EQ(4u, d->m_numRows);
  EXPECT_EQ(0.75, d->m_rowHeights[2]);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(d->isGridCellMerged(2, c)) << c;
  EXPECT_FALSE(d->isGridCellMerged(2, 3));
  EXPECT_EQ(3, d->gridMergedHeight(1, 0));
  EXPECT_EQ(3, d->gridMergedHeight(1, 2));
  EXPECT_EQ(4u, table->numRows());
  // Deleting the heads' row hands the ranges to the row below.
  d->setGridCellText(1, 0, OD_T("Kept"));
  d->deleteGridRows(1, 1);
  EXPECT_EQ(3u, d->m_numRows);
  EXPECT_FALSE(d->isGridCellMerged(1, 0));
  EXPECT_EQ(2, d->gridMergedHeight(1, 0));
  EXPECT_EQ(2, d->gridMergedWidth(1, 0));
  EXPECT_EQ(2, d->gridMergedHeight(1, 2));
  EXPECT_EQ("Kept", narrow(d->gridTextString(1, 0)));
  // Deleting a row inside the ranges shortens them.
  d->deleteGridRows(1, 1);
  EXPECT_EQ(1, d->gridMergedHeight(1, 0));
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->insertGridRows(3, 1.0, 1); }));
}

TEST_F(TableGrid, BlockCellsTakeTheirBlocksAttributeDefinitionsThatAreNotConstant)
{
  OdDbTablePtr table = makeTable(2, 2);
  OdDbDatabase* db = drawing->db();
  OdDbObjectId constantId, askedId;
  const OdDbObjectId blockId = tablePartBlock(db, constantId, askedId);
  OdDbTableImpl* d = implOf(table);
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setGridBlock(1, 0, blockId, true); }));  // a text cell
  d->setGridCellType(1, 0, OdDbTableCellRecord::kBlockCell);
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setGridBlock(1, 0, table->objectId(), true); }));  // no block
  d->setGridBlock(1, 0, blockId, false);
  EXPECT_EQ(blockId, d->gridBlockId(1, 0));
  EXPECT_FALSE(d->gridAutoFit(1, 0));
  ASSERT_EQ(1u, d->cellAt(1, 0)->m_attributes.size());
  EXPECT_EQ(1, d->cellAt(1, 0)->m_attributes[0].m_index);
  d->setGridAttributeText(1, 0, askedId, OD_T("M10"));
  OdString text;
  d->gridAttributeText(1, 0, askedId, text);
  EXPECT_EQ("M10", narrow(text));
  EXPECT_EQ(eInvalidInput, codeOf([&] { d->setGridAttributeText(1, 0, blockId, OD_T("x")); }));
  d->setGridBlockScale(1, 0, 2.5);
  EXPECT_EQ(2.5, d->gridBlockScale(1, 0));
  // Clearing the content makes a text cell again, its value kept.
  d->setGridCellValueText(1, 0, OD_T("kept"));
  d->clearGridCellContent(1, 0);
  EXPECT_EQ(OdDbTableCellRecord::kTextCell, d->gridCellType(1, 0));
  EXPECT_TRUE(d->cellAt(1, 0)->m_attributes.isEmpty());
  EXPECT_EQ("kept", narrow(d->gridTextString(1, 0)));

  // A grid without rows has no column to delete.
  OdDbTablePtr loose = OdDbTable::createObject();
  implOf(loose)->resizeGrid(0, 0);
  EXPECT_EQ(eInvalidIndex, codeOf([&] { implOf(loose)->deleteGridColumns(0, 1); }));
}

}  // namespace odDbTableGridTestFile
}  // namespace
