/*
 * Checks how a text iterator decodes drawing text into character codes while it tracks underline,
 * overline, big-font and end-of-text state. The flags describe the most recent nextChar call, so
 * the tests read them right after it. What a symbol or byte pair becomes depends on the main
 * font's kind and on the big font, which is why small fonts are built in memory. The escape
 * recognisers and formatters are checked directly at the end.
 */
#include "database/text/OdTextIterator.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/text/OdFontSymbols.h"
#include "fonts/shx/OdShxBigFont.h"
#include "database/text/OdTextEscapes.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdString.h"
#include "tests/fonts/FontTestSupport.h"

namespace {
std::vector<unsigned> walk(OdTextIterator& it)
{
  std::vector<unsigned> out;
  // Zero ends the walk and is not stored; the guard bounds an iterator that never returns it.
  for (int guard = 0; guard < 100; ++guard) {
    OdUInt16 c = it.nextChar();
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

std::vector<unsigned> walkText(const OdChar* text, const OdFont* font = nullptr, const OdFont* big = nullptr,
                               bool raw = false)
{
  OdTextIterator it(text, -1, raw, kCpAnsi1252, font, big);
  return walk(it);
}

// A font of the given kind flags with one shape (code 65).
OdSmartPtr<OdFont> fontWithFlags(OdUInt32 flags)
{
  OdSmartPtr<OdFont> font = loadFontBytes(buildShapesFile({{65, "A", {0x14}}}));
  // The flags replace those from loading, so one small shape file can stand for each font kind.
  font->setFlags(flags);
  return font;
}
}  // namespace

TEST(OdTextIterator, PlainTextSetsLastWithItsFinalCharacter)
{
  const OdChar* text = OD_T("abc");
  OdTextIterator it(text, -1, false, kCpAnsi1252, nullptr, nullptr);
  EXPECT_EQ(it.nextChar(), 'a');
  EXPECT_FALSE(it.lastReached());
  EXPECT_EQ(it.nextChar(), 'b');
  EXPECT_FALSE(it.lastReached());
  EXPECT_EQ(it.nextChar(), 'c');
  // The flag turns true with the read of the final character, before the read that returns 0.
  EXPECT_TRUE(it.lastReached());
  EXPECT_EQ(it.nextChar(), 0);
}

TEST(OdTextIterator, LengthLimitsTheWalk)
{
  OdTextIterator it(OD_T("abcdef"), 2, false, kCpAnsi1252, nullptr, nullptr);
  EXPECT_EQ(walk(it), (std::vector<unsigned>{'a', 'b'}));
  EXPECT_TRUE(it.lastReached());
}

TEST(OdTextIterator, SymbolCodesFollowTheFontKind)
{
  struct Case
  {
    OdUInt32 flags;
    bool noFont;
    unsigned degree, plusMinus, diameter;
  };
  const Case cases[] = {
      {0x20, false, 176, 177, 216},    // TrueType
      {0x02, false, 176, 177, 8709},   // unifont
      {0x04, false, 127, 128, 129},    // SHX 1.0
      {0x10, false, 248, 241, 237},    // shapes 127 and 248
      {0x40, false, 126, 96, 110},     // tolerance symbols
      {0, true, 256, 257, 258},        // no font
  };
  for (const Case& c : cases) {
    OdSmartPtr<OdFont> font;
    if (!c.noFont) font = fontWithFlags(c.flags);
    const OdFont* f = font.get();
    EXPECT_EQ(walkText(OD_T("%%d%%p%%c%%D%%P%%C"), f),
              (std::vector<unsigned>{c.degree, c.plusMinus, c.diameter, c.degree, c.plusMinus, c.diameter}))
        << "flags " << c.flags;
    // The literal signs take the same mapping as the %% codes, and both U+00D8 and U+2205 become
    // the font's diameter sign.
    EXPECT_EQ(walkText(u"\u00b0\u00b1\u00d8\u2205", f),
              (std::vector<unsigned>{c.degree, c.plusMinus, c.diameter, c.diameter}))
        << "flags " << c.flags;
  }
}

TEST(OdTextIterator, ControlCodes)
{
  struct Case
  {
    const OdChar* text;
    std::vector<unsigned> expected;
  };
  // At most three decimal digits are taken, so %%1234 is character 123 followed by '4'. An unknown
  // code yields its own letter, and a trailing %% yields nothing. A Unicode escape still passes
  // through the symbol mapping: 00b0 is the degree sign, which is 256 without a font. With only
  // three hex digits the escape is read as ordinary characters.
  const Case cases[] = {
      {OD_T("%%065"), {'A'}},
      {OD_T("%%1234"), {123, '4'}},
      {OD_T("%%%"), {'%'}},
      {OD_T("%%x"), {'x'}},
      {OD_T("%%v"), {'v'}},
      {OD_T("a%%"), {'a'}},
      {OD_T("\\U+00b0"), {256}},
      {OD_T("\\U+0041"), {'A'}},
      {OD_T("\\U+0B0"), {'\\', 'U', '+', '0', 'B', '0'}},
      {OD_T("\\M+08140"), {0x8140}},
  };
  for (const Case& c : cases) EXPECT_EQ(walkText(c.text), c.expected) << OdString(c.text).ansiChars();
}

TEST(OdTextIterator, RawModeReturnsPercentSignsAsTyped)
{
  EXPECT_EQ(walkText(OD_T("%%d"), nullptr, nullptr, true), (std::vector<unsigned>{'%', '%', 'd'}));
}

TEST(OdTextIterator, UnderlineTogglesAndYieldsNoCharacter)
{
  OdTextIterator it(OD_T("%%uAB"), -1, false, kCpAnsi1252, nullptr, nullptr);
  EXPECT_EQ(it.nextChar(), 'A');
  EXPECT_TRUE(it.underline());
  EXPECT_EQ(it.nextChar(), 'B');
  EXPECT_TRUE(it.underline());

  OdTextIterator end(OD_T("A%%u"), -1, false, kCpAnsi1252, nullptr, nullptr);
  EXPECT_EQ(end.nextChar(), 'A');
  // The toggle after the last character is consumed by this read, which finds nothing to return
  // but still changes the state.
  EXPECT_EQ(end.nextChar(), 0);
  EXPECT_TRUE(end.underline());
  EXPECT_TRUE(end.lastReached());

  OdTextIterator over(OD_T("%%oX%%oY"), -1, false, kCpAnsi1252, nullptr, nullptr);
  EXPECT_EQ(over.nextChar(), 'X');
  EXPECT_TRUE(over.overline());
  // The second %%o switches the line off before 'Y' is returned.
  EXPECT_EQ(over.nextChar(), 'Y');
  EXPECT_FALSE(over.overline());
}

TEST(OdTextIterator, StopOnVEndsTheRun)
{
  OdTextIterator it(OD_T("a%%vb"), -1, false, kCpAnsi1252, nullptr, nullptr);
  it.setStopOnV(true);
  EXPECT_EQ(it.nextChar(), 'a');
  // This zero marks the %%v, not the end of the text. stopped() tells the two apart, and the next
  // read goes on with 'b'.
  EXPECT_EQ(it.nextChar(), 0);
  EXPECT_TRUE(it.stopped());
  EXPECT_EQ(it.nextChar(), 'b');
}

TEST(OdTextIterator, UnterminatedEscapesAreReadAsCharactersWithinTheText)
{
  // Every prefix of an escape: the walk ends at the zero without reading past it.
  const OdChar full[] = OD_T("\\M+18140");
  // The full escape has eight units, so lengths 1 to 7 are the incomplete ones.
  for (int n = 1; n < 8; ++n) {
    // The buffer holds just the prefix and its zero, so looking ahead for missing digits would
    // leave the vector.
    std::vector<OdChar> cut(full, full + n);
    cut.push_back(0);
    std::vector<unsigned> expected(cut.begin(), cut.end() - 1);
    EXPECT_EQ(walkText(cut.data()), expected) << n;
  }
}

TEST(OdTextIterator, CollectCharsGathersTheWholeText)
{
  OdTextIterator it(OD_T("a%%db"), -1, false, kCpAnsi1252, nullptr, nullptr);
  OdArray<OdUInt16> chars;
  it.collectChars(chars);
  ASSERT_EQ(chars.length(), 3u);
  EXPECT_EQ(chars[0], 'a');
  EXPECT_EQ(chars[1], 256);
  EXPECT_EQ(chars[2], 'b');
}

TEST(OdTextIterator, BigFontPairsAndEscapes)
{
  Bytes info = {20, 0, 2, 24, 0};
  // The two ranges are lead bytes: a unit from 0x81 to 0x9F or from 0xE0 to 0xFC starts a pair.
  OdSmartPtr<OdFont> big = loadFontBytes(
      buildBigFontFile({{0x81, 0x9F}, {0xE0, 0xFC}}, info, {{0x8140, "a", {0x14}}, {0x82A0, "b", {0x14}}}));
  ASSERT_FALSE(big.isNull());
  OdSmartPtr<OdFont> main = fontWithFlags(OdFont::kShx10);
  {
    OdTextIterator it(OD_T("\\M+18140"), -1, false, kCpAnsi1252, main.get(), big.get());
    EXPECT_EQ(it.nextChar(), 0x8140);
    EXPECT_TRUE(it.bigFontChar());
    EXPECT_TRUE(it.doubleByteChar());
  }
  {
    OdTextIterator it(OD_T("\\M+08140"), -1, false, kCpAnsi1252, main.get(), big.get());
    EXPECT_EQ(it.nextChar(), 0x8140);
    // Page digit 0 still selects the big font, but the character is not marked as double-byte.
    EXPECT_TRUE(it.bigFontChar());
    EXPECT_FALSE(it.doubleByteChar());
  }
  {
    // 0x82 lies in the first range, so it joins the next unit: 0x82 * 256 + 0xA0 = 0x82A0. 'A'
    // lies in neither range and goes back to the main font.
    const OdChar text[] = {0x82, 0xA0, 'A', 0};
    OdTextIterator it(text, -1, false, kCpAnsi1252, main.get(), big.get());
    EXPECT_EQ(it.nextChar(), 0x82A0);
    EXPECT_TRUE(it.bigFontChar());
    EXPECT_TRUE(it.doubleByteChar());
    EXPECT_EQ(it.nextChar(), 'A');
    EXPECT_FALSE(it.bigFontChar());
    EXPECT_TRUE(it.lastReached());
  }
  // An unknown %% code is dropped with a big font: the next character comes instead.
  OdTextIterator it(OD_T("%%xA"), -1, false, kCpAnsi1252, main.get(), big.get());
  EXPECT_EQ(it.nextChar(), 'A');
}

TEST(OdTextIterator, CodePageNames)
{
  EXPECT_EQ(odCodePageFromName(OD_T("ANSI_1252")), 30);
  // Letter case does not matter, and an unknown name gives 0.
  EXPECT_EQ(odCodePageFromName(OD_T("dos932")), 22);
  EXPECT_EQ(odCodePageFromName(OD_T("nonesuch")), 0);
}

TEST(OdTextEscapes, Recognisers)
{
  EXPECT_TRUE(isUnicodeEscape(OD_T("\\U+00b0")));
  EXPECT_TRUE(isUnicodeEscape(OD_T("\\u+ABCD")));
  EXPECT_FALSE(isUnicodeEscape(OD_T("\\U+0B0")));
  EXPECT_FALSE(isUnicodeEscape(nullptr));
  EXPECT_TRUE(isMultibyteEscape(OD_T("\\M+58140")));
  EXPECT_TRUE(isMultibyteEscape(OD_T("\\m+08140")));
  // Page digits 0 to 5 are the accepted span tested here; 6 is refused.
  EXPECT_FALSE(isMultibyteEscape(OD_T("\\M+68140")));
  OdUInt16 code = 0;
  EXPECT_TRUE(parseUnicodeEscape(OD_T("\\U+4e2D"), code));
  EXPECT_EQ(code, 0x4E2D);
  EXPECT_TRUE(odAreDigits(OD_T("09aF"), 4, false));
  EXPECT_FALSE(odAreDigits(OD_T("09aF"), 4, true));
  // A character that is no hex digit gives the same 0 as '0' does, so validity has to be tested
  // separately with odAreDigits.
  EXPECT_EQ(odHexDigitValue(OdChar('g')), 0);
  char buffer[8];
  // The result is the number of characters written, or 0 when the buffer is too small. Seven
  // places are enough because no terminator is counted, hence the explicit length when the buffer
  // is compared.
  EXPECT_EQ(formatUnicodeEscape(0x4E2D, buffer, 6), 0);
  EXPECT_EQ(formatUnicodeEscape(0x4E2D, buffer, 7), 7);
  EXPECT_EQ(std::string(buffer, 7), "\\U+4E2D");
  EXPECT_EQ(formatMultibyteEscape(0x82A0, kCpDos932, buffer, 7), 0);
  EXPECT_EQ(formatMultibyteEscape(0x82A0, kCpDos932, buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), "\\M+182A0");
}

TEST(OdTextIterator, BigFontCodePageFromItsFileName)
{
  // No escape ranges: a Unicode character reaches the big font through the code page that the
  // big font's file name stands for (bigfont.shx: Japanese).
  OdSmartPtr<OdFont> big = loadFontBytes(buildBigFontFile({}, {20, 0, 2, 24, 0}, {{0x82A0, "a", {0x14}}}));
  OdSmartPtr<OdFont> main = fontWithFlags(OdFont::kShx10);
  const OdChar text[] = {0x3042, 0};
  {
    OdTextIterator it(text, -1, false, kCpAnsi1252, main.get(), big.get());
    EXPECT_EQ(it.nextChar(), 0x3042);  // no code page known for the big font yet
    // Without a code page for the big font the character stays with the main font, unconverted.
    EXPECT_FALSE(it.bigFontChar());
    EXPECT_EQ(it.fontCodePage(), 0);
  }
  shx(big)->setRequestName(OD_T("BIGFONT"));
  OdTextIterator it(text, -1, false, kCpAnsi1252, main.get(), big.get());
  // Page 932 encodes U+3042 as 0x82A0, the code of the shape in this big font.
  EXPECT_EQ(it.nextChar(), 0x82A0);
  EXPECT_TRUE(it.bigFontChar());
  EXPECT_TRUE(it.doubleByteChar());
  EXPECT_EQ(it.fontCodePage(), kCpAnsi932);
}
