// UTF-8 and UTF-16 conversion for text that faces the operating system.
#include "platform/text/utf8.h"

namespace platform
{
static void appendCodePoint(char32_t c, std::u16string& out)
{
  if (c < 0x10000) {
    out.push_back(char16_t(c));
  } else {
    c -= 0x10000;
    out.push_back(char16_t(0xD800 + (c >> 10)));
    out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
  }
}

void utf8ToUtf16(const char* text, size_t length, std::u16string& out)
{
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < length) {
    unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (b > 0xF4 || extra < 0 || (b & 0xFE) == 0xC0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = b & (0x3F >> extra);
    size_t j = i + 1;
    for (; j < length && j <= i + size_t(extra) && (s[j] & 0xC0) == 0x80; ++j) c = (c << 6) | (s[j] & 0x3F);
    if (j != i + 1 + size_t(extra)) {  // truncated sequence
      out.push_back(0xFFFD);
      i = j;
      continue;
    }
    bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    bool bad = overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
    appendCodePoint(bad ? 0xFFFD : c, out);
    i = j;
  }
}

void utf16ToUtf8(const char16_t* text, size_t length, std::string& out)
{
  for (size_t i = 0; i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
}
}  // namespace platform
