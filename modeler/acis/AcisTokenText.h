// ACIS::tokentext: the small text and byte helpers of the token readers and writers: blanks,
// letter case, little-endian values, SAT number and reference spellings. Internal to
// modeler/acis/.
#pragma once
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "modeler/acis/AcisException.h"

namespace ACIS {
namespace tokentext {

inline bool isBlank(unsigned char c) { return c <= 0x20 || c == 0x7F; }

inline std::string lowerCase(std::string text)
{
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

inline bool equalsIgnoringCase(const std::string& a, const char* b)
{
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

inline std::string at(std::uint32_t offset) { return " at byte " + std::to_string(offset); }

[[noreturn]] inline void invalid(const std::string& what) { throw ABException(ABException::kInvalidData, what); }

inline std::int32_t le32(const char* p)
{
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  return std::int32_t(std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24);
}

// An IEEE double of 8 little-endian bytes; NaN and infinities are refused where a value is
// needed (finite false), zero and subnormals read as 0.
inline double le64(const char* p, bool* finite)
{
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  const unsigned exponent = unsigned(bits >> 52) & 0x7FF;
  if (finite) *finite = exponent != 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return 0.0;
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

// The index of a SAT reference token ("$", an optional "-", at most 11 digits: the lexer
// checked the spelling).
inline std::int32_t satRefIndex(const char* text, std::uint32_t length)
{
  std::uint32_t i = 1;
  const bool negative = length > 1 && text[1] == '-';
  if (negative) ++i;
  std::int64_t value = 0;
  for (; i < length; ++i) value = value * 10 + (text[i] - '0');
  if (negative) value = -value;
  if (value > std::int64_t(INT_MAX) || value < std::int64_t(INT_MIN)) return INT_MIN;
  return std::int32_t(value);
}

// Whether a SAT word is spelled as a number: a decimal integer or real, or a NaN or infinity
// spelling (refused where a value is read). Only the spelling is looked at.
inline bool looksNumeric(const char* text, std::size_t length)
{
  if (length == 0 || length > 60) return false;
  std::size_t i = 0;
  if (text[0] == '-' || text[0] == '+') ++i;
  if (i < length && (text[i] == 'n' || text[i] == 'N' || text[i] == 'i' || text[i] == 'I')) {
    const std::string rest = lowerCase(std::string(text + i, length - i));
    return rest == "nan" || rest == "inf" || rest == "infinity" || rest.compare(0, 4, "nan(") == 0;
  }
  bool digit = false;
  for (; i < length; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
      return false;
  }
  return digit;
}

// The value of a SAT number word; false for any other word.
inline bool parseSatNumber(const char* text, std::size_t length, double* value)
{
  if (!looksNumeric(text, length)) return false;
  // Read whatever the process's numeric locale; a leading "+" is allowed, a value beyond the
  // range of a double is not a number.
  const char* first = text;
  if (length > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') ++first;
  const std::from_chars_result r = std::from_chars(first, text + length, *value, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == text + length;
}

// The value of a SAT integer word of up to 64 bits (an optional sign and digits); false for
// any other word and for a value beyond the 64-bit range.
inline bool parseSatInteger64(const char* text, std::size_t length, std::int64_t* value)
{
  std::size_t i = 0;
  const bool negative = length > 0 && text[0] == '-';
  if (length > 0 && (text[0] == '-' || text[0] == '+')) ++i;
  if (i == length) return false;
  const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  std::uint64_t magnitude = 0;
  for (; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    const std::uint64_t digit = std::uint64_t(text[i] - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  *value = negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
  return true;
}

}  // namespace tokentext
}  // namespace ACIS
