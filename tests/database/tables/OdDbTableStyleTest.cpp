// Table styles: the standard cell styles, the setters' limits, the cell styles by name, the
// database defaults, audit, and DWG and DXF filing of both layouts.
#include <gtest/gtest.h>
#include <functional>
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableStyleImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableStyleTestFile {

namespace
{
// Exercises a table style from creation through its setters, its cell styles by name, its database
// defaults and its audit, and writes it out and reads it back in DWG and DXF. The round-trip tests
// share one heavily changed style and one set of expectations, whose flags say which fields a
// given layout carries. DWG goes through an in-memory filer that is written, rewound and read into
// a new style; DXF goes through text filings tied to a drawing. The last test turns to a table
// entity, and checks that audit repairs a table whose style id leads to an object of another
// class.
OdDbTableStyleImpl* implOf(const OdDbTableStylePtr& style)
{
  return static_cast<OdDbTableStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
}

std::vector<std::string> namesOf(const OdDbTableStylePtr& style)
{
  OdArray<OdString> names;
  style->cellStyleNames(names);
  std::vector<std::string> out;
  for (const OdString& name : names) out.push_back(textOf(name));
  return out;
}

// A style that differs from the new one in every older field and has one added cell style.
OdDbTableStylePtr changedStyle()
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  style->setDescription(OD_T("Report"));
  style->setFlowDirection(1);
  style->setBitFlags(5);
  style->suppressHeaderRow(true);
  // Written straight into the implementation object. The later check reads the same field, where
  // 0.5 is told apart from the 0.06 that a 2010 round trip leaves.
  implOf(style)->m_horzCellMargin = 0.5;
  OdCmColor red;
  red.setColorIndex(1);
  style->setColor(red, OdDbTableStyle::kTitleRow);
  // Switching "none" off is enough to give the header row a colour: it reads back as index 7
  // although no colour is set here.
  style->setBackgroundColorNone(false, OdDbTableStyle::kHeaderRow);
  style->setTextHeight(0.3, OdDbTableStyle::kDataRow);
  style->setAlignment(8, OdDbTableStyle::kDataRow | OdDbTableStyle::kHeaderRow);
  // Grid types are bits, so 1 | 32 sets two of them at once. Type 2 is left out on purpose: after
  // a round trip it must still read -2, which shows that the weight did not spread.
  style->setGridLineWeight(35, 1 | 32, OdDbTableStyle::kDataRow);
  style->setGridVisibility(1, 4, OdDbTableStyle::kTitleRow);
  style->setDataType(2, 3, OdDbTableStyle::kDataRow);
  style->setFormat(OD_T("%lu2"), OdDbTableStyle::kDataRow);
  style->createCellStyle(OD_T("Totals"));
  return style;
}

// The 2010 layout holds the cell styles whole but not the older table-wide fields.
void expectOlderFieldsKept(const OdDbTableStylePtr& back, bool formats, bool layout2010 = false)
{
  EXPECT_EQ(OdString(OD_T("Report")), back->description());
  // Reads the field, not flowDirection(): after DXF the field holds 1 while flowDirection()
  // answers 0, so the getter would not suit every layout checked here.
  EXPECT_EQ(1, implOf(back)->m_flowDirection);
  EXPECT_EQ(layout2010 ? 0 : 5, back->bitFlags());
  EXPECT_EQ(!layout2010, back->isHeaderSuppressed());
  EXPECT_FALSE(back->isTitleSuppressed());
  EXPECT_EQ(layout2010 ? 0.06 : 0.5, implOf(back)->m_horzCellMargin);
  EXPECT_EQ(1, back->color(OdDbTableStyle::kTitleRow).colorIndex());
  EXPECT_FALSE(back->isBackgroundColorNone(OdDbTableStyle::kHeaderRow));
  EXPECT_EQ(7, back->backgroundColor(OdDbTableStyle::kHeaderRow).colorIndex());
  // The vector index is neither a row type bit nor a cell style id. Index 0 is "_DATA", 1 is
  // "_TITLE" and 2 is "_HEADER", the order in which cellStyleNames lists them.
  EXPECT_EQ(0.3, implOf(back)->m_cellStyles[0].m_textHeight);
  EXPECT_EQ(8, back->alignment(OdDbTableStyle::kHeaderRow));
  EXPECT_EQ(35, back->gridLineWeight(32, OdDbTableStyle::kDataRow));
  EXPECT_EQ(-2, back->gridLineWeight(2, OdDbTableStyle::kDataRow));
  EXPECT_EQ(1, back->gridVisibility(4, OdDbTableStyle::kTitleRow));
  EXPECT_EQ(0, back->gridVisibility(1, OdDbTableStyle::kTitleRow));
  int dataType = 0, unitType = 0;
  back->dataType(dataType, unitType, OdDbTableStyle::kDataRow);
  // Without formats in the file the data type reads 4 and the format is empty, so the 2 and "%lu2"
  // that were set must not appear.
  EXPECT_EQ(formats ? 2 : 4, dataType);
  EXPECT_EQ(formats ? OdString(OD_T("%lu2")) : OdString(), back->format(OdDbTableStyle::kDataRow));
}

OdDbTableStylePtr dwgRoundTrip(const OdDbTableStylePtr& style, int version)
{
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
  style->writeDwgFields(filer.get());
  // Writing and reading share one filer, so the position has to return to the start before the
  // fields are read.
  filer->rewind();
  OdDbTableStylePtr back = OdDbTableStyle::createObject();
  // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions that
  // return void.
  EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
  return back;
}

class TableStyleDrawingTest : public SymtabDrawingTest
{
protected:
  TableStyleDrawingTest() : SymtabDrawingTest(true) {}
};
}  // namespace

