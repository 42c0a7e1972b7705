// Structures of saved R13-R2000 DWG files decoded bit by bit and set against the file's
// own locators and against genuine files: the second header, the viewport-entity-header
// control and every CRC of a file.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dwg_r13_structure_testFile {

namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
  return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
         uint32_t(b.at(at + 3)) << 24;
}

// Frees a drawing however the test ends.
struct drawing_holder {
  tk_drawing* d;
  ~drawing_holder() { free_drawing(d); }
};

std::vector<uint8_t> bytes_of(const std::string& path)
{
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<uint8_t> saved(tk_drawing* d, int16_t v, const std::string& path)
{
  EXPECT_EQ(save_drawing(d, path.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
  return bytes_of(path);
}

struct locator {
  uint32_t seeker, size;
};

std::vector<locator> file_header_locators(const std::vector<uint8_t>& b)
{
  std::vector<locator> out;
  uint32_t n = le32(b, 0x15);
  for (uint32_t i = 0; i < n && i < 8; ++i) out.push_back({le32(b, 0x1A + 9 * i), le32(b, 0x1E + 9 * i)});
  return out;
}

// Objects of a file by handle, from its object map.
std::vector<r13_map_entry> object_map(const std::vector<uint8_t>& b)
{
  r13_file f;
  f.b = b;
  EXPECT_EQ(r13_parse_header(&f), 1);
  EXPECT_EQ(r13_parse_map(&f), 1);
  return f.map;
}

}  // namespace

// The second header: the sentinel's own offset, the release, the fixed bytes ending with the
// locator count, then the locators exactly as the file header has them, each within the file,
// and the fourteen key handles.
TEST_F(ToolkitTest, DwgSecondHeaderDecodesToTheFileHeaderLocators)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    drawing_holder keep{dwg_rich_drawing(v)};
    tk_drawing* d = keep.d;
    ASSERT_NE(d, nullptr);
    std::vector<uint8_t> b = saved(d, v, scratch("second" + std::to_string(v) + ".dwg"));
    std::vector<locator> loc = file_header_locators(b);
    ASSERT_EQ(loc.size(), size_t(v == 5 ? 4 : v == 6 ? 5 : 6));
    size_t at = loc[3].seeker + loc[3].size;
    ASSERT_LT(at + 20, b.size());
    ASSERT_EQ(std::memcmp(&b[at], g_dwg_second_start, 16), 0);
    dwg_bit_reader r{b, (at + 20) * 8};
    EXPECT_EQ(size_t(r.bl()), at);
    std::string version;
    for (int i = 0; i < 6; ++i) version += char(r.rc());
    EXPECT_EQ(version, release_text_of(v));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.rc(), 0);
    EXPECT_EQ(r.rc(), v == 7 ? 6 : 0);
    EXPECT_EQ(r.bits(4), 0u);
    std::vector<uint8_t> fixed;
    for (int i = 0; i < (v == 7 ? 6 : 4); ++i) fixed.push_back(r.rc());
    EXPECT_EQ(fixed.back(), loc.size());   // the locator count
    for (size_t i = 0; i < loc.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r.rc(), i);
      uint32_t seeker = uint32_t(r.bl()), size = uint32_t(r.bl());
      EXPECT_LE(uint64_t(seeker) + size, b.size());
      EXPECT_EQ(seeker, loc[i].seeker);
      EXPECT_EQ(size, loc[i].size);
    }
    EXPECT_EQ(r.bs(), 14);
    std::vector<uint64_t> handles;
    for (int i = 0; i < 14; ++i) {
      int n = r.rc();
      EXPECT_EQ(r.rc(), i);
      ASSERT_LE(n, 8);
      uint64_t h = 0;
      for (int k = 0; k < n; ++k) h = h << 8 | r.rc();
      handles.push_back(h);
    }
    EXPECT_EQ(handles[1], d->table_handles[TBL_BLOCK]);
    EXPECT_EQ(handles[9], d->table_handles[TBL_DIMSTYLE]);
    EXPECT_EQ(handles[11], d->named_dict);
    // The handles end the data: the CRC follows the last byte they use.
    uint32_t n = le32(b, at + 16);
    EXPECT_EQ((r.pos + 7) / 8, at + 20 + n - (v == 5 ? 6 : 14));
    // The toolkit's reader finds the same records.
    r13_file f;
    f.b = b;
    ASSERT_EQ(r13_parse_header(&f), 1);
    dwg_bit_in in;
    in.open(&b[at + 20], b.size() - at - 20);
    int32_t seekers[6] = {0}, sizes[6] = {0};
    ASSERT_EQ(r13_second_header_locators(&f, &in, seekers, sizes), 1);
    EXPECT_EQ(uint32_t(seekers[3]), loc[3].seeker);
  }
}

// Genuine files put a varying number of fixed bytes before the locators; the reader finds
// the records in each of them, with every address inside the file.
TEST_F(ToolkitTest, DwgSecondHeaderLocatorsOfGenuineFiles)
{
  MC_REQUIRE_DATA();
  int seen = 0;
  for (const char* name : {"dwg/r13/example_r13.dwg", "dwg/r14/example_r14.dwg", "dwg/r14/v.dwg",
                           "dwg/r14/sample_AC1014.dwg", "dwg/r2000/Line.dwg", "dwg/r2000/sample_2000.dwg",
                           "dwg/r2000/PolyLine2D.dwg"}) {
    SCOPED_TRACE(name);
    r13_file f;
    ASSERT_EQ(r13_read_file(mc_data_path(name).c_str(), &f.b), 1);
    ASSERT_EQ(r13_parse_header(&f), 1);
    ASSERT_EQ(r13_check_second_header(&f), 1);
    size_t at = size_t(f.seeker[3]) + size_t(f.size[3]);
    if (f.size[3] == 0) at = size_t(f.seeker[2]) + size_t(f.size[2]);
    dwg_bit_in in;
    in.open(&f.b[at + 20], f.b.size() - at - 20);
    int32_t seekers[6] = {0}, sizes[6] = {0};
    ASSERT_EQ(r13_second_header_locators(&f, &in, seekers, sizes), 1);
    for (int i = 0; i < f.locators; ++i) EXPECT_LE(int64_t(seekers[i]) + sizes[i], int64_t(f.b.size())) << i;
    EXPECT_EQ(in.bs(), 14);
    ++seen;
  }
  EXPECT_EQ(seen, 7);
}

