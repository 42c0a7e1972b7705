// The operations of the table content that a table hands on (custom data, data links, copies,
// content formats and values, per-content formats, borders one property at a time, override
// words) and the table style's cell styles by name, on a table made in a new drawing, with
// what they set saved and read back.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/fields/OdDbField.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/tables/OdCellGridProperties.h"
#include "database/tables/OdDbDataLink.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableContent.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableStyleImpl.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/tables/TableTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableOperationsTestFile {

// The cast is unchecked, so the argument has to be an open, non-null OdDbTable. The tests use this
// to reach members that the public table class does not offer.
OdDbTableImpl* tableImpl(const OdDbTable* table)
{
  return static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table));
}

// Takes two steps, from the table to its implementation and from there to the implementation of
// the content it holds. The result points at the live data: a field written through it takes
// effect without any setter's checks, and the pointer is of use only while the table is open.
OdDbLinkedTableDataImpl* dataOf(const OdDbTable* table)
{
  return static_cast<OdDbLinkedTableDataImpl*>(OdDbObjectImpl::getImpl(tableImpl(table)->content()));
}

// The arguments go top, left, bottom, right, and both corners belong to the range: range(1, 1, 2,
// 2) is four cells, not one. OdDbTable::mergeCells takes its four numbers in another order, so the
// two are not interchangeable.
OdCellRange range(int top, int left, int bottom, int right)
{
  OdCellRange r;
  r.m_topRow = top, r.m_leftColumn = left, r.m_bottomRow = bottom, r.m_rightColumn = right;
  return r;
}

// Compares the four bounds one by one, so two "no range" results of -1 everywhere count as the
// same. Inside EXPECT_TRUE a mismatch reports only false, without the bounds.
bool same(const OdCellRange& a, const OdCellRange& b)
{
  return a.m_topRow == b.m_topRow && a.m_leftColumn == b.m_leftColumn && a.m_bottomRow == b.m_bottomRow &&
         a.m_rightColumn == b.m_rightColumn;
}

// The index is narrowed to 16 bits before it is stored, so callers pass small colour numbers.
OdCmColor colorIndex(int index)
{
  OdCmColor color;
  color.setColorIndex(OdInt16(index));
  return color;
}

// A new drawing for each test; the tables live in its model space.
class TableOperations : public TableDwgLoadTest
{
protected:
  // The base fixture is set up first and then gets an empty drawing, so no test sees tables of
  // another one. A test that needs several fresh drawings replaces the member again itself.
  void SetUp() override
  {
    TableDwgLoadTest::SetUp();
    drawing = std::make_unique<RealDb>();
  }
  // The table comes back open for write. The tests let go of it, by release() or by the end of a
  // block, before they save the drawing through reloaded().
  OdDbTablePtr newTable(OdUInt32 rows, OdUInt32 columns)
  {
    return tableInModelSpace(drawing->db(), rows, columns).openObject(OdDbObject::kForWrite);
  }
  // The drawing saved and read back; the tables of its model space in order. EDIT, when given,
  // changes the saved file before it is read.
  std::vector<OdDbTablePtr> reloaded(int type, int version, const std::function<void(std::string&)>& edit = {})
  {
    // The checks here are EXPECT and not ASSERT because the function returns a value, and
    // googletest's ASSERT macros work only in functions returning void. After a failed save or
    // load it therefore goes on and returns what it finds.
    int code = 0;
    std::string written = saved(type, version, code);
    EXPECT_EQ(0, code);
    // The edit works on the bytes already written, between the save and the load, so it can
    // imitate a file that the library itself would not write.
    if (edit) edit(written);
    EXPECT_EQ(0, load(written)) << warnings();
    std::vector<OdDbTablePtr> tables;
    // The space is taken from the drawing after the load, so the tables returned belong to the
    // drawing just read. Object ids taken before the call belong to the former drawing; tests that
    // compare objects across the call keep handles instead.
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      // castFrom gives a null pointer for an entity of another class, and such entities are left
      // out. The tables are opened in the default mode, so a test that wants to change one calls
      // upgradeOpen() first.
      OdDbTablePtr table = OdDbTable::castFrom(it->objectId().openObject().get());
      if (!table.isNull()) tables.push_back(table);
    }
    return tables;
  }
  // The drawing of one table through every save of kSaves, the table read back checked.
  void everySave(const std::function<void(const OdDbTable* back)>& check);
  // The id belongs to the drawing that is current at the time of the call, so it has to be fetched
  // again after a reload.
  OdDbObjectId standardTextStyle()
  {
    OdDbSymbolTablePtr styles = drawing->db()->getTextStyleTableId().openObject();
    return styles->getAt(OD_T("Standard"));
  }
};

struct Save
{
  // The version numbers used here are 23 for the 2000 release, 25 for 2004, 27 for 2007 and 29 for
  // 2010, as the named cases of the margin test pair them.
  int type, version;
};
// The order matters because each save starts from the drawing that the one before it loaded: a
// value has to survive 2010 DWG, then 2010 DXF, then 2007 DWG. A loss in an early step also shows
// in the later ones.
const Save kSaves[] = {{kDbSaveDwg, 29}, {kDbSaveDxf, 29}, {kDbSaveDwg, 27}};

// The vector keeps the table alive while the check uses its raw pointer. A failed ASSERT here
// leaves only this function: the remaining saves are skipped, but the calling test continues.
void TableOperations::everySave(const std::function<void(const OdDbTable* back)>& check)
{
  for (const Save& save : kSaves) {
    SCOPED_TRACE(std::to_string(save.type) + " " + std::to_string(save.version));
    const std::vector<OdDbTablePtr> tables = reloaded(save.type, save.version);
    ASSERT_EQ(1u, tables.size());
    check(tables[0].get());
  }
}


// ---- the table style's cell styles by name ----------------------------------------------------

TEST_F(TableOperations, CellStyleCopiesTakeEveryFieldButTheirIdAndName)
{
  // The block around the table closes it before its style is opened for write. Only the style's id
  // is carried out.
  OdDbObjectId styleId;
  {
    OdDbTablePtr table = newTable(2, 2);
    styleId = table->tableStyle();
  }
  OdDbTableStylePtr style = styleId.openObject(OdDbObject::kForWrite);
  // The 7 marks "_DATA", so finding 7 on "Parts" shows that the fields were copied. The first
  // named style added to the three standard ones gets id 101, and the next gets 102.
  style->setAlignment(7, OdString(u"_DATA"));
  style->createCellStyleFrom(OdString(u"Parts"), OdString(u"_DATA"));
  EXPECT_EQ(7, style->alignment(OdString(u"Parts")));
  EXPECT_EQ(101, style->cellStyleId(OdString(u"Parts")));
  // Creating refuses a name that is already there, while copyCellStyle below accepts it and
  // overwrites the fields.
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->createCellStyleFrom(OdString(u"Parts"), OdString(u"_DATA")); }));
  // A missing source makes the creation do nothing at all: no error, no new style, and an id of 0
  // for the name. For copyCellStyle the same mistake is an error.
  style->createCellStyleFrom(OdString(u"Nothing"), OdString(u"Missing"));
  EXPECT_EQ(0, style->cellStyleId(OdString(u"Nothing")));
  // An existing target keeps its id and name, a missing one is appended with the next id.
  style->setRotation(0.4, OdString(u"_TITLE"));
  // "Parts" exists with id 101 and alignment 7. It takes the rotation 0.4 of "_TITLE" but stays
  // 101 under its own name, so cells that refer to the id keep their style.
  style->copyCellStyle(OdString(u"_TITLE"), OdString(u"Parts"));
  EXPECT_EQ(0.4, style->rotation(OdString(u"Parts")));
  EXPECT_EQ(101, style->cellStyleId(OdString(u"Parts")));
  EXPECT_EQ(1, style->cellClass(OdString(u"Parts")));
  // "Notes" does not exist yet, so it is appended: the highest id in use is 101, and the new one
  // gets 102.
  style->copyCellStyle(OdString(u"_TITLE"), OdString(u"Notes"));
  EXPECT_EQ(102, style->cellStyleId(OdString(u"Notes")));
  EXPECT_EQ(OdString(u"Notes"), style->cellStyleName(102));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->copyCellStyle(OdString(u"Missing"), OdString(u"Notes")); }));
  // From another style.
  OdDbTableStylePtr other = OdDbTableStyle::createObject();
  // This style is in no drawing, yet its standard cell styles can already be addressed by name,
  // which is all that the copy needs.
  other->setAlignment(9, OdString(u"_HEADER"));
  style->copyCellStyleFromStyle(other.get(), OdString(u"_HEADER"), OdString(u"Notes"));
  EXPECT_EQ(9, style->alignment(OdString(u"Notes")));
  EXPECT_EQ(102, style->cellStyleId(OdString(u"Notes")));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->copyCellStyleFromStyle(nullptr, OdString(u"_DATA"), OdString(u"X")); }));
  // "Parts" is a cell style of the target but not of the source style. The refusal shows that the
  // source name is looked up in the source style.
  EXPECT_EQ(eInvalidInput,
            codeOf([&] { style->copyCellStyleFromStyle(other.get(), OdString(u"Parts"), OdString(u"X")); }));
  style.release();
  // The copies are cell styles like the others: saved and read back with their fields.
  for (const Save& save : {Save{kDbSaveDwg, 29}, Save{kDbSaveDwg, 25}}) {
    SCOPED_TRACE(save.version);
    const std::vector<OdDbTablePtr> tables = reloaded(save.type, save.version);
    ASSERT_EQ(1u, tables.size());
    OdDbTableStylePtr back = OdDbTableStyle::castFrom(tables[0]->tableStyle().openObject().get());
    ASSERT_FALSE(back.isNull());
    // Five are the three standard cell styles plus "Parts" and "Notes". The table-wide cell style
    // is not in the count.
    EXPECT_EQ(5, back->numCellStyles());
    EXPECT_EQ(0.4, back->rotation(OdString(u"Parts")));
    EXPECT_EQ(9, back->alignment(OdString(u"Notes")));
    EXPECT_EQ(102, back->cellStyleId(OdString(u"Notes")));
  }
}

