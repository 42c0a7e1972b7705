// Dimensions saved to and loaded from older releases: the fit and unit variables, arrow names,
// the variables kept in extended data, hidden constraint dimensions, and a whole drawing
// through a 2000 file.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimFitUnit.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"

namespace
{
// Covers the two pairs of conversions without any drawing: the successors (a, b) to the old single
// variable, and back. The way back does not always give the same pair: 1 and 2 become fit 5, which
// reads back as 3 and 2.
TEST(DimFitUnit, TablesOfTheOlderVariables)
{
  const struct
  {
    // For the fit, a is DIMATFIT and b is DIMTMOVE. A move of 1 or 2 wins over the fit and gives 4
    // or 5; with move 0 the fit itself is kept. Values out of range, such as fit 4 or move 3, end
    // at 3.
    OdInt16 a, b, expected;
  } toFit[] = {{0, 0, 0}, {3, 0, 3}, {1, 1, 4}, {1, 2, 5}, {4, 0, 3}, {0, 3, 3}},
    toUnit[] = {{1, 0, 1}, {4, 1, 4}, {4, 2, 6}, {5, 2, 7}, {6, 0, 8}, {6, 2, 8}, {7, 0, 2}, {2, 3, 2}};
  for (const auto& c : toFit) EXPECT_EQ(c.expected, odDimToDimfit(c.a, c.b)) << c.a << " " << c.b;
  for (const auto& c : toUnit) EXPECT_EQ(c.expected, odDimToDimunit(c.a, c.b)) << c.a << " " << c.b;
  // Indexed by the old DIMFIT. Values 0 to 3 pass through with move 0, 4 and 5 both give fit 3
  // with move 1 and 2, and 6, which is past the range, gives the default 3 with move 0.
  const OdInt16 atfit[] = {0, 1, 2, 3, 3, 3, 3}, tmove[] = {0, 0, 0, 0, 1, 2, 0};
  for (OdInt16 d = 0; d <= 6; ++d) {
    EXPECT_EQ(atfit[d], odDimDimfitToDimatfit(d)) << d;
    EXPECT_EQ(tmove[d], odDimDimfitToDimtmove(d)) << d;
  }
  // Indexed by the old DIMUNIT. Here 6 and 7 split into units 4 and 5 with fraction 2, and 8
  // becomes unit 6. Both ends, 0 and 9, lie outside the range and give unit 2 with fraction 2.
  const OdInt16 lunit[] = {2, 1, 2, 3, 4, 5, 4, 5, 6, 2}, frac[] = {2, 0, 0, 0, 0, 0, 2, 2, 0, 2};
  for (OdInt16 d = 0; d <= 9; ++d) {
    EXPECT_EQ(lunit[d], odDimDimunitToDimlunit(d)) << d;
    EXPECT_EQ(frac[d], odDimDimunitToDimfrac(d)) << d;
  }
}

// Runs the conversions before a save and after a load on one dimension, with no file in between.
// What a conversion leaves on the object, in its overrides or its extended data, can then be read
// directly.
class DimensionRoundTripTest : public DbModuleTest
{
protected:
  OdDbRotatedDimensionPtr newDimension()
  {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setDatabaseDefaults(db.database());
    db.add(dimension.get());
    // The dimension gets a style of the drawing, since the conversions compare its values with
    // those of the style to decide what is its own.
    dimension->setDimensionStyle(db.database()->getFirstDimStyleId());
    return dimension;
  }
  // Only the preparation runs, so the object stays in its converted state afterwards. Tests that
  // save several times in a row therefore also check that a later preparation replaces the data of
  // an earlier one.
  static void save(OdDbObject* object, int version, int type = 0)
  {
    OdDbObjectImpl::getImpl(object)->prepareForSave(object, type, version);
  }
  // The counterpart of save(): it finishes a load as if the object had just been read from a file
  // of that release, and takes its input from the overrides and extended data already on the
  // object.
  static void load(OdDbObject* object, int version) { OdDbObjectImpl::getImpl(object)->completeLoad(object, 0, version); }
  // The application's data after its name, as "code value" words.
  static std::string xdata(const OdDbObject* object, const char16_t* app)
  {
    OdResBufPtr chain = object->xData(OdString(app));
    if (chain.isNull()) return "none";
    std::string out;
    // The first item of the chain is the application's name, so reading begins with the one after
    // it. An application without data gives "none", which differs from the empty string of one
    // that has just its name.
    for (OdResBufPtr rb = chain->next(); !rb.isNull(); rb = rb->next()) {
      out += (out.empty() ? "" : " ") + std::to_string(rb->restype()) + ":";
      switch (rb->restype()) {
        case 1070: out += std::to_string(rb->getInt16()); break;
        // std::to_string writes six decimals, so 4.0 reads as "4.000000"; the expected texts are
        // built the same way. Binary data shows only its size and other types show "?".
        case 1040: out += std::to_string(rb->getDouble()); break;
        case 1004: out += std::to_string(rb->getBinaryChunk().size()); break;
        default: out += "?"; break;
      }
    }
    return out;
  }
  // Gives -1 when there is no override, a value that none of the expected codes has, so a missing
  // override fails the comparison instead of being read through a null pointer.
  static OdInt32 overrideInt(const OdDbObject* object, int code)
  {
    OdResBufPtr value = odDbGetDimOverride(object, code);
    return value.isNull() ? -1 : value->getInt16();
  }