TEST(TableStyle, NewStyleHasTheThreeStandardCellStyles)
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  // The extra parentheses keep the commas of the braced list from being taken as separate macro
  // arguments.
  EXPECT_EQ((std::vector<std::string>{"_DATA", "_TITLE", "_HEADER"}), namesOf(style));
  EXPECT_EQ(0.25, style->textHeight(OdDbTableStyle::kTitleRow));
  EXPECT_EQ(0.18, style->textHeight(OdDbTableStyle::kDataRow));
  EXPECT_EQ(2, style->alignment(OdDbTableStyle::kDataRow));
  // Ids do not follow the list order: "_DATA" is listed first but has id 3. An id of 0 means that
  // the name is not in the list.
  EXPECT_EQ(3, style->cellStyleId(OD_T("_DATA")));
  EXPECT_EQ(OdString(OD_T("_HEADER")), style->cellStyleName(2));
  EXPECT_EQ(0, style->cellStyleId(OD_T("Table")));  // the table's own is not in the list
  EXPECT_TRUE(style->isBackgroundColorNone(OdDbTableStyle::kDataRow));
  // Unknown row types answer the neutral values.
  EXPECT_EQ(0.0, style->textHeight(3));
  EXPECT_EQ(1, style->alignment(8));
  EXPECT_EQ(-3, style->gridLineWeight(1, 0));
  // A query takes a single grid type. 3 is 1 | 2, two types at once, and gets the same neutral -3
  // as a row type of 0.
  EXPECT_EQ(-3, style->gridLineWeight(3, 1));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->format(3); }));
}

