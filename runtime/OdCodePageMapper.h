// OdCodePageMapper: the process-wide conversion of single characters and whole texts
// between the kit's code pages and 16-bit wide characters, with the \U+XXXX and
// \M+nXXXX escapes, UTF-8, lead bytes and the big-font table.
//
// Conversions never throw: they answer eCodepageNotFound and fall back (the character
// itself below 128, escapes in texts). Ids outside 0 to 44 behave as id 0. Every
// operation may be called from any thread.
#pragma once
#include <cstddef>
#include <string>

#include "runtime/OdCodePage.h"
#include "runtime/OdResult.h"

class OdCodePageMapper
{
public:
  // One character to the code page: a byte, or lead byte * 256 + trail byte.
  static OdResult toMultiByteChar(OdChar character, OdCodePageId id, OdUInt16& code);
  // One code (lead byte in the high byte) of the code page to a wide character.
  static OdResult toUnicodeChar(OdUInt16 code, OdCodePageId id, OdChar& character);

  // Whole texts; count bytes or characters, ending early at a zero. out is replaced.
  static void decodeText(OdCodePageId id, const char* bytes, size_t count, std::u16string& out);
  static void encodeText(OdCodePageId id, const OdChar* text, size_t count, std::string& out);

  // The kit's UTF-8: three bytes at most, each 16-bit unit on its own (surrogates are not
  // combined). A count of 0 reads up to the terminating zero. out is replaced.
  static void decodeUtf8(const char* bytes, size_t count, std::u16string& out);
  static void encodeUtf8(const OdChar* text, size_t count, std::string& out);

  static bool isLeadByte(OdUInt8 byte, OdCodePageId id);
  static bool isCodePageAvailable(OdCodePageId id);  // true for every id
  // The Windows code page of an id; ids 0, 1, 43 and above 44 give 3 (the thread's ANSI
  // code page).
  static OdInt32 windowsCodePageOf(OdCodePageId id);
  // The highest id whose Windows code page is the one given; 0 when none.
  static OdCodePageId idFromWindowsCodePage(OdInt32 windowsCodePage);
  static OdCodePageId idFromCharset(OdUInt16 charset);
  // The descriptor name ("iso8859_1"); eCodepageNotFound (name unchanged) for 0 and 43.
  static OdResult nameOf(OdCodePageId id, std::u16string& name);
  // The id of a descriptor name, ignoring case; eCodepageNotFound with id 0 when the name
  // is unknown or names the undefined code page.
  static OdResult idFromName(const OdChar* name, OdCodePageId& id);

  // Big fonts. A font file name counts by the part after its last backslash or slash,
  // with ".shx" added when it has no "."; case is ignored.
  static OdCodePageId bigFontCodePageId(const OdChar* fontFileName);  // 0: no big font
  static int bigFontNumber(const OdChar* fontFileName);               // 1 to 5, or -1
  // eOk, eNotApplicable when the font is already known, eInvalidInput for a number
  // outside 1 to 5 (or an id without a number).
  static OdResult registerBigFont(const OdChar* fontFileName, int number);
  static OdResult registerBigFontForId(const OdChar* fontFileName, OdCodePageId id);

  // Kit start and stop: rebuild makes the mapper the converter of the kit strings'
  // narrow text (odSetTextCodec); clear forgets the registered big fonts and restores the
  // strings' own UTF-8 conversion.
  static void rebuild();
  static void clear();

  // Escapes. The writers answer the number of units written (7 and 8), or 0 when the
  // buffer is too small; no terminator is written.
  static int makeUnicodeEscape(OdUInt16 code, char* buffer, size_t size);
  static int makeMultiByteEscape(OdUInt16 code, OdCodePageId id, OdChar* buffer, size_t size);
  // The readers check the exact form at text (available units from there): "\U+" or
  // "\u+" and four hexadecimal digits; "\M+" or "\m+", a digit 1 to 5 and four
  // hexadecimal digits (id receives the code page of the digit).
  static bool readUnicodeEscape(const char* text, size_t available, OdUInt16& code);
  static bool readMultiByteEscape(const char* text, size_t available, OdUInt16& code, OdCodePageId& id);
};
