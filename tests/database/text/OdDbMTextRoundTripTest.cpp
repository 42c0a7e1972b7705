// Multiline text data of older files: the round-trip blocks written by the save preparation
// and read back (and removed) by the load completion, damaged blocks, the round-trip text
// records with their checksums, columns split for a save and merged after a load, and the
// contents flattened for R2000.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/fields/OdDbField.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdCodePage.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbMTextRoundTripTestFile {

namespace
{
// One item of an extended-data chain: a text for 1000/1001, a number otherwise.
struct Item
{
  int code;
  // The value of a numeric item, whatever its code: chainOf casts it to the type the code calls
  // for, so 44 under 1070 becomes a 16-bit integer and 2.0 under 1040 stays a double.
  double number;
  // Null will do for the numeric items, because chainOf reads the text under 1000 and 1001 and
  // nowhere else.
  const char* text;
};

// Links one buffer per item in the order given and returns the first; an empty list gives a null
// pointer. A code with no branch below gets a buffer without a value, so a new kind of item needs
// a branch of its own.
OdResBufPtr chainOf(const std::vector<Item>& items)
{
  OdResBufPtr head, tail;
  for (const Item& i : items) {
    OdResBufPtr rb = OdResBuf::newRb(i.code);
    if (i.code == 1000 || i.code == 1001) rb->setString(OdString(i.text, kCpAnsi1252));
    else if (i.code == 1040) rb->setDouble(i.number);
    else if (i.code == 1070) rb->setInt16(OdInt16(i.number));
    else if (i.code == 1071) rb->setInt32(OdInt32(i.number));
    else if (i.code == 1005) rb->setHandle(OdUInt64(i.number));
    if (head.isNull()) head = rb;
    else tail->setNext(rb.get());
    tail = rb;
  }
  return head;
}

// The items after the application name: texts as they are, other items by their code.
std::vector<std::string> itemsOf(const OdResBuf* chain)
{
  std::vector<std::string> out;
  // Starting at the second buffer skips the 1001 item that names the application, so a chain with
  // just that name gives an empty list, as a null chain does. A 1070 item of 44 shows as "1070",
  // not as its value.
  for (OdResBufPtr rb = chain ? chain->next() : OdResBufPtr(); !rb.isNull(); rb = rb->next())
    out.push_back(rb->restype() == 1000 ? textOf(rb->getString()) : std::to_string(rb->restype()));
  return out;
}

// Numeric items take part as the digits of their code, which cannot equal a marker such as
// MTEXTBEGIN. A null chain has no marker.
bool hasMarker(const OdResBuf* chain, const char* name)
{
  for (const std::string& item : itemsOf(chain))
    if (item == name) return true;
  return false;
}

// The tests drive the save and load steps by hand: they call prepareForSave and completeLoad on
// the implementation object with a file version, with no file written in between, and then look at
// the extended data, the records and the fields.
class MTextRoundTripTest : public SymtabDrawingTest
{
protected:
  MTextRoundTripTest() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // The tests put extended data under the name ACAD, and an application name has to be
    // registered in the drawing before entities can carry data under it.
    real->addRegApp(OD_T("ACAD"));
    m_fonts.reset(new MTextFontScope);
  }
  void TearDown() override
  {
    // The reverse order of SetUp: the font scope ends before the base class takes down what it set
    // up.
    m_fonts.reset();
    SymtabDrawingTest::TearDown();
  }
  // A text in model space.
  OdDbMTextPtr mtext(const OdChar* contents = OD_T("abc"))
  {
    // The height is set because a new text has height 0. The text goes into model space so that it
    // belongs to the drawing, which its extension dictionary and the entities of split columns
    // depend on.
    OdDbMTextPtr made = OdDbMText::createObject();
    made->setContents(contents);
    made->setTextHeight(1.0);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendEntity(made.get());
    return made;
  }
  // Gives the tests the stored fields past the setters, to stand in for what an older file leaves
  // out or what another application changes.
  static OdDbMTextImpl* impl(OdDbMText* t) { return static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(t)); }
  static OdResBufPtr acad(OdDbMText* t) { return t->xData(OD_T("ACAD")); }
  // The result is null both for a text without an extension dictionary and for a dictionary
  // without an extended record under the key, so one isNull check covers the two.
  static OdDbXrecordPtr record(OdDbMText* t, const OdChar* key)
  {
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(t->extensionDictionary().openObject().get());
    if (extension.isNull()) return OdDbXrecordPtr();
    return OdDbXrecord::castFrom(extension->getAt(key).openObject().get());
  }
  std::unique_ptr<MTextFontScope> m_fonts;
};
}  // namespace

