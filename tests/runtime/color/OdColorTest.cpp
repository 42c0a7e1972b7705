// The indexed colour palettes and the packed colour value helpers.
#include <gtest/gtest.h>

#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/color/OdColorPalette.h"

namespace {
// The colour index palette as published, 0xRRGGBB per index.
const OdUInt32 kColorIndexRgb[256] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF,
    0x808080, 0xC0C0C0, 0xFF0000, 0xFF7F7F, 0xCC0000, 0xCC6666, 0x990000, 0x994C4C,
    0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626, 0xFF3F00, 0xFF9F7F, 0xCC3300, 0xCC7F66,
    0x992600, 0x995F4C, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26, 0xFF7F00, 0xFFBF7F,
    0xCC6600, 0xCC9966, 0x994C00, 0x99724C, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926,
    0xFFBF00, 0xFFDF7F, 0xCC9900, 0xCCB266, 0x997200, 0x99854C, 0x7F5F00, 0x7F6F3F,
    0x4C3900, 0x4C4226, 0xFFFF00, 0xFFFF7F, 0xCCCC00, 0xCCCC66, 0x999900, 0x99994C,
    0x7F7F00, 0x7F7F3F, 0x4C4C00, 0x4C4C26, 0xBFFF00, 0xDFFF7F, 0x99CC00, 0xB2CC66,
    0x729900, 0x85994C, 0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x7FFF00, 0xBFFF7F,
    0x66CC00, 0x99CC66, 0x4C9900, 0x72994C, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26,
    0x3FFF00, 0x9FFF7F, 0x33CC00, 0x7FCC66, 0x269900, 0x5F994C, 0x1F7F00, 0x4F7F3F,
    0x134C00, 0x2F4C26, 0x00FF00, 0x7FFF7F, 0x00CC00, 0x66CC66, 0x009900, 0x4C994C,
    0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x00FF3F, 0x7FFF9F, 0x00CC33, 0x66CC7F,
    0x009926, 0x4C995F, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x00FF7F, 0x7FFFBF,
    0x00CC66, 0x66CC99, 0x00994C, 0x4C9972, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39,
    0x00FFBF, 0x7FFFDF, 0x00CC99, 0x66CCB2, 0x009972, 0x4C9985, 0x007F5F, 0x3F7F6F,
    0x004C39, 0x264C42, 0x00FFFF, 0x7FFFFF, 0x00CCCC, 0x66CCCC, 0x009999, 0x4C9999,
    0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x00BFFF, 0x7FDFFF, 0x0099CC, 0x66B2CC,
    0x007299, 0x4C8599, 0x005F7F, 0x3F6F7F, 0x00394C, 0x26424C, 0x007FFF, 0x7FBFFF,
    0x0066CC, 0x6699CC, 0x004C99, 0x4C7299, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26394C,
    0x003FFF, 0x7F9FFF, 0x0033CC, 0x667FCC, 0x002699, 0x4C5F99, 0x001F7F, 0x3F4F7F,
    0x00134C, 0x262F4C, 0x0000FF, 0x7F7FFF, 0x0000CC, 0x6666CC, 0x000099, 0x4C4C99,
    0x00007F, 0x3F3F7F, 0x00004C, 0x26264C, 0x3F00FF, 0x9F7FFF, 0x3300CC, 0x7F66CC,
    0x260099, 0x5F4C99, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F264C, 0x7F00FF, 0xBF7FFF,
    0x6600CC, 0x9966CC, 0x4C0099, 0x724C99, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C,
    0xBF00FF, 0xDF7FFF, 0x9900CC, 0xB266CC, 0x720099, 0x854C99, 0x5F007F, 0x6F3F7F,
    0x39004C, 0x42264C, 0xFF00FF, 0xFF7FFF, 0xCC00CC, 0xCC66CC, 0x990099, 0x994C99,
    0x7F007F, 0x7F3F7F, 0x4C004C, 0x4C264C, 0xFF00BF, 0xFF7FDF, 0xCC0099, 0xCC66B2,
    0x990072, 0x994C85, 0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0xFF007F, 0xFF7FBF,
    0xCC0066, 0xCC6699, 0x99004C, 0x994C72, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639,
    0xFF003F, 0xFF7F9F, 0xCC0033, 0xCC667F, 0x990026, 0x994C5F, 0x7F001F, 0x7F3F4F,
    0x4C0013, 0x4C262F, 0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF,
};

