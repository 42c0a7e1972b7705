// The table entity: its grid, merges, DWG filing of the grid and content layouts, DXF filing,
// damaged counts, and the sample drawings' tables through DWG and DXF saves of their own
// release, 2004 and 2000, read back by the kit and by ezdxf.
#include <cstdio>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <algorithm>
#include <cmath>
#include <vector>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbMText.h"
#include "database/datatable/OdDbDataTable.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/table/OdDbRecomposeData.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/database/tables/TableTestBlocks.h"
#include "tests/database/tables/TableTestSupport.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableTestFile {

namespace
{
OdDbTableImpl* implOf(const OdDbTablePtr& table) { return static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get())); }

std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) {
    const OdChar c = text[i];
    out += c < 0x80 ? char(c) : '?';
  }
  return out;
}

// A table of three rows and two columns with a merged title, texts, sizes and overrides.
OdDbTablePtr sampleTable()
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(3, 2);
  table->mergeCells(0, 0, 0, 1);
  table->setTextString(0, 0, OD_T("Parts"));
  table->setTextString(1, 0, OD_T("Bolt"));
  table->setTextString(2, 1, OD_T("M8 x 40"));
  table->setRowHeight(0, 1.5);
  table->setColumnWidth(1, 4.25);
  OdDbTableImpl* impl = implOf(table);
  OdTableVariant height;
  height.setDouble(0.3);
  impl->setTableOverride(21, height);
  OdTableVariant hidden;
  hidden.setBool(false);
  impl->setTableOverride(117, hidden);
  OdTableVariant alignment;
  alignment.setInt16(5);
  impl->cellAt(1, 0)->setCellOverride(130, alignment);
  impl->rebuildOverrideFlags();
  return table;
}

void expectSameGrid(const OdDbTablePtr& a, const OdDbTablePtr& b)
{
  ASSERT_EQ(a->numRows(), b->numRows());
  ASSERT_EQ(a->numColumns(), b->numColumns());
  for (OdUInt32 r = 0; r < a->numRows(); ++r) {
    EXPECT_EQ(a->rowHeight(r), b->rowHeight(r)) << r;
    for (OdUInt32 c = 0; c < a->numColumns(); ++c) {
      EXPECT_EQ(narrow(a->textString(r, c)), narrow(b->textString(r, c))) << r << " " << c;
      EXPECT_EQ(a->isMergedCell(r, c), b->isMergedCell(r, c)) << r << " " << c;
    }
  }
  for (OdUInt32 c = 0; c < a->numColumns(); ++c) EXPECT_EQ(a->columnWidth(c), b->columnWidth(c)) << c;
}

OdDbTablePtr dwgRoundTrip(const OdDbTablePtr& table, int version, OdResult& read)
{
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
  table->writeDwgFields(filer.get());
  filer->rewind();
  OdDbTablePtr back = OdDbTable::createObject();
  read = back->readDwgFields(filer.get());
  return back;
}

OdDbTablePtr dxfRoundTrip(const OdDbTablePtr& table, int version, OdResult& read, std::string* text = nullptr)
{
  TestFiling out = makeAsciiFiling(version);
  table->writeDxfFields(out.filer.get());
  out.filer->writeString(0, OD_T("EOF"));
  if (text) *text = withoutCr(out.bytes());
  TestFiling in = asciiReading(out.bytes(), version);
  OdDbTablePtr back = OdDbTable::createObject();
  read = back->readDxfFields(in.filer.get());
  return back;
}
}  // namespace

TEST(Table, NewTableIsOneTextCell)
{
  OdDbTablePtr table = OdDbTable::createObject();
  EXPECT_EQ(1u, table->numRows());
  EXPECT_EQ(1u, table->numColumns());
  EXPECT_EQ(OdGeVector3d::kXAxis, table->direction());
  EXPECT_EQ(0.99, implOf(table)->m_breakData.m_spacing);
  EXPECT_EQ(nullptr, implOf(table)->cellAt(1, 0));
  EXPECT_EQ(0.0, table->rowHeight(1));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { table->setRowHeight(1, 2.0); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setSize(0, 3); }));
}

TEST(Table, TableWideSizesScaleEveryColumnAndRowAndCountsKeepTheCells)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(2, 3);
  for (OdUInt32 c = 0; c < 3; ++c) table->setColumnWidth(c, double(c + 1));
  table->setWidth(30.0);
  EXPECT_EQ(5.0, table->columnWidth(0));
  EXPECT_EQ(15.0, table->columnWidth(2));
  EXPECT_EQ(30.0, table->width());
  table->setRowHeight(2.0);
  EXPECT_EQ(4.0, table->height());
  table->setHeight(1.0);
  EXPECT_EQ(0.5, table->rowHeight(1));
  for (double bad : {0.0, -1.0}) {
    EXPECT_THROW(table->setWidth(bad), OdError);
    EXPECT_THROW(table->setColumnWidth(bad), OdError);
    EXPECT_THROW(table->setRowHeight(bad), OdError);
  }
  EXPECT_EQ(30.0, table->width());
  table->setDirection(OdGeVector3d(0.0, 2.0, 0.0));
  EXPECT_EQ(OdGeVector3d(0.0, 1.0, 0.0), table->direction());
  // Counts keep the cells that stay; a merge that no longer fits is undone.
  table->setTextString(1, 0, OD_T("Bolt"));
  table->mergeCells(0, 0, 1, 2);
  table->setNumColumns(2);
  EXPECT_EQ(2u, table->numColumns());
  EXPECT_FALSE(table->isMergedCell(0, 1));
  EXPECT_EQ("Bolt", narrow(table->textString(1, 0)));
  table->setNumRows(4);
  EXPECT_EQ(4u, table->numRows());
  EXPECT_EQ(0.0, table->rowHeight(3));
  EXPECT_EQ("Bolt", narrow(table->textString(1, 0)));
  EXPECT_THROW(table->setNumRows(0), OdError);
  EXPECT_THROW(table->setNumColumns(0), OdError);
}

TEST(Table, MergedRangesMustFitAndNotMeet)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(4, 4);
  table->mergeCells(1, 2, 1, 2);
  OdUInt32 minRow = 9, maxRow = 9, minColumn = 9, maxColumn = 9;
  EXPECT_TRUE(table->isMergedCell(2, 2, &minRow, &maxRow, &minColumn, &maxColumn));
  EXPECT_EQ((std::vector<OdUInt32>{1, 2, 1, 2}), (std::vector<OdUInt32>{minRow, maxRow, minColumn, maxColumn}));
  EXPECT_FALSE(table->isMergedCell(3, 2));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->mergeCells(2, 3, 2, 3); }));  // meets the first
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->mergeCells(0, 4, 0, 0); }));  // passes the grid
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->mergeCells(1, 0, 0, 0); }));  // upside down
}

TEST(Table, GridKeepsItsCellsInEveryFormAndRelease)
{
  const OdDbTablePtr table = sampleTable();
  for (int version : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdResult read = eOk;
    const OdDbTablePtr dwg = dwgRoundTrip(table, version, read);
    EXPECT_EQ(eOk, read);
    expectSameGrid(table, dwg);
    const OdDbTablePtr dxf = dxfRoundTrip(table, version, read);
    EXPECT_EQ(eOk, read);
    expectSameGrid(table, dxf);
    // The overrides travel with the grid.
    const OdDbTablePtr withOverrides = version > 27 ? dxf : dwg;
    const OdTableVariant* height = implOf(withOverrides)->tableOverride(21);
    ASSERT_NE(nullptr, height);
    EXPECT_EQ(0.3, height->getDouble());
    const OdTableVariant* visible = implOf(withOverrides)->tableOverride(117);
    ASSERT_NE(nullptr, visible);
    EXPECT_FALSE(visible->getBool());
    const OdTableVariant* alignment = implOf(withOverrides)->cellAt(1, 0)->cellOverride(130);
    ASSERT_NE(nullptr, alignment);
    EXPECT_EQ(5, alignment->getInt16());
  }
}

TEST(Table, LongTextGoesToOlderDxfInChunks)
{
  OdDbTablePtr table = OdDbTable::createObject();
  const OdString text(OdChar('x'), 300);
  table->setTextString(0, 0, text);
  OdResult read = eOk;
  std::string written;
  const OdDbTablePtr back = dxfRoundTrip(table, 25, read, &written);
  EXPECT_EQ(eOk, read);
  EXPECT_NE(std::string::npos, written.find("  3\nxxxx"));
  EXPECT_EQ(text, back->textString(0, 0));
  // 2007 on: the value itself.
  dxfRoundTrip(table, 27, read, &written);
  EXPECT_NE(std::string::npos, written.find("CELL_VALUE"));
}

TEST(Table, ContentFromAFileIsKeptThroughTheTablesOwnEditsAndMadeAnewFromAGridRead)
{
  const OdDbTablePtr table = sampleTable();
  OdResult read = eOk;
  OdDbTablePtr back = dwgRoundTrip(table, 29, read);
  ASSERT_EQ(eOk, read);
  EXPECT_TRUE(implOf(back)->m_contentCurrent);
  back->setToolTip(1, 0, OD_T("kept"));
  back->setTextString(2, 0, OD_T("Nut"));
  OdDbTablePtr again = dwgRoundTrip(back, 29, read);
  ASSERT_EQ(eOk, read);
  EXPECT_EQ(OdString(OD_T("kept")), again->toolTip(1, 0));
  EXPECT_EQ(OdString(OD_T("Nut")), again->textString(2, 0));
  expectSameGrid(back, again);
  // The grid of the older forms carries no tool tips: read from DXF the content is made from
  // the grid again.
  const OdDbTablePtr dxf = dxfRoundTrip(back, 29, read);
  ASSERT_EQ(eOk, read);
  EXPECT_EQ(OdString(), dxf->toolTip(1, 0));
  expectSameGrid(back, dxf);
}

namespace
{
std::vector<int> rangeOf(const OdDbTablePtr& table, OdUInt32 row, OdUInt32 column)
{
  OdUInt32 top = 0, bottom = 0, left = 0, right = 0;
  if (!table->isMergedCell(row, column, &top, &bottom, &left, &right)) return {};
  return {int(top), int(bottom), int(left), int(right)};
}
}  // namespace

// Inserted rows move the ranges that start at or after them and grow the range that starts
// just above; deleted rows shrink the ranges across them and take those left empty. The
// cell records of the older files, with their overrides, move with their cells.
TEST(Table, InsertedAndDeletedRowsAndColumnsKeepMergesSizesAndOverridesInStep)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(8, 6);
  table->mergeCells(2, 4, 0, 1);  // starts just above the insertion: grows
  table->mergeCells(1, 4, 2, 3);  // starts further up: stays
  table->mergeCells(3, 5, 4, 5);  // starts at the insertion: moves down
  table->setTextString(6, 0, OD_T("below"));
  OdDbTableImpl* impl = implOf(table);
  OdTableVariant alignment;
  alignment.setInt16(7);
  impl->cellAt(6, 0)->setCellOverride(130, alignment);
  impl->rebuildOverrideFlags();
  EXPECT_EQ(3, table->insertRows(3, 0.5, 2));
  EXPECT_EQ(10u, table->numRows());
  EXPECT_EQ((std::vector<int>{2, 6, 0, 1}), rangeOf(table, 2, 0));
  EXPECT_EQ((std::vector<int>{1, 4, 2, 3}), rangeOf(table, 1, 2));
  EXPECT_EQ((std::vector<int>{5, 7, 4, 5}), rangeOf(table, 5, 4));
  EXPECT_EQ(0.5, table->rowHeight(4));
  EXPECT_EQ("below", narrow(table->textString(8, 0)));
  ASSERT_NE(nullptr, impl->cellAt(8, 0)->cellOverride(130));
  EXPECT_EQ(nullptr, impl->cellAt(6, 0)->cellOverride(130));
  // A negative index appends and gives the old count.
  EXPECT_EQ(6, table->insertColumns(-1, 2.0, 1));
  EXPECT_EQ(7u, table->numColumns());
  EXPECT_EQ(2.0, table->columnWidth(6));
  // Rows 2 and 3 go: the range of rows 2-6 keeps rows 2-4, the one of rows 1-4 rows 1-2.
  table->deleteRows(2, 2);
  EXPECT_EQ(8u, table->numRows());
  EXPECT_EQ((std::vector<int>{2, 4, 0, 1}), rangeOf(table, 2, 0));
  EXPECT_EQ((std::vector<int>{1, 2, 2, 3}), rangeOf(table, 1, 2));
  EXPECT_EQ((std::vector<int>{3, 5, 4, 5}), rangeOf(table, 3, 4));
  EXPECT_EQ("below", narrow(table->textString(6, 0)));
  ASSERT_NE(nullptr, impl->cellAt(6, 0)->cellOverride(130));
  // A count past the last row is cut there; the first column goes with the others only.
  table->deleteColumns(4, 100);
  EXPECT_EQ(4u, table->numColumns());
  EXPECT_FALSE(table->isMergedCell(3, 4));
  // What the 2007 grid and the 2010 content carry comes back from both.
  for (int version : {27, 29}) {
    SCOPED_TRACE(version);
    OdResult read = eOk;
    const OdDbTablePtr back = dwgRoundTrip(table, version, read);
    ASSERT_EQ(eOk, read);
    expectSameGrid(table, back);
    if (version == 27) {
      const OdTableVariant* kept = implOf(back)->cellAt(6, 0)->cellOverride(130);
      ASSERT_NE(nullptr, kept);
      EXPECT_EQ(7, kept->getInt16());
    }
  }
}

