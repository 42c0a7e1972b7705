// Table control objects and table record objects of R13-R2000 DWG files.
#include "glyphwright/toolkit/writers/dwg_r13/table_objects.h"

#include <cstdlib>
#include "glyphwright/toolkit/save_target.h"
#include "glyphwright/toolkit/writers/dwg/bit_writer.h"
#include "glyphwright/toolkit/writers/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/writers/dwg_r13/object_frame.h"

namespace {

// Leaves the enclosing function with 0 when a step fails. It sets no error of its own, so it suits
// calls that report their own failure, while raw bit puts are gathered in `failed` and turned into
// an error afterwards.
#define W(x) \
  do {       \
    if (!(x)) return 0; \
  } while (0)

struct control_entry {
  tk_handle handle;  // null for an erased record
  // The code is already in the high half of the byte, unlike the small codes that the header
  // section shifts itself.
  uint8_t code;      // 0x20 soft owner, 0x30 hard owner
};

// An erased record keeps its slot with a null handle, so the number of entries still equals the
// length of the list. With `last_two_hard` set, the last two positions count as hard owned
// whatever they hold, so the order of the list matters.
template <class R>
void list_entries(const std::vector<R>& list, int last_two_hard, std::vector<control_entry>* out)
{
  for (size_t i = 0; i < list.size(); ++i) {
    const record_base& b = list[i].base;
    // Written as an addition because size() - 2 would wrap for a list of fewer than two. In a list
    // of five, positions 3 and 4 are hard.
    int hard = last_two_hard && i + 2 >= list.size();
    out->push_back({b.deleted ? 0 : b.handle, uint8_t(hard ? 0x30 : 0x20)});
  }
}

// Shared by the nine tables and the viewport entity headers. Plain data comes first, then
// bits_mark_handles, then the handles; a handle put before the mark would land among the data.
int write_control(save_target* t, int16_t type, tk_handle own, int32_t count,
                  const std::vector<control_entry>& entries, dwg_map_pair* out)
{
  W(dwg_begin_object(nullptr, t, type, own, nullptr, nullptr, 0));
  int failed = bits_put_bs(0) < 0;
  failed |= bits_put_bl(count) < 0;
  // The dimension style control of R2000 alone carries this additional byte.
  if (type == 68 && t->file_version == 7) failed |= bits_put_rc(0) < 0;
  bits_mark_handles(t);
  failed |= bits_put_handle(0, 0x40) < 0;
  failed |= bits_put_handle(0, 0x30) < 0;
  // The viewport control lists one null handle ahead of its entries. dwg_write_table_control adds
  // one to the count for it, so the two must change together.
  if (type == 64) failed |= bits_put_handle(0, 0x20) < 0;
  for (const control_entry& e : entries) failed |= bits_put_handle(e.handle, e.code) < 0;
  if (failed) return tk_fail(TKE_VM_FLUSH);
  return dwg_end_object(t, own, out);
}

// Object start and common part of a record of the given type.
int begin_record(tk_drawing* d, save_target* t, int16_t type, const record_base& b, int32_t index)
{
  W(dwg_begin_object(d, t, type, b.handle, &b.xdata, nullptr, 0));
  return dwg_put_record_common(d, t, &b, b.name, index);
}

}  // namespace

// The array follows the order of the TBL_* constants. The numbers are not evenly spaced, 52 being
// followed by 56, so they can't be computed from the index. The record writers use the next
// number: 51 for layers, 53 for styles, 67 for applications.
int16_t dwg_control_type(int table)
{
  static const int16_t types[TBL_COUNT] = {48, 50, 52, 56, 60, 62, 64, 66, 68};
  return table >= 0 && table < TBL_COUNT ? types[table] : 0;
}

