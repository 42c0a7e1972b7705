// Arc-aligned text: its properties and font settings, the associated arc, transformation, the
// replacement for older files, DWG and DXF filing, the drawing on the circle and explode.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbArcAlignedText.h"
#include "database/entities/OdDbArcAlignedTextImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/BoxFontDrawingTest.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{
using Impl = OdDbArcAlignedTextImpl;

// A drawn text primitive.
struct Drawn
{
  std::string text;
  OdGePoint3d position;
  OdGeVector3d direction;
  double size;
};

class TextRecorder : public RecordingWorldDraw
{
public:
  std::vector<Drawn> texts;
  int polylines = 0;
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool, const OdGiTextStyle* style) override
  {
    const OdString s(msg, length);
    texts.push_back({textOf(s), p, direction, style ? style->textSize() : -1.0});
  }
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker) override { ++polylines; }
};

// The angle of a plane point about the origin, in (-pi, pi].
double angleOf(const OdGePoint3d& p) { return std::atan2(p.y, p.x); }

class ArcTextTest : public BoxFontDrawingTest
{
protected:
  // A text of height 1 on a circle of radius 10 about the origin, from 0 to 90 degrees.
  OdDbArcAlignedTextPtr arcText(const OdChar* string)
  {
    OdDbArcAlignedTextPtr made = OdDbArcAlignedText::createObject();
    add(made.get());
    made->setTextString(string);
    made->setRadius(10.0);
    made->setStartAngle(0.0);
    made->setEndAngle(kPi / 2);
    made->setTextSize(1.0);
    return made;
  }
  static Impl* impl(OdDbArcAlignedText* t) { return static_cast<Impl*>(OdDbObjectImpl::getImpl(t)); }
  static std::vector<Drawn> draw(const OdDbArcAlignedText* t)
  {
    OdStaticRxObject<TextRecorder> recorder;
    EXPECT_TRUE(t->subWorldDraw(&recorder));
    return recorder.texts;
  }
  std::string dxfOf(const OdDbArcAlignedText* t)
  {
    TestFiling out = makeAsciiFiling(29);
    t->writeDxfFields(out.filer.get());
    return out.bytes();
  }
  OdResult readDxf(OdDbArcAlignedText* t, const std::string& bytes)
  {
    TestFiling end = makeAsciiFiling(29);
    end.filer->writeString(0, OD_T("ENDSEC"));
    TestFiling in = inDrawing(asciiReading(bytes + end.bytes(), 29));
    return t->readDxfFields(in.filer.get());
  }
};
}  // namespace

// ---- properties ----------------------------------------------------------------------------

namespace
{
TEST_F(ArcTextTest, FontSettersKeepTheirOwnRules)
{
  OdDbArcAlignedTextPtr t = arcText(OD_T("abc"));
  t->setFileName(OD_T("romans.shx"));
  t->setBigFontFileName(OD_T("big.shx"));
  EXPECT_TRUE(t->isShxFont());
  EXPECT_EQ(OdString(OD_T("romans.shx")), t->fileName());
  // A TrueType font clears the SHX flag and both file names.
  t->setFont(OD_T("Arial"), true, false, 0, 34);
  EXPECT_FALSE(t->isShxFont());
  EXPECT_TRUE(t->bigFontFileName().isEmpty());
  OdString typeface;
  bool bold = false, italic = true;
  int charset = -1, pitch = -1;
  t->font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(OdString(OD_T("Arial")), typeface);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(34, pitch);
  t->setWidthFactor(-2.0);
  EXPECT_EQ(1.0, t->widthFactor());
  t->setReversedCharOrder(true);
  EXPECT_EQ(1, impl(t.get())->m_reversedCharOrder);
  // The style copies its record's font and keeps the text height.
  t->setTextSize(3.0);
  t->setTextStyle(db->getFirstTextStyleId());
  EXPECT_EQ(3.0, t->textSize());
  EXPECT_EQ(db->getFirstTextStyleId(), t->textStyle());
  OdDbArcAlignedTextPtr loose = OdDbArcAlignedText::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setTextStyle(OdString(OD_T("Standard"))); }));
}

// ---- the associated arc --------------------------------------------------------------------