OdUInt32 packed(OdUInt32 rrggbb)
{
  return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

int errorCode(void (*f)())
{
  try {
    f();
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}
}  // namespace

TEST(OdColorPalette, DarkPaletteIsTheColourIndexTable)
{
  const OdUInt32* dark = odDarkBackgroundPalette();
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(packed(kColorIndexRgb[i]), dark[i]) << "index " << i;
    ASSERT_EQ(kColorIndexRgb[i], OdCmColorValue::lookUpRGB(OdUInt8(i))) << "index " << i;
  }
}

TEST(OdColorPalette, LightPaletteEntries)
{
  const OdUInt32* light = odLightBackgroundPalette();
  struct Case { int index; OdUInt32 rgb; };
  const Case cases[] = {{0, 0xFFFFFF}, {1, 0xFF0000}, {7, 0x000000}, {9, 0xC0C0C0}, {10, 0xFF0000},
                        {12, 0xA50000}, {22, 0xA52900}, {23, 0xA56752}, {243, 0xA55267}, {250, 0x000000},
                        {254, 0xB7B7B7}, {255, 0xB3B3B3}};
  for (const Case& c : cases) EXPECT_EQ(packed(c.rgb), light[c.index]) << c.index;
}

TEST(OdColorPalette, BackgroundChoosesPalette)
{
  EXPECT_EQ(odDarkBackgroundPalette(), odPaletteForBackground(packed(0x000000)));
  EXPECT_EQ(odDarkBackgroundPalette(), odPaletteForBackground(packed(0x7F7F7F)));
  EXPECT_EQ(odLightBackgroundPalette(), odPaletteForBackground(packed(0x800000)));
  EXPECT_EQ(odLightBackgroundPalette(), odPaletteForBackground(packed(0x000080)));
}

TEST(OdColorPalette, NearestIndex)
{
  const OdUInt32* dark = odDarkBackgroundPalette();
  const OdUInt32* light = odLightBackgroundPalette();
  EXPECT_EQ(7, odNearestPaletteIndex(packed(0xFFFFFF), dark));
  EXPECT_EQ(51, odNearestPaletteIndex(packed(0xFFFFFF), light));
  EXPECT_EQ(178, odNearestPaletteIndex(packed(0x000000), dark));
  EXPECT_EQ(7, odNearestPaletteIndex(packed(0x000000), light));
  EXPECT_EQ(5, odNearestPaletteIndex(packed(0x0000FF), dark));
  EXPECT_EQ(5, odNearestPaletteIndex(packed(0x0000FF), light));
  // Every palette colour maps back to itself or an earlier entry with the same colour.
  for (int i = 1; i < 256; ++i) {
    int found = odNearestPaletteIndex(dark[i], dark);
    ASSERT_LE(found, i);
    ASSERT_EQ(dark[i], dark[found]);
  }
}

TEST(OdColorPalette, IndexOutsidePaletteIsRejected)
{
  EXPECT_EQ(28, errorCode([] { odPaletteRgb(0, odDarkBackgroundPalette()); }));
  EXPECT_EQ(28, errorCode([] { odPaletteRgb(256, odDarkBackgroundPalette()); }));
  EXPECT_EQ(28, errorCode([] { odPaletteRgb(-1, odLightBackgroundPalette()); }));
  EXPECT_EQ(packed(0xFF0000), odPaletteRgb(1, odLightBackgroundPalette()));
}

TEST(OdCmColorValue, SetColorMethod)
{
  struct Case { OdUInt32 before; OdUInt8 method; OdUInt32 after; };
  const Case cases[] = {
      {0xC2123456, 0xC0, 0xC0000000}, {0xC3000005, 0xC1, 0xC1000000}, {0xC3000005, 0xC2, 0xC2000000},
      {0xC2123456, 0xC3, 0xC3003456}, {0xC2123456, 0xC4, 0xC4003456}, {0xC2123456, 0xC7, 0xC7003456},
      {0xC2123456, 0xC5, 0xC3000007}, {0xC0000000, 0xC5, 0xC3000007}, {0xC3000005, 0xC8, 0xC8000000},
  };
  for (const Case& c : cases) {
    OdUInt32 v = c.before;
    OdCmColorValue::setColorMethod(v, c.method);
    EXPECT_EQ(c.after, v) << std::hex << c.before << " " << int(c.method);
  }
  for (int bad : {0xC6, 0xBF, 0xC9, 0x00}) {
    OdUInt32 v = 0xC2010203;
    try {
      OdCmColorValue::setColorMethod(v, OdUInt8(bad));
      ADD_FAILURE() << bad;
    } catch (const OdError& e) {
      EXPECT_EQ(5, int(e.code()));
    }
    EXPECT_EQ(0xC2010203u, v);
  }
}

