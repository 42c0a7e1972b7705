// Entity records of the DWG releases before R13.
#include <cmath>
#include <cstring>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r12/r12_writer.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

void r12_put_byte(r12_buffer* b, uint8_t v) { b->bytes.push_back(v); }

// Low byte first whatever the host's byte order: -2 goes out as FE FF. The unsigned cast keeps the
// shift from copying the sign.
void r12_put_short(r12_buffer* b, int16_t v)
{
  b->bytes.push_back(uint8_t(uint16_t(v)));
  b->bytes.push_back(uint8_t(uint16_t(v) >> 8));
}

void r12_put_long(r12_buffer* b, int32_t v)
{
  for (int i = 0; i < 4; ++i) b->bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

void r12_put_double(r12_buffer* b, double v)
{
  // Copies the bit pattern into an integer so that it can be shifted out low byte first, as the
  // integers are.
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) b->bytes.push_back(uint8_t(u >> (8 * i)));
}

void r12_put_point2(r12_buffer* b, const double p[2])
{
  r12_put_double(b, p[0]);
  r12_put_double(b, p[1]);
}

void r12_put_point3(r12_buffer* b, const double p[3])
{
  for (int i = 0; i < 3; ++i) r12_put_double(b, p[i]);
}

// Fills a field of exactly width bytes. Shorter text is padded with zeros and null gives all
// zeros; text of width bytes or more is cut and ends without a terminator.
void r12_put_chars(r12_buffer* b, const char* s, size_t width)
{
  size_t n = s ? std::strlen(s) : 0;
  for (size_t i = 0; i < width; ++i) b->bytes.push_back(i < n ? uint8_t(s[i]) : 0);
}

// Overwrites bytes already in a buffer, for header fields whose value is known late. The caller
// must have reserved the two bytes.
void r12_store_short(uint8_t* at, int16_t v)
{
  at[0] = uint8_t(uint16_t(v));
  at[1] = uint8_t(uint16_t(v) >> 8);
}

void r12_store_long(uint8_t* at, int32_t v)
{
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(uint32_t(v) >> (8 * i));
}

