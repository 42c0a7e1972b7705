// OdDbAsciiDxfFilerImpl: line formats written, groups read, escapes and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"
#include "platform/text/double_digits.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"

static const double kPi = 3.14159265358979323846;

TEST(OdDbAsciiDxfFiler, IntegerAndHandleLines)
{
  TestFiling f = makeAsciiFiling();
  f.filer->writeInt16(70, 5);
  f.filer->writeInt32(90, -1);
  f.filer->writeInt32(1071, 7);
  f.filer->writeBool(290, true);
  f.filer->writeInt64(160, 12);
  f.filer->writeHandle(5, 0x2AF);
  f.filer->writeObjectId(330, OdDbObjectId());
  EXPECT_EQ(" 70\r\n     5\r\n 90\r\n       -1\r\n1071\r\n        7\r\n290\r\n     1\r\n"
            "160\r\n                12\r\n  5\r\n2AF\r\n330\r\n0\r\n",
            f.bytes());
}

TEST(OdDbAsciiDxfFiler, DoubleText)
{
  struct Row { const char* name; double value; int places; const char* text; };
  const Row rows[] = {
    {"short", 1.5, -1, "1.5"},
    {"whole keeps one place", 2.0, -1, "2.0"},
    {"below threshold", 1e-20, -1, "0.0"},
    {"sixteen significant digits", 123456789.123456789, -1, "123456789.1234568"},
    {"exponent form", 1.5e20, -1, "1.500000000000000E+20"},
    {"large exponent shows 99", 1e200, -1, "1.000000000000000E+99"},
    {"no places", 2.4, 0, "2"},
    {"below threshold of no places", 0.4, 0, "0.0"},
    {"negative", -0.125, 6, "-0.125"},
  };
  TestFiling f = makeAsciiFiling();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.text, asAscii(f)->doubleText(r.value, r.places));
  }
  EXPECT_EQ("1.0", OdDbAsciiDxfFilerImpl::doubleText16(1.0));
  EXPECT_EQ("0.125", OdDbAsciiDxfFilerImpl::doubleText16(0.125));
  EXPECT_EQ("0.0", OdDbAsciiDxfFilerImpl::doubleText16(-0.0));
  EXPECT_EQ("1.000000000000000E+20", OdDbAsciiDxfFilerImpl::doubleText16(1e20));
  EXPECT_EQ("2.500000000000000E-5", OdDbAsciiDxfFilerImpl::doubleText16(2.5e-5));
}

// The number text of the general conversion: the places limited to sixteen significant
// digits, the fixed text of the shortest digits or of the exact rounding, trailing zeros
// dropped but one place kept (values from the threshold up and below 1e16).
static std::string generalDoubleText(double x, int n)
{
  const double a = std::fabs(x);
  if (a >= 1.0) {
    int e = 1;
    for (double ten = 10.0; e < 16 && a >= ten; ten *= 10.0) ++e;
    if (e + n > 16) n = 16 - e;
    if (n < 0) n = 0;
  }
  char text[400];
  size_t end = platform::fixedShortestText(x, n, text);
  if (n > 0) {
    const size_t firstPlace = std::string(text, end).find('.') + 1;
    while (end > firstPlace + 1 && text[end - 1] == '0') --end;
  }
  return std::string(text, end);
}

