// Data tables: cells and their kinds, column and row editing with the index checks, the DWG
// filing of every column kind (file bits of each release, refused counts), the DXF groups of
// 2010 and 2000 and their reading (columns by group 92, content that could not be saved
// refused), the registration of the three classes and the save preparation for old releases.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "database/datatable/OdDbDataTable.h"
#include "database/datatable/OdDbDataTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/datatable/DataTableTestSupport.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/support/VariantTestSupport.h"
#include "tests/database/support/ErrorCodeOf.h"

namespace
{
namespace dataTableTestFile
{
using Cell = OdDbDataCell;

// The setter gives the cell its kind, so this one fits an integer column.
OdDbDataCellPtr intCell(OdInt32 v)
{
  OdDbDataCellPtr cell = Cell::createObject();
  cell->setInteger(v);
  return cell;
}

OdDbDataCellPtr textCell(const char* v)
{
  OdDbDataCellPtr cell = Cell::createObject();
  cell->setString(OdString(v));
  return cell;
}

class DataTableTest : public DbModuleTest
{
protected:
  // A fatal failure in the base leaves its SetUp but not this one, so it is checked before a
  // drawing is made.
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The drawing goes first, while the module it was made under is still up.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // The table belongs to the drawing and is open for write through the returned pointer, so the
  // tests edit it directly.
  OdDbDataTablePtr added()
  {
    OdDbDataTablePtr table = OdDbDataTable::createObject();
    drawing->add(table.get());
    return table;
  }
  // A table with an integer and a text column and three rows.
  OdDbDataTablePtr twoByThree()
  {
    // As text: "flags 2 '' | 1 n: 0/1 1/1 2/1 | 3 t: a/3 b/3 c/3". Several tests compare against
    // this content, so a change here changes what they expect.
    OdDbDataTablePtr table = added();
    table->appendColumn(Cell::kInteger, OdString("n"));
    table->appendColumn(Cell::kText, OdString("t"));
    for (OdInt32 r = 0; r < 3; ++r) {
      OdDbDataCellArray row;
      row.push_back(intCell(r));
      row.push_back(textCell(r == 0 ? "a" : r == 1 ? "b" : "c"));
      table->appendRow(row);
    }
    return table;
  }
  // Made anew for each test; stays null when the module's set-up failed.
  std::unique_ptr<TestDatabase> drawing;
};

TEST_F(DataTableTest, ANewTableIsEmpty)
{
  OdDbDataTablePtr table = added();
  EXPECT_EQ(0u, table->numColumns());
  EXPECT_EQ(0u, table->numRows());
  EXPECT_EQ(0u, table->numRowsPhysicalSize());
  EXPECT_EQ(0u, table->rowGrowLength());
  // A new table has flags 2 and no name.
  EXPECT_EQ("flags 2 ''", dataTableContents(table.get()));
  // A column index past the end gives a null pointer, whereas asking for that column's name or
  // type is refused with an error.
  EXPECT_TRUE(table->getColumnAt(0).isNull());
  // A name that is not found gives 0, not an error.
  EXPECT_EQ(0u, table->getColumnIndexAtName(OdString("x")));
  // Without columns an empty row is taken and changes nothing.
  EXPECT_EQ(0, errorCodeOf([&] { table->appendRow(OdDbDataCellArray()); }));
  EXPECT_EQ(0u, table->numRows());
}

TEST_F(DataTableTest, CellsKeepTheirValueAndKind)
{
  const OdDbObjectId id = drawing->add(newPlainObject().get());
  OdDbDataCellPtr cell = Cell::createObject();
  EXPECT_EQ(Cell::kUnknown, cell->cellType());
  // The five id setters store the same form of value and differ in the kind they set. One cell
  // goes through them in turn, so each has to replace the kind left by the one before.
  const struct
  {
    std::function<void(Cell*)> set;
    Cell::CellType kind;
  } setters[] = {
      {[&](Cell* c) { c->setSoftPtrId(id); }, Cell::kSoftPtrId},   {[&](Cell* c) { c->setHardPtrId(id); }, Cell::kHardPtrId},
      {[&](Cell* c) { c->setSoftOwnerId(id); }, Cell::kSoftOwnerId}, {[&](Cell* c) { c->setHardOwnerId(id); }, Cell::kHardOwnerId},
      {[&](Cell* c) { c->setObjectId(id); }, Cell::kObjectId},
  };
  for (const auto& s : setters) {
    s.set(cell.get());
    EXPECT_EQ(s.kind, cell->cellType());
    OdDbObjectId back;
    // The id getters do not look at the kind: an id set as one kind reads back through the getter
    // of another.
    cell->getSoftPtrId(back);
    EXPECT_EQ(id, back);
    cell->getHardOwnerId(back);
    EXPECT_EQ(id, back);
  }
  cell->setVector(OdGeVector3d(1, 2, 3));
  EXPECT_EQ(Cell::kVector, cell->cellType());
  OdGePoint3d point;
  // Points and vectors share one form too, so a vector reads as a point.
  cell->getPoint(point);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), point);
  // Reset forgets the kind, not the value.
  cell->reset();
  EXPECT_EQ(Cell::kUnknown, cell->cellType());
  OdGeVector3d vector;
  cell->getVector(vector);
  EXPECT_EQ(OdGeVector3d(1, 2, 3), vector);
  // A getter of another form raises the variant's type error.
  OdInt32 number = 0;
  // The cell still holds a vector, although its kind was reset; 68 is the code of the variant's
  // type error.
  EXPECT_EQ(68, variantTypeError([&] { cell->getInteger(number); }));
  cell->setBool(true);
  EXPECT_EQ(Cell::kBool, cell->cellType());
  cell->getInteger(number);  // a bool reads as an integer
  EXPECT_EQ(1, number);
  OdString text;
  EXPECT_EQ(68, variantTypeError([&] { cell->getString(text); }));
  double value = 0;
  // A new cell holds no value at all, which no number getter accepts.
  EXPECT_EQ(68, variantTypeError([&] { Cell::createObject()->getDouble(value); }));
}

