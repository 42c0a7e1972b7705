// Layout of R13-R2000 DWG files in memory and their integrity check.
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"

#include <cstdio>
#include <cstring>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Returns 0 so that a check can set the error and leave in one statement.
int fail(int32_t code)
{
  g_tk.error = code;
  return 0;
}

// Each byte is widened to unsigned before its shift, as a high byte shifted by 24 could overflow
// an int. Reading by bytes also works at odd addresses and on any byte order.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The sum is taken in 64 bits, so 32-bit offsets and sizes from a file cannot wrap around. A
// negative value is refused.
int within(const r13_file* f, int64_t at, int64_t n) { return at >= 0 && n >= 0 && at + n <= int64_t(f->b.size()); }

// Tests the bounds first, so callers may pass an offset straight from the file.
int sentinel(const r13_file* f, int64_t at, const uint8_t s[16])
{
  return within(f, at, 16) && std::memcmp(&f->b[size_t(at)], s, 16) == 0;
}

}  // namespace

// On failure the output is left empty. An empty file reads successfully and is refused later by
// the size test in r13_parse_header.
int r13_read_file(const char* path, std::vector<uint8_t>* out)
{
  out->clear();
  FILE* fp = std::fopen(path, "rb");
  if (!fp) return fail(TKE_OPEN_FAILED);
  int ok = std::fseek(fp, 0, SEEK_END) == 0;
  long n = ok ? std::ftell(fp) : -1;
  if (n < 0 || n > (1L << 30) || std::fseek(fp, 0, SEEK_SET) != 0) ok = 0;
  if (ok) {
    out->resize(size_t(n));
    ok = std::fread(out->data(), 1, out->size(), fp) == out->size();
  }
  std::fclose(fp);
  if (!ok) {
    out->clear();
    return fail(TKE_OPEN_FAILED);
  }
  return 1;
}

// Needs f->b filled. The later functions rely on the version, locators and ranges set here, so it
// must succeed before they are called.
int r13_parse_header(r13_file* f)
{
  const std::vector<uint8_t>& b = f->b;
  // The least a header with four locators takes: 25 + 36 + 2 + 16 = 79 bytes.
  if (b.size() < 0x19 + 4 * 9 + 2 + 16) return fail(186);
  char text[7] = {0};
  std::memcpy(text, b.data(), 6);
  f->version = release_code_of(text);
  if (f->version < 5 || f->version > 7) return fail(TKE_BAD_RELEASE);
  // A count too large for an int turns negative on the usual platforms and fails the range test
  // below.
  f->locators = int(le32(&b[0x15]));
  // R13 files of other programs may carry 5 locators; the header CRC's mask follows the count.
  if (f->locators < 4 || f->locators > 6) return fail(186);
  // With six locators the CRC lies at 25 + 54 = 79, so the file must hold 97 bytes; the first test
  // covered just four.
  size_t crc_at = size_t(0x19 + 9 * f->locators);
  if (b.size() < crc_at + 2 + 16) return fail(186);
  static const uint16_t masks[3] = {0x8101, 0x3CC4, 0x8461};
  uint16_t crc = uint16_t(dwg_crc16(0, b.data(), crc_at) ^ masks[f->locators - 4]);
  if (crc != uint16_t(b[crc_at] | b[crc_at + 1] << 8)) return fail(186);
  if (std::memcmp(&b[crc_at + 2], g_dwg_file_header_end, 16) != 0) return fail(186);
  f->preview = int32_t(le32(&b[0x0D]));
  f->codepage = int16_t(b[0x13] | b[0x14] << 8);
  for (int i = 0; i < f->locators; ++i) {
    const uint8_t* r = &b[size_t(0x19 + 9 * i)];
    // Each record must carry its own position as its number, which lets the rest of the code index
    // seeker and size by section number.
    if (r[0] != i) return fail(186);
    f->seeker[i] = int32_t(le32(r + 1));
    f->size[i] = int32_t(le32(r + 5));
    // r13_parse_map reads up to the end of locator 2 without a bounds check of its own and depends
    // on this one.
    if (!within(f, f->seeker[i], f->size[i])) return fail(186);
  }
  return 1;
}

// The data pointer points into f->b, so it is good until that vector changes or goes away. Nothing
// is written to the outputs on failure.
int r13_section(const r13_file* f, int32_t at, const uint8_t start[16], const uint8_t end[16], int32_t error,
                const uint8_t** data, size_t* size)
{
  if (!sentinel(f, at, start) || !within(f, int64_t(at) + 16, 4)) return fail(error);
  int64_t n = int64_t(le32(&f->b[size_t(at) + 16]));
  int64_t data_at = int64_t(at) + 20;
  if (!within(f, data_at, n + 2 + 16)) return fail(error);
  const uint8_t* p = &f->b[size_t(data_at)];
  // The CRC covers the four size bytes before the data as well, hence p - 4 and n + 4.
  uint16_t crc = dwg_crc16(0xC0C1, p - 4, size_t(n) + 4);
  if (crc != uint16_t(p[n] | p[n + 1] << 8)) return fail(error);
  if (!sentinel(f, data_at + n + 2, end)) return fail(error);
  *data = p;
  *size = size_t(n);
  return 1;
}

