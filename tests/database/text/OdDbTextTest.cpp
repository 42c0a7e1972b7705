// The single-line text: its setters and their checks, the style it resolves, the "TEXT"
// field, the audit, the alignment measured in a test font, the transform with its mirror
// rules, the drawing, and the filing in DWG (plain and compressed), DXF and R12 DXF.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "geometry/OdGePlane.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/database/support/BoxFont.h"
#include "tests/support/TestMath.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTextTestFile {

namespace
{

// Turns a thrown OdError into its code, so that refusals can be compared in a table. A call that
// returns normally counts as eOk, and exceptions of other types pass through.
template <class F>
OdResult codeOf(F f)
{
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

class TextTest : public SymtabDrawingTest
{
protected:
  TextTest() : SymtabDrawingTest(true) {}
  void TearDown() override
  {
    // This runs for every test of the fixture, also for those that never installed the fonts, and
    // comes before the base class takes down the drawing.
    m_fonts.remove();
    SymtabDrawingTest::TearDown();
  }
  // The fonts are made once the run time runs.
  void useBoxFont()
  {
    m_fonts.install();
  }

  // Makes a text that already belongs to the drawing when its string is set. Tests that need a
  // text without a database call createObject() themselves.
  OdDbTextPtr text(const OdChar* string = OD_T("abc"))
  {
    OdDbTextPtr made = OdDbText::createObject();
    add(made.get());
    made->setTextString(string);
    return made;
  }
  OdDbTextImpl* impl(OdDbText* t) { return static_cast<OdDbTextImpl*>(OdDbObjectImpl::getImpl(t)); }
  // Versions up to 16 go through the R12 writer, later ones through the writer with subclass
  // markers. Carriage returns are taken out so that hasGroup() can rely on plain line feeds.
  std::string dxfOf(const OdDbText* t, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    if (version <= 16) t->writeDxfFieldsR12(out.filer.get());
    else t->writeDxfFields(out.filer.get());
    std::string bytes = out.bytes();
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    return bytes;
  }
  // Looks for a group code as it stands on its own line, right-aligned to three columns: 7 becomes
  // two blanks and "7", 210 stays as it is. The min keeps the subtraction from wrapping round for
  // codes of more than three digits.
  static bool hasGroup(const std::string& dxf, int code)
  {
    const std::string c = std::to_string(code);
    const std::string padded = std::string(3 - std::min<size_t>(3, c.size()), ' ') + c + "\n";
    // The line feed in front ties the match to the start of a line. The first group of the output
    // has none before it and is compared separately.
    return dxf.compare(0, padded.size(), padded) == 0 || dxf.find("\n" + padded) != std::string::npos;
  }

  BoxFontInstall m_fonts;
};
}  // namespace

// ---- properties ------------------------------------------------------------------------------

TEST_F(TextTest, SettersCheckAndNormaliseTheirValues)
{
  OdDbTextPtr t = OdDbText::createObject();
  EXPECT_EQ(1.0, t->height());
  EXPECT_EQ(1.0, t->widthFactor());
  EXPECT_TRUE(t->textStyle().isNull());  // no database yet
  struct Case { const char* name; double given; double stored; OdResult code; };
  // The rows share one text and depend on their order: the refused right angle has to leave the
  // -45 degrees of the row before it. Seven quarters of pi less a full turn is again minus a
  // quarter, and the limit of 85 degrees itself is still accepted.
  const Case kCases[] = {
      {"minus a quarter", -kPi / 4, -kPi / 4, eOk},
      {"seven quarters turn", 7 * kPi / 4, -kPi / 4, eOk},
      {"a right angle", kPi / 2, -kPi / 4, eInvalidInput},
      {"85 degrees", 1.4835298641951802, 1.4835298641951802, eOk},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, codeOf([&] { t->setOblique(c.given); }));
    EXPECT_NEAR(c.stored, t->oblique(), 1e-12);
  }
  // Neighbouring doubles near 2e16 lie 4 apart, which leaves next to nothing of an angle within
  // one turn. The setter stores 0 for it.
  t->setRotation(2e16);
  EXPECT_EQ(0.0, t->rotation());
  // The length 3 is normalised away. The zero vector has no direction, so it is refused and the
  // normal set before it stays.
  t->setNormal(OdGeVector3d(0, 0, 3));
  EXPECT_EQ(eInvalidInput, codeOf([&] { t->setNormal(OdGeVector3d(0, 0, 0)); }));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), t->normal());
  t->mirrorInX(true);
  t->mirrorInY(true);
  // Switching one direction off must clear its own bit only: the 4 left in the flags is the
  // mirroring in Y.
  t->mirrorInX(false);
  EXPECT_FALSE(t->isMirroredInX());
  EXPECT_TRUE(t->isMirroredInY());
  EXPECT_EQ(4, impl(t.get())->m_generationFlags);

  struct Alignment { int h, v; bool isDefault; };
  // Horizontal mode 0 is the default only together with vertical mode 0, while mode 4 counts as
  // default with either vertical mode tried here.
  const Alignment kAlignments[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {4, 0, true}, {4, 3, true}};
  for (const Alignment& a : kAlignments) {
    t->setHorizontalMode(OdDb::TextHorzMode(a.h));
    t->setVerticalMode(OdDb::TextVertMode(a.v));
    EXPECT_EQ(a.isDefault, t->isDefaultAlignment()) << a.h << "/" << a.v;
  }
}