TEST_F(MTextRoundTripTest, LoadTakesTheLineSpacingBlockAndKeepsTheOtherItems)
{
  OdDbMTextPtr t = mtext();
  // Inside a block the items go in pairs: a 1070 item names the group and the next item holds its
  // value, so 44 followed by 2.0 sets the line spacing factor to 2.0. The load removes the markers
  // and the pair, while OTHER and LAST keep their order.
  ASSERT_EQ(eOk, t->setXData(chainOf({{1001, 0, "ACAD"},
                                      {1000, 0, "OTHER"},
                                      {1000, 0, "MTEXTBEGIN"},
                                      {1070, 44, nullptr},
                                      {1040, 2.0, nullptr},
                                      {1000, 0, "MTEXTEND"},
                                      {1000, 0, "LAST"}})
                                 .get()));
  impl(t.get())->completeLoad(t.get(), 0, 21);
  EXPECT_EQ(2.0, t->lineSpacingFactor());
  EXPECT_EQ((std::vector<std::string>{"OTHER", "LAST"}), itemsOf(acad(t.get()).get()));
}

// Contents of an older file under a text field: the field's code is converted, and the
// contents become the field's text.
TEST_F(MTextRoundTripTest, LoadOfATextFieldConvertsTheFieldsCodeAndTakesItsText)
{
  struct Case
  {
    int version;
    const char16_t* contents;  // after the load
    const char16_t* code;
  };
  // A newer file's contents and code stay.
  for (const Case& c : {Case{21, u"caf\u00e9", u"caf\u00e9"}, Case{27, u"stored", u"caf\\U+00E9"}}) {
    SCOPED_TRACE(c.version);
    OdDbMTextPtr t = mtext(OD_T("stored"));
    OdDbFieldPtr field = OdDbField::createObject();
    t->setField(OD_T("TEXT"), field.get());
    ASSERT_EQ(eOk, field->setFieldCode(OdString(u"caf\\U+00E9"), OdDbField::kTextField));
    // The test lets go of its pointer before the load, which has to change the code of this same
    // field. The result is read below through a newly opened pointer.
    field.release();
    impl(t.get())->completeLoad(t.get(), 0, c.version);
    EXPECT_EQ(OdString(c.contents), t->contents());
    OdDbFieldPtr kept = t->getFieldId(OD_T("TEXT")).openObject();
    EXPECT_EQ(OdString(c.code), kept->fieldCode());
  }
}