  TestDatabase db{true};
};

TEST_F(DimensionRoundTripTest, R14KeepsFitUnitsAndArrowsInItsOwnVariables)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
  arrow->setName(OdString(OD_T("_Oblique")));
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db.database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    // The arrow block must be in the drawing to have the id that setDimblk() is given below. The
    // block around these lines closes the table before the save.
    ASSERT_FALSE(blocks.isNull());
    blocks->add(arrow.get());
  }
  // Fit 1 with move 2 makes DIMFIT 5, and unit 4 with fraction 2 makes DIMUNIT 6, as in the tables
  // above. The overrides 287 and 270 must hold these numbers after the save.
  dimension->setDimatfit(1);
  dimension->setDimtmove(2);
  dimension->setDimlunit(4);
  dimension->setDimfrac(2);
  dimension->setDimblk(arrow->objectId());
  save(dimension.get(), 21);
  EXPECT_EQ(5, overrideInt(dimension.get(), 287));
  EXPECT_EQ(6, overrideInt(dimension.get(), 270));
  // The arrow as an id under 342 is replaced by its name under 5. The name goes without its
  // leading underscore, so "_Oblique" becomes "Oblique".
  EXPECT_FALSE(odDbHasDimOverride(dimension.get(), 342));
  OdResBufPtr name = odDbGetDimOverride(dimension.get(), 5);
  ASSERT_FALSE(name.isNull());
  EXPECT_EQ(OdString(OD_T("Oblique")), name->getString());
  // The conversion serves the save alone and must not make the dimension look changed, or saving
  // would ask for its graphics to be built again.
  EXPECT_FALSE(dimension->isModifiedGraphics());
}

TEST_F(DimensionRoundTripTest, R14FitAndUnitsComeBackAsTheirSuccessors)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  // DIMFIT 4 must come back as fit 3 with move 1, and DIMUNIT 7 as unit 5 with fraction 2. The old
  // overrides are removed afterwards, so they cannot be applied a second time or contradict the
  // new values.
  odDbSetDimOverride(dimension.get(), 287, odResBufInt16(1070, 4).get());
  odDbSetDimOverride(dimension.get(), 270, odResBufInt16(1070, 7).get());
  load(dimension.get(), 21);
  EXPECT_EQ(3, dimension->dimatfit());
  EXPECT_EQ(1, dimension->dimtmove());
  EXPECT_EQ(5, dimension->dimlunit());
  EXPECT_EQ(2, dimension->dimfrac());
  EXPECT_FALSE(odDbHasDimOverride(dimension.get(), 287));
  EXPECT_FALSE(odDbHasDimOverride(dimension.get(), 270));
  // A 2000 load takes DIMUNIT but leaves DIMFIT; from R12 DIMUNIT is dropped unread.
  odDbSetDimOverride(dimension.get(), 287, odResBufInt16(1070, 5).get());
  odDbSetDimOverride(dimension.get(), 270, odResBufInt16(1070, 1).get());
  load(dimension.get(), 23);
  EXPECT_TRUE(odDbHasDimOverride(dimension.get(), 287));
  EXPECT_FALSE(odDbHasDimOverride(dimension.get(), 270));
  EXPECT_EQ(1, dimension->dimlunit());
  // DIMUNIT 3 would give unit 3, but the unit stays 1 from the load before. That tells dropping it
  // unread apart from converting it.
  odDbSetDimOverride(dimension.get(), 270, odResBufInt16(1070, 3).get());
  load(dimension.get(), 16);
  EXPECT_FALSE(odDbHasDimOverride(dimension.get(), 270));
  EXPECT_EQ(1, dimension->dimlunit());
}

TEST_F(DimensionRoundTripTest, TextFillGoesToExtendedDataWhereItDiffersFromTheStyle)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  // A new dimension agrees with its style, so the first save writes nothing. Only after the fill
  // is changed does the data appear.
  save(dimension.get(), 23);
  EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMTEXT_FILL"));
  dimension->setDimtfill(2);
  dimension->setDimtfillclr(OdCmColor::constructWithMethod(0xC3));
  save(dimension.get(), 23);
  // The data is a row of pairs, a marker and its value: 376 with the fill mode 2, then 377 with
  // the colour as 24 bytes.
  EXPECT_EQ("1070:376 1070:2 1070:377 1004:24", xdata(dimension.get(), u"ACAD_DSTYLE_DIMTEXT_FILL"));
  // Mode 1 needs no colour, so the pair with 377 is left out although the dimension still has the
  // colour. It also shows that this save replaces the data of the one before.
  dimension->setDimtfill(1);
  save(dimension.get(), 25);
  EXPECT_EQ("1070:376 1070:1", xdata(dimension.get(), u"ACAD_DSTYLE_DIMTEXT_FILL"));
  // The value in memory is changed to 0 first, so the 1 found after the load can have come only
  // from the extended data.
  dimension->setDimtfill(0);
  load(dimension.get(), 25);
  EXPECT_EQ(1, dimension->dimtfill());
  EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMTEXT_FILL"));
}

