// The value texts of the information report: each kind's exact form, edge values included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "database/objects/OdCmColor.h"
#include "frontend/info/InfoText.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/time/OdDbDateTime.h"

namespace {
namespace infoTextTestFile {

// Feeds fixed inputs to the report's formatters and compares the resulting text exactly, so a
// change in rounding, letter case or punctuation fails a test. Most tests are tables: a loop
// formats or compares row after row and streams the row's name or value into the failure message.
// The formatters return OdString, which the helper below turns into a UTF-8 std::string for
// comparison with plain literals. The tests share no state and can run in any order.
std::string u8(const OdString& text)
{
  return to_utf8(text);
}

struct RealCase
{
  double value;
  const char* text;
};

TEST(InfoText, RealNumbersKeepFourDecimalsAtMostAndOneAtLeast)
{
  // The form is chosen before rounding: 999999.99999 is below a million, so it stays fixed and
  // rounds up to "1000000.0", while 1000000.0 itself takes the exponent form. Both 0.00005 and
  // -0.00005 give "0.0" without a sign, whereas -0.00006 already gives "-0.0001".
  const RealCase cases[] = {{1.0, "1.0"},           {2.5, "2.5"},           {0.125, "0.125"},
                            {1.0 / 3.0, "0.3333"},  {0.00004, "0.0"},       {-0.00006, "-0.0001"},
                            {0.00005, "0.0"},       {-0.00005, "0.0"},      {12.3, "12.3"},
                            {100.0, "100.0"},       {999999.99999, "1000000.0"}, {1000000.0, "1.0000E+006"},
                            {1500000.0, "1.5000E+006"}, {-2.5e-20, "0.0"},  {1e300, "1.0000E+300"}};
  // The std::string on one side makes EXPECT_EQ compare characters rather than pointers.
  for (const RealCase& c : cases) EXPECT_EQ(c.text, u8(infoReal(c.value))) << c.value;
}

TEST(InfoText, NanAndInfinitiesTakeTheExponentFormAndNeverCrash)
{
  // They do not compare below a million, so they take the exponent form of the C library.
  EXPECT_EQ("NAN", u8(infoReal(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ("INF", u8(infoReal(std::numeric_limits<double>::infinity())));
  EXPECT_EQ("-INF", u8(infoReal(-std::numeric_limits<double>::infinity())));
  // The degree suffix is still appended when the number is not finite.
  EXPECT_EQ("INFd", u8(infoAngle(std::numeric_limits<double>::infinity())));
  // Coordinates print these values in lower case, unlike the single reals above.
  EXPECT_EQ("[nan inf -inf]",
            u8(infoPoint(OdGePoint3d(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()))));
}

TEST(InfoText, EveryValueKindHasItsForm)
{
  // With one decimal, -0.04 snaps to an unsigned 0.0, 0.06 lies outside the 0.051 band and rounds
  // to 0.1, and 2.26 becomes 2.3.
  const double row[4] = {1.0, -0.04, 0.06, 2.26};
  struct Case
  {
    const char* name;
    // Filled while the table is being built, so the formatters have all run before the first
    // comparison.
    OdString text;
    const char* expected;
  } cases[] = {
      {"angle", infoAngle(3.141592653589793 / 2), "90.0d"},
      {"integer", infoInt(-42), "-42"},
      {"hexadecimal", infoHex(26), "0x1a"},
      {"hexadecimal zero", infoHex(0), "0"},
      {"true", infoBool(true), "true"},
      {"false", infoBool(false), "false"},
      {"point snaps within 0.051", infoPoint(OdGePoint3d(-0.04, 0.06, 1234.56)), "[0.0 0.1 1234.6]"},
      {"vector", infoVector(OdGeVector3d(0, 0, 1)), "[0.0 0.0 1.0]"},
      {"2D point", infoPoint2d(OdGePoint2d(1.26, -7)), "[1.3 -7.0]"},
      {"2D vector", infoVector2d(OdGeVector2d(0.5, 0)), "[0.5 0.0]"},
      {"matrix row", infoRow(row), "[1.0 0.0 0.1 2.3]"},
      {"handle", infoHandle(0x1A2B), "[1A2B]"},
      {"zero handle", infoHandle(0), "[0]"},
      {"string", infoString(OdString(u"a=b[c]")), "a=b[c]"},
      {"empty string", infoString(OdString()), "\"\""},
      {"numbered label", infoFormat("Vertex %d", 3), "Vertex 3"},
      {"exponent form", infoExponent(1e-10), "1.0000E-010"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, u8(c.text)) << c.name;
}

TEST(InfoText, ColoursByMethodAndIndex)
{
  struct Case
  {
    // The top byte selects the method. Under 0xC3 the low bits are an index: 0x100 is ByLayer, 0
    // ByBlock, 7 Foreground, 0x101 None, and 1 prints as "ACI 1". Under 0xC2 the lower three bytes
    // are red, green and blue, so 0xC2010203 gives r1:g2:b3.
    OdUInt32 value;
    const char* text;
  } cases[] = {{0xC0000000u, "ByLayer"}, {0xC1000000u, "ByBlock"}, {0xC3000100u, "ByLayer"},
               {0xC3000000u, "ByBlock"}, {0xC3000007u, "Foreground"}, {0xC5000000u, "Foreground"},
               {0xC3000101u, "None"},    {0xC8000000u, "None"},    {0xC3000001u, "ACI 1"},
               {0xC2FF0000u, "ByColor r255:g0:b0"}, {0xC2010203u, "ByColor r1:g2:b3"}, {0xC7000000u, "???"}};
  // std::hex prints a failing value in the notation the table uses.
  for (const auto& c : cases) EXPECT_EQ(c.text, u8(infoColor(c.value))) << std::hex << c.value;
  // A colour object must give the same text as its raw value, here that of 0xC2FF0000.
  OdCmColor red;
  red.setRGB(255, 0, 0);
  EXPECT_EQ("ByColor r255:g0:b0", u8(infoColor(red)));
  OdCmColor index;
  index.setColorIndex(7);
  EXPECT_EQ("Foreground", u8(infoColor(index)));
}

TEST(InfoText, Transparencies)
{
  EXPECT_EQ("ByLayer", u8(infoTransparency(0)));
  EXPECT_EQ("ByBlock", u8(infoTransparency(0x01000000u)));
  // With 2 in the top byte, the low byte is the alpha: 0 reads Clear, 0xFF Solid, and 0x80 prints
  // as 128.
  EXPECT_EQ("Clear", u8(infoTransparency(0x02000000u)));
  EXPECT_EQ("Solid", u8(infoTransparency(0x020000FFu)));
  EXPECT_EQ("ByAlpha 128", u8(infoTransparency(0x02000080u)));
  EXPECT_EQ("???", u8(infoTransparency(0x05000000u)));
}

TEST(InfoText, DatesInTheCLibraryFormOrNothingOutsideItsRange)
{
  OdDbDateTime date;
  // The order is month, day, year. The weekday in the expected text is not supplied here but
  // follows from the date.
  date.setDate(1, 2, 2008);
  date.setTime(3, 4, 5, 0);
  EXPECT_EQ("Wed Jan 02 03:04:05 2008", u8(infoDate(date)));
  OdDbDateTime early;
  // 1960 lies before 1970, where the usual C library time count starts, so the result is empty
  // text.
  early.setDate(6, 1, 1960);
  EXPECT_EQ("", u8(infoDate(early)));
}

TEST(InfoText, PathsAreShortenedAroundTheirLastBackslash)
{
  // 60 characters, the last backslash at index 50: 27 of the front, "...", the 10-character tail.
  const std::string path = std::string(50, 'a') + "\\" + "bcdefghij";
  // An assertion that ends the test, because the expected lengths below depend on these 60
  // characters.
  ASSERT_EQ(60u, path.size());
  EXPECT_EQ(std::string(27, 'a') + "...\\bcdefghij", u8(shortenPath(from_utf8(path), 40)));
  // Without a backslash there is no tail to keep, so 37 characters and the three dots fill the 40.
  EXPECT_EQ(std::string(37, 'x') + "...", u8(shortenPath(from_utf8(std::string(45, 'x')), 40)));
  EXPECT_EQ("short", u8(shortenPath(OdString(u"short"), 40)));
  // The tail from the last backslash is 51 characters, more than the whole limit, so only the
  // resulting length is checked.
  const std::string longTail = "c:\\" + std::string(50, 't');
  EXPECT_EQ(40u, u8(shortenPath(from_utf8(longTail), 40)).size());
}

TEST(InfoText, ToleranceTests)
{
  EXPECT_TRUE(odIsZero(0.5, 0.5));
  EXPECT_TRUE(odIsZero(-0.5, 0.5));
  EXPECT_FALSE(odIsZero(0.51, 0.5));
  // The zero test includes its tolerance but the negative test does not: -0.5 at tolerance 0.5
  // counts as zero, not as negative.
  EXPECT_TRUE(odIsNegative(-0.6, 0.5));
  EXPECT_FALSE(odIsNegative(-0.5, 0.5));
  // The tolerance comes first here, unlike in the two functions above: 0.2 at tolerance 0.1 comes
  // back unchanged.
  EXPECT_EQ(0.0, snapToZero(0.1, 0.1));
  EXPECT_EQ(0.2, snapToZero(0.1, 0.2));
}

TEST(InfoNames, EnumerationsByNameAndUnknownValuesAsQuestionMarks)
{
  struct Case
  {
    // The kind decides how a number reads: 4 is kUnitsMillimeters for one kind and kKilometer for
    // another, and 257 is known to kInfoGiVisibility but not to kInfoVisibility.
    InfoEnum kind;
    int value;
    const char* text;
  } cases[] = {
      {kInfoLineWeight, 25, "kLnWt025"},          {kInfoLineWeight, -1, "kLnWtByLayer"},
      {kInfoLineWeight, 26, "???"},               {kInfoInsUnits, 4, "kUnitsMillimeters"},
      {kInfoResolutionUnits, 4, "kKilometer"},    {kInfoMapperAutoTransform, 3, "???"},
      {kInfoDimAssocPoint, 3, "???"},             {kInfoGiVisibility, 257, "kOdGiVisible"},
      {kInfoVisibility, 257, "???"},              {kInfoOrientation, -1, "kOdGiCounterClockwise"},
      {kInfoOrientation, 2, "???"},               {kInfoAttachment, 24, "kTopMid"},
      {kInfoArcSymbol, 1, "Above text"},          {kInfoXrefStatus, 0, "kXrfNotAnXref"},
      {kInfoSegmentType, 1, "kArc"},              {kInfoTextVertMode, 2, "kTextVertMid"},
      {kInfoRenderMode, 6, "kGouraudShadedWithWireframe"}, {kInfoOleType, 2, "kEmbedded"},
      {kInfoClipBoundaryType, 0, "kInvalid"},     {kInfoPlanarity, 2, "kLinear"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, u8(infoEnum(c.kind, c.value))) << c.kind << " " << c.value;
}

TEST(InfoNames, HatchLoopFlagsJoinedLowestFirst)
{
  // 0x11 is 0x01 plus 0x10, and the lower bit is named first.
  EXPECT_EQ("kExternal | kOutermost", u8(infoHatchLoopType(0x11)));
  EXPECT_EQ("kDefault", u8(infoHatchLoopType(0)));
  // A bit that yields no name reads the same as no bits at all.
  EXPECT_EQ("kDefault", u8(infoHatchLoopType(0x200)));
  EXPECT_EQ("kPolyline | kDuplicate", u8(infoHatchLoopType(0x102)));
}

}  // namespace infoTextTestFile
}  // namespace
