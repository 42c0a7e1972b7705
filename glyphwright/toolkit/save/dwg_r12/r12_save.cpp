// Save driver of the DWG releases before R13: file header, tables, entity and block
// sections, second header, and the fix-ups of addresses and CRCs at the end.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r12/r12_writer.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Table slots of the file in file order: BLOCK, LAYER, STYLE, LTYPE, VIEW, UCS, VPORT, APPID, DIMSTYLE, VX.
enum { F_BLOCK, F_LAYER, F_STYLE, F_LTYPE, F_VIEW, F_UCS, F_VPORT, F_APPID, F_DIMSTYLE, F_VX, F_COUNT };

// Relies on the enum's order: everything from F_APPID on needs version index 4 ("AC1009"), and
// F_UCS and F_VPORT need 3 ("AC1006"). A new slot must go into the range whose release introduced
// it.
int table_present(int16_t v, int table)
{
  if (table >= F_APPID) return v >= 4;
  if (table >= F_UCS) return v >= 3;
  return 1;
}

// A section opens with the plain 16 bytes (complement 0) and closes with the same bytes inverted
// (complement 1), so both marks come from one row of g_r12_sentinels.
int write_sentinel(save_target* t, int which, int complement)
{
  uint8_t s[16];
  for (int i = 0; i < 16; ++i) s[i] = complement ? uint8_t(~g_r12_sentinels[which][i]) : g_r12_sentinels[which][i];
  return dwg_write_bytes(s, 16, &t->file);
}

// Fixed-size header image with bounded stores: fields beyond the version's size are dropped.
struct image {
  // Must be sized before the first store, since the setters compare against b.size() and drop
  // whatever lies past it. On an empty vector they all do nothing.
  std::vector<uint8_t> b;
  void s16(size_t off, int v) { if (off + 2 <= b.size()) r12_store_short(&b[off], int16_t(v)); }
  void s32(size_t off, int32_t v) { if (off + 4 <= b.size()) r12_store_long(&b[off], v); }
  void u8(size_t off, int v) { if (off < b.size()) b[off] = uint8_t(v); }
  void dbl(size_t off, double x)
  {
    // A double that would cross the end is dropped whole, not cut. The shifts below write the low
    // byte first whatever the host's byte order.
    if (off + 8 > b.size()) return;
    uint64_t u;
    std::memcpy(&u, &x, 8);
    for (int i = 0; i < 8; ++i) b[off + size_t(i)] = uint8_t(u >> (8 * i));
  }
  void pts(size_t off, const double* p, int n) { for (int i = 0; i < n; ++i) dbl(off + size_t(8 * i), p[i]); }
  // Pads with zeros up to width and adds no terminator: a string of width characters or more fills
  // the field completely. Callers that need a closing zero store it themselves or leave a zero
  // byte after the field. Each byte is bounded on its own, so a field at the image's end can be
  // stored in part.
  void chars(size_t off, const char* s, size_t width)
  {
    size_t n = std::strlen(s);
    for (size_t i = 0; i < width; ++i) u8(off + i, i < n ? uint8_t(s[i]) : 0);
  }
  // The count takes the low 16 bits of its long; the high 16 bits are 0 in every release (files
  // some programs wrote carry marks there, which readers of those files ignore, but a reader that
  // takes the long whole would see a count of millions).
  void descriptor(size_t off, int size, int32_t count, int32_t address)
  {
    // Ten bytes in all: a short for the record size, a long for the count and a long for the
    // address. That is why consecutive descriptors in the header lie 10 bytes apart.
    s16(off, size);
    s32(off + 2, int32_t(uint32_t(count) & 0xFFFF));
    s32(off + 6, address);
  }
};

// A handle that record_index cannot place becomes 0, so a header variable with a lost reference
// points at the table's first record instead of failing the save.
int16_t index_or_zero(const tk_drawing* d, int table, tk_handle h)
{
  int32_t i = record_index(d, table, h);
  return int16_t(i < 0 ? 0 : i);
}

