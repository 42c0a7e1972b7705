// File header, fill, object map and 53-byte section of R13-R2000 DWG files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Writes the outer pieces of a DWG file for file versions 5 to 7 straight to the target's stream
// and fills in the addresses that tie them together. The file header goes out first with its
// addresses and checksum still zero. The later pieces follow, and their positions are gathered in
// a dwg_layout. dwg_patch_file_header then returns to the start of the file and completes the
// header, so it must run once that layout is filled. Sizes and addresses are stored low byte
// first, except in the object map, whose section sizes and checksums are high byte first.
int locator_count(int16_t v) { return v == 5 ? 4 : v == 6 ? 5 : 6; }
// Locator records are 9 bytes each and start at 0x19, so the checksum lands at 61, 70 or 79 for
// versions 5, 6 and 7. The header is two bytes longer than that.
size_t crc_position(int16_t v) { return size_t(0x19 + 9 * locator_count(v)); }

// Overwrites four bytes that must already exist, low byte first. The unsigned cast gives negative
// values a defined shift: -2 becomes FE FF FF FF.
void store_long(uint8_t* at, int32_t v)
{
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(uint32_t(v) >> (8 * i));
}

// The constant block after an R2000 file header, as runs of bytes and of zeros.
std::vector<uint8_t> r2000_block()
{
  // The runs below add up to 123 bytes, which is the 0x7B stored as the size in the sixth locator.
  // Changing a run means changing that size in both headers.
  std::vector<uint8_t> b = {0xFF, 0x77, 0x00, 0x17, 0x00, 0x06, 0x00, 0x07};
  auto zeros = [&b](size_t n) { b.insert(b.end(), n, 0); };
  auto put = [&b](std::initializer_list<uint8_t> l) { b.insert(b.end(), l); };
  zeros(3);
  put({0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x00, 0x01});
  zeros(5);
  put({0x16, 0x00, 0x2E, 0x00, 0x16, 0x00, 0x2E, 0x00, 0x04, 0x00, 0x65, 0x05, 0x04, 0x00, 0x65, 0x05, 0x00, 0x00,
       0x01});
  zeros(21);
  put({0x6E, 0x67, 0x25, 0x00, 0x53, 0x43, 0x55, 0x04, 0x6F, 0x67, 0x25, 0x00, 0x87, 0x9B, 0x50, 0x03, 0x4A});
  zeros(9);
  put({0x03});
  zeros(13);
  put({0x07});
  zeros(19);
  return b;
}

// Writes one map section and empties the buffer for the next. The size counts its own two bytes
// but not the checksum, so an empty buffer gives a section of size 2. The checksum covers size and
// data.
int close_map_section(save_target* t, std::vector<uint8_t>& section)
{
  size_t n = section.size() + 2;
  uint8_t size[2] = {uint8_t(n >> 8), uint8_t(n)};
  uint16_t crc = dwg_crc16(0xC0C1, size, 2);
  crc = dwg_crc16(crc, section.data(), section.size());
  uint8_t tail[2] = {uint8_t(crc >> 8), uint8_t(crc)};
  int ok = dwg_write_bytes(size, 2, &t->file) && dwg_write_bytes(section.data(), section.size(), &t->file) &&
           dwg_write_bytes(tail, 2, &t->file);
  section.clear();
  return ok ? 1 : tk_fail(TKE_MAP_WRITE);
}

}  // namespace

