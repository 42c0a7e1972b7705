// R13-R2000 DWG save: whole files by release, the file check over them and over damaged
// copies, and the failure paths of the save.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dwg_r13_save_testFile {

namespace {

int32_t le32(const std::string& b, size_t at)
{
  return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
                 uint32_t(uint8_t(b[at + 3])) << 24);
}

void write_bytes(const std::string& path, const std::string& bytes)
{
  FILE* fp = std::fopen(path.c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), fp);
  std::fclose(fp);
}

}  // namespace

TEST_F(ToolkitTest, DwgR13SaveEachReleasePassesTheFileCheck)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    tk_drawing* d = dwg_rich_drawing(v);
    ASSERT_NE(d, nullptr);
    std::string path = scratch("rich" + std::to_string(v) + ".dwg");
    ASSERT_EQ(save_drawing(d, path.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
    free_drawing(d);
    std::string b = read_file(path);
    ASSERT_GT(b.size(), 0x200u);
    EXPECT_EQ(b.substr(0, 6), release_text_of(v));
    EXPECT_EQ(dwg_check_file(path.c_str(), 0), 0) << toolkit_last_error();
    // Locator count and the 512-byte fill before the objects (R13: all zero).
    int locators = v == 5 ? 4 : v == 6 ? 5 : 6;
    EXPECT_EQ(le32(b, 0x15), locators);
    if (v == 7) {
      EXPECT_EQ(le32(b, 0x19 + 9 * 5 + 1), 0x61);
      EXPECT_EQ(le32(b, 0x19 + 9 * 5 + 5), 0x7B);
    }
    if (v >= 6) {
      int32_t measurement = le32(b, 0x19 + 9 * 4 + 1);
      EXPECT_EQ(le32(b, 0x19 + 9 * 4 + 5), 4);
      EXPECT_EQ(b.substr(size_t(measurement) + 4, 0x1FC), std::string(0x1FC, '\0'));
    }
    // The map ends with its empty section.
    int32_t map = le32(b, 0x19 + 9 * 2 + 1), map_size = le32(b, 0x19 + 9 * 2 + 5);
    EXPECT_EQ(b.substr(size_t(map + map_size - 4), 4), std::string("\x00\x02\x01\xD0", 4));
  }
}