namespace {

// A record being built. Writers append a field to buf and set its bit in opt or flags together;
// write_r12_entity copies both words into the header once every field is in.
struct rec {
  r12_buffer buf;
  int16_t v;         // file version code
  uint16_t opt = 0;  // option word
  uint8_t flags = 0; // entity flags
};

// A zero field is left out and its bit stays clear, so the option word tells which fields are
// present. Fields carry no tag of their own, which makes the order of these calls part of the file
// format.
void put_if_nonzero(rec& r, double x, uint16_t bit)
{
  if (x == 0) return;
  r.opt |= bit;
  r12_put_double(&r.buf, x);
}

void put_byte_if_nonzero(rec& r, int v, uint16_t bit)
{
  if (v == 0) return;
  r.opt |= bit;
  r12_put_byte(&r.buf, uint8_t(v));
}

void put_short_if_nonzero(rec& r, int v, uint16_t bit)
{
  if (v == 0) return;
  r.opt |= bit;
  r12_put_short(&r.buf, int16_t(v));
}

// Bit 2 of the header flags says the entity has an extrusion; versions below 3 leave it out.
void put_ext(rec& r, const entity_header* h, uint16_t bit)
{
  if (r.v < 3 || !(h->flags & 2)) return;
  r.opt |= bit;
  r12_put_point3(&r.buf, h->extrusion);
}

// A string: byte count and bytes; a string with double-byte characters gets two zero bytes more.
void write_r12_string(const tk_drawing* d, rec& r, const std::string& s)
{
  int wide = 0;
  for (unsigned char c : s)
    if (is_lead_byte(d->codepage, c)) wide = 1;
  // The cap leaves room for the two extra bytes: 0x7FF0 + 2 still fits a signed 16-bit count. The
  // count includes those bytes, so a two-byte string holding a lead byte is stored with count 4.
  size_t n = s.size() > 0x7FF0 ? 0x7FF0 : s.size();
  r12_put_short(&r.buf, int16_t(n + (wide ? 2 : 0)));
  for (size_t i = 0; i < n; ++i) r12_put_byte(&r.buf, uint8_t(s[i]));
  if (wide) {
    r12_put_byte(&r.buf, 0);
    r12_put_byte(&r.buf, 0);
  }
}

// Writes the optional fields shared by text and attributes. The bit moves up one place per field,
// whether or not the field is written, so each keeps a fixed place relative to base. With base 1,
// rotation is 1, style 8, the second point 0x40 and vjust 0x100; with base 2 each is doubled.
void write_r12_text_options(tk_drawing* d, rec& r, const entity_header* h, const entity_body* b, uint16_t base)
{
  uint16_t bit = base;
  put_if_nonzero(r, b->rotation, bit);
  bit = uint16_t(bit << 1);
  // The value implied by a missing width factor is 1, not 0, so put_if_nonzero would not do here.
  if (b->width_factor != 1.0) {
    r.opt |= bit;
    r12_put_double(&r.buf, b->width_factor);
  }
  bit = uint16_t(bit << 1);
  put_if_nonzero(r, b->oblique, bit);
  bit = uint16_t(bit << 1);
  int32_t style = record_index(d, TBL_STYLE, b->style);
  // A style that is not found is treated as index 0, and index 0 is left out.
  put_byte_if_nonzero(r, style < 0 ? 0 : style, bit);
  bit = uint16_t(bit << 1);
  put_byte_if_nonzero(r, b->gen_flags, bit);
  bit = uint16_t(bit << 1);
  put_byte_if_nonzero(r, b->hjust, bit);
  bit = uint16_t(bit << 1);
  // Justified text needs its second point even when that point is 0,0, so the justification is
  // tested as well as the coordinates.
  if (b->p[1][0] != 0 || b->p[1][1] != 0 || b->hjust != 0 || (r.v >= 4 && b->vjust != 0)) {
    r.opt |= bit;
    r12_put_point2(&r.buf, b->p[1]);
  }
  bit = uint16_t(bit << 1);
  put_ext(r, h, bit);
  bit = uint16_t(bit << 1);
  if (r.v >= 4) put_byte_if_nonzero(r, b->vjust, bit);
}

// Whether the type's elevation is carried apart from its points, and its value.
int elevation_of(const entity_header* h, const entity_body* b, int16_t v, double* out)
{
  switch (h->type) {
    case ET_LINE: case ET_POINT: case ET_3DLINE:
      // From version 3 on, type_fields writes z with the points themselves, so no separate
      // elevation goes out.
      if (v >= 3) return 0;
      *out = b->p[0][2];
      return 1;
    case ET_3DFACE:
      return 0;
    // type_fields writes x and y alone for the points of these types, so the z of the first point
    // stands for the whole entity.
    case ET_CIRCLE: case ET_SHAPE: case ET_TEXT: case ET_ARC: case ET_TRACE: case ET_SOLID: case ET_BLOCK:
    case ET_ATTDEF: case ET_ATTRIB: case ET_VERTEX: case ET_INSERT:
      *out = b->p[0][2];
      return 1;
    case ET_POLYLINE:
      *out = b->elevation;
      return 1;
    case ET_DIMENSION:
      *out = b->p[1][2];
      // dimension_fields gives p[0] its own z from version 3 on but writes p[1] as x and y, so the
      // elevation comes from p[1].
      return 1;
    default:
      return 0;
  }
}

int all_z_zero(const entity_body* b, int n)
{
  for (int i = 0; i < n; ++i)
    if (b->p[i][2] != 0) return 0;
  return 1;
}

xdata_item item(int16_t code)
{
  // The struct has no initialisers of its own; this form zeroes the numbers, so fields a caller
  // does not set have a known value.
  xdata_item it = xdata_item();
  it.code = code;
  return it;
}

void add_real(std::vector<xdata_item>& v, int16_t code, double x)
{
  xdata_item it = item(code);
  it.v[0] = x;
  v.push_back(it);
}

void add_int(std::vector<xdata_item>& v, int32_t x)
{
  xdata_item it = item(1070);
  it.i = x;
  v.push_back(it);
}

void add_text(std::vector<xdata_item>& v, int16_t code, const char* text)
{
  xdata_item it = item(code);
  it.text = text;
  v.push_back(it);
}

void add_brace(std::vector<xdata_item>& v, char c)
{
  xdata_item it = item(1002);
  it.ch = c;
  v.push_back(it);
}

// The "MVIEW" extended data that carries a viewport's view in these releases.
int build_mview_xdata(tk_drawing* d, const entity_body* b, std::vector<xdata_item>& v)
{
  // put_xdata must later turn this name into an APPID index, so a drawing without the entry fails
  // before any item is built.
  if (!find_appid_by_name(d, "ACAD")) return tk_fail(TKE_APP_NOT_FOUND);
  const viewport_fields& f = b->ext().vp;
  int32_t st = f.flags;
  auto bit = [st](int n) { return int32_t((st >> n) & 1); };
  add_text(v, 1001, "ACAD");
  add_text(v, 1000, "MVIEW");
  add_brace(v, '{');
  add_int(v, 16);
  xdata_item p = item(1010);
  std::memcpy(p.v, f.target, sizeof p.v);
  v.push_back(p);
  std::memcpy(p.v, f.direction, sizeof p.v);
  v.push_back(p);
  const double reals[7] = {f.twist, f.view_height, f.view_centre[0], f.view_centre[1], f.lens, f.front, f.back};
  for (double x : reals) add_real(v, 1040, x);
  // The low five status bits travel together as one number, while the higher ones used below
  // become items of their own.
  add_int(v, st & 0x1F);
  add_int(v, f.circle_zoom);
  // Items are told apart by position alone, so this order is deliberate and must not be sorted.
  for (int n : {7, 5, 8, 9, 10}) add_int(v, bit(n));
  // Gives 1 when bit 12 or bit 13 is set, otherwise 0.
  add_int(v, bit(12) ? 1 : bit(13));
  const double snap[7] = {f.snap_angle, f.snap_base[0], f.snap_base[1], f.snap_spacing[0], f.snap_spacing[1],
                          f.grid_spacing[0], f.grid_spacing[1]};
  for (double x : snap) add_real(v, 1040, x);
  add_int(v, bit(11));
  add_brace(v, '{');
  for (tk_handle h : f.frozen) {
    // A frozen handle that matches no layer is skipped. Names are stored here because put_xdata
    // looks layers up by name.
    layer_record* l = find_layer_by_handle(d, h);
    if (l) add_text(v, 1003, l->base.name);
  }
  add_brace(v, '}');
  add_brace(v, '}');
  return 1;
}

// Appends items in the byte form that xdata_read_item reads as XD_R12_DWG: a type byte, then the
// value, with application and layer names replaced by their table indexes. A name without an index
// fails the whole entity.
int put_xdata(tk_drawing* d, const r12_state* s, r12_buffer* out, const std::vector<xdata_item>& items)
{
  for (const xdata_item& it : items) {
    int kind = it.code - 1000;
    // Goes out before the value is examined, which is why the default branch has to take it back
    // for a kind it does not write.
    r12_put_byte(out, uint8_t(kind));
    switch (it.code) {
      case 1000: case 1004: {
        const uint8_t* p = it.code == 1000 ? reinterpret_cast<const uint8_t*>(it.text.data()) : it.bytes.data();
        size_t n = it.code == 1000 ? it.text.size() : it.bytes.size();
        // The length is one byte, so anything past 255 bytes is dropped.
        if (n > 255) n = 255;
        r12_put_byte(out, uint8_t(n));
        for (size_t i = 0; i < n; ++i) r12_put_byte(out, p[i]);
        break;
      }
      case 1001: {
        appid_record* a = find_appid_by_name(d, it.text.c_str());
        int32_t i = a ? record_index(d, TBL_APPID, a->base.handle) : -1;
        if (i < 0) return tk_fail(TKE_APP_NOT_FOUND);
        r12_put_short(out, int16_t(i));
        break;
      }
      case 1002:
        r12_put_byte(out, it.ch == '}' ? 1 : 0);
        break;
      case 1003: {
        layer_record* l = find_layer_by_name(d, it.text.c_str());
        int32_t i = l ? record_index(d, TBL_LAYER, l->base.handle) : -1;
        if (i < 0) return tk_fail(TKE_LAYER_NOT_FOUND);
        r12_put_short(out, int16_t(i));
        break;
      }
      case 1005: {
        uint8_t hb[8];
        // References go through the same r12_written_handle mapping as an entity's own handle, so
        // the two agree in the file. Here all eight bytes are written, leading zeros included.
        handle_to_bytes(r12_written_handle(s, it.handle), hb);
        for (uint8_t c : hb) r12_put_byte(out, c);
        break;
      }
      case 1070:
        r12_put_short(out, int16_t(it.i));
        break;
      case 1071:
        r12_put_long(out, it.i);
        break;
      default:
        if (it.code >= 1010 && it.code <= 1013) r12_put_point3(out, it.v);
        else if (it.code >= 1040 && it.code <= 1042) r12_put_double(out, it.v[0]);
        else out->bytes.pop_back();   // an item kind these releases cannot carry
        break;
    }
  }
  return 1;
}

// A DIMENSION point of groups 13 to 15: x, y and, from "AC1006" on, z.
void put_dim_point(rec& r, const double p[3], uint16_t bit)
{
  // The bit is set even for a point at the origin: which points exist depends on the kind of
  // dimension, not on their values.
  r.opt |= bit;
  r12_put_point2(&r.buf, p);
  if (r.v >= 3) r12_put_double(&r.buf, p[2]);
}

int dimension_fields(tk_drawing* d, rec& r, const entity_header* h, const entity_body* b)
{
  int16_t v = r.v;
  int32_t block = record_index(d, TBL_BLOCK, b->block);
  // A dimension cannot be written without its block, since the index is a fixed field with no
  // option bit.
  if (block < 0) return tk_fail(TKE_BLOCK_NOT_FOUND);
  r12_put_short(&r.buf, int16_t(block));
  r12_put_point2(&r.buf, b->p[0]);
  if (v >= 3) r12_put_double(&r.buf, b->p[0][2]);
  r12_put_point2(&r.buf, b->p[1]);
  if (b->flags & 1) {
    r.opt |= 1;
    r12_put_point2(&r.buf, b->p[2]);
  }
  put_byte_if_nonzero(r, b->ext().dim_type & 0xFF, 2);
  if (!b->text.empty()) {
    r.opt |= 4;
    write_r12_string(d, r, b->text);
  }
  // The low three bits select the kind and the rest are modifiers: 0x25 gives 5. Kinds 5 and 6 get
  // their definition points from version 4 on; below that neither kind writes any.
  int ty = b->ext().dim_type & 7;
  if (ty == 0 || ty == 1 || (v >= 4 && ty == 6)) {
    put_dim_point(r, b->p[3], 8);
    put_dim_point(r, b->p[4], 0x10);
  } else if (ty == 2 || (v >= 4 && ty == 5)) {
    put_dim_point(r, b->p[3], 8);
    put_dim_point(r, b->p[4], 0x10);
    put_dim_point(r, b->p[5], 0x20);
    r.opt |= 0x40;
    r12_put_point2(&r.buf, b->p[6]);
  } else if (ty == 3 || ty == 4) {
    put_dim_point(r, b->p[5], 0x20);
  }
  put_if_nonzero(r, b->ext().leader_length, 0x80);
  put_if_nonzero(r, b->rotation, 0x100);
  if (v >= 4) {
    put_if_nonzero(r, b->ext().ext_oblique, 0x200);
    put_if_nonzero(r, b->ext().text_rotation, 0x400);
  }
  if (v >= 3) {
    put_if_nonzero(r, b->ext().horiz_direction, 0x2000);
    put_ext(r, h, 0x4000);
  }
  if (v >= 4) {
    int32_t style = b->dimstyle ? record_index(d, TBL_DIMSTYLE, b->dimstyle) : -1;
    // Unlike the block, a dimension style that is not found is simply left out, with its bit
    // clear.
    if (style >= 0) {
      r.opt |= 0x8000;
      r12_put_short(&r.buf, int16_t(style));
    }
  }
  return 1;
}

// Appends the fields particular to the type after the common part. Required fields come first in
// most cases, then optional ones, each with a bit in opt. It also keeps the sequence and viewport
// state in s that later records depend on.
int type_fields(tk_drawing* d, save_target* t, r12_state* s, rec& r, const entity_header* h, const entity_body* b,
                int32_t record_pos)
{
  int16_t v = r.v;
  r12_buffer& B = r.buf;
  switch (h->type) {
    case ET_LINE:
    case ET_3DLINE:
      if (v >= 3) {
        // Flag 4 here means that z is absent from both points. A line from z 0 to z 2 is not flat,
        // so both z values are written and the points take 48 bytes instead of 32. elevation_of
        // returns 0 for these versions, so the flag has no second meaning in the same record.
        int flat = b->p[0][2] == 0 && b->p[1][2] == 0;
        if (flat) r.flags |= 0x04;
        r12_put_point2(&B, b->p[0]);
        if (!flat) r12_put_double(&B, b->p[0][2]);
        r12_put_point2(&B, b->p[1]);
        if (!flat) r12_put_double(&B, b->p[1][2]);
        put_ext(r, h, 1);
      } else if (h->type == ET_LINE) {
        r12_put_point2(&B, b->p[0]);
        r12_put_point2(&B, b->p[1]);
      } else {
        r12_put_point2(&B, b->p[0]);
        put_if_nonzero(r, b->p[0][2], 1);
        r12_put_point2(&B, b->p[1]);
        put_if_nonzero(r, b->p[1][2], 2);
      }
      return 1;
    case ET_POINT:
      r12_put_point2(&B, b->p[0]);
      if (v >= 3) {
        // Works as for lines: a zero z is left out and flag 4 says so.
        if (b->p[0][2] != 0) r12_put_double(&B, b->p[0][2]);
        else r.flags |= 0x04;
        put_ext(r, h, 1);
        put_if_nonzero(r, b->rotation, 2);
      }
      return 1;
    case ET_CIRCLE:
    case ET_ARC:
      r12_put_point2(&B, b->p[0]);
      r12_put_double(&B, b->radius);
      if (h->type == ET_ARC) {
        r12_put_double(&B, b->start_angle);
        r12_put_double(&B, b->end_angle);
      }
      put_ext(r, h, 1);
      return 1;
    case ET_SHAPE: {
      r12_put_point2(&B, b->p[0]);
      r12_put_double(&B, b->height);
      r12_put_byte(&B, uint8_t(b->rare().shape_number));
      put_if_nonzero(r, b->rotation, 1);
      int32_t style = record_index(d, TBL_STYLE, b->style);
      // A shape's style is written even when its index is 0, so the bit is set without a test,
      // unlike the style of a text.
      r.opt |= 2;
      r12_put_byte(&B, uint8_t(style < 0 ? 0 : style));
      if (b->width_factor != 1.0) {
        r.opt |= 4;
        r12_put_double(&B, b->width_factor);
      }
      put_if_nonzero(r, b->oblique, 8);
      put_ext(r, h, 0x10);
      return 1;
    }
    case ET_TEXT:
      r12_put_point2(&B, b->p[0]);
      r12_put_double(&B, b->height);
      write_r12_string(d, r, b->text);
      write_r12_text_options(d, r, h, b, 1);
      return 1;
    case ET_ATTDEF:
    case ET_ATTRIB:
      r12_put_point2(&B, b->p[0]);
      r12_put_double(&B, b->height);
      write_r12_string(d, r, b->text);
      // The prompt exists for definitions alone and must stand between the text and the tag.
      if (h->type == ET_ATTDEF) write_r12_string(d, r, b->rare().prompt);
      write_r12_string(d, r, b->rare().tag);
      r12_put_byte(&B, uint8_t(b->flags));
      // Base 2 places every shared text option one bit higher than in TEXT, with rotation at 2 and
      // vjust at 0x200.
      write_r12_text_options(d, r, h, b, 2);
      return 1;
    case ET_TRACE:
    case ET_SOLID:
      for (int i = 0; i < 4; ++i) r12_put_point2(&B, b->p[i]);
      put_ext(r, h, 1);
      return 1;
    case ET_BLOCK: {
      r12_put_point2(&B, b->p[0]);
      if (v >= 4 && !b->xref_path.empty()) {
        r.opt |= 2;
        write_r12_string(d, r, b->xref_path);
      }
      // Names sit in 32-byte slots, so block_index 3 starts at byte 96. The string is read up to a
      // zero byte, so each slot must contain one.
      if (v >= 4 && s->block_index >= 0 && size_t(s->block_index) * 32 < s->block_names.size()) {
        std::string name(&s->block_names[size_t(s->block_index) * 32]);
        if (!name.empty()) {
          r.opt |= 4;
          write_r12_string(d, r, name);
        }
      }
      return 1;
    }
    case ET_ENDBLK:
      return 1;
    case ET_INSERT: {
      int32_t block = record_index(d, TBL_BLOCK, b->block);
      if (block < 0) return tk_fail(TKE_BLOCK_NOT_FOUND);
      r12_put_short(&B, int16_t(block));
      r12_put_point2(&B, b->p[0]);
      // Flag 0x80 announces that attributes follow. The position is kept so that the closing
      // SEQEND can point back to this record.
      if (b->rare().attribs_follow) {
        r.flags |= 0x80;
        s->seq_position = record_pos;
        s->seq_head = ET_INSERT;
      }
      // Scales are compared with 1, the value a missing field stands for. The z scale comes after
      // the rotation, matching the order of the bits.
      if (b->scale[0] != 1) { r.opt |= 1; r12_put_double(&B, b->scale[0]); }
      if (b->scale[1] != 1) { r.opt |= 2; r12_put_double(&B, b->scale[1]); }
      put_if_nonzero(r, b->rotation, 4);
      if (b->scale[2] != 1) { r.opt |= 8; r12_put_double(&B, b->scale[2]); }
      // Counts of 0 and 1 both mean a single column, so neither is written; rows work the same
      // way.
      if (b->rare().col_count != 1 && b->rare().col_count != 0) { r.opt |= 0x10; r12_put_short(&B, b->rare().col_count); }
      if (b->rare().row_count != 1 && b->rare().row_count != 0) { r.opt |= 0x20; r12_put_short(&B, b->rare().row_count); }
      put_if_nonzero(r, b->rare().col_spacing, 0x40);
      put_if_nonzero(r, b->rare().row_spacing, 0x80);
      put_ext(r, h, 0x100);
      return 1;
    }
    case ET_SEQEND:
      // Writes the position of the INSERT or POLYLINE that opened the sequence, then clears it so
      // that another SEQEND cannot reuse it.
      if (s->seq_position >= 0) {
        r12_put_long(&B, s->seq_position);
        s->seq_position = -1;
      }
      s->seq_head = 0;
      return 1;
    case ET_POLYLINE:
      // Its vertices follow: the flag every release's own files set on a polyline.
      r.flags |= 0x80;
      put_byte_if_nonzero(r, b->flags & 0xFF, 1);
      // Remembered for the SEQEND after the vertices, in the same way as for an INSERT with
      // attributes.
      s->seq_position = record_pos;
      s->seq_head = ET_POLYLINE;
      put_if_nonzero(r, b->rare().start_width, 2);
      put_if_nonzero(r, b->rare().end_width, 4);
      if (v >= 3) {
        put_ext(r, h, 8);
        put_short_if_nonzero(r, b->ext().mesh_m, 0x10);
        put_short_if_nonzero(r, b->ext().mesh_n, 0x20);
        put_short_if_nonzero(r, b->ext().smooth_m, 0x40);
        put_short_if_nonzero(r, b->ext().smooth_n, 0x80);
        put_short_if_nonzero(r, b->ext().curve_type, 0x100);
      }
      return 1;
    case ET_VERTEX: {
      // Bit 128 without bit 64 marks a face record, which lists vertex numbers and has no
      // location: flags 128 is a face, 192 an ordinary vertex with coordinates.
      int face = v >= 4 && (b->flags & 128) && !(b->flags & 64);
      if (!face) r12_put_point2(&B, b->p[0]);
      if (b->rare().has_start_width) { r.opt |= 1; r12_put_double(&B, b->rare().start_width); }
      if (b->rare().has_end_width) { r.opt |= 2; r12_put_double(&B, b->rare().end_width); }
      put_if_nonzero(r, b->rare().bulge, 4);
      put_byte_if_nonzero(r, b->flags & 0xFF, 8);
      put_if_nonzero(r, b->ext().tangent, 0x10);
      if (face) {
        r.opt |= 0x4000;
        // Keeps the count between 1 and 4, one bit for each index. Three indexes set 0x20, 0x40
        // and 0x80.
        int n = b->ext().face_count < 1 ? 1 : (b->ext().face_count > 4 ? 4 : b->ext().face_count);
        for (int i = 0; i < n; ++i) {
          r.opt |= uint16_t(0x20 << i);
          r12_put_short(&B, b->ext().face[i]);
        }
      } else if (v >= 3) {
        // Bit 0x20 is the first index in a face record and the extrusion here, so the two must
        // stay in separate branches.
        put_ext(r, h, 0x20);
      }
      return 1;
    }
    case ET_3DFACE:
      if (v >= 3) {
        // One corner off zero is enough to write z for all four, since a single flag covers the
        // whole face.
        int flat = all_z_zero(b, 4);
        if (flat) r.flags |= 0x04;
        for (int i = 0; i < 4; ++i) {
          r12_put_point2(&B, b->p[i]);
          if (!flat) r12_put_double(&B, b->p[i][2]);
        }
        put_short_if_nonzero(r, b->ext().invisible_edges, 1);
      } else {
        // Before version 3 each corner has its own bit for z: a nonzero z on the third corner
        // alone sets bit 4 and adds one double.
        for (int i = 0; i < 4; ++i) {
          r12_put_point2(&B, b->p[i]);
          put_if_nonzero(r, b->p[i][2], uint16_t(1 << i));
        }
      }
      return 1;
    case ET_DIMENSION:
      return dimension_fields(d, r, h, b);
    case ET_VIEWPORT:
      if (v < 4) return 1;
      r12_put_point3(&B, b->p[0]);
      r12_put_double(&B, b->ext().vp.width);
      r12_put_double(&B, b->ext().vp.height);
      // Viewports are numbered from 1 in the order they are written. The number is taken before
      // the push, and both lists grow together so that one index serves for the two.
      r12_put_short(&B, int16_t(s->viewport_addresses.size() + 1));
      s->viewport_addresses.push_back(record_pos);
      s->viewport_on.push_back(b->ext().vp.status != 0);
      return 1;
    default:
      return 1;
  }
}

}  // namespace

