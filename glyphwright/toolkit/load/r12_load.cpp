// DWG reader of the releases before R13 ("AC1002" to "AC1009"), the inverse of the R12
// writer's layout: file header image, table records by their descriptors, the entity section,
// the block-entity section and the viewport entity headers. Every read is bounded by the
// file; a record that does not fit, a bad sentinel or CRC ends the load with the toolkit's
// error number.
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>
#include "glyphwright/toolkit/load/dxf_load_internal.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Header image sizes of the releases.
const int32_t k_header_size[5] = {929, 981, 1007, 1310, 1727};

// Little-endian reads over [base, base + size); a read past the end gives zeros and sets `bad`.
struct bytes_in {
  const uint8_t* base;
  size_t size;
  size_t pos;
  int bad;
  int has(size_t n) const { return !bad && pos <= size && size - pos >= n; }
  uint8_t u8()
  {
    if (!has(1)) return bad = 1, 0;
    return base[pos++];
  }
  int16_t s16()
  {
    if (!has(2)) return bad = 1, 0;
    int16_t v = int16_t(base[pos] | (base[pos + 1] << 8));
    pos += 2;
    return v;
  }
  int32_t s32()
  {
    if (!has(4)) return bad = 1, 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | base[pos + size_t(i)];
    pos += 4;
    return int32_t(v);
  }
  double f64()
  {
    if (!has(8)) return bad = 1, 0.0;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | base[pos + size_t(i)];
    pos += 8;
    double v;
    std::memcpy(&v, &bits, 8);
    return valid_double(v);
  }
  void pt(double* p, int n)
  {
    for (int i = 0; i < n; ++i) p[i] = f64();
  }
  std::string chars(size_t width)
  {
    if (!has(width)) {
      bad = 1;
      return std::string();
    }
    size_t n = 0;
    while (n < width && base[pos + n]) ++n;
    std::string s(reinterpret_cast<const char*>(base + pos), n);
    pos += width;
    return s;
  }
  // A string: byte count and bytes (trailing zero bytes of double-byte texts dropped).
  std::string text()
  {
    int16_t n = s16();
    if (n < 0 || !has(size_t(n))) {
      bad = 1;
      return std::string();
    }
    std::string s(reinterpret_cast<const char*>(base + pos), size_t(n));
    pos += size_t(n);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }
};

// Header image reads at fixed offsets; fields past the image's size keep their defaults.
struct header_in {
  const uint8_t* b;
  size_t size;
  int fits(size_t off, size_t n) const { return off + n <= size; }
  void s16(size_t off, int16_t* out) const
  {
    if (fits(off, 2)) *out = int16_t(b[off] | (b[off + 1] << 8));
  }
  void u8(size_t off, int16_t* out) const
  {
    if (fits(off, 1)) *out = b[off];
  }
  int32_t s32(size_t off) const
  {
    if (!fits(off, 4)) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[off + size_t(i)];
    return int32_t(v);
  }
  void dbl(size_t off, double* out) const
  {
    if (!fits(off, 8)) return;
    bytes_in r{b, size, off, 0};
    *out = r.f64();
  }
  void pts(size_t off, double* out, int n) const
  {
    for (int i = 0; i < n; ++i) dbl(off + size_t(8 * i), out + i);
  }
  void chars(size_t off, char* out, size_t width, size_t out_size) const
  {
    if (!fits(off, width)) return;
    size_t n = 0;
    while (n < width && b[off + n]) ++n;
    if (n >= out_size) n = out_size - 1;
    std::memcpy(out, b + off, n);
    out[n] = '\0';
  }
};

// Table slots in file order and their descriptor offsets in the header image.
enum { F_BLOCK, F_LAYER, F_STYLE, F_LTYPE, F_VIEW, F_UCS, F_VPORT, F_APPID, F_DIMSTYLE, F_VX, F_COUNT };
const size_t k_descriptor_at[F_COUNT] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
const int k_table_release[F_COUNT] = {0, 0, 0, 0, 0, 3, 3, 4, 4, 4};
const int32_t k_table_error[F_COUNT] = {188, 189, 190, 191, 192, 193, 194, 195, 196, 197};
const uint16_t k_table_mask[F_COUNT] = {0x91C0, 0xC6AD, 0x79D4, 0xF4D1, 0xAAAD,
                                        0xB4E0, 0x83FF, 0xDDC1, 0x33F8, 0xC2FC};

struct table_desc {
  int32_t size, count, address;
};

struct r12_ctx {
  load_state* ls;
  tk_drawing* d;
  const uint8_t* image;
  size_t size;
  int16_t v;
  table_desc tables[F_COUNT];
  // Handles of the records by their position in the file's tables (0 for deleted records).
  std::vector<tk_handle> index[F_COUNT];
  std::vector<std::string> names[F_COUNT];
  std::vector<int32_t> block_address;   // BLOCK table: definition address in the block section
  std::vector<uint8_t> vx_on;           // viewport number -> on
  std::string dim_arrows[3];            // arrow names of the dimension style being read
  const char* damage = "";              // what was wrong with the last damaged entity record
  // Section bounds, checked against the file's size (64 bits: a file's fields may be anything).
  int64_t entities_start, entities_end, blocks_start, blocks_end;
  // The extra entity section that jump records lead to (empty when the file's bounds of it do
  // not lie in the file).
  int64_t extras_start = 0, extras_end = 0;
};

int fail(int32_t error) { return tk_fail(error); }

const char* const k_table_name[F_COUNT] = {"BLOCK", "LAYER", "STYLE", "LTYPE",    "VIEW",
                                           "UCS",   "VPORT", "APPID", "DIMSTYLE", "VX"};

// A table record that is damaged: its table, number and offset.
int fail_record(const r12_ctx& c, int table, int32_t i, const char* what)
{
  const table_desc& t = c.tables[table];
  return dwg_fail_detail(c.image, c.size, k_table_error[table], "%s record %d at offset %lld, %s",
                         k_table_name[table], i, (long long)t.address + (long long)i * t.size, what);
}

tk_handle handle_at(const r12_ctx& c, int table, int32_t i)
{
  if (i < 0 || size_t(i) >= c.index[table].size()) return 0;
  return c.index[table][size_t(i)];
}

