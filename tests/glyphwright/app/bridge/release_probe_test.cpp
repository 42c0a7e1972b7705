// The release probe of drawings on disk and the DXF group-pair reader it reads with.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "glyphwright/app/bridge/release_probe.h"
#include "tests/glyphwright/util/temp_folder.h"
#include "tests/support/test_data.h"

namespace {

// Checks how a drawing's release becomes an index from 0 to 10, first from the version text alone
// and then from DWG, text DXF and binary DXF files written to a temporary folder. Two fallbacks
// run through the tables: 7 when a version text was read but is not known, and 4 when no version
// was found at all. The last test drives the group-pair reader directly, since its case folding,
// push-back and cutting decide what the DXF probe sees.
TEST(ReleaseProbe, VersionTextsGiveTheirIndex)
{
  const struct {
    const char* text;
    int index;
  } cases[] = {{"AC1002", 0}, {"AC1003", 1}, {"AC1004", 2}, {"AC1006", 3}, {"AC1009", 4}, {"AC1012", 5},
               {"AC1014", 6}, {"AC1015", 7}, {"AC1018", 8}, {"AC1021", 9}, {"AC1024", 10},
               // Anything else counts as R2000.
               {"AC1027", 7}, {"ac1009", 7}, {"AC1009 ", 7}, {"", 7}, {nullptr, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(release_index_of_text(c.text), c.index) << (c.text ? c.text : "(null)");
}

TEST(ReleaseProbe, RefusalsAreNamedByTheirRelease)
{
  // The reason follows from the version text alone. A release the index table knows, such as
  // AC1015, cannot be refused for its age, so the file itself is called damaged, as it is for
  // unknown, empty or null text. AC1027 is too new here, although release_index_of_text gives it
  // 7.
  const struct {
    const char* version;
    const char* reason;
  } cases[] = {{"AC1.40", "too old"}, {"AC1.50", "too old"}, {"AC2.10", "too old"}, {"AC1001", "too old"},
               {"MC0.0", "too old"},  {"AC1027", "too new"}, {"AC1032", "too new"}, {"AC1015", "damaged"},
               {"AC1024", "damaged"}, {"XYZ", "damaged"},    {"", "damaged"},        {nullptr, "damaged"}};
  for (const auto& c : cases)
    EXPECT_STREQ(millcore_refusal_reason(c.version), c.reason) << (c.version ? c.version : "(null)");
}

TEST(ReleaseProbe, DwgIsReadFromItsFirstSixBytes)
{
  TempFolder tmp;
  const struct {
    const char* name;
    // A std::string with an explicit length, because the R2004 row holds zero bytes: 6 characters,
    // 4 zeros and one more byte make the 11.
    std::string bytes;
    int index;
  } cases[] = {{"r2004.dwg", std::string("AC1018\0\0\0\0\x01", 11), 8},
               {"r12.dwg", "AC1009\x05\x06", 4},
               {"r2000.dwg", "AC1015", 7},
               {"short.dwg", "AC1", 4},       // keeps "009" of the default
               {"short2.dwg", "AC12", 7},     // "AC1209": unknown
               {"empty.dwg", "", 4},
               {"upper.DWG", "AC1024xyz", 10}};
  for (const auto& c : cases) {
    write_file(tmp.file(c.name), c.bytes);
    EXPECT_EQ(drawing_release_index(tmp.file(c.name).c_str(), GW_DRAWING_DWG), c.index) << c.name;
  }
  // A file that cannot be opened gives the same 4 as an empty one.
  EXPECT_EQ(drawing_release_index(tmp.file("missing.dwg").c_str(), GW_DRAWING_DWG), 4);
}

TEST(ReleaseProbe, DxfIsReadFromTheHeaderVariable)
{
  TempFolder tmp;
  const struct {
    const char* name;
    // Lower-case ac1014 gives 6 here while release_index_of_text alone rejects lower case, so the
    // text is raised on the way. The variable's name is matched by its beginning: $ACADVERX still
    // supplies AC1012 and gives 5. An unknown AC1032 gives 7, but a variable outside the HEADER
    // section is not looked at and leaves 4.
    const char* text;
    int index;
  } cases[] = {
      {"r2000", "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nEOF\n", 7},
      {"crlf", "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1018\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n", 8},
      {"lower case", "0\nsection\n2\nheader\n9\n$acadver\n1\nac1014\n0\nendsec\n", 6},
      {"comment first", "999\nmade by hand\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n", 9},
      {"later variable", "0\nSECTION\n2\nHEADER\n9\n$INSBASE\n10\n0.0\n20\n0.0\n9\n$ACADVERX\n1\nAC1012\n", 5},
      {"empty section first", "0\nSECTION\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1024\n", 10},
      {"unknown text", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n", 7},
      {"no header", "0\nSECTION\n2\nENTITIES\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nEOF\n", 4},
      {"no variable", "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n", 4},
      {"variable after the header", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n9\n$ACADVER\n1\nAC1015\n", 4},
      {"end of file first", "0\nEOF\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n", 4},
      {"not a code", "x\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n", 4},
      {"empty", "", 4}};
  for (const auto& c : cases) {
    std::string path = tmp.file(std::string(c.name) + ".dxf");
    write_file(path, c.text);
    EXPECT_EQ(drawing_release_index(path.c_str(), GW_DRAWING_DXF), c.index) << c.name;
  }
  EXPECT_EQ(drawing_release_index(tmp.file("missing.dxf").c_str(), GW_DRAWING_DXF), 4);
  EXPECT_EQ(drawing_release_index(nullptr, GW_DRAWING_DXF), 4);
}

// A binary DXF: the sentinel, then groups of one-byte (R12) or two-byte codes with binary
// values.
std::string binary_dxf(bool two_byte_codes, const std::vector<std::pair<int, std::string>>& groups)
{
  // The length is given because the sentinel ends in a zero byte that belongs to it: 18 letters
  // and blanks, CR, LF, 0x1A and 0 make 22.
  std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
  for (const auto& g : groups) {
    // Codes are written low byte first, so 1071 (0x042F) becomes 2F 04. In the one-byte form 255
    // is an escape that announces a two-byte code, so 1071 becomes FF 2F 04, and 255 itself has to
    // take the escape as well.
    if (two_byte_codes) out += std::string{char(g.first & 0xFF), char(g.first >> 8)};
    else if (g.first < 255) out += char(g.first);
    else out += std::string{char(255), char(g.first & 0xFF), char(g.first >> 8)};
    // The value goes in raw; the caller supplies its exact width or its terminating zero.
    out += g.second;
  }
  return out;
}

// Text values in a binary DXF end with a zero byte, which the std::string made from a literal does
// not contain.
std::string z(const char* text) { return std::string(text) + '\0'; }

TEST(ReleaseProbe, BinaryDxfIsReadFromTheHeaderVariable)
{
  TempFolder tmp;
  // Binary values carry no length, so the reader must know each width from the code to reach the
  // next group: 8 bytes for code 10, 2 for 70, 4 for 1071. Code 5000 has no known width, so
  // reading stops there with 4, and a version text without its zero byte also gives 4 and not 7.
  const std::string real(8, '\0'), int16(2, '\0');
  const struct {
    const char* name;
    std::string bytes;
    int index;
  } cases[] = {
      {"two-byte codes", binary_dxf(true, {{0, z("SECTION")}, {2, z("HEADER")}, {9, z("$ACADVER")}, {1, z("AC1018")}}), 8},
      {"values before it",
       binary_dxf(true, {{0, z("SECTION")}, {2, z("HEADER")}, {999, z("comment")}, {9, z("$INSBASE")}, {10, real},
                         {20, real}, {30, real}, {9, z("$DWGCODEPAGE")}, {70, int16}, {9, z("$ACADVER")},
                         {1, z("AC1024")}, {0, z("ENDSEC")}}),
       10},
      {"one-byte codes", binary_dxf(false, {{0, z("SECTION")}, {2, z("HEADER")}, {9, z("$INSBASE")}, {10, real},
                                            {9, z("$ACADVER")}, {1, z("AC1021")}}),
       9},
      {"escaped code", binary_dxf(false, {{0, z("SECTION")}, {2, z("HEADER")}, {1071, std::string(4, '\0')},
                                          {9, z("$ACADVER")}, {1, z("AC1014")}}),
       6},
      {"no header", binary_dxf(true, {{0, z("SECTION")}, {2, z("ENTITIES")}, {9, z("$ACADVER")}, {1, z("AC1018")}}), 4},
      {"unknown code first", binary_dxf(true, {{0, z("SECTION")}, {2, z("HEADER")}, {5000, real}, {9, z("$ACADVER")},
                                               {1, z("AC1018")}}),
       4},
      {"cut in the value", binary_dxf(true, {{0, z("SECTION")}, {2, z("HEADER")}, {9, z("$ACADVER")}, {1, "AC10"}}), 4},
      {"sentinel only", binary_dxf(true, {}), 4}};
  for (const auto& c : cases) {
    std::string path = tmp.file(std::string(c.name) + ".dxf");
    write_file(path, c.bytes);
    EXPECT_EQ(drawing_release_index(path.c_str(), GW_DRAWING_DXF), c.index) << c.name;
  }
}

TEST(ReleaseProbe, SampleDrawingsGiveTheirRelease)
{
  if (mc_data_dir().empty()) GTEST_SKIP() << "sample data folder absent";
  const struct {
    const char* file;
    int index;
  } cases[] = {{"dxf/binary/bin_dxf_r12.dxf", 4},          {"dxf/binary/bin_dxf_r13.dxf", 5},
               {"dxf/binary/bin_dxf_r14.dxf", 6},          {"dxf/binary/bin_dxf_r2000.dxf", 7},
               {"dxf/binary/sample_AC1018_binary.dxf", 8}, {"dxf/binary/sample_AC1021_binary.dxf", 9},
               {"dxf/binary/sample_AC1024_binary.dxf", 10}, {"dxf/ascii/r2004/example_2004.dxf", 8},
               {"dwg/r2007/Line.dwg", 9},                   {"dwg/r12/LINE1.DWG", 4}};
  for (const auto& c : cases) {
    std::string path = mc_data_path(c.file);
    // The kind comes from the extension, so the upper-case .DWG sample also passes through
    // drawing_kind_of.
    EXPECT_EQ(drawing_release_index(path.c_str(), drawing_kind_of(path.c_str())), c.index) << c.file;
  }
}

TEST(ReleaseProbe, KindFollowsTheExtension)
{
  // Only a final .dxf, in either case, makes a DXF; everything else counts as DWG, including a dot
  // in a folder name.
  EXPECT_EQ(drawing_kind_of("/a/b.dxf"), GW_DRAWING_DXF);
  EXPECT_EQ(drawing_kind_of("B.DXF"), GW_DRAWING_DXF);
  EXPECT_EQ(drawing_kind_of("b.dwg"), GW_DRAWING_DWG);
  EXPECT_EQ(drawing_kind_of("/a.dxf/b"), GW_DRAWING_DWG);
  EXPECT_EQ(drawing_kind_of("b.dxf.bak"), GW_DRAWING_DWG);
}

TEST(GroupReader, ValuesAreConvertedByTheCodeRange)
{
  TempFolder tmp;
  std::string path = tmp.file("groups.dxf");
  // Longer than the 256 characters a pair's text holds, to show that the remainder is consumed
  // with its line.
  std::string long_value(300, 'v');
  write_file(path, "10\n1.5\n70\n   3\n90\n123456\n5\n1a\n999\ncomment\n1071\n-7\n40\n" + long_value +
                       "\n1\n  padded text\n\n");
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  gw_group_reader reader;
  group_reader_init(&reader, f, 1);
  gw_group_pair p;
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 10);
  EXPECT_DOUBLE_EQ(p.real, 1.5);
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 70);
  EXPECT_EQ(p.integer, 3);
  EXPECT_STREQ(p.text, "3");  // leading blanks dropped in upper-case mode
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.integer, 123456);
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 5);
  // Code 5 is read as a hexadecimal handle: 1a is 26.
  EXPECT_EQ(p.handle, 0x1Au);
  EXPECT_STREQ(p.text, "1A");
  // Only the pair just read is handed back; p still holds it, and the next call delivers it again.
  group_reader_push_back(&reader);
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 5);  // the pushed-back pair again
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 1071);  // the comment was skipped
  EXPECT_EQ(p.integer, -7);
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 40);
  EXPECT_EQ(std::string(p.text), std::string(256, 'V'));  // cut at 256 characters
  ASSERT_EQ(group_reader_next(&reader, &p), 1);
  EXPECT_EQ(p.code, 1);  // the rest of the long line did not become a pair
  EXPECT_STREQ(p.text, "PADDED TEXT");
  EXPECT_EQ(group_reader_next(&reader, &p), 0);  // an empty code line ends the reading
  // The reader only borrows the stream, so the test that opened it closes it.
  std::fclose(f);
}

}  // namespace