TEST(Table, MergesReplaceTheRangesAtTheirCornersAndRefuseRangesTheyCut)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(4, 4);
  table->mergeCells(1, 1, 2, 2);  // one cell: nothing
  EXPECT_FALSE(table->isMergedCell(1, 2));
  table->mergeCells(0, 0, 0, 1);
  // The range at the top-left corner is taken over by the larger one.
  table->mergeCells(0, 1, 0, 1);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), rangeOf(table, 0, 1));
  EXPECT_EQ(4, table->mergedRowSpan(0, 0) + table->mergedColumnSpan(0, 0));
  EXPECT_EQ(0, table->mergedRowSpan(1, 1));
  EXPECT_TRUE(table->isCoveredByMerge(1, 0));
  EXPECT_FALSE(table->isCoveredByMerge(0, 0));
  EXPECT_EQ(1, table->mergedRowSpan(3, 3));
  // A corner that cuts a range, and a range that meets another inside it, change nothing.
  table->mergeCells(2, 3, 2, 3);
  struct Case
  {
    const char* what;
    OdUInt32 minRow, maxRow, minColumn, maxColumn;
  };
  const Case refused[] = {
      {"its bottom-right corner cuts a range", 1, 2, 1, 2},
      {"its top-left corner cuts a range", 1, 3, 1, 3},
      {"it passes the grid", 0, 4, 0, 0},
      {"it is upside down", 1, 0, 0, 0},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eInvalidInput, codeOf([&] { table->mergeCells(c.minRow, c.maxRow, c.minColumn, c.maxColumn); }));
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), rangeOf(table, 0, 0));
    EXPECT_EQ((std::vector<int>{2, 3, 2, 3}), rangeOf(table, 3, 3));
  }
  // Both corners in ranges that the new one takes over whole.
  table->mergeCells(0, 3, 0, 3);
  EXPECT_EQ((std::vector<int>{0, 3, 0, 3}), rangeOf(table, 2, 1));
  // Unmerging takes its corners in either order; a corner outside the grid is refused.
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->unmergeCells(0, 4, 0, 0); }));
  table->unmergeCells(3, 0, 3, 0);
  EXPECT_FALSE(table->isMergedCell(0, 0));
  EXPECT_FALSE(table->isMergedCell(2, 2));
  EXPECT_FALSE(table->isMergedCell(5, 5));
  // A range inside the new one that touches neither corner: refused, merged ranges never
  // overlap.
  table->mergeCells(1, 2, 1, 2);
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->mergeCells(0, 3, 0, 3); }));
  EXPECT_EQ((std::vector<int>{1, 2, 1, 2}), rangeOf(table, 1, 1));
  EXPECT_FALSE(table->isMergedCell(0, 0));
}

TEST(Table, TableWideMarginsAndFlowDirectionLiveInTheContentsTableFormat)
{
  OdDbTablePtr table = OdDbTable::createObject();
  EXPECT_EQ(0.06, table->horzCellMargin());  // neither a value nor a style
  EXPECT_EQ(0, table->flowDirection());
  table->setHorzCellMargin(0.2);
  EXPECT_EQ(0.2, table->horzCellMargin());
  EXPECT_EQ(0.06, table->vertCellMargin());
  const OdCellFormat& format = implOf(table)->contentData().m_tableFormat;
  EXPECT_EQ(0.2, format.m_margins[0]);  // kind 1
  EXPECT_EQ(0.2, format.m_margins[2]);  // kind 4
  EXPECT_EQ(0, format.m_overrideMask & (0x400 | 0x1000));  // kinds 2 and 8 untouched
  table->setVertCellMargin(0.3);
  EXPECT_EQ(0.3, table->vertCellMargin());
  table->setFlowDirection(5);
  EXPECT_EQ(1, table->flowDirection());
  // The 2010 content keeps them.
  OdResult read = eOk;
  const OdDbTablePtr back = dwgRoundTrip(table, 29, read);
  ASSERT_EQ(eOk, read);
  EXPECT_EQ(0.2, back->horzCellMargin());
  EXPECT_EQ(0.3, back->vertCellMargin());
  EXPECT_EQ(1, back->flowDirection());
  table->setFlowDirection(0);
  EXPECT_EQ(0, table->flowDirection());
}

TEST(Table, SubSelectionWidensToTheMergedRangesOfItsCornersAndBreakSettingsKeepTheirLimits)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(3, 4);
  int a = 9, b = 9, c = 9, d = 9;
  EXPECT_FALSE(table->hasSubSelection());
  EXPECT_EQ(eSubSelectionSetEmpty, table->getSubSelection(a, b, c, d));
  EXPECT_EQ(9, a);
  EXPECT_EQ(-1, table->subSelection().m_topRow);
  OdCellRange range;
  range.m_topRow = 1, range.m_leftColumn = 0, range.m_bottomRow = 2, range.m_rightColumn = 3;
  EXPECT_EQ(eOk, table->setSubSelection(range));
  EXPECT_EQ(eOk, table->getSubSelection(a, b, c, d));
  EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), (std::vector<int>{a, b, c, d}));
  // Corners in either order, widened to the ranges of the corner cells only.
  table->mergeCells(0, 1, 0, 1);
  table->mergeCells(2, 2, 2, 3);
  EXPECT_EQ(eOk, table->setSubSelection(2, 1, 2, 1));
  EXPECT_EQ(eOk, table->getSubSelection(a, b, c, d));
  EXPECT_EQ((std::vector<int>{0, 2, 0, 3}), (std::vector<int>{a, b, c, d}));
  EXPECT_EQ(eInvalidInput, table->setSubSelection(0, 3, 0, 0));
  EXPECT_EQ(eInvalidInput, table->setSubSelection(-1, 0, 0, 0));
  EXPECT_EQ(0, table->subSelection().m_topRow);  // unchanged
  table->clearSubSelection();
  EXPECT_FALSE(table->hasSubSelection());
  EXPECT_FALSE(table->isRegenerateTableSuppressed());
  table->setBreakOptions(6);
  table->enableBreak(true);
  EXPECT_EQ(7, table->breakOptions());
  EXPECT_TRUE(table->isBreakEnabled());
  table->setBreakSpacing(-1e-11);
  EXPECT_EQ(-1e-11, table->breakSpacing());
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setBreakSpacing(-0.5); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setBreakSpacing(std::nan("")); }));
  EXPECT_EQ(-1e-11, table->breakSpacing());
}

TEST(Table, OverrideIdsAndCellEdgesConvert)
{
  EXPECT_EQ(590.0, odTableCellTextChecksum(OD_T("abc")));
  EXPECT_EQ(0.0, odTableCellTextChecksum(OdString()));
  EXPECT_EQ(odTableCellTextChecksum(OdString(OdChar(0x161), 1)), odTableCellTextChecksum(OD_T("a")));  // low byte only
  EXPECT_EQ(4, odTableBitToOverrideId(0x8, 1));
  EXPECT_EQ(0x20u, odTableOverrideIdToBit(45));
  EXPECT_EQ(0u, odTableOverrideIdToBit(27));
  EXPECT_EQ(0x8u, odTableCellOverrideIdToBit(133));
  EXPECT_EQ(0, odTableBitToCellOverrideId(0x40000));
  EXPECT_EQ(143, odTableGridOverrideId(1, 8));
  EXPECT_EQ(144, odTableGridOverrideId(2, 1));
  EXPECT_EQ(0, odTableGridOverrideId(3, 1));
  const int cellToGrid[][2] = {{1, 1}, {2, 32}, {4, 4}, {8, 8}, {16, 0}};
  for (const auto& pair : cellToGrid) EXPECT_EQ(pair[1], odTableCellEdgeToGridEdge(pair[0])) << pair[0];
  EXPECT_EQ(1 | 32 | 8, odTableCellEdgesToGridEdges(1 | 2 | 8 | 16));
  EXPECT_EQ(1 | 2, odTableGridEdgesToCellEdges(1 | 2 | 32));
  EXPECT_EQ(1, odTableGridEdgeToCellEdge(16));
  EXPECT_EQ(8, odTableOppositeCellEdge(2));
  EXPECT_EQ(1, odTableOppositeCellEdge(4));
}

TEST(Table, CellContentsThroughTheTable)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(2, 2);
  EXPECT_EQ(1, table->cellType(0, 0));
  EXPECT_TRUE(table->isEmpty(0, 0));
  table->setTextString(0, 0, OD_T(""));
  EXPECT_EQ(1, table->numContents(0, 0));
  EXPECT_TRUE(table->isEmpty(0, 0));  // a value with an empty text
  table->setTextAt(0, 0, 5, OD_T("second"));  // past the contents: appended
  table->setTextAt(0, 0, 9, OD_T("third"));
  EXPECT_EQ(3, table->numContents(0, 0));
  EXPECT_FALSE(table->isEmpty(0, 0));
  EXPECT_EQ(OdString(OD_T("second")), table->textAt(0, 0, 1));
  table->deleteLastContent(0, 0);
  EXPECT_EQ(2, table->numContents(0, 0));
  table->deleteLastContent(1, 1);  // no contents: left alone
  EXPECT_EQ(0, table->numContents(1, 1));
  table->createContent(1, 1, -1);
  EXPECT_EQ(0, table->cellType(1, 1));  // one content of no kind
  EXPECT_EQ(0, table->contentTypeAt(1, 1, 0));
  EXPECT_EQ(1, table->contentTypeAt(0, 1, 0));  // an empty cell counts as text
  table->setText(1, 1, OD_T("direct"));
  EXPECT_EQ("direct", narrow(table->textString(1, 1)));
  EXPECT_EQ(1, table->numContents(1, 1));
  table->deleteCellContent(0, 0);
  EXPECT_EQ(0, table->numContents(0, 0));
  // A locked cell keeps its content; the linked bit cannot be set by hand.
  table->setTextString(1, 0, OD_T("fixed"));
  table->setCellState(1, 0, 0x1 | 0x4);
  EXPECT_EQ(0x1, table->cellState(1, 0));
  EXPECT_FALSE(table->isContentEditable(1, 0));
  EXPECT_EQ(eIsWriteProtected, codeOf([&] { table->setTextString(1, 0, OD_T("changed")); }));
  EXPECT_EQ(eIsWriteProtected, codeOf([&] { table->deleteCellContent(1, 0); }));
  EXPECT_EQ("fixed", narrow(table->textString(1, 0)));
  table->setColumnName(1, OD_T("Size"));
  EXPECT_EQ(OdString(OD_T("Size")), table->columnName(1));
  EXPECT_EQ(OdString(), table->columnName(7));
}

namespace
{
std::string pointsOf(const OdGePoint3dArray& points)
{
  std::ostringstream out;
  for (const OdGePoint3d& p : points) {
    const auto tidy = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    out << "(" << tidy(p.x) << "," << tidy(p.y) << "," << tidy(p.z) << ")";
  }
  return out.str();
}

std::string pointOf(const OdGePoint3d& p)
{
  OdGePoint3dArray one;
  one.push_back(p);
  return pointsOf(one);
}

// Rows of heights 1, 2 and 3 and columns of widths 4 and 5 for a table of three rows and two
// columns.
void giveSizes(OdDbTable* table)
{
  for (OdUInt32 r = 0; r < 3; ++r) table->setRowHeight(r, double(r + 1));
  table->setColumnWidth(0, 4.0);
  table->setColumnWidth(1, 5.0);
}
}  // namespace

// The corners of a cell come from the sizes before it, its merged range and the flow, inside
// the margins on request, and go to the drawing through the table's own plane.
TEST(Table, CellCornersFollowSizesMergesFlowAndMargins)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(3, 2);
  giveSizes(table.get());
  OdGePoint3dArray corners;
  corners.push_back(OdGePoint3d(7, 7, 7));  // overwritten
  table->getCellExtents(2, 1, true, corners);
  EXPECT_EQ("(4,-3,0)(9,-3,0)(4,-6,0)(9,-6,0)", pointsOf(corners));
  table->setFlowDirection(1);
  table->getCellExtents(2, 1, true, corners);
  EXPECT_EQ("(4,6,0)(9,6,0)(4,3,0)(9,3,0)", pointsOf(corners));
  table->setFlowDirection(0);
  // The top-left cell of a range has the whole range; the others four points at their corner.
  table->mergeCells(0, 1, 0, 1);
  table->getCellExtents(0, 0, true, corners);
  EXPECT_EQ("(0,0,0)(9,0,0)(0,-3,0)(9,-3,0)", pointsOf(corners));
  table->getCellExtents(1, 1, true, corners);
  EXPECT_EQ("(4,-1,0)(4,-1,0)(4,-1,0)(4,-1,0)", pointsOf(corners));
  // Inside the margins (0.06 without a style): 0.12 narrower and lower.
  table->getCellExtents(2, 0, false, corners);
  EXPECT_NEAR(4.0 - 0.12, corners[1].x - corners[0].x, 1e-12);
  EXPECT_NEAR(3.0 - 0.12, corners[0].y - corners[2].y, 1e-12);
  EXPECT_NEAR(0.06, corners[0].x, 1e-12);
  // Alignment 1 without a style: the top-left corner moved in by both margins.
  EXPECT_EQ(1, table->alignment(2, 0));
  EXPECT_EQ(pointOf(OdGePoint3d(0.06, -3.06, 0)), pointOf(table->attachmentPoint(2, 0)));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->getCellExtents(3, 0, true, corners); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->getCellExtents(0, -1, true, corners); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->attachmentPoint(0, 2); }));
  // Rows along the y axis from (10, 5, 0): x of the plane goes up the drawing, the rows go
  // down it along x.
  table->setPosition(OdGePoint3d(10, 5, 0));
  table->setDirection(OdGeVector3d(0, 1, 0));
  EXPECT_EQ("(10,6,0)", pointOf(OdGePoint3d(1, 0, 0).transformBy(table->tableCoordinateSystem(false))));
  table->getCellExtents(2, 1, true, corners);
  EXPECT_EQ("(13,9,0)(13,14,0)(16,9,0)(16,14,0)", pointsOf(corners));
  table->setFlowDirection(1);
  table->getCellExtents(2, 1, true, corners);
  EXPECT_EQ("(4,9,0)(4,14,0)(7,9,0)(7,14,0)", pointsOf(corners));
}

