// Correctly rounded decimal digits of doubles, built on the standard library's exact
// conversions (std::to_chars / std::from_chars), never on the C library's printf.
#include "platform/text/double_digits.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform
{
// No double needs more than 767 significant digits or 1074 places after the point to be
// written exactly: beyond these every digit is zero.
static const int kMaxSignificant = 800;
static const int kMaxDecimals = 1100;

static bool setSpecial(double value, DecimalDigits& out)
{
  out.negative = std::signbit(value);
  out.special = false;
  if (std::isfinite(value)) return false;
  out.special = true;
  out.digits = std::isnan(value) ? "NaN" : "Infinity";
  out.point = kSpecialPoint;
  return true;
}

static void stripTrailingZeros(DecimalDigits& out)
{
  size_t k = out.digits.size();
  while (k > 0 && out.digits[k - 1] == '0') --k;
  out.digits.resize(k);
}

// Reads to_chars' scientific form "d.ddde+XX" (or "de+XX") of a magnitude: its digits into
// digits (room for end - begin), trailing zeros dropped but one digit kept, and the point
// position; returns the digit count.
[[gnu::always_inline]] static inline int scientificDigits(const char* begin, const char* end, char* digits, int& point)
{
  int k = 0;
  const char* c = begin;
  for (; c < end && *c != 'e'; ++c)
    if (*c != '.') digits[k++] = *c;
  while (k > 1 && digits[k - 1] == '0') --k;
  int exponent = 0;
  bool minus = false;
  if (c < end) ++c;
  if (c < end && (*c == '+' || *c == '-')) minus = *c++ == '-';
  for (; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  point = (minus ? -exponent : exponent) + 1;
  return k;
}

// Of a nonzero magnitude only (zero is answered before): its first digit is never 0.
static void fromScientific(const char* begin, const char* end, DecimalDigits& out)
{
  out.digits.resize(size_t(end - begin));
  out.digits.resize(size_t(scientificDigits(begin, end, &out.digits[0], out.point)));
}

void digitsSignificant(double value, int n, DecimalDigits& out)
{
  if (setSpecial(value, out)) return;
  if (n < 1) n = 1;
  if (n > kMaxSignificant) n = kMaxSignificant;
  double magnitude = std::fabs(value);
  if (magnitude == 0) {
    out.digits = "0";
    out.point = 1;
    return;
  }
  std::vector<char> buffer(size_t(n) + 16);
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                         std::chars_format::scientific, n - 1);
  fromScientific(buffer.data(), r.ptr, out);
}

void digitsFixed(double value, int n, DecimalDigits& out)
{
  if (setSpecial(value, out)) return;
  if (n < 0) n = 0;
  if (n > kMaxDecimals) n = kMaxDecimals;
  double magnitude = std::fabs(value);
  if (magnitude == 0) {
    out.digits = "0";
    out.point = 1;
    return;
  }
  std::vector<char> buffer(size_t(n) + 330);
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                         std::chars_format::fixed, n);
  out.digits.clear();
  int integerDigits = -1;
  for (const char* p = buffer.data(); p < r.ptr; ++p) {
    if (*p == '.')
      integerDigits = int(out.digits.size());
    else
      out.digits.push_back(*p);
  }
  if (integerDigits < 0) integerDigits = int(out.digits.size());
  size_t lead = 0;
  while (lead < out.digits.size() && out.digits[lead] == '0') ++lead;
  out.digits.erase(0, lead);
  out.point = integerDigits - int(lead);
  stripTrailingZeros(out);
  if (out.digits.empty()) out.point = -n;  // rounds to nothing at this many places
}

void digitsShortest(double value, DecimalDigits& out)
{
  if (setSpecial(value, out)) return;
  double magnitude = std::fabs(value);
  if (magnitude == 0) {
    out.digits = "0";
    out.point = 1;
    return;
  }
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  fromScientific(buffer, r.ptr, out);
}

void digitsFixedShortest(double value, int n, DecimalDigits& out)
{
  digitsShortest(value, out);
  if (out.special || out.digits == "0") return;
  int decimals = int(out.digits.size()) - out.point;
  if (decimals <= (n < 0 ? 0 : n)) return;
  digitsFixed(value, n, out);
}