// Runs twice per save. The driver calls it first with an empty state, to take up the header's room
// in the file; finish_file calls it again once the addresses and counts in s are known and writes
// over the first image. Both images must have the same length, or the second would run into the
// entities. v must be 0 to 4, as it indexes version_byte.
void build_header(const tk_drawing* d, save_target* t, const r12_state* s, image* im)
{
  const header_record& H = *t->header;
  int16_t v = t->file_version;
  // The image gets the release's own header length, filled with zeros. Later fields can therefore
  // be stored without a version test: in an older release their offsets lie past the end and the
  // setters drop them. Tests on v remain only where the content of a field differs between
  // releases.
  im->b.assign(size_t(t->r12_sizes[10]), 0);
  im->chars(0, release_text_of(v), 6);
  static const uint8_t fixed[14] = {0, 0, 0, 0, 0, 0, 0, 3, 0, 5, 0, 0x72, 0, 0};
  static const uint8_t version_byte[5] = {0x72, 0x7A, 0x81, 0xA0, 0xCD};
  for (int i = 0; i < 14; ++i) im->u8(size_t(6 + i), fixed[i]);
  // Offsets 0x0C and 0x11 lie inside the 14 fixed bytes just stored from offset 6 (entries 6 and
  // 11), so these two stores must follow the loop.
  if (v >= 1) im->u8(0x0C, 1);
  im->u8(0x11, version_byte[v]);
  im->s32(0x14, s->entities_start);
  im->s32(0x18, s->entities_end);
  im->s32(0x1C, s->blocks_start);
  // The size of the blocks section with bit 0x40000000 set: a section from 0x5000 to 0x5200 is
  // stored as 0x40000200.
  im->s32(0x20, int32_t(uint32_t(s->blocks_end - s->blocks_start) | 0x40000000u));
  im->s32(0x24, s->extra_start);
  // The long after the extra region's address is 0x80000000 in every release. Older files that
  // carry 0x80000011 there also carry 17 bytes after their blocks section; ours end with the blocks
  // section, and a reader takes the low bits as the size of what follows.
  im->s32(0x28, int32_t(0x80000000u));
  // The tables BLOCK to VIEW, which every release has. Five descriptors of 10 bytes run from 0x2C
  // up to 0x5E, where INSBASE starts. The later tables have their descriptors scattered further
  // down.
  for (int i = 0; i < 5; ++i)
    im->descriptor(size_t(0x2C + 10 * i), t->r12_sizes[i], s->table_count[i], s->table_address[i]);
  im->pts(0x5E, H.INSBASE, 3);
  im->s16(0x76, v >= 4 ? H.PLINEGEN : 0);
  im->pts(0x78, H.EXTMIN, 3);
  im->pts(0x90, H.EXTMAX, 3);
  im->pts(0xA8, H.LIMMIN, 2);
  im->pts(0xB8, H.LIMMAX, 2);
  im->pts(0xC8, H.VIEWCTR, 3);
  im->dbl(0xE0, H.VIEWSIZE);
  im->s16(0xE8, H.SNAPMODE);
  im->pts(0xEA, H.SNAPUNIT, 2);
  im->pts(0xFA, H.SNAPBASE, 2);
  im->dbl(0x10A, H.SNAPANG);
  im->s16(0x112, H.SNAPSTYLE);
  im->s16(0x114, H.SNAPISOPAIR);
  im->s16(0x116, H.GRIDMODE);
  im->pts(0x118, H.GRIDUNIT, 2);
  im->s16(0x128, H.ORTHOMODE);
  im->s16(0x12A, H.REGENMODE);
  im->s16(0x12C, H.FILLMODE);
  im->s16(0x12E, H.QTEXTMODE);
  im->s16(0x130, H.DRAGMODE);
  im->dbl(0x132, H.LTSCALE);
  im->dbl(0x13A, H.TEXTSIZE);
  im->dbl(0x142, H.TRACEWID);
  // The index is a position in the LAYER table. It stays right because table_records writes a
  // record for deleted layers too.
  im->s16(0x14A, index_or_zero(d, TBL_LAYER, H.CLAYER));
  im->u8(0x14C, 0x0F);
  if (v >= 4) {
    im->s16(0x156, H.PSLTSCALE);
    im->s16(0x158, H.TREEDEPTH);
  }
  im->dbl(0x15C, 1.4117214163822525);
  im->s16(0x164, H.LUNITS);
  im->s16(0x166, H.LUPREC);
  im->s16(0x168, H.AXISMODE);
  im->pts(0x16A, H.AXISUNIT, 2);
  im->dbl(0x17A, H.SKETCHINC);
  im->dbl(0x182, H.FILLETRAD);
  im->s16(0x18A, H.AUNITS);
  im->s16(0x18C, H.AUPREC);
  im->s16(0x18E, index_or_zero(d, TBL_STYLE, H.TEXTSTYLE));
  im->s16(0x190, H.OSMODE);
  im->s16(0x192, H.ATTMODE);
  // The menu name is split over two places. The first 14 characters go to 0x194 with a zero at
  // 0x1A2; the rest, up to 45 characters, goes to 0x1FC. A name of 20 characters is stored as 14
  // and 6; one of 14 or fewer leaves the second field empty.
  char menu[64] = {0};
  tk_copy(menu, sizeof menu, H.MENU);
  im->chars(0x194, menu, 14);
  im->u8(0x1A2, 0);
  im->chars(0x1FC, std::strlen(menu) > 14 ? menu + 14 : "", 45);
  const double dim1[10] = {H.DIMSCALE, H.DIMASZ, H.DIMEXO, H.DIMDLI, H.DIMEXE,
                           H.DIMTP, H.DIMTM, H.DIMTXT, H.DIMCEN, H.DIMTSZ};
  im->pts(0x1A3, dim1, 10);
  const int16_t dimb[7] = {H.DIMTOL, H.DIMLIM, H.DIMTIH, H.DIMTOH, H.DIMSE1, H.DIMSE2, H.DIMTAD};
  for (int i = 0; i < 7; ++i) im->u8(size_t(0x1F3 + i), dimb[i]);
  im->s16(0x1FA, H.LIMCHECK);
  im->dbl(0x229, H.ELEVATION);
  im->dbl(0x231, H.THICKNESS);
  im->pts(0x239, H.VIEWDIR, 3);
  // Two 3 by 3 identity matrices, only in the releases before UCS support. From index 3 on these
  // 144 bytes stay zero.
  if (v < 3) {
    static const double ident[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    im->pts(0x251, ident, 18);
  }
  im->s16(0x2E3, H.BLIPMODE);
  im->u8(0x2E5, H.DIMZIN);
  im->dbl(0x2E6, H.DIMRND);
  im->dbl(0x2EE, H.DIMDLE);
  // The header holds arrow blocks by name, not by handle. A zero handle, or one that no block has,
  // gives an empty name. The cast is there because find_block_by_handle takes a drawing that is
  // not const.
  const block_record* arrow = H.DIMBLK ? find_block_by_handle(const_cast<tk_drawing*>(d), H.DIMBLK) : nullptr;
  im->chars(0x2F6, arrow ? arrow->base.name : "", 31);
  im->s16(0x317, 100);
  im->s16(0x319, H.COORDS);
  im->s16(0x31B, H.CECOLOR);
  int16_t celtype;
  // ByLayer and ByBlock get no record in the LTYPE table, as table_records skips them, so they
  // need the special numbers of the target instead of an index. A zero handle counts as ByLayer.
  if (H.CELTYPE == d->bylayer || H.CELTYPE == 0) celtype = t->special_bylayer;
  else if (H.CELTYPE == d->byblock) celtype = t->special_byblock;
  else celtype = index_or_zero(d, TBL_LTYPE, H.CELTYPE);
  im->s16(0x31D, celtype);
  const int32_t* dates[4] = {H.TDCREATE, H.TDUPDATE, H.TDINDWG, H.TDUSRTIMER};
  // Each time value is a pair of longs, so the four take 8 bytes apiece from 0x31F up to 0x33F.
  for (int i = 0; i < 4; ++i) {
    im->s32(size_t(0x31F + 8 * i), dates[i][0]);
    im->s32(size_t(0x323 + 8 * i), dates[i][1]);
  }
  im->s16(0x33F, H.USRTIMER);
  im->s16(0x341, H.FASTZOOM);
  im->s16(0x343, H.SKPOLY);
  im->dbl(0x353, H.ANGBASE);
  im->s16(0x35B, H.ANGDIR);
  im->s16(0x35D, H.PDMODE);
  im->dbl(0x35F, H.PDSIZE);
  im->dbl(0x367, H.PLINEWID);
  const int16_t ui[5] = {H.USERI1, H.USERI2, H.USERI3, H.USERI4, H.USERI5};
  const double ur[5] = {H.USERR1, H.USERR2, H.USERR3, H.USERR4, H.USERR5};
  for (int i = 0; i < 5; ++i) im->s16(size_t(0x36F + 2 * i), ui[i]);
  im->pts(0x379, ur, 5);
  // From "AC1003" on.
  im->u8(0x3A1, H.DIMALT);
  im->u8(0x3A2, H.DIMALTD);
  im->u8(0x3A3, H.DIMASO);
  im->u8(0x3A4, H.DIMSHO);
  im->chars(0x3A5, H.DIMPOST, 16);
  im->chars(0x3B5, H.DIMAPOST, 16);
  im->dbl(0x3C5, H.DIMALTF);
  im->dbl(0x3CD, H.DIMLFAC);
  // From "AC1004" on.
  im->s16(0x3D5, H.SPLINESEGS);
  im->s16(0x3D7, H.SPLFRAME);
  im->s16(0x3D9, H.ATTREQ);
  im->s16(0x3DB, H.ATTDIA);
  im->dbl(0x3DD, H.CHAMFERA);
  im->dbl(0x3E5, H.CHAMFERB);
  im->s16(0x3ED, H.MIRRTEXT);
  // From "AC1006" on.
  if (v >= 3) im->descriptor(0x3EF, t->r12_sizes[F_UCS], s->table_count[F_UCS], s->table_address[F_UCS]);
  im->s16(0x3F9, v >= 4 ? H.DWGCODEPAGE : 0);
  im->pts(0x3FB, H.UCSORG, 3);
  im->pts(0x413, H.UCSXDIR, 3);
  im->pts(0x42B, H.UCSYDIR, 3);
  im->pts(0x443, H.R12_EXTRA_POINT, 3);
  im->dbl(0x45B, H.R12_EXTRA_REAL1);
  im->dbl(0x463, H.VIEWTWIST);
  im->dbl(0x46B, H.R12_EXTRA_REAL2);
  im->dbl(0x473, H.R12_EXTRA_REAL3);
  im->s16(0x47B, H.R12_EXTRA_SHORT1);
  im->u8(0x47D, H.DIMTOFL);
  const tk_handle blk12[2] = {H.DIMBLK1, H.DIMBLK2};
  // Each name takes 32 bytes and a closing zero, hence the step of 33: the names start at 0x47E
  // and 0x49F, their zeros lie at 0x49E and 0x4BF.
  for (int i = 0; i < 2; ++i) {
    const block_record* b = blk12[i] ? find_block_by_handle(const_cast<tk_drawing*>(d), blk12[i]) : nullptr;
    im->chars(size_t(0x47E + 33 * i), b ? b->base.name : "", 32);
    im->u8(size_t(0x49E + 33 * i), 0);
  }
  im->u8(0x4C0, H.DIMSAH);
  im->u8(0x4C1, H.DIMTIX);
  im->u8(0x4C2, H.DIMSOXD);
  im->dbl(0x4C3, H.DIMTVP);
  im->chars(0x4CB, H.R12_EXTRA_NAME, 32);
  im->s16(0x4EC, H.HANDLING);
  uint8_t seed[8];
  handle_to_bytes(H.HANDSEED, seed);
  for (int i = 0; i < 8; ++i) im->u8(size_t(0x4EE + i), seed[i]);
  im->s16(0x4F6, H.SURFU);
  im->s16(0x4F8, H.SURFV);
  im->s16(0x4FA, H.SURFTYPE);
  im->s16(0x4FC, H.SURFTAB1);
  im->s16(0x4FE, H.SURFTAB2);
  if (v >= 3) im->descriptor(0x500, t->r12_sizes[F_VPORT], s->table_count[F_VPORT], s->table_address[F_VPORT]);
  im->s16(0x50A, H.FLATLAND);
  im->s16(0x50C, H.SPLINETYPE);
  im->s16(0x50E, H.R12_EXTRA_SHORT2);
  im->s16(0x510, index_or_zero(d, TBL_UCS, H.UCSNAME));
  // "AC1006" has this descriptor in its header but no APPID table in the file, so it gets a fixed
  // size with count and address 0. From "AC1009" on it describes the real table.
  if (v == 3) im->descriptor(0x512, 33, 0, 0);
  else if (v >= 4) im->descriptor(0x512, t->r12_sizes[F_APPID], s->table_count[F_APPID], s->table_address[F_APPID]);
  im->s16(0x51C, H.WORLDVIEW);
  // "AC1009" only.
  im->s16(0x51E, H.R12_EXTRA_SHORT3);
  im->s16(0x520, H.R12_EXTRA_SHORT4);
  im->descriptor(0x522, t->r12_sizes[F_DIMSTYLE], s->table_count[F_DIMSTYLE], s->table_address[F_DIMSTYLE]);
  im->s16(0x52C, index_or_zero(d, TBL_DIMSTYLE, H.DIMSTYLE));
  im->s16(0x531, H.DIMCLRD);
  im->s16(0x533, H.DIMCLRE);
  im->s16(0x535, H.DIMCLRT);
  im->s16(0x537, H.SHADEDGE);
  im->s16(0x539, H.SHADEDIF);
  im->s16(0x53D, H.UNITMODE);
  static const uint8_t block160[8] = {0, 0, 0x1C, 0, 0x7E, 0xFD, 0x57, 0x42};
  for (int i = 0; i < 8; ++i) im->u8(size_t(0x53F + i), block160[i]);
  for (int i = 0; i < 3; ++i) im->dbl(size_t(0x547 + 8 * i), 1.0);
  im->u8(0x55F, 0x6D);
  im->dbl(0x5DF, H.DIMTFAC);
  im->pts(0x5E7, H.PUCSORG, 3);
  im->pts(0x5FF, H.PUCSXDIR, 3);
  im->pts(0x617, H.PUCSYDIR, 3);
  im->s16(0x62F, index_or_zero(d, TBL_UCS, H.PUCSNAME));
  im->s16(0x631, H.TILEMODE);
  im->s16(0x633, H.PLIMCHECK);
  im->s16(0x635, s->viewport_addresses.empty() ? 0 : 1);   // VX record of viewport 1
  im->pts(0x637, H.PEXTMIN, 3);
  im->pts(0x64F, H.PEXTMAX, 3);
  im->pts(0x667, H.PLIMMIN, 2);
  im->pts(0x677, H.PLIMMAX, 2);
  im->pts(0x687, H.PINSBASE, 3);
  im->descriptor(0x69F, t->r12_sizes[F_VX], s->table_count[F_VX], s->table_address[F_VX]);
  im->s16(0x6A9, H.MAXACTVP);
  im->dbl(0x6AB, H.DIMGAP);
  im->dbl(0x6B3, H.PELEVATION);
  im->s16(0x6BB, H.VISRETAIN);
  // Has to stay the last step: a store after it would change bytes that the CRC has already
  // covered. Headers before "AC1009" get none.
  if (v >= 4) dwg_crc16_store(im->b.data(), im->b.size(), R12_HEADER_MASK);
}

// Starts a table record: flags, 32-byte name and ("AC1009") the dependency short.
void record_start(r12_buffer* b, int16_t v, uint8_t flags, const char* name, int16_t dependency)
{
  // Clearing first lets one buffer serve every record of the save. The flags byte and the name
  // make 33 bytes, so byte 32 is the name's last one; setting it to 0 limits a name to 31
  // characters. The table's own fields thus start at offset 33, or at 35 with the dependency
  // short, which mark_block_start counts on.
  b->bytes.clear();
  r12_put_byte(b, flags);
  r12_put_chars(b, name, 32);
  b->bytes[32] = 0;
  if (v >= 4) r12_put_short(b, dependency);
}

// Takes a record begun by record_start or write_deleted, pads it with zeros to the table's fixed
// record size and counts it. Readers find record i at address plus i times size, so every record
// must come out at exactly that size.
int write_record(save_target* t, r12_state* s, r12_buffer* b, int table, int crc)
{
  size_t size = size_t(t->r12_sizes[table]);
  // In "AC1009" the last two bytes belong to the CRC, so the fields may take at most size - 2. A
  // record that is too long fails here before anything is written; cutting it would lose data, and
  // letting it grow would shift all records after it.
  if (b->bytes.size() + (t->file_version >= 4 ? 2 : 0) > size) return tk_fail(TKE_OUT_OF_RANGE);
  b->bytes.resize(size, 0);
  // Callers pass crc 0 when the record is not final yet: BLOCK records get theirs in
  // mark_block_start, after the address is filled in.
  if (t->file_version >= 4 && crc) dwg_crc16_store(b->bytes.data(), size, g_r12_table_masks[table]);
  ++s->table_count[table];
  return dwg_write_bytes(b->bytes.data(), size, &t->file);
}

// The record holds a flag byte and zeros, with no name. It is written at all so that the records
// after it keep their index, which entities and other tables refer to. VIEW marks deletion with
// bit 1, the other tables with bit 0x80.
int write_deleted(save_target* t, r12_state* s, r12_buffer* b, int table, uint8_t flags)
{
  b->bytes.clear();
  r12_put_byte(b, table == F_VIEW ? uint8_t(flags | 1) : uint8_t(flags | 0x80));
  return write_record(t, s, b, table, 1);
}

// out takes the 32 bytes of the name field and a terminator of its own, so callers can use it as a
// string.
void stored_name(const tk_drawing* d, const char* name, int32_t index, char out[33])
{
  char tmp[64];
  format_r12_name(d, name, index, g_tk.name_length, tmp);
  std::memcpy(out, tmp, 32);
  out[32] = '\0';
  out[31] = out[31] ? out[31] : '\0';
}

// Closes the section written before and opens this one. previous must name the section that really
// came last, since its inverted sentinel is written here. A table the release lacks writes nothing
// and keeps the address and count 0 of the fresh state.
int begin_table(save_target* t, r12_state* s, int table, int previous)
{
  if (!table_present(t->file_version, table)) return 1;
  if (t->file_version >= 4) {
    TK_TRY(write_sentinel(t, previous, 1));
    // Works only while the sentinel numbers from R12S_BLOCK on run in the same order as the F_
    // slots.
    TK_TRY(write_sentinel(t, R12S_BLOCK + table, 0));
  }
  // Taken after the sentinel, so the address is that of the first record.
  s->table_address[table] = tk_file_tell(&t->file);
  s->table_count[table] = 0;
  return 1;
}

// Block name as the BLOCK table stores it.
void adjusted_block_name(const tk_drawing* d, const block_record& b, char out[260])
{
  // Anonymous names lose their number: "*U27" becomes "*U" and "*D12" becomes "*D". A numbered
  // paper space such as "*PAPER_SPACE0" becomes plain "*PAPER_SPACE". Comparison ignores case, and
  // a name of a lone "*" stays as it is.
  tk_copy(out, 260, b.base.name);
  if (out[0] == '*' && tk_stricmp(out, "*PAPER_SPACE") != 0) {
    if (tk_strnicmp(out, "*PAPER_SPACE", 12) == 0) tk_copy(out, 260, "*PAPER_SPACE");
    else if (out[1]) out[2] = '\0';
  }
  (void)d;
}

// Writes the BLOCK table before any block definition is in the file, so the addresses are still
// unknown; blocks_section fills them in later through mark_block_start.
int block_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  int16_t v = t->file_version;
  // The last two entries of d->blocks get no record. blocks_section and deleted_block_count use
  // the same range, and the three must agree: record i of the table has to belong to definition i
  // of the section. With fewer than two blocks the table is empty.
  size_t n = d->blocks.size() >= 2 ? d->blocks.size() - 2 : 0;
  s->block_names.assign(n * 32, 0);
  for (size_t i = 0; i < n; ++i) {
    const block_record& r = d->blocks[i];
    char name[260], out[33];
    adjusted_block_name(d, r, name);
    stored_name(d, name, int32_t(i), out);
    // Keeps each stored name in a slot of 32 bytes, with the last byte forced to 0. For deleted
    // blocks blocks_section replaces the slot with the placeholder's name.
    std::memcpy(&s->block_names[i * 32], out, 32);
    s->block_names[i * 32 + 31] = 0;
    if (r.base.deleted) {
      TK_TRY(write_deleted(t, s, b, F_BLOCK, r.base.flags));
      continue;
    }
    uint8_t flags = r.base.flags;
    // Bit 1 marks an anonymous block. Paper space names start with "*" too but must not get it.
    if (name[0] == '*' && tk_strnicmp(name, "*PAPER_SPACE", 12) != 0) flags |= 1;
    // Before "AC1009" bits 0x10 and 0x20 are removed from the flags.
    if (v < 4) flags &= uint8_t(~0x30);
    // From R10 on, genuine files set bit 0x40 in every BLOCK record: a reader that finds it
    // clear reads the block as empty.
    if (v >= 3) flags |= 0x40;
    record_start(b, v, flags, out, r.base.dependency);
    // Room for the definition's address. It lies right behind the record's head, at offset 33 or
    // 35, where mark_block_start stores it.
    r12_put_long(b, 0);
    if (v >= 4) r12_put_long(b, -1);
    // No CRC yet, as the record is read back and changed once its definition is written.
    TK_TRY(write_record(t, s, b, F_BLOCK, 0));
  }
  return 1;
}

