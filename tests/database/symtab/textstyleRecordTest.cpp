// Text style records: flags split between the style and the record byte, the TrueType
// description in the "ACAD" extended data, normalising setters, filing and audit.
#include <gtest/gtest.h>
#include <cmath>
#include "database/filing/OdDbDwgFiler.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecordImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbStub.h"
#include "graphics/gi/OdGiTextStyleTraits.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/support/TestMath.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace textstyleRecordTestFile {

namespace
{

// Reaches the implementation behind the record, so that tests can set or read fields such as
// m_flags and m_style without passing through the setters. The cast is unchecked, so the record
// has to be a text style and must not be null.
OdDbTextStyleTableRecordImpl* implOf(const OdDbTextStyleTableRecordPtr& record)
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
}

// The arguments after the typeface are bold, italic, character set and family, in the order in
// which font() hands them back. Bold is on and italic off, so a mix-up of the two would show in
// the tests that use this style.
OdDbTextStyleTableRecordPtr trueTypeStyle()
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Notes"));
  style->setFont(OD_T("Arial"), true, false, 0xA1, 0x22);
  return style;
}

// Filing that writes the record's class name needs the registered classes.
class TextStyleModuleTest : public SymtabDrawingTest
{
};
}  // namespace

TEST(TextStyleRecord, NewRecordHoldsTheGraphicsDefaults)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  EXPECT_DOUBLE_EQ(0.2, style->textSize());
  EXPECT_DOUBLE_EQ(1.0, style->xScale());
  EXPECT_DOUBLE_EQ(0.0, style->obliquingAngle());
  // The last height is held apart from the text size. Both start at 0.2 here, but the defaults set
  // below give them different values.
  EXPECT_DOUBLE_EQ(0.2, style->lastHeight());
  EXPECT_FALSE(style->isShapeFile() || style->isVertical() || style->isBackwards() || style->isUpsideDown());
  setTextStyleDefaults(style.get(), true);
  EXPECT_DOUBLE_EQ(0.0, style->textSize());
  EXPECT_DOUBLE_EQ(2.5, style->lastHeight());
  // The record still holds 2.5 from the call before, so 0.2 shows that this call overwrites the
  // last height rather than filling in only what is unset.
  setTextStyleDefaults(style.get(), false);
  EXPECT_DOUBLE_EQ(0.2, style->lastHeight());
}

// The flags value has two homes: the shape-file and vertical bits go to the style, the others to
// the record's own m_flags. flags() joins them again, so neither part alone gives the value that
// was set.
TEST(TextStyleRecord, FlagsSplitBetweenStyleAndRecordByte)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  OdDbTextStyleTableRecordImpl* impl = implOf(style);
  // 5 is 1 | 4, shape file and vertical. Both bits belong to the style, so m_flags stays 0 while
  // flags() still answers 5.
  impl->setFlags(5);
  EXPECT_TRUE(style->isShapeFile());
  EXPECT_TRUE(style->isVertical());
  EXPECT_EQ(5, impl->flags());
  EXPECT_EQ(0, impl->m_flags);
  // Bit 1 is missing now, so setFlags has to clear the earlier shape-file state and not merely add
  // bits. 0x10 goes to m_flags, 0x4 to the style, and flags() gives 0x14.
  impl->setFlags(0x10 | 0x4);
  EXPECT_FALSE(style->isShapeFile());
  EXPECT_EQ(0x10, impl->m_flags);
  EXPECT_EQ(0x14, impl->flags());
}

// Being a shape file switches off both the filed name and the name check, and both come back when
// the flag is cleared.
TEST(TextStyleRecord, ShapeFilesHaveNoNameToCheckOrFile)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Shapes"));
  EXPECT_EQ(OdString(OD_T("Shapes")), implOf(style)->nameForFiling());
  style->setIsShapeFile(true);
  EXPECT_TRUE(implOf(style)->nameForFiling().isEmpty());
  // A name with angle brackets passes here only because the record is a shape file. The same call
  // throws once the flag is off.
  EXPECT_NO_THROW(implOf(style)->validateName(OD_T("bad<name>")));
  style->setIsShapeFile(false);
  EXPECT_THROW(implOf(style)->validateName(OD_T("bad<name>")), OdError);
}