// The powers of ten that doubles hold exactly.
static const double kExactTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The shortest digits of a positive magnitude that needs at most four places, found by
// scaling: m / 10^d is the correctly rounded reading of m times ten to the -d. Below 10^15
// the scaled value is within a quarter of m and a step of one in m is several units in the
// last place, so m is the only d-place number that reads back; a shorter digit string that
// did would put another d-place number in the same rounding interval. False when no m is
// found: the general conversion then decides.
static bool fewPlacesShortest(double magnitude, int n, char* digits, int& k, int& point)
{
  const int most = n < 4 ? n : 4;
  for (int d = 0; d <= most; ++d) {
    const double scaled = magnitude * kExactTens[d];
    if (!(scaled < 1e15)) return false;
    const double m = double((long long)(scaled + 0.5));
    if (m / kExactTens[d] != magnitude) continue;
    const auto r = std::to_chars(digits, digits + 20, (unsigned long long)m);
    k = int(r.ptr - digits);
    point = k - d;
    while (k > 1 && digits[k - 1] == '0') --k;
    return true;
  }
  return false;
}

size_t fixedShortestText(double value, int n, char* out)
{
  if (n < 0) n = 0;
  char* p = out;
  if (std::signbit(value)) *p++ = '-';
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "NaN" : "Infinity";
    const size_t length = std::strlen(word);
    std::memcpy(p, word, length);
    return size_t(p - out) + length;
  }
  const double magnitude = std::fabs(value);
  // The shortest digits from the scientific form "d.ddde+XX", trailing zeros dropped.
  char digits[40];
  int k = 0;
  int point = 1;
  if (magnitude == 0) {
    digits[k++] = '0';
  } else if (!fewPlacesShortest(magnitude, n, digits, k, point)) {
    char scientific[40];
    const auto r = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                 std::chars_format::scientific);
    k = scientificDigits(scientific, r.ptr, digits, point);
  }
  if (k - point > n) {
    // More places than n: the digits rounded exactly at n places, padded past the last
    // place that can be nonzero.
    const int exact = n < kMaxDecimals ? n : kMaxDecimals;
    const auto r = std::to_chars(p, out + n + kFixedTextRoom, magnitude, std::chars_format::fixed, exact);
    p = r.ptr;
    std::memset(p, '0', size_t(n - exact));
    return size_t(p - out) + size_t(n - exact);
  }
  int written = 0;  // places written
  if (point <= 0) {
    *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', size_t(-point));
    p += -point;
    std::memcpy(p, digits, size_t(k));
    p += k;
    written = k - point;
  } else {
    const int integer = k < point ? k : point;
    std::memcpy(p, digits, size_t(integer));
    p += integer;
    std::memset(p, '0', size_t(point - integer));
    p += point - integer;
    if (n > 0) {
      *p++ = '.';
      for (int i = point; i < k; ++i, ++written) *p++ = digits[i];
    }
  }
  std::memset(p, '0', size_t(n - written));
  return size_t(p - out) + size_t(n - written);
}

