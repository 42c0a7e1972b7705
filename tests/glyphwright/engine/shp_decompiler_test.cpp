// The decompiler: exact round trips, layout notes, comments and the kind conversions.
#include "engine_test_util.h"

#include <cstring>

#include "glyphwright/engine/shp_decompiler.h"
#include "glyphwright/gw_errors.h"

namespace {

std::string decompile_ok(const std::vector<uint8_t>& shx, const gw_decompile_options& options)
{
  font_slot slot;
  EXPECT_EQ(parse_into(shx, &slot), 0);
  std::string text, error;
  EXPECT_EQ(decompile_shx_slot(&slot, options, "font.shx", &text, &error), 0) << error;
  return text;
}

TEST(ShpDecompiler, DecompileThenCompileGivesTheSameBytesForEveryKind)
{
  for (const std::string& name : fixture_names()) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> shx = compile_ok(read_text(fixture_path(name)));
    for (int comments = 0; comments <= 1; ++comments) {
      gw_decompile_options options{};
      options.comment_shp = comments;
      // Whole images are compared, so header, index, names and tail must survive as well as the
      // programs, with and without comments in the text.
      EXPECT_EQ(compile_ok(decompile_ok(shx, options)), shx) << "comments " << comments;
    }
  }
}

TEST(ShpDecompiler, LayoutNoteCarriesWhatTheSourceSyntaxCannot)
{
  // A 1.1 header over low codes, code fields that differ from the codes, no "EOF" tail,
  // and unifont facts: records out of code order and a shape really named "noname".
  std::vector<uint8_t> shx = compile_ok(
      ";;shx-layout header=\"AutoCAD-86 shapes 1.1\\r\\n\" first=0 last=255 tail=\"\"\n*65,2,A\n1,0\n");
  font_slot slot;
  ASSERT_EQ(parse_into(shx, &slot), 0);
  EXPECT_EQ(slot.shx_type, GW_SHX_OTHER);
  // The one shape has code 65, so 0 and 255 can come only from the note.
  EXPECT_EQ(slot.first_code, 0);
  EXPECT_EQ(slot.last_code, 255);
  EXPECT_TRUE(slot.tail.empty());
  std::string text = decompile_ok(shx, gw_decompile_options{});
  // The note has to be the very first text, ahead of any shape.
  EXPECT_EQ(text.rfind(";;shx-layout", 0), 0u);
  EXPECT_EQ(compile_ok(text), shx);

  // Without this note the compiler sorts records by code and stores "noname" as an empty name. The
  // note keeps 0x42 ahead of 0x41 and the name as written.
  std::vector<uint8_t> uni = compile_ok(
      ";;shx-layout order=source names=kept\n*UNIFONT,6,U\n1,0,0,0,0,0\n*042,2,noname\n1,0\n*041,2,\n1,0\n");
  ASSERT_EQ(parse_into(uni, &slot), 0);
  EXPECT_EQ(slot.defs[1].code, 0x42);
  EXPECT_EQ(font_shape_name(&slot, 1), "noname");
  EXPECT_EQ(compile_ok(decompile_ok(uni, gw_decompile_options{})), uni);

  // A plain font needs no note.
  std::vector<uint8_t> plain = compile_ok(read_text(fixture_path("textfont10.shp")));
  EXPECT_EQ(decompile_ok(plain, gw_decompile_options{}).find(";;shx-layout"), std::string::npos);
}

TEST(ShpDecompiler, CommentShpAddsOnlyComments)
{
  std::vector<uint8_t> shx = compile_ok(read_text(fixture_path("textfont10.shp")));
  gw_decompile_options plain{}, commented{};
  commented.comment_shp = 1;
  std::string a = decompile_ok(shx, plain), b = decompile_ok(shx, commented);
  // With no semicolon at all in the plain text, dropping the comment lines from the other text is
  // enough to make the two comparable.
  EXPECT_EQ(a.find(';'), std::string::npos);
  EXPECT_NE(b.find(";; Shape source of font.shx"), std::string::npos);
  EXPECT_NE(b.find("; shape 65 (0x41) 'A'"), std::string::npos);
  // Without its comment lines the commented text is the plain one.
  std::string stripped, line;
  for (size_t i = 0; i < b.size(); ++i) {
    line += b[i];
    if (b[i] == '\n') {
      // A line is judged when its newline arrives, so it holds at least that character and line[0]
      // exists. A comment placed behind shape data would stay in and fail the comparison below.
      if (line[0] != ';') stripped += line;
      line.clear();
    }
  }
  std::string a_trimmed = a, s_trimmed = stripped;
  while (!s_trimmed.empty() && s_trimmed[0] == '\n') s_trimmed.erase(0, 1);
  EXPECT_EQ(s_trimmed, a_trimmed);
}

