// OdTextIterator: walks a drawing text of 16-bit units and returns the character codes a
// font must draw, decoding \U+XXXX and \M+nXXXX escapes, the %% control codes (underline
// and overline toggles, symbols, decimal codes) and double-byte big-font pairs on the way.
// The iterator owns nothing: the text (zero-terminated) and the fonts must outlive it.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdArray.h"

class OdAnsiString;
class OdFont;
class OdString;

// What the iterator knows of the character it returned last.
struct OdTextCharState
{
  bool underline = false;    // %%u toggled on
  bool overline = false;     // %%o toggled on
  bool bigFontChar = false;  // the big font holds it
  bool lastChar = false;     // it ends the text
};

class OdTextIterator
{
public:
  // length -1 walks up to the terminating zero; raw returns %% codes as typed, and without a
  // font the degree, plus-minus and diameter signs as their characters (no font's codes).
  OdTextIterator(const OdChar* text, OdInt32 length, bool raw, OdInt32 codePage, const OdFont* font,
                 const OdFont* bigFont);
  virtual ~OdTextIterator();

  // The next character; 0 at the end of the text (and for %%v when stopOnV is set).
  OdUInt16 nextChar();
  // Runs nextChar once when nothing was fetched yet, then the last character.
  OdUInt16 currentChar();
  // Appends currentChar and every further character up to the end.
  void collectChars(OdArray<OdUInt16>& chars);

  // The next chunk of at most maxUnits raw units (an escape or control code is never cut,
  // so a chunk may run past the limit by the rest of its last one): 3 when more text
  // follows, 1 for the last chunk, 0 when nothing is left.
  OdInt32 takeChunk(OdInt32 maxUnits, OdString& chunk);
  // The raw rest of the text as bytes of the target code page, with \M+nXXXX and \U+XXXX
  // escapes for what the page cannot hold.
  void toCodePage(OdAnsiString& out, OdInt32 targetCodePage);

  const OdTextCharState& characterState() const { return m_state; }
  bool underline() const { return m_state.underline; }
  bool overline() const { return m_state.overline; }
  bool lastReached() const { return m_state.lastChar; }
  bool bigFontChar() const { return m_state.bigFontChar; }
  bool doubleByteChar() const { return m_doubleByteChar; }
  bool drawable() const { return m_drawable; }
  void setDrawable(bool drawable) { m_drawable = drawable; }
  bool stopped() const { return m_stopped; }
  bool stopOnV() const { return m_stopOnV; }
  void setStopOnV(bool stop) { m_stopOnV = stop; }
  OdInt32 codePage() const { return m_codePage; }
  OdInt32 fontCodePage() const { return m_fontCodePage; }
  const OdChar* cursor() const { return m_cursor; }

  // Switches the %% control codes off (raw) or on for the reads that follow.
  void setRaw(bool raw) { m_processCodes = !raw; }

protected:
  // The unit at the cursor, stored as current, cursor advanced by one; no decoding.
  virtual OdUInt16 nextRawChar();
  // For parsers built on the iterator: step back to a position read before, change the fonts
  // in the middle of the text, and test for the end of the text.
  void setCursor(const OdChar* p) { m_cursor = p; }
  void setFonts(const OdFont* font, const OdFont* bigFont)
  {
    m_font = font;
    m_bigFont = bigFont;
    m_fontCodePageKnown = false;
  }
  const OdFont* font() const { return m_font; }
  const OdFont* bigFont() const { return m_bigFont; }
  bool atEnd(const OdChar* p) const;

private:
  OdUInt16 decodeAfterPercents();
  OdUInt16 decodePlain();
  // The font's code of a degree, plus-minus or diameter sign (mapped true), else the character.
  OdUInt16 fontSymbol(OdUInt16 character, bool& mapped) const;
  OdInt32 bigFontCodePage();

  const OdChar* m_textStart;
  OdInt32 m_length;
  OdTextCharState m_state;
  bool m_doubleByteChar = false;
  bool m_drawable = false;
  OdInt32 m_codePage;
  OdInt32 m_fontCodePage = 0;
  bool m_fontCodePageKnown = false;
  OdUInt16 m_current = 0;
  bool m_fetched = false;
  bool m_stopped = false;
  const OdFont* m_bigFont;
  const OdFont* m_font;
  const OdChar* m_cursor;
  bool m_processCodes;
  bool m_stopOnV = false;
};