TEST(TextStyleRecord, SettersNormaliseWidthAndObliquing)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  struct Case { double in, width; };
  // A width that is zero or negative is replaced by 1.0 and not by its absolute value: -2.0 gives
  // 1.0, while 0.75 is kept.
  for (Case c : {Case{-2.0, 1.0}, Case{0.0, 1.0}, Case{0.75, 0.75}}) {
    style->setXScale(c.in);
    EXPECT_DOUBLE_EQ(c.width, style->xScale()) << c.in;
  }
  struct Angle { double degrees, expected; };
  // Angles are brought into one turn first: -10 becomes 350 and 375 becomes 15. The limits 85 and
  // 275 are themselves kept, while 90, which lies between them, falls back to 0.
  for (Angle a : {Angle{15, 15}, Angle{-10, 350}, Angle{90, 0}, Angle{275, 275}, Angle{85, 85}, Angle{375, 15}}) {
    style->setObliquingAngle(a.degrees * kPi / 180.0);
    EXPECT_NEAR(a.expected * kPi / 180.0, style->obliquingAngle(), 1e-12) << a.degrees;
  }
}

TEST(TextStyleRecord, TrueTypeDescriptionLivesInAcadExtendedData)
{
  OdDbTextStyleTableRecordPtr style = trueTypeStyle();
  OdString face;
  // The starting values are the opposite of what is expected, so the checks fail if font() leaves
  // its output arguments alone.
  bool bold = false, italic = true;
  int charset = 0, family = 0;
  style->font(face, bold, italic, charset, family);
  EXPECT_EQ(OdString(OD_T("Arial")), face);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(0xA1, charset);
  EXPECT_EQ(0x22, family);
  OdResBufPtr acad = style->xData(OD_T("ACAD"));
  ASSERT_FALSE(acad.isNull());
  // The typeface and the flags follow the head of the chain, so the checks begin at next(): first
  // the string in group 1000, then the packed integer in group 1071.
  ASSERT_FALSE(acad->next().isNull());
  EXPECT_EQ(1000, acad->next()->restype());
  EXPECT_EQ(OdString(OD_T("Arial")), acad->next()->getString());
  EXPECT_EQ(1071, acad->next()->next()->restype());
  // One integer packs the description: the family 0x22 is in the low byte, the character set 0xA1
  // is shifted up by eight bits to 0xA100, and 0x2000000 is the bold bit. No further bit is set
  // because italic is off.
  EXPECT_EQ(OdInt32(0x2000000 | 0xA100 | 0x22), acad->next()->next()->getInt32());

  // A typeface with flags 0 still keeps the data; a font file name removes it.
  style->setFont(OD_T("Arial"), false, false, 0, 0);
  EXPECT_FALSE(style->xData(OD_T("ACAD")).isNull());
  style->setFileName(OD_T("txt"));
  EXPECT_TRUE(style->xData(OD_T("ACAD")).isNull());
  // face still holds "Arial" from the first call, so the empty string proves that font() clears it
  // when the style has no typeface.
  style->font(face, bold, italic, charset, family);
  EXPECT_TRUE(face.isEmpty());
  EXPECT_EQ(OdString(OD_T("txt.shx")), implOf(style)->fontDependencyName());
}

// Only a known font extension counts as one. "romans.shx" and "big.fnt" stay as they are, but the
// ".b" of "a.b" is taken as part of the name and gives "a.b.shx". An empty name stays empty
// instead of turning into a bare ".shx".
TEST(TextStyleRecord, DependencyNamesGetShxUnlessTheyHaveAnExtension)
{
  struct Case { const char16_t* in; const char16_t* out; };
  for (Case c : {Case{u"txt", u"txt.shx"}, Case{u"romans.shx", u"romans.shx"}, Case{u"", u""},
                 Case{u"a.b", u"a.b.shx"}, Case{u"big.fnt", u"big.fnt"}}) {
    EXPECT_EQ(OdString(c.out), odDbShxDependencyName(c.in));
  }
}

