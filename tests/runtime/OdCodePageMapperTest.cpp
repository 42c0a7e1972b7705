// Tests of the kit's code page ids, character mapping, escapes and big fonts.
#include "runtime/OdCodePageMapper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "runtime/OdError.h"
#include "runtime/OdString.h"

// The length is passed explicitly, so a text with a null inside reaches the mapper whole and the
// mapper decides where it ends.
static std::u16string decode(OdCodePageId id, const std::string& bytes)
{
  std::u16string out;
  OdCodePageMapper::decodeText(id, bytes.data(), bytes.size(), out);
  return out;
}

static std::string encode(OdCodePageId id, const std::u16string& text)
{
  std::string out;
  OdCodePageMapper::encodeText(id, text.data(), text.size(), out);
  return out;
}

TEST(OdCodePageMapper, SingleCharactersToTheCodePage)
{
  // Shared by the calls below, so each expected code is checked before the next call can overwrite
  // it.
  OdUInt16 code = 0;
  EXPECT_EQ(eOk, OdCodePageMapper::toMultiByteChar(u'\u00e9', kCpAnsi1252, code));
  EXPECT_EQ(0xE9, code);
  EXPECT_EQ(eOk, OdCodePageMapper::toMultiByteChar(u'\u00e9', kCpAscii, code));  // the ANSI code page
  EXPECT_EQ(0xE9, code);
  EXPECT_EQ(eOk, OdCodePageMapper::toMultiByteChar(u'\u3042', kCpDos932, code));  // through alias 38
  EXPECT_EQ(0x82A0, code);
  EXPECT_EQ(eOk, OdCodePageMapper::toMultiByteChar(u'\u0416', kCpAnsi1251, code));
  EXPECT_EQ(0xC6, code);
  // The code page does not hold it.
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::toMultiByteChar(u'\u4e00', kCpAnsi1252, code));
  // Held by the ANSI code page (1252) though not by 1251: no code of 1252, which 1251 would
  // read as another character (0xE9 is U+0439 there). A text keeps its escape and reads back.
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::toMultiByteChar(u'\u00e9', kCpAnsi1251, code));
  // Only the character that 1251 lacks turns into a seven-character escape; the plain "a" stays
  // one byte.
  EXPECT_EQ("a\\U+00E9", encode(kCpAnsi1251, u"a\u00e9"));
  EXPECT_EQ(u"a\u00e9", decode(kCpAnsi1251, encode(kCpAnsi1251, u"a\u00e9")));
  // The built-in table answers what the platform cannot: 0x8D of 1252 is U+0164 there.
  EXPECT_EQ(eOk, OdCodePageMapper::toMultiByteChar(u'\u0164', kCpAnsi1252, code));
  EXPECT_EQ(0x8D, code);
}

TEST(OdCodePageMapper, SingleCodesToWideCharacters)
{
  OdChar w = 0;
  EXPECT_EQ(eOk, OdCodePageMapper::toUnicodeChar(0xE9, kCpIso8859_1, w));
  EXPECT_EQ(u'\u00e9', w);
  // A two-byte code is packed with its lead byte high: the bytes 82 A0 are passed as 0x82A0.
  EXPECT_EQ(eOk, OdCodePageMapper::toUnicodeChar(0x82A0, kCpDos932, w));
  EXPECT_EQ(u'\u3042', w);
  EXPECT_EQ(eOk, OdCodePageMapper::toUnicodeChar(0x8D, kCpAnsi1252, w));  // from the built-in table
  EXPECT_EQ(u'\u0164', w);
  // A single undefined code succeeds with character 0, whereas decodeText takes the same byte as
  // U+0081. Callers of the two must not expect the same fallback.
  EXPECT_EQ(eOk, OdCodePageMapper::toUnicodeChar(0x81, kCpAnsi1252, w));
  EXPECT_EQ(0, w);
  // A byte above 0x7F need not be a lead byte in a double-byte code page: 0xB1 is a complete
  // half-width character in 932.
  EXPECT_EQ(eOk, OdCodePageMapper::toUnicodeChar(0xB1, kCpAnsi932, w));
  EXPECT_EQ(u'\uFF71', w);
  // A code above 255 that is no character of a double-byte code page has no fallback.
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::toUnicodeChar(0xC9FF, kCpAnsi949, w));
}

