// The table layout: what each cell's content needs, rows and columns grown to fit, the
// fragments of a broken table, and the sample drawings' tables laid out again.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/fields/OdDbField.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/text/OdDbMText.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/tables/TableTestSupport.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableLayoutTestFile {

namespace
{
OdDbTableImpl* implOf(const OdDbTablePtr& table) { return static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get())); }

// A drawing with the default table style and a table in model space, open for write, every
// row a data row, margins 0.06 and text height 0.18 throughout, rows 1 high and columns 2 wide.
class TableLayout : public DbModuleTest
{
protected:
  OdDbTablePtr makeTable(OdUInt32 rows, OdUInt32 columns)
  {
    drawing = std::make_unique<RealDb>();
    OdDbTablePtr table = tableInModelSpace(drawing->db(), rows, columns).openObject(OdDbObject::kForWrite);
    for (OdUInt32 r = 0; r < rows; ++r) {
      table->setCellStyle(int(r), -1, OD_T("_DATA"));
      table->setTextHeight(int(r), -1, 0.18);
    }
    table->setTextHeight(-1, -1, 0.18);
    table->setHorzCellMargin(0.06);
    table->setVertCellMargin(0.06);
    table->setRowHeight(1.0);
    table->setColumnWidth(2.0);
    return table;
  }
  // A block of one line from (0, 0) to the corner, its base point at the origin.
  OdDbObjectId squareBlock(double side)
  {
    OdDbDatabase* db = drawing->db();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("SQUARE"));
    OdDbSymbolTablePtr blocks = db->getBlockTableId().openObject(OdDbObject::kForWrite);
    const OdDbObjectId blockId = blocks->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(side, side, 0));
    block->appendOdDbEntity(line.get());
    return blockId;
  }
  std::unique_ptr<RealDb> drawing;
};

using TableRealLayout = TableDwgLoadTest;
}  // namespace


// An empty cell asks for one line of its text height with its margins, turned with the text;
// a covered cell asks for nothing and keeps what its record held.
TEST_F(TableLayout, EmptyAndCoveredCellsAskForOneLineOrNothing)
{
  OdDbTablePtr table = makeTable(3, 3);
  OdTableCellLayout layout;
  OdDbTableImpl::measureTextCell(table.get(), 0, 0, 0, 0, layout);
  EXPECT_EQ(0, layout.isValid);
  EXPECT_NEAR(0.30, layout.width, 1e-12);
  EXPECT_NEAR(0.36, layout.height, 1e-12);
  table->setTextRotation(0, 0, 1);
  OdDbTableImpl::measureTextCell(table.get(), 0, 0, 0, 0, layout);
  EXPECT_NEAR(0.36, layout.width, 1e-12);
  EXPECT_NEAR(0.30, layout.height, 1e-12);

  table->setTextString(1, 1, OD_T("covered"));
  table->setTextString(1, 2, OD_T("head"));
  OdDbTableImpl::measureTextCell(table.get(), 1, 1, 2, 1, layout);
  ASSERT_EQ(1, layout.isValid);
  const OdDbEntity* kept = layout.entity.get();
  table->mergeCells(1, 2, 0, 1);
  OdDbTableImpl::measureTextCell(table.get(), 1, 1, 2, 1, layout);
  EXPECT_EQ(0, layout.isValid);
  EXPECT_EQ(0.0, layout.width);
  EXPECT_EQ(0.0, layout.height);
  EXPECT_EQ(kept, layout.entity.get());
}