namespace
{
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// When the eight characters at text are all digits: their value, as one number, into value.
inline __attribute__((always_inline)) bool eightDigits(const char* text, unsigned long long& value)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::uint64_t v;
  std::memcpy(&v, text, 8);  // the first character in the lowest byte
  // Every byte 0x30..0x39: its high half is 3, and adding 6 does not carry out of the low half.
  if ((v & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL ||
      ((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL)
    return false;
  v -= 0x3030303030303030ULL;
  v = v * 10 + (v >> 8);  // pairs of digits as two-digit values in every other byte
  v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
       (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
  value = v;
  return true;
#else
  unsigned long long v = 0;
  for (int k = 0; k < 8; ++k) {
    if (!isDigit(text[k])) return false;
    v = v * 10 + unsigned(text[k] - '0');
  }
  value = v;
  return true;
#endif
}

// A decimal number's parts as parseDecimal reads them, found in one pass.
struct DecimalScan
{
  bool negative = false;
  size_t begin = 0, end = 0;      // the digits and the point
  size_t used = 0;                // 0: no number
  unsigned long long digits = 0;  // the first 16 significant digits as an integer
  size_t significant = 0;         // the digits from the first that is not zero
  long long exponent = 0;         // the power of ten of the last digit
};

// The digits from i on; leading zeros of the number are passed over. Returns where they end.
inline __attribute__((always_inline)) size_t scanDigits(const char* text, size_t length, size_t i, DecimalScan& scan, size_t& count)
{
  const size_t first = i;
  if (scan.significant == 0)
    while (i < length && text[i] == '0') ++i;
  // From the first significant digit on, every digit counts; the first 16 are kept.
  unsigned long long digits = scan.digits;
  size_t significant = scan.significant;
  // Eight digits at a time while they are all kept.
  for (unsigned long long eight = 0; significant <= 8 && i + 8 <= length && eightDigits(text + i, eight);
       i += 8, significant += 8)
    digits = digits * 100000000ULL + eight;
  for (; i < length && isDigit(text[i]); ++i, ++significant)
    if (significant < 16) digits = digits * 10 + unsigned(text[i] - '0');
  scan.digits = digits;
  scan.significant = significant;
  count += i - first;
  return i;
}

DecimalScan scanDecimal(const char* text, size_t length)
{
  DecimalScan scan;
  size_t i = 0;
  if (i < length && (text[i] == '+' || text[i] == '-')) scan.negative = text[i++] == '-';
  scan.begin = i;
  size_t count = 0;
  i = scanDigits(text, length, i, scan, count);
  if (i < length && text[i] == '.') {
    size_t fraction = 0;
    const size_t j = scanDigits(text, length, i + 1, scan, fraction);
    scan.exponent = -(long long)fraction;
    if (count + fraction > 0) {
      i = j;
      count += fraction;
    }
  }
  if (count == 0) return DecimalScan();
  scan.end = i;
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool minus = false;
    if (j < length && (text[j] == '+' || text[j] == '-')) minus = text[j++] == '-';
    if (j < length && isDigit(text[j])) {
      long long e = 0;
      for (; j < length && isDigit(text[j]); ++j)
        if (e < 100000000) e = e * 10 + (text[j] - '0');
      scan.exponent += minus ? -e : e;
      i = j;
    }
  }
  scan.used = i;
  return scan;
}
}  // namespace

double parseDecimal(const char* text, size_t length, size_t* used)
{
  const DecimalScan scan = scanDecimal(text, length);
  if (used) *used = scan.used;
  double result = 0.0;
  if (scan.significant > 0) {
    const long long exponent = scan.exponent;
    // The magnitude is about 10^(exponent + digits): far outside the double range the
    // answer is known without converting.
    const long long magnitude = exponent + (long long)scan.significant;
    // Digits worth at most 2^53 and a power of ten up to 10^22 are exact doubles: one
    // multiplication or division then rounds as the full conversion does.
    if (scan.significant <= 16 && scan.digits <= (1ULL << 53) && exponent >= -22 && exponent <= 22) {
      const double exact = double(scan.digits);
      result = exponent < 0 ? exact / kExactTens[-exponent] : exact * kExactTens[exponent];
    } else if (magnitude > 400) {
      result = HUGE_VAL;
    } else if (magnitude < -400) {
      result = 0.0;
    } else {
      // The significant digits, point left out, and the exponent of the last one.
      std::string normal;
      for (size_t i = scan.begin; i < scan.end; ++i)
        if (isDigit(text[i]) && (!normal.empty() || text[i] != '0')) normal.push_back(text[i]);
      normal += "e" + std::to_string(exponent);
      auto r = std::from_chars(normal.data(), normal.data() + normal.size(), result,
                               std::chars_format::scientific);
      if (r.ec == std::errc::result_out_of_range) result = magnitude > 0 ? HUGE_VAL : 0.0;
    }
  }
  return scan.negative ? -result : result;
}
}  // namespace platform
