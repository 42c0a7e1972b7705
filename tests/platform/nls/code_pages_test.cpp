// Tests of the Windows code page conversions.
#include "platform/nls/code_pages.h"

#include <gtest/gtest.h>

using namespace platform;

// The tests convert single characters from bytes to UTF-16 and back through numbered code pages.
// Page numbers such as 0, 1 and 3 are resolved through settings first, and the ANSI setting is
// shared state that outlives a test: the one test that changes it expects 1252 at the start and
// puts 1252 back. The other tests name real pages, so they do not depend on that setting.
TEST(CodePages, EveryCodePageOfTheKitConverts)
{
  const int pages[] = {20127, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 437, 850, 852,
                       855,   857,   860,   861,   863,   864,   865,   866,   869,   874,   1250, 1251, 1252,
                       1253,  1254,  1255,  1256,  1257,  1258,  10000, 932,   936,   949,   950,  1361};
  for (int cp : pages) {
    SCOPED_TRACE(cp);
    EXPECT_TRUE(nlsIsValidCodePage(cp));
    // Every character a code page gives for a byte converts back to that byte.
    for (int b = 0x20; b < 0x100; ++b) {
      std::uint8_t byte = std::uint8_t(b);
      char16_t w;
      // Lead bytes and bytes without a character in this page have no single-byte round trip to
      // check, so they are passed over rather than failed.
      if (nlsIsLeadByte(cp, byte) || !nlsBytesToWide(cp, &byte, 1, &w)) continue;
      std::uint8_t back[2];
      // It starts as true so that the check below proves the call cleared it.
      bool usedDefault = true;
      ASSERT_EQ(1, nlsWideToBytes(cp, w, back, &usedDefault)) << b;
      EXPECT_FALSE(usedDefault);
      EXPECT_EQ(byte, back[0]);
    }
  }
  EXPECT_FALSE(nlsIsValidCodePage(12345));
}

TEST(CodePages, SymbolicCodePagesFollowTheSettings)
{
  EXPECT_EQ(1252, nlsResolveCodePage(0));
  EXPECT_EQ(1252, nlsResolveCodePage(3));
  EXPECT_EQ(437, nlsResolveCodePage(1));
  EXPECT_FALSE(nlsSetAnsiCodePage(12345));
  EXPECT_TRUE(nlsSetAnsiCodePage(1251));
  std::uint8_t bytes[2];
  bool usedDefault = false;
  // U+0416 is 0xC6 in page 1251 and has no place in 1252, so the same call on page 0 gives 0xC6
  // now and the default '?' after the setting changes.
  EXPECT_EQ(1, nlsWideToBytes(0, u'\u0416', bytes, &usedDefault));  // Cyrillic Zhe
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(0xC6, bytes[0]);
  EXPECT_TRUE(nlsSetAnsiCodePage(1252));
  EXPECT_EQ(1, nlsWideToBytes(0, u'\u0416', bytes, &usedDefault));
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ('?', bytes[0]);
}

TEST(CodePages, DoubleByteCodePages)
{
  struct Case { int cp; std::uint8_t lead, trail; char16_t w; };
  const Case cases[] = {
    {932, 0x82, 0xA0, u'\u3042'},   // Hiragana a
    {936, 0xD6, 0xD0, u'\u4E2D'},   // zhong
    {949, 0xB0, 0xA1, u'\uAC00'},   // Hangul ga
    {950, 0xA4, 0xA4, u'\u4E2D'},
    {1361, 0x88, 0x61, u'\uAC00'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp);
    EXPECT_TRUE(nlsIsLeadByte(c.cp, c.lead));
    EXPECT_FALSE(nlsIsLeadByte(c.cp, 'A'));
    std::uint8_t pair[2] = {c.lead, c.trail};
    char16_t w = 0;
    ASSERT_TRUE(nlsBytesToWide(c.cp, pair, 2, &w));
    EXPECT_EQ(c.w, w);
    std::uint8_t back[2];
    bool usedDefault = true;
    ASSERT_EQ(2, nlsWideToBytes(c.cp, c.w, back, &usedDefault));
    EXPECT_EQ(c.lead, back[0]);
    EXPECT_EQ(c.trail, back[1]);
    // A lead byte alone is no character.
    EXPECT_FALSE(nlsBytesToWide(c.cp, pair, 1, &w));
  }
  // In page 932 this byte is above 0x7F and still a whole character, a half-width katakana, not a
  // lead byte.
  std::uint8_t katakana = 0xB1;
  char16_t w = 0;
  EXPECT_TRUE(nlsBytesToWide(932, &katakana, 1, &w));
  EXPECT_EQ(u'\uFF71', w);
  EXPECT_FALSE(nlsBytesToWide(932, nullptr, 1, &w));
  // The count has to be refused before the bytes are read, because only one byte stands behind the
  // pointer.
  EXPECT_FALSE(nlsBytesToWide(932, &katakana, 3, &w));
}

TEST(CodePages, AlternatingCodePagesKeepTheirOwnTables)
{
  // One byte read through code pages asked for in turn: each answer is its own page's.
  struct Case { int cp; char16_t w; };
  // Page 1251 returns after two others, so a table left over from the page before would show. 1252
  // and 28591 share an answer because they agree at 0xC6.
  const Case cases[] = {{1251, u'\u0416'}, {1252, u'\u00C6'}, {1253, u'\u0396'}, {1251, u'\u0416'}, {28591, u'\u00C6'}};
  const std::uint8_t byte = 0xC6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp);
    char16_t w = 0;
    ASSERT_TRUE(nlsBytesToWide(c.cp, &byte, 1, &w));
    EXPECT_EQ(c.w, w);
  }
  // Asking for an unknown page must not spoil the answer for a known one that follows.
  EXPECT_FALSE(nlsIsValidCodePage(12345));
  EXPECT_TRUE(nlsIsValidCodePage(1252));
}