// A text cell gets its multiline text, a line of its text height, wrapped into the cell's
// width, and hung from the point its alignment and turn give.
TEST_F(TableLayout, TextCellsHangFromTheirAlignmentInTheCell)
{
  OdDbTablePtr table = makeTable(2, 2);
  table->setTextString(0, 0, OD_T("Bolt"));
  struct Case
  {
    int alignment, rotation, flow;
    double x, y;
  };
  // W 2, H 1, margins 0.06.
  const Case cases[] = {
      {5, 0, 0, 1.0, -0.5},  {5, 0, 1, 1.0, 0.5},   {1, 0, 0, 0.06, -0.06}, {9, 0, 1, 1.94, 0.06},
      {1, 1, 0, 0.06, -0.94}, {3, 2, 1, 0.06, 0.06}, {7, 3, 0, 0.06, -0.06}, {9, 1, 1, 1.94, 0.94},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.alignment << " " << k.rotation << " " << k.flow);
    table->setAlignment(0, 0, k.alignment);
    table->setTextRotation(0, 0, k.rotation);
    table->setFlowDirection(k.flow);
    OdTableCellLayout layout;
    OdDbTableImpl::measureTextCell(table.get(), 0, 0, 2.0, 1.0, layout);
    ASSERT_EQ(1, layout.isValid);
    EXPECT_NEAR(k.x, layout.contentOffset.x, 1e-12);
    EXPECT_NEAR(k.y, layout.contentOffset.y, 1e-12);
    EXPECT_EQ(0.0, layout.contentOffset.z);
    OdDbMTextPtr text = OdDbMText::castFrom(layout.entity.get());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(k.alignment, int(text->attachment()));
    EXPECT_EQ("Bolt", std::string(text->contents() == OD_T("Bolt") ? "Bolt" : "other"));
  }
  // A field cell is measured by the field's text; the field stays where it is.
  OdDbFieldPtr field = OdDbField::createObject();
  field->setFieldCode(OD_T("a\\Pb"));
  OdDbDictionaryPtr named = drawing->db()->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId fieldId = named->setAt(OD_T("TABLE_TEST_FIELD"), field.get());
  named.release();
  field.release();
  table->setFieldId(1, 1, fieldId);
  OdTableCellLayout fieldCell;
  OdDbTableImpl::measureTextCell(table.get(), 1, 1, 2.0, 1.0, fieldCell);
  ASSERT_EQ(1, fieldCell.isValid);
  OdDbFieldPtr shown = fieldId.openObject();
  // Not evaluated: no value, the evaluated text of its code.
  EXPECT_TRUE(shown->valueText().isEmpty());
  EXPECT_TRUE(OdDbMText::castFrom(fieldCell.entity.get())->contents() == shown->fieldCode(OdDbField::kEvaluatedText));
  EXPECT_EQ(drawing->db()->getNamedObjectsDictionaryId(), shown->ownerId());
  shown.release();
  // An id that is not a field: the class error.
  table->setFieldId(1, 0, table->objectId());
  EXPECT_THROW(OdDbTableImpl::measureTextCell(table.get(), 1, 0, 2.0, 1.0, fieldCell), OdError);
  table->setTextRotation(0, 0, 0);
  OdTableCellLayout one, many;
  OdDbTableImpl::measureTextCell(table.get(), 0, 0, 2.0, 1.0, one);
  EXPECT_NEAR(0.18 + 0.12, one.height, 1e-9);
  EXPECT_NEAR(0.18 + 0.12, one.width, 1e-12);
  // A huge text of many lines.
  OdString huge;
  for (int i = 0; i < 2000; ++i) huge += OD_T("word\\P");
  table->setTextString(0, 0, huge);
  OdDbTableImpl::measureTextCell(table.get(), 0, 0, 2.0, 1.0, many);
  EXPECT_GT(many.height, 50 * 0.18);
  EXPECT_TRUE(std::isfinite(many.height));
}