TEST_F(TableOperations, PropertiesOfANamedCellStyle)
{
  OdDbObjectId styleId;
  {
    OdDbTablePtr table = newTable(2, 2);
    styleId = table->tableStyle();
  }
  const OdDbObjectId textStyle = standardTextStyle();
  OdDbObjectId continuous;
  {
    OdDbSymbolTablePtr linetypes = drawing->db()->getLinetypeTableId().openObject();
    continuous = linetypes->getAt(OD_T("Continuous"));
  }
  // The linetype is compared by handle after the reload, because its id belongs to the drawing
  // that is replaced.
  const OdDbHandle continuousHandle = continuous.getHandle();
  OdDbTableStylePtr style = styleId.openObject(OdDbObject::kForWrite);
  // What a setter stores on a name is what the getter gives for it; a missing name gives the
  // getter's default and the setter leaves everything as it was.
  struct Case
  {
    // Each case is run for existing names with set and isSet, and for a missing name with set and
    // isDefault. The lambdas hold the style by reference, so it has to stay open until the loop is
    // over.
    const char* what;
    std::function<void(const OdString&)> set;
    std::function<bool(const OdString&)> isSet;
    std::function<bool(const OdString&)> isDefault;
  };
  // Setters take several edge bits at once while getters take exactly one. Setting the margin with
  // 1 | 4 to 0.2 makes margin(1) and margin(4) give 0.2, but margin(5), which is both bits
  // together, gives 0.0.
  const Case cases[] = {
      {"text style", [&](const OdString& n) { style->setTextStyle(textStyle, n); },
       [&](const OdString& n) { return style->textStyle(n) == textStyle; },
       [&](const OdString& n) { return style->textStyle(n).isNull(); }},
      {"text height",
       [&](const OdString& n) {
         // The case before put a text style on the same name, and a text style of fixed height
         // decides the height by itself. With the style taken away, the 0.7 can come only from
         // setTextHeight.
         style->setTextStyle(OdDbObjectId(), n);
         style->setTextHeight(0.7, n);
       },
       [&](const OdString& n) { return style->textHeight(n) == 0.7; },
       [&](const OdString& n) { return style->textHeight(n) == 0.0; }},
      {"alignment", [&](const OdString& n) { style->setAlignment(6, n); },
       [&](const OdString& n) { return style->alignment(n) == 6; },
       [&](const OdString& n) { return style->alignment(n) == 1; }},
      {"colour", [&](const OdString& n) { style->setColor(colorIndex(3), n); },
       [&](const OdString& n) { return style->color(n).colorIndex() == 3; },
       [&](const OdString& n) { return style->color(n).colorMethod() == 0xC8; }},
      {"background", [&](const OdString& n) { style->setBackgroundColor(colorIndex(4), n); },
       [&](const OdString& n) { return style->backgroundColor(n).colorIndex() == 4; },
       [&](const OdString& n) { return style->backgroundColor(n).colorMethod() == 0xC8; }},
      {"data type", [&](const OdString& n) { style->setDataType(2, 3, n); },
       [&](const OdString& n) {
         int d = 0, u = 0;
         style->dataType(d, u, n);
         return d == 2 && u == 3;
       },
       [&](const OdString& n) {
         // The start values of -7 are the point here: for a missing name the getter must leave
         // both arguments alone, which a start value of 0 could not show.
         int d = -7, u = -7;
         style->dataType(d, u, n);
         return d == -7 && u == -7;
       }},
      {"format", [&](const OdString& n) { style->setFormat(OdString(u"%lu2"), n); },
       [&](const OdString& n) { return style->format(n) == OdString(u"%lu2"); },
       [&](const OdString& n) { return style->format(n).isEmpty(); }},
      {"cell class", [&](const OdString& n) { style->setCellClass(1, n); },
       [&](const OdString& n) { return style->cellClass(n) == 1; },
       [&](const OdString& n) { return style->cellClass(n) == 0; }},
      {"rotation", [&](const OdString& n) { style->setRotation(0.5, n); },
       [&](const OdString& n) { return style->rotation(n) == 0.5; },
       [&](const OdString& n) { return style->rotation(n) == 0.0; }},
      {"margin", [&](const OdString& n) { style->setMargin(1 | 4, 0.2, n); },
       [&](const OdString& n) { return style->margin(1, n) == 0.2 && style->margin(4, n) == 0.2 && style->margin(5, n) == 0.0; },
       [&](const OdString& n) { return style->margin(1, n) == 0.0; }},
      {"line weight", [&](const OdString& n) { style->setGridLineWeight(50, 8 | 32, n); },
       [&](const OdString& n) { return style->gridLineWeight(8, n) == 50 && style->gridLineWeight(32, n) == 50; },
       [&](const OdString& n) { return style->gridLineWeight(8, n) == -3; }},
      {"grid colour", [&](const OdString& n) { style->setGridColor(colorIndex(2), 1, n); },
       [&](const OdString& n) { return style->gridColor(1, n).colorIndex() == 2; },
       [&](const OdString& n) { return style->gridColor(1, n).colorMethod() == 0xC0; }},
      {"visibility", [&](const OdString& n) { style->setGridVisibility(1, 4, n); },
       [&](const OdString& n) { return style->gridVisibility(4, n) == 1; },
       [&](const OdString& n) { return style->gridVisibility(4, n) == 0; }},
      {"line style", [&](const OdString& n) { style->setGridLineStyle(2, 1 | 4, n); },
       [&](const OdString& n) { return style->gridLineStyle(1, n) == 2 && style->gridLineStyle(4, n) == 2; },
       [&](const OdString& n) { return style->gridLineStyle(1, n) == 1; }},
      {"linetype", [&](const OdString& n) { style->setGridLinetype(continuous, 16, n); },
       [&](const OdString& n) { return style->gridLinetype(16, n) == continuous; },
       [&](const OdString& n) { return style->gridLinetype(16, n).isNull(); }},
      {"spacing", [&](const OdString& n) { style->setGridDoubleLineSpacing(0.09, 2, n); },
       [&](const OdString& n) { return style->gridDoubleLineSpacing(2, n) == 0.09; },
       [&](const OdString& n) { return style->gridDoubleLineSpacing(2, n) == 0.0; }},
  };
  const OdString missing(u"Missing");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One standard name and the two names of the table-wide cell style. "_DATA" and "_TITLE" are
    // left out on purpose of the checks below, which need them unchanged by the loop.
    for (const OdString& name : {OdString(u"_HEADER"), OdString(u"Table"), OdString()}) {
      c.set(name);
      EXPECT_TRUE(c.isSet(name)) << name.c_str();
    }
    // The setter must accept the missing name without an error. The getter is then asked for the
    // same name, which would show a cell style created by mistake.
    c.set(missing);
    EXPECT_TRUE(c.isDefault(missing));
  }
  // A text style of a fixed height gives that height.
  {
    // The height is fixed only after the loop. The block closes the record before the style is
    // asked, since the height is read from the record.
    OdDbTextStyleTableRecordPtr fixed = textStyle.openObject(OdDbObject::kForWrite);
    fixed->setTextSize(0.35);
  }
  // The loop left "_HEADER" with a height of 0.7 of its own and no text style. Giving it the text
  // style again turns the answer into 0.35, so the fixed height wins over the stored one.
  style->setTextStyle(textStyle, OdString(u"_HEADER"));
  EXPECT_EQ(0.35, style->textHeight(OdString(u"_HEADER")));
  // "Table" and the empty name are the table-wide cell style, the standard ones stay apart.
  EXPECT_EQ(6, style->alignment(OdString()));
  // "_DATA" was not among the names of the loop. Had the empty name been taken for the first
  // standard cell style, the 6 would show up here.
  EXPECT_NE(6, style->alignment(OdString(u"_DATA")));
  // A spacing set on a border without a linetype gives it the drawing's ByBlock linetype.
  style->setGridDoubleLineSpacing(0.1, 8, OdString(u"_DATA"));
  EXPECT_EQ(drawing->db()->getLinetypeByBlockId(), style->gridLinetype(8, OdString(u"_DATA")));
  // The six edge bits run from 1 to 32, so 64 names no edge.
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->setGridLineStyle(2, 64, OdString(u"_DATA")); }));
  // The edge is checked even where the name is missing: a missing name with a valid edge is passed
  // over in silence, but with 64 the call fails.
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->setGridLinetype(continuous, 64, missing); }));
  // Property sets: only the members of the mask are taken and given.
  OdCellGridProperties properties;
  properties.m_propertyMask = OdCellGridFormat::kLineStyle | OdCellGridFormat::kDoubleLineSpacing;
  properties.m_lineStyle = 2;
  properties.m_doubleLineSpacing = 0.3;
  // The weight is filled in but its bit is not in the mask, so it must not reach the style. The
  // reading below asks for the weight and expects -2, not 70.
  properties.m_lineWeight = 70;
  style->setGridProperties(properties, 1 | 32, OdString(u"_TITLE"));
  OdCellGridProperties read;
  // The mask of the record that is read decides what is fetched. It asks for one member more than
  // was written, to see both what was stored and what was not.
  read.m_propertyMask = OdCellGridFormat::kLineStyle | OdCellGridFormat::kDoubleLineSpacing | OdCellGridFormat::kLineWeight;
  style->gridProperties(read, 32, OdString(u"_TITLE"));
  EXPECT_EQ(2, read.m_lineStyle);
  EXPECT_EQ(0.3, read.m_doubleLineSpacing);
  EXPECT_EQ(-2, read.m_lineWeight);
  // The properties were set with 1 | 32, so the edge 4 between them still has its line style of 1.
  EXPECT_EQ(1, style->gridLineStyle(4, OdString(u"_TITLE")));
  OdCellGridProperties untouched;
  // All six property bits are asked for, so only the bad edge or the missing name can be the
  // reason that the record stays as it was.
  untouched.m_propertyMask = 0x3F;
  untouched.m_lineWeight = 33;
  // The value 3 is the edges 1 and 2 together, and a getter needs exactly one. It returns without
  // an error and without writing, which leaves the 33 in place.
  style->gridProperties(untouched, 3, OdString(u"_TITLE"));  // not one edge bit
  style->gridProperties(untouched, 1, missing);
  EXPECT_EQ(33, untouched.m_lineWeight);
  style.release();
  // The 2010 layout keeps what the older ones cannot hold.
  const std::vector<OdDbTablePtr> tables = reloaded(kDbSaveDwg, 29);
  ASSERT_EQ(1u, tables.size());
  OdDbTableStylePtr back = OdDbTableStyle::castFrom(tables[0]->tableStyle().openObject().get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(2, back->gridLineStyle(32, OdString(u"_TITLE")));
  EXPECT_EQ(0.3, back->gridDoubleLineSpacing(32, OdString(u"_TITLE")));
  EXPECT_EQ(continuousHandle, back->gridLinetype(16, OdString(u"_HEADER")).getHandle());
  EXPECT_EQ(1, back->cellClass(OdString(u"_HEADER")));
  EXPECT_EQ(0.5, back->rotation(OdString(u"Table")));
}

