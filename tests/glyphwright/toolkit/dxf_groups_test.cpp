// Group value writers: number formats, escapes, handles, binary codes.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "toolkit_fixture.h"

namespace {

// Runs `body` on a fresh save target and returns what it wrote.
std::string written(const std::string& path, int16_t version, uint8_t kind,
                    const std::function<int(save_target*)>& body)
{
  save_target* t = save_target_open(path.c_str(), version, kind);
  // Failures come back as marked texts, so a test that compares strings fails with a readable
  // reason.
  if (!t) return "<open failed>";
  int ok = body(t);
  // The target is freed before the file is read, and also when `body` failed. `save_target_close`
  // is not called, and the tests compare the file with the groups of `body` alone.
  save_target_free(t);
  std::string s = read_file(path);
  return ok ? s : "<failed>" + s;
}

}  // namespace

TEST_F(ToolkitTest, RealFormatting)
{
  // Each row sets the format and names the text expected from it. At 6 decimals 0.0000004 is below
  // half a unit of the last place and becomes "0.0", while 0.0000006 rounds up to "0.000001".
  struct row {
    double value;
    // Decides whether a negative value that rounds to zero keeps its sign, as "-0.0" or "0.0".
    int16_t keep_minus;
    int16_t decimals;
    const char* text;
  } rows[] = {
      {0.0000004, 0, 6, "0.0"},   {-0.0000004, 0, 6, "0.0"},      {-0.0000004, 1, 6, "-0.0"},
      {0.0000006, 0, 6, "0.000001"}, {12.5, 0, 6, "12.5"},        {3, 0, 6, "3.0"},
      {1e20, 0, 6, "1.000000E+20"}, {1e100, 0, 6, "1.000000E+100"}, {2.75, 0, 0, "3"},
      {1.5, 0, 1, "1.5"},         {-7.25, 0, 3, "-7.25"},         {5e-324, 1, 6, "0.0"},
  };
  for (const row& r : rows) {
    dxf_set_number_format(r.keep_minus, r.decimals, 1);
    std::string s = written(scratch("r.dxf"), 7, OUT_TEXT_DXF, [&](save_target* t) { return dxf_put_real(t, 40, r.value); });
    EXPECT_EQ(s, std::string(" 40\r\n") + r.text + "\r\n") << r.value;
  }
  // The form without a target outlasts the test, so the usual 6 decimals are put back.
  dxf_set_number_format(0, 6, 1);
  // The exact writer does not stop at the 6 decimals just set: 1/3 comes out with 16, while 2.0
  // still keeps one digit after the point.
  std::string s = written(scratch("x.dxf"), 7, OUT_TEXT_DXF, [](save_target* t) { return dxf_put_real_exact(t, 10, 0.1); });
  EXPECT_EQ(s, " 10\r\n0.1\r\n");
  s = written(scratch("x.dxf"), 7, OUT_TEXT_DXF, [](save_target* t) { return dxf_put_real_exact(t, 10, 1.0 / 3); });
  EXPECT_EQ(s, " 10\r\n0.3333333333333333\r\n");
  s = written(scratch("x.dxf"), 7, OUT_TEXT_DXF, [](save_target* t) { return dxf_put_real_exact(t, 10, 2.0); });
  EXPECT_EQ(s, " 10\r\n2.0\r\n");
}