// The number text found by integer arithmetic is the general conversion's at every place
// count: random doubles of every size below 1e16, short decimals, values halfway between
// two texts at their places, and values on either side of the halfway points.
TEST(OdDbAsciiDxfFiler, DoubleTextAgreesWithTheGeneralConversion)
{
  TestFiling f = makeAsciiFiling();
  std::mt19937_64 random(121);
  std::vector<double> values = {0.125, 2.5, 0.5, 1.5, 1.0000005, 123.4565, 0.3, 0.1 + 0.2, 1e15 + 0.5,
                                4503599627370495.5, 4503599627370496.0, 9007199254740993.0, 1e-10,
                                12345.678901234567, 0.45, 0.4503599627370496, 99.99999999999999};
  // Quarters of odd numbers near 2.4e15 lie halfway at one place, their scaled value above 2^52.
  for (double odd = 2400000000000001.0; odd < 2400000000000100.0; odd += 2.0) values.push_back(odd / 4.0);
  for (int i = 0; i < 20000; ++i) {
    const int exponent = int(random() % 60) - 30;  // 2^-30 to 2^53
    double value = std::ldexp(1.0 + double(random() >> 12) / 4503599627370496.0, exponent);
    if (i % 3 == 1) value = double(random() % 10000000) / std::pow(10.0, double(random() % 8));
    if (i % 2) value = -value;
    values.push_back(value);
    values.push_back(std::nextafter(value, 0.0));
  }
  for (int places = 0; places <= 16; ++places) {
    const double threshold = places == 16 ? 5e-17 : 0.5 * std::pow(10.0, -places);
    for (int digits = 1; digits <= 4; ++digits)  // halfway at this many places and beside it
      for (double ways : {0.0, 1.0, -1.0}) {
        const double halfway = (std::round(37.0 * std::pow(10.0, digits)) + 0.5) / std::pow(10.0, places);
        values.push_back(ways == 0 ? halfway : std::nextafter(halfway, ways * 1e300));
      }
    // Scaled values from 2^51 up hold halves only: whether the value is above or below the
    // halfway point shows in the product's rounding error alone.
    for (double steps = 0; steps < 40; ++steps) {
      const double halfway = (2251799813685248.0 + 2.0 * steps * 7919.0 + 0.5) / std::pow(10.0, places);
      values.push_back(halfway);
      values.push_back(std::nextafter(halfway, 0.0));
      values.push_back(std::nextafter(halfway, 1e300));
    }
    for (double value : values) {
      if (std::fabs(value) < threshold * 1.01 || std::fabs(value) >= 1e16) continue;
      const std::string expected = generalDoubleText(value, places);
      const std::string got = asAscii(f)->doubleText(value, places);
      if (expected != got) {
        ADD_FAILURE() << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << ") at "
                      << places << " places: " << got << " instead of " << expected;
        return;
      }
    }
  }
}

TEST(OdDbAsciiDxfFiler, AnglesInDegrees)
{
  TestFiling f = makeAsciiFiling();
  f.filer->writeAngle(50, kPi / 2);
  f.filer->writeDouble(51, kPi);
  EXPECT_EQ(" 50\r\n90.0\r\n 51\r\n180.0\r\n", f.bytes());
  f.rewind();
  EXPECT_EQ(50, f.filer->nextCode());
  EXPECT_NEAR(kPi / 2, f.filer->readAngle(), 1e-15);
  EXPECT_EQ(51, f.filer->nextCode());
  EXPECT_NEAR(kPi, f.filer->readDouble(), 1e-15);
}

TEST(OdDbAsciiDxfFiler, CodesAndPlainTextWritten)
{
  struct Row { int code; const OdChar* value; const char* bytes; };
  const Row rows[] = {
    {0, u"LINE", "  0\r\nLINE\r\n"},          {9, u"", "  9\r\n\r\n"},
    {10, u"a b", " 10\r\na b\r\n"},           {99, u"~", " 99\r\n~\r\n"},
    {100, u"AcDbEntity", "100\r\nAcDbEntity\r\n"}, {999, u"x", "999\r\nx\r\n"},
    {1000, u"y", "1000\r\ny\r\n"},             {-1, u"z", " -1\r\nz\r\n"},
    {1, u"last^", "  1\r\nlast^ \r\n"},       // the escape found after a plain run
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bytes);
    TestFiling f = makeAsciiFiling();
    f.filer->writeString(r.code, OdString(r.value));
    EXPECT_EQ(r.bytes, f.bytes());
  }
  TestFiling f = makeAsciiFiling();
  const std::u16string longText(300, u'w');  // past the narrow copy's room
  f.filer->writeString(1, OdString(longText.c_str()));
  EXPECT_EQ("  1\r\n" + std::string(300, 'w') + "\r\n", f.bytes());
}