// ---- custom data, data links, clearing and copying --------------------------------------------

TEST_F(TableOperations, CustomDataByAddress)
{
  OdDbTablePtr table = newTable(3, 2);
  struct Case
  {
    int row, column;
    bool settable;  // else eInvalidInput
  };
  // A row of -1 addresses a column and a column of -1 addresses a row, while -1 for both is
  // refused for custom data. The table has 3 rows and 2 columns, so row 3 and column 2 are each
  // one past the end.
  const Case cases[] = {{-1, -1, false}, {-1, 1, true}, {2, -1, true}, {1, 1, true}, {3, 0, false}, {0, 2, false}};
  int value = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column));
    // The value also grows for the refused cases, so each address has a number of its own: 11 is
    // refused, the column gets 12, the row 13 and the cell 14. The checks after the reload rely on
    // these numbers.
    ++value;
    if (c.settable) {
      table->setCustomData(c.row, c.column, value);
      EXPECT_EQ(value, table->customData(c.row, c.column));
    } else {
      EXPECT_EQ(eInvalidInput, codeOf([&] { table->setCustomData(c.row, c.column, value); }));
      // The getter does not fail on the address its setter refused; it gives 0.
      EXPECT_EQ(0, table->customData(c.row, c.column));
    }
  }
  // The column, the row and the cell each keep their own.
  EXPECT_EQ(0, table->customData(-1, 0));
  EXPECT_EQ(0, table->customData(1, 0));
  // Keys compare exactly; a null value removes a key and does nothing for an absent one.
  const OdValue number(2.5), text(OdString(u"bolt"));
  // "Part" is set twice, first to the text and then to the number. Reading 2.5 back shows that the
  // second value replaces the first instead of adding another entry.
  table->setCustomDataValue(1, 1, OdString(u"Part"), &text);
  table->setCustomDataValue(1, 1, OdString(u"Size"), &number);
  table->setCustomDataValue(1, 1, OdString(u"Part"), &number);
  double real = 0.0;
  EXPECT_TRUE(table->customDataValue(1, 1, OdString(u"Part")).get(real));
  EXPECT_EQ(2.5, real);
  EXPECT_EQ(eKeyNotFound, codeOf([&] { table->customDataValue(1, 1, OdString(u"part")); }));
  table->setCustomDataValue(1, 1, OdString(u"Part"), nullptr);
  table->setCustomDataValue(1, 1, OdString(u"Absent"), nullptr);
  EXPECT_EQ(eKeyNotFound, codeOf([&] { table->customDataValue(1, 1, OdString(u"Part")); }));
  // Only "Size" is left: "Part" was removed by the null value, and neither removing "Absent" nor
  // asking for "part" added an entry.
  EXPECT_EQ(1u, dataOf(table.get())->m_rows[1].m_cells[1].m_dataMap.size());
  table->setCustomDataValue(-1, 0, OdString(u"Unit"), &text);
  table->setCustomDataValue(0, -1, OdString(u"Row"), &number);
  // The keyed setter passes over a missing cell in silence, unlike setCustomData above, which
  // fails. The keyed getter does fail, as the three checks that follow show.
  table->setCustomDataValue(9, 9, OdString(u"Nowhere"), &number);  // nothing there: nothing
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->customDataValue(-1, 5, OdString(u"Unit")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->customDataValue(7, -1, OdString(u"Row")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->customDataValue(9, 9, OdString(u"Nowhere")); }));
  table.release();
  // The 2010 record keeps them.
  for (const Save& save : {Save{kDbSaveDwg, 29}, Save{kDbSaveDxf, 29}}) {
    SCOPED_TRACE(save.type);
    const std::vector<OdDbTablePtr> tables = reloaded(save.type, save.version);
    ASSERT_EQ(1u, tables.size());
    // The expected numbers are those the loop gave to the column, the row and the cell, so a
    // mix-up of the three levels in the file would show.
    const OdDbTablePtr& back = tables[0];
    EXPECT_EQ(12, back->customData(-1, 1));
    EXPECT_EQ(13, back->customData(2, -1));
    EXPECT_EQ(14, back->customData(1, 1));
    OdString unit;
    EXPECT_TRUE(back->customDataValue(-1, 0, OdString(u"Unit")).get(unit));
    EXPECT_EQ(OdString(u"bolt"), unit);
    EXPECT_TRUE(back->customDataValue(1, 1, OdString(u"Size")).get(real));
    EXPECT_EQ(2.5, real);
  }
}

TEST_F(TableOperations, DataLinksCoverTheirRangeFromTheOrigin)
{
  // The second object is of another class but lies in the same dictionary. It is there to be
  // refused wherever a data link is expected.
  OdDbObjectId linkId, otherId;
  {
    OdDbDictionaryPtr root = drawing->db()->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDataLinkPtr link = OdDbDataLink::createObject();
    linkId = root->setAt(OD_T("PARTSLINK"), link.get());
    OdDbColorPtr color = OdDbColor::createObject();
    otherId = root->setAt(OD_T("PARTSCOLOR"), color.get());
  }
  const OdDbHandle linkHandle = linkId.getHandle();
  OdDbTablePtr table = newTable(4, 4);
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setDataLink(1, 1, OdDbObjectId(), false); }));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { table->setDataLink(1, 1, otherId, false); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setDataLink(5, 1, linkId, false); }));
  // The range setter looks at the object first: a real link gets as far as the answer that the
  // operation is not implemented, while an object of another class is refused for its class.
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { table->setDataLinkForRange(range(0, 0, 1, 1), linkId, false); }));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { table->setDataLinkForRange(range(0, 0, 1, 1), otherId, false); }));
  // The cell (1, 1) is the origin and the one that holds the link. Every other covered cell has to
  // be traced back to it.
  table->setDataLink(1, 1, linkId, true);
  // The extent and the covered cells come with the data, as a file gives them.
  OdDbLinkedTableDataImpl* data = dataOf(table.get());
  // Two rows and three columns from (1, 1) make the range (1, 1) to (2, 3). These fields are
  // written directly, so the state bits of the covered cells have to be set by hand as well.
  data->m_rows[1].m_cells[1].m_linkedRowCount = 2;
  data->m_rows[1].m_cells[1].m_linkedColumnCount = 3;
  data->m_rows[1].m_cells[1].m_linkOptions = 5;
  // Of the two state bits 0x4 marks a cell as linked and 0x1 locks its content. Both are set on
  // all six cells, so the removal further down has to clear both for the cells to be editable
  // again.
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) data->m_rows[r].m_cells[c].m_state |= 0x4 | 0x1;
  struct Case
  {
    int row, column;
    bool linked;
  };
  // (1, 1) is the origin and (2, 3) the far corner of the range. The other three lie just left of
  // it, above it and below it, so an extent that is off by one is noticed.
  for (const Case& c : {Case{1, 1, true}, Case{2, 3, true}, Case{2, 0, false}, Case{0, 2, false}, Case{3, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column));
    EXPECT_EQ(c.linked, table->isLinked(c.row, c.column));
    EXPECT_EQ(c.linked ? linkId : OdDbObjectId(), table->dataLinkId(c.row, c.column));
    // A cell without a link gives a range of -1 in all four bounds, not an empty range at 0.
    EXPECT_TRUE(same(c.linked ? range(1, 1, 2, 3) : range(-1, -1, -1, -1), table->dataLinkRange(c.row, c.column)));
    EXPECT_EQ(c.linked, !table->getDataLink(c.row, c.column, OdDbObject::kForRead).isNull());
  }
  // The caller's entries count too; a range whose corners are missing gives 0.
  OdDbObjectIdArray ids;
  // The array starts with one unrelated id. The six linked cells add a single id, since they share
  // one link, so the result is 1 + 1 = 2 and the new id is at index 1.
  ids.push_back(otherId);
  EXPECT_EQ(2, table->dataLinkIds(range(0, 0, 3, 3), ids));
  EXPECT_EQ(linkId, ids[1]);
  // The last row and column of the table are 3, so a corner at 4 is missing. The call returns 0
  // even though the array still holds its two entries.
  EXPECT_EQ(0, table->dataLinkIds(range(0, 0, 4, 4), ids));
  EXPECT_EQ(2u, ids.size());
  // The state's linked bit is the link's: a caller neither sets nor clears it.
  table->setCellState(2, 2, 0);
  // The cell had 0x4 | 0x1. Setting 0 clears the content lock but leaves the linked bit, so 0x4
  // remains.
  EXPECT_EQ(0x4, table->cellState(2, 2));
  // The cell is not linked. Of the two bits passed, 0x4 is dropped and 0x10 is stored.
  table->setCellState(0, 0, 0x4 | 0x10);
  EXPECT_EQ(0x10, table->cellState(0, 0));
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { tableImpl(table.get())->content()->unimplementedDataLinkUpdate(0, 0); }));
  table.release();
  // The 2010 record keeps the link; removing it unlinks the whole range and keeps the options.
  const std::vector<OdDbTablePtr> tables = reloaded(kDbSaveDwg, 29);
  ASSERT_EQ(1u, tables.size());
  OdDbTablePtr back = tables[0];
  back->upgradeOpen();
  // Any covered cell leads to the link, here (2, 2). The id is new after the load, so the link is
  // recognised by its handle.
  const OdDbObjectId backLink = back->dataLinkId(2, 2);
  ASSERT_FALSE(backLink.isNull());
  EXPECT_EQ(linkHandle, backLink.getHandle());
  EXPECT_TRUE(same(range(1, 1, 2, 3), back->dataLinkRange(2, 2)));
  EXPECT_EQ(eInvalidInput, codeOf([&] { back->removeDataLink(0, 0); }));
  // The removal is asked for at the far corner and not at the origin. It has to find the origin
  // first and then unlink all six cells.
  back->removeDataLink(2, 3);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) {
      EXPECT_FALSE(back->isLinked(r, c));
      EXPECT_TRUE(back->isContentEditable(r, c));
    }
  // The options are looked up at the origin, where the 5 was written before the save. The link is
  // gone but its options stay with the cell.
  EXPECT_EQ(5, dataOf(back.get())->m_rows[1].m_cells[1].m_linkOptions);
  EXPECT_TRUE(back->dataLinkId(1, 1).isNull());
  // Two cells at opposite corners get the same link, so removing all links has to walk the whole
  // table and cannot stop at the first one found.
  back->setDataLink(0, 0, backLink, false);
  back->setDataLink(3, 3, backLink, false);
  back->removeAllDataLinks();
  EXPECT_FALSE(back->isLinked(0, 0));
  EXPECT_FALSE(back->isLinked(3, 3));
  EXPECT_EQ(0, dataOf(back.get())->m_rows[3].m_cells[3].m_hasDataLink);
}

