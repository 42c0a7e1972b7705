// The media tables of the built-in plot devices: their length and order, the sizes and units
// read from the canonical names, the local names and the margins of each family.
#include <gtest/gtest.h>
#include <string>
#include "platform/paper/paper_media.h"

namespace
{
using OdPaper::Media;

// The tests hold the two built-in media tables against fixed expectations: row counts, order,
// sizes, units and margins. A table is fetched by device name and a row by its canonical name,
// both matched exactly. This helper throws when a row is missing, so a wrong name ends the test
// there instead of reading through a null pointer. The parser for canonical names is tested by
// itself on text, including names that no table has to list.
const Media& row(const OdPaper::MediaTable& table, const char16_t* name)
{
  const Media* found = OdPaper::findMedia(table, name);
  if (!found) throw std::string("missing row");
  return *found;
}
}  // namespace

TEST(PaperMedia, TablesOfTheTwoDevicesOnly)
{
  const OdPaper::MediaTable none = OdPaper::builtInMedia(OdPaper::kNoneDevice);
  const OdPaper::MediaTable dwf = OdPaper::builtInMedia(OdPaper::kDwfDevice);
  // The counts belong with the indexes 45 and 93 below, which are the last rows.
  EXPECT_EQ(46u, none.count);
  EXPECT_EQ(94u, dwf.count);
  EXPECT_EQ(u"Letter_(8.50_x_11.00_Inches)", none.rows[0].canonicalName);
  EXPECT_EQ(u"Sun_Standard_(900.00_x_1152.00_Pixels)", none.rows[45].canonicalName);
  EXPECT_EQ(u"ISO_full_bleed_B5_(250.00_x_176.00_MM)", dwf.rows[0].canonicalName);
  EXPECT_EQ(u"ANSI_A_(8.50_x_11.00_Inches)", dwf.rows[93].canonicalName);
  // The DWF device lists its B1 full-bleed sheet twice.
  EXPECT_EQ(dwf.rows[9].canonicalName, dwf.rows[25].canonicalName);
  // Device names are exact.
  EXPECT_EQ(0u, OdPaper::builtInMedia(u"none").count);
  // An unknown device gives a table with no rows, so a caller can loop over it without a special
  // case.
  EXPECT_EQ(0u, OdPaper::builtInMedia(u"Adobe PDF").count);
  // The same name in lower case finds nothing, because the lookup respects case.
  EXPECT_EQ(nullptr, OdPaper::findMedia(none, u"letter_(8.50_x_11.00_inches)"));
}

TEST(PaperMedia, EveryRowHasTheSizeItsNameStates)
{
  for (const char16_t* device : {OdPaper::kNoneDevice, OdPaper::kDwfDevice}) {
    for (const Media& media : OdPaper::builtInMedia(device)) {
      EXPECT_GT(media.width, 0.0);
      EXPECT_GT(media.height, 0.0);
      // The local name must be the canonical one with each underscore turned into a blank:
      // "Letter_(8.50_x_11.00_Inches)" shows as "Letter (8.50 x 11.00 Inches)".
      std::u16string local = media.canonicalName;
      for (char16_t& c : local)
        if (c == u'_') c = u' ';
      EXPECT_EQ(local, media.localName);
      // Opposite margins together must leave some printable paper in both directions.
      EXPECT_LT(media.left + media.right, media.width);
      EXPECT_LT(media.top + media.bottom, media.height);
    }
  }
}

