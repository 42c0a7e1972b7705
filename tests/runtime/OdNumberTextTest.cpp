// Tests of the kit's number text.
#include "runtime/OdNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "runtime/OdString.h"

// The precision counts significant digits for 'g' but places behind the point for 'e' and 'f'.
// Exponents have at least three digits.
TEST(OdNumberText, LayoutsOfTheFormatter)
{
  const double inf = std::numeric_limits<double>::infinity();
  // The zero field matters for 'g' and says what follows the last digit that counts. For 123.0
  // with precision 6, mode 0 gives "123", 1 pads to "123.000", 2 keeps "123.0" and another value
  // leaves "123.".
  struct Case { const char* name; double value; char letter; int precision; int zero; const char* text; };
  // Ties go to the even digit: 0.125 and 0.375 are exact in binary, so two places give 0.12 and
  // 0.38. Digits beyond the shortest text that identifies the value are filled with zeros, so 0.1
  // with 20 places does not show its binary expansion.
  const Case cases[] = {
    {"g small uses exponent", 1e-5, 'g', 6, 0, "1e-005"},
    {"g no padding with digits left", 123.5, 'g', 6, 1, "123.5"},
    {"g pads integers in mode 1", 123.0, 'g', 6, 1, "123.000"},
    {"g mode 2 keeps .0", 123.0, 'g', 6, 2, "123.0"},
    {"g mode 0 ends", 123.0, 'g', 6, 0, "123"},
    {"g other mode adds point", 123.0, 'g', 6, 3, "123."},
    {"g fraction", 0.0001, 'g', 6, 0, "0.0001"},
    {"g fraction padded", 0.25, 'g', 4, 1, "0.2500"},
    {"g large", 1234567.0, 'g', 6, 0, "1.23457e+006"},
    {"g large padded", 1e7, 'g', 6, 1, "1.00000e+007"},
    {"g large mode 2", 1e7, 'G', 6, 2, "1.0E+007"},
    {"g exponent digits padded", 1.25e10, 'g', 6, 1, "1.25000e+010"},
    {"g zero", 0.0, 'g', 6, 0, "0"},
    {"g negative", -2.5, 'g', 6, 0, "-2.5"},
    {"g infinity has no sign", -inf, 'g', 6, 0, "Infinity"},
    {"g sixteen digits", 0.1, 'g', 16, 0, "0.1"},
    {"g seventeen digits", 0.1, 'g', 17, 0, "0.10000000000000001"},
    {"e", 1.5, 'e', 6, 0, "1.500000e+000"},
    {"e no places", 1.5, 'e', 0, 0, "2.e+000"},
    {"E", 12345.678, 'E', 3, 0, "1.235E+004"},
    {"e zero", 0.0, 'e', 2, 0, "0.00e+000"},
    {"e negative infinity", -inf, 'e', 6, 0, "-Infinity"},
    {"e small", 2.5e-300, 'e', 1, 0, "2.5e-300"},
    {"f negative zero", -0.0, 'f', 2, 0, "-0.00"},
    {"f tie to even down", 0.125, 'f', 2, 0, "0.12"},
    {"f tie to even up", 0.375, 'f', 2, 0, "0.38"},
    {"f half to even", 2.5, 'f', 0, 0, "2"},
    {"f half up to even", 3.5, 'f', 0, 0, "4"},
    {"f shortest then zeros", 0.1, 'f', 20, 0, "0.10000000000000000000"},
    {"f rounds to nothing", 1e-5, 'f', 2, 0, "0.00"},
    {"f small", 0.006, 'f', 2, 0, "0.01"},
    {"f integer zeros", 1e20, 'f', 1, 0, "100000000000000000000.0"},
    {"f negative infinity", -inf, 'f', 3, 0, "-Infinity"},
    {"f NaN", std::nan(""), 'f', 3, 0, "NaN"},
    {"f carry", 9.9999, 'f', 2, 0, "10.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, odFormatDoubleText(c.value, c.letter, c.precision, c.zero));
  }
}

TEST(OdNumberText, NarrowFormNeverWritesPastTheBuffer)
{
  char buffer[8];
  // The filler makes a write past the given size visible: the call is told 6 bytes, so buffer[6]
  // must still be 'x'.
  std::memset(buffer, 'x', sizeof buffer);
  size_t n = odFormatDouble(1.5, 'e', 6, 0, buffer, 6);
  // The result is the length of the full text "1.500000e+000", not of what fitted. Five characters
  // and the terminator were stored, so a caller sees the cut by comparing the result with its
  // size.
  EXPECT_EQ(13u, n);
  EXPECT_STREQ("1.500", buffer);
  EXPECT_EQ('x', buffer[6]);
  EXPECT_EQ(3u, odFormatDouble(2.5, 'g', 6, 0, buffer, sizeof buffer));
  EXPECT_STREQ("2.5", buffer);
  // With no buffer and size 0 the call only measures.
  EXPECT_EQ(3u, odFormatDouble(2.5, 'g', 6, 0, nullptr, 0));
}

TEST(OdNumberText, WideFormsMatchTheNarrowOnes)
{
  EXPECT_EQ(OdString(OD_T("1.500000e+000")), odFormatDouble(1.5, 'e', 6, 0));
  EXPECT_EQ(OdString(OD_T("-Infinity")), odFormatDouble(-HUGE_VAL, 'f', 2, 0));
  EXPECT_EQ(-1500.0, odStringToDouble(OdString(OD_T("  -1.5e3xyz"))));
}

TEST(OdNumberText, StringToDouble)
{
  struct Case { const char* text; double value; };
  // Reading stops at the first character that cannot belong to a decimal number and keeps what
  // came before. Unlike strtod, it does not know "inf", "nan" or hex, so "0x1p3" ends at the x and
  // gives 0. Too large a value gives infinity, too small a one 0.
  const Case cases[] = {
    {"  -1.5e3xyz", -1500.0}, {"letters", 0.0}, {"", 0.0}, {"\t\n\v\f\r 7", 7.0},
    {"inf", 0.0}, {"nan", 0.0}, {"0x1p3", 0.0}, {"1e400", HUGE_VAL}, {".5", 0.5},
    {"1,5", 1.0}, {"- 1", 0.0}, {"0.1", 0.1}, {"1e-400", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, odStringToDouble(c.text));
    // Widening character by character is enough because the texts are plain ASCII.
    std::u16string wide(c.text, c.text + std::strlen(c.text));
    EXPECT_EQ(c.value, odStringToDouble(wide.c_str()));
  }
  // The casts pick the narrow and the wide overload; a null pointer reads as 0 in both.
  EXPECT_EQ(0.0, odStringToDouble(static_cast<const char*>(nullptr)));
  EXPECT_EQ(0.0, odStringToDouble(static_cast<const OdChar*>(nullptr)));
  EXPECT_EQ(2.0, odStringToDouble(u"2\u0665"));  // a non-ASCII digit ends the number
}

// Numbers hard to round, read bit for bit as the C library's correctly rounded conversion reads
// them (halfway cases, long mantissas, the ends of the range, denormals, blanks and signs), and
// text that is no number or only starts with one read as before.
TEST(OdNumberText, StringToDoubleRoundsHardCasesExactly)
{
  const std::string hundredDigits(100, '7');
  // 9007199254740993 is 2^53 + 1, exactly halfway between two doubles, and rounds to the even one,
  // 9007199254740992. The same number with a 1 far behind the point is above the half and must
  // round up to 9007199254740994, so late digits may not be dropped. The texts around 2.47e-324
  // test the same choice between 0 and the smallest denormal.
  const std::string numbers[] = {
    "0.1", "  +0.30000000000000004  ", "\t-7.25\r", "-0", "9007199254740993", "9007199254740995",
    "9007199254740993.0000000000000000000001", "1.00000000000000011102230246251565404236316680908203125",
    "1.00000000000000011102230246251565404236316680908203126", "3.14159265358979323846264338327950288419716939937510",
    "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062327e-324",
    "2.4703282292062328e-324", "1e-323", "1.7976931348623157e308", "1.7976931348623158e308",
    "1.7976931348623159e308", "1e308", "1e309", "-1e-400", "1e22", "1e23", "-123456789012345678901234567890e-10",
    "0.000000000000000000000000000000000000000000000000001234", hundredDigits, hundredDigits + "e-120",
    "0." + hundredDigits, "8.98846567431158e307", "1234.567890123457", "0.3333333333333333", "24999.875",
    "0e999999", "5e-22", "5e-23", "4503599627370497.5", "123456789012345678", "1e0000000000000000000010",
  };
  for (const std::string& text : numbers) {
    SCOPED_TRACE(text);
    // strtod can serve as the measure because these texts hold only decimal numbers, blanks and
    // signs, which both readers take alike.
    const double expected = std::strtod(text.c_str(), nullptr);
    const double read = odStringToDouble(text.c_str());
    // Comparing the bytes also tells -0 from 0, which == does not; "-0" and "-1e-400" depend on
    // it.
    EXPECT_EQ(0, std::memcmp(&expected, &read, sizeof read)) << read;
    const std::u16string wide(text.begin(), text.end());
    const double readWide = odStringToDouble(wide.c_str());
    EXPECT_EQ(0, std::memcmp(&expected, &readWide, sizeof readWide)) << readWide;
  }
  struct Case { const char* text; double value; };
  // An exponent without digits is ignored, so "1E+" is 1. Twenty nines do not fit a 64-bit
  // integer, so the exponent must be capped while it is read and may not wrap. A sign without
  // digits, as in "-", gives a positive zero.
  const Case junk[] = {
    {"1.#INF", 1.0}, {"-1.#IND00", -1.0}, {"-", 0.0}, {"+", 0.0}, {"-.e5", 0.0}, {"--1", 0.0}, {"+-1", 0.0},
    {"1e99999999999999999999", HUGE_VAL}, {"-1e99999999999999999999", -HUGE_VAL},
    {"1e-99999999999999999999", 0.0}, {"5.e3", 5000.0}, {"1e5e3", 1e5}, {"1-2", 1.0}, {"1.5.3", 1.5},
    {"12 34", 12.0}, {"1E+", 1.0}, {"-.5", -0.5},
  };
  for (const Case& c : junk) {
    SCOPED_TRACE(c.text);
    const double read = odStringToDouble(c.text);
    EXPECT_EQ(0, std::memcmp(&c.value, &read, sizeof read)) << read;
  }
  const double negativeZero = odStringToDouble("-0.000e5");
  // Both zeros compare equal to 0.0, so the sign needs its own check. Here digits were read, and
  // the minus is kept.
  EXPECT_TRUE(negativeZero == 0.0 && std::signbit(negativeZero));
}

TEST(OdNumberText, SeventeenSignificantDigitsReadBack)
{
  // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int i = 0; i < 5000; ++i) {
    // The value is the mantissa times a power of two, which keeps it below about 2e91 in size and
    // well inside the range of double.
    double v = std::ldexp(mantissa(random), exponent(random));
    for (char letter : {'e', 'g'}) {
      // Both layouts carry 17 significant digits, enough to identify a double: 'e' counts only the
      // places behind the point, so 16 and the leading digit make 17.
      std::string text = odFormatDoubleText(v, letter, letter == 'e' ? 16 : 17, 0);
      // ASSERT ends the test at the first mismatch instead of reporting up to 10000 of them.
      ASSERT_EQ(v, odStringToDouble(text.c_str())) << text;
    }
  }
}