TEST_F(TableOperations, CopiesTakeWholeCellsAndWhatTheirFlagsName)
{
  // The text of a cell is its row times 3 plus its column: "4" in the centre, "5" at (1, 2) and
  // "8" at (2, 2). A copied text therefore tells which cell it came from.
  OdDbObjectId sourceId;
  {
    OdDbTablePtr source = newTable(3, 3);
    sourceId = source->objectId();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) source->setTextString(OdUInt32(r), OdUInt32(c), OdString(std::to_string(r * 3 + c).c_str()));
    source->setToolTip(1, 1, OdString(u"centre"));
    source->setCustomData(1, 1, 7);
    // This merges rows 1 to 2 and columns 1 to 2, the four cells at the lower right. In the order
    // that range() uses, the same numbers would mean a single cell.
    source->mergeCells(1, 2, 1, 2);
    source->setRowHeight(1, 2.0);
    source->setColumnWidth(1, 5.0);
    source->setMargin(-1, -1, 1, 0.25);
  }
  struct Case
  {
    const char* what;
    int flags;
    bool height, width, tableFormat, merged;
  };
  // With no flags the copy takes cell contents and merges. 0x1000000 adds the row heights,
  // 0x2000000 the column widths and 0x8000000 the table's format, while 0x10000 works the other
  // way and leaves the merges out.
  const Case cases[] = {{"cells", 0, false, false, false, true},
                        {"heights", 0x1000000, true, false, false, true},
                        {"widths and table format", 0x2000000 | 0x8000000, false, true, true, true},
                        {"no merges", 0x10000, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbTablePtr source = sourceId.openObject();
    OdDbTablePtr target = newTable(4, 4);
    // The sizes are noted before the copy, because without their flags the target must keep
    // exactly what it had.
    const double height = target->rowHeight(2), width = target->columnWidth(2);
    // Source and target ranges are both 2 by 2, one row and one column apart: source (1, 1) goes
    // to (2, 2), and source (2, 2), with text "8", goes to (3, 3).
    target->copyRange(source.get(), c.flags, range(1, 1, 2, 2), range(2, 2, 3, 3));
    EXPECT_EQ(OdString(u"4"), target->textString(2, 2));
    EXPECT_EQ(OdString(u"8"), target->textString(3, 3));
    EXPECT_EQ(OdString(u"centre"), target->toolTip(2, 2));
    EXPECT_EQ(7, target->customData(2, 2));
    EXPECT_TRUE(target->textString(1, 1).isEmpty());
    // The source row 1 with height 2.0 lands on the target row 2. The column width follows the
    // same shift.
    EXPECT_EQ(c.height ? 2.0 : height, target->rowHeight(2));
    EXPECT_EQ(c.width ? 5.0 : width, target->columnWidth(2));
    EXPECT_EQ(c.tableFormat, target->margin(-1, -1, 1) == 0.25);
    EXPECT_EQ(c.merged, target->isMergedCell(2, 2));
    if (c.merged) {
      EXPECT_TRUE(same(range(2, 2, 3, 3), target->getMergeRange(3, 3)));
    }
    // A target too small for the range is left alone; a range outside the source is refused.
    target->copyRange(source.get(), c.flags, range(0, 0, 2, 2), range(2, 2, 4, 4));
    // The 3 by 3 range placed at (2, 2) would need row 4, but the last is 3. Had anything been
    // copied, source (0, 0) would have put "0" here in place of "4".
    EXPECT_EQ(OdString(u"4"), target->textString(2, 2));
    // The source has no row or column 3, and this time the copy fails with an error instead of
    // doing nothing, although the target range itself would fit.
    EXPECT_EQ(eInvalidIndex, codeOf([&] { target->copyRange(source.get(), 0, range(2, 2, 3, 3), range(0, 0, 1, 1)); }));
    // The table of each case is erased so that the saved drawing holds just two tables in the end,
    // the source and the last target. The count after the reload depends on it.
    target->erase();
  }
  // copyFrom takes the whole source to the top-left; clear leaves nothing.
  OdDbTablePtr source = sourceId.openObject();
  OdDbTablePtr target = newTable(3, 3);
  target->copyFrom(tableImpl(source.get())->content(), 0);
  EXPECT_EQ(OdString(u"0"), target->textString(0, 0));
  EXPECT_EQ(OdString(u"8"), target->textString(2, 2));
  EXPECT_TRUE(target->isCoveredByMerge(2, 2));
  OdDbTableContentPtr content = OdDbTableContent::createObject();
  content->copyFrom(tableImpl(source.get())->content(), 0);  // a one-cell content: too small
  EXPECT_TRUE(content->text(0, 0).isEmpty());
  // copyFrom does not enlarge its target, so the size has to be set before the copy. The same call
  // that had no effect on one cell then takes all nine.
  content->setSize(3, 3);
  content->copyFrom(tableImpl(source.get())->content(), 0);
  EXPECT_EQ(OdString(u"5"), content->text(1, 2));
  content->clear();
  EXPECT_EQ(0, content->numRows());
  EXPECT_EQ(0, content->numColumns());
  EXPECT_FALSE(content->isMergedCell(1, 1));
  source.release();
  target.release();
  // A copy saves as what it holds.
  const std::vector<OdDbTablePtr> tables = reloaded(kDbSaveDwg, 29);
  ASSERT_EQ(2u, tables.size());
  // The tables come back in the order in which they were made, so index 1 is the target of
  // copyFrom.
  EXPECT_EQ(OdString(u"centre"), tables[1]->toolTip(1, 1));
  EXPECT_TRUE(tables[1]->isCoveredByMerge(2, 1));
}

// ---- content formats and values ---------------------------------------------------------------

