// Entity objects of R13-R2000 DWG files: dispatch, the fixed types and the class entities.
#include "glyphwright/toolkit/save/dwg_r13/entity_writers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_bits.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"
#include "glyphwright/toolkit/save/dwg_r13/table_objects.h"

namespace {

// True when `type` is the number this drawing gave the known class. Class numbers belong to the
// drawing, so they are looked up at run time and cannot be cases of a switch.
int is_class(const tk_drawing* d, int16_t type, int known)
{
  // A number of 0 marks a class the drawing does not have. Without the first test, an entity type
  // of 0 would match such a class.
  return d->class_numbers[known] != 0 && type == d->class_numbers[known];
}

// Common result when the stored data ends early or holds an impossible count: it sets the error
// and gives the 0 that TK_TRY passes up.
int read_fail(void) { return tk_fail(TKE_GET_ITEM); }

// Type code of a proxy entity read from DXF.
const int16_t k_dxf_proxy = 499;

// Bits of DWG data that a proxy or unmodelled class entity keeps: those read from a DWG file,
// or every bit of the data of a proxy read from DXF; 0 for groups kept from DXF.
size_t stored_data_bits(const entity_header* h, const entity_body* b)
{
  // A bit count is believed only when the bytes can hold it. With 2 bytes stored, a count of 13
  // gives 13, while a count of 20 is refused and gives 16 for a proxy from DXF and 0 for other
  // types.
  size_t bytes = b->data.bytes.size();
  if (b->ext().data_bits > 0 && size_t(b->ext().data_bits) <= bytes * 8) return size_t(b->ext().data_bits);
  return h->type == k_dxf_proxy ? bytes * 8 : 0;
}

// First and last sub-entity and the sequence end of a polyline or of an insert with
// attributes: the links by which readers find the vertices and attributes.
template <class R>
void sequence_refs(R& ref, const dwg_entity_state* s)
{
  // The references have no labels in the file, so readers tell first, last and end apart by this
  // order alone. `ref` merely queues them; dwg_write_entity puts them out after the entity's data.
  ref(s->first_sub, 4);
  ref(s->last_sub, 4);
  ref(s->seqend, 3);
}

// Thickness and extrusion in the release's codes.
void put_th(dwg_puts& p, int r2000, double th)
{
  // R2000 has short codes for the common thickness of 0 and, in put_ex, for the extrusion 0,0,1.
  // Older releases need the plain doubles, and a reader of the wrong release would lose its place
  // in the bits.
  if (r2000) p.bt(th);
  else p.bd(th);
}
void put_ex(dwg_puts& p, int r2000, const double* ex)
{
  if (r2000) p.be(ex);
  else p.p3(ex);
}

// Shared body of text, attribute and attribute definition; the caller adds the tag, flags and
// prompt behind it. R2000 leaves out fields that have their default value, older releases get each
// field in full.
void put_text_family(dwg_puts& p, int r2000, const entity_header* h, const entity_body* b)
{
  // The points go out as 2D, so the z of the insertion point travels separately as the elevation.
  double elevation = b->p[0][2];
  if (r2000) {
    // A set bit means that the field is absent and the reader takes the default. Text with all
    // defaults gives 255; the same text with a rotation of 0.5 gives 255 - 8 = 247, and the
    // rotation is written. Each later test must use the same bit as the one set here, or reader
    // and writer disagree on what follows.
    uint8_t f = 0;
    if (elevation == 0) f |= 1;
    if (b->p[1][0] == 0 && b->p[1][1] == 0) f |= 2;
    if (b->oblique == 0) f |= 4;
    if (b->rotation == 0) f |= 8;
    if (b->width_factor == 1.0) f |= 16;
    if (b->gen_flags == 0) f |= 32;
    if (b->hjust == 0) f |= 64;
    if (b->vjust == 0) f |= 128;
    p.rc(f);
    if (!(f & 1)) p.rd(elevation);
    p.p2(b->p[0]);
    if (!(f & 2)) {
      // The alignment point is coded against the insertion point as its default, so the insertion
      // point has to come first in the file.
      p.dd(b->p[1][0], b->p[0][0]);
      p.dd(b->p[1][1], b->p[0][1]);
    }
    p.be(h->extrusion);
    p.bt(h->thickness);
    if (!(f & 4)) p.rd(b->oblique);
    if (!(f & 8)) p.rd(b->rotation);
    p.rd(b->height);
    if (!(f & 16)) p.rd(b->width_factor);
    p.t(b->text.c_str());
    if (!(f & 32)) p.bs(b->gen_flags);
    if (!(f & 64)) p.bs(b->hjust);
    if (!(f & 128)) p.bs(b->vjust);
    return;
  }
  p.bd(elevation);
  p.p2(b->p[0]);
  p.p2(b->p[1]);
  p.p3(h->extrusion);
  p.bd(h->thickness);
  p.bd(b->oblique);
  p.bd(b->rotation);
  p.bd(b->height);
  p.bd(b->width_factor);
  p.t(b->text.c_str());
  p.bs(b->gen_flags);
  p.bs(b->hjust);
  p.bs(b->vjust);
}

// Body shared by the single insert and the array insert; rows, columns and references are added by
// the caller.
void put_insert_data(dwg_puts& p, int r2000, const entity_header* h, const entity_body* b)
{
  p.p3(b->p[0]);
  const double* s = b->scale;
  if (r2000) {
    // The two-bit code tells the reader which scales follow. Scales 1,1,1 give 3 and no number;
    // 1,2,2 gives 1 with y and z coded against 1; 2,2,2 gives 2 with one number; 2,3,2 gives 0
    // with x in full and the others against it. The order matters: 1,1,1 would also pass the next
    // two tests and take more room.
    if (s[0] == 1 && s[1] == 1 && s[2] == 1) {
      p.bb(3);
    } else if (s[0] == 1) {
      p.bb(1);
      p.dd(s[1], s[0]);
      p.dd(s[2], s[0]);
    } else if (s[0] == s[1] && s[0] == s[2]) {
      p.bb(2);
      p.rd(s[0]);
    } else {
      p.bb(0);
      p.rd(s[0]);
      p.dd(s[1], s[0]);
      p.dd(s[2], s[0]);
    }
  } else {
    p.bd(s[0]);
    p.bd(s[1]);
    p.bd(s[2]);
  }
  p.bd(b->rotation);
  p.p3(h->extrusion);
  // This bit announces the attribute references, so it must be taken from the same field that
  // makes the caller queue sequence_refs.
  p.b(b->rare().attribs_follow ? 1 : 0);
}

// Leading part common to the seven dimension types; put_dimension_points must follow directly,
// because its points continue the same run of data.
void put_dimension_common(dwg_puts& p, int r2000, const entity_header* h, const entity_body* b)
{
  p.p3(h->extrusion);
  p.p2(b->p[1]);
  p.bd(b->p[1][2]);
  // Bit 1 is constant, and bit 0 is the reverse of bit 128 in dim_type, which marks text placed by
  // the user. A dim_type of 33 gives 3, and 161 (33 + 128) gives 2.
  p.rc(2 + ((b->ext().dim_type & 128) ? 0 : 1));
  p.t(b->text.c_str());
  p.bd(b->ext().text_rotation);
  p.bd(b->ext().horiz_direction);
  // These four values are constants: nothing of the entity reaches them, but they hold their place
  // in the record.
  p.bd(1.0);
  p.bd(1.0);
  p.bd(1.0);
  p.bd(0.0);
  if (r2000) {
    // For dimensions hjust holds the text's attachment point. An unset 0 is no valid attachment,
    // so 5, middle centre, takes its place.
    p.bs(b->hjust ? b->hjust : 5);
    p.bs(1);
    p.bd(1.0);
    p.bd(b->ext().measurement);
  }
  p.p2(b->p[2]);
}

// Definition points in the order of each type. `type` is the DWG code from 20 to 26 that
// dwg_entity_type derived from dim_type, and the slots of b->p are shared out differently from one
// type to the next.
void put_dimension_points(dwg_puts& p, int16_t type, const entity_body* b)
{
  switch (type) {
    case 20:
      p.p3(b->p[0]);
      p.p3(b->p[3]);
      p.p3(b->p[4]);
      // Bit 64 tells an ordinate dimension that measures x from one that measures y.
      p.rc((b->ext().dim_type & 64) ? 1 : 0);
      break;
    case 21:
      p.p3(b->p[3]);
      p.p3(b->p[4]);
      p.p3(b->p[0]);
      p.bd(b->ext().ext_oblique);
      p.bd(b->rotation);
      break;
    case 22:
      p.p3(b->p[3]);
      p.p3(b->p[4]);
      p.p3(b->p[0]);
      p.bd(b->ext().ext_oblique);
      break;
    case 23:
      p.p3(b->p[0]);
      p.p3(b->p[3]);
      p.p3(b->p[4]);
      p.p3(b->p[5]);
      break;
    case 24:
      // This point is 2D, unlike the four after it, so it cannot be moved into a common loop with
      // them.
      p.p2(b->p[6]);
      p.p3(b->p[3]);
      p.p3(b->p[4]);
      p.p3(b->p[5]);
      p.p3(b->p[0]);
      break;
    case 25:
      // Radius and diameter use the same two slots in opposite order: p[0] first here, p[5] first
      // for the diameter below.
      p.p3(b->p[0]);
      p.p3(b->p[5]);
      p.bd(b->ext().leader_length);
      break;
    default:  // 26
      p.p3(b->p[5]);
      p.p3(b->p[0]);
      p.bd(b->ext().leader_length);
      break;
  }
}

// Writes the spline either by its fit points or by its knots and control points. The store holds
// knots, then control points, then fit points, one after another without marks, so it has to be
// read in that order whichever form is written.
int put_spline(dwg_puts& p, const entity_body* b)
{
  store_reader r;
  store_open(&r, &b->data);
  std::vector<double> knots(size_t(b->ext().knot_count > 0 ? b->ext().knot_count : 0));
  for (double& k : knots)
    if (!store_read_double(&r, &k)) return read_fail();
  int rational = (b->flags & 4) != 0;
  // Four doubles per control point: x, y, z and weight. The fill of 1.0 leaves a neutral weight
  // where the spline is not rational and the store has none. A negative count is taken as 0.
  std::vector<double> ctrl(size_t(b->ext().ctrl_count > 0 ? b->ext().ctrl_count : 0) * 4, 1.0);
  for (int i = 0; i < b->ext().ctrl_count; ++i) {
    if (!store_read_3d(&r, &ctrl[size_t(4 * i)])) return read_fail();
    if (rational && !store_read_double(&r, &ctrl[size_t(4 * i + 3)])) return read_fail();
  }
  // Fit points win over control points when both exist. The knots and control points read above
  // are then dropped, but reading them was needed to bring the reader to the first fit point.
  if (b->ext().fit_count > 0) {
    p.bs(2);
    p.bs(b->ext().degree);
    p.bd(b->ext().tolerance[2]);
    p.p3(b->p[0]);
    p.p3(b->p[1]);
    p.bl(b->ext().fit_count);
    for (int i = 0; i < b->ext().fit_count; ++i) {
      double f[3];
      if (!store_read_3d(&r, f)) return read_fail();
      p.p3(f);
    }
    return 1;
  }
  p.bs(1);
  p.bs(b->ext().degree);
  p.b(rational);
  p.b(b->flags & 1);
  p.b((b->flags & 2) ? 1 : 0);
  p.bd(b->ext().tolerance[0]);
  p.bd(b->ext().tolerance[1]);
  p.bl(int32_t(knots.size()));
  p.bl(b->ext().ctrl_count > 0 ? b->ext().ctrl_count : 0);
  // Second use of the same value: here it says whether a weight follows each control point, so it
  // must agree with the test in the loop below.
  p.b(rational);
  for (double k : knots) p.bd(k);
  for (int i = 0; i < b->ext().ctrl_count; ++i) {
    p.p3(&ctrl[size_t(4 * i)]);
    if (rational) p.bd(ctrl[size_t(4 * i + 3)]);
  }
  return 1;
}

// Modeler text: blocks of up to 4,096 bytes, each byte from 33 to 126 as 159 minus the byte.
void put_acis(dwg_puts& p, const entity_body* b)
{
  const auto& s = b->data.bytes;
  if (!s.empty()) {
    p.b(0);
    p.b(1);
    p.bs(1);
    for (size_t at = 0; at < s.size(); at += 4096) {
      size_t n = s.size() - at < 4096 ? s.size() - at : 4096;
      std::vector<uint8_t> block(s.begin() + long(at), s.begin() + long(at + n));
      // Two corrections of the plain text in the first block, made before the encoding because the
      // searches would not find encoded bytes. Both replace one byte by another, so the block
      // length written below stays right.
      if (at == 0) {
        std::string text(block.begin(), block.end());
        size_t k = text.find("13 A CIS 4.0.2 NT");
        // The count in front of the string becomes 14, which is the length of "A CIS 4.0.2 NT"
        // with its spaces.
        if (k != std::string::npos) block[k + 1] = '4';
        text.assign(block.begin(), block.end());
        size_t m = text.find("A pr");
        if (m == std::string::npos) m = text.find("A ug");
        // The test on m keeps the index six places back inside the block, and the digit is changed
        // only where it is a 4.
        if (m != std::string::npos && m > 6 && block[m - 6] == '4') block[m - 6] = '5';
      }
      // The mapping is its own inverse: 65 becomes 94, and 94 becomes 65. Spaces and line ends lie
      // outside the range and stay as they are.
      for (uint8_t& c : block)
        if (c >= 33 && c <= 126) c = uint8_t(159 - c);
      p.bl(int32_t(n));
      p.bytes(block.data(), block.size());
    }
    // A length of 0 ends the list of blocks. For 5,000 bytes the file has lengths 4096, 904 and 0;
    // without the last a reader would take what follows for another block.
    p.bl(0);
  }
  p.b(0);   // no wire data
}

void put_mtext(dwg_puts& p, int r2000, const entity_header* h, const entity_body* b)
{
  p.p3(b->p[0]);
  p.p3(h->extrusion);
  p.p3(b->p[1]);
  p.bd(b->width_factor);
  p.bd(b->height);
  // For this entity hjust and vjust carry the attachment and the drawing direction, both counted
  // from 1, so an unset 0 becomes 1.
  p.bs(b->hjust ? b->hjust : 1);
  p.bs(b->vjust ? b->vjust : 1);
  p.bd(0.0);
  p.bd(0.0);
  // Text in the store has priority over b->text, which is used only when the store is empty. The
  // length goes out once, and the pieces of up to 256 bytes follow without marks: 600 bytes go out
  // as 256, 256 and 88.
  const auto& long_text = b->data.bytes;
  if (!long_text.empty()) {
    p.bs(int16_t(long_text.size()));
    for (size_t at = 0; at < long_text.size(); at += 256)
      p.bytes(long_text.data() + at, long_text.size() - at < 256 ? long_text.size() - at : 256);
  } else {
    p.t(b->text.c_str());
  }
  if (r2000) {
    // Line spacing of R2000 with fixed values: style 1 and factor 1.0, then a zero bit.
    p.bs(1);
    p.bd(1.0);
    p.b(0);
  }
}

// Writes a leader from its stored vertices and from dimension values that leader_style_values
// supplies. `v` is the file version (5 for R13, 6 for R14, 7 for R2000), and the fields differ
// between all three.
int put_leader(dwg_puts& p, tk_drawing* d, int16_t v, const entity_header* h, const entity_body* b)
{
  leader_values lv;
  if (!leader_style_values(d, h, b, &lv)) return tk_fail(171);
  double scale = lv.dimscale;
  // The vertices are read before the first put, three doubles each; a negative count gives an
  // empty list.
  std::vector<double> pts(size_t(b->vertex_count > 0 ? b->vertex_count : 0) * 3);
  store_reader r;
  store_open(&r, &b->data);
  for (double& x : pts)
    if (!store_read_double(&r, &x)) return read_fail();
  p.b(0);
  p.bs(b->ext().creation);
  p.bs(b->ext().path_type);
  p.bl(int32_t(pts.size() / 3));
  for (size_t i = 0; i < pts.size(); i += 3) p.p3(&pts[i]);
  static const double origin[3] = {0, 0, 0};
  // The first vertex is repeated as a point of its own; a leader without vertices gets the origin,
  // since the field cannot be left out.
  p.p3(pts.empty() ? origin : &pts[0]);
  p.p3(h->extrusion);
  p.p3(b->p[1]);
  p.p3(b->p[2]);
  // The two tests overlap at R14: R13 gets the gap only, R14 the point and the gap, R2000 the
  // point only. The gap is stored scaled: 0.09 at a scale of 2 goes out as 0.18.
  if (v >= 6) p.p3(b->p[3]);
  if (v <= 6) p.bd(lv.dimgap * scale);
  p.bd(b->height);
  p.bd(b->ext().text_width);
  p.b(b->ext().hook_dir ? 1 : 0);
  p.b(b->ext().arrowhead ? 1 : 0);
  if (v == 7) {
    // In R2000 one zero short stands in place of the arrow size, the colours and the other fields
    // of the older layout.
    p.bs(0);
  } else {
    p.bs(b->ext().arrowhead);
    p.bd(lv.dimasz * scale);
    p.b(0);
    p.b(0);
    p.bs(lv.dimclrd);
    p.bs(b->ext().leader_colour);
  }
  p.b(0);
  p.b(0);
  return 1;
}

// Writes a multiline, copying the vertex data in step with the number of lines in its style. The
// store does not repeat that number, so the style must have as many elements as when the data was
// stored.
int put_mline(dwg_puts& p, tk_drawing* d, const entity_header* h, const entity_body* b)
{
  object_record* style = find_object_by_handle(d, b->ext().mlstyle);
  // With 2 elements each vertex has three points and then 2 x 2 = 4 lists of parameters.
  int16_t lines = style ? int16_t(style->elements.size()) : 0;
  p.bd(b->ext().mline_scale);
  p.rc(b->hjust);
  p.p3(b->p[0]);
  p.p3(h->extrusion);
  p.bs(b->flags);
  p.rc(lines);
  p.bl(b->vertex_count);
  store_reader r;
  store_open(&r, &b->data);
  for (int32_t i = 0; i < b->vertex_count; ++i) {
    for (int k = 0; k < 3; ++k) {
      double q[3];
      if (!store_read_3d(&r, q)) return read_fail();
      p.p3(q);
    }
    for (int16_t e = 0; e < lines; ++e)
      for (int pass = 0; pass < 2; ++pass) {
        // Each list starts with its own count, which may be 0. A negative count means that the
        // reader is no longer in step, so the entity fails.
        int16_t n;
        if (!store_read_i16(&r, &n) || n < 0) return read_fail();
        p.bs(n);
        for (int16_t k = 0; k < n; ++k) {
          double x;
          if (!store_read_double(&r, &x)) return read_fail();
          p.bd(x);
        }
      }
  }
  return 1;
}

// Body of a viewport. R13 and R14 store just the centre and size here; their view goes into the
// extended data built by mview_xdata.
void put_viewport(dwg_puts& p, int r2000, const entity_body* b)
{
  const viewport_fields& v = b->ext().vp;
  p.p3(b->p[0]);
  p.bd(v.width);
  p.bd(v.height);
  if (!r2000) return;
  p.p3(v.target);
  p.p3(v.direction);
  p.bd(v.twist);
  p.bd(v.view_height);
  p.bd(v.lens);
  p.bd(v.front);
  p.bd(v.back);
  p.bd(v.snap_angle);
  p.p2(v.view_centre);
  p.p2(v.snap_base);
  p.p2(v.snap_spacing);
  p.p2(v.grid_spacing);
  p.bs(v.circle_zoom);
  // Only the count stands here. The frozen layers' handles are queued by the caller, and both must
  // come from the same list, or the reader takes later references for layers.
  p.bl(int32_t(v.frozen.size()));
  p.bl(v.flags);
  p.t(v.plot_style.c_str());
  p.rc(v.render_mode);
  p.b(v.ucs_icon & 2 ? 1 : 0);
  p.b(v.ucs_per_viewport ? 1 : 0);
  p.p3(v.ucs_origin);
  p.p3(v.ucs_xaxis);
  p.p3(v.ucs_yaxis);
  p.bd(v.elevation);
  p.bs(v.ortho_type);
}

// Writes a light polyline. The store holds point, bulge and widths vertex by vertex, while the
// file wants all points, then all bulges, then all widths, so the values are collected first.
int put_lwpolyline(dwg_puts& p, int r2000, const entity_header* h, const entity_body* b)
{
  // Bits 1, 2, 4 and 8 say which optional fields follow, so they are rebuilt from the values and
  // not taken from the entity. Stored flags of 21 (16 + 4 + 1) with no constant width, a thickness
  // of 2 and a normal extrusion become 16 + 2 = 18. The other bits are kept.
  int16_t flags = int16_t(b->lw_flags & ~(1 | 2 | 4 | 8));
  if (std::fabs(b->const_width) >= 1e-10) flags |= 4;
  if (std::fabs(b->elevation) >= 1e-10) flags |= 8;
  if (std::fabs(h->thickness) >= 1e-10) flags |= 2;
  if (std::fabs(h->extrusion[0]) >= 1e-10 || std::fabs(h->extrusion[1]) >= 1e-10 ||
      std::fabs(h->extrusion[2] - 1.0) >= 1e-10)
    flags |= 1;
  p.bs(flags);
  if (flags & 4) p.bd(b->const_width);
  if (flags & 8) p.bd(b->elevation);
  if (flags & 2) p.bd(h->thickness);
  if (flags & 1) p.p3(h->extrusion);
  int32_t n = b->vertex_count > 0 ? b->vertex_count : 0;
  p.bl(n);
  // Bulges and widths have their own counts, both equal to the vertex count; a width entry is a
  // pair, so 2n doubles follow for it.
  if (flags & 16) p.bl(n);
  if (flags & 32) p.bl(n);
  std::vector<double> xy(size_t(n) * 2), bulge(size_t(n), 0.0), widths(size_t(n) * 2, 0.0);
  store_reader r;
  store_open(&r, &b->data);
  for (int32_t i = 0; i < n; ++i) {
    if (!store_read_2d(&r, &xy[size_t(2 * i)])) return read_fail();
    if ((b->lw_flags & 16) && !store_read_double(&r, &bulge[size_t(i)])) return read_fail();
    if ((b->lw_flags & 32) && !store_read_2d(&r, &widths[size_t(2 * i)])) return read_fail();
  }
  for (int32_t i = 0; i < n; ++i) {
    // R2000 codes each point against the one before it. The first has none before it and goes out
    // in full.
    if (r2000 && i > 0) {
      p.dd(xy[size_t(2 * i)], xy[size_t(2 * i - 2)]);
      p.dd(xy[size_t(2 * i + 1)], xy[size_t(2 * i - 1)]);
    } else {
      p.rd(xy[size_t(2 * i)]);
      p.rd(xy[size_t(2 * i + 1)]);
    }
  }
  if (flags & 16)
    for (double x : bulge) p.bd(x);
  if (flags & 32)
    for (double x : widths) p.bd(x);
  return 1;
}

// Copies one boundary edge of a hatch path from the store to the file. The reader belongs to
// put_hatch and moves on by exactly this edge, so every case must read what was stored for it,
// down to the last value.
int put_hatch_edge(dwg_puts& p, store_reader* r)
{
  uint8_t type;
  if (!store_read_u8(r, &type)) return read_fail();
  p.rc(type);
  double a[2], c[2];
  switch (type) {
    case 1:
      if (!store_read_2d(r, a) || !store_read_2d(r, c)) return read_fail();
      p.p2(a);
      p.p2(c);
      return 1;
    case 2: {
      // Radius, start angle and end angle, stored together like a 3D point.
      double rad[3];
      int16_t ccw;
      if (!store_read_2d(r, a) || !store_read_3d(r, rad) || !store_read_i16(r, &ccw)) return read_fail();
      p.p2(a);
      p.bd(rad[0]);
      p.bd(rad[1]);
      p.bd(rad[2]);
      p.b(ccw ? 1 : 0);
      return 1;
    }
    case 3: {
      double ratio, p0, p1;
      int16_t ccw;
      if (!store_read_2d(r, a) || !store_read_2d(r, c) || !store_read_double(r, &ratio) ||
          !store_read_double(r, &p0) || !store_read_double(r, &p1) || !store_read_i16(r, &ccw))
        return read_fail();
      p.p2(a);
      p.p2(c);
      p.bd(ratio);
      p.bd(p0);
      p.bd(p1);
      p.b(ccw ? 1 : 0);
      return 1;
    }
    case 4: {
      int32_t degree, knots, points;
      int16_t rational, periodic;
      // Both counts are checked before they are written or used as loop limits.
      if (!store_read_i32(r, &degree) || !store_read_i16(r, &rational) || !store_read_i16(r, &periodic) ||
          !store_read_i32(r, &knots) || !store_read_i32(r, &points) || knots < 0 || points < 0)
        return read_fail();
      p.bl(degree);
      p.b(rational ? 1 : 0);
      p.b(periodic ? 1 : 0);
      p.bl(knots);
      p.bl(points);
      for (int32_t i = 0; i < knots; ++i) {
        double k;
        if (!store_read_double(r, &k)) return read_fail();
        p.bd(k);
      }
      for (int32_t i = 0; i < points; ++i) {
        if (!store_read_2d(r, a)) return read_fail();
        p.p2(a);
        // Weights are in the store only for a rational spline, directly behind their point.
        if (rational) {
          double w;
          if (!store_read_double(r, &w)) return read_fail();
          p.bd(w);
        }
      }
      return 1;
    }
    default:
      // The length of an unknown edge type cannot be told, so the rest of the store could not be
      // read in step.
      return read_fail();
  }
}

// Hatch data; the boundary-object handles are collected into `sources`.
int put_hatch(dwg_puts& p, const entity_header* h, const entity_body* b, std::vector<tk_handle>* sources)
{
  // Writes paths, pattern lines and seed points in one pass over the store. The caller queues
  // `sources` as references, since handles do not belong among the data.
  p.bd(b->elevation);
  p.p3(h->extrusion);
  p.t(b->ext().pattern.c_str());
  p.b(b->ext().solid ? 1 : 0);
  p.b(b->ext().associative ? 1 : 0);
  p.bl(b->ext().path_count);
  // Two readers run side by side: `r` over the geometry and `src` over the handles in data2. `src`
  // is opened once for all paths, because their handles follow each other there without a break.
  store_reader r, src;
  store_open(&r, &b->data);
  store_open(&src, &b->ext().data2);
  int pixel = 0;
  for (int32_t k = 0; k < b->ext().path_count; ++k) {
    int32_t flags;
    if (!store_read_i32(&r, &flags)) return read_fail();
    p.bl(flags);
    // One path with bit 4 is enough to make the pixel size follow near the end. Flags of 7 (1 + 2
    // + 4) set this and also choose the polyline form below.
    if (flags & 4) pixel = 1;
    if (flags & 2) {
      int16_t has_bulge, closed;
      int32_t n;
      if (!store_read_i16(&r, &has_bulge) || !store_read_i16(&r, &closed) || !store_read_i32(&r, &n) || n < 0)
        return read_fail();
      p.b(has_bulge ? 1 : 0);
      p.b(closed ? 1 : 0);
      p.bl(n);
      for (int32_t i = 0; i < n; ++i) {
        double xy[2], bulge = 0;
        if (!store_read_2d(&r, xy)) return read_fail();
        if (has_bulge && !store_read_double(&r, &bulge)) return read_fail();
        p.p2(xy);
        if (has_bulge) p.bd(bulge);
      }
    } else {
      int32_t edges;
      if (!store_read_i32(&r, &edges) || edges < 0) return read_fail();
      p.bl(edges);
      for (int32_t i = 0; i < edges; ++i) TK_TRY(put_hatch_edge(p, &r));
    }
    // The number of boundary objects is part of the path data, while the handles themselves come
    // from the other store.
    int32_t n;
    if (!store_read_i32(&r, &n) || n < 0) return read_fail();
    p.bl(n);
    for (int32_t i = 0; i < n; ++i) {
      tk_handle s;
      if (!store_read_handle(&src, &s)) return read_fail();
      sources->push_back(s);
    }
  }
  p.bs(b->ext().hatch_style);
  p.bs(b->ext().pattern_type);
  // A solid fill has no pattern fields in the file, and none are read from the store either, so
  // the seed points follow at once.
  if (!b->ext().solid) {
    p.bd(b->ext().pattern_angle);
    p.bd(b->ext().pattern_scale);
    p.b(b->ext().pattern_double ? 1 : 0);
    p.bs(b->ext().pattern_lines);
    for (int16_t i = 0; i < b->ext().pattern_lines; ++i) {
      double abc[3], off[2];
      int16_t dashes;
      if (!store_read_3d(&r, abc) || !store_read_2d(&r, off) || !store_read_i16(&r, &dashes) || dashes < 0)
        return read_fail();
      p.bd(abc[0]);
      p.bd(abc[1]);
      p.bd(abc[2]);
      p.bd(off[0]);
      p.bd(off[1]);
      p.bs(dashes);
      for (int16_t k = 0; k < dashes; ++k) {
        double dash;
        if (!store_read_double(&r, &dash)) return read_fail();
        p.bd(dash);
      }
    }
  }
  // Written only if a path asked for it; the reader makes the same decision from the path flags it
  // has read.
  if (pixel) p.bd(b->ext().pixel_size);
  p.bl(b->ext().seed_count);
  for (int32_t i = 0; i < b->ext().seed_count; ++i) {
    double xy[2];
    if (!store_read_2d(&r, xy)) return read_fail();
    p.p2(xy);
  }
  return 1;
}

// Body shared by images and wipeouts, which differ only in how the end of a clip polygon is
// treated.
int put_image(dwg_puts& p, const entity_body* b, int wipeout)
{
  p.bl(b->ext().class_version);
  p.p3(b->p[0]);
  p.p3(b->p[1]);
  p.p3(b->p[2]);
  p.p2(b->p[3]);
  p.bs(b->flags);
  p.b(b->ext().clipping ? 1 : 0);
  p.rc(b->ext().brightness);
  p.rc(b->ext().contrast);
  p.rc(b->ext().fade);
  p.bs(b->ext().clip_type);
  // A rectangular clip is given by two corners kept in the entity itself; other clips have their
  // points in the store.
  if (b->ext().clip_type == 1) {
    p.p2(b->p[4]);
    p.p2(b->p[5]);
    return 1;
  }
  std::vector<double> xy(size_t(b->ext().clip_count > 0 ? b->ext().clip_count : 0) * 2);
  store_reader r;
  store_open(&r, &b->data);
  for (size_t i = 0; i < xy.size(); i += 2)
    if (!store_read_2d(&r, &xy[i])) return read_fail();
  size_t n = xy.size() / 2;
  // An image loses its last stored point without a comparison, so its polygon has to be stored
  // closed: 5 points give 4. A wipeout loses the last point only when it equals the first, so 4
  // different points stay 4. An empty list gives 0 in both cases.
  if (!wipeout) n = n ? n - 1 : 0;
  else if (n > 1 && xy[0] == xy[2 * n - 2] && xy[1] == xy[2 * n - 1]) --n;
  p.bl(int32_t(n));
  for (size_t i = 0; i < n; ++i) p.p2(&xy[2 * i]);
  return 1;
}

void put_arc_text(dwg_puts& p, tk_drawing* d, const entity_header* h, const entity_body* b)
{
  const arctext_fields& a = b->ext().arc_text;
  // This entity stores several of its numbers as text with six decimals, so 2.5 goes out as
  // "2.500000". The centre, radius and angles below are ordinary doubles.
  auto f = [&p](double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", x);
    p.t(buf);
  };
  f(a.height);
  f(a.width_factor);
  f(a.spacing);
  style_record* st = find_style_by_handle(d, b->style);
  // The style is written by name, not by reference; "Standard" stands in when the handle finds no
  // style.
  p.t(st ? st->base.name : "Standard");
  p.t(a.font.c_str());
  p.t(a.bigfont.c_str());
  p.t(b->text.c_str());
  f(a.offset);
  f(a.right_offset);
  f(a.left_offset);
  p.p3(b->p[0]);
  p.bd(a.radius);
  p.bd(a.start_angle);
  p.bd(a.end_angle);
  p.p3(h->extrusion);
  p.bl(a.colour);
  // The order of this list is the order in the file.
  for (int16_t x : {a.charset, a.pitch, a.font_type, a.bold, a.italic, a.underline, a.alignment, a.reversed,
                    a.wizard, a.side, a.direction})
    p.bs(x);
}

// The "MVIEW" extended data that carries a viewport's view in R13 and R14 (DXF item form).
int mview_xdata(tk_drawing* d, const entity_body* b, byte_store* out)
{
  // The data is filed under the ACAD application, so the drawing must have that application before
  // anything is built.
  if (!find_appid_by_name(d, "ACAD")) return tk_fail(TKE_APP_NOT_FOUND);
  const viewport_fields& f = b->ext().vp;
  int32_t st = f.flags;
  // One bit of the viewport flags as 0 or 1.
  auto bit = [st](int n) { return int16_t((st >> n) & 1); };
  // Each step runs only while the earlier ones succeeded, so one test at the end covers the whole
  // chain. The items have no names, so their order is what gives them meaning.
  int ok = xdata_add_app(out, "ACAD") && xdata_add_string(out, "MVIEW") && xdata_add_brace(out, 1) &&
           xdata_add_int16(out, 16) && xdata_add_point(out, 1010, f.target) && xdata_add_point(out, 1010, f.direction);
  for (double x : {f.twist, f.view_height, f.view_centre[0], f.view_centre[1], f.lens, f.front, f.back})
    ok = ok && xdata_add_real(out, 1040, x);
  // The low five bits go out as one number and some higher ones singly. Flags of 163 (128 + 32 + 2
  // + 1) give 3 here, then 1, 1, 0, 0, 0 for bits 7, 5, 8, 9 and 10.
  ok = ok && xdata_add_int16(out, int16_t(st & 0x1F)) && xdata_add_int16(out, f.circle_zoom);
  for (int n : {7, 5, 8, 9, 10}) ok = ok && xdata_add_int16(out, bit(n));
  ok = ok && xdata_add_int16(out, bit(12) ? int16_t(1) : bit(13));
  for (double x : {f.snap_angle, f.snap_base[0], f.snap_base[1], f.snap_spacing[0], f.snap_spacing[1],
                   f.grid_spacing[0], f.grid_spacing[1]})
    ok = ok && xdata_add_real(out, 1040, x);
  ok = ok && xdata_add_int16(out, bit(11)) && xdata_add_brace(out, 1);
  for (tk_handle h : f.frozen) {
    layer_record* l = find_layer_by_handle(d, h);
    // Layers are named here, not referred to by handle. A handle that no longer finds a layer is
    // passed over.
    if (l) ok = ok && xdata_add_layer(out, l->base.name);
  }
  // Closes the inner list of layers and then the outer list opened after "MVIEW".
  ok = ok && xdata_add_brace(out, 0) && xdata_add_brace(out, 0);
  return ok ? 1 : tk_fail(TKE_NO_MEMORY);
}

// The OLE frame's built graphics: a fixed 16-byte header and its two corners.
byte_store ole_graphics(const entity_body* b)
{
  static const uint8_t head[16] = {0x40, 0, 0, 0, 1, 0, 0, 0, 0x38, 0, 0, 0, 1, 0, 0, 0};
  byte_store g;
  g.bytes.assign(head, head + 16);
  // Two corners of three doubles add 48 bytes to the header, 64 in all. The header is constant, so
  // the number of values behind it must stay the same.
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i) store_put_double(&g, b->p[k][i]);
  return g;
}

}  // namespace