// A block cell fitted to the cell takes the scale of the tighter side and asks for no room;
// at its own scale it asks for its extents with the margins; without a block it asks for 0.
TEST_F(TableLayout, BlockCellsScaleToTheCellOrAskForTheirExtents)
{
  OdDbTablePtr table = makeTable(2, 2);
  const OdDbObjectId blockId = squareBlock(2.0);
  table->setHorzCellMargin(0.0);
  table->setVertCellMargin(0.0);
  table->setBlockTableRecordId(0, 0, blockId, true);
  ASSERT_EQ(2, table->cellType(0, 0));
  table->setAlignment(0, 0, 5);
  OdTableCellLayout layout;
  OdDbTableImpl::measureBlockCell(table.get(), 0, 0, 3.0, 1.0, layout);
  ASSERT_EQ(1, layout.isValid);
  EXPECT_NEAR(0.5, layout.blockScale, 1e-12);
  EXPECT_EQ(0.0, layout.width);
  EXPECT_EQ(0.0, layout.height);
  EXPECT_NEAR(1.0, layout.contentOffset.x, 1e-12);  // (3 - 1) / 2 - 0
  EXPECT_NEAR(-1.0, layout.contentOffset.y, 1e-12); // -(1 + (1 - 1) / 2)
  ASSERT_FALSE(OdDbBlockReference::castFrom(layout.entity.get()).isNull());

  table->setAutoScale(0, 0, false);
  table->setBlockScale(0, 0, 1.5);
  table->setHorzCellMargin(0.1);
  table->setVertCellMargin(0.1);
  OdDbTableImpl::measureBlockCell(table.get(), 0, 0, 3.0, 1.0, layout);
  EXPECT_NEAR(1.5, layout.blockScale, 1e-12);
  EXPECT_NEAR(3.0 + 0.2, layout.width, 1e-12);
  EXPECT_NEAR(3.0 + 0.2, layout.height, 1e-12);

  // Fitted blocks of no height, and of no geometry: a finite scale, of the width or their own.
  table->setHorzCellMargin(0.0);
  table->setVertCellMargin(0.0);
  OdDbBlockTableRecordPtr flat = OdDbBlockTableRecord::createObject();
  flat->setName(OD_T("FLAT"));
  OdDbSymbolTablePtr blocks = drawing->db()->getBlockTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId flatId = blocks->add(flat.get());
  OdDbBlockTableRecordPtr empty = OdDbBlockTableRecord::createObject();
  empty->setName(OD_T("EMPTY"));
  const OdDbObjectId emptyId = blocks->add(empty.get());
  blocks.release();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(drawing->db());
  line->setEndPoint(OdGePoint3d(2, 0, 0));
  flat->appendOdDbEntity(line.get());
  flat.release();
  empty.release();
  table->setBlockTableRecordId(1, 0, flatId, true);
  OdDbTableImpl::measureBlockCell(table.get(), 1, 0, 3.0, 1.0, layout);
  EXPECT_NEAR(1.5, layout.blockScale, 1e-12);
  table->setBlockTableRecordId(1, 0, emptyId, true);
  OdDbTableImpl::measureBlockCell(table.get(), 1, 0, 3.0, 1.0, layout);
  EXPECT_EQ(1.0, layout.blockScale);

  OdTableCellLayout none;
  none.width = none.height = 7.0;
  OdDbTableImpl::measureBlockCell(table.get(), 1, 1, 3.0, 1.0, none);
  EXPECT_EQ(0.0, none.width);
  EXPECT_EQ(0.0, none.height);
  EXPECT_EQ(0, none.isValid);
}

// The least sizes: the largest need of the column's or row's cells and at least one line of
// the row's text height; an index past the last gives the table's line.
TEST_F(TableLayout, MinimumSizesTakeTheLargestNeed)
{
  OdDbTablePtr table = makeTable(3, 2);
  EXPECT_NEAR(0.18 * 4 / 3 + 0.12, table->minimumRowHeight(3), 1e-12);
  EXPECT_NEAR(0.18 + 0.12, table->minimumColumnWidth(2), 1e-12);
  EXPECT_NEAR(0.18 * 4 / 3 + 0.12, table->minimumRowHeight(0), 1e-12);
  table->setTextHeight(1, -1, 0.5);
  table->setTextHeight(1, 0, 0.5);
  EXPECT_NEAR(0.5 + 0.12, table->minimumColumnWidth(0), 1e-12);
  OdString lines = OD_T("a\\Pb\\Pc");
  table->setTextString(2, 1, lines);
  EXPECT_GT(table->minimumRowHeight(2), 3 * 0.18 + 0.12 - 1e-9);
  // Cells of several contents measure nothing but the row's line still counts.
  table->setTextString(0, 1, OD_T("one"));
  table->createContent(0, 1, -1);
  table->setBlockTableRecordId(0, 1, squareBlock(1.0), false);
  EXPECT_GE(table->minimumColumnWidth(1), 0.12 + 0.18 - 1e-12);
}

