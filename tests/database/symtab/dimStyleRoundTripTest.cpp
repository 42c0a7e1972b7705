// Dimension styles saved to older releases and loaded back: the variables an older release
// lacks kept in the round-trip blocks (R14 and older, R2007 and older) or in extended data of
// their own applications (R2000, R2004), restored and removed by the load.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Renders one item as its group code and value, with the code choosing the getter: code 40 holding
// 0.5 gives "40 0.5". Ids and binary chunks print as a bare "id" or "chunk", so an expected text
// need not know a handle or the bytes. Any code without a case is read as a string, so another
// numeric group needs a case here first.
std::string itemText(const OdResBuf* item)
{
  const int code = item->restype();
  char buffer[64];
  switch (code) {
    case 40: case 1040: std::snprintf(buffer, sizeof buffer, "%d %g", code, item->getDouble()); return buffer;
    case 70: case 1070: std::snprintf(buffer, sizeof buffer, "%d %d", code, int(item->getInt16())); return buffer;
    case 340: case 1005: return std::to_string(code) + " id";
    case 1004: return std::to_string(code) + " chunk";
    default: return std::to_string(code) + " " + textOf(item->getString());
  }
}

// Joins the items with "|" in chain order. A null chain gives an empty string, which the tests
// compare with to show that an application has no extended data.
std::string chainText(const OdResBufPtr& chain)
{
  std::string out;
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) out += (out.empty() ? "" : "|") + itemText(item.get());
  return out;
}

OdResBufPtr textItem(int code, const OdChar* text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(OdString(text));
  return rb;
}
OdResBufPtr intItem(int code, int value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setInt16(OdInt16(value));
  return rb;
}

class DimStyleRoundTrip : public SymtabDrawingTest
{
protected:
  DimStyleRoundTrip() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // A fatal gtest failure or a skip returns from the base SetUp alone and not from this one, so
    // both are tested before db is used.
    if (HasFatalFailure() || IsSkipped()) return;
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    // Upper case: the name needs no round trip of its own for the old releases.
    record->setName(OD_T("KEPT"));
    styleId = add(record.get(), db->getDimStyleTableId());
    real->host()->setSAVEROUNDTRIP(true);
  }
  OdDbDimStyleTableRecordPtr style() { return OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get()); }
  OdDimensionInfo& vars(const OdDbDimStyleTableRecordPtr& record) { return odDbDimVarsOf(record.get()); }
  OdDbDimStyleTableRecordImpl* impl(const OdDbDimStyleTableRecordPtr& record)
  {
    return static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
  }
  // Runs the record's preparation for a save without writing a file. The variables in memory
  // therefore keep their values, and a test has to change them before load() to prove that they
  // were restored. Save type 1 stands for DXF; versions 21, 23, 25 and 27 are R14, R2000, R2004
  // and R2007.
  void save(int saveType, int version)
  {
    OdDbDimStyleTableRecordPtr record = style();
    impl(record)->prepareForSave(record.get(), saveType, version);
  }
  void load(int saveType, int version)
  {
    OdDbDimStyleTableRecordPtr record = style();
    impl(record)->completeLoad(record.get(), saveType, version);
  }
  // Tells three states apart: no extension dictionary, a dictionary without the round-trip entry,
  // and the entry's items as text. The save tests rely on the first to show that nothing was
  // created needlessly.
  std::string roundTrip()
  {
    OdDbDimStyleTableRecordPtr record = style();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(record->extensionDictionary().openObject().get());
    if (dictionary.isNull()) return "no dictionary";
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OD_T("ACAD_XREC_ROUNDTRIP")).get());
    return xrecord.isNull() ? "no xrecord" : chainText(xrecord->rbChain(db));
  }
  void setRoundTrip(const OdResBufPtr& chain)
  {
    style()->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chain.get(), db);
  }
  std::string xdata(const OdChar* app) { return chainText(style()->xData(app)); }
  OdDbObjectId addBlock(const OdChar* name)
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return blocks->add(block.get());
  }

  OdDbObjectId styleId;
};

// What opens a block of each kind; a test appends the variables it expects and the closing "1002
// }".
const char kR14Head[] = "102 ACADR14ROUNDTRIP|1000 DSTYLE|1002 {|";
const char kR2010Head[] = "102 ACADR2010ROUNDTRIP|1000 DSTYLE|1002 {|";