TEST_F(DimensionRoundTripTest, ADimensionWithoutOverridesOfItsOwnGetsNoExtendedData)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  {
    // All the unusual values are put on the style and none on the dimension. The block closes the
    // style before the save has to read it.
    OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::castFrom(db.database()->getFirstDimStyleId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    OdCmColor fill;
    fill.setRGB(10, 200, 30);
    style->setDimtfill(2);
    style->setDimtfillclr(fill);
    style->setDimfxlon(true);
    style->setDimfxl(3.0);
  }
  save(dimension.get(), 23);
  // Each of these values is what the style gives, so none is an override, and filing them would
  // turn the style's values into the dimension's own at the next load.
  for (const char16_t* app : {u"ACAD_DSTYLE_DIMTEXT_FILL", u"ACAD_DSTYLE_DIMEXT_ENABLED", u"ACAD_DSTYLE_DIMEXT_LENGTH",
                              u"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL", u"ACAD_DSTYLE_DIM_LINETYPE"})
    EXPECT_EQ("none", xdata(dimension.get(), app)) << OdString(app).c_str();
  // The length 4.0 now differs from the style's 3.0 and is filed. The switch that turns the fixed
  // length on comes from the style, and that is enough for the length to go out.
  dimension->setDimfxl(4.0);
  save(dimension.get(), 23);
  EXPECT_EQ("1070:378 1040:" + std::to_string(4.0), xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_LENGTH"));
}

TEST_F(DimensionRoundTripTest, ExtensionLengthAndFlipsTravelIn2000And2004Only)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  // Adding to the current length makes it differ from the style's whatever that is, so a missing
  // entry below is due to the switch and not to equal values.
  dimension->setDimfxl(dimension->dimfxl() + 2.0);
  save(dimension.get(), 25);  // DIMFXLON off: no length
  EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_LENGTH"));
  dimension->setDimfxlon(true);
  dimension->setSecondArrowFlipped(true);
  // The releases just outside the range, R14 before it and 2007 after it. They come before the
  // save for 2000, so "none" here cannot be a leftover that was cleaned away.
  for (int version : {21, 27}) {
    save(dimension.get(), version);
    EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_ENABLED")) << version;
    EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL")) << version;
  }
  save(dimension.get(), 23);
  EXPECT_EQ("1070:383 1070:1", xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_ENABLED"));
  EXPECT_EQ("1070:378 1040:" + std::to_string(dimension->dimfxl()), xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_LENGTH"));
  // The flips take two entries: marker 385 with 0, and marker 386 with 2 when the second arrow
  // alone is flipped.
  EXPECT_EQ("1070:385 1070:0", xdata(dimension.get(), u"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL"));
  EXPECT_EQ("1070:386 1070:2", xdata(dimension.get(), u"ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL"));
  // Loaded from a 2000 file: the values come back and the data goes.
  const double length = dimension->dimfxl();
  dimension->setDimfxlon(false);
  dimension->setDimfxl(0.5);
  dimension->setSecondArrowFlipped(false);
  // The first arrow is flipped on purpose: loading has to clear it again, which shows that the
  // data decides both flips and does not merely add the second one.
  dimension->setFirstArrowFlipped(true);
  load(dimension.get(), 23);
  EXPECT_TRUE(dimension->dimfxlon());
  EXPECT_EQ(length, dimension->dimfxl());
  EXPECT_TRUE(dimension->isSecondArrowFlipped());
  EXPECT_FALSE(dimension->isFirstArrowFlipped());
  for (const char16_t* app : {u"ACAD_DSTYLE_DIMEXT_ENABLED", u"ACAD_DSTYLE_DIMEXT_LENGTH", u"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL",
                              u"ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL"})
    EXPECT_EQ("none", xdata(dimension.get(), app));
}

TEST_F(DimensionRoundTripTest, ALoadOfALaterReleaseKeepsTheDataAndAWrongMarkerOnlyRemovesIt)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  // An application's name has to be registered in the drawing before extended data can be attached
  // under it.
  db.database()->newRegApp(OdString(OD_T("ACAD_DSTYLE_DIMEXT_ENABLED")));
  db.database()->newRegApp(OdString(OD_T("ACAD_DSTYLE_DIMEXT_LENGTH")));
  // The form the save writes: the application's name under 1001, marker 383, then the value 1.
  OdResBufPtr enabled = odResBufChain({odResBufText(1001, OD_T("ACAD_DSTYLE_DIMEXT_ENABLED")), odResBufInt16(1070, 383),
                                       odResBufInt16(1070, 1)});
  dimension->setXData(enabled.get());
  // The data belongs to 2000 and 2004 files. For 2007 it is neither applied nor removed, so the
  // switch stays off and the entry stays in place for the load further down.
  load(dimension.get(), 27);
  EXPECT_FALSE(dimension->dimfxlon());
  EXPECT_EQ("1070:383 1070:1", xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_ENABLED"));
  // The marker for the length is 378, so 379 must not be taken for it, and the value 7 must not
  // end up as the length.
  OdResBufPtr length = odResBufChain({odResBufText(1001, OD_T("ACAD_DSTYLE_DIMEXT_LENGTH")), odResBufInt16(1070, 379),
                                      odResBufInt16(1070, 7)});
  dimension->setXData(length.get());
  const double before = dimension->dimfxl();
  // Now both entries are handled: the good one turns the switch on, and the one with the wrong
  // marker leaves the length as it was. Both are removed, so a damaged entry does not stay with
  // the drawing.
  load(dimension.get(), 25);
  EXPECT_TRUE(dimension->dimfxlon());
  EXPECT_EQ(before, dimension->dimfxl());
  EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_LENGTH"));
  EXPECT_EQ("none", xdata(dimension.get(), u"ACAD_DSTYLE_DIMEXT_ENABLED"));
}

TEST_F(DimensionRoundTripTest, AConstraintDimensionIsHiddenFor2007AndShownAgainOnLoad)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  ASSERT_EQ(eOk, dimension->moveToConstraintsLayer());
  save(dimension.get(), 27);
  // Visibility 1 means hidden and 0 visible.
  EXPECT_EQ(1, dimension->visibility());
  // The record is the one the save made. If there were none, this call would make an empty one and
  // the check of its data would fail.
  OdDbXrecordPtr record = dimension->getOrCreateXrecord(OdString(OD_T("ACAD_XREC_ROUNDTRIP")));
  ASSERT_FALSE(record.isNull());
  OdResBufPtr data = record->rbChain();
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(102, data->restype());
  EXPECT_EQ(OdString(OD_T("ISDYNAMIC")), data->getString());
  // The record and its data are let go before the load, which opens the same record and removes
  // it.
  record.release();
  data.release();
  load(dimension.get(), 27);
  EXPECT_EQ(0, dimension->visibility());
  // The record was all the extension dictionary held, so the dictionary goes with it. Depending on
  // how that happens the id is null or belongs to an erased object, and either will do.
  EXPECT_TRUE(dimension->extensionDictionary().isNull() || dimension->extensionDictionary().isErased());
}

// The text of an older release comes in the narrow form of its style's font: loading decodes
// it again by that font's code page (a run of a font code by its own character set).
OdString wideOf(const std::string& bytes, int codePage)
{
  // Gives the text that decoding the bytes by one code page produces, so expected values can be
  // put together from parts with different code pages. The length is passed on explicitly, and the
  // cast relies on OdChar being as wide as char16_t.
  std::u16string wide;
  odCodePageNarrowToWide(bytes.data(), int(bytes.size()), codePage, wide);
  return OdString(reinterpret_cast<const OdChar*>(wide.c_str()), int(wide.size()));
}

TEST_F(DimensionRoundTripTest, TextOfAnOlderReleaseIsDecodedByItsStylesFontCodePage)
{
  OdDbDatabase* database = db.database();
  const int page = database->getDWGCODEPAGE();
  const int bigPage = OdCodePageMapper::bigFontCodePageId(OD_T("gbcbig.shx"));
  // The big font's code page has to be known and has to differ from the drawing's. If they were
  // the same, decoding by either would give equal text and the cases below would prove nothing.
  ASSERT_NE(0, bigPage);
  ASSERT_NE(page, bigPage);
  OdDbObjectId bigStyle;
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("Big"));
    style->setFileName(OD_T("txt"));
    style->setBigFontFileName(OD_T("gbcbig.shx"));
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::castFrom(database->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    bigStyle = table->add(style.get());
  }
  const std::string letters = "\xD6\xD0\xCE\xC4";  // two double-byte letters of the big font
  // The letters stand in a run with a font code whose part "c134" names a character set. The style
  // is plain, so only that code can tell the loader how to decode them.
  const std::string run = std::string("a{\\fSimSun|c134;") + letters + "}b";
  // The expected text is put together in three parts. The code itself and the "}b" after the run
  // stay in the drawing's code page, and just the two letters are decoded by the other one, the
  // same page as the big font's.
  OdString runExpected = wideOf("a{\\fSimSun|c134;", page);
  runExpected += wideOf(letters, bigPage);
  runExpected += wideOf("}b", page);
  struct Case
  {
    const char* what;
    bool bigFont;
    std::string bytes;
    int version;
    // What the text must be after the load. For 2007 it is the decoding by the drawing's code
    // page, unchanged, because the second decoding applies to older releases. An escape like
    // \U+4E2D is plain ASCII and must pass through without being turned into its letter.
    OdString expected;
  } cases[] = {
      {"big font, 2004", true, letters, 25, wideOf(letters, bigPage)},
      {"big font, R12", true, letters, 16, wideOf(letters, bigPage)},
      {"big font, 2007: as read", true, letters, 27, wideOf(letters, page)},
      {"a font code's run, plain style", false, run, 25, runExpected},
      {"escapes stay", true, "\\U+4E2D<>", 25, wideOf("\\U+4E2D<>", page)},
      {"empty", true, "", 25, OdString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbRotatedDimensionPtr dimension = newDimension();
    if (c.bigFont) dimension->setDimtxsty(bigStyle);
    // Sets the text as a reader of an older file would leave it: the raw bytes decoded by the
    // drawing's code page, which is the wrong one for the big font's letters.
    dimension->setDimensionText(wideOf(c.bytes, page));
    load(dimension.get(), c.version);
    EXPECT_EQ(c.expected, dimension->dimensionText());
  }
}

// After a load the dimension's block carries the mark of an object a hard pointer refers to.
TEST_F(DimensionRoundTripTest, ALoadMarksTheBlockOfTheDimension)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*D"));
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db.database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  const OdDbObjectId blockId = table->add(block.get());
  dimension->setBlockId(blockId, true);
  // The flag must be off before the load, or finding it on afterwards would say nothing.
  ASSERT_FALSE(blockId.stub()->flagsSet(0x40));
  load(dimension.get(), 25);
  EXPECT_TRUE(blockId.stub()->flagsSet(0x40));
  // An erased block is not marked.
  OdDbRotatedDimensionPtr other = newDimension();
  OdDbBlockTableRecordPtr gone = OdDbBlockTableRecord::createObject();
  gone->setName(OD_T("*D"));
  const OdDbObjectId goneId = table->add(gone.get());
  other->setBlockId(goneId, true);
  // Erased only after the dimension has its id, so the dimension still points to the block and the
  // load has to look at the block's state by itself.
  ASSERT_EQ(eOk, gone->erase());
  load(other.get(), 25);
  EXPECT_FALSE(goneId.stub()->flagsSet(0x40));
}

