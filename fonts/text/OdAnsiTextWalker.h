// OdAnsiTextWalker: walks 8-bit text of a code page character by character (double-byte
// pairs and \U+XXXX / \M+nXXXX escapes as one character each) and splits it into chunks
// that never cut a character. The walker borrows the text, which must outlive it.
#pragma once
#include "platform/PlatformTypes.h"

class OdAnsiString;

class OdAnsiTextWalker
{
public:
  void init(const OdAnsiString& text, OdInt32 codePage);
  // The next character (0 at the end); a plain byte of 0x80 and above comes back
  // sign-extended (0xFF80 to 0xFFFF), a double-byte pair as lead * 256 + trail.
  OdUInt16 next();
  OdUInt16 current() const { return m_current; }
  // Bytes up to below maxBytes, ending before the character that would reach the limit:
  // 3 when a character was left over, 1 for the chunk that ends the text, 0 when nothing
  // is left. A single character longer than the limit goes out whole.
  OdInt32 takeChunk(OdInt32 maxBytes, OdAnsiString& chunk);

  // True when the code page is single-byte and the text holds no backslash.
  static bool isPlainAnsiText(const OdAnsiString& text, OdInt32 codePage);

private:
  const char* m_textStart = nullptr;
  const char* m_cursor = nullptr;
  const char* m_textEnd = nullptr;
  OdInt32 m_length = 0;
  OdInt32 m_codePage = 0;
  bool m_doubleByte = false;
  OdUInt16 m_current = 0;
  const char* m_tokenStart = nullptr;
};