// The two filer kinds bring the TrueType description back by different routes, yet the record read
// must end up the same. A field added to only one of the routes would be lost in the other.
TEST(TextStyleRecord, DwgCopyFilerCarriesTheDescriptionTheFileFilerTakesItFromExtendedData)
{
  for (OdDbFiler::FilerType kind : {OdDbFiler::kCopyFiler, OdDbFiler::kFileFiler}) {
    SCOPED_TRACE(int(kind));
    OdDbTextStyleTableRecordPtr style = trueTypeStyle();
    style->setTextSize(2.5);
    style->setXScale(0.8);
    style->setObliquingAngle(0.2);
    style->setIsBackwards(true);
    style->setLastHeight(3.0);
    style->setBigFontFileName(OD_T("bigfont.shx"));
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(kind, 25);
    style->writeDwgFields(filer.get());
    filer->rewind();
    OdDbTextStyleTableRecordPtr back = OdDbTextStyleTableRecord::createObject();
    // The extended data has to be in place before readDwgFields, which takes typeface and flags
    // from it under a file filer. The copy filer gets no such help here, so its description must
    // come from the filed fields.
    if (kind == OdDbFiler::kFileFiler) back->setXData(style->xData(OD_T("ACAD")).get());
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_DOUBLE_EQ(2.5, back->textSize());
    EXPECT_DOUBLE_EQ(0.8, back->xScale());
    EXPECT_DOUBLE_EQ(0.2, back->obliquingAngle());
    EXPECT_TRUE(back->isBackwards());
    EXPECT_FALSE(back->isUpsideDown());
    EXPECT_DOUBLE_EQ(3.0, back->lastHeight());
    EXPECT_EQ(OdString(OD_T("bigfont.shx")), back->bigFontFileName());
    EXPECT_EQ(implOf(style)->m_style.m_trueTypeFlags, implOf(back)->m_style.m_trueTypeFlags);
    EXPECT_EQ(OdString(OD_T("Arial")), implOf(back)->m_style.m_typeface);
  }
}

TEST(TextStyleRecord, DwgReadNormalisesAWidthFactor)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  // The value is put straight into the field because setXScale would already turn -2.0 into 1.0
  // and leave the filing nothing to normalise.
  implOf(style)->m_style.m_xScale = -2.0;
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  style->writeDwgFields(filer.get());
  filer->rewind();
  OdDbTextStyleTableRecordPtr back = OdDbTextStyleTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_DOUBLE_EQ(1.0, back->xScale());
}

TEST_F(TextStyleModuleTest, DxfGroupsCarryTheStyle)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Standard"));
  style->setFileName(OD_T("romans.shx"));
  style->setObliquingAngle(30.0 * kPi / 180.0);
  style->setIsUpsideDown(true);
  style->setTextSize(1.25);
  // The first pass goes through ASCII and the second through binary DXF, with the same checks for
  // both.
  for (int binary = 0; binary < 2; ++binary) {
    TestFiling out = binary ? inDrawing(makeBinaryFiling(23)) : inDrawing(makeAsciiFiling(23));
    style->writeDxfFields(out.filer.get());
    // A group 0 closes the record's data. Reading fields runs up to the next group 0, so the text
    // needs one after the last field.
    out.filer->writeString(0, OD_T("ENDTAB"));
    TestFiling in = binary ? inDrawing(binaryReading(out.bytes(), 23)) : inDrawing(asciiReading(out.bytes(), 23));
    OdDbTextStyleTableRecordPtr back = OdDbTextStyleTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(OdString(OD_T("romans.shx")), back->fileName());
    // DXF files angles in degrees, so the value is converted twice on its way and is compared with
    // a tolerance. The text size needs no conversion.
    EXPECT_NEAR(30.0 * kPi / 180.0, back->obliquingAngle(), 1e-9);
    EXPECT_TRUE(back->isUpsideDown());
    EXPECT_FALSE(back->isBackwards());
    EXPECT_DOUBLE_EQ(1.25, back->textSize());
  }
}

