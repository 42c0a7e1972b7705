// The table content classes (linked data, linked table data, formatted table data, table
// content), the table geometry and the cell style map: their DWG and DXF forms, the counts a
// damaged record claims, and the samples' content objects read as their classes and kept
// through saves.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include "database/core/io/OdDbWriteDriver.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/tables/OdDbCellStyleMap.h"
#include "database/tables/OdDbDataLink.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/table/OdDbRecomposeData.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "tests/database/support/RealDbFixture.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableContent.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableStyleImpl.h"
#include "database/tables/OdDbTableImpl.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/tables/TableTestSupport.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableContentTestFile {

namespace
{
// The cast is unchecked: the object must be a linked table data or a class whose implementation
// derives from it, as a table content's does. A const object still gives a writable
// implementation, which lets the tests fill and read fields directly.
OdDbLinkedTableDataImpl* contentImpl(const OdDbObject* object)
{
  return static_cast<OdDbLinkedTableDataImpl*>(OdDbObjectImpl::getImpl(object));
}

// Two rows of three columns: a merged title, a text, a number, a field, a block with two
// attributes, custom data, a tool tip and a data link on the origin cell.
OdDbObjectId idOf(TestDatabase& drawing)
{
  // A new object on each call, so the ids differ from one another and a reference read back into
  // the wrong field shows up as a mismatch.
  OdDbObjectPtr object = newPlainObject();
  return drawing.add(object.get());
}

// Setters give the size, values, name and merge; the field, block, link, custom data and geometry
// go straight into the implementation's arrays. expectSameContent looks for these same parts after
// a round trip, so a part added here needs a check there.
OdDbTableContentPtr sampleContent(TestDatabase& drawing)
{
  OdDbTableContentPtr content = OdDbTableContent::createObject();
  drawing.add(content.get());
  content->setName(OD_T("Parts"));
  // The size has to be set first: the code below indexes m_rows up to 1, m_columns up to 1 and
  // m_cells up to 2 directly.
  content->setSize(2, 3);
  content->setValue(0, 0, OdValue(OD_T("Title")));
  content->setValue(1, 0, OdValue(OD_T("Bolt")));
  content->setValue(1, 1, OdValue(2.5));
  content->setRowHeight(1, 0.75);
  content->setColumnWidth(2, 4.25);
  content->setTableStyle(idOf(drawing));
  OdCellRange title;
  title.m_topRow = 0;
  title.m_leftColumn = 0;
  title.m_bottomRow = 0;
  title.m_rightColumn = 2;
  // The range covers columns 0 to 2 of row 0, yet cells (0, 1) and (0, 2) get a field and a
  // geometry below. Cells hidden under a merge are therefore filed with their own data too.
  content->mergeCells(title);
  OdDbLinkedTableDataImpl* d = contentImpl(content.get());
  OdCellContent field;
  field.m_contentType = OdCellContent::kField;
  field.m_objectId = idOf(drawing);
  d->m_rows[0].m_cells[1].m_contents.push_back(field);
  OdCellContent block;
  block.m_contentType = OdCellContent::kBlock;
  block.m_objectId = idOf(drawing);
  // Without a format of its own the content takes the short DXF form that the DXF test searches
  // for, group 170 with 0 and nothing after it.
  block.m_hasContentFormat = 0;
  for (int i = 0; i < 2; ++i) {
    OdCellAttribute attribute;
    attribute.m_attDefId = idOf(drawing);
    attribute.m_value = i == 0 ? OD_T("A") : OD_T("B");
    attribute.m_index = 7;  // written as the position
    block.m_attributes.push_back(attribute);
  }
  d->m_rows[1].m_cells[2].m_contents.push_back(block);
  OdLinkedCell& origin = d->m_rows[1].m_cells[0];
  origin.m_toolTip = OD_T("tip");
  origin.m_hasDataLink = 1;
  origin.m_dataLinkId = idOf(drawing);
  origin.m_linkedRowCount = 1;
  origin.m_linkedColumnCount = 2;
  OdDataMapItem item;
  item.m_key = OD_T("part");
  item.m_value = OdValue(OdInt32(42));
  origin.m_dataMap.push_back(item);
  d->m_columns[1].m_name = OD_T("Size");
  d->m_rows[1].m_cellStyleId = 3;
  // The geometry sits on a cell other than the origin, so the flag and its values have to stay
  // with cell (0, 2) through the filing.
  OdLinkedCell& geometry = d->m_rows[0].m_cells[2];
  geometry.m_hasGeometry = 1;
  geometry.m_geometryValue = 7;
  geometry.m_geometryDoubleA = 1.5;
  geometry.m_geometryItemCount = 0;
  return content;
}

// The value as text ("" for one without a text form).
OdString textOf(const OdValue& value)
{
  OdString out;
  // Values are compared through their text, so two values of different types that format alike
  // count as equal here.
  value.format(OdString(), out);
  return out;
}

// The first argument is the source and the second the one read back; they are not interchangeable,
// because the attribute indexes are checked against their positions in the second alone. An ASSERT
// that fails leaves this helper only, and the calling test goes on.
void expectSameContent(const OdDbTableContent* a, const OdDbTableContent* b, bool dwg)
{
  const OdDbLinkedTableDataImpl* x = contentImpl(a);
  const OdDbLinkedTableDataImpl* y = contentImpl(b);
  EXPECT_EQ(x->m_name, y->m_name);
  EXPECT_EQ(x->m_tableStyleId, y->m_tableStyleId);
  // The counts are asserted before the loops, since the loops index both sides with the sizes of
  // the first.
  ASSERT_EQ(a->numRows(), b->numRows());
  ASSERT_EQ(a->numColumns(), b->numColumns());
  ASSERT_EQ(x->m_mergedRanges.size(), y->m_mergedRanges.size());
  for (unsigned i = 0; i < x->m_mergedRanges.size(); ++i) {
    EXPECT_EQ(x->m_mergedRanges[i].m_rightColumn, y->m_mergedRanges[i].m_rightColumn);
    EXPECT_EQ(x->m_mergedRanges[i].m_bottomRow, y->m_mergedRanges[i].m_bottomRow);
  }
  for (int c = 0; c < a->numColumns(); ++c) {
    EXPECT_EQ(a->columnWidth(c), b->columnWidth(c)) << c;
    EXPECT_EQ(x->m_columns[unsigned(c)].m_name, y->m_columns[unsigned(c)].m_name) << c;
  }
  for (int r = 0; r < a->numRows(); ++r) {
    EXPECT_EQ(a->rowHeight(r), b->rowHeight(r)) << r;
    EXPECT_EQ(x->m_rows[unsigned(r)].m_cellStyleId, y->m_rows[unsigned(r)].m_cellStyleId) << r;
    for (int c = 0; c < a->numColumns(); ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      // cellAt gives a pointer that is dereferenced at once; the row and column counts asserted
      // above keep r and c inside both tables.
      const OdLinkedCell& p = *x->cellAt(r, c);
      const OdLinkedCell& q = *y->cellAt(r, c);
      EXPECT_EQ(p.m_toolTip, q.m_toolTip);
      EXPECT_EQ(p.m_hasDataLink, q.m_hasDataLink);
      EXPECT_EQ(p.m_dataLinkId, q.m_dataLinkId);
      EXPECT_EQ(p.m_linkedColumnCount, q.m_linkedColumnCount);
      EXPECT_EQ(p.m_hasGeometry, q.m_hasGeometry);
      EXPECT_EQ(p.m_geometryValue, q.m_geometryValue);
      EXPECT_EQ(p.m_geometryDoubleA, q.m_geometryDoubleA);
      ASSERT_EQ(p.m_dataMap.size(), q.m_dataMap.size());
      for (unsigned i = 0; i < p.m_dataMap.size(); ++i) {
        EXPECT_EQ(p.m_dataMap[i].m_key, q.m_dataMap[i].m_key);
        EXPECT_EQ(textOf(p.m_dataMap[i].m_value), textOf(q.m_dataMap[i].m_value));
      }
      ASSERT_EQ(p.m_contents.size(), q.m_contents.size());
      for (unsigned k = 0; k < p.m_contents.size(); ++k) {
        const OdCellContent& s = p.m_contents[k];
        const OdCellContent& t = q.m_contents[k];
        EXPECT_EQ(s.m_contentType, t.m_contentType);
        EXPECT_EQ(s.m_objectId, t.m_objectId);
        EXPECT_EQ(s.m_hasContentFormat, t.m_hasContentFormat);
        EXPECT_EQ(textOf(s.m_value), textOf(t.m_value));
        ASSERT_EQ(s.m_attributes.size(), t.m_attributes.size());
        for (unsigned i = 0; i < s.m_attributes.size(); ++i) {
          EXPECT_EQ(s.m_attributes[i].m_attDefId, t.m_attributes[i].m_attDefId);
          EXPECT_EQ(s.m_attributes[i].m_value, t.m_attributes[i].m_value);
          // The index is filed as the position counted from 1. The sample stores 7 in both
          // attributes, so the copy must hold 1 and 2, and comparing it with the source would
          // fail.
          EXPECT_EQ(OdInt32(i + 1), t.m_attributes[i].m_index);
        }
      }
    }
  }
  (void)dwg;
}

// One filer serves for both directions: a test writes to it, calls rewind() and reads the same
// data from the start. The version chooses the record's form, so it must be the one the writing
// used.
OdDbDwgMemoryFilerPtr dwgFiler(TestDatabase& drawing, int version, OdDbFiler::FilerType kind = OdDbFiler::kFileFiler)
{
  OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  filer->setFilerKind(kind);
  filer->setDatabase(drawing.database());
  filer->setVersion(version);
  return filer;
}

// Gives one object's groups, not a whole drawing. Tests that search the text for several lines at
// once pass it through withoutCr first, because their patterns have bare line feeds.
std::string dxfOf(const OdDbObject* object, int version)
{
  TestFiling out = makeAsciiFiling(version);
  object->writeDxfFields(out.filer.get());
  // The closing group 0 marks the end of the record for the reader, as the next object would in a
  // full file.
  out.filer->writeString(0, OD_T("EOF"));
  return out.bytes();
}

// Returns the result instead of asserting it, since the damage tests expect particular errors. The
// default version suits the records written out by hand in the tests.
template <class T>
OdResult readDxf(T* object, const std::string& bytes, int version = 29)
{
  TestFiling in = asciiReading(bytes, version);
  return object->readDxfFields(in.filer.get());
}

// The running database module, with a drawing for the ids.
class TableObjects : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only. Without this check the
    // drawing would be made with the module not running.
    if (HasFatalFailure()) return;
    owned.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The drawing goes before the base class takes the module down, because its objects belong to
    // that module. If SetUp stopped early the pointer is null and reset() does nothing.
    owned.reset();
    DbModuleTest::TearDown();
  }
  // Valid between SetUp and TearDown only; it dereferences the pointer without a check.
  TestDatabase& db() { return *owned; }
  std::unique_ptr<TestDatabase> owned;
};

