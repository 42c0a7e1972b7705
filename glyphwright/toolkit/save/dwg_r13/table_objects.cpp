// Table control objects and table record objects of R13-R2000 DWG files.
#include "glyphwright/toolkit/save/dwg_r13/table_objects.h"

#include <cstdlib>
#include <string>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/entity_writers.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"

namespace {

struct control_entry {
  tk_handle handle;  // null for an erased record
  uint8_t code;      // 0x20 soft owner, 0x30 hard owner
};

template <class R>
void list_entries(const std::vector<R>& list, int last_two_hard, std::vector<control_entry>* out)
{
  for (size_t i = 0; i < list.size(); ++i) {
    const record_base& b = list[i].base;
    int hard = last_two_hard && i + 2 >= list.size();
    out->push_back({b.deleted ? 0 : b.handle, uint8_t(hard ? 0x30 : 0x20)});
  }
}

int write_table_control(save_target* t, int16_t type, tk_handle own, int32_t count,
                  const std::vector<control_entry>& entries, dwg_map_pair* out)
{
  TK_TRY(dwg_begin_object(nullptr, t, type, own, nullptr, nullptr, 0));
  int failed = bits_put_bs(0) < 0;
  failed |= bits_put_bl(count) < 0;
  if (type == 68 && t->file_version == 7) failed |= bits_put_rc(0) < 0;
  bits_mark_handles(t);
  failed |= bits_put_handle(0, 0x40) < 0;
  failed |= bits_put_handle(0, 0x30) < 0;
  if (type == 64) failed |= bits_put_handle(0, 0x20) < 0;
  for (const control_entry& e : entries) failed |= bits_put_handle(e.handle, e.code) < 0;
  if (failed) return tk_fail(TKE_VM_FLUSH);
  return dwg_end_object(t, own, out);
}

// Object start and common part of a record of the given type.
int begin_record(tk_drawing* d, save_target* t, int16_t type, const record_base& b, int32_t index)
{
  TK_TRY(dwg_begin_object(d, t, type, b.handle, &b.xdata, nullptr, 0));
  return dwg_put_record_common(d, t, &b, b.name, index);
}

}  // namespace

int16_t dwg_control_type(int table)
{
  static const int16_t types[TBL_COUNT] = {48, 50, 52, 56, 60, 62, 64, 66, 68};
  return table >= 0 && table < TBL_COUNT ? types[table] : 0;
}

int dwg_write_table_control(tk_drawing* d, save_target* t, int table, dwg_map_pair* out)
{
  std::vector<control_entry> e;
  switch (table) {
    case TBL_BLOCK: {
      std::vector<block_record> kept;   // handles only matter here; copy the bases
      for (const block_record& b : d->blocks)
        if (dwg_block_written(d, &b, t->file_version)) {
          kept.emplace_back();
          kept.back().base.handle = b.base.handle;
          kept.back().base.deleted = b.base.deleted;
        }
      list_entries(kept, 1, &e);
      break;
    }
    case TBL_LAYER: list_entries(d->layers, 0, &e); break;
    case TBL_STYLE: list_entries(d->styles, 0, &e); break;
    case TBL_LTYPE: list_entries(d->ltypes, 1, &e); break;
    case TBL_VIEW: list_entries(d->views, 0, &e); break;
    case TBL_UCS: list_entries(d->ucss, 0, &e); break;
    case TBL_VPORT: list_entries(d->vports, 0, &e); break;
    case TBL_APPID: list_entries(d->appids, 0, &e); break;
    case TBL_DIMSTYLE: list_entries(d->dimstyles, 0, &e); break;
    default: return tk_fail(TKE_OUT_OF_RANGE);
  }
  int32_t count = int32_t(e.size());
  if (table == TBL_BLOCK || table == TBL_LTYPE) count = count >= 2 ? count - 2 : 0;
  if (table == TBL_VPORT) count += 1;
  return write_table_control(t, dwg_control_type(table), d->table_handles[table], count, e, out);
}

int dwg_write_vp_header_control(save_target* t, tk_handle own, const std::vector<tk_handle>& entries,
                                dwg_map_pair* out)
{
  // The first entry is the header that belongs to no viewport; without viewport headers the
  // control lists nothing, as in the files of other writers.
  std::vector<control_entry> e;
  if (entries.size() > 1)
    for (tk_handle h : entries) e.push_back({h, 0x20});
  return write_table_control(t, 70, own, int32_t(e.size()), e, out);
}

