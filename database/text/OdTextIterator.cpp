// OdTextIterator: decoding of escapes, control codes and double-byte pairs.
#include "database/text/OdTextIterator.h"

#include "runtime/font/OdFont.h"
#include "database/text/OdFontSymbols.h"
#include "database/text/OdTextEscapes.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"

namespace {
// Covers 0x3000-0x30FF and the ideographs 0x4E00-0x9FFF; in decodePlain it sets the double-byte
// flag for characters returned without a big-font match.
bool isEastAsian(OdUInt16 ch) { return (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0x3000 && ch <= 0x30FF); }

// False when the page cannot hold the character; the callers use code only after true.
bool toPage(OdUInt16 ch, OdInt32 page, OdUInt16& code)
{
  return OdCodePageMapper::toMultiByteChar(OdChar(ch), OdCodePageId(page), code) == eOk;
}
}  // namespace

OdTextIterator::OdTextIterator(const OdChar* text, OdInt32 length, bool raw, OdInt32 codePage, const OdFont* font,
                               const OdFont* bigFont)
    : m_textStart(text), m_length(length), m_codePage(codePage), m_bigFont(bigFont), m_font(font),
      m_cursor(text), m_processCodes(!raw)
{
}

OdTextIterator::~OdTextIterator() = default;

// Reads the unit at p, so p must not lie beyond the terminating zero. A length of -1 switches the
// second test off.
bool OdTextIterator::atEnd(const OdChar* p) const
{
  return *p == 0 || (m_length != -1 && p >= m_textStart + m_length);
}

// decodePlain reads through this virtual; the escape and %% branches move the cursor themselves.
OdUInt16 OdTextIterator::nextRawChar()
{
  m_current = *m_cursor++;
  return m_current;
}

OdUInt16 OdTextIterator::nextChar()
{
  m_stopped = false;
  if (atEnd(m_cursor)) {
    m_state.lastChar = true;
    return 0;
  }
  // The unit at the cursor is not zero here, so looking one further stays inside the text. The
  // same test after decoding catches a last character that took several units.
  if (atEnd(m_cursor + 1)) m_state.lastChar = true;
  m_current = 0;
  m_drawable = true;
  m_state.bigFontChar = false;

  if (isMultibyteEscape(m_cursor)) {
    OdInt32 page = odCodePageOfEscapeDigit(m_cursor[3]);
    m_cursor += 4;
    OdUInt16 code = 0;
    // Each digit shifts the code by four bits: 82A0 grows as 0x8, 0x82, 0x82A, 0x82A0.
    for (int i = 0; i < 4; ++i) code = OdUInt16((code << 4) | odHexDigitValue(*m_cursor++));
    m_current = code;
    if (m_bigFont && m_bigFont->containsChar(code)) m_state.bigFontChar = true;
    if (page != kCpUndefined) m_doubleByteChar = true;
  } else if (isUnicodeEscape(m_cursor)) {
    OdUInt16 code = 0;
    parseUnicodeEscape(m_cursor, code);
    bool mapped = false;
    m_current = fontSymbol(code, mapped);
    m_cursor += 7;
  } else if (!(m_cursor[0] == '%' && m_cursor[1] == '%')) {
    m_current = decodePlain();
  } else if (!m_processCodes) {
    // Taking just one percent sign makes raw %%c come out as the three characters %, % and c over
    // three calls.
    m_current = '%';
    ++m_cursor;
  } else {
    m_current = decodeAfterPercents();
  }

  if (atEnd(m_cursor)) m_state.lastChar = true;
  m_fetched = true;
  return m_current;
}

// Entered with the cursor on the first percent sign. An overline or underline toggle yields no
// character of its own, so it goes on with nextChar: %%uA flips the underline and returns A.
OdUInt16 OdTextIterator::decodeAfterPercents()
{
  m_cursor += 2;
  OdChar c = *m_cursor;
  switch (c) {
    case 0: m_state.lastChar = true; return 0;
    case '%': ++m_cursor; return '%';
    case 'c': case 'C': ++m_cursor; return odDiameterCode(m_font);
    case 'd': case 'D': ++m_cursor; return odDegreeCode(m_font);
    case 'p': case 'P': ++m_cursor; return odPlusMinusCode(m_font);
    case 'o': case 'O':
      m_state.overline = !m_state.overline;
      ++m_cursor;
      return nextChar();
    case 'u': case 'U':
      m_state.underline = !m_state.underline;
      ++m_cursor;
      return nextChar();
    default: break;
  }
  // The 0 returned here is not the end of the text; stopped() tells the two apart until the next
  // read.
  if ((c == 'v' || c == 'V') && m_stopOnV) {
    ++m_cursor;
    m_stopped = true;
    return 0;
  }
  if (c >= '0' && c <= '9') {
    OdUInt16 value = 0;
    // At most three digits belong to the code: %%0651 gives 65 and leaves the 1 as the next
    // character.
    for (int i = 0; i < 3 && *m_cursor >= '0' && *m_cursor <= '9'; ++i) value = OdUInt16(value * 10 + (*m_cursor++ - '0'));
    if (m_font && (m_font->getFlags() & OdFont::kShx10)) {
      if (value == 256) value = odDegreeCode(m_font);
      else if (value == 257) value = odPlusMinusCode(m_font);
      else if (value == 258) value = odDiameterCode(m_font);
    }
    return value;
  }
  // An unknown code loses its percent signs. With a big font its letter is dropped too and the
  // next character returned; otherwise %%x gives x.
  ++m_cursor;
  if (m_bigFont) return nextChar();
  return c;
}