// Header variables from the file header image.
void read_header_vars(const header_in& im, int16_t v, header_record* H)
{
  im.pts(0x5E, H->INSBASE, 3);
  if (v >= 4) im.s16(0x76, &H->PLINEGEN);
  im.pts(0x78, H->EXTMIN, 3);
  im.pts(0x90, H->EXTMAX, 3);
  im.pts(0xA8, H->LIMMIN, 2);
  im.pts(0xB8, H->LIMMAX, 2);
  im.pts(0xC8, H->VIEWCTR, 3);
  im.dbl(0xE0, &H->VIEWSIZE);
  im.s16(0xE8, &H->SNAPMODE);
  im.pts(0xEA, H->SNAPUNIT, 2);
  im.pts(0xFA, H->SNAPBASE, 2);
  im.dbl(0x10A, &H->SNAPANG);
  im.s16(0x112, &H->SNAPSTYLE);
  im.s16(0x114, &H->SNAPISOPAIR);
  im.s16(0x116, &H->GRIDMODE);
  im.pts(0x118, H->GRIDUNIT, 2);
  im.s16(0x128, &H->ORTHOMODE);
  im.s16(0x12A, &H->REGENMODE);
  im.s16(0x12C, &H->FILLMODE);
  im.s16(0x12E, &H->QTEXTMODE);
  im.s16(0x130, &H->DRAGMODE);
  im.dbl(0x132, &H->LTSCALE);
  im.dbl(0x13A, &H->TEXTSIZE);
  im.dbl(0x142, &H->TRACEWID);
  if (v >= 4) {
    im.s16(0x156, &H->PSLTSCALE);
    im.s16(0x158, &H->TREEDEPTH);
  }
  im.s16(0x164, &H->LUNITS);
  im.s16(0x166, &H->LUPREC);
  im.s16(0x168, &H->AXISMODE);
  im.pts(0x16A, H->AXISUNIT, 2);
  im.dbl(0x17A, &H->SKETCHINC);
  im.dbl(0x182, &H->FILLETRAD);
  im.s16(0x18A, &H->AUNITS);
  im.s16(0x18C, &H->AUPREC);
  im.s16(0x190, &H->OSMODE);
  im.s16(0x192, &H->ATTMODE);
  char menu[64] = {0}, rest[64] = {0};
  im.chars(0x194, menu, 14, sizeof menu);
  im.chars(0x1FC, rest, 45, sizeof rest);
  std::string m = std::string(menu) + (std::strlen(menu) == 14 ? rest : "");
  tk_copy(H->MENU, sizeof H->MENU, m.c_str());
  double* dim1[10] = {&H->DIMSCALE, &H->DIMASZ, &H->DIMEXO, &H->DIMDLI, &H->DIMEXE,
                      &H->DIMTP,    &H->DIMTM,  &H->DIMTXT, &H->DIMCEN, &H->DIMTSZ};
  for (int i = 0; i < 10; ++i) im.dbl(size_t(0x1A3 + 8 * i), dim1[i]);
  int16_t* dimb[7] = {&H->DIMTOL, &H->DIMLIM, &H->DIMTIH, &H->DIMTOH, &H->DIMSE1, &H->DIMSE2, &H->DIMTAD};
  for (int i = 0; i < 7; ++i) im.u8(size_t(0x1F3 + i), dimb[i]);
  im.s16(0x1FA, &H->LIMCHECK);
  im.dbl(0x229, &H->ELEVATION);
  im.dbl(0x231, &H->THICKNESS);
  im.pts(0x239, H->VIEWDIR, 3);
  im.s16(0x2E3, &H->BLIPMODE);
  im.u8(0x2E5, &H->DIMZIN);
  im.dbl(0x2E6, &H->DIMRND);
  im.dbl(0x2EE, &H->DIMDLE);
  im.s16(0x319, &H->COORDS);
  im.s16(0x31B, &H->CECOLOR);
  int32_t* dates[4] = {H->TDCREATE, H->TDUPDATE, H->TDINDWG, H->TDUSRTIMER};
  for (int i = 0; i < 4; ++i) {
    if (!im.fits(size_t(0x31F + 8 * i), 8)) continue;
    dates[i][0] = im.s32(size_t(0x31F + 8 * i));
    dates[i][1] = im.s32(size_t(0x323 + 8 * i));
  }
  im.s16(0x33F, &H->USRTIMER);
  im.s16(0x341, &H->FASTZOOM);
  im.s16(0x343, &H->SKPOLY);
  im.dbl(0x353, &H->ANGBASE);
  im.s16(0x35B, &H->ANGDIR);
  im.s16(0x35D, &H->PDMODE);
  im.dbl(0x35F, &H->PDSIZE);
  im.dbl(0x367, &H->PLINEWID);
  int16_t* ui[5] = {&H->USERI1, &H->USERI2, &H->USERI3, &H->USERI4, &H->USERI5};
  double* ur[5] = {&H->USERR1, &H->USERR2, &H->USERR3, &H->USERR4, &H->USERR5};
  for (int i = 0; i < 5; ++i) {
    im.s16(size_t(0x36F + 2 * i), ui[i]);
    im.dbl(size_t(0x379 + 8 * i), ur[i]);
  }
  if (v >= 1) {
    im.u8(0x3A1, &H->DIMALT);
    im.u8(0x3A2, &H->DIMALTD);
    im.u8(0x3A3, &H->DIMASO);
    im.u8(0x3A4, &H->DIMSHO);
    im.chars(0x3A5, H->DIMPOST, 16, sizeof H->DIMPOST);
    im.chars(0x3B5, H->DIMAPOST, 16, sizeof H->DIMAPOST);
    im.dbl(0x3C5, &H->DIMALTF);
    im.dbl(0x3CD, &H->DIMLFAC);
  }
  if (v >= 2) {
    im.s16(0x3D5, &H->SPLINESEGS);
    im.s16(0x3D7, &H->SPLFRAME);
    im.s16(0x3D9, &H->ATTREQ);
    im.s16(0x3DB, &H->ATTDIA);
    im.dbl(0x3DD, &H->CHAMFERA);
    im.dbl(0x3E5, &H->CHAMFERB);
    im.s16(0x3ED, &H->MIRRTEXT);
    if (H->MIRRTEXT != 0 && H->MIRRTEXT != 1) H->MIRRTEXT = 0;
  }
  if (v >= 3) {
    if (v >= 4) im.s16(0x3F9, &H->DWGCODEPAGE);
    im.pts(0x3FB, H->UCSORG, 3);
    im.pts(0x413, H->UCSXDIR, 3);
    im.pts(0x42B, H->UCSYDIR, 3);
    im.pts(0x443, H->R12_EXTRA_POINT, 3);
    im.dbl(0x45B, &H->R12_EXTRA_REAL1);
    im.dbl(0x463, &H->VIEWTWIST);
    im.dbl(0x46B, &H->R12_EXTRA_REAL2);
    im.dbl(0x473, &H->R12_EXTRA_REAL3);
    im.s16(0x47B, &H->R12_EXTRA_SHORT1);
    im.u8(0x47D, &H->DIMTOFL);
    im.u8(0x4C0, &H->DIMSAH);
    im.u8(0x4C1, &H->DIMTIX);
    im.u8(0x4C2, &H->DIMSOXD);
    im.dbl(0x4C3, &H->DIMTVP);
    im.chars(0x4CB, H->R12_EXTRA_NAME, 32, sizeof H->R12_EXTRA_NAME);
    im.s16(0x4EC, &H->HANDLING);
    if (im.fits(0x4EE, 8)) H->HANDSEED = handle_from_bytes(im.b + 0x4EE);
    im.s16(0x4F6, &H->SURFU);
    im.s16(0x4F8, &H->SURFV);
    im.s16(0x4FA, &H->SURFTYPE);
    im.s16(0x4FC, &H->SURFTAB1);
    im.s16(0x4FE, &H->SURFTAB2);
    im.s16(0x50A, &H->FLATLAND);
    im.s16(0x50C, &H->SPLINETYPE);
    im.s16(0x50E, &H->R12_EXTRA_SHORT2);
    im.s16(0x51C, &H->WORLDVIEW);
  }
  if (v >= 4) {
    im.s16(0x51E, &H->R12_EXTRA_SHORT3);
    im.s16(0x520, &H->R12_EXTRA_SHORT4);
    im.s16(0x531, &H->DIMCLRD);
    im.s16(0x533, &H->DIMCLRE);
    im.s16(0x535, &H->DIMCLRT);
    im.s16(0x537, &H->SHADEDGE);
    im.s16(0x539, &H->SHADEDIF);
    im.s16(0x53D, &H->UNITMODE);
    im.dbl(0x5DF, &H->DIMTFAC);
    im.pts(0x5E7, H->PUCSORG, 3);
    im.pts(0x5FF, H->PUCSXDIR, 3);
    im.pts(0x617, H->PUCSYDIR, 3);
    im.s16(0x631, &H->TILEMODE);
    im.s16(0x633, &H->PLIMCHECK);
    im.pts(0x637, H->PEXTMIN, 3);
    im.pts(0x64F, H->PEXTMAX, 3);
    im.pts(0x667, H->PLIMMIN, 2);
    im.pts(0x677, H->PLIMMAX, 2);
    im.pts(0x687, H->PINSBASE, 3);
    im.s16(0x6A9, &H->MAXACTVP);
    im.dbl(0x6AB, &H->DIMGAP);
    im.dbl(0x6B3, &H->PELEVATION);
    im.s16(0x6BB, &H->VISRETAIN);
  }
}