// The DXF groups of a table content after the object's own: the linked data's subclass and
// the given groups, then the end of the object.
std::string contentDxf(const std::string& linkedTable, const std::string& rest = "")
{
  // Both arguments must be whole groups ending in a line feed, as they are joined as they stand.
  // The first continues the linked table data; the second opens its own subclass with a group 100.
  // For example " 90\n0\n 91\n0\n" as the first gives a table of no columns and no rows.
  return "100\nAcDbLinkedData\n  1\n\n300\n\n100\nAcDbLinkedTableData\n" + linkedTable + rest + "  0\nEOF\n";
}
}  // namespace

TEST_F(TableObjects, TableContentNewContentIsOneEmptyCellOfTheRecordKinds)
{
  OdDbTableContentPtr content = OdDbTableContent::createObject();
  EXPECT_EQ(1, content->numRows());
  EXPECT_EQ(1, content->numColumns());
  EXPECT_EQ(0, content->numContents(0, 0));
  // A new content has row 0 alone, so row 1 is already out of range and the call throws.
  EXPECT_THROW(content->numContents(1, 0), OdError);
  // The table's own format is of kind kTable, while the first row's is kCell, not kRow; the rows
  // and columns that setSize adds below get their own kinds.
  EXPECT_EQ(OdCellFormat::kTable, contentImpl(content.get())->m_tableFormat.m_kind);
  EXPECT_EQ(OdCellFormat::kCell, contentImpl(content.get())->m_rows[0].m_format.m_kind);
  OdDbLinkedTableDataPtr linked = OdDbLinkedTableData::createObject();
  // The plain linked table data differs from the table content here: its table format starts as
  // kCell.
  EXPECT_EQ(OdCellFormat::kCell, contentImpl(linked.get())->m_tableFormat.m_kind);
  // Reading a height or width outside the table gives 0, but setting one throws. Code that only
  // reads cannot tell a wrong index from a height of 0.
  EXPECT_EQ(0.0, content->rowHeight(-1));
  EXPECT_EQ(0.0, content->columnWidth(1));
  EXPECT_THROW(content->setRowHeight(1, 2.0), OdError);
  content->setSize(2, 2);
  // Row 1 and column 1 are new in the 2 by 2 table and carry kRow and kColumn.
  EXPECT_EQ(OdCellFormat::kRow, contentImpl(content.get())->m_rows[1].m_format.m_kind);
  EXPECT_EQ(OdCellFormat::kColumn, contentImpl(content.get())->m_columns[1].m_format.m_kind);
}