TEST_F(ArcTextTest, TheAssociatedArcLeadsTheTextUntilItIsErased)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(1, 2, 0));
  arc->setRadius(5.0);
  arc->setStartAngle(0.5);
  arc->setEndAngle(2.0);
  const OdDbObjectId arcId = add(arc.get());
  arc.release();
  OdDbArcAlignedTextPtr t = arcText(OD_T("abc"));
  const OdDbObjectId textId = t->objectId();
  t->setArcId(arcId);
  EXPECT_EQ(OdGePoint3d(1, 2, 0), t->center());
  EXPECT_EQ(5.0, t->radius());
  EXPECT_EQ(0.5, t->startAngle());
  EXPECT_EQ(2.0, t->endAngle());
  t->setArcId(arcId);  // the same arc: nothing changes
  t.release();
  {
    OdDbArcPtr opened = OdDbArc::castFrom(arcId.openObject().get());
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(1u, opened->getPersistentReactors().size());
  }
  {
    OdDbArcPtr opened = OdDbArc::castFrom(arcId.openObject(OdDbObject::kForWrite).get());
    opened->setRadius(7.0);
    opened->setCenter(OdGePoint3d(3, 3, 0));
  }
  t = OdDbArcAlignedText::castFrom(textId.openObject().get());
  EXPECT_EQ(7.0, t->radius());
  EXPECT_EQ(OdGePoint3d(3, 3, 0), t->center());
  t.release();
  {
    OdDbObjectPtr opened = arcId.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, opened->erase());
  }
  t = OdDbArcAlignedText::castFrom(textId.openObject().get());
  EXPECT_TRUE(t->arcId().isNull());
  EXPECT_EQ(7.0, t->radius());
  t.release();
  // Only an arc can lead.
  t = OdDbArcAlignedText::castFrom(textId.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { t->setArcId(db->getLayerZeroId()); }));
}

// ---- transformation and older files --------------------------------------------------------

TEST_F(ArcTextTest, OnlyUniformRightAngledTransformsApply)
{
  OdDbArcAlignedTextPtr t = arcText(OD_T("abc"));
  t->setCenter(OdGePoint3d(1, 0, 0));
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, t->transformBy(OdGeMatrix3d::scaling(1, 2, 1)));
  EXPECT_EQ(10.0, t->radius());
  OdGeMatrix3d m = OdGeMatrix3d::scaling(2.0);
  m.preMultBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis));
  ASSERT_EQ(eOk, t->transformBy(m));
  EXPECT_NEAR(20.0, t->radius(), 1e-12);
  EXPECT_TRUE(t->center().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(t->normal().isEqualTo(OdGeVector3d(0, -1, 0)));
}

TEST_F(ArcTextTest, ReleasesBeforeR2000GetABlockOfItsParts)
{
  // One older release only: the block table does not number a second "*X" of a drawing yet.
  for (int version : {21, 23}) {
    SCOPED_TRACE(version);
    OdDbArcAlignedTextPtr t = OdDbArcAlignedText::createObject();
    t->setTextString(OD_T("abcde"));
    t->setRadius(10.0);
    t->setEndAngle(kPi / 2);
    t->setTextSize(1.0);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    const OdDbObjectId id = model->appendEntity(t.get());
    model.release();
    impl(t.get())->prepareForSave(t.get(), 0, version);
    t.release();
    OdDbObjectPtr now = id.openObject();
    ASSERT_FALSE(now.isNull());
    if (version <= 21) EXPECT_FALSE(OdDbBlockReference::castFrom(now.get()).isNull());
    else EXPECT_FALSE(OdDbArcAlignedText::castFrom(now.get()).isNull());
  }
}

// ---- filing --------------------------------------------------------------------------------

namespace
{
// A memory filer that writes one 32-bit value as another.
class SwappingFiler : public OdDbDwgMemoryFiler
{
public:
  OdInt32 m_from = 0, m_to = 0;
  void writeInt32(OdInt32 value) override { OdDbDwgMemoryFiler::writeInt32(value == m_from ? m_to : value); }
};
}  // namespace