// Text of every length up to 24 (the plain copy takes eight characters a step and the last
// eight again) with a character to escape at each place, or none, written straight into the
// output block and through the stream: each escape is found wherever it lies.
TEST(OdDbAsciiDxfFiler, PlainTextOfEveryLengthWithAnEscapeAtEachPlace)
{
  struct Special { char16_t unit; const char* text; };
  const Special specials[] = {{u'^', "^ "}, {u'\t', "^I"}, {u'\x1F', "^_"}, {u'\x7F', "\x7F"}};
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz";
  for (const bool buffered : {false, true})
    for (int length = 0; length <= 24; ++length)
      for (const Special& special : specials)
        for (int at = -1; at < length; ++at) {
          std::u16string text = letters.substr(0, size_t(length));
          std::string expected(text.begin(), text.end());
          if (at >= 0) {
            text[size_t(at)] = special.unit;
            expected.replace(size_t(at), 1, special.text);
          }
          SCOPED_TRACE(testing::Message() << "length " << length << ", escape " << expected << " at " << at
                                          << (buffered ? ", buffered" : ""));
          TestFiling f = makeAsciiFiling();
          if (buffered) asAscii(f)->setBufferedOutput(true);
          f.filer->writeString(1, OdString(text.c_str(), int(text.size())));
          if (buffered) asAscii(f)->setBufferedOutput(false);
          ASSERT_EQ("  1\r\n" + expected + "\r\n", f.bytes());
        }
}

TEST(OdDbAsciiDxfFiler, GroupCodeLines)
{
  struct Row { const char* line; int code; OdResult error; };
  const Row rows[] = {
    {"  10", 10, eOk}, {"10abc", 10, eOk}, {"40000", 0, eOk}, {"39999", 39999, eOk},
    {"-1", 0, eInvalidGroupCode}, {"123456", 0, eInvalidGroupCode}, {"", 0, eInvalidGroupCode},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    TestFiling f = asciiReading(std::string(r.line) + "\r\nvalue\r\n");
    OdResult got = eOk;
    int code = -99;
    try {
      code = f.filer->nextCode();
    } catch (const OdError& e) {
      got = e.code();
    }
    EXPECT_EQ(r.error, got);
    if (r.error == eOk) {
      EXPECT_EQ(r.code, code);
    }
  }
}

// A group-code line longer than 256 characters is refused, not split into a code and a value;
// a value line is read whole however long (past 64 KiB too), and not cut short.
TEST(OdDbAsciiDxfFiler, OverLongCodeLinesAreRefusedAndLongValuesReadWhole)
{
  const size_t kLong = 65536;
  struct Row
  {
    const char* what;
    std::string text;
    OdResult error;
    size_t valueLength;
  };
  const Row rows[] = {
      {"code line of 256", "  1" + std::string(253, ' ') + "\nab\n", eOk, 2},
      {"code line of 257", "  1" + std::string(254, ' ') + "\nab\n", eInvalidGroupCode, 0},
      {"code line of 300 with a value after 256", "  1" + std::string(253, ' ') + std::string(44, 'x') + "\n  2\n",
       eInvalidGroupCode, 0},
      {"value of 64 KiB", "  1\n" + std::string(kLong, 'v') + "\n", eOk, kLong},
      {"value of 64 KiB and one", "  1\n" + std::string(kLong + 1, 'v') + "\n", eOk, kLong + 1},
      {"value of 64 KiB and one at the end", "  1\n" + std::string(kLong + 1, 'v'), eOk, kLong + 1},
      {"value of 4 MiB", "  1\n" + std::string(kLong * 64, 'v') + "\n  2\n", eOk, kLong * 64},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TestFiling f = asciiReading(r.text);
    OdResult got = eOk;
    std::string message;
    OdString value;
    try {
      EXPECT_EQ(1, f.filer->nextCode());
      value = f.filer->readString();
    } catch (const OdError& e) {
      got = e.code();
      message = OdAnsiString(e.description(), 0).c_str();
    }
    EXPECT_EQ(r.error, got);
    if (r.error == eOk) EXPECT_EQ(int(r.valueLength), value.getLength());
    else EXPECT_NE(std::string::npos, message.find("line 1")) << message;
  }
}

