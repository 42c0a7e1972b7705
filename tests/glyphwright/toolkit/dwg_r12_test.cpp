// DWG files of the releases before R13: layout, records, CRCs and the file check.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/save/dwg_r12/r12_writer.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"
#include "tests/support/test_data.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& path)
{
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

int32_t s16(const std::vector<uint8_t>& b, size_t at) { return int16_t(b[at] | (b[at + 1] << 8)); }
int32_t s32(const std::vector<uint8_t>& b, size_t at)
{
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
double dbl(const std::vector<uint8_t>& b, size_t at)
{
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(b[at + size_t(i)]) << (8 * i);
  double x;
  std::memcpy(&x, &u, 8);
  return x;
}

const int k_header_size[5] = {929, 981, 1007, 1310, 1727};
const uint8_t k_version_byte[5] = {0x72, 0x7A, 0x81, 0xA0, 0xCD};

std::string save_dwg(tk_drawing* d, const std::string& path, int16_t v)
{
  EXPECT_EQ(save_drawing(d, path.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
  return path;
}

}  // namespace

TEST_F(ToolkitTest, R12DwgLayoutOfEveryOldRelease)
{
  for (int16_t v = 0; v <= 4; ++v) {
    SCOPED_TRACE(v);
    tk_drawing* d = make_sample_drawing(v);
    ASSERT_NE(d, nullptr);
    std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("r" + std::to_string(v) + ".dwg"), v));
    ASSERT_GT(b.size(), size_t(k_header_size[v]));
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), release_text_of(v));
    EXPECT_EQ(b[0x11], k_version_byte[v]);
    EXPECT_EQ(b[0x0C], v >= 1 ? 1 : 0);
    int sentinel = v >= 4 ? 16 : 0;
    EXPECT_EQ(s32(b, 0x14), k_header_size[v] + sentinel);   // entities follow the header
    // Tables follow each other, each after the previous one's end (and two sentinels in AC1009).
    int32_t pos = s32(b, 0x18) + 2 * sentinel;
    EXPECT_EQ(s16(b, 0x2C + 2), int32_t(d->blocks.size() - 2));
    EXPECT_EQ(s16(b, 0x36 + 2), int32_t(d->layers.size()));
    for (int t = 0; t < 5; ++t) {
      size_t at = size_t(0x2C + 10 * t);
      EXPECT_EQ(s32(b, at + 6), pos) << "table " << t;
      pos += s16(b, at) * s16(b, at + 2) + 2 * sentinel;
    }
    // The blocks section holds one BLOCK entity at each block's recorded address.
    int32_t blocks = s32(b, 0x1C);
    EXPECT_EQ(s32(b, 0x20) & 0x40000000, 0x40000000);
    int32_t blocks_size = s32(b, 0x20) & 0x3FFFFFFF;
    size_t first_block = size_t(s32(b, 0x2C + 6));
    // The block address carries the flag 0x40000000 in every release.
    int32_t stored = s32(b, first_block + (v >= 4 ? 35 : 33));
    EXPECT_EQ(stored & 0x40000000, 0x40000000);
    int32_t address = stored & 0x3FFFFFF;
    EXPECT_EQ(b[size_t(blocks + address)], ET_BLOCK);
    if (v >= 4) {
      EXPECT_EQ(size_t(blocks + blocks_size + 16 * 4 + 138 + 16), b.size());
      EXPECT_EQ(dwg_check_file(scratch("r4.dwg").c_str(), 0), 0) << g_tk.error;
    } else {
      EXPECT_EQ(size_t(blocks + blocks_size), b.size());
      EXPECT_EQ(s32(b, 0x24), blocks + blocks_size);
      EXPECT_EQ(dwg_check_file(scratch("r" + std::to_string(v) + ".dwg").c_str(), 0), -1);
    }
    // HANDSEED lies above every handle the drawing and the save used.
    if (v >= 3) {
      uint64_t seed = 0;
      for (int i = 0; i < 8; ++i) seed = (seed << 8) | b[size_t(0x4EE + i)];
      EXPECT_EQ(seed, d->handle_seed);
      for (tk_handle h : d->used_handles) EXPECT_LT(h, seed);
    }
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, R12DwgLineRecords)
{
  struct row {
    int16_t v;
    double z;
    uint8_t flags;     // entity flags expected (without the handle flag)
    size_t doubles;    // doubles after the common part
  } rows[] = {
      {4, 0, 0x04, 4},   // flat line in AC1009: x and y only
      {4, 3, 0x00, 6},   // with z: all three coordinates
      {2, 5, 0x04, 5},   // AC1004: elevation, then x and y
      {2, 0, 0x00, 4},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.v * 10 + int(r.z));
    tk_drawing* d = create_drawing(nullptr, nullptr, 0, r.v);
    ASSERT_NE(d, nullptr);
    const double a[3] = {1, 2, r.z}, e[3] = {3, 4, r.z};
    ASSERT_EQ(tk_add_line(d, nullptr, a, e), 1);
    std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("line.dwg"), r.v));
    size_t at = size_t(s32(b, 0x14));
    EXPECT_EQ(b[at], ET_LINE);
    EXPECT_EQ(b[at + 1] & ~0x20, r.flags);
    size_t p = at + 8;
    if (b[at + 1] & 0x20) p += 1 + b[p];   // handle
    if (r.v == 2 && r.z != 0) {
      EXPECT_EQ(dbl(b, p), r.z);
      p += 8;
    }
    EXPECT_EQ(dbl(b, p), 1.0);
    EXPECT_EQ(dbl(b, p + 8), 2.0);
    size_t len = size_t(s16(b, at + 2));
    EXPECT_EQ(p + 8 * (r.doubles - (r.v == 2 && r.z != 0 ? 1 : 0)) + (r.v >= 4 ? 2 : 0), at + len);
    EXPECT_EQ(s32(b, 0x18), int32_t(at + len));   // the only entity
    if (r.v >= 4) {
      EXPECT_EQ(dwg_check_file(scratch("line.dwg").c_str(), 0), 0);
    }
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, R12DwgCheckFindsDamage)
{
  tk_drawing* d = make_sample_drawing(4);
  ASSERT_NE(d, nullptr);
  std::vector<uint8_t> good = bytes_of(save_dwg(d, scratch("good.dwg"), 4));
  free_drawing(d);
  ASSERT_EQ(r12_check_image(good, 0), 0);
  // Every byte of the header and of the entities section is guarded.
  size_t guarded = size_t(s32(good, 0x18));
  for (size_t i = 0; i < good.size(); ++i) {
    std::vector<uint8_t> bad = good;
    bad[i] ^= 0x10;
    int r = r12_check_image(bad, 0);
    EXPECT_TRUE(r == 0 || r == 1);
    if (i < guarded) {
      EXPECT_EQ(r, 1) << "byte " << i;
      EXPECT_GE(g_tk.error, 184);
      EXPECT_LE(g_tk.error, 200);
    }
  }
  for (size_t n = 0; n < good.size(); n += 13) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(n));
    EXPECT_EQ(r12_check_image(cut, 0), 1) << "length " << n;
  }
  // A damaged table record and a damaged second header give their own codes.
  std::vector<uint8_t> bad = good;
  bad[size_t(s32(good, 0x36 + 6)) + 36] ^= 1;
  EXPECT_EQ(r12_check_image(bad, 0), 1);
  EXPECT_EQ(g_tk.error, 189);
  bad = good;
  bad[bad.size() - 16 - 10] ^= 1;
  EXPECT_EQ(r12_check_image(bad, 0), 1);
  EXPECT_EQ(g_tk.error, 200);
}