TEST_F(ToolkitTest, DwgR13CheckFindsDamage)
{
  tk_drawing* d = dwg_rich_drawing(7);
  ASSERT_NE(d, nullptr);
  std::string path = scratch("good.dwg");
  ASSERT_EQ(save_drawing(d, path.c_str(), 0, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
  free_drawing(d);
  const std::string good = read_file(path);
  r13_file f;
  f.b.assign(good.begin(), good.end());
  ASSERT_EQ(r13_parse_header(&f), 1);
  ASSERT_EQ(r13_parse_map(&f), 1);
  ASSERT_FALSE(f.map.empty());
  struct damage {
    size_t at;
    int32_t error;
  };
  const damage cases[] = {
      {size_t(f.seeker[1]) + 24, 202},              // a class byte
      {size_t(f.map[3].offset) + 5, 201},           // an object byte
      {size_t(f.seeker[2]) + 3, 201},               // a map byte
      {size_t(f.seeker[0]) + 2, 185},               // the header start sentinel
      {0x30, 186},                                  // a locator
      {size_t(f.seeker[3] + f.size[3]) + 30, 200},  // the second header
  };
  for (const damage& c : cases) {
    SCOPED_TRACE(c.at);
    std::string bad = good;
    bad[c.at] = char(bad[c.at] ^ 0x10);
    std::string p = scratch("bad.dwg");
    write_bytes(p, bad);
    EXPECT_EQ(dwg_check_file(p.c_str(), 0), 1);
    EXPECT_EQ(toolkit_last_error(), c.error);
  }
  // Mode 2 stops after the header variables: a damaged class is not seen.
  std::string bad = good;
  bad[size_t(f.seeker[1]) + 24] ^= 0x10;
  write_bytes(scratch("bad2.dwg"), bad);
  EXPECT_EQ(dwg_check_file(scratch("bad2.dwg").c_str(), 2), 0);
  // A truncated file fails without reading past its end.
  for (size_t n : {size_t(10), size_t(0x60), good.size() / 2, good.size() - 1}) {
    write_bytes(scratch("cut.dwg"), good.substr(0, n));
    EXPECT_EQ(dwg_check_file(scratch("cut.dwg").c_str(), 0), 1) << n;
  }
}

TEST_F(ToolkitTest, DwgR13FailedSaveLeavesTheOldFile)
{
  tk_drawing* d = dwg_rich_drawing(6);
  ASSERT_NE(d, nullptr);
  std::string path = scratch("keep.dwg");
  write_bytes(path, "old");
  // A TOLERANCE whose dimension style is missing stops the save with 174.
  dwg_test_add(d, ET_TOLERANCE, [](entity_header*, entity_body* b) { b->dimstyle = 0x7777; });
  EXPECT_EQ(save_drawing(d, path.c_str(), 0, 6, 0, 6, 0, 0), 0);
  EXPECT_EQ(toolkit_last_error(), 174);
  EXPECT_EQ(read_file(path), "old");
  free_drawing(d);
}

// A glyph drawing as the converter makes it (many blocks, R2000): several object-map
// sections, an object over 32 KB with a two-word size, and every block read back.
TEST_F(ToolkitTest, DwgR13GlyphDrawingWithManyObjects)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  const double base[3] = {0, 0, 0};
  for (int g = 0; g < 400; ++g) {
    tk_handle blk = 0;
    std::string name = "GLYPH_" + std::to_string(g);
    ASSERT_EQ(tk_begin_block(d, name.c_str(), base, &blk), 1);
    const double xyb[] = {0, 0, 0, 1, 0, 0.5, 1, 1, 0};
    ASSERT_EQ(tk_add_lwpolyline(d, nullptr, xyb, 3, 1, 0), 1);
    ASSERT_EQ(tk_end_block(d), 1);
  }
  // 3,000 vertices: well over 32 KB of object data.
  std::vector<double> big;
  for (int i = 0; i < 3000; ++i) {
    big.push_back(i * 0.37);
    big.push_back(i * 0.11 + 0.123456789);
    big.push_back(0.25);
  }
  ASSERT_EQ(tk_add_lwpolyline(d, nullptr, big.data(), 3000, 0, 0), 1);
  std::string path = scratch("glyphs.dwg");
  ASSERT_EQ(save_drawing(d, path.c_str(), 0, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
  EXPECT_EQ(dwg_check_file(path.c_str(), 0), 0) << toolkit_last_error();
  r13_file f;
  std::string b = read_file(path);
  f.b.assign(b.begin(), b.end());
  ASSERT_EQ(r13_parse_header(&f), 1);
  ASSERT_EQ(r13_parse_map(&f), 1);
  // More than one map section: the second starts again from handle 0.
  size_t sections = 0;
  for (int64_t at = f.seeker[2]; at < int64_t(f.seeker[2]) + f.size[2];) {
    size_t n = size_t(uint8_t(b[size_t(at)])) << 8 | uint8_t(b[size_t(at) + 1]);
    ++sections;
    at += int64_t(n) + 2;
  }
  EXPECT_GT(sections, 2u);   // two or more with entries, and the empty one
  bool two_words = false;
  for (const r13_map_entry& e : f.map) two_words |= (uint8_t(b[size_t(e.offset) + 1]) & 0x80) != 0;
  EXPECT_TRUE(two_words);
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  EXPECT_EQ(r->blocks.size(), d->blocks.size());
  block_record* g = find_block_by_name(r, "GLYPH_399");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->entities.size(), 3u);   // BLOCK, the polyline, ENDBLK
  const std::vector<entity_record>& ms = *entity_list_of(r, r->model_space);
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].body.vertex_count, 3000);
  EXPECT_EQ(ms[0].body.data.bytes, entity_list_of(d, d->model_space)->back().body.data.bytes);
  free_drawing(r);
  free_drawing(d);
}

}  // namespace dwg_r13_save_testFile
}  // namespace