TEST_F(TableOperations, ContentFormatsAndValuesOfCellsWithAndWithoutContents)
{
  OdDbTablePtr table = newTable(2, 2);
  // An empty cell.
  int dataType = 0, unitType = -1;
  // The call has to overwrite both start values: an empty cell reports data type 512 and unit type
  // 0.
  table->dataType(0, 0, dataType, unitType);
  EXPECT_EQ(512, dataType);
  EXPECT_EQ(0, unitType);
  EXPECT_EQ(1, table->contentType(0, 0));
  // With a content index the query needs a content that exists, so the empty cell is an error
  // here. The format and value queries just below give empty results for the same index instead.
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->dataTypeAt(0, 0, 0, dataType, unitType); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->dataType(5, 0, dataType, unitType); }));
  EXPECT_TRUE(table->dataFormatAt(0, 0, 0).isEmpty());
  EXPECT_EQ(OdValue::kUnknown, table->valueAt(0, 0, 0).dataType());
  // Setting the types on index 1 of an empty cell makes content 0 and refuses the index.
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setDataTypeAt(0, 0, 1, 2, 3); }));
  // The failed call still leaves its mark: the cell now has one content, so a caller that catches
  // the error does not find the cell as it was.
  EXPECT_EQ(1, table->numContents(0, 0));
  table->setDataType(0, 0, 2, 3);
  table->dataTypeAt(0, 0, 0, dataType, unitType);
  EXPECT_EQ(2, dataType);
  EXPECT_EQ(3, unitType);
  OdDbLinkedTableDataImpl* data = dataOf(table.get());
  // Setting the data type marks the content's own format as holding data. Setting only a format
  // text, as for the cell beside it, leaves that mark at 0.
  EXPECT_EQ(1, data->m_rows[0].m_cells[0].m_contents[0].m_format.m_hasData);
  table->setDataFormat(0, 1, OdString(u"%lu2%pr3"));
  EXPECT_EQ(0, data->m_rows[0].m_cells[1].m_contents[0].m_format.m_hasData);
  EXPECT_EQ(OdString(u"%lu2%pr3"), table->format(0, 1));
  EXPECT_EQ(table->format(0, 1), table->dataFormat(0, 1));
  // Values: a cell without contents takes content 0 whatever the index; one with contents
  // refuses an index past them, which setTextAt appends.
  const OdValue number(1.25);
  // The cell has no contents, so index 3 is not looked at and the value becomes content 0. With
  // one content in place, the same kind of call with index 1 fails.
  table->setValueAt(1, 0, 3, number);
  double real = 0.0;
  EXPECT_TRUE(table->valueAt(1, 0, 0).get(real));
  EXPECT_EQ(1.25, real);
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setValueAt(1, 0, 1, number); }));
  // With one content the index 5 does not leave a gap: the text is appended as content 1, and the
  // count becomes 2.
  table->setTextAt(1, 0, 5, OdString(u"second"));
  EXPECT_EQ(2, table->numContents(1, 0));
  EXPECT_EQ(OdString(u"second"), table->textWithOption(1, 0, 1, 0));
  table->setValueWithOption(1, 0, 1, number, 9);
  EXPECT_TRUE(table->valueAt(1, 0, 1, 9).get(real));
  EXPECT_EQ(table->textAt(1, 0, 0), table->textWithOption(1, 0, 7));
  // The locks: a content lock stops values, a format lock stops format texts.
  struct Lock
  {
    // For each state bit the two results say which of the setters has to fail. Both are tried each
    // time, so a lock that stops too much is noticed as well.
    int state;
    OdResult value, format;
  };
  for (const Lock& lock : {Lock{0x1, eIsWriteProtected, eOk}, Lock{0x10, eOk, eIsWriteProtected}}) {
    SCOPED_TRACE(lock.state);
    table->setCellState(1, 1, lock.state);
    EXPECT_EQ(lock.value, codeOf([&] { table->setValue(1, 1, number); }));
    EXPECT_EQ(lock.format, codeOf([&] { table->setDataFormat(1, 1, OdString(u"%lu1")); }));
    // The state goes back to 0 so that the next lock is tested alone.
    table->setCellState(1, 1, 0);
  }
  // A cell outside the table counts as one that cannot be edited, so the result is
  // eIsWriteProtected and not eInvalidInput.
  EXPECT_EQ(eIsWriteProtected, codeOf([&] { table->deleteContent(7, 7, 0); }));
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { table->unimplementedContentOperation(0, 0, 0, 0); }));
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { table->unimplementedCellOperation(0); }));
  // Field contents: the field text is always empty, the field opens in the mode asked.
  OdDbFieldPtr field = OdDbField::createObject();
  field->setFieldCode(OdString(u"%<\\AcVar Date>%"));
  // The field becomes an object of the drawing with the table as its owner. It is released
  // afterwards so that it can be opened again through its id.
  const OdDbObjectId fieldId = drawing->db()->addObject(field.get(), table->objectId());
  field.release();
  table->setFieldId(0, 1, fieldId);
  EXPECT_EQ(fieldId, table->fieldIdAt(0, 1, 0));
  EXPECT_FALSE(table->fieldContentQuery(0, 1, 0));
  EXPECT_TRUE(table->fieldContentString(0, 1, 0).isEmpty());
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->fieldContentString(0, 1, 4); }));
  table->setFieldContentString(0, 1, 0, OdString(u"ignored"));
  EXPECT_FALSE(table->getField(0, 1, 0, OdDbObject::kForRead).isNull());
  // The cell holds a value and a text but no field. The answer is a null pointer and not an error.
  EXPECT_TRUE(table->getField(1, 0, 0, OdDbObject::kForRead).isNull());
  table->setContentField(0, 0, 0, table->objectId(), 0);  // not opened: taken as it is
  // The last argument decides whether the field is opened. With 0 any id is stored, even the
  // table's own as above; with 1 the object is opened and its class is found to be wrong.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { table->setContentField(0, 0, 0, table->objectId(), 1); }));
  // The table's own id is no field and must not reach the file, so it is replaced by a null id
  // before the drawing is saved.
  table->setContentField(0, 0, 0, OdDbObjectId(), 0);
  table.release();
  // The types and format texts go through the 2010 record and DXF.
  for (const Save& save : {Save{kDbSaveDwg, 29}, Save{kDbSaveDxf, 29}}) {
    SCOPED_TRACE(save.type);
    const std::vector<OdDbTablePtr> tables = reloaded(save.type, save.version);
    ASSERT_EQ(1u, tables.size());
    tables[0]->dataType(0, 0, dataType, unitType);
    EXPECT_EQ(2, dataType);
    EXPECT_EQ(3, unitType);
    EXPECT_EQ(OdString(u"%lu2%pr3"), tables[0]->dataFormat(0, 1));
  }
}

// ---- per-content formats, borders and override words -----------------------------------------

TEST_F(TableOperations, EachContentKeepsItsOwnFormat)
{
  const OdDbObjectId textStyle = standardTextStyle();
  OdDbTablePtr table = newTable(2, 2);
  table->setTextString(1, 0, OdString(u"first"));
  table->setTextAt(1, 0, 1, OdString(u"second"));
  // Without values of their own the contents show their cell's and the style's.
  const double styleHeight = table->textHeightAt(1, 0, 1);
  EXPECT_EQ(table->textHeight(1, 0), styleHeight);
  EXPECT_EQ(0.0, table->contentRotation(1, 0, 1));
  EXPECT_EQ(1.0, table->contentScale(1, 0, 1));
  struct Case
  {
    const char* what;
    std::function<void()> set;
    // Each setter is called for content 1 only. The second function checks that it arrived, and
    // the first that content 0 was not changed along with it.
    std::function<bool()> second, first;  // content 1 took it, content 0 kept its own
  };
  // For the text style, content 0 is checked by the override bit 0x40 of its format and not by the
  // id, since the inherited text style can be the same one.
  const Case cases[] = {
      {"rotation", [&] { table->setContentRotation(1, 0, 1, 0.5); },
       [&] { return table->contentRotation(1, 0, 1) == 0.5; }, [&] { return table->contentRotation(1, 0, 0) == 0.0; }},
      {"scale", [&] { table->setContentScale(1, 0, 1, 2.0); }, [&] { return table->contentScale(1, 0, 1) == 2.0; },
       [&] { return table->contentScale(1, 0, 0) == 1.0; }},
      {"colour", [&] { table->setContentColorAt(1, 0, 1, colorIndex(6)); },
       [&] { return table->contentColorAt(1, 0, 1).colorIndex() == 6; },
       [&] { return table->contentColorAt(1, 0, 0).colorIndex() != 6; }},
      {"text style", [&] { table->setTextStyleAt(1, 0, 1, textStyle); },
       [&] { return table->textStyleAt(1, 0, 1) == textStyle; },
       [&] { return (dataOf(table.get())->m_rows[1].m_cells[0].m_contents[0].m_format.m_propertyMask & 0x40) == 0; }},
      {"text height", [&] { table->setTextHeightAt(1, 0, 1, 0.9); },
       [&] { return table->textHeightAt(1, 0, 1) == 0.9; }, [&] { return table->textHeightAt(1, 0, 0) == styleHeight; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    EXPECT_TRUE(c.second());
    EXPECT_TRUE(c.first());
  }
  // This query has no content index, and it does not pick up the 0.5 that was set on content 1.
  EXPECT_EQ(0.0, table->blockRotation(1, 0));
  // What the setters refuse, and a locked format.
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setContentRotation(1, 0, 2, 0.1); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->contentColorAt(1, 0, 2); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setTextHeightAt(1, 0, 1, 0.0); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setTextStyleAt(1, 0, 1, OdDbObjectId()); }));
  // The content is a text. Only a block content can be fitted to its cell, as the calls with a
  // block further down show.
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->setContentAutoScale(1, 0, 0, true); }));
  EXPECT_TRUE(table->textStyleAt(9, 9, 0).isNull());
  table->setTextStyleAt(0, 1, 0, textStyle);  // an empty cell gets its first content
  EXPECT_EQ(1, table->numContents(0, 1));
  // The bit 0x20 locks the format just as 0x10 does in the test above. Both the setters for one
  // content and the one for the whole cell have to respect it.
  table->setCellState(1, 0, 0x20);
  EXPECT_FALSE(table->isFormatEditable(1, 0));
  EXPECT_EQ(eIsWriteProtected, codeOf([&] { table->setContentScale(1, 0, 1, 3.0); }));
  EXPECT_EQ(eIsWriteProtected, codeOf([&] { table->setContentLayout(1, 0, 2); }));
  table->setCellState(1, 0, 0);
  // The layout of the contents: any value but 1 is the cell's override.
  EXPECT_EQ(1, table->contentLayout(0, 0));
  // The value 2 sets the kContentLayout bit in the cell's override word and 1 clears it again. The
  // final 3 stays in place for the check after the saves.
  table->setContentLayout(1, 0, 2);
  EXPECT_EQ(2, table->contentLayout(1, 0));
  EXPECT_NE(0, table->cellOverrides(1, 0, -1) & OdCellFormat::kContentLayout);
  table->setContentLayout(1, 0, 1);
  EXPECT_EQ(0, table->cellOverrides(1, 0, -1) & OdCellFormat::kContentLayout);
  table->setContentLayout(1, 0, 3);
  // A cell that does not exist reports the default layout of 1 instead of an error.
  EXPECT_EQ(1, table->contentLayout(7, 7));
  // Block contents fit their cell or not; the table's block setter does both.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("MARK"));
  {
    // The record has to be in the block table before it has an id in the drawing. The block closes
    // the table again right after the insertion.
    OdDbSymbolTablePtr blocks = drawing->db()->getBlockTableId().openObject(OdDbObject::kForWrite);
    blocks->add(block.get());
  }
  const OdDbObjectId blockId = block->objectId();
  block.release();
  // The cell starts with a text as content 0, so the next call has to turn an existing content
  // into a block and not only fill an empty cell.
  table->setTextString(0, 0, OdString(u"x"));
  table->setBlockTableRecordId(0, 0, 0, blockId, true);
  EXPECT_EQ(blockId, table->blockTableRecordIdAt(0, 0, 0));
  EXPECT_TRUE(table->isContentAutoScale(0, 0, 0));
  table->setContentAutoScale(0, 0, 0, false);
  EXPECT_FALSE(table->isContentAutoScale(0, 0, 0));
  table.release();
  // The same five values have to come through all three saves in a row, among them the 2007 DWG.
  // The second content with its own format is the part most easily lost.
  everySave([&](const OdDbTable* back) {
    EXPECT_EQ(OdString(u"second"), back->textAt(1, 0, 1));
    EXPECT_EQ(0.9, back->textHeightAt(1, 0, 1));
    EXPECT_EQ(2.0, back->contentScale(1, 0, 1));
    EXPECT_EQ(6, back->contentColorAt(1, 0, 1).colorIndex());
    EXPECT_EQ(3, back->contentLayout(1, 0));
  });
}

