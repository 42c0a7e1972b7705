// The printf-style formatter: one engine for narrow and 16-bit formats.
#include "platform/text/printf_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/text/double_digits.h"
#include "platform/text/utf8.h"

namespace platform
{
namespace
{
enum SizeKind { kSizeNone, kSizeChar, kSizeShort, kSizeLong32, kSize64, kSizePtr, kSizeWide };

struct Spec
{
  bool left = false, plus = false, blank = false, alternate = false, zero = false;
  int width = 0;
  int precision = -1;  // -1: none given
  SizeKind size = kSizeNone;
  bool narrowSize = false;  // "h" before a character or string conversion
  bool wideSize = false;    // "l" or "w" before a character or string conversion
};

// Output in the format's own width.
template <class Ch>
struct Out
{
  std::basic_string<Ch> text;
  void put(char c) { text.push_back(Ch(static_cast<unsigned char>(c))); }
  void put(const std::string& ascii)
  {
    for (char c : ascii) put(c);
  }
  void fill(char c, int count)
  {
    for (int i = 0; i < count; ++i) put(c);
  }
};

// Writes body (ASCII: digits, signs, letters) padded to the width. prefixLength characters
// at the start (sign, "0x") stay in front of zero padding.
template <class Ch>
void padded(Out<Ch>& out, const Spec& spec, const std::string& body, size_t prefixLength, bool zeroAllowed)
{
  int pad = spec.width - int(body.size());
  if (pad <= 0) {
    out.put(body);
    return;
  }
  if (spec.left) {
    out.put(body);
    out.fill(' ', pad);
  } else if (spec.zero && zeroAllowed) {
    out.put(body.substr(0, prefixLength));
    out.fill('0', pad);
    out.put(body.substr(prefixLength));
  } else {
    out.fill(' ', pad);
    out.put(body);
  }
}

template <class Ch>
void paddedText(Out<Ch>& out, const Spec& spec, const std::basic_string<Ch>& body)
{
  int pad = spec.width - int(body.size());
  if (pad > 0 && !spec.left) out.fill(spec.zero ? '0' : ' ', pad);
  out.text += body;
  if (pad > 0 && spec.left) out.fill(' ', pad);
}

std::string signOf(bool negative, const Spec& spec)
{
  if (negative) return "-";
  if (spec.plus) return "+";
  if (spec.blank) return " ";
  return "";
}

std::string threeDigitExponent(int e)
{
  std::string s(1, e < 0 ? '-' : '+');
  unsigned v = unsigned(e < 0 ? -e : e);
  std::string d = std::to_string(v);
  while (d.size() < 3) d.insert(d.begin(), '0');
  return s + d;
}

// d.ddd with exactly `decimals` places from a digit string (missing digits are zeros).
std::string exponentBody(const DecimalDigits& d, int decimals, bool alternate, char letter)
{
  std::string s(1, d.digits.empty() ? '0' : d.digits[0]);
  if (decimals > 0 || alternate) s.push_back('.');
  for (int i = 1; i <= decimals; ++i) s.push_back(size_t(i) < d.digits.size() ? d.digits[i] : '0');
  int exponent = d.digits == "0" ? 0 : d.point - 1;
  s.push_back(letter);
  return s + threeDigitExponent(exponent);
}

std::string fixedBody(const DecimalDigits& d, int decimals, bool alternate)
{
  std::string s;
  int k = int(d.digits.size());
  if (d.point <= 0) {
    s = "0";
  } else {
    for (int i = 0; i < d.point; ++i) s.push_back(i < k ? d.digits[i] : '0');
  }
  if (decimals > 0 || alternate) s.push_back('.');
  for (int i = 0; i < decimals; ++i) {
    int index = d.point + i;  // digit index of place i + 1 after the point
    s.push_back(index >= 0 && index < k ? d.digits[index] : '0');
  }
  return s;
}

void dropTrailingFractionZeros(std::string& s)
{
  size_t dot = s.find('.');
  if (dot == std::string::npos) return;
  size_t end = s.size();
  while (end > dot + 1 && s[end - 1] == '0') --end;
  if (end == dot + 1) end = dot;
  s.resize(end);
}

std::string hexFloatBody(double magnitude, int precision, bool upper, bool alternate)
{
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  int exponent = int((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  int lead = 1;
  if (exponent == 0) {
    lead = 0;
    exponent = fraction ? -1022 : 0;
  } else {
    exponent -= 1023;
  }
  int digits = precision < 0 ? 13 : precision;
  if (digits < 13) {
    // Round the 52 fraction bits to 4 * digits bits, ties to even.
    int drop = 52 - 4 * digits;
    uint64_t half = uint64_t(1) << (drop - 1);
    uint64_t rest = fraction & ((uint64_t(1) << drop) - 1);
    fraction >>= drop;
    if (rest > half || (rest == half && (fraction & 1))) ++fraction;
    if (fraction >> (4 * digits)) {
      fraction = 0;
      ++lead;
    }
    fraction <<= drop;
  }
  const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s = upper ? "0X" : "0x";
  s.push_back(char('0' + lead));
  if (digits > 0 || alternate) s.push_back('.');
  for (int i = 0; i < digits; ++i) s.push_back(i < 13 ? hex[(fraction >> (48 - 4 * i)) & 0xF] : '0');
  s.push_back(upper ? 'P' : 'p');
  s.push_back(exponent < 0 ? '-' : '+');
  return s + std::to_string(exponent < 0 ? -exponent : exponent);
}

template <class Ch>
void formatDouble(Out<Ch>& out, Spec spec, char conversion, double value)
{
  bool upper = conversion >= 'A' && conversion <= 'Z';
  char lower = char(upper ? conversion - 'A' + 'a' : conversion);
  std::string sign = signOf(std::signbit(value), spec);
  if (!std::isfinite(value)) {
    std::string word = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    padded(out, spec, sign + word, sign.size(), false);
    return;
  }
  double magnitude = std::fabs(value);
  int precision = spec.precision < 0 ? 6 : spec.precision;
  DecimalDigits d;
  std::string body;
  if (lower == 'e') {
    digitsSignificant(magnitude, precision + 1, d);
    body = exponentBody(d, precision, spec.alternate, upper ? 'E' : 'e');
  } else if (lower == 'f') {
    digitsFixed(magnitude, precision, d);
    body = fixedBody(d, precision, spec.alternate);
  } else if (lower == 'g') {
    int p = precision == 0 ? 1 : precision;
    digitsSignificant(magnitude, p, d);
    int x = d.digits == "0" ? 0 : d.point - 1;
    if (x < p && x >= -4)
      body = fixedBody(d, p - 1 - x, spec.alternate);
    else
      body = exponentBody(d, p - 1, spec.alternate, upper ? 'E' : 'e');
    if (!spec.alternate) {
      size_t e = body.find(upper ? 'E' : 'e');
      std::string tail = e == std::string::npos ? "" : body.substr(e);
      body.resize(body.size() - tail.size());
      dropTrailingFractionZeros(body);
      body += tail;
    }
  } else {  // 'a'
    body = hexFloatBody(magnitude, spec.precision, upper, spec.alternate);
    padded(out, spec, sign + body, sign.size() + 2, true);
    return;
  }
  padded(out, spec, sign + body, sign.size(), true);
}

template <class Ch>
void formatInteger(Out<Ch>& out, const Spec& spec, char conversion, uint64_t magnitude, bool negative)
{
  unsigned base = 10;
  const char* digitsOf = "0123456789abcdef";
  if (conversion == 'o') base = 8;
  if (conversion == 'x') base = 16;
  if (conversion == 'X') {
    base = 16;
    digitsOf = "0123456789ABCDEF";
  }
  std::string digits;
  for (uint64_t v = magnitude; v; v /= base) digits.insert(digits.begin(), digitsOf[v % base]);
  if (spec.precision >= 0) {
    while (int(digits.size()) < spec.precision) digits.insert(digits.begin(), '0');
  } else if (digits.empty()) {
    digits = "0";
  }
  std::string prefix;
  bool isSigned = conversion == 'd' || conversion == 'i';
  if (isSigned) prefix = signOf(negative, spec);
  if (spec.alternate && magnitude != 0) {
    if (conversion == 'x') prefix = "0x";
    if (conversion == 'X') prefix = "0X";
    if (conversion == 'o' && digits[0] != '0') digits.insert(digits.begin(), '0');
  }
  padded(out, spec, prefix + digits, prefix.size(), spec.precision < 0);
}

// Text of the format's own width and of the other width.
template <class Ch, class Src>
void appendString(Out<Ch>& out, const Spec& spec, const Src* text)
{
  std::basic_string<Ch> converted;
  if (!text) {
    for (char c : std::string("(null)")) converted.push_back(Ch(c));
    if (spec.precision >= 0 && int(converted.size()) > spec.precision) converted.resize(size_t(spec.precision));
  } else if (std::is_same<Ch, Src>::value) {
    size_t n = 0;
    while ((spec.precision < 0 || n < size_t(spec.precision)) && text[n]) ++n;
    converted.assign(reinterpret_cast<const Ch*>(text), n);
  } else {
    // Read no further than the precision can use: each converted unit takes at least one
    // source unit, and no UTF-8 sequence is longer than four bytes.
    size_t limit = spec.precision < 0 ? SIZE_MAX : size_t(spec.precision) * (sizeof(Src) == 1 ? 4 : 1);
    size_t n = 0;
    while (n < limit && text[n]) ++n;
    if constexpr (sizeof(Ch) == 2 && sizeof(Src) == 1) {
      utf8ToUtf16(reinterpret_cast<const char*>(text), n, converted);
      if (spec.precision >= 0 && converted.size() > size_t(spec.precision)) {
        size_t keep = size_t(spec.precision);
        if (keep > 0 && converted[keep - 1] >= 0xD800 && converted[keep - 1] <= 0xDBFF) --keep;
        converted.resize(keep);
      }
    } else if constexpr (sizeof(Ch) == 1 && sizeof(Src) == 2) {
      utf16ToUtf8(reinterpret_cast<const char16_t*>(text), n, converted);
    }
  }
  paddedText(out, spec, converted);
}

template <class Ch>
void appendChar(Out<Ch>& out, const Spec& spec, unsigned code, bool sourceWide)
{
  std::basic_string<Ch> converted;
  if constexpr (sizeof(Ch) == 2) {
    converted.push_back(Ch(sourceWide ? (code & 0xFFFF) : (code & 0xFF)));
  } else {
    if (sourceWide) {
      char16_t c = char16_t(code);
      utf16ToUtf8(&c, 1, converted);
    } else {
      converted.push_back(char(code));
    }
  }
  paddedText(out, spec, converted);
}

template <class Ch>
std::basic_string<Ch> run(const Ch* format, va_list* args)
{
  const bool wideFormat = sizeof(Ch) == 2;
  Out<Ch> out;
  if (!format) return out.text;
  const Ch* p = format;
  while (*p) {
    if (*p != Ch('%')) {
      out.text.push_back(*p++);
      continue;
    }
    const Ch* start = p++;
    Spec spec;
    for (;; ++p) {
      if (*p == Ch('-')) spec.left = true;
      else if (*p == Ch('+')) spec.plus = true;
      else if (*p == Ch(' ')) spec.blank = true;
      else if (*p == Ch('#')) spec.alternate = true;
      else if (*p == Ch('0')) spec.zero = true;
      else break;
    }
    if (*p == Ch('*')) {
      int w = va_arg(*args, int);
      if (w < 0) {
        spec.left = true;
        w = w == INT32_MIN ? INT32_MAX : -w;
      }
      spec.width = w;
      ++p;
    } else {
      for (; *p >= Ch('0') && *p <= Ch('9'); ++p)
        if (spec.width < 100000000) spec.width = spec.width * 10 + int(*p - Ch('0'));
    }
    if (*p == Ch('.')) {
      ++p;
      spec.precision = 0;
      if (*p == Ch('*')) {
        int v = va_arg(*args, int);
        spec.precision = v < 0 ? -1 : v;
        ++p;
      } else {
        for (; *p >= Ch('0') && *p <= Ch('9'); ++p)
          if (spec.precision < 100000000) spec.precision = spec.precision * 10 + int(*p - Ch('0'));
      }
    }
    // Sizes.
    if (*p == Ch('h')) {
      ++p;
      spec.narrowSize = true;
      spec.size = kSizeShort;
      if (*p == Ch('h')) {
        ++p;
        spec.size = kSizeChar;
      }
    } else if (*p == Ch('l')) {
      ++p;
      spec.wideSize = true;
      spec.size = kSizeLong32;
      if (*p == Ch('l')) {
        ++p;
        spec.size = kSize64;
      }
    } else if (*p == Ch('w')) {
      ++p;
      spec.wideSize = true;
    } else if (*p == Ch('L') || *p == Ch('q')) {
      ++p;
      spec.size = kSize64;
    } else if (*p == Ch('j')) {
      ++p;
      spec.size = kSize64;
    } else if (*p == Ch('z') || *p == Ch('t')) {
      ++p;
      spec.size = kSizePtr;
    } else if (*p == Ch('I')) {
      if (p[1] == Ch('6') && p[2] == Ch('4')) {
        p += 3;
        spec.size = kSize64;
      } else if (p[1] == Ch('3') && p[2] == Ch('2')) {
        p += 3;
        spec.size = kSizeLong32;
      } else {
        ++p;
        spec.size = kSizePtr;
      }
    }
    Ch c = *p;
    if (c == 0) {  // a lone "%" at the end: copied as it stands
      out.text.append(start, p);
      break;
    }
    ++p;
    switch (c) {
      case Ch('%'):
        out.put('%');
        break;
      case Ch('d'):
      case Ch('i'): {
        int64_t v;
        switch (spec.size) {
          case kSize64: v = va_arg(*args, long long); break;
          case kSizePtr: v = int64_t(va_arg(*args, intptr_t)); break;
          case kSizeShort: v = short(va_arg(*args, int)); break;
          case kSizeChar: v = static_cast<signed char>(va_arg(*args, int)); break;
          default: v = va_arg(*args, int); break;
        }
        uint64_t m = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        formatInteger(out, spec, 'd', m, v < 0);
        break;
      }
      case Ch('u'):
      case Ch('o'):
      case Ch('x'):
      case Ch('X'): {
        uint64_t v;
        switch (spec.size) {
          case kSize64: v = va_arg(*args, unsigned long long); break;
          case kSizePtr: v = uint64_t(va_arg(*args, uintptr_t)); break;
          case kSizeShort: v = static_cast<unsigned short>(va_arg(*args, unsigned)); break;
          case kSizeChar: v = static_cast<unsigned char>(va_arg(*args, unsigned)); break;
          default: v = va_arg(*args, unsigned); break;
        }
        formatInteger(out, spec, char(c), v, false);
        break;
      }
      case Ch('e'):
      case Ch('E'):
      case Ch('f'):
      case Ch('F'):
      case Ch('g'):
      case Ch('G'):
      case Ch('a'):
      case Ch('A'): {
        double v = va_arg(*args, double);
        char conversion = char(c) == 'F' ? 'f' : char(c);
        formatDouble(out, spec, conversion, v);
        break;
      }
      case Ch('c'):
      case Ch('C'): {
        unsigned v = va_arg(*args, unsigned);
        bool wide = c == Ch('c') ? (spec.wideSize || (wideFormat && !spec.narrowSize))
                                 : (!spec.narrowSize && (spec.wideSize || !wideFormat));
        appendChar(out, spec, v, wide);
        break;
      }
      case Ch('s'):
      case Ch('S'): {
        bool wide = c == Ch('s') ? (spec.wideSize || (wideFormat && !spec.narrowSize))
                                 : (!spec.narrowSize && (spec.wideSize || !wideFormat));
        if (wide)
          appendString(out, spec, va_arg(*args, const char16_t*));
        else
          appendString(out, spec, va_arg(*args, const char*));
        break;
      }
      case Ch('p'): {
        uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(*args, void*));
        std::string digits;
        for (int i = int(sizeof v) * 2 - 1; i >= 0; --i) digits.push_back("0123456789ABCDEF"[(v >> (4 * i)) & 0xF]);
        Spec plain = spec;
        plain.zero = false;
        padded(out, plain, digits, 0, false);
        break;
      }
      case Ch('n'):
        // Writing through a pointer taken from the format is refused.
        (void)va_arg(*args, void*);
        break;
      default:
        out.text.append(start, p);
        break;
    }
  }
  return out.text;
}
}  // namespace

std::u16string vformatWide(const char16_t* format, va_list args)
{
  va_list copy;
  va_copy(copy, args);
  std::u16string s = run(format, &copy);
  va_end(copy);
  return s;
}

std::string vformatNarrow(const char* format, va_list args)
{
  va_list copy;
  va_copy(copy, args);
  std::string s = run(format, &copy);
  va_end(copy);
  return s;
}

std::u16string formatWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  std::u16string s = vformatWide(format, args);
  va_end(args);
  return s;
}

std::string formatNarrow(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::string s = vformatNarrow(format, args);
  va_end(args);
  return s;
}
}  // namespace platform