TEST_F(TextTest, PointsLiveInThePlaneOfTheNormal)
{
  OdDbTextPtr t = text();
  // The normal is set before the points because they are held as flat points in its plane plus one
  // elevation. Along (1, 0, 0) both points lie at distance 5, so sharing the elevation loses
  // nothing.
  t->setNormal(OdGeVector3d(1, 0, 0));
  t->setPosition(OdGePoint3d(5, 2, 3));
  t->setAlignmentPoint(OdGePoint3d(5, 4, 4));
  EXPECT_TRUE(t->position().isEqualTo(OdGePoint3d(5, 2, 3)));
  EXPECT_TRUE(t->alignmentPoint().isEqualTo(OdGePoint3d(5, 4, 4)));
  // The elevation is the distance along the normal, shared by both points.
  EXPECT_NEAR(5.0, impl(t.get())->m_elevation, 1e-12);
  OdGePlane plane;
  int planarity = 0;
  EXPECT_EQ(eOk, t->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
}

TEST_F(TextTest, StyleAndHeightComeFromTheDrawing)
{
  OdDbTextPtr t = OdDbText::createObject();
  add(t.get());
  // The text was never given a style. Asking for it while the text is in a drawing yields the
  // drawing's first style, and the answer is stored in the text.
  EXPECT_EQ(db->getFirstTextStyleId(), t->textStyle());
  EXPECT_EQ(db->getFirstTextStyleId(), impl(t.get())->m_textStyleId);  // held from now on
  OdDbTextPtr fresh = OdDbText::createObject();
  // This text isn't added to the drawing; the defaults come from the database passed in.
  fresh->setDatabaseDefaults(db);
  EXPECT_EQ(db->getTEXTSIZE(), fresh->height());
  EXPECT_EQ(db->getTEXTSTYLE(), fresh->textStyle());
}

// ---- audit -----------------------------------------------------------------------------------

TEST_F(TextTest, AuditReportsAndRepairsBadValues)
{
  // The first pass only reports, the second also repairs; the messages are the same in both.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    OdDbTextPtr t = text();
    OdDbTextImpl* d = impl(t.get());
    // The values go straight into the implementation, since a setter such as setOblique() would
    // refuse them.
    d->m_height = 0.0;
    d->m_widthFactor = -1.0;
    d->m_obliqueAngle = kPi / 2;
    d->m_textStyleId = db->getLayerZeroId();  // not a text style
    const AuditRun audit = auditRun(fix);
    t->audit(audit.info());
    // The replacement height follows the drawing's TEXTSIZE, so the expected message is built from
    // it. The angle is stored in radians but reported in degrees: pi / 2 reads as 90.
    const std::vector<std::string> expected = {
        "Height (0) | Not >0 | Set to " + std::string(db->getTEXTSIZE() == 2.5 ? "2.5" : "0.2"),
        "WidthFactor (-1) | Not >0 | Set to 1",
        "ObliqueAngle (90) | Not -85.000000..85.000000 degrees | Set to 0.000000 degrees",
    };
    // The count is asserted first because the lines below index into the messages. Only the start
    // of the fourth is checked.
    ASSERT_EQ(4u, audit.printed().size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], audit.printed()[i]);
    EXPECT_NE(std::string::npos, audit.printed()[3].find("TextStyle ("));
    EXPECT_EQ(4, audit.found());
    // All four faults are counted as found in either pass, but as fixed only when repairing;
    // without it the bad values must stay untouched.
    EXPECT_EQ(fix ? 4 : 0, audit.fixed());
    EXPECT_EQ(fix ? db->getTEXTSIZE() : 0.0, d->m_height);
    EXPECT_EQ(fix ? 1.0 : -1.0, d->m_widthFactor);
    EXPECT_EQ(fix ? 0.0 : kPi / 2, d->m_obliqueAngle);
    EXPECT_EQ(fix, d->m_textStyleId == db->getTEXTSTYLE());
  }
}

// ---- alignment -------------------------------------------------------------------------------