int dwg_write_table_control(tk_drawing* d, save_target* t, int table, dwg_map_pair* out)
{
  std::vector<control_entry> e;
  switch (table) {
    case TBL_BLOCK: list_entries(d->blocks, 1, &e); break;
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
  // The two hard-owned entries at the end are listed but not counted: five blocks give a count of
  // 3 and five handles. A list shorter than two gives 0 instead of a negative count.
  if (table == TBL_BLOCK || table == TBL_LTYPE) count = count >= 2 ? count - 2 : 0;
  if (table == TBL_VPORT) count += 1;
  return write_control(t, dwg_control_type(table), d->table_handles[table], count, e, out);
}

int dwg_write_vp_header_control(save_target* t, tk_handle own, const std::vector<tk_handle>& entries,
                                dwg_map_pair* out)
{
  std::vector<control_entry> e;
  for (tk_handle h : entries) e.push_back({h, 0x20});
  return write_control(t, 70, own, int32_t(e.size()), e, out);
}

// The reactor count written here must match the reactor handles that dwg_put_record_handles writes
// later for the same object. The name comes as a separate argument, so a caller can pass an
// altered copy of the record along with the original name.
int dwg_put_record_common(const tk_drawing* d, save_target* t, const record_base* r, const char* name,
                          int32_t index)
{
  int failed = bits_put_bl(int32_t(r->reactors.size())) < 0;
  failed |= bits_put_name(d, name, index, g_tk.name_length, t->file_version) < 0;
  failed |= bits_put_bit((r->flags & 64) ? 1 : 0) < 0;
  // A negative dependency is stored one higher, -3 becoming -2; zero and positive values are all
  // stored as 1.
  failed |= bits_put_bs(int16_t(r->dependency < 0 ? r->dependency + 1 : 1)) < 0;
  failed |= bits_put_bit((r->flags & 16) ? 1 : 0) < 0;
  return failed ? tk_fail(TKE_VM_FLUSH) : 1;
}

// Call this after the data and bits_mark_handles, and before any handles of the record's own type.
// The control is put relative to the record's handle, the others as they are.
int dwg_put_record_handles(save_target* t, const record_base* r, tk_handle control, tk_handle xref_block,
                           std::vector<dwg_xdict_owner>* owners)
{
  int failed = bits_put_rel_handle(control, r->handle, 0x40) < 0;
  for (tk_handle h : r->reactors) failed |= bits_put_handle(h, 0x40) < 0;
  // R13 gets a null in the dictionary's place, so the later handles keep their positions. Nothing
  // is noted in `owners` then, since the file holds no link to the dictionary.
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
  W(dwg_begin_object(d, t, 67, b.handle, &b.xdata, nullptr, 0));
  // The xref-dependent bit of an application is always written clear.
  record_base plain = record_base();
  // Only the fields that dwg_put_record_common reads are copied. If that function comes to read
  // another one, it must be copied here as well. The handles below are taken from the real record.
  plain.reactors = b.reactors;
  plain.flags = uint8_t(b.flags & ~16);
  plain.dependency = b.dependency;
  W(dwg_put_record_common(d, t, &plain, b.name, index));
  if (bits_put_rc(0) < 0) return tk_fail(TKE_VM_FLUSH);
  bits_mark_handles(t);
  W(dwg_put_record_handles(t, &b, d->table_handles[TBL_APPID], 0, owners));
  return dwg_end_object(t, b.handle, out);
}

int dwg_write_layer(tk_drawing* d, save_target* t, const layer_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  W(begin_record(d, t, 51, b, index));
  // A negative colour marks the layer as off and its magnitude is the colour: -7 is written as off
  // with colour 7.
  int off = r->colour < 0;
  int failed = 0;
  if (t->file_version == 7) {
    // The DefPoints layer is written as not plotting, whatever its plot setting says.
    int plot = r->plot && tk_stricmp(b.name, "DefPoints") != 0;
    // R2000 packs into one value what the older releases write as separate bits. A frozen,
    // switched-off, plotting layer with lineweight index 3 gives 1 + 2 + 16 + 96 = 115. Record
    // flags 2 and 4 move up to 4 and 8 because the off state takes 2.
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
  W(dwg_put_record_handles(t, &b, d->table_handles[TBL_LAYER], 0, owners));
  // The plot style exists in R2000 only and precedes the linetype. Both must follow the common
  // handles.
  if (t->file_version == 7) failed |= bits_put_handle(r->plot_style, 0x50) < 0;
  // A layer without a linetype refers to the drawing's continuous linetype, so a null is written
  // only if that is null too.
  failed |= bits_put_handle(r->linetype ? r->linetype : d->continuous, 0x50) < 0;
  if (failed) return tk_fail(TKE_VM_FLUSH);
  return dwg_end_object(t, b.handle, out);
}

int dwg_write_style(tk_drawing* d, save_target* t, const style_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out)
{
  const record_base& b = r->base;
  W(begin_record(d, t, 53, b, index));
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
  W(dwg_put_record_handles(t, &b, d->table_handles[TBL_STYLE], 0, owners));
  return dwg_end_object(t, b.handle, out);
}