// Writes every record of a table: deleted records keep their place, the others get the
// flags, the stored name, the dependency and the fields that `fields` puts.
template <class R, class F>
int table_records(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b, const std::vector<R>& list, int table,
                  F fields)
{
  for (size_t i = 0; i < list.size(); ++i) {
    const R& r = list[i];
    // ByLayer and ByBlock are in the drawing's list but have no record in these files. Their
    // position still counts in i, so the index passed to stored_name is the one in the list, not
    // the one in the file.
    if (table == F_LTYPE && (r.base.handle == d->bylayer || r.base.handle == d->byblock)) continue;
    if (r.base.deleted) {
      TK_TRY(write_deleted(t, s, b, table, r.base.flags));
      continue;
    }
    char out[33];
    stored_name(d, r.base.name, int32_t(i), out);
    record_start(b, t->file_version, r.base.flags, out, r.base.dependency);
    // fields appends to the same buffer right after the head, so it must put its values in the
    // order of the file. When it reports failure the record is not written and the save ends.
    TK_TRY(fields(r));
    TK_TRY(write_record(t, s, b, table, 1));
  }
  return 1;
}

// Stores a block by name in a field of fixed width, empty when the handle is 0 or unknown. The
// last of the 33 bytes is forced to 0, so a long name cannot run into the field after it.
void arrow_name(tk_drawing* d, tk_handle h, r12_buffer* b)
{
  const block_record* blk = h ? find_block_by_handle(d, h) : nullptr;
  r12_put_chars(b, blk ? blk->base.name : "", 33);
  b->bytes[b->bytes.size() - 1] = 0;
}