TEST_F(ToolkitTest, R12DwgFailedSaveKeepsTheOldFile)
{
  tk_drawing* d = make_sample_drawing(4);
  ASSERT_NE(d, nullptr);
  std::string path = scratch("keep.dwg");
  { std::ofstream(path) << "old"; }
  block_record* ms = find_block_by_handle(d, d->model_space);
  ASSERT_NE(ms, nullptr);
  for (entity_record& e : ms->entities)
    if (e.hdr.type == ET_INSERT) e.body.block = 0xDEAD;
  EXPECT_EQ(save_drawing(d, path.c_str(), 0, 4, 0, 6, 0, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_BLOCK_NOT_FOUND);
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(save_drawing(d, path.c_str(), 0, 5, 0, 6, 0, 0), 0);   // the R13 writer refuses it too
  EXPECT_EQ(toolkit_last_error(), TKE_BLOCK_NOT_FOUND);
  EXPECT_EQ(read_file(path), "old");
  free_drawing(d);
}

namespace {

entity_body* add_entity(tk_drawing* d, int16_t type, tk_handle handle, void (*fill)(tk_drawing*, entity_body*))
{
  entity_header h;
  entity_body b;
  h.type = type;
  init_entity(d, &h, &b);
  if (handle) h.handle = handle;
  else allocate_handle(d, &h.handle);
  fill(d, &b);
  auto* list = entity_list_of(d, d->model_space);
  if (!entity_list_add(d, list, &h, &b)) return nullptr;
  return &list->back().body;
}

struct record_view {
  size_t at;
  uint8_t type, flags;
  int32_t length;
  uint16_t option;
  std::vector<uint8_t> handle;
};

std::vector<record_view> entity_records(const std::vector<uint8_t>& b)
{
  std::vector<record_view> out;
  size_t at = size_t(s32(b, 0x14)), end = size_t(s32(b, 0x18));
  while (at < end) {
    record_view r;
    r.at = at;
    r.type = b[at];
    r.flags = b[at + 1];
    r.length = s16(b, at + 2);
    r.option = uint16_t(s16(b, at + 6));
    size_t p = at + 8;
    if (r.flags & 0x40) p += 1;   // no extended data in these drawings
    if (r.flags & 0x01) p += 1;
    if (r.flags & 0x02) p += 2;
    if (r.flags & 0x20) r.handle.assign(b.begin() + std::ptrdiff_t(p + 1), b.begin() + std::ptrdiff_t(p + 1 + b[p]));
    out.push_back(r);
    if (r.length <= 0) break;
    at += size_t(r.length);
  }
  return out;
}

}  // namespace

TEST_F(ToolkitTest, R12DwgTextInsertAttributesAndDimension)
{
  for (int16_t v = 0; v <= 4; ++v) {
    SCOPED_TRACE(v);
    tk_drawing* d = make_sample_drawing(v);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(add_entity(d, ET_TEXT, 0x12F, [](tk_drawing*, entity_body* e) {
                e->text = "AB";
                e->height = 2;
              }), nullptr);
    ASSERT_NE(add_entity(d, ET_INSERT, 0, [](tk_drawing* dd, entity_body* e) {
                e->block = find_block_by_name(dd, "GLYPH_65")->base.handle;
                e->rare().attribs_follow = 1;
              }), nullptr);
    ASSERT_NE(add_entity(d, ET_ATTRIB, 0, [](tk_drawing*, entity_body* e) {
                e->text = "value";
                e->rare().tag = "TAG";
                e->height = 1;
              }), nullptr);
    ASSERT_NE(add_entity(d, ET_SEQEND, 0, [](tk_drawing*, entity_body*) {}), nullptr);
    ASSERT_NE(add_entity(d, ET_DIMENSION, 0, [](tk_drawing* dd, entity_body* e) {
                e->block = find_block_by_name(dd, "GLYPH_65")->base.handle;
                e->p[3][0] = 1;
                e->p[4][0] = 2;
                e->text = "<>";
              }), nullptr);
    std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("mixed.dwg"), v));
    std::vector<record_view> recs = entity_records(b);
    size_t i = 0;
    while (i < recs.size() && recs[i].type != ET_TEXT) ++i;
    ASSERT_LT(i + 4, recs.size() + (v == 0 ? 1 : 0));
    EXPECT_EQ(recs[i].option, 0);   // rotation 0, width 1, default justification
    if (v >= 3) EXPECT_EQ(recs[i].handle, (std::vector<uint8_t>{0x01, 0x2F}));
    else EXPECT_EQ(recs[i].flags & 0x20, 0);
    EXPECT_EQ(recs[i + 1].type, ET_INSERT);
    EXPECT_EQ(recs[i + 1].flags & 0x80, 0x80);
    EXPECT_EQ(recs[i + 2].type, ET_ATTRIB);
    ASSERT_EQ(recs[i + 3].type, ET_SEQEND);
    // The SEQEND names the file position of the INSERT it closes.
    size_t tail = recs[i + 3].at + size_t(recs[i + 3].length) - (v >= 4 ? 6 : 4);
    EXPECT_EQ(size_t(s32(b, tail)), recs[i + 1].at);
    if (v >= 1) {
      ASSERT_LT(i + 4, recs.size());
      EXPECT_EQ(recs[i + 4].type, ET_DIMENSION);
      EXPECT_EQ(recs[i + 4].option & 0x1C, 0x1C);   // text and the two extension-line points
    } else {
      EXPECT_EQ(i + 4, recs.size());   // AC1002 carries no dimensions
    }
    if (v >= 4) {
      EXPECT_EQ(dwg_check_file(scratch("mixed.dwg").c_str(), 0), 0) << g_tk.error;
    }
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, R12DwgViewportsAndTheirVxRecords)
{
  for (int16_t v : {3, 4}) {
    SCOPED_TRACE(v);
    tk_drawing* d = make_sample_drawing(v);
    ASSERT_NE(d, nullptr);
    auto* paper = entity_list_of(d, d->paper_space);
    for (int k = 0; k < 2; ++k) {
      entity_header h;
      entity_body b;
      h.type = ET_VIEWPORT;
      init_entity(d, &h, &b);
      allocate_handle(d, &h.handle);
      h.flags |= 1;
      b.ext().vp.width = 10 + k;
      b.ext().vp.height = 5;
      b.ext().vp.status = 1;
      b.ext().vp.direction[2] = 1;
      b.ext().vp.frozen.push_back(d->layers.front().base.handle);
      ASSERT_EQ(entity_list_add(d, paper, &h, &b), 1);
    }
    std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("vp.dwg"), v));
    for (const record_view& r : entity_records(b)) EXPECT_TRUE(v >= 4 || r.type != ET_VIEWPORT);
    if (v >= 4) {
      EXPECT_EQ(s32(b, 0x69F + 2), 3);   // the empty first record and one per viewport
      EXPECT_EQ(s16(b, 0x635), 1);
      size_t vx = size_t(s32(b, 0x69F + 6));
      for (int k = 1; k <= 2; ++k) {
        size_t rec = vx + size_t(43 * k);
        size_t at = size_t(s32(b, rec + 35));
        EXPECT_EQ(b[at], ET_VIEWPORT);
        EXPECT_EQ(b[at + 1] & 0x40, 0x40);   // MVIEW extended data
        EXPECT_EQ(s16(b, rec + 39), k == 1 ? 2 : 0);   // link to the next viewport's record
      }
      EXPECT_EQ(dwg_check_file(scratch("vp.dwg").c_str(), 0), 0) << g_tk.error;
    }
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, R12DwgExtendedDataOfAnEntity)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 4);
  ASSERT_NE(d, nullptr);
  const double a[3] = {0, 0, 0}, e[3] = {1, 1, 0};
  ASSERT_EQ(tk_add_line(d, nullptr, a, e), 1);
  entity_header& h = entity_list_of(d, d->model_space)->back().hdr;
  ASSERT_TRUE(xdata_add_app(&h.xdata, "ACAD") && xdata_add_string(&h.xdata, "hi") && xdata_add_int16(&h.xdata, 7));
  std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("xd.dwg"), 4));
  size_t at = size_t(s32(b, 0x14));
  EXPECT_EQ(b[at + 1] & 0x40, 0x40);
  EXPECT_EQ(b[at + 8], 2);
  ASSERT_EQ(s16(b, at + 9), 10);
  const uint8_t items[10] = {1, 0, 0, 0, 2, 'h', 'i', 70, 7, 0};   // ACAD is application 0
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + std::ptrdiff_t(at + 11), b.begin() + std::ptrdiff_t(at + 21)),
            std::vector<uint8_t>(items, items + 10));
  EXPECT_EQ(dwg_check_file(scratch("xd.dwg").c_str(), 0), 0) << g_tk.error;
  // An application the drawing does not register stops the save.
  ASSERT_TRUE(xdata_add_app(&h.xdata, "NOSUCHAPP") && xdata_add_int16(&h.xdata, 1));
  EXPECT_EQ(save_drawing(d, scratch("xd2.dwg").c_str(), 0, 4, 0, 6, 0, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_APP_NOT_FOUND);
  free_drawing(d);
}