TEST_F(DataTableTest, ColumnsIgnoreIndexesPastTheirCells)
{
  OdDbDataColumnPtr column = OdDbDataColumn::createObject();
  EXPECT_EQ(Cell::kUnknown, column->columnType());
  // A column of no type takes an integer cell; the column itself does not check kinds.
  column->appendCell(intCell(1));
  column->insertCellAt(1, intCell(9));  // at the count: ignored
  column->setCellAt(1, intCell(9));
  column->removeCellAt(1);
  EXPECT_EQ(1u, column->numCells());
  EXPECT_TRUE(column->getCellAt(1).isNull());
  // Index 0 is below the count, so this insertion works and the count goes from 1 to 2.
  column->insertCellAt(0, intCell(0));
  EXPECT_EQ(2u, column->numCells());
  column->setCellGrowLength(32);
  EXPECT_EQ(32u, column->cellGrowLength());
  column->setCellGrowLength(0);  // ignored
  EXPECT_EQ(32u, column->cellGrowLength());
  // A size above the count adds entries without cells: from 2 to 5 the count grows, and entry 4 is
  // null.
  column->setNumCellsPhysicalSize(5);
  EXPECT_EQ(5u, column->numCells());
  EXPECT_LE(5u, column->numCellsPhysicalSize());
  EXPECT_TRUE(column->getCellAt(4).isNull());
}

