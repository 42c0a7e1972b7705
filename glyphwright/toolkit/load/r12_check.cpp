// Integrity check of an "AC1009" DWG file: header and record CRCs, section and table
// positions, sentinels and the second header. Every read is bounded by the file size.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/dwg_format.h"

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

// Fails the check with the release found and what failed where; 1 (damage found).
#define GW_R12_CHECK_FAIL(b, ...) (dwg_fail_detail((b).data(), (b).size(), __VA_ARGS__), 1)

const char* const k_table_names[10] = {"BLOCK", "LAYER", "STYLE", "LTYPE",    "VIEW",
                                       "UCS",   "VPORT", "APPID", "DIMSTYLE", "VX"};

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

// Walks the entity records of [start, end); 0 when one is malformed, with its offset in *bad.
int entity_records_ok(const std::vector<uint8_t>& b, int64_t start, int64_t end, int64_t* bad)
{
  int64_t at = start;
  *bad = start;
  while (at < end) {
    *bad = at;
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
  if (header_size < 0 || header_size > 2048)
    return GW_R12_CHECK_FAIL(b, 184, "header size %d at offset 0x14 of a file of %lld bytes", header_size,
                             (long long)size);
  if (header_size < 0x6BF + 16 || !crc_ok(b, 0, size_t(header_size - 16), 0, R12_HEADER_MASK))
    return GW_R12_CHECK_FAIL(b, 185, "header CRC of the %d-byte header image", header_size - 16);
  int64_t ent_start = v.s32(0x14), ent_end = v.s32(0x18), blk_start = v.s32(0x1C);
  int64_t blk_size = v.s32(0x20) & 0x3FFFFFFF, extra = v.s32(0x24);
  // Item numbers: 1 to 5 the sections, 7 to 16 the table descriptors.
  const char* outside = "item %d, %s at offset %lld, file of %lld bytes";
  if (ent_start < 0 || ent_start > size || !sentinel_at(b, ent_start - 16, R12S_ENTITIES, 0))
    return GW_R12_CHECK_FAIL(b, 186, outside, 1, "entity section start", (long long)ent_start,
                             (long long)size);
  if (ent_end < ent_start || ent_end > size)
    return GW_R12_CHECK_FAIL(b, 186, outside, 2, "entity section end", (long long)ent_end, (long long)size);
  if (blk_start < 0 || blk_start + blk_size > size)
    return GW_R12_CHECK_FAIL(b, 186, outside, 3, "block section end", (long long)(blk_start + blk_size),
                             (long long)size);
  if (!sentinel_at(b, blk_start - 16, R12S_BLOCKS, 0))
    return GW_R12_CHECK_FAIL(b, 186, outside, 4, "block section start", (long long)blk_start,
                             (long long)size);
  if (extra == 0) extra = blk_start + blk_size + 32;
  if (extra < 0 || extra > size)
    return GW_R12_CHECK_FAIL(b, 186, outside, 5, "extra section", (long long)extra, (long long)size);
  static const size_t desc_at[10] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
  for (int i = 0; i < 10; ++i) {
    int32_t rs = v.s16(desc_at[i]);
    int64_t count = v.s32(desc_at[i] + 2), start = v.s32(desc_at[i] + 6);
    if (rs < 0 || count < 0 || start < 0 || start > size || start + int64_t(rs) * count > size ||
        (count > 0 && !sentinel_at(b, start - 16, R12S_BLOCK + i, 0)))
      return GW_R12_CHECK_FAIL(
          b, 186, "item %d, %s table of %lld records of %d bytes at offset %lld, file of %lld bytes", 7 + i,
          k_table_names[i], (long long)count, rs, (long long)start, (long long)size);
  }
  if (mode == 2) return 0;
  int64_t bad = 0;
  if (!entity_records_ok(b, ent_start, ent_end, &bad))
    return GW_R12_CHECK_FAIL(b, 187, "entity section record at offset %lld", (long long)bad);
  for (int i = 0; i < 10; ++i) {
    int32_t rs = v.s16(desc_at[i]);
    int64_t count = v.s32(desc_at[i] + 2), start = v.s32(desc_at[i] + 6);
    for (int64_t k = 0; k < count; ++k)
      if (!crc_ok(b, size_t(start + k * rs), size_t(rs), 0, g_r12_table_masks[i]))
        return GW_R12_CHECK_FAIL(b, 188 + i, "%s record %lld at offset %lld", k_table_names[i], (long long)k,
                                 (long long)(start + k * rs));
  }
  if (!entity_records_ok(b, blk_start, blk_start + blk_size, &bad))
    return GW_R12_CHECK_FAIL(b, 198, "block section record at offset %lld", (long long)bad);
  if (!sentinel_at(b, extra - 16, R12S_EXTRA, 0) || !sentinel_at(b, extra, R12S_EXTRA, 1))
    return GW_R12_CHECK_FAIL(b, 199, "extra section at offset %lld", (long long)extra);
  int64_t second = extra + 32;
  if (!sentinel_at(b, second - 16, R12S_SECOND, 0) || v.s16(size_t(second)) != 16 ||
      v.s16(size_t(second) + 2) != 138 || !crc_ok(b, size_t(second), 138, 0, R12_SECOND_MASK) ||
      !sentinel_at(b, second + 138, R12S_SECOND, 1))
    return GW_R12_CHECK_FAIL(b, 200, "second header at offset %lld", (long long)second);
  return 0;
}

int dwg_fail_detail(const uint8_t* image, size_t size, int32_t error, const char* format, ...)
{
  char release[32], what[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(what, sizeof what, format, args);
  va_end(args);
  return tk_fail_detail(error, "%s file, %s", dwg_release_found(image, size, release), what);
}

const char* dwg_release_found(const uint8_t* image, size_t size, char* out)
{
  size_t n = 0;
  for (size_t i = 0; i < 6 && i < size; ++i) {
    uint8_t c = image[i];
    if (c >= 0x20 && c < 0x7F && c != '\\')
      out[n++] = char(c);
    else
      n += size_t(std::snprintf(out + n, 5, "\\x%02X", c));
  }
  out[n] = '\0';
  if (n == 0) std::strcpy(out, "(empty)");
  return out;
}

#undef GW_R12_CHECK_FAIL