TEST_F(TableObjects, TableContentMergedRangesAreKeptAsGivenAndUnmergedByTheirHead)
{
  OdDbTableContentPtr content = OdDbTableContent::createObject();
  content->setSize(3, 3);
  OdCellRange a;
  a.m_topRow = 0, a.m_leftColumn = 0, a.m_bottomRow = 1, a.m_rightColumn = 1;
  // The second range covers rows 0 to 1 and columns 0 to 2, so it holds all of the first plus
  // column 2. Cell (1, 2) is in the second alone, cell (1, 1) in both.
  OdCellRange overlapping = a;
  overlapping.m_rightColumn = 2;
  content->mergeCells(a);
  content->mergeCells(overlapping);
  EXPECT_TRUE(content->isMergedCell(1, 2));
  EXPECT_EQ(1, content->getMergeRange(1, 1).m_rightColumn);  // the first that holds the cell
  // Cell (2, 2) is in neither range; a top row of -1 stands for no range.
  EXPECT_EQ(-1, content->getMergeRange(2, 2).m_topRow);
  content->unmergeCells(a);  // both reach column 1
  // One call removed both ranges, although the second reaches past the given one to column 2.
  EXPECT_FALSE(content->isMergedCell(0, 0));
  // Sizing down drops the ranges that no longer fit.
  content->mergeCells(overlapping);
  // With two columns left, a range up to column 2 no longer fits. It is dropped whole and not
  // clipped, so even cell (0, 0), which is still in the table, is no longer merged.
  content->setSize(2, 2);
  EXPECT_FALSE(content->isMergedCell(0, 0));
}

namespace
{
// Both ends are included, so rows(2, 4) covers three rows. The range lies in column 0; a test that
// wants another column changes it afterwards.
OdCellRange rows(OdInt32 top, OdInt32 bottom)
{
  OdCellRange range;
  range.m_topRow = top, range.m_bottomRow = bottom, range.m_leftColumn = 0, range.m_rightColumn = 0;
  return range;
}
}  // namespace

TEST_F(TableObjects, TableContentRowsGoInAndOutWithTheirMergedRanges)
{
  OdDbTableContentPtr content = OdDbTableContent::createObject();
  content->setSize(3, 2);
  // An index of -1 appends. The result is the index of the first new row: 3 rows before, so the
  // new ones are rows 3 and 4.
  EXPECT_EQ(3, content->insertRows(-1, 2));  // appended: the old count
  EXPECT_EQ(5, content->numRows());
  // An inserted row comes with a cell for each of the 2 columns, so row and column counts stay in
  // step.
  EXPECT_EQ(2, int(contentImpl(content.get())->m_rows[4].m_cells.size()));
  EXPECT_EQ(OdCellFormat::kRow, contentImpl(content.get())->m_rows[4].m_format.m_kind);
  // Deleting all five rows is refused: at least one must stay.
  EXPECT_THROW(content->deleteRows(0, 5), OdError);
  // A count past the end is cut to the rows that exist. From row 1 on, four rows go and row 0
  // stays.
  content->deleteRows(1, 100);
  EXPECT_EQ(1, content->numRows());
  // Two rows at row 3: a range of rows 2-4 grows to 2-6, one of 1-4 stays, one from row 3
  // moves to 5.
  content->setSize(8, 2);
  content->mergeCells(rows(2, 4));
  // Row 3 lies inside the range 2 to 4, so its end moves by the two new rows, from 4 to 6.
  content->insertRows(3, 2);
  EXPECT_EQ(6, content->getMergeRange(2, 0).m_bottomRow);
  OdDbTableContentPtr other = OdDbTableContent::createObject();
  // A second content, because a range 1 to 4 would overlap the 2 to 4 above in column 0 and
  // getMergeRange gives the first range that holds the cell.
  other->setSize(8, 2);
  other->mergeCells(rows(1, 4));
  other->mergeCells(rows(5, 6));
  other->insertRows(3, 2);
  // Row 3 lies inside this range too, yet its end stays at 4. The rule is therefore not simply
  // that a range holding the insert row grows.
  EXPECT_EQ(4, other->getMergeRange(1, 0).m_bottomRow);
  // The range 5 to 6 begins after the insert row and moves as a whole by two, so its top is now 7.
  EXPECT_EQ(7, other->getMergeRange(7, 0).m_topRow);
  // Rows 2 and 3 deleted: 1-5 becomes 1-3, 2-3 goes.
  OdDbTableContentPtr cut = OdDbTableContent::createObject();
  cut->setSize(8, 2);
  cut->mergeCells(rows(1, 5));
  OdCellRange inner = rows(2, 3);
  // Moved to column 1 so that it does not overlap the first range, and each can be followed by
  // itself.
  inner.m_leftColumn = inner.m_rightColumn = 1;
  cut->mergeCells(inner);
  cut->deleteRows(2, 2);
  // Of rows 1 to 5, rows 1, 4 and 5 are left and become 1 to 3.
  EXPECT_EQ(3, cut->getMergeRange(1, 0).m_bottomRow);
  EXPECT_FALSE(cut->isMergedCell(2, 1));
  // The range whose rows were all deleted leaves the list; it is not kept as an empty entry.
  EXPECT_EQ(1, int(contentImpl(cut.get())->m_mergedRanges.size()));
  // The checks of counts and indexes, before anything changes.
  EXPECT_THROW(cut->insertColumns(0, 0), OdError);
  EXPECT_THROW(cut->deleteColumns(2, 1), OdError);
  EXPECT_THROW(cut->deleteColumns(0, 2), OdError);
  EXPECT_EQ(2, cut->numColumns());
  // True even for an index no row can have, so this answer says nothing about whether the index is
  // valid.
  EXPECT_TRUE(cut->canInsert(-7, true));
}