TEST_F(DataTableTest, RowAndColumnEditingChecksItsIndexes)
{
  OdDbDataTablePtr table = twoByThree();
  EXPECT_EQ("flags 2 '' | 1 n: 0/1 1/1 2/1 | 3 t: a/3 b/3 c/3", dataTableContents(table.get()));
  OdDbDataCellArray one;
  one.push_back(intCell(7));
  // A copy made before the second cell is added, so that the first array stays one cell short for
  // the refusals below.
  OdDbDataCellArray two = one;
  two.push_back(textCell("z"));
  // The table has columns 0 and 1 and rows 0 to 2, and cells are addressed by row, then column.
  // Inserting at the count is refused, so the end is reached by appending.
  const struct
  {
    const char* name;
    std::function<void()> call;
  } refused[] = {
      {"insert column at the count", [&] { table->insertColumnAt(2, Cell::kBool, OdString("b")); }},
      {"remove column past the end", [&] { table->removeColumnAt(2); }},
      {"column name past the end", [&] { table->getColumnNameAt(2); }},
      {"column type past the end", [&] { table->getColumnTypeAt(5); }},
      {"append a short row", [&] { table->appendRow(one); }},
      {"set a row at the count", [&] { table->setRowAt(3, two); }},
      {"set a short row", [&] { table->setRowAt(0, one); }},
      {"insert a row at the count", [&] { table->insertRowAt(3, two); }},
      {"remove a row at the count", [&] { table->removeRowAt(3); }},
      {"get a row at the count", [&] { OdDbDataCellArray cells; table->getRowAt(3, cells); }},
      {"cell of a row past the column", [&] { table->getCellAt(3, 0); }},
      {"cell of a column past the end", [&] { table->getCellAt(0, 2); }},
      {"set a cell past the column", [&] { table->setCellAt(3, 1, textCell("x")); }},
  };
  // The content is compared after each refusal, so the checks have to come before the first
  // change: a short row that stored its 7 and then failed would show here.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(int(eInvalidInput), errorCodeOf(c.call));
    EXPECT_EQ("flags 2 '' | 1 n: 0/1 1/1 2/1 | 3 t: a/3 b/3 c/3", dataTableContents(table.get()));
  }
  // A new column gets an empty cell per row; insert and remove by index.
  table->appendColumn(Cell::kUnknown, OdString("u"));
  table->insertColumnAt(0, Cell::kUnknown, OdString("v"));
  EXPECT_EQ("flags 2 '' | 0 v: -/0 -/0 -/0 | 1 n: 0/1 1/1 2/1 | 3 t: a/3 b/3 c/3 | 0 u: -/0 -/0 -/0", dataTableContents(table.get()));
  table->removeColumnAt(0);
  // With v gone the columns are n, t and u, so index 2 is now u.
  table->removeColumnAt(2);
  // The rows go from 0a 1b 2c to 0a 7z 1b 2c, then to 7z 1b 2c once row 0 is removed, and the cell
  // set at row 0, column 1 makes the first one 7y.
  table->insertRowAt(1, two);
  table->removeRowAt(0);
  table->setCellAt(0, 1, textCell("y"));
  OdDbDataCellArray row;
  table->getRowAt(2, row);
  ASSERT_EQ(2u, row.size());
  OdString text;
  row[1]->getString(text);
  EXPECT_EQ(OdString("c"), text);
  EXPECT_EQ("flags 2 '' | 1 n: 7/1 1/1 2/1 | 3 t: y/3 b/3 c/3", dataTableContents(table.get()));
  EXPECT_EQ(OdString("t"), table->getColumnNameAt(1));
  EXPECT_EQ(Cell::kText, table->getColumnTypeAt(1));

  // Reserved sizes and grow lengths.
  table->setRowGrowLength(16);
  EXPECT_EQ(16u, table->rowGrowLength());
  table->setNumRowsPhysicalSize(2);  // fewer than the rows: only reserves
  EXPECT_EQ(3u, table->numRows());
  table->setColumnGrowLength(4);
  table->setColumnGrowLength(0);  // ignored
  EXPECT_EQ(4u, table->columnGrowLength());
  // Unlike the row size above, a column size below the count cuts the table: of n and t only n is
  // left.
  table->setNumColumnsPhysicalSize(1);  // the surplus column goes
  EXPECT_EQ(1u, table->numColumns());

  // Open for read: editing is refused.
  table->downgradeOpen();
  // The pointer is the same; the open mode alone decides, and the refused call leaves the rows as
  // they were.
  EXPECT_EQ(int(eNotOpenedForWrite), errorCodeOf([&] { table->appendColumn(Cell::kText, OdString("x")); }));
  EXPECT_EQ(3u, table->numRows());
}

// Every column kind, through the DWG file bits of the releases that hold data tables.
OdDbDataTablePtr everyKind(TestDatabase& drawing)
{
  OdDbDataTablePtr table = OdDbDataTable::createObject();
  drawing.add(table.get());
  // Five objects of the same drawing, so that the handles written for the id columns resolve to
  // them on reading.
  OdDbObjectId ids[5];
  for (int k = 0; k < 5; ++k) ids[k] = drawing.add(newPlainObject().get());
  dataTableFillEveryKind(table.get(), ids);
  return table;
}