namespace {

int put_record_common(const tk_drawing* d, save_target* t, const record_base* r, const char* name, int32_t index,
                      int32_t limit)
{
  int failed = bits_put_bl(int32_t(r->reactors.size())) < 0;
  failed |= bits_put_name(d, name, index, limit, t->file_version) < 0;
  failed |= bits_put_bit((r->flags & 64) ? 1 : 0) < 0;
  failed |= bits_put_bs(int16_t(r->dependency < 0 ? r->dependency + 1 : 1)) < 0;
  failed |= bits_put_bit((r->flags & 16) ? 1 : 0) < 0;
  return failed ? tk_fail(TKE_VM_FLUSH) : 1;
}

}  // namespace

int dwg_put_record_common(const tk_drawing* d, save_target* t, const record_base* r, const char* name,
                          int32_t index)
{
  return put_record_common(d, t, r, name, index, g_tk.name_length);
}

int dwg_put_record_handles(save_target* t, const record_base* r, tk_handle control, tk_handle xref_block,
                           std::vector<dwg_xdict_owner>* owners)
{
  int failed = bits_put_rel_handle(control, r->handle, 0x40) < 0;
  for (tk_handle h : r->reactors) failed |= bits_put_handle(h, 0x40) < 0;
  if (t->file_version == 5) {
    failed |= bits_put_handle(0, 0x30) < 0;
  } else {
    failed |= bits_put_handle(r->xdict, 0x30) < 0;
    if (r->xdict && owners) owners->push_back({r->handle, r->xdict});
  }
  failed |= bits_put_handle(xref_block, 0x50) < 0;
  return failed ? tk_fail(TKE_VM_FLUSH) : 1;
}

int dwg_write_appid(tk_drawing* d, save_target* t, const appid_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  TK_TRY(dwg_begin_object(d, t, 67, b.handle, &b.xdata, nullptr, 0));
  // The xref-dependent bit of an application is always written clear.
  record_base plain = record_base();
  plain.reactors = b.reactors;
  plain.flags = uint8_t(b.flags & ~16);
  plain.dependency = b.dependency;
  TK_TRY(dwg_put_record_common(d, t, &plain, b.name, index));
  if (bits_put_rc(0) < 0) return tk_fail(TKE_VM_FLUSH);
  bits_mark_handles(t);
  TK_TRY(dwg_put_record_handles(t, &b, d->table_handles[TBL_APPID], 0, owners));
  return dwg_end_object(t, b.handle, out);
}

int dwg_write_layer(tk_drawing* d, save_target* t, const layer_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  TK_TRY(begin_record(d, t, 51, b, index));
  int off = r->colour < 0;
  int failed = 0;
  if (t->file_version == 7) {
    int plot = r->plot && tk_stricmp(b.name, "DefPoints") != 0;
    int flags = (b.flags & 1) + (off ? 2 : 0) + ((b.flags & 2) ? 4 : 0) + ((b.flags & 4) ? 8 : 0) +
                (plot ? 16 : 0) + lineweight_index(r->lineweight) * 32;
    failed |= bits_put_bs(int16_t(flags)) < 0;
  } else {
    failed |= bits_put_bit(b.flags & 1) < 0;
    failed |= bits_put_bit(off) < 0;
    failed |= bits_put_bit((b.flags & 2) ? 1 : 0) < 0;
    failed |= bits_put_bit((b.flags & 4) ? 1 : 0) < 0;
  }
  failed |= bits_put_bs(int16_t(std::abs(int(r->colour)))) < 0;
  if (failed) return tk_fail(TKE_VM_FLUSH);
  bits_mark_handles(t);
  TK_TRY(dwg_put_record_handles(t, &b, d->table_handles[TBL_LAYER], 0, owners));
  if (t->file_version == 7) failed |= bits_put_handle(r->plot_style, 0x50) < 0;
  failed |= bits_put_handle(r->linetype ? r->linetype : d->continuous, 0x50) < 0;
  if (failed) return tk_fail(TKE_VM_FLUSH);
  return dwg_end_object(t, b.handle, out);
}