// Builds the whole record in memory, because its flags, length and option word depend on fields
// that come later, and writes it with the last statement. The fixed header is eight bytes: type at
// 0, flags at 1, length at 2, layer at 4 and option word at 6.
int write_r12_entity(tk_drawing* d, save_target* t, r12_state* s, const entity_header* h, const entity_body* b)
{
  int16_t v = t->file_version;
  rec r;
  r.v = v;
  int32_t pos = tk_file_tell(&t->file);
  // Positions inside a block definition count from the start of the blocks section: file position
  // 5000 with blocks_start 4000 gives 1000.
  int32_t record_pos = s->block_index >= 0 ? pos - s->blocks_start : pos;
  r12_buffer& B = r.buf;
  r12_put_byte(&B, uint8_t(h->type));
  r12_put_byte(&B, 0);
  r12_put_short(&B, 0);
  int32_t layer = record_index(d, TBL_LAYER, h->layer);
  // An unknown layer falls back to index 0 instead of failing the save.
  if (layer < 0) layer = 0;
  r12_put_short(&B, int16_t(layer));
  r12_put_short(&B, 0);
  uint16_t extra = (v >= 4 && (h->flags & 1)) ? 1 : 0;
  // Extended data is built in a buffer of its own because its length must be written ahead of it.
  r12_buffer xd;
  if (v >= 4 && (h->type == ET_VIEWPORT || !h->xdata.bytes.empty())) {
    std::vector<xdata_item> items;
    // A viewport's view items come ahead of the entity's own extended data, which is appended to
    // the same list.
    if (h->type == ET_VIEWPORT) TK_TRY(build_mview_xdata(d, b, items));
    if (!h->xdata.bytes.empty()) {
      TK_TRY(dxf_buffer_xdata(d, t, &h->xdata));
      items.insert(items.end(), t->xdata.begin(), t->xdata.end());
    }
    TK_TRY(put_xdata(d, s, &xd, items));
  }
  size_t xd_len_at = 0;
  if (v >= 4 && (!xd.bytes.empty() || extra)) {
    r.flags |= 0x40;
    // Tells what the flag 0x40 part holds: 2 for extended data and 4 for the extra word, so both
    // together give 6.
    uint8_t eb = uint8_t((xd.bytes.empty() ? 0 : 2) | (extra ? 4 : 0));
    r12_put_byte(&B, eb);
    if (!xd.bytes.empty()) {
      xd_len_at = B.bytes.size();
      r12_put_short(&B, int16_t(xd.bytes.size()));
      B.bytes.insert(B.bytes.end(), xd.bytes.begin(), xd.bytes.end());
    }
  }
  (void)xd_len_at;
  // 256 is the by-layer colour, which a record expresses by having no colour field.
  if (h->colour != 256) {
    r.flags |= 0x01;
    r12_put_byte(&B, uint8_t(h->colour));
  }
  int32_t ltype;
  // By-layer is likewise expressed by leaving the field out, and a linetype that is not found ends
  // up the same way through the -1 index.
  if (h->linetype == 0 || h->linetype == d->bylayer) ltype = -1;
  else if (h->linetype == d->byblock) ltype = t->special_byblock;
  else ltype = record_index(d, TBL_LTYPE, h->linetype);
  if (ltype >= 0) {
    r.flags |= 0x02;
    if (v >= 4) r12_put_short(&B, int16_t(ltype));
    else r12_put_byte(&B, uint8_t(ltype));
  }
  double elev = 0;
  if (elevation_of(h, b, v, &elev) && elev != 0) {
    r.flags |= 0x04;
    r12_put_double(&B, elev);
  }
  if (h->thickness != 0) {
    r.flags |= 0x08;
    r12_put_double(&B, h->thickness);
  }
  if (v >= 3 && t->header->HANDLING && h->handle) {
    uint8_t hb[8];
    handle_to_bytes(r12_written_handle(s, h->handle), hb);
    // Drops leading zero bytes and writes the count first: a written handle of 0x1A3 becomes 2,
    // 01, A3.
    int lead = 0;
    while (lead < 8 && hb[lead] == 0) ++lead;
    r.flags |= 0x20;
    r12_put_byte(&B, uint8_t(8 - lead));
    for (int i = lead; i < 8; ++i) r12_put_byte(&B, hb[i]);
  }
  // Announced in the byte after the header but placed here, after the handle.
  if (extra) r12_put_short(&B, int16_t(extra));
  int16_t ty = h->type;
  // Below version 1 these types get the common part of the record and no fields of their own.
  int skip = (v < 1 && (ty == ET_3DLINE || ty == ET_3DFACE || ty == ET_DIMENSION));
  if (!skip) TK_TRY(type_fields(d, t, s, r, h, b, record_pos));
  // Must follow type_fields, which is still setting bits in both words until it returns.
  r12_store_short(&B.bytes[6], int16_t(r.opt));
  B.bytes[1] = r.flags;
  // From version 4 on, the length includes the two checksum bytes that are appended further down.
  size_t len = B.bytes.size() + (v >= 4 ? 2 : 0);
  if (len > 0x4800) return tk_fail(TKE_OUT_OF_RANGE);
  r12_store_short(&B.bytes[2], int16_t(len));
  // Computed after the header is patched, since the checksum covers the flags, length and option
  // word. A change to any byte after this point would make it wrong.
  if (v >= 4) r12_put_short(&B, int16_t(dwg_crc16(0xC0C1, B.bytes.data(), B.bytes.size())));
  return dwg_write_bytes(B.bytes.data(), B.bytes.size(), &t->file);
}