// The R12 pair of methods files the name along with the style's values and works without the
// subclass markers of later releases.
TEST_F(TextStyleModuleTest, R12DxfReadsTheSameGroups)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Old"));
  style->setIsVertical(true);
  style->setLastHeight(0.5);
  style->setXScale(2.0);
  TestFiling out = inDrawing(makeAsciiFiling(16));
  style->writeDxfFieldsR12(out.filer.get());
  out.filer->writeString(0, OD_T("ENDTAB"));
  const std::string text = withoutCr(out.bytes());
  // No group 100 may appear in R12 text. The search would also hit a value that ends in 100, so
  // the values chosen above must avoid that. Carriage returns are stripped first so that the
  // pattern matches whatever the line ends are.
  EXPECT_EQ(std::string::npos, text.find("100\n"));
  TestFiling in = inDrawing(asciiReading(out.bytes(), 16));
  OdDbTextStyleTableRecordPtr back = OdDbTextStyleTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_TRUE(back->isVertical());
  EXPECT_DOUBLE_EQ(0.5, back->lastHeight());
  EXPECT_DOUBLE_EQ(2.0, back->xScale());
  EXPECT_EQ(OdString(OD_T("Old")), back->getName());
}

TEST_F(TextStyleModuleTest, AuditRepairsHeightWidthAndSize)
{
  const AuditRun audit = auditRun(true);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Broken"));
  OdDbTextStyleTableRecordImpl* impl = implOf(style);
  // The broken values go directly into the fields, so that no setter can correct them before the
  // audit sees them.
  impl->m_lastHeight = 0.0;
  impl->m_style.m_xScale = 200.0;
  impl->m_style.m_textSize = -1.0;
  add(style.get());
  style->audit(audit.info());
  EXPECT_EQ(3, audit.found());
  EXPECT_EQ(3, audit.fixed());
  EXPECT_DOUBLE_EQ(0.2, style->lastHeight());
  EXPECT_DOUBLE_EQ(1.0, style->xScale());
  EXPECT_DOUBLE_EQ(0.0, style->textSize());
  // The messages come in the order in which the audit checks: last height, width factor, text
  // size. Each gives the value found, the valid range and the replacement, so a change of order or
  // wording fails here.
  ASSERT_EQ(3u, audit.printed().size());
  EXPECT_EQ("Last height 0 | Not >0 | Set to 0.2", audit.printed()[0]);
  EXPECT_EQ("Scale factor 200 not in range | Not 0.01..100 | Set to 1", audit.printed()[1]);
  EXPECT_EQ("Text size -1 not in range | Not >=0 | Set to 0", audit.printed()[2]);
  // A sound style is left alone.
  audit.clearPrinted();
  // This pass meets the repaired values 0.2, 1 and 0. A text size of 0 is valid, while a last
  // height of 0 was not.
  style->audit(audit.info());
  EXPECT_TRUE(audit.printed().empty());
}