int dwg_write_style(tk_drawing* d, save_target* t, const style_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  TK_TRY(begin_record(d, t, 53, b, index));
  int failed = bits_put_bit(b.flags & 1) < 0;
  failed |= bits_put_bit((b.flags & 4) ? 1 : 0) < 0;
  failed |= bits_put_bd(r->height) < 0;
  failed |= bits_put_bd(r->width_factor) < 0;
  failed |= bits_put_bd(r->oblique) < 0;
  failed |= bits_put_rc(uint8_t(r->gen_flags)) < 0;
  failed |= bits_put_bd(r->last_height) < 0;
  failed |= bits_put_text(r->font) < 0;
  failed |= bits_put_text(r->bigfont) < 0;
  if (failed) return tk_fail(TKE_VM_FLUSH);
  bits_mark_handles(t);
  TK_TRY(dwg_put_record_handles(t, &b, d->table_handles[TBL_STYLE], 0, owners));
  return dwg_end_object(t, b.handle, out);
}

namespace {

// The view fields that VIEW and VPORT records share, up to the view-mode bits.
struct view_bits {
  int failed = 0;
  void operator()(int rc) { failed |= rc < 0; }
};

void put_view_common(view_bits& st, const double target[3], const double direction[3], double twist, double lens,
                     double front, double back, int16_t view_mode)
{
  st(bits_put_3bd(target));
  st(bits_put_3bd(direction));
  st(bits_put_bd(twist));
  st(bits_put_bd(lens));
  st(bits_put_bd(front));
  st(bits_put_bd(back));
  st(bits_put_bit(view_mode & 1));
  st(bits_put_bit((view_mode & 2) ? 1 : 0));
  st(bits_put_bit((view_mode & 4) ? 1 : 0));
  st(bits_put_bit((view_mode & 16) ? 0 : 1));
}

void put_ucs_axes(view_bits& st, const double origin[3], const double xaxis[3], const double yaxis[3])
{
  st(bits_put_3bd(origin));
  st(bits_put_3bd(xaxis));
  st(bits_put_3bd(yaxis));
}

// After the record's own fields: the handle-stream mark and the common record handles.
int record_handles(save_target* t, const view_bits& st, const record_base& b, tk_handle control,
                   std::vector<dwg_xdict_owner>* owners)
{
  if (st.failed) return tk_fail(TKE_VM_FLUSH);
  bits_mark_handles(t);
  return dwg_put_record_handles(t, &b, control, 0, owners);
}

// After the record's own handles: the object end.
int record_end(save_target* t, const view_bits& st, const record_base& b, dwg_map_pair* out)
{
  if (st.failed) return tk_fail(TKE_VM_FLUSH);
  return dwg_end_object(t, b.handle, out);
}

}  // namespace

int dwg_write_ltype(tk_drawing* d, save_target* t, const ltype_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  int n = r->dash_count < 0 ? 0 : r->dash_count > 12 ? 12 : r->dash_count;
  TK_TRY(begin_record(d, t, 57, b, index));
  view_bits st;
  st(bits_put_text(r->description));
  st(bits_put_bd(r->pattern_length));
  st(bits_put_rc(uint8_t(r->alignment)));
  st(bits_put_rc(uint8_t(n)));
  for (int i = 0; i < n; ++i) {
    st(bits_put_bd(r->dashes[i]));
    st(bits_put_bs((r->element_type[i] & 2) ? r->text_offset[i] : r->shape_number[i]));
    st(bits_put_rd(r->elem_offset[i][0]));
    st(bits_put_rd(r->elem_offset[i][1]));
    st(bits_put_bd(r->elem_scale[i]));
    st(bits_put_bd(r->elem_rotation[i]));
    st(bits_put_bs(r->element_type[i]));
  }
  st(bits_put_bytes(reinterpret_cast<const uint8_t*>(r->text_area), 256));
  TK_TRY(record_handles(t, st, b, d->table_handles[TBL_LTYPE], owners));
  for (int i = 0; i < n; ++i) st(bits_put_handle(r->style[i], 0x50));
  return record_end(t, st, b, out);
}

int dwg_write_view(tk_drawing* d, save_target* t, const view_record* r, int32_t index,
                   std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  int v7 = t->file_version == 7;
  TK_TRY(begin_record(d, t, 61, b, index));
  view_bits st;
  st(bits_put_bd(r->height));
  st(bits_put_bd(r->width));
  st(bits_put_2rd(r->centre));
  put_view_common(st, r->target, r->direction, r->twist, r->lens, r->front, r->back, r->view_mode);
  int has_ucs = r->ucs_associated != 0;
  if (v7) {
    st(bits_put_rc(uint8_t(r->render_mode)));
    st(bits_put_bit(b.flags & 1));
    st(bits_put_bit(has_ucs));
    if (has_ucs) {
      put_ucs_axes(st, r->ucs_origin, r->ucs_xaxis, r->ucs_yaxis);
      st(bits_put_bd(r->elevation));
      st(bits_put_bs(r->ortho_type));
    }
  } else {
    st(bits_put_bit(b.flags & 1));
  }
  TK_TRY(record_handles(t, st, b, d->table_handles[TBL_VIEW], owners));
  if (v7 && has_ucs) {
    st(bits_put_handle(r->ucs, 0x50));
    st(bits_put_handle(r->base_ucs, 0x50));
  }
  return record_end(t, st, b, out);
}

