/*
 * Runs od2dEffectivePlotStyle against a fake plot style table and compares the resolved colour,
 * lineweight and not-white flag with worked values. Each row of the case table sets the table
 * kind, the render mode, the object's colour and the style that TableContext hands back, while
 * palette() and traits() build the other inputs. A second test covers palettes too short for the
 * object's index, and a null context.
 */
#include "export/2d/Od2dPlotStyle.h"

#include <gtest/gtest.h>

#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiContext.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/color/OdCmColorValue.h"

namespace {

// A context of either kind of plot style table, answering one style for every index or name.
class TableContext : public OdGiContext
{
public:
  OdInt32 kind = 1;
  OdPsPlotStyleData answer;
  // Mutable because the query that records the name is const.
  mutable OdDbStub* askedName = nullptr;
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
  OdInt32 plotStyleKind() const override { return kind; }
  void colorPlotStyleData(OdInt32, OdPsPlotStyleData& data) const override { data = answer; }
  void namedPlotStyleData(OdDbStub* name, OdPsPlotStyleData& data) const override
  {
    askedName = name;
    data = answer;
  }
};

// A grey ramp: index 9 resolves to 0x090909 and index 255 to white. Entry 0 carries the
// background, which is how the white on white and black on black cases tell the function what lies
// behind the object.
OdArray<OdUInt32> palette(OdUInt32 background)
{
  OdArray<OdUInt32> colours;
  for (OdUInt32 i = 0; i < 256; ++i) colours.append(i | i << 8 | i << 16);
  colours[0] = background;
  return colours;
}

OdGiSubEntityTraitsValues traits(OdUInt32 packed, OdDb::LineWeight weight = OdDb::kLnWt050)
{
  OdGiSubEntityTraitsValues t;
  t.m_color = OdCmEntityColor(packed);
  t.m_lineWeight = weight;
  return t;
}

// The top byte is the colour method: 0xC3 keeps a palette index in the low byte, 0xC2 keeps red,
// green and blue in the lower three bytes.
const OdUInt32 kIndex9 = 0xC3000009, kRed = 0xC2FF0000;

}  // namespace

TEST(Od2dPlotStyle, ResolvesColourScreeningGreyAndLineweight)
{
  struct Case
  {
    const char* what;
    OdInt32 kind;
    OdGiRenderMode mode;
    OdUInt32 object;
    OdPsPlotStyleData style;
    OdUInt32 background;
    bool applies;
    OdUInt32 color;
    double lineweight;
  };
  // In the rows below a lineweight of -1 leaves the object's own 0.5, and kObjectColor leaves the
  // object's own colour.
  auto style = [](OdUInt32 color, OdUInt32 flags, OdUInt16 screening, double weight) {
    OdPsPlotStyleData d;
    d.color = color, d.flags = flags, d.screening = screening, d.lineweight = weight;
    return d;
  };
  const OdPsPlotStyleData keep;
  // Screening 50 mixes the colour evenly with the background: (9 + 255) / 2 = 132 = 0x84. Grey
  // weighs red at about 0.299, so 255 becomes 76 = 0x4C.
  const Case cases[] = {
      {"no table: the object's index through the palette", 0, k2DOptimized, kIndex9, keep, 0xFFFFFF, false, 0xC2090909, 0.5},
      {"a shaded view takes no plot style", 1, kGouraudShaded, kIndex9, style(kRed, 0, 100, 2.0), 0xFFFFFF, false, 0xC2090909, 0.5},
      {"a true-colour object has no colour-dependent style", 1, k2DOptimized, kRed, style(0xC200FF00, 0, 100, 2.0), 0xFFFFFF, false, kRed, 0.5},
      {"the style's colour and lineweight", 1, k2DOptimized, kIndex9, style(0xC200FF00, 0, 100, 2.0), 0xFFFFFF, true, 0xC200FF00, 2.0},
      {"the style's index colour stays an index", 1, k2DOptimized, kIndex9, style(0xC3000005, 0, 100, -1.0), 0xFFFFFF, true, 0xC3000005, 0.5},
      {"white on white becomes black", 1, k2DOptimized, kIndex9, style(0xC30000FF, 0, 100, -1.0), 0xFFFFFF, true, 0xC2000000, 0.5},
      {"black on black becomes white", 1, k2DOptimized, kIndex9, style(0xC2000000, 0, 100, -1.0), 0x000000, true, 0xC2FFFFFF, 0.5},
      {"screening 50 over white", 1, k2DOptimized, kIndex9, style(OdPsPlotStyleData::kObjectColor, 0, 50, -1.0), 0xFFFFFF, true, 0xC2848484, 0.5},
      {"screening 0 leaves the colour", 1, k2DOptimized, kIndex9, style(kRed, 0, 0, -1.0), 0xFFFFFF, true, kRed, 0.5},
      {"grey of red", 1, k2DOptimized, kIndex9, style(kRed, OdPsPlotStyleData::kGrayscale, 100, -1.0), 0xFFFFFF, true, 0xC24C4C4C, 0.5},
      {"named table", 2, k2DOptimized, kRed, style(0xC20000FF, 0, 100, 0.35), 0xFFFFFF, true, 0xC20000FF, 0.35},
  };
  for (const Case& c : cases) {
    OdStaticRxObject<TableContext> context;
    context.kind = c.kind;
    context.answer = c.style;
    OdPsPlotStyleData out;
    OdGiSubEntityTraitsValues t = traits(c.object);
    EXPECT_EQ(c.applies, od2dEffectivePlotStyle(&context, c.mode, t, palette(c.background), out)) << c.what;
    EXPECT_EQ(c.color, out.color) << std::hex << out.color << " " << c.what;
    EXPECT_DOUBLE_EQ(c.lineweight, out.lineweight) << c.what;
    // Only a true-colour white counts as white; a result that is still an index must carry
    // kNotWhite, whatever its palette entry holds.
    const bool white = (out.color & 0xFFFFFF) == 0xFFFFFF && OdCmColorValue::colorMethod(out.color) == 0xC2;
    EXPECT_EQ(!white, (out.flags & OdPsPlotStyleData::kNotWhite) != 0) << c.what;
  }
}

TEST(Od2dPlotStyle, AnEmptyPaletteOrAnIndexBeyondItIsAnError)
{
  OdStaticRxObject<TableContext> context;
  OdPsPlotStyleData out;
  // Caught by hand because the error code is checked here, not just the throw.
  try {
    od2dEffectivePlotStyle(&context, k2DOptimized, traits(kIndex9), OdArray<OdUInt32>(), out);
    ADD_FAILURE() << "an empty palette passed";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  OdArray<OdUInt32> short16 = palette(0xFFFFFF);
  // Leaves indexes 0 to 7, so index 9 lies past the end.
  short16.resize(8);
  EXPECT_THROW(od2dEffectivePlotStyle(&context, k2DOptimized, traits(kIndex9), short16, out), OdError);
  // Without a context the object keeps its colour.
  EXPECT_FALSE(od2dEffectivePlotStyle(nullptr, k2DOptimized, traits(kRed), palette(0xFFFFFF), out));
  EXPECT_EQ(kRed, out.color);
}
