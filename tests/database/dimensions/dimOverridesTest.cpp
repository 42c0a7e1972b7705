// Dimension overrides of an entity in its "ACAD" extended data: single overrides read, set,
// tested and removed; effective values over the style; the whole list written from a
// complete set, read back as a style record, and audited. The entity is a placeholder object
// of a real drawing: the overrides need nothing of it but its extended data.
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// One item as "code value".
std::string itemText(const OdResBuf* item)
{
  const int code = item->restype();
  char buffer[64];
  if (code == 1040) {
    // %g drops trailing zeros, so 2.0 is written as "2" and 0.25 as "0.25"; the expected strings
    // rely on this.
    std::snprintf(buffer, sizeof buffer, "%d %g", code, item->getDouble());
  } else if (code == 1070) {
    std::snprintf(buffer, sizeof buffer, "%d %d", code, int(item->getInt16()));
  } else if (code == 1005) {
    std::snprintf(buffer, sizeof buffer, "%d #%llx", code, static_cast<unsigned long long>(item->getHandle()));
  } else {
    // Codes not handled above are read as strings, which fits the 1000, 1001 and 1002 items these
    // tests build.
    return std::to_string(code) + " " + textOf(item->getString());
  }
  return buffer;
}

// The chain as "code value|code value|...".
std::string chainText(const OdResBufPtr& chain)
{
  std::string out;
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) out += (out.empty() ? "" : "|") + itemText(item.get());
  return out;
}

OdResBufPtr item(int code, const OdChar* text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(OdString(text));
  return rb;
}
OdResBufPtr item(int code, int value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  // The value is narrowed to 16 bits, the width of a 1070 item.
  rb->setInt16(OdInt16(value));
  return rb;
}
// Reals have a function of their own, because a double passed to item() would be converted to the
// int overload and lose its fraction.
OdResBufPtr realItem(double value)
{
  OdResBufPtr rb = OdResBuf::newRb(1040);
  rb->setDouble(value);
  return rb;
}
// A chain of the items in order.
OdResBufPtr chainOf(std::initializer_list<OdResBufPtr> items)
{
  OdResBufPtr head, last;
  for (const OdResBufPtr& rb : items) {
    // The first item is both head and end. After that, setNext hands back the item just linked, so
    // last moves on with the chain. An empty list gives a null chain.
    if (head.isNull()) head = last = rb;
    else last = last->setNext(rb.get());
  }
  return head;
}

// Fixture that keeps ids, not open objects. Each helper opens the entity anew and lets it go at
// the end of the statement, so a change is closed before acad() reads the result.
class DimOverrides : public SymtabDrawingTest
{
protected:
  DimOverrides() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // A failed or skipped base setup leaves no drawing to work on, and a return inside the base
    // SetUp does not stop this one.
    if (HasFatalFailure() || IsSkipped()) return;
    OdDbObjectPtr holder = db->getDimStyleTableId().openObject();
    const OdDbSymbolTable* table = dynamic_cast<const OdDbSymbolTable*>(holder.get());
    ASSERT_NE(nullptr, table);
    styleId = table->getAt(OD_T("Standard"));
    ASSERT_FALSE(styleId.isNull());
    OdDbPlaceHolderPtr holderObject = OdDbPlaceHolder::createObject();
    // The local pointer goes away when SetUp ends, so the tests can open the entity again by its
    // id.
    entityId = add(holderObject.get());
  }
  OdDbObjectPtr entity(OdDbObject::OpenMode mode = OdDbObject::kForWrite) { return entityId.openObject(mode); }
  std::string acad() { return chainText(entity(OdDbObject::kForRead)->xData(OD_T("ACAD"))); }
  // The chain has to start with its 1001 item, which names the application whose data it replaces.
  void setAcad(const OdResBufPtr& chain) { ASSERT_EQ(eOk, entity()->setXData(chain.get())); }
  // A free record with the style's values.
  OdDbDimStyleTableRecordPtr copyOfStyle()
  {
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject().get());
    // odDbDimVarsOf gives a reference into the record, so this one assignment copies the whole set
    // of variables. The record is not added to the drawing, and a test may change it without
    // touching the style.
    odDbDimVarsOf(record.get()) = odDbDimVarsOf(style.get());
    return record;
  }
  OdDbObjectId addBlock(const OdChar* name)
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return blocks->add(block.get());
  }
  // Writes a handle in the same form as itemText does for a 1005 item, so the two can be compared
  // inside an expected chain.
  static std::string handleText(const OdDbObjectId& id)
  {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#%llx", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
    return buffer;
  }

  OdDbObjectId styleId, entityId;
};

