// Integrity check of an "AC1009" DWG file: header and record CRCs, section and table
// positions, sentinels and the second header. Every read is bounded by the file size.
#include <cstdio>
#include <cstring>
#include <vector>
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/writers/dwg/bit_writer.h"
#include "glyphwright/toolkit/writers/dwg_r12/r12_writer.h"

namespace {

struct view {
  const std::vector<uint8_t>& b;
  int32_t s16(size_t at) const { return at + 2 <= b.size() ? int16_t(b[at] | (b[at + 1] << 8)) : -1; }
  int64_t s32(size_t at) const
  {
    if (at + 4 > b.size()) return -1;
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
  }
};

int fail(int32_t code)
{
  g_tk.error = code;
  return 1;
}

int crc_ok(const std::vector<uint8_t>& b, size_t at, size_t size, uint16_t seed, uint16_t mask)
{
  if (size < 2 || at + size > b.size()) return 0;
  uint16_t crc = uint16_t(dwg_crc16(seed, &b[at], size - 2) ^ mask);
  return crc == uint16_t(b[at + size - 2] | (b[at + size - 1] << 8));
}

int sentinel_at(const std::vector<uint8_t>& b, int64_t at, int which, int complement)
{
  if (at < 0 || size_t(at) + 16 > b.size()) return 0;
  for (int i = 0; i < 16; ++i) {
    uint8_t want = complement ? uint8_t(~g_r12_sentinels[which][i]) : g_r12_sentinels[which][i];
    if (b[size_t(at) + size_t(i)] != want) return 0;
  }
  return 1;
}

// Walks the entity records of [start, end); 0 when one is malformed.
int entity_records_ok(const std::vector<uint8_t>& b, int64_t start, int64_t end)
{
  int64_t at = start;
  while (at < end) {
    if (at + 4 > end) return 0;
    int type = b[size_t(at)] & 0x7F;
    int32_t len = int32_t(uint16_t(b[size_t(at) + 2] | (b[size_t(at) + 3] << 8)));
    if (type < 1 || type > 24 || len < 10 || len > 0x4800 || at + len > end) return 0;
    if (type != 18 && !crc_ok(b, size_t(at), size_t(len), 0xC0C1, 0)) return 0;
    at += len;
  }
  return at == end;
}

}  // namespace

int r12_check_image(const std::vector<uint8_t>& b, int mode)
{
  view v{b};
  int64_t size = b.size();
  int32_t header_size = v.s16(0x14);
  if (header_size < 0 || header_size > 2048) return fail(184);
  if (header_size < 0x6BF + 16 || !crc_ok(b, 0, size_t(header_size - 16), 0, R12_HEADER_MASK)) return fail(185);
  int64_t ent_start = v.s32(0x14), ent_end = v.s32(0x18), blk_start = v.s32(0x1C);
  int64_t blk_size = v.s32(0x20) & 0x3FFFFFFF, extra = v.s32(0x24);
  if (ent_start < 0 || ent_start > size || !sentinel_at(b, ent_start - 16, R12S_ENTITIES, 0)) return fail(186);
  if (ent_end < ent_start || ent_end > size) return fail(186);
  if (blk_start < 0 || blk_start + blk_size > size) return fail(186);
  if (!sentinel_at(b, blk_start - 16, R12S_BLOCKS, 0)) return fail(186);
  if (extra == 0) extra = blk_start + blk_size + 32;
  if (extra < 0 || extra > size) return fail(186);
  static const size_t desc_at[10] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
  for (int i = 0; i < 10; ++i) {
    int32_t rs = v.s16(desc_at[i]);
    int64_t count = v.s32(desc_at[i] + 2), start = v.s32(desc_at[i] + 6);
    if (rs < 0 || count < 0 || start < 0 || start > size || start + int64_t(rs) * count > size) return fail(186);
    if (count > 0 && !sentinel_at(b, start - 16, R12S_BLOCK + i, 0)) return fail(186);
  }
  if (mode == 2) return 0;
  if (!entity_records_ok(b, ent_start, ent_end)) return fail(187);
  for (int i = 0; i < 10; ++i) {
    int32_t rs = v.s16(desc_at[i]);
    int64_t count = v.s32(desc_at[i] + 2), start = v.s32(desc_at[i] + 6);
    for (int64_t k = 0; k < count; ++k)
      if (!crc_ok(b, size_t(start + k * rs), size_t(rs), 0, g_r12_table_masks[i])) return fail(188 + i);
  }
  if (!entity_records_ok(b, blk_start, blk_start + blk_size)) return fail(198);
  if (!sentinel_at(b, extra - 16, R12S_EXTRA, 0) || !sentinel_at(b, extra, R12S_EXTRA, 1)) return fail(199);
  int64_t second = extra + 32;
  if (!sentinel_at(b, second - 16, R12S_SECOND, 0) || v.s16(size_t(second)) != 16 ||
      v.s16(size_t(second) + 2) != 138 || !crc_ok(b, size_t(second), 138, 0, R12_SECOND_MASK) ||
      !sentinel_at(b, second + 138, R12S_SECOND, 1))
    return fail(200);
  return 0;
}