TEST(OdDbAsciiDxfFiler, LineEndsAndEndOfFile)
{
  const char* texts[] = {"  1\nab\n  2\ncd\n", "  1\r\nab\r\n  2\r\ncd\r\n", "  1\n\rab\n\r  2\n\rcd\n\r"};
  for (const char* text : texts) {
    TestFiling f = asciiReading(text);
    EXPECT_EQ(1, f.filer->nextCode());
    EXPECT_EQ(OdString(u"ab"), f.filer->readString());
    EXPECT_EQ(2, f.filer->nextCode());
    EXPECT_EQ(OdString(u"cd"), f.filer->readString());
    EXPECT_EQ(4u, asAscii(f)->lineNumber());
    try {
      f.filer->nextCode();
      ADD_FAILURE() << "no error at the end";
    } catch (const OdError& e) {
      EXPECT_EQ(eUnexpectedEndOfFile, e.code());
    }
  }
  // CR CR: the second CR ends an empty line.
  TestFiling f = asciiReading("  1\nab\r\r");
  EXPECT_EQ(1, f.filer->nextCode());
  EXPECT_EQ(OdString(u"ab"), f.filer->readString());
}

// A line is looked at a short block first and then in longer ones: values whose end, or the
// second byte of a CR LF or LF CR pair, falls at, just before or just after the first block's
// end read whole, and the next group follows.
TEST(OdDbAsciiDxfFiler, LineEndsAroundTheFirstBlock)
{
  const char* ends[] = {"\n", "\r\n", "\n\r", "\r"};
  const char* names[] = {"LF", "CR LF", "LF CR", "CR"};
  for (size_t length = 60; length <= 68; ++length)
    for (int k = 0; k < 4; ++k) {
      const char* end = ends[k];
      SCOPED_TRACE(std::to_string(length) + " " + names[k]);
      const std::string value(length, 'v');
      TestFiling f = asciiReading(std::string("  1") + end + value + end + "  2" + end + "cd" + end);
      EXPECT_EQ(1, f.filer->nextCode());
      EXPECT_EQ(OdString(value.c_str()), f.filer->readString());
      EXPECT_EQ(2, f.filer->nextCode());
      EXPECT_EQ(OdString(u"cd"), f.filer->readString());
      EXPECT_EQ(4u, asAscii(f)->lineNumber());
    }
}

TEST(OdDbAsciiDxfFiler, CommentsAreSkippedButCounted)
{
  TestFiling f = asciiReading("999\nnote\n  1\nab\n999\nx\n  2\ncd\n");
  EXPECT_EQ(1, f.filer->nextCode());
  EXPECT_EQ(2, f.filer->nextCode());
  EXPECT_EQ(8u, asAscii(f)->lineNumber());
}

TEST(OdDbAsciiDxfFiler, CaretEscapes)
{
  TestFiling f = makeAsciiFiling();
  f.filer->writeString(1, OdString(u"a\tb^c"));
  EXPECT_EQ("  1\r\na^Ib^ c\r\n", f.bytes());
  f.rewind();
  f.filer->nextCode();
  EXPECT_EQ(OdString(u"a\tb^c"), f.filer->readString());
  TestFiling g = asciiReading("  1\r\nend^\r\n");
  g.filer->nextCode();
  EXPECT_EQ(OdString(u"end^"), g.filer->readString());  // a final caret stays
}