// --- single overrides ------------------------------------------------------------------------

TEST_F(DimOverrides, WithoutDataTheStyleGivesEveryValueAndTheFirstSetterMakesTheList)
{
  EXPECT_FALSE(OdDbDimOverride::hasDimscale(entity().get()));
  // The style's own value is 1.0, so the 2.0 read further down can come from the override alone.
  EXPECT_EQ(1.0, OdDbDimOverride::dimscale(styleId, entity().get()));
  EXPECT_TRUE(OdDbDimOverride::dimtih(styleId, entity().get()));
  OdDbDimOverride::setDimscale(entity().get(), 2.0);
  // The list is the name DSTYLE and a pair of braces; inside them each variable is a 1070 item
  // with its group code, followed by an item with its value. Here 40 is DIMSCALE with the value 2.
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 40|1040 2|1002 }", acad());
  EXPECT_TRUE(OdDbDimOverride::hasDimscale(entity().get()));
  EXPECT_EQ(2.0, OdDbDimOverride::dimscale(styleId, entity().get()));
  // Set again: the pair's value is replaced.
  OdDbDimOverride::setDimscale(entity().get(), 3.0);
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 40|1040 3|1002 }", acad());
}

TEST_F(DimOverrides, NewPairsComeFirstAndOtherApplicationItemsFollowTheList)
{
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("other"))}));
  OdDbDimOverride::setDimasz(entity().get(), 0.5);
  OdDbDimOverride::setDimtxt(entity().get(), 0.25);
  // DIMASZ (41) was set first and DIMTXT (140) second, but 140 stands in front: a new pair goes
  // right after the opening brace. The list itself goes in front of the other item.
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 140|1040 0.25|1070 41|1040 0.5|1002 }|1000 other", acad());
  EXPECT_EQ(0.25, OdDbDimOverride::dimtxt(styleId, entity().get()));
  EXPECT_EQ(0.5, OdDbDimOverride::dimasz(styleId, entity().get()));
}

TEST_F(DimOverrides, SettersRefuseWhatTheStyleRefusesAndLeaveTheListAlone)
{
  // The entity starts with a list, so a setter that cleared or rewrote it before refusing the
  // value would be noticed.
  OdDbDimOverride::setDimscale(entity().get(), 2.0);
  const std::string before = acad();
  struct Case { const char* what; std::function<void()> set; };
  // The values lie just outside what is allowed. For example, 17 falls between the line weights 15
  // and 18, and 5 degrees are 0.08726646260 radians, so 0.0872664624 is too small by about 2e-10,
  // more than the tolerance of 1e-10.
  const Case refused[] = {
      {"dimtad 5", [&] { OdDbDimOverride::setDimtad(entity().get(), OdInt16(5)); }},
      {"dimjogang below 5 degrees by more than 1e-10", [&] { OdDbDimOverride::setDimjogang(entity().get(), 0.0872664624); }},
      {"dimlwd 17", [&] { OdDbDimOverride::setDimlwd(entity().get(), OdInt32(17)); }},
      {"dimtxsty null", [&] { OdDbDimOverride::setDimtxsty(entity().get(), OdDbObjectId()); }},
      {"dimtzin 16", [&] { OdDbDimOverride::setDimtzin(entity().get(), OdUInt8(16)); }},
      {"dimtxt 0", [&] { OdDbDimOverride::setDimtxt(entity().get(), 0.0); }},
      {"dimblk of a dimension style", [&] { OdDbDimOverride::setDimblk(entity().get(), styleId); }},
  };
  for (const Case& c : refused) {
    bool thrown = false;
    try {
      c.set();
    } catch (const OdError_InvalidSysvarValue&) {
      thrown = true;
    }
    EXPECT_TRUE(thrown) << c.what;
    EXPECT_EQ(before, acad()) << c.what;
  }
  // Inside the widened bounds.
  OdDbDimOverride::setDimjogang(entity().get(), 0.08726646255);
  EXPECT_TRUE(OdDbDimOverride::hasDimjogang(entity().get()));
}

TEST_F(DimOverrides, AnEntityNotOpenForWriteKeepsItsData)
{
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { OdDbDimOverride::setDimscale(entity(OdDbObject::kForRead).get(), 2.0); }));
  // The refusal comes before the data are touched: no empty list is left behind.
  EXPECT_EQ("", acad());
}