// The big font's own page goes first, then the text's and the system's when they are double-byte.
// The answer is kept even when it is 0, until setFonts changes the fonts.
OdInt32 OdTextIterator::bigFontCodePage()
{
  if (m_fontCodePageKnown) return m_fontCodePage;
  m_fontCodePageKnown = true;
  OdInt32 page = 0;
  if (m_bigFont) page = m_bigFont->fileCodePage();
  if (page == 0 && odIsDoubleByteCodePage(OdCodePageId(m_codePage))) page = m_codePage;
  if (page == 0 && odRuntimeIsRunning()) {
    OdInt32 system = odRuntimeSystemServices()->systemCodePage();
    if (odIsDoubleByteCodePage(OdCodePageId(system))) page = system;
  }
  m_fontCodePage = page;
  return page;
}

OdUInt16 OdTextIterator::fontSymbol(OdUInt16 character, bool& mapped) const
{
  // A raw walk without a font (the runs of a multiline text) keeps the characters: the font
  // that draws them later maps them to its own codes.
  mapped = false;
  if (!m_font && !m_processCodes) return character;
  return odSpecialCharCode(character, m_font, mapped);
}

OdUInt16 OdTextIterator::decodePlain()
{
  OdUInt16 ch = nextRawChar();
  m_state.bigFontChar = false;
  m_doubleByteChar = false;
  if (ch == 0) {
    m_state.lastChar = true;
    return 0;
  }
  bool mapped = false;
  const OdUInt16 symbol = fontSymbol(ch, mapped);
  if (mapped) return symbol;
  if (m_font && (m_font->getFlags() & OdFont::kTrueType)) {
    if (isEastAsian(ch)) m_doubleByteChar = true;
    return ch;
  }
  if (m_bigFont) {
    OdUInt16 next = *m_cursor;
    // Both units must be bytes, and the second must lie within the length. A failed pair leaves
    // the cursor after the first unit, which is then decoded alone.
    if (ch <= 0xFF && next <= 0xFF && !atEnd(m_cursor) && m_bigFont->isEscapeByte(ch)) {
      // Lead byte first: 0x82 and 0xA0 make 0x82A0.
      OdUInt16 pair = OdUInt16(ch * 256 + next);
      if (m_bigFont->containsChar(pair)) {
        ++m_cursor;
        m_state.bigFontChar = true;
        m_doubleByteChar = true;
        return pair;
      }
    }
    OdInt32 page = bigFontCodePage();
    OdUInt16 code = 0;
    if (page != 0 && toPage(ch, page, code)) {
      if (m_bigFont->containsChar(code)) {
        m_state.bigFontChar = true;
        m_doubleByteChar = true;
        return code;
      }
      if (!m_font) return ch;
      // A code the big font lacks goes to the ordinary font as a page code; a Unicode shape font
      // gets the character itself further down.
      if (!(m_font->getFlags() & OdFont::kUnicodeShx)) return code;
    }
  }
  if (!m_font || (m_font->getFlags() & OdFont::kUnicodeShx)) return ch;
  if (isEastAsian(ch)) m_doubleByteChar = true;
  OdUInt16 code = 0;
  // A character the page cannot hold keeps its Unicode value.
  return toPage(ch, m_codePage, code) ? code : ch;
}

OdUInt16 OdTextIterator::currentChar()
{
  if (!m_fetched) nextChar();
  return m_current;
}

// Starting from currentChar keeps a character that was already fetched. A %%v stop ends the
// collection as well, since it also returns 0.
void OdTextIterator::collectChars(OdArray<OdUInt16>& chars)
{
  OdUInt16 ch = currentChar();
  while (ch != 0) {
    chars.append(ch);
    ch = nextChar();
  }
}