namespace {

// One object of a saved file, its frame checked and its common part read: the reader stands
// at the object's own data, `handles` at the first handle reference.
struct object_view {
  int type = -1;
  uint64_t handle = 0;
  dwg_bit_reader r{{}, 0};
  size_t handles = 0;
};

object_view view_object(const std::vector<uint8_t>& b, uint32_t offset, int16_t v)
{
  object_view o;
  size_t n = size_t(b.at(offset) | b.at(offset + 1) << 8);
  EXPECT_LT(n, 0x8000u);
  EXPECT_EQ(dwg_crc16(0xC0C1, &b.at(offset), n + 2), uint16_t(b.at(offset + 2 + n) | b.at(offset + 3 + n) << 8));
  o.r.b.assign(b.begin() + offset + 2, b.begin() + offset + 2 + long(n));
  o.r.pos = 0;
  o.type = o.r.bs();
  if (v == 7) o.handles = o.r.rl();
  uint8_t first;
  o.handle = o.r.h(&first);
  for (int32_t size = o.r.bs(); size != 0; size = o.r.bs()) {   // extended data
    o.r.h(&first);
    o.r.pos += 8 * size_t(size);
  }
  if (v != 7) o.handles = o.r.rl();
  return o;
}

int16_t version_of(const std::vector<uint8_t>& b)
{
  return b.size() > 6 ? release_code_of(std::string(b.begin(), b.begin() + 6).c_str()) : -1;
}

// The viewport-entity-header control of a file: its entry count and entries, after checking
// that the count ends the data and the entries end the object.
std::vector<uint64_t> vx_control_entries(const std::vector<uint8_t>& b, int32_t* count)
{
  int16_t v = version_of(b);
  std::vector<uint64_t> out;
  *count = -1;
  for (const r13_map_entry& e : object_map(b)) {
    object_view o = view_object(b, uint32_t(e.offset), v);
    if (o.type != 70) continue;
    EXPECT_EQ(o.r.bs(), 0);        // reactors
    *count = o.r.bl();
    EXPECT_EQ(o.r.pos, o.handles); // the handles start where the data ends
    o.r.pos = o.handles;
    uint8_t first;
    EXPECT_EQ(o.r.h(&first), 0u);
    EXPECT_EQ(first, 0x40);         // owner: null soft pointer
    EXPECT_EQ(o.r.h(&first), 0u);
    EXPECT_EQ(first, 0x30);         // extension dictionary: null hard owner
    for (int32_t i = 0; i < *count; ++i) {
      out.push_back(o.r.h(&first));
      EXPECT_EQ(first >> 4, 2);
    }
    EXPECT_LT(o.r.b.size() * 8 - o.r.pos, 8u) << "bits after the entries";
  }
  return out;
}

}  // namespace

// A drawing of one LINE has no viewport entity headers: its control counts none and lists
// none, bit for bit as the genuine R2000 file of one line has it.
TEST_F(ToolkitTest, DwgViewportHeaderControlOfAOneLineDrawing)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    drawing_holder keep{create_drawing(nullptr, nullptr, 0, v)};
    ASSERT_NE(keep.d, nullptr);
    const double a[3] = {0, 0, 0}, e[3] = {5, 1, 0};
    ASSERT_EQ(tk_add_line(keep.d, nullptr, a, e), 1);
    std::vector<uint8_t> b = saved(keep.d, v, scratch("line" + std::to_string(v) + ".dwg"));
    int32_t count = -1;
    std::vector<uint64_t> entries = vx_control_entries(b, &count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(entries.empty());
  }
  MC_REQUIRE_DATA();
  int32_t count = -1;
  vx_control_entries(bytes_of(mc_data_path("dwg/r2000/Line.dwg")), &count);
  EXPECT_EQ(count, 0);
}

// With paper-space viewports the control lists the header of no viewport and one per
// viewport, each an object of type 71 in the file.
TEST_F(ToolkitTest, DwgViewportHeaderControlListsEveryHeader)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    drawing_holder keep{dwg_rich_drawing(v)};
    ASSERT_NE(keep.d, nullptr);
    size_t viewports = 0;
    for (const entity_record& e : *entity_list_of(keep.d, keep.d->paper_space))
      viewports += e.hdr.type == ET_VIEWPORT;
    ASSERT_GT(viewports, 0u);
    std::vector<uint8_t> b = saved(keep.d, v, scratch("vx" + std::to_string(v) + ".dwg"));
    int32_t count = -1;
    std::vector<uint64_t> entries = vx_control_entries(b, &count);
    EXPECT_EQ(size_t(count), viewports + 1);
    std::vector<r13_map_entry> map = object_map(b);
    for (uint64_t h : entries) {
      auto it = std::find_if(map.begin(), map.end(), [h](const r13_map_entry& m) { return m.handle == h; });
      ASSERT_NE(it, map.end()) << h;
      EXPECT_EQ(view_object(b, uint32_t(it->offset), v).type, 71);
    }
  }
}

}  // namespace dwg_r13_structure_testFile
}  // namespace