// Walks the sections until an empty one, of size 2, ends the map. Handles and offsets are stored
// as steps from the entry before and start again from 0 in each section.
int r13_parse_map(r13_file* f)
{
  f->map.clear();
  int64_t at = f->seeker[2];
  int64_t stop = int64_t(f->seeker[2]) + f->size[2];
  for (;;) {
    if (at + 2 > stop) return fail(201);
    const uint8_t* s = &f->b[size_t(at)];
    // Sizes in the map are high byte first, unlike le32. The size counts its own two bytes but not
    // the CRC, so anything below 2 is wrong.
    int32_t n = int32_t(s[0]) << 8 | s[1];
    if (n < 2 || at + n + 2 > stop) return fail(201);
    uint16_t crc = dwg_crc16(0xC0C1, s, size_t(n));
    // This CRC is also stored high byte first, unlike those of the framed sections and objects.
    if (crc != uint16_t(s[n] << 8 | s[n + 1])) return fail(201);
    if (n == 2) break;
    size_t i = 2;
    tk_handle h = 0;
    int64_t off = 0;
    while (i < size_t(n)) {
      uint64_t dh = 0;
      int shift = 0;
      uint8_t c;
      do {
        // Shift 63 belongs to the tenth byte, the last that a 64-bit handle step can reach.
        if (i >= size_t(n) || shift > 63) return fail(201);
        c = s[i++];
        // Seven bits a byte, lowest first: 0x85 0x01 gives 5 + (1 << 7) = 133.
        dh |= uint64_t(c & 0x7F) << shift;
        shift += 7;
      } while (c & 0x80);
      uint32_t mag = 0;
      int negative = 0;
      shift = 0;
      for (;;) {
        if (i >= size_t(n) || shift > 28) return fail(201);
        c = s[i++];
        if (c & 0x80) {
          mag |= uint32_t(c & 0x7F) << shift;
          shift += 7;
          continue;
        }
        // The last byte holds six value bits, and 0x40 is the sign: 0x85 0x41 gives 5 + 128 with
        // the sign set, a step of -133. Offsets need the sign because objects need not lie in
        // handle order.
        mag |= uint32_t(c & 0x3F) << shift;
        negative = (c & 0x40) != 0;
        break;
      }
      // A step of 0 would list the same handle twice, or handle 0 at the start of a section.
      if (dh == 0) return fail(201);
      h += dh;
      off += negative ? -int64_t(mag) : int64_t(mag);
      if (!within(f, off, 2)) return fail(201);
      f->map.push_back({h, int32_t(off)});
    }
    at += n + 2;
  }
  return 1;
}

// The size counts neither its own bytes nor the CRC, but the CRC covers both size and data.
int r13_object_at(const r13_file* f, int32_t offset, const uint8_t** data, size_t* size)
{
  if (!within(f, offset, 2)) return fail(201);
  const uint8_t* p = &f->b[size_t(offset)];
  size_t n = uint16_t(p[0] | p[1] << 8), head = 2;
  if (n & 0x8000) {
    if (!within(f, offset, 4)) return fail(201);
    // The first word gives the low 15 bits and the second counts units of 0x8000: words 0x8005 and
    // 0x0002 make 5 + 2 * 32768 = 65541.
    n = (n & 0x7FFF) + size_t(uint16_t(p[2] | p[3] << 8)) * 0x8000;
    head = 4;
  }
  if (!within(f, int64_t(offset) + int64_t(head), int64_t(n) + 2)) return fail(201);
  uint16_t crc = dwg_crc16(0xC0C1, p, head + n);
  if (crc != uint16_t(p[head + n] | p[head + n + 1] << 8)) return fail(201);
  *data = p + head;
  *size = n;
  return 1;
}