namespace
{
// The text style traits class registered for the test when the kit has not registered it.
class TextStyleTraitsTest : public TextStyleModuleTest
{
protected:
  void SetUp() override
  {
    TextStyleModuleTest::SetUp();
    // desc() is null while the class is unregistered. The answer is kept before rxInit changes it,
    // because TearDown has to know who did the registering.
    m_registered = !OdGiTextStyleTraits::desc();
    if (m_registered) OdGiTextStyleTraits::rxInit();
  }
  void TearDown() override
  {
    // Only a registration made by SetUp is undone, and before the base class takes down what it
    // set up.
    if (m_registered) OdGiTextStyleTraits::rxUninit();
    TextStyleModuleTest::TearDown();
  }
  // A style of the drawing with every value away from its default.
  OdDbTextStyleTableRecordPtr notes()
  {
    OdDbTextStyleTableRecordPtr style = trueTypeStyle();
    // The style joins the drawing before its values are set: odDbGetGiTextStyle finds it by object
    // id, and the code page expected later is the drawing's.
    add(style.get());
    style->setBigFontFileName(OD_T("bigfont.shx"));
    style->setTextSize(2.5);
    style->setXScale(0.8);
    style->setObliquingAngle(10.0 * kPi / 180.0);
    style->setIsBackwards(true);
    style->setIsVertical(true);
    return style;
  }
  // The graphics style holds the record's values.
  void expectNotes(const OdGiTextStyle& gi) const
  {
    EXPECT_EQ(OdString(OD_T("Arial")), gi.typeface());
    EXPECT_TRUE(gi.ttfDescriptor().isBold());
    EXPECT_EQ(0xA1, gi.ttfDescriptor().characterSet());
    EXPECT_EQ(OdString(OD_T("bigfont.shx")), gi.bigFontFileName());
    EXPECT_EQ(2.5, gi.textSize());
    EXPECT_EQ(0.8, gi.xScale());
    // The angle has passed through the setter's normalisation, hence the tolerance. The sizes
    // above are plain copies and are compared exactly.
    EXPECT_NEAR(10.0 * kPi / 180.0, gi.obliquingAngle(), 1e-12);
    EXPECT_TRUE(gi.isBackward());
    EXPECT_TRUE(gi.isVertical());
    // Upside-down is the one direction flag that notes() leaves off, so mixing it up with backward
    // or vertical would show here.
    EXPECT_FALSE(gi.isUpsideDown());
    // The record has no code page of its own, so the graphics style gets the one of the drawing.
    EXPECT_EQ(OdInt32(db->getDWGCODEPAGE()), gi.codePage());
  }

private:
  // True when SetUp registered the traits class itself, which obliges TearDown to unregister it.
  bool m_registered = false;
};
}  // namespace

TEST_F(TextStyleTraitsTest, TextStyleTraitsReceiveTheGraphicsStyle)
{
  OdDbTextStyleTableRecordPtr style = notes();
  OdStaticRxObject<OdGiTextStyleTraitsData> traits;
  EXPECT_EQ(0u, style->setAttributes(&traits));
  expectNotes(traits.style());
  // Other traits receive nothing; the answer stays 0.
  OdStaticRxObject<OdGiDrawableTraits> plain;
  EXPECT_EQ(0u, style->setAttributes(&plain));
  // Null traits are accepted as well and give the same answer as traits of another class.
  EXPECT_EQ(0u, style->setAttributes(nullptr));
}

TEST_F(TextStyleTraitsTest, GetGiTextStyleCopiesTheRecordWithItsName)
{
  OdDbTextStyleTableRecordPtr style = notes();
  OdGiTextStyle gi;
  odDbGetGiTextStyle(style->objectId(), gi);
  expectNotes(gi);
  EXPECT_EQ(OdString(OD_T("Notes")), gi.styleName());
  // An erased style still answers (its id's erased mark set directly: without undo an
  // erase lets the object go).
  const OdDbObjectId id = style->objectId();
  id.stub()->setFlags(kOdDbStubErased, true);
  OdGiTextStyle erased;
  odDbGetGiTextStyle(id, erased);
  EXPECT_EQ(OdString(OD_T("Notes")), erased.styleName());
  // The mark is taken off again so that the record is left as add() placed it when the fixture
  // shuts down.
  id.stub()->setFlags(kOdDbStubErased, false);
  // An id of another class, or none, leaves the style as it was.
  OdDbObjectId table = add(OdDbXrecord::createObject().get());
  // table holds the id of an Xrecord. The loop's id hides the outer one, so the style from above
  // is not asked again.
  for (const OdDbObjectId& id : {table, OdDbObjectId()}) {
    OdGiTextStyle untouched;
    // 7.0 is not the size of a new style, so a call that reset the style instead of leaving it
    // alone would be noticed.
    untouched.setTextSize(7.0);
    odDbGetGiTextStyle(id, untouched);
    EXPECT_EQ(7.0, untouched.textSize());
    EXPECT_TRUE(untouched.styleName().isEmpty());
  }
}

}  // namespace textstyleRecordTestFile
}  // namespace