// Reals keep printf's text at every number of decimal places: values on and near rounding
// ties, at every magnitude the fixed form takes, and of both signs.
TEST_F(ToolkitTest, RealFormattingKeepsPrintfsTextAtEveryDecimalCount)
{
  std::vector<double> values = {0.5,     1.5,      2.5,       0.125,      0.375,     1e-7,     5e-7,
                                5.5e-7,  0.0625,   1.0 / 3,   2.0 / 3,    0.1,       0.7,      1234.5678,
                                99.9995, 9.9999995, 123456.0000005, 4503599627370495.5, 9.9e15, 3e15,
                                0.3,     7.25e-5,  1.00000049, 1.0000005, 1.0000015, 2.675,   1e-16};
  // A fixed seed, so each run tests the same values and a failure can be repeated.
  uint64_t seed = 88172645463325252ull;
  for (int i = 0; i < 1500; ++i) {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    // The top 53 bits of the seed divided by 2^53 give a value from 0 up to but not including 1;
    // the exponent runs from -10 to 16.
    double mantissa = double(seed >> 11) / double(1ull << 53);
    int exponent = int(seed % 27) - 10;
    values.push_back(mantissa * std::pow(10.0, exponent));
    // Values that sit on a tie at some decimal count.
    values.push_back(double(seed % 100000) / 64.0);
  }
  for (int16_t decimals = 0; decimals <= 16; ++decimals) {
    dxf_set_number_format(0, decimals, 1);
    // Half a unit of the last decimal place, for example 0.005 at 2 decimals. Values up to and
    // including it are expected as "0.0", without a sign because the first format argument is 0.
    double threshold = 0.5;
    for (int i = 0; i < decimals; ++i) threshold *= 0.1;
    for (double magnitude : values) {
      for (double v : {magnitude, -magnitude}) {
        char expect[400];
        if (!(std::fabs(v) > threshold)) {
          std::strcpy(expect, "0.0");
        } else if (std::fabs(v) < 1e16) {
          std::snprintf(expect, sizeof expect, "%.*f", int(decimals), v);
          size_t n = std::strlen(expect);
          // Drops trailing zeros but leaves one digit after the point: "1.500000" becomes "1.5"
          // and "3.000000" becomes "3.0". With 0 or 1 decimals nothing is cut; at 0 decimals the
          // zero of "10" belongs to the number.
          for (int k = 0; decimals > 1 && k < decimals - 1 && expect[n - 1] == '0' && expect[n - 2] != '.'; ++k)
            expect[--n] = '\0';
        } else {
          // From 1e16 on the fixed form is not used, so there is no such text to compare with.
          continue;
        }
        char got[64];
        dxf_format_real(v, got);
        ASSERT_STREQ(got, expect) << "decimals " << decimals << " value " << v;
      }
    }
  }
  dxf_set_number_format(0, 6, 1);
  // Limited to the first 400 values because each one writes and reads a file.
  for (size_t i = 0; i < values.size() && i < 400; ++i) {
    double v = values[i];
    if (v >= 1e16) continue;
    char expect[64];
    std::snprintf(expect, sizeof expect, "%.16f", v);
    size_t n = std::strlen(expect);
    // The same trimming for 16 decimals: at most 15 zeros go, so one digit stays after the point.
    for (int k = 0; k < 15 && expect[n - 1] == '0' && expect[n - 2] != '.'; ++k) expect[--n] = '\0';
    std::string s = written(scratch("e.dxf"), 7, OUT_TEXT_DXF, [&](save_target* t) { return dxf_put_real_exact(t, 10, v); });
    ASSERT_EQ(s, std::string(" 10\r\n") + expect + "\r\n") << v;
  }
}

// One target writes the same values many times (more of them than it keeps texts for, so
// they displace each other), between changes of its number format: each group has the text
// the value has in the format of that moment.
TEST_F(ToolkitTest, RepeatedRealsKeepTheTextOfTheCurrentFormat)
{
  std::vector<double> values = {0.5625, -0.5625, 0.0, -0.0, 1e-7, 2.675, 1e20, 0.15625, 1.0 / 3};
  for (int i = 1; i <= 600; ++i) values.push_back(i / 32.0 + (i % 7) * 1e-4);
  const struct {
    // The last format equals the first, so a text kept from the formats in between would show up
    // as wrong when 6 decimals return.
    int16_t keep_minus_zero, decimals;
  } formats[] = {{0, 6}, {0, 2}, {1, 6}, {0, 12}, {0, 6}};
  std::string expect;
  for (const auto& f : formats)
    for (int pass = 0; pass < 2; ++pass)
      for (double v : values) {
        // The expected texts are built with the setting that has no target, which
        // `dxf_format_real` follows.
        dxf_set_number_format(f.keep_minus_zero, f.decimals, 1);
        char text[64];
        dxf_format_real(v, text);
        expect += std::string(" 40\r\n") + text + "\r\n";
      }
  // Put back before writing, so the target can get the right texts only from the formats set on it
  // directly.
  dxf_set_number_format(0, 6, 1);
  std::string got = written(scratch("repeat.dxf"), 7, OUT_TEXT_DXF, [&](save_target* t) {
    int ok = 1;
    for (const auto& f : formats) {
      // Changes the format in the middle of the open file. The two passes that follow repeat every
      // value under the same format.
      dxf_set_number_format(t, f.keep_minus_zero, f.decimals, 1);
      for (int pass = 0; pass < 2; ++pass)
        for (double v : values) ok = ok && dxf_put_real(t, 40, v);
    }
    return ok;
  });
  EXPECT_EQ(got, expect);
}