// ---- tables ----

// One record of a table: the bytes of record i, bounded.
bytes_in record_at(const r12_ctx& c, int table, int32_t i)
{
  const table_desc& t = c.tables[table];
  size_t at = size_t(t.address) + size_t(i) * size_t(t.size);
  return bytes_in{c.image + at, size_t(t.size), 0, 0};
}

int check_record(const r12_ctx& c, int table, int32_t i)
{
  if (c.v < 4) return 1;
  const table_desc& t = c.tables[table];
  const uint8_t* at = c.image + size_t(t.address) + size_t(i) * size_t(t.size);
  uint16_t crc = uint16_t(dwg_crc16(0, at, size_t(t.size) - 2) ^ k_table_mask[table]);
  if (table == F_BLOCK) {
    // Block records carry their CRC once the block definition has been placed.
    if ((at[t.size - 2] | at[t.size - 1]) == 0) return 1;
  }
  return crc == uint16_t(at[t.size - 2] | (at[t.size - 1] << 8));
}

// Flags, name and dependency of a record; 0 for a deleted record.
int record_head(const r12_ctx& c, bytes_in& r, int table, record_base* base)
{
  uint8_t flags = r.u8();
  std::string name = r.chars(32);
  if (c.v >= 4) base->dependency = r.s16();
  // Shape-file styles (flags bit 0) have no name; they are referred to by their index.
  int nameless_ok = table == F_VX || (table == F_STYLE && (flags & 1));
  if ((table != F_VIEW && (flags & 0x80)) || (name.empty() && !nameless_ok)) return 0;
  base->flags = flags;
  tk_copy(base->name, sizeof base->name, name.c_str());
  return 1;
}

template <class R, class F>
int read_table(r12_ctx& c, int table, F fields)
{
  const table_desc& t = c.tables[table];
  for (int32_t i = 0; i < t.count; ++i) {
    if (!check_record(c, table, i)) return fail_record(c, table, i, "CRC mismatch");
    bytes_in r = record_at(c, table, i);
    R rec;
    int live = fields(r, &rec, 0);
    if (r.bad) return fail_record(c, table, i, "fields beyond the record");
    c.names[table].push_back(live ? rec.base.name : "");
    c.index[table].push_back(0);
    if (!live) continue;
    rec.base.handle = 0;
    if (!fields(r, &rec, 1)) return 0;
    c.index[table].back() = rec.base.handle;
    load_progress(c.ls);
  }
  return 1;
}

int read_ltypes(r12_ctx& c)
{
  return read_table<ltype_record>(c, F_LTYPE, [&](bytes_in& r, ltype_record* out, int add) -> int {
    if (add) {
      if (!load_ltype(c.ls, out)) return 0;
      out->base.handle = c.d->ltypes.back().base.handle;
      return 1;
    }
    init_ltype_record(out);
    if (!record_head(c, r, F_LTYPE, &out->base)) return 0;
    std::string desc = r.chars(48);
    tk_copy(out->description, sizeof out->description, desc.c_str());
    out->alignment = r.u8();
    int n = r.u8();
    out->dash_count = int16_t(n > 12 ? 12 : n);
    out->pattern_length = r.f64();
    for (int k = 0; k < 12; ++k) out->dashes[k] = r.f64();
    return 1;
  });
}

tk_handle ltype_of_index(const r12_ctx& c, int32_t i)
{
  int32_t bylayer = c.v <= 3 ? 256 : 32767, byblock = c.v <= 3 ? 255 : 32766;
  if (i == bylayer) return c.d->bylayer;
  if (i == byblock) return c.d->byblock;
  tk_handle h = handle_at(c, F_LTYPE, i);
  return h ? h : c.d->continuous;
}

int read_layers(r12_ctx& c)
{
  return read_table<layer_record>(c, F_LAYER, [&](bytes_in& r, layer_record* out, int add) -> int {
    if (add) {
      if (!load_layer(c.ls, out, nullptr)) return 0;
      out->base.handle = c.d->layers.back().base.handle;
      return 1;
    }
    init_layer_record(c.d, out);
    if (!record_head(c, r, F_LAYER, &out->base)) return 0;
    out->colour = r.s16();
    out->linetype = ltype_of_index(c, r.s16());
    if (!out->linetype && !c.d->ltypes.empty()) out->linetype = c.d->ltypes.front().base.handle;
    return 1;
  });
}

int read_styles(r12_ctx& c)
{
  return read_table<style_record>(c, F_STYLE, [&](bytes_in& r, style_record* out, int add) -> int {
    if (add) {
      if (!load_style(c.ls, out)) return 0;
      out->base.handle = c.d->styles.back().base.handle;
      return 1;
    }
    init_style_record(out);
    if (!record_head(c, r, F_STYLE, &out->base)) return 0;
    out->height = r.f64();
    out->width_factor = r.f64();
    out->oblique = r.f64();
    out->gen_flags = r.u8();
    out->last_height = r.f64();
    std::string font = r.chars(64), big = r.chars(64);
    tk_copy(out->font, sizeof out->font, font.c_str());
    tk_copy(out->bigfont, sizeof out->bigfont, big.c_str());
    return 1;
  });
}

int read_views(r12_ctx& c)
{
  return read_table<view_record>(c, F_VIEW, [&](bytes_in& r, view_record* out, int add) -> int {
    if (add) {
      if (!load_view(c.ls, out)) return 0;
      out->base.handle = c.d->views.back().base.handle;
      return 1;
    }
    init_view_record(out);
    uint8_t flags = r.base[0];
    if (!record_head(c, r, F_VIEW, &out->base)) return 0;
    if (flags & 1) return 0;  // a deleted view
    out->height = r.f64();
    r.pt(out->centre, 2);
    out->width = r.f64();
    r.pt(out->direction, 3);
    if (c.v >= 3) {
      r.s16();
      r.pt(out->target, 3);
      out->lens = r.f64();
      out->twist = r.f64();
      out->front = r.f64();
      out->back = r.f64();
      out->view_mode = r.s16();
    }
    return 1;
  });
}

int read_ucss(r12_ctx& c)
{
  return read_table<ucs_record>(c, F_UCS, [&](bytes_in& r, ucs_record* out, int add) -> int {
    if (add) {
      if (!load_ucs(c.ls, out)) return 0;
      out->base.handle = c.d->ucss.back().base.handle;
      return 1;
    }
    init_ucs_record(out);
    if (!record_head(c, r, F_UCS, &out->base)) return 0;
    r.pt(out->origin, 3);
    r.pt(out->xaxis, 3);
    r.pt(out->yaxis, 3);
    return 1;
  });
}