TEST_F(DimStyleRoundTrip, R14KeepsOnlyTheR2000VariablesThatDifferAndGetsThemBack)
{
  save(0, 21);
  EXPECT_EQ("no dictionary", roundTrip());
  vars(style()).setDimlunit(4);
  save(0, 21);
  EXPECT_EQ(std::string(kR14Head) + "1070 277|70 4|1002 }", roundTrip());
  // Back to the value that was not worth keeping, so that the 4 read after the load can come from
  // the block alone.
  vars(style()).setDimlunit(2);
  load(0, 21);
  EXPECT_EQ(4, style()->dimlunit());
  // The xrecord and the then empty extension dictionary are gone.
  EXPECT_TRUE(style()->extensionDictionary().isNull() || style()->extensionDictionary().isErased());
}

TEST_F(DimStyleRoundTrip, EveryKeptVariableOfR14AndR2010ComesBack)
{
  const OdDbObjectId dot = addBlock(OD_T("_DOT")), open = addBlock(OD_T("_OPEN"));
  {
    OdDimensionInfo& d = vars(style());
    d.setDimazin(2);
    d.setDimaltrnd(0.5);
    d.setDimadec(3);
    d.setDimfrac(1);
    d.setDimdsep(44);
    d.setDimtmove(2);
    d.setDimatfit(1);
    d.setDimldrblk(dot);
    d.setDimblk(open);
    d.setDimlwd(-3);
    d.setDimlwe(50);
    d.setDimtxtdirection(true);
    d.setDimaltmzf(10.0);
    d.setDimaltmzs(OD_T("mm"));
    d.setDimmzf(1000.0);
    d.setDimmzs(OD_T("cm"));
  }
  // A copy and not a reference: the setDefaults below overwrites the record's own set, and the
  // final comparison needs the values from before it.
  const OdDimensionInfo kept = vars(style());
  save(0, 21);
  // Each variable is a pair: a 1070 item with its number, then its value in a group of the fitting
  // type, as in "1070 148|40 0.5". R14 lacks both groups of variables, so one chain carries the
  // R14 block followed by the R2010 block.
  EXPECT_EQ(std::string(kR14Head) +
                "1070 79|70 2|1070 148|40 0.5|1070 179|70 3|1070 276|70 1|1070 278|70 44|1070 279|70 2|1070 289|70 1|"
                "1070 341|340 id|1070 342|340 id|1070 371|70 -3|1070 372|70 50|1002 }|" +
                kR2010Head + "1070 294|70 1|1070 295|40 10|1070 296|0 mm|1070 297|40 1000|1070 298|0 cm|1002 }",
            roundTrip());
  vars(style()).setDefaults(0);
  load(0, 21);
  EXPECT_TRUE(vars(style()).sameValues(kept));
}

TEST_F(DimStyleRoundTrip, WithoutSaveRoundTripNothingIsKeptAndR14TakesTheLeaderArrowFromDimblk)
{
  real->host()->setSAVEROUNDTRIP(false);
  const OdDbObjectId dot = addBlock(OD_T("_DOT")), open = addBlock(OD_T("_OPEN"));
  vars(style()).setDimlunit(4);
  vars(style()).setDimfxlon(true);
  save(0, 21);
  save(0, 23);
  EXPECT_EQ("no dictionary", roundTrip());
  EXPECT_EQ("", xdata(OD_T("ACAD_DSTYLE_DIMEXT_ENABLED")));
  vars(style()).setDimblk1(dot);
  load(0, 21);
  EXPECT_EQ(dot, style()->dimldrblk());
  // With both arrows set, dimblk wins: dimblk1 still holds the dot, yet the next load replaces the
  // leader arrow with the open one.
  vars(style()).setDimblk(open);
  load(0, 21);
  EXPECT_EQ(open, style()->dimldrblk());
  // A newer file keeps its leader arrow.
  vars(style()).setDimldrblk(OdDbObjectId());
  load(0, 23);
  EXPECT_TRUE(style()->dimldrblk().isNull());
}

