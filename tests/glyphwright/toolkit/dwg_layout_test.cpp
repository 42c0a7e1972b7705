// R13-R2000 DWG file layout: file header, locators, CRC, fill, object map, 53-byte section.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/writers/dwg_r13/dwg_r13.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

namespace {

// Each byte is widened before the shift, so a high byte of 0x80 or more does not overflow an int.
// The caller must make sure that four bytes are left at the position.
int32_t le32(const std::vector<uint8_t>& b, size_t at)
{
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// Seven bits per byte, lowest group first, with 0x80 set while more follow: AC 02 is 0x2C + (2 <<
// 7) = 300. The position is left after the last byte read.
uint64_t mc_unsigned(const std::vector<uint8_t>& b, size_t* at)
{
  uint64_t v = 0;
  int shift = 0;
  uint8_t c;
  do {
    c = b[(*at)++];
    v |= uint64_t(c & 0x7F) << shift;
    shift += 7;
  } while (c & 0x80);
  return v;
}

// As in the unsigned form, but the last byte holds six value bits and the sign in 0x40. EF 6E is
// 111 + 46 * 128 = 5999, negated to -5999. A magnitude of 64 thus already needs a second byte.
int32_t mc_signed(const std::vector<uint8_t>& b, size_t* at)
{
  uint32_t v = 0;
  int shift = 0;
  for (;;) {
    uint8_t c = b[(*at)++];
    if (c & 0x80) {
      v |= uint32_t(c & 0x7F) << shift;
      shift += 7;
      continue;
    }
    v |= uint32_t(c & 0x3F) << shift;
    return (c & 0x40) ? -int32_t(v) : int32_t(v);
  }
}

}  // namespace

TEST_F(ToolkitTest, DwgR13FileLayoutPieces)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    std::string path = scratch("layout" + std::to_string(v) + ".dwg");
    save_target* t = save_target_open(path.c_str(), v, OUT_DWG);
    ASSERT_NE(t, nullptr);
    *t->header = d->header;
    save_target_set_release(t, v, t->header);
    dwg_layout l = dwg_layout();
    ASSERT_EQ(dwg_write_file_header(t), 1);
    l.header_start = tk_file_tell(&t->file);   // no header-variable section in this test
    l.classes_start = tk_file_tell(&t->file);
    int16_t ze, zo;
    ASSERT_EQ(dwg_write_classes_section(d, t, &ze, &zo, &l.classes_size), 1);
    ASSERT_EQ(dwg_write_objects_fill(t, 1), 1);
    l.objects_start = tk_file_tell(&t->file);
    // Many pairs, out of order and with offsets going back, so the map needs several sections.
    std::vector<dwg_map_pair> pairs;
    // In ascending order the handles rise by 3 and the offsets mostly by 1001, but from i = 6 to i
    // = 7 they fall by 5999. That is three bytes or more for a pair, over 4,500 in all, well past
    // one section.
    for (int i = 1500; i >= 1; --i) pairs.push_back({tk_handle(i * 3), l.objects_start + (i % 7) * 1000 + i});
    // Copied before the call, which gets the pairs by pointer, so that this list surely stays in
    // descending order for the comparison below.
    std::vector<dwg_map_pair> expect = pairs;
    l.map_start = tk_file_tell(&t->file);
    ASSERT_EQ(dwg_write_object_map(t, &pairs, &l.map_size), 1);
    l.fixed_start = tk_file_tell(&t->file);
    ASSERT_EQ(dwg_write_fixed_section(t, int32_t(pairs.size()), l.objects_start), 1);
    l.preview_start = tk_file_tell(&t->file);
    // The header was written before the positions were known, so it is patched once the other
    // sections are in place and while the target is still open.
    ASSERT_EQ(dwg_patch_file_header(t, &l), 1);
    ASSERT_EQ(save_target_close(t), 1);
    save_target_free(t);

