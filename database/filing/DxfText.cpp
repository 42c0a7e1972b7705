// DXF string values: code page or UTF-8 bytes and caret escapes.
#include "database/filing/DxfText.h"
#include "runtime/OdTextCodec.h"

// Converts DXF string values between UTF-16 text and bytes, in UTF-8 or a code page, and applies
// or undoes the caret escapes for control characters. Code page text goes through the codec
// functions, while UTF-8 is built and parsed here, with surrogate pairs joined on the way out and
// split on the way in. Escaping works on bytes that are already encoded, whereas decoding works on
// text that is already converted, so the two steps run in opposite order for writing and reading.
void dxfAppendUtf8(std::string& out, OdUInt32 c)
{
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string dxfTextToBytes(const OdString& text, bool utf8, int codePage)
{
  std::string out;
  const OdChar* p = text.c_str();
  int n = text.getLength();
  if (!utf8) {
    odWideToNarrow(p, n, codePage, out);
    return out;
  }
  for (int i = 0; i < n; ++i) {
    OdUInt32 c = p[i];
    // A high and a low surrogate join into one code point: D83D and DE00 give 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. A surrogate without its partner goes on as it is and takes three bytes.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (OdUInt32(p[i + 1]) - 0xDC00);
      ++i;
    }
    dxfAppendUtf8(out, c);
  }
  return out;
}

bool dxfBytesAreOwnText(const char* bytes, size_t length, bool utf8)
{
  // ASCII text is its own code units: in UTF-8, and in a code page under either conversion the
  // kit installs (the code-page mapper, where a zero ends the text and a backslash may start an
  // escape, or the UTF-8 default).
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t plain = 0;
  if (utf8)
    while (plain < length && s[plain] < 0x80) ++plain;
  else
    while (plain < length && s[plain] < 0x80 && s[plain] != 0 && s[plain] != '\\') ++plain;
  return plain == length;
}

void dxfBytesToText(OdString& out, const char* bytes, size_t length, bool utf8, int codePage)
{
  // The direct copy needs a positive length that fits an int; empty, longer or non-plain input
  // takes the general conversion.
  if (!dxfBytesAreOwnText(bytes, length, utf8) || length == 0 || length > 0x7FFFFFFF) {
    out = dxfBytesToText(bytes, length, utf8, codePage);
    return;
  }
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  OdChar* wide = out.getBuffer(int(length));
  for (size_t i = 0; i < length; ++i) wide[i] = OdChar(s[i]);
  out.releaseBuffer(int(length));
}

OdString dxfBytesToText(const char* bytes, size_t length, bool utf8, int codePage)
{
  std::u16string out;
  if (!utf8) {
    odNarrowToWide(bytes, int(length), codePage, out);
    return OdString(out.c_str(), int(out.size()));
  }
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  // Short ASCII text (most values) is its own code units.
  if (length <= 256) {
    OdChar wide[256];
    size_t n = 0;
    while (n < length && s[n] < 0x80) {
      wide[n] = OdChar(s[n]);
      ++n;
    }
    if (n == length) return OdString(wide, int(n));
  }
  // No sequence yields more UTF-16 units than it has bytes (four bytes give two units), so this
  // reservation is enough for the whole text.
  out.reserve(length);
  size_t i = 0;
  while (i < length) {
    unsigned char b = s[i++];
    // The top bits of the lead byte give the number of bytes to follow; 4 marks a byte that cannot
    // start a sequence and becomes one U+FFFD. For C3 A9, extra is 1, the lead leaves 3, and (3 <<
    // 6) | 0x29 gives U+00E9.
    size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 4;
    OdUInt32 c = extra == 0 ? b : (extra == 4 ? 0xFFFD : OdUInt32(b & (0x3F >> extra)));
    if (extra >= 1 && extra <= 3) {
      size_t k = 0;
      // A byte that doesn't continue the sequence is left for the next round, so E2 82 41 gives
      // U+FFFD and then "A".
      while (k < extra && i < length && (s[i] & 0xC0) == 0x80) {
        c = (c << 6) | (s[i++] & 0x3F);
        ++k;
      }
      if (k < extra) c = 0xFFFD;  // a cut sequence stands for one replacement character
    }
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return OdString(out.c_str(), int(out.size()));
}

std::string dxfCaretEscape(const std::string& bytes, bool doubleByte)
{
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // The second byte of a double-byte character can have the value of "^", and escaping it would
    // break the character.
    if (doubleByte && b >= 0x81 && i + 1 < bytes.size()) {
      out += char(b);
      out += bytes[++i];
    } else if (b < 32) {
      out += '^';
      // A line feed, 10, becomes "^J", since 10 + 64 is the code of J.
      out += char(b + 64);
    } else if (b == '^') {
      out += "^ ";
    } else {
      out += char(b);
    }
  }
  return out;
}

OdString dxfDecodeCarets(const OdString& text)
{
  int n = text.getLength();
  const OdChar* p = text.c_str();
  bool any = false;
  // A caret in the last position has no partner and doesn't count, so text with no other caret is
  // returned unchanged.
  for (int i = 0; i + 1 < n && !any; ++i) any = p[i] == u'^';
  if (!any) return text;
  std::u16string out;
  for (int i = 0; i < n; ++i) {
    if (p[i] == u'^' && i + 1 < n) {
      OdChar c = p[++i];
      out += c == u' ' ? u'^' : char16_t(c - 64);
    } else {
      out += p[i];
    }
  }
  return OdString(out.c_str(), int(out.size()));
}