// A pick finds the cell under it in the table's plane: the bottom edge of a row belongs to
// the next one, merged cells answer with their range's first cell.
TEST(Table, PicksFindTheCellUnderThemThroughMergesAndFlow)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(3, 2);
  giveSizes(table.get());
  const OdGeVector3d down(0, 0, -1);
  int row = 42, column = 42;
  EXPECT_TRUE(table->hitTest(OdGePoint3d(4.5, -3.0, 5.0), down, 0.1, 0.1, row, column));
  EXPECT_EQ(2, row);
  EXPECT_EQ(1, column);
  EXPECT_FALSE(table->hitTest(OdGePoint3d(1.0, -6.0, 0.0), down, 0.1, 0.1, row, column));
  EXPECT_EQ(-1, row);
  EXPECT_EQ(0, column);
  row = column = 42;
  EXPECT_FALSE(table->hitTest(OdGePoint3d(1.0, -1.0, 1.0), OdGeVector3d(1, 0, 0), 0.1, 0.1, row, column));
  EXPECT_EQ(42, row);  // a line along the plane: nothing written
  EXPECT_EQ(42, column);
  table->mergeCells(0, 0, 0, 1);
  int content = 7, item = 7;
  EXPECT_TRUE(table->hitTest(OdGePoint3d(6.0, -0.5, 0.0), down, 0.1, 0.1, row, column, content, item));
  EXPECT_EQ(0, row);
  EXPECT_EQ(0, column);
  EXPECT_EQ(0, content);
  EXPECT_EQ(1, item);
  EXPECT_FALSE(table->hitTest(OdGePoint3d(6.0, 0.5, 0.0), down, 0.1, 0.1, row, column, content, item));
  EXPECT_EQ(0, item);
  table->setFlowDirection(1);
  EXPECT_TRUE(table->hitTest(OdGePoint3d(1.0, 1.5, 0.0), down, 0.1, 0.1, row, column));
  EXPECT_EQ(1, row);
  // In a plane of its own, the anchor of a cell is picked as that cell.
  table->setNormal(OdGeVector3d(1, 1, 1).normal());
  table->setPosition(OdGePoint3d(3, -2, 7));
  table->setDirection(OdGeVector3d(1, -1, 0).normal());
  for (int flow = 0; flow < 2; ++flow) {
    table->setFlowDirection(flow);
    const OdGePoint3d anchor = table->attachmentPoint(2, 1);
    EXPECT_TRUE(table->hitTest(anchor + table->normal() * 3.0, -table->normal(), 0.1, 0.1, row, column));
    EXPECT_EQ(2, row);
    EXPECT_EQ(1, column);
  }
}

// Picks and windows select cells, a window's second corner outside the table widening the
// range towards its side; the keyboard steps from cell to cell, wrapping at row ends.
TEST(Table, PicksWindowsAndStepsSelectCells)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(3, 2);
  giveSizes(table.get());
  const OdGeVector3d view(0, 0, -1), unused(1, 0, 0);
  OdDbFullSubentPathArray paths;
  int row = 9, column = 9;
  EXPECT_EQ(eSubSelectionSetEmpty, table->select(OdGePoint3d(-1, 1, 0), view, unused, 0.1, 0.1, false, false, row,
                                                 column, &paths));
  EXPECT_EQ(0u, paths.size());
  EXPECT_EQ(eOk, table->select(OdGePoint3d(-1, 1, 0), view, unused, 0.1, 0.1, true, false, row, column, &paths));
  EXPECT_EQ(0, row);
  EXPECT_EQ(0, column);
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(1u, paths[0].objectIds().size());
  EXPECT_EQ(0, int(paths[0].subentId().index()));
  EXPECT_EQ(eOk, table->select(OdGePoint3d(6, -4.5, 0), view, unused, 0.1, 0.1, false, false, row, column, nullptr));
  EXPECT_EQ(2, row);
  EXPECT_EQ(1, column);

  const auto window = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    int r0 = -7, r1 = -7, c0 = -7, c1 = -7;
    const OdResult code = table->selectSubRegion(a, b, view, unused, 0.1, 0.1, 0, false, false, r0, r1, c0, c1);
    return std::to_string(int(code)) + ":" + std::to_string(r0) + "-" + std::to_string(r1) + "," +
           std::to_string(c0) + "-" + std::to_string(c1);
  };
  const OdGePoint3d inLastCell(6, -4.5, 0), inFirstCell(1, -0.5, 0);
  EXPECT_EQ("0:0-2,0-1", window(inLastCell, inFirstCell));
  EXPECT_EQ("0:0-2,0-1", window(inLastCell, OdGePoint3d(-1, 1, 0)));  // left of and above the table
  EXPECT_EQ("0:0-2,0-1", window(inFirstCell, OdGePoint3d(20, -20, 0)));  // right of and below it
  EXPECT_EQ("0:0-1,0-1", window(inFirstCell, OdGePoint3d(20, -1.5, 0)));  // right of row 1
  EXPECT_EQ("0:0-2,1-1", window(OdGePoint3d(6, -0.5, 0), OdGePoint3d(5, -20, 0)));  // below column 1
  EXPECT_EQ("145:-7--7,-7--7", window(OdGePoint3d(-1, 1, 0), inFirstCell));
  table->mergeCells(1, 2, 0, 0);
  EXPECT_EQ("0:0-2,0-0", window(inFirstCell, OdGePoint3d(1, -1.5, 0)));  // widened to the merged range

  // Steps: right wraps to the next row, left to the previous one; off the table: 5, unchanged.
  const auto step = [&](int direction, int r, int c) {
    const OdResult code = table->selectNextCell(direction, r, c, &paths);
    return std::to_string(int(code)) + ":" + std::to_string(r) + "," + std::to_string(c);
  };
  paths.clear();
  EXPECT_EQ("0:1,0", step(6, 0, 1));  // right from a row's last cell: the next row's first, a range's top-left
  EXPECT_EQ("0:0,0", step(3, 1, 0));  // left from column 0: column 0 of the row above
  EXPECT_EQ("0:0,0", step(3, 2, 0));  // left from column 0 of a merged range: the previous row
  EXPECT_EQ("5:2,1", step(6, 2, 1));
  EXPECT_EQ("0:2,1", step(4, 1, 1));
  EXPECT_EQ("5:2,0", step(4, 2, 0));  // down out of the range at the last row
  EXPECT_EQ("0:0,0", step(5, 1, 0));
  EXPECT_EQ(7u, paths.size());  // the table's path, also at the table's edges
  EXPECT_EQ("5:-1,0", step(4, -1, 0));
  EXPECT_EQ(7u, paths.size());
  // The path of the sub-selection only when there is one.
  paths.clear();
  EXPECT_TRUE(table->appendSubSelectionPath(paths));
  EXPECT_EQ(0u, paths.size());
  table->setSubSelection(0, 1, 0, 1);
  EXPECT_TRUE(table->appendSubSelectionPath(paths));
  EXPECT_EQ(1u, paths.size());
}

// Rows, columns and cells that do not exist give a neutral answer to a query and a code to a
// change; nothing changes and nothing crashes.
TEST(Table, RowsColumnsAndCellsOutsideTheGridGiveCodes)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setSize(3, 2);
  table->setTextString(1, 1, OD_T("kept"));
  struct Case
  {
    const char* what;
    std::function<void()> change;
    OdResult code;
  };
  const Case cases[] = {
      {"a text outside the grid", [&] { table->setTextString(3, 0, OD_T("x")); }, eInvalidInput},
      {"a text at a huge row", [&] { table->setTextString(0xFFFFFFFFu, 0, OD_T("x")); }, eInvalidInput},
      {"a row height outside", [&] { table->setRowHeight(3, 1.0); }, eInvalidIndex},
      {"a row height of 0", [&] { table->setRowHeight(0, 0.0); }, eInvalidInput},
      {"a column width not a number", [&] { table->setColumnWidth(0, std::nan("")); }, eInvalidInput},
      {"rows of no height", [&] { table->insertRows(1, 1e-11, 2); }, eInvalidInput},
      {"no rows inserted", [&] { table->insertRows(1, 1.0, 0); }, eInvalidInput},
      {"columns counted negative", [&] { table->insertColumns(0, 1.0, -3); }, eInvalidInput},
      {"every row deleted", [&] { table->deleteRows(0, 3); }, eInvalidInput},
      {"a row past the last deleted", [&] { table->deleteRows(3, 1); }, eInvalidInput},
      {"a negative column deleted", [&] { table->deleteColumns(-1, 1); }, eInvalidInput},
      {"a content of a missing cell", [&] { table->createContent(5, 5, 0); }, eInvalidInput},
      {"a tool tip of a missing cell", [&] { table->setToolTip(-1, 0, OD_T("x")); }, eInvalidInput},
      {"a zero size", [&] { table->setSize(0, 5); }, eInvalidInput},
      {"a count beyond any grid", [&] { table->setNumColumns(0x80000000u); }, eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.code, codeOf(c.change));
    EXPECT_EQ(3u, table->numRows());
    EXPECT_EQ(2u, table->numColumns());
    EXPECT_EQ("kept", narrow(table->textString(1, 1)));
  }
  EXPECT_EQ(OdString(), table->textString(9, 9));
  EXPECT_EQ(0.0, table->rowHeight(9));
  EXPECT_EQ(1, table->cellType(-1, 4));
  EXPECT_TRUE(table->isEmpty(7, 0));
  EXPECT_EQ(1, table->mergedColumnSpan(-4, 9));
  EXPECT_EQ(0, table->cellState(7, 7));
  EXPECT_EQ(OdString(), table->toolTip(7, 7));
}

// A DXF table whose counts claim more cells than the file holds, or none, is refused before
// the grid is made, and its grid stays as it was.
TEST(Table, DxfCountsMustMatchTheCellsRead)
{
  const char* const cases[] = {
      "100\nAcDbTable\n 91\n1000000\n 92\n1000000\n171\n1\n  0\nEOF\n",
      "100\nAcDbTable\n 91\n0\n 92\n1\n  0\nEOF\n",
      "100\nAcDbTable\n 91\n1\n 92\n2\n171\n1\n  0\nEOF\n",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    TestFiling in = asciiReading(std::string("100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 10\n0\n 20\n0\n 30\n0\n") + text, 29);
    OdDbTablePtr table = OdDbTable::createObject();
    EXPECT_EQ(eBadDxfSequence, table->readDxfFields(in.filer.get()));
    // The refused record leaves the table's grid as it was.
    EXPECT_EQ(1u, table->numRows());
    EXPECT_EQ(1u, table->numColumns());
  }
}

// ---- the sample drawings ---------------------------------------------------------------------

namespace
{
struct TableSummary
{
  OdUInt32 rows = 0, columns = 0;
  bool hasBlock = false;  // the block reference names its block
  std::map<std::pair<OdUInt32, OdUInt32>, std::string> texts;  // the cells whose value is a text
};
typedef std::map<std::string, TableSummary> Tables;  // by handle

std::string handleOf(const OdDbObject* object)
{
  const OdString text = object->objectId().getHandle().ascii();
  return narrow(text);
}

// Every table of every block, and the tables kept as proxies (there should be none).
Tables tablesOf(OdDbDatabase* db, int& proxies)
{
  Tables tables;
  proxies = 0;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr object = e->objectId().openObject();
      if (object.isNull()) continue;
      if (OdProxyStuff* kept = OdDbObjectImpl::getImpl(object.get())->proxyStuff())
        if (!kept->m_pOriginalClass.isNull() && kept->m_pOriginalClass->getDxfClassName() == OdString(OD_T("ACAD_TABLE")))
          ++proxies;
      OdDbTablePtr table = OdDbTable::castFrom(object.get());
      if (table.isNull()) continue;
      TableSummary& summary = tables[handleOf(table.get())];
      summary.rows = table->numRows();
      summary.columns = table->numColumns();
      summary.hasBlock = !table->blockTableRecord().isNull();
      const OdDbTableImpl* impl = static_cast<const OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get()));
      for (OdUInt32 r = 0; r < summary.rows; ++r)
        for (OdUInt32 c = 0; c < summary.columns; ++c) {
          const OdDbTableCellRecord* cell = impl->cellAt(r, c);
          OdString text;
          if (cell && cell->m_cellType == OdDbTableCellRecord::kTextCell && cell->m_value.get(text))
            summary.texts[{r, c}] = narrow(text);
        }
    }
  }
  return tables;
}