// Rows then columns grow to what their cells need, a merged cell's shortfall spread evenly;
// cells of several contents and covered cells never count; sizes that fit stay.
TEST_F(TableLayout, RowsAndColumnsGrowToTheirCellsNeeds)
{
  OdDbTablePtr table = makeTable(4, 3);
  OdTableLayoutGrid grid;
  OdDbTableImpl::measureCells(table.get(), grid);
  ASSERT_EQ(4u, grid.size());
  ASSERT_EQ(3u, grid[0].size());
  EXPECT_FALSE(OdDbTableImpl::fitRowsAndColumns(table.get(), grid));
  for (OdUInt32 r = 0; r < 4; ++r) EXPECT_EQ(1.0, table->rowHeight(r));

  table->mergeCells(1, 2, 1, 2);
  grid.clear();
  OdDbTableImpl::measureCells(table.get(), grid);
  grid[0][0].height = 3.0;
  grid[1][1].height = 3.0;  // the merged head over rows 1 and 2
  grid[1][1].width = 5.0;   // over columns 1 and 2
  grid[2][2].height = 50.0; // covered: never counts
  grid[3][0].width = 2.5;
  EXPECT_TRUE(OdDbTableImpl::fitRowsAndColumns(table.get(), grid));
  EXPECT_NEAR(3.0, table->rowHeight(0), 1e-12);
  EXPECT_NEAR(1.5, table->rowHeight(1), 1e-12);
  EXPECT_NEAR(1.5, table->rowHeight(2), 1e-12);
  EXPECT_NEAR(1.0, table->rowHeight(3), 1e-12);
  EXPECT_NEAR(2.5, table->columnWidth(0), 1e-12);
  EXPECT_NEAR(2.5, table->columnWidth(1), 1e-12);
  EXPECT_NEAR(2.5, table->columnWidth(2), 1e-12);

  // The whole sequence: a row lower than one line grows, and the records are measured anew
  // for the grown sizes.
  table->setRowHeight(3, 0.1);
  table->setTextString(3, 0, OD_T("grown"));
  table->setAlignment(3, 0, 5);
  OdDbTableImpl::layoutCells(table.get(), grid);
  // (the empty cells beside it ask for 0.18 x 4 / 3 + 0.12)
  EXPECT_NEAR(0.36, table->rowHeight(3), 1e-9);
  EXPECT_NEAR(-0.18, grid[3][0].contentOffset.y, 1e-9);
  // Zero rows of records after an emptied grid are refilled to the table's size.
  grid.clear();
  OdDbTableImpl::measureCells(table.get(), grid);
  EXPECT_EQ(4u, grid.size());
}

namespace
{
struct Fragment
{
  int start, end;
  double x, y;
};

std::vector<Fragment> fragmentsOf(const OdDbTablePtr& table)
{
  OdDbTableImpl::computeFragments(table.get());
  std::vector<Fragment> out;
  for (const OdDbTableBreakRowRange& range : implOf(table)->m_breakData.m_rowRanges)
    out.push_back({range.m_startRow, range.m_endRow, range.m_position.x, range.m_position.y});
  return out;
}

void setHeights(const OdDbTablePtr& table, std::initializer_list<double> heights)
{
  OdArray<OdDbTableBreakHeight>& list = implOf(table)->m_breakData.m_heights;
  list.clear();
  for (double h : heights) {
    OdDbTableBreakHeight item;
    item.m_height = h;
    list.append(item);
  }
}
}  // namespace