TEST_F(ToolkitTest, R12DwgLayerItemOfExtendedDataIsATypeByteAndALayerIndex)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 4);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(add_named_layer(d, "REDLAYER"), 1);
  const double a[3] = {0, 0, 0}, e[3] = {1, 1, 0};
  ASSERT_EQ(tk_add_line(d, nullptr, a, e), 1);
  entity_header& h = entity_list_of(d, d->model_space)->back().hdr;
  ASSERT_TRUE(xdata_add_app(&h.xdata, "ACAD") && xdata_add_layer(&h.xdata, "REDLAYER"));
  std::string path = save_dwg(d, scratch("xd1003.dwg"), 4);
  std::vector<uint8_t> b = bytes_of(path);
  size_t at = size_t(s32(b, 0x14));
  ASSERT_EQ(b[at + 8], 2);
  ASSERT_EQ(s16(b, at + 9), 6);   // 1001: 3 bytes, 1003: 3 bytes
  const uint8_t items[6] = {1, 0, 0, 3, 1, 0};   // ACAD is application 0, REDLAYER layer 1
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + std::ptrdiff_t(at + 11), b.begin() + std::ptrdiff_t(at + 17)),
            std::vector<uint8_t>(items, items + 6));
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  const byte_store& xd = entity_list_of(r, r->model_space)->front().hdr.xdata;
  xdata_read_rewind(&xd, r->xdata_encoding);
  xdata_item it;
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.code, 1001);
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.code, 1003);
  EXPECT_EQ(it.text, "REDLAYER");
  EXPECT_EQ(xdata_read_item(&it), 0);
  free_drawing(r);
  free_drawing(d);
}

