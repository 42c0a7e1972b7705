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

// Checks the conversion between doubles and decimal digits in both directions. A DecimalDigits
// stands for 0.digits times ten to the power `point`, and show prints it as sign, digits, "@" and
// point, so 2.5 rounded to one digit reads "2@1". The digit functions are tested first on chosen
// values, then by reading their output back with parseDecimal. parseDecimal is in turn compared
// with std::from_chars, and fixedShortestText with a slower layout built here from
// digitsFixedShortest.
static std::string show(const DecimalDigits& d)
{
  return (d.negative ? "-" : "") + d.digits + "@" + std::to_string(d.point);
}

// A negative point puts zeros after the decimal point: 0.000123 to two digits is 0.12e-3, hence
// "12@-3". 9.96 rounds to 10, which is 0.1e2, so the point moves from 1 to 2 and the zero is
// dropped. Negative zero keeps its sign.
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

// The scientific reading starts at a nonzero digit down to the smallest subnormal, also when
// rounding carries into a new digit; zero is "0" at point 1 in both forms.
TEST(DoubleDigits, SignificantAndShortestStartAtANonzeroDigit)
{
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case
  {
    const char* name;
    double value;
    int significant;  // 0: the shortest digits
    const char* digits;
  };
  // The smallest subnormal is about 4.94e-324, so one digit gives 5e-324, which is 0.5e-323 and
  // reads "5@-323". 9.99e-310 to two digits becomes 1e-309, that is 0.1e-308. The largest double,
  // about 1.797e308, rounds up to 2e308 although no double is that large.
  const Case cases[] = {
      {"smallest subnormal, shortest", tiny, 0, "5@-323"},
      {"smallest subnormal, 1 digit", tiny, 1, "5@-323"},
      {"smallest subnormal, 17 digits", tiny, 17, "49406564584124654@-323"},
      {"subnormal carrying into a new digit", 9.99e-310, 2, "1@-308"},
      {"largest double, 1 digit", std::numeric_limits<double>::max(), 1, "2@309"},
      {"zero, shortest", 0.0, 0, "0@1"},
      {"negative zero, 3 digits", -0.0, 3, "-0@1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DecimalDigits d;
    if (k.significant)
      digitsSignificant(k.value, k.significant, d);
    else
      digitsShortest(k.value, d);
    EXPECT_EQ(k.digits, show(d));
  }
}

TEST(DoubleDigits, FixedAndFixedShortest)
{
  // Here the count is of places after the decimal point, not of digits. 0.125 is an exact tie and
  // goes to the even 0.12. When everything rounds away, the digits are empty and the point is
  // minus the number of places.
  DecimalDigits d;
  digitsFixed(0.125, 2, d);
  EXPECT_EQ("12@0", show(d));
  digitsFixed(1e-5, 2, d);  // rounds to nothing
  EXPECT_EQ("@-2", show(d));
  digitsFixed(0.006, 2, d);
  EXPECT_EQ("1@-1", show(d));
  // At 20 places the exact binary value of 0.1 shows through, while the shortest form stops at the
  // single digit that already identifies the double.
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
  // For infinities and NaN the digits hold a word instead of a number and `special` is set, so
  // callers must test it before they lay out digits.
  digitsFixed(-std::numeric_limits<double>::infinity(), 2, d);
  EXPECT_TRUE(d.special);
  EXPECT_EQ("-Infinity@9999", show(d));
  digitsSignificant(std::nan(""), 3, d);
  EXPECT_EQ("NaN", d.digits);
}

TEST(DoubleDigits, ShortestDigitsReadBackExactly)
{
  // Random bit patterns reach every range of exponents, and the fixed seed makes a failure
  // repeatable.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Infinities and NaNs have words for digits, which parseDecimal does not read.
    if (!std::isfinite(v)) continue;
    DecimalDigits d;
    digitsShortest(v, d);
    // The text follows the 0.digits form directly, so `point` serves as the exponent without
    // adjustment.
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    size_t used = 0;
    double back = parseDecimal(text.data(), text.size(), &used);
    ASSERT_EQ(text.size(), used);
    // Comparing the bytes also tells -0.0 from 0.0, which == would not.
    ASSERT_EQ(0, std::memcmp(&v, &back, sizeof v)) << text;
  }
}

