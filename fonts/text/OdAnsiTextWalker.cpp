// OdAnsiTextWalker: characters and chunks of 8-bit text.
#include "fonts/text/OdAnsiTextWalker.h"

#include <cstring>

#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"

namespace {
bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Valid only for characters that hex accepted: setting bit 0x20 folds upper case to lower, so 'B'
// becomes 'b' and gives 11.
int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Four hex digits at p, all before end.
bool fourHex(const char* p, const char* end) { return end - p >= 4 && hex(p[0]) && hex(p[1]) && hex(p[2]) && hex(p[3]); }
}  // namespace

void OdAnsiTextWalker::init(const OdAnsiString& text, OdInt32 codePage)
{
  m_textStart = text.c_str();
  m_length = text.getLength();
  m_cursor = m_tokenStart = m_textStart;
  m_textEnd = m_textStart + m_length;
  m_codePage = codePage;
  m_doubleByte = odIsDoubleByteCodePage(OdCodePageId(codePage));
  m_current = 0;
}

OdUInt16 OdAnsiTextWalker::next()
{
  m_tokenStart = m_cursor;
  if (m_cursor >= m_textEnd) {
    m_current = 0;
    return 0;
  }
  const char* p = m_cursor;
  const char* end = m_textEnd;
  int digitsAt = 0;
  // An escape counts only when it is complete: a cut one such as \U+12 falls through, and its
  // backslash comes back as a plain character.
  if (end - p >= 7 && p[0] == '\\' && (p[1] == 'U' || p[1] == 'u') && p[2] == '+' && fourHex(p + 3, end))
    digitsAt = 3;
  else if (end - p >= 8 && p[0] == '\\' && (p[1] == 'M' || p[1] == 'm') && p[2] == '+' && p[3] >= '1' &&
           p[3] <= '5' && fourHex(p + 4, end))
    digitsAt = 4;
  if (digitsAt) {
    p += digitsAt;
    // The digit after \M+ is checked but not kept, so \M+182A0 gives 0x82A0 just as \U+82A0 does.
    m_current = OdUInt16((hexValue(p[0]) << 12) | (hexValue(p[1]) << 8) | (hexValue(p[2]) << 4) | hexValue(p[3]));
    m_cursor = p + 4;
    return m_current;
  }
  OdUInt8 first = OdUInt8(*p);
  m_current = OdUInt16(OdInt16(OdInt8(first)));
  ++m_cursor;
  // A lead byte that ends the text or stands before a zero byte stays a single, sign-extended
  // character.
  if (m_doubleByte && m_cursor < end && *m_cursor != 0 && OdCodePageMapper::isLeadByte(first, OdCodePageId(m_codePage))) {
    m_current = OdUInt16(first * 256 + OdUInt8(*m_cursor));
    ++m_cursor;
  }
  return m_current;
}

// Each call resumes at m_tokenStart, where the character left over by the last call begins, while
// m_cursor is already past it. With maxBytes 4, "abcdef" gives "abc" and 3, then "def" and 1.
OdInt32 OdAnsiTextWalker::takeChunk(OdInt32 maxBytes, OdAnsiString& chunk)
{
  const char* chunkStart = m_tokenStart;
  if (!chunkStart || chunkStart >= m_textEnd) {
    chunk.empty();
    return 0;
  }
  for (;;) {
    if (m_cursor >= m_textEnd) {
      chunk = OdAnsiString(chunkStart, int(m_textEnd - chunkStart));
      // With the token start at the end of the text, the next call returns 0.
      m_tokenStart = m_cursor;
      return 1;
    }
    next();
    if (m_cursor - chunkStart >= maxBytes) {
      if (m_tokenStart == chunkStart) {
        // One character longer than the limit: it goes out on its own.
        chunk = OdAnsiString(chunkStart, int(m_cursor - chunkStart));
        m_tokenStart = m_cursor;
        return m_cursor >= m_textEnd ? 1 : 3;
      }
      chunk = OdAnsiString(chunkStart, int(m_tokenStart - chunkStart));
      return 3;
    }
  }
}

bool OdAnsiTextWalker::isPlainAnsiText(const OdAnsiString& text, OdInt32 codePage)
{
  return !odIsDoubleByteCodePage(OdCodePageId(codePage)) && std::memchr(text.c_str(), '\\', size_t(text.getLength())) == nullptr;
}