TEST_F(ToolkitTest, R12FamilyBlockAddressesCarryTheFlagOfGenuineFiles)
{
  MC_REQUIRE_DATA();
  for (const char* f : {"dwg/pre-r12/r2.6-entities.dwg", "dwg/pre-r12/r9-entities.dwg",
                        "dwg/pre-r12/r10-entities.dwg", "dwg/r12/INSERT1.DWG"}) {
    SCOPED_TRACE(f);
    std::vector<uint8_t> genuine = bytes_of(mc_data_path(f));
    tk_drawing* d = open_drawing(mc_data_path(f).c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    int16_t v = d->file_version;
    size_t at = v >= 4 ? 35 : 33;
    std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("blocks.dwg"), v));
    free_drawing(d);
    for (const std::vector<uint8_t>* file : {&genuine, &b}) {
      int32_t size = s16(*file, 0x2C), count = s16(*file, 0x2C + 2);
      size_t first = size_t(s32(*file, 0x2C + 6));
      int32_t blocks = s32(*file, 0x1C);
      ASSERT_GT(count, 0);
      for (int32_t i = 0; i < count; ++i) {
        int32_t stored = s32(*file, first + size_t(i * size) + at);
        EXPECT_EQ(stored & 0xC0000000, 0x40000000) << (file == &b ? "written" : "genuine") << " record " << i;
        EXPECT_EQ((*file)[size_t(blocks + (stored & 0x3FFFFFF))], ET_BLOCK) << i;
      }
    }
  }
}