TEST(OdCodePageMapper, DecodeText)
{
  EXPECT_EQ(u"\u3042", decode(kCpDos932, "\x82\xa0"));
  EXPECT_EQ(u"A", decode(kCpAnsi1252, "\\U+0041"));
  // The letter U and the hex digits may be in either case: 004a is 0x4A, "J".
  EXPECT_EQ(u"J", decode(kCpAnsi1252, "\\u+004a"));
  // G is no hex digit, so the whole sequence stays as plain text instead of being decoded in part.
  EXPECT_EQ(u"\\U+00G1", decode(kCpAnsi1252, "\\U+00G1"));
  EXPECT_EQ(u"x\\U+00", decode(kCpAnsi1252, "x\\U+00"));  // cut escape stays text
  // The digit after \M+ chooses the code page of the code, whatever the text's own one is: 1 means
  // 932, where 82A0 is U+3042.
  EXPECT_EQ(u"\u3042", decode(kCpAnsi1252, "\\M+182A0"));
  EXPECT_EQ(u"Caf\u00e9", decode(kCpAnsi1252, "Caf\xe9"));
  // Five bytes are handed over, but decoding ends at the first null.
  EXPECT_EQ(u"ab", decode(kCpAnsi1252, std::string("ab\0cd", 5)));
  // An unmappable two-byte code of a double-byte code page becomes its escape.
  EXPECT_EQ(u"\\M+3C9FF", decode(kCpAnsi949, "\xc9\xff"));
  // A lead byte at the end is taken alone.
  EXPECT_EQ(std::u16string(1, char16_t(0x82)), decode(kCpAnsi932, "\x82"));
  // An unmappable single byte is taken as the character of the same value.
  EXPECT_EQ(std::u16string(1, char16_t(0x81)), decode(kCpAnsi1252, "\x81"));
}

TEST(OdCodePageMapper, EncodeText)
{
  EXPECT_EQ("\\U+4E00", encode(kCpAnsi1252, u"\u4e00"));
  EXPECT_EQ("Caf\xe9", encode(kCpAnsi1252, u"Caf\u00e9"));
  EXPECT_EQ("\x82\xa0", encode(kCpAnsi932, u"\u3042"));
  EXPECT_EQ("\\U+0041", encode(kCpAnsi1252, u"\\U+0041"));  // escapes pass through
  // Encoding ends at the first null too, even with a longer length given.
  EXPECT_EQ("ab", encode(kCpAnsi1252, std::u16string(u"ab\0cd", 5)));
}

TEST(OdCodePageMapper, TextRoundTripsThroughEveryCodePage)
{
  // Covers ids 0 to 45; 46 is already an id without a name in the name table.
  for (int id = 0; id <= 45; ++id) {
    SCOPED_TRACE(id);
    OdCodePageId cp = OdCodePageId(id);
    // Characters that neither the code page nor the ANSI and OEM code pages hold travel as
    // escapes; those of a double-byte code page as its bytes. Nothing is lost.
    const std::u16string text = u"Plain \u3042\u4e2d\uac00\u0e01\u0627 end \\ \\U+";
    EXPECT_EQ(text, decode(cp, encode(cp, text)));
    // Every byte that the code page reads as a character of its own is written back alike.
    if (odIsDoubleByteCodePage(cp)) continue;
    // Goes byte by byte, which makes sense only where one byte is one character; hence the skip
    // above.
    for (int b = 0xA0; b < 0x100; ++b) {
      std::string byte(1, char(b));
      std::u16string w = decode(cp, byte);
      // A character equal to its byte may be the fallback for an unmapped byte, so it proves
      // nothing about the table and is passed over. In 1251 the byte 0xC6 gives U+0416 and must
      // come back as 0xC6.
      if (w.size() != 1 || w[0] == b) continue;
      EXPECT_EQ(byte, encode(cp, w)) << b;
    }
  }
}

