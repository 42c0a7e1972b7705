// The SHP compiler: file layouts of every kind, source syntax, and errors that name the line.
#include "engine_test_util.h"

#include <cstring>

#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/gw_errors.h"

namespace {

// Compiles SHP text, in memory or from file to file, and checks the bytes, result codes and
// messages that come back. check_kit_layout follows counts, lengths and offsets through the raw
// bytes with the small byte readers, so an error shared by the compiler and the engine's reader
// still shows. Other tests hand the output to parse_into and compare the programs they look up.
// The failure tests expect a result code, a message that names the source line, and an older
// output file left as it was.
uint16_t le16(const std::vector<uint8_t>& b, size_t p) { return uint16_t(b[p] | b[p + 1] << 8); }
// The high half is widened to uint32_t before the shift, because a uint16_t would promote to int
// and a value of 0x8000 or more would overflow it. Bytes 01 00 02 00 give 0x00020001.
uint32_t le32(const std::vector<uint8_t>& b, size_t p) { return le16(b, p) | uint32_t(le16(b, p + 2)) << 16; }
size_t header_length(const std::vector<uint8_t>& b)
{
  // 0x1A closes the header text and the data starts one past it: the 23 bytes of "AutoCAD-86
  // shapes 1.0\r\n" give 24. Without that byte the result is size + 1, which the first assertion
  // of check_kit_layout rejects.
  return size_t(std::find(b.begin(), b.end(), uint8_t(0x1A)) - b.begin()) + 1;
}

// Walks a compiled file the way the drawing kit's font reader lays it out, independently of
// the engine's reader: every definition must start with its name and lie inside the file.
void check_kit_layout(const std::vector<uint8_t>& b, int kind)
{
  size_t h = header_length(b);
  ASSERT_LT(h, b.size());
  if (kind == 0) {
    size_t n = le16(b, h + 4);
    // First code, last code and count take six bytes, then come 4-byte index entries of code and
    // length. With n = 2 the definitions start at h + 14.
    size_t pos = h + 6 + 4 * n;
    for (size_t i = 0; i < n; ++i) {
      size_t length = le16(b, h + 8 + 4 * i);
      ASSERT_LE(pos + length, b.size());
      EXPECT_EQ(b[pos + length - 1], 0) << "entry " << i;
      pos += length;
    }
    // The definitions lie back to back, so a wrong length shifts pos and the rest is no longer
    // exactly "EOF".
    EXPECT_EQ(std::string(b.begin() + pos, b.end()), "EOF");
  } else if (kind == 1) {
    uint32_t count = le32(b, h);
    size_t info = le16(b, h + 4);
    size_t pos = h + 6 + info;
    // The count includes the font information, already skipped through info, so the walk starts at
    // 1.
    for (uint32_t i = 1; i < count; ++i) {
      size_t length = le16(b, pos + 2);
      pos += 4 + length;
      ASSERT_LE(pos, b.size());
    }
    EXPECT_EQ(pos, b.size());
  } else {
    size_t entries = le16(b, h + 2), ranges = le16(b, h + 4);
    // Ranges take 4 bytes each and entries 8: code, length, then a 32-bit offset. With 5 entries
    // and 2 ranges the data starts at h + 54.
    size_t data_start = h + 6 + 4 * ranges + 8 * entries;
    size_t expected = data_start;
    for (size_t i = 0; i < entries; ++i) {
      size_t e = h + 6 + 4 * ranges + 8 * i;
      size_t length = le16(b, e + 2);
      size_t offset = le32(b, e + 4);
      EXPECT_EQ(offset, expected) << "entry " << i;  // absolute positions, in index order
      expected = offset + length;
    }
    EXPECT_EQ(expected, b.size());
    // The font information is the first definition: name, then its bytes.
    EXPECT_EQ(le16(b, h + 6 + 4 * ranges), 0);
  }
}

TEST(ShpCompiler, FixturesCompileToTheLayoutsTheReadersExpect)
{
  const struct {
    const char* fixture;
    int kind;
  } cases[] = {{"shapes.shp", 0},  {"textfont10.shp", 0}, {"textfont11.shp", 0},
               {"unifont.shp", 1}, {"bigfont.shp", 2},    {"bigfont_ext.shp", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::vector<uint8_t> out;
    gw_compile_info info{};
    std::string error;
    ASSERT_EQ(compile_shp_text(read_text(fixture_path(c.fixture)), &out, &info, &error), 0) << error;
    EXPECT_EQ(info.source_kind, c.kind);
    check_kit_layout(out, c.kind);
  }
}

TEST(ShpCompiler, EncodesOperandsByTheirRoles)
{
  // Hex with a leading 0, signed displacements, a sign-and-magnitude octant spec, a
  // continuation line, comments and a trailing comma.
  std::vector<uint8_t> out = compile_ok(
      "*1,14,X ; the name keeps this\n"
      "8,(-1,-1),10,(1,-043), ; comment\n"
      "(1,2),\n"
      "9,(0,0),7,2,0\n"
      "*2,1,\n0\n");
  font_slot slot;
  ASSERT_EQ(parse_into(out, &slot), 0);
  // The name runs to the end of the header line, so a semicolon there starts no comment.
  EXPECT_EQ(font_shape_name(&slot, 0), "X ; the name keeps this");
  uint32_t length;
  const uint8_t* p = font_shape_program(&slot, 0, &length);
  ASSERT_EQ(length, 14u);
  // The displacement -1 is stored in two's complement as 0xFF, but the octant spec -043 keeps its
  // magnitude and sets the top bit: 0x43 | 0x80 = 0xC3. The pair (0,0) ends command 9, not the
  // program.
  const uint8_t expected[] = {8, 0xFF, 0xFF, 10, 1, 0xC3, 1, 2, 9, 0, 0, 7, 2, 0};
  EXPECT_EQ(0, std::memcmp(p, expected, sizeof expected));
}

TEST(ShpCompiler, SixteenBitSubshapeCodesInUnifontsAndExtendedBigfonts)
{
  font_slot uni;
  ASSERT_EQ(parse_into(compile_ok(read_text(fixture_path("unifont.shp"))), &uni), 0);
  uint32_t length;
  const uint8_t* p = font_shape_program(&uni, font_find_shape(&uni, 0x2205), &length);
  EXPECT_EQ(p[0], 7);
  // A subshape code is stored high byte first, unlike the little-endian counts and lengths around
  // the programs.
  EXPECT_EQ(p[1], 0x00);
  EXPECT_EQ(p[2], 0x41);

  font_slot big;
  ASSERT_EQ(parse_into(compile_ok(read_text(fixture_path("bigfont_ext.shp"))), &big), 0);
  p = font_shape_program(&big, font_find_shape(&big, 0x8152), &length);
  // The 0 after 7 announces the extended form and does not end the program: code 0x8151, position
  // (-2, 4), then 16 and 8 for the size.
  const uint8_t expected[] = {7, 0, 0x81, 0x51, 0xFE, 4, 16, 8, 14, 8, 0, 0xF0, 0};
  ASSERT_EQ(length, sizeof expected);
  EXPECT_EQ(0, std::memcmp(p, expected, sizeof expected));
}

TEST(ShpCompiler, UnifontRecordsAreSortedAndNonameIsAnEmptyName)
{
  std::vector<uint8_t> out = compile_ok("*UNIFONT,6,U\n1,0,0,0,0,0\n*00042,2,noname\n1,0\n*00041,2,a\n1,0\n");
  font_slot slot;
  ASSERT_EQ(parse_into(out, &slot), 0);
  ASSERT_EQ(slot.defs.size(), 3u);
  // defs[0] is the font information. The source lists 0x42 first, so finding 0x41 here proves the
  // sort.
  EXPECT_EQ(slot.defs[1].code, 0x41);
  EXPECT_EQ(slot.defs[2].code, 0x42);
  EXPECT_EQ(font_shape_name(&slot, 2), "");
}

struct error_case {
  const char* what;
  const char* source;
  int line;
};

TEST(ShpCompiler, BadSourceNamesTheLine)
{
  const error_case cases[] = {
      {"length field disagrees", "*1,3,A\n1,2,0,0\n", 1},
      {"duplicate code", "*1,2,A\n1,0\n\n*01,2,B\n1,0\n", 4},
      {"signed operand out of range", "*1,4,A\n8,(200,0),0\n", 2},
      {"unsigned operand out of range", "*1,3,A\n3,300,0\n", 2},
      {"negative command", "*1,2,A\n-5,0\n", 2},
      {"octant spec out of range", "*1,4,A\n10,(1,0200),0\n", 2},
      {"unterminated definition", "*1,2,A\n1,2\n*2,1,B\n0\n", 2},
      {"unterminated over two lines", "*1,3,A\n1,\n2,3\n", 3},
      {"operands cut by the end", "*1,2,A\n8,0\n", 2},
      {"unknown header", "*FONT 12\n", 1},
      {"header without fields", "*12\n", 1},
      {"data before a header", "1,2,0\n*1,1,A\n0\n", 1},
      {"not a number", "*1,2,A\n1,x,0\n", 2},
      {"empty value", "*1,3,A\n1,,0\n", 2},
      {"*UNIFONT after a shape", "*1,1,A\n0\n*UNIFONT,6,U\n1,0,0,0,0,0\n", 3},
      {"bigfont range count disagrees", "*BIGFONT 2,2,081,09F\n*0,4,B\n1,0,0,0\n", 1},
      {"unifont subshape code too large", "*UNIFONT,6,U\n1,0,0,0,0,0\n*041,3,\n7,010000,0\n", 4},
      {"code out of range", "*70000,1,A\n0\n", 1},
      {"font information too short", "*0,2,F\n1,0\n", 2},
      {"no shapes at all", "; only a comment\n", 1},
      // Shapes compile as their values end; what is reported keeps the order of the source:
      // a syntax error anywhere first, then per shape a repeated code before its own program.
      {"syntax error after a shape that does not compile", "*1,2,A\n1,2\n*2,1,B\n0,x\n", 4},
      {"repeated code before a later shape that does not compile", "*1,1,A\n0\n*1,1,B\n0\n*2,1,C\n5\n", 3},
      {"the first of two shapes that do not compile", "*1,2,A\n1,2\n*2,1,B\n3\n", 2},
      {"a shape that does not compile before a repeated code", "*1,2,A\n1,2\n*2,1,B\n0\n*2,1,C\n0\n", 2},
  };
  for (const error_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> out;
    gw_compile_info info{};
    std::string error;
    EXPECT_EQ(compile_shp_text(c.source, &out, &info, &error), GW_ERR_SHP_SYNTAX);
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << error;
  }
}

TEST(ShpCompiler, FailedCompileKeepsTheOlderOutputFile)
{
  temp_folder folder;
  std::string source = folder.file("bad.shp"), output = folder.file("bad.shx");
  write_text(source, "*1,5,A\n1,2,0\n");
  write_text(output, "an older output");
  std::string error;
  EXPECT_EQ(compile_shp_file(source.c_str(), output.c_str(), &error, nullptr), GW_ERR_SHP_SYNTAX);
  EXPECT_NE(error.find("line 1"), std::string::npos);
  EXPECT_EQ(read_text(output), "an older output");

  // The explicit length is needed because the text starts with zero bytes, where a plain C string
  // would end at once.
  write_text(source, std::string("\0\0\x27\x0a*1,1,A\n0\n", 12));
  EXPECT_EQ(compile_shp_file(source.c_str(), output.c_str(), &error, nullptr), GW_ERR_SHX_REFUSED);
  EXPECT_EQ(read_text(output), "an older output");

  EXPECT_EQ(compile_shp_file(folder.file("missing.shp").c_str(), output.c_str(), &error, nullptr), GW_ERR_OPEN_INPUT);
  write_text(source, "*1,1,A\n0\n");
  // The source is valid by now, so the missing folder of the output path is what makes this call
  // fail.
  EXPECT_EQ(compile_shp_file(source.c_str(), folder.file("no/such/folder.shx").c_str(), &error, nullptr),
            GW_ERR_WRITE_OUTPUT);
}

}  // namespace