// The long at 0x28 is 0x80000000 and the table counts' high words are 0 in every release, also
// when the input came from a file whose writer put marks there (genuine R2.6, R9 and R10 files
// carry 0x8008 plus the table number in those words, and 0x80000011 at 0x28 with 17 bytes after
// their blocks section); a reader that takes the low bits at 0x28 as the size of what follows the
// blocks, or a count's long whole, must find the file as it is.
TEST_F(ToolkitTest, R12FamilyHeaderLongsHoldNoMarksOfOtherWriters)
{
  MC_REQUIRE_DATA();
  for (const char* f : {"dwg/pre-r12/r2.6-entities.dwg", "dwg/pre-r12/r9-entities.dwg",
                        "dwg/pre-r12/r10-entities.dwg", "dwg/r12/LINE1.DWG"}) {
    SCOPED_TRACE(f);
    tk_drawing* d = open_drawing(mc_data_path(f).c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    int16_t v = d->file_version;
    std::vector<uint8_t> b = bytes_of(save_dwg(d, scratch("marks.dwg"), v));
    free_drawing(d);
    EXPECT_EQ(uint32_t(s32(b, 0x28)), 0x80000000u);
    std::vector<size_t> descriptors = {0x2C, 0x36, 0x40, 0x4A, 0x54};
    if (v >= 3) descriptors.insert(descriptors.end(), {0x3EF, 0x500, 0x512});
    if (v >= 4) descriptors.insert(descriptors.end(), {0x522, 0x69F});
    for (size_t at : descriptors) EXPECT_EQ(s16(b, at + 4), 0) << "descriptor at " << at;
    // Before R11 nothing follows the blocks section: the file ends where the header says.
    int32_t blocks_end = s32(b, 0x1C) + (s32(b, 0x20) & 0x3FFFFFFF);
    if (v < 4) {
      EXPECT_EQ(s32(b, 0x24), blocks_end);
      EXPECT_EQ(size_t(blocks_end), b.size());
    }
  }
}

namespace {

std::vector<int> g_warnings;

void note_warning(int code) { g_warnings.push_back(code); }

// A polyface mesh in model space: four corners of a unit square at z 1 and two faces, a
// quadrilateral whose last edge is hidden and a triangle.
void add_polyface(tk_drawing* d)
{
  auto add = [&](int16_t type, int16_t flags, const double* p, std::vector<int16_t> face) {
    dwg_test_add(d, type, [&](entity_header*, entity_body* b) {
      b->flags = flags;
      if (p) std::memcpy(b->p[0], p, sizeof b->p[0]);
      b->ext().face_count = int16_t(face.size());
      for (size_t i = 0; i < face.size(); ++i) b->ext().face[i] = face[i];
    });
  };
  add(ET_POLYLINE, 64, nullptr, {});
  const double corners[4][3] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (const double* c : corners) add(ET_VERTEX, 192, c, {});
  add(ET_VERTEX, 128, nullptr, {1, 2, 3, -4});
  add(ET_VERTEX, 128, nullptr, {1, 3, 4});
  add(ET_SEQEND, 0, nullptr, {});
}

}  // namespace

TEST_F(ToolkitTest, R12FamilyDwgBeforeR11WritesPolyfaceMeshesAsFacesOrLeavesThemOut)
{
  set_warning_callback(note_warning);
  for (int16_t v = 0; v <= 4; ++v) {
    SCOPED_TRACE(v);
    tk_drawing* d = create_drawing(nullptr, nullptr, 0, v);
    ASSERT_NE(d, nullptr);
    add_polyface(d);
    g_warnings.clear();
    std::string path = save_dwg(d, scratch("pface" + std::to_string(v) + ".dwg"), v);
    free_drawing(d);
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << toolkit_last_error();
    std::vector<const entity_record*> faces, polylines;
    for (const entity_record& e : *entity_list_of(r, r->model_space)) {
      if (e.hdr.type == ET_3DFACE) faces.push_back(&e);
      if (e.hdr.type == ET_POLYLINE) polylines.push_back(&e);
    }
    if (v == 4) {   // R11 and R12 carry the mesh itself
      ASSERT_EQ(polylines.size(), 1u);
      EXPECT_EQ(polylines[0]->body.flags & 64, 64);
      EXPECT_TRUE(faces.empty());
      EXPECT_TRUE(g_warnings.empty());
    } else if (v == 0) {
      EXPECT_TRUE(polylines.empty());
      EXPECT_TRUE(faces.empty());
      EXPECT_EQ(g_warnings, std::vector<int>{TKW_POLYFACE_DROPPED});
    } else {
      EXPECT_TRUE(polylines.empty());
      EXPECT_EQ(g_warnings, std::vector<int>{TKW_POLYFACE_AS_FACES});
      ASSERT_EQ(faces.size(), 2u);
      const double want[2][4][2] = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 1}, {0, 1}, {0, 1}}};
      for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 4; ++c) {
          EXPECT_EQ(faces[size_t(f)]->body.p[c][0], want[f][c][0]) << f << " " << c;
          EXPECT_EQ(faces[size_t(f)]->body.p[c][1], want[f][c][1]) << f << " " << c;
          EXPECT_EQ(faces[size_t(f)]->body.p[c][2], 1.0) << f << " " << c;
        }
      // Hidden edges are a field of "AC1006" faces: the quadrilateral's fourth edge.
      if (v == 3) {
        EXPECT_EQ(faces[0]->body.ext().invisible_edges, 8);
        EXPECT_EQ(faces[1]->body.ext().invisible_edges, 0);
      }
    }
    free_drawing(r);
  }
  set_warning_callback(nullptr);
}

