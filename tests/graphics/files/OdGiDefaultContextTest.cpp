// Text and shapes drawn through the default context's fonts, and the context over a database
// that keeps those operations.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "frontend/kit.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGiDefaultContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/font/OdFont.h"

namespace default_context_tests
{
// A context without a database: only the default context's text services.
class PlainContext : public OdGiDefaultContext
{
public:
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
};

// Records the polylines and arcs it receives, with the extrusion each carried.
class GlyphRecorder : public OdGiEmptyGeometry
{
public:
  // One primitive as it arrived. The flag says only whether an extrusion pointer was passed, not
  // its direction or length.
  struct Item
  {
    std::vector<OdGePoint3d> points;
    bool extruded = false;
  };
  std::vector<Item> items;

  // The fonts below pass arrays from their own stack, so the points are copied before the call
  // returns. Normal and marker are dropped.
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d* extrusion,
                    OdGsMarker) override
  {
    items.push_back({std::vector<OdGePoint3d>(p, p + n), extrusion != nullptr});
  }
  // An arc is kept as its three given points and is not flattened, so box() covers those points
  // and not a bulge beyond them.
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType,
                            const OdGeVector3d* extrusion) override
  {
    items.push_back({{a, b, c}, extrusion != nullptr});
  }
  // A circle becomes two opposite corners of its square in the XY plane, whatever its normal:
  // center (5, 0, 0) with radius 3 gives (2, -3, 0) and (8, 3, 0).
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d&, const OdGeVector3d* extrusion) override
  {
    items.push_back({{center - OdGeVector3d(radius, radius, 0.0), center + OdGeVector3d(radius, radius, 0.0)},
                     extrusion != nullptr});
  }
  // With no items the result stays inverted, lo at 1e300 and hi at -1e300, so a test has to check
  // that something was recorded before it trusts the box.
  void box(OdGePoint3d& lo, OdGePoint3d& hi) const
  {
    lo.set(1e300, 1e300, 1e300);
    hi.set(-1e300, -1e300, -1e300);
    for (const Item& item : items)
      for (const OdGePoint3d& p : item.points) {
        // fmin and fmax return the other operand when one is not a number, so such a coordinate
        // leaves the bound as it was.
        lo.set(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
        hi.set(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
      }
  }
};

OdGiTextStyle simplexStyle(double size = 1.0)
{
  // The fonts are named here but not loaded; a test that wants the OdFont itself calls loadFonts
  // first.
  OdGiTextStyle style;
  style.set(OD_T("simplex.shx"), OdString(), size, 1.0, 0.0, 1.0, false, false, false, false, false);
  return style;
}

// A font that records every call: each character is a stroke from the origin to (advance, height).
class RecordingFont : public OdFont
{
public:
  // Calls with code 0 are recorded too, so a count of calls is larger than the number of
  // characters drawn.
  struct Call
  {
    OdUInt16 code;
    OdUInt16 flags;
  };
  std::vector<Call> calls;
  // Height and advance are in font units. At text size 1 a character is scaled by 1 / height, so
  // the default advance of 6 becomes 0.6.
  double height = 10.0;
  double advance = 6.0;
  bool big = false;

  OdResult loadFromStream(OdStreamBuf*) override { return eOk; }
  // The call is recorded before anything else, so one without a sink, which only asks for the
  // advance, counts as well. Code 0 advances by nothing and draws nothing.
  OdResult emitCharGeometry(OdUInt16 code, OdGePoint2d& adv, OdGiConveyorGeometry* sink,
                            const OdCharDrawProps& props) override
  {
    calls.push_back({code, props.flags});
    adv.set(code ? advance : 0.0, 0.0);
    if (code && sink) {
      const OdGePoint3d stroke[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(advance, height, 0)};
      sink->emitPolyline(2, stroke, nullptr, nullptr, -1);
    }
    return eOk;
  }
  // Not recorded: the call counts in the tests rest on emitCharGeometry alone.
  OdResult drawChar(OdUInt16, OdGePoint2d& adv, OdGiCommonDraw*, const OdCharDrawProps&) override
  {
    adv.set(0.0, 0.0);
    return eOk;
  }
  double aboveHeight() const override { return height; }
  double belowDepth() const override { return 0.0; }
  OdInt32 listCharacters(OdArray<OdUInt16>&) const override { return 0; }
  // A plain font claims every code. A big font claims only codes whose high byte is 0x81, so
  // 0x8141 is its own and 'A' (0x0041) is not.
  bool containsChar(OdUInt16 code) const override { return !big || (code >> 8) == 0x81; }
  // In a big font 0x81 announces a character of two codes: 0x81 followed by 0x41 is asked for as
  // 0x8141.
  bool isEscapeByte(OdUInt16 code) const override { return big && code == 0x81; }
};

// A style whose fonts are the given ones, counted as loaded.
OdGiTextStyle styleWith(OdFont* font, OdFont* bigFont = nullptr)
{
  OdGiTextStyle style;
  style.set(OD_T("recorded.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, false);
  style.setFont(font);
  style.setBigFont(bigFont);
  style.setShxFont(true);
  // The file name above is only a label: with the fonts counted as loaded, the text is drawn with
  // the two objects just set, whose recorded calls the tests read.
  style.setFontsLoaded(true);
  return style;
}

void render(const OdGiContext& context, GlyphRecorder& into, const OdChar* text, OdInt32 length, bool raw,
            const OdGiTextStyle& style, const OdGePoint3d& at = OdGePoint3d::kOrigin,
            const OdGeVector3d* extrusion = nullptr)
{
  // Direction and up are unit vectors, so at text size 1 a glyph as high as its font comes out
  // exactly one unit high.
  context.drawTextInPlane(&into, at, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, text, length, raw, &style,
                          extrusion);
}

class DefaultContext : public ::testing::Test
{
protected:
  // Members are built in this order and destroyed in reverse, so the kit is there before the
  // context and outlives it.
  FrontEndKit m_kit;
  OdStaticRxObject<PlainContext> m_context;
};

TEST_F(DefaultContext, TextDrawsItsGlyphsInThePlaneOfItsVectorsWithoutADatabase)
{
  OdGiTextStyle style = simplexStyle();
  GlyphRecorder glyphs;
  // The two vectors have length 2 and so double the unit text size: capitals rise from the
  // baseline y = 5 to 5 + 1 * 2 = 7. A length of -1 means up to the terminating zero.
  m_context.drawTextInPlane(&glyphs, OdGePoint3d(10, 5, 1), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 2, 0),
                            OD_T("HI"), -1, false, &style, nullptr);
  ASSERT_FALSE(glyphs.items.empty()) << "the font services' simplex draws strokes";
  OdGePoint3d lo, hi;
  glyphs.box(lo, hi);
  // One unit of the up vector is the height of the capitals: H and I stand from 5 to 7.
  EXPECT_NEAR(5.0, lo.y, 1e-9);
  EXPECT_NEAR(7.0, hi.y, 1e-9);
  EXPECT_GE(lo.x, 10.0);
  // A loose limit: each of the two letters, with its spacing, may take up to one capital height of
  // 2, which puts the end before 10 + 4 = 14.
  EXPECT_LT(hi.x, 10.0 + 2.0 * 2.0);
  // The text plane is parallel to XY, so all points keep the z of the insertion point.
  EXPECT_NEAR(1.0, lo.z, 1e-12);
  EXPECT_NEAR(1.0, hi.z, 1e-12);
  for (const auto& item : glyphs.items) EXPECT_FALSE(item.extruded);
}

TEST_F(DefaultContext, ATextOfNothingDrawsNothingAndMeasuresTheOrigin)
{
  OdGiTextStyle style = simplexStyle();
  struct Case
  {
    // Three ways to have no text: a real string cut to length 0, a null pointer, and an empty
    // string whose length is to be found.
    const OdChar* text;
    OdInt32 length;
  } cases[] = {{OD_T("AB"), 0}, {nullptr, -1}, {OD_T(""), -1}};
  for (const Case& c : cases) {
    GlyphRecorder glyphs;
    render(m_context, glyphs, c.text, c.length, false, style);
    EXPECT_TRUE(glyphs.items.empty());
    // The outputs start at (5, 5, 5), so a measure that returned early without writing them would
    // fail the comparisons with the origin.
    OdGePoint3d lo(5, 5, 5), hi(5, 5, 5), end(5, 5, 5);
    m_context.textExtents(style, c.text, c.length, 0, lo, hi, &end);
    EXPECT_EQ(OdGePoint3d::kOrigin, lo);
    EXPECT_EQ(OdGePoint3d::kOrigin, hi);
    EXPECT_EQ(OdGePoint3d::kOrigin, end);
  }
}

TEST_F(DefaultContext, TheEndOfTwoCharactersIsTheirAdvancesAtTheSizeAndWidth)
{
  OdGiTextStyle style = simplexStyle(2.5);
  style.setXScale(2.0);
  // The font pointer is needed below to work out the expected width, and the style has one only
  // after loading.
  style.loadFonts(nullptr);
  OdFont* font = style.getFont();
  ASSERT_NE(nullptr, font);
  OdCharDrawProps props;
  props.trackingFactor = 1.0;
  OdGePoint2d a, b;
  // Without a sink the font draws nothing and only reports its advance, in font units.
  font->emitCharGeometry('A', a, nullptr, props);
  font->emitCharGeometry('W', b, nullptr, props);
  // Font units become drawing units by size / font height, then the width factor applies. With
  // advances of 6 and 6 in a font 10 high this would be 12 * 2.5 / 10 * 2 = 6.
  const double expected = (a.x + b.x) * 2.5 / font->aboveHeight() * 2.0;
  GlyphRecorder glyphs;
  OdGePoint3d end;
  m_context.drawText(&glyphs, end, OD_T("AW"), 2, &style, 0);
  EXPECT_FALSE(glyphs.items.empty());
  EXPECT_NEAR(expected, end.x, 1e-9);
  EXPECT_NEAR(0.0, end.y, 1e-12);
  OdGePoint3d lo, hi, measuredEnd;
  m_context.textExtents(style, OD_T("AW"), 2, 0, lo, hi, &measuredEnd);
  EXPECT_NEAR(expected, measuredEnd.x, 1e-9);
  EXPECT_NEAR(2.5, hi.y, 1e-9) << "capitals stand at the text size";
  // The pen's end includes the spacing after the last letter, so the ink stops short of it.
  EXPECT_LT(hi.x, expected);
}

TEST_F(DefaultContext, ObliquingSlantsWithin85DegreesOfUpright)
{
  OdGiTextStyle style = simplexStyle();
  OdGePoint3d lo, upright, end;
  // The upright box is the reference for all the angles; it is measured before the loop changes
  // the style.
  m_context.textExtents(style, OD_T("I"), -1, 0, lo, upright, &end);
  struct Case
  {
    // Angles beyond the limit are not clamped to it: at 90 degrees the letter is expected to stand
    // upright again.
    double degrees;
    bool slants;
  } cases[] = {{30.0, true}, {84.0, true}, {90.0, false}, {-30.0, true}, {180.0, false}};
  for (const Case& c : cases) {
    style.setObliquingAngle(c.degrees * M_PI / 180.0);
    OdGePoint3d slantedLo, slanted;
    m_context.textExtents(style, OD_T("I"), -1, 0, slantedLo, slanted, nullptr);
    if (c.slants) {
      const double shift = std::tan(c.degrees * M_PI / 180.0);   // over the height 1
      // A positive angle moves the right edge and a negative one the left, so the sum of both
      // shifts works for either sign. At 30 degrees it is about 0.577. The tolerance grows with
      // the shift: at 84 degrees, where the tangent is 9.51, it is about 0.5.
      EXPECT_NEAR(shift, (slanted.x - upright.x) + (slantedLo.x - lo.x), std::fabs(shift) * 0.05 + 0.02)
          << c.degrees;
    } else {
      EXPECT_NEAR(upright.x, slanted.x, 1e-9) << c.degrees;
    }
  }
}

TEST_F(DefaultContext, UnderlinesComeFromTheStyleInRawModeAndFromTheCodesOtherwise)
{
  OdGiTextStyle style = simplexStyle();
  GlyphRecorder plain, styled, coded, codedRaw;
  // The count without lines is the base of the comparisons below, so none of them depends on how
  // many strokes simplex uses for A and B.
  render(m_context, plain, OD_T("AB"), -1, true, style);
  OdGiTextStyle underlined = style;
  underlined.setUnderlined(true);
  render(m_context, styled, OD_T("AB"), -1, true, underlined);
  EXPECT_EQ(plain.items.size() + 2, styled.items.size()) << "one line under each character";
  // Not raw, so %%u is read as a code that switches underlining on and is not drawn as three
  // characters.
  render(m_context, coded, OD_T("%%uAB"), -1, false, style);
  EXPECT_EQ(plain.items.size() + 2, coded.items.size());
  // The recorder still holds the strokes of the coded text. This drawing adds only the plain
  // strokes, so the total is (plain + 2) + plain.
  render(m_context, coded, OD_T("AB"), -1, false, underlined);
  EXPECT_EQ(2 * plain.items.size() + 2, coded.items.size()) << "the style's flag counts only in raw mode";
}

TEST_F(DefaultContext, ShxGlyphsTakeTheExtrusionAndShapesAreOneRawCharacter)
{
  OdGiTextStyle style = simplexStyle();
  style.loadFonts(nullptr);
  ASSERT_TRUE(style.isShxFont());
  const OdGeVector3d thickness(0, 0, 3);
  GlyphRecorder glyphs;
  // The extrusion is passed as a pointer, and each stroke of the glyph must carry one through to
  // the recorder.
  render(m_context, glyphs, OD_T("A"), -1, true, style, OdGePoint3d::kOrigin, &thickness);
  ASSERT_FALSE(glyphs.items.empty());
  for (const auto& item : glyphs.items) EXPECT_TRUE(item.extruded);

  GlyphRecorder shape;
  // The shape is named by its character code alone; the drawing is compared point by point with
  // the same code drawn as raw text.
  m_context.drawShapeInPlane(&shape, OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 'A',
                             &style, nullptr);
  GlyphRecorder text;
  render(m_context, text, OD_T("A"), -1, true, style);
  ASSERT_EQ(text.items.size(), shape.items.size());
  for (size_t i = 0; i < text.items.size(); ++i) EXPECT_EQ(text.items[i].points, shape.items[i].points);
  OdGePoint3d lo, hi, tlo, thi, end;
  m_context.shapeExtents(style, 'A', lo, hi);
  // Flag 0x4 asks the measure for raw text, as the raw argument does when drawing, so both treat
  // 'A' alike.
  m_context.textExtents(style, OD_T("A"), 1, 0x4, tlo, thi, &end);
  EXPECT_EQ(tlo, lo);
  EXPECT_EQ(thi, hi);
}

// A font whose characters mix strokes with an arc and a circle, and a stroke with a point that
// is not a number (its other points still count).
class MixedFont : public OdFont
{
public:
  OdResult loadFromStream(OdStreamBuf*) override { return eOk; }
  // Every primitive reaches further than the others in some direction or differs by character, so
  // that a mistake in mapping one kind has a chance to show in the box.
  OdResult emitCharGeometry(OdUInt16 code, OdGePoint2d& adv, OdGiConveyorGeometry* sink, const OdCharDrawProps&) override
  {
    adv.set(code ? 7.0 : 0.0, 0.0);
    if (!code || !sink) return eOk;
    // Makes each letter differ in height: the stroke peaks at 9 for A, 10 for B and 11 for C, and
    // the arc at 11, 12 and 13.
    const double k = code - 'A';
    // The negative zero equals 0.0 but has another bit pattern, which matters to a test that
    // compares bytes.
    const OdGePoint3d stroke[3] = {OdGePoint3d(-0.0, 1, 0), OdGePoint3d(3, 9 + k, 0), OdGePoint3d(6, -2, 0)};
    sink->emitPolyline(3, stroke, &OdGeVector3d::kZAxis, nullptr, -1);
    // The second point lies left of the origin at x = -4, further left than the other points given
    // here, so losing it along with the first would change the box.
    const OdGePoint3d odd[2] = {OdGePoint3d(1, std::nan(""), 0), OdGePoint3d(-4, 2, 0)};
    sink->emitPolyline(2, odd, nullptr, nullptr, -1);
    // The arc bulges past its end points: for A its radius is 58 / 14, about 4.14, around (3,
    // 6.86), so it spans x from about -1.14 to 7.14.
    sink->emitArcThroughPoints(OdGePoint3d(0, 4, 0), OdGePoint3d(3, 11 + k, 0), OdGePoint3d(6, 4, 0), kOdGiArcSimple, nullptr);
    // The circle reaches down to y = -3, below the stroke's lowest point at -2.
    sink->emitCircle(OdGePoint3d(5, 0, 0), 3.0, OdGeVector3d::kZAxis, nullptr);
    // Ends at x = 8, past the advance of 7, so the ink of the last character goes beyond the pen's
    // end.
    const OdGePoint3d tail[2] = {OdGePoint3d(7, 0, 0), OdGePoint3d(8, 12, 0)};
    sink->emitPolygon(2, tail, nullptr, nullptr);
    return eOk;
  }
  OdResult drawChar(OdUInt16, OdGePoint2d& adv, OdGiCommonDraw*, const OdCharDrawProps&) override
  {
    adv.set(0.0, 0.0);
    return eOk;
  }
  double aboveHeight() const override { return 10.0; }
  double belowDepth() const override { return 2.0; }
  OdInt32 listCharacters(OdArray<OdUInt16>&) const override { return 0; }
  bool containsChar(OdUInt16) const override { return true; }
};

// The measured box of a text is, to the bit, the box an extents accumulator gathers from the
// text drawn (the measure maps the strokes itself rather than through a transform stage).
TEST_F(DefaultContext, ATextsMeasureIsTheBoxOfItsDrawingToTheBit)
{
  OdStaticRxObject<MixedFont> mixed;
  struct Case
  {
    const char* name;
    bool simplex;
    double size, width, obliqueDegrees;
    bool backward, upsideDown;
  } cases[] = {
      {"simplex at unit size", true, 1.0, 1.0, 0.0, false, false},
      {"simplex sized, narrowed and slanted", true, 2.5, 0.8, 30.0, false, false},
      {"simplex mirrored both ways", true, 0.37, 1.3, -15.0, true, true},
      {"mixed primitives", false, 1.0, 1.0, 0.0, false, false},
      {"mixed primitives sized and slanted", false, 3.1, 0.7, 20.0, true, false},
  };
  for (const Case& c : cases) {
    OdGiTextStyle style = c.simplex ? simplexStyle(c.size) : styleWith(&mixed);
    // styleWith builds its style at size 1, so the case's size has to be set here for the mixed
    // font.
    style.setTextSize(c.size);
    style.setXScale(c.width);
    style.setObliquingAngle(c.obliqueDegrees * M_PI / 180.0);
    style.setBackward(c.backward);
    style.setUpsideDown(c.upsideDown);
    // A single letter, a text with a space and an underline code, and three letters in a row whose
    // heights differ in the mixed font.
    for (const OdChar* text : {OD_T("A"), OD_T("T24999 %%uQ"), OD_T("ABC")}) {
      OdGePoint3d lo, hi, end;
      m_context.textExtents(style, text, -1, 0, lo, hi, &end);
      // The measure leaves the two mirror flags out of account, so the drawing it is compared with
      // is made from a copy with both cleared.
      OdGiTextStyle unmirrored = style;
      unmirrored.setBackward(false);
      unmirrored.setUpsideDown(false);
      // A new accumulator for each text, because extents only grow and an earlier text would widen
      // the box.
      OdGiExtAccumPtr accumulator = OdGiExtAccum::createObject();
      OdGePoint3d drawnEnd;
      m_context.drawText(&accumulator->geometry(), drawnEnd, text, -1, &unmirrored, 0);
      OdGeExtents3d drawn;
      ASSERT_TRUE(accumulator->getExtents(drawn)) << c.name;
      const OdGePoint3d drawnLo = drawn.minPoint(), drawnHi = drawn.maxPoint();
      // Comparing bytes is stricter than comparing numbers: it also tells 0.0 from -0.0 and allows
      // no rounding difference.
      EXPECT_EQ(0, std::memcmp(&drawnLo, &lo, sizeof lo)) << c.name << ": " << drawnLo.x << " " << drawnLo.y << " " << lo.x << " " << lo.y;
      EXPECT_EQ(0, std::memcmp(&drawnHi, &hi, sizeof hi)) << c.name << ": " << drawnHi.x << " " << drawnHi.y << " " << hi.x << " " << hi.y;
      EXPECT_EQ(drawnEnd, end) << c.name;
    }
  }
}

// Kept measures answer a text measured before without drawing it again, with the same box;
// another string, size or flag is measured anew, and switched off they are all forgotten.
TEST_F(DefaultContext, KeptTextMeasuresAnswerWithoutDrawingAgain)
{
  OdStaticRxObject<RecordingFont> font;
  OdGiTextStyle style = styleWith(&font);
  m_context.keepTextMeasures(true);
  OdGePoint3d lo, hi, end;
  m_context.textExtents(style, OD_T("AB"), -1, 0, lo, hi, &end);
  // The number of font calls one full measure costs. It is the yardstick at the end, when
  // measuring is done afresh each time.
  const size_t drawn = font.calls.size();
  ASSERT_GT(drawn, 0u);
  OdGePoint3d lo2, hi2, end2;
  m_context.textExtents(style, OD_T("AB"), -1, 0, lo2, hi2, &end2);
  EXPECT_EQ(drawn, font.calls.size()) << "answered from the kept box";
  EXPECT_EQ(lo, lo2);
  EXPECT_EQ(hi, hi2);
  EXPECT_EQ(end, end2);
  m_context.textExtents(style, OD_T("ABC"), -1, 0, lo2, hi2, &end2);
  EXPECT_GT(font.calls.size(), drawn) << "another string";
  const size_t longer = font.calls.size();
  // The copy shares the same font object, so its calls go on being counted in the same list.
  OdGiTextStyle larger = style;
  larger.setTextSize(2.0);
  m_context.textExtents(larger, OD_T("AB"), -1, 0, lo2, hi2, &end2);
  EXPECT_GT(font.calls.size(), longer) << "another size";
  // A new box, not the kept one: the font's height of 10 gives a top of 1 at size 1 and 2 at size
  // 2.
  EXPECT_NEAR(2.0 * hi.y, hi2.y, 1e-12);
  const size_t sized = font.calls.size();
  m_context.textExtents(style, OD_T("AB"), -1, 0x4, lo2, hi2, &end2);
  EXPECT_GT(font.calls.size(), sized) << "raw";
  m_context.keepTextMeasures(false);
  // Measured twice, so that the second round also shows that the first one, made while switched
  // off, was not kept.
  for (int i = 0; i < 2; ++i) {
    const size_t before = font.calls.size();
    m_context.textExtents(style, OD_T("AB"), -1, 0, lo2, hi2, &end2);
    EXPECT_EQ(before + drawn, font.calls.size()) << "drawn again while off, measure " << i;
  }
}

TEST_F(DefaultContext, TheFontsGetAStartAndAClosingCallAndTheContextsSwitches)
{
  OdStaticRxObject<RecordingFont> font;
  OdGiTextStyle style = styleWith(&font);
  GlyphRecorder glyphs;
  render(m_context, glyphs, OD_T("AB"), -1, true, style);
  // Two characters give four calls: code 0 to start, A, B, and code 0 to close.
  ASSERT_EQ(4u, font.calls.size());
  EXPECT_EQ(0, font.calls[0].code);
  EXPECT_EQ('A', font.calls[1].code);
  EXPECT_EQ('B', font.calls[2].code);
  EXPECT_EQ(0, font.calls[3].code);
  EXPECT_EQ(0x10, font.calls[3].flags & 0x10) << "the closing call is marked";
  // 0x190 combines the closing mark 0x10 with 0x180, the two bits the database context's switches
  // set below. An ordinary character here carries none of them.
  EXPECT_EQ(0, font.calls[1].flags & 0x190);
  // Second character one advance further: 6 font units of a font 10 high at unit size.
  ASSERT_EQ(2u, glyphs.items.size());
  EXPECT_NEAR(0.6, glyphs.items[1].points[0].x, 1e-12);
  EXPECT_NEAR(1.0, glyphs.items[1].points[1].y, 1e-12);

  // The database context passes its two switches on to the fonts.
  OdStaticRxObject<OdGiContextForDbDatabase> dbContext;
  dbContext.setFlag4(true);
  dbContext.setTextAsContours(true);
  // Drops the calls made through the first context, which carry no switch bits and would fail the
  // loop below.
  font.calls.clear();
  render(dbContext, glyphs, OD_T("A"), -1, true, style);
  ASSERT_FALSE(font.calls.empty());
  // Both bits are expected on the start and closing calls as well as on the character.
  for (const auto& call : font.calls) EXPECT_EQ(0x180, call.flags & 0x180);
  EXPECT_EQ(50, dbContext.textQuality()) << "no database";
}

// A placer that answers for the character B itself (as one that kept what the font drew for
// it): the font is not asked for it, the pen moves by the advance the placer gives, and every
// character the font drew is followed by its advance.
TEST_F(DefaultContext, ACharacterAPlacerKeptIsNotAskedOfTheFont)
{
  class KeepingPlacer : public OdGiGlyphPlacer
  {
  public:
    GlyphRecorder strokes;
    std::vector<double> kept, advances;
    // Gives the sink for a character the font is to draw. The matrix carries the scale and the pen
    // position, and all strokes end up in one recorder.
    OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) override
    {
      // Held in a member because the sink handed back is used after this method returns; the next
      // drawn character replaces it.
      m_stage.reset(new OdGiGlyphStage(strokes));
      return m_stage->place(matrix);
    }
    bool placeKept(const OdGeMatrix3d& matrix, OdFont&, OdUInt16 code, const OdCharDrawProps&,
                   OdGePoint2d& advance) override
    {
      // Returning false sends the character on to the font and to place().
      if (code != 'B') return false;
      kept.push_back(matrix.getCsOrigin().x);
      // The advance is in font units, like the font's own: 2 of a height of 10 moves the pen by
      // 0.2.
      advance.set(2.0, 0.0);
      return true;
    }
    void placedChar(const OdGePoint2d& advance) override { advances.push_back(advance.x); }

  private:
    std::unique_ptr<OdGiGlyphStage> m_stage;
  };
  OdStaticRxObject<RecordingFont> font;
  const OdGiTextStyle style = styleWith(&font);
  KeepingPlacer placer;
  m_context.placeTextInPlane(placer, OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OD_T("ABA"), -1,
                             true, &style);
  std::string asked;
  // Code 0 is written as the digit 0, so the start and closing calls show in the string around the
  // characters asked for.
  for (const auto& call : font.calls) asked += call.code ? char(call.code) : '0';
  EXPECT_EQ("0AA0", asked);
  ASSERT_EQ(1u, placer.kept.size());
  EXPECT_NEAR(0.6, placer.kept[0], 1e-12) << "B is placed after A";
  // Two entries, for the two A's only, and in font units: B was answered by the placer and brings
  // no call here.
  EXPECT_EQ((std::vector<double>{6.0, 6.0}), placer.advances);
  ASSERT_EQ(2u, placer.strokes.items.size());
  // The pen stands at 0.6 after the first A and at 0.6 + 0.2 = 0.8 after B.
  EXPECT_NEAR(0.8, placer.strokes.items[1].points[0].x, 1e-12) << "the second A after B's 2 units of 10";
}

TEST_F(DefaultContext, ABigFontOfAnotherHeightKeepsOneBaselineAndOnePen)
{
  OdStaticRxObject<RecordingFont> font, bigFont;
  bigFont.big = true;
  bigFont.height = 20.0;
  bigFont.advance = 30.0;
  OdGiTextStyle style = styleWith(&font, &bigFont);
  // Four codes but three characters: 0x81 takes the 0x41 after it as its second half, which would
  // otherwise be an A.
  const OdChar text[] = {'A', 0x81, 0x41, 'B', 0};
  GlyphRecorder glyphs;
  render(m_context, glyphs, text, -1, true, style);
  ASSERT_EQ(3u, glyphs.items.size());
  // A: 0.6 wide; the big character starts there, 30 / 20 wide and 1 high; B after it.
  EXPECT_NEAR(0.6, glyphs.items[1].points[0].x, 1e-12);
  EXPECT_NEAR(0.0, glyphs.items[1].points[0].y, 1e-12);
  // Each font is scaled by its own height, so the advance is 30 / 20 = 1.5; the plain font's
  // height of 10 would make it 3.
  EXPECT_NEAR(0.6 + 1.5, glyphs.items[1].points[1].x, 1e-12);
  EXPECT_NEAR(1.0, glyphs.items[1].points[1].y, 1e-12);
  EXPECT_NEAR(2.1, glyphs.items[2].points[0].x, 1e-12);
  EXPECT_NEAR(0.0, glyphs.items[2].points[0].y, 1e-12);
  int bigCalls = 0;
  // Looks for the joined code, which shows that the two halves reached the big font as one
  // character.
  for (const auto& call : bigFont.calls) bigCalls += call.code == 0x8141;
  EXPECT_EQ(1, bigCalls);
}

TEST_F(DefaultContext, TheDefaultStyleIsSimplexAtUnitSize)
{
  OdGiTextStyle style;
  // A size other than the default, so the check for 1.0 shows that the call below overwrites what
  // the style held.
  style.setTextSize(7.0);
  m_context.defaultTextStyle(style);
  EXPECT_EQ(OdString(OD_T("simplex.shx")), style.fileName());
  EXPECT_TRUE(style.bigFontFileName().isEmpty());
  EXPECT_EQ(1.0, style.textSize());
  EXPECT_EQ(1.0, style.xScale());
  EXPECT_EQ(0.0, style.obliquingAngle());
  EXPECT_FALSE(style.isUnderlined() || style.isBackward() || style.isUpsideDown() || style.isVertical());
}

TEST_F(DefaultContext, TheDatabaseContextsDefaultStyleIsTheDrawingsFirstTextStyle)
{
  OdDbDatabasePtr db = m_kit.host().createDatabase(true, 1);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdGiTextStyle style;
  context.defaultTextStyle(style);
  // Both names are put in upper case, so the comparison does not depend on how the drawing spells
  // it.
  EXPECT_EQ(OdString(OD_T("Standard")).makeUpper(), OdString(style.styleName()).makeUpper());
  // Taking the database away brings back the plain default, so the drawing's style is not
  // remembered by the context.
  context.setDatabase(nullptr);
  OdGiTextStyle plain;
  context.defaultTextStyle(plain);
  EXPECT_EQ(OdString(OD_T("simplex.shx")), plain.fileName());
}
// A drawable of two texts: one in the context's default style, one in simplex at height 2.
class TwoTexts : public OdGiDrawable
{
public:
  bool isPersistent() const override { return false; }
  OdDbStub* id() const override { return nullptr; }
  void setGsNode(OdGsCache*) override {}
  OdGsCache* gsNode() const override { return nullptr; }
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* draw) const override
  {
    // This form takes height, width factor and slant but no style, so the font comes from the
    // context's default style.
    draw->geometry().text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 1.0, 0.0,
                          OdString(OD_T("E")));
    OdGiTextStyle style = simplexStyle(2.0);
    // Placed 10 units higher, so that the strokes of the two texts can be told apart by their y
    // alone.
    draw->geometry().text(OdGePoint3d(0, 10, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OD_T("F"), -1, false,
                          &style);
    return true;
  }
  void viewportDraw(OdGiViewportDraw*) const override {}
};

