// The indexed colour palettes.
#include "runtime/color/OdColorPalette.h"

#include "runtime/OdError.h"

static OdUInt32 packRgb(int r, int g, int b)
{
  return OdUInt32(r) | (OdUInt32(g) << 8) | (OdUInt32(b) << 16);
}

// Indexes 10 to 249 run through 24 hues of 15 degrees, ten shades each: five values, each once
// saturated (even row) and once half saturated (odd row).
static void fillHues(OdUInt32* palette, const int values[5])
{
  for (int i = 10; i < 250; ++i) {
    int hue = (i / 10 - 1) * 15;
    int row = i % 10;
    int v = values[row / 2];
    int m = (row % 2) ? v / 2 : 0;
    int sector = hue / 60;
    double f = hue / 60.0 - sector;
    int rising = int(m + (v - m) * f);
    int falling = int(m + (v - m) * (1.0 - f));
    int r = 0, g = 0, b = 0;
    switch (sector) {
      case 0: r = v, g = rising, b = m; break;
      case 1: r = falling, g = v, b = m; break;
      case 2: r = m, g = v, b = rising; break;
      case 3: r = m, g = falling, b = v; break;
      case 4: r = rising, g = m, b = v; break;
      default: r = v, g = m, b = falling; break;
    }
    palette[i] = packRgb(r, g, b);
  }
}

static OdUInt32 fromHex(OdUInt32 rrggbb)
{
  return packRgb(int(rrggbb >> 16), int((rrggbb >> 8) & 0xFF), int(rrggbb & 0xFF));
}

namespace {
struct Palettes
{
  OdUInt32 dark[256];
  OdUInt32 light[256];
  Palettes()
  {
    static const OdUInt32 kFirst[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                        0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    static const OdUInt32 kDarkGreys[6] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};
    static const OdUInt32 kLightGreys[6] = {0x000000, 0x2D2D2D, 0x5B5B5B, 0x898989, 0xB7B7B7, 0xB3B3B3};
    static const int kDarkValues[5] = {255, 204, 153, 127, 76};
    static const int kLightValues[5] = {255, 165, 127, 76, 38};
    // Light-palette entries that sit one above the computed value in one component.
    static const struct { int index; OdUInt32 rgb; } kLightFixes[24] = {
        {23, 0xA56752},  {33, 0xA57C52},  {42, 0xA57C00},  {43, 0xA59152},  {62, 0x7CA500},
        {63, 0x91A552},  {73, 0x7CA552},  {83, 0x67A552},  {103, 0x52A567}, {113, 0x52A57C},
        {122, 0x00A57C}, {123, 0x52A591}, {142, 0x007CA5}, {143, 0x5291A5}, {153, 0x527CA5},
        {163, 0x5267A5}, {183, 0x6752A5}, {193, 0x7C52A5}, {202, 0x7C00A5}, {203, 0x9152A5},
        {222, 0xA5007C}, {223, 0xA55291}, {233, 0xA5527C}, {243, 0xA55267}};
    for (int i = 0; i < 10; ++i) dark[i] = light[i] = fromHex(kFirst[i]);
    light[0] = fromHex(0xFFFFFF);
    light[7] = fromHex(0x000000);
    fillHues(dark, kDarkValues);
    fillHues(light, kLightValues);
    for (const auto& fix : kLightFixes) light[fix.index] = fromHex(fix.rgb);
    for (int i = 0; i < 6; ++i) {
      dark[250 + i] = fromHex(kDarkGreys[i]);
      light[250 + i] = fromHex(kLightGreys[i]);
    }
  }
};
}  // namespace

static const Palettes& palettes()
{
  static const Palettes s_palettes;
  return s_palettes;
}

const OdUInt32* odDarkBackgroundPalette()
{
  return palettes().dark;
}

const OdUInt32* odLightBackgroundPalette()
{
  return palettes().light;
}

bool odIsLightColor(OdUInt32 rgb)
{
  return (rgb & 0xFF) >= 128 || ((rgb >> 8) & 0xFF) >= 128 || ((rgb >> 16) & 0xFF) >= 128;
}

const OdUInt32* odPaletteForBackground(OdUInt32 backgroundRgb)
{
  return odIsLightColor(backgroundRgb) ? odLightBackgroundPalette() : odDarkBackgroundPalette();
}

OdUInt32 odPaletteRgb(int colorIndex, const OdUInt32* palette)
{
  if (colorIndex < 1 || colorIndex > 255 || palette == nullptr) throw OdError(eInvalidIndex);
  return palette[colorIndex];
}

int odNearestPaletteIndex(OdUInt32 rgb, const OdUInt32* palette)
{
  return odNearestWeightedIndex(rgb, palette, 30, 59, 11);
}

int odNearestWeightedIndex(OdUInt32 rgb, const OdUInt32* palette, int wr, int wg, int wb)
{
  if (palette == nullptr) return 0;
  const int r = int(rgb & 0xFF), g = int((rgb >> 8) & 0xFF), b = int((rgb >> 16) & 0xFF);
  OdUInt32 best = 0x80000000u;
  int found = 0;
  for (int i = 1; i < 256; ++i) {
    const int dr = int(palette[i] & 0xFF) - r;
    const int dg = int((palette[i] >> 8) & 0xFF) - g;
    const int db = int((palette[i] >> 16) & 0xFF) - b;
    const OdUInt32 d = OdUInt32(wr * dr * dr + wg * dg * dg + wb * db * db);
    if (d < best) {
      best = d;
      found = i;
      if (d == 0) break;
    }
  }
  return found;
}