TEST(PaperMedia, SizesUnitsAndMarginsByFamily)
{
  const OdPaper::MediaTable none = OdPaper::builtInMedia(OdPaper::kNoneDevice);
  const OdPaper::MediaTable dwf = OdPaper::builtInMedia(OdPaper::kDwfDevice);
  struct Case
  {
    const OdPaper::MediaTable* table;
    const char16_t* name;
    double width, height;
    // As the rows show, 0 is inches, 1 millimetres and 2 pixels.
    int units;
    // The order is left, bottom, right, top, so the initialisers below must keep to it.
    double left, bottom, right, top;
    // Zero asks for the exact value. The DWF rows need 1e-4 because 0.79375 kept in single
    // precision is not quite the same double.
    double tolerance;
  };
  // The margins are in the row's own units: 0.79375 mm and 0.03125 inches are the same distance.
  const Case cases[] = {
      {&none, u"Letter_(8.50_x_11.00_Inches)", 8.5, 11, 0, 0.25, 0.25, 0.25, 0.25, 0},
      {&none, u"Legal_(8.50_x_14.0_Inches)", 8.5, 14, 0, 0.25, 0.25, 0.25, 0.25, 0},
      {&none, u"ANSI_D_(34.00_x_22.00_Inches)", 34, 22, 0, 0.25, 0.75, 0.25, 0.75, 0},
      {&none, u"ARCH_E1_(30.00_x_42.00_Inches)", 30, 42, 0, 0.25, 0.75, 0.25, 0.75, 0},
      {&none, u"ISO_A4_(297.00_x_210.00_MM)", 297, 210, 1, 7.5, 20, 7.5, 20, 0},
      {&none, u"700mm_(700.00_x_1000.00_MM)", 700, 1000, 1, 7.5, 20, 7.5, 20, 0},
      {&none, u"VGA_(480.00_x_640.00_Pixels)", 480, 640, 2, 0, 0, 0, 0, 0},
      {&dwf, u"ISO_full_bleed_2A0_(1189.00_x_1682.00_MM)", 1189, 1682, 1, 0.79375, 0.79375, 0.79375, 0.79375, 1e-4},
      {&dwf, u"ANSI_full_bleed_F_(28.00_x_40.00_Inches)", 28, 40, 0, 0.03125, 0.03125, 0.03125, 0.03125, 1e-4},
      {&dwf, u"ISO_expand_A3_(420.00_x_297.00_MM)", 420, 297, 1, 5.79375, 5.79375, 10.79375, 10.79375, 1e-4},
      {&dwf, u"ISO_A3_(420.00_x_297.00_MM)", 420, 297, 1, 5.79375, 5.79375, 17.79375, 17.79375, 1e-4},
      {&dwf, u"ARCH_expand_C_(24.00_x_18.00_Inches)", 24, 18, 0, 0.2281, 0.2281, 0.42495, 0.42495, 1e-4},
      {&dwf, u"ANSI_A_(8.50_x_11.00_Inches)", 8.5, 11, 0, 0.2281, 0.2281, 0.70054, 0.70054, 1e-4},
  };
  for (const Case& c : cases) {
    const Media& media = row(*c.table, c.name);
    // Narrowing unit by unit gives a readable trace only because these names are plain ASCII.
    SCOPED_TRACE(std::string(media.canonicalName.begin(), media.canonicalName.end()));
    EXPECT_EQ(c.width, media.width);
    EXPECT_EQ(c.height, media.height);
    EXPECT_EQ(c.units, media.units);
    EXPECT_NEAR(c.left, media.left, c.tolerance);
    EXPECT_NEAR(c.bottom, media.bottom, c.tolerance);
    EXPECT_NEAR(c.right, media.right, c.tolerance);
    EXPECT_NEAR(c.top, media.top, c.tolerance);
  }
  // The DWF device's margins are single-precision numbers.
  EXPECT_EQ(double(0.79375f), row(dwf, u"ISO_full_bleed_A4_(297.00_x_210.00_MM)").left);
}

TEST(PaperMedia, NamesThatStateNoSize)
{
  // Apart from the first two, each name breaks one part of the pattern: an unknown unit, no "x",
  // no width, text after the bracket, or no closing bracket.
  const char16_t* bad[] = {u"A4", u"", u"ISO_A4_(210.00_x_297.00_CM)", u"ISO_A4_(210.00_297.00_MM)",
                           u"ISO_A4_(_x_297.00_MM)", u"ISO_A4_(210.00_x_297.00_MM)_copy", u"ISO_A4_(210.00_x_297.00_MM"};
  for (const char16_t* name : bad) {
    // The -1 values show that a failed parse leaves the caller's width and units as they were.
    double width = -1, height = -1;
    int units = -1;
    EXPECT_FALSE(OdPaper::parseMediaName(name, width, height, units));
    EXPECT_EQ(-1, width);
    EXPECT_EQ(-1, units);
  }
  double width = 0, height = 0;
  int units = -1;
  // The digits after the point are free: 12.5 and a bare 7 are both accepted.
  ASSERT_TRUE(OdPaper::parseMediaName(u"Custom_(12.5_x_7_Pixels)", width, height, units));
  EXPECT_EQ(12.5, width);
  EXPECT_EQ(7, height);
  EXPECT_EQ(OdPaper::kPixels, units);
}
