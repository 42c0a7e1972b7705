// OdMTextIterator: character reads, code arguments, the format codes that change the format
// state, paragraph properties, stacked fractions, tokens and the paragraph check.
#include "database/mtext/OdMTextIterator.h"
#include <cmath>
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/mtext/TextProps.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdNumberText.h"
#include "runtime/font/OdFont.h"

static bool isDigit(OdChar c) { return c >= '0' && c <= '9'; }

OdMTextIterator::OdMTextIterator(OdDbDatabase* database, const OdString& contents, OdInt32 codePage,
                                 const OdFont* font, const OdFont* bigFont)
    : OdTextIterator(contents.c_str(), -1, false, codePage, font, bigFont), m_database(database), m_contents(contents)
{
}

void OdMTextIterator::degreeSymbol(OdString& out) { out = OdString(OdChar(176), 1); }
void OdMTextIterator::plusMinusSymbol(OdString& out) { out = OdString(OdChar(177), 1); }
void OdMTextIterator::diameterSymbol(OdString& out) { out = OdString(OdChar(216), 1); }

// Copies the text up to its zero and swaps the three known codes. Setting bit 0x20 folds upper to
// lower case, so "%%C" and "%%c" match alike. Any other "%%" moves on by one character, not by
// three: in "%%%d" the first "%" is copied and the remaining "%%d" still becomes the degree sign.
void OdMTextIterator::convertSpecialSymbols(OdString& text)
{
  OdString out;
  const OdChar* p = text.c_str();
  while (*p) {
    if (p[0] == '%' && p[1] == '%' && p[2]) {
      const OdChar c = OdChar(p[2] | 0x20);
      const OdChar symbol = c == 'c' ? OdChar(216) : c == 'd' ? OdChar(176) : c == 'p' ? OdChar(177) : 0;
      if (symbol) {
        out += symbol;
        p += 3;
        continue;
      }
    }
    out += *p++;
  }
  text = out;
}

// The end of the text stays where it is: a raw read there returns 0 and does not advance.
OdUInt16 OdMTextIterator::nextRawChar()
{
  // Recorded before the end test, so at the end of the text the previous position equals the
  // cursor and a putBack there changes nothing.
  m_previous = cursor();
  if (atEnd(cursor())) return 0;
  return OdTextIterator::nextRawChar();
}

// One step of undo only: a second call without a read in between lands on the same position.
// Before the first raw read there is no position to return to and the cursor stays.
void OdMTextIterator::putBack()
{
  if (m_previous) setCursor(m_previous);
}

// Leaves m_previous alone, so a putBack after a peek still undoes the last real read.
OdChar OdMTextIterator::peekRaw() const { return atEnd(cursor()) ? OdChar(0) : *cursor(); }

void OdMTextIterator::readNumber(OdString& out)
{
  out.empty();
  OdChar c = nextRawChar();
  if (c == '-' || c == '+') {
    out += c;
    c = nextRawChar();
  }
  // Each flag admits its mark once, and a "." is refused after an exponent or an "x". A "-" passes
  // at any place, which lets "1e-3" through. "1.5x;" gives "1.5x" with the ";" consumed; "2abc"
  // gives "2" and leaves the cursor on "a".
  bool dot = false, exponent = false, times = false;
  for (;; c = nextRawChar()) {
    bool keep = isDigit(c) || c == '-';
    if (c == '.' && !dot && !exponent && !times) keep = dot = true;
    if ((c == 'e' || c == 'E') && !exponent) keep = exponent = true;
    if ((c == 'x' || c == 'X') && !times) keep = times = true;
    if (!keep) break;
    out += c;
  }
  if (c != ';') putBack();
}

// Unlike readNumber it puts back whatever ended the number, ";" included. readParagraph depends on
// this: it must still see the "," between tab stops and the ";" that closes the code.
void OdMTextIterator::readSimpleNumber(OdString& out)
{
  out.empty();
  bool dot = false;
  for (OdChar c = nextRawChar();; c = nextRawChar()) {
    if (isDigit(c) || c == '-' || (c == '.' && !dot)) {
      if (c == '.') dot = true;
      out += c;
      continue;
    }
    putBack();
    return;
  }
}