TEST_F(DimStyleRoundTrip, R2000KeepsThe2007VariablesInExtendedDataAlsoForDxf)
{
  const OdDbObjectId continuous = db->getLinetypeContinuousId();
  {
    OdDimensionInfo& d = vars(style());
    d.setDimfxlon(true);
    d.setDimfxl(2.5);
    d.setDimjogang(0.5);
    d.setDimarcsym(2);
    d.setDimltype(continuous);
    d.setDimtfill(1);
  }
  const OdDimensionInfo kept = vars(style());
  save(1, 23);
  EXPECT_EQ("no dictionary", roundTrip());
  // The chain starts with the application's name, then the variable's number and its value. A
  // variable left at its default, such as the first extension line's linetype below, gets no
  // application at all.
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMTEXT_FILL|1070 376|1070 1", xdata(OD_T("ACAD_DSTYLE_DIMTEXT_FILL")));
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMEXT_ENABLED|1070 383|1070 1", xdata(OD_T("ACAD_DSTYLE_DIMEXT_ENABLED")));
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMEXT_LENGTH|1070 378|1040 2.5", xdata(OD_T("ACAD_DSTYLE_DIMEXT_LENGTH")));
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL|1070 384|1040 0.5",
            xdata(OD_T("ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL")));
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL|1070 379|1070 2", xdata(OD_T("ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL")));
  EXPECT_EQ("1001 ACAD_DSTYLE_DIM_LINETYPE|1070 380|1005 id", xdata(OD_T("ACAD_DSTYLE_DIM_LINETYPE")));
  EXPECT_EQ("", xdata(OD_T("ACAD_DSTYLE_DIM_EXT1_LINETYPE")));
  vars(style()).setDefaults(0);
  load(1, 23);
  EXPECT_TRUE(vars(style()).sameValues(kept));
  for (const OdChar* app : {OD_T("ACAD_DSTYLE_DIMTEXT_FILL"), OD_T("ACAD_DSTYLE_DIMEXT_LENGTH"), OD_T("ACAD_DSTYLE_DIM_LINETYPE")})
    EXPECT_EQ("", xdata(app)) << textOf(OdString(app));
}

TEST_F(DimStyleRoundTrip, AFilledTextBackgroundKeepsItsColourInAChunk)
{
  OdCmColor green;
  green.setColorIndex(3);
  vars(style()).setDimtfill(2);
  vars(style()).setDimtfillclr(green);
  save(0, 25);
  EXPECT_EQ("1001 ACAD_DSTYLE_DIMTEXT_FILL|1070 376|1070 2|1070 377|1004 chunk", xdata(OD_T("ACAD_DSTYLE_DIMTEXT_FILL")));
  OdResBufPtr data = style()->xData(OD_T("ACAD_DSTYLE_DIMTEXT_FILL"));
  // Four steps from the application name: 376, its value 2, 377, then the chunk.
  const OdBinaryData chunk = data->next()->next()->next()->next()->getBinaryChunk();
  ASSERT_EQ(24u, chunk.size());
  EXPECT_EQ(24, chunk[0]);
  EXPECT_EQ(1, chunk[4]);
  // The colour lies in bytes 8 to 11, lowest byte first. Each byte is widened before the shift,
  // because a byte of 128 or more shifted by 24 as a signed int would run into the sign bit.
  const OdUInt32 packed = OdUInt32(chunk[8]) | OdUInt32(chunk[9]) << 8 | OdUInt32(chunk[10]) << 16 | OdUInt32(chunk[11]) << 24;
  EXPECT_EQ(green.color(), packed);
  vars(style()).setDimtfill(0);
  vars(style()).setDimtfillclr(OdCmColor::constructWithMethod(0xC1));
  load(0, 25);
  EXPECT_EQ(2, style()->dimtfill());
  EXPECT_EQ(green, style()->dimtfillclr());
  // Extended length off: neither of its applications, whatever the length.
  vars(style()).setDimfxl(3.0);
  save(0, 25);
  EXPECT_EQ("", xdata(OD_T("ACAD_DSTYLE_DIMEXT_ENABLED")));
  EXPECT_EQ("", xdata(OD_T("ACAD_DSTYLE_DIMEXT_LENGTH")));
}