TEST(OdDbAsciiDxfFiler, BinaryChunks)
{
  TestFiling f = makeAsciiFiling();
  OdBinaryData big;
  for (int i = 0; i < 300; ++i) big.append(OdUInt8(i));
  f.filer->writeBinaryChunk(310, big);
  f.filer->writeBinaryChunk(310, OdBinaryData());
  std::string text = f.bytes();
  // Three lines of 254, 254 and 92 digits, then the empty chunk's one pair.
  EXPECT_EQ(size_t(5 + 256 + 5 + 256 + 5 + 94 + 5 + 2), text.size());
  // The digits of every byte value, in capitals, high digit first.
  std::string expected;
  for (int line = 0; line < 3; ++line) {
    expected += "310\r\n";
    for (int i = line * 127; i < 300 && i < (line + 1) * 127; ++i) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02X", unsigned(i & 0xFF));
      expected += pair;
    }
    expected += "\r\n";
  }
  expected += "310\r\n\r\n";
  EXPECT_EQ(expected, text);
  TestFiling r = asciiReading("310\r\nABC\r\n");
  r.filer->nextCode();
  OdBinaryData odd;
  r.filer->readBinaryChunk(odd);
  ASSERT_EQ(2u, odd.length());
  EXPECT_EQ(0x0A, odd[0]);
  EXPECT_EQ(0xBC, odd[1]);
}

// The groups collected in the filer's output block give the same bytes as groups written one
// by one: tell counts what is collected, a group larger than the block keeps its place, and
// turning the block off sends the rest. Every code line form (one to four digits, a code
// past the table) and long binary chunks are among them.
TEST(OdDbAsciiDxfFiler, BufferedOutputWritesTheSameBytes)
{
  OdBinaryData chunk;
  for (int i = 0; i < 4000; ++i) chunk.append(OdUInt8(i * 7));
  const OdString huge(std::string(70000, 'x').c_str(), 0);
  auto writeAll = [&](TestFiling& f, std::vector<OdUInt64>& positions) {
    for (int round = 0; round < 200; ++round) {
      f.filer->writeString(0, OdString(u"LINE"));
      f.filer->writeInt16(70, OdInt16(round));
      f.filer->writeDouble(10, round / 3.0);
      f.filer->writeInt32(1071, round);
      f.filer->writeInt32(1072, -round);
      f.filer->writeBinaryChunk(310, chunk);
      if (round == 100) f.filer->writeString(1, huge);
      positions.push_back(f.filer->tell());
    }
  };
  TestFiling plain = makeAsciiFiling();
  std::vector<OdUInt64> plainPositions;
  writeAll(plain, plainPositions);
  TestFiling buffered = makeAsciiFiling();
  asAscii(buffered)->setBufferedOutput(true);
  std::vector<OdUInt64> bufferedPositions;
  writeAll(buffered, bufferedPositions);
  buffered.filer->writeString(0, OdString(u"EOF"));
  plain.filer->writeString(0, OdString(u"EOF"));
  asAscii(buffered)->setBufferedOutput(false);
  EXPECT_EQ(plainPositions, bufferedPositions);
  const std::string expected = plain.bytes();
  EXPECT_GT(expected.size(), size_t(1600000));
  EXPECT_TRUE(expected == buffered.bytes());
  EXPECT_EQ(std::string("1071\r\n        0\r\n1072\r\n        0\r\n"), expected.substr(expected.find("1071\r\n"), 34));
}