// Chooses the DWG type code, with 0 for an entity that cannot be written. `v` is the file version;
// `pline_kind` is the code of the polyline that owns a vertex and matters for vertices only.
int16_t dwg_entity_type(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t v,
                        int16_t pline_kind)
{
  if (dwg_entity_lacks_data(d, h, b)) return 0;
  if (h->type == k_dxf_proxy) return 498;
  switch (h->type) {
    case ET_TEXT: return 1;
    case ET_ATTRIB: return 2;
    case ET_ATTDEF: return 3;
    case ET_BLOCK: return 4;
    case ET_ENDBLK: return 5;
    case ET_SEQEND: return 6;
    // An insert with more than one row or column has a type of its own, whose record has the array
    // fields.
    case ET_INSERT: return (b->rare().col_count > 1 || b->rare().row_count > 1) ? 8 : 7;
    // A vertex does not know its own kind: the code follows from the owner, and under a polyface
    // (29) flag 64 separates the corner points from the faces.
    case ET_VERTEX:
      if (pline_kind == 16) return 11;
      if (pline_kind == 30) return 12;
      if (pline_kind == 29) return (b->flags & 64) ? 13 : 14;
      return 10;
    case ET_POLYLINE:
      // Tested in this order, so the first flag that matches decides. A polyline with none of the
      // three is the plain 2D kind.
      if (b->flags & 8) return 16;
      if (b->flags & 16) return 30;
      if (b->flags & 64) return 29;
      return 15;
    case ET_ARC: return 17;
    case ET_CIRCLE: return 18;
    case ET_LINE: case ET_3DLINE: return 19;
    case ET_DIMENSION: {
      // Indexed by the low three bits of dim_type, as the higher bits are flags. A dim_type of 161
      // gives 161 & 7 = 1, so the code is 22, aligned.
      static const int16_t by_kind[8] = {21, 22, 24, 26, 25, 23, 20, 21};
      return by_kind[b->ext().dim_type & 7];
    }
    case ET_POINT: return 27;
    case ET_3DFACE: return 28;
    case ET_SOLID: return 31;
    case ET_TRACE: return 32;
    case ET_SHAPE: return 33;
    case ET_VIEWPORT: return 34;
    case ET_ELLIPSE: return 35;
    case ET_SPLINE: return 36;
    case ET_REGION: return 37;
    case ET_3DSOLID: return 38;
    case ET_BODY: return 39;
    case ET_RAY: return 40;
    case ET_XLINE: return 41;
    case ET_MTEXT: return 44;
    case ET_LEADER: return 45;
    case ET_TOLERANCE: return 46;
    case ET_MLINE: return 47;
    case ET_STORED_CLASS: return 498;
    default: break;
  }
  if (h->type < 500) return 0;
  // R2000 has fixed codes for these three classes. R13 and R14 know them by the drawing's class
  // number, which is returned below.
  if (v == 7) {
    if (is_class(d, h->type, KC_OLE2FRAME)) return 74;
    if (is_class(d, h->type, KC_LWPOLYLINE)) return 77;
    if (is_class(d, h->type, KC_HATCH)) return 78;
  }
  return h->type;
}

