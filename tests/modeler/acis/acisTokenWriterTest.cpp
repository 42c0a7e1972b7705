// The token writer's SAT and SAB forms: reals in integer or general form, string length tags,
// keywords split at "-", logicals before version 200, interval bounds, text blocks.
#include <gtest/gtest.h>
#include <clocale>
#include <string>
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "tests/modeler/acis/acisTestText.h"

namespace {

using ACIS::TokenWriter;

TEST(AcisTokenWriter, SatRealsInIntegerOrGeneralForm)
{
  // The sign of zero is lost, -4e9 goes out as an integer although it exceeds 32 bits, and 0.1
  // takes 17 significant digits so that it reads back as the same double.
  const struct { double value; const char* text; } cases[] = {
      {3.0, "3 "}, {9999999.0, "9999999 "}, {2.5, "2.5 "}, {-0.0, "0 "}, {0.1, "0.10000000000000001 "}, {1e20, "1e+20 "}, {-4e9, "-4000000000 "}};
  for (const auto& c : cases) {
    std::string out;
    TokenWriter(out, false, 700, 1e-7).writeDouble(c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

// SAT reals are read and written with a decimal point whatever the process's numeric locale;
// a leading "+" reads, a value beyond the range of a double is no number.
TEST(AcisTokenWriter, SatRealsKeepTheirPointInEveryNumericLocale)
{
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\npoint $-1 -1 $-1 0.5 +2.25 -1.5e-3 #\r\n");
  // Covers both directions: a direct write, then a read and a write through File. A failed ASSERT
  // leaves only this lambda, so the locale is still restored after the second call.
  const auto check = [&]() {
    std::string out;
    TokenWriter(out, false, 700, 1e-7).writeDouble(2.5);
    EXPECT_EQ(out, "2.5 ");
    ACIS::File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    ASSERT_TRUE(file.write(out, 400)) << file.lastError();
    EXPECT_NE(out.find("point $-1 0.5 2.25 -0.0015 #"), std::string::npos) << out;
  };
  check();
  std::string beyond = text;
  beyond.replace(beyond.find("-1.5e-3"), 7, "1e999");
  ACIS::File refused;
  EXPECT_FALSE(refused.read(beyond.data(), beyond.size()));
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // refers to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
      comma = name;
      break;
    }
  // The loop may have switched to a locale whose point is no comma, so the skip path restores the
  // saved one too.
  if (!comma) {
    std::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  check();
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(AcisTokenWriter, SabStringLengthTagsByLength)
{
  // The head is the tag byte plus the length field: 1 length byte up to 255, 2 up to 65535, 4
  // beyond.
  const struct { std::size_t length; char tag; std::size_t head; } cases[] = {{255, 7, 2}, {256, 8, 3}, {65535, 8, 3}, {65536, 9, 5}};
  for (const auto& c : cases) {
    std::string out;
    TokenWriter(out, true, 700, 1e-7).writeString(std::string(c.length, 'x'));
    EXPECT_EQ(out[0], c.tag) << c.length;
    EXPECT_EQ(out.size(), c.head + c.length);
  }
}

TEST(AcisTokenWriter, SabKeywordsAreSplitAtTheirDashes)
{
  // Tag 0x0e marks a piece with more to follow and 0x0d the last one, so "abc-" ends in an empty
  // piece of length 0. Sizes are explicit because that zero byte would end a C string; literals
  // are split where a hex escape would swallow the next letter.
  const struct { const char* keyword; std::string bytes; } cases[] = {
      {"plane-surface", std::string("\x0e\x05plane\x0d\x07surface", 16)},
      {"body", std::string("\x0d\x04" "body", 6)},
      {"abc-", std::string("\x0e\x03" "abc\x0d\x00", 7)},
  };
  for (const auto& c : cases) {
    std::string out;
    TokenWriter(out, true, 700, 1e-7).writeKeyword(c.keyword);
    EXPECT_EQ(out, c.bytes) << c.keyword;
  }
}

TEST(AcisTokenWriter, LogicalsStringsAndBoundsFollowTheVersion)
{
  std::string out;
  TokenWriter old(out, false, 199, 1e-7);
  old.writeLogical(true, "reversed", "forward");
  old.writeString("ab c");
  EXPECT_EQ(out, "1 4 ab c ");
  out.clear();
  TokenWriter later(out, false, 700, 1e-7);
  later.writeLogical(false, "reversed", "forward");
  later.writeString("ab c");
  // An infinite bound is "I" alone, its value left out.
  later.writeBound(false, 0);
  later.writeBound(true, 1.5);
  EXPECT_EQ(out, "forward @4 ab c I F 1.5 ");
  out.clear();
  TokenWriter early(out, false, 105, 1e-7);
  // At version 105 a finite bound has no "F" ahead of it.
  early.writeBound(true, 2);
  EXPECT_EQ(out, "2 ");
}

TEST(AcisTokenWriter, SabTextBlockGoesOutAsOneLiteral)
{
  std::string out;
  TokenWriter w(out, true, 700, 1e-7);
  w.writeLong(5);
  // Until the terminator, values go out in their SAT text even though the writer is binary. The
  // literal is tag 0x12, a 4-byte length and the text: "1.5 rotate " gives 11, known only once the
  // block ends.
  w.beginTextBlock();
  w.writeDouble(1.5);
  w.writeLogical(true, "rotate", "no_rotate");
  w.writeTerminator();
  EXPECT_EQ(out, std::string("\x04\x05\x00\x00\x00\x12\x0b\x00\x00\x00" "1.5 rotate \x11", 22));
}

}  // namespace