TEST_F(DataTableTest, EveryColumnKindKeepsThroughTheDwgBitsOfEachRelease)
{
  OdDbDataTablePtr table = everyKind(*drawing);
  const std::string want = dataTableContents(table.get());
  for (const int version : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    // In the same drawing as the source, so the ids come back with equal handles and the two texts
    // can be compared.
    OdDbDataTablePtr back = added();
    back->appendColumn(Cell::kText, OdString("old"));  // emptied by the reading
    ASSERT_EQ(eOk, readFileBitsInto(table.get(), back.get(), version));
    EXPECT_EQ(want, dataTableContents(back.get()));
    EXPECT_EQ(2u, back->numRows());
  }
}

// A record made by hand: the common data of the table, then the head with the counts given
// and one column of the type, with no cells.
OdResult readHead(OdDbDataTable* into, const OdDbDataTable* from, OdInt32 columns, OdInt32 rows, OdInt32 type)
{
  // The reader's result for a record whose counts need not match its content. Flags 2, the name T
  // and one column c are fixed; the counts and the type come from the caller.
  OdBinaryData bytes;
  OdStaticRxObject<FileBitStream> out;
  out.m_version = 29;
  out.openForWrite(bytes);
  // The qualified call writes the common data of the base alone; the table's own fields follow by
  // hand, in the order the reader takes them.
  from->OdDbObject::writeDwgFields(&out);
  out.writeInt16(2);
  out.writeInt32(columns);
  out.writeInt32(rows);
  out.writeString(OdString("T"));
  out.writeInt32(type);
  out.writeString(OdString("c"));
  // The reader gets the exact length in bits, so that it can tell where the record ends.
  const OdUInt32 bits = OdUInt32(out.tellBits());
  OdStaticRxObject<FileBitStream> in;
  in.m_version = 29;
  in.openForRead(bytes, bits);
  // A refusal may come as a returned code or as a thrown OdError; both end up as a code for the
  // caller.
  try {
    return into->readDwgFields(&in);
  } catch (const OdError& e) {
    return e.code();
  }
}

TEST_F(DataTableTest, DwgReadingRefusesCountsTheRecordCannotHold)
{
  OdDbDataTablePtr source = added();
  // The large counts face a record that holds the head of one column and no cells. A reader that
  // trusted them would allocate or loop for up to 100000000 cells before noticing.
  const struct
  {
    const char* name;
    OdInt32 columns, rows, type;
  } cases[] = {
      {"negative columns", -1, 0, 1},
      {"negative rows", 1, -1, 1},
      {"more columns than bits", 1000000, 0, 1},
      {"more integers than bits", 1, 100000000, int(Cell::kInteger)},
      {"more empty cells than bits", 1, 100000000, int(Cell::kUnknown)},
      {"texts past the end", 1, 100000000, int(Cell::kText)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh table for each case, so that what a refused reading left behind cannot affect the
    // next one.
    OdDbDataTablePtr back = added();
    // Any code but eOk will do, since the refusals may come from different checks.
    EXPECT_NE(eOk, readHead(back.get(), source.get(), c.columns, c.rows, c.type));
  }
  // The same head with one empty row reads.
  OdDbDataTablePtr back = added();
  // Cells of no type take no data, so this record is complete without them. It shows that the
  // cases above fail for their counts and not for the way the record is built.
  EXPECT_EQ(eOk, readHead(back.get(), source.get(), 1, 1, int(Cell::kUnknown)));
  EXPECT_EQ("flags 2 'T' | 0 c: -/0", dataTableContents(back.get()));
}

TEST_F(DataTableTest, DxfGroupsOf2010And2000)
{
  OdDbDataTablePtr table = twoByThree();
  table->setTableName(OdString("T"));
  // Flags in 70, column count in 90, row count in 91, name in 1. Then column by column: type in
  // 92, name in 2 and its cells, integers in 93 and texts in 3.
  EXPECT_EQ("100\nAcDbDataTable\n 70\n     2\n 90\n        2\n 91\n        3\n  1\nT\n 92\n        1\n  2\nn\n"
            " 93\n        0\n 93\n        1\n 93\n        2\n 92\n        3\n  2\nt\n  3\na\n  3\nb\n  3\nc\n",
            dxfFieldsFrom(table.get(), "AcDbDataTable", 29));
  const std::string old = dxfFieldsFrom(table.get(), "ACDBDATATABLE", 23);
  // Found at 0 means that the text begins with it: before 2010 the marker is in capitals.
  EXPECT_EQ(0u, old.find("100\nACDBDATATABLE\n 70\n     2\n")) << old;
  // Each reads back in its release.
  for (const int version : {29, 23}) {
    OdDbDataTablePtr back = added();
    // The marker has to match the release, as a reader that does not find its own takes nothing.
    ASSERT_EQ(eOk, readDxfFieldsText(back.get(), dxfFieldsFrom(table.get(), version > 23 ? "AcDbDataTable" : "ACDBDATATABLE", version), version));
    EXPECT_EQ(dataTableContents(table.get()), dataTableContents(back.get()));
  }
}

TEST_F(DataTableTest, EveryColumnKindKeepsThroughTextAndBinaryDxf)
{
  OdDbDataTablePtr table = everyKind(*drawing);
  for (const int version : {21, 23, 29}) {
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " text"));
      TestFiling out = binary ? makeBinaryFiling(version) : makeAsciiFiling(version);
      table->writeDxfFields(out.filer.get());
      // The group 0 that starts the next object in a file; it gives the reader an end to stop at.
      out.filer->writeString(0, OdString("ENDOBJ"));
      TestFiling in = binary ? binaryReading(out.bytes(), version) : asciiReading(out.bytes(), version);
      OdDbDataTablePtr back = added();
      ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
      EXPECT_EQ(dataTableContents(table.get()), dataTableContents(back.get()));
    }
  }
}