// Tells beforehand whether an entity will reach the file.
int dwg_entity_written(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t file_version)
{
  if (h->type == ET_SHAPE && (b->rare().shape_number == 255 || b->rare().shape_number == -1)) return 0;
  // The polyline kind passed here is arbitrary: a vertex gets a non-zero code under any kind, and
  // only zero matters.
  return release_filter(d, h, b, file_version) && dwg_entity_type(d, h, b, file_version, 15) != 0;
}

// Returns 1 for a proxy or an unmodelled class entity that has no DWG bits to copy back. Built-in
// types and the classes listed below are written from their fields, so they do not need such bits.
int dwg_entity_lacks_data(const tk_drawing* d, const entity_header* h, const entity_body* b)
{
  if (h->type != ET_STORED_CLASS && h->type != k_dxf_proxy && h->type < 500) return 0;
  // These are the classes with a branch of their own in dwg_write_entity. A class added here
  // without a branch there would fall through to the copy of stored bits.
  static const int modelled[7] = {KC_OLE2FRAME, KC_ARCALIGNEDTEXT, KC_LWPOLYLINE, KC_HATCH,
                                  KC_IMAGE,     KC_WIPEOUT,        KC_RTEXT};
  for (int k : modelled)
    if (is_class(d, h->type, k)) return 0;
  return stored_data_bits(h, b) == 0;
}