TEST_F(TextTest, AlignmentDerivesThePositionFromTheMeasuredString)
{
  useBoxFont();
  // Three boxes 0.8 wide at advances of 1 (height 2): box 0..5.6, advance 6; with a blank
  // the advance is 8 and the box the same.
  struct Case { const char* name; const OdChar* string; int h, v; OdGePoint2d position; };
  // At height 2 a glyph is 1.6 wide and the advance 2, so the third box of "abc" ends at 4 + 1.6 =
  // 5.6. Right alignment puts that edge on x = 10, which leaves 4.4; with the trailing blank the
  // full advance of 8 counts, which leaves 2. Centring takes half of 5.6. Top lowers the text by
  // its height of 2 and middle by half of it.
  const Case kCases[] = {
      {"right, SHX, no blank: the box edge", OD_T("abc"), 2, 0, OdGePoint2d(10 - 5.6, 0)},
      {"right, SHX, trailing blank: the advance", OD_T("abc "), 2, 0, OdGePoint2d(10 - 8, 0)},
      {"center", OD_T("abc"), 1, 0, OdGePoint2d(10 - 2.8, 0)},
      {"middle: centred on the glyph box", OD_T("abc"), 4, 0, OdGePoint2d(10 - 2.8, -1)},
      {"top", OD_T("abc"), 0, 3, OdGePoint2d(10, -2)},
      {"left middle", OD_T("abc"), 0, 2, OdGePoint2d(10, -1)},
      {"bottom: above by below over above times height", OD_T("abc"), 0, 1, OdGePoint2d(10, 0.5)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbTextPtr t = text(c.string);
    t->setHeight(2.0);
    t->setHorizontalMode(OdDb::TextHorzMode(c.h));
    t->setVerticalMode(OdDb::TextVertMode(c.v));
    // The alignment point is the anchor that stays, and the position is what gets computed from
    // it. String, height and modes have to be set before adjustAlignment(), which measures with
    // them.
    t->setAlignmentPoint(OdGePoint3d(10, 0, 0));
    t->adjustAlignment();
    EXPECT_TRUE(t->position().isEqualTo(OdGePoint3d(c.position.x, c.position.y, 0)))
        << t->position().x << " " << t->position().y;
  }
}

TEST_F(TextTest, AlignedAndFitTextFollowTheirTwoPoints)
{
  useBoxFont();
  // Fit text stretches its width and keeps its height. The second point lies straight above the
  // first, so the rotation becomes a quarter turn, and the distance of 3.6 over the box of 1.8
  // gives the width factor 2.
  OdDbTextPtr fit = text(OD_T("ab"));  // height 1: box 1.8, advance 2
  fit->setHorizontalMode(OdDb::kTextFit);
  fit->setPosition(OdGePoint3d(0, 0, 0));
  fit->setAlignmentPoint(OdGePoint3d(0, 3.6, 0));
  fit->adjustAlignment();
  EXPECT_NEAR(2.0, fit->widthFactor(), 1e-12);  // 3.6 over the box's 1.8
  EXPECT_NEAR(kPi / 2, fit->rotation(), 1e-12);
  EXPECT_TRUE(fit->position().isEqualTo(OdGePoint3d(0, 0, 0)));

  OdDbTextPtr aligned = text(OD_T("ab"));
  aligned->setHeight(5.0);
  aligned->setHorizontalMode(OdDb::kTextAlign);
  // Two equal points give neither a direction nor a length. The rotation is then 0, and height and
  // width factor keep their values instead of shrinking to nothing.
  aligned->setAlignmentPoint(OdGePoint3d(0, 0, 0));  // both points at the origin
  aligned->adjustAlignment();
  EXPECT_EQ(0.0, aligned->rotation());
  EXPECT_EQ(1.0, aligned->widthFactor());
  EXPECT_EQ(5.0, aligned->height());
  aligned->setAlignmentPoint(OdGePoint3d(3.6, 0, 0));
  aligned->adjustAlignment();
  // Aligned text changes its height and leaves the width factor alone. At height 5 the box would
  // be 9 wide, so 5 * 3.6 / 9 gives 2.
  EXPECT_NEAR(2.0, aligned->height(), 1e-12);

  // Left on the baseline: the alignment point goes back to the plane's origin.
  OdDbTextPtr left = text();
  // Here the position is the given value and the alignment point the derived one. The origin keeps
  // the elevation 3, which both points share.
  left->setPosition(OdGePoint3d(1, 2, 3));
  left->setAlignmentPoint(OdGePoint3d(7, 7, 3));
  left->adjustAlignment();
  EXPECT_TRUE(left->position().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(left->alignmentPoint().isEqualTo(OdGePoint3d(0, 0, 3)));

  // A text outside a database can't be adjusted and throws an error instead of quietly keeping its
  // old position.
  OdDbTextPtr loose = OdDbText::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->adjustAlignment(); }));
}