TEST_F(DimOverrides, ANullStyleIdTakesTheDrawingsFirstDimensionStyle)
{
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
  // The value 4.0 differs from the default of 1.0, so the reads below show that a style was really
  // found. It is released first so that the change is closed.
  style->setDimscale(4.0);
  style.release();
  EXPECT_EQ(4.0, OdDbDimOverride::dimscale(OdDbObjectId(), entity().get()));
  OdResBufPtr value = odDbGetStyleDimVar(OdDbObjectId(), 40, entity().get());
  ASSERT_FALSE(value.isNull());
  EXPECT_EQ(4.0, value->getDouble());
  // An id that is no dimension style goes the same way.
  EXPECT_EQ(4.0, OdDbDimOverride::dimscale(db->getBlockTableId(), entity().get()));
}

TEST_F(DimOverrides, AValueOfTheWrongKindWarnsAndGivesTheDefault)
{
  // The value of code 40 is a string where a real belongs, while the pair for 41 behind it is
  // sound.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 40),
                   item(1000, OD_T("two")), item(1070, 41), realItem(0.75), item(1002, OD_T("}"))}));
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
  // With the style at 4.0, the 1.0 read below proves that a damaged override gives the built-in
  // default and does not fall back to the style.
  style->setDimscale(4.0);
  style.release();
  real->warnings.clear();
  EXPECT_EQ(1.0, OdDbDimOverride::dimscale(styleId, entity().get()));
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_EQ(0u, real->warnings[0].find("Invalid ResBuf with DimensionStyle data\n"));
  EXPECT_NE(std::string::npos, real->warnings[0].find("AcDbPlaceHolder")) << real->warnings[0];
  EXPECT_EQ(0.75, OdDbDimOverride::dimasz(styleId, entity().get()));

  // The merge keeps the style's value and applies the other pair.
  OdDbDimStyleTableRecordPtr merged = OdDbDimStyleTableRecord::createObject();
  // The merge treats the bad pair in another way than the single read: it returns an error code,
  // keeps the style's 4.0 and still goes on to the pair for 41.
  EXPECT_EQ(eInvalidResBufWithDimensionStyleData, odDbMergeDimStyleOverrides(styleId, entity().get(), merged.get()));
  EXPECT_EQ(4.0, merged->dimscale());
  EXPECT_EQ(0.75, merged->dimasz());
}

TEST_F(DimOverrides, AKeyWithoutItsValueEndsTheMergeWith311)
{
  // The chain stops after the key 40, with neither a value nor a closing brace.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 41),
                   realItem(0.75), item(1070, 40)}));
  OdDbDimStyleTableRecordPtr merged = OdDbDimStyleTableRecord::createObject();
  EXPECT_EQ(eInvalidResBufWithDimensionStyleData, odDbMergeDimStyleOverrides(styleId, entity().get(), merged.get()));
  // What was read before the break stays applied: 41 has taken effect, and the variable without a
  // value keeps the style's 1.0.
  EXPECT_EQ(0.75, merged->dimasz());
  EXPECT_EQ(1.0, merged->dimscale());
}

TEST_F(DimOverrides, AnArrowSetByIdReplacesOneSetByName)
{
  const OdDbObjectId dot = addBlock(OD_T("_DOT"));
  const OdDbObjectId tick = addBlock(OD_T("_ARCHTICK"));
  // Code 5 holds the arrow by name and code 342 by block id. The lookup for 342 also accepts the
  // older name and finds the block "_DOT" for "Dot".
  odDbSetDimOverride(entity().get(), 5, item(1000, OD_T("Dot")).get());
  EXPECT_EQ(dot, odDbGetDimArrowBlock(styleId, entity().get(), 342));
  EXPECT_EQ(dot, OdDbDimOverride::dimblk(styleId, entity().get()));
  OdDbDimOverride::setDimblk(entity().get(), tick);
  // Setting the id must remove the name. With both present, the list would name two different
  // arrows for one variable.
  EXPECT_FALSE(odDbHasDimOverride(entity().get(), 5));
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 342|1005 " + handleText(tick) + "|1002 }", acad());
  EXPECT_EQ(tick, odDbGetDimArrowBlock(styleId, entity().get(), 342));
  // Without an override the style's arrow, null here.
  EXPECT_TRUE(odDbGetDimArrowBlock(styleId, entity().get(), 343).isNull());
}