double OdMTextIterator::readDouble()
{
  OdString number;
  readNumber(number);
  return odStringToDouble(number);
}

double OdMTextIterator::readSimpleDouble()
{
  OdString number;
  readSimpleNumber(number);
  return odStringToDouble(number);
}

OdInt32 OdMTextIterator::readInteger()
{
  // Held in 64 bits so that the last step before the limit cannot overflow. Once the limit is
  // reached further digits are still consumed but no longer added, and the result is cut to
  // 0x7FFFFFFF.
  OdInt64 value = 0;
  for (OdChar c = nextRawChar();; c = nextRawChar()) {
    if (isDigit(c)) {
      if (value < 0x7FFFFFFF) value = value * 10 + (c - '0');
      continue;
    }
    // A "|" is consumed like ";", so processFont can read fields such as "b1|i0|" one after
    // another. At the end of the text nothing was consumed, so nothing is put back.
    if (c != 0 && c != ';' && c != '|') putBack();
    break;
  }
  return OdInt32(value > 0x7FFFFFFF ? 0x7FFFFFFF : value);
}

static bool endsWithTimes(const OdString& number)
{
  const int n = number.getLength();
  return n > 0 && (number[n - 1] == 'x' || number[n - 1] == 'X');
}

void OdMTextIterator::processHeight(TextProps& state)
{
  OdString number;
  readNumber(number);
  double value = odStringToDouble(number);
  // The "x" kept in the number text marks a factor on the height in force: with a text size of
  // 2.5, "\H2x;" sets 5, while "\H2;" sets 2.
  if (endsWithTimes(number)) value *= state.style->textSize();
  state.style.edit().setTextSize(value);
}

void OdMTextIterator::processWidth(TextProps& state)
{
  OdString number;
  readNumber(number);
  double value = odStringToDouble(number);
  if (endsWithTimes(number)) value *= state.style->xScale();
  // Tested after the factor is applied. A scale outside 0.1 to 10 goes back to 1.0 and not to the
  // nearer limit: "0.5x" on a scale of 0.1 gives 0.05 and so 1.0.
  if (value < 0.1 || value > 10.0) value = 1.0;
  state.style.edit().setXScale(value);
}

// Raw reads up to one of the stop characters or the end; stop gets the one met (0 at the end).
void OdMTextIterator::readUpTo(OdString& out, const char* stops, OdChar& stop, bool skipBreaks)
{
  for (OdChar c = nextRawChar();; c = nextRawChar()) {
    // The zero is tested first because strchr would also match the terminator of the stop list,
    // and the range test keeps wide characters from being narrowed into a false match.
    if (c == 0 || (c < 128 && std::strchr(stops, char(c)))) {
      stop = c;
      return;
    }
    if (skipBreaks && (c == '\r' || c == '\n')) continue;
    out += c;
  }
}