int read_vports(r12_ctx& c)
{
  return read_table<vport_record>(c, F_VPORT, [&](bytes_in& r, vport_record* out, int add) -> int {
    if (add) {
      if (!load_vport(c.ls, out)) return 0;
      out->base.handle = c.d->vports.back().base.handle;
      return 1;
    }
    init_vport_record(out);
    if (!record_head(c, r, F_VPORT, &out->base)) return 0;
    r.pt(out->lower_left, 2);
    r.pt(out->upper_right, 2);
    r.pt(out->target, 3);
    r.pt(out->direction, 3);
    out->twist = r.f64();
    out->height = r.f64();
    r.pt(out->centre, 2);
    out->aspect = r.f64();
    out->lens = r.f64();
    out->front = r.f64();
    out->back = r.f64();
    int16_t* sh[8] = {&out->view_mode, &out->circle_zoom, &out->fast_zoom, &out->ucs_icon,
                      &out->snap_on,   &out->grid_on,     &out->snap_style, &out->snap_isopair};
    for (int16_t* x : sh) *x = r.s16();
    out->snap_rotation = r.f64();
    r.pt(out->snap_base, 2);
    r.pt(out->snap_spacing, 2);
    r.pt(out->grid_spacing, 2);
    return 1;
  });
}

int read_appids(r12_ctx& c)
{
  return read_table<appid_record>(c, F_APPID, [&](bytes_in& r, appid_record* out, int add) -> int {
    if (add) {
      if (!load_appid(c.ls, out)) return 0;
      out->base.handle = c.d->appids.back().base.handle;
      return 1;
    }
    init_appid_record(out);
    return record_head(c, r, F_APPID, &out->base);
  });
}

int read_dimstyles(r12_ctx& c)
{
  return read_table<dimstyle_record>(c, F_DIMSTYLE, [&](bytes_in& r, dimstyle_record* out, int add) -> int {
    if (add) {
      if (!load_dimstyle(c.ls, out)) return 0;
      out->base.handle = c.d->dimstyles.back().base.handle;
      // Arrow blocks by name, resolved once the blocks are known.
      for (int k = 0; k < 3; ++k) remember_arrow_name(c.ls, out->base.handle, c.dim_arrows[k].c_str(), int16_t(5 + k));
      return 1;
    }
    init_dimstyle_record(c.d, out);
    out->dimtxsty = 0;
    if (!record_head(c, r, F_DIMSTYLE, &out->base)) return 0;
    double* reals[15] = {&out->dimscale, &out->dimasz, &out->dimexo, &out->dimdli, &out->dimexe,
                         &out->dimrnd,   &out->dimdle, &out->dimtp,  &out->dimtm,  &out->dimtxt,
                         &out->dimcen,   &out->dimtsz, &out->dimaltf, &out->dimlfac, &out->dimtvp};
    for (double* x : reals) *x = r.f64();
    int16_t* bytes[14] = {&out->dimtol, &out->dimlim, &out->dimtih, &out->dimtoh, &out->dimse1,
                          &out->dimse2, &out->dimtad, &out->dimzin, &out->dimalt, &out->dimaltd,
                          &out->dimtofl, &out->dimsah, &out->dimtix, &out->dimsoxd};
    for (int16_t* x : bytes) *x = r.u8();
    std::string post = r.chars(16), apost = r.chars(16);
    tk_copy(out->dimpost, sizeof out->dimpost, post.c_str());
    tk_copy(out->dimapost, sizeof out->dimapost, apost.c_str());
    for (std::string& a : c.dim_arrows) a = r.chars(33);
    out->dimclrd = r.s16();
    out->dimclre = r.s16();
    out->dimclrt = r.s16();
    out->dimtfac = r.f64();
    out->dimgap = r.f64();
    return 1;
  });
}

int read_blocks_table(r12_ctx& c)
{
  const table_desc& t = c.tables[F_BLOCK];
  for (int32_t i = 0; i < t.count; ++i) {
    if (!check_record(c, F_BLOCK, i)) return fail_record(c, F_BLOCK, i, "CRC mismatch");
    bytes_in r = record_at(c, F_BLOCK, i);
    block_record rec;
    init_block_record(&rec);
    int live = record_head(c, r, F_BLOCK, &rec.base);
    int32_t address = r.s32();
    if (r.bad) return fail_record(c, F_BLOCK, i, "fields beyond the record");
    c.index[F_BLOCK].push_back(0);
    c.block_address.push_back(address & 0x03FFFFFF);
    c.names[F_BLOCK].push_back(live ? rec.base.name : "");
    if (!live) continue;
    rec.owner = c.d->table_handles[TBL_BLOCK];
    block_record* b = load_block(c.ls, &rec);
    if (!b) return 0;
    c.index[F_BLOCK].back() = b->base.handle;
  }
  return 1;
}

int read_vx(r12_ctx& c)
{
  const table_desc& t = c.tables[F_VX];
  for (int32_t i = 0; i < t.count; ++i) {
    if (!check_record(c, F_VX, i)) return fail_record(c, F_VX, i, "CRC mismatch");
    bytes_in r = record_at(c, F_VX, i);
    uint8_t flags = r.u8();
    r.chars(32);
    if (c.v >= 4) r.s16();
    r.s32();
    r.s16();
    if (r.bad) return fail_record(c, F_VX, i, "fields beyond the record");
    c.vx_on.push_back(flags & 1);
  }
  return 1;
}

// ---- entities ----

// Extended data of an R12 record as DXF groups (applications and layers by name).
int xdata_groups(r12_ctx& c, const uint8_t* p, size_t n, dxf_groups* out)
{
  byte_store s;
  s.bytes.assign(p, p + n);
  xdata_read_rewind(&s, XD_R12_DWG);
  xdata_item it;
  while (xdata_read_item(&it)) {
    dxf_grp g;
    g.code = it.code;
    g.iv = it.i;
    g.rv = it.v[0];
    g.h = it.handle;
    g.text = it.text;
    g.bytes = it.bytes;
    if (it.code == 1001) {
      int32_t i = it.i;
      if (i < 0 || size_t(i) >= c.names[F_APPID].size() || c.names[F_APPID][size_t(i)].empty()) return 0;
      g.text = c.names[F_APPID][size_t(i)];
    } else if (it.code == 1003) {
      int32_t i = it.i;
      g.text = (i >= 0 && size_t(i) < c.names[F_LAYER].size()) ? c.names[F_LAYER][size_t(i)] : "0";
    } else if (it.code == 1002) {
      g.text = std::string(1, it.ch);
    }
    out->push_back(g);
    if (it.code >= 1010 && it.code <= 1013) {
      dxf_grp y = g, z = g;
      y.code = int16_t(it.code + 10);
      y.rv = it.v[1];
      z.code = int16_t(it.code + 20);
      z.rv = it.v[2];
      out->push_back(y);
      out->push_back(z);
    }
  }
  return 1;
}

void text_options(r12_ctx& c, bytes_in& r, uint16_t opt, uint16_t bit, entity_header* h, entity_body* b)
{
  if (opt & bit) b->rotation = r.f64();
  bit = uint16_t(bit << 1);
  if (opt & bit) b->width_factor = r.f64();
  bit = uint16_t(bit << 1);
  if (opt & bit) b->oblique = r.f64();
  bit = uint16_t(bit << 1);
  int32_t style = (opt & bit) ? r.u8() : 0;
  b->style = handle_at(c, F_STYLE, style);
  bit = uint16_t(bit << 1);
  if (opt & bit) b->gen_flags = r.u8();
  bit = uint16_t(bit << 1);
  if (opt & bit) b->hjust = r.u8();
  bit = uint16_t(bit << 1);
  if (opt & bit) r.pt(b->p[1], 2);
  bit = uint16_t(bit << 1);
  if (c.v >= 3 && (opt & bit)) {
    r.pt(h->extrusion, 3);
    h->flags |= 2;
  }
  bit = uint16_t(bit << 1);
  if (c.v >= 4 && (opt & bit)) b->vjust = r.u8();
}