TEST_F(DimOverrides, RemovingTakesOnePairOutAndRefusesABrokenList)
{
  OdDbDimOverride::setDimasz(entity().get(), 0.5);
  OdDbDimOverride::setDimtxt(entity().get(), 0.25);
  odDbRemoveDimOverride(entity().get(), 140);
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 41|1040 0.5|1002 }", acad());
  // A code without a pair writes nothing back: the entity open for read is enough.
  EXPECT_EQ(eOk, codeOf([&] { odDbRemoveDimOverride(entity(OdDbObject::kForRead).get(), 140); }));
  // After the sound pair for 41, a string stands where the next key should be.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 41),
                   realItem(0.5), item(1000, OD_T("stray")), item(1002, OD_T("}"))}));
  const std::string broken = acad();
  // The list is refused although it has no pair for 140: the walk meets the stray item before it
  // can know that. The data stay exactly as they were.
  EXPECT_EQ(eBadDxfSequence, codeOf([&] { odDbRemoveDimOverride(entity().get(), 140); }));
  EXPECT_EQ(broken, acad());
}

TEST_F(DimOverrides, TheJogFactorAndTextAlignmentKeepTheirOwnExtendedData)
{
  EXPECT_EQ(0.0, dimJagFromXData(entity().get()));
  // 0 means that there is no jog factor, and the effective factor is then 1.5. A stored 0 is
  // treated in the same way, as the next two lines show.
  EXPECT_EQ(1.5, dimJagFactor(entity().get()));
  setDimJagXData(entity().get(), 0.0);
  EXPECT_EQ(1.5, dimJagFactor(entity().get()));
  setDimJagXData(entity().get(), 2.0);
  EXPECT_EQ(2.0, dimJagFactor(entity().get()));
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMJAG|1070 388|1040 2",
            chainText(entity(OdDbObject::kForRead)->xData(OD_T("ACAD_DSTYLE_DIMJAG"))));
  EXPECT_FALSE(dimTalnFromXData(entity().get()));
  setDimTalnXData(entity().get(), true);
  EXPECT_TRUE(dimTalnFromXData(entity().get()));
  setDimTalnXData(entity().get(), false);
  EXPECT_FALSE(dimTalnFromXData(entity().get()));
  // Switching the alignment off stores an explicit 0 and does not remove the data, so the item is
  // still there with the value false.
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMTALN|1070 392|1070 0",
            chainText(entity(OdDbObject::kForRead)->xData(OD_T("ACAD_DSTYLE_DIMTALN"))));
  // Both values live under application names of their own and must not create a DSTYLE list.
  EXPECT_EQ("", acad());
}

// --- the whole list ----------------------------------------------------------------------------

TEST_F(DimOverrides, ARecordEqualToTheStyleLeavesNoList)
{
  OdDbDimStyleTableRecordPtr same = copyOfStyle();
  odDbSetDimStyleOverrides(styleId, entity().get(), same.get());
  EXPECT_EQ("", acad());
  // An existing override now makes the entity differ from the style. Writing a set equal to the
  // style has to take the list away, not leave the old 2.0 in force.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 40),
                   realItem(2.0), item(1002, OD_T("}"))}));
  odDbSetDimStyleOverrides(styleId, entity().get(), same.get());
  EXPECT_EQ("", acad());
}

TEST_F(DimOverrides, OnlyDifferingVariablesAreWrittenInTheSetsOrder)
{
  // The old list stands between two other strings and holds a pair, 77, that the new set does not
  // need. This shows whether the list is replaced as a whole and its neighbours are kept.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("kept")), item(1000, OD_T("DSTYLE")),
                   item(1002, OD_T("{")), item(1070, 77), item(1070, 1), item(1002, OD_T("}")), item(1000, OD_T("after"))}));
  OdDbDimStyleTableRecordPtr wanted = copyOfStyle();
  OdDimensionInfo& d = odDbDimVarsOf(wanted.get());
  d.setDimscale(2.0);
  OdCmColor red;
  red.setColorIndex(1);
  d.setDimclrd(red);
  odDbSetDimStyleOverrides(styleId, entity().get(), wanted.get());
  // The old list goes where it was; the new one comes right after the application item.
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 176|1070 1|1070 40|1040 2|1002 }|1000 kept|1000 after", acad());
}