TEST(ShpDecompiler, UnicodeTo86WritesShapesSourceWithTheSpecialSigns)
{
  std::vector<uint8_t> shx = compile_ok(read_text(fixture_path("unifont.shp")));
  gw_decompile_options options{};
  options.decompile_unicode_to_86 = 1;
  std::string text = decompile_ok(shx, options);
  // The six information bytes of the unifont shrink to four: 16 above, 4 below, modes 2 and the
  // closing 0. The length field has to change with them.
  EXPECT_NE(text.find("*0,4,Test Unifont\n16,4,2,0\n"), std::string::npos);
  font_slot slot;
  ASSERT_EQ(parse_into(compile_ok(text), &slot), 0);
  EXPECT_EQ(slot.shx_type, GW_SHX_OTHER);  // code 0x4E00 needs the 1.1 header
  EXPECT_FALSE(slot.unifont);
  EXPECT_GE(font_find_shape(&slot, 127), 0);  // degree 176 -> 127
  EXPECT_GE(font_find_shape(&slot, 128), 0);  // plus-minus 177 -> 128
  EXPECT_GE(font_find_shape(&slot, 129), 0);  // diameter 8709 -> 129
  // The degree sign is moved to 127, not copied, so its old code must be gone.
  EXPECT_EQ(font_find_shape(&slot, 176), -1);
  uint32_t length;
  const uint8_t* p = font_shape_program(&slot, font_find_shape(&slot, 129), &length);
  EXPECT_EQ(p[0], 7);
  // The unifont held this reference as 00 41. After the conversion the next command follows
  // directly at p[2].
  EXPECT_EQ(p[1], 0x41);  // one-byte subshape reference
  EXPECT_EQ(p[2], 8);

  // The conversion flag is still set from above. This second flag turns off just the renumbering,
  // so 176 stays and 127 does not appear.
  options.ignore_unifont_special_trans = 1;
  ASSERT_EQ(parse_into(compile_ok(decompile_ok(shx, options)), &slot), 0);
  EXPECT_GE(font_find_shape(&slot, 176), 0);
  EXPECT_EQ(font_find_shape(&slot, 127), -1);
}

TEST(ShpDecompiler, UnicodeTo86RefusesReferencesThatDoNotFitOneByte)
{
  // Shape 0x41 calls 0x4E00. That code may exist in a shapes file with the 1.1 header, but the one
  // byte after command 7 cannot hold it.
  std::vector<uint8_t> shx = compile_ok("*UNIFONT,6,U\n1,0,0,0,0,0\n*04E00,2,\n1,0\n*041,4,\n7,04E00,0\n");
  font_slot slot;
  ASSERT_EQ(parse_into(shx, &slot), 0);
  gw_decompile_options options{};
  options.decompile_unicode_to_86 = 1;
  std::string text, error;
  EXPECT_EQ(decompile_shx_slot(&slot, options, "u.shx", &text, &error), GW_ERR_CONVERSION);
  // The message gives the target in decimal: 0x4E00 is 19968.
  EXPECT_NE(error.find("19968"), std::string::npos);
}

TEST(ShpDecompiler, EightySixToUnicodeWritesUnifontSource)
{
  std::vector<uint8_t> shx = compile_ok(read_text(fixture_path("textfont10.shp")));
  gw_decompile_options options{};
  options.decompile_86_to_unicode = 1;
  std::string text = decompile_ok(shx, options);
  // Above 21, below 7 and modes 0 carry over, and three more values fill up the six bytes of a
  // unifont. Position 0 also means that no layout note comes first.
  EXPECT_EQ(text.find("*UNIFONT,6,Test Font 1.0\n21,7,0,0,0,0\n"), 0u);
  font_slot slot;
  ASSERT_EQ(parse_into(compile_ok(text), &slot), 0);
  EXPECT_TRUE(slot.unifont);
  EXPECT_EQ(slot.above, 21);
  EXPECT_GE(font_find_shape(&slot, 176), 0);  // 127 -> 176
  EXPECT_GE(font_find_shape(&slot, 65), 0);

  // The shapes file with a subshape reference: one byte becomes a 16-bit code.
  std::vector<uint8_t> shapes = compile_ok(read_text(fixture_path("shapes.shp")));
  ASSERT_EQ(parse_into(compile_ok(decompile_ok(shapes, options)), &slot), 0);
  uint32_t length;
  const uint8_t* p = font_shape_program(&slot, font_find_shape(&slot, 5), &length);
  // Each of the two references, to shapes 1 and 2, grows by a byte. The length field must grow
  // too, since the compiler rejects one that disagrees. 0xF6 is the displacement -10.
  const uint8_t expected[] = {3, 2, 4, 3, 14, 8, 0, 0xF6, 7, 0, 1, 7, 0, 2, 0};
  ASSERT_EQ(length, sizeof expected);
  EXPECT_EQ(0, std::memcmp(p, expected, sizeof expected));
}

TEST(ShpDecompiler, BigfontToUnicodeWritesUnifontSource)
{
  gw_decompile_options options{};
  options.decompile_bigfont_to_unicode = 1;
  for (const char* name : {"bigfont.shp", "bigfont_ext.shp"}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> shx = compile_ok(read_text(fixture_path(name)));
    std::string text = decompile_ok(shx, options);
    EXPECT_EQ(text.find("*BIGFONT"), std::string::npos);
    font_slot slot;
    ASSERT_EQ(parse_into(compile_ok(text), &slot), 0);
    EXPECT_TRUE(slot.unifont);
    EXPECT_TRUE(slot.escape_ranges.empty());
    // These are the counts the bigfonts themselves have, so the conversion neither loses nor adds
    // a code.
    EXPECT_EQ(slot.codes.size(), std::string(name) == "bigfont.shp" ? 5u : 4u);
  }
  std::vector<uint8_t> ext = compile_ok(read_text(fixture_path("bigfont_ext.shp")));
  font_slot slot;
  ASSERT_EQ(parse_into(compile_ok(decompile_ok(ext, options)), &slot), 0);
  uint32_t length;
  const uint8_t* p = font_shape_program(&slot, font_find_shape(&slot, 0x8151), &length);
  // References take the plain unifont form, 7 and then the code with its high byte first, without
  // the 0, position and size of the extended bigfont form.
  const uint8_t expected[] = {7, 0x81, 0x50, 7, 0x81, 0x50, 2, 0};
  ASSERT_EQ(length, sizeof expected);
  EXPECT_EQ(0, std::memcmp(p, expected, sizeof expected));
  EXPECT_EQ(slot.above, 16);
}

}  // namespace