TEST(OdCodePageMapper, Utf8OfTheKit)
{
  std::u16string w;
  OdCodePageMapper::decodeUtf8("\xc3\xa9", 2, w);
  EXPECT_EQ(u"\u00e9", w);
  // A lead byte without its continuation is kept as the character of the same value. The result
  // also replaces what w held before.
  OdCodePageMapper::decodeUtf8("\xc3", 1, w);
  EXPECT_EQ(u"\u00c3", w);
  // Length 0 stands for a null-terminated text, not an empty one: all four bytes are read.
  OdCodePageMapper::decodeUtf8("a\xe4\xb8\x80", 0, w);
  EXPECT_EQ(u"a\u4e00", w);
  std::string n;
  OdCodePageMapper::encodeUtf8(u"\u00e9\u4e00", 0, n);
  EXPECT_EQ("\xc3\xa9\xe4\xb8\x80", n);
  // U+1F600 is the pair D83D DE00. Each half takes three bytes, so the result has six where
  // standard UTF-8 has four; decoding them gives the pair back.
  OdCodePageMapper::encodeUtf8(u"\U0001F600", 2, n);  // each surrogate on its own
  EXPECT_EQ("\xed\xa0\xbd\xed\xb8\x80", n);
  OdCodePageMapper::decodeUtf8(n.data(), n.size(), w);
  EXPECT_EQ(u"\U0001F600", w);
}

TEST(OdCodePageMapper, IdsNamesAndWindowsCodePages)
{
  EXPECT_EQ(kCpAnsi932, OdCodePageMapper::idFromWindowsCodePage(932));
  EXPECT_EQ(kCpAnsi949, OdCodePageMapper::idFromWindowsCodePage(949));
  EXPECT_EQ(kCpAnsi1361, OdCodePageMapper::idFromWindowsCodePage(1361));
  EXPECT_EQ(kCpUndefined, OdCodePageMapper::idFromWindowsCodePage(12345));
  EXPECT_EQ(3, OdCodePageMapper::windowsCodePageOf(kCpAscii));
  EXPECT_EQ(3, OdCodePageMapper::windowsCodePageOf(kCpAnsi1200));
  // An id outside the known range gives the same 3 as the two ids above, so the result does not
  // reveal an unknown id.
  EXPECT_EQ(3, OdCodePageMapper::windowsCodePageOf(OdCodePageId(99)));
  EXPECT_EQ(936, OdCodePageMapper::windowsCodePageOf(kCpGb2312));
  OdCodePageId id = kCpAnsi1252;
  EXPECT_EQ(eOk, OdCodePageMapper::idFromName(u"ISO8859_1", id));
  EXPECT_EQ(kCpIso8859_1, id);
  // A failed lookup still writes to id: it held kCpIso8859_1 and is now kCpUndefined. Callers
  // cannot count on keeping their old value.
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::idFromName(u"undefined", id));
  EXPECT_EQ(kCpUndefined, id);
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::idFromName(u"klingon", id));
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::idFromName(nullptr, id));
  std::u16string name;
  EXPECT_EQ(eOk, OdCodePageMapper::nameOf(kCpMacRoman, name));
  EXPECT_EQ(u"mac_roman", name);
  // ansi_1200 has no name here, although odCodePageFromName knows it.
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::nameOf(kCpAnsi1200, name));
  EXPECT_EQ(eCodepageNotFound, OdCodePageMapper::nameOf(OdCodePageId(-5), name));
  EXPECT_EQ(kCpAnsi1251, OdCodePageMapper::idFromCharset(204));
  EXPECT_EQ(kCpUndefined, OdCodePageMapper::idFromCharset(2));
  // True even for an id that names no code page, so this call cannot serve to validate an id.
  EXPECT_TRUE(OdCodePageMapper::isCodePageAvailable(OdCodePageId(77)));
  EXPECT_TRUE(OdCodePageMapper::isLeadByte(0x82, kCpDos932));
  EXPECT_FALSE(OdCodePageMapper::isLeadByte(0x82, kCpAnsi1252));
}

