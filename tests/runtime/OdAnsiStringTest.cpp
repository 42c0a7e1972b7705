// Tests of OdAnsiString: sharing, the code page and the byte operations.
#include <gtest/gtest.h>
#include "runtime/OdAnsiString.h"

namespace
{
// Appending grows the record geometrically: 100,000 appends of one byte copy the text a few
// dozen times, not once per append.
TEST(OdAnsiString, AppendingGrowsTheRecordGeometrically)
{
  OdAnsiString s("x");
  OdAnsiString shared = s;
  int moves = 0;
  const char* last = s.c_str();
  for (int i = 0; i < 100000; ++i) {
    s += char('a' + i % 26);
    if (s.c_str() != last) ++moves;
    last = s.c_str();
  }
  EXPECT_EQ(100001, s.getLength());
  EXPECT_EQ(char('a' + 99999 % 26), s.c_str()[100000]);
  EXPECT_EQ(0, s.c_str()[100001]);
  EXPECT_LT(moves, 64);
  EXPECT_EQ(OdAnsiString("x"), shared);
}

TEST(OdAnsiString, CopiesShareAndWritesDetach)
{
  OdAnsiString a("text");
  OdAnsiString b = a;
  EXPECT_EQ(a.c_str(), b.c_str());
  b.setAt(0, 'n');
  EXPECT_STREQ("text", a.c_str());
  EXPECT_STREQ("next", b.c_str());
  char* locked = a.lockBuffer();
  OdAnsiString c = a;
  EXPECT_NE(locked, c.c_str());
  a.unlockBuffer();
}

TEST(OdAnsiString, CodePageTravelsWithTheText)
{
  OdAnsiString s;
  s.setCodepage(30);  // an empty string gets a private record to carry it
  EXPECT_EQ(30, s.codepage());
  EXPECT_TRUE(s.isEmpty());
  s += "abc";
  EXPECT_EQ(30, s.codepage());  // appending in place keeps it
  EXPECT_EQ(0, (s + "d").codepage());
  OdAnsiString t = s;
  t.getBufferSetLength(2);
  EXPECT_EQ(0, t.codepage());
  EXPECT_STREQ("ab", t.c_str());
  EXPECT_EQ(30, s.codepage());
}

TEST(OdAnsiString, TextOperations)
{
  OdAnsiString s("  Hello World  ");
  s.trimLeft().trimRight();
  EXPECT_STREQ("Hello World", s.c_str());
  EXPECT_EQ(6, s.find("World"));
  EXPECT_EQ(-1, s.find('z'));
  EXPECT_EQ(0, s.compareNoCase("hello world"));
  EXPECT_EQ(1, s.compare("Hello"));
  EXPECT_STREQ("HELLO WORLD", OdAnsiString(s).makeUpper().c_str());
  EXPECT_EQ(3, s.replace('l', 'L'));
  EXPECT_EQ(1, s.replace("LL", "l"));
  EXPECT_STREQ("Helo WorLd", s.c_str());
  EXPECT_EQ(11, s.insert(4, 'x'));
  EXPECT_EQ(8, s.deleteChars(0, 3));
  EXPECT_STREQ("ox WorLd", s.c_str());
  EXPECT_STREQ("Ld", s.right(2).c_str());
  EXPECT_STREQ("ox", s.spanExcluding(" ").c_str());
  OdAnsiString copy = s;
  copy += copy;
  EXPECT_STREQ("ox WorLdox WorLd", copy.c_str());
}
}  // namespace
