// Tests of the printf-style formatter with the home platform's rules.
#include "platform/text/printf_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using platform::formatNarrow;
using platform::formatWide;

// Checks the formatter by comparing whole output strings. formatNarrow takes an 8-bit format and
// returns UTF-8, and formatWide takes and returns UTF-16; both convert string arguments of the
// other width. The cases fix the rules that differ from the usual Unix printf, such as exponents
// of at least three digits, along with flags, widths and precisions, odd conversions and outputs
// of more than a thousand characters.
TEST(PrintfFormat, ExponentsHaveAtLeastThreeDigits)
{
  EXPECT_EQ("1.500000e+000", formatNarrow("%e", 1.5));
  EXPECT_EQ("1.5000E+006", formatNarrow("%.4E", 1.5e6));
  EXPECT_EQ("1e-005", formatNarrow("%g", 1e-5));
  EXPECT_EQ("1.23457e+010", formatNarrow("%g", 12345678901.0));
  EXPECT_EQ("1e+300", formatNarrow("%g", 1e300));
  EXPECT_EQ("4.9406564584124654e-324", formatNarrow("%.16e", 5e-324));
  EXPECT_EQ(u"2.500000e-003", formatWide(u"%e", 0.0025));
}

TEST(PrintfFormat, DoubleLayouts)
{
  struct Case { const char* format; double value; const char* expected; };
  // %g turns to an exponent once that reaches the precision: 100000 has exponent 5, below the
  // default 6, while 1000000 has 6. A precision of 0 counts as 1 there, and # keeps the trailing
  // zeros. In "%.1a" the value 1.96875 is 1.F8 in hexadecimal; rounding carries into the leading
  // digit, which stays 2 without the exponent being adjusted.
  const Case cases[] = {
    {"%f", 3.14159265, "3.141593"},
    {"%.2f", 0.125, "0.12"},           // exact tie: even digit
    {"%.2f", 0.375, "0.38"},
    {"%.0f", 2.5, "2"},
    {"%.0f", 3.5, "4"},
    {"%.20f", 0.1, "0.10000000000000000555"},
    {"%#.0f", 2.0, "2."},
    {"%.3f", 999.9996, "1000.000"},
    {"%f", -0.0, "-0.000000"},
    {"%+.1f", 1.0, "+1.0"},
    {"% .1f", 1.0, " 1.0"},
    {"%08.2f", -3.5, "-0003.50"},
    {"%-8.2f|", 3.5, "3.50    |"},
    {"%g", 100000.0, "100000"},
    {"%g", 1000000.0, "1e+006"},
    {"%g", 0.0001, "0.0001"},
    {"%g", 0.0, "0"},
    {"%#g", 1.0, "1.00000"},
    {"%.3g", 1234.5, "1.23e+003"},
    {"%.0g", 0.5, "0.5"},
    {"%G", 1e-10, "1E-010"},
    {"%.0e", 1.5, "2e+000"},
    {"%#.0e", 1.5, "2.e+000"},
    {"%a", 1.0, "0x1.0000000000000p+0"},
    {"%.1a", 1.96875, "0x2.0p+0"},
    {"%A", -0.5, "-0X1.0000000000000P-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(c.expected, formatNarrow(c.format, c.value));
  }
}

TEST(PrintfFormat, InfinitiesAndNaNs)
{
  double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ("inf", formatNarrow("%f", inf));
  EXPECT_EQ("-inf", formatNarrow("%e", -inf));
  // The 0 flag does not apply to words, so the width is filled with blanks.
  EXPECT_EQ("  INF", formatNarrow("%05G", inf));
  EXPECT_EQ("nan", formatNarrow("%g", std::nan("")));
}

TEST(PrintfFormat, Integers)
{
  EXPECT_EQ("42|-42|+42| 42|00042|42   |", formatNarrow("%d|%i|%+d|% d|%05d|%-5d|", 42, -42, 42, 42, 42, 42));
  EXPECT_EQ("-2147483648", formatNarrow("%d", INT32_MIN));
  // Zero gets no 0x prefix even with #.
  EXPECT_EQ("ff|FF|0xff|0XFF|0|377|0377", formatNarrow("%x|%X|%#x|%#X|%#x|%o|%#o", 255, 255, 255, 255, 0, 255, 255));
  // `l` goes with 32-bit values here; the 64-bit ones below use I64 or ll.
  EXPECT_EQ("4294967295", formatNarrow("%lu", 0xFFFFFFFFu));
  EXPECT_EQ("-1", formatNarrow("%ld", -1));
  EXPECT_EQ("-9223372036854775807|18446744073709551615", formatNarrow("%I64d|%llu", -INT64_MAX, UINT64_MAX));
  EXPECT_EQ("123456789012", formatNarrow("%lld", 123456789012LL));
  EXPECT_EQ("00FFFFFFFF", formatNarrow("%010I64X", 0xFFFFFFFFULL));
  // The value is cut to the stated size first: 0xFFFF as 16 signed bits is -1, and the low byte of
  // 0x1FF is 255.
  EXPECT_EQ("-1|255", formatNarrow("%hd|%hhu", 0xFFFF, 0x1FF));
  // Precision sets the least number of digits, width then pads with blanks, and a zero with
  // precision 0 prints no digit.
  EXPECT_EQ("   007|", formatNarrow("%6.3d|", 7));
  EXPECT_EQ("|", formatNarrow("%.0d|", 0));
  EXPECT_EQ("  12", formatNarrow("%*d", 4, 12));
  // A negative width from an argument means left alignment in its absolute value.
  EXPECT_EQ("12  |", formatNarrow("%*d|", -4, 12));
  EXPECT_EQ("0012", formatNarrow("%.*d", 4, 12));
}

TEST(PrintfFormat, WideFormatTakesWideStringsForSAndLs)
{
  // %S takes the width opposite to the format's own, so it reads UTF-8 here and UTF-16 in
  // formatNarrow, while h and l state the width outright.
  EXPECT_EQ(u"a=Caf\u00e9 b=x c=narrow d=\u00e9", formatWide(u"a=%s b=%ls c=%hs d=%S", u"Caf\u00e9", u"x", "narrow", "\xc3\xa9"));
  EXPECT_EQ(u"[ab]", formatWide(u"[%.2s]", u"abc"));
  EXPECT_EQ(u"[  ab]", formatWide(u"[%4.2hs]", "abc"));
  EXPECT_EQ(u"x\u4e00y", formatWide(u"x%cy", 0x4E00));
  EXPECT_EQ(u"xAy", formatWide(u"x%hcy", 'A'));
  EXPECT_EQ(u"(null)", formatWide(u"%s", static_cast<const char16_t*>(nullptr)));
  EXPECT_EQ(u"Object of class A can't be cast to B.",
            formatWide(u"Object of class %ls can't be cast to %ls.", u"A", u"B"));
}

TEST(PrintfFormat, NarrowFormatTakesNarrowStringsForS)
{
  EXPECT_EQ("a=x b=Caf\xc3\xa9 c=\xe4\xb8\x80 d=y", formatNarrow("a=%s b=%ls c=%S d=%hs", "x", u"Caf\u00e9", u"\u4e00", "y"));
  EXPECT_EQ("\xf0\x9f\x98\x80", formatNarrow("%ls", u"\U0001F600"));  // surrogate pair joined
  EXPECT_EQ("x\xc3\xa9y", formatNarrow("x%lcy", 0xE9));
  EXPECT_EQ("(null)", formatNarrow("%s", static_cast<const char*>(nullptr)));
  // A precision smaller than a converted character keeps no half sequence.
  EXPECT_EQ(u"a", formatWide(u"%.2S", "a\xf0\x9f\x98\x80"));
}

TEST(PrintfFormat, PointersPercentAndOddConversions)
{
  const void* p = reinterpret_cast<const void*>(uintptr_t(0x12AB));
  // %p writes 16 upper-case digits without a prefix; the 0x belongs to the format text.
  EXPECT_EQ("MemoryStream0x00000000000012AB.TMP", formatNarrow("MemoryStream0x%p.TMP", p));
  EXPECT_EQ("100%", formatNarrow("100%%"));
  int sink = 7;
  // %n prints nothing and stores nothing, so the variable keeps its 7.
  EXPECT_EQ("ab", formatNarrow("a%nb", &sink));
  EXPECT_EQ(7, sink);
  // An unknown conversion is copied as it stands and takes no argument, which leaves the 5 for %d.
  EXPECT_EQ("%y 5", formatNarrow("%y %d", 5));
  EXPECT_EQ("end%", formatNarrow("end%"));
  EXPECT_EQ(u"", formatWide(nullptr));
}

TEST(PrintfFormat, LongOutputs)
{
  std::string s = formatNarrow("%.1074f", 5e-324);
  // 2^-1074 has exactly 1074 decimal places, and "0." makes 1076. Its first nonzero digit is at
  // place 324, hence index 325.
  EXPECT_EQ(1076u, s.size());
  EXPECT_EQ("4940656458412465441765687928682213723650", s.substr(325, 40));
  EXPECT_EQ(std::string(300, ' ') + "1", formatNarrow("%301d", 1));
  std::string big = formatNarrow("%f", 1e308);  // the exact integer value of the double
  // 309 integer digits, the point and six places.
  EXPECT_EQ(316u, big.size());
  EXPECT_EQ("100000000000000001097906", big.substr(0, 24));
}