int r13_check_second_header(const r13_file* f)
{
  // After the 53-byte section, or after the object map when a file has no such section.
  int64_t at = f->size[3] > 0 ? int64_t(f->seeker[3]) + f->size[3] : int64_t(f->seeker[2]) + f->size[2];
  if (!sentinel(f, at, g_dwg_second_start) || !within(f, at + 16, 4)) return fail(200);
  int64_t n = int64_t(le32(&f->b[size_t(at) + 16]));
  // The stored size includes its own 4 bytes, the CRC and, from version 6 on, 8 bytes after the
  // CRC. For 100 that leaves 94 or 86 bytes of data, and the end sentinel lies at + 116 either
  // way.
  int64_t data = n - (f->version == 5 ? 6 : 14);
  if (data < 0 || !within(f, at + 20, data + 2)) return fail(200);
  const uint8_t* p = &f->b[size_t(at) + 16];
  uint16_t crc = dwg_crc16(0xC0C1, p, size_t(data) + 4);
  if (crc != uint16_t(p[4 + data] | p[5 + data] << 8)) return fail(200);
  int64_t end = at + 20 + data + 2 + (f->version >= 6 ? 8 : 0);
  if (!sentinel(f, end, g_dwg_second_end)) return fail(200);
  return 1;
}

int r13_second_header_locators(const r13_file* f, dwg_bit_in* in, int32_t* seeker, int32_t* size)
{
  in->bl();
  for (int i = 0; i < 6 + 5 + 1; ++i) in->rc();
  in->bits(4);
  size_t fixed = in->pos;
  // Tries eight positions one byte apart, each on a copy of the reader, so a wrong guess costs
  // nothing.
  for (size_t k = 0; k < 8 && !in->bad; ++k) {
    dwg_bit_in at = *in;
    at.pos = fixed + 8 * k;
    // A matching byte may be chance, so the records after it must also carry the right numbers and
    // repeat the file header's first three locators.
    if (at.rc() != f->locators) continue;
    int32_t s[6] = {0}, n[6] = {0};
    int ok = 1;
    for (int i = 0; i < f->locators && ok; ++i) {
      ok = at.rc() == i;
      s[i] = at.bl();
      n[i] = at.bl();
      // The object map and the sections before it are always named in both headers.
      if (i <= 2) ok = ok && s[i] == f->seeker[i] && n[i] == f->size[i];
    }
    if (!ok || at.bad) continue;
    *in = at;
    for (int i = 0; i < f->locators; ++i) {
      if (seeker) seeker[i] = s[i];
      if (size) size[i] = n[i];
    }
    return 1;
  }
  return 0;
}

// Checks the framing alone; the size needs no test of its own, since the end sentinel it leads to
// is bounds-checked.
int r13_check_preview(const r13_file* f)
{
  int64_t at = f->preview;
  if (!sentinel(f, at, g_dwg_preview_start) || !within(f, at + 16, 4)) return fail(186);
  int64_t n = int64_t(le32(&f->b[size_t(at) + 16]));
  if (!sentinel(f, at + 20 + n, g_dwg_preview_end)) return fail(186);
  return 1;
}

// The result is the reverse of the other checks here: 1 means failure.
int r13_check_image(const std::vector<uint8_t>& image, int mode)
{
  r13_file f;
  f.b = image;
  g_tk.error = 0;
  if (!r13_parse_header(&f)) return 1;
  const uint8_t* data;
  size_t size;
  if (!r13_section(&f, f.seeker[0], g_dwg_header_start, g_dwg_header_end, 185, &data, &size)) return 1;
  if (mode == 2) return 0;
  if (!r13_section(&f, f.seeker[1], g_dwg_classes_start, g_dwg_classes_end, 202, &data, &size)) return 1;
  if (!r13_parse_map(&f)) return 1;
  // Every object from the first one the map names up to the map itself.
  if (!f.map.empty()) {
    // The map is in handle order, so its first entry need not be the first object in the file; the
    // walk starts from the lowest offset.
    int64_t at = f.map.front().offset;
    for (const r13_map_entry& e : f.map)
      if (e.offset < at) at = e.offset;
    // Frames must follow one another without gaps and end exactly at the map. data already lies
    // past the size words, so adding the size and 2 CRC bytes reaches the next frame.
    while (at < f.seeker[2]) {
      if (!r13_object_at(&f, int32_t(at), &data, &size)) return 1;
      at = (data - f.b.data()) + int64_t(size) + 2;
    }
    // The comma drops the 0 from fail and returns 1.
    if (at != f.seeker[2]) return fail(201), 1;
    // A map offset could still point into the middle of a frame the walk passed, so each is
    // checked as a frame itself.
    for (const r13_map_entry& e : f.map)
      if (!r13_object_at(&f, e.offset, &data, &size)) return 1;
  }
  if (!r13_check_second_header(&f)) return 1;
  if (!r13_check_preview(&f)) return 1;
  return 0;
}

// Index 7 gives 25, while 24 to 29 and anything outside the known values give -1.
int16_t r13_lineweight_of_index(int i)
{
  static const int16_t weights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (i >= 0 && i < 24) return weights[i];
  if (i == 30) return -2;
  if (i == 31) return -3;
  return -1;
}