// A whole drawing through a 2000 file: the overrides that 2000 cannot hold come back. The
// release conversions come with the DWG filers.
class DimensionDrawingTest : public DwgFilersLoadTest
{
};

TEST_F(DimensionDrawingTest, OverridesOfLaterVariablesComeBackFromA2000File)
{
  MC_REQUIRE_DATA();
  const std::string input = dxfFileBytes(mc_data_path("dxf/ascii/r2000/example_2000.dxf"));
  ASSERT_FALSE(input.empty());
  ASSERT_EQ(0, load(input)) << warnings();
  // Opens the first dimension found in model space in the given mode, or gives a null pointer when
  // there is none. It is called again after the reload instead of keeping a pointer, since the
  // drawing has been replaced by then. The test relies on the first dimension being the same one
  // in both drawings.
  auto firstDimension = [&](int mode) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbDimensionPtr dimension = OdDbDimension::castFrom(it->objectId().openObject(mode).get())) return dimension;
    return OdDbDimensionPtr();
  };
  {
    // The block closes the dimension before the save, so the save finds it with its new values and
    // not open for writing.
    OdDbDimensionPtr dimension = firstDimension(OdDbObject::kForWrite);
    ASSERT_FALSE(dimension.isNull());
    dimension->setDimfxlon(true);
    // 3.25 is exact in binary, so it can be compared for equality after going through the text of
    // a DXF file.
    dimension->setDimfxl(3.25);
    dimension->setDimarcsym(2);
    dimension->setFirstArrowFlipped(true);
  }
  int code = 0;
  const std::string written = saved(int(kDbSaveDxf), 23, code);
  ASSERT_EQ(0, code);
  // The file must carry the values as extended data. Otherwise the checks after the reload could
  // not tell what route the values took.
  EXPECT_NE(std::string::npos, written.find("ACAD_DSTYLE_DIMEXT_LENGTH"));
  EXPECT_NE(std::string::npos, written.find("ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL"));
  // The save's conversion is taken back: the drawing in memory holds no such data.
  {
    OdDbDimensionPtr dimension = firstDimension(OdDbObject::kForRead);
    EXPECT_TRUE(dimension->xData(OdString(OD_T("ACAD_DSTYLE_DIMEXT_LENGTH"))).isNull());
  }
  ASSERT_EQ(0, load(written)) << warnings();
  OdDbDimensionPtr back = firstDimension(OdDbObject::kForRead);
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(back->dimfxlon());
  EXPECT_EQ(3.25, back->dimfxl());
  EXPECT_EQ(2, back->dimarcsym());
  EXPECT_TRUE(back->isFirstArrowFlipped());
  // Loading turns the data back into variables and removes it. If it stayed, a value changed later
  // would stand beside an outdated copy.
  EXPECT_TRUE(back->xData(OdString(OD_T("ACAD_DSTYLE_DIMEXT_LENGTH"))).isNull());
  EXPECT_TRUE(back->xData(OdString(OD_T("ACAD_DSTYLE_DIMFLIPARROW_SYMBOL"))).isNull());
}