// A drawing of the release whose handle seed (0x10) lies below the handles readers take for their
// own: four lines on those handles and one on 0x20, saved and read again. The handles of the five.
std::vector<tk_handle> handlesSavedFromALowSeed(int16_t release, const std::string& file)
{
  std::vector<tk_handle> out;
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, release);
  EXPECT_NE(d, nullptr);
  if (!d) return out;
  d->header.HANDLING = 1;
  const double a[3] = {0, 0, 0}, e[3] = {1, 1, 0};
  for (tk_handle h : {tk_handle(0x1F), tk_handle(0x24), tk_handle(0x25), tk_handle(0x26), tk_handle(0x20)}) {
    EXPECT_EQ(tk_add_line(d, nullptr, a, e), 1);
    entity_list_of(d, d->model_space)->back().hdr.handle = h;
  }
  d->header.HANDSEED = d->handle_seed = 0x10;
  const std::string path = save_dwg(d, file, release);
  tk_drawing* r = open_drawing(path.c_str());
  EXPECT_NE(r, nullptr) << toolkit_last_error();
  if (r) {
    for (const entity_record& en : *entity_list_of(r, r->model_space)) out.push_back(en.hdr.handle);
    out.push_back(r->header.HANDSEED);
    free_drawing(r);
  }
  free_drawing(d);
  return out;
}