    std::string s = read_file(path);
    std::vector<uint8_t> b(s.begin(), s.end());
    EXPECT_EQ(s.substr(0, 6), release_text_of(v));
    int locators = v == 5 ? 4 : v == 6 ? 5 : 6;
    EXPECT_EQ(le32(b, 0x15), locators);
    // Locator records are 9 bytes from 0x19: a number, a 4-byte start and a 4-byte size. Four of
    // them end at 25 + 36 = 0x3D, where the CRC stands.
    size_t crc_at = size_t(0x19 + 9 * locators);
    EXPECT_EQ(crc_at, v == 5 ? 0x3Du : v == 6 ? 0x46u : 0x4Fu);
    const uint16_t masks[3] = {0x8101, 0x3CC4, 0x8461};
    // This CRC starts from 0, not 0xC0C1, and is XORed with a mask chosen by release. It covers
    // the patched positions too.
    EXPECT_EQ(uint16_t(dwg_crc16(0, b.data(), crc_at) ^ masks[v - 5]), uint16_t(b[crc_at] | (b[crc_at + 1] << 8)));
    EXPECT_EQ(le32(b, 0x0D), l.preview_start);
    // The start in record k lies at 0x19 + 9 * k + 1, so record 1 has it at 0x23, record 2 at 0x2C
    // and record 3 at 0x35.
    EXPECT_EQ(le32(b, 0x23), l.classes_start);
    EXPECT_EQ(le32(b, 0x2C), l.map_start);
    EXPECT_EQ(le32(b, 0x35), l.fixed_start);
    if (v == 7) {
      EXPECT_EQ(le32(b, 0x19 + 45 + 1), 0x61);
      EXPECT_EQ(le32(b, 0x19 + 45 + 5), 0x7B);
      // The header's CRC at 0x4F and 16 end bytes reach to 0x61; the 0x7B bytes of the sixth
      // locator's section come next, and the classes follow at 0xDC.
      EXPECT_EQ(l.classes_start, 0x61 + 0x7B);
    } else {
      EXPECT_EQ(size_t(l.classes_start), crc_at + 2 + 16);
    }
    // The measurement field in R14 and later, zeros in R13.
    EXPECT_EQ(b[size_t(l.objects_start - 0x200 + 2)], v >= 6 ? 1 : 0);
    // Record 4 locates the 0x200 bytes before the objects. R13 has four records, 0 to 3, and so no
    // such entry.
    if (v >= 6) {
      EXPECT_EQ(le32(b, 0x3E), l.objects_start - 0x200);
    }
    // The file has no header-variable section, which the whole-file check reports.
    EXPECT_EQ(dwg_check_file(path.c_str(), 0), 1);
    EXPECT_EQ(g_tk.error, 185);
    // Object map: sections of at most 2,032 bytes, each restarting from handle 0 and offset 0.
    size_t at = size_t(l.map_start);
    std::vector<dwg_map_pair> got;
    int sections = 0;
    for (;;) {
      // Size and CRC are stored high byte first here, unlike in the other sections. The size
      // counts its own two bytes but not the CRC, hence the step of n + 2 below.
      size_t n = size_t(b[at] << 8 | b[at + 1]);
      ASSERT_GE(n, 2u);
      ASSERT_LE(n, 2032u + 10);
      uint16_t crc = dwg_crc16(0xC0C1, &b[at], n);
      EXPECT_EQ(crc, uint16_t(b[at + n] << 8 | b[at + n + 1]));
      size_t p = at + 2, end = at + n;
      tk_handle h = 0;
      int32_t off = 0;
      while (p < end) {
        h += mc_unsigned(b, &p);
        off += mc_signed(b, &p);
        got.push_back({h, off});
      }
      at += n + 2;
      // A section of size 2 holds no pairs and ends the map. It is left out of the section count,
      // but the position has already passed it, so the map size below includes it.
      if (n == 2) break;
      ++sections;
    }
    EXPECT_GT(sections, 1);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + std::ptrdiff_t(at - 4), b.begin() + std::ptrdiff_t(at)),
              (std::vector<uint8_t>{0x00, 0x02, 0x01, 0xD0}));
    EXPECT_EQ(int32_t(at) - l.map_start, l.map_size);
    ASSERT_EQ(got.size(), expect.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const dwg_map_pair& e = expect[expect.size() - 1 - i];   // ascending handles
      EXPECT_EQ(got[i].handle, e.handle);
      EXPECT_EQ(got[i].offset, e.offset);
    }
    // 53-byte section with the objects' start.
    EXPECT_EQ(le32(b, size_t(l.fixed_start) + 4), int32_t(expect.size()) + 3);
    EXPECT_EQ(le32(b, size_t(l.fixed_start) + 16), l.objects_start);
    EXPECT_EQ(size_t(l.fixed_start) + 53, b.size());
  }
  free_drawing(d);
}

TEST_F(ToolkitTest, DwgObjectMapRejectsAHandleGivenTwice)
{
  save_target* t = save_target_open(scratch("dup.map").c_str(), 7, OUT_DWG);
  ASSERT_NE(t, nullptr);
  // The two pairs for handle 5 are not neighbours in the input and have different offsets, yet the
  // map must still be refused.
  std::vector<dwg_map_pair> pairs = {{5, 100}, {7, 120}, {5, 140}};
  int32_t size = 0;
  EXPECT_EQ(dwg_write_object_map(t, &pairs, &size), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_DUPLICATE_IN_FILE);
  save_target_free(t);
}