// Digits of either case give their values and any other byte counts as 0, in either place
// of a pair.
TEST(OdDbAsciiDxfFiler, BinaryChunkDigitsOfEitherCaseAndOtherBytes)
{
  struct Row { const char* digits; std::vector<int> bytes; };
  const Row rows[] = {
      {"0aFf9A", {0x0A, 0xFF, 0x9A}},
      {"G9zZ !", {0x09, 0x00, 0x00}},
      {"\xff\x80" "1\x80", {0x00, 0x10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.digits);
    TestFiling f = asciiReading(std::string("310\r\n") + r.digits + "\r\n");
    f.filer->nextCode();
    OdBinaryData chunk;
    f.filer->readBinaryChunk(chunk);
    ASSERT_EQ(r.bytes.size(), size_t(chunk.length()));
    for (size_t i = 0; i < r.bytes.size(); ++i) EXPECT_EQ(r.bytes[i], int(chunk[OdUInt32(i)])) << i;
  }
}

TEST(OdDbAsciiDxfFiler, PointsWithMissingCoordinates)
{
  TestFiling f = asciiReading(" 10\n1.5\n 20\n2.5\n  0\nEND\n");
  f.filer->nextCode();
  OdGePoint3d p;
  f.filer->readPoint3d(p);
  EXPECT_EQ(OdGePoint3d(1.5, 2.5, 0.0), p);
  EXPECT_EQ(0, f.filer->nextCode());  // the group after the point is still there
  TestFiling s = asciiReading(" 41\n3\n  0\nEND\n");
  s.filer->nextCode();
  OdGeScale3d scale;
  s.filer->readScale3d(scale);
  EXPECT_EQ(3.0, scale.sx);
  EXPECT_EQ(1.0, scale.sy);
  EXPECT_EQ(1.0, scale.sz);
}

// A point's last group pushed back is read again whole: its code, its text, where it starts
// and its line, as for any group.
TEST(OdDbAsciiDxfFiler, LastCoordinateOfAPointPushedBack)
{
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead);
    TestFiling f = asciiReading(" 10\n1.5\n 20\n2.5\n 30\n  -3.25\n  0\nEND\n");
    auto* filer = asAscii(f);
    filer->setReadAhead(ahead);
    ASSERT_EQ(10, filer->nextCode());
    OdGePoint3d p;
    filer->readPoint3d(p);
    EXPECT_EQ(OdGePoint3d(1.5, 2.5, -3.25), p);
    EXPECT_EQ(6u, filer->lineNumber());
    filer->pushBack();
    EXPECT_EQ(OdUInt64(std::strlen(" 10\n1.5\n 20\n2.5\n")), filer->nextGroupPosition());
    EXPECT_EQ(4u, filer->nextGroupLine());
    ASSERT_EQ(30, filer->nextCode());
    EXPECT_EQ(OdString(OD_T("  -3.25")), filer->readString());
    EXPECT_EQ(-3.25, filer->readDouble());
    EXPECT_EQ(6u, filer->lineNumber());
    EXPECT_EQ(0, filer->nextCode());
    EXPECT_EQ(OdString(OD_T("END")), filer->readString());
  }
}

TEST(OdDbAsciiDxfFiler, R12ExtendedDataPointRepeatsYAndZ)
{
  TestFiling f = makeAsciiFiling(16);
  f.filer->writePoint3d(1010, OdGePoint3d(1, 2, 3));
  EXPECT_EQ("1010\r\n1.0\r\n1020\r\n2.0\r\n1030\r\n3.0\r\n1020\r\n2.0\r\n1030\r\n3.0\r\n", f.bytes());
  f.rewind();
  f.filer->nextCode();
  OdGePoint3d p;
  f.filer->readPoint3d(p);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), p);
}

TEST(OdDbAsciiDxfFiler, SubclassAndLookahead)
{
  TestFiling f = asciiReading("100\nAcDbLine\n  0\nEND\n");
  EXPECT_FALSE(f.filer->atSubclass(OdString(u"acdbline")));  // letter case matters
  EXPECT_TRUE(f.filer->atEndOfObjectData());
  EXPECT_TRUE(f.filer->atSubclass(OdString(u"AcDbLine")));
  EXPECT_TRUE(f.filer->atObjectEnd());
  EXPECT_EQ(0, f.filer->nextCode());
}