// GDAL's ogrinfo opens the DWG bytes, written to the path for it and removed after.
void expectOgrinfoOpens(const std::string& bytes, const std::string& path)
{
  std::ofstream(path, std::ios::binary) << bytes;
  GdalKindCounts counts;
  std::string failure;
  const bool read = ogrinfoCounts(path, counts, failure);
  std::remove(path.c_str());
  EXPECT_TRUE(read) << failure;
}

// The tables of a drawing as their contents show them: each cell's text (texts of values
// formatted), empty cells included.
Tables contentTextsOf(OdDbDatabase* db)
{
  int proxies = 0;
  Tables tables = tablesOf(db, proxies);
  for (auto& each : tables) {
    OdDbTablePtr table = db->idFromHandle(OdDbHandle(std::stoull(each.first, nullptr, 16))).openObject();
    each.second.texts.clear();
    for (OdUInt32 r = 0; r < each.second.rows; ++r)
      for (OdUInt32 c = 0; c < each.second.columns; ++c) each.second.texts[{r, c}] = narrow(table->textString(r, c));
  }
  return tables;
}

// What differs: the tables, their sizes, and each text cell of the expected tables.
std::string compareTables(const Tables& expected, const Tables& got)
{
  std::ostringstream faults;
  if (expected.size() != got.size()) faults << " " << expected.size() << " tables, got " << got.size() << ";";
  for (const auto& each : expected) {
    auto found = got.find(each.first);
    if (found == got.end()) {
      faults << " table " << each.first << " missing;";
      continue;
    }
    const TableSummary& a = each.second;
    const TableSummary& b = found->second;
    if (a.hasBlock != b.hasBlock) faults << " table " << each.first << (a.hasBlock ? " lost" : " gained") << " its block;";
    if (a.rows != b.rows || a.columns != b.columns)
      faults << " table " << each.first << " " << a.rows << "x" << a.columns << " is " << b.rows << "x" << b.columns << ";";
    for (const auto& cell : a.texts) {
      auto text = b.texts.find(cell.first);
      if (text == b.texts.end() || text->second != cell.second)
        faults << " table " << each.first << " cell " << cell.first.first << "," << cell.first.second << " \""
               << cell.second << "\" is \"" << (text == b.texts.end() ? std::string("(none)") : text->second) << "\";";
    }
  }
  return faults.str();
}

// The tables ezdxf finds in each file, with its audit errors (-1: not read).
std::map<std::string, std::pair<int, Tables>> ezdxfTables(const std::vector<std::string>& files, int& status)
{
  std::map<std::string, std::pair<int, Tables>> reports;
  const std::string out = files.front() + ".report";
  status = mc_python(mc_source_dir() + "/tests/database/tables/ezdxf_tables.py", files, out);
  std::ifstream in(out);
  std::string line;
  std::pair<int, Tables>* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      current = &reports[line.substr(5)];
      current->first = -1;
    } else if (!current) {
      continue;
    } else if (word == "ERRORS") {
      words >> current->first;
    } else if (word == "TABLE") {
      std::string handle;
      TableSummary summary;
      int named = 0;
      words >> handle >> summary.rows >> summary.columns >> named;
      summary.hasBlock = named != 0;
      current->second[handle] = summary;
    } else if (word == "CELL") {
      std::string handle;
      OdUInt32 r = 0, c = 0;
      words >> handle >> r >> c;
      std::string text;
      std::getline(words, text);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      current->second[handle].texts[{r, c}] = text;
    }
  }
  in.close();
  std::remove(out.c_str());
  return reports;
}

// ezdxf reads each file with no audit error and finds the tables expected of it.
void expectEzdxfFinds(const std::vector<std::string>& files, const std::function<Tables(const std::string&)>& expected)
{
  int status = 0;
  const auto reports = ezdxfTables(files, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    auto found = reports.find(path);
    ASSERT_NE(reports.end(), found);
    EXPECT_EQ(0, found->second.first);
    EXPECT_EQ("", compareTables(expected(path), found->second.second));
  }
}

struct Sample
{
  const char* file;
  int release;  // its own file version
};
const Sample kSamples[] = {
    {"dwg/r2000/sample_AC1015.dwg", 23},          {"dwg/r2007/sample_AC1021.dwg", 27},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", 23}, {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", 29},
    {"dxf/binary/sample_AC1018_binary.dxf", 25},  {"dxf/binary/sample_AC1021_binary.dxf", 27},
    {"dxf/binary/sample_AC1024_binary.dxf", 29},
};

// The DWG readers and writers of R13 on attached besides the module's own.
using TableRealFiles = TableDwgLoadTest;
}  // namespace

TEST_F(TableRealFiles, SampleTablesKeepTheirCellsThroughDwgAndDxfOfTheirReleaseOf2004AndOf2000)
{
  MC_REQUIRE_DATA();
  const bool haveEzdxf = mc_ezdxf_available();
  const std::string folder = testing::TempDir();
  std::vector<std::string> dxfFiles;
  std::map<std::string, Tables> expectedOf;  // by DXF file written
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.file);
    const std::string bytes = dxfFileBytes(mc_data_path(sample.file));
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(0, load(bytes)) << warnings();
    int proxies = 0;
    const Tables input = tablesOf(drawing->db(), proxies);
    EXPECT_EQ(0, proxies);
    EXPECT_FALSE(input.empty());
    for (const auto& each : input) EXPECT_TRUE(each.second.hasBlock) << each.first;
    const Tables contents = contentTextsOf(drawing->db());
    std::unique_ptr<RealDb> source = std::move(drawing);
    for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
      for (int release : {sample.release, 25, 23}) {
        SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
        drawing = std::move(source);
        int code = 0;
        const std::string written = saved(type, release, code);
        source = std::move(drawing);
        ASSERT_EQ(0, code);
        ASSERT_EQ(0, load(written));
        EXPECT_EQ("", compareTables(input, tablesOf(drawing->db(), proxies)));
        EXPECT_EQ(0, proxies);
        // The table read back from a 2004 file, with its round-trip record taken back, goes on
        // to a 2010 file with the contents it was read with.
        if (release == 25) {
          EXPECT_EQ("", compareTables(contents, contentTextsOf(drawing->db())));
          const std::string newer = saved(type, 29, code);
          ASSERT_EQ(0, code);
          ASSERT_EQ(0, load(newer));
          EXPECT_EQ("", compareTables(contents, contentTextsOf(drawing->db())));
        }
        // GDAL's reader of R2000 DWG opens the R2000 save (it does not read tables).
        if (type == int(kDbSaveDwg) && release == 23 && gdalAvailable()) {
          expectOgrinfoOpens(written, folder + "tables-" + std::to_string(getpid()) + ".dwg");
        }
        if (type == int(kDbSaveDxf)) {
          std::string name = sample.file;
          for (char& c : name) c = c == '/' ? '_' : c;
          const std::string path = folder + "tables-" + std::to_string(getpid()) + "-" + std::to_string(release) + "-" + name + ".dxf";
          std::ofstream(path, std::ios::binary) << written;
          dxfFiles.push_back(path);
          expectedOf[path] = input;
        }
      }
    }
  }
  struct RemoveFiles
  {
    const std::vector<std::string>& paths;
    ~RemoveFiles()
    {
      for (const std::string& path : paths) std::remove(path.c_str());
    }
  } removeFiles{dxfFiles};
  if (!haveEzdxf) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read by ezdxf";
  expectEzdxfFinds(dxfFiles, [&](const std::string& path) { return expectedOf[path]; });
}

namespace
{
// A drawing made in memory for each save, read back through the real loaders.
using TableDrawings = TableRealFiles;

// The table style of the name in the drawing's table style dictionary.
OdDbTableStylePtr styleNamed(OdDbDatabase* db, const OdString& name)
{
  OdDbDictionaryPtr styles = db->getTableStyleDictionaryId(false).openObject();
  if (styles.isNull()) return OdDbTableStylePtr();
  return OdDbTableStyle::castFrom(styles->getAt(name).openObject().get());
}
}  // namespace

TEST_F(TableDrawings, AStyleSavedForAnOlderReleaseGetsItsCellStylesAndFormatsBack)
{
  struct Case
  {
    int type, release;
  };
  // Before 2007 the formats and data types ride in a round-trip record; before 2010 (and in
  // DXF of every release) the added cell styles in a cell style map.
  const Case cases[] = {{int(kDbSaveDwg), 25}, {int(kDbSaveDwg), 23}, {int(kDbSaveDwg), 27}, {int(kDbSaveDwg), 29},
                        {int(kDbSaveDxf), 25}, {int(kDbSaveDxf), 27}, {int(kDbSaveDxf), 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.release));
    drawing = std::make_unique<RealDb>();
    {
      OdDbTableStylePtr style = OdDbTableStyle::createObject();
      style->postTableStyleToDb(drawing->db(), OD_T("Parts"));
      style->createCellStyle(OD_T("Notes"));
      style->setFormat(OD_T("%lu2"), OdDbTableStyle::kHeaderRow);
      style->setDataType(2, 3, OdDbTableStyle::kTitleRow);
    }
    int code = 0;
    const std::string written = saved(c.type, c.release, code);
    ASSERT_EQ(0, code);
    // The save's conversion is taken back: the style in memory holds no round-trip data.
    EXPECT_TRUE(styleNamed(drawing->db(), OD_T("Parts"))->extensionDictionary().isNull());
    ASSERT_EQ(0, load(written)) << warnings();
    OdDbTableStylePtr back = styleNamed(drawing->db(), OD_T("Parts"));
    ASSERT_FALSE(back.isNull());
    EXPECT_NE(0, back->cellStyleId(OD_T("Notes")));
    EXPECT_EQ(OdString(OD_T("%lu2")), back->format(OdDbTableStyle::kHeaderRow));
    int dataType = 0, unitType = 0;
    back->dataType(dataType, unitType, OdDbTableStyle::kTitleRow);
    EXPECT_EQ(2, dataType);
    EXPECT_EQ(3, unitType);
    // Both records are taken back and the dictionary left empty goes.
    EXPECT_TRUE(back->extensionDictionary().isNull());
  }
}

namespace
{
std::vector<int> rowTypesOf(const OdDbTable* table)
{
  std::vector<int> types;
  for (OdUInt32 r = 0; r < table->numRows(); ++r) types.push_back(table->rowType(int(r)));
  return types;
}

OdDbTablePtr onlyTable(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbTablePtr table = OdDbTable::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
    if (!table.isNull()) return table;
  }
  return OdDbTablePtr();
}
}  // namespace

// Row types are the rows' cell styles; suppressing the title or header row renames rows 0
// and 1. A table read from the older grid takes them from its style's title and header rows.
TEST_F(TableDrawings, RowTypesFollowTheRowsCellStylesAndComeBackFromOlderFiles)
{
  drawing = std::make_unique<RealDb>();
  OdDbDatabase* db = drawing->db();
  // Without a table style there are no row types and no cell style can be set.
  OdDbTablePtr loose = OdDbTable::createObject();
  loose->setSize(2, 2);
  EXPECT_EQ((std::vector<int>{0, 0}), rowTypesOf(loose.get()));
  EXPECT_EQ(eNotApplicable, codeOf([&] { loose->setCellStyle(0, -1, OD_T("_TITLE")); }));
  {
    OdDbTablePtr table = tableInModelSpace(db, 4, 2).openObject(OdDbObject::kForWrite);
    EXPECT_FALSE(table->tableStyle().isNull());
    EXPECT_EQ(table->tableStyle(), db->tablestyle());
    for (int r = 0; r < 4; ++r) table->setCellStyle(r, -1, OD_T("No such style"));  // "_DATA" instead
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), rowTypesOf(table.get()));
    EXPECT_TRUE(table->isTitleSuppressed());
    EXPECT_TRUE(table->isHeaderSuppressed());
    table->suppressHeaderRow(false);
    EXPECT_EQ((std::vector<int>{4, 1, 1, 1}), rowTypesOf(table.get()));
    table->suppressTitleRow(false);  // the header moves to row 1
    EXPECT_EQ((std::vector<int>{2, 4, 1, 1}), rowTypesOf(table.get()));
    EXPECT_FALSE(table->isHeaderSuppressed());
    table->suppressTitleRow(true);  // the header moves up again
    EXPECT_EQ((std::vector<int>{4, 1, 1, 1}), rowTypesOf(table.get()));
    table->suppressTitleRow(false);
    table->suppressHeaderRow(true);
    EXPECT_EQ((std::vector<int>{2, 1, 1, 1}), rowTypesOf(table.get()));
    EXPECT_EQ(OdString(OD_T("_TITLE")), table->cellStyle(0, 1));  // a cell without its own: the row's
    table->setCellStyle(0, 1, OD_T("_HEADER"));
    EXPECT_EQ(OdString(OD_T("_HEADER")), table->cellStyle(0, 1));
    EXPECT_EQ(2, table->rowType(0));
  }
  // The 2010 file keeps the rows' cell styles; the 2007 grid keeps the title and header rows
  // shown or suppressed as table-level overrides, which give the row types back.
  for (int release : {29, 27}) {
    SCOPED_TRACE(release);
    int code = 0;
    const std::string written = saved(int(kDbSaveDwg), release, code);
    ASSERT_EQ(0, code);
    std::unique_ptr<RealDb> kept = std::move(drawing);
    ASSERT_EQ(0, load(written)) << warnings();
    OdDbTablePtr back = onlyTable(drawing->db());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ((std::vector<int>{2, 1, 1, 1}), rowTypesOf(back.get()));
    back.release();
    drawing = std::move(kept);
  }
}

