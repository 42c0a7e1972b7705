// Escape recognisers and writers of drawing texts.
#include "database/text/OdTextEscapes.h"

#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"

namespace {
// Recognises, reads and writes the two escapes that carry characters through plain text: \U+ with
// four hex digits, and \M+ with a code page digit and four hex digits. The recognisers compare
// from left to right and stop at the first mismatch, so a zero-terminated text is not read past
// its end. The parser and the formatters build on the same digit helpers or table.
const char kHex[] = "0123456789ABCDEF";

template <class C>
bool hexDigit(C c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <class C>
int hexValue(C c)
{
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a') + 10;
  if (c >= 'A' && c <= 'F') return int(c - 'A') + 10;
  // A unit that is no hex digit also yields 0, the same as '0', so callers have to test it first.
  return 0;
}

// Four hex digits from text; the && chain stops at the first unit that is none.
bool fourHex(const OdChar* text)
{
  return hexDigit(text[0]) && hexDigit(text[1]) && hexDigit(text[2]) && hexDigit(text[3]);
}

OdUInt16 fourHexValue(const OdChar* text)
{
  // The first digit is the most significant: "00B0" gives 11 << 4, which is 176.
  return OdUInt16((hexValue(text[0]) << 12) | (hexValue(text[1]) << 8) | (hexValue(text[2]) << 4) |
                  hexValue(text[3]));
}
}  // namespace

bool odIsHexDigit(OdChar c) { return hexDigit(c); }
bool odIsHexDigit(char c) { return hexDigit(c); }
int odHexDigitValue(OdChar c) { return hexValue(c); }
int odHexDigitValue(char c) { return hexValue(c); }

bool odAreDigits(const OdChar* text, int count, bool decimal)
{
  // Stops at the first unit that does not fit, a terminating zero included; a count of 0 gives
  // true.
  for (int i = 0; i < count; ++i) {
    OdChar c = text[i];
    if (decimal ? !(c >= '0' && c <= '9') : !hexDigit(c)) return false;
  }
  return true;
}

bool isUnicodeEscape(const OdChar* text)
{
  return text && text[0] == '\\' && (text[1] == 'U' || text[1] == 'u') && text[2] == '+' && fourHex(text + 3);
}

bool isMultibyteEscape(const OdChar* text)
{
  return text && text[0] == '\\' && (text[1] == 'M' || text[1] == 'm') && text[2] == '+' && text[3] >= '0' &&
         text[3] <= '5' && fourHex(text + 4);
}

bool parseUnicodeEscape(const OdChar* text, OdUInt16& code)
{
  // On failure code keeps the value the caller had in it.
  if (!isUnicodeEscape(text)) return false;
  code = fourHexValue(text + 3);
  return true;
}

OdInt32 odCodePageOfEscapeDigit(OdChar digit)
{
  switch (digit) {
    case '1': return kCpAnsi932;
    case '2': return kCpAnsi950;
    case '3': return kCpAnsi949;
    case '4': return kCpAnsi1361;
    case '5': return kCpAnsi936;
    default: return kCpUndefined;
  }
}

OdInt32 formatUnicodeEscape(OdUInt16 code, char* buffer, OdInt32 size)
{
  // The escape takes seven characters: the three of the prefix and four digits.
  if (size < 7) return 0;
  return OdCodePageMapper::makeUnicodeEscape(code, buffer, size_t(size));
}

OdInt32 formatMultibyteEscape(OdUInt16 code, OdInt32 codePage, char* buffer, OdInt32 size)
{
  if (!buffer || size < 8) return 0;
  buffer[0] = '\\';
  buffer[1] = 'M';
  buffer[2] = '+';
  buffer[3] = char(odMifDigit(OdCodePageId(codePage)));
  // The shift runs through 12, 8, 4 and 0, so code 0x8140 is written as "8140", with leading zeros
  // kept for smaller codes.
  for (int i = 0; i < 4; ++i) buffer[4 + i] = kHex[(code >> (12 - 4 * i)) & 0xF];
  return 8;
}