TEST(OdCmColorValue, ColorIndexRoundTrip)
{
  for (int i = 0; i <= 257; ++i) {
    OdUInt32 v = 0;
    OdCmColorValue::setColorIndex(v, OdInt16(i));
    ASSERT_EQ(i, OdCmColorValue::colorIndex(v)) << i;
  }
  OdUInt32 v = 0;
  OdCmColorValue::setColorIndex(v, 0);
  EXPECT_EQ(0xC1000000u, v);
  OdCmColorValue::setColorIndex(v, 256);
  EXPECT_EQ(0xC0000000u, v);
  OdCmColorValue::setColorIndex(v, 257);
  EXPECT_EQ(0xC8000000u, v);
  EXPECT_EQ(5, errorCode([] { OdUInt32 x = 0; OdCmColorValue::setColorIndex(x, 258); }));
  EXPECT_EQ(5, errorCode([] { OdUInt32 x = 0; OdCmColorValue::setColorIndex(x, -1); }));
  EXPECT_EQ(7, OdCmColorValue::colorIndex(0xC4000003));
  EXPECT_EQ(0, OdCmColorValue::colorIndex(0xC6000003));
}

TEST(OdCmColorValue, SetColorByMethod)
{
  struct Case { OdUInt32 from; OdUInt32 result; };
  const Case cases[] = {
      {0xC3000000, 0xC1000000}, {0xC7000005, 0xC3000005}, {0xC3000100, 0xC0000000},
      {0xC3000101, 0xC8000000}, {0xC2A1B2C3, 0xC2A1B2C3}, {0xC4000009, 0xC4000009},
      {0xC5000000, 0xC3000007}, {0xC0123456, 0xC0000000},
  };
  for (const Case& c : cases) {
    OdUInt32 v = 0xC2FFFFFF;
    OdCmColorValue::setColor(v, c.from);
    EXPECT_EQ(c.result, v) << std::hex << c.from;
  }
  EXPECT_EQ(5, errorCode([] { OdUInt32 x = 0xC1000000; OdCmColorValue::setColor(x, 0xC6000001); }));
  // An index above 257 in the new value is refused the same way.
  EXPECT_EQ(5, errorCode([] { OdUInt32 x = 0xC1000000; OdCmColorValue::setColor(x, 0xC3000200); }));
}

TEST(OdCmColorValue, TrueColoursAndConversion)
{
  EXPECT_EQ(1, OdCmColorValue::colorIndex(OdCmColorValue::rgbValue(255, 0, 0)));
  EXPECT_EQ(7, OdCmColorValue::colorIndex(OdCmColorValue::rgbValue(255, 255, 255)));
  OdUInt32 v = 0xC3000001;
  OdCmColorValue::convertToRGB(v);
  EXPECT_EQ(0xC2FF0000u, v);
  OdUInt32 byLayer = 0xC0000000;
  OdCmColorValue::convertToRGB(byLayer);
  EXPECT_EQ(0xC0000000u, byLayer);
  // Converting an index colour and asking its index gives an index with the same colour.
  for (int i = 1; i < 256; ++i) {
    OdUInt32 c = 0;
    OdCmColorValue::setColorIndex(c, OdInt16(i));
    OdCmColorValue::convertToRGB(c);
    int back = OdCmColorValue::colorIndex(c);
    ASSERT_EQ(kColorIndexRgb[i], kColorIndexRgb[back]) << i;
  }
  OdUInt32 w = 0xC4AB0000;
  OdCmColorValue::setIndexBits(w, 0x1234);
  EXPECT_EQ(0xC4001234u, w);
}