// The grid's table-level overrides keep only what departs from the style, are refused with a
// code when bad, go with the row types the table does not show, and travel in the older files.
TEST_F(TableDrawings, TableLevelOverridesKeepOnlyWhatDepartsFromTheStyle)
{
  drawing = std::make_unique<RealDb>();
  OdDbDatabase* db = drawing->db();
  const OdDbObjectId id = tableInModelSpace(db, 3, 2);
  {
    // Title, header and data rows as the style has them: the grid needs no override for them.
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setCellStyle(1, -1, OD_T("_HEADER"));
  }
  OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
  OdDbTableImpl* impl = implOf(table);
  const OdDbTableStylePtr style = impl->openTableStyle();
  auto ids = [&] {
    OdArray<int> list;
    EXPECT_TRUE(table->tableStyleOverrides(list));
    return std::vector<int>(list.begin(), list.end());
  };
  EXPECT_EQ(std::vector<int>{}, ids());
  const double margin = style->horzCellMargin();
  impl->setHorzCellMarginOverride(margin + 5e-11);
  EXPECT_EQ(std::vector<int>{}, ids());
  impl->setHorzCellMarginOverride(margin + 2e-10);
  EXPECT_EQ(std::vector<int>{4}, ids());
  EXPECT_EQ(margin + 2e-10, impl->effectiveHorzCellMargin());
  // The data rows align as the style does: only the title's and header's are kept, header
  // first (data, header, title is the order of the setters).
  impl->setAlignmentOverride(style->alignment(1), 7);
  EXPECT_EQ((std::vector<int>{4, 16, 15}), ids());
  EXPECT_EQ(style->alignment(1), impl->rowTypeAlignment(2));
  EXPECT_EQ(style->alignment(0), impl->rowTypeAlignment(0));  // no row type: the style's
  OdCmColor red;
  red.setColorIndex(1);
  impl->setGridColorOverride(red, 1 | 32, 2);
  EXPECT_EQ((std::vector<int>{4, 16, 15, 40, 45}), ids());
  EXPECT_EQ(red, impl->rowTypeGridColor(32, 2));
  EXPECT_EQ(red, impl->rowTypeGridColor(3, 2));  // not one kind: the top border's id 40
  impl->setHeaderSuppressedOverride(!style->isHeaderSuppressed());
  EXPECT_NE(style->isHeaderSuppressed(), impl->effectiveHeaderSuppressed());
  struct Bad
  {
    const char* what;
    std::function<void()> call;
  };
  const Bad bad[] = {
      {"a text height of 0", [&] { impl->setTextHeightOverride(0.0, 1); }},
      {"a negative margin", [&] { impl->setVertCellMarginOverride(-1.0); }},
      {"a flow direction of 2", [&] { impl->setFlowDirectionOverride(2); }},
      {"row types above 7", [&] { impl->setAlignmentOverride(1, 8); }},
      {"an alignment above 9", [&] { impl->setAlignmentOverride(10, 1); }},
      {"a null text style", [&] { impl->setTextStyleOverride(OdDbObjectId(), 1); }},
  };
  const std::vector<int> before = ids();
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    EXPECT_EQ(eInvalidInput, codeOf(b.call));
    EXPECT_EQ(before, ids());
  }
  impl->setVertCellMarginOverride(0.0);  // a margin of 0 is a margin
  EXPECT_EQ(0.0, impl->effectiveVertCellMargin());
  // The 2007 grid files them; the title's go when the title is suppressed.
  table.release();
  int code = 0;
  std::string written = saved(int(kDbSaveDwg), 27, code);
  ASSERT_EQ(0, code);
  std::unique_ptr<RealDb> kept = std::move(drawing);
  ASSERT_EQ(0, load(written)) << warnings();
  {
    OdDbTablePtr back = onlyTable(drawing->db());
    ASSERT_FALSE(back.isNull());
    OdArray<int> list;
    back->tableStyleOverrides(list);
    EXPECT_EQ(7u, list.size());
    OdDbTableImpl* backImpl = implOf(back);
    EXPECT_EQ(red, backImpl->rowTypeGridColor(1, 2));
    EXPECT_TRUE(backImpl->effectiveHeaderSuppressed() != backImpl->openTableStyle()->isHeaderSuppressed());
    backImpl->removeTableOverride(2);
    backImpl->setTitleSuppressedOverride(true);
    backImpl->purgeSuppressedRowOverrides();
    list.clear();
    back->tableStyleOverrides(list);
    for (int each : list) EXPECT_TRUE(each != 15 && each != 40 && each != 45) << each;
    EXPECT_NE(list.end(), std::find(list.begin(), list.end(), 16));
  }
  drawing = std::move(kept);
}

// The kinds of a cell's first content through the table: its type, rotation in quarter
// turns, field, and a block with the attribute definitions of its record.
TEST_F(TableDrawings, FirstContentsTakeTheirKindRotationFieldAndBlockWithItsAttributes)
{
  drawing = std::make_unique<RealDb>();
  OdDbDatabase* db = drawing->db();
  OdDbObjectId constantId, askedId;
  const OdDbObjectId blockId = tablePartBlock(db, constantId, askedId);
  OdDbTablePtr table = tableInModelSpace(db, 3, 2).openObject(OdDbObject::kForWrite);
  // An empty cell gets a first content of the type; a cell with one keeps it.
  table->setCellType(0, 0, 2);
  EXPECT_EQ(2, table->cellType(0, 0));
  EXPECT_TRUE(table->blockTableRecordId(0, 0).isNull());
  table->setTextString(0, 1, OD_T("kept"));
  table->setCellType(0, 1, 2);
  EXPECT_EQ(1, table->cellType(0, 1));
  EXPECT_EQ("kept", narrow(table->textString(0, 1)));
  // Quarter turns; any other angle reads as none.
  table->setTextRotation(0, 1, 3);
  EXPECT_EQ(3, table->textRotation(0, 1));
  EXPECT_NEAR(3 * 1.5707963267948966, table->blockRotation(0, 1), 1e-12);
  table->setTextRotation(0, 1, 7);
  EXPECT_EQ(0, table->textRotation(0, 1));
  table->setBlockRotation(0, 1, -3.141592653589793);
  EXPECT_EQ(2, table->textRotation(0, 1));
  table->setBlockRotation(0, 1, 1.0);
  EXPECT_EQ(0, table->textRotation(0, 1));
  // A field on an empty cell makes the content.
  const OdDbObjectId someId = table->objectId();
  table->setFieldId(1, 0, someId);
  EXPECT_EQ(someId, table->fieldId(1, 0));
  EXPECT_TRUE(table->fieldId(0, 1).isNull());
  // A block lists the attribute definitions that are not constant, their values empty; a
  // definition not listed gives its own text.
  table->setBlockTableRecordId(2, 1, blockId, true);
  EXPECT_EQ(blockId, table->blockTableRecordId(2, 1));
  EXPECT_TRUE(table->isAutoScale(2, 1));
  EXPECT_DOUBLE_EQ(1.0, table->blockScale(2, 1));
  table->setBlockScale(2, 1, 2.5);
  EXPECT_DOUBLE_EQ(2.5, table->blockScale(2, 1));
  OdString value;
  table->getBlockAttributeValue(2, 1, askedId, value);
  EXPECT_EQ("", narrow(value));
  table->getBlockAttributeValue(2, 1, constantId, value);
  EXPECT_EQ("always", narrow(value));
  table->setBlockAttributeValue(2, 1, askedId, OD_T("M10"));
  table->getBlockAttributeValue(2, 1, askedId, value);
  EXPECT_EQ("M10", narrow(value));
  table->setAutoScale(2, 1, false);
  EXPECT_FALSE(table->isAutoScale(2, 1));
  // Only a block content takes an attribute or fitting; a null definition is refused.
  EXPECT_EQ(eNotApplicable, codeOf([&] { table->setBlockAttributeValue(0, 1, askedId, OD_T("x")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setBlockAttributeValue(2, 1, OdDbObjectId(), OD_T("x")); }));
  table->setAutoScale(0, 1, true);
  EXPECT_FALSE(table->isAutoScale(0, 1));
  // Rotations, blocks and their scales go through the grid of 2007 and come back into the
  // content that the next save of 2010 files.
  table->setTextRotation(0, 1, 1);
  table.release();
  for (int release : {27, 29}) {
    SCOPED_TRACE(release);
    int code = 0;
    const std::string written = saved(int(kDbSaveDwg), release, code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(0, load(written)) << warnings();
    OdDbTablePtr back = onlyTable(drawing->db());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(1, back->textRotation(0, 1));
    EXPECT_EQ("kept", narrow(back->textString(0, 1)));
    EXPECT_EQ(2, back->cellType(2, 1));
    EXPECT_FALSE(back->blockTableRecordId(2, 1).isNull());
    EXPECT_DOUBLE_EQ(2.5, back->blockScale(2, 1));
    EXPECT_EQ(0, back->textRotation(1, 0));
  }
}

// The anchor of a cell's content follows the alignment its cell style gives the row.
TEST_F(TableDrawings, AttachmentPointsFollowTheAlignmentOfTheRowsCellStyle)
{
  drawing = std::make_unique<RealDb>();
  OdDbDatabase* db = drawing->db();
  OdDbTablePtr table = tableInModelSpace(db, 3, 2).openObject(OdDbObject::kForWrite);
  OdDbTableStylePtr style = table->tableStyle().openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(style.isNull());
  style->setAlignment(5, OdDbTableStyle::kDataRow);
  style->setAlignment(9, OdDbTableStyle::kHeaderRow);
  style.release();
  giveSizes(table.get());
  const int header = 0, data = 1;
  table->setCellStyle(header, -1, OD_T("_HEADER"));
  table->setCellStyle(data, -1, OD_T("_DATA"));
  const std::vector<int> types = rowTypesOf(table);
  ASSERT_EQ(3u, types.size());
  EXPECT_EQ(4, types[0]);
  EXPECT_EQ(1, types[1]);
  EXPECT_EQ(5, table->alignment(data, 1));
  EXPECT_EQ(9, table->alignment(header, 0));
  const double m = table->horzCellMargin(), v = table->vertCellMargin();
  OdGePoint3dArray corners;
  table->getCellExtents(data, 1, true, corners);
  EXPECT_EQ(pointOf(OdGePoint3d((corners[0].x + corners[1].x) / 2, (corners[0].y + corners[2].y) / 2, 0)),
            pointOf(table->attachmentPoint(data, 1)));
  table->getCellExtents(header, 0, true, corners);
  EXPECT_EQ(pointOf(OdGePoint3d(corners[3].x - m, corners[3].y + v, 0)), pointOf(table->attachmentPoint(header, 0)));
}

// Formats of cells, rows and the table through the content's cascade, and by row type on the
// title row, the header row and every data row.
TEST_F(TableDrawings, FormatsOfCellsAndOfRowTypesGoThroughTheContent)
{
  drawing = std::make_unique<RealDb>();
  OdDbDatabase* db = drawing->db();
  OdDbTablePtr table = tableInModelSpace(db, 4, 2).openObject(OdDbObject::kForWrite);
  const OdChar* names[] = {u"_TITLE", u"_DATA", u"_HEADER", u"_DATA"};
  for (int r = 0; r < 4; ++r) table->setCellStyle(r, -1, OdString(names[r]));
  const double titleHeight = table->textHeight(0, -1);
  table->setTextHeight(0.25, 1);
  EXPECT_DOUBLE_EQ(0.25, table->textHeight(1, -1));
  EXPECT_DOUBLE_EQ(0.25, table->textHeight(3, -1));
  EXPECT_DOUBLE_EQ(0.25, table->textHeight(3, 1));  // a cell takes its row's
  EXPECT_DOUBLE_EQ(titleHeight, table->textHeight(0, -1));
  EXPECT_DOUBLE_EQ(0.25, table->textHeight(1));
  EXPECT_EQ(0.0, table->textHeight(4));  // row 2 is not a header row: the header is row 0 or 1
  table->setAlignment(7, 2);
  EXPECT_EQ(7, table->alignment(2));
  EXPECT_EQ(7, table->alignment(0, 1));
  // A cell's own override, then cleared back to its row's.
  OdCmColor red;
  red.setColorIndex(1);
  table->setContentColor(3, 1, red);
  EXPECT_EQ(1, table->contentColor(3, 1).colorIndex());
  EXPECT_NE(1, table->contentColor(3, 0).colorIndex());
  table->clearCellOverrides(3, 1);
  EXPECT_NE(1, table->contentColor(3, 1).colorIndex());
  // Background on and off: a former none becomes by block, an index colour stays.
  table->setBackgroundColorNone(1, 1, true);
  EXPECT_TRUE(table->isBackgroundColorNone(1, 1));
  table->setBackgroundColorNone(1, 1, false);
  EXPECT_FALSE(table->isBackgroundColorNone(1, 1));
  EXPECT_EQ(0, table->backgroundColor(1, 1).colorIndex());
  OdCmColor five;
  five.setColorIndex(5);
  table->setBackgroundColor(1, 0, five);
  table->setBackgroundColorNone(1, 0, false);
  EXPECT_EQ(5, table->backgroundColor(1, 0).colorIndex());
  // A text style record is taken, anything else refused; so are heights and alignments that
  // cannot be.
  OdDbSymbolTablePtr styles = db->getTextStyleTableId().openObject();
  const OdDbObjectId standard = styles->getAt(OD_T("Standard"));
  ASSERT_FALSE(standard.isNull());
  table->setTextStyle(standard, 7);
  EXPECT_EQ(standard, table->textStyle(2, 0));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setTextStyle(0, 0, table->objectId()); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setTextHeight(0, 0, 0.0); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setAlignment(0, 0, 10); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->textHeight(4, 0); }));
  // Data types and formats by row type are not kept.
  table->setFormat(OD_T("%lu2"));
  EXPECT_EQ(OdString(), table->format(1));
  int dataType = 11, unitType = 12;
  table->getDataType(dataType, unitType, 1);
  EXPECT_EQ(11, dataType);
  EXPECT_EQ(12, unitType);
  // Without a table style there are no row types: defaults, and setters that change nothing.
  OdDbTablePtr loose = OdDbTable::createObject();
  loose->setSize(2, 2);
  loose->setTextHeight(0.5, 7);
  EXPECT_EQ(0.0, loose->textHeight(1));
  EXPECT_EQ(1, loose->alignment(2));
  EXPECT_TRUE(loose->isBackgroundColorNone(4));
  EXPECT_DOUBLE_EQ(0.18, loose->textHeight(0, 0));
}