// Reads the name, an optional big font after "," and an optional description after "|", then
// changes the style of the state, loads its fonts and gives them to the iterator for the text that
// follows. The flags word has pitch in bits 0 to 7, character set in bits 8 to 15, italic in bit
// 24 and bold in bit 25.
OdChar OdMTextIterator::processFont(TextProps& state)
{
  enum : OdUInt32 { kBold = 0x2000000, kItalic = 0x1000000 };
  OdUInt32 flags = 0;
  bool given = false;
  OdGiTextStyle& style = state.style.edit();
  // Kept from before the change, since the name and font are put back below when the new font is a
  // SHX one and the code names no big font.
  const OdString keptBigFontName = style.bigFontFileName();
  OdSmartPtr<OdFont> keptBigFont(style.getBigFont());
  setFonts(font(), nullptr);

  OdString name, bigName;
  OdChar stop = 0;
  readUpTo(name, ",;|", stop, true);
  if (stop == ',') readUpTo(bigName, ";|", stop, true);
  const bool described = stop == '|';
  if (described) {
    // Stays -1 without a "c" field, so the code page of the style is then left as it is.
    int codePage = -1;
    stop = 0;
    // Each round takes one letter and its integer; unknown letters are read and dropped. The loop
    // ends at a ";" still ahead, at a ";" the integer reader has just taken, or at the end of the
    // text, where stop stays 0.
    for (;;) {
      const OdChar next = peekRaw();
      if (next == ';') {
        stop = OdChar(nextRawChar());
        break;
      }
      if (next == 0) break;
      const OdChar letter = nextRawChar();
      const OdInt32 value = readInteger();
      switch (letter) {
        case 'b': flags = value ? (flags | kBold) : (flags & ~OdUInt32(kBold)); given = true; break;
        case 'i': flags = value ? (flags | kItalic) : (flags & ~OdUInt32(kItalic)); given = true; break;
        case 'p': flags = (flags & ~0xFFu) | (OdUInt32(value) & 0xFF); given = true; break;
        case 'c':
          // Only the low byte counts: "c134" puts 0x86 into bits 8 to 15, giving 0x8600. This
          // field does not set given, so a description with nothing but a character set is not
          // enough for the typeface branch below.
          flags = (flags & ~0xFF00u) | ((OdUInt32(value) & 0xFF) << 8);
          codePage = OdCodePageMapper::idFromCharset(OdUInt16(value & 0xFF));
          break;
        default: break;
      }
      // The integer reader consumed the ";" that ends the description.
      if (cursor() > previousPosition() && *previousPosition() == ';') {
        stop = ';';
        break;
      }
    }
    if (codePage >= 0) style.setCodePage(codePage);
  }
  const int bold = (flags & kBold) != 0, italic = (flags & kItalic) != 0;
  const int charset = int((flags >> 8) & 0xFF), pitch = int(flags & 0xFF);
  OdString tail = name.right(4);
  tail.makeUpper();
  // A name with one of these endings is taken as a file even when a description follows it.
  const bool fileSuffix = tail == OD_T(".SHX") || tail == OD_T(".TTF") || tail == OD_T(".TTC");
  if (described && !fileSuffix && given) {
    style.setTrueTypeFont(name, bold != 0, italic != 0, charset, pitch);
  } else {
    style.setFileName(name);
    if (described) style.ttfDescriptor().setFlags(flags);
  }
  style.setShapeFile(false);
  if (!bigName.isEmpty()) style.setBigFontFileName(bigName);
  style.setStyleName(OdString());
  style.loadFonts(m_database);
  // Asked only after loadFonts, when the style describes the new font.
  if (bigName.isEmpty() && style.isShxFont()) {
    style.setBigFontFileName(keptBigFontName);
    style.setBigFont(keptBigFont.get());
  }
  // Replaces the fonts set at the start, where the big font was taken off while the argument was
  // read.
  setFonts(style.getFont(), style.getBigFont());
  return stop;
}