void extrusion(r12_ctx& c, bytes_in& r, uint16_t opt, uint16_t bit, entity_header* h)
{
  if (c.v < 3 || !(opt & bit)) return;
  r.pt(h->extrusion, 3);
  h->flags |= 2;
}

double opt_real(bytes_in& r, uint16_t opt, uint16_t bit, double fallback = 0)
{
  return (opt & bit) ? r.f64() : fallback;
}

// The fields of one entity record after its common part; 0 for a type without a record here.
int type_fields(r12_ctx& c, bytes_in& r, uint8_t flags, uint16_t opt, entity_header* h, entity_body* b, int* z_given)
{
  int16_t v = c.v;
  switch (h->type) {
    case ET_LINE: case ET_3DLINE:
      if (v >= 3) {
        int flat = flags & 4;
        r.pt(b->p[0], 2);
        if (!flat) b->p[0][2] = r.f64();
        r.pt(b->p[1], 2);
        if (!flat) b->p[1][2] = r.f64();
        *z_given = 1;
        extrusion(c, r, opt, 1, h);
      } else if (h->type == ET_LINE) {
        r.pt(b->p[0], 2);
        r.pt(b->p[1], 2);
      } else {
        r.pt(b->p[0], 2);
        b->p[0][2] = opt_real(r, opt, 1);
        r.pt(b->p[1], 2);
        b->p[1][2] = opt_real(r, opt, 2);
        *z_given = 1;
      }
      return 1;
    case ET_POINT:
      r.pt(b->p[0], 2);
      if (v >= 3) {
        if (!(flags & 4)) b->p[0][2] = r.f64();
        *z_given = 1;
        extrusion(c, r, opt, 1, h);
        b->rotation = opt_real(r, opt, 2);
      }
      return 1;
    case ET_CIRCLE: case ET_ARC:
      r.pt(b->p[0], 2);
      b->radius = r.f64();
      if (h->type == ET_ARC) {
        b->start_angle = r.f64();
        b->end_angle = r.f64();
      }
      extrusion(c, r, opt, 1, h);
      return 1;
    case ET_SHAPE:
      r.pt(b->p[0], 2);
      b->height = r.f64();
      b->rare().shape_number = r.u8();
      b->rotation = opt_real(r, opt, 1);
      b->style = handle_at(c, F_STYLE, (opt & 2) ? r.u8() : 0);
      b->width_factor = opt_real(r, opt, 4, 1.0);
      b->oblique = opt_real(r, opt, 8);
      extrusion(c, r, opt, 0x10, h);
      return 1;
    case ET_TEXT:
      r.pt(b->p[0], 2);
      b->height = r.f64();
      b->text = r.text();
      text_options(c, r, opt, 1, h, b);
      return 1;
    case ET_ATTDEF: case ET_ATTRIB:
      r.pt(b->p[0], 2);
      b->height = r.f64();
      b->text = r.text();
      if (h->type == ET_ATTDEF) b->rare().prompt = r.text();
      b->rare().tag = r.text();
      b->flags = r.u8();
      text_options(c, r, opt, 2, h, b);
      return 1;
    case ET_TRACE: case ET_SOLID:
      for (int i = 0; i < 4; ++i) r.pt(b->p[i], 2);
      extrusion(c, r, opt, 1, h);
      return 1;
    case ET_BLOCK:
      r.pt(b->p[0], 2);
      if (v >= 4 && (opt & 2)) b->xref_path = r.text();
      if (v >= 4 && (opt & 4)) b->block_name = r.text();
      return 1;
    case ET_ENDBLK: case ET_SEQEND:
      return 1;
    case ET_INSERT:
      b->block = handle_at(c, F_BLOCK, r.s16());
      r.pt(b->p[0], 2);
      b->rare().attribs_follow = int16_t((flags & 0x80) ? 1 : 0);
      b->scale[0] = opt_real(r, opt, 1, 1.0);
      b->scale[1] = opt_real(r, opt, 2, 1.0);
      b->rotation = opt_real(r, opt, 4);
      b->scale[2] = opt_real(r, opt, 8, 1.0);
      if (opt & 0x10) b->rare().col_count = r.s16();
      if (opt & 0x20) b->rare().row_count = r.s16();
      if (b->rare().col_count < 1) b->rare().col_count = 1;
      if (b->rare().row_count < 1) b->rare().row_count = 1;
      b->rare().col_spacing = opt_real(r, opt, 0x40);
      b->rare().row_spacing = opt_real(r, opt, 0x80);
      extrusion(c, r, opt, 0x100, h);
      return 1;
    case ET_POLYLINE:
      if (opt & 1) b->flags = r.u8();
      b->rare().start_width = opt_real(r, opt, 2);
      b->rare().end_width = opt_real(r, opt, 4);
      if (v >= 3) {
        extrusion(c, r, opt, 8, h);
        int16_t* mesh[5] = {&b->ext().mesh_m, &b->ext().mesh_n, &b->ext().smooth_m, &b->ext().smooth_n, &b->ext().curve_type};
        for (int i = 0; i < 5; ++i)
          if (opt & (0x10 << i)) *mesh[i] = r.s16();
      }
      return 1;
    case ET_VERTEX: {
      int face = v >= 4 && (opt & 0x4000);
      if (!face) r.pt(b->p[0], 2);
      if (opt & 1) {
        b->rare().start_width = r.f64();
        b->rare().has_start_width = 1;
      }
      if (opt & 2) {
        b->rare().end_width = r.f64();
        b->rare().has_end_width = 1;
      }
      b->rare().bulge = opt_real(r, opt, 4);
      if (opt & 8) b->flags = r.u8();
      b->ext().tangent = opt_real(r, opt, 0x10);
      if (face) {
        for (int i = 0; i < 4; ++i)
          if (opt & (0x20 << i)) {
            b->ext().face[i] = r.s16();
            b->ext().face_count = int16_t(i + 1);
          }
      } else {
        extrusion(c, r, opt, 0x20, h);
      }
      return 1;
    }
    case ET_3DFACE:
      if (v >= 3) {
        int flat = flags & 4;
        for (int i = 0; i < 4; ++i) {
          r.pt(b->p[i], 2);
          if (!flat) b->p[i][2] = r.f64();
        }
        if (opt & 1) b->ext().invisible_edges = r.s16();
      } else {
        for (int i = 0; i < 4; ++i) {
          r.pt(b->p[i], 2);
          b->p[i][2] = opt_real(r, opt, uint16_t(1 << i));
        }
      }
      *z_given = 1;
      return 1;
    case ET_DIMENSION: {
      b->block = handle_at(c, F_BLOCK, r.s16());
      r.pt(b->p[0], 2);
      if (v >= 3) b->p[0][2] = r.f64();
      r.pt(b->p[1], 2);
      if (opt & 1) {
        r.pt(b->p[2], 2);
        b->flags |= 1;
      }
      if (opt & 2) b->ext().dim_type = r.u8();
      if (opt & 4) b->text = r.text();
      for (int k = 0; k < 3; ++k)
        if (opt & (8 << k)) {
          r.pt(b->p[3 + k], 2);
          if (v >= 3) b->p[3 + k][2] = r.f64();
        }
      if (opt & 0x40) r.pt(b->p[6], 2);
      b->ext().leader_length = opt_real(r, opt, 0x80);
      b->rotation = opt_real(r, opt, 0x100);
      if (v >= 4) {
        b->ext().ext_oblique = opt_real(r, opt, 0x200);
        b->ext().text_rotation = opt_real(r, opt, 0x400);
      }
      if (v >= 3) {
        b->ext().horiz_direction = opt_real(r, opt, 0x2000);
        extrusion(c, r, opt, 0x4000, h);
      }
      b->dimstyle = (v >= 4 && (opt & 0x8000)) ? handle_at(c, F_DIMSTYLE, r.s16()) : 0;
      return 1;
    }
    case ET_VIEWPORT: {
      if (v < 4) return 0;
      r.pt(b->p[0], 3);
      b->ext().vp.width = r.f64();
      b->ext().vp.height = r.f64();
      int16_t id = r.s16();
      b->ext().vp.id = id;
      b->ext().vp.status = int16_t((id >= 0 && size_t(id) < c.vx_on.size() && c.vx_on[size_t(id)]) ? 1 : 0);
      *z_given = 1;
      return 1;
    }
    default:
      return 0;
  }
}