TEST_F(DataTableTest, DxfReadingPlacesCellsByTheirOrder)
{
  // The groups decide the shape, not the counts: in the first case 90 says 5 and 91 says 9, yet
  // three 93 groups make one column of three cells. That column has no type, so its integers show
  // as "-/1".
  const struct
  {
    const char* name;
    int version;
    const char* text;
    OdResult code;
    const char* want;
  } cases[] = {
      {"cells without a 92 between them go to one column", 29,
       "100\nAcDbDataTable\n 90\n5\n 91\n9\n 93\n1\n 93\n2\n 93\n3\n", eOk, "flags 2 '' | 0 : -/1 -/1 -/1"},
      {"columns by 92", 29, "100\nAcDbDataTable\n  1\nN\n 70\n4\n 92\n3\n  2\na\n  3\nx\n 92\n10\n  2\nb\n 71\n1\n", eOk,
       "flags 4 'N' | 3 a: x/3 | 10 b: yes/10"},
      {"a column of no type gets as many empty cells as the others", 29,
       "100\nAcDbDataTable\n 92\n0\n 92\n1\n 93\n4\n 93\n5\n", eOk, "flags 2 '' | 0 : -/0 -/0 | 1 : 4/1 5/1"},
      {"a table of no columns stays so", 29, "100\nAcDbDataTable\n 70\n2\n 90\n0\n 91\n0\n  1\nE\n", eOk, "flags 2 'E'"},
      {"no marker: nothing read", 29, "100\nAcDbOther\n  1\nN\n", eOk, "flags 2 ''"},
      {"the 2010 marker in a 2000 file is no marker", 23, "100\nAcDbDataTable\n  1\nN\n", eOk, "flags 2 ''"},
      {"a cell of another kind than its column", 29, "100\nAcDbDataTable\n 92\n1\n 93\n4\n  3\nx\n", eInvalidInput, nullptr},
      {"columns of unequal length", 29, "100\nAcDbDataTable\n 92\n1\n 93\n4\n 92\n3\n", eInvalidInput, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDataTablePtr back = added();
    EXPECT_EQ(c.code, readDxfFieldsText(back.get(), c.text, c.version));
    // Refused texts have no expected content: what the table holds after a failed reading is left
    // open.
    if (c.want) {
      EXPECT_EQ(c.want, dataTableContents(back.get()));
    }
  }
}

TEST_F(DataTableTest, WritingRefusesCellsThatAreNotOfTheirColumnsType)
{
  OdDbDataTablePtr table = twoByThree();
  // setCellAt checks the indexes but not the kind, so the mismatch stays unnoticed until the table
  // is written.
  table->setCellAt(1, 0, textCell("not a number"));
  OdBinaryData bytes;
  // The column's type picks the getter when writing, so the text cell raises the variant's type
  // error, 68, in DWG and DXF alike.
  EXPECT_EQ(68, errorCodeOf([&] { writeFileBits(table.get(), 29, bytes); }));
  EXPECT_EQ(68, errorCodeOf([&] { dxfFieldsFrom(table.get(), "AcDbDataTable", 29); }));
  // A column entry left empty goes as a column of no type; an empty cell entry is refused.
  OdDbDataTablePtr spaced = twoByThree();
  // One more than the two columns, which adds an entry without a column. It is written with type
  // 0, no name and an empty cell for each of the three rows.
  spaced->setNumColumnsPhysicalSize(3);
  OdDbDataTablePtr back = added();
  ASSERT_EQ(eOk, readFileBitsInto(spaced.get(), back.get(), 29));
  EXPECT_EQ("flags 2 '' | 1 n: 0/1 1/1 2/1 | 3 t: a/3 b/3 c/3 | 0 : -/0 -/0 -/0", dataTableContents(back.get()));
  // A fourth row without cells: unlike the missing column it has no form to be written in, so the
  // writing fails.
  spaced->setNumRowsPhysicalSize(4);
  EXPECT_EQ(68, errorCodeOf([&] { writeFileBits(spaced.get(), 29, bytes); }));
}

TEST_F(DataTableTest, OldReleasesAndTextDxfOfR14LeaveTheTableOut)
{
  // Save types 0 and 2 erase the table at version 16 and keep it from 21 on. Save type 1 still
  // erases it at 21 and keeps it at 23.
  const struct
  {
    int saveType;
    int version;
    bool erased;
  } cases[] = {{0, 16, true}, {2, 16, true}, {1, 21, true}, {1, 19, true}, {0, 21, false},
               {2, 21, false}, {1, 23, false}, {0, 29, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.saveType) + " " + std::to_string(c.version));
    OdDbDataTablePtr table = twoByThree();
    // Taken while the table is open, because the pointer is given up before the check.
    const OdDbObjectId id = table->objectId();
    OdDbObjectImpl::getImpl(table.get())->prepareForSave(table.get(), c.saveType, c.version);
    // Closed first, so that the id tells the state left in the drawing.
    table.release();
    EXPECT_EQ(c.erased, id.isErased());
  }
}