// Real drawings of every release: each loaded dimension has its block, and the block's stub
// carries the mark of an object a hard pointer refers to.
TEST_F(DimensionDrawingTest, LoadedDimensionsHaveTheirBlocksMarked)
{
  MC_REQUIRE_DATA();
  for (const char* path : {"dwg/r12/DIM1.DWG", "dwg/r13/example_r13.dwg", "dwg/r14/example_r14.dwg",
                           "dwg/r2000/example_2000.dwg", "dwg/r2004/example_2004.dwg", "dwg/r2010/example_2010.dwg",
                           "dxf/ascii/r12/example_r12.dxf", "dxf/ascii/r2000/example_2000.dxf"}) {
    SCOPED_TRACE(path);
    const std::string input = dxfFileBytes(mc_data_path(path));
    ASSERT_FALSE(input.empty());
    ASSERT_EQ(0, load(input)) << warnings();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    // Counts the dimensions met, so that a drawing in which none is found fails at the end instead
    // of passing with nothing checked.
    int dimensions = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbDimensionPtr dimension = OdDbDimension::castFrom(it->objectId().openObject().get());
      if (dimension.isNull()) continue;
      ++dimensions;
      const OdDbObjectId block = dimension->blockId();
      // Stops here when the block does not open as a block record, before the next line reaches
      // through its stub.
      ASSERT_FALSE(OdDbBlockTableRecord::castFrom(block.openObject().get()).isNull());
      EXPECT_TRUE(block.stub()->flagsSet(0x40));
    }
    EXPECT_GT(dimensions, 0);
  }
}