TEST_F(TextTest, BoundingPointsAreTheBoxCornersTurnedByTheRotation)
{
  useBoxFont();
  OdDbTextPtr t = text(OD_T("ab"));
  t->setPosition(OdGePoint3d(1, 1, 0));
  t->setRotation(kPi / 2);
  OdGePoint3dArray points;
  t->getBoundingPoints(points);
  ASSERT_EQ(4u, points.size());
  // The order is top left, top right, bottom left, bottom right, as seen along the text. The box
  // is 1.8 by 1, and the quarter turn about (1, 1) takes a local (x, y) to (1 - y, 1 + x); the top
  // right (1.8, 1) so lands on (0, 2.8).
  const OdGePoint3d expected[4] = {{0, 1, 0}, {0, 2.8, 0}, {1, 1, 0}, {1, 2.8, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(points[i].isEqualTo(expected[i])) << i << ": " << points[i].x << " " << points[i].y;
}

// ---- transform -------------------------------------------------------------------------------

TEST_F(TextTest, TransformScalesAndKeepsMirroredTextReadable)
{
  OdDbTextPtr t = text();
  t->setThickness(1.0);
  t->setWidthFactor(0.5);
  t->setOblique(0.2);
  t->setPosition(OdGePoint3d(1, 0, 0));
  // Height, thickness and position are lengths and double. The width factor is a ratio and the
  // oblique an angle, so both stay.
  EXPECT_EQ(eOk, t->transformBy(OdGeMatrix3d::scaling(2.0)));
  EXPECT_NEAR(2.0, t->height(), 1e-12);
  EXPECT_NEAR(2.0, t->thickness(), 1e-12);
  EXPECT_NEAR(0.5, t->widthFactor(), 1e-12);
  EXPECT_NEAR(0.2, t->oblique(), 1e-12);
  EXPECT_TRUE(t->position().isEqualTo(OdGePoint3d(2, 0, 0)));

  OdGeMatrix3d uneven;
  uneven.setToScaling(1, 2, 1);
  // The refusal comes back as a result, not as an exception, and the height still being 2 shows
  // that the text wasn't changed halfway.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, t->transformBy(uneven));
  EXPECT_NEAR(2.0, t->height(), 1e-12);

  // A mirror about the y axis.
  OdGeMatrix3d mirror;
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
  for (bool mirrorText : {false, true}) {
    SCOPED_TRACE(mirrorText);
    // The setting is made before the transform, which decides by it between mirroring the text and
    // keeping it readable.
    db->setMIRRTEXT(mirrorText);
    OdDbTextPtr m = text();
    ASSERT_EQ(eOk, m->transformBy(mirror));
    EXPECT_EQ(mirrorText, m->isMirroredInX());
    EXPECT_FALSE(m->isMirroredInY());
    // Both keep running along +x: the mirrored one is drawn backward, the readable one
    // turned back.
    EXPECT_NEAR(1.0, std::cos(m->rotation()), 1e-9);
    EXPECT_EQ(OdGeVector3d(0, 0, 1), m->normal());
  }
}

// ---- drawing ---------------------------------------------------------------------------------

namespace
{
// Keeps the text primitives with their style.
class TextRecorder : public RecordingWorldDraw
{
public:
  // The string and the style are copied, because the pointers handed to text() need not stay valid
  // after the call.
  struct Sent
  {
    OdGePoint3d position;
    OdGeVector3d normal, direction;
    OdString string;
    OdGiTextStyle style;
  };
  std::vector<Sent> texts;
  void text(const OdGePoint3d& p, const OdGeVector3d& n, const OdGeVector3d& d, const OdChar* msg, OdInt32 length,
            bool, const OdGiTextStyle* style) override
  {
    // A primitive sent without a style is recorded with a default one, so tests can read the style
    // without a check.
    texts.push_back({p, n, d, OdString(msg, length), style ? *style : OdGiTextStyle()});
  }
};
}  // namespace

TEST_F(TextTest, DrawsOneTextPrimitiveInItsStyle)
{
  struct Case { const char* name; double widthFactor; bool backward; bool drawnBackward; };
  // The text is drawn backward when exactly one of the two holds: the backward flag or a negative
  // width factor. Both together cancel out.
  const Case kCases[] = {
      {"plain", 1.5, false, false},
      {"negative width factor draws backward", -1.5, false, true},
      {"backward and negative: forward again", -1.5, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbTextPtr t = text(OD_T("hi"));
    // The setter takes the negative height as it is; the drawing uses its size, so the style has
    // to show 3. In the same way the scale is 1.5 whatever the sign of the width factor.
    t->setHeight(-3.0);
    t->setWidthFactor(c.widthFactor);
    t->mirrorInX(c.backward);
    t->setRotation(kPi / 2);
    t->setPosition(OdGePoint3d(1, 2, 0));
    OdStaticRxObject<TextRecorder> draw;
    EXPECT_TRUE(t->worldDraw(&draw));
    ASSERT_EQ(1u, draw.texts.size());
    const TextRecorder::Sent& sent = draw.texts[0];
    EXPECT_TRUE(sent.position.isEqualTo(OdGePoint3d(1, 2, 0)));
    EXPECT_TRUE(sent.direction.isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_EQ(OdString(OD_T("hi")), sent.string);
    EXPECT_EQ(3.0, sent.style.textSize());
    EXPECT_EQ(1.5, sent.style.xScale());
    EXPECT_EQ(c.drawnBackward, sent.style.isBackward());
  }
}

namespace
{
// Also keeps each filled polygon with the colour and fill it was drawn in.
class FieldRecorder : public TextRecorder
{
public:
  struct Box
  {
    std::vector<OdGePoint3d> corners;
    OdCmEntityColor color;
    OdGiFillType fill;
  };
  std::vector<Box> boxes;
  // The traits are read at the moment of the call, since the drawing code puts the caller's values
  // back once the boxes are done.
  void polygon(OdInt32 n, const OdGePoint3d* points) override
  {
    boxes.push_back({std::vector<OdGePoint3d>(points, points + n), subEntityTraits().trueColor(),
                     subEntityTraits().fillType()});
  }
};

// A resident field of the drawing with the code and, when given, the value it evaluated to.
OdDbFieldPtr residentField(OdDbDatabase* db, const char16_t* code, const char16_t* value)
{
  OdDbFieldPtr field = OdDbField::createObject();
  EXPECT_EQ(eOk, field->postInDatabase(db));
  field->setFieldCode(OdString(code));
  if (value) implOf(field.get())->m_valueText = OdString(value);
  return field;
}

// Gives the object the "TEXT" field "Hello %<World>% on %<Today>%", of two resident fields.
void giveHelloField(OdDbDatabase* db, OdDbObject* object)
{
  OdDbFieldPtr whole = OdDbField::createObject();
  object->setField(OD_T("TEXT"), whole.get());
  OdDbObjectIdArray children;
  // The index in each "\_FldIdx" marker counts into this array, so the order of the two appends
  // decides which value lands where: 0 is "World", 1 is "Today".
  children.append(residentField(db, u"\\AcVar Author", u"World")->objectId());
  children.append(residentField(db, u"\\AcVar Date", u"Today")->objectId());
  ASSERT_EQ(eOk, whole->setFieldCode(OdString(u"Hello %<\\_FldIdx 0>% on %<\\_FldIdx 1>%"), OdDbField::kTextField,
                                     &children));
}
}  // namespace

TEST_F(TextTest, AFieldTextDrawsItsFieldValueOverGreyBoxes)
{
  useBoxFont();
  // "Hello " then the value "World" in a text container: the box runs from the pen position 6
  // to 11, and from the descent to the full height less it (or the "Ay/" box of a shape font).
  OdDbTextPtr t = text(OD_T("stored"));
  t->setPosition(OdGePoint3d(1, 2, 0));
  // The quarter turn makes sure that the boxes are placed along the text's own baseline and not
  // along the X axis.
  t->setRotation(kPi / 2);
  giveHelloField(db, t.get());

  struct Case
  {
    const char* name;
    OdGiRegenType regen;
    bool plot;
    OdInt16 fieldDisplay;
    bool withDatabase;
    const char* drawn;
    size_t boxes;
  };
  // A single condition that fails is enough to fall back on the stored string, and then no box is
  // drawn either. Exploding counts as display, unlike computing the extents.
  const Case kCases[] = {
      {"fields shown", kOdGiStandardDisplay, false, 1, true, "Hello World on Today", 2},
      {"FIELDDISPLAY 0", kOdGiStandardDisplay, false, 0, true, "stored", 0},
      {"extents", kOdGiForExtents, false, 1, true, "stored", 0},
      {"plotting", kOdGiStandardDisplay, true, 1, true, "stored", 0},
      {"no database in the draw context", kOdGiStandardDisplay, false, 1, false, "stored", 0},
      {"explode shows fields", kOdGiForExplode, false, 1, true, "Hello World on Today", 2},
  };
  OdDbHostAppServices* host = db->appServices();
  ASSERT_NE(nullptr, host);
  // FIELDDISPLAY belongs to the host services, not to the drawing, so the value found here is put
  // back after the loop.
  const OdInt16 saved = host->getFIELDDISPLAY();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    host->setFIELDDISPLAY(c.fieldDisplay);
    OdStaticRxObject<FieldRecorder> draw;
    draw.m_regenType = c.regen;
    draw.m_context.m_plot = c.plot;
    draw.m_context.m_database = c.withDatabase ? db : nullptr;
    // These are unlike the grey and the solid fill of the boxes, so it shows afterwards whether
    // the drawing restored them.
    draw.subEntityTraits().setTrueColor(OdCmEntityColor(1, 2, 3));
    draw.subEntityTraits().setFillType(kOdGiFillNever);
    EXPECT_TRUE(t->worldDraw(&draw));
    ASSERT_EQ(1u, draw.texts.size());
    EXPECT_EQ(OdString(c.drawn), draw.texts[0].string);
    ASSERT_EQ(c.boxes, draw.boxes.size());
    // The traits are the caller's again afterwards.
    EXPECT_EQ(OdCmEntityColor(1, 2, 3).color(), draw.subEntityTraits().trueColor().color());
    EXPECT_EQ(kOdGiFillNever, draw.subEntityTraits().fillType());
    // What follows looks at the geometry of the boxes, which only the cases showing fields have.
    if (c.boxes == 0) continue;
    double bottom = -0.25, top = 1.0;
    if (draw.texts[0].style.isShxFont()) bottom = 0.0;
    // Along the rotated baseline x runs up the y axis and y runs to the left.
    const double from[2] = {6, 15}, to[2] = {11, 20};
    for (size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const FieldRecorder::Box& box = draw.boxes[k];
      EXPECT_EQ(OdCmEntityColor(192, 192, 192).color(), box.color.color());
      EXPECT_EQ(kOdGiFillAlways, box.fill);
      ASSERT_EQ(4u, box.corners.size());
      // A local (x, y) lands on (1 - y, 2 + x). With a bottom of -0.25 the first corner of the
      // first box is (1.25, 8), and the next one, at the top, is (0, 8).
      const OdGePoint3d expected[4] = {OdGePoint3d(1 - bottom, 2 + from[k], 0), OdGePoint3d(1 - top, 2 + from[k], 0),
                                       OdGePoint3d(1 - top, 2 + to[k], 0), OdGePoint3d(1 - bottom, 2 + to[k], 0)};
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(box.corners[i].isEqualTo(expected[i])) << i;
    }
  }
  host->setFIELDDISPLAY(saved);
}

// A multiline text with a "TEXT" field lays out the field's value: each field value is an
// item of its own, drawn over a grey mark from its left to the right of its characters and
// from the font's descent to its full height less it, while FIELDDISPLAY is on and neither a
// plot nor the extents are drawn.
TEST_F(TextTest, AFieldMultilineTextDrawsItsFieldValuesOverGreyMarks)
{
  useBoxFont();
  OdDbMTextPtr t = OdDbMText::createObject();
  add(t.get());
  // This string must appear in none of the cases: unlike the single-line text, the multiline text
  // shows the field's value even where the marks are left out.
  t->setContents(OD_T("stored"));
  t->setTextHeight(1.0);
  t->setLocation(OdGePoint3d(1, 2, 0));
  giveHelloField(db, t.get());

  struct Case
  {
    const char* name;
    OdGiRegenType regen;
    bool plot;
    OdInt16 fieldDisplay;
    size_t boxes;
  };
  const Case kCases[] = {
      {"fields shown", kOdGiStandardDisplay, false, 1, 2},
      {"FIELDDISPLAY 0", kOdGiStandardDisplay, false, 0, 0},
      {"extents", kOdGiForExtents, false, 1, 0},
      {"plotting", kOdGiStandardDisplay, true, 1, 0},
  };
  OdDbHostAppServices* host = db->appServices();
  ASSERT_NE(nullptr, host);
  const OdInt16 saved = host->getFIELDDISPLAY();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    host->setFIELDDISPLAY(c.fieldDisplay);
    OdStaticRxObject<FieldRecorder> draw;
    draw.m_regenType = c.regen;
    draw.m_context.m_plot = c.plot;
    draw.m_context.m_database = db;
    draw.subEntityTraits().setFillType(kOdGiFillNever);
    EXPECT_TRUE(t->worldDraw(&draw));
    std::vector<OdString> drawn;
    for (const TextRecorder::Sent& sent : draw.texts) drawn.push_back(sent.string);
    // The layout breaks after a blank and at the borders of a value, so " on " between the two
    // fields comes as two items.
    const std::vector<OdString> expected = {OD_T("Hello "), OD_T("World"), OD_T(" "), OD_T("on "), OD_T("Today")};
    ASSERT_EQ(expected, drawn);
    ASSERT_EQ(c.boxes, draw.boxes.size());
    EXPECT_EQ(kOdGiFillNever, draw.subEntityTraits().fillType());
    if (c.boxes == 0) continue;
    // Item 1 is "World", the first field value; its style tells whether the descent or the
    // baseline bounds the mark.
    const double bottom = draw.texts[1].style.isShxFont() ? 0.0 : -0.25, top = 1.0;
    // Five glyphs 0.8 wide at advances of 1.
    const double right = 4.8;
    for (size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const FieldRecorder::Box& box = draw.boxes[k];
      EXPECT_EQ(OdCmEntityColor(192, 192, 192).color(), box.color.color());
      EXPECT_EQ(kOdGiFillAlways, box.fill);
      ASSERT_EQ(4u, box.corners.size());
      // In the list above the two values are the items 1 and 4, and each mark is measured from the
      // position of its own item.
      const OdGePoint3d at = draw.texts[k == 0 ? 1 : 4].position;
      const OdGePoint3d corners[4] = {at + OdGeVector3d(0, bottom, 0), at + OdGeVector3d(0, top, 0),
                                      at + OdGeVector3d(right, top, 0), at + OdGeVector3d(right, bottom, 0)};
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(box.corners[i].isEqualTo(corners[i])) << i;
    }
  }
  host->setFIELDDISPLAY(saved);
  // The contents keep what they hold.
  EXPECT_EQ(OdString(OD_T("stored")), t->contents());
}

TEST_F(TextTest, AnEmptyFieldTextDrawsTheStoredStringWithTheMarkedBoxes)
{
  useBoxFont();
  OdDbTextPtr t = text(OD_T("stored"));
  OdDbFieldPtr whole = OdDbField::createObject();
  t->setField(OD_T("TEXT"), whole.get());
  // The field has an empty code and so no value to show; the text then draws the string it stores,
  // without a box.
  ASSERT_EQ(eOk, whole->setFieldCode(OdString(), OdDbField::kTextField));
  // The test lets go of its own reference before the drawing needs the field.
  whole.release();
  OdStaticRxObject<FieldRecorder> draw;
  draw.m_context.m_database = db;
  EXPECT_TRUE(t->worldDraw(&draw));
  ASSERT_EQ(1u, draw.texts.size());
  EXPECT_EQ(OdString(OD_T("stored")), draw.texts[0].string);
  EXPECT_TRUE(draw.boxes.empty());
  // A marked string with a value draws its box even when the display falls back on the own
  // string; a "%" that opens no value and an unclosed value are text like any other.
  // A backward text lays its boxes out to the left.
  struct Case { const OdChar* marker; double widthFactor; double from, to; };
  // The marks "%<" and ">%" take no room. In "ab%<cd>%" the value starts after two advances and
  // ends after four. "5% " is three characters of plain text, and the blanks in "x  " count, so
  // that box runs from 3 to 6. The unclosed value still gets a box up to the end of the string,
  // from 1 to 3. With the width factor -1 the same distances are negative.
  const Case kCases[] = {{OD_T("ab%<cd>%"), 1, 2, 4},
                         {OD_T("5% %<x  >%"), 1, 3, 6},
                         {OD_T("a%<bc"), 1, 1, 3},
                         {OD_T("ab%<cd>%"), -1, -2, -4}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.from);
    t->setWidthFactor(c.widthFactor);
    OdStaticRxObject<FieldRecorder> marked;
    marked.m_context.m_database = db;
    // The direct call allows a marked string that differs from the one drawn: the boxes come from
    // the first, the text primitive from "stored".
    impl(t.get())->drawText(marked.geometry(), &marked, OdString(c.marker), OD_T("stored"), false, t.get());
    ASSERT_EQ(1u, marked.texts.size());
    EXPECT_EQ(OdString(OD_T("stored")), marked.texts[0].string);
    ASSERT_EQ(1u, marked.boxes.size());
    // Corners 0 and 2 lie opposite each other, so their x values are the start and the end of the
    // box along the unrotated baseline.
    EXPECT_NEAR(c.from, marked.boxes[0].corners[0].x, 1e-9);
    EXPECT_NEAR(c.to, marked.boxes[0].corners[2].x, 1e-9);
  }
}

// ---- filing ----------------------------------------------------------------------------------

TEST_F(TextTest, DwgFieldsRoundTripInEveryRelease)
{
  OdDbTextPtr t = text(OD_T("Round trip"));
  OdDbTextImpl* d = impl(t.get());
  // The fields are set directly and to distinct values, so that a field left out or read in the
  // wrong order can't pass as correct.
  d->m_elevation = 1.5;
  d->m_position.set(1, 2);
  d->m_alignmentPoint.set(3, 4);
  d->m_normal = OdGeVector3d(0, 1, 0);
  d->m_thickness = 0.25;
  d->m_obliqueAngle = 0.1;
  d->m_rotation = 0.2;
  d->m_height = 2.5;
  d->m_widthFactor = 0.75;
  d->m_generationFlags = 6;
  d->m_horizontalMode = 2;
  d->m_verticalMode = 3;
  // Each version goes through both kinds of filer, the bit stream of a file and the memory filer,
  // and each run reads into a new text.
  for (int version : {19, 21, 23, 25, 27, 29}) {
    for (bool bitStream : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (bitStream ? " bit stream" : " memory"));
      OdDbTextPtr back = text(OD_T(""));
      OdBinaryData bytes;
      if (bitStream) {
        OdStaticRxObject<FileBitStream> out;
        out.m_version = version;
        out.openForWrite(bytes);
        t->writeDwgFields(&out);
        OdStaticRxObject<FileBitStream> in;
        // The reader needs the version the data was written in, since the layout depends on it,
        // and the exact length in bits, since the data need not end on a byte.
        in.m_version = version;
        in.openForRead(bytes, OdUInt32(out.tellBits()));
        ASSERT_EQ(eOk, back->readDwgFields(&in));
      } else {
        OdStaticRxObject<OdDbDwgMemoryFiler> filer;
        filer.setDatabase(db);
        filer.setVersion(version);
        t->writeDwgFields(&filer);
        // Writing and reading use the same filer, so it has to go back to its start in between.
        filer.rewind();
        ASSERT_EQ(eOk, back->readDwgFields(&filer));
      }
      OdDbTextImpl* b = impl(back.get());
      // Filing must not alter a number, so the values are compared exactly and without a
      // tolerance.
      EXPECT_EQ(1.5, b->m_elevation);
      EXPECT_EQ(OdGePoint2d(1, 2), b->m_position);
      EXPECT_EQ(OdGePoint2d(3, 4), b->m_alignmentPoint);
      EXPECT_EQ(OdGeVector3d(0, 1, 0), b->m_normal);
      EXPECT_EQ(0.25, b->m_thickness);
      EXPECT_EQ(0.1, b->m_obliqueAngle);
      EXPECT_EQ(0.2, b->m_rotation);
      EXPECT_EQ(2.5, b->m_height);
      EXPECT_EQ(0.75, b->m_widthFactor);
      EXPECT_EQ(6, b->m_generationFlags);
      EXPECT_EQ(2, b->m_horizontalMode);
      EXPECT_EQ(3, b->m_verticalMode);
      EXPECT_EQ(OdString(OD_T("Round trip")), back->textString());
      EXPECT_EQ(t->textStyle(), back->textStyle());
    }
  }
}