TEST_F(ToolkitTest, IntegerTextAndHandleGroups)
{
  dxf_set_number_format(0, 6, 1);
  // Writes one group to a fresh file in release 7, so each expectation covers the whole content:
  // the code line and the value line.
  auto one = [&](const std::function<int(save_target*)>& f) { return written(scratch("g.dxf"), 7, OUT_TEXT_DXF, f); };
  // Right-aligned in 6 columns; 32-bit integers take 9.
  EXPECT_EQ(one([](save_target* t) { return dxf_put_int16(t, 70, -1); }), " 70\r\n    -1\r\n");
  EXPECT_EQ(one([](save_target* t) { return dxf_put_int32(t, 90, 5); }), " 90\r\n        5\r\n");
  EXPECT_EQ(one([](save_target* t) { return dxf_put_string(t, 1001, "ACAD"); }), "1001\r\nACAD\r\n");
  // A caret is written as "^ " so that it cannot be read as the start of an escape; line feed and
  // tab become ^J and ^I. A caret at the end of the text gets a second space.
  EXPECT_EQ(one([](save_target* t) { return dxf_put_text(t, 1, "A^B"); }), "  1\r\nA^ B\r\n");
  EXPECT_EQ(one([](save_target* t) { return dxf_put_text(t, 1, "a\nb\tc"); }), "  1\r\na^Jb^Ic\r\n");
  EXPECT_EQ(one([](save_target* t) { return dxf_put_text(t, 1, "X^"); }), "  1\r\nX^  \r\n");
  // Hex in capitals without leading zeros, also beyond 32 bits.
  EXPECT_EQ(one([](save_target* t) { return dxf_put_handle(t, 5, 0x10A); }), "  5\r\n10A\r\n");
  EXPECT_EQ(one([](save_target* t) { return dxf_put_handle(t, 5, 0); }), "  5\r\n0\r\n");
  EXPECT_EQ(one([](save_target* t) { return dxf_put_handle(t, 5, 0xABCDEF0123); }), "  5\r\nABCDEF0123\r\n");
  const uint8_t bytes[3] = {0x00, 0xAB, 0x7F};
  // The last argument limits the bytes of one group to 2, so three bytes take two groups with the
  // same code.
  EXPECT_EQ(one([&](save_target* t) { return dxf_put_binary(t, 310, bytes, 3, 2); }),
            "310\r\n00AB\r\n310\r\n7F\r\n");
  // With 0 decimals integers lose their column padding as well.
  dxf_set_number_format(0, 0, 1);
  EXPECT_EQ(one([](save_target* t) { return dxf_put_int16(t, 70, 12); }), " 70\r\n12\r\n");
  dxf_set_number_format(0, 6, 1);
}

// The code line of a text group is printf's "%3d" for every code, those below 1000 (taken
// from a table) and above.
TEST_F(ToolkitTest, EveryGroupCodeLineIsItsNumberInThreeColumns)
{
  std::string expected;
  save_target* t = save_target_open(scratch("codes.dxf").c_str(), 7, OUT_TEXT_DXF);
  ASSERT_NE(t, nullptr);
  int ok = 1;
  // Runs across 1000, where the codes grow to four digits and the field of three no longer pads.
  for (int code = 0; code <= 1071 && ok; ++code) {
    char line[16];
    std::snprintf(line, sizeof line, "%3d\r\nx\r\n", code);
    expected += line;
    ok = dxf_put_string(t, code, "x");
  }
  // Freed before the assertion, so the target is released and its file can be read whatever `ok`
  // says.
  save_target_free(t);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(read_file(scratch("codes.dxf")), expected);
}