TEST_F(MTextRoundTripTest, BlocksApplyByTheReleaseOfTheFile)
{
  struct Case { const char* name; int version; bool background; bool definedHeight; };
  const Case kCases[] = {
      {"R2000 takes both", 23, true, true},
      {"2004 keeps its own background", 25, false, true},
      {"2007 skips both", 27, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr t = mtext();
    // Group 46 stands in both blocks with different meanings: the background scale of 2.5 in the
    // first, the defined height of 5.0 in the second, so its value makes sense just with the block
    // it came from. Group 91 holds the background flags, where 1 turns the fill on.
    ASSERT_EQ(eOk, t->setXData(chainOf({{1001, 0, "ACAD"},
                                        {1000, 0, "ACAD_MTEXT_BBRT"},
                                        {1070, 91, nullptr},
                                        {1071, 1, nullptr},
                                        {1070, 46, nullptr},
                                        {1040, 2.5, nullptr},
                                        {1000, 0, "ACAD_MTEXT_BERT"},
                                        {1000, 0, "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"},
                                        {1070, 46, nullptr},
                                        {1040, 5.0, nullptr},
                                        {1000, 0, "ACAD_MTEXT_DEFINED_HEIGHT_END"}})
                                   .get()));
    impl(t.get())->completeLoad(t.get(), 0, c.version);
    EXPECT_EQ(c.background, t->backgroundFillOn());
    // A skipped block leaves the defaults, 1.5 for the scale and 0.0 for the height. The values in
    // the blocks differ from both, so a block applied at the wrong release shows.
    EXPECT_EQ(c.background ? 2.5 : 1.5, t->backgroundScaleFactor());
    EXPECT_EQ(c.definedHeight ? 5.0 : 0.0, t->definedHeight());
    // The blocks leave the extended data even at 27, where their values are ignored. No chain at
    // all and a chain with just the application name both count as empty.
    EXPECT_TRUE(acad(t.get()).isNull() || itemsOf(acad(t.get()).get()).empty());
  }
}

TEST_F(MTextRoundTripTest, DamagedBackgroundBlockResetsTheBackgroundAndTheRestIsRead)
{
  OdDbMTextPtr t = mtext();
  // The flags value 3 comes before the damage, a text where the next 1070 item should stand. The
  // load has to drop that 3 too instead of keeping half a background, and still go on to the
  // MTEXTBEGIN block, whose pair 73 and 2 sets the spacing style.
  ASSERT_EQ(eOk, t->setXData(chainOf({{1001, 0, "ACAD"},
                                      {1000, 0, "ACAD_MTEXT_BBRT"},
                                      {1070, 91, nullptr},
                                      {1071, 3, nullptr},
                                      {1000, 0, "not a code"},
                                      {1000, 0, "ACAD_MTEXT_BERT"},
                                      {1000, 0, "MTEXTBEGIN"},
                                      {1070, 73, nullptr},
                                      {1070, 2, nullptr},
                                      {1000, 0, "MTEXTEND"}})
                                 .get()));
  impl(t.get())->completeLoad(t.get(), 0, 21);
  EXPECT_FALSE(t->backgroundFillOn());
  EXPECT_EQ(1.5, t->backgroundScaleFactor());
  EXPECT_TRUE(t->backgroundFillColor().isByLayer());
  EXPECT_EQ(0, t->backgroundTransparency());
  EXPECT_EQ(2, t->lineSpacingStyle());
  // A block without its end marker runs to the end of the chain.
  OdDbMTextPtr open = mtext();
  ASSERT_EQ(eOk, open->setXData(chainOf({{1001, 0, "ACAD"}, {1000, 0, "MTEXTBEGIN"}, {1070, 44, nullptr}, {1040, 3.0, nullptr}})
                                    .get()));
  impl(open.get())->completeLoad(open.get(), 0, 21);
  EXPECT_EQ(3.0, open->lineSpacingFactor());
}

TEST_F(MTextRoundTripTest, SaveWritesBlocksThatTheLoadTakesBack)
{
  struct Case { const char* name; int version; const char* marker; };
  const Case kCases[] = {
      {"line spacing for R14", 21, "MTEXTBEGIN"},
      {"background for R2000", 23, "ACAD_MTEXT_BBRT"},
      {"defined height for 2010", 29, "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"},
      {"column information always", 29, "ACAD_MTEXT_COLUMN_INFO_BEGIN"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr t = mtext();
    OdDbMTextImpl* d = impl(t.get());
    // These values differ from the defaults of a new text, so once the fields are reset below, a
    // matching value must have come back through the blocks.
    t->setLineSpacingFactor(1.5);
    t->setBackgroundFill(true);
    t->setDefinedHeight(5.0);
    d->m_columns.type = 2;
    d->m_columns.count = 2;
    d->m_columns.width = 4.0;
    d->m_columns.heights.append(3.0);
    d->m_columns.heights.append(2.0);
    const OdUInt8 flagsBefore = d->m_background.flags;
    d->prepareForSave(t.get(), 0, c.version);
    EXPECT_TRUE(hasMarker(acad(t.get()).get(), c.marker));
    // What the older file leaves out, then the load.
    d->m_lineSpacingFactor = 1.0;
    d->m_background = MTextBackground();
    d->m_definedHeight = 0.0;
    d->m_columns = MTextColumns();
    // Version 29 is loaded as 25, because a load as 27 skips the defined height block and the 5.0
    // expected below would stay 0.0. Versions 21 and 23 are loaded as themselves.
    d->completeLoad(t.get(), 0, c.version <= 23 ? c.version : 25);
    EXPECT_FALSE(hasMarker(acad(t.get()).get(), c.marker));
    if (c.version <= 21) {
      EXPECT_EQ(1.5, t->lineSpacingFactor());
    }
    // The background block applies at 23 but not at 25, so the flags are not compared for the two
    // cases that are loaded as 25.
    if (c.version <= 23) {
      EXPECT_EQ(flagsBefore, d->m_background.flags);
    }
    EXPECT_EQ(5.0, t->definedHeight());
    EXPECT_EQ(2, t->columnType());
    EXPECT_EQ(2.0, t->columnHeight(1));
  }
  // Defaults write nothing for R14 but the entity's own data.
  OdDbMTextPtr plain = mtext();
  impl(plain.get())->prepareForSave(plain.get(), 0, 21);
  EXPECT_FALSE(hasMarker(acad(plain.get()).get(), "MTEXTBEGIN"));
}

TEST_F(MTextRoundTripTest, FlatteningForR2000KeepsTheTextInARecord)
{
  struct Case { const char* name; const char* contents; bool flattened; const char* result; };
  // The tab after one letter becomes three blanks, which puts b in the fifth position, and the
  // indent of 2 becomes two blanks. An empty \p; code moves nothing, so those contents stay as
  // they are and get no record.
  const Case kCases[] = {
      {"tab to the next stop", "a\tb", true, "a   b"},
      {"empty paragraph code", "\\p;ab", false, "\\p;ab"},
      {"indent", "\\pi2;ab", true, "  ab"},
      {"plain", "plain", false, "plain"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr t = mtext(OdString(c.contents, kCpAnsi1252));
    impl(t.get())->prepareForSave(t.get(), 0, 23);
    EXPECT_EQ(std::string(c.result), textOf(t->contents()));
    OdDbXrecordPtr rt = record(t.get(), OD_T("ACAD_MTEXT_RT"));
    ASSERT_EQ(c.flattened, !rt.isNull());
    if (!c.flattened) continue;
    OdResBufPtr items = rt->rbChain();
    ASSERT_FALSE(items.isNull());
    // The record holds two items in a fixed order: the checksum of the flattened contents, then
    // the original text. Since the sum is taken from what the older file shows, the load can tell
    // whether that was edited since.
    EXPECT_EQ(odMTextByteChecksum(t->contents(), db, false), items->getDouble());
    EXPECT_EQ(std::string(c.contents), textOf(items->next()->getString()));
    // The load puts the text back while the flattened contents are unchanged.
    impl(t.get())->completeLoad(t.get(), 0, 23);
    EXPECT_EQ(std::string(c.contents), textOf(t->contents()));
    EXPECT_TRUE(record(t.get(), OD_T("ACAD_MTEXT_RT")).isNull());
  }
  // Contents edited by an application that did not know the record stay as they are.
  OdDbMTextPtr edited = mtext(OD_T("a\tb"));
  impl(edited.get())->prepareForSave(edited.get(), 0, 23);
  // Written straight into the field, so the contents change while the record keeps the checksum of
  // "a   b". The sums no longer match, and the load must not put the old text over the edit.
  impl(edited.get())->m_contents = OD_T("edited");
  impl(edited.get())->completeLoad(edited.get(), 0, 23);
  EXPECT_EQ("edited", textOf(edited->contents()));
  EXPECT_TRUE(record(edited.get(), OD_T("ACAD_MTEXT_RT")).isNull());
}

TEST_F(MTextRoundTripTest, ChecksumSumsCodesByPosition)
{
  // Each code is multiplied by its position counted from 1: 97 * 1 + 98 * 2 + 99 * 3 = 590. For
  // these plain letters the last argument makes no difference.
  EXPECT_EQ(590.0, odMTextByteChecksum(OD_T("abc"), db, false));
  EXPECT_EQ(590.0, odMTextByteChecksum(OD_T("abc"), db, true));
}

TEST_F(MTextRoundTripTest, ColumnsSplitForASaveMergeAfterTheLoad)
{
  OdDbMTextPtr t = mtext(OD_T("onetwo"));
  OdDbMTextImpl* d = impl(t.get());
  t->setAttachment(OdDbMText::kTopCenter);
  d->m_columns.type = 1;
  d->m_columns.count = 2;
  d->m_columns.width = 10.0;
  d->m_columns.gutter = 2.0;
  d->m_columns.columnContents.append(OD_T("one"));
  d->m_columns.columnContents.append(OD_T("two"));
  d->prepareForSave(t.get(), 0, 25);
  // Two columns and the gutter are 10 + 2 + 10 = 22 wide and centred on x = 0, so they begin at
  // -11 and the middle of the first column lies at -11 + 5 = -6.
  EXPECT_EQ(OdGePoint3d(-6, 0, 0), t->location());
  EXPECT_EQ(OdString(OD_T("one")), t->contents());
  EXPECT_TRUE(hasMarker(acad(t.get()).get(), "ACAD_MTEXT_COLUMNS_BEGIN"));
  // The second column is a text of its own, a column and a gutter further.
  OdResBufPtr chain = acad(t.get());
  OdDbObjectId second;
  // The 1005 item holds the handle of the column's entity. Two columns give one such entity; with
  // more of them this loop would end with the last handle.
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1005) second = db->idFromHandle(OdDbHandle(rb->getHandle()));
  OdDbMTextPtr column = OdDbMText::castFrom(second.openObject().get());
  ASSERT_FALSE(column.isNull());
  EXPECT_EQ(OdGePoint3d(6, 0, 0), column->location());
  EXPECT_EQ(OdString(OD_T("two")), column->contents());
  // Let go before the load, which erases this entity when it merges the columns.
  column.release();
  // Read back: one text again, at its place, the column entity erased.
  d->m_columns.columnContents.clear();
  d->completeLoad(t.get(), 0, 25);
  EXPECT_EQ(OdString(OD_T("onetwo")), t->contents());
  EXPECT_EQ(OdGePoint3d(0, 0, 0), t->location());
  EXPECT_TRUE(second.isErased());
  EXPECT_EQ(2u, d->m_columns.columnContents.size());
  // Columns without known texts keep the whole contents; only the information is written.
  OdDbMTextPtr whole = mtext(OD_T("all"));
  impl(whole.get())->m_columns.type = 2;
  impl(whole.get())->prepareForSave(whole.get(), 0, 25);
  EXPECT_EQ(OdString(OD_T("all")), whole->contents());
  EXPECT_TRUE(hasMarker(acad(whole.get()).get(), "ACAD_MTEXT_COLUMN_INFO_BEGIN"));
  EXPECT_FALSE(hasMarker(acad(whole.get()).get(), "ACAD_MTEXT_COLUMNS_BEGIN"));
}

}  // namespace odDbMTextRoundTripTestFile
}  // namespace