// Applies the properties in the order they stand. Before an "x", the values of "i", "l" and "t"
// are taken as written; after it they are multiples of the base height. With a base height of 2.5,
// "i-1,l2,t4" gives -1, 2 and 4, and "xi-1,l2,t4" gives -2.5, 5 and 10. The base height must be
// set beforehand, as its initial 0 turns every scaled value into 0.
void OdMTextIterator::readParagraph(MTextParagraph& paragraph)
{
  auto tabStops = [&](double scale) {
    // Each "t" replaces the earlier list instead of adding to it.
    paragraph.tabs.clear();
    for (;;) {
      paragraph.tabs.append(readSimpleDouble() * scale);
      if (peekRaw() != ',') return;
      nextRawChar();
      // The "," just consumed may separate the tabs from the next property: in "t4,8,i1" the list
      // ends at two stops and "i" is left for the main loop.
      if (!isDigit(peekRaw()) && peekRaw() != '-' && peekRaw() != '.') return;
    }
  };
  for (;;) {
    const OdChar c = nextRawChar();
    if (c == 0 || c == ';') return;
    if (c == 'x') {
      paragraph.extended = 1;
      continue;
    }
    if (!paragraph.extended) {
      switch (c) {
        case 'i': paragraph.firstIndent = readSimpleDouble(); continue;
        case 'l': paragraph.leftIndent = readSimpleDouble(); continue;
        case 't': tabStops(1.0); continue;
        case ',': continue;
        default: break;
      }
    }
    // Letters other than "i", "l", "t" and "," get here without an "x" too, so "a", "b" and "r"
    // are scaled by the base height in both forms.
    const double h = m_baseHeight;
    switch (c) {
      case 'a': paragraph.spaceAfter = readSimpleDouble() * h; paragraph.spaceAfterSet = 1; break;
      case 'b': paragraph.spaceBefore = readSimpleDouble() * h; paragraph.spaceBeforeSet = 1; break;
      case 'i': paragraph.firstIndent = readSimpleDouble() * h; break;
      case 'l': paragraph.leftIndent = readSimpleDouble() * h; break;
      case 'r': paragraph.rightIndent = readSimpleDouble() * h; break;
      case 't': tabStops(h); break;
      case 'q': {
        const OdChar a = nextRawChar();
        static const char kLetters[] = "lcrjd";
        // The place in the list plus one is the alignment, so "r" gives 3. Zero is kept away from
        // strchr, which would find the terminator; an unknown letter gives 0 but still marks the
        // alignment as set.
        const char* found = a && a < 128 ? std::strchr(kLetters, char(a)) : nullptr;
        paragraph.alignment = found ? OdInt32(found - kLetters + 1) : 0;
        paragraph.alignmentSet = 1;
        // The letter read may itself be the end of the code; going on would take the text after it
        // for properties.
        if (a == 0 || a == ';') return;
        break;
      }
      case 's': {
        const OdChar k = nextRawChar();
        paragraph.spacingSet = 1;
        if (k == 'e' || k == 'a' || k == 'm') {
          paragraph.spacingKind = k == 'e' ? 1 : k == 'a' ? 2 : 3;
          paragraph.spacingFactor = readSimpleDouble();
        } else {
          // Any other letter resets the kind and leaves the factor as it was.
          paragraph.spacingKind = 0;
          if (k == 0 || k == ';') return;
        }
        break;
      }
      default: break;  // other characters, "," included, are skipped
    }
  }
}

void OdMTextIterator::readStack(TextProps& state)
{
  // The argument with its escapes resolved: a backslash takes the next character as it is,
  // "~" stands for "^" and swallows the character after it.
  OdString text;
  // One flag for each character of text, true where a backslash protected it, so both must grow
  // together.
  OdArray<bool> literal;
  for (OdChar c = nextRawChar(); c != 0 && c != ';'; c = nextRawChar()) {
    if (c == '\\') {
      const OdChar next = nextRawChar();
      if (next == 0) break;
      text += next;
      literal.append(true);
      continue;
    }
    if (c == '~') {
      text += OdChar('^');
      literal.append(false);
      if (nextRawChar() == 0) break;
      continue;
    }
    text += c;
    literal.append(false);
  }
  // The search runs from the right, so the last unprotected separator divides: "1/2/3" gives "1/2"
  // over "3". Without one the whole text becomes the upper part, with kind "^" and an empty lower
  // part.
  int split = -1;
  for (int i = text.getLength() - 1; i >= 0; --i)
    if (!literal[unsigned(i)] && (text[i] == '/' || text[i] == '#' || text[i] == '^')) {
      split = i;
      break;
    }
  MTextStack& fraction = state.stack.edit();
  fraction.kind = split < 0 ? OdChar('^') : text[split];
  OdString upper = split < 0 ? text : text.left(split);
  OdString lower = split < 0 ? OdString() : text.mid(split + 1);
  // Done after the split because it shortens the text, which would put the indexes of literal and
  // split out of step.
  convertSpecialSymbols(upper);
  convertSpecialSymbols(lower);
  // The parts are kept by the state's output text: the upper part, then the lower one.
  state.text = upper + lower;
  // Both parts point into state.text and hold no copy: for "1/2" it is "12", with lengths 1 and 1.
  // Changing state.text afterwards invalidates them.
  fraction.upper.text = state.text.c_str();
  fraction.upper.length = upper.getLength();
  fraction.lower.text = state.text.c_str() + upper.getLength();
  fraction.lower.length = lower.getLength();
  state.builderFlags |= TextProps::kStacked;
}