int dwg_write_ucs(tk_drawing* d, save_target* t, const ucs_record* r, int32_t index,
                  std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  int v7 = t->file_version == 7;
  TK_TRY(begin_record(d, t, 63, b, index));
  view_bits st;
  put_ucs_axes(st, r->origin, r->xaxis, r->yaxis);
  if (v7) {
    st(bits_put_bd(r->elevation));
    st(bits_put_bs(r->ortho_view));
    st(bits_put_bs(r->ortho_type));
  }
  TK_TRY(record_handles(t, st, b, d->table_handles[TBL_UCS], owners));
  if (v7) {
    st(bits_put_handle(r->base_ucs, 0x50));
    st(bits_put_handle(0, 0x50));   // the toolkit keeps no second UCS reference
  }
  return record_end(t, st, b, out);
}

int dwg_write_vport(tk_drawing* d, save_target* t, const vport_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  int v7 = t->file_version == 7;
  TK_TRY(begin_record(d, t, 65, b, index));
  view_bits st;
  st(bits_put_bd(r->height));
  st(bits_put_bd(r->aspect * r->height));
  st(bits_put_2rd(r->centre));
  put_view_common(st, r->target, r->direction, r->twist, r->lens, r->front, r->back, r->view_mode);
  if (v7) st(bits_put_rc(uint8_t(r->render_mode)));
  st(bits_put_2rd(r->lower_left));
  st(bits_put_2rd(r->upper_right));
  st(bits_put_bit((r->view_mode & 8) ? 1 : 0));
  st(bits_put_bs(r->circle_zoom));
  st(bits_put_bit(r->fast_zoom ? 1 : 0));
  st(bits_put_bit(r->ucs_icon & 1));
  st(bits_put_bit((r->ucs_icon & 2) ? 1 : 0));
  st(bits_put_bit(r->grid_on ? 1 : 0));
  st(bits_put_2rd(r->grid_spacing));
  st(bits_put_bit(r->snap_on ? 1 : 0));
  st(bits_put_bit(r->snap_style ? 1 : 0));
  st(bits_put_bs(r->snap_isopair));
  st(bits_put_bd(r->snap_rotation));
  st(bits_put_2rd(r->snap_base));
  st(bits_put_2rd(r->snap_spacing));
  if (v7) {
    st(bits_put_bit(0));
    st(bits_put_bit(r->ucs_per_viewport ? 1 : 0));
    put_ucs_axes(st, r->ucs_origin, r->ucs_xaxis, r->ucs_yaxis);
    st(bits_put_bd(r->elevation));
    st(bits_put_bs(r->ortho_type));
  }
  TK_TRY(record_handles(t, st, b, d->table_handles[TBL_VPORT], owners));
  if (v7) {
    st(bits_put_handle(r->base_ucs, 0x50));
    st(bits_put_handle(r->ucs, 0x50));
  }
  return record_end(t, st, b, out);
}

namespace {

// Name of a block that a dimension style refers to, shortened like other names (R13, R14).
void put_block_name(tk_drawing* d, save_target* t, view_bits& st, tk_handle h)
{
  block_record* b = h ? find_block_by_handle(d, h) : nullptr;
  int32_t index = b ? record_index(d, TBL_BLOCK, h) : 0;
  st(bits_put_name(d, b ? b->base.name : "", index, g_tk.name_length, t->file_version));
}

}  // namespace