int layer_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  return table_records(d, t, s, b, d->layers, F_LAYER, [&](const layer_record& r) {
    // A layer whose linetype has no index stops the save, unlike the header variables, which fall
    // back to 0.
    int32_t lt = record_index(d, TBL_LTYPE, r.linetype);
    if (lt < 0) return tk_fail(TKE_CELTYPE);
    r12_put_short(b, r.colour);
    r12_put_short(b, int16_t(lt));
    return 1;
  });
}

int style_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  return table_records(d, t, s, b, d->styles, F_STYLE, [&](const style_record& r) {
    r12_put_double(b, r.height);
    r12_put_double(b, r.width_factor);
    r12_put_double(b, r.oblique);
    r12_put_byte(b, uint8_t(r.gen_flags));
    r12_put_double(b, r.last_height);
    r12_put_chars(b, r.font, 64);
    r12_put_chars(b, r.bigfont, 64);
    // With both 64-byte names in the buffer, the last byte of the font lies 65 from the end and
    // the last byte of the big font 1 from the end. Both are set to 0 to keep the names
    // terminated.
    b->bytes[b->bytes.size() - 65] = 0;
    b->bytes[b->bytes.size() - 1] = 0;
    return 1;
  });
}

int ltype_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  return table_records(d, t, s, b, d->ltypes, F_LTYPE, [&](const ltype_record& r) {
    r12_put_chars(b, r.description, 48);
    b->bytes[b->bytes.size() - 1] = 0;
    r12_put_byte(b, uint8_t(r.alignment));
    // The record has room for exactly 12 dashes. The count is held to 0 to 12 and all 12 doubles
    // are written: 3 dashes give 3 values and 9 zeros, while a count of 15 keeps the first 12.
    int n = r.dash_count < 0 ? 0 : (r.dash_count > 12 ? 12 : r.dash_count);
    r12_put_byte(b, uint8_t(n));
    r12_put_double(b, r.pattern_length);
    for (int k = 0; k < 12; ++k) r12_put_double(b, k < n ? r.dashes[k] : 0.0);
    return 1;
  });
}

int view_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  return table_records(d, t, s, b, d->views, F_VIEW, [&](const view_record& r) {
    r12_put_double(b, r.height);
    r12_put_point2(b, r.centre);
    r12_put_double(b, r.width);
    r12_put_point3(b, r.direction);
    // Up to "AC1004" a VIEW record ends with the direction; what follows came with "AC1006".
    // Putting it into an older record would overrun the size that write_record checks.
    if (t->file_version >= 3) {
      r12_put_short(b, 0);
      r12_put_point3(b, r.target);
      r12_put_double(b, r.lens);
      r12_put_double(b, r.twist);
      r12_put_double(b, r.front);
      r12_put_double(b, r.back);
      r12_put_short(b, r.view_mode);
    }
    return 1;
  });
}