TEST_F(DimStyleRoundTrip, R2007KeepsTheR2010BlockOnly)
{
  vars(style()).setDimmzs(OD_T("cm"));
  // Differs from the default too, but R2007 has this variable itself, so no R14 block may appear
  // in the expected text.
  vars(style()).setDimlunit(4);
  save(0, 27);
  EXPECT_EQ(std::string(kR2010Head) + "1070 298|0 cm|1002 }", roundTrip());
  vars(style()).setDimmzs(OdString());
  load(0, 27);
  EXPECT_EQ("cm", textOf(style()->dimmzs()));
}

TEST_F(DimStyleRoundTrip, BlocksAreFoundWithoutCaseAndIncompleteOnesAreCutOut)
{
  const OdDbObjectId dot = addBlock(OD_T("_DOT"));
  vars(style()).setDimblk(dot);
  // Another program's run is kept; a block in lower case is recognised.
  setRoundTrip([] {
    // The head is held separately because last moves on with each appended item; returning last
    // would hand over the tail of the chain.
    OdResBufPtr head = textItem(102, OD_T("OTHER"));
    OdResBufPtr last = head->setNext(textItem(1000, OD_T("kept")).get());
    last = last->setNext(textItem(102, OD_T("acadr2010roundtrip")).get());
    last = last->setNext(textItem(1000, OD_T("DSTYLE")).get());
    last = last->setNext(textItem(1002, OD_T("{")).get());
    last = last->setNext(intItem(1070, 294).get());
    last = last->setNext(intItem(70, 1).get());
    // Variable 295 should be followed by a real in group 40. The string after it must not be taken
    // as a value, so dimaltmzf stays at its default of 100, while variable 294 before it is still
    // read.
    last = last->setNext(intItem(1070, 295).get());
    last = last->setNext(textItem(1000, OD_T("wrong group")).get());
    last = last->setNext(textItem(1002, OD_T("}")).get());
    // An R14 block without its 1002 item.
    last = last->setNext(textItem(102, OD_T("ACADR14ROUNDTRIP")).get());
    last = last->setNext(textItem(1000, OD_T("DSTYLE")).get());
    last = last->setNext(intItem(1070, 277).get());
    last = last->setNext(intItem(70, 4).get());
    return head;
  }());
  load(0, 21);
  EXPECT_TRUE(style()->dimtxtdirection());
  EXPECT_EQ(100.0, style()->dimaltmzf());
  EXPECT_EQ(2, style()->dimlunit());
  // The R14 block counts as missing: the leader arrow comes from dimblk.
  EXPECT_EQ(dot, style()->dimldrblk());
  // The closed block goes as a whole. From the unclosed one just the 102 item and the "DSTYLE"
  // after it are removed; its 277 pair stays behind as ordinary items, next to the other program's
  // run.
  EXPECT_EQ("102 OTHER|1000 kept|1070 277|70 4", roundTrip());
}

TEST_F(DimStyleRoundTrip, AnR12DrawingWithoutRoundTripDataTakesTheUnitsOfLunits)
{
  OdDbDatabaseImpl::getImpl(db)->setLUNITS(4);
  load(0, 16);
  EXPECT_EQ(4, style()->dimlunit());
  EXPECT_EQ(0, style()->dimfrac());
}
TEST_F(DimStyleRoundTrip, PreR2007DwgLoadsDecodeTheEscapesOfThePrefixAndSuffix)
{
  const struct
  {
    int saveType, version;
  } cases[] = {{0, 23}, {0, 25}, {0, 27}, {1, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.saveType);
    // The strings are set anew for each case, since a load that decodes them replaces them. "\M+1"
    // followed by 82A0 is a double-byte Japanese code, which decodes to U+3042.
    style()->setDimpost(OD_T("<> \\U+00B0 \\M+182A0"));
    style()->setDimapost(OD_T("[\\U+03A9] \\U+zz"));
    load(c.saveType, c.version);
    // True for the DWG cases 23 and 25. The R2007 DWG and the R2000 DXF case must leave the
    // escapes as text.
    const bool decoded = c.saveType == 0 && c.version < 27;
    EXPECT_EQ(OdString(decoded ? u"<> \u00B0 \u3042" : u"<> \\U+00B0 \\M+182A0"), style()->dimpost());
    // A malformed escape stays as it is.
    EXPECT_EQ(OdString(decoded ? u"[\u03A9] \\U+zz" : u"[\\U+03A9] \\U+zz"), style()->dimapost());
  }
}
}  // namespace