int dwg_write_dimstyle(tk_drawing* d, save_target* t, const dimstyle_record* r, int32_t index,
                       std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  const dimstyle_record& s = *r;
  int v7 = t->file_version == 7;
  TK_TRY(begin_record(d, t, 69, b, index));
  view_bits st;
  if (v7) {
    st(bits_put_text(s.dimpost));
    st(bits_put_text(s.dimapost));
    for (double x : {s.dimscale, s.dimasz, s.dimexo, s.dimdli, s.dimexe, s.dimrnd, s.dimdle, s.dimtp, s.dimtm})
      st(bits_put_bd(x));
    for (int x : {s.dimtol, s.dimlim, s.dimtih, s.dimtoh, s.dimse1, s.dimse2}) st(bits_put_bit(x ? 1 : 0));
    for (int16_t x : {s.dimtad, s.dimzin, s.dimazin}) st(bits_put_bs(x));
    for (double x : {s.dimtxt, s.dimcen, s.dimtsz, s.dimaltf, s.dimlfac, s.dimtvp, s.dimtfac, s.dimgap, s.dimaltrnd})
      st(bits_put_bd(x));
    st(bits_put_bit(s.dimalt ? 1 : 0));
    st(bits_put_bs(s.dimaltd));
    for (int x : {s.dimtofl, s.dimsah, s.dimtix, s.dimsoxd}) st(bits_put_bit(x ? 1 : 0));
    for (int16_t x : {s.dimclrd, s.dimclre, s.dimclrt, s.dimadec, s.dimdec, s.dimtdec, s.dimaltu, s.dimalttd,
                      s.dimaunit, s.dimfrac, s.dimlunit, s.dimdsep, s.dimtmove, s.dimjust})
      st(bits_put_bs(x));
    st(bits_put_bit(s.dimsd1 ? 1 : 0));
    st(bits_put_bit(s.dimsd2 ? 1 : 0));
    for (int16_t x : {s.dimtolj, s.dimtzin, s.dimaltz, s.dimalttz}) st(bits_put_bs(x));
    st(bits_put_bit(s.dimupt ? 1 : 0));
    for (int16_t x : {s.dimatfit, s.dimlwd, s.dimlwe}) st(bits_put_bs(x));
  } else {
    for (int x : {s.dimtol, s.dimlim, s.dimtih, s.dimtoh, s.dimse1, s.dimse2, s.dimalt, s.dimtofl})
      st(bits_put_bit(x ? 1 : 0));
    for (int x : {s.dimsah, s.dimtix, s.dimsoxd}) st(bits_put_bit(x ? 1 : 0));
    st(bits_put_rc(uint8_t(s.dimaltd)));
    st(bits_put_rc(uint8_t(s.dimzin)));
    st(bits_put_bit(s.dimsd1 ? 1 : 0));
    st(bits_put_bit(s.dimsd2 ? 1 : 0));
    st(bits_put_rc(uint8_t(s.dimtolj)));
    st(bits_put_rc(uint8_t(s.dimjust)));
    st(bits_put_rc(uint8_t((s.dimatfit & 0xFF) + (s.dimtmove & 0xFF))));
    st(bits_put_bit(s.dimupt ? 1 : 0));
    for (int16_t x : {s.dimtzin, s.dimaltz, s.dimalttz, s.dimtad}) st(bits_put_rc(uint8_t(x)));
    for (int16_t x : {s.dimlunit, s.dimaunit, s.dimdec, s.dimtdec, s.dimaltu, s.dimalttd}) st(bits_put_bs(x));
    for (double x : {s.dimscale, s.dimasz, s.dimexo, s.dimdli, s.dimexe, s.dimrnd, s.dimdle, s.dimtp, s.dimtm,
                     s.dimtxt, s.dimcen, s.dimtsz, s.dimaltf, s.dimlfac, s.dimtvp, s.dimtfac, s.dimgap})
      st(bits_put_bd(x));
    st(bits_put_text(s.dimpost));
    st(bits_put_text(s.dimapost));
    for (tk_handle h : {s.dimblk, s.dimblk1, s.dimblk2}) put_block_name(d, t, st, h);
    for (int16_t x : {s.dimclrd, s.dimclre, s.dimclrt}) st(bits_put_bs(x));
  }
  st(bits_put_bit(0));
  TK_TRY(record_handles(t, st, b, d->table_handles[TBL_DIMSTYLE], owners));
  st(bits_put_handle(s.dimtxsty, 0x50));
  if (v7)
    for (tk_handle h : {s.dimldrblk, s.dimblk, s.dimblk1, s.dimblk2}) st(bits_put_handle(h, 0x50));
  return record_end(t, st, b, out);
}

int dwg_write_vp_header(save_target* t, tk_handle own, tk_handle control, uint8_t flags, int current,
                        tk_handle viewport, tk_handle next_header, dwg_map_pair* out)
{
  TK_TRY(dwg_begin_object(nullptr, t, 71, own, nullptr, nullptr, 0));
  record_base b = record_base();
  b.handle = own;
  view_bits st;
  st(bits_put_bl(0));
  st(bits_put_text(current ? "1" : ""));
  st(bits_put_bit(0));
  st(bits_put_bs(0));
  st(bits_put_bit((flags & 16) ? 1 : 0));
  st(bits_put_bit(flags & 1));
  // No reactors, no extension dictionary and no xref block.
  TK_TRY(record_handles(t, st, b, control, nullptr));
  st(bits_put_handle(viewport, 0x40));
  st(bits_put_handle(next_header, 0x50));
  return record_end(t, st, b, out);
}