TEST(TableStyle, SettersRefuseValuesOutsideTheirLimits)
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  struct Case
  {
    const char* name;
    std::function<void()> call;
    OdResult code;
  };
  // The limits are tried at their edges: flags 15 fills four bits and 16 is the next one, row
  // types end at 7 (1 | 2 | 4), and grid types at 63. The lambdas hold the style by reference and
  // all act on the same one, so the order of the cases decides the values checked after the loop.
  const Case cases[] = {
      {"flow 2", [&] { style->setFlowDirection(2); }, eInvalidInput},
      {"flow 1", [&] { style->setFlowDirection(1); }, eOk},
      {"flags 15", [&] { style->setBitFlags(15); }, eOk},
      {"flags 16", [&] { style->setBitFlags(16); }, eInvalidInput},
      {"flags -1", [&] { style->setBitFlags(-1); }, eInvalidInput},
      {"height 0", [&] { style->setTextHeight(0.0, 1); }, eInvalidInput},
      {"row types 8", [&] { style->setTextHeight(1.0, 8); }, eInvalidInput},
      {"alignment 10", [&] { style->setAlignment(10, 1); }, eInvalidInput},
      {"grid types 64", [&] { style->setGridLineWeight(0, 64, 1); }, eInvalidInput},
      {"null text style", [&] { style->setTextStyle(OdDbObjectId(), 1); }, eInvalidInput},
      {"description of 256", [&] { style->setDescription(OdString(OdChar('d'), 256)); }, eInvalidInput},
      {"description of 255", [&] { style->setDescription(OdString(OdChar('d'), 255)); }, eOk},
      {"name without owner", [&] { style->name(); }, eOwnerNotSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, codeOf(c.call));
  }
  EXPECT_EQ(1, style->flowDirection());
  // 16 and -1 were tried after 15, so finding 15 here shows that a refused call leaves the old
  // value in place.
  EXPECT_EQ(15, style->bitFlags());
}

TEST(TableStyle, CellStylesByName)
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  EXPECT_EQ(OdString(OD_T("Cell Style")), style->createCellStyleUnique());
  // Added cell styles are numbered from 101, well apart from the ids of the standard ones. The
  // third one added below gets 103.
  EXPECT_EQ(101, style->cellStyleId(OD_T("Cell Style")));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->createCellStyle(OD_T("Cell Style")); }));
  style->createCellStyle(OD_T("Cell Style (2)"));
  // "Cell Style" and "Cell Style (2)" are both taken by now, so the next free number is 3.
  EXPECT_EQ(OdString(OD_T("Cell Style (3)")), style->createCellStyleUnique());
  EXPECT_EQ(103, style->cellStyleId(OD_T("Cell Style (3)")));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->deleteCellStyle(OD_T("_DATA")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->renameCellStyle(OD_T("_TITLE"), OD_T("T")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->renameCellStyle(OD_T("Cell Style"), OD_T("_DATA")); }));
  style->renameCellStyle(OD_T("Cell Style"), OD_T("Sums"));
  style->deleteCellStyle(OD_T("Cell Style (2)"));
  // A renamed cell style keeps its place in the list, and a deleted one leaves no gap.
  EXPECT_EQ((std::vector<std::string>{"_DATA", "_TITLE", "_HEADER", "Sums", "Cell Style (3)"}), namesOf(style));
  // A name that is still free comes back without a number, and nothing is created.
  EXPECT_EQ(OdString(OD_T("cells")), style->uniqueCellStyleName(OD_T("cells")));
}

TEST(TableStyle, DwgLayoutsOf2007And2010)
{
  const OdDbTableStylePtr style = changedStyle();
  // 2004 files lack the value formats; 2007 has them; neither keeps the added cell style.
  for (int version : {21, 23, 25, 27}) {
    SCOPED_TRACE(version);
    const OdDbTableStylePtr back = dwgRoundTrip(style, version);
    // Formats are expected from version 27 only: 21, 23 and 25 give false here.
    expectOlderFieldsKept(back, version > 25);
    EXPECT_EQ(3, back->numCellStyles());
  }
  // 2010 keeps every cell style with its name and the table's own.
  const OdDbTableStylePtr back = dwgRoundTrip(style, 29);
  expectOlderFieldsKept(back, true, true);
  EXPECT_EQ((std::vector<std::string>{"_DATA", "_TITLE", "_HEADER", "Totals"}), namesOf(back));
  EXPECT_EQ(1, back->flowDirection());
  EXPECT_EQ(101, back->cellStyleId(OD_T("Totals")));
}