TEST_F(TextTest, CompressedFormLeavesOutDefaultsByItsDataFlags)
{
  struct Case { const char* name; int h; OdGePoint2d alignment; int flags; OdGePoint2d readBack; };
  const Case kCases[] = {
      {"all defaults", 0, OdGePoint2d(0, 0), 0xFF, OdGePoint2d(0, 0)},
      // The alignment point equal to the position is written (as equal to its defaults).
      {"right aligned at the position", 2, OdGePoint2d(1, 2), 0xBD, OdGePoint2d(1, 2)},
      // The point, not the modes, decides: a (0, 0) point is left out.
      {"right aligned at the origin", 2, OdGePoint2d(0, 0), 0xBF, OdGePoint2d(0, 0)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbTextPtr t = text();
    // The position is the same in all rows; only the second row's alignment point equals it, and
    // that point has to come back as (1, 2).
    impl(t.get())->m_position.set(1, 2);
    impl(t.get())->m_alignmentPoint = c.alignment;
    impl(t.get())->m_horizontalMode = OdUInt8(c.h);
    OdBinaryData bytes;
    OdStaticRxObject<FileBitStream> out;
    out.openForWrite(bytes);
    // The qualified name calls this class's own writer without virtual dispatch. No version is set
    // on either stream, so both work with the same initial one.
    t->OdDbText::writeDwgFields(&out);
    OdStaticRxObject<FileBitStream> in;
    in.openForRead(bytes, OdUInt32(out.tellBits()));
    OdDbTextPtr back = text(OD_T(""));
    // The target starts with a zero point, so the (1, 2) of the second row can only come from the
    // data read.
    impl(back.get())->m_alignmentPoint.set(0, 0);
    ASSERT_EQ(eOk, back->readDwgFields(&in));
    EXPECT_EQ(c.readBack, impl(back.get())->m_alignmentPoint);
    EXPECT_EQ(OdUInt8(c.h), impl(back.get())->m_horizontalMode);
  }
}

TEST_F(TextTest, DxfLeavesOutDefaultsAndReadsTheSecondSubclass)
{
  // A text with default alignment in the first style writes neither its alignment point nor its
  // vertical mode nor a style name.
  OdDbTextPtr t = text();
  std::string dxf = dxfOf(t.get(), 29);
  EXPECT_FALSE(hasGroup(dxf, 11));
  EXPECT_FALSE(hasGroup(dxf, 73));
  EXPECT_FALSE(hasGroup(dxf, 7));  // the first style
  // The vertical mode alone makes the alignment count as not default, and that brings in the
  // alignment point as well.
  t->setVerticalMode(OdDb::kTextTop);
  dxf = dxfOf(t.get(), 29);
  EXPECT_TRUE(hasGroup(dxf, 11));
  EXPECT_TRUE(hasGroup(dxf, 73));

  // R12 of version 11: the elevation as 38, flat points, no normal and no vertical mode.
  t->setHorizontalMode(OdDb::kTextRight);
  // The normal and the elevation now differ from their defaults, so a group missing below is
  // missing because of the version and not because its value was left out.
  t->setNormal(OdGeVector3d(0, 1, 0));
  impl(t.get())->m_elevation = 2.0;
  dxf = dxfOf(t.get(), 11);
  EXPECT_TRUE(hasGroup(dxf, 38));
  EXPECT_TRUE(hasGroup(dxf, 11));
  EXPECT_FALSE(hasGroup(dxf, 30));
  EXPECT_FALSE(hasGroup(dxf, 31));
  EXPECT_FALSE(hasGroup(dxf, 210));
  EXPECT_FALSE(hasGroup(dxf, 73));
  // The same text through the same R12 writer, but for version 16: the normal and the vertical
  // mode are written again.
  dxf = dxfOf(t.get(), 16);
  EXPECT_TRUE(hasGroup(dxf, 210));
  EXPECT_TRUE(hasGroup(dxf, 73));

  // Back from DXF: the vertical mode after the second marker, a zero height as TEXTSIZE.
  OdDbTextPtr back = text(OD_T(""));
  // The two points carry different z values, 3 and 6, though the text has a single elevation.
  // Group 73 stands behind the second "AcDbText" marker, so the reader must not stop at the first
  // part.
  TestFiling in = inDrawing(asciiReading(
      "100\nAcDbText\n 10\n1\n 20\n2\n 30\n3\n 40\n0\n  1\nread\n 72\n1\n 11\n4\n 21\n5\n 31\n6\n100\nAcDbText\n 73\n2\n"
      "  0\nEOF\n",
      29));
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(db->getTEXTSIZE(), back->height());
  EXPECT_EQ(OdDb::kTextVertMid, back->verticalMode());
  EXPECT_EQ(OdDb::kTextCenter, back->horizontalMode());
  EXPECT_EQ(6.0, impl(back.get())->m_elevation);  // the z of the group read last
  EXPECT_EQ(OdString(OD_T("read")), back->textString());
}

TEST_F(TextTest, UnknownStyleNameIsReportedAndTheStyleStays)
{
  OdDbTextPtr t = text();
  const AuditRun audit = auditRun(false);
  TestFiling in = inDrawing(asciiReading("100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nx\n  7\nNOSUCH\n  0\nEOF\n", 29));
  // The reader reports through its controller, so the audit information has to be there before the
  // fields are read.
  in.controller->setAuditInfo(audit.info());
  ASSERT_EQ(eOk, t->readDxfFields(in.filer.get()));
  // The name can't be resolved, so the text ends up with the first style of the drawing, which the
  // message calls "Standard".
  EXPECT_EQ(db->getFirstTextStyleId(), t->textStyle());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("TextStyle (NOSUCH) | Invalid | Standard", audit.printed()[0]);
  EXPECT_EQ(1, audit.found());
  // The audit was started without repairing, yet the count is 1: reading replaces the style in any
  // case and reports that as fixed.
  EXPECT_EQ(1, audit.fixed());
  // Without audit information nothing is reported and nothing fails.
  OdDbTextPtr quiet = text();
  // The R12 input has no subclass marker and goes through the R12 reader.
  TestFiling r12 = inDrawing(asciiReading(" 10\n0\n 20\n0\n 40\n1\n  1\nx\n  7\nNOSUCH\n  0\nEOF\n", 16));
  EXPECT_EQ(eOk, quiet->readDxfFieldsR12(r12.filer.get()));
}

TEST_F(TextTest, R12ReadingTakesTheElevationOrTheZ)
{
  struct Case { const char* name; const char* groups; double elevation; };
  // A z coordinate wins over group 38, even when it is the alignment point that brings it. In the
  // second row the 4 is read first and then gives way to the 7.
  const Case kCases[] = {
      {"elevation", " 38\n4\n", 4.0},
      {"z wins over the elevation", " 38\n4\n 30\n7\n", 7.0},
      {"alignment z without elevation", " 31\n5\n", 5.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbTextPtr t = text();
    // The position has only x and y, so the elevation comes from the groups of the row alone. The
    // height of 0 in group 40 is replaced by TEXTSIZE.
    TestFiling in = inDrawing(asciiReading(std::string(" 10\n1\n 20\n2\n") + c.groups + " 40\n0\n  1\nr\n  0\nEOF\n", 16));
    ASSERT_EQ(eOk, t->readDxfFieldsR12(in.filer.get()));
    EXPECT_EQ(c.elevation, impl(t.get())->m_elevation);
    EXPECT_EQ(db->getTEXTSIZE(), t->height());
  }
}

// Files older than 2007 hold the string in DWGCODEPAGE (1252 here): with a big font in the
// style, a character the big font's code page holds is written as its \M+ escape; without
// one, as its \U+ escape. Later files and other filers take the string as stored.
TEST_F(TextTest, OlderFilesHoldTheStringThroughTheBigFontsCodePage)
{
  OdDbTextStyleTableRecordPtr japanese = OdDbTextStyleTableRecord::createObject();
  japanese->setName(OD_T("Japanese"));
  japanese->setFileName(OD_T("txt.shx"));
  japanese->setBigFontFileName(OD_T("bigfont"));
  // The style has to be in the drawing's table to get the id by which the texts refer to it. Both
  // the record and the table, which is open for writing, are let go before any text uses the
  // style.
  OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId japaneseId = styles->add(japanese.get());
  japanese.release();
  styles.release();
  // A plain letter, the Japanese character U+3042, which code page 1252 lacks, and U+00E9, which
  // it holds as the byte E9.
  const OdChar string[] = {u'a', 0x3042, 0xE9, 0};
  auto written = [&](const OdDbObjectId& style, int version) {
    OdDbTextPtr t = text(string);
    // A null id leaves the text in the drawing's first style, which serves as the case without a
    // big font.
    if (!style.isNull()) t->setTextStyle(style);
    OdBinaryData bytes;
    writeFileBits(t.get(), version, bytes);
    return bytes;
  };
  // The string's bytes start at any bit: each of the eight shifts of the stream is searched.
  auto holds = [](const OdBinaryData& bits, const std::string& wanted) {
    // For a shift of 3, each byte is put together from the low 5 bits of one stored byte and the
    // high 3 bits of the next. That needs a following byte, so the loop stops one short of the
    // end.
    for (int shift = 0; shift < 8; ++shift) {
      std::string shifted;
      for (size_t i = 0; i + 1 < bits.size(); ++i)
        shifted.push_back(char(OdUInt8((bits[OdUInt32(i)] << shift) | (bits[OdUInt32(i + 1)] >> (8 - shift)))));
      if (shifted.find(wanted) != std::string::npos) return true;
    }
    return false;
  };
  // The bytes 82A0 are U+3042 in the Japanese code page, and the 1 before them selects that page
  // in the escape. The last character needs no escape, as 1252 has it.
  EXPECT_TRUE(holds(written(japaneseId, 25), "a\\M+182A0\xE9")) << "the big font's escape in DWGCODEPAGE bytes";
  EXPECT_TRUE(holds(written(OdDbObjectId(), 25), "a\\U+3042\xE9"));
  // From version 27 on the string is stored as it is, so no escape may turn up at any shift.
  EXPECT_FALSE(holds(written(japaneseId, 27), "\\M+"));

  // DXF of 2004 the same; of 2010 as stored.
  OdDbTextPtr t = text(string);
  t->setTextStyle(japaneseId);
  EXPECT_NE(std::string::npos, dxfOf(t.get(), 25).find("a\\M+182A0")) << dxfOf(t.get(), 25);
  EXPECT_EQ(std::string::npos, dxfOf(t.get(), 29).find("\\M+"));
  // A memory filer of the same version keeps the string.
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setDatabase(db);
  // Version 25 led to escapes in the file stream above; what keeps the string whole here is the
  // kind of filer, not the version.
  filer.setVersion(25);
  t->writeDwgFields(&filer);
  filer.rewind();
  OdDbTextPtr back = text(OD_T(""));
  ASSERT_EQ(eOk, back->readDwgFields(&filer));
  EXPECT_EQ(OdString(string), back->textString());
}

}  // namespace odDbTextTestFile
}  // namespace