// Writes one entity as a complete object: frame and common part, then the data of its type, then
// the handles. The data is put out as the switch runs, while references are queued until the
// handle part begins. Before the call `l` must hold the type code and links, and `s` the state of
// the open polyline or insert.
int dwg_write_entity(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b,
                     dwg_entity_links* l, dwg_entity_state* s, int32_t block_index, dwg_map_pair* out)
{
  int16_t v = t->file_version;
  int r2000 = v == 7;
  int16_t type = l->dwg_type;
  // A proxy in an R13 file takes the drawing's own class number for such entities, if it has one.
  // The result is stored back because the common part is written from `l`.
  if (v == 5 && type == 498 && d->zombie_entity_class) type = d->zombie_entity_class;
  l->dwg_type = type;
  // Graphics and extended data of this object.
  const byte_store* graphics = &h->graphics;
  // Declared out here because `graphics` may point to it until the object has been begun.
  byte_store built;
  if (h->type >= 500 && is_class(d, h->type, KC_OLE2FRAME)) {
    built = ole_graphics(b);
    graphics = &built;
  } else if (h->type >= 500 && (is_class(d, h->type, KC_LWPOLYLINE) || is_class(d, h->type, KC_HATCH)) && r2000) {
    // In R2000 these two are written without stored graphics.
    graphics = nullptr;
  }
  if (type == 34 && v <= 6) {
    byte_store mview;
    TK_TRY(mview_xdata(d, b, &mview));
    // The view data is built in DXF form, so the drawing's encoding is switched for this call. It
    // is put back before the result is tested, so a failure does not leave the drawing changed.
    int16_t keep = d->xdata_encoding;
    d->xdata_encoding = XD_DXF;
    int ok = dwg_begin_object(d, t, type, h->handle, &mview, graphics, 1);
    d->xdata_encoding = keep;
    TK_TRY(ok);
  } else {
    TK_TRY(dwg_begin_object(d, t, type, h->handle, &h->xdata, graphics, 1));
  }
  TK_TRY(dwg_put_entity_common(t, h, l));
  dwg_puts p;
  std::vector<tk_handle> own_handles;   // (code, handle) pairs below
  std::vector<int> own_codes;
  // Queues a reference for the handle part. The order of calls within a case is the order in the
  // file.
  auto ref = [&](tk_handle x, int code) {
    own_handles.push_back(x);
    own_codes.push_back(code);
  };
  int16_t kind = type;   // the per-type choice uses the type after the zombie mapping
  // Class entities are chosen by the drawing's class number and so reach the default branch, even
  // where R2000 gives them a fixed code such as 77.
  if (h->type >= 500) kind = h->type;
  switch (kind) {
    case 1: case 2: case 3:
      put_text_family(p, r2000, h, b);
      if (kind >= 2) {
        p.t(b->rare().tag.c_str());
        p.bs(0);
        p.rc(uint8_t(b->flags));
        if (kind == 3) p.t(b->rare().prompt.c_str());
      }
      ref(b->style, 5);
      break;
    case 4: {
      p.bad |= bits_put_name(d, b->block_name.c_str(), block_index, g_tk.name_length, v) < 0;
      break;
    }
    case 5: case 6:
      break;
    case 7: case 8:
      if (!find_block_by_handle(d, b->block)) return tk_fail(TKE_BLOCK_NOT_FOUND);
      put_insert_data(p, r2000, h, b);
      if (kind == 8) {
        int single = b->rare().col_count == 1 && b->rare().row_count == 1;
        p.bs(single ? 0 : b->rare().col_count);
        p.bs(single ? 0 : b->rare().row_count);
        p.bd(b->rare().col_spacing);
        p.bd(b->rare().row_spacing);
      }
      ref(b->block, 5);
      if (b->rare().attribs_follow) sequence_refs(ref, s);
      break;
    case 10: {
      p.rc(uint8_t(b->flags));
      // The height of a 2D vertex comes from its polyline, not from its own point; before R2000 it
      // is written as 0.
      double pt[3] = {b->p[0][0], b->p[0][1], r2000 ? s->pline_elevation : 0.0};
      p.bd(pt[0]);
      p.bd(pt[1]);
      p.bd(pt[2]);
      // A vertex without its own width takes the polyline's.
      double sw = b->rare().has_start_width ? b->rare().start_width : s->pline_start_width;
      double ew = b->rare().has_end_width ? b->rare().end_width : s->pline_end_width;
      // Equal widths are written once, as a negative number: 0.5 and 0.5 give -0.5 alone, while
      // 0.5 and 0.2 give both. Zero has no usable negative, so 0 and 0 are written as two values.
      if (sw != ew || sw == 0) {
        p.bd(sw);
        p.bd(ew);
      } else {
        p.bd(-sw);
      }
      p.bd(b->rare().bulge);
      p.bd(b->ext().tangent);
      break;
    }
    case 11: case 12: case 13:
      p.rc(uint8_t(b->flags));
      p.p3(b->p[0]);
      break;
    case 14:
      // A face has four places; those beyond its count are filled with 0.
      for (int i = 0; i < 4; ++i) p.bs(i < b->ext().face_count ? b->ext().face[i] : 0);
      break;
    case 15:
      p.bs(b->flags);
      p.bs(b->ext().curve_type);
      p.bd(b->rare().start_width);
      p.bd(b->rare().end_width);
      put_th(p, r2000, h->thickness);
      p.bd(b->elevation);
      put_ex(p, r2000, h->extrusion);
      sequence_refs(ref, s);
      break;
    case 16:
      p.rc(b->ext().curve_type == 5 ? 1 : b->ext().curve_type == 6 ? 2 : 0);
      // Clears bits 4 and 8, which the curve byte and the object type already express. Flags of 13
      // (8 + 4 + 1) become 1.
      p.rc(uint8_t(b->flags & 0xF3));
      sequence_refs(ref, s);
      break;
    case 29:
      p.bs(b->ext().mesh_m);
      p.bs(b->ext().mesh_n);
      sequence_refs(ref, s);
      break;
    case 30:
      p.bs(b->flags);
      p.bs(b->ext().curve_type);
      p.bs(b->ext().mesh_m);
      p.bs(b->ext().mesh_n);
      p.bs(b->ext().smooth_m);
      p.bs(b->ext().smooth_n);
      sequence_refs(ref, s);
      break;
    case 17: case 18:
      p.p3(b->p[0]);
      p.bd(b->radius);
      put_th(p, r2000, h->thickness);
      put_ex(p, r2000, h->extrusion);
      if (kind == 17) {
        p.bd(b->start_angle);
        p.bd(b->end_angle);
      }
      break;
    case 19:
      if (r2000) {
        p.bad |= bits_put_line_points(b->p[0], b->p[1]) < 0;
        p.bt(h->thickness);
        p.be(h->extrusion);
      } else {
        p.p3(b->p[0]);
        p.p3(b->p[1]);
        p.bd(h->thickness);
        p.p3(h->extrusion);
      }
      break;
    case 20: case 21: case 22: case 23: case 24: case 25: case 26:
      put_dimension_common(p, r2000, h, b);
      put_dimension_points(p, kind, b);
      ref(b->dimstyle, 5);
      ref(b->block, 5);
      break;
    case 27:
      p.p3(b->p[0]);
      put_th(p, r2000, h->thickness);
      put_ex(p, r2000, h->extrusion);
      p.bd(b->rotation);
      break;
    case 28:
      if (r2000) {
        // A set bit says that no edge flags follow, so it must be the exact reverse of the test at
        // the end of this branch.
        p.b(b->ext().invisible_edges == 0);
        p.bad |= bits_put_2rd_opt_z(b->p[0]) < 0;
        // Each corner is coded against the one before it, so the order of the corners cannot be
        // changed.
        p.dd3(b->p[1], b->p[0]);
        p.dd3(b->p[2], b->p[1]);
        p.dd3(b->p[3], b->p[2]);
        if (b->ext().invisible_edges) p.bs(b->ext().invisible_edges);
      } else {
        for (int i = 0; i < 4; ++i) p.p3(b->p[i]);
        p.bs(b->ext().invisible_edges);
      }
      break;
    case 31: case 32:
      put_th(p, r2000, h->thickness);
      // One height serves the four 2D corners, and it is taken from the last one.
      p.bd(b->p[3][2]);
      for (int i = 0; i < 4; ++i) p.p2(b->p[i]);
      put_ex(p, r2000, h->extrusion);
      break;
    case 33:
      p.p3(b->p[0]);
      p.bd(b->height);
      p.bd(b->rotation);
      p.bd(b->width_factor);
      p.bd(b->oblique);
      p.bd(h->thickness);
      p.bs(b->rare().shape_number);
      p.p3(h->extrusion);
      ref(b->style, 5);
      break;
    case 34: {
      put_viewport(p, r2000, b);
      if (r2000) {
        for (tk_handle f : b->ext().vp.frozen) ref(f, 5);
        ref(b->ext().vp.clip, 5);
      }
      tk_handle header = 0;
      // In this mode the viewport needs its header record, found through two parallel lists: the
      // place of its handle in vp_keys is the place of the header in vp_headers. A viewport
      // missing there is an error; in other modes the reference is null.
      if (l->mode == 1) {
        size_t i = 0;
        while (i < s->vp_keys.size() && s->vp_keys[i] != h->handle) ++i;
        if (i == s->vp_keys.size()) return tk_fail(149);
        header = s->vp_headers[i];
      }
      ref(header, 5);
      if (r2000) {
        ref(b->ext().vp.ucs, 5);
        ref(b->ext().vp.base_ucs, 5);
      }
      break;
    }
    case 35:
      p.p3(b->p[0]);
      p.p3(b->p[1]);
      p.p3(h->extrusion);
      p.bd(b->rare().ratio);
      p.bd(b->rare().start_param);
      p.bd(b->rare().end_param);
      break;
    case 36:
      TK_TRY(put_spline(p, b));
      break;
    case 37: case 38: case 39:
      put_acis(p, b);
      break;
    case 40: case 41:
      p.p3(b->p[0]);
      p.p3(b->p[1]);
      break;
    case 44:
      put_mtext(p, r2000, h, b);
      ref(b->style, 5);
      break;
    case 45:
      TK_TRY(put_leader(p, d, v, h, b));
      ref(b->ext().annotation, 5);
      ref(b->dimstyle, 5);
      break;
    case 46: {
      dimstyle_record* ds = find_dimstyle_by_handle(d, b->dimstyle);
      // The style must exist in any release, though only R13 and R14 store its gap.
      if (!ds) return tk_fail(174);
      if (v <= 6) {
        p.bs(0);
        p.bd(b->height);
        p.bd(ds->dimgap);
      }
      p.p3(b->p[0]);
      p.p3(b->p[1]);
      p.p3(h->extrusion);
      p.t(b->text.c_str());
      ref(b->dimstyle, 5);
      break;
    }
    case 47:
      TK_TRY(put_mline(p, d, h, b));
      ref(b->ext().mlstyle, 5);
      break;
    default:
      if (is_class(d, h->type, KC_OLE2FRAME)) {
        p.bs(b->flags);
        if (r2000) p.bs(b->ext().ole_type);
        const auto& od = b->data.bytes;
        p.bl(int32_t(od.size()));
        for (size_t at = 0; at < od.size(); at += 4096)
          p.bytes(od.data() + at, od.size() - at < 4096 ? od.size() - at : 4096);
        if (r2000) p.rc(0);
      } else if (is_class(d, h->type, KC_LWPOLYLINE)) {
        TK_TRY(put_lwpolyline(p, r2000, h, b));
      } else if (is_class(d, h->type, KC_HATCH)) {
        std::vector<tk_handle> sources;
        TK_TRY(put_hatch(p, h, b, &sources));
        // Queued after put_hatch has gone through all paths, so the handles keep the order of the
        // path counts.
        for (tk_handle x : sources) ref(x, 4);
      } else if (is_class(d, h->type, KC_IMAGE)) {
        TK_TRY(put_image(p, b, 0));
        ref(b->ext().image_def, 5);
        ref(b->ext().image_reactor, 3);
      } else if (is_class(d, h->type, KC_WIPEOUT)) {
        TK_TRY(put_image(p, b, 1));
        // A wipeout has no image definition or reactor, but its layout is that of an image, so
        // null references fill both places.
        ref(0, 5);
        ref(0, 3);
      } else if (is_class(d, h->type, KC_RTEXT)) {
        p.p3(b->p[0]);
        p.p3(h->extrusion);
        p.bd(b->rotation);
        p.bd(b->height);
        p.bs(b->flags);
        p.t(b->text.c_str());
        ref(b->style, 4);
      } else if (is_class(d, h->type, KC_ARCALIGNEDTEXT)) {
        put_arc_text(p, d, h, b);
        ref(b->ext().arc_text.arc, 4);
      } else {
        // Proxies and class entities the toolkit does not model, with the data bits they
        // were read with (entities without them are left out before they come here).
        if (type == 498) {
          if (v <= 6) {
            p.bl(498);
            p.bl(b->ext().class_id);
          } else {
            p.bl(b->ext().class_id);
            p.bl(b->ext().proxy_version ? b->ext().proxy_version : 0x00060017);
            p.b(1);
          }
        }
        const auto& bits = b->data.bytes;
        size_t n = stored_data_bits(h, b);
        p.bytes(bits.data(), n / 8);
        // The last incomplete byte goes out bit by bit from its high end. With 21 bits, 2 whole
        // bytes are followed by the top 5 bits of the third.
        if (n % 8) p.raw_bits(bits.data() + n / 8, int64_t(n % 8));
        // Reference kinds 1 soft pointer, 2 hard pointer, 3 soft owner, 4 hard owner.
        static const int codes[5] = {4, 4, 5, 2, 3};
        for (size_t i = 0; i < b->ext().refs.size(); ++i)
          ref(b->ext().refs[i], codes[i < b->ext().ref_kinds.size() && b->ext().ref_kinds[i] <= 4 ? b->ext().ref_kinds[i] : 0]);
      }
      break;
  }
  // The puts above do not stop at a failure but remember it, so this is where a failed put of the
  // data ends the entity, before its handles are begun.
  TK_TRY(p.ok());
  // From here on the object's handle part is written. The common handles come first, as readers
  // expect the references of the type behind them.
  bits_mark_handles(t);
  TK_TRY(dwg_put_entity_handles(t, h, l, s->owners));
  for (size_t i = 0; i < own_handles.size(); ++i) p.h(own_handles[i], own_codes[i]);
  // A second test is needed because the queued handles were put out after the first.
  TK_TRY(p.ok());
  return dwg_end_object(t, h->handle, out);
}