int elevation_kept(int16_t type, int16_t v)
{
  switch (type) {
    case ET_LINE: case ET_POINT: case ET_3DLINE: return v < 3;
    case ET_3DFACE: case ET_VIEWPORT: return 0;
    default: return 1;
  }
}

int damaged(r12_ctx& c, const char* what)
{
  c.damage = what;
  return 0;
}

// Reads the entity record at `at`; 1 with *next set past it, 0 on a damaged record (what was
// wrong in c.damage).
int read_entity(r12_ctx& c, size_t at, size_t end, entity_record* e, int* kept, size_t* next)
{
  *kept = 0;
  if (at + 8 > end) return damaged(c, "record header beyond the section end");
  const uint8_t* p = c.image + at;
  int32_t len = int16_t(p[2] | (p[3] << 8)) & 0xFFFF;
  if (len < 8 || len > 0x4800 || at + size_t(len) > end) return damaged(c, "record length out of range");
  *next = at + size_t(len);
  uint8_t type = p[0];
  if (c.v >= 4 && (type & 0x7F) != 18) {
    uint16_t crc = dwg_crc16(0xC0C1, p, size_t(len) - 2);
    if (crc != uint16_t(p[len - 2] | (p[len - 1] << 8))) return damaged(c, "CRC mismatch");
  }
  if (type & 0x80) return 1;  // an erased entity
  bytes_in r{p, size_t(len) - (c.v >= 4 ? 2 : 0), 4, 0};
  uint8_t flags = p[1];
  int32_t layer = r.s16();
  uint16_t opt = uint16_t(r.s16());
  entity_header* h = &e->hdr;
  entity_body* b = &e->body;
  h->type = type;
  init_entity(c.d, h, b);
  h->type = type;
  h->layer = handle_at(c, F_LAYER, layer);
  dxf_groups xd;
  int paper = 0;
  uint8_t eb = 0;
  if (c.v >= 4 && (flags & 0x40)) {
    eb = r.u8();
    if (eb & 2) {
      int16_t n = r.s16();
      if (n < 0 || !r.has(size_t(n))) return damaged(c, "extended data beyond the record");
      if (!xdata_groups(c, p + r.pos, size_t(n), &xd)) return damaged(c, "unreadable extended data");
      r.pos += size_t(n);
    }
  }
  if (flags & 1) h->colour = r.u8();
  if (flags & 2) h->linetype = ltype_of_index(c, c.v >= 4 ? r.s16() : r.u8());
  double elevation = 0;
  int flat_flag = (type == ET_LINE || type == ET_POINT || type == ET_3DLINE || type == ET_3DFACE) && c.v >= 3;
  if ((flags & 4) && !flat_flag && elevation_kept(type, c.v)) elevation = r.f64();
  if (flags & 8) h->thickness = r.f64();
  if (c.v >= 3 && (flags & 0x20)) {
    int n = r.u8();
    if (n > 8 || !r.has(size_t(n))) return damaged(c, "handle beyond the record");
    uint8_t hb[8] = {0};
    for (int i = 0; i < n; ++i) hb[8 - n + i] = r.u8();
    h->handle = handle_from_bytes(hb);
  }
  if (eb & 4) paper = r.s16() & 1;
  if (paper) h->flags |= 1;
  int z_given = 0;
  if (!type_fields(c, r, flags, opt, h, b, &z_given)) return 1;  // a type this reader does not keep
  if (r.bad) return damaged(c, "fields beyond the record");
  if (!z_given) {
    if (type == ET_POLYLINE) b->elevation = elevation;
    else if (type == ET_DIMENSION) b->p[1][2] = elevation;
    else
      for (int i = 0; i < 8; ++i) b->p[i][2] = elevation;
  } else if (!flat_flag && elevation != 0) {
    b->p[0][2] = elevation;
  }
  if (type == ET_TEXT || type == ET_ATTDEF || type == ET_ATTRIB) b->p[1][2] = b->p[0][2];
  if (!xd.empty()) {
    size_t i = 0;
    if (type == ET_VIEWPORT && xd[0].code == 1001 && xd[0].text == "ACAD") {
      dxf_read_mview(c.d, xd, 1, &b->ext().vp);
      for (i = 1; i < xd.size() && xd[i].code != 1001; ++i) {
      }
    }
    dxf_take_xdata(xd, &i, &h->xdata);
  }
  *kept = 1;
  return 1;
}

// Whether a sound entity record starts at `at`: a known type, a layer of the file and a length
// within the section, and then its CRC ("AC1009") or its fields within its length.
int record_sound(r12_ctx& c, size_t at, size_t end)
{
  if (at + 8 > end) return 0;
  const uint8_t* p = c.image + at;
  int type = p[0] & 0x7F;
  size_t len = size_t(p[2] | (p[3] << 8)), layer = size_t(p[4] | (p[5] << 8));
  if (type < 1 || type > 24 || len < 8 || len > 0x4800 || at + len > end) return 0;
  if (layer >= c.index[F_LAYER].size() && !c.index[F_LAYER].empty()) return 0;
  entity_record scratch;
  int kept = 0;
  size_t next = at;
  const char* keep = c.damage;
  int ok = read_entity(c, at, end, &scratch, &kept, &next);
  c.damage = keep;
  return ok;
}

// Where reading goes on after the damaged record at `at`: past its own length when a sound
// record (or the section end) follows there, else at the next position where a sound record
// starts, and in the releases without record CRCs one that a second sound record follows.
size_t after_damage(r12_ctx& c, size_t at, size_t end)
{
  size_t len = at + 4 <= end ? size_t(c.image[at + 2] | (c.image[at + 3] << 8)) : 0;
  if (len >= 8 && at + len <= end && (at + len == end || record_sound(c, at + len, end))) return at + len;
  for (size_t k = at + 1; k < end; ++k) {
    if (!record_sound(c, k, end)) continue;
    if (c.v >= 4) return k;
    size_t next = k + size_t(c.image[k + 2] | (c.image[k + 3] << 8));
    if (next == end || record_sound(c, next, end)) return k;
  }
  return end;
}

// Skips a damaged record with a warning that names the release, the section and the place.
size_t skip_damaged(r12_ctx& c, size_t at, size_t end, int code, const char* section)
{
  const char* why = c.damage;
  size_t next = after_damage(c, at, end);
  tk_warn(code, "%s file, %s: damaged record at offset %zu (0x%zX), %s; %zu bytes skipped", release_text_of(c.v),
          section, at, at, why, next - at);
  return next;
}

