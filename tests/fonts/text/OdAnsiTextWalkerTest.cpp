/*
 * Checks how a byte-text walker turns code-page bytes and backslash escapes into 16-bit codes, and
 * how it cuts long text into pieces. Each walker gets its text and code page through init before
 * it is read, and a second init starts it on another text.
 */
#include <gtest/gtest.h>

#include <string>

#include "fonts/text/OdAnsiTextWalker.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"

TEST(OdAnsiTextWalker, DoubleBytePairsAndSignedBytes)
{
  OdAnsiString text("\x82\xA0");
  OdAnsiTextWalker japanese;
  japanese.init(text, kCpAnsi932);
  EXPECT_EQ(japanese.next(), 0x82A0);
  EXPECT_EQ(japanese.next(), 0);

  OdAnsiTextWalker western;
  western.init(text, kCpAnsi1252);
  // With no double-byte pairing each byte comes alone, widened with its sign: 0x82 is -126, hence
  // 0xFF82.
  EXPECT_EQ(western.next(), 0xFF82);
  EXPECT_EQ(western.next(), 0xFFA0);
  EXPECT_EQ(western.next(), 0);

  OdAnsiString escapes("\\U+00e9\\M+182A0\\M+08140");
  OdAnsiTextWalker w;
  w.init(escapes, kCpAnsi1252);
  EXPECT_EQ(w.next(), 0x00E9);
  EXPECT_EQ(w.next(), 0x82A0);
  EXPECT_EQ(w.next(), '\\');  // digit 0 is no multibyte escape for the walker
}

TEST(OdAnsiTextWalker, ChunksLeaveTheLimitingCharacterForTheNext)
{
  std::string s(250, 'x');
  OdAnsiString text(s.c_str());
  OdAnsiTextWalker w;
  w.init(text, kCpAnsi1252);
  OdAnsiString chunk;
  // The limit is exclusive: 250 characters give 249, then 1. Code 3 means more follows, 1 the last
  // piece, 0 nothing left.
  EXPECT_EQ(w.takeChunk(250, chunk), 3);
  EXPECT_EQ(chunk.getLength(), 249);
  EXPECT_EQ(w.takeChunk(250, chunk), 1);
  EXPECT_EQ(chunk.getLength(), 1);
  EXPECT_EQ(w.takeChunk(250, chunk), 0);

  // A double-byte pair is never cut.
  std::string j = std::string(248, 'x') + "\x82\xA0" + "yy";
  OdAnsiString jt(j.c_str());
  w.init(jt, kCpAnsi932);
  EXPECT_EQ(w.takeChunk(250, chunk), 3);
  // The pair would reach 250, so both bytes move on.
  EXPECT_EQ(chunk.getLength(), 248);
  EXPECT_EQ(w.takeChunk(250, chunk), 1);
  EXPECT_EQ(chunk.getLength(), 4);
}

TEST(OdAnsiTextWalker, PlainAnsiText)
{
  EXPECT_TRUE(OdAnsiTextWalker::isPlainAnsiText(OdAnsiString("abc"), kCpAnsi1252));
  EXPECT_FALSE(OdAnsiTextWalker::isPlainAnsiText(OdAnsiString("a\\b"), kCpAnsi1252));
  EXPECT_FALSE(OdAnsiTextWalker::isPlainAnsiText(OdAnsiString("abc"), kCpAnsi932));
}