// These helpers work on a name table with its own spellings: MAC-ROMAN is found here, while nameOf
// gives mac_roman for the same id. Names from one side cannot simply be fed to the other.
TEST(OdCodePageMapper, NameTableAndIdHelpers)
{
  EXPECT_EQ(std::u16string(u"ansi_1252"), odCodePageNameText(kCpAnsi1252));
  EXPECT_EQ(std::u16string(u"cnt"), odCodePageNameText(kCpCnt));
  EXPECT_EQ(nullptr, odCodePageNameText(OdCodePageId(46)));
  EXPECT_EQ(kCpMacRoman, odCodePageFromName(u"MAC-ROMAN"));
  EXPECT_EQ(kCpAnsi1200, odCodePageFromName(u"ansi_1200"));
  EXPECT_EQ(kCpUndefined, odCodePageFromName(u"mac_roman"));  // descriptor spelling is not in the name table
  EXPECT_EQ(kCpAnsi936, odAnsiCodePage(kCpGb2312));
  EXPECT_EQ(kCpAnsi1252, odAnsiCodePage(kCpAnsi1252));
  EXPECT_TRUE(odIsDoubleByteCodePage(kCpJohab));
  EXPECT_FALSE(odIsDoubleByteCodePage(kCpAnsi1200));
  EXPECT_EQ(u'4', odMifDigit(kCpJohab));
  // The digit 0 marks a code page that has no \M+ escape.
  EXPECT_EQ(u'0', odMifDigit(kCpAnsi1252));
}

TEST(OdCodePageMapper, Escapes)
{
  char narrow[8] = {};
  // The escape needs seven characters. With room for six the result is 0; with seven it is the
  // length written, and no room is left for a terminator, so the text is compared by length.
  EXPECT_EQ(0, OdCodePageMapper::makeUnicodeEscape(0x4E00, narrow, 6));
  EXPECT_EQ(7, OdCodePageMapper::makeUnicodeEscape(0xABCD, narrow, 7));
  EXPECT_EQ(std::string("\\U+ABCD"), std::string(narrow, 7));
  OdChar wide[8];
  EXPECT_EQ(0, OdCodePageMapper::makeMultiByteEscape(0x82A0, kCpAnsi932, wide, 7));
  // One character longer than the Unicode escape, because the code page digit comes before the
  // four hex digits.
  EXPECT_EQ(8, OdCodePageMapper::makeMultiByteEscape(0x82A0, kCpAnsi932, wide, 8));
  EXPECT_EQ(u"\\M+182A0", std::u16string(wide, 8));
  OdUInt16 code = 0;
  OdCodePageId id = kCpUndefined;
  EXPECT_TRUE(OdCodePageMapper::readMultiByteEscape("\\m+5d6d0", 8, code, id));
  EXPECT_EQ(0xD6D0, code);
  EXPECT_EQ(kCpAnsi936, id);
  // Three ways to fail: a digit that stands for no code page, an escape cut one character short,
  // and a wrong character in place of the plus.
  EXPECT_FALSE(OdCodePageMapper::readMultiByteEscape("\\M+682A0", 8, code, id));
  EXPECT_FALSE(OdCodePageMapper::readMultiByteEscape("\\M+182A0", 7, code, id));
  EXPECT_FALSE(OdCodePageMapper::readUnicodeEscape("\\U-0041", 7, code));
}

TEST(OdCodePageMapper, BigFonts)
{
  // Fonts are looked up without regard to folder, letter case or a missing .shx.
  EXPECT_EQ(kCpAnsi936, OdCodePageMapper::bigFontCodePageId(u"C:\\Fonts\\GBCBIG"));
  EXPECT_EQ(kCpUndefined, OdCodePageMapper::bigFontCodePageId(u"txt.shx"));
  EXPECT_EQ(1, OdCodePageMapper::bigFontNumber(u"/fonts/@EXTFONT2.SHX"));
  EXPECT_EQ(-1, OdCodePageMapper::bigFontNumber(nullptr));
  EXPECT_EQ(eInvalidInput, OdCodePageMapper::registerBigFont(u"bigfont", 6));
  EXPECT_EQ(eNotApplicable, OdCodePageMapper::registerBigFont(u"bigfont", 3));
  // Font numbers agree with the \M+ digits: 3 leads to 949, just as in \M+3C9FF.
  EXPECT_EQ(eOk, OdCodePageMapper::registerBigFont(u"myhangul", 3));
  EXPECT_EQ(kCpAnsi949, OdCodePageMapper::bigFontCodePageId(u"MYHANGUL.SHX"));
  // The name is already registered, and adding the extension does not make it a new one.
  EXPECT_EQ(eNotApplicable, OdCodePageMapper::registerBigFontForId(u"myhangul.shx", kCpKsc5601));
  // Only a double-byte code page can belong to a big font, so 1252 is refused.
  EXPECT_EQ(eInvalidInput, OdCodePageMapper::registerBigFontForId(u"other", kCpAnsi1252));
  EXPECT_EQ(eOk, OdCodePageMapper::registerBigFontForId(u"other", kCpBig5));
  EXPECT_EQ(2, OdCodePageMapper::bigFontNumber(u"OTHER"));
  OdCodePageMapper::clear();  // kit stop forgets the registered fonts
  // Brings back the built-in fonts only: whgtxt is found again, myhangul is not.
  OdCodePageMapper::rebuild();
  EXPECT_EQ(-1, OdCodePageMapper::bigFontNumber(u"myhangul"));
  EXPECT_EQ(3, OdCodePageMapper::bigFontNumber(u"whgtxt"));
  // The font registrations are shared by the whole process, so the test leaves them cleared for
  // those that follow.
  OdCodePageMapper::clear();
}