TEST(TableStyle, Dwg2010WritesTitleHeaderDataThenTheAddedOnes)
{
  const OdDbTableStylePtr style = changedStyle();
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  style->writeDwgFields(filer.get());
  // Read back by hand: the header, the table's own cell style, then the numbered ones.
  filer->rewind();
  OdDbTableStylePtr plain = OdDbTableStyle::createObject();
  OdDbObject* base = plain.get();
  // The qualified call bypasses the virtual override and reads only the base object's part, which
  // leaves the filer at the style's own first field. The assertion is fatal because every read
  // below depends on that position.
  ASSERT_EQ(eOk, base->OdDbObject::readDwgFields(filer.get()));
  DwgReader io(filer.get());
  // These two values are read only to move past them. Each read must match what was written in
  // kind and order, or all later ones are shifted.
  filer->readInt8();
  filer->readString();
  EXPECT_EQ(8, filer->readInt32());
  EXPECT_EQ(101, filer->readInt32());
  filer->readHardOwnershipId();
  OdCellFormat f;
  odCellFormatDwg(io, f);
  odCellStyleDwg(io, f);
  EXPECT_EQ(OdString(OD_T("Table")), f.m_cellStyleName);
  EXPECT_EQ(4, filer->readInt32());
  std::vector<std::string> order;
  for (int number = 1; number <= 4; ++number) {
    // The number in the file is the position, 1 to 4. "Totals" is written as 4 here, although its
    // cellStyleId is 101.
    EXPECT_EQ(number, filer->readInt32());
    odCellFormatDwg(io, f);
    odCellStyleDwg(io, f);
    order.push_back(textOf(f.m_cellStyleName));
  }
  // The file order differs from the order in memory, where "_DATA" comes first.
  EXPECT_EQ((std::vector<std::string>{"_TITLE", "_HEADER", "_DATA", "Totals"}), order);
}

TEST_F(TableStyleDrawingTest, DxfRoundTripOfTheOlderFields)
{
  const OdDbTableStylePtr style = changedStyle();
  // 7 covers all three row types. The style must come from this drawing, since DXF writes it by
  // name and the reader has to find the same id again.
  style->setTextStyle(db->getFirstTextStyleId(), 7);
  for (int version : {23, 27}) {
    SCOPED_TRACE(version);
    TestFiling out = inDrawing(makeAsciiFiling(version));
    style->writeDxfFields(out.filer.get());
    // The 0 group ends the style's data for the reader below.
    out.filer->writeString(0, OD_T("EOF"));
    // Carriage returns are removed only for the searches, which expect bare line feeds; the reader
    // gets the untouched bytes.
    const std::string text = withoutCr(out.bytes());
    EXPECT_NE(std::string::npos, text.find("  7\nStandard\n"));
    // Compares two booleans: the group 90 with data type 2 must be there at version 27 and must be
    // absent at 23.
    EXPECT_EQ(version > 25, text.find(" 90\n        2\n") != std::string::npos);
    TestFiling in = inDrawing(asciiReading(out.bytes(), version));
    OdDbTableStylePtr back = OdDbTableStyle::createObject();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    expectOlderFieldsKept(back, version > 25);
    EXPECT_EQ(db->getFirstTextStyleId(), back->textStyle(OdDbTableStyle::kHeaderRow));
    // The older field alone: the table cell style's flow bit stays as it was.
    EXPECT_EQ(0, back->flowDirection());
  }
}