TEST_F(ArcTextTest, DwgKeepsSizesToSevenDigitsAndRefusesAColourPastTheTable)
{
  OdDbArcAlignedTextPtr t = arcText(OD_T("abc"));
  t->setTextSize(1.23456789);
  t->setCharSpacing(0.1);
  OdCmColor green;
  green.setColorIndex(3);
  t->setTextColor(green);
  {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setDatabase(db);
    filer.setVersion(23);
    t->writeDwgFields(&filer);
    filer.rewind();
    OdDbArcAlignedTextPtr back = arcText(OD_T(""));
    ASSERT_EQ(eOk, back->readDwgFields(&filer));
    EXPECT_EQ(1.234568, back->textSize());
    EXPECT_EQ(0.1, back->charSpacing());
    EXPECT_EQ(OdString(OD_T("abc")), back->textString());
    EXPECT_EQ(3, back->textColor().colorIndex());
  }
  OdStaticRxObject<SwappingFiler> filer;
  filer.setDatabase(db);
  filer.setVersion(23);
  filer.m_from = 3;
  filer.m_to = 300;
  t->writeDwgFields(&filer);
  filer.rewind();
  OdDbArcAlignedTextPtr back = arcText(OD_T(""));
  EXPECT_EQ(eInvalidInput, back->readDwgFields(&filer));
}

TEST_F(ArcTextTest, DxfReadingKeepsDefaultsWithoutTheMarkerAndFileValuesAsTheyCome)
{
  OdDbArcAlignedTextPtr t = arcText(OD_T("abc"));
  t->setAlignment(3);
  const std::string full = dxfOf(t.get());
  // Without the subclass marker: nothing of the class is read.
  const std::string marker = "100\nAcDbArcAlignedText\n";
  std::string unmarked = full;
  for (size_t at; (at = unmarked.find("AcDbArcAlignedText")) != std::string::npos;)
    unmarked.replace(at, 18, "AcDbSomethingElse.");
  OdDbArcAlignedTextPtr plain = OdDbArcAlignedText::createObject();
  add(plain.get());
  ASSERT_EQ(eOk, readDxf(plain.get(), unmarked));
  EXPECT_EQ(1, plain->alignment());
  EXPECT_TRUE(plain->textString().isEmpty());
  // A reversed order of 5 stays 5; a colour index past 257 is invalid input.
  auto replaced = [&](int code, const char* value) {
    std::string s = full;
    const std::string key = " " + std::to_string(code) + "\r\n";
    const size_t at = s.find(key);
    EXPECT_NE(std::string::npos, at) << code;
    const size_t valueStart = at + key.size();
    const size_t valueEnd = s.find("\r\n", valueStart);
    return s.replace(valueStart, valueEnd - valueStart, value);
  };
  OdDbArcAlignedTextPtr five = OdDbArcAlignedText::createObject();
  add(five.get());
  ASSERT_EQ(eOk, readDxf(five.get(), replaced(70, "5")));
  EXPECT_EQ(5, impl(five.get())->m_reversedCharOrder);
  EXPECT_EQ(3, five->alignment());
  OdDbArcAlignedTextPtr colour = OdDbArcAlignedText::createObject();
  add(colour.get());
  EXPECT_EQ(eInvalidInput, readDxf(colour.get(), replaced(90, "300")));
}

// ---- drawing -------------------------------------------------------------------------------