int ucs_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  return table_records(d, t, s, b, d->ucss, F_UCS, [&](const ucs_record& r) {
    r12_put_point3(b, r.origin);
    r12_put_point3(b, r.xaxis);
    r12_put_point3(b, r.yaxis);
    return 1;
  });
}

int vport_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  return table_records(d, t, s, b, d->vports, F_VPORT, [&](const vport_record& r) {
    r12_put_point2(b, r.lower_left);
    r12_put_point2(b, r.upper_right);
    r12_put_point3(b, r.target);
    r12_put_point3(b, r.direction);
    r12_put_double(b, r.twist);
    r12_put_double(b, r.height);
    r12_put_point2(b, r.centre);
    r12_put_double(b, r.aspect);
    r12_put_double(b, r.lens);
    r12_put_double(b, r.front);
    r12_put_double(b, r.back);
    const int16_t sh[8] = {r.view_mode, r.circle_zoom, r.fast_zoom, r.ucs_icon,
                           r.snap_on, r.grid_on, r.snap_style, r.snap_isopair};
    for (int16_t x : sh) r12_put_short(b, x);
    r12_put_double(b, r.snap_rotation);
    r12_put_point2(b, r.snap_base);
    r12_put_point2(b, r.snap_spacing);
    r12_put_point2(b, r.grid_spacing);
    return 1;
  });
}

int appid_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  // An APPID record is all head: flags, name and dependency, so there are no fields to add.
  return table_records(d, t, s, b, d->appids, F_APPID, [](const appid_record&) { return 1; });
}

int dimstyle_table(tk_drawing* d, save_target* t, r12_state* s, r12_buffer* b)
{
  // The fields come to 287 bytes: 120 of reals, 14 single bytes, 32 of text, 99 of arrow names, 6
  // of colours and 16 for the last two reals. With the 35-byte head and the CRC that is 324, the
  // least size write_record accepts for this table.
  return table_records(d, t, s, b, d->dimstyles, F_DIMSTYLE, [&](const dimstyle_record& r) {
    const double reals[15] = {r.dimscale, r.dimasz, r.dimexo, r.dimdli, r.dimexe, r.dimrnd, r.dimdle, r.dimtp,
                              r.dimtm, r.dimtxt, r.dimcen, r.dimtsz, r.dimaltf, r.dimlfac, r.dimtvp};
    for (double x : reals) r12_put_double(b, x);
    const int16_t bytes[14] = {r.dimtol, r.dimlim, r.dimtih, r.dimtoh, r.dimse1, r.dimse2, r.dimtad,
                               r.dimzin, r.dimalt, r.dimaltd, r.dimtofl, r.dimsah, r.dimtix, r.dimsoxd};
    for (int16_t x : bytes) r12_put_byte(b, uint8_t(x));
    r12_put_chars(b, r.dimpost, 16);
    r12_put_chars(b, r.dimapost, 16);
    arrow_name(d, r.dimblk, b);
    arrow_name(d, r.dimblk1, b);
    arrow_name(d, r.dimblk2, b);
    r12_put_short(b, r.dimclrd);
    r12_put_short(b, r.dimclre);
    r12_put_short(b, r.dimclrt);
    r12_put_double(b, r.dimtfac);
    r12_put_double(b, r.dimgap);
    return 1;
  });
}

// VX table: an empty first record, then one per VIEWPORT record in the order written. The
// viewports are numbered 1, 2, ... as written, so each record's link is the next record.
int vx_table(save_target* t, r12_state* s, r12_buffer* b)
{
  // Needs the viewports collected while the entities were written, so entities_section has to run
  // first. Without viewports the table has no records, not even the empty first one, and the
  // header's VX index is 0 to match.
  size_t n = s->viewport_addresses.size();
  if (n == 0) return 1;
  record_start(b, 4, 0, "", -1);
  r12_put_long(b, -1);
  r12_put_short(b, 0);
  TK_TRY(write_record(t, s, b, F_VX, 1));
  for (size_t i = 0; i < n; ++i) {
    record_start(b, 4, s->viewport_on[i] ? 1 : 0, i == 0 ? "1" : "", -1);
    r12_put_long(b, s->viewport_addresses[i]);
    // Viewport i stands in record i + 1, since record 0 is the empty one, so the next record is i
    // + 2. Three viewports give the links 2, 3 and 0, where 0 ends the chain.
    r12_put_short(b, int16_t(i + 1 < n ? i + 2 : 0));
    TK_TRY(write_record(t, s, b, F_VX, 1));
  }
  return 1;
}

// Entity pass: drops what the release cannot carry and turns lightweight polylines into
// POLYLINE, VERTEX and SEQEND records with handles of the set-aside range.
int entity_pass(tk_drawing* d, save_target* t, r12_state* s, const entity_record& e)
{
  const entity_header* h = &e.hdr;
  const entity_body* b = &e.body;
  int16_t v = t->file_version;
  int16_t ty = h->type;
  if (ty == ET_SHAPE && (b->rare().shape_number == -1 || b->rare().shape_number == 255)) {
    tk_warn(TKW_SHAPE_DROPPED, "SHAPE %llX", static_cast<unsigned long long>(h->handle));
    return 1;
  }
  // Class numbers differ from drawing to drawing. 0 means this one does not have the class, so no
  // type may match it.
  int16_t lw = d->class_numbers[KC_LWPOLYLINE];
  if (lw && ty == lw) {
    entity_header ph = *h;
    entity_body pb = *b;
    ph.type = ET_POLYLINE;
    // Moves the two flags to their places in a POLYLINE: bit 9 (closed) to bit 0 and bit 8
    // (linetype pattern run through the vertices) to bit 7. 0x200 becomes 1 and 0x300 becomes 129.
    pb.flags = int16_t(((b->lw_flags >> 9) & 1) | (((b->lw_flags >> 8) & 1) << 7));
    set_body_widths(&pb, b->const_width);
    pb.elevation = b->elevation;
    TK_TRY(write_r12_entity(d, t, s, &ph, &pb));
    entity_header vh = *h;
    vh.type = ET_VERTEX;
    // The POLYLINE has already taken the extended data along. The vertices, and the SEQEND copied
    // from their header, go without it so that it is not repeated.
    vh.xdata.bytes.clear();
    store_reader r;
    store_open(&r, &b->data);
    entity_body vb;  // one body for every vertex
    for (int32_t i = 0; i < b->vertex_count; ++i) {
      // The vertices are packed one after another in the entity's data and the reader only moves
      // forward, so each one must be read even if little of it is used.
      TK_TRY(lwpolyline_read_vertex(&r, b, &vb));
      // Widths only where the polyline has no constant width and they differ from the defaults.
      const entity_rare_fields& read = vb.rare_fields.get();
      int start = b->const_width == 0 && (b->lw_flags & 32) && read.start_width != pb.rare_fields.get().start_width;
      int end = b->const_width == 0 && (b->lw_flags & 32) && read.end_width != pb.rare_fields.get().end_width;
      if (start) vb.rare().has_start_width = 1;
      if (end) vb.rare().has_end_width = 1;
      // The POLYLINE keeps the handle of the original entity. Its vertices and SEQEND take
      // vertex_count + 1 new ones, the number lwpolyline_need set aside for them.
      vh.handle = t->next_handle++;
      TK_TRY(write_r12_entity(d, t, s, &vh, &vb));
    }
    entity_header sh = vh;
    sh.type = ET_SEQEND;
    sh.handle = t->next_handle++;
    entity_body sb = entity_body();
    return write_r12_entity(d, t, s, &sh, &sb);
  }
  if (ty == ET_ELLIPSE || ty == ET_SPLINE || ty == ET_REGION || (ty >= 25 && ty <= 31) || ty == ET_BODY) return 1;
  if (ty >= 100) return 1;   // class entities have no record in these releases
  // block_index is -1 only outside the blocks section, so a VIEWPORT is kept just in "AC1009" and
  // just in the entities section, not inside a block definition.
  if (ty == ET_VIEWPORT && (v < 4 || s->block_index >= 0)) return 1;
  if (v == 0 && (ty == ET_3DLINE || ty == ET_3DFACE || ty == ET_DIMENSION)) return 1;
  if (!release_filter(d, h, b, v)) return 1;
  // A vertex, attribute or sequence end whose head is not open (its head was left out, or
  // the drawing read held none) is no record a reader can place: it is left out.
  if ((ty == ET_VERTEX && s->seq_head != ET_POLYLINE) || (ty == ET_ATTRIB && s->seq_head != ET_INSERT) ||
      (ty == ET_SEQEND && s->seq_head == 0)) {
    tk_warn(TKW_SEQUENCE_DROPPED, "%s %llX",
            ty == ET_VERTEX   ? "VERTEX"
            : ty == ET_ATTRIB ? "ATTRIB"
                              : "SEQEND",
            static_cast<unsigned long long>(h->handle));
    return 1;
  }
  return write_r12_entity(d, t, s, h, b);
}