// The table geometry of the R13 sample (20 x 9 cells of zero fields: 8 bits each, its 180
// bytes hold them) and the 2010 sample's table (its last row range in 2 bytes) read whole.
// The geometry is round-trip data of the R13 file's table 4F2, which the load takes back
// with the table's content copy and then erases.
TEST_F(TableRealFiles, TheSamplesTableGeometryAndTableReadWhole)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r13/example_r13.dwg"))));
  EXPECT_EQ(std::string::npos, warnings().find("improperly")) << warnings();
  const OdDbObjectId geometryId = drawing->db()->idFromHandle(OdDbHandle(0x105A));
  ASSERT_FALSE(geometryId.isNull());
  EXPECT_TRUE(geometryId.isErased());
  OdDbTablePtr taken = OdDbTable::castFrom(drawing->db()->idFromHandle(OdDbHandle(0x4F2)).openObject().get());
  ASSERT_FALSE(taken.isNull());
  EXPECT_EQ(20u, taken->numRows());
  EXPECT_EQ(9u, taken->numColumns());
  EXPECT_EQ("test", narrow(taken->textString(0, 0)));
  taken.release();

  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r2010/example_2010.dwg"))));
  EXPECT_EQ(std::string::npos, warnings().find("improperly")) << warnings();
  OdDbTablePtr table = OdDbTable::castFrom(drawing->db()->idFromHandle(OdDbHandle(0x4F2)).openObject().get());
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(20u, table->numRows());
  EXPECT_EQ(9u, table->numColumns());
  EXPECT_EQ("test", narrow(table->textString(0, 0)));
  EXPECT_EQ("test", narrow(table->textString(1, 0)));
  for (OdUInt32 r = 2; r < 7; ++r) EXPECT_EQ("xx", narrow(table->textString(r, 0)));
  EXPECT_EQ("", narrow(table->textString(7, 0)));
}

// Counts are checked against the least bits their items take in a bit stream (a bit double of
// 0 takes 2 bits): records of small items read back, claims beyond the stream are refused
// before anything is made.
TEST(TableBitStreams, CountsFitTheLeastBitsOfTheirItems)
{
  for (int version : {19, 23, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbTableGeometryPtr geometry = OdDbTableGeometry::createObject();
    geometry->setSize(20, 9);
    OdDbTableGeometryPtr geometryBack = OdDbTableGeometry::createObject();
    ASSERT_EQ(eOk, readFileBitsInto(geometry.get(), geometryBack.get(), version));
    EXPECT_EQ(20, geometryBack->numRows());
    EXPECT_EQ(9, geometryBack->numColumns());

    OdDbTablePtr table = sampleTable();
    OdDbTablePtr tableBack = OdDbTable::createObject();
    ASSERT_EQ(eOk, readFileBitsInto(table.get(), tableBack.get(), version));
    EXPECT_EQ(3u, tableBack->numRows());
    EXPECT_EQ("M8 x 40", narrow(tableBack->textString(2, 1)));
  }
  // A million by a million cells claimed by a record of a few bytes.
  OdDbTableGeometryPtr claimed = OdDbTableGeometry::createObject();
  OdBinaryData bytes;
  OdStaticRxObject<FileBitStream> out;
  out.m_version = 23;
  out.openForWrite(bytes);
  claimed->OdDbObject::writeDwgFields(&out);
  for (OdInt32 count : {1000000, 1000000, 0}) out.writeInt32(count);
  for (int i = 0; i < 16; ++i) out.writeInt32(0);
  OdStaticRxObject<FileBitStream> in;
  in.m_version = 23;
  in.openForRead(bytes, OdUInt32(out.tellBits()));
  EXPECT_EQ(eObjectImproperlyRead, claimed->readDwgFields(&in));
  EXPECT_EQ(0, claimed->numRows());
}

// A table made in memory, with a merged range, borders and a break, saved as DXF of 2010,
// 2004 and 2000: ezdxf reads each with no audit error and finds the table with its block,
// rows, columns and cell texts, as the drawing read back does.
// The table geometry object of a file's round-trip data holds the cells the original program
// computed (example_2007.dwg BF3: the first cell flags 3, width 25.1, height 9, one content): a save
// of the table as read keeps it, same handle, same cells; a table changed gets a fresh one of
// its grid (empty cells).
TEST_F(TableRealFiles, ATableAsReadKeepsItsGeometryObjectThroughASave)
{
  MC_REQUIRE_DATA();
  // Flags, width, height and content count of every cell, row by row.
  auto cellsOf = [&](bool& found) {
    std::vector<std::string> cells;
    const OdDbObjectId id = drawing->db()->idFromHandle(OdDbHandle(0xBF3));
    OdDbTableGeometryPtr geometry = OdDbTableGeometry::castFrom(id.openObject(OdDbObject::kForRead, true).get());
    found = !geometry.isNull();
    if (!found) return cells;
    for (int r = 0; r < geometry->numRows(); ++r)
      for (int c = 0; c < geometry->numColumns(); ++c) {
        const OdCellGeometry cell = geometry->cell(r, c);
        char text[96];
        std::snprintf(text, sizeof text, "%d %.4f %.4f %u", int(cell.m_flags), cell.m_width, cell.m_height,
                      unsigned(cell.m_contents.size()));
        cells.push_back(text);
      }
    return cells;
  };
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "as read");
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r2007/example_2007.dwg")))) << warnings();
    bool found = false;
    const std::vector<std::string> read = cellsOf(found);
    ASSERT_TRUE(found);
    ASSERT_EQ(180u, read.size());
    EXPECT_EQ("3 25.1000 9.0000 1", read[0]);  // the computed cell, where a fresh one is "0 0.0000 0.0000 0"
    if (change) {
      OdDbTablePtr table =
          OdDbTable::castFrom(drawing->db()->idFromHandle(OdDbHandle(0x4F2)).openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(table.isNull());
      table->setTextString(0, 0, OdString(u"changed"));
    }
    int code = 0;
    const std::string written = saved(int(kDbSaveDwg), 27, code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(0, load(written)) << warnings();
    const std::vector<std::string> back = cellsOf(found);
    if (change) {
      EXPECT_FALSE(found) << "the changed table's geometry is made anew";
      continue;
    }
    ASSERT_TRUE(found) << "the geometry object BF3 is kept";
    EXPECT_EQ(read, back);
  }
}

TEST_F(TableDrawings, AMadeTableReadsInEzdxfWithItsBlockAndCells)
{
  drawing = std::make_unique<RealDb>();
  const OdDbObjectId id = tableInModelSpace(drawing->db(), 4, 3);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) table->setTextString(OdUInt32(r), OdUInt32(c), OdString(std::to_string(r * 3 + c).c_str()));
    table->setRowHeight(1.0);
    table->setColumnWidth(2.0);
    table->mergeCells(1, 2, 0, 1);
    OdCmColor red;
    red.setColorIndex(1);
    table->setCellGridColor(3, 2, 1 | 32, red);
    table->setBreakOptions(1);
    table->setBreakHeight(0, 2.5);
  }
  int proxies = 0;
  const Tables made = tablesOf(drawing->db(), proxies);
  ASSERT_EQ(1u, made.size());
  EXPECT_TRUE(made.begin()->second.hasBlock);
  const std::string folder = testing::TempDir();
  std::vector<std::string> files;
  struct RemoveFiles
  {
    const std::vector<std::string>& paths;
    ~RemoveFiles()
    {
      for (const std::string& path : paths) std::remove(path.c_str());
    }
  } removeFiles{files};
  for (int release : {29, 25, 23}) {
    SCOPED_TRACE(release);
    int code = 0;
    const std::string written = saved(int(kDbSaveDxf), release, code);
    ASSERT_EQ(0, code);
    const std::string path = folder + "made-table-" + std::to_string(getpid()) + "-" + std::to_string(release) + ".dxf";
    std::ofstream(path, std::ios::binary) << written;
    files.push_back(path);
    std::unique_ptr<RealDb> kept = std::move(drawing);
    ASSERT_EQ(0, load(written)) << warnings();
    EXPECT_EQ("", compareTables(made, tablesOf(drawing->db(), proxies)));
    drawing = std::move(kept);
  }
  // GDAL's reader of R2000 DWG opens the DWG save (it explodes references, and does not
  // read tables).
  if (gdalAvailable()) {
    int code = 0;
    const std::string written = saved(int(kDbSaveDwg), 23, code);
    ASSERT_EQ(0, code);
    expectOgrinfoOpens(written, folder + "made-table-" + std::to_string(getpid()) + ".dwg");
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read by ezdxf";
  // DXF 2000, 2004 and 2010 hold the broken table as its first fragment and one table per
  // further fragment (made later, so of higher handles); stacked in handle order they give the
  // table.
  int status = 0;
  const auto reports = ezdxfTables(files, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    auto found = reports.find(path);
    ASSERT_NE(reports.end(), found);
    EXPECT_EQ(0, found->second.first);
    EXPECT_EQ(3u, found->second.second.size());
    std::vector<std::pair<OdUInt64, const TableSummary*>> ordered;
    for (const auto& each : found->second.second) ordered.emplace_back(std::stoull(each.first, nullptr, 16), &each.second);
    std::sort(ordered.begin(), ordered.end());
    Tables stacked;
    TableSummary& whole = stacked[made.begin()->first];
    for (const auto& each : ordered) {
      for (const auto& text : each.second->texts) whole.texts[{text.first.first + whole.rows, text.first.second}] = text.second;
      whole.rows += each.second->rows;
      whole.columns = each.second->columns;
      whole.hasBlock = each.second->hasBlock;
    }
    EXPECT_EQ("", compareTables(made, stacked));
  }
}

namespace
{
// The round-trip sections a DXF file holds: "A" for the 2008 table entity section, "B" for the
// pre-2007 one (its marker ends the line; the cell part's marker goes on).
std::string roundTripSectionsOf(const std::string& dxf)
{
  const bool a = dxf.find("ACAD_ROUNDTRIP_2008_TABLE_ENTITY") != std::string::npos;
  const bool b = dxf.find("ACAD_ROUNDTRIP_PRE2007_TABLE\r\n") != std::string::npos ||
                 dxf.find("ACAD_ROUNDTRIP_PRE2007_TABLE\n") != std::string::npos;
  return std::string(a ? "A" : "") + (a && b ? " " : "") + (b ? "B" : "");
}

// The live content objects of a drawing (a round-trip copy left behind would be one).
int liveContentObjects(OdDbDatabase* db)
{
  int count = 0;
  for (OdUInt64 h = 1; h < OdUInt64(db->handseed()); ++h) {
    const OdDbObjectId id = db->idFromHandle(OdDbHandle(h));
    if (id.isNull() || id.isErased()) continue;
    if (OdDbTableContent::castFrom(id.openObject().get()).get()) ++count;
  }
  return count;
}
}  // namespace