TEST_F(TableStyleDrawingTest, DatabaseDefaultsAndThePostedName)
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  // Without an argument the style has only its own database to use, and it is not in one yet.
  EXPECT_EQ(eNoDatabase, codeOf([&] { style->setDatabaseDefaults(); }));
  style->setDatabaseDefaults(db);
  EXPECT_EQ(5, style->alignment(OdDbTableStyle::kTitleRow));
  EXPECT_EQ(2, style->alignment(OdDbTableStyle::kDataRow));
  EXPECT_EQ(db->getFirstTextStyleId(), style->textStyle(OdDbTableStyle::kTitleRow));
  EXPECT_EQ(db->getLinetypeByBlockId(), implOf(style)->m_cellStyles[2].m_grids[4].m_linetype);
  const OdDbObjectId id = style->postTableStyleToDb(db, OD_T("Report"));
  // Posting a style that is already in the drawing returns its existing id and ignores the new
  // name, as the name check that follows shows.
  EXPECT_EQ(id, style->postTableStyleToDb(db, OD_T("Other")));
  EXPECT_EQ(OdString(OD_T("Report")), style->name());
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->setName(OD_T("a*b")); }));
  style->setName(OD_T("Totals"));
  EXPECT_EQ(OdString(OD_T("Totals")), style->name());
}

TEST_F(TableStyleDrawingTest, AuditReplacesATextStyleThatIsNone)
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  // The defaults give every cell style a proper text style first, so the one spoilt below is the
  // only error that audit can count.
  style->setDatabaseDefaults(db);
  add(style.get());
  implOf(style)->m_cellStyles[1].m_textStyle = db->getLayerZeroId();  // not a text style
  {
    AuditRun check = auditRun(false);
    style->audit(check.info());
    EXPECT_EQ(1, check.found());
    // A checking run counts the error but leaves the wrong id where it is, so the fixing run still
    // has it to repair.
    EXPECT_EQ(db->getLayerZeroId(), style->textStyle(OdDbTableStyle::kTitleRow));
  }
  AuditRun fix = auditRun(true);
  style->audit(fix.info());
  EXPECT_EQ(1, fix.fixed());
  EXPECT_EQ(db->getFirstTextStyleId(), style->textStyle(OdDbTableStyle::kTitleRow));
}

// A table whose style does not open as a table style is reported once, left as it is by a
// check and given the drawing's default style by a fix; a table with its style passes.
TEST_F(TableStyleDrawingTest, TableAuditGivesATableWithoutAStyleTheDefault)
{
  OdDbObjectId id;
  {
    // The table and the block must be let go at the end of this scope, because it is the table's
    // close that gives it a style and a block.
    OdDbTablePtr made = OdDbTable::createObject();
    made->setSize(2, 2);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    id = space->appendOdDbEntity(made.get());
  }
  // Its first close gave it the default style and its block.
  OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(table->tableStyle().isNull());
  OdDbTableImpl* impl = static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get()));
  {
    // A first check on the intact table shows that the error counted later comes from the style id
    // alone.
    AuditRun check = auditRun(false);
    table->audit(check.info());
    EXPECT_EQ(0, check.found());
  }
  // The id is valid and its object opens, but as a layer. This tests the class check and not
  // merely a null id.
  impl->content()->setTableStyle(db->getLayerZeroId());  // not a table style
  {
    AuditRun check = auditRun(false);
    table->audit(check.info());
    EXPECT_EQ(1, check.found());
    EXPECT_EQ(0, check.fixed());
    EXPECT_EQ(db->getLayerZeroId(), table->tableStyle());
  }
  AuditRun fix = auditRun(true);
  table->audit(fix.info());
  EXPECT_EQ(1, fix.found());
  EXPECT_EQ(1, fix.fixed());
  EXPECT_EQ(db->tablestyle(), table->tableStyle());
  // Opens the new style as well, since equal ids alone would not show that the default really is a
  // table style.
  EXPECT_FALSE(OdDbTableStyle::castFrom(table->tableStyle().openObject().get()).isNull());
}

}  // namespace odDbTableStyleTestFile
}  // namespace