TEST_F(DimOverrides, AnOldListWithoutItsCloseGoesWithEverythingAfterIt)
{
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("kept")), item(1000, OD_T("DSTYLE")),
                   item(1002, OD_T("{")), item(1070, 77), item(1070, 1), item(1000, OD_T("lost"))}));
  OdDbDimStyleTableRecordPtr wanted = copyOfStyle();
  odDbDimVarsOf(wanted.get()).setDimasz(0.5);
  odDbSetDimStyleOverrides(styleId, entity().get(), wanted.get());
  // Nothing marks where the old list ends, so the string "lost" is taken as part of it and goes
  // too. The string "kept" stands before the list and stays.
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 41|1040 0.5|1002 }|1000 kept", acad());
}

TEST_F(DimOverrides, ValuesAreWrittenAsTheirKindsAndReadBack)
{
  OdDbDimStyleTableRecordPtr wanted = copyOfStyle();
  OdDimensionInfo& d = odDbDimVarsOf(wanted.get());
  const OdDbObjectId text = db->getFirstTextStyleId();
  const OdDbObjectId styleText = d.dimtxsty();
  d.setDimlwd(-3);
  OdCmColor rgb;
  // Pure red matches colour index 1, and the list holds a colour as an index. So it is written as
  // 1070 1 and comes back as an index colour, not as RGB.
  rgb.setRGB(255, 0, 0);
  d.setDimclrt(rgb);
  d.setDimpost(OD_T("<> MM"));
  {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
    // The two strings differ in the case of "mm" alone, and the override is still written, so the
    // comparison minds case. The scope closes the style before it is read.
    style->setDimpost(OD_T("<> mm"));
  }
  // A reference differing from the style's: the text style, or a null one (handle 0).
  d.setDimtxsty(styleText == text ? OdDbObjectId() : text);
  odDbSetDimStyleOverrides(styleId, entity().get(), wanted.get());
  // Order of the set: dimclrt (21), dimlwd (35), dimpost (37), dimtxsty (60).
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 178|1070 1|1070 371|1070 -3|1070 3|1000 <> MM|1070 340|1005 " +
                handleText(d.dimtxsty()) + "|1002 }",
            acad());
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  odDbGetDimStyleData(styleId, entity().get(), back.get());
  EXPECT_EQ(-3, back->dimlwd());
  EXPECT_EQ(1, back->dimclrt().colorIndex());
  EXPECT_EQ(0xC3, back->dimclrt().colorMethod());
  EXPECT_EQ("<> MM", textOf(back->dimpost()));
  EXPECT_EQ(d.dimtxsty(), back->dimtxsty());
}

TEST_F(DimOverrides, ACompleteSetWrittenAndReadBackIsTheSameSet)
{
  OdDbDimStyleTableRecordPtr wanted = copyOfStyle();
  OdDimensionInfo& d = odDbDimVarsOf(wanted.get());
  // The values cover the different kinds of item, among them integers, flags, reals, strings and a
  // block reference, so a kind that is written or read wrongly breaks the comparison.
  d.setDimadec(3);
  d.setDimalt(true);
  d.setDimaltf(2.5);
  d.setDimapost(OD_T("alt"));
  d.setDimtolj(2);
  d.setDimlwe(35);
  d.setDimjogang(0.5);
  d.setDimblk1(addBlock(OD_T("_OPEN")));
  d.setDimmzs(OD_T("cm"));
  d.setDimtih(false);
  odDbSetDimStyleOverrides(styleId, entity().get(), wanted.get());
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  real->warnings.clear();
  odDbGetDimStyleData(styleId, entity().get(), back.get());
  // The comparison covers the whole set, so variables without an override must have come back from
  // the style unchanged.
  EXPECT_TRUE(odDbDimVarsOf(back.get()).sameValues(d));
  EXPECT_TRUE(real->warnings.empty());
}

TEST_F(DimOverrides, WritingTheListRefusesABadStyleBeforeTheEntityChanges)
{
  OdDbDimOverride::setDimscale(entity().get(), 2.0);
  const std::string before = acad();
  OdDbDimStyleTableRecordPtr wanted = copyOfStyle();
  // A null style is an error here, although reading a single override with a null id falls back to
  // the drawing's first style. Writing needs a definite style to compare with.
  EXPECT_EQ(eNullObjectId, codeOf([&] { odDbSetDimStyleOverrides(OdDbObjectId(), entity().get(), wanted.get()); }));
  bool wrongClass = false;
  try {
    odDbSetDimStyleOverrides(db->getBlockTableId(), entity().get(), wanted.get());
  } catch (const OdError_NotThatKindOfClass&) {
    wrongClass = true;
  }
  EXPECT_TRUE(wrongClass);
  // The old override is still there after both refusals, so the style is checked before the old
  // list is taken out.
  EXPECT_EQ(before, acad());
}