// Damaged dimensions of an R12 file: no block, a style the file lacks, a zero-length
// definition, a NaN point. Each loads as a rotated dimension; an audit that fixes leaves it in
// the drawing with a dimension style.
TEST_F(DimensionDrawingTest, DamagedDimensionsLoadAndKeepThroughAFixingAudit)
{
  // Builds a file with just an ENTITIES section and one dimension in it. The arguments are the
  // style (group 3), the x of the two definition points (13 and 14) and the x of the dimension
  // line point (10). The named block *D1 is not defined in any of the texts, so the cases after
  // the first add a second kind of damage to the missing block.
  auto record = [](const std::string& style, const std::string& x1, const std::string& x2, const std::string& defX) {
    return "  0\nSECTION\n  2\nENTITIES\n  0\nDIMENSION\n  8\n0\n  2\n*D1\n 10\n" + defX +
           "\n 20\n3.0\n 30\n0.0\n 11\n2.5\n 21\n3.5\n 31\n0.0\n 70\n0\n  3\n" + style + "\n 13\n" + x1 +
           "\n 23\n0.0\n 33\n0.0\n 14\n" + x2 + "\n 24\n0.0\n 34\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  };
  const struct
  {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no block", record("STANDARD", "0.0", "5.0", "5.0")},
      {"a missing style", record("MISSING", "0.0", "5.0", "5.0")},
      {"a zero-length definition", record("STANDARD", "5.0", "5.0", "5.0")},
      {"a NaN point", record("STANDARD", "0.0", "5.0", "nan")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(0, load(c.bytes)) << warnings();
    EXPECT_EQ(1, entityCounts()["AcDbRotatedDimension"]);
    OdDbAuditInfo info;
    // The audit is allowed to change things, so it could erase what it cannot repair. The count
    // after it has to be 1 still, as it was before.
    info.setFixErrors(true);
    EXPECT_NO_THROW(drawing->db()->audit(&info));
    EXPECT_EQ(1, entityCounts()["AcDbRotatedDimension"]);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    OdDbDimensionPtr dimension = OdDbDimension::castFrom(it->objectId().openObject().get());
    ASSERT_FALSE(dimension.isNull());
    // The style's id must open as a real style record. For the style MISSING this means that
    // another one was put in its place, either by the load or by the audit.
    EXPECT_FALSE(OdDbDimStyleTableRecord::castFrom(dimension->dimensionStyle().openObject().get()).isNull());
  }
}

// A text of a style with a big font goes to files older than 2007 in the big font's code page,
// a font code's run in its character set's, and comes back as it was: a letter that both the
// drawing's and the big font's code pages hold included (held in the drawing's code page it
// came back as a double-byte letter's half), and a letter the big font's code page lacks (then
// every letter past ASCII goes as its escape).
TEST_F(DimensionDrawingTest, TextsInTheirFontsCodePagesComeBackFromOlderFiles)
{
  MC_REQUIRE_DATA();
  const std::string input = dxfFileBytes(mc_data_path("dxf/ascii/r2000/example_2000.dxf"));
  ASSERT_FALSE(input.empty());
  const int bigPage = OdCodePageMapper::bigFontCodePageId(OD_T("gbcbig.shx"));
  const OdString letters = wideOf("\xD6\xD0\xCE\xC4", bigPage);
  struct Case
  {
    const char* what;
    bool bigFont;
    OdString text;
    // Filled in when the dimension joins the drawing. Ids belong to one database in memory, while
    // a handle is saved with the file, so the handle finds the same dimension after the reload.
    OdDbHandle handle;
  };
  // A DWG and a DXF file on each side of 2000: 2004 and R14 as DWG, 2000 and R12 as DXF. All are
  // older than 2007, so the texts have to go through a code page.
  for (const auto& save : {std::make_pair(int(kDbSaveDwg), 25), std::make_pair(int(kDbSaveDxf), 23),
                           std::make_pair(int(kDbSaveDwg), 21), std::make_pair(int(kDbSaveDxf), 16)}) {
    SCOPED_TRACE(std::to_string(save.first) + " " + std::to_string(save.second));
    // Every round starts from the source file again, because the round before has left its own
    // reloaded result as the current drawing.
    ASSERT_EQ(0, load(input)) << warnings();
    OdDbDatabase* database = drawing->db();
    const int page = database->getDWGCODEPAGE();
    ASSERT_NE(page, bigPage);
    // A letter of both code pages (two bytes in the big font's), and one the big font's code
    // page lacks.
    OdChar shared = 0, lacking = 0;
    // Looks for the letters instead of naming them, because which ones qualify depends on the
    // drawing's code page. The first match of each kind is kept.
    for (OdChar c = 0xA0; c <= 0x5FF; ++c) {
      OdUInt16 code = 0;
      const bool inBig = OdCodePageMapper::toMultiByteChar(c, OdCodePageId(bigPage), code) == eOk;
      // Worked out before the next conversion, which writes its own result into the same variable.
      // A code above 0xFF takes two bytes.
      const bool doubleByte = inBig && code > 0xFF;
      const bool inOwn = OdCodePageMapper::toMultiByteChar(c, OdCodePageId(page), code) == eOk;
      if (doubleByte && inOwn && !shared) shared = c;
      if (!inBig && !lacking) lacking = c;
    }
    ASSERT_NE(0, int(shared));
    ASSERT_NE(0, int(lacking));
    OdString sharedAlone, withShared = letters, withLacking = letters;
    // The "x" gives the letter a following byte. Were the letter filed as one byte of the
    // drawing's code page, a reader going by the big font's could take the two bytes for one
    // letter.
    sharedAlone += shared;
    sharedAlone += OD_T("x");
    withShared += shared;
    withLacking += lacking;
    OdDbObjectId bigStyle;
    {
      // The style is added in every round, since each load brings a new drawing that does not have
      // it.
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
      style->setName(OD_T("Big"));
      style->setFileName(OD_T("txt"));
      style->setBigFontFileName(OD_T("gbcbig.shx"));
      OdDbTextStyleTablePtr table =
          OdDbTextStyleTable::castFrom(database->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(table.isNull());
      bigStyle = table->add(style.get());
    }
    // In the last text a single letter has no place in the big font's code page, and the two
    // letters before it do. All three must come back, so one letter that does not fit may not
    // spoil those that do.
    Case cases[] = {
        {"big font letters", true, letters + OD_T(" <>"), OdDbHandle()},
        {"a font code's run", false, OdString(OD_T("a{\\fSimSun|c134;")) + letters + OD_T("}b"), OdDbHandle()},
        {"a letter of both code pages", true, sharedAlone, OdDbHandle()},
        {"a letter of both code pages beside the big font's", true, withShared, OdDbHandle()},
        {"a letter the big font lacks", true, withLacking, OdDbHandle()},
    };
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    for (Case& c : cases) {
      OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
      dimension->setDatabaseDefaults(database);
      dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
      dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
      dimension->setDimLinePoint(OdGePoint3d(0, 3, 0));
      if (c.bigFont) dimension->setDimtxsty(bigStyle);
      dimension->setDimensionText(c.text);
      space->appendEntity(dimension.get());
      // Read after the dimension has been appended, because it has no id and no handle before
      // that.
      c.handle = dimension->objectId().getHandle();
    }
    // Closes model space before the save, which has to read it.
    space.release();
    int code = 0;
    const std::string written = saved(save.first, save.second, code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(0, load(written)) << warnings();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Looks the handle up in the reloaded drawing; the database pointer taken at the start of
      // the round belongs to the drawing that was replaced.
      OdDbDimensionPtr back =
          OdDbDimension::castFrom(drawing->db()->idFromHandle(c.handle).openObject().get());
      ASSERT_FALSE(back.isNull());
      const OdString& expected = c.text;
      // Compared as character codes, which a failure shows.
      auto codes = [](const OdString& text) {
        std::string out;
        char one[8];
        for (int i = 0; i < text.getLength(); ++i) {
          // Four hex digits, a space and the closing zero take 6 of the 8 characters, as a
          // character code here has 16 bits.
          std::snprintf(one, sizeof one, "%04X ", unsigned(text[i]));
          out += one;
        }
        return out;
      };
      EXPECT_EQ(codes(expected), codes(back->dimensionText()));
    }
  }
}
}  // namespace

// ---- the dimension as its style's reactor ----------------------------------------------------

namespace
{
// Follows a style's list of reactors through the life of a dimension: made, closed, given another
// style and erased. The changes show up when the dimension closes, which is why the test puts each
// step in a block of its own.
class DimensionStyleReactorTest : public DbModuleTest
{
protected:
  OdDbObjectId addStyle(const char16_t* name)
  {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(OdString(name));
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db.database()->getDimStyleTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(style.get());
  }
  // Opens the style anew for each question and closes it on return, so no pointer stays open
  // across the steps. It also answers false when the style does not open.
  static bool reacts(const OdDbObjectId& style, const OdDbObjectId& dimension)
  {
    OdDbObjectPtr record = style.openObject();
    return !record.isNull() && record->hasPersistentReactor(dimension);
  }
  TestDatabase db{true};
};

TEST_F(DimensionStyleReactorTest, ADimensionFollowsItsStylesReactorListFromItsFirstClose)
{
  const OdDbObjectId first = db.database()->getFirstDimStyleId();
  const OdDbObjectId second = addStyle(u"Second");
  OdDbObjectId id;
  {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setDatabaseDefaults(db.database());
    dimension->setDimensionStyle(first);
    // A scale of 0 is put in so that the first close has something to put right; the value is
    // looked at when the dimension is opened again.
    dimension->setDimscale(0.0);
    id = db.add(dimension.get());
    EXPECT_FALSE(reacts(first, id));  // not before its first close
  }
  EXPECT_TRUE(reacts(first, id));
  {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::castFrom(id.openObject(OdDbObject::kForWrite).get());
    EXPECT_EQ(1.0, dimension->dimscale());  // a zero scale became 1 at the close
    // The change of style alone moves nothing yet. At the close the dimension leaves the first
    // style's list and joins the second's, so that it is never left on both.
    dimension->setDimensionStyle(second);
  }
  EXPECT_FALSE(reacts(first, id));
  EXPECT_TRUE(reacts(second, id));
  {
    OdDbObjectPtr dimension = id.openObject(OdDbObject::kForWrite);
    // Erasing takes the dimension off the style's list, so the style does not go on notifying an
    // object that is gone.
    ASSERT_EQ(eOk, dimension->erase());
  }
  EXPECT_FALSE(reacts(second, id));
}
}  // namespace

// ---- properties kept in extended data of their own --------------------------------------------

namespace
{
TEST_F(DimensionRoundTripTest, InspectionTurnedOnGetsARoundFrameAndOnlyTheValue1CountsAsOn)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  EXPECT_FALSE(dimension->isInspection());
  EXPECT_EQ(0, dimension->inspectionFrameFlags());
  // Turning inspection on for a dimension without a frame files two pairs: marker 393 with 1 for
  // the switch and 394 with 1 for the round frame.
  dimension->setInspection(true);
  EXPECT_EQ("1070:393 1070:1 1070:394 1070:1", xdata(dimension.get(), u"ACAD_DSTYLE_DIMINSPECT"));
  EXPECT_TRUE(dimension->isInspection());
  EXPECT_EQ(1, dimension->inspectionFrameFlags());
  // The value equals the marker of the switch. Because the data is read in pairs of marker and
  // value, the number in a value's place is not mistaken for the start of another pair, and the
  // label and rate added next still find their own places.
  dimension->setInspectionFrameFlags(393);  // a value that looks like a marker is never taken for one
  dimension->setInspectionLabel(OdString(OD_T("A")));
  dimension->setInspectionRate(OdString(OD_T("100%")));
  EXPECT_EQ(393, dimension->inspectionFrameFlags());
  EXPECT_EQ(OdString(OD_T("A")), dimension->inspectionLabel());
  EXPECT_EQ(OdString(OD_T("100%")), dimension->inspectionRate());
  // Writes a 2 straight into the data, past setInspection(), to show how the reader takes a switch
  // value that is neither 0 nor 1.
  odDimStoreXDataValue(dimension.get(), OD_T("ACAD_DSTYLE_DIMINSPECT"), 393, odResBufInt16(1070, 2));
  EXPECT_FALSE(dimension->isInspection());
}

TEST_F(DimensionRoundTripTest, JogSymbolAndExtensionArcsKeepTheirMarkers)
{
  OdDbRotatedDimensionPtr dimension = newDimension();
  const OdGePoint3d p(2, 3, 0);
  // Switched off, the symbol files its flag alone (387 with 0), and the position that was passed
  // in is left out.
  odDimSetJogSymbolOn(dimension.get(), false, p);
  EXPECT_EQ("1070:387 1070:0", xdata(dimension.get(), u"ACAD_DSTYLE_DIMJAG_POSITION"));
  odDimSetJogSymbolOn(dimension.get(), true, p);
  EXPECT_TRUE(odDimJogSymbolOn(dimension.get()));
  EXPECT_EQ(p, odDimJogSymbolPosition(dimension.get()));
  // A position given along with the switch does not count as placed by the user; setting the
  // position by its own call does, as the second dimension shows.
  EXPECT_FALSE(odDimJogPositionUserSet(dimension.get()));
  OdDbRotatedDimensionPtr placed = newDimension();
  odDimSetJogPositionUserSet(placed.get(), true);  // no flags yet: nothing made
  EXPECT_EQ("none", xdata(placed.get(), u"ACAD_DSTYLE_DIMJAG_POSITION"));
  // Setting a position on a dimension without any data makes the data, turns the symbol on and
  // marks the position as the user's, all in one step.
  odDimSetJogSymbolPosition(placed.get(), p);
  EXPECT_TRUE(odDimJogPositionUserSet(placed.get()));
  EXPECT_TRUE(odDimJogSymbolOn(placed.get()));
  // Setting one angle also turns the extension arc on: 387 with 1 stands before the angle's pair,
  // 388 with 0.5. The other angle has no pair and reads as 0.
  odDimSetRadialExtArcStartAngle(placed.get(), 0.5);
  EXPECT_EQ("1070:387 1070:1 1070:388 1040:0.500000", xdata(placed.get(), u"ACAD_DSTYLE_DIMRADIAL_EXTENSION"));
  EXPECT_TRUE(odDimRadialExtArcOn(placed.get()));
  EXPECT_EQ(0.0, odDimRadialExtArcEndAngle(placed.get()));
  odDimSetAngularExtArcOn(placed.get(), true);
  EXPECT_TRUE(odDimAngularExtArcOn(placed.get()));
  odDimSetJogSymbolHeight(placed.get(), 2.5);
  EXPECT_EQ(2.5, odDimJogSymbolHeight(placed.get()));
}
}  // namespace

namespace
{
TEST_F(DimensionRoundTripTest, LargeRadialJogAngleIsItsVariableAndItsExtensionLivesInExtendedData)
{
  OdDbRadialDimensionLargePtr dimension = OdDbRadialDimensionLarge::createObject();
  dimension->setDatabaseDefaults(db.database());
  db.add(dimension.get());
  // The default is a quarter of pi, 45 degrees in radians.
  EXPECT_DOUBLE_EQ(0.7853981633974483, dimension->jogAngle());
  dimension->setJogAngle(1.0);
  // The jog angle has no storage of its own: setting it changes the dimension variable DIMJOGANG,
  // so both names always give one value.
  EXPECT_EQ(1.0, dimension->dimjogang());
  EXPECT_FALSE(dimension->hasRadialExtension());
  // Setting the second extension alone is enough to make hasRadialExtension() true. The first one
  // is then missing from the data and reads as 0.
  dimension->setRadialExtension2(0.75);
  EXPECT_TRUE(dimension->hasRadialExtension());
  EXPECT_EQ(0.75, dimension->radialExtension2());
  EXPECT_EQ(0.0, dimension->radialExtension1());
}
}  // namespace

namespace
{
TEST_F(DimensionRoundTripTest, KindsReachTheirPropertiesInExtendedData)
{
  // This dimension and most of those below are never added to a drawing, which shows that the
  // properties work on the object's own extended data without a database.
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setXLine2Point(OdGePoint3d(8, 0, 0));
  EXPECT_EQ(1.5, aligned->jogSymbolHeight());  // no height, no style
  aligned->setJogSymbolOn(true);
  EXPECT_TRUE(aligned->isJogSymbolOn());
  // Turning the symbol on without a position puts it at a quarter of the way between the
  // definition points: from (0, 0, 0) to (8, 0, 0) that is x = 2.
  EXPECT_EQ(OdGePoint3d(2, 0, 0), aligned->jogSymbolPosition());
  aligned->setJogSymbolHeight(2.0);
  EXPECT_EQ(2.0, aligned->jogSymbolHeight());

  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  rotated->setXLine1Point(OdGePoint3d(0, 4, 0));
  rotated->setXLine2Point(OdGePoint3d(4, 4, 0));
  EXPECT_EQ(1.5, rotated->effectiveJogAngle());
  EXPECT_FALSE(rotated->isJogPositionSet());
  // Resetting computes the quarter point and files it as a set position. From (0, 4, 0) to (4, 4,
  // 0) it is (1, 4, 0), so the start point's y is taken into account and not just the length.
  rotated->resetJogPoint();
  EXPECT_TRUE(rotated->isJogPositionSet());
  EXPECT_EQ(OdGePoint3d(1, 4, 0), rotated->jogPosition());
  rotated->setJogAngle(0.75);
  EXPECT_EQ(0.75, rotated->effectiveJogAngle());
  // Off and on again keeps the position; a dimension without one gets the quarter point.
  rotated->setJogSymbolOn(false);
  EXPECT_FALSE(rotated->isJogSymbolOn());
  rotated->setJogSymbolOn(true);
  EXPECT_TRUE(rotated->isJogSymbolOn());
  EXPECT_EQ(OdGePoint3d(1, 4, 0), rotated->jogPosition());
  OdDbRotatedDimensionPtr fresh = OdDbRotatedDimension::createObject();
  fresh->setXLine2Point(OdGePoint3d(8, 0, 0));
  fresh->setJogSymbolOn(true);
  EXPECT_EQ(OdGePoint3d(2, 0, 0), fresh->jogPosition());
  // In a drawing, a dimension without a height of its own takes its style's.
  OdDbRotatedDimensionPtr styled = newDimension();
  // The same number as for the dimension outside a drawing, but reached through the style that
  // newDimension() gives it.
  EXPECT_EQ(1.5, styled->effectiveJogAngle());

  OdDb2LineAngularDimensionPtr angular = OdDb2LineAngularDimension::createObject();
  EXPECT_FALSE(angular->isExtensionArcOn());
  angular->setExtensionArcOn(true);
  EXPECT_TRUE(angular->isExtensionArcOn());
  // The two kinds of angular dimension have to be tried separately, since each class has its own
  // methods for the arc.
  OdDb3PointAngularDimensionPtr threePoint = OdDb3PointAngularDimension::createObject();
  threePoint->setExtensionArcOn(true);
  EXPECT_TRUE(threePoint->isExtensionArcOn());

  OdDbDiametricDimensionPtr diametric = OdDbDiametricDimension::createObject();
  // As with the radial functions above, one angle turns the arc on and the missing one reads as 0,
  // here by way of the end angle.
  diametric->setExtensionArcEndAngle(1.25);
  EXPECT_TRUE(diametric->isExtensionArcOn());
  EXPECT_EQ(1.25, diametric->extensionArcEndAngle());
  EXPECT_EQ(0.0, diametric->extensionArcStartAngle());
  OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
  radial->setExtensionArcStartAngle(0.5);
  EXPECT_EQ(0.5, radial->extensionArcStartAngle());
}
}  // namespace