// Fragments no taller than the break height, placed by the break flow, with label rows
// repeated, merged rows kept together, and each fragment's own height when asked.
TEST_F(TableLayout, BreaksCutTheRowsIntoFragments)
{
  OdDbTablePtr table = makeTable(10, 10);
  table->setRowHeight(3.0);
  OdDbTableBreakData& data = implOf(table)->m_breakData;
  // Breaks off: nothing changes.
  data.m_rowRanges.clear();
  EXPECT_TRUE(fragmentsOf(table).empty());

  data.m_breakFlags = 1;
  data.m_flowDirection = 1;
  data.m_spacing = 0.99;
  setHeights(table, {10.0});
  std::vector<Fragment> f = fragmentsOf(table);
  ASSERT_EQ(4u, f.size());
  const int ends[4][2] = {{0, 2}, {3, 5}, {6, 8}, {9, 9}};
  const double xs[4] = {0.0, 20.99, 41.98, 62.97};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ends[i][0], f[i].start);
    EXPECT_EQ(ends[i][1], f[i].end);
    EXPECT_NEAR(xs[i], f[i].x, 1e-9);
  }
  // Flow 4 to the left; flow 2 below, by the drawn height of the fragment before plus the gap.
  data.m_flowDirection = 4;
  EXPECT_NEAR(-20.99, fragmentsOf(table)[1].x, 1e-9);
  data.m_flowDirection = 2;
  f = fragmentsOf(table);
  EXPECT_NEAR(-(9.0 + 0.99), f[1].y, 1e-9);
  EXPECT_NEAR(-2 * (9.0 + 0.99), f[2].y, 1e-9);
  data.m_flowDirection = 7;
  EXPECT_NEAR(0.0, fragmentsOf(table)[3].x, 1e-12);

  // Merged rows 4-6 land in one fragment even when it gets taller than the break height.
  data.m_flowDirection = 1;
  table->mergeCells(4, 6, 2, 3);
  f = fragmentsOf(table);
  ASSERT_EQ(4u, f.size());
  EXPECT_EQ(3, f[1].start);
  EXPECT_EQ(3, f[1].end);
  EXPECT_EQ(4, f[2].start);
  EXPECT_EQ(6, f[2].end);
  table->unmergeCells(4, 6, 2, 3);

  // Each fragment's own height: the second may be 20, later ones fall back to the first.
  data.m_breakFlags = 1 | 16;
  setHeights(table, {10.0, 20.0});
  f = fragmentsOf(table);
  ASSERT_EQ(3u, f.size());
  EXPECT_EQ(3, f[1].start);
  EXPECT_EQ(8, f[1].end);
  EXPECT_EQ(9, f[2].start);

  // No heights: every run of rows is a fragment; the first row never starts a new one.
  setHeights(table, {});
  data.m_breakFlags = 1;
  f = fragmentsOf(table);
  ASSERT_EQ(10u, f.size());
  EXPECT_EQ(0, f[0].start);
  EXPECT_EQ(0, f[0].end);

  // One row: one fragment of it.
  OdDbTablePtr single = makeTable(1, 2);
  implOf(single)->m_breakData.m_breakFlags = 1;
  setHeights(single, {0.5});
  f = fragmentsOf(single);
  ASSERT_EQ(1u, f.size());
  EXPECT_EQ(0, f[0].start);
  EXPECT_EQ(0, f[0].end);
}

// A title row repeated at the top: its height counts in every fragment, the first overflow
// after it is let pass once; a header under it repeats too, and the bottom labels likewise.
TEST_F(TableLayout, LabelRowsRepeatInEveryFragment)
{
  OdDbTablePtr table = makeTable(10, 2);
  table->setRowHeight(3.0);
  table->setCellStyle(0, -1, OD_T("_TITLE"));
  table->setRowHeight(0, 1.0);
  OdDbTableBreakData& data = implOf(table)->m_breakData;
  data.m_breakFlags = 1;
  setHeights(table, {10.0});
  int top = -1, bottom = -1;
  OdDbTableImpl::labelRowCounts(table.get(), top, bottom);
  EXPECT_EQ(0, top);  // not asked for
  data.m_breakFlags = 1 | 2;
  OdDbTableImpl::labelRowCounts(table.get(), top, bottom);
  EXPECT_EQ(1, top);
  EXPECT_EQ(0, bottom);
  std::vector<Fragment> f = fragmentsOf(table);
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(1, f[0].start);
  EXPECT_EQ(4, f[0].end);  // rows 1-3 fill 10 exactly, row 4 is let pass
  EXPECT_EQ(5, f[1].start);
  EXPECT_EQ(7, f[1].end);  // 1 + 3 + 3 + 3 = 10

  table->setCellStyle(1, -1, OD_T("_HEADER"));
  table->setCellStyle(8, -1, OD_T("_HEADER"));
  table->setCellStyle(9, -1, OD_T("_HEADER"));
  data.m_breakFlags = 1 | 2 | 4;
  OdDbTableImpl::labelRowCounts(table.get(), top, bottom);
  EXPECT_EQ(2, top);
  EXPECT_EQ(2, bottom);
  int first = 0, end = 0;
  EXPECT_NEAR(1.0 + 3.0 + 3.0 + 3.0, OdDbTableImpl::labelRowsHeight(table.get(), first, end), 1e-12);
  EXPECT_EQ(2, first);
  EXPECT_EQ(8, end);
  f = fragmentsOf(table);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(2, f.front().start);
  EXPECT_EQ(7, f.back().end);

  // A table of one label row: it is a label of one end only.
  OdDbTablePtr one = makeTable(1, 1);
  one->setCellStyle(0, -1, OD_T("_TITLE"));
  implOf(one)->m_breakData.m_breakFlags = 1 | 2 | 4;
  OdDbTableImpl::labelRowCounts(one.get(), top, bottom);
  EXPECT_EQ(1, top);
  EXPECT_EQ(0, bottom);
}