int dwg_write_file_header(save_target* t)
{
  int16_t v = t->file_version;
  // Later steps index tables by version, and dwg_patch_file_header does not repeat this test.
  if (v < 5 || v > 7) return tk_fail(TKE_BAD_RELEASE);
  std::vector<uint8_t> h(crc_position(v) + 2, 0);
  std::memcpy(h.data(), release_text_of(v), 6);
  h[0x0B] = v == 7 ? 6 : 4;
  h[0x0C] = 1;
  if (v == 7) {
    h[0x11] = 0x13;
    h[0x12] = 0x06;
  }
  h[0x13] = uint8_t(uint16_t(t->header->DWGCODEPAGE));
  h[0x14] = uint8_t(uint16_t(t->header->DWGCODEPAGE) >> 8);
  store_long(&h[0x15], locator_count(v));
  for (int i = 0; i < locator_count(v); ++i) h[size_t(0x19 + 9 * i)] = uint8_t(i);
  if (v == 7) {
    // The block of constants has a fixed place: 81 header bytes plus the 16-byte end marker put it
    // at 97, or 0x61. This locator can therefore be written now, and the patch step leaves it
    // alone.
    store_long(&h[0x19 + 9 * 5 + 1], 0x61);
    store_long(&h[0x19 + 9 * 5 + 5], 0x7B);
  }
  TK_TRY(dwg_write_bytes(h.data(), h.size(), &t->file));
  TK_TRY(dwg_write_bytes(g_dwg_file_header_end, 16, &t->file));
  if (v == 7) {
    std::vector<uint8_t> b = r2000_block();
    TK_TRY(dwg_write_bytes(b.data(), b.size(), &t->file));
  }
  return 1;
}

// Reads the header back, fills in the addresses and recomputes the checksum, then restores the
// file position so that writing can go on where it stopped. The stream must be open for reading as
// well as writing.
int dwg_patch_file_header(save_target* t, const dwg_layout* l)
{
  int16_t v = t->file_version;
  size_t n = crc_position(v);
  std::vector<uint8_t> h(n + 2);
  int32_t here = tk_file_tell(&t->file);
  std::fflush(t->file.fp);
  if (std::fseek(t->file.fp, 0, SEEK_SET) != 0 || std::fread(h.data(), 1, h.size(), t->file.fp) != h.size())
    return tk_fail(TKE_DISK_FULL);
  store_long(&h[0x0D], l->preview_start);
  // The last pair points 512 bytes before the objects, the length of the block from
  // dwg_write_objects_fill, which must therefore come directly before them. Its size of 4 takes in
  // the measurement byte at offset 2.
  const int32_t loc[5][2] = {{l->header_start, l->header_size}, {l->classes_start, l->classes_size},
                             {l->map_start, l->map_size}, {l->fixed_start, 0x35}, {l->objects_start - 0x200, 4}};
  for (int i = 0; i < (v >= 6 ? 5 : 4); ++i) {
    // A record is a number byte, a four-byte address and a four-byte size. Record 0 starts at
    // 0x19, so its address is at 0x1A and its size at 0x1E.
    store_long(&h[size_t(0x1A + 9 * i)], loc[i][0]);
    store_long(&h[size_t(0x1E + 9 * i)], loc[i][1]);
  }
  static const uint16_t masks[3] = {0x8101, 0x3CC4, 0x8461};
  // The checksum starts from 0, covers everything before its own position and is then combined
  // with a mask that depends on the version. It has to be computed after the addresses are stored.
  uint16_t crc = uint16_t(dwg_crc16(0, h.data(), n) ^ masks[v - 5]);
  h[n] = uint8_t(crc);
  h[n + 1] = uint8_t(crc >> 8);
  if (std::fseek(t->file.fp, 0, SEEK_SET) != 0) return tk_fail(TKE_DISK_FULL);
  TK_TRY(dwg_write_bytes(h.data(), h.size(), &t->file));
  std::fflush(t->file.fp);
  if (std::fseek(t->file.fp, here, SEEK_SET) != 0) return tk_fail(TKE_DISK_FULL);
  return 1;
}

int dwg_write_objects_fill(save_target* t, int16_t measurement)
{
  uint8_t fill[512] = {0};
  if (t->file_version >= 6) fill[2] = uint8_t(measurement);
  return dwg_write_bytes(fill, sizeof fill, &t->file);
}