// The entities of list[i] onwards that make one polyface mesh: the POLYLINE, its VERTEX
// records and its SEQEND.
size_t polyface_extent(const std::vector<entity_record>& list, size_t i)
{
  // Counts the POLYLINE too, so the result is at least 1. A mesh of 8 location vertices and 6
  // faces gives 16 with its SEQEND, or 15 if that is missing.
  size_t j = i + 1;
  while (j < list.size() && list[j].hdr.type == ET_VERTEX) ++j;
  if (j < list.size() && list[j].hdr.type == ET_SEQEND) ++j;
  return j - i;
}

// Polyface meshes came with R11. Older releases get every face of one as a 3DFACE that takes
// the face record's header and handle (3DFACE exists from "AC1003" on); "AC1002" gets nothing.
// A face index names a location vertex counting from 1; a negative index hides the edge that
// starts at that corner.
int polyface_as_faces(tk_drawing* d, save_target* t, r12_state* s, const std::vector<entity_record>& list, size_t i,
                      size_t n)
{
  int16_t v = t->file_version;
  unsigned long long handle = list[i].hdr.handle;
  if (v < 1) {
    tk_warn(TKW_POLYFACE_DROPPED, "polyface mesh %llX: %s has no 3D faces", handle, release_text_of(v));
    return 1;
  }
  // Holds pointers into the list, not copies, in the order of the vertices, because the face
  // indices count in that order. They stay valid as long as the list is not changed during the
  // loop.
  std::vector<const double*> points;
  for (size_t k = i + 1; k < i + n; ++k)
    if (list[k].hdr.type == ET_VERTEX && (list[k].body.flags & 64)) points.push_back(list[k].body.p[0]);
  size_t faces = 0, skipped = 0;
  for (size_t k = i + 1; k < i + n; ++k) {
    const entity_record& f = list[k];
    // A face record has flag 128 without 64; a vertex with 64 is a location, even if 128 is set as
    // well.
    if (f.hdr.type != ET_VERTEX || !(f.body.flags & 128) || (f.body.flags & 64)) continue;
    const double* corner[4];
    int hidden[4] = {0, 0, 0, 0}, m = 0;
    int count = f.body.ext().face_count < 0 ? 0 : (f.body.ext().face_count > 4 ? 4 : f.body.ext().face_count);
    for (int c = 0; c < count; ++c) {
      int idx = f.body.ext().face[c];
      // An index of 0 means an unused corner, and one past the last location has no point; both
      // are passed over. The corners that remain move up together with their hidden marks: {1, -2,
      // 3, 0} leaves points 1, 2 and 3, with the edge from the second corner hidden.
      size_t at = size_t(idx < 0 ? -idx : idx);
      if (at == 0 || at > points.size()) continue;
      hidden[m] = idx < 0;
      corner[m++] = points[at - 1];
    }
    if (m < 3) {
      ++skipped;
      continue;
    }
    // The copy keeps the layer, colour and handle of the face record, while thickness and extended
    // data are emptied. The body starts fresh, so nothing of the vertex gets into the 3DFACE.
    entity_header fh = f.hdr;
    fh.type = ET_3DFACE;
    fh.flags = uint8_t(fh.flags & ~2);
    fh.thickness = 0;
    fh.xdata.bytes.clear();
    entity_body fb = entity_body();
    for (int c = 0; c < 4; ++c) std::memcpy(fb.p[c], corner[c < m ? c : m - 1], sizeof fb.p[c]);
    // A triangle repeats its third corner; its closing edge starts at the fourth corner.
    if (m == 3) hidden[3] = hidden[2];
    // Bit c hides the edge that starts at corner c, so a face with only its second edge hidden
    // gets the value 2.
    for (int c = 0; c < 4; ++c)
      if (hidden[c]) fb.ext().invisible_edges = int16_t(fb.ext().invisible_edges | (1 << c));
    TK_TRY(write_r12_entity(d, t, s, &fh, &fb));
    ++faces;
  }
  tk_warn(TKW_POLYFACE_AS_FACES, "polyface mesh %llX: %zu 3D faces in %s, %zu faces of fewer than 3 corners left out",
          handle, faces, release_text_of(v), skipped);
  return 1;
}

// Writes list[i] and says through *taken how many entities of the list it used: a polyface
// mesh before R11 takes its vertices and SEQEND along.
int write_listed_entity(tk_drawing* d, save_target* t, r12_state* s, const std::vector<entity_record>& list, size_t i,
                        size_t* taken)
{
  *taken = 1;
  const entity_record& e = list[i];
  // Flag 64 on a POLYLINE marks a polyface mesh. From "AC1009" on its records pass one by one
  // through entity_pass like any others. *taken is at least 1, so the callers' loops always move
  // on.
  if (t->file_version < 4 && e.hdr.type == ET_POLYLINE && (e.body.flags & 64)) {
    *taken = polyface_extent(list, i);
    return polyface_as_faces(d, t, s, list, i, *taken);
  }
  return entity_pass(d, t, s, e);
}

// Paper space goes first, then model space. Runs before the tables are written, and its two
// addresses reach the file through the second build_header.
int entities_section(tk_drawing* d, save_target* t, r12_state* s)
{
  if (t->file_version >= 4) TK_TRY(write_sentinel(t, R12S_ENTITIES, 0));
  s->entities_start = tk_file_tell(&t->file);
  block_record* ps = find_block_by_handle(d, d->paper_space);
  block_record* ms = find_block_by_handle(d, d->model_space);
  size_t total = (ps ? ps->entities.size() : 0) + (ms ? ms->entities.size() : 0), done = 0;
  int16_t step = 0, reported = -1;
  for (block_record* b : {ps, ms}) {
    if (!b) continue;
    for (size_t i = 0, taken = 1; i < b->entities.size(); i += taken) {
      TK_TRY(write_listed_entity(d, t, s, b->entities, i, &taken));
      // Counts every entity used up, so a mesh taken in one go does not jump over a multiple of 10
      // and skip a report. The share done is rounded down to a step of 5 and divided by 4, giving
      // 0 to 25: 37 percent becomes 35 and is reported as 8. A value is reported only when it
      // changes.
      for (size_t k = 0; k < taken; ++k) {
        if (++done % 10 != 0 || !total) continue;
        int pct = int(done * 100 / total);
        while (step + 5 <= pct && step < 100) step = int16_t(step + 5);
        if (step / 4 != reported) tk_report_progress(reported = int16_t(step / 4));
      }
    }
  }
  s->entities_end = tk_file_tell(&t->file);
  return 1;
}

