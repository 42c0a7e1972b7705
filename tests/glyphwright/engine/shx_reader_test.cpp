// The SHX reader: kinds, font information, index and definitions, and refusals.
#include "engine_test_util.h"

#include <cstring>
#include <unistd.h>

#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/engine/shx_program.h"
#include "glyphwright/gw_errors.h"

namespace {

// Feeds the SHX reader compiled fixtures, hand-made byte images and large sparse files, and checks
// the slot it fills or the error it gives. Images in memory go through parse_into. The header read
// and the full load work on a fonts_list_state, which must be initialised first, and leave their
// message in the shared g_shx_reader. One test compares the quick search for a program's end with
// a walker that takes one value at a time, and the last covers the slot list itself.
struct kind_case {
  const char* fixture;
  int type;
  bool unifont, bigfont, shapes_file;
  const char* header;
  int above, below, modes;
  const char* description;
  size_t defs;
};

TEST(ShxReader, ReadsEveryKindOfFixture)
{
  // shapes.shp is the one fixture here without font information, hence its zero metrics and empty
  // description. In the others the information counts as a definition.
  const kind_case cases[] = {
      {"shapes.shp", GW_SHX_SHAPES, false, false, true, "AutoCAD-86 shapes 1.0\r\n", 0, 0, 0, "", 6},
      {"textfont10.shp", GW_SHX_SHAPES, false, false, false, "AutoCAD-86 shapes 1.0\r\n", 21, 7, 0, "Test Font 1.0", 5},
      {"textfont11.shp", GW_SHX_OTHER, false, false, false, "AutoCAD-86 shapes 1.1\r\n", 10, 3, 2, "Test Font 1.1", 5},
      {"unifont.shp", GW_SHX_UNIFONT, true, false, false, "AutoCAD-86 unifont 1.0\r\n", 16, 4, 2, "Test Unifont", 6},
      {"bigfont.shp", GW_SHX_BIGFONT, false, true, false, "AutoCAD-86 bigfont 1.0\r\n", 12, 2, 0, "Test Bigfont", 5},
      {"bigfont_ext.shp", GW_SHX_BIGFONT, false, true, false, "AutoCAD-86 bigfont 1.0\r\n", 16, 16, 2, "Extended Bigfont", 4},
  };
  for (const kind_case& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::vector<uint8_t> shx = compile_ok(read_text(fixture_path(c.fixture)));
    font_slot slot;
    ASSERT_EQ(parse_into(shx, &slot), 0);
    EXPECT_EQ(slot.shx_type, c.type);
    EXPECT_EQ(slot.unifont, c.unifont);
    EXPECT_EQ(slot.bigfont, c.bigfont);
    EXPECT_EQ(slot.shapes_file, c.shapes_file);
    // The stored header keeps its line ending but not the 0x1A that closes it in the file.
    EXPECT_EQ(slot.header_line, c.header);
    EXPECT_EQ(slot.above, c.above);
    EXPECT_EQ(slot.below, c.below);
    EXPECT_EQ(slot.modes, c.modes);
    EXPECT_EQ(slot.description, c.description);
    EXPECT_EQ(slot.defs.size(), c.defs);
    EXPECT_EQ(slot.codes.size(), c.defs);
    EXPECT_EQ(slot.status, GW_SLOT_LOADED);
    EXPECT_EQ(slot.file_size, (long long)shx.size());
  }
}

// Whether the walker, value by value, reaches the end command within the n bytes.
int walker_reaches_end(const uint8_t* program, uint32_t n, int kind)
{
  gw_program_walker walker;
  program_walker_init(&walker, kind);
  uint32_t i = 0;
  while (i < n && !walker.ended) {
    // The role has to be asked before each value, because the values already fed decide whether
    // the next one takes one byte or two.
    if (program_walker_role(&walker) == GW_ROLE_CODE16) {
      // A 16-bit code cut after its first byte leaves the program unfinished, even if that byte is
      // 0.
      if (i + 1 >= n) return 0;
      program_walker_feed(&walker, program[i] << 8 | program[i + 1]);
      i += 2;
    } else {
      program_walker_feed(&walker, program[i++]);
    }
  }
  return walker.ended;
}

TEST(ShxReader, EndOfAProgramIsFoundAsTheWalkerReadsIt)
{
  // Programs of the commands with operands (and zeros, which end programs, pairs and the
  // bigfont's extended subshape), cut at every length, for each kind of font.
  const uint8_t alphabet[] = {0, 0, 0, 3, 4, 7, 8, 9, 10, 11, 12, 13, 1, 2, 0x14, 0x85};
  // A fixed seed gives the same programs on each run, so a reported kind, round and length can be
  // reproduced.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so the upper 16 are used. The unsigned
    // multiplication wraps by definition.
    return seed >> 16;
  };
  int terminated = 0, checked = 0;
  for (int kind : {GW_PROGRAM_SHAPES, GW_PROGRAM_UNIFONT, GW_PROGRAM_BIGFONT}) {
    for (int round = 0; round < 3000; ++round) {
      uint8_t program[24];
      for (uint8_t& b : program) b = alphabet[next() % sizeof alphabet];
      // Starting at 0 and including the full size gives 25 cuts of each program, so an end command
      // is tried just inside, just outside and well inside the limit.
      for (uint32_t n = 0; n <= sizeof program; ++n) {
        int expected = walker_reaches_end(program, n, kind);
        ASSERT_EQ(program_terminated(program, n, kind), expected)
            << "kind " << kind << ", round " << round << ", " << n << " bytes";
        terminated += expected;
        ++checked;
      }
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(terminated, checked / 10);
  // 3 kinds, 3000 rounds and 25 cuts make 225000 checks, so between 22500 and 202500 of them must
  // find an end. A function with a constant answer could not pass by luck.
  EXPECT_LT(terminated, checked - checked / 10);
}

TEST(ShxReader, BigfontRangesExtendedInfoAndLookups)
{
  font_slot slot;
  ASSERT_EQ(parse_into(compile_ok(read_text(fixture_path("bigfont.shp"))), &slot), 0);
  ASSERT_EQ(slot.escape_ranges.size(), 2u);
  EXPECT_TRUE(font_is_escape(&slot, 0x81));
  // Both ends of a range belong to it: 0x81 and 0x9F are escapes, while 0xA0, one past the end, is
  // not.
  EXPECT_TRUE(font_is_escape(&slot, 0x9F));
  EXPECT_TRUE(font_is_escape(&slot, 0xE0));
  EXPECT_FALSE(font_is_escape(&slot, 0xA0));
  EXPECT_FALSE(font_is_escape(&slot, 0x7F));
  EXPECT_EQ(slot.header_word, 5);
  EXPECT_FALSE(slot.extended_info);
  // Without extended information the character height equals the above value, 12 for this font.
  EXPECT_EQ(slot.char_height, 12);
  int index = font_find_shape(&slot, 0x8141);
  // A failed lookup gives -1, so the index is checked before it is used to fetch a program.
  ASSERT_GE(index, 0);
  uint32_t length = 0;
  const uint8_t* program = font_shape_program(&slot, index, &length);
  ASSERT_EQ(length, 6u);
  EXPECT_EQ(program[0], 7);
  EXPECT_EQ(program[1], 0x40);
  EXPECT_EQ(font_find_shape(&slot, 0x9999), -1);

  font_slot ext;
  ASSERT_EQ(parse_into(compile_ok(read_text(fixture_path("bigfont_ext.shp"))), &ext), 0);
  EXPECT_TRUE(ext.extended_info);
  EXPECT_EQ(ext.char_height, 16);
  EXPECT_EQ(ext.modes, 2);
}

TEST(ShxReader, DuplicateCodeKeepsTheFirstListing)
{
  // Two entries for code 1: the lookup finds the first; both stay for the decompiler.
  std::string image = "AutoCAD-86 shapes 1.0\r\n\x1a";
  // First code 1, last code 1 and count 2 are followed by two entries of code 1 and length 3. Then
  // come the definitions, each a one-letter name, its 0 and a program that is just the end
  // command.
  const uint8_t tail[] = {1, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 3, 0, 'A', 0, 0, 'B', 0, 0};
  // The length is passed because the data is full of zero bytes.
  image.append(reinterpret_cast<const char*>(tail), sizeof tail);
  font_slot slot;
  ASSERT_EQ(parse_into(as_bytes(image), &slot), 0);
  ASSERT_EQ(slot.defs.size(), 2u);
  EXPECT_EQ(font_shape_name(&slot, font_find_shape(&slot, 1)), "A");
}

TEST(ShxReader, HeaderOnlyReadKeepsCodesWithoutBytes)
{
  std::vector<uint8_t> shx = compile_ok(read_text(fixture_path("textfont10.shp")));
  temp_folder folder;
  std::string path = folder.file("t.shx");
  // Building the string from iterators keeps the zero bytes of the font.
  write_text(path, std::string(shx.begin(), shx.end()));
  fonts_list_state* fonts = new fonts_list_state;
  fonts_list_init(fonts);
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(read_shx_header(fonts, 0, stream), 0);
  std::fclose(stream);
  const font_slot& slot = fonts->slots[0];
  // The header read ends in its own state, not GW_SLOT_LOADED: codes, metrics and description are
  // there, but no program can be fetched since the bytes are not kept.
  EXPECT_EQ(slot.status, GW_SLOT_HEADER);
  EXPECT_TRUE(slot.bytes.empty());
  EXPECT_EQ(slot.codes.size(), 5u);
  EXPECT_EQ(slot.above, 21);
  EXPECT_EQ(slot.description, "Test Font 1.0");
  // Slots run from 0 to GW_FONT_SLOTS - 1, so this index is the first invalid one.
  EXPECT_EQ(read_shx_header(fonts, GW_FONT_SLOTS, stream), GW_ERR_NO_SLOT);
  fonts_list_free(fonts);
  delete fonts;
}

// The image is a std::string, not a C string, because zero bytes occur inside it.
struct bad_case {
  const char* what;
  std::string image;
  int code;
};

std::string shapes_header() { return std::string("AutoCAD-86 shapes 1.0\r\n\x1a"); }
// Taking int values lets a case write 0xFF directly. In a braced list of char it could be a
// narrowing error.
std::string with_bytes(std::string head, std::initializer_list<int> bytes)
{
  for (int b : bytes) head += char(b);
  return head;
}

TEST(ShxReader, RefusesDamagedFilesWithAClearError)
{
  // The shapes cases share the start of first code, last code and count, and then break one thing.
  // A count of 5 needs 20 index bytes where 2 are left, a length of 40 has 3 bytes behind it, and
  // FF FF is -1 as a signed length. The literal for 00 00 27 0A is split in two because the A of
  // AutoCAD would otherwise be read as another hex digit of \x0a.
  const bad_case cases[] = {
      {"empty file", "", GW_ERR_SHX_HEADER},
      {"short header", "AutoCAD-86 sha", GW_ERR_SHX_HEADER},
      {"header line longer than 32 characters", "AutoCAD-86 shapes 1.0 with a very long tail\x1a", GW_ERR_SHX_HEADER},
      {"file starting 00 00 27 0A", std::string("\0\0\x27\x0a" "AutoCAD-86 shapes 1.0\r\n\x1a", 28), GW_ERR_SHX_REFUSED},
      {"header only", shapes_header(), GW_ERR_SHX_CORRUPT},
      {"index past the end", with_bytes(shapes_header(), {1, 0, 1, 0, 5, 0, 1, 0}), GW_ERR_SHX_CORRUPT},
      {"definition past the end", with_bytes(shapes_header(), {1, 0, 1, 0, 1, 0, 1, 0, 40, 0, 'A', 0, 0}), GW_ERR_SHX_CORRUPT},
      {"definition without its end byte", with_bytes(shapes_header(), {1, 0, 1, 0, 1, 0, 1, 0, 4, 0, 'A', 0, 1, 2}), GW_ERR_SHX_CORRUPT},
      {"operand cut by the end", with_bytes(shapes_header(), {1, 0, 1, 0, 1, 0, 1, 0, 4, 0, 'A', 0, 8, 0}), GW_ERR_SHX_CORRUPT},
      {"name without its 0", with_bytes(shapes_header(), {1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 'A', 'B'}), GW_ERR_SHX_CORRUPT},
      {"negative length", with_bytes(shapes_header(), {1, 0, 1, 0, 1, 0, 1, 0, 0xFF, 0xFF, 'A', 0, 0}), GW_ERR_SHX_CORRUPT},
      {"unifont count past the data",
       with_bytes("AutoCAD-86 unifont 1.0\r\n\x1a", {3, 0, 0, 0, 5, 0, 'U', 0, 1, 0, 0}), GW_ERR_SHX_CORRUPT},
      {"bigfont negative entry count",
       with_bytes("AutoCAD-86 bigfont 1.0\r\n\x1a", {1, 0, 0xFF, 0xFF, 0, 0}), GW_ERR_SHX_CORRUPT},
      {"bigfont offset into the index",
       with_bytes("AutoCAD-86 bigfont 1.0\r\n\x1a", {1, 0, 1, 0, 0, 0, 0x40, 0x81, 3, 0, 0, 0, 0, 0}), GW_ERR_SHX_CORRUPT},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.what);
    font_slot slot;
    std::string error;
    EXPECT_EQ(parse_into(as_bytes(c.image), &slot, &error), c.code);
    EXPECT_FALSE(error.empty());
    // These two codes mean the file was turned down as no font at all. The corrupt cases got past
    // the header, so their message is not held to this wording.
    if (c.code == GW_ERR_SHX_HEADER || c.code == GW_ERR_SHX_REFUSED) {
      EXPECT_NE(error.find("not a shape font"), std::string::npos) << error;
    }
    // A refusal must leave nothing half read, even where the index was sound and a later
    // definition was not.
    EXPECT_TRUE(slot.defs.empty());
    EXPECT_TRUE(slot.codes.empty());
  }
}

// A header the reader does not know is named by its bytes when the font does not read, and
// so is the start of a file without a header line.
TEST(ShxReader, AnUnknownHeaderIsNamedWithItsBytes)
{
  // Unprintable bytes show as dots in the quoted part, so 01 after "Xy 2" gives "Xy 2.". The first
  // image is still tried as a shapes file, where a count of 5 runs past its end. For the second,
  // 16 bytes are quoted.
  const struct {
    std::string image;
    const char* text;
  } cases[] = {
      {with_bytes("Xy 2\x01\x1a", {1, 0, 1, 0, 5, 0}),
       "unknown font header (bytes 58 79 20 32 01, \"Xy 2.\"): index of 5 shapes runs past the end of the file"},
      {std::string("\0\x01\0\0\0\x0e\x80\0\x03\0\x60OS/2xyzabcdefghijklmnopqrstuvw", 40),
       "no header line ending within the first 32 characters; it starts (bytes 00 01 00 00 00 0E 80 00 03 00 60 4F 53 2F "
       "32 78, \"..........`OS/2x\")"},
      {"AC\x01", "too short for a header line (bytes 41 43 01, \"AC.\")"},
  };
  for (const auto& c : cases) {
    font_slot slot;
    std::string error;
    // The cases fail at different stages and so with different codes. What they share is the text
    // checked next.
    EXPECT_NE(parse_into(as_bytes(c.image), &slot, &error), GW_OK);
    EXPECT_NE(error.find(c.text), std::string::npos) << error;
  }
}

// A file named as a font is read only after its header line passed, and only up to what a
// font with that header can hold: a large file that is no font is refused after its first
// bytes, and one with a font header but far more bytes than its index allows is refused unread.
TEST(ShxReader, LargeFilesAreCheckedBeforeTheyAreRead)
{
  temp_folder folder;
  // 64 << 20 is 67108864 bytes, far more than any of the small heads below could account for.
  const long long kLarge = 64ll << 20;  // sparse: takes no room on the disk
  struct {
    const char* what;
    std::string head;
    int code;
    const char* text;
  } cases[] = {
      {"no font", std::string(100, 'x'), GW_ERR_SHX_HEADER, "not a shape font"},
      {"one shape", with_bytes(shapes_header(), {1, 0, 1, 0, 1, 0, 1, 0, 4, 0, 'A', 0, 0}), GW_ERR_SHX_CORRUPT,
       "more than a font"},
      {"bigfont of one entry", with_bytes("AutoCAD-86 bigfont 1.0\r\n\x1a", {1, 0, 1, 0, 0, 0}), GW_ERR_SHX_CORRUPT,
       "more than a font"},
      {"unifont of two records", with_bytes("AutoCAD-86 unifont 1.0\r\n\x1a", {2, 0, 0, 0, 5, 0}), GW_ERR_SHX_CORRUPT,
       "more than a font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = folder.file("big.shx");
    write_text(path, c.head);
    // truncate extends the file with zeros behind the short head, so its size is large although
    // little was written.
    ASSERT_EQ(truncate(path.c_str(), kLarge), 0);
    fonts_list_state* fonts = new fonts_list_state;
    fonts_list_init(fonts);
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(read_shx_header(fonts, 0, stream), c.code);
    // ftello gives the position reached by the reads, whatever stdio has buffered, so a reader
    // that ran on into the zeros would show here.
    EXPECT_LT(ftello(stream), 64) << "read past the header";
    std::fclose(stream);
    // last_error is shared by the reader's calls, so it is checked before the load below can
    // replace it.
    EXPECT_NE(std::string(g_shx_reader.last_error).find(c.text), std::string::npos) << g_shx_reader.last_error;
    EXPECT_EQ(load_shx_font(fonts, 0, path.c_str()), c.code);
    EXPECT_TRUE(fonts->slots[0].defs.empty());
    EXPECT_TRUE(fonts->slots[0].bytes.empty());
    std::string error;
    EXPECT_EQ(decompile_shx_file(path.c_str(), folder.file("big.shp").c_str(), gw_decompile_options{}, &error), c.code);
    EXPECT_NE(error.find(c.text), std::string::npos) << error;
    fonts_list_free(fonts);
    delete fonts;
  }
}

TEST(ShxReader, LoadShxFontFailureLeavesTheFontWithoutShapes)
{
  fonts_list_state* fonts = new fonts_list_state;
  fonts_list_init(fonts);
  int slot = fonts_list_add(fonts, "missing.shx");
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(load_shx_font(fonts, slot, "/nonexistent/missing.shx"), GW_ERR_OPEN_INPUT);
  EXPECT_TRUE(fonts->slots[slot].defs.empty());
  EXPECT_STRNE(g_shx_reader.last_error, "");
  // The name given to fonts_list_add stays after the failed load and is not replaced by the path
  // that was tried.
  EXPECT_EQ(fonts->slots[slot].file_name, "missing.shx");
  delete fonts;
}

TEST(FontsList, SlotOperations)
{
  fonts_list_state* fonts = new fonts_list_state;
  fonts_list_init(fonts);
  EXPECT_EQ(fonts->count, 0);
  // Equal names are not merged: each call takes the next free slot and returns its index.
  for (int i = 0; i < GW_FONT_SLOTS; ++i) EXPECT_EQ(fonts_list_add(fonts, "f.shx"), i);
  EXPECT_EQ(fonts_list_add(fonts, "one too many.shx"), -1);
  // The refused call must not raise the count, or loops up to count would run past the last slot.
  EXPECT_EQ(fonts->count, GW_FONT_SLOTS);
  fonts->replace_index = 5;
  fonts_list_reset_replace(fonts);
  EXPECT_EQ(fonts->replace_index, -1);
  fonts_list_reset_run(fonts);
  EXPECT_EQ(fonts->count, 0);
  // Resetting the count is not enough: each slot has to return to its unused state, with -1 as no
  // standard slot, so that the next run starts clear.
  for (const font_slot& slot : fonts->slots) {
    EXPECT_EQ(slot.status, GW_SLOT_UNUSED);
    EXPECT_EQ(slot.standard_slot, -1);
  }
  fonts_list_free(fonts);
  delete fonts;
}

}  // namespace