int dwg_block_written(const tk_drawing* d, const block_record* b, int16_t file_version)
{
  // R13 and R14 have one paper space: further paper-space layouts are not written.
  return !(file_version <= 6 && b->base.handle != d->paper_space && tk_strnicmp(b->base.name, "*PAPER_SPACE", 12) == 0);
}

std::string dwg_block_record_name(const char* name)
{
  if (name[0] == '*' && tk_stricmp(name, "*MODEL_SPACE") != 0 && tk_strnicmp(name, "*PAPER_SPACE", 12) != 0)
    return std::string(name, name[1] ? 2 : 1);
  return name;
}

namespace {

int skipped_in_links(int16_t type) { return type == ET_ATTRIB || type == ET_SEQEND || type == ET_VERTEX; }

}  // namespace

int dwg_write_block_header(tk_drawing* d, save_target* t, const block_record* r, int32_t index,
                           tk_handle block_entity, tk_handle endblk_entity, const double base[3],
                           const char* xref_path, std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  int v7 = t->file_version == 7;
  int xref = (b.flags & 4) != 0, overlaid = (b.flags & 8) != 0 || r->overlay;
  std::string name = dwg_block_record_name(b.name);
  int32_t limit = g_tk.name_length;
  if (!v7 && (xref || overlaid)) limit = xref_name_length(d, b.name);
  TK_TRY(dwg_begin_object(d, t, 49, b.handle, &b.xdata, nullptr, 0));
  TK_TRY(put_record_common(d, t, &b, name.c_str(), index, limit));
  view_bits st;
  st(bits_put_bit(b.flags & 1));
  st(bits_put_bit((b.flags & 2) ? 1 : 0));
  st(bits_put_bit(xref));
  st(bits_put_bit(overlaid));
  if (v7) st(bits_put_bit((b.flags & 32) ? 1 : 0));
  st(bits_put_3bd(base));
  st(bits_put_text(xref_path ? xref_path : ""));
  if (v7) {
    for (size_t i = 0; i < r->block_refs.size(); ++i) st(bits_put_rc(1));
    st(bits_put_rc(0));
    st(bits_put_text(r->description.c_str()));
    const auto& pv = r->preview.bytes;
    st(bits_put_bl(int32_t(pv.size())));
    for (size_t at = 0; at < pv.size(); at += 512)
      st(bits_put_bytes(pv.data() + at, pv.size() - at < 512 ? pv.size() - at : 512));
  }
  TK_TRY(record_handles(t, st, b, d->table_handles[TBL_BLOCK], owners));
  // The list of a space block holds its entities only; other lists run BLOCK ... ENDBLK.
  const std::vector<entity_record>& list = r->entities;
  int space = block_entity != 0;
  size_t first = space ? 0 : 1;
  size_t end = list.size();
  if (!space && end > first && list[end - 1].hdr.type == ET_ENDBLK) --end;
  tk_handle own_block = space ? block_entity : !list.empty() ? list[0].hdr.handle : r->block_entity;
  tk_handle own_end = space ? endblk_entity : r->endblk_entity;
  if (!space && !own_end && !list.empty() && list.back().hdr.type == ET_ENDBLK) own_end = list.back().hdr.handle;
  st(bits_put_handle(own_block, 0x30));
  if (!xref && !overlaid) {
    tk_handle first_h = 0, last_h = 0;
    for (size_t i = first; i < end; ++i) {
      if (skipped_in_links(list[i].hdr.type) || !dwg_entity_written(d, &list[i].hdr, &list[i].body, t->file_version)) continue;
      if (!first_h) first_h = list[i].hdr.handle;
      last_h = list[i].hdr.handle;
    }
    st(bits_put_handle(first_h, 0x40));
    st(bits_put_handle(last_h, 0x40));
  }
  st(bits_put_handle(own_end, 0x30));
  if (v7) {
    for (tk_handle h : r->block_refs) st(bits_put_handle(h, 0x40));
    st(bits_put_handle(r->layout, 0x50));
  }
  return record_end(t, st, b, out);
}