// The strokes that reach the end of the conveyor.
class StrokeTerminal : public OdGiGeometrySimplifier
{
public:
  GlyphRecorder strokes;
  // The simplifier hands geometry over as polylines here; they go into the same kind of recorder
  // the direct tests use.
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override
  {
    strokes.emitPolyline(n, points, nullptr, nullptr, -1);
  }
};

class TextVectorizer : public OdGiBaseVectorizer
{
public:
  StrokeTerminal terminal;
  explicit TextVectorizer(OdGiContext* context)
  {
    setContext(context);
    // Done in the constructor's body, when the terminal member has been built and can be handed
    // over as the destination.
    output().setDestination(terminal);
  }
};

TEST_F(DefaultContext, AVectorizerWithoutADatabaseDrawsTheGlyphsOfItsTexts)
{
  OdStaticRxObject<TextVectorizer> vectorizer(&m_context);
  vectorizer.startVectorization();
  // The terminal needs its draw context before anything is drawn; it is cleared again once the
  // drawing is done.
  vectorizer.terminal.setDrawContext(&vectorizer);
  OdStaticRxObject<TwoTexts> texts;
  vectorizer.draw(&texts);
  vectorizer.terminal.setDrawContext(nullptr);
  ASSERT_FALSE(vectorizer.terminal.strokes.items.empty()) << "no glyphs arrived";
  OdGePoint3d lo(1e300, 1e300, 0), hi(-1e300, -1e300, 0), lo2 = lo, hi2 = hi;
  for (const auto& item : vectorizer.terminal.strokes.items)
    for (const OdGePoint3d& p : item.points) {
      // E spans y from 0 to 1 and F from 10 to 12, so a limit of 5 sorts every point to its own
      // letter.
      OdGePoint3d& low = p.y < 5 ? lo : lo2;
      OdGePoint3d& high = p.y < 5 ? hi : hi2;
      low.set(std::fmin(low.x, p.x), std::fmin(low.y, p.y), 0);
      high.set(std::fmax(high.x, p.x), std::fmax(high.y, p.y), 0);
    }
  // E in the default style (simplex, unit size) stands one unit high, F of the style two.
  EXPECT_NEAR(0.0, lo.y, 1e-6);
  EXPECT_NEAR(1.0, hi.y, 1e-6);
  EXPECT_NEAR(10.0, lo2.y, 1e-6);
  EXPECT_NEAR(12.0, hi2.y, 1e-6);
}
TEST_F(DefaultContext, TheDatabaseContextAnswersFromItsHostAndItsDrawing)
{
  OdDbDatabasePtr db = m_kit.host().createDatabase(true, 1);
  OdDbHostAppServices* host = db->appServices();
  ASSERT_NE(nullptr, host);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  EXPECT_EQ(OdDb::kLnWt000, context.defaultLineWeight()) << "no database";
  EXPECT_EQ(1u, context.imageQuality());
  context.setDatabase(db.get());
  // The host's settings are not the context's own, so they are saved here and put back after the
  // checks. EXPECT does not leave the test on failure, so the restoring lines are still reached.
  const OdInt32 lineweight = host->getLWDEFAULT();
  const bool fill = host->getTEXTFILL();
  const OdInt16 fade = host->getXFADECTL();
  host->setLWDEFAULT(50);
  host->setTEXTFILL(false);
  host->setXFADECTL(70);
  EXPECT_EQ(OdDb::kLnWt050, context.defaultLineWeight());
  EXPECT_FALSE(context.textFill());
  EXPECT_EQ(70, context.xrefFadeControl());
  host->setLWDEFAULT(lineweight);
  host->setTEXTFILL(fill);
  host->setXFADECTL(fade);

  EXPECT_EQ(1u, context.imageQuality()) << "no raster variables";
  OdDbRasterVariablesPtr vars = OdDbRasterVariables::openImageVariables(db.get(), OdDbObject::kForWrite, true);
  ASSERT_FALSE(vars.isNull());
  vars->setImageQuality(0);
  // Lets go of the object opened for writing before the context reads the quality from the
  // drawing.
  vars.release();
  EXPECT_EQ(0u, context.imageQuality()) << "draft quality";

  struct Case
  {
    // Only 1 and 2 read back as set; 3 and -1 read as 0. The closing 2 shows that a valid mode is
    // taken again after a refused one.
    int set, read;
  } modes[] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}, {2, 2}};
  for (const Case& c : modes) {
    context.setHatchFillMode(c.set);
    EXPECT_EQ(c.read, context.hatchFillMode()) << c.set;
  }
  context.enableGsModel(true);
  EXPECT_TRUE(context.useGsModel());
  // Switching the model on also shows as bit 0x2 of the context's flags; the other bits are left
  // unchecked.
  EXPECT_EQ(0x2u, context.contextFlags() & 0x2u);
  context.setPaletteBackground(0x00ff8000);
  EXPECT_EQ(0x00ff8000, context.paletteBackground());
  context.setDatabase(nullptr);
}
}  // namespace default_context_tests
