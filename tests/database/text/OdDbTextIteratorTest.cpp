// The database's character iterator: decoding, raw reading, the character state, the position,
// the fonts taken from the style, and the factory of the database's protocol extension.
#include <gtest/gtest.h>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/text/OdDbTextIterator.h"
#include "database/text/OdFontSymbols.h"
#include "database/text/OdTextIterator.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/BoxFont.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// The tests that create font objects or a database run in this fixture; the decoding tests above
// it use plain TEST.
class DbTextIterator : public DbModuleTest
{
};

// Collects what nextChar() returns up to the terminating 0. The limit of 64 calls makes an
// iterator that never returns 0 fail the comparison instead of hanging the test run.
std::u16string walk(OdBaseTextIterator& it)
{
  std::u16string out;
  for (int guard = 0; guard < 64; ++guard) {
    const OdUInt16 c = it.nextChar();
    if (c == 0) break;
    out += char16_t(c);
  }
  return out;
}

}  // namespace

TEST(OdDbTextIterator, DecodesOrKeepsTheControlCodes)
{
  struct Case
  {
    const char16_t* text;
    int length;
    bool raw;
    std::u16string expected;
  };
  // A length of -1 reads to the terminating zero, while the length 3 stops "abcdef" after "abc".
  // The first two rows hold the same text: decoded, the three percent signs become one; raw, they
  // come through one by one.
  const Case cases[] = {
      {u"a%%%b", -1, false, u"a%b"},
      {u"a%%%b", -1, true, u"a%%%b"},
      {u"x\\U+00E9y", -1, false, u"x\u00e9y"},
      {u"abcdef", 3, false, u"abc"},
      {u"", -1, false, u""},
  };
  OdGiTextStyle style;
  for (const Case& c : cases) {
    const OdString text(reinterpret_cast<const OdChar*>(c.text));
    OdDbTextIteratorPtr it = odDbNewTextIterator(text.c_str(), c.length, c.raw, kCpAnsi1252, style);
    ASSERT_FALSE(it.isNull());
    // The smart pointer holds the only reference to the new iterator. A second one left by the
    // factory would keep the iterator alive for good.
    EXPECT_EQ(1, it->numRefs());
    // The index printed on failure is the distance of c from the start of the array, so c has to
    // stay a reference and not become a copy.
    EXPECT_TRUE(c.expected == walk(*it)) << "case " << (&c - cases);
  }
}

TEST(OdDbTextIterator, StateAndPositionFollowTheCharacters)
{
  const OdString text(OD_T("a%%ub"));
  OdGiTextStyle style;
  OdDbTextIteratorPtr it = odDbNewTextIterator(text.c_str(), -1, false, kCpAnsi1252, style);
  // The position points into the caller's own buffer, so the string has to outlive the iterator.
  EXPECT_EQ(text.c_str(), it->position());
  EXPECT_EQ('a', it->nextChar());
  EXPECT_FALSE(it->characterState()->underline);
  EXPECT_FALSE(it->characterState()->lastChar);
  EXPECT_EQ(text.c_str() + 1, it->position());
  // One call goes over the whole code as well as the letter: from offset 1 it passes the three
  // characters of "%%u" and the "b", which leaves the position at 5.
  EXPECT_EQ('b', it->nextChar());
  EXPECT_TRUE(it->characterState()->underline);
  EXPECT_TRUE(it->characterState()->lastChar);
  EXPECT_EQ(text.c_str() + 5, it->position());
  EXPECT_EQ(0, it->nextChar());
}

namespace
{
TEST_F(DbTextIterator, SymbolsComeFromTheStylesFont)
{
  const OdString text(OD_T("%%d"));
  OdGiTextStyle bare;
  // Without a font in the style the degree sign gets the code 256; with the TrueType font below,
  // the same text gives the character code 176.
  EXPECT_EQ(256, odDbNewTextIterator(text.c_str(), -1, false, kCpAnsi1252, bare)->nextChar());
  OdSmartPtr<OdRxObjectImpl<BoxFont>> font = OdRxObjectImpl<BoxFont>::createObject();
  font->setFlags(OdFont::kTrueType);
  OdGiTextStyle withFont;
  withFont.setFont(font.get());
  EXPECT_EQ(176, odDbNewTextIterator(text.c_str(), -1, false, kCpAnsi1252, withFont)->nextChar());
}

// The symbol code of each special character per font flags: the first flag of the order
// 0x80, 0x40, 0x10, 0x4, 0x22, 0x20, 0x2, 0x200 that the character tests decides; other
// characters pass unchanged.
TEST_F(DbTextIterator, SpecialCharactersTakeTheCodeOfTheFontsFirstFlag)
{
  struct Case
  {
    const char* name;
    OdUInt32 flags;
    OdUInt16 degree, plusMinus, diameter;
  };
  // A flag may decide only some of the characters. The 0x80 row changes plus-minus to 177 and
  // leaves the other two at the codes of the row without flags. The value 0x44 holds both 0x40 and
  // 0x4 and gives 126, 96, 110, not the codes of the 0x4 row.
  const Case kCases[] = {
      {"no font flags", 0, 256, 257, 258},
      {"0x80", 0x80, 256, 177, 258},
      {"0x40 before 0x4", 0x44, 126, 96, 110},
      {"0x10", 0x10, 248, 241, 237},
      {"0x4", 0x4, 127, 128, 129},
      {"0x22: 0x20 decides the diameter", 0x22, 176, 177, 216},
      {"0x2", 0x2, 176, 177, 8709},
      {"0x200", 0x200, 94, 200, 201},
  };
  OdSmartPtr<OdRxObjectImpl<BoxFont>> font = OdRxObjectImpl<BoxFont>::createObject();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    font->setFlags(c.flags);
    // The row without flags passes no font at all, so it covers the null pointer.
    const OdFont* given = c.flags ? font.get() : nullptr;
    const OdUInt16 characters[] = {176, 177, 216, 8709};
    // Both 216 and 8709 count as the diameter sign, so the diameter code stands here twice.
    const OdUInt16 codes[] = {c.degree, c.plusMinus, c.diameter, c.diameter};
    for (int i = 0; i < 4; ++i) {
      // The flag starts as the opposite of what is expected, so a call that doesn't write it
      // fails. It has to be true even where the code equals the character, such as 176 under 0x22.
      bool substituted = false;
      EXPECT_EQ(codes[i], odSpecialCharCode(characters[i], given, substituted));
      EXPECT_TRUE(substituted);
    }
    bool substituted = true;
    EXPECT_EQ(u'A', odSpecialCharCode(u'A', given, substituted));
    EXPECT_FALSE(substituted);
  }
}

TEST_F(DbTextIterator, TheDatabaseExtensionMakesOne)
{
  TestDatabase db(true);
  OdDbBaseDatabasePEPtr pe = OdDbBaseDatabasePE::castFrom(db.database());
  ASSERT_FALSE(pe.isNull());
  // The percent code ends the string here, so the iterator has to decode it without any character
  // after it.
  const OdString text(OD_T("q%%%"));
  OdGiTextStyle style;
  OdDbTextIteratorPtr it = pe->newTextIterator(text.c_str(), -1, false, kCpAnsi1252, style);
  ASSERT_FALSE(it.isNull());
  EXPECT_TRUE(walk(*it) == u"q%");
}

}  // namespace