// Sorts the caller's list in place by handle and writes each pair as differences from the one
// before. With handle 0x10 at 1000 and 0x12 at 900, the section holds 16, 1000, 2, -100. Offset
// differences can be negative because file order need not follow handle order.
int dwg_write_object_map(save_target* t, std::vector<dwg_map_pair>* pairs, int32_t* size)
{
  int32_t start = tk_file_tell(&t->file);
  std::stable_sort(pairs->begin(), pairs->end(),
                   [](const dwg_map_pair& a, const dwg_map_pair& b) { return a.handle < b.handle; });
  std::vector<uint8_t> section;
  tk_handle last_handle = 0;
  int32_t last_offset = 0;
  for (size_t i = 0; i < pairs->size(); ++i) {
    const dwg_map_pair& p = (*pairs)[i];
    // Sorting has made equal handles neighbours, so comparing with the previous pair finds every
    // duplicate. Sections already closed stay in the file when this fails.
    if (i > 0 && p.handle == (*pairs)[i - 1].handle) return tk_fail(TKE_DUPLICATE_IN_FILE);
    uint8_t mc[16];
    int n = mc_encode_handle_delta(mc, p.handle - last_handle);
    section.insert(section.end(), mc, mc + n);
    n = mc_encode_offset_delta(mc, p.offset - last_offset);
    section.insert(section.end(), mc, mc + n);
    last_handle = p.handle;
    last_offset = p.offset;
    // The test comes after a whole pair is added, so a pair is never split between sections. The
    // differences restart from zero, which lets each section be decoded by itself.
    if (section.size() + 2 >= 2032) {
      TK_TRY(close_map_section(t, section));
      last_handle = 0;
      last_offset = 0;
    }
  }
  // If the last pair has just closed a section, nothing is written here, since an extra empty
  // section would end the map early.
  if (!section.empty()) TK_TRY(close_map_section(t, section));
  TK_TRY(close_map_section(t, section));   // the empty section that ends the map
  *size = tk_file_tell(&t->file) - start;
  return 1;
}

// The parts add up to 8 + 8 + 4 + 1 + 32 = 53 bytes, the 0x35 that both headers give as this
// section's size.
int dwg_write_fixed_section(save_target* t, int32_t map_entries, int32_t objects_start)
{
  std::vector<uint8_t> b(8, 0);
  store_long(&b[4], map_entries + 3);
  const uint8_t head[8] = {0xA7, 0x62, 0x25, 0x00, 0xF6, 0xAF, 0x25, 0x02};
  b.insert(b.end(), head, head + 8);
  b.resize(b.size() + 4);
  store_long(&b[b.size() - 4], objects_start);
  b.push_back(0x04);
  for (uint64_t x : {uint64_t(0x32), uint64_t(0x64), uint64_t(0x200), uint64_t(0xFFFFFFFF)})
    for (int i = 0; i < 8; ++i) b.push_back(uint8_t(x >> (8 * i)));
  return dwg_write_bytes(b.data(), b.size(), &t->file);
}

