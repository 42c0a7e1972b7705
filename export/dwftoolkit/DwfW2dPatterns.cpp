// The W2D pattern tables.
#include "export/dwftoolkit/DwfW2dPatterns.h"

namespace dwfw2d {
namespace {
// Answers lookups of the built-in line and fill patterns by number or by name, and computes the
// default palette. An entry's place in the line table is its pattern number, so moving a row
// changes both directions of lookup. The fill table starts at pattern 1, so its two lookups shift
// by one. Everything is constant data read by functions that keep no state, and the pointers they
// return stay valid for the whole run.
const LinePatternDef kLinePatterns[kFirstDashPattern] = {
    {"", 0, {}},
    {"CONTINUOUS", 0, {}},
    {"Dashed", 2, {47, 12}},
    {"Dotted", 2, {0, 24}},
    {"Dash_Dot", 4, {36, 12, 0, 12}},
    {"Short_Dash", 2, {36, 72}},
    {"Medium_Dash", 2, {48, 48}},
    {"Long_Dash", 2, {72, 12}},
    {"Short_Dash_X2", 2, {36, 144}},
    {"Medium_Dash_X2", 2, {48, 72}},
    {"Long_Dash_X2", 2, {72, 24}},
    {"Medium_Long_Dash", 2, {64, 24}},
    {"Medium_Dash_Short_Dash_Short_Dash", 6, {36, 12, 24, 12, 24, 12}},
    {"Long_Dash_Short_Dash", 4, {72, 12, 24, 12}},
    {"Long_Dash_Dot_Dot", 6, {72, 12, 0, 12, 0, 12}},
    {"Long_Dash_Dot", 4, {72, 12, 0, 12}},
    {"Medium_Dash_Dot_Short_Dash_Dot", 8, {48, 12, 0, 12, 24, 12, 0, 12}},
    {"Sparse_Dot", 2, {0, 72}},
    {"ISO_Dash", 2, {47, 12}},
    {"ISO_Dash_Space", 2, {47, 71}},
    {"ISO_Long_Dash_Dot", 4, {94, 12, 0, 12}},
    {"ISO_Long_Dash_Double_Dot", 6, {94, 12, 0, 12, 0, 12}},
    {"ISO_Long_Dash_Triple_Dot", 8, {94, 12, 0, 12, 0, 12, 0, 12}},
    {"ISO_Dot", 2, {0, 79}},
    {"ISO_Long_Dash_Short_Dash", 4, {94, 12, 24, 12}},
    {"ISO_Long_Dash_Double_Short_Dash", 6, {94, 12, 24, 12, 24, 12}},
    {"ISO_Dash_Dot", 4, {47, 12, 0, 12}},
    {"ISO_Double_Dash_Dot", 6, {47, 12, 47, 12, 0, 12}},
    {"ISO_Dash_Double_Dot", 6, {47, 12, 0, 12, 0, 12}},
    {"ISO_Double_Dash_Double_Dot", 8, {47, 12, 47, 12, 0, 12, 0, 12}},
    {"ISO_Dash_Triple_Dot", 8, {47, 12, 0, 12, 0, 12, 0, 12}},
    {"ISO_Double_Dash_Triple_Dot", 10, {47, 12, 47, 12, 0, 12, 0, 12, 0, 12}},
    {"", 0, {}},
    {"", 0, {}},
    {"", 0, {}},
    {"", 0, {}},
};
const char* const kFillPatterns[] = {"Solid",           "Checkerboard", "Crosshatch",  "Diamonds",
                                     "Horizontal Bars", "Slant Left",   "Slant Right", "Square Dots",
                                     "Vertical Bars",   "User Defined"};
}  // namespace

const LinePatternDef* linePattern(std::int32_t number)
{
  return number >= 0 && number < kFirstDashPattern ? &kLinePatterns[number] : nullptr;
}

std::int32_t linePatternNumber(const std::string& name)
{
  // The unnamed slots hold "" as their name, so without this test an empty name would match slot 0
  // and come back as a pattern number.
  if (name.empty()) return -1;
  for (std::int32_t i = 0; i < kFirstDashPattern; ++i)
    if (name == kLinePatterns[i].name) return i;
  return -1;
}

const char* fillPatternName(std::int32_t number) { return number >= 1 && number <= 10 ? kFillPatterns[number - 1] : nullptr; }

std::int32_t fillPatternNumber(const std::string& name)
{
  // The comparison is exact, including case and spaces. The bound 10 must stay equal to the
  // table's length, here and in fillPatternName().
  for (std::int32_t i = 0; i < 10; ++i)
    if (name == kFillPatterns[i]) return i + 1;
  return -1;
}

std::uint32_t defaultColor(int index)
{
  static const std::uint32_t low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                        0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
  static const std::uint32_t high[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                         0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // Indices outside 0 to 255 match no branch below and stay white.
  std::uint32_t rgb = 0xFFFFFF;
  if (index >= 0 && index < 10) {
    rgb = low[index];
  } else if (index >= 10 && index < 226) {
    const int n = index - 10;
    // Each base-6 digit of n is a channel in steps of 51. Index 100 gives n = 90, digits 2, 3, 0,
    // so the colour is 0x669900.
    rgb = std::uint32_t(n / 36 * 51) << 16 | std::uint32_t(n / 6 % 6 * 51) << 8 | std::uint32_t(n % 6 * 51);
  } else if (index >= 226 && index < 246) {
    // The grey ramp between black and white, its ends left out.
    const std::uint32_t g = std::uint32_t((index - 225) * 255 / 21);
    // Index 226 gives 255 / 21 = 12 and index 245 gives 5100 / 21 = 242, both rounded down, so
    // neither end reaches pure black or white.
    rgb = g << 16 | g << 8 | g;
  } else if (index >= 246 && index < 256) {
    rgb = high[index - 246];
  }
  return 0xFF000000u | rgb;
}
}  // namespace dwfw2d