TEST_F(DimOverrides, ReadingADamagedListWarnsOnceAndAppliesTheRest)
{
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 40),
                   item(1000, OD_T("two")), item(1070, 41), realItem(0.75), item(1002, OD_T("}"))}));
  // The warnings are cleared first, so the single one counted below belongs to this read. One bad
  // pair gives one warning, and the pair after it is still applied.
  real->warnings.clear();
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  odDbGetDimStyleData(styleId, entity().get(), back.get());
  EXPECT_EQ(1.0, back->dimscale());
  EXPECT_EQ(0.75, back->dimasz());
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_EQ(0u, real->warnings[0].find("Invalid ResBuf with DimensionStyle data"));
}

// --- audit -------------------------------------------------------------------------------------

TEST_F(DimOverrides, TheAuditRepairsAValueOfTheWrongKindToTheDefault)
{
  // Two values are of an unexpected kind, but the audit counts one. The pair for 287 is passed
  // over and must survive unchanged, while 40 is checked and found wrong.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 287),
                   item(1000, OD_T("skipped")), item(1070, 40), item(1000, OD_T("two")), item(1070, 41), realItem(0.75),
                   item(1002, OD_T("}"))}));
  const std::string damaged = acad();
  {
    // The first run is without repair: the error is counted and printed with its remedy, but the
    // data must not change. The scope ends it before the repairing run starts.
    AuditRun run = auditRun(false);
    odDbAuditDimStyleOverrides(run.info(), entityId);
    EXPECT_EQ(1, run.found());
    EXPECT_EQ(0, run.fixed());
    ASSERT_EQ(1u, run.printed().size());
    EXPECT_EQ("Dimension overrides data with group code 40 | Invalid | Set to Default", run.printed()[0]);
    EXPECT_EQ(damaged, acad());
  }
  AuditRun run = auditRun(true);
  odDbAuditDimStyleOverrides(run.info(), entityId);
  EXPECT_EQ(1, run.found());
  EXPECT_EQ(1, run.fixed());
  // The string "two" became the real 1, the default of DIMSCALE, at the same place in the list.
  // The pairs around it are untouched.
  EXPECT_EQ("1001 ACAD|1000 DSTYLE|1002 {|1070 287|1000 skipped|1070 40|1040 1|1070 41|1040 0.75|1002 }", acad());
}

TEST_F(DimOverrides, TheAuditRemovesAListWhoseValueIsMissing)
{
  // The last key, 41, has no value behind it, and the list has no closing brace either.
  setAcad(chainOf({item(1001, OD_T("ACAD")), item(1000, OD_T("DSTYLE")), item(1002, OD_T("{")), item(1070, 40),
                   realItem(2.0), item(1070, 41)}));
  const std::string damaged = acad();
  {
    AuditRun run = auditRun(false);
    odDbAuditDimStyleOverrides(run.info(), entityId);
    EXPECT_EQ(1, run.found());
    ASSERT_EQ(1u, run.printed().size());
    EXPECT_EQ("Dimension overrides | Invalid | Removed", run.printed()[0]);
    EXPECT_EQ(damaged, acad());
  }
  AuditRun run = auditRun(true);
  odDbAuditDimStyleOverrides(run.info(), entityId);
  EXPECT_EQ(1, run.fixed());
  // The list goes as a whole, with its sound pair for 40. A missing value leaves the structure
  // itself in doubt, so there is no single value to set to a default.
  EXPECT_EQ("", acad());
}

TEST_F(DimOverrides, TheAuditPassesAGoodList)
{
  OdDbDimOverride::setDimscale(entity().get(), 2.0);
  // This adds a handle value to the real one, so the audit also has to accept a reference to an
  // existing text style.
  OdDbDimOverride::setDimtxsty(entity().get(), db->getFirstTextStyleId());
  AuditRun run = auditRun(true);
  odDbAuditDimStyleOverrides(run.info(), entityId);
  EXPECT_EQ(0, run.found());
  EXPECT_TRUE(run.printed().empty());
}
}  // namespace