TEST_F(DataTableTest, TheClassesRegisterOnce)
{
  EXPECT_EQ(OdString("AcDbDataTable"), OdDbDataTable::desc()->getClassName());
  EXPECT_EQ(OdString("DATATABLE"), OdDbDataTable::desc()->getDxfClassName());
  EXPECT_EQ(OdString("ObjectDBX Classes"), OdDbDataTable::desc()->getApplicationName());
  OdUInt32 maintenance = 0;
  EXPECT_EQ(23u, OdDbDataTable::desc()->getDwgVersion(&maintenance));
  EXPECT_EQ(20u, maintenance);
  EXPECT_EQ(OdString("OdDbDataCell"), OdDbDataCell::desc()->getClassName());
  // The module has registered the class already, so a second registration is refused.
  EXPECT_EQ(int(eExtendedError), errorCodeOf([] { OdDbDataCell::rxInit(); }));
  // The first removal succeeds; the next one finds nothing to remove, and no column can be
  // created.
  OdDbDataColumn::rxUninit();
  EXPECT_EQ(int(eNotInitializedYet), errorCodeOf([] { OdDbDataColumn::rxUninit(); }));
  EXPECT_EQ(int(eNotInitializedYet), errorCodeOf([] { OdDbDataColumn::createObject(); }));
  // A table cannot make a column then.
  OdDbDataTablePtr table = added();
  // The table's own class is still registered, so the table is made and the error comes from the
  // column it needs.
  EXPECT_EQ(int(eNotInitializedYet), errorCodeOf([&] { table->appendColumn(Cell::kText, OdString("x")); }));
  // Registered again, so that the module's teardown finds the class as it left it.
  OdDbDataColumn::rxInit();
  EXPECT_FALSE(OdDbDataColumn::createObject().isNull());
}
}  // namespace dataTableTestFile
}  // namespace