TEST_F(ArcTextTest, CharactersStandOnTheCircleInReadingOrder)
{
  // BoxFont characters are 0.8 wide at height 1: a chord of 0.8 on the baseline circle.
  struct Case
  {
    const char* name;
    const OdChar* text;
    int alignment, direction, position;
    bool reversed;
    double start, end;
    std::string order;
    double firstAngle;  // of the first character's insertion point; NAN: not checked
    double baseline;    // radius of the baseline circle
  };
  const double d350 = 350.0 * kPi / 180.0, d10 = 10.0 * kPi / 180.0;
  const Case kCases[] = {
      {"single fitted character, outward: at the end of the span", OD_T("A"), 1, 1, 1, false, 0, kPi / 2, "A", kPi / 2, 10},
      {"single fitted character, inward: at the start of the span", OD_T("A"), 1, 2, 1, false, 0, kPi / 2, "A", 0, 11},
      {"reversed order", OD_T("ABC"), 2, 1, 1, true, 0, kPi / 2, "CBA", kPi / 2, 10},
      {"concave side without offset: tops on the arc", OD_T("AB"), 2, 1, 2, false, 0, kPi / 2, "AB", kPi / 2, 9},
      {"across zero degrees", OD_T("ABCD"), 1, 1, 1, false, d350, d10, "ABCD", d10, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbArcAlignedTextPtr t = arcText(c.text);
    t->setAlignment(OdInt16(c.alignment));
    t->setTextDirection(OdInt16(c.direction));
    t->setTextPosition(OdInt16(c.position));
    t->setReversedCharOrder(c.reversed);
    t->setStartAngle(c.start);
    t->setEndAngle(c.end);
    const std::vector<Drawn> drawn = draw(t.get());
    std::string order;
    for (const Drawn& each : drawn) order += each.text;
    EXPECT_EQ(c.order, order);
    ASSERT_FALSE(drawn.empty());
    // Each insertion point ends a chord of 0.8 whose middle is the baseline radius away.
    for (const Drawn& each : drawn) {
      const double r = std::sqrt(0.4 * 0.4 + c.baseline * c.baseline);
      EXPECT_NEAR(r, OdGeVector3d(each.position.x, each.position.y, 0).length(), 1e-9);
      EXPECT_NEAR(1.0, each.direction.length(), 1e-12);
    }
    EXPECT_NEAR(c.firstAngle, angleOf(drawn.front().position), 1e-9);
    // Fitted across zero: every character within the 20 degrees about it.
    if (c.start > c.end) {
      for (const Drawn& each : drawn) EXPECT_LE(std::fabs(angleOf(each.position)), d10 + 1e-9);
    }
  }
}

TEST_F(ArcTextTest, TheLayoutIsCachedAndDrawingStopsAtAnEmptyText)
{
  OdDbArcAlignedTextPtr empty = arcText(OD_T(""));
  EXPECT_TRUE(draw(empty.get()).empty());
  EXPECT_TRUE(impl(empty.get())->m_cache.isEmpty());

  OdDbArcAlignedTextPtr t = arcText(OD_T("abc"));
  const std::vector<Drawn> first = draw(t.get());
  ASSERT_EQ(3u, impl(t.get())->m_cache.size());
  // The cached layout is drawn as it is until the entity closes modified.
  impl(t.get())->m_radius = 20.0;
  const std::vector<Drawn> cached = draw(t.get());
  ASSERT_EQ(first.size(), cached.size());
  EXPECT_TRUE(first[0].position.isEqualTo(cached[0].position));
  const OdDbObjectId id = t->objectId();
  t.release();
  OdDbArcAlignedTextPtr again = OdDbArcAlignedText::castFrom(id.openObject().get());
  EXPECT_TRUE(impl(again.get())->m_cache.isEmpty());
  EXPECT_FALSE(first[0].position.isEqualTo(draw(again.get())[0].position));
}

TEST_F(ArcTextTest, AHeightOfZeroTakesTheStyleHeight)
{
  OdDbTextStyleTableRecordPtr style =
      OdDbTextStyleTableRecord::castFrom(db->getFirstTextStyleId().openObject(OdDbObject::kForWrite).get());
  style->setTextSize(2.5);
  style.release();
  OdDbArcAlignedTextPtr t = arcText(OD_T("ab"));
  t->setTextSize(0.0);
  const std::vector<Drawn> drawn = draw(t.get());
  ASSERT_EQ(2u, drawn.size());
  EXPECT_EQ(2.5, drawn[0].size);
}

TEST_F(ArcTextTest, UnderlinesAreDrawnAndExplodeGivesOneTextACharacter)
{
  OdDbArcAlignedTextPtr t = arcText(OD_T("abcde"));
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, t->explode(parts));
  ASSERT_EQ(5u, parts.size());
  std::string joined;
  for (const OdRxObjectPtr& part : parts) {
    OdDbTextPtr text = OdDbText::castFrom(part.get());
    ASSERT_FALSE(text.isNull());
    joined += textOf(text->textString());
  }
  EXPECT_EQ("abcde", joined);
  // A blank character makes no text.
  OdDbArcAlignedTextPtr spaced = arcText(OD_T("ab c"));
  OdRxObjectPtrArray spacedParts;
  ASSERT_EQ(eOk, spaced->explode(spacedParts));
  EXPECT_EQ(3u, spacedParts.size());

  OdDbArcAlignedTextPtr under = arcText(OD_T("ab"));
  under->setUnderlined(true);
  OdStaticRxObject<TextRecorder> recorder;
  under->subWorldDraw(&recorder);
  EXPECT_EQ(2, recorder.polylines);
}

}  // namespace