// Call right before the first entity of block index is written: the present end of the file is
// taken as the definition's address. It is stored in the block's table record, which is read back
// from the file, changed and written again. The file must therefore be open for reading as well as
// writing.
int mark_block_start(save_target* t, r12_state* s, int32_t index)
{
  int16_t v = t->file_version;
  int32_t here = tk_file_tell(&t->file);
  // Addresses count from the start of the blocks section, not of the file, and keep 26 bits. A
  // definition 0x340 bytes into the section is stored as 0x40000340 once flagged.
  int32_t address = (here - s->blocks_start) & 0x03FFFFFF;
  size_t size = size_t(t->r12_sizes[F_BLOCK]);
  int32_t at = s->table_address[F_BLOCK] + index * int32_t(size);
  std::vector<uint8_t> rec(size);
  // C streams need a flush or a seek between writing and reading. Without the flushes and seeks
  // here the record could be read stale or land in the wrong place.
  std::fflush(t->file.fp);
  if (std::fseek(t->file.fp, at, SEEK_SET) != 0 || std::fread(rec.data(), 1, size, t->file.fp) != size)
    return tk_fail(TKE_DISK_FULL);
  // Every release flags the address with 0x40000000, as its own files have it; readers
  // attach a block's definition only through a flagged address.
  int32_t flagged = int32_t(uint32_t(address) | 0x40000000u);
  if (v >= 4) {
    r12_store_long(&rec[35], flagged);
    // Computed after the address is in, over the complete record. This is the first CRC the record
    // gets, as block_table wrote it without one.
    dwg_crc16_store(rec.data(), size, 0x91C0);
  } else {
    r12_store_long(&rec[33], flagged);
  }
  if (std::fseek(t->file.fp, at, SEEK_SET) != 0) return tk_fail(TKE_DISK_FULL);
  TK_TRY(dwg_write_bytes(rec.data(), size, &t->file));
  std::fflush(t->file.fp);
  // Back to the end, or the block's entities would overwrite the tables.
  if (std::fseek(t->file.fp, here, SEEK_SET) != 0) return tk_fail(TKE_DISK_FULL);
  return 1;
}

// Gives a deleted block an empty definition, a BLOCK with its ENDBLK, so that its table record has
// something to point at. It takes two handles when handles are on, the number r12_save_driver sets
// aside per deleted block.
int write_fake_block(tk_drawing* d, save_target* t, r12_state* s, int32_t index)
{
  entity_header h = entity_header();
  entity_body b = entity_body();
  h.type = ET_BLOCK;
  // 256 is the colour ByLayer.
  h.colour = 256;
  h.layer = d->layers.empty() ? 0 : d->layers.front().base.handle;
  b.block_name = "FAKE" + std::to_string(index);
  if (t->file_version >= 4 && t->header->HANDLING) h.handle = s->fake_handle++;
  TK_TRY(write_r12_entity(d, t, s, &h, &b));
  h.type = ET_ENDBLK;
  if (t->file_version >= 4 && t->header->HANDLING) h.handle = s->fake_handle++;
  return write_r12_entity(d, t, s, &h, &b);
}

int blocks_section(tk_drawing* d, save_target* t, r12_state* s)
{
  if (t->file_version >= 4) {
    TK_TRY(write_sentinel(t, R12S_VX, 1));
    TK_TRY(write_sentinel(t, R12S_BLOCKS, 0));
  }
  s->blocks_start = tk_file_tell(&t->file);
  size_t n = d->blocks.size() >= 2 ? d->blocks.size() - 2 : 0;
  for (size_t i = 0; i < n; ++i) {
    // Runs from 66 up to at most 90: with four blocks 66, 72, 78 and 84.
    tk_report_progress(66 + int(25 * i / (n ? n : 1)));
    block_record& b = d->blocks[i];
    // Tells entity_pass that it is inside a definition. It goes back to -1 after the loop.
    s->block_index = int32_t(i);
    TK_TRY(mark_block_start(t, s, int32_t(i)));
    if (b.base.deleted) {
      // The placeholder's name is "FAKE" and the index, also in the BLOCK entity.
      std::string fake = "FAKE" + std::to_string(i);
      std::memset(&s->block_names[i * 32], 0, 32);
      std::memcpy(&s->block_names[i * 32], fake.c_str(), fake.size());
      TK_TRY(write_fake_block(d, t, s, int32_t(i)));
      continue;
    }
    for (size_t k = 0, taken = 1; k < b.entities.size(); k += taken) {
      TK_TRY(write_listed_entity(d, t, s, b.entities, k, &taken));
      // ENDBLK closes the definition; anything listed after it is not written.
      if (b.entities[k].hdr.type == ET_ENDBLK) break;
    }
  }
  s->block_index = -1;
  s->blocks_end = tk_file_tell(&t->file);
  return 1;
}

// Writes what follows the blocks, then goes back to replace the header. It must run last, since it
// stores every address and count that the other sections left in s.
int finish_file(tk_drawing* d, save_target* t, r12_state* s)
{
  int16_t v = t->file_version;
  if (v >= 4) {
    TK_TRY(write_sentinel(t, R12S_BLOCKS, 1));
    TK_TRY(write_sentinel(t, R12S_EXTRA, 0));
    // The extra section is empty: its closing sentinel follows the opening one directly, and the
    // address lies between them.
    s->extra_start = tk_file_tell(&t->file);
    TK_TRY(write_sentinel(t, R12S_EXTRA, 1));
    // Unlike the table addresses, this one is taken before the sentinel, so the record points at
    // its own opening mark.
    int32_t second_at = tk_file_tell(&t->file);
    TK_TRY(write_sentinel(t, R12S_SECOND, 0));
    r12_buffer b;
    r12_put_short(&b, 16);
    // The length of the record with its CRC: 32 bytes up to the table count, ten tables of 10
    // bytes, the 4-byte address and the 2-byte CRC. A field added or removed here changes this
    // number.
    r12_put_short(&b, 138);
    r12_put_long(&b, s->entities_start);
    r12_put_long(&b, s->entities_end);
    r12_put_long(&b, s->blocks_start);
    r12_put_long(&b, s->extra_start);
    r12_put_short(&b, t->header->HANDLING);
    uint8_t seed[8];
    handle_to_bytes(t->header->HANDSEED, seed);
    for (uint8_t c : seed) r12_put_byte(&b, c);
    r12_put_short(&b, 10);
    static const int16_t numbers[10] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < F_COUNT; ++i) {
      r12_put_short(&b, numbers[i]);
      r12_put_short(&b, t->r12_sizes[i]);
      r12_put_short(&b, int16_t(s->table_count[i]));
      r12_put_long(&b, s->table_address[i]);
    }
    r12_put_long(&b, second_at);
    // Room for the CRC, which the next line stores over it.
    r12_put_short(&b, 0);
    dwg_crc16_store(b.bytes.data(), b.bytes.size(), R12_SECOND_MASK);
    TK_TRY(dwg_write_bytes(b.bytes.data(), b.bytes.size(), &t->file));
    TK_TRY(write_sentinel(t, R12S_SECOND, 1));
  } else {
    // Older releases have no extra section, so its address is simply the end of the blocks.
    s->extra_start = s->blocks_end;
  }
  image im;
  build_header(d, t, s, &im);
  std::fflush(t->file.fp);
  if (std::fseek(t->file.fp, 0, SEEK_SET) != 0) return tk_fail(TKE_DISK_FULL);
  TK_TRY(dwg_write_bytes(im.b.data(), im.b.size(), &t->file));
  std::fflush(t->file.fp);
  std::fseek(t->file.fp, 0, SEEK_END);
  return 1;
}