// The four lines moved off the readers' handles have new ones from 0x27 on, distinct, the line
// on 0x20 keeps its own, and the seed written lies above them all.
void expectHandlesPastTheReadersOwn(const std::vector<tk_handle>& h)
{
  ASSERT_EQ(h.size(), 6u);
  const std::set<tk_handle> moved(h.begin(), h.begin() + 4);
  EXPECT_EQ(moved.size(), 4u);
  EXPECT_GE(*moved.begin(), 0x27u);
  EXPECT_EQ(h[4], 0x20u);
  EXPECT_GT(h[5], *moved.rbegin()) << "the seed";
}

// The handles the writer makes start at 0x27 however low the seed: the four lines on the
// readers' handles get new ones from 0x27 on, distinct, the line on 0x20 keeps its own, and the
// seed written lies above them all. R12.
TEST_F(ToolkitTest, R12DwgHandlesStartPastTheReadersOwnFromALowSeed)
{
  expectHandlesPastTheReadersOwn(handlesSavedFromALowSeed(4, scratch("lowseed12.dwg")));
}

// The same in R11, the other release whose writer moves those handles.
TEST_F(ToolkitTest, R11DwgHandlesStartPastTheReadersOwnFromALowSeed)
{
  expectHandlesPastTheReadersOwn(handlesSavedFromALowSeed(3, scratch("lowseed11.dwg")));
}

// Other readers give every file of these releases a block record and table controls of their
// own with the handles 1F, 24, 25 and 26: an entity that holds one is written with a new
// handle past the seed, and a handle of extended data that names it follows; the handles the
// writer makes start past them too.
TEST_F(ToolkitTest, R12DwgEntitiesStayOffTheHandlesReadersTakeForTheirOwn)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 4);
  ASSERT_NE(d, nullptr);
  d->header.HANDLING = 1;
  const double a[3] = {0, 0, 0}, e[3] = {1, 1, 0};
  const tk_handle taken[4] = {0x1F, 0x24, 0x25, 0x26};
  for (tk_handle h : taken) {
    ASSERT_EQ(tk_add_line(d, nullptr, a, e), 1);
    entity_list_of(d, d->model_space)->back().hdr.handle = h;
  }
  ASSERT_EQ(tk_add_line(d, nullptr, a, e), 1);
  entity_header& pointing = entity_list_of(d, d->model_space)->back().hdr;
  pointing.handle = 0x30;
  ASSERT_TRUE(xdata_add_app(&pointing.xdata, "ACAD") && xdata_add_handle(&pointing.xdata, 0x24));
  d->header.HANDSEED = d->handle_seed = 0x31;
  std::string path = save_dwg(d, scratch("taken.dwg"), 4);
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  const std::vector<entity_record>& ms = *entity_list_of(r, r->model_space);
  ASSERT_EQ(ms.size(), 5u);
  std::set<tk_handle> handles;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GE(ms[i].hdr.handle, 0x31u) << i;
    handles.insert(ms[i].hdr.handle);
  }
  EXPECT_EQ(handles.size(), 4u);
  EXPECT_EQ(ms[4].hdr.handle, 0x30u) << "a handle off those stays";
  EXPECT_GT(r->header.HANDSEED, *handles.rbegin());
  xdata_read_rewind(&ms[4].hdr.xdata, r->xdata_encoding);
  xdata_item it;
  ASSERT_EQ(xdata_read_item(&it), 1);
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.code, 1005);
  EXPECT_EQ(it.handle, ms[1].hdr.handle) << "the reference follows the entity it names";
  free_drawing(r);
  free_drawing(d);
}