// The run kept with a row follows merges that start inside it.
TEST_F(TableLayout, RunsOfRowsFollowChainedMerges)
{
  OdDbTablePtr table = makeTable(8, 3);
  table->mergeCells(1, 3, 0, 0);
  table->mergeCells(3, 5, 1, 1);
  EXPECT_EQ(0, OdDbTableImpl::lastRowKeptWith(table.get(), 0));
  EXPECT_EQ(5, OdDbTableImpl::lastRowKeptWith(table.get(), 1));
  EXPECT_EQ(6, OdDbTableImpl::lastRowKeptWith(table.get(), 6));
  EXPECT_NEAR(3.0, OdDbTableImpl::rowsHeight(table.get(), 1, 3), 1e-12);
  EXPECT_EQ(0.0, OdDbTableImpl::rowsHeight(table.get(), 3, 2));
}

namespace
{
// Lays the table out and checks that it needed no growth: every row is exactly as high as
// its cells ask (texts of one line, whose measured height is their text height, and the
// line of each row's text height with the margins, th x 4 / 3 + 2 m), every column at
// least as wide. The tolerance 1e-9 is for the sums of a few doubles near 10.
void expectLaidOutAsFiled(const OdDbTablePtr& table, std::size_t rows)
{
  ASSERT_EQ(rows, table->numRows());
  std::vector<double> heights, widths;
  for (OdUInt32 r = 0; r < table->numRows(); ++r) heights.push_back(table->rowHeight(r));
  for (OdUInt32 c = 0; c < table->numColumns(); ++c) widths.push_back(table->columnWidth(c));
  for (OdUInt32 r = 0; r < table->numRows(); ++r) EXPECT_NEAR(heights[r], table->minimumRowHeight(r), 1e-9) << r;
  for (OdUInt32 c = 0; c < table->numColumns(); ++c) EXPECT_LE(table->minimumColumnWidth(c), widths[c]) << c;
  EXPECT_NEAR(table->height(), table->minimumTableHeight(), 1e-9);
  EXPECT_LE(table->minimumTableWidth(), table->width());
  OdTableLayoutGrid grid;
  OdDbTableImpl::measureCells(table.get(), grid);
  EXPECT_FALSE(OdDbTableImpl::fitRowsAndColumns(table.get(), grid));
  EXPECT_EQ(1, grid[0][0].isValid);
  for (OdUInt32 r = 0; r < table->numRows(); ++r) EXPECT_EQ(heights[r], table->rowHeight(r));
  for (OdUInt32 c = 0; c < table->numColumns(); ++c) EXPECT_EQ(widths[c], table->columnWidth(c));
}
}  // namespace

// The samples' tables are laid out as the files hold them: the 2010 table 4F2 and the R13
// file's table 4F2 with the content its round-trip copy 1059 gives back,
// each with margins of 1.5, a title row of 11 (the line of its text height 6: 6 x 4 / 3 + 3)
// and rows of 9 (4.5 x 4 / 3 + 3). The R13 file's table geometry 105A holds no cell sizes (all 0) to match.
TEST_F(TableRealLayout, TheSampleTablesSizesAreWhatTheirCellsNeed)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r2010/example_2010.dwg"))));
  OdDbTablePtr table =
      OdDbTable::castFrom(drawing->db()->idFromHandle(OdDbHandle(0x4F2)).openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(11.0, table->rowHeight(0));
  expectLaidOutAsFiled(table, 20);
  table.release();

  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r13/example_r13.dwg"))));
  table = OdDbTable::castFrom(drawing->db()->idFromHandle(OdDbHandle(0x4F2)).openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ("test", std::string(table->textString(0, 0) == OD_T("test") ? "test" : "other"));
  EXPECT_EQ(11.0, table->rowHeight(0));
  expectLaidOutAsFiled(table, 20);
}

namespace
{
// Makes the cell's edge a double line of the spacing.
void setDouble(const OdDbTablePtr& table, int row, int column, int gridEdge, double spacing)
{
  OdCellGridFormat f;
  f.m_lineStyle = 2;
  f.m_doubleLineSpacing = spacing;
  OdDbTableImpl* impl = implOf(table);
  impl->content()->setGridFormat(row, column, gridEdge, f, OdCellGridFormat::kLineStyle | OdCellGridFormat::kDoubleLineSpacing);
  impl->contentChanged();
}

struct Ends
{
  OdGePoint3d a, b, c, d;
};

// The double line of the edge fitted from the single line start -> end.
Ends fitted(const OdDbTablePtr& table, int row, int column, int edge, const OdGePoint3d& start, const OdGePoint3d& end)
{
  Ends e{start, end, start, end};
  odDbTableDoubleGridLine(table.get(), row, column, edge, OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), e.a, e.b, e.c, e.d);
  return e;
}

void expectAt(const OdGePoint3d& p, double x, double y)
{
  EXPECT_NEAR(x, p.x, 1e-12);
  EXPECT_NEAR(y, p.y, 1e-12);
}
}  // namespace

