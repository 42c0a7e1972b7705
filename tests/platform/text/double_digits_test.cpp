// Tests of the correctly rounded digit generation and decimal reading.
#include "platform/text/double_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform;

static std::string show(const DecimalDigits& d)
{
  return (d.negative ? "-" : "") + d.digits + "@" + std::to_string(d.point);
}

TEST(DoubleDigits, SignificantRoundsTiesToEven)
{
  DecimalDigits d;
  digitsSignificant(2.5, 1, d);
  EXPECT_EQ("2@1", show(d));
  digitsSignificant(3.5, 1, d);
  EXPECT_EQ("4@1", show(d));
  digitsSignificant(1.5, 7, d);  // trailing zeros are not kept
  EXPECT_EQ("15@1", show(d));
  digitsSignificant(-0.0, 6, d);
  EXPECT_EQ("-0@1", show(d));
  digitsSignificant(9.96, 2, d);  // carry into a new digit
  EXPECT_EQ("1@2", show(d));
  digitsSignificant(0.000123, 2, d);
  EXPECT_EQ("12@-3", show(d));
}

TEST(DoubleDigits, FixedAndFixedShortest)
{
  DecimalDigits d;
  digitsFixed(0.125, 2, d);
  EXPECT_EQ("12@0", show(d));
  digitsFixed(1e-5, 2, d);  // rounds to nothing
  EXPECT_EQ("@-2", show(d));
  digitsFixed(0.006, 2, d);
  EXPECT_EQ("1@-1", show(d));
  digitsFixed(0.1, 20, d);
  EXPECT_EQ("10000000000000000555@0", show(d));
  digitsFixedShortest(0.1, 20, d);
  EXPECT_EQ("1@0", show(d));
  digitsFixedShortest(2.675, 2, d);  // shortest needs three places: exact rounding decides
  EXPECT_EQ("267@1", show(d));
  digitsFixedShortest(123.0, 0, d);
  EXPECT_EQ("123@3", show(d));
}

TEST(DoubleDigits, SpecialValues)
{
  DecimalDigits d;
  digitsFixed(-std::numeric_limits<double>::infinity(), 2, d);
  EXPECT_TRUE(d.special);
  EXPECT_EQ("-Infinity@9999", show(d));
  digitsSignificant(std::nan(""), 3, d);
  EXPECT_EQ("NaN", d.digits);
}

TEST(DoubleDigits, ShortestDigitsReadBackExactly)
{
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    DecimalDigits d;
    digitsShortest(v, d);
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    size_t used = 0;
    double back = parseDecimal(text.data(), text.size(), &used);
    ASSERT_EQ(text.size(), used);
    ASSERT_EQ(0, std::memcmp(&v, &back, sizeof v)) << text;
  }
}

TEST(DoubleDigits, ParseDecimalStopsAtTheFirstCharacterThatDoesNotFit)
{
  struct Case { const char* text; double value; size_t used; };
  const Case cases[] = {
    {"-1.5e3xyz", -1500.0, 6},
    {"+.5", 0.5, 3},
    {"5.", 5.0, 2},
    {".", 0.0, 0},
    {"e5", 0.0, 0},
    {"1e", 1.0, 1},
    {"1e+", 1.0, 1},
    {"2E-2", 0.02, 4},
    {"inf", 0.0, 0},
    {"0x10", 0.0, 1},
    {"1e999", HUGE_VAL, 5},
    {"-1e999", -HUGE_VAL, 6},
    {"1e-999", 0.0, 6},
    {"00000000000000000000000000012.5", 12.5, 31},
    {"2.2250738585072011e-308", 2.2250738585072011e-308, 23},
    {"4.9e-324", 5e-324, 8},
    {"1e99999999999999999999", HUGE_VAL, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    size_t used = 99;
    EXPECT_EQ(c.value, parseDecimal(c.text, std::strlen(c.text), &used));
    EXPECT_EQ(c.used, used);
  }
  // Halfway between two doubles, written with many digits: ties to even.
  const char* half = "9007199254740993";  // 2^53 + 1
  EXPECT_EQ(9007199254740992.0, parseDecimal(half, std::strlen(half), nullptr));
}

// Short decimals (up to 2^53 in their digits, powers of ten to 22) take a shorter way: the
// doubles are those the standard library's exact conversion gives, bit for bit.
TEST(DoubleDigits, ShortDecimalsParseAsTheExactConversion)
{
  std::vector<std::string> texts = {"0.1", "1.5", "-2.25", "0.3333333333333333", "9007199254740992",
                                    "9007199254740993", "9007199254740994e-16", "1e22", "1e23", "123456789e-22",
                                    "5e-324", "4.9406564584124654e-324", "0.000000000000000000001", "100.00",
                                    "1234567890123456", "-0.0", "17976931348623157e292"};
  std::uint64_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::uint64_t digits = (seed >> 11) % 100000000000000000ULL;  // up to 17 digits
    const int exponent = int((seed >> 3) % 51) - 25;
    texts.push_back(std::to_string(digits) + "e" + std::to_string(exponent));
  }
  for (const std::string& text : texts) {
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double parsed = parseDecimal(text.data(), text.size(), nullptr);
    ASSERT_EQ(0, std::memcmp(&expected, &parsed, sizeof parsed)) << text;
  }
}