TEST_F(TableOperations, BordersOnePropertyAtATime)
{
  OdDbObjectId continuous;
  {
    OdDbSymbolTablePtr linetypes = drawing->db()->getLinetypeTableId().openObject();
    continuous = linetypes->getAt(OD_T("Continuous"));
  }
  const OdDbHandle continuousHandle = continuous.getHandle();
  OdDbTablePtr table = newTable(3, 3);
  // Each setter stores its property on the edges of its bits at the level, as an override;
  // the cell below shares the bottom edge of the cell above.
  struct Case
  {
    const char* what;
    // The bit is looked up in the override word after the setter has run, so a value stored
    // without being marked as an override fails the test.
    int bit;  // OdCellGridFormat::Override
    std::function<void(int row, int column, int edges)> set;
    std::function<bool(int row, int column, int edge)> isSet;
  };
  // Line weight, colour and visibility are set and read through the table's content, the other
  // three through the table itself. Both ways have to behave alike under the same checks.
  const Case cases[] = {
      {"line style", OdCellGridFormat::kLineStyle, [&](int r, int c, int e) { table->setGridLineStyle(r, c, e, 2); },
       [&](int r, int c, int e) { return table->gridLineStyle(r, c, e) == 2; }},
      {"line weight", OdCellGridFormat::kLineWeight,
       [&](int r, int c, int e) { tableImpl(table.get())->content()->setGridLineWeight(r, c, e, 53); },
       [&](int r, int c, int e) { return tableImpl(table.get())->content()->gridLineWeight(r, c, e) == 53; }},
      {"linetype", OdCellGridFormat::kLinetype, [&](int r, int c, int e) { table->setGridLinetype(r, c, e, continuous); },
       [&](int r, int c, int e) { return table->gridLinetype(r, c, e) == continuous; }},
      {"colour", OdCellGridFormat::kColor,
       [&](int r, int c, int e) { tableImpl(table.get())->content()->setGridColor(r, c, e, colorIndex(5)); },
       [&](int r, int c, int e) { return tableImpl(table.get())->content()->gridColor(r, c, e).colorIndex() == 5; }},
      {"visibility", OdCellGridFormat::kVisibility,
       [&](int r, int c, int e) { tableImpl(table.get())->content()->setGridVisibility(r, c, e, 1); },
       [&](int r, int c, int e) { return tableImpl(table.get())->content()->gridVisibility(r, c, e) == 1; }},
      {"spacing", OdCellGridFormat::kDoubleLineSpacing,
       [&](int r, int c, int e) { table->setGridDoubleLineSpacing(r, c, e, 0.2); },
       [&](int r, int c, int e) { return table->gridDoubleLineSpacing(r, c, e) == 0.2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checked first, so that the value is known to come from the setter and not from the style.
    EXPECT_FALSE(c.isSet(0, 1, 4));
    c.set(0, 1, 4 | 8);
    EXPECT_TRUE(c.isSet(0, 1, 4));
    EXPECT_TRUE(c.isSet(0, 1, 8));
    EXPECT_FALSE(c.isSet(0, 1, 1));
    // The edge 4 is the bottom of (0, 1) and the edge 1 is the top of (1, 1): one line, which both
    // cells have to report alike. The edge 1 of (0, 1) itself is another line and stays unset.
    EXPECT_TRUE(c.isSet(1, 1, 1));  // shared with the cell above
    EXPECT_EQ(c.bit, table->gridOverrides(0, 1, 4) & c.bit);
    c.set(7, 7, 1);  // no such cell: nothing
  }
  // Outside the table the getter fails, while the setter above did nothing.
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->gridLinetype(7, 7, 1); }));
  // Property sets: only the members of the mask count, on a level or on every cell of a range.
  OdCellGridProperties properties;
  // The line style is filled in below but left out of the mask. Edge 32 of the cells must
  // therefore keep its line style of 1.
  properties.m_propertyMask = OdCellGridFormat::kLineWeight | OdCellGridFormat::kColor;
  properties.m_lineWeight = 30;
  properties.m_color = colorIndex(1);
  properties.m_lineStyle = 2;
  // Edge 32 is the right side, and it is set on each of the four cells in rows 1 to 2 and columns
  // 0 to 1, not only on the outline of the range.
  table->setGridPropertiesInRange(range(1, 0, 2, 1), 32, properties);
  for (int r = 1; r <= 2; ++r)
    for (int c = 0; c <= 1; ++c) EXPECT_EQ(30, table->cellGridLineWeight(r, c, 32)) << r << " " << c;
  EXPECT_EQ(1, table->gridLineStyle(2, 0, 32));
  OdCellGridProperties read;
  read.m_propertyMask = 0x3F;
  table->getGridProperties(2, 1, 32, read);
  EXPECT_EQ(30, read.m_lineWeight);
  EXPECT_EQ(1, read.m_color.colorIndex());
  EXPECT_EQ(1, read.m_lineStyle);
  OdCellGridProperties untouched;
  untouched.m_propertyMask = 0x3F;
  untouched.m_lineWeight = 77;
  // For a missing cell the record stays as the caller filled it, so the 77 survives although all
  // properties were asked for.
  table->getGridProperties(9, 9, 32, untouched);
  EXPECT_EQ(77, untouched.m_lineWeight);
  table->setGridProperties(-1, -1, 1, properties);  // the table level
  EXPECT_EQ(30, tableImpl(table.get())->content()->gridLineWeight(-1, -1, 1));
  // Override words: added to edges up to the first missing one, and to a level's record.
  table->addGridOverrides(2, 2, 2 | 16, 0x40);
  // The bit was added to the edges 2 and 16 only, so edge 16 shows it and edge 1 does not. A
  // missing cell has an override word of 0.
  EXPECT_EQ(0x40, table->gridOverrides(2, 2, 16) & 0x40);
  EXPECT_EQ(0, table->gridOverrides(2, 2, 1) & 0x40);
  EXPECT_EQ(0, table->gridOverrides(9, 9, 1));
  // The -1 in place of a content index means the format of the cell itself; 0 and above would name
  // one of its contents.
  table->addCellOverrides(2, 2, -1, 0x10);
  EXPECT_EQ(0x10, table->cellOverrides(2, 2, -1) & 0x10);
  table->addCellOverrides(9, 9, 0, 0x10);  // nothing there
  EXPECT_EQ(0, table->cellOverrides(9, 9, 0));
  // One call clears the cell's override word and those of its edges, both of which were given bits
  // just above.
  table->clearOverrides(2, 2);
  EXPECT_EQ(0, table->cellOverrides(2, 2, -1));
  EXPECT_EQ(0, table->gridOverrides(2, 2, 16));
  // Margins by kind, at the cell and above it.
  table->setMargin(1, 1, 1 | 8, 0.3);
  EXPECT_EQ(0.3, table->margin(1, 1, 8));
  // Unlike a border, a margin is not shared: the cell to the right keeps its own.
  EXPECT_NE(0.3, table->margin(1, 2, 8));
  EXPECT_EQ(0, table->noOpFormatSetter(0, 0, 5));
  EXPECT_EQ(0, table->noOpFormatSetter2(0, 0, 5));
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { table->unimplementedFormatQuery(0, 0); }));
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { table->unimplementedFormatQuery2(0, 0, 0); }));
  table.release();
  // The borders are part of the cell formats every table record files.
  everySave([&](const OdDbTable* back) {
    EXPECT_EQ(2, back->gridLineStyle(0, 1, 4));
    EXPECT_EQ(0.2, back->gridDoubleLineSpacing(1, 1, 1));
    EXPECT_EQ(continuousHandle, back->gridLinetype(0, 1, 8).getHandle());
    EXPECT_EQ(30, back->cellGridLineWeight(2, 1, 32));
    EXPECT_EQ(0.3, back->margin(1, 1, 1));
  });
}

