/*
 * Finds the plot style for an entity's traits and works it out to final drawing values. The first
 * function resets the style and, in 2D optimized mode, lets the context fill it by style name or
 * colour index. The second takes a style and settles its colour, then screening, grey, the
 * kNotWhite flag, lineweight and end style. Each colour step works on the result of the one
 * before, so their order matters. Colours may be palette indices or true colours, and palette
 * entry 0 serves as the background.
 */
#include "graphics/gs/OdGsPlotStyle.h"

#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiContext.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
bool isIndexColor(OdUInt32 packed)
{
  const OdUInt8 method = OdCmColorValue::colorMethod(packed);
  return method == OdCmColorValue::kByACI || method == OdCmColorValue::kByDgnIndex;
}

// A packed colour as a true colour: an index through the palette (red low in its entries).
OdUInt32 trueColorOf(OdUInt32 packed, const OdArray<OdUInt32>& palette)
{
  if (!isIndexColor(packed)) return packed;
  const int index = OdCmColorValue::colorIndex(packed);
  if (index < 0 || OdUInt32(index) >= palette.length()) throw OdError(eInvalidIndex);
  const OdUInt32 entry = palette[OdUInt32(index)];
  // Entry 0x0000FF gives red 255, green 0 and blue 0.
  return OdCmColorValue::rgbValue(OdUInt8(entry), OdUInt8(entry >> 8), OdUInt8(entry >> 16));
}
}  // namespace

bool odGsPlotStyleOfTraits(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                           OdPsPlotStyleData& style)
{
  // Reset first, so a false answer leaves the default style and not what the caller passed in.
  style = OdPsPlotStyleData();
  const OdUInt32 object = traits.m_color.color();
  if (!context || mode != k2DOptimized) return false;
  const OdInt32 kind = context->plotStyleKind();
  if (kind == 2) {
    context->namedPlotStyleData(traits.m_plotStyleNameId, style);
    return true;
  }
  // Colour-based styles are looked up by index, so an object with a true colour gets none.
  if (kind == 1 && isIndexColor(object)) {
    context->colorPlotStyleData(OdCmColorValue::colorIndex(object), style);
    return true;
  }
  return false;
}

void odGsResolvePlotStyle(const OdGiSubEntityTraitsValues& traits, const OdArray<OdUInt32>& palette,
                          OdPsPlotStyleData& style)
{
  const OdUInt32 object = traits.m_color.color();
  if (palette.isEmpty()) throw OdError(eInvalidIndex);
  const OdUInt32 b = palette[0];
  const OdUInt8 backRed = OdUInt8(b), backGreen = OdUInt8(b >> 8), backBlue = OdUInt8(b >> 16);
  const bool whiteBack = (b & 0xFFFFFF) == 0xFFFFFF, blackBack = (b & 0xFFFFFF) == 0;

  OdUInt32 colour = 0;
  if (style.color == OdPsPlotStyleData::kObjectColor) {
    colour = trueColorOf(object, palette);
  } else {
    colour = style.color;
    // A colour that would vanish on a white or black background is shown in the other.
    const OdUInt32 rgb = trueColorOf(colour, palette) & 0xFFFFFF;
    // The masks compare the RGB part alone. An object colour taken over above does not go through
    // this swap.
    const OdUInt32 back = OdCmColorValue::rgbValue(backRed, backGreen, backBlue) & 0xFFFFFF;
    if (rgb == back && whiteBack) colour = OdCmColorValue::rgbValue(0, 0, 0);
    else if (rgb == back && blackBack) colour = OdCmColorValue::rgbValue(255, 255, 255);
  }
  // Any other screening value leaves the colour as it is, even as an index. With screening 50, a
  // component 0 on a background of 255 gives (25500 - 12750 + 50) / 100 = 128.
  if (style.screening >= 1 && style.screening <= 99) {
    colour = trueColorOf(colour, palette);
    const int s = style.screening;
    auto screen = [s](int c, int back) {
      // back + s (c - back) / 100, rounded half up (the value lies between back and c)
      return OdUInt8((back * 100 + s * (c - back) + 50) / 100);
    };
    colour = OdCmColorValue::rgbValue(screen(OdCmColorValue::red(colour), backRed),
                                      screen(OdCmColorValue::green(colour), backGreen),
                                      screen(OdCmColorValue::blue(colour), backBlue));
  }
  if (style.flags & OdPsPlotStyleData::kGrayscale) {
    colour = trueColorOf(colour, palette);
    // The weights add up to 100, so white stays 255; pure red gives 7650 / 100, cut to 76.
    const OdUInt8 grey = OdUInt8((30 * OdCmColorValue::red(colour) + 59 * OdCmColorValue::green(colour) +
                                  11 * OdCmColorValue::blue(colour)) / 100);
    colour = OdCmColorValue::rgbValue(grey, grey, grey);
  }
  style.color = colour;
  // Tested on the final colour, since the swap, screening or grey may have changed it.
  const bool white = (trueColorOf(colour, palette) & 0xFFFFFF) == 0xFFFFFF;
  style.flags = white ? (style.flags & ~OdUInt32(OdPsPlotStyleData::kNotWhite)) : (style.flags | OdPsPlotStyleData::kNotWhite);
  // A negative style lineweight takes the traits' value in hundredths: 25 becomes 0.25, and a
  // negative one becomes 0.
  if (style.lineweight < 0.0) style.lineweight = traits.m_lineWeight < 0 ? 0.0 : double(traits.m_lineWeight) / 100.0;
  // The style word follows the traits' fill: hollow (73) unless they fill always, which makes a
  // hollow style solid (64) and keeps any other.
  if (traits.m_fillType != kOdGiFillAlways) style.endStyle = 73;
  else if (style.endStyle == 73) style.endStyle = 64;
}