// Where reading stands in a section: a jump record (type 18) sends it elsewhere. Every place
// read is noted, so that a jump back to one ends the section rather than reading it again.
struct section_walk {
  size_t at, end;
  int in_block;  // the block section: jumps count from its start
  std::unordered_set<size_t> read;
};

// The record at w.at when it is a jump: 1 with w.at and w.end set to where reading goes on,
// -1 (with a warning) for one whose target lies outside its section or was read already, 0
// for any other record. Its 4 bytes give the target's offset in their low 26 bits; with bit 31
// set the target lies in the extra entity section. In the entity section the offset counts
// from the file's start (from the extra section's with bit 31); in the block section from the
// block section's start, reaching into the extra section when that one follows it.
int follow_jump(r12_ctx& c, section_walk& w)
{
  const uint8_t* p = c.image + w.at;
  if (w.at + 8 > w.end || (p[0] & 0x7F) != 18) return 0;
  uint32_t target = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
  int64_t offset = int64_t(target & 0x03FFFFFF), next, start, end;
  bool extra = (target & 0x80000000u) != 0;
  if (w.in_block) {
    next = c.blocks_start + offset;
    start = c.blocks_start;
    end = extra && c.blocks_end == c.extras_start && c.extras_end > c.extras_start ? c.extras_end : c.blocks_end;
  } else if (extra) {
    next = c.extras_start + offset;
    start = c.extras_start;
    end = c.extras_end;
  } else {
    next = offset;
    start = c.entities_start;
    end = c.entities_end;
  }
  if (next < start || next > end || w.read.count(size_t(next))) {
    tk_warn(w.in_block ? TKE_R12_BLOCK_ENTITY : TKE_R12_ENTITY,
            "%s file, %s: the jump record at offset %zu (0x%zX) leads to offset %lld, %s; the section ends there",
            release_text_of(c.v), w.in_block ? "block section" : "entity section", w.at, w.at, (long long)next,
            next < start || next > end ? "outside its section" : "read already");
    return -1;
  }
  w.at = size_t(next);
  w.end = size_t(end);
  return 1;
}

// Takes w past the jump records at its place: 1 when a record to read stands there, 0 when
// the section ends (its end, a place read already, or a jump that cannot be followed).
int walk_to_record(r12_ctx& c, section_walk& w)
{
  for (;;) {
    if (w.at >= w.end || !w.read.insert(w.at).second) return 0;
    int jump = follow_jump(c, w);
    if (jump <= 0) return jump == 0;
  }
}

int read_entity_section(r12_ctx& c)
{
  block_record* ms = find_block_by_handle(c.d, c.d->model_space);
  block_record* ps = find_block_by_handle(c.d, c.d->paper_space);
  if (!ms || !ps) return fail(TKE_BLOCK_NOT_FOUND);
  tk_handle lists[2] = {ms->base.handle, ps->base.handle};
  section_walk w{size_t(c.entities_start), size_t(c.entities_end), 0, {}};
  size_t& at = w.at;
  while (walk_to_record(c, w)) {
    size_t end = w.end;
    entity_record e;
    int kept = 0;
    size_t next = at;
    if (!read_entity(c, at, end, &e, &kept, &next)) {
      next = skip_damaged(c, at, end, TKE_R12_ENTITY, "entity section");
      kept = 0;
    }
    at = next;
    c.ls->position = at;
    if (!kept) continue;
    block_record* b = find_block_by_handle(c.d, lists[(e.hdr.flags & 1) ? 1 : 0]);
    if (!load_entity(c.ls, b, &e)) return 0;
    load_progress(c.ls);
  }
  return 1;
}

// The block whose definition starts at offset `here` of the block section, or 0.
tk_handle block_at(const r12_ctx& c, size_t here)
{
  tk_handle found = 0;
  for (size_t i = 0; i < c.block_address.size(); ++i)
    if (size_t(c.block_address[i]) == here && c.index[F_BLOCK][i]) found = c.index[F_BLOCK][i];
  return found;
}

// Ends the definition of `current` with an ENDBLK of its own when damage took the file's one.
int close_damaged_block(r12_ctx& c, tk_handle current)
{
  block_record* b = current ? find_block_by_handle(c.d, current) : nullptr;
  if (!b || b->entities.empty() || b->entities.back().hdr.type == ET_ENDBLK) return 1;
  entity_record e;
  e.hdr.type = ET_ENDBLK;
  init_entity(c.d, &e.hdr, &e.body);
  e.hdr.type = ET_ENDBLK;
  if (!load_entity(c.ls, b, &e)) return 0;
  b = find_block_by_handle(c.d, current);
  b->endblk_entity = b->entities.back().hdr.handle;
  return 1;
}

int read_block_section(r12_ctx& c)
{
  size_t start = size_t(c.blocks_start);
  section_walk w{start, size_t(c.blocks_end), 1, {}};
  size_t& at = w.at;
  tk_handle current = 0;
  while (walk_to_record(c, w)) {
    size_t end = w.end;
    entity_record e;
    int kept = 0;
    size_t next = at;
    size_t here = at - start;
    if (!read_entity(c, at, end, &e, &kept, &next)) {
      next = skip_damaged(c, at, end, TKE_R12_BLOCK_ENTITY, "block section");
      kept = 0;
      // A block whose BLOCK record is damaged starts here all the same.
      if (block_at(c, here)) {
        e.hdr.type = ET_BLOCK;
        init_entity(c.d, &e.hdr, &e.body);
        e.hdr.type = ET_BLOCK;
        kept = 1;
      }
    }
    at = next;
    c.ls->position = at;
    if (!kept) continue;
    if (e.hdr.type == ET_BLOCK) {
      if (!close_damaged_block(c, current)) return 0;
      current = block_at(c, here);
      block_record* b = current ? find_block_by_handle(c.d, current) : nullptr;
      if (!b) {
        current = 0;  // a definition no BLOCK record points at: left out
        continue;
      }
      e.body.block = current;
      if (e.body.block_name.empty()) e.body.block_name = b->base.name;
      std::memcpy(b->base_point, e.body.p[0], sizeof b->base_point);
      set_text_cut(&b->xref_path, e.body.xref_path.c_str(), 259);
      b->entities.clear();
      if (!load_entity(c.ls, b, &e)) return 0;
      b = find_block_by_handle(c.d, current);
      b->block_entity = b->entities.back().hdr.handle;
      continue;
    }
    if (!current) continue;
    e.hdr.flags &= uint8_t(~1);
    block_record* b = find_block_by_handle(c.d, current);
    if (!load_entity(c.ls, b, &e)) return 0;
    if (e.hdr.type == ET_ENDBLK) {
      b = find_block_by_handle(c.d, current);
      b->endblk_entity = b->entities.back().hdr.handle;
      current = 0;
    }
    load_progress(c.ls);
  }
  return close_damaged_block(c, current);
}

int sentinel_ok(const r12_ctx& c, int64_t at, const uint8_t* want, int complement)
{
  if (at < 0 || size_t(at) + 16 > c.size) return 0;
  for (int i = 0; i < 16; ++i) {
    uint8_t w = complement ? uint8_t(~want[i]) : want[i];
    if (c.image[size_t(at) + size_t(i)] != w) return 0;
  }
  return 1;
}

}  // namespace

int r12_read_header_image(tk_drawing* d, header_record* h, int32_t image_size, const uint8_t* image)
{
  if (!d || !h || !image || image_size <= 0) return tk_fail(TKE_OUT_OF_RANGE);
  header_in im{image, size_t(image_size)};
  read_header_vars(im, d->file_version, h);
  return 1;
}