// ---- what other parts of the table call -------------------------------------------------------

TEST_F(TableOperations, RowTypeDataTypesFieldsOfCellsAndColourObjects)
{
  OdDbTablePtr table = newTable(3, 2);
  OdDbTableImpl* impl = tableImpl(table.get());
  int dataType = -1, unitType = -1;
  // Row type 1 is the data row. Without an override it gives data type 4 and unit type 0, and the
  // start values of -1 show that both are written.
  impl->rowTypeDataType(dataType, unitType, 1);
  EXPECT_EQ(4, dataType);
  EXPECT_EQ(0, unitType);
  OdTableVariant::FormatData format;
  format.m_dataType = 2;
  format.m_unitType = 1;
  format.m_format = OdString(u"%lu2");
  OdTableVariant held;
  held.setFormatData(format);
  // The override is stored under the number 26, which belongs to the data row alone. The title row
  // therefore still answers 4 afterwards.
  impl->setTableOverride(26, held);  // the data row's
  impl->rowTypeDataType(dataType, unitType, 1);
  EXPECT_EQ(2, dataType);
  EXPECT_EQ(1, unitType);
  impl->rowTypeDataType(dataType, unitType, 2);  // the title row has none of its own
  EXPECT_EQ(4, dataType);
  // The value 3 is the row types 1 and 2 together, and the query wants exactly one.
  EXPECT_EQ(eInvalidInput, codeOf([&] { impl->rowTypeDataType(dataType, unitType, 3); }));
  // A cell's field: its first content becomes a field content; the field is not opened.
  table->setFieldId(1, 1, table->objectId());
  EXPECT_EQ(OdCellContent::kField, table->contentTypeAt(1, 1, 0));
  EXPECT_EQ(table->objectId(), table->fieldId(1, 1));
  OdDbTableContent* content = impl->content();
  // The content's setter does not create a content, so an empty cell is refused. The table's
  // setFieldId just above did give its empty cell one.
  EXPECT_EQ(eInvalidInput, codeOf([&] { content->setCellField(2, 0, table->objectId(), 0); }));
  // The field takes the value format of the cell's own format.
  OdDbFieldPtr field = OdDbField::createObject();
  const OdDbObjectId fieldId = drawing->db()->addObject(field.get(), table->objectId());
  field.release();
  dataOf(table.get())->m_rows[1].m_cells[0].m_format.m_valueFormat = OdString(u"%lu6");
  // The text is there only to give the cell a content, without which setCellField would fail.
  table->setTextString(1, 0, OdString(u"f"));
  // The last argument of 1 has the field opened, which is how it can receive the value format
  // "%lu6" written to the cell's format above.
  content->setCellField(1, 0, fieldId, 1);
  OdDbFieldPtr opened = fieldId.openObject();
  EXPECT_EQ(OdString(u"%lu6"), opened->format());
  // A colour object gives its colour itself.
  OdDbColorPtr color = OdDbColor::createObject();
  color->setColor(colorIndex(4));
  EXPECT_EQ(4, color->colorRef().colorIndex());
  // Two calls give the same address, so the result refers to the stored colour and is not a copy.
  EXPECT_EQ(&color->colorRef(), &color->colorRef());
}

// ---- a value's format through the round trip of older releases --------------------------------

TEST_F(TableOperations, AValuesFormatComesBackFromA2004File)
{
  {
    OdDbTablePtr table = newTable(3, 2);
    table->setTextString(0, 0, OdString(u"title"));
    // A real number and an integer are used, since each has to come back with its own format text:
    // two decimals for the first, one for the second.
    OdValue number(0.5), whole(OdInt32(42));
    number.setFormat(OdString(u"%lu2%pr2"));
    number.format();
    whole.setFormat(OdString(u"%lu2%pr1"));
    whole.format();
    table->setValue(1, 0, number);
    table->setValue(2, 1, whole);
  }
  // Each pass begins with the drawing that the 2010 save of the pass before has loaded, so the
  // formats go back and forth between old and new files three times.
  for (const Save& save : {Save{kDbSaveDwg, 25}, Save{kDbSaveDxf, 25}, Save{kDbSaveDwg, 23}}) {
    SCOPED_TRACE(std::to_string(save.type) + " " + std::to_string(save.version));
    {
      // The inner block lets go of the tables before the drawing is saved and replaced a second
      // time.
      const std::vector<OdDbTablePtr> tables = reloaded(save.type, save.version);
      ASSERT_EQ(1u, tables.size());
      const OdValue number = tables[0]->value(1, 0), whole = tables[0]->value(2, 1);
      EXPECT_EQ(OdValue::kDouble, number.dataType());
      EXPECT_EQ(OdString(u"%lu2%pr2"), number.getFormat());
      // The format asks for two decimals, so 0.5 is shown as "0.50". This checks that the format
      // is applied after loading and not merely stored.
      EXPECT_EQ(OdString(u"0.50"), tables[0]->textString(1, 0));
      EXPECT_EQ(OdString(u"%lu2%pr1"), whole.getFormat());
    }
    // Read back from the older file and saved as 2010 the format stays.
    const std::vector<OdDbTablePtr> again = reloaded(kDbSaveDwg, 29);
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ(OdString(u"%lu2%pr2"), again[0]->value(1, 0).getFormat());
    EXPECT_EQ(OdString(u"0.50"), again[0]->textString(1, 0));
  }
}

// ---- the margins of a loaded table style ------------------------------------------------------

TEST_F(TableOperations, ALoadedStyleTakesItsMarginsFromTheLayoutItWasReadFrom)
{
  // A save before 2010 DWG and every DXF carries the cell styles in a cell style map; a file
  // whose recompose list does not name the style (a file of an older release) gives the style
  // the older fields only.
  enum Layout { kOlderFields, kCellStyleMap, kLayout2010 };
  struct Case
  {
    const char* what;
    // Save, measurement system and layout are independent inputs. The layout says which of three
    // sources the margins are expected to come from.
    Save save;
    bool metric;
    Layout layout;
  };
  // The first two rows are the same kind of file. They differ in the recompose list, which is made
  // unusable for the first, and this alone moves the style from the cell style map to the older
  // fields.
  const Case cases[] = {{"2000 DXF, metric", {kDbSaveDxf, 23}, true, kOlderFields},
                        {"2000 DXF", {kDbSaveDxf, 23}, false, kCellStyleMap},
                        {"2004 DWG", {kDbSaveDwg, 25}, false, kCellStyleMap},
                        {"2007 DWG, metric", {kDbSaveDwg, 27}, true, kCellStyleMap},
                        {"2010 DXF", {kDbSaveDxf, 29}, false, kCellStyleMap},
                        {"2010 DWG", {kDbSaveDwg, 29}, false, kLayout2010}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new drawing: the measurement system is set before the table is made, and
    // the style must not carry margins over from the case before.
    drawing = std::make_unique<RealDb>();
    drawing->db()->setMEASUREMENT(c.metric ? 1 : 0);
    OdDbObjectId styleId;
    {
      OdDbTablePtr table = newTable(2, 2);
      styleId = table->tableStyle();
    }
    {
      OdDbTableStylePtr style = styleId.openObject(OdDbObject::kForWrite);
      // Different numbers mark the two sources. The older fields hold 0.4 across and 0.3 up and
      // down, while the data cell style gets 0.8 and 0.7 below, so a value read back tells where
      // it came from.
      style->setHorzCellMargin(0.4);
      style->setVertCellMargin(0.3);
      // The 2010 layout without margins on the table's cell style takes the data's.
      OdDbTableStyleImpl* impl = static_cast<OdDbTableStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
      impl->m_tableCellStyle.m_marginsSet = 0;
      // Index 0 of the margins is the one that the bit 1 names, the vertical margin, and index 1
      // is that of the bit 2, the horizontal one.
      impl->m_cellStyles[0].m_margins[0] = 0.7;
      impl->m_cellStyles[0].m_margins[1] = 0.8;
      impl->m_cellStyles[0].m_marginsSet = 1;
    }
    const std::function<void(std::string&)> withoutRecomposeList = [](std::string& text) {
      const size_t at = text.find("ACDB_RECOMPOSE_DATA");
      ASSERT_NE(std::string::npos, at);
      // The name has 19 characters, so index 18 is its last letter. Overwriting it makes the list
      // unknown to the reader and keeps the length of the text, so nothing else in the file moves.
      text[at + 18] = 'X';
    };
    const std::function<void(std::string&)> holdsTheMap = [&](std::string& text) {
      // Only a DXF is searched, because there the name stands in the file as plain text.
      if (c.save.type == kDbSaveDxf) {
        EXPECT_NE(std::string::npos, text.find("ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP"));
      }
    };
    const std::vector<OdDbTablePtr> tables = reloaded(c.save.type, c.save.version,
                                                      c.layout == kOlderFields   ? withoutRecomposeList
                                                      : c.layout == kCellStyleMap ? holdsTheMap
                                                                                  : std::function<void(std::string&)>());
    ASSERT_EQ(1u, tables.size());
    OdDbTableStylePtr back = tables[0]->tableStyle().openObject();
    ASSERT_FALSE(back.isNull());
    const bool layout2010 = c.layout == kLayout2010;
    // The 2010 DWG gives 0.8 and 0.7 from the data cell style, because the table's own cell style
    // has its margins marked as not set. The other layouts give the 0.4 and 0.3 of the older
    // fields.
    EXPECT_EQ(layout2010 ? 0.8 : 0.4, back->horzCellMargin());
    EXPECT_EQ(layout2010 ? 0.7 : 0.3, back->vertCellMargin());
    if (layout2010) continue;
    const OdDbTableStyleImpl* impl = static_cast<const OdDbTableStyleImpl*>(OdDbObjectImpl::getImpl(back.get()));
    if (c.layout == kCellStyleMap) {
      // The map gives the cell styles back as they were; the table's own cell style takes the
      // older fields with the spacing of the older layouts.
      EXPECT_EQ(0.7, back->margin(1, OdString(u"_DATA")));
      EXPECT_EQ(0.8, back->margin(2, OdString(u"_DATA")));
      EXPECT_EQ(0.3, back->margin(1, OdString(u"Table")));
      EXPECT_EQ(0.4, back->margin(2, OdString(u"Table")));
      EXPECT_EQ(0.06, back->margin(16, OdString(u"Table")));
      // Reading the map must replace the standard cell styles and not add to them, so there are
      // still three.
      EXPECT_EQ(3u, impl->m_cellStyles.size());
      continue;
    }
    // The older fields give every standard cell style its margins, with the spacing of the
    // measurement system.
    for (const OdString& name : {OdString(u"_DATA"), OdString(u"_TITLE"), OdString(u"_HEADER"), OdString(u"Table")}) {
      SCOPED_TRACE(name.c_str());
      // Here "_DATA" gives 0.3 as well. The 0.7 it had before the save was only in the cell style
      // map, which this file no longer leads to.
      EXPECT_EQ(0.3, back->margin(1, name));
      EXPECT_EQ(0.4, back->margin(2, name));
      EXPECT_EQ(0.3, back->margin(4, name));
      // The spacing is not in the older fields, so it is filled in by the measurement system of
      // the drawing: 0.18 for metric and 0.06 otherwise.
      EXPECT_EQ(c.metric ? 0.18 : 0.06, back->margin(16, name));
    }
    EXPECT_EQ(0x8000, impl->m_cellStyles[1].m_tableFlags);
    EXPECT_EQ(1, impl->m_cellStyles[0].m_marginsSet);
    EXPECT_EQ(0xC8, back->backgroundColor(OdString(u"_DATA")).colorMethod());
  }
}