// Double lines lie half their spacing to either side of the edge, their ends fitted to the
// double edges they meet; single lines give way to the double edges at their ends.
TEST_F(TableLayout, DoubleGridLinesCloseWhereTheyMeet)
{
  OdDbTablePtr table = makeTable(3, 3);
  // Rows go down (-y), columns along +x; cell (r, c) spans x 2c..2c+2.
  setDouble(table, 0, 0, 1, 0.04);
  Ends e = fitted(table, 0, 0, 1, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  expectAt(e.a, 0, 0.02);
  expectAt(e.b, 2, 0.02);
  expectAt(e.c, 0, -0.02);
  expectAt(e.d, 2, -0.02);

  setDouble(table, 0, 0, 8, 0.06);
  setDouble(table, 1, 0, 1, 0.04);
  e = fitted(table, 1, 0, 1, OdGePoint3d(0, -1, 0), OdGePoint3d(2, -1, 0));
  expectAt(e.a, 0.03, -0.98);
  expectAt(e.c, -0.03, -1.02);
  expectAt(e.b, 2, -0.98);

  // The left edge of a cell in column 2 among single edges: the lower ends move on.
  setDouble(table, 1, 2, 8, 0.1);
  e = fitted(table, 1, 2, 8, OdGePoint3d(4, -1, 0), OdGePoint3d(4, -2, 0));
  expectAt(e.a, 3.95, -1);
  expectAt(e.c, 4.05, -1);
  expectAt(e.b, 3.95, -2.05);
  expectAt(e.d, 4.05, -2.05);

  // Right and bottom edges with double neighbours.
  setDouble(table, 2, 2, 32, 0.2);
  setDouble(table, 2, 2, 1, 0.2);
  e = fitted(table, 2, 2, 32, OdGePoint3d(6, -2, 0), OdGePoint3d(6, -3, 0));
  expectAt(e.a, 6.1, -1.9);
  expectAt(e.c, 5.9, -2.1);
  expectAt(e.b, 6.1, -3);
  setDouble(table, 2, 2, 4, 0.2);
  e = fitted(table, 2, 2, 4, OdGePoint3d(4, -3, 0), OdGePoint3d(6, -3, 0));
  expectAt(e.a, 4, -2.9);
  expectAt(e.b, 5.9, -2.9);
  expectAt(e.d, 6.1, -3.1);

  // Another edge moves nothing.
  e = fitted(table, 2, 2, 2, OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
  expectAt(e.a, 1, 1);
  expectAt(e.d, 2, 2);

  // A single top line of (1, 0) gives way to the double left edge above it.
  OdGePoint3d p(0, -1, 0), q(2, -1, 0);
  odDbTableSingleGridLineEnds(table.get(), 1, 0, 1, OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), p, q);
  expectAt(p, 0.03, -1);
  expectAt(q, 2, -1);
  // A single right line of (2, 2) under its double top and above its double bottom.
  p.set(6, -2, 0);
  q.set(6, -3, 0);
  odDbTableSingleGridLineEnds(table.get(), 2, 2, 32, OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), p, q);
  expectAt(p, 6, -2.1);
  expectAt(q, 6, -2.9);
  // A cell outside the grid: the getters' error.
  EXPECT_THROW(fitted(table, 5, 0, 1, OdGePoint3d(), OdGePoint3d()), OdError);
}

