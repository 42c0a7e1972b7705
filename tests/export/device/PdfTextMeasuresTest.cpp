// A PDF export's context measures a text once: the same text of the same style is answered
// from the first measure, exactly as a fresh one; any change of the style or the characters is
// measured anew.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "export/pdf/PdfTextMeasures.h"
#include "frontend/kit.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/font/OdFont.h"

namespace pdf_text_measures_tests
{
// A shape font that counts its characters: each one a stroke rising by its code.
class CountingFont : public OdFont
{
public:
  int characters = 0;
  double height = 10.0;
  OdResult loadFromStream(OdStreamBuf*) override { return eOk; }
  OdResult emitCharGeometry(OdUInt16 code, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                            const OdCharDrawProps&) override
  {
    ++characters;
    advance.set(6.0, 0.0);
    if (sink) {
      const OdGePoint3d stroke[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(6.0, double(code % 7), 0)};
      sink->emitPolyline(2, stroke, nullptr, nullptr, -1);
    }
    return eOk;
  }
  OdResult drawChar(OdUInt16, OdGePoint2d& advance, OdGiCommonDraw*, const OdCharDrawProps&) override
  {
    advance.set(0.0, 0.0);
    return eOk;
  }
  double aboveHeight() const override { return height; }
  double belowDepth() const override { return 0.0; }
  OdInt32 listCharacters(OdArray<OdUInt16>&) const override { return 0; }
  bool containsChar(OdUInt16) const override { return true; }
};

// A font whose "S" doubles the size of every glyph after it until a text begins anew (code 0),
// as a shape program that does not set its scale back does.
class ScalingFont : public CountingFont
{
public:
  double scale = 1.0;
  OdResult emitCharGeometry(OdUInt16 code, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                            const OdCharDrawProps&) override
  {
    if (code == 0) {
      scale = 1.0;
      advance.set(0.0, 0.0);
      return eOk;
    }
    advance.set(6.0 * scale, 0.0);
    if (sink) {
      const OdGePoint3d stroke[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(6.0 * scale, 5.0 * scale, 0)};
      sink->emitPolyline(2, stroke, nullptr, nullptr, -1);
    }
    if (code == 'S') scale *= 2.0;
    return eOk;
  }
};

struct Measure
{
  OdGePoint3d lo, hi, end;
  bool operator==(const Measure& other) const { return lo == other.lo && hi == other.hi && end == other.end; }
};

Measure measure(const OdGiContext& context, const OdGiTextStyle& style, const OdChar* text)
{
  Measure m;
  context.textExtents(style, text, -1, 0, m.lo, m.hi, &m.end);
  return m;
}

// A plain context and an export's measuring context over one new database, and a style of
// the counting font.
struct Contexts
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdSmartPtr<OdGiContextForDbDatabase> plain = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
  OdSmartPtr<PdfExportContext> context = OdRxObjectImpl<PdfExportContext>::createObject();
  OdSmartPtr<CountingFont> font = OdRxObjectImpl<CountingFont>::createObject();
  OdGiTextStyle counted;
  Contexts()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    plain->setDatabase(db.get(), false);
    context->setDatabase(db.get(), false);
    context->setMeasures(std::make_shared<PdfTextMeasures>());
    counted.set(OD_T("counted.shx"), OdString(), 2.0, 1.0, 0.0, 1.0, false, false, false, false, false);
    counted.setFont(font.get());
    counted.setShxFont(true);
    counted.setFontsLoaded(true);
  }
};
}  // namespace pdf_text_measures_tests

using namespace pdf_text_measures_tests;