int r12_load_dwg(load_state* ls, const uint8_t* image, size_t size)
{
  r12_ctx c;
  c.ls = ls;
  c.d = ls->d;
  c.image = image;
  c.size = size;
  c.v = ls->file_version;
  if (c.v < 0 || c.v > 4)
    return dwg_fail_detail(c.image, c.size, TKE_BAD_RELEASE, "not a release before R13");
  int32_t hs = k_header_size[c.v];
  if (size < size_t(hs))
    return dwg_fail_detail(c.image, c.size, 184, "file of %zu bytes, its header needs %d", size, hs);
  if (c.v >= 4) {
    uint16_t crc = uint16_t(dwg_crc16(0, image, size_t(hs) - 2) ^ 0x6718);
    if (crc != uint16_t(image[hs - 2] | (image[hs - 1] << 8)))
      return dwg_fail_detail(c.image, c.size, 185, "header CRC at offset %d does not match", hs - 2);
  }
  header_in im{image, size_t(hs)};
  c.entities_start = im.s32(0x14);
  // Files of other writers may end the header image before the size of the release: the
  // image then ends where the entity section begins.
  if (c.entities_start >= 0x100 && c.entities_start < hs) {
    hs = int32_t(c.entities_start);
    im.size = size_t(hs);
  }
  c.entities_end = im.s32(0x18);
  c.blocks_start = im.s32(0x1C);
  c.blocks_end = c.blocks_start + int64_t(im.s32(0x20) & 0x3FFFFFFF);
  if (im.fits(0x24, 8)) {
    c.extras_start = im.s32(0x24);
    if (c.extras_start == 0) c.extras_start = c.blocks_end;
    c.extras_end = c.extras_start + int64_t(im.s32(0x28) & 0x3FFFFFFF);
  }
  auto inside = [&](int64_t a, int64_t b) { return a >= hs && b >= a && b <= int64_t(size); };
  const char* outside =
      "%s section from offset %lld to %lld, outside the file of %zu bytes after its %d-byte header";
  if (!inside(c.entities_start, c.entities_end))
    return dwg_fail_detail(c.image, c.size, 186, outside, "entity", (long long)c.entities_start,
                           (long long)c.entities_end, size, hs);
  if (!inside(c.blocks_start, c.blocks_end))
    return dwg_fail_detail(c.image, c.size, 186, outside, "block", (long long)c.blocks_start,
                           (long long)c.blocks_end, size, hs);
  if (!inside(c.extras_start, c.extras_end)) c.extras_start = c.extras_end = 0;
  for (int t = 0; t < F_COUNT; ++t) {
    table_desc& td = c.tables[t];
    td.size = td.count = td.address = 0;
    if (c.v < k_table_release[t]) continue;
    size_t off = k_descriptor_at[t];
    if (!im.fits(off, 10)) continue;
    td.size = int16_t(image[off] | (image[off + 1] << 8));
    td.count = im.s32(off + 2) & 0xFFFF;
    td.address = im.s32(off + 6);
    if (td.count == 0) continue;
    int64_t need = td.size < 37 ? 0 : int64_t(td.count) * td.size;
    if (td.size < 37 || td.address < hs || need <= 0 || int64_t(td.address) + need > int64_t(size))
      return dwg_fail_detail(c.image, c.size, 186,
                             "%s table of %d records of %d bytes at offset %d, outside the file of %zu bytes",
                             k_table_name[t], td.count, td.size, td.address, size);
  }
  if (c.v >= 4) {
    // Each table is framed by the previous region's closing sentinel and its own.
    if (!sentinel_ok(c, int64_t(c.entities_start) - 16, g_r12_sentinels[0], 0))
      return dwg_fail_detail(c.image, c.size, 186, "no entity section sentinel at offset %lld",
                             (long long)c.entities_start - 16);
    for (int t = 0; t < F_COUNT; ++t) {
      if (c.tables[t].count == 0) continue;
      if (!sentinel_ok(c, int64_t(c.tables[t].address) - 16, g_r12_sentinels[1 + t], 0))
        return dwg_fail_detail(c.image, c.size, k_table_error[t], "no %s table sentinel at offset %lld",
                               k_table_name[t], (long long)c.tables[t].address - 16);
    }
  }
  tk_drawing* d = c.d;
  d->xdata_encoding = XD_DXF;
  if (!r12_read_header_image(d, &d->header, hs, image)) return 0;
  if (d->header.HANDSEED > d->handle_seed) d->handle_seed = d->header.HANDSEED;
  for (int t = 0; t < F_COUNT; ++t) {
    static const int map[F_COUNT] = {TBL_BLOCK, TBL_LAYER, TBL_STYLE, TBL_LTYPE, TBL_VIEW,
                                     TBL_UCS, TBL_VPORT, TBL_APPID, TBL_DIMSTYLE, -1};
    if (map[t] >= 0) ls->table_count[map[t]] = c.tables[t].count;
  }
  // Loader order: linetypes, layers, (classes: the defaults), viewports, UCSs, applications,
  // views, text styles, blocks, dimension styles; then the entities.
  // ByBlock and ByLayer take their new handles before the file's own linetypes.
  if (!load_reserve_linetype_handles(ls) || !read_ltypes(c)) return 0;
  if (!d->continuous) {
    ltype_record* cont = find_ltype_by_name(d, "CONTINUOUS");
    if (cont) d->continuous = cont->base.handle;
  }
  if (!read_layers(c) || !read_vports(c) || !read_ucss(c) || !read_appids(c) || !read_views(c) || !read_styles(c))
    return 0;
  const char* spaces[2] = {"*MODEL_SPACE", "*PAPER_SPACE"};
  for (const char* name : spaces) {
    block_record r;
    init_block_record(&r);
    tk_copy(r.base.name, sizeof r.base.name, name);
    if (!load_block(ls, &r)) return 0;
  }
  if (!read_blocks_table(c)) return 0;
  if (!read_dimstyles(c)) return 0;
  // The header's arrow names and current records by their indices.
  header_record& H = d->header;
  char arrow[40];
  arrow[0] = '\0';
  im.chars(0x2F6, arrow, 31, sizeof arrow);
  remember_arrow_name(ls, 0, arrow, 5);
  if (c.v >= 3) {
    for (int i = 0; i < 2; ++i) {
      arrow[0] = '\0';
      im.chars(size_t(0x47E + 33 * i), arrow, 32, sizeof arrow);
      remember_arrow_name(ls, 0, arrow, int16_t(6 + i));
    }
  }
  int16_t index = 0;
  im.s16(0x14A, &index);
  H.CLAYER = handle_at(c, F_LAYER, index);
  index = 0;
  im.s16(0x18E, &index);
  H.TEXTSTYLE = handle_at(c, F_STYLE, index);
  H.DIMTXSTY = H.TEXTSTYLE;
  index = 0;
  im.s16(0x31D, &index);
  H.CELTYPE = ltype_of_index(c, index);
  H.UCSNAME = H.PUCSNAME = 0;
  if (c.v >= 3) {
    index = -1;
    im.s16(0x510, &index);
    if (index > 0) H.UCSNAME = handle_at(c, F_UCS, index);
  }
  if (c.v >= 4) {
    index = 0;
    im.s16(0x52C, &index);
    H.DIMSTYLE = handle_at(c, F_DIMSTYLE, index);
    index = -1;
    im.s16(0x62F, &index);
    if (index > 0) H.PUCSNAME = handle_at(c, F_UCS, index);
  }
  H.DIMBLK = H.DIMBLK1 = H.DIMBLK2 = 0;
  if (!read_vx(c)) return 0;
  if (!read_entity_section(c) || !read_block_section(c)) return 0;
  return 1;
}
