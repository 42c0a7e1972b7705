// The real sample fonts: their sources compile to the very files, and every file survives a
// decompile and compile unchanged.
#include "engine_test_util.h"

#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/engine/shp_decompiler.h"

namespace {

const char* const k_fonts[] = {"netdxf-shape", "test_shape", "kst32b"};

TEST(RealFonts, SourcesCompileToTheShippedFiles)
{
  MC_REQUIRE_DATA();
  for (const char* font : k_fonts) {
    SCOPED_TRACE(font);
    std::vector<uint8_t> compiled = compile_ok(read_text(mc_data_path(std::string("shp/") + font + ".shp")));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both byte vectors.
    EXPECT_TRUE(compiled == as_bytes(read_text(mc_data_path(std::string("shx/") + font + ".shx"))));
  }
}

TEST(RealFonts, DecompileAndCompileGiveTheSameFile)
{
  MC_REQUIRE_DATA();
  for (const char* font : k_fonts) {
    SCOPED_TRACE(font);
    std::vector<uint8_t> shx = as_bytes(read_text(mc_data_path(std::string("shx/") + font + ".shx")));
    font_slot slot;
    ASSERT_EQ(parse_into(shx, &slot), 0);
    std::string text, error;
    // Value-initialised options switch off conversions and comments, as the exact comparison
    // needs.
    ASSERT_EQ(decompile_shx_slot(&slot, gw_decompile_options{}, font, &text, &error), 0) << error;
    EXPECT_TRUE(compile_ok(text) == shx);
  }
}

TEST(RealFonts, ReaderFacts)
{
  MC_REQUIRE_DATA();
  font_slot slot;
  ASSERT_EQ(parse_into(as_bytes(read_text(mc_data_path("shx/kst32b.shx"))), &slot), 0);
  EXPECT_EQ(slot.shx_type, GW_SHX_UNIFONT);
  EXPECT_EQ(slot.description, "kst32b");
  EXPECT_EQ(slot.above, 32);
  EXPECT_EQ(slot.below, 0);
  EXPECT_EQ(slot.modes, 2);
  EXPECT_EQ(slot.defs.size(), 6722u);
  EXPECT_GE(font_find_shape(&slot, 0x9E1E), 0);
  EXPECT_EQ(font_shape_name(&slot, font_find_shape(&slot, 0x9E1E)), "\x0e");

  // The slot can be used again because parse_into clears it first.
  ASSERT_EQ(parse_into(as_bytes(read_text(mc_data_path("shx/netdxf-shape.shx"))), &slot), 0);
  EXPECT_EQ(slot.shx_type, GW_SHX_SHAPES);
  EXPECT_TRUE(slot.shapes_file);
  EXPECT_EQ(slot.tail, "EOF");
  EXPECT_EQ(font_shape_name(&slot, font_find_shape(&slot, 1)), "MYSHAPE");
}

TEST(RealFonts, KindConversionsOfTheUnifontCompile)
{
  MC_REQUIRE_DATA();
  font_slot slot;
  ASSERT_EQ(parse_into(as_bytes(read_text(mc_data_path("shx/kst32b.shx"))), &slot), 0);
  gw_decompile_options options{};
  options.decompile_unicode_to_86 = 1;
  options.comment_shp = 1;
  std::string text, error;
  ASSERT_EQ(decompile_shx_slot(&slot, options, "kst32b.shx", &text, &error), 0) << error;
  font_slot shapes;
  ASSERT_EQ(parse_into(compile_ok(text), &shapes), 0);
  EXPECT_FALSE(shapes.unifont);
  // Equal code counts show that no shape was dropped or merged when the unifont became a shapes
  // file. Bytes cannot be compared here, since the kind has changed.
  EXPECT_EQ(shapes.codes.size(), slot.codes.size());
}

}  // namespace