bool OdMTextIterator::isPlainParagraphText()
{
  for (;;) {
    const OdUInt16 c = nextChar();
    if (c == 0) return true;
    if (c == '\t') return false;
    if (c != '\\') continue;
    // Both backslashes are passed over together, otherwise the second one in "\\pi1;" would be
    // taken for the start of a paragraph code.
    if (peekRaw() == '\\') {  // an escaped backslash
      nextRawChar();
      continue;
    }
    if (peekRaw() != 'p') continue;
    nextRawChar();
    if (peekRaw() == 0) return false;
    // Counts the characters of the argument: "\p;" has none and the scan goes on, "\pi1;" has
    // three and ends it with false.
    int body = 0;
    for (;;) {
      const OdChar a = peekRaw();
      if (a == ';') {
        nextRawChar();
        break;
      }
      if (a == '\\' || a == '{') break;  // the code is abandoned; the scan goes on there
      if (a == 0) return body == 0;
      nextRawChar();
      ++body;
    }
    if (body > 0) return false;
  }
}

// ---- tokens ----------------------------------------------------------------------------------

bool OdMTextIterator::nextToken(MTextToken& token)
{
  token = MTextToken();
  const OdChar* start = cursor();
  const OdChar c = nextRawChar();
  if (c == 0) return false;
  // The source is cut from start to the cursor, so it has to run once the token's last character
  // is consumed. This is what makes the joined sources equal the contents.
  auto finish = [&]() { token.source = OdString(start, int(cursor() - start)); };
  token.letter = c;
  if (c == '%' && peekRaw() == '%') {
    // A control code: %% and its letter or up to three digits.
    nextRawChar();
    token.kind = MTextToken::kEscape;
    // At most three digits belong to the code: "%%1234" gives the token "%%123" and then the
    // character "4".
    if (isDigit(peekRaw()))
      for (int i = 0; i < 3 && isDigit(peekRaw()); ++i) nextRawChar();
    else if (peekRaw() != 0)
      nextRawChar();
    finish();
    return true;
  }
  if (c != '\\') {
    finish();
    return true;
  }
  const OdChar letter = peekRaw();
  // \U+XXXX and \M+nXXXX escapes, when they are whole.
  auto isHex = [](OdChar h) { return isDigit(h) || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'); };
  // Looks ahead from the letter without reading and moves the cursor only on a full match. A cut
  // escape such as "\U+12" leaves it in place and falls through to a lone backslash token. For
  // "\M+" the first of the five digits must be decimal.
  auto wholeEscape = [&](int digits, bool pageDigit) {
    const OdChar* p = cursor();
    if (atEnd(p + 1) || p[1] != '+') return false;
    for (int i = 0; i < digits; ++i) {
      const OdChar* d = p + 2 + i;
      if (atEnd(d) || !(i == 0 && pageDigit ? isDigit(*d) : isHex(*d))) return false;
    }
    setCursor(p + 2 + digits);
    return true;
  };
  if ((letter == 'U' && wholeEscape(4, false)) || (letter == 'M' && wholeEscape(5, true))) {
    token.kind = MTextToken::kEscape;
    finish();
    return true;
  }
  static const char kAlone[] = "LlOoPN~\\{}";
  static const char kArgument[] = "AaCcFfHhWwQqTtpSs";
  if (letter != 0 && letter < 128 && std::strchr(kAlone, char(letter))) {
    nextRawChar();
    token.kind = MTextToken::kCode;
    token.letter = letter;
    finish();
    return true;
  }
  if (letter == 0 || letter >= 128 || !std::strchr(kArgument, char(letter))) {
    // Not a code: the backslash stays in the text, its letter is the next token.
    finish();
    return true;
  }
  nextRawChar();
  token.kind = MTextToken::kCode;
  token.letter = letter;
  // The argument as the code's own reader takes it, with the terminator it consumed.
  if (std::strchr("AaCc", char(letter))) {
    // The value is dropped; the call only moves the cursor past the digits and their terminator.
    readInteger();
  } else if (std::strchr("HhWwQqTt", char(letter))) {
    OdString number;
    readNumber(number);
  } else {
    const bool stack = letter == 'S' || letter == 's';
    // In a stack an escaped character cannot end the argument, so "\S1\;2;" is one token. For the
    // font and paragraph codes a backslash has no such effect.
    for (OdChar a = nextRawChar(); a != 0 && a != ';'; a = nextRawChar())
      if (stack && a == '\\' && peekRaw() != 0) nextRawChar();
  }
  finish();
  token.argument = token.source.mid(2);
  // Splits off the terminator: "\H2.5x;" has the argument "2.5x" and the terminator ";", while
  // "\H2abc" has the argument "2" and none. A closing "|" counts only for the integer codes;
  // elsewhere it stays in the argument.
  const int n = token.argument.getLength();
  if (n > 0 && (token.argument[n - 1] == ';' || (token.argument[n - 1] == '|' && std::strchr("AaCc", char(letter))))) {
    token.terminator = token.argument[n - 1];
    token.argument = token.argument.left(n - 1);
  }
  return true;
}

namespace
{
// Hands each token of the contents to the function in turn. The reader ends at a zero: a zero
// inside the contents is a character token of its own between the parts around it.
template <class Fn>
void forEachToken(const OdString& contents, Fn fn)
{
  // Each round reads one part between zeros with an iterator of its own, so a code cut by a zero
  // ends there. After a zero in last place the remaining part is empty and gives no token.
  int start = 0;
  for (;;) {
    const int zero = contents.find(OdChar(0), start);
    const OdString part = zero < 0 ? contents.mid(start) : contents.mid(start, zero - start);
    OdMTextIterator it(nullptr, part, 0, nullptr, nullptr);
    MTextToken token;
    while (it.nextToken(token)) fn(token);
    if (zero < 0) return;
    token = MTextToken();
    token.source = OdString(OdChar(0), 1);
    fn(token);
    start = zero + 1;
  }
}
}  // namespace

void odMTextTokens(const OdString& contents, OdArray<MTextToken>& tokens)
{
  tokens.clear();
  forEachToken(contents, [&](const MTextToken& token) { tokens.append(token); });
}

OdString odMTextEncodeToken(const MTextToken& token)
{
  // Characters and escapes are written from their source, codes from letter, argument and
  // terminator. An edit to a code's source therefore has no effect here.
  if (token.kind != MTextToken::kCode) return token.source;
  OdString out(OD_T("\\"));
  out += token.letter;
  out += token.argument;
  if (token.terminator) out += token.terminator;
  return out;
}

void odMTextChunks(const OdString& contents, int size, OdArray<OdString>& chunks)
{
  chunks.clear();
  // The tokens go into the chunks as they are read: a long text keeps no list of them.
  OdString chunk;
  forEachToken(contents, [&](const MTextToken& token) {
    chunk += token.source;
    // Tested after a whole token is added, so no code is cut, though a chunk may exceed the size:
    // with size 4, "ab\H2;c" gives "ab\H2;" and "c".
    if (chunk.getLength() >= size) {
      chunks.append(chunk);
      chunk.empty();
    }
  });
  // Empty contents still give one chunk, an empty one.
  if (!chunk.isEmpty() || chunks.isEmpty()) chunks.append(chunk);
}

bool odMTextNeedsFlattening(const OdString& contents, OdDbDatabase* database)
{
  // A fresh iterator starts at the first character, so the scan covers the whole contents.
  OdMTextIterator it(database, contents, OdDbAccess::codePage(database), nullptr, nullptr);
  it.setRaw(true);
  return !it.isPlainParagraphText();
}