TEST(OdCodePageMapper, KitStringsConvertThroughTheMapperWhileTheKitRuns)
{
  // From here until clear() the narrow OdString constructor converts through the mapper, which
  // applies the code page and resolves escapes.
  OdCodePageMapper::rebuild();
  EXPECT_EQ(OdString(u"Caf\u00e9\u3042"), OdString("Caf\xe9\\U+3042", kCpAnsi1252));
  EXPECT_EQ(OdString(u"\u3042"), OdString("\x82\xa0", kCpDos932));
  OdCodePageMapper::clear();
  // Without the running mapper the code page argument has no effect on this text: C3 A9 is read as
  // one character, not as two of 1252.
  EXPECT_EQ(OdString(u"Caf\u00e9"), OdString("Caf\xc3\xa9", kCpAnsi1252));  // UTF-8 again
  OdString name;
  odCodePageName(name, kCpCnt);
  EXPECT_EQ(OdString(u"cnt"), name);
  try {
    odCodePageName(name, OdCodePageId(46));
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

TEST(OdCodePageMapper, PlainConversionsForKitStrings)
{
  std::u16string w = u"x";
  // These functions append to the output: the "x" put there beforehand stays in front.
  odCodePageNarrowToWide("Caf\xe9", 4, kCpAnsi1252, w);
  EXPECT_EQ(u"xCaf\u00e9", w);
  std::string n = "y";
  odCodePageWideToNarrow(u"\u3042", 1, kCpAnsi932, n);
  EXPECT_EQ("y\x82\xa0", n);
  // A null text or a negative length adds nothing and leaves the output as it was.
  odCodePageWideToNarrow(nullptr, 3, kCpAnsi932, n);
  odCodePageNarrowToWide("abc", -1, kCpAnsi932, w);
  EXPECT_EQ("y\x82\xa0", n);
  EXPECT_EQ(u"xCaf\u00e9", w);
}

TEST(OdCodePageMapper, RandomBytesDecodeSafelyInEveryCodePage)
{
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(99);
  // About half of the bytes come from this set, rich in escape characters and lead bytes, since
  // purely random bytes would seldom form an escape. The closing null of the literal is left out
  // of the draw.
  const char alphabet[] = "\\UuMm+0123456789ABCDEFabcdefG\x80\x81\x82\xa0\xe0\xfe\xff";
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    int n = int(random() % 40);
    for (int i = 0; i < n; ++i)
      bytes.push_back(random() % 2 ? char(random() % 256) : alphabet[random() % (sizeof alphabet - 1)]);
    // Ids -1 and 46 lie just outside the known range and must be handled as well.
    for (int id = -1; id <= 46; ++id) {
      std::u16string w = decode(OdCodePageId(id), bytes);
      std::string back = encode(OdCodePageId(id), w);
      // Each byte gives at most one escape of eight characters.
      EXPECT_LE(w.size(), 8 * bytes.size());
      // The texts are compared, not the bytes, because encoding may choose a shorter form: \U+0041
      // decodes to "A" and is written back as the single byte "A".
      std::u16string again = decode(OdCodePageId(id), back);
      EXPECT_EQ(w, again) << id;
    }
  }
}