// What only the content holds (a tool tip, a column name), the cells, merges, borders and the
// break settings of a broken table come back from DWG 2004 and 2007 and DXF 2000, 2004 and 2010
// through the round-trip record. The record goes on
// reading (the save lists the table for recompose), and no content copy stays behind.
TEST_F(TableDrawings, TheRoundTripRecordBringsTheTableBackFromOlderReleases)
{
  drawing = std::make_unique<RealDb>();
  const OdDbObjectId id = tableInModelSpace(drawing->db(), 4, 3);
  OdCmColor red;
  red.setColorIndex(1);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) table->setTextString(OdUInt32(r), OdUInt32(c), OdString(std::to_string(r * 3 + c).c_str()));
    table->setRowHeight(1.0);
    table->setColumnWidth(2.0);
    table->mergeCells(1, 2, 0, 1);
    table->setCellGridColor(3, 2, 1 | 32, red);
    table->setToolTip(2, 2, OD_T("tip"));
    table->setColumnName(1, OD_T("second"));
    table->setBreakOptions(1);
    table->setBreakHeight(0, 2.5);
  }
  int proxies = 0;
  const Tables made = tablesOf(drawing->db(), proxies);
  ASSERT_EQ(1u, made.size());
  struct Case
  {
    int type, release;
    const char* sections;  // of a DXF file
    bool contentKept;
  };
  const Case cases[] = {{int(kDbSaveDwg), 25, "", true},   {int(kDbSaveDwg), 27, "", true},
                        {int(kDbSaveDxf), 23, "A B", true}, {int(kDbSaveDxf), 25, "A B", true},
                        {int(kDbSaveDxf), 29, "A", true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.type) + " " + std::to_string(each.release));
    int code = 0;
    const std::string written = saved(each.type, each.release, code);
    ASSERT_EQ(0, code);
    if (each.type == int(kDbSaveDxf)) {
      EXPECT_EQ(each.sections, roundTripSectionsOf(written));
    }
    // The save's round-trip objects and fragment tables went with its take-back.
    EXPECT_EQ(made.size(), tablesOf(drawing->db(), proxies).size());
    EXPECT_EQ(0, liveContentObjects(drawing->db()));
    std::unique_ptr<RealDb> kept = std::move(drawing);
    ASSERT_EQ(0, load(written)) << warnings();
    EXPECT_EQ("", compareTables(made, tablesOf(drawing->db(), proxies)));
    EXPECT_EQ(0, liveContentObjects(drawing->db()));
    OdDbTablePtr table = drawing->db()->idFromHandle(OdDbHandle(std::stoull(made.begin()->first, nullptr, 16))).openObject();
    ASSERT_FALSE(table.isNull());
    OdUInt32 top = 0, bottom = 0, left = 0, right = 0;
    EXPECT_TRUE(table->isMergedCell(2, 1, &top, &bottom, &left, &right));
    EXPECT_EQ(1u, top);
    EXPECT_EQ(2u, bottom);
    EXPECT_EQ(0u, left);
    EXPECT_EQ(1u, right);
    EXPECT_EQ(1, table->cellGridColor(3, 2, 1).colorIndex());
    EXPECT_EQ(1, table->cellGridColor(3, 2, 32).colorIndex());
    EXPECT_EQ(each.contentKept ? "tip" : "", narrow(table->toolTip(2, 2)));
    EXPECT_EQ(each.contentKept ? "second" : "", narrow(table->columnName(1)));
    EXPECT_EQ(each.contentKept ? 1 : 0, table->breakOptions() & 1);
    EXPECT_EQ(each.contentKept ? 2.5 : 0.0, table->breakHeight(0));
    EXPECT_TRUE(table->extensionDictionary().isNull() || table->extensionDictionary().isErased());
    table.release();
    drawing = std::move(kept);
  }
}

// A new table's first close gives it the default row styles: the title row merged across when
// only its first cell holds anything, and the rows' cell styles "_TITLE", "_HEADER" and "_DATA".
// A second title cell holding text leaves the row unmerged; a later close, and a table read from
// a file, keep what they have.
TEST_F(TableDrawings, ANewTablesFirstCloseGivesItTheDefaultRowStyles)
{
  struct Case
  {
    const char* what;
    bool secondText;
    bool merged;
  };
  const Case cases[] = {{"only the first title cell", false, true}, {"two title cells", true, false}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    drawing = std::make_unique<RealDb>();
    OdDbDatabase* db = drawing->db();
    OdDbObjectId id;
    {
      OdDbTablePtr table = OdDbTable::createObject();
      table->setSize(3, 3);
      table->setTextString(0, 0, OD_T("title"));
      if (each.secondText) table->setTextString(0, 1, OD_T("more"));
      OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
      id = space->appendOdDbEntity(table.get());
    }
    {
      OdDbTablePtr table = id.openObject();
      EXPECT_FALSE(table->tableStyle().isNull());
      EXPECT_FALSE(table->blockTableRecord().isNull());
      EXPECT_EQ(each.merged, table->isMergedCell(0, 2));
      EXPECT_EQ("_TITLE", narrow(table->cellStyle(0, -1)));
      EXPECT_EQ("_HEADER", narrow(table->cellStyle(1, -1)));
      EXPECT_EQ("_DATA", narrow(table->cellStyle(2, -1)));
      EXPECT_EQ(0, implOf(table.get())->m_implFlags & 2);
    }
    if (each.merged) {
      {
        OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
        table->unmergeCells(0, 0, 0, 2);
      }
      OdDbTablePtr table = id.openObject();
      EXPECT_FALSE(table->isMergedCell(0, 2));
      continue;
    }
    // Read from a file, the table is no new one.
    int code = 0;
    const std::string written = saved(int(kDbSaveDwg), 29, code);
    ASSERT_EQ(0, code);
    const OdDbHandle handle = id.getHandle();
    ASSERT_EQ(0, load(written));
    OdDbTablePtr read = drawing->db()->idFromHandle(handle).openObject();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(0, implOf(read.get())->m_implFlags & 2);
    EXPECT_FALSE(read->isMergedCell(0, 2));
  }
}

// A broken table saved with its later fragments as tables of their own keeps only its first
// fragment's drawing in its block in the file, so that a reader that draws blocks shows each
// cell once; the drawing in memory keeps its whole block after the save.
TEST_F(TableDrawings, ASavedBrokenTableDrawsOnlyItsFirstFragmentInItsBlock)
{
  drawing = std::make_unique<RealDb>();
  const OdDbObjectId id = tableInModelSpace(drawing->db(), 4, 3);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) table->setTextString(OdUInt32(r), OdUInt32(c), OdString(std::to_string(r * 3 + c).c_str()));
    table->setRowHeight(1.0);
    table->setColumnWidth(2.0);
    table->setBreakOptions(1);
    table->setBreakHeight(0, 2.5);
  }
  // The texts of a block's entities that are not erased.
  auto textsIn = [](const OdDbObjectId& blockId) {
    int texts = 0;
    OdDbBlockTableRecordPtr block = blockId.openObject();
    if (block.isNull()) return -1;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (!OdDbMText::castFrom(it->objectId().openObject().get()).isNull()) ++texts;
    return texts;
  };
  OdDbTablePtr table = id.openObject();
  const OdDbObjectId blockId = table->blockTableRecord();
  const OdArray<OdDbTableBreakRowRange> ranges = implOf(table.get())->m_breakData.m_rowRanges;
  ASSERT_GE(ranges.size(), 2u);
  const int firstFragmentTexts = 3 * (ranges[0].m_endRow + 1);
  ASSERT_LT(firstFragmentTexts, 12);
  ASSERT_EQ(12, textsIn(blockId));
  const OdDbHandle handle = table->objectId().getHandle();
  table.release();
  const int cases[][2] = {{int(kDbSaveDwg), 25}, {int(kDbSaveDwg), 27}, {int(kDbSaveDxf), 23}, {int(kDbSaveDxf), 25},
                          {int(kDbSaveDxf), 29}};
  for (const auto& each : cases) {
    SCOPED_TRACE(std::to_string(each[0]) + " " + std::to_string(each[1]));
    int code = 0;
    const std::string written = saved(each[0], each[1], code);
    ASSERT_EQ(0, code);
    EXPECT_EQ(12, textsIn(blockId));
    std::unique_ptr<RealDb> kept = std::move(drawing);
    ASSERT_EQ(0, load(written)) << warnings();
    OdDbTablePtr read = drawing->db()->idFromHandle(handle).openObject();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(firstFragmentTexts, textsIn(read->blockTableRecord()));
    read.release();
    drawing = std::move(kept);
  }
}

namespace
{
// A result buffer of the code holding the value.
OdResBufPtr item(int code, OdInt32 value)
{
  OdResBufPtr made = OdResBuf::newRb(code);
  if (code == 70) made->setInt16(OdInt16(value));
  else made->setInt32(value);
  return made;
}
OdResBufPtr textItem(int code, const OdChar* text)
{
  OdResBufPtr made = OdResBuf::newRb(code);
  made->setString(OdString(text));
  return made;
}
OdResBufPtr idItem(int code, const OdDbObjectId& id)
{
  OdResBufPtr made = OdResBuf::newRb(code);
  made->setObjectId(id);
  return made;
}
}  // namespace

// Round-trip records that do not hold what a save writes: an id of another class, a list that
// ends inside its section, a count far beyond the items that follow, section B's counts of
// another grid. Each load completion keeps the table's own grid and cells, reads what is there
// and allocates nothing for the claimed counts.
TEST_F(TableDrawings, DamagedRoundTripRecordsLeaveTheTableItsGrid)
{
  drawing = std::make_unique<RealDb>();
  OdDbDatabase* db = drawing->db();
  const OdDbObjectId id = tableInModelSpace(db, 2, 2);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setTextString(1, 1, OD_T("kept"));
  }
  const OdDbObjectId other = db->getNamedObjectsDictionaryId();
  struct Case
  {
    const char* what;
    std::vector<OdResBufPtr> items;
    bool listed;        // for recompose
    bool recordStays;
    OdInt32 breakFlags;
    bool formatTaken;
  };
  const Case cases[] = {
      {"a count of a million row ranges and nothing after it",
       {textItem(102, u"ACAD_ROUNDTRIP_2008_TABLE_ENTITY"), item(70, 2), item(90, 1000000)}, false, true, 0, false},
      {"section B of another grid",
       {textItem(102, u"ACAD_ROUNDTRIP_PRE2007_TABLE"), item(90, 3), item(91, 2), item(92, 4), item(93, 0),
        textItem(1, u"%lu2")}, false, true, 0, false},
      {"section B of this grid",
       {textItem(102, u"ACAD_ROUNDTRIP_PRE2007_TABLE"), item(90, 2), item(91, 2), item(92, 4), item(93, 0),
        textItem(1, u"%lu2")}, false, true, 0, true},
      // Listed for recompose from here on: the record goes.
      {"an id of another class",
       {textItem(102, u"ACAD_ROUNDTRIP_2008_TABLE_ENTITY"), idItem(360, other), item(70, 2)}, true, false, 0, false},
      {"a list ending inside its break settings",
       {textItem(102, u"ACAD_ROUNDTRIP_2008_TABLE_ENTITY"), item(70, 1), item(90, 1)}, true, false, 1, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    OdDbTableImpl* impl = implOf(table.get());
    impl->m_breakData = OdDbTableBreakData();
    impl->m_tableOverrides.clear();
    OdDbXrecordPtr xrecord = table->getOrCreateXrecord(OdString(u"ACAD_XREC_ROUNDTRIP"));
    for (std::size_t i = 1; i < each.items.size(); ++i) each.items[i - 1]->setNext(each.items[i].get());
    xrecord->setFromRbChain(each.items.front().get());
    const OdDbObjectId xrecordId = xrecord->objectId();
    xrecord.release();
    if (each.listed) odMarkForRecompose(db, id);
    EXPECT_NO_THROW(OdDbObjectImpl::getImpl(table.get())->completeLoad(table.get(), 1, 25));
    EXPECT_EQ(2u, table->numRows());
    EXPECT_EQ(2u, table->numColumns());
    EXPECT_EQ("kept", narrow(table->textString(1, 1)));
    EXPECT_EQ(each.recordStays, !xrecordId.isErased());
    EXPECT_EQ(each.breakFlags, impl->m_breakData.m_breakFlags);
    EXPECT_GE(1u, impl->m_breakData.m_rowRanges.size());
    EXPECT_EQ(each.formatTaken, impl->tableOverride(24) != nullptr);
    if (!xrecordId.isErased()) {
      OdDbObjectPtr left = xrecordId.openObject(OdDbObject::kForWrite);
      left->erase();
    }
  }
}

namespace
{
// A cell data table of a round-trip record: per grid cell its text checksum, override flags,
// extended flags and an xrecord of its value, owned by the table.
OdDbObjectId cellDataTable(OdDbDatabase* db, const OdDbObjectId& owner, int columns,
                           const std::vector<std::tuple<double, OdInt32, OdInt32, OdValue>>& rows)
{
  OdDbDataTablePtr table = OdDbDataTable::createObject();
  const OdDbObjectId id = db->addObject(table.get(), owner);
  const OdDbDataCell::CellType kinds[4] = {OdDbDataCell::kDouble, OdDbDataCell::kInteger, OdDbDataCell::kInteger,
                                           OdDbDataCell::kHardOwnerId};
  for (int k = 0; k < columns; ++k) table->appendColumn(kinds[k], OdString());
  for (const auto& row : rows) {
    OdDbXrecordPtr value = OdDbXrecord::createObject();
    const OdDbObjectId valueId = db->addObject(value.get(), id);
    value->setFromRbChain(std::get<3>(row).toResBuf().get());
    OdDbDataCellArray cells;
    for (int k = 0; k < columns; ++k) cells.append(OdDbDataCell::createObject());
    cells[0]->setDouble(std::get<0>(row));
    if (columns > 1) cells[1]->setInteger(std::get<1>(row));
    if (columns > 2) cells[2]->setInteger(std::get<2>(row));
    if (columns > 3) cells[3]->setHardOwnerId(valueId);
    table->appendRow(cells);
  }
  return id;
}
}  // namespace