TEST(OdDbAsciiDxfFiler, OptionalWritersAndPrecision)
{
  TestFiling f = makeAsciiFiling();
  f.filer->writeStringOpt(1, OdString());
  f.filer->writeVector3dOpt(210, OdGeVector3d(0, 0, 1 + 1e-11), OdGeVector3d(0, 0, 1));
  EXPECT_EQ("", f.bytes());
  f.filer->writeVector3dOpt(210, OdGeVector3d(0, 0, 1 + 1e-9), OdGeVector3d(0, 0, 1));
  EXPECT_NE("", f.bytes());
  EXPECT_EQ(5e-18, odDxfPrecisionThreshold(17));
  EXPECT_DOUBLE_EQ(5e-21, odDxfPrecisionThreshold(20));
  EXPECT_EQ(5e-4, odDxfPrecisionThreshold(3));
  int version = 0, maintenance = 0;
  TestFiling none = makeAsciiFiling();
  none.filer->setController(nullptr);
  version = none.filer->fileVersion(&maintenance);
  EXPECT_EQ(29, version);
  EXPECT_EQ(6, maintenance);
  EXPECT_EQ(nullptr, none.filer->database());
  EXPECT_THROW(none.filer->status(), OdError);
}

TEST(OdDbAsciiDxfFiler, ResultBuffersRoundTrip)
{
  TestFiling f = makeAsciiFiling();
  OdResBufPtr bin = OdResBuf::newRb(1004);
  OdBinaryData bytes;
  bytes.append(0xAB);
  bin->setBinaryChunk(bytes);
  f.filer->writeResBuf(bin.get());
  f.filer->writeResBuf(OdResBuf::newRb(5000).get());  // no value: nothing written
  EXPECT_EQ("1004\r\nAB\r\n", f.bytes());
  f.rewind();
  OdResBufPtr back = f.filer->nextResBuf();
  EXPECT_TRUE(back->isValueEqual(bin.get()));
}

// A loader goes back to where the next unread group starts: with a group pushed back, that
// is the group's own start and the line before it, so seeking there reads it again.
TEST(OdDbAsciiDxfFiler, NextGroupOfAPushedBackGroupIsItsStart)
{
  TestFiling f = asciiReading("  0\nLINE\n  8\nWALLS\n 10\n1.5\n");
  auto* filer = asAscii(f);
  EXPECT_EQ(0, filer->nextCode());
  ASSERT_EQ(8, filer->nextCode());
  const OdUInt64 afterFirst = 9;  // "  0\nLINE\n"
  filer->pushBack();
  EXPECT_EQ(afterFirst, filer->nextGroupPosition());
  EXPECT_EQ(2u, filer->nextGroupLine());
  const OdUInt64 position = filer->nextGroupPosition();
  const OdUInt64 line = filer->nextGroupLine();
  EXPECT_EQ(8, filer->nextCode());
  EXPECT_EQ(10, filer->nextCode());
  filer->seek(OdInt64(position), kOdSeekFromStart);
  filer->setLineNumber(line);
  EXPECT_EQ(8, filer->nextCode());
  EXPECT_EQ(OdString(OD_T("WALLS")), filer->readString());
  EXPECT_EQ(4u, filer->lineNumber());
}

// A handle group's text gives the handle that its text as read gives, whatever bytes it holds.
TEST(OdDbAsciiDxfFiler, TextHandleIsTheHandleOfTheTextRead)
{
  struct Row { const char* name; std::string value; };
  const Row rows[] = {
      {"plain", "1F"},
      {"lower case", "2af"},
      // Other characters count as a 0 digit: those after a digit shift it.
      {"caret pair", "1A^J"},
      {"backslash", "1\\U+0041"},
      {"two-byte character", "1\xC3\xA9"},
      {"long plain", std::string(300, '1')},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TestFiling f = asciiReading("  5\n" + r.value + "\n");
    auto* filer = asAscii(f);
    ASSERT_EQ(5, filer->nextCode());
    const OdString text = filer->readString();
    EXPECT_EQ(OdUInt64(OdDbHandle::fromText(text.c_str(), text.getLength())), filer->textHandle());
  }
}