int deleted_block_count(const tk_drawing* d)
{
  int n = 0;
  // Written as i + 2 < size so that a drawing with fewer than two blocks gives 0; size - 2 would
  // wrap around.
  for (size_t i = 0; i + 2 < d->blocks.size(); ++i)
    if (d->blocks[i].base.deleted) ++n;
  return n;
}

// Counts the handles entity_pass will use for converted polylines: one per vertex and one for the
// SEQEND, plus 2 to spare. Polylines of 4 and 10 vertices need 2 + 5 + 11 = 18. Deleted blocks are
// counted though their entities are not written, so the result may be too high but not too low.
tk_handle lwpolyline_need(const tk_drawing* d)
{
  int16_t lw = d->class_numbers[KC_LWPOLYLINE];
  if (!lw) return 0;
  tk_handle sum = 2;
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities)
      if (e.hdr.type == lw) sum += tk_handle(e.body.vertex_count) + 1;
  return sum;
}

}  // namespace

namespace {

// Readers of these releases give every file a model-space block record and table controls of
// their own with the handles 1F, 24, 25 and 26, as a newer release's file has them: the
// handles this writer makes start past them, and an entity that holds one of them (one the
// toolkit gave it, or now and then a genuine file's own) is written with a new handle.
const tk_handle k_reserved_handles[4] = {0x1F, 0x24, 0x25, 0x26};
const tk_handle k_first_entity_handle = 0x27;

bool reserved_handle(tk_handle h)
{
  return std::find(std::begin(k_reserved_handles), std::end(k_reserved_handles), h) != std::end(k_reserved_handles);
}

// Records pairs of old and new handle; the entities themselves stay unchanged and
// r12_written_handle translates. The new handles come from HANDSEED, so it must already lie past
// the ranges for placeholders and polylines. Deleted blocks are skipped because their entities are
// not written. The sort is needed for the binary search.
void move_reserved_handles(const tk_drawing* d, save_target* t, r12_state* s)
{
  for (const block_record& b : d->blocks) {
    if (b.base.deleted) continue;
    for (const entity_record& e : b.entities)
      if (reserved_handle(e.hdr.handle)) s->moved_handles.emplace_back(e.hdr.handle, t->header->HANDSEED++);
  }
  std::sort(s->moved_handles.begin(), s->moved_handles.end());
}

}  // namespace

// The pair (h, 0) sorts before any pair with a larger second part, so the search lands on the
// first entry for h if there is one. A handle that was not moved comes back unchanged.
tk_handle r12_written_handle(const r12_state* s, tk_handle h)
{
  auto at = std::lower_bound(s->moved_handles.begin(), s->moved_handles.end(), std::make_pair(h, tk_handle(0)));
  return at != s->moved_handles.end() && at->first == h ? at->second : h;
}

// Sections are written in file order, each recording its address in s, and finish_file brings the
// header up to date. The order matters beyond the layout: the VX table needs the viewports of the
// entities section, and the blocks section patches the BLOCK table. HANDSEED in the target's
// header and handle_seed in the drawing are both raised.
int r12_save_driver(tk_drawing* d, save_target* t)
{
  int16_t v = t->file_version;
  if (v < 0 || v > 4) return tk_fail(TKE_BAD_RELEASE);
  save_target_clear_names(t);
  r12_state s = r12_state();
  s.seq_position = -1;
  s.block_index = -1;
  // Handles set aside: placeholder blocks first, converted polylines after them, then the
  // entities moved off the handles that readers give their own records.
  tk_handle seed = std::max(t->header->HANDSEED, k_first_entity_handle);
  s.fake_handle = seed;
  // With a seed of 0x100, one deleted block and one polyline of 4 vertices, the placeholder takes
  // 0x100 and 0x101, the polyline's new records start at 0x102, and HANDSEED becomes 0x109 (0x102
  // plus 7).
  t->next_handle = seed + tk_handle(2 * deleted_block_count(d));
  t->header->HANDSEED = t->next_handle + lwpolyline_need(d);
  if (v >= 3 && t->header->HANDLING) move_reserved_handles(d, t, &s);
  d->handle_seed = t->header->HANDSEED;
  image im;
  // Only keeps the place: addresses and counts are still 0. It fixes where the entities start, so
  // it has to be written before them.
  build_header(d, t, &s, &im);
  if (!dwg_write_bytes(im.b.data(), im.b.size(), &t->file)) return tk_fail(TKE_HEADER_WRITE);
  TK_TRY(entities_section(d, t, &s));
  r12_buffer b;
  // The second argument names the section just finished. If tables are reordered or one is
  // inserted, the argument of the call after it must change too.
  TK_TRY(begin_table(t, &s, F_BLOCK, R12S_ENTITIES));
  TK_TRY(block_table(d, t, &s, &b));
  tk_report_progress(29);
  TK_TRY(begin_table(t, &s, F_LAYER, R12S_BLOCK));
  TK_TRY(layer_table(d, t, &s, &b));
  tk_report_progress(34);
  TK_TRY(begin_table(t, &s, F_STYLE, R12S_LAYER));
  TK_TRY(style_table(d, t, &s, &b));
  tk_report_progress(38);
  TK_TRY(begin_table(t, &s, F_LTYPE, R12S_STYLE));
  TK_TRY(ltype_table(d, t, &s, &b));
  tk_report_progress(42);
  TK_TRY(begin_table(t, &s, F_VIEW, R12S_LTYPE));
  TK_TRY(view_table(d, t, &s, &b));
  tk_report_progress(46);
  if (v >= 3) {
    TK_TRY(begin_table(t, &s, F_UCS, R12S_VIEW));
    TK_TRY(ucs_table(d, t, &s, &b));
    tk_report_progress(50);
    TK_TRY(begin_table(t, &s, F_VPORT, R12S_UCS));
    TK_TRY(vport_table(d, t, &s, &b));
    tk_report_progress(54);
  }
  if (v >= 4) {
    TK_TRY(begin_table(t, &s, F_APPID, R12S_VPORT));
    TK_TRY(appid_table(d, t, &s, &b));
    tk_report_progress(58);
    TK_TRY(begin_table(t, &s, F_DIMSTYLE, R12S_APPID));
    TK_TRY(dimstyle_table(d, t, &s, &b));
    tk_report_progress(62);
    // Opened even when there are no viewports, because blocks_section writes the closing VX
    // sentinel in every "AC1009" file.
    TK_TRY(begin_table(t, &s, F_VX, R12S_DIMSTYLE));
    TK_TRY(vx_table(t, &s, &b));
  }
  TK_TRY(blocks_section(d, t, &s));
  TK_TRY(finish_file(d, t, &s));
  tk_report_progress(95);
  return 1;
}