// The cell part of section B gives each cell whose text is the one saved (its checksum equal)
// its extended flags and its saved value back, and each cell the saved override word when that
// word's low 18 bits are the cell's; an edited text keeps its own flags and value, and every
// cell shows its text. A data table of another form, or a section of another grid, changes no
// cell and the record stays; a record whose cells were restored goes with its data table.
TEST_F(TableDrawings, TheCellPartGivesUneditedCellsTheirSavedFlags)
{
  struct Case
  {
    const char* what;
    int columns;
    OdInt32 sectionRows;
    bool restored;
  };
  const Case cases[] = {{"the saved form", 4, 2, true},
                        {"a data table of three columns", 3, 2, false},
                        {"a section of another grid", 4, 3, false}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    drawing = std::make_unique<RealDb>();
    OdDbDatabase* db = drawing->db();
    const OdDbObjectId id = tableInModelSpace(db, 2, 2);
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    const char* const texts[4] = {"12", "ab", "x", "y"};
    for (int k = 0; k < 4; ++k) table->setTextString(OdUInt32(k / 2), OdUInt32(k % 2), OdString(texts[k]));
    OdDbTableImpl* impl = implOf(table.get());
    impl->syncGrid();
    const OdUInt32 flags00 = impl->m_cells[0][0].m_cellOverrideFlags;
    const OdUInt32 flags01 = impl->m_cells[0][1].m_cellOverrideFlags;
    OdDbXrecordPtr xrecord = table->getOrCreateXrecord(OdString(u"ACAD_XREC_ROUNDTRIP"));
    const OdDbObjectId xrecordId = xrecord->objectId();
    // (0, 0) and (1, 1) unedited; (0, 1) edited since the save ("ab" was "abc"), its saved
    // word of other low bits.
    const OdDbObjectId cells = cellDataTable(
        db, xrecordId, each.columns,
        {{odTableCellTextChecksum(OdString("12")), OdInt32(0x40000u | flags00), 5, OdValue(12.0)},
         {590.0, OdInt32(0x40000u | (flags01 ^ 1u)), 6, OdValue(OdString("abc"))},
         {odTableCellTextChecksum(OdString("x")), 0, 0, OdValue(OdString("x"))},
         {odTableCellTextChecksum(OdString("y")), 0, 7, OdValue(OdInt32(-3))}});
    std::vector<OdResBufPtr> items = {textItem(102, u"ACAD_ROUNDTRIP_PRE2007_TABLE"), item(90, each.sectionRows),
                                      item(91, 2), textItem(102, u"ACAD_ROUNDTRIP_PRE2007_TABLECELL"),
                                      idItem(360, cells)};
    for (std::size_t i = 1; i < items.size(); ++i) items[i - 1]->setNext(items[i].get());
    xrecord->setFromRbChain(items.front().get());
    xrecord.release();
    EXPECT_NO_THROW(OdDbObjectImpl::getImpl(table.get())->completeLoad(table.get(), 0, 25));
    const OdDbTableCellRecord& first = impl->m_cells[0][0];
    EXPECT_EQ(each.restored ? 5 : 0, first.m_extendedCellFlags);
    EXPECT_EQ(each.restored ? (0x40000u | flags00) : flags00, first.m_cellOverrideFlags);
    const OdDbTableCellRecord& edited = impl->m_cells[0][1];
    EXPECT_EQ(0, edited.m_extendedCellFlags);
    EXPECT_EQ(flags01, edited.m_cellOverrideFlags);
    EXPECT_EQ(each.restored ? 7 : 0, impl->m_cells[1][1].m_extendedCellFlags);
    for (int k = 0; k < 4; ++k) {
      const OdValue& value = impl->m_cells[k / 2][k % 2].m_value;
      OdString text;
      if (!value.get(text)) text = value.formattedValue();
      EXPECT_EQ(texts[k], narrow(text));
    }
    // The typed values saved come back with the texts the cells show; the edited cell keeps
    // its own string.
    double real = 0.0;
    OdInt32 integer = 0;
    EXPECT_EQ(each.restored, impl->m_cells[0][0].m_value.get(real));
    EXPECT_EQ(each.restored ? 12.0 : 0.0, real);
    EXPECT_EQ(each.restored, impl->m_cells[1][1].m_value.get(integer));
    EXPECT_EQ(each.restored ? -3 : 0, integer);
    OdString editedText;
    EXPECT_TRUE(impl->m_cells[0][1].m_value.get(editedText));
    EXPECT_EQ("ab", narrow(editedText));
    EXPECT_EQ(each.restored, xrecordId.isErased());
    EXPECT_EQ(each.restored, cells.isErased());
  }
}

// A saved value is taken back only where it shows the cell's text: a value without a datum, a
// string of another text (a format of the saving program's that this kit does not apply) and
// the value of a cell that shows nothing leave the cell its own; a typed value without a shown
// text takes the cell's.
TEST_F(TableDrawings, TheCellPartTakesOnlyValuesThatShowTheCellsText)
{
  struct Case
  {
    const char* what;
    const char* cellText;
    OdValue stored;
    bool taken;
  };
  OdValue unset;
  OdValue formatted(OdString("cell format 1"));
  formatted.setFormat(OdString("%tc1"));
  const Case cases[] = {{"a value without a datum", "abc", unset, false},
                        {"a string of another text", "CELL FORMAT 1", formatted, false},
                        {"a typed value of an empty cell", "", OdValue(2.5), false},
                        {"the same string", "abc", OdValue(OdString("abc")), true},
                        {"a typed value", "2.50", OdValue(2.5), true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    drawing = std::make_unique<RealDb>();
    OdDbDatabase* db = drawing->db();
    const OdDbObjectId id = tableInModelSpace(db, 1, 1);
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setTextString(0, 0, OdString(each.cellText));
    OdDbTableImpl* impl = implOf(table.get());
    impl->syncGrid();
    OdDbXrecordPtr xrecord = table->getOrCreateXrecord(OdString(u"ACAD_XREC_ROUNDTRIP"));
    const OdDbObjectId cells = cellDataTable(
        db, xrecord->objectId(), 4, {{odTableCellTextChecksum(OdString(each.cellText)), 0, 0, each.stored}});
    std::vector<OdResBufPtr> items = {textItem(102, u"ACAD_ROUNDTRIP_PRE2007_TABLE"), item(90, 1), item(91, 1),
                                      textItem(102, u"ACAD_ROUNDTRIP_PRE2007_TABLECELL"), idItem(360, cells)};
    for (std::size_t i = 1; i < items.size(); ++i) items[i - 1]->setNext(items[i].get());
    xrecord->setFromRbChain(items.front().get());
    xrecord.release();
    EXPECT_NO_THROW(OdDbObjectImpl::getImpl(table.get())->completeLoad(table.get(), 0, 25));
    const OdValue& value = impl->m_cells[0][0].m_value;
    OdString text;
    const bool isString = value.get(text);
    if (!isString) text = value.formattedValue();
    EXPECT_EQ(each.cellText, narrow(text));
    double real = 0.0;
    EXPECT_EQ(each.taken && !isString, value.get(real));
    if (each.taken) EXPECT_EQ(each.stored.getFormat(), value.getFormat());
    else EXPECT_TRUE(value.getFormat().isEmpty());
  }
}

// Which sections the save's preparation writes for each format and release, read from the
// table's round-trip record: DWG up to 2007 and every DXF get section A (the content copy and
// the table geometry, owned by the record), up to 2004 section B too; a 2010 DWG of a table
// without break data gets none. Section B closes with its cell part (C): a cell
// data table owned by the record, a row per grid cell.
TEST_F(TableDrawings, TheSavePreparationWritesTheSectionsOfItsRelease)
{
  struct Case
  {
    int saveType, version;
    const char* sections;
  };
  const Case cases[] = {{0, 21, "A B C"}, {0, 25, "A B C"}, {0, 27, "A"}, {0, 29, ""},
                        {1, 23, "A B C"}, {1, 25, "A B C"}, {1, 27, "A"}, {1, 29, "A"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.saveType) + " " + std::to_string(each.version));
    drawing = std::make_unique<RealDb>();
    OdDbDatabase* db = drawing->db();
    const OdDbObjectId id = tableInModelSpace(db, 3, 2);
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setTextString(0, 0, OD_T("title"));
    OdDbObjectImpl::getImpl(table.get())->prepareForSave(table.get(), each.saveType, each.version);
    std::string sections;
    OdDbObjectId contentId, geometryId, cellsId;
    OdDbObjectId xrecordId;
    if (!table->extensionDictionary().isNull()) {
      OdDbDictionaryPtr dictionary = table->extensionDictionary().openObject();
      xrecordId = dictionary->getAt(OD_T("ACAD_XREC_ROUNDTRIP"));
      OdDbXrecordPtr xrecord = xrecordId.openObject();
      ASSERT_FALSE(xrecord.isNull());
      EXPECT_EQ(1, xrecord->mergeStyle());
      for (OdResBufPtr item = xrecord->rbChain(); !item.isNull(); item = item->next()) {
        if (item->restype() == 102) {
          const OdString marker = item->getString();
          sections += std::string(sections.empty() ? "" : " ") +
                      (marker == OD_T("ACAD_ROUNDTRIP_2008_TABLE_ENTITY")   ? "A"
                       : marker == OD_T("ACAD_ROUNDTRIP_PRE2007_TABLECELL") ? "C"
                                                                              : "B");
          if (marker == OD_T("ACAD_ROUNDTRIP_PRE2007_TABLECELL") && !item->next().isNull())
            cellsId = item->next()->getObjectId(db);
        }
        if (item->restype() == 360 && contentId.isNull()) contentId = item->getObjectId(db);
        if (item->restype() == 361) geometryId = item->getObjectId(db);
        // Without break settings: 70 2 and one row range over the three rows.
        if (item->restype() == 70) {
          EXPECT_EQ(2, item->getInt16());
          std::vector<int> codes;
          OdResBufPtr range = item->next();
          for (int i = 0; i < 4 && !range.isNull(); ++i, range = range->next()) codes.push_back(range->restype());
          ASSERT_EQ((std::vector<int>{90, 10, 90, 90}), codes);
          EXPECT_EQ(2, item->next()->next()->next()->next()->getInt32());
        }
      }
    }
    EXPECT_EQ(each.sections, sections);
    EXPECT_EQ(!sections.empty(), odIsMarkedForRecompose(db, id));
    if (sections.empty()) continue;
    OdDbTableContentPtr content = OdDbTableContent::castFrom(contentId.openObject().get());
    ASSERT_FALSE(content.isNull());
    EXPECT_EQ(xrecordId, content->ownerId());
    EXPECT_EQ("title", narrow(content->text(0, 0)));
    OdDbTableGeometryPtr geometry = OdDbTableGeometry::castFrom(geometryId.openObject().get());
    ASSERT_FALSE(geometry.isNull());
    EXPECT_EQ(xrecordId, geometry->ownerId());
    EXPECT_EQ(3, geometry->numRows());
    EXPECT_EQ(2, geometry->numColumns());
    if (each.version > 25) continue;
    // The cell part: checksum, override flags, extended flags and the value's xrecord, per cell.
    OdDbDataTablePtr cells = OdDbDataTable::castFrom(cellsId.openObject().get());
    ASSERT_FALSE(cells.isNull());
    EXPECT_EQ(xrecordId, cells->ownerId());
    ASSERT_EQ(4u, cells->numColumns());
    ASSERT_EQ(6u, cells->numRows());
    const OdDbDataCell::CellType kinds[4] = {OdDbDataCell::kDouble, OdDbDataCell::kInteger, OdDbDataCell::kInteger,
                                             OdDbDataCell::kHardOwnerId};
    for (OdUInt32 k = 0; k < 4; ++k) EXPECT_EQ(kinds[k], cells->getColumnTypeAt(k));
    double checksum = 0.0;
    cells->getCellAt(0, 0)->getDouble(checksum);
    EXPECT_EQ(odTableCellTextChecksum(OdString("title")), checksum);
    OdInt32 flags = -1;
    cells->getCellAt(0, 1)->getInteger(flags);
    EXPECT_EQ(OdInt32(implOf(table.get())->m_cells[0][0].m_cellOverrideFlags), flags);
    OdDbObjectId valueId;
    cells->getCellAt(0, 3)->getHardOwnerId(valueId);
    OdDbXrecordPtr value = OdDbXrecord::castFrom(valueId.openObject().get());
    ASSERT_FALSE(value.isNull());
    EXPECT_EQ(cellsId, value->ownerId());
    OdValue stored;
    stored.fromResBuf(value->rbChain().get(), db);
    OdString text;
    EXPECT_TRUE(stored.get(text));
    EXPECT_EQ("title", narrow(text));
  }
}

// A table saved for 2004 with a typed value reads back with it and its text: the file's grid
// holds the text, the content copy the datum (a 2004 record of a value holds no format).
TEST_F(TableDrawings, TypedCellValuesComeBackFromA2004File)
{
  for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    SCOPED_TRACE(type);
    drawing = std::make_unique<RealDb>();
    {
      OdDbTablePtr table = tableInModelSpace(drawing->db(), 2, 2).openObject(OdDbObject::kForWrite);
      table->setTextString(0, 0, OD_T("title"));
      OdValue number(0.5);
      number.setFormat(OdString("%lu2%pr2"));
      number.format();
      table->setValue(1, 0, number);
    }
    int code = 0;
    const std::string written = saved(type, 25, code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(0, load(written));
    int tables = 0;
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbTablePtr table = OdDbTable::castFrom(it->objectId().openObject().get());
      if (table.isNull()) continue;
      ++tables;
      const OdValue value = table->value(1, 0);
      double real = 0.0;
      EXPECT_TRUE(value.get(real));
      EXPECT_EQ(0.5, real);
      EXPECT_EQ("0.50", narrow(table->textString(1, 0)));
      EXPECT_EQ("title", narrow(table->textString(0, 0)));
    }
    EXPECT_EQ(1, tables);
  }
}

}  // namespace odDbTableTestFile
}  // namespace