// ---- the lookups of the content's implementation ---------------------------------------------

TEST_F(TableOperations, TheContentLooksUpRecordsBordersNeighboursAndCellStyles)
{
  OdDbTablePtr table = newTable(3, 3);
  OdDbLinkedTableDataImpl* data = dataOf(table.get());
  table->setTextString(1, 2, OdString(u"kept"));
  OdLinkedCell cell;
  OdLinkedRow row;
  OdLinkedColumn column;
  EXPECT_TRUE(data->cellCopy(1, 2, cell));
  EXPECT_EQ(1u, cell.m_contents.size());
  // The mark is put on the local copy. It has to be there still after the two failed calls, which
  // shows that a failed lookup does not clear or fill its argument.
  cell.m_toolTip = OdString(u"untouched");
  EXPECT_FALSE(data->cellCopy(3, 0, cell));
  EXPECT_FALSE(data->cellCopy(-1, 0, cell));
  EXPECT_EQ(OdString(u"untouched"), cell.m_toolTip);
  EXPECT_TRUE(data->rowCopy(2, row));
  EXPECT_EQ(3u, row.m_cells.size());
  EXPECT_FALSE(data->rowCopy(3, row));
  EXPECT_TRUE(data->columnCopy(0, column));
  EXPECT_FALSE(data->columnCopy(-1, column));
  // These two give the address of the stored record itself, so writing through it changes the
  // table, unlike the copies above.
  EXPECT_EQ(&data->m_rows[2], data->rowAt(2));
  EXPECT_EQ(&data->m_columns[2], data->columnAt(2));
  for (int index : {-1, 3}) {
    EXPECT_EQ(nullptr, data->rowAt(index));
    EXPECT_EQ(nullptr, data->columnAt(index));
  }
  // Borders of the table, a row, a column and a cell (never a content's).
  EXPECT_EQ(&data->m_tableFormat.m_grids[2], data->gridFormatAt(-1, -1, 4));
  // The place of an edge in the array is the position of its bit: 1 is index 0, 4 is index 2, 8 is
  // index 3 and 32 is index 5.
  EXPECT_EQ(&data->m_rows[1].m_format.m_grids[5], data->gridFormatAt(1, -1, 32));
  EXPECT_EQ(&data->m_columns[2].m_format.m_grids[0], data->gridFormatAt(-1, 2, 1));
  EXPECT_EQ(&data->m_rows[1].m_cells[2].m_format.m_grids[3], data->gridFormatAt(1, 2, 8));
  // The value 3 is two edges at once and gives no border. A missing row does the same, so callers
  // have to check for null.
  EXPECT_EQ(nullptr, data->gridFormatAt(1, 2, 3));
  EXPECT_EQ(nullptr, data->gridFormatAt(5, 2, 1));
  // The neighbour across an outer edge, its opposite edge; none at the data's edge.
  struct Case
  {
    int row, column, edge;
    int toRow, toColumn, toEdge;  // -1: none, the indexes as they were
  };
  // For (1, 1) the top edge 1 leads to the bottom edge 4 of (0, 1), and the left edge 8 to the
  // right edge 32 of (1, 0). The edges 2 and 16 lie inside the cell and have no neighbour, and
  // neither does an address that is not a cell.
  const Case cases[] = {{1, 1, 1, 0, 1, 4},   {1, 1, 4, 2, 1, 1},   {1, 1, 8, 1, 0, 32}, {1, 1, 32, 1, 2, 8},
                        {0, 1, 1, -1, -1, -1}, {2, 1, 4, -1, -1, -1}, {1, 0, 8, -1, -1, -1}, {1, 2, 32, -1, -1, -1},
                        {1, 1, 2, -1, -1, -1}, {1, 1, 16, -1, -1, -1}, {-1, 1, 4, -1, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column) + " " + std::to_string(c.edge));
    OdInt32 r = c.row, col = c.column;
    // Row and column go in as the cell asked about and come out as the neighbour. They are changed
    // only when there is one, so a caller can go on using them after a null result.
    OdCellGridFormat* shared = data->neighbourGridFormat(r, col, c.edge);
    if (c.toEdge < 0) {
      EXPECT_EQ(nullptr, shared);
      EXPECT_EQ(c.row, r);
      EXPECT_EQ(c.column, col);
    } else {
      EXPECT_EQ(data->gridFormatAt(c.toRow, c.toColumn, c.toEdge), shared);
      EXPECT_EQ(c.toRow, r);
      EXPECT_EQ(c.toColumn, col);
    }
  }
  // Cell style names by the table style: a cell without one takes its row's; a row given a
  // name the style lacks takes "_DATA", a column 0.
  data->setCellStyleName(1, -1, OdString(u"_HEADER"));
  // The cell has no style name of its own, so the name comes from its row. Once it is given
  // "_TITLE", its own name wins over the row's.
  EXPECT_EQ(OdString(u"_HEADER"), data->cellStyleName(1, 2));
  data->setCellStyleName(1, 2, OdString(u"_TITLE"));
  EXPECT_EQ(OdString(u"_TITLE"), data->cellStyleName(1, 2));
  data->setCellStyleName(2, -1, OdString(u"Missing"));
  EXPECT_EQ(OdString(u"_DATA"), data->cellStyleName(2, -1));
  data->setCellStyleName(-1, 1, OdString(u"Missing"));
  // The stored id is checked here and not the name: for a column the unknown name ends as 0, which
  // means no cell style, whereas the row above fell back to "_DATA".
  EXPECT_EQ(0, data->m_columns[1].m_cellStyleId);
  // With three rows and three columns the index 3 is one past the end. It is refused for a column,
  // for a row and for a cell.
  EXPECT_EQ(eInvalidInput, codeOf([&] { data->setCellStyleName(-1, 3, OdString(u"_DATA")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { data->setCellStyleName(3, -1, OdString(u"_DATA")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { data->setCellStyleName(1, 3, OdString(u"_DATA")); }));
  data->setCellStyleName(-1, -1, OdString(u"_DATA"));
  // The id is kept because the next steps change it in the live table. It is put back at the end,
  // before the table is closed.
  const OdDbObjectId style = data->m_tableStyleId;
  data->m_tableStyleId = OdDbObjectId();
  // Without a table style there is nothing to look names up in. The getter answers with an empty
  // name, while the setter reports that the operation does not apply.
  EXPECT_TRUE(data->cellStyleName(1, 2).isEmpty());
  EXPECT_EQ(eNotApplicable, codeOf([&] { data->setCellStyleName(1, 2, OdString(u"_DATA")); }));
  // The table's own id is valid but names an object of another class. Now the getter fails too,
  // unlike with a null id.
  data->m_tableStyleId = table->objectId();
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { data->cellStyleName(1, 2); }));
  data->m_tableStyleId = style;
}

}  // namespace odDbTableOperationsTestFile
}  // namespace