TEST_F(ToolkitTest, DwgSecondHeaderAndPreviewFraming)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  byte_store bitmap;
  for (int i = 0; i < 300; ++i) bitmap.bytes.push_back(uint8_t(i));
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    std::string path = scratch("second" + std::to_string(v));
    save_target* t = save_target_open(path.c_str(), v, OUT_DWG);
    ASSERT_NE(t, nullptr);
    *t->header = d->header;
    dwg_layout l = dwg_layout();
    // No objects are written in this test; the value only gives the second header a start to
    // record.
    l.objects_start = 0x400;
    ASSERT_EQ(dwg_write_second_header(d, t, &l, 0x99), 1);
    int32_t second_end = tk_file_tell(&t->file);
    ASSERT_EQ(dwg_write_preview(t, &bitmap, nullptr, &l), 1);
    ASSERT_EQ(save_target_close(t), 1);
    save_target_free(t);
    std::string s = read_file(path);
    std::vector<uint8_t> b(s.begin(), s.end());
    int32_t n = le32(b, 16);
    size_t extra = v >= 6 ? 8 : 0;
    // The size counts itself (4), the data, the CRC (2) and, from R14 on, 8 more bytes: data is n
    // - 6 or n - 14. The 16 bytes at either end are not counted.
    ASSERT_EQ(size_t(second_end), 16 + size_t(n) - (v == 5 ? 6 : 14) + 4 + 2 + extra + 16);
    size_t data = size_t(n) - (v == 5 ? 6 : 14);
    uint16_t crc = dwg_crc16(0xC0C1, &b[16], 4 + data);
    EXPECT_EQ(crc, uint16_t(b[20 + data] | (b[21 + data] << 8)));
    EXPECT_EQ(b[15], 0x01);
    EXPECT_EQ(b[size_t(second_end) - 1], 0xFE);
    // Preview: one header entry of 80 bytes and the bitmap, each start pointing at its data.
    size_t p = size_t(l.preview_start);
    EXPECT_EQ(l.preview_start, second_end);
    EXPECT_EQ(b[p + 20], 2);
    EXPECT_EQ(b[p + 21], 1);
    EXPECT_EQ(le32(b, p + 26), 80);
    EXPECT_EQ(b[p + 30], 2);
    // The starts are positions in the file, not offsets within the preview. Byte 7 of the bitmap
    // has the value 7, which confirms the place.
    size_t bmp = size_t(le32(b, p + 31));
    EXPECT_EQ(le32(b, p + 35), 300);
    EXPECT_EQ(b[bmp + 7], 7);
    EXPECT_EQ(bmp + 300 + 16, b.size());
    // The preview's size leaves out its 16 start bytes, the size field itself and the 16 end
    // bytes.
    EXPECT_EQ(size_t(le32(b, p + 16)), b.size() - 16 - p - 16 - 4);
  }
  free_drawing(d);
}

TEST_F(ToolkitTest, DwgHeaderSectionFramingAndFirstValues)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  // R13 and R14 have no DIMLUNIT or DIMFRAC; the pair 4 and 2 must reach them as DIMUNIT 6, set in
  // the target's header only.
  d->header.DIMLUNIT = 4;
  d->header.DIMFRAC = 2;
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    std::string path = scratch("hdr" + std::to_string(v));
    save_target* t = save_target_open(path.c_str(), v, OUT_DWG);
    ASSERT_NE(t, nullptr);
    *t->header = d->header;
    dwg_layout l = dwg_layout();
    dwg_header_handles hh = {0x80, 0};
    ASSERT_EQ(dwg_write_header_section(d, t, &hh, &l), 1);
    EXPECT_EQ(t->header->DIMUNIT, v <= 6 ? 6 : d->header.DIMUNIT);
    ASSERT_EQ(save_target_close(t), 1);
    save_target_free(t);
    std::string s = read_file(path);
    std::vector<uint8_t> b(s.begin(), s.end());
    EXPECT_EQ(int32_t(b.size()), l.header_size);
    EXPECT_EQ(b[0], 0xCF);
    EXPECT_EQ(b[b.size() - 1], 0xA0);
    uint32_t n = uint32_t(le32(b, 16));
    ASSERT_EQ(size_t(n) + 38, b.size());
    EXPECT_EQ(dwg_crc16(0xC0C1, &b[16], 4 + n), uint16_t(b[20 + n] | (b[21 + n] << 8)));
    // Zero unnamed values are "10" each (ten, or eleven with the R13/R14 short), then the
    // null current viewport entity header is the byte 0x50.
    size_t zeros = v == 7 ? 10 : 11;
    // Bit 0 is the highest bit of byte 20, the first after the start bytes and the size.
    auto bit = [&](size_t i) { return (b[20 + i / 8] >> (7 - i % 8)) & 1; };
    for (size_t i = 0; i < zeros; ++i) {
      EXPECT_EQ(bit(2 * i), 1);
      EXPECT_EQ(bit(2 * i + 1), 0);
    }
    int h = 0;
    // The handle follows without alignment: bits 20 to 27 in R2000, 22 to 29 before. Its high half
    // is the code 5 and its low half the byte count, 0 for a null handle.
    for (size_t i = 0; i < 8; ++i) h = (h << 1) | bit(2 * zeros + i);
    EXPECT_EQ(h, 0x50);
  }
  EXPECT_EQ(d->header.DIMLUNIT, 4);   // the drawing keeps its own value
  free_drawing(d);
}