namespace {

// Returns 0 both when the named dictionary is not found and when it has no such entry, so a
// missing entry does not stop the save.
tk_handle dictionary_entry(tk_drawing* d, const char* name)
{
  object_record* o = find_object_by_handle(d, d->named_dict);
  if (!o) return 0;
  for (const dict_entry& e : o->entries)
    if (tk_stricmp(e.name.c_str(), name) == 0) return e.handle;
  return 0;
}

// Fills the bit buffer with a second copy of the version text and locators, followed by 14
// handles. Failures are collected in bad and reported once at the end. The start value is the
// position of the start marker, not of the data after it.
int second_header_bits(tk_drawing* d, save_target* t, const dwg_layout* l, int32_t start, tk_handle vp_control)
{
  int16_t v = t->file_version;
  int bad = bits_put_bl(start) < 0;
  const char* text = release_text_of(v);
  for (int i = 0; i < 6; ++i) bad |= bits_put_rc(uint8_t(text[i])) < 0;
  for (int i = 0; i < 5; ++i) bad |= bits_put_rc(0) < 0;
  bad |= bits_put_rc(v == 7 ? 6 : 0) < 0;
  for (int i = 0; i < 4; ++i) bad |= bits_put_bit(0) < 0;
  // The last of the fixed bytes is the locator count; the locators follow it directly, as
  // in the files of other writers (an extra zero byte here shifts every address).
  static const uint8_t fixed13[4] = {0x18, 0x78, 0x01, 0x04}, fixed14[4] = {0x18, 0x78, 0x01, 0x05};
  static const uint8_t fixed15[6] = {0x10, 0x5C, 0x18, 0x78, 0x01, 0x06};
  const uint8_t* fixed = v == 5 ? fixed13 : v == 6 ? fixed14 : fixed15;
  for (int i = 0; i < (v == 7 ? 6 : 4); ++i) bad |= bits_put_rc(fixed[i]) < 0;
  // These values must agree with those dwg_patch_file_header stores. Only the first
  // locator_count(v) rows are used, so the last one reaches version 7 files alone.
  const int32_t loc[6][2] = {{l->header_start, l->header_size}, {l->classes_start, l->classes_size},
                             {l->map_start, l->map_size}, {l->fixed_start, 0x35},
                             {l->objects_start - 0x200, 4}, {0x61, 0x7B}};
  for (int i = 0; i < locator_count(v); ++i)
    bad |= (bits_put_rc(uint8_t(i)) < 0) | (bits_put_bl(loc[i][0]) < 0) | (bits_put_bl(loc[i][1]) < 0);
  const tk_handle handles[14] = {t->header->HANDSEED,     d->table_handles[TBL_BLOCK], d->table_handles[TBL_LAYER],
                                 d->table_handles[TBL_STYLE], d->table_handles[TBL_LTYPE], d->table_handles[TBL_VIEW],
                                 d->table_handles[TBL_UCS], d->table_handles[TBL_VPORT], d->table_handles[TBL_APPID],
                                 d->table_handles[TBL_DIMSTYLE], vp_control, d->named_dict,
                                 dictionary_entry(d, "ACAD_MLINESTYLE"), dictionary_entry(d, "ACAD_GROUP")};
  bad |= bits_put_bs(14) < 0;
  for (int i = 0; i < 14; ++i) {
    int n = handle_size(handles[i]);
    uint8_t hb[8];
    handle_to_bytes(handles[i], hb);
    bad |= (bits_put_rc(uint8_t(n)) < 0) | (bits_put_rc(uint8_t(i)) < 0);
    // Only the last n of the eight bytes are written: a handle of size 2 gives hb[6] and hb[7].
    for (int k = 8 - n; k < 8; ++k) bad |= bits_put_rc(hb[k]) < 0;
  }
  return bad ? tk_fail(TKE_VM_FLUSH) : 1;
}

// Appends to the vector, where store_long overwrites bytes already there.
void put_long(std::vector<uint8_t>& b, int32_t v)
{
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

}  // namespace

// Builds the content in the target's bit buffer first, because the size in front of it depends on
// how many bytes were used.
int dwg_write_second_header(tk_drawing* d, save_target* t, const dwg_layout* l, tk_handle vp_header_control)
{
  int16_t v = t->file_version;
  int32_t start = tk_file_tell(&t->file);
  TK_TRY(dwg_write_bytes(g_dwg_second_start, 16, &t->file));
  bits_begin_object(t);
  TK_TRY(second_header_bits(d, t, l, start, vp_header_control));
  size_t n = bits_used_bytes(&t->bits);
  std::vector<uint8_t> b;
  // The size counts itself, the bits, the checksum and, from version 6, the eight trailing bytes.
  // For 100 bytes of bits it is 106 or 114. The checksum leaves those trailing bytes out.
  put_long(b, int32_t(n) + (v == 5 ? 6 : 14));
  b.insert(b.end(), t->bits.buffer, t->bits.buffer + n);
  uint16_t crc = dwg_crc16(0xC0C1, b.data(), b.size());
  b.push_back(uint8_t(crc));
  b.push_back(uint8_t(crc >> 8));
  if (v >= 6) b.insert(b.end(), 8, 0);   // eight bytes without a value
  TK_TRY(dwg_write_bytes(b.data(), b.size(), &t->file));
  return dwg_write_bytes(g_dwg_second_end, 16, &t->file);
}

// Records its own start in the layout for the header patch, then writes a directory and the
// pictures. Either picture may be null or empty and then gets no entry. An entry of 80 zero bytes
// is always present.
int dwg_write_preview(save_target* t, const byte_store* bitmap, const byte_store* metafile, dwg_layout* l)
{
  l->preview_start = tk_file_tell(&t->file);
  size_t bn = bitmap ? bitmap->bytes.size() : 0, mn = metafile ? metafile->bytes.size() : 0;
  int count = 1 + (bn ? 1 : 0) + (mn ? 1 : 0);
  std::vector<uint8_t> b;
  put_long(b, 0);   // overall size, below
  b.push_back(uint8_t(count));
  // Addresses count from the start of the file, past the marker, the size, the count byte and the
  // directory. With a start of 100 and only a bitmap, count is 2, the zero bytes are at 139 and
  // the bitmap is at 219.
  int32_t data = l->preview_start + 16 + 4 + 1 + 9 * count;
  b.push_back(1);
  put_long(b, data);
  put_long(b, 80);
  data += 80;
  if (bn) {
    b.push_back(2);
    put_long(b, data);
    put_long(b, int32_t(bn));
    data += int32_t(bn);
  }
  if (mn) {
    b.push_back(3);
    put_long(b, data);
    put_long(b, int32_t(mn));
  }
  b.insert(b.end(), 80, 0);
  if (bn) b.insert(b.end(), bitmap->bytes.begin(), bitmap->bytes.end());
  if (mn) b.insert(b.end(), metafile->bytes.begin(), metafile->bytes.end());
  // The overall size leaves out its own four bytes and both markers.
  store_long(&b[0], int32_t(b.size() - 4));
  TK_TRY(dwg_write_bytes(g_dwg_preview_start, 16, &t->file));
  TK_TRY(dwg_write_bytes(b.data(), b.size(), &t->file));
  return dwg_write_bytes(g_dwg_preview_end, 16, &t->file);
}

// Joins the stored bytes with what is still in the bit buffer, in that order. It must be called
// before the buffer is reused, and it neither writes nor clears anything.
std::vector<uint8_t> dwg_section_bytes(save_target* t, const byte_store& full)
{
  std::vector<uint8_t> data(full.bytes.begin(), full.bytes.end());
  data.insert(data.end(), t->bits.buffer, t->bits.buffer + bits_used_bytes(&t->bits));
  return data;
}

// The stored size counts the data alone, without the size field, checksum or markers. The checksum
// covers the size field and then the data, and is stored low byte first, unlike in the object map.
int dwg_write_framed_section(save_target* t, const uint8_t start[16], const uint8_t end[16],
                             const std::vector<uint8_t>& data)
{
  uint8_t size[4];
  store_long(size, int32_t(data.size()));
  uint16_t crc = dwg_crc16(dwg_crc16(0xC0C1, size, 4), data.data(), data.size());
  const uint8_t tail[2] = {uint8_t(crc), uint8_t(crc >> 8)};
  TK_TRY(dwg_write_bytes(start, 16, &t->file));
  TK_TRY(dwg_write_bytes(size, 4, &t->file));
  // In portions of at most 512 bytes, as the buffers are written.
  for (size_t at = 0; at < data.size(); at += 512)
    TK_TRY(dwg_write_bytes(data.data() + at, data.size() - at < 512 ? data.size() - at : 512, &t->file));
  TK_TRY(dwg_write_bytes(tail, 2, &t->file));
  return dwg_write_bytes(end, 16, &t->file);
}