TEST_F(TableObjects, TableContentDwgKeepsEveryPartInEveryReleaseAndListsItsFieldsWhereTheTableDoesNot)
{
  TestDatabase& drawing = db();
  OdDbTableContentPtr content = sampleContent(drawing);
  for (int version : {23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    // A fresh filer and a fresh target for each version, so nothing left from one round can make
    // the next one pass.
    OdDbDwgMemoryFilerPtr filer = dwgFiler(drawing, version);
    content->writeDwgFields(filer.get());
    filer->rewind();
    OdDbTableContentPtr back = OdDbTableContent::createObject();
    drawing.add(back.get());
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    expectSameContent(content.get(), back.get(), true);
    // The object lists the field of its field content as owned.
    ASSERT_EQ(1u, contentImpl(back.get())->m_fieldIds.size());
    // The sample also has a block content with an object id of its own; the list of one shows that
    // field contents alone are collected.
    EXPECT_EQ(contentImpl(content.get())->m_rows[0].m_cells[1].m_contents[0].m_objectId,
              contentImpl(back.get())->m_fieldIds[0]);
  }
  // A table's 2010 record embeds the same parts with no field list.
  OdTableContentData embedded;
  // The implementation and the embedded data share these two bases. Assigning each through its
  // base copies the names and the table body without the object around them.
  static_cast<OdLinkedDataNames&>(embedded) = *contentImpl(content.get());
  static_cast<OdTableContentBody&>(embedded) = *contentImpl(content.get());
  OdDbDwgMemoryFilerPtr filer = dwgFiler(drawing, 29);
  {
    // The inner block ends the writer's life before the filer is rewound, so whatever it still
    // does on leaving is done by then.
    DwgWriter io(filer.get(), content.get());
    odTableContentDwg(io, embedded);
  }
  filer->rewind();
  OdTableContentData read;
  DwgReader io(filer.get(), content.get());
  odTableContentDwg(io, read);
  // The reader reports trouble through its status, which has to be asked before the data is
  // trusted.
  ASSERT_EQ(eOk, io.status());
  // The field content itself is in the embedded cells; only the separate list of field ids is
  // absent from this form.
  EXPECT_TRUE(read.m_fieldIds.isEmpty());
  EXPECT_EQ(3u, read.m_columns.size());
  EXPECT_EQ(OdString(OD_T("Parts")), read.m_name);
}

TEST_F(TableObjects, TableContentDxfKeepsEveryPartAndWritesThePositionsOfTheAttributes)
{
  TestDatabase& drawing = db();
  OdDbTableContentPtr content = sampleContent(drawing);
  const std::string text = dxfOf(content.get(), 29);
  OdDbTableContentPtr back = OdDbTableContent::createObject();
  drawing.add(back.get());
  ASSERT_EQ(eOk, readDxf(back.get(), text));
  expectSameContent(content.get(), back.get(), false);
  EXPECT_TRUE(contentImpl(back.get())->m_fieldIds.isEmpty());  // the field ids are not written
  // Past the handle the two records are the same.
  const std::string again = dxfOf(back.get(), 29);
  // The first "100" opens the first subclass. What stands before it includes the handle, which
  // differs between the two objects, so the comparison starts there.
  EXPECT_EQ(text.substr(text.find("100")), again.substr(again.find("100")));
  const std::string plain = withoutCr(text);
  // The first attribute: its text A, then position 1 in place of the 7 that the sample stored.
  EXPECT_NE(std::string::npos, plain.find("301\nA\n 92\n        1\n330\n"));
  EXPECT_NE(std::string::npos, plain.find("100\nAcDbFormattedTableData\n300\nTABLEFORMAT\n"));
  EXPECT_NE(std::string::npos, plain.find("100\nAcDbTableContent\n340\n"));
  // The content without its format is 170 0 alone.
  EXPECT_NE(std::string::npos, plain.find("FORMATTEDCELLCONTENT_BEGIN\n170\n     0\n309\nFORMATTEDCELLCONTENT_END\n"));
}

TEST_F(TableObjects, TableContentDxfRecordsCutShortOrWithoutTheirMarkersReadWhatTheyHold)
{
  TestDatabase& drawing = db();
  // Ends after the formatted data: no table style.
  OdDbTableContentPtr content = OdDbTableContent::createObject();
  drawing.add(content.get());
  // Both counts are 0, so the single cell of a new content is replaced by an empty table. The
  // missing AcDbTableContent part is not an error; the style id just stays null.
  ASSERT_EQ(eOk, readDxf(content.get(), contentDxf(" 90\n0\n 91\n0\n", "100\nAcDbFormattedTableData\n 90\n0\n")));
  EXPECT_EQ(0, content->numRows());
  EXPECT_TRUE(content->tableStyle().isNull());
  // Without the linked data's marker the texts stay empty and the rest is not read.
  OdDbLinkedDataPtr bare = OdDbLinkedData::createObject();
  drawing.add(bare.get());
  ASSERT_EQ(eOk, readDxf(bare.get(), "  1\nname\n  0\nEOF\n"));
  EXPECT_TRUE(bare->name().isEmpty());
  // A repeated group 1 keeps the last; other groups are passed over.
  ASSERT_EQ(eOk, readDxf(bare.get(), "100\nAcDbLinkedData\n  1\nfirst\n 90\n5\n  1\nlast\n  0\nEOF\n"));
  EXPECT_EQ(OdString(OD_T("last")), bare->name());
  // The table cell's 91 groups alternate between the flag and the value.
  OdDbTableContentPtr cell = OdDbTableContent::createObject();
  drawing.add(cell.get());
  // One column, one row and one cell. Group 40 gives the width inside TABLECOLUMN and the height
  // inside TABLEROW. In TABLECELL the first 91 sets the flag to 1 and the second gives the value
  // 7.
  ASSERT_EQ(eOk, readDxf(cell.get(), contentDxf(" 90\n1\n300\nCOLUMN\n  1\nTABLECOLUMN_BEGIN\n 40\n2.5\n309\nTABLECOLUMN_END\n"
                                                " 91\n1\n301\nROW\n  1\nLINKEDTABLEDATAROW_BEGIN\n 90\n1\n300\nCELL\n"
                                                "  1\nTABLECELL_BEGIN\n 91\n1\n 91\n7\n309\nTABLECELL_END\n"
                                                "  1\nTABLEROW_BEGIN\n 40\n0.5\n309\nTABLEROW_END\n")));
  ASSERT_EQ(1, cell->numRows());
  EXPECT_EQ(2.5, cell->columnWidth(0));
  EXPECT_EQ(0.5, cell->rowHeight(0));
  EXPECT_EQ(1, contentImpl(cell.get())->m_rows[0].m_cells[0].m_hasGeometry);
  EXPECT_EQ(7, contentImpl(cell.get())->m_rows[0].m_cells[0].m_geometryValue);
}

// Damaged counts: records are made as the file gives them, never ahead of them.
TEST_F(TableObjects, TableContentClaimedCountsAreCheckedAgainstWhatTheRecordHolds)
{
  TestDatabase& drawing = db();
  // One damaged or unusual record: its groups follow the linked table data's marker, and rows and
  // columns are the size the content must have after the read, whether it succeeds or not.
  struct Case
  {
    const char* what;
    std::string groups;
    OdResult result;
    int rows, columns;
  };
  const std::string column = "300\nCOLUMN\n  1\nTABLECOLUMN_BEGIN\n309\nTABLECOLUMN_END\n";
  // The smallest row that matches one column: a cell count of 1, one empty cell and an empty
  // format.
  const std::string row1 = "301\nROW\n  1\nLINKEDTABLEDATAROW_BEGIN\n 90\n1\n300\nCELL\n  1\nTABLECELL_BEGIN\n309\nTABLECELL_END\n"
                           "  1\nTABLEROW_BEGIN\n309\nTABLEROW_END\n";
  // In the first case the claim of 1000000 shrinks to the one column given. Where the result is
  // eInvalidIndex, the 1 by 1 size is that of the new content, not of the record. The last case
  // has two columns but a row of one cell, so the lengths disagree.
  const Case cases[] = {
      {"a million columns claimed, one given", " 90\n1000000\n" + column + " 91\n1\n" + row1, eOk, 1, 1},
      {"no rows", " 90\n0\n 91\n0\n", eOk, 0, 0},
      {"a column beyond its count", " 90\n0\n" + column, eInvalidIndex, 1, 1},
      {"a row beyond its count", " 90\n1\n" + column + " 91\n0\n" + row1, eInvalidIndex, 1, 1},
      {"a cell beyond its row's count",
       " 90\n1\n" + column + " 91\n1\n301\nROW\n  1\nLINKEDTABLEDATAROW_BEGIN\n 90\n0\n300\nCELL\n", eInvalidIndex, 1, 1},
      {"rows of another length than the columns", " 90\n2\n" + column + column + " 91\n1\n" + row1, eInvalidIndex, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new 1 by 1 content, which is what the expected size after a failed
    // read relies on.
    OdDbTableContentPtr content = OdDbTableContent::createObject();
    drawing.add(content.get());
    EXPECT_EQ(c.result, readDxf(content.get(), contentDxf(c.groups)));
    EXPECT_EQ(c.rows, content->numRows());  // a failed read keeps what the object had
    EXPECT_EQ(c.columns, content->numColumns());
  }
  // Ranges beyond their count.
  OdDbTableContentPtr ranges = OdDbTableContent::createObject();
  drawing.add(ranges.get());
  // Group 91 begins a range, but no group 90 gave a count before it, so even the first range is
  // one too many.
  EXPECT_EQ(eInvalidIndex, readDxf(ranges.get(), contentDxf("", "100\nAcDbFormattedTableData\n 91\n0\n")));
  // The count of two thousand million is accepted because it reserves nothing; one range is made.
  // Groups 91 to 94 put it on row 0, columns 0 to 1, so cell (0, 1) is merged.
  EXPECT_EQ(eOk, readDxf(ranges.get(), contentDxf("", "100\nAcDbFormattedTableData\n 90\n2000000000\n 91\n0\n 92\n0\n 93\n0\n 94\n1\n")));
  EXPECT_TRUE(ranges->isMergedCell(0, 1));

  // DWG: a million columns claimed in a short record fail before anything is made.
  OdDbTableContentPtr source = OdDbTableContent::createObject();
  drawing.add(source.get());
  OdDbDwgMemoryFilerPtr claimed = dwgFiler(drawing, 29);
  // The qualified call files the linked data's part alone. The column count is then written by
  // hand, followed by a single string, and the record ends there.
  source->OdDbLinkedData::writeDwgFields(claimed.get());
  claimed->writeInt32(1000000);
  claimed->writeString(OD_T(""));
  claimed->rewind();
  OdDbTableContentPtr bad = OdDbTableContent::createObject();
  drawing.add(bad.get());
  // The check is that the read fails, not with which error; a change of the error code is allowed
  // here.
  EXPECT_NE(eOk, bad->readDwgFields(claimed.get()));
  // The content may keep the one column it started with or have none, but must not have grown
  // towards the claim.
  EXPECT_LE(contentImpl(bad.get())->m_columns.size(), 1u);
}

TEST_F(TableObjects, TableGeometryCellsAndContentsKeepTheirFieldsAndDamagedCountsAreRefused)
{
  TestDatabase& drawing = db();
  OdDbTableGeometryPtr empty = OdDbTableGeometry::createObject();
  drawing.add(empty.get());
  // An empty geometry still writes its three counts, rows, columns and cells, as zeros.
  EXPECT_NE(std::string::npos, withoutCr(dxfOf(empty.get(), 29)).find(" 90\n        0\n 91\n        0\n 92\n        0\n"));
  OdDbTableGeometryPtr geometry = OdDbTableGeometry::createObject();
  drawing.add(geometry.get());
  geometry->setSize(1, 2);
  OdCellGeometry cell;
  cell.m_flags = 5;
  cell.m_width = 3.0;
  cell.m_objectRef = idOf(drawing);
  OdCellContentGeometry g;
  // The vector's last component and the fourth size are set, so a reader that stops early in
  // either one loses a value that is checked.
  g.m_offsetB = OdGeVector3d(0.0, 1.0, 2.0);
  g.m_sizes[3] = 9.5;
  cell.m_contents.push_back(g);
  geometry->setCell(0, 1, cell);
  // With one row, row 1 is out of range, and setCell throws without enlarging the table.
  EXPECT_THROW(geometry->setCell(1, 0, cell), OdError);
  // Shared by the DXF and DWG forms so that both are held to the same fields. The data is in cell
  // (0, 1) and cell (0, 0) must be empty, which catches a shift by one cell. An ASSERT in here
  // leaves the lambda, not the test.
  auto expectCell = [&](const OdDbTableGeometry* read) {
    ASSERT_EQ(1, read->numRows());
    ASSERT_EQ(2, read->numColumns());
    const OdCellGeometry back = read->cell(0, 1);
    EXPECT_EQ(5, back.m_flags);
    EXPECT_EQ(3.0, back.m_width);
    EXPECT_EQ(cell.m_objectRef, back.m_objectRef);
    ASSERT_EQ(1u, back.m_contents.size());
    EXPECT_EQ(2.0, back.m_contents[0].m_offsetB.z);
    EXPECT_EQ(9.5, back.m_contents[0].m_sizes[3]);
    EXPECT_TRUE(read->cell(0, 0).m_contents.isEmpty());
  };
  OdDbTableGeometryPtr fromDxf = OdDbTableGeometry::createObject();
  drawing.add(fromDxf.get());
  ASSERT_EQ(eOk, readDxf(fromDxf.get(), dxfOf(geometry.get(), 29)));
  expectCell(fromDxf.get());
  OdDbDwgMemoryFilerPtr filer = dwgFiler(drawing, 29);
  geometry->writeDwgFields(filer.get());
  filer->rewind();
  OdDbTableGeometryPtr fromDwg = OdDbTableGeometry::createObject();
  drawing.add(fromDwg.get());
  ASSERT_EQ(eOk, fromDwg->readDwgFields(filer.get()));
  expectCell(fromDwg.get());

  // A content geometry whose 95 is not 0 goes on with the next items.
  OdDbTableGeometryPtr goesOn = OdDbTableGeometry::createObject();
  drawing.add(goesOn.get());
  // The 95 of 3 leaves the content open, so the 44 after it still goes to the same content as
  // m_sizes[1], which becomes 2.0. The 95 of 0 then closes it.
  ASSERT_EQ(eOk, readDxf(goesOn.get(), "100\nAcDbTableGeometry\n 90\n1\n 91\n1\n 92\n1\n 93\n0\n 94\n1\n 43\n1.0\n 95\n3\n"
                                       " 44\n2.0\n 95\n0\n  0\nEOF\n"));
  EXPECT_EQ(2.0, goesOn->cell(0, 0).m_contents[0].m_sizes[1]);
  // Counts of a million by a million with no cells, or 92 before the counts with cells.
  OdDbTableGeometryPtr claimed = OdDbTableGeometry::createObject();
  drawing.add(claimed.get());
  // A million by a million asks for 10 to the power of 12 cells, more than 32 bits can hold, while
  // the record says 0. A check of the cell count has to stand up to a product of that size.
  EXPECT_EQ(eInvalidIndex, readDxf(claimed.get(), "100\nAcDbTableGeometry\n 90\n1000000\n 91\n1000000\n 92\n0\n  0\nEOF\n"));
  // Here the product of rows and columns is 0 and agrees with the cell count of 0, yet the record
  // is refused. Comparing the product with the count is not enough by itself.
  EXPECT_EQ(eInvalidIndex, readDxf(claimed.get(), "100\nAcDbTableGeometry\n 90\n1000000\n 91\n0\n 92\n0\n  0\nEOF\n"));
  // Neither failed read left its row count behind.
  EXPECT_EQ(0, claimed->numRows());
  OdDbDwgMemoryFilerPtr short_ = dwgFiler(drawing, 29);
  // The base class part alone, then the three counts by hand: the DWG form of the claim above,
  // with no cells following.
  claimed->OdDbObject::writeDwgFields(short_.get());
  short_->writeInt32(1000000);
  short_->writeInt32(1000000);
  short_->writeInt32(0);
  short_->rewind();
  EXPECT_NE(eOk, claimed->readDwgFields(short_.get()));
}

TEST_F(TableObjects, CellStyleMapDxfWritesTitleHeaderDataAndReadsThemBackInPlace)
{
  TestDatabase& drawing = db();
  OdArray<OdCellFormat> styles;
  // Stored on purpose in an order that differs from the one DXF writes, title, header, data and
  // then the others, so that a reader keeping the order of the file would be caught below.
  const char16_t* names[] = {u"_DATA", u"_TITLE", u"_HEADER", u"Notes"};
  const OdInt32 ids[] = {3, 1, 2, 101};
  for (int i = 0; i < 4; ++i) {
    OdCellFormat style;
    style.m_kind = OdCellFormat::kCellStyle;
    // Entries 0 and 2 are without data, 1 and 3 with it, so both forms of a record follow each
    // other in one file.
    style.m_hasData = i % 2;  // a record without data is its kind and 0 only
    style.m_cellStyleId = ids[i];
    style.m_cellStyleName = OdString(names[i]);
    styles.push_back(style);
  }
  OdDbCellStyleMapPtr map = OdDbCellStyleMap::createObject();
  drawing.add(map.get());
  map->setCellStyles(styles);
  const std::string text = withoutCr(dxfOf(map.get(), 29));
  EXPECT_LT(text.find("_TITLE"), text.find("_HEADER"));
  EXPECT_LT(text.find("_HEADER"), text.find("_DATA"));
  EXPECT_LT(text.find("_DATA"), text.find("Notes"));
  OdDbCellStyleMapPtr back = OdDbCellStyleMap::createObject();
  drawing.add(back.get());
  ASSERT_EQ(eOk, readDxf(back.get(), dxfOf(map.get(), 29)));
  ASSERT_EQ(4u, back->cellStyles().size());
  for (unsigned i = 0; i < 4; ++i) {
    // Index 0 is _DATA with id 3 again, though the text had _TITLE first: the stored order comes
    // back, not the written one.
    EXPECT_EQ(ids[i], back->cellStyles()[i].m_cellStyleId);
    EXPECT_EQ(OdString(names[i]), back->cellStyles()[i].m_cellStyleName);
  }
  OdDbDwgMemoryFilerPtr filer = dwgFiler(drawing, 27);
  map->writeDwgFields(filer.get());
  filer->rewind();
  OdDbCellStyleMapPtr fromDwg = OdDbCellStyleMap::createObject();
  drawing.add(fromDwg.get());
  ASSERT_EQ(eOk, fromDwg->readDwgFields(filer.get()));
  ASSERT_EQ(4u, fromDwg->cellStyles().size());
  EXPECT_EQ(0, fromDwg->cellStyles()[0].m_hasData);
  EXPECT_EQ(OdString(u"Notes"), fromDwg->cellStyles()[3].m_cellStyleName);
  // A format before any "CELLSTYLE" has no entry to go to.
  EXPECT_EQ(eInvalidIndex, readDxf(back.get(), "100\nAcDbCellStyleMap\n 90\n1\n  1\nTABLEFORMAT_BEGIN\n309\nTABLEFORMAT_END\n  0\nEOF\n"));
  // The failed read left the four styles from before in place.
  EXPECT_EQ(4u, back->cellStyles().size());
}

TEST_F(TableObjects, DataLinkFilesItsCustomDataOnlyWhenItsOptionSaysSo)
{
  TestDatabase& drawing = db();
  OdDbDataLinkPtr link = OdDbDataLink::createObject();
  drawing.add(link.get());
  // A new link: the zero date as 1990-01-01, no references, no custom data.
  const std::string fresh = withoutCr(dxfOf(link.get(), 29));
  EXPECT_NE(std::string::npos, fresh.find(" 90\n        0\n 91\n        0\n 92\n        0\n170\n  1990\n171\n     1\n172\n     1\n"
                                          "173\n     0\n174\n     0\n175\n     0\n176\n     0\n177\n     0\n"));
  EXPECT_EQ(std::string::npos, fresh.find("305\n"));
  EXPECT_EQ(std::string::npos, fresh.find("360\n"));
  const OdValue rows(OdInt32(12));
  link->setCustomDataValue(OD_T("rows"), &rows);
  link->setConnectionString(OD_T("parts.xls"));
  link->appendObjectId(idOf(drawing));
  EXPECT_EQ(std::string::npos, withoutCr(dxfOf(link.get(), 29)).find("CUSTOMDATA"));  // held, not filed
  // The value 0x9 is the bits 8 and 1. In DXF group 90 holds 1 alone; bit 8 shows as the presence
  // of the CUSTOMDATA section.
  link->setOptions(0x9);
  const std::string text = withoutCr(dxfOf(link.get(), 29));
  EXPECT_NE(std::string::npos, text.find(" 90\n        1\n"));
  EXPECT_NE(std::string::npos, text.find("305\nCUSTOMDATA\n"));
  // The DXF record gives the option back with the custom data.
  OdDbDataLinkPtr back = OdDbDataLink::createObject();
  drawing.add(back.get());
  ASSERT_EQ(eOk, readDxf(back.get(), dxfOf(link.get(), 29)));
  // The 1 comes from group 90 and the 8 from having found custom data, together 0x9 again.
  EXPECT_EQ(0x9, back->options());
  EXPECT_EQ(textOf(rows), textOf(back->customDataValue(OD_T("rows"))));
  EXPECT_EQ(OdString(OD_T("parts.xls")), back->connectionString());
  OdArray<OdDbObjectId> ids;
  EXPECT_EQ(1, back->getObjectIds(ids));
  OdInt32 code = -1;
  OdDbDateTime time;
  OdString message;
  back->getStatus(code, time, message);
  // The status was never set, and its zero date was written as 1990-01-01. After reading it is a
  // real date of 1990, so a zero date does not survive DXF as zero.
  EXPECT_EQ(1990, time.year());
  // DWG keeps every bit of the option.
  OdDbDwgMemoryFilerPtr filer = dwgFiler(drawing, 27);
  link->writeDwgFields(filer.get());
  filer->rewind();
  OdDbDataLinkPtr fromDwg = OdDbDataLink::createObject();
  drawing.add(fromDwg.get());
  ASSERT_EQ(eOk, fromDwg->readDwgFields(filer.get()));
  EXPECT_EQ(0x9, fromDwg->options());
  EXPECT_EQ(textOf(rows), textOf(fromDwg->customDataValue(OD_T("rows"))));
  // Null removes a key; an absent key stays absent.
  fromDwg->setCustomDataValue(OD_T("rows"), nullptr);
  // Removing a key that was never there must pass quietly and not create an entry.
  fromDwg->setCustomDataValue(OD_T("none"), nullptr);
  EXPECT_FALSE(fromDwg->customDataValue(OD_T("rows")).isValid());
  // A month of 13 fails the read.
  OdDbDataLinkPtr bad = OdDbDataLink::createObject();
  drawing.add(bad.get());
  // Groups 170, 171 and 172 are year, month and day. They are checked as a date, so the 13 gives
  // eOutOfRange and not a shifted date.
  EXPECT_EQ(eOutOfRange, readDxf(bad.get(), "100\nAcDbDataLink\n170\n2020\n171\n13\n172\n1\n  0\nEOF\n"));
}

TEST_F(TableObjects, DataLinkIsNamedByItsDictionaryAndLeavesOlderReleasesWithoutRoundTripData)
{
  TestDatabase& drawing = db();
  OdDbDatabase* database = drawing.database();
  for (bool roundTrip : {false, true}) {
    SCOPED_TRACE(roundTrip ? "round trip on" : "round trip off");
    // The switch belongs to the host, not to the link, so it is set before the links of this pass
    // are prepared for saving.
    drawing.real().host()->setSAVEROUNDTRIP(roundTrip);
    // Each save step on a link of its own, looked at through its id.
    auto linked = [&](const OdString& key) {
      // setAt gives the link its id and its name together. The suffix 1 or 0 keeps the keys of the
      // two passes apart in the one dictionary, and the dictionary pointer is let go when the
      // lambda returns.
      OdDbDictionaryPtr root = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
      OdDbDataLinkPtr link = OdDbDataLink::createObject();
      root->setAt(key + (roundTrip ? OD_T("1") : OD_T("0")), link.get());
      return link;
    };
    OdDbDataLinkPtr link = linked(OD_T("LINK"));
    const OdString key = link->name();
    EXPECT_EQ(OdString(roundTrip ? OD_T("LINK1") : OD_T("LINK0")), key);
    // The link's name is its key in the dictionary, so setName has to change the key there for
    // name() to give the new text.
    link->setName(key + OD_T("X"));
    EXPECT_EQ(key + OD_T("X"), link->name());
    struct Step
    {
      int saveType, version;
      bool erasedWithRoundTrip, erasedWithout;
    };
    // Version 23 keeps the link either way. At 21 with save type 0 it stays only with round-trip
    // data on; with save type 1 at 21, and at 16, it goes in both passes.
    const Step steps[] = {{0, 23, false, false}, {0, 21, false, true}, {1, 21, true, true}, {0, 16, true, true}};
    for (const Step& step : steps) {
      SCOPED_TRACE(std::to_string(step.saveType) + " " + std::to_string(step.version));
      // The number in the key is twice the version plus the save type: 46, 42, 43 and 32 for the
      // four steps, so no two share a key. An erased link could not serve the next step.
      OdDbDataLinkPtr each = linked(OD_T("L") + OdString(std::to_string(step.version * 2 + step.saveType).c_str()));
      const OdDbObjectId id = each->objectId();
      // Called directly in place of a whole save; this is the step that erases the link, and the
      // id tells the outcome.
      OdDbObjectImpl::getImpl(each.get())->prepareForSave(each.get(), step.saveType, step.version);
      EXPECT_EQ(roundTrip ? step.erasedWithRoundTrip : step.erasedWithout, id.isErased());
    }
  }
}

// A style that holds only a new style's data types and formats still gets the record of the
// standard cell styles in a save up to 2004, as files of the original program hold it; 2007
// holds them in the style itself.
TEST_F(TableObjects, TableStyleRoundTripRecordIsWrittenAlsoForDefaults)
{
  OdDbDatabase* database = db().database();
  db().real().host()->setSAVEROUNDTRIP(true);
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  style->postTableStyleToDb(database, OD_T("Plain"));
  OdDbTableStyleImpl* impl = static_cast<OdDbTableStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
  // Saves the style's round-trip data for the version, then returns the group codes of the
  // pre-2007 run in its record. The list is empty if there is no extension dictionary, no record
  // or no such run.
  const auto recordItems = [&](int version) {
    impl->saveRoundTrip(style.get(), 0, version);
    std::vector<int> codes;
    OdDbDictionaryPtr extension = style->extensionDictionary().openObject();
    if (extension.isNull()) return codes;
    OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
    bool inRun = false;
    for (OdResBufPtr item = record.isNull() ? OdResBufPtr() : record->rbChain(database); !item.isNull(); item = item->next()) {
      // A group 102 starts the run if it carries this name and ends it otherwise. The markers
      // themselves are not put in the list.
      if (item->restype() == 102) inRun = item->getString() == OD_T("ACAD_ROUNDTRIP_PRE2007_TABLESTYLE");
      else if (inRun) codes.push_back(item->restype());
    }
    return codes;
  };
  // Asked for 27 first, while the style has no record yet; after the save for 23 one would be
  // found whatever 27 does.
  EXPECT_TRUE(recordItems(27).empty());
  // Three sets, one for each standard row type: two numbers and a string, as in 90, 91 and 1.
  EXPECT_EQ((std::vector<int>{90, 91, 1, 92, 93, 2, 94, 95, 3}), recordItems(23));
  int dataType = 0, unitType = 0;
  style->dataType(dataType, unitType, OdDbTableStyle::kDataRow);
  impl->loadRoundTrip(style.get(), 0, 23);
  // Begun at -1, unlike the 0 above, so a call that leaves them untouched cannot pass as equal.
  int backType = -1, backUnit = -1;
  style->dataType(backType, backUnit, OdDbTableStyle::kDataRow);
  EXPECT_EQ(dataType, backType);
  EXPECT_EQ(unitType, backUnit);
}

TEST_F(TableObjects, TableStyleRoundTripNeedsTheRecomposeListForItsCellStyles)
{
  OdDbDatabase* database = db().database();
  db().real().host()->setSAVEROUNDTRIP(true);
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  style->postTableStyleToDb(database, OD_T("Parts"));
  style->createCellStyle(OD_T("Notes"));
  style->setFormat(OD_T("%lu2"), OdDbTableStyle::kHeaderRow);
  OdDbTableStyleImpl* impl = static_cast<OdDbTableStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
  // The two saves matter together: the record of the formats comes with the earlier version, and
  // the second save must not list the style again.
  impl->saveRoundTrip(style.get(), 0, 25);
  impl->saveRoundTrip(style.get(), 0, 27);  // listed once however often it is saved
  OdDbDictionaryPtr extension = style->extensionDictionary().openObject();
  ASSERT_FALSE(extension.isNull());
  EXPECT_TRUE(extension->has(OD_T("ACAD_XREC_ROUNDTRIP")));
  EXPECT_TRUE(extension->has(OD_T("ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP")));
  // Let go here so that loadRoundTrip can open the dictionary itself and take entries out of it
  // further down.
  extension.release();
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
  OdDbXrecordPtr list = OdDbXrecord::castFrom(named->getAt(OD_T("ACDB_RECOMPOSE_DATA")).openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(list.isNull());
  int listed = 0;
  // Counts the entries of the list that point to this style; a 330 for another object adds
  // nothing.
  for (OdResBufPtr item = list->rbChain(database); !item.isNull(); item = item->next())
    listed += item->restype() == 330 && item->getObjectId(database) == style->objectId() ? 1 : 0;
  EXPECT_EQ(1, listed);
  // Without the list the map is left alone; the formats come back all the same.
  list->erase();
  // The key goes as well as the record, so that odMarkForRecompose later has to begin a new list.
  named->remove(OD_T("ACDB_RECOMPOSE_DATA"));
  named.release();
  // The cell style and the header format are removed from the style itself, so whatever is found
  // after loading can only have come from the round-trip data.
  style->deleteCellStyle(OD_T("Notes"));
  style->setFormat(OD_T(""), OdDbTableStyle::kHeaderRow);
  impl->loadRoundTrip(style.get(), 0, 25);
  // An id of 0 means that the style has no cell style of that name.
  EXPECT_EQ(0, style->cellStyleId(OD_T("Notes")));
  EXPECT_EQ(OdString(OD_T("%lu2")), style->format(OdDbTableStyle::kHeaderRow));
  extension = style->extensionDictionary().openObject();
  ASSERT_FALSE(extension.isNull());
  // The formats' record is used up by the load, while the map stays for a later load that finds
  // the style in the list.
  EXPECT_FALSE(extension->has(OD_T("ACAD_XREC_ROUNDTRIP")));
  EXPECT_TRUE(extension->has(OD_T("ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP")));
  extension.release();
  // Listed again, the map gives the cell style back and the emptied dictionary goes.
  odMarkForRecompose(database, style->objectId());
  impl->loadRoundTrip(style.get(), 0, 25);
  EXPECT_NE(0, style->cellStyleId(OD_T("Notes")));
  // The map was the last entry. Once it is taken back, the extension dictionary is removed as
  // well, not left empty.
  EXPECT_TRUE(style->extensionDictionary().isNull());
}

namespace
{
const char* const kSamples[] = {
    "dwg/r2007/sample_AC1021.dwg",          "dxf/ascii/r2007/example_2007.dxf",
    "dxf/ascii/r2000/sample_AC1015_ascii.dxf", "dxf/ascii/r2010/sample_AC1024_ascii.dxf",
    "dxf/binary/sample_AC1024_binary.dxf",
};

// The table content, geometry and cell style map objects of a drawing by class, and those
// kept as proxies.
// cells: the contents of the tables and of the content objects; gridCells: the tables' cells,
// each of which a file holding only the grid gives one content.
std::map<std::string, int> contentObjects(OdDbDatabase* db, int& proxies, int& cells, int* gridCells = nullptr)
{
  // A class gets an entry when its first object is found, so the map of a drawing without such
  // objects is empty, and comparing two maps also shows a class that appears or vanishes.
  std::map<std::string, int> counts;
  proxies = 0;
  cells = 0;
  if (gridCells) *gridCells = 0;
  // The seed is the next handle to be given out, so handles 1 to seed - 1 cover the drawing's
  // objects. Unused handles give a null id and are passed over.
  const OdUInt64 seed = OdUInt64(db->handseed());
  for (OdUInt64 h = 1; h < seed; ++h) {
    OdDbObjectId id = db->idFromHandle(OdDbHandle(h));
    if (id.isNull() || id.isErased()) continue;
    OdDbObjectPtr object = id.openObject();
    if (object.isNull()) continue;
    // An object kept as a proxy still knows its original class. Its DXF name decides whether it is
    // one that should have been read as a real class; other proxies are not counted.
    if (OdProxyStuff* kept = OdDbObjectImpl::getImpl(object.get())->proxyStuff()) {
      const OdString name = kept->m_pOriginalClass.isNull() ? OdString() : kept->m_pOriginalClass->getDxfClassName();
      if (name == OdString(u"TABLECONTENT") || name == OdString(u"CELLSTYLEMAP") || name == OdString(u"TABLEGEOMETRY"))
        ++proxies;
    }
    if (OdDbTablePtr table = OdDbTable::castFrom(object.get())) {
      // A table's own content adds to the cells but not to the TABLECONTENT count, which is for
      // separate content objects.
      for (const OdLinkedRow& row : contentImpl(implOf(table.get())->content())->m_rows)
        for (const OdLinkedCell& cell : row.m_cells) cells += int(cell.m_contents.size());
      if (gridCells) *gridCells += int(table->numRows() * table->numColumns());
    } else if (OdDbTableContent::castFrom(object.get()).get()) {
      ++counts["TABLECONTENT"];
      const OdDbLinkedTableDataImpl* d = contentImpl(object.get());
      for (const OdLinkedRow& row : d->m_rows)
        for (const OdLinkedCell& cell : row.m_cells) cells += int(cell.m_contents.size());
    } else if (OdDbCellStyleMap::castFrom(object.get()).get()) {
      ++counts["CELLSTYLEMAP"];
    } else if (OdDbTableGeometry::castFrom(object.get()).get()) {
      ++counts["TABLEGEOMETRY"];
    }
  }
  return counts;
}

using TableContentRealFiles = TableDwgLoadTest;
}  // namespace

TEST_F(TableContentRealFiles, SampleContentObjectsAreTheirClassesAndKeepTheirCellsThroughSaves)
{
  MC_REQUIRE_DATA();
  for (const char* sample : kSamples) {
    SCOPED_TRACE(sample);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(sample)))) << warnings();
    int proxies = 0, cells = 0;
    // The counts of the drawing as loaded are what each reloaded copy is compared with.
    const std::map<std::string, int> input = contentObjects(drawing->db(), proxies, cells);
    EXPECT_EQ(0, proxies);
    // The copies of the tables' contents that the samples hold are taken back into them.
    EXPECT_EQ(0, input.count("TABLECONTENT"));
    // Kept in a variable of its own, because the calls after each reload overwrite cells.
    const int inputCells = cells;
    // With no contents at all the comparison after the saves would hold for any result, so each
    // sample must have some.
    EXPECT_GT(inputCells, 0);
    // load() and saved() work on the fixture's drawing member. The original is moved aside so that
    // loading the written copy does not destroy it before the second save.
    std::unique_ptr<RealDb> source = std::move(drawing);
    const int release = source->db()->originalFileVersion();
    for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
      SCOPED_TRACE(type);
      // The original goes back into the member for the save and is taken out again before load()
      // replaces the member, so both save types start from the same drawing.
      drawing = std::move(source);
      int code = 0;
      const std::string written = saved(type, release, code);
      source = std::move(drawing);
      ASSERT_EQ(0, code);
      ASSERT_EQ(0, load(written));
      // The call also refreshes proxies and cells for the two checks after it, so it has to come
      // first.
      EXPECT_EQ(input, contentObjects(drawing->db(), proxies, cells));
      EXPECT_EQ(0, proxies);
      // DXF 2000 holds the round-trip data too: the content comes back as it was.
      EXPECT_EQ(inputCells, cells);
    }
  }
}

}  // namespace odDbTableContentTestFile
}  // namespace