TEST(PdfTextMeasures, ATextIsMeasuredOnceAndAnsweredAsAFreshMeasure)
{
  Contexts contexts;
  OdGiContextForDbDatabase* plain = contexts.plain.get();
  PdfExportContext* context = contexts.context.get();
  CountingFont* font = contexts.font.get();
  const OdGiTextStyle& style = contexts.counted;

  const Measure fresh = measure(*plain, style, OD_T("ABC"));
  font->characters = 0;
  EXPECT_EQ(measure(*context, style, OD_T("ABC")), fresh);
  const int once = font->characters;
  EXPECT_GT(once, 0);
  EXPECT_EQ(measure(*context, style, OD_T("ABC")), fresh);
  EXPECT_EQ(font->characters, once) << "the second measure runs no glyphs";

  // Each change is measured anew and gives what a fresh measure gives.
  OdSmartPtr<CountingFont> smaller = OdRxObjectImpl<CountingFont>::createObject();
  smaller->height = 5.0;
  OdGiTextStyle larger = style, wider = style, otherFont = style;
  larger.setTextSize(3.0);
  wider.setXScale(2.0);
  otherFont.setFont(smaller.get());
  struct Case
  {
    const OdGiTextStyle* style;
    const OdChar* text;
  } cases[] = {{&larger, OD_T("ABC")}, {&wider, OD_T("ABC")}, {&otherFont, OD_T("ABC")}, {&style, OD_T("ABCD")},
               {&style, OD_T("ABG")}};
  for (const Case& c : cases) {
    const int before = font->characters + smaller->characters;
    const Measure answered = measure(*context, *c.style, c.text);
    EXPECT_GT(font->characters + smaller->characters, before);
    EXPECT_EQ(answered, measure(*plain, *c.style, c.text));
    EXPECT_FALSE(answered == fresh) << int(&c - cases);
  }
}

// A new text of glyphs already measured runs no glyph and gives what a fresh measure of the
// whole text gives; texts whose characters share state (control codes, underline) are
// measured whole.
TEST(PdfTextMeasures, ANewTextOfKnownGlyphsIsComposedExactlyFromThem)
{
  Contexts contexts;
  OdGiContextForDbDatabase* plain = contexts.plain.get();
  PdfExportContext* context = contexts.context.get();
  CountingFont* font = contexts.font.get();
  const OdGiTextStyle& counted = contexts.counted;
  measure(*context, counted, OD_T("ABC"));
  font->characters = 0;
  EXPECT_EQ(measure(*context, counted, OD_T("CAB")), measure(*plain, counted, OD_T("CAB")));
  const int plainRun = font->characters;
  font->characters = 0;
  EXPECT_EQ(measure(*context, counted, OD_T("BA")), measure(*plain, counted, OD_T("BA")));
  EXPECT_EQ(font->characters, plainRun - 1) << "only the fresh measure of \"BA\" ran glyphs";

  // A glyph that changes the font's state for the next one: texts that hold it are measured whole.
  OdSmartPtr<ScalingFont> scaling = OdRxObjectImpl<ScalingFont>::createObject();
  OdGiTextStyle stateful = counted;
  stateful.setFont(scaling.get());
  for (const OdChar* text : {OD_T("AB"), OD_T("SA"), OD_T("ASB"), OD_T("BA"), OD_T("SS")})
    EXPECT_EQ(measure(*context, stateful, text), measure(*plain, stateful, text)) << int(text[0]) << int(text[1]);

  // The database's stroke font with real glyphs: slanted, wide, mirrored, spaced and tracked.
  OdGiTextStyle upright, slanted, mirrored, underlined;
  upright.set(OD_T("txt.shx"), OdString(), 2.5, 0.8, 0.0, 1.0, false, false, false, false, false);
  slanted.set(OD_T("txt.shx"), OdString(), 1.0, 1.3, 0.25, 1.2, false, false, false, false, false);
  mirrored.set(OD_T("txt.shx"), OdString(), 0.25, 1.0, 0.0, 1.0, true, true, false, false, false);
  underlined.set(OD_T("txt.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, true);
  struct Case
  {
    const OdGiTextStyle* style;
    const OdChar* text;
    OdUInt32 flags;
  } cases[] = {{&upright, OD_T("T12345"), 0},     {&upright, OD_T("T54321"), 0},     {&upright, OD_T("a b.c"), 0},
               {&upright, OD_T("  "), 0},         {&slanted, OD_T("Wy-g_j,"), 0},    {&slanted, OD_T("jg_,yW"), 8},
               {&mirrored, OD_T("Line 1"), 0},    {&mirrored, OD_T("1 eniL"), 0},    {&upright, OD_T("45%%d"), 0},
               {&upright, OD_T("%%uLine"), 0},    {&upright, OD_T("%%uLine"), 4},    {&underlined, OD_T("Line"), 4}};
  for (const Case& c : cases) {
    Measure answered;
    context->textExtents(*c.style, c.text, -1, c.flags, answered.lo, answered.hi, &answered.end);
    Measure fresh;
    plain->textExtents(*c.style, c.text, -1, c.flags, fresh.lo, fresh.hi, &fresh.end);
    EXPECT_EQ(answered, fresh) << int(&c - cases);
  }
}