TEST(DoubleDigits, ParseDecimalStopsAtTheFirstCharacterThatDoesNotFit)
{
  struct Case { const char* text; double value; size_t used; };
  // `used` is the number of characters that belong to the number. An exponent without digits is
  // given back, so "1e+" uses 1, and text without any digit uses 0. Overflow gives a signed
  // HUGE_VAL and underflow zero, but the whole text still counts as read. "0x10" is a zero that
  // ends at the x.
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
    // A start value that no case expects shows when the count was not written.
    size_t used = 99;
    EXPECT_EQ(c.value, parseDecimal(c.text, std::strlen(c.text), &used));
    EXPECT_EQ(c.used, used);
  }
  // Halfway between two doubles, written with many digits: ties to even.
  const char* half = "9007199254740993";  // 2^53 + 1
  // The neighbours are 2^53 and 2^53 + 2, and the first has the even mantissa. A null count
  // pointer is accepted.
  EXPECT_EQ(9007199254740992.0, parseDecimal(half, std::strlen(half), nullptr));
}

// Short decimals (up to 2^53 in their digits, powers of ten to 22) take a shorter way: the
// doubles are those the standard library's exact conversion gives, bit for bit.
TEST(DoubleDigits, ShortDecimalsParseAsTheExactConversion)
{
  // The fixed texts lie on both sides of the limits: 2^53 and 2^53 + 1 in the digits, 1e22 and
  // 1e23 in the power.
  std::vector<std::string> texts = {"0.1", "1.5", "-2.25", "0.3333333333333333", "9007199254740992",
                                    "9007199254740993", "9007199254740994e-16", "1e22", "1e23", "123456789e-22",
                                    "5e-324", "4.9406564584124654e-324", "0.000000000000000000001", "100.00",
                                    "1234567890123456", "-0.0", "17976931348623157e292"};
  std::uint64_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A linear congruential step; the shifts skip its lowest bits, which repeat with short
    // periods.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::uint64_t digits = (seed >> 11) % 100000000000000000ULL;  // up to 17 digits
    // Exponents run from -25 to 25, past 22 on both sides, so texts outside the shorter way are
    // compared as well.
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

// Runs of digits are read eight at a time: a character just outside the digits at any place
// of such a window ends the number there, as the exact conversion does.
TEST(DoubleDigits, ACharacterNextToTheDigitsEndsTheNumberWhereverItFalls)
{
  const std::string base = "123456789012345678901";
  // '/' and ':' are the ASCII neighbours of '0' and '9'. The last two have the high bit set, and
  // '\xb9' is '9' with that bit added, so a test that masks it would take it for a digit.
  const char stops[] = {'/', ':', ' ', 'x', '\x80', '\xb9'};
  for (const std::string prefix : {"", "-", "0.", "000", "12.345"}) {
    for (const char stop : stops) {
      // The stop replaces digit k of the 21, and 0 to 18 covers every place of two windows of
      // eight and the start of a third.
      for (size_t k = 0; k <= 18; ++k) {
        std::string text = prefix + base;
        text[prefix.size() + k] = stop;
        // from_chars leaves this untouched when it finds no number, as for "-/...", so
        // parseDecimal must then return positive zero and a count of 0.
        double expected = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
        size_t used = 0;
        const double parsed = parseDecimal(text.data(), text.size(), &used);
        ASSERT_EQ(size_t(r.ptr - text.data()), used) << text;
        ASSERT_EQ(0, std::memcmp(&expected, &parsed, sizeof parsed)) << text;
      }
    }
  }
}

// The fixed layout over digitsFixedShortest's digits, laid out from the digit string: the
// text fixedShortestText must give without building one.
static std::string fixedReference(double value, int n)
{
  DecimalDigits d;
  digitsFixedShortest(value, n, d);
  // A negative number of places counts as none.
  if (n < 0) n = 0;
  std::string s = d.negative ? "-" : "";
  if (d.special) return s + d.digits;
  const int k = int(d.digits.size());
  const int p = d.point;
  // Below 1 the integer part is a single 0. For 0.006 at 2 places the digits are "1" at point -1,
  // which gives "0.", one zero and the 1: "0.01".
  if (p <= 0) {
    s.push_back('0');
    if (n > 0) {
      s.push_back('.');
      // Capped at n, so a value that rounded to nothing, with no digits and point -n, becomes all
      // zeros.
      const int zeros = -p < n ? -p : n;
      s.append(size_t(zeros), '0');
      int written = zeros;
      for (int i = 0; i < k && written < n; ++i, ++written) s.push_back(d.digits[i]);
      s.append(size_t(n - written), '0');
    }
    return s;
  }
  const int integer = k < p ? k : p;
  s.append(d.digits, 0, size_t(integer));
  // Fewer digits than integer places are filled up with zeros: "1" at point 2 is "10".
  s.append(size_t(p - integer), '0');
  if (n > 0) {
    s.push_back('.');
    int written = 0;
    // When the digits end before the point, i starts at or beyond k, nothing is copied and the
    // next append writes all n zeros.
    for (int i = p; i < k && written < n; ++i, ++written) s.push_back(d.digits[i]);
    s.append(size_t(n - written), '0');
  }
  return s;
}

// Gives fixedShortestText a buffer of n places plus kFixedTextRoom for everything else. The end of
// the string comes from what the call returns, so no terminator is looked for.
static std::string fixedText(double value, int n)
{
  std::vector<char> out(size_t(n < 0 ? 0 : n) + kFixedTextRoom);
  return std::string(out.data(), fixedShortestText(value, n, out.data()));
}

TEST(DoubleDigits, FixedShortestTextOfHardValues)
{
  const double inf = std::numeric_limits<double>::infinity();
  // Ties, values just below a carry, both signs of zero, powers of ten near 2^53, subnormals and
  // the special values: the places where a quick layout could part from the reference.
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 2.5, 0.125, 2.675, 1.005, 0.045, 9.995,
                           0.9999999, 9.9999995, 99.99999999999999, 999.9999999999999, 1e15, 1e16,
                           9999999999999998.0, 9007199254740993.0, 1e22, 1e23, 1e300, -1e300, 1e308,
                           1e-300, 1e-7, 5e-7, 4.9999999999999996e-7, 1e-16, 1.5e-16, 5e-324,
                           2.2250738585072014e-308, 2.225073858507201e-308, 0.30000000000000004,
                           123456789.123456789, 1234567890123456.7, -0.0005, 0.0005, 0.00049999,
                           0.0001, 0.00015, 0.00005, 1.2345, 999999999999999.9, 99999999999999.99,
                           1e14 + 0.25, 1e15 - 0.125, 4503599627370495.5, 0.3, 0.7, 1.1, 2.2, 33.3,
                           inf, -inf, std::nan(""), std::numeric_limits<double>::max()};
  // -1 must act as 0, and 1200 and 2000 go beyond the 1074 places that any double can fill.
  const int places[] = {-1, 0, 1, 2, 3, 4, 6, 8, 10, 12, 15, 16, 17, 20, 40, 1200, 2000};
  for (double v : values)
    for (int n : places) {
      SCOPED_TRACE(std::to_string(v) + " at " + std::to_string(n));
      EXPECT_EQ(fixedReference(v, n), fixedText(v, n));
    }
  // Literal results as well, because the reference shares digitsFixedShortest and would repeat an
  // error made there.
  EXPECT_EQ("2.67", fixedText(2.675, 2));  // rounded on the exact value 2.67499999...
  EXPECT_EQ("-0.000", fixedText(-0.0, 3));
  EXPECT_EQ("10.000", fixedText(9.9999995, 3));
  EXPECT_EQ("0.1000", fixedText(0.1, 4));
}

TEST(DoubleDigits, FixedShortestTextOfRandomValues)
{
  std::mt19937_64 random(51);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    // Unlike in the round trip above, infinities and NaNs are kept, since both layouts must handle
    // them.
    std::uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    const double scaled = mantissa(random) * std::pow(10.0, exponent(random));
    const double rounded = std::round(scaled * 1e4) / 1e4;  // few places: the shortest form wins
    // Whole numbers of tenths to ten-thousandths up to 10^16, and their neighbours.
    const double tens[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    const double places = std::floor(std::ldexp(1.0, int(random() % 54)) * double(random() % 1000) / 999.0);
    const double few = places / tens[random() % 6];
    // The direct neighbours of a value with few places need many digits themselves, so they lead
    // to exact rounding close to where the short form applied.
    for (double v : {any, scaled, rounded, few, std::nextafter(few, 0.0), std::nextafter(few, 1e300)})
      for (int n : {0, 2, 6, 10, 16}) ASSERT_EQ(fixedReference(v, n), fixedText(v, n)) << v << " at " << n;
  }
}