// The older edge mask reaches the grid edges (2 is the right edge), and an invisible edge
// draws on the layer given in colour 8 with lineweight 0.
TEST_F(TableLayout, GridTraitsFollowTheEdgeAndItsVisibility)
{
  OdDbTablePtr table = makeTable(2, 2);
  OdCmColor red;
  red.setRGB(255, 0, 0);
  table->setGridColor(0, 1, 2, red);
  EXPECT_TRUE(table->cellGridColor(0, 1, 32) == red);
  EXPECT_TRUE(table->gridColor(0, 1, 2) == red);
  EXPECT_FALSE(table->gridColor(0, 1, 1) == red);
  table->setGridLineWeight(0, 1, 4 | 8, 50);
  EXPECT_EQ(50, table->cellGridLineWeight(0, 1, 4));
  EXPECT_EQ(50, table->gridLineWeight(0, 1, 8));
  EXPECT_THROW(table->gridColor(9, 0, 1), OdError);
  // A shared edge: the bottom of (0, 1) is the top of (1, 1) while that has none of its own.
  EXPECT_EQ(50, table->cellGridLineWeight(1, 1, 1));
  table->setCellGridLineWeight(1, 1, 1, 35);
  EXPECT_EQ(35, table->cellGridLineWeight(1, 1, 1));
  EXPECT_EQ(50, table->cellGridLineWeight(0, 1, 4));
  // The left of (0, 1) is the right of (0, 0).
  EXPECT_EQ(50, table->gridLineWeight(0, 0, 2));
  // The borders travel with the 2010 record.
  OdDbTablePtr back = OdDbTable::createObject();
  ASSERT_EQ(eOk, readFileBitsInto(table.get(), back.get(), 29));
  EXPECT_TRUE(back->gridColor(0, 1, 2) == red);
  EXPECT_EQ(35, back->cellGridLineWeight(1, 1, 1));

  OdDbDatabase* db = drawing->db();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OD_T("INVISIBLE"));
  OdDbSymbolTablePtr layers = db->getLayerTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId layerId = layers->add(layer.get());
  layer.release();
  layers.release();

  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  const OdDbObjectId before = line->layerId();
  odDbTableApplyGridTraits(table.get(), 0, 1, 32, layerId, line.get());
  EXPECT_EQ(before, line->layerId());
  EXPECT_TRUE(line->color() == red);
  table->setGridVisibility(0, 1, 2, 1);
  EXPECT_EQ(1, table->gridVisibility(0, 1, 2));
  table->setCellGridLineWeight(0, 1, 32, 30);
  odDbTableApplyGridTraits(table.get(), 0, 1, 32, layerId, line.get());
  EXPECT_EQ(layerId, line->layerId());
  EXPECT_EQ(8, line->colorIndex());
  EXPECT_EQ(0, line->lineWeight());

  // A hidden layer is refused and the layer kept.
  OdDbLayerTableRecordPtr hidden = OdDbLayerTableRecord::createObject();
  hidden->setName(OD_T("HIDDEN"));
  hidden->setIsHidden(true);
  layers = db->getLayerTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId hiddenId = layers->add(hidden.get());
  hidden.release();
  layers.release();
  odDbTableApplyGridTraits(table.get(), 0, 1, 32, hiddenId, line.get());
  EXPECT_EQ(layerId, line->layerId());
  EXPECT_EQ(8, line->colorIndex());
}

// A long chain of merges that each start inside the one before binds every row into one run;
// the run is found in one pass over the rows (the table has 2001 rows).
TEST_F(TableLayout, AChainOfMergesKeepsALongTableInOneFragment)
{
  const int rows = 2001;
  OdDbTablePtr table = makeTable(rows, 2);
  for (int i = 0; 2 * i + 2 < rows; ++i) table->mergeCells(2 * i, 2 * i + 2, i % 2, i % 2);
  EXPECT_EQ(rows - 1, OdDbTableImpl::lastRowKeptWith(table.get(), 0));
  EXPECT_EQ(1, OdDbTableImpl::lastRowKeptWith(table.get(), 1));  // no merge starts there
  EXPECT_EQ(rows - 1, OdDbTableImpl::lastRowKeptWith(table.get(), 2));
  OdDbTableBreakData& data = implOf(table)->m_breakData;
  data.m_breakFlags = 1;
  setHeights(table, {10.0});
  const std::vector<Fragment> f = fragmentsOf(table);
  ASSERT_EQ(1u, f.size());
  EXPECT_EQ(0, f[0].start);
  EXPECT_EQ(rows - 1, f[0].end);
  OdTableLayoutGrid grid;
  OdDbTableImpl::measureCells(table.get(), grid);
  EXPECT_EQ(0, grid[1][0].isValid);
  EXPECT_EQ(0.0, grid[1][0].height);  // covered
}

}  // namespace odDbTableLayoutTestFile
}  // namespace
