// The reader of multiline-text contents: the number readers, the height, width, obliquing,
// tracking and font codes on a format state, symbols, paragraph properties, stacked
// fractions, the paragraph check, tokens and chunks, damaged contents, and the conversion of
// narrow contents with font codes to wide text.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <string>
#include "database/mtext/OdMTextIterator.h"
#include "database/mtext/TextProps.h"
#include "runtime/OdCodePage.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdCodePageMapper.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/TestMath.h"

namespace
{

// Letters past ASCII become "?", so a wrong wide letter shows up as a mismatch. A plain cast to
// char would drop its high byte, and character 0x141 would pass for "A".
std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += s[i] < 128 ? char(s[i]) : '?';
  return out;
}

// The rest of the text after the reads so far.
std::string rest(OdMTextIterator& it)
{
  std::string out;
  for (const OdChar* p = it.cursor(); *p; ++p) out += char(*p);
  return out;
}

// For the tests that put fonts into the runtime registry or work on a real database, both of which
// need the module running. The tests that only move an iterator over a text pass null for the
// database and use plain TEST.
class MTextIteratorTest : public DbModuleTest
{
};
}  // namespace

// The two readers differ in what they take after the digits. The general one also takes an
// exponent, a closing "x" and the ";" right behind the number, so "1.5e3x;A" leaves "A". It keeps
// the "x" in the result, but not the ";". The simple one stops in front of the ";" and leaves it
// to its caller. Both end at a second dot.
TEST(OdMTextIterator, NumberReadersKeepTheirCharactersAndLeaveTheRest)
{
  struct Case { const char* name; const char* text; int reader; const char* kept; const char* left; };
  // reader: 0 general, 1 simple.
  const Case kCases[] = {
      {"general with times and terminator", "1.5e3x;A", 0, "1.5e3x", "A"},
      {"general stops at a second dot", "2.5.1;", 0, "2.5", ".1;"},
      {"general keeps a sign", "-3;", 0, "-3", ""},
      {"general at the end of the text", "7", 0, "7", ""},
      {"general without digits", "abc", 0, "", "abc"},
      {"simple leaves the terminator", "3;", 1, "3", ";"},
      {"simple keeps one dot", "1.2.3", 1, "1.2", ".3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdMTextIterator it(nullptr, OdString(c.text, kCpAscii), 0, nullptr, nullptr);
    OdString kept;
    if (c.reader == 0) it.readNumber(kept);
    else it.readSimpleNumber(kept);
    EXPECT_EQ(std::string(c.kept), narrow(kept));
    EXPECT_EQ(std::string(c.left), rest(it));
  }
  // The integer reader also takes the bar behind the digits, so the next field starts at the
  // cursor. Without digits it gives 0 and must not move, so a caller cannot tell "0" from no
  // number by the value alone.
  OdMTextIterator it(nullptr, OD_T("123|x"), 0, nullptr, nullptr);
  EXPECT_EQ(123, it.readInteger());
  EXPECT_EQ("x", rest(it));
  OdMTextIterator none(nullptr, OD_T("q"), 0, nullptr, nullptr);
  EXPECT_EQ(0, none.readInteger());
  EXPECT_EQ("q", rest(none));
}

// A number with "x" multiplies the value in force, one without replaces it: "2x" turns a height of
// 0.5 into 1.0 and a width of 0.8 into 1.6. A width out of range (0.05 or 11) becomes 1.0 and does
// not stay at the 0.8 from before. Heights have no such check, so 0 is stored as it is.
TEST(OdMTextIterator, HeightWidthObliquingAndTrackingCodesSetTheState)
{
  struct Case { const char* name; const char* argument; char code; double before; double expected; };
  const Case kCases[] = {
      {"height times", "2x;", 'H', 0.5, 1.0},
      {"height zero is not checked", "0;", 'H', 0.5, 0.0},
      {"width too small", "0.05;", 'W', 0.8, 1.0},
      {"width too large", "11;", 'W', 0.8, 1.0},
      {"width times", "2x;", 'W', 0.8, 1.6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextProps state;
    // Size and width factor both get the starting value, since one row tests only one of them.
    state.style.edit().setTextSize(c.before);
    state.style.edit().setXScale(c.before);
    OdMTextIterator it(nullptr, OdString(c.argument, kCpAscii), 0, nullptr, nullptr);
    if (c.code == 'H') {
      it.processHeight(state);
      EXPECT_DOUBLE_EQ(c.expected, state.style->textSize());
    } else {
      it.processWidth(state);
      EXPECT_DOUBLE_EQ(c.expected, state.style->xScale());
    }
    // The code must take its own ";" too, or it would turn up as text after the code.
    EXPECT_EQ("", rest(it));
  }
  // Obliquing in degrees through the style, which keeps only slants within 85 degrees.
  TextProps state;
  OdMTextIterator q15(nullptr, OD_T("15;"), 0, nullptr, nullptr);
  state.style.edit().setObliquingAngle(q15.readDouble() * kPi / 180.0);
  EXPECT_NEAR(15.0 * kPi / 180.0, state.style->obliquingAngle(), 1e-12);
  // The state still holds the 15 degrees from above, so the 0.0 shows that a slant past the limit
  // sets the angle to zero and does not keep the old one.
  OdMTextIterator q90(nullptr, OD_T("90;"), 0, nullptr, nullptr);
  state.style.edit().setObliquingAngle(q90.readDouble() * kPi / 180.0);
  EXPECT_EQ(0.0, state.style->obliquingAngle());
}

// The letter of a code counts in either case. Of three percent signs the first stays as text and
// the other two open the code: "%%%d" gives "%" and character 176.
TEST(OdMTextIterator, SymbolsReplaceThePercentCodes)
{
  OdString text(OD_T("%%C25 and %%%d"));
  OdMTextIterator::convertSpecialSymbols(text);
  OdString expected;
  expected += OdChar(216);
  expected += OD_T("25 and %");
  expected += OdChar(176);
  EXPECT_EQ(expected, text);
}

namespace
{
// Where the name goes depends on the fields behind it. "Arial|b1|i0|c0|p34" names a typeface and
// leaves the file name empty, while a ".ttf" suffix, a lone character set or no field at all makes
// it a file name. The bold flag and the character set are stored in either case.
TEST_F(MTextIteratorTest, FontCodesSetTypefacesOrFontFiles)
{
  MTextFontScope fonts;
  struct Case { const char* name; const char* code; bool typeface; const char* file; int charset; int codePage; bool bold; };
  const Case kCases[] = {
      {"typeface with fields", "Arial|b1|i0|c0|p34;", true, "", 0, kCpAnsi1252, true},
      {"font file by its suffix", "Arial.ttf|b1;", false, "Arial.ttf", 0, -1, true},
      {"character set alone is no typeface", "Arial|c204;", false, "Arial", 204, kCpAnsi1251, false},
      {"plain file name", "romans;", false, "romans", 0, -1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextProps state;
    // Starting at -1 shows whether the code page was touched: it changes only in the rows with a
    // "c" field, where 204 gives code page 1251.
    state.style.edit().setCodePage(-1);
    OdMTextIterator it(nullptr, OdString(c.code, kCpAscii), 0, nullptr, nullptr);
    // The return value is the character that ended the code: ";" here, or zero when the text ran
    // out first, as in the last check of this test.
    EXPECT_EQ(OdChar(';'), it.processFont(state));
    EXPECT_EQ("", rest(it));
    EXPECT_EQ(c.typeface, !state.style->typeface().isEmpty());
    EXPECT_EQ(std::string(c.file), narrow(state.style->fileName()));
    EXPECT_EQ(c.charset, state.style->ttfDescriptor().characterSet());
    EXPECT_EQ(c.bold, state.style->ttfDescriptor().isBold());
    EXPECT_EQ(c.codePage, state.style->codePage());
  }
  // Both file names after the comma; a shape font named alone keeps the big font in force.
  TextProps state;
  OdMTextIterator both(nullptr, OD_T("romans.shx,bigfont.shx;"), 0, nullptr, nullptr);
  both.processFont(state);
  EXPECT_EQ("romans.shx", narrow(state.style->fileName()));
  EXPECT_EQ("bigfont.shx", narrow(state.style->bigFontFileName()));
  // This read must follow the one before on the same state, because the big font it is expected to
  // keep was set there.
  OdMTextIterator alone(nullptr, OD_T("simplex.shx;"), 0, nullptr, nullptr);
  alone.processFont(state);
  EXPECT_EQ("simplex.shx", narrow(state.style->fileName()));
  EXPECT_EQ("bigfont.shx", narrow(state.style->bigFontFileName()));
  // Without its ";" the name runs to the end of the text.
  OdMTextIterator open(nullptr, OD_T("Arial rest"), 0, nullptr, nullptr);
  EXPECT_EQ(OdChar(0), open.processFont(state));
  EXPECT_EQ("Arial rest", narrow(state.style->fileName()));
}

// In the plain form the lengths are stored as written. A leading "x" selects the extended form,
// where lengths are multiplied by the base height: with 2.0, "i1" gives 2.0, "l2" gives 4.0 and
// "b0.5" gives 1.0. The factor in "sm1.5" is a ratio and stays 1.5.
TEST(OdMTextIterator, ParagraphPropertiesInThePlainAndTheExtendedForm)
{
  MTextParagraph plain;
  OdMTextIterator it(nullptr, OD_T("i-1,l2,t3,5;rest"), 0, nullptr, nullptr);
  it.readParagraph(plain);
  EXPECT_EQ(-1.0, plain.firstIndent);
  EXPECT_EQ(2.0, plain.leftIndent);
  // One "t" opens a list: the bare 5 after the comma is a second tab stop, not a new property.
  ASSERT_EQ(2u, plain.tabs.size());
  EXPECT_EQ(5.0, plain.tabs[1]);
  EXPECT_EQ("rest", rest(it));

  MTextParagraph extended;
  OdMTextIterator ex(nullptr, OD_T("xi1,l2,qc,sm1.5,b0.5;"), 0, nullptr, nullptr);
  // The base height has to be set before the read, since the values are scaled as they are stored.
  ex.setBaseHeight(2.0);
  ex.readParagraph(extended);
  EXPECT_EQ(1, extended.extended);
  EXPECT_EQ(2.0, extended.firstIndent);  // scaled by the base height
  EXPECT_EQ(4.0, extended.leftIndent);
  EXPECT_EQ(2, extended.alignment);
  EXPECT_EQ(3, extended.spacingKind);
  EXPECT_EQ(1.5, extended.spacingFactor);  // not scaled
  EXPECT_EQ(1.0, extended.spaceBefore);
  EXPECT_EQ(1, extended.spaceBeforeSet);
  EXPECT_EQ("", rest(ex));
}

// Only the last separator splits, so "a/b#c" puts "a/b" over "c" with the kind "#". A tilde is
// stored as "^", and the blank after it is dropped. A slash behind a backslash is ordinary text,
// which leaves "1/2" as the upper part with nothing below. Without a ";" the lower part takes the
// rest of the text, blanks included.
TEST(OdMTextIterator, StackedFractionsSplitAtTheirLastSeparator)
{
  struct Case { const char* name; const char* argument; const char* upper; const char* lower; char kind; const char* left; };
  const Case kCases[] = {
      {"slash", "1/2;x", "1", "2", '/', "x"},
      {"last separator wins", "a/b#c;", "a/b", "c", '#', ""},
      {"tilde stands for a caret", "1~ 2;", "1", "2", '^', ""},
      {"backslash protects", "1\\/2;", "1/2", "", '^', ""},
      {"no separator", "12;", "12", "", '^', ""},
      {"without its semicolon", "3/4 more", "3", "4 more", '/', ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextProps state;
    OdMTextIterator it(nullptr, OdString(c.argument, kCpAscii), 0, nullptr, nullptr);
    it.readStack(state);
    EXPECT_TRUE(state.isStacked());
    // Each part is a pointer with a length, so the string is built from both and does not count on
    // a closing zero.
    EXPECT_EQ(std::string(c.upper), narrow(OdString(state.stack->upper.text, state.stack->upper.length)));
    EXPECT_EQ(std::string(c.lower), narrow(OdString(state.stack->lower.text, state.stack->lower.length)));
    EXPECT_EQ(OdChar(c.kind), state.stack->kind);
    EXPECT_EQ(std::string(c.left), rest(it));
  }
}

// A "\p" followed at once by ";" or by another code has no body and leaves the text plain. A "\p"
// at the very end of the text counts as a paragraph code all the same, and so does "\pxi1" without
// its ";". In "\\pi2;" the first backslash protects the second, so there is no code.
TEST(OdMTextIterator, ParagraphCheckFindsTabsAndParagraphCodesWithABody)
{
  struct Case { const char* text; bool plain; };
  const Case kCases[] = {
      {"\\p;text", true}, {"plain text", true}, {"a\tb", false}, {"\\pi2;x", false},
      {"x\\p", false},    {"\\\\pi2;", true},   {"\\p\\Px", true}, {"\\pxi1", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    OdMTextIterator it(nullptr, OdString(c.text, kCpAscii), 0, nullptr, nullptr);
    it.setRaw(true);
    EXPECT_EQ(c.plain, it.isPlainParagraphText());
    // The free function must give the opposite answer for the same text.
    EXPECT_EQ(!c.plain, odMTextNeedsFlattening(OdString(c.text, kCpAscii), nullptr));
  }
}

// A code with its argument is one token, and so is each brace and each plain character: the first
// row counts "{", the font code, the height code, "a", "b", "}", "\P" and the stack, 8 in all.
// What does not form a code falls apart into characters, so "\U+12", with too few digits, gives 5
// tokens.
TEST(OdMTextIterator, TokensCoverTheContentsAndEncodeBackToThem)
{
  struct Case { const char* name; const char* text; int tokens; };
  const Case kCases[] = {
      {"codes with arguments", "{\\fArial|b1;\\H2x;ab}\\P\\S1/2;", 8},
      {"unknown code stays text", "\\K\\X", 4},
      {"unbalanced braces", "}}{a", 4},
      {"truncated code", "ab\\H1.5", 3},
      {"stack without its semicolon", "\\S1/2 more", 1},
      {"backslash at the end", "a\\", 2},
      {"escapes", "\\U+00B0%%d\\M+18140x", 4},
      {"broken escape", "\\U+12", 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const OdString text(c.text, kCpAscii);
    OdArray<MTextToken> tokens;
    odMTextTokens(text, tokens);
    EXPECT_EQ(unsigned(c.tokens), tokens.size());
    OdString joined, encoded;
    for (const MTextToken& t : tokens) {
      joined += t.source;
      encoded += odMTextEncodeToken(t);
    }
    // Two separate promises: the sources side by side leave no gap or overlap, and encoding each
    // token gives back its exact spelling, even for damaged codes.
    EXPECT_EQ(text, joined);
    EXPECT_EQ(text, encoded);
  }
}

// The limit is a point to cut at, not a maximum: 247 letters and a five-character code make a
// first chunk of 252, because half a code would read as text. Callers must allow for longer
// chunks. A text of exactly 250 gives no empty second chunk.
TEST(OdMTextIterator, ChunksKeepCodesWhole)
{
  struct Case { const char* name; int plainBefore; bool code; int plainAfter; std::vector<int> lengths; };
  const Case kCases[] = {
      {"249 characters", 249, false, 0, {249}},
      {"250 characters", 250, false, 0, {250}},
      {"251 characters", 251, false, 0, {250, 1}},
      // A five-character code straddling the 250th character stays in the first chunk.
      {"code across the limit", 247, true, 10, {252, 10}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdString text(OdChar('a'), c.plainBefore);
    if (c.code) text += OD_T("\\H2x;");
    text += OdString(OdChar('b'), c.plainAfter);
    OdArray<OdString> chunks;
    odMTextChunks(text, 250, chunks);
    ASSERT_EQ(c.lengths.size(), chunks.size());
    OdString joined;
    for (unsigned i = 0; i < chunks.size(); ++i) {
      EXPECT_EQ(c.lengths[i], chunks[i].getLength());
      joined += chunks[i];
    }
    EXPECT_EQ(text, joined);
  }
}

// A code without a character set gives 0. Only the fields in front of the ";" count, so the
// "|c134" behind it in the last row is plain text.
TEST(OdMTextIterator, FontCodeCodePageComesFromItsCharacterSet)
{
  EXPECT_EQ(kCpAnsi936, odFontCodeCodepage("\\fSimSun|b0|c134;ab}"));
  EXPECT_EQ(0, odFontCodeCodepage("\\fSimSun;ab"));
  EXPECT_EQ(0, odFontCodeCodepage("\\fSimSun|b1;|c134"));
}

TEST_F(MTextIteratorTest, NarrowContentsDecodeFontCodeRunsWithTheirOwnCodePage)
{
  TestDatabase db(true);
  const int page = db.database()->getDWGCODEPAGE();
  // If the drawing used code page 936 itself, both ways of decoding would agree and the test would
  // show nothing.
  ASSERT_NE(kCpAnsi936, page);
  // Two letters, a font code naming character set 134 with two double-byte letters, "}", two letters.
  const std::string bytes = std::string("ab{\\fSimSun|c134;") + "\xC4\xE3\xBA\xC3" + "}cd";
  std::u16string wide;
  // All bytes are widened with the drawing's code page first, which garbles the four bytes of the
  // run. The conversion has to undo that for the run alone and decode it again by its character
  // set.
  odCodePageNarrowToWide(bytes.data(), int(bytes.size()), page, wide);
  OdString contents(reinterpret_cast<const OdChar*>(wide.c_str()), int(wide.size()));
  OdString out;
  odMTextContentsToUnicode(out, contents, db.database(), db.database()->getFirstTextStyleId());
  std::u16string middle;
  odCodePageNarrowToWide("\xC4\xE3\xBA\xC3", 4, kCpAnsi936, middle);
  OdString expected(OD_T("ab{\\fSimSun|c134;"));
  expected += OdString(reinterpret_cast<const OdChar*>(middle.c_str()), int(middle.size()));
  expected += OD_T("}cd");
  EXPECT_EQ(expected, out);
  // Contents with escapes and no font code stay as they are.
  OdString escaped(OD_T("\\U+00B0x"));
  odMTextContentsToUnicode(out, escaped, db.database(), db.database()->getFirstTextStyleId());
  EXPECT_EQ(escaped, out);
}

// The narrow form for a style's font reads back through the decoding of older files: a big
// font's letters and a letter both code pages hold (kept in the drawing's code page, the
// decoding by the big font's would have read its byte as half a letter), a font code's run, a
// letter the font's code page lacks (then every letter past ASCII as its escape). The letter
// both hold is one that the drawing's form alone loses.
TEST_F(MTextIteratorTest, TheFontsNarrowFormReadsBackThroughTheOlderFilesDecoding)
{
  TestDatabase db(true);
  OdDbDatabase* database = db.database();
  const int page = database->getDWGCODEPAGE();
  const int bigPage = OdCodePageMapper::bigFontCodePageId(OD_T("gbcbig.shx"));
  ASSERT_NE(page, bigPage);
  OdDbObjectId bigStyle;
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("Big"));
    style->setFileName(OD_T("txt"));
    style->setBigFontFileName(OD_T("gbcbig.shx"));
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(database->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    bigStyle = table->add(style.get());
  }
  // Compared as character codes, which a failure shows.
  auto codes = [](const OdString& text) {
    std::string out;
    for (int i = 0; i < text.getLength(); ++i) out += std::to_string(unsigned(text[i])) + " ";
    return out;
  };
  auto wide = [](const std::string& bytes, int codePage) {
    std::u16string out;
    odCodePageNarrowToWide(bytes.data(), int(bytes.size()), codePage, out);
    return OdString(reinterpret_cast<const OdChar*>(out.c_str()), int(out.size()));
  };
  OdChar shared = 0, lacking = 0;
  // Searches for two letters: one that is double-byte in the big font's page, is also in the
  // drawing's page and gets lost when only the drawing's page is used, and one that the big font's
  // page lacks. The first match of each kind is kept.
  for (OdChar c = 0xA0; c <= 0x5FF; ++c) {
    OdUInt16 code = 0;
    const bool inBig = OdCodePageMapper::toMultiByteChar(c, OdCodePageId(bigPage), code) == eOk;
    // Worked out before the next lookup, which overwrites the code with the one from the drawing's
    // page.
    const bool doubleByte = inBig && code > 0xFF;
    if (doubleByte && OdCodePageMapper::toMultiByteChar(c, OdCodePageId(page), code) == eOk && !shared) {
      // One that the drawing's form alone loses.
      OdString text, lost;
      text += c;
      text += OD_T("x");
      odMTextContentsToUnicode(lost, odMTextToCodePageForm(text, database), database, bigStyle);
      if (lost != text) shared = c;
    }
    if (!inBig && !lacking) lacking = c;
  }
  // Without these checks a failed search would put a zero character into the texts below, and the
  // cases would no longer test what they are named for.
  ASSERT_NE(0, int(shared));
  ASSERT_NE(0, int(lacking));
  const OdString letters = wide("\xD6\xD0\xCE\xC4", bigPage);
  OdString sharedText, lackingText = letters;
  sharedText += shared;
  sharedText += OD_T("x");
  lackingText += lacking;
  const OdDbObjectId first = database->getFirstTextStyleId();
  struct Case
  {
    const char* what;
    OdString text;
    OdDbObjectId style;
  } cases[] = {
      {"big font letters", letters + OD_T("<>"), bigStyle},
      {"a letter of both code pages", sharedText, bigStyle},
      {"a font code's run", OdString(OD_T("a{\\fSimSun|c134;")) + letters + OD_T("}b"), first},
      {"a letter the font lacks", lackingText, bigStyle},
      {"plain", OdString(OD_T("25.4 x")) + shared, first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdString narrowForm;
    toCodePageText(narrowForm, c.text, database, c.style);
    OdString back;
    odMTextContentsToUnicode(back, narrowForm, database, c.style);
    // Escapes stay escapes here (the file readers turn them into their letters).
    OdString expected;
    // One escape anywhere in the narrow form means that every letter past ASCII was escaped, so
    // the expected text switches as a whole: character 0xA7 is then expected as "\U+00A7". With no
    // escape in it the text must come back unchanged.
    for (int i = 0; i < c.text.getLength(); ++i) {
      if (c.text[i] < 0x80 || narrowForm.find(OD_T("\\U+")) < 0) {
        expected += c.text[i];
        continue;
      }
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", unsigned(c.text[i]));
      expected += OD_T("\\U+");
      expected += OdString(hex, 0);
    }
    EXPECT_EQ(codes(expected), codes(back));
  }
  // Without a big font the drawing's form stands.
  OdString lackingForm;
  toCodePageText(lackingForm, lackingText, database, first);
  EXPECT_EQ(odMTextToCodePageForm(lackingText, database), lackingForm);
  // Empty contents give an empty text; a style that does not open stands for the drawing's
  // first one.
  OdString emptyForm(OD_T("x"));
  toCodePageText(emptyForm, OdString(), database, bigStyle);
  EXPECT_TRUE(emptyForm.isEmpty());
  {
    // This must stay behind the check above, which needs the first style without a big font. The
    // inner block lets go of the style opened for writing before the conversions below use it.
    OdDbTextStyleTableRecordPtr firstStyle = OdDbTextStyleTableRecord::castFrom(first.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(firstStyle.isNull());
    firstStyle->setBigFontFileName(OD_T("gbcbig.shx"));
  }
  OdString viaBig, viaNone;
  toCodePageText(viaBig, letters, database, bigStyle);
  toCodePageText(viaNone, letters, database, OdDbObjectId());
  // Shows that the big font really changed the letters; otherwise the next check could pass with
  // two untouched texts.
  EXPECT_NE(codes(letters), codes(viaBig));
  EXPECT_EQ(codes(viaBig), codes(viaNone));
}

TEST_F(MTextIteratorTest, EveryCutOfDamagedContentsReadsWithoutRunningPastItsEnd)
{
  MTextFontScope fonts;
  // Unbalanced braces, an unknown code, a stack without its ";", a font code without one.
  const OdString text(OD_T("}{\\K{\\H2x;\\S1/2\\fArial|b1|c134\\pxi1,t2,qc\\U+00B\\M+1\\~%%"));
  // Both loops include their upper bound, so the empty text and a start right at the end are read
  // as well.
  for (int n = 0; n <= text.getLength(); ++n) {
    SCOPED_TRACE(n);
    const OdString cut = text.left(n);
    OdArray<MTextToken> tokens;
    odMTextTokens(cut, tokens);
    OdString joined;
    for (const MTextToken& t : tokens) joined += t.source;
    EXPECT_EQ(cut, joined);
    // Each reader started at every position of the cut text stops at its end.
    for (int from = 0; from <= n; ++from) {
      const OdString rest = cut.mid(from);
      TextProps state;
      MTextParagraph paragraph;
      OdMTextIterator font(nullptr, rest, 0, nullptr, nullptr);
      font.processFont(state);
      OdMTextIterator stack(nullptr, rest, 0, nullptr, nullptr);
      stack.readStack(state);
      OdMTextIterator para(nullptr, rest, 0, nullptr, nullptr);
      para.readParagraph(paragraph);
      OdMTextIterator check(nullptr, rest, 0, nullptr, nullptr);
      check.isPlainParagraphText();
      for (OdMTextIterator* it : {&font, &stack, &para, &check}) {
        // These checks compare addresses, so they mean something only while the iterators read the
        // buffer of this very string. A cursor may stand on the closing zero but not behind it.
        EXPECT_GE(it->cursor(), rest.c_str());
        EXPECT_LE(it->cursor(), rest.c_str() + rest.getLength());
      }
    }
  }
}

}  // namespace