TEST_F(ToolkitTest, BinaryGroupCodesAndPoints)
{
  // Release 4 writes a code as one byte, 70 as 46; 1001 does not fit and follows the marker FF as
  // the two bytes E9 03.
  std::string s = written(scratch("b.dxf"), 4, OUT_BINARY_DXF, [](save_target* t) { return dxf_put_int16(t, 1001 - 1001 + 70, 3) && dxf_put_string(t, 1001, "A"); });
  EXPECT_EQ(s, std::string("\x46\x03\x00\xFF\xE9\x03" "A\0", 8));
  // From here with release 5, codes take two bytes and need no marker. The explicit lengths keep
  // the zero bytes in the expected strings.
  s = written(scratch("b.dxf"), 5, OUT_BINARY_DXF, [](save_target* t) { return dxf_put_string(t, 1001, "A"); });
  EXPECT_EQ(s, std::string("\xE9\x03" "A\0", 4));
  s = written(scratch("b.dxf"), 7, OUT_BINARY_DXF, [](save_target* t) { return dxf_put_real(t, 40, 1.0); });
  EXPECT_EQ(s, std::string("\x28\x00\x00\x00\x00\x00\x00\x00\xF0\x3F", 10));
  const double p[3] = {1, 2, 0};
  dxf_set_number_format(0, 6, 1);
  s = written(scratch("p.dxf"), 4, OUT_TEXT_DXF, [&](save_target* t) { return dxf_put_point(t, 10, p); });
  EXPECT_NE(s.find(" 30\r\n"), std::string::npos);
  // The third argument decides whether this point, whose z is 0, gets its group 30; with 1 it was
  // written above.
  dxf_set_number_format(0, 6, 0);
  s = written(scratch("p.dxf"), 4, OUT_TEXT_DXF, [&](save_target* t) { return dxf_put_point(t, 10, p); });
  EXPECT_EQ(s.find(" 30\r\n"), std::string::npos);
  s = written(scratch("p.dxf"), 2, OUT_TEXT_DXF, [&](save_target* t) { return dxf_put_point_z0(t, 10, p); });
  EXPECT_EQ(s.find(" 30\r\n"), std::string::npos);
  dxf_set_number_format(0, 6, 1);
  // A day number and the milliseconds of the day: 43200000 of 86400000 is half a day, hence
  // .500000000.
  const int32_t date[2] = {2451545, 43200000};
  s = written(scratch("d.dxf"), 7, OUT_TEXT_DXF, [&](save_target* t) { return dxf_put_hdr_date(t, "$TDCREATE", date, 0); });
  EXPECT_EQ(s, "  9\r\n$TDCREATE\r\n 40\r\n2451545.500000000\r\n");
}

// Integer groups replayed from a stored group list take the width of their code in binary
// DXF, and the toolkit's group reader, which shares the table, reads them back in step.
TEST_F(ToolkitTest, StoredIntegerGroupsTakeTheWidthOfTheirCodeInBinaryDxf)
{
  struct row {
    int16_t code;
    int32_t value;
    // The bytes that the value alone takes in the file, without its code.
    size_t bytes;
  };
  const row rows[] = {{70, -2, 2}, {90, 70000, 4}, {171, 3, 2}, {280, 5, 2}, {290, 1, 1}, {291, 0, 1},
                      {299, 1, 1}, {271, 7, 2}};
  for (const row& r : rows) {
    byte_store groups;
    store_put_i16(&groups, r.code);
    store_put_u8(&groups, 'i');
    store_put_i32(&groups, r.value);
    // A code of 0 ends the stored list. The value before it takes 32 bits whatever its code; the
    // narrowing happens on writing.
    store_put_i16(&groups, 0);
    std::string path = scratch("g.dxf");
    std::string s = written(path, 7, OUT_BINARY_DXF, [&](save_target* t) {
      return write_roundtrip_groups(t, &groups, {}) && dxf_put_string(t, 0, "EOF");
    });
    // Two bytes of code, the value, two bytes for group 0 and "EOF" with its zero: 10 bytes for
    // code 70, 12 for 90, 9 for 290.
    ASSERT_EQ(s.size(), 2 + r.bytes + 2 + 4) << r.code;
    EXPECT_EQ(dxf_value_kind_of(r.code) == DXV_INT8, r.bytes == 1) << r.code;
    // Read back after the binary sentinel: the value, then the group 0 that follows it.
    std::string file = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + s;
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    std::fwrite(file.data(), 1, file.size(), fp);
    std::fclose(fp);
    dxf_reader rd;
    ASSERT_EQ(dxf_reader_open(&rd, path.c_str()), 1);
    // The file has no header to state its release, and the width of binary codes depends on it, so
    // it is set by hand before the first group is read.
    rd.release = 7;
    ASSERT_EQ(dxf_read_group(&rd), 1) << r.code;
    EXPECT_EQ(rd.group.code, r.code);
    EXPECT_EQ(rd.group.int_value, r.value) << r.code;
    // A value read in the wrong width would shift this group, so its code 0 and its text show that
    // the reader kept in step.
    ASSERT_EQ(dxf_read_group(&rd), 1) << r.code;
    EXPECT_EQ(rd.group.code, 0) << r.code;
    EXPECT_STREQ(rd.group.text, "EOF") << r.code;
    dxf_reader_close(&rd);
  }
}
