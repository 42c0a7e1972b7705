// Non-graphical objects of R13-R2000 DWG files: dictionaries, multiline styles, groups,
// the class objects and proxies.
#include "glyphwright/toolkit/save/dwg_r13/object_writers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_bits.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"
#include "glyphwright/toolkit/save/dwg_r13/table_objects.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "glyphwright/toolkit/format/xrecord_data.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

int is_object_class(const tk_drawing* d, const object_record* o, int known)
{
  // A class number of 0 means the drawing has no such class; without the first test an object of
  // kind 0 would match it.
  return d->class_numbers[known] != 0 && o->kind == d->class_numbers[known];
}

// Stored type and release of an object wrapped as a proxy by an earlier save (0: none).
int wrapped_type(const tk_drawing* d, const object_record* o, int16_t file_version)
{
  // The type comes from the ACAD group of the xdata: a marker string followed by two 1071 values,
  // the first the type and the second the stored release. Fewer than two values give 0.
  if (!d->proxy_wrapper_class || o->kind != d->proxy_wrapper_class || o->xdata.bytes.empty()) return 0;
  xdata_read_rewind(&o->xdata, d->xdata_encoding);
  xdata_item it;
  int in_acad = 0, seen = 0, n = 0;
  int32_t values[2] = {0, 0};
  while (xdata_read_item(&it)) {
    if (it.code == 1001) {
      // Each 1001 item starts another application's group, so the flag is decided anew and items
      // of other applications are passed over.
      in_acad = 0;
      if (d->xdata_encoding == XD_DXF) {
        in_acad = tk_stricmp(it.text.c_str(), "ACAD") == 0;
      } else {
        const appid_record* a = nullptr;
        // R13 data names the application by handle, R12 data by its position in the table; the
        // pointer difference is that position.
        for (const appid_record& r : d->appids)
          if ((d->xdata_encoding == XD_R13_DWG && r.base.handle == it.handle) ||
              (d->xdata_encoding == XD_R12_DWG && &r - &d->appids[0] == it.i))
            a = &r;
        in_acad = a && tk_stricmp(a->base.name, "ACAD") == 0;
      }
      continue;
    }
    if (!in_acad) continue;
    if (it.code == 1000 && it.text == "AcadProxyRoundTripData") {
      seen = 1;
      // A repeated marker starts the pair again, so values are not mixed from two of them.
      n = 0;
    } else if (seen && it.code == 1071 && n < 2) {
      values[n++] = it.i;
      if (n == 2) break;
    }
  }
  if (n < 2) return 0;
  // With values 500 and 21 the release code is 6, so a save to release 6 restores type 500 and
  // other releases keep the wrapper.
  return dwg_release_code_of_stored(values[1]) == file_version ? values[0] : 0;
}

// Code page of the texts of xrecord data: the one they were read with, else the drawing's,
// ANSI 1252 when it names none.
uint8_t xrecord_codepage(const tk_drawing* d, const object_record* o)
{
  // The field holds the code page plus one, which leaves 0 free for "not known": 31 means code
  // page 30.
  if (o->text_codepage > 0) return uint8_t(o->text_codepage - 1);
  int16_t cp = d->header.DWGCODEPAGE;
  return cp > 0 && cp < 256 ? uint8_t(cp) : 30;
}

struct common_handles {
  tk_handle owner;
  int owner_code;   // 4 soft pointer, 3 hard owner
};

// Only the reactor count goes out here; the handles follow in end_common, which walks the same
// list, so the list must not change in between.
int begin(tk_drawing* d, save_target* t, int16_t type, const object_record* o, const byte_store* xdata, dwg_puts& p)
{
  TK_TRY(dwg_begin_object(d, t, type, o->handle, xdata, nullptr, 0));
  p.bl(int32_t(o->reactors.size()));
  return 1;
}

void end_common(save_target* t, const object_record* o, const common_handles& c, dwg_puts& p, int reactors = 1,
                int xdict_code = 3, tk_handle xdict = 0)
{
  // Marks the start of the references, so all data must have been put by now. A writer that adds
  // data after this call would put it among the handles.
  bits_mark_handles(t);
  // Without an owner a null reference still takes its place, because the references are told apart
  // by position.
  if (c.owner) p.rel(c.owner, o->handle, c.owner_code);
  else p.h(0, 4);
  if (reactors)
    for (tk_handle r : o->reactors) p.h(r, 4);
  p.h(xdict, xdict_code);
}

// Data kept as stored: whole bytes, then the bits of the last byte in use, most significant first.
void put_stored_bits(dwg_puts& p, const byte_store& data, int32_t data_bits)
{
  const auto& b = data.bytes;
  // A bit count that is zero, negative or larger than the store means the whole store. For 13 bits
  // of 2 bytes, one whole byte is written and then 5 bits of the second.
  size_t bits = data_bits > 0 && size_t(data_bits) <= b.size() * 8 ? size_t(data_bits) : b.size() * 8;
  p.bytes(b.data(), bits / 8);
  if (bits % 8) p.raw_bits(b.data() + bits / 8, int64_t(bits % 8));
}

void put_plot_settings(dwg_puts& p, const plot_settings& s)
{
  // The stream carries no field names, so the order and type of these puts are the format; plot
  // settings objects and layouts share this part.
  p.t(s.page_setup.c_str());
  p.t(s.config.c_str());
  p.bs(s.layout_flags);
  for (double x : s.margins) p.bd(x);
  p.bd(s.paper[0]);
  p.bd(s.paper[1]);
  p.t(s.paper_size.c_str());
  p.bd(s.origin[0]);
  p.bd(s.origin[1]);
  p.bs(s.paper_units);
  p.bs(s.rotation);
  p.bs(s.plot_type);
  p.bd(s.window_min[0]);
  p.bd(s.window_min[1]);
  p.bd(s.window_max[0]);
  p.bd(s.window_max[1]);
  p.t(s.plot_view.c_str());
  p.bd(s.scale_num);
  p.bd(s.scale_den);
  p.t(s.style_sheet.c_str());
  p.bs(s.std_scale_type);
  p.bd(s.scale_factor);
  p.bd(s.image_origin[0]);
  p.bd(s.image_origin[1]);
}

// A handle in its text form (upper-case hexadecimal).
std::string handle_text(tk_handle h)
{
  // A 64-bit handle has at most 16 hexadecimal digits, plus the terminator.
  char text[17];
  handle_to_text(h, text);
  return text;
}

// The point references of a dimension association: one for each of the low four flag bits
// and one more for each reference that has a last point reference after it.
void write_dimassoc(dwg_puts& p, const object_record* o, std::vector<std::pair<tk_handle, int>>* own)
{
  p.bl(o->assoc_flags);
  p.b(o->trans_space);
  p.rc(o->rotated_type);
  // Flags 5 have two low bits set, giving 2; one reference with a last point reference raises it
  // to 3. The loop also stops at the end of the stored references.
  size_t count = size_t(count_low_bits(o->assoc_flags));
  for (const dimassoc_ref& r : o->point_refs) count += r.has_last ? 1 : 0;
  // References cannot go out between the data, so they are queued in `own`, and the caller writes
  // them after the common handles.
  own->push_back({o->ref, 4});
  for (size_t i = 0; i < count && i < o->point_refs.size(); ++i) {
    const dimassoc_ref& r = o->point_refs[i];
    p.t(r.class_name);
    p.rc(r.snap_type);
    // The presence of the main object is written as a flag, and its subentity fields follow only
    // when it is set.
    p.bl(r.main ? 1 : 0);
    if (r.main) {
      p.bl(r.subent_type);
      p.bl(r.marker);
      p.bl(int32_t(r.transient.size()));
      for (tk_handle x : r.transient) p.t(handle_text(x).c_str());
    }
    p.bd(r.param);
    p.p3(r.point);
    if (r.snap_type == 6 || r.snap_type == 11) {
      p.bl(r.intersect ? 1 : 0);
      if (r.intersect) {
        p.bl(r.intersect_subent);
        p.bl(r.intersect_marker);
        p.bl(r.intersect2 ? 1 : 0);
        if (r.intersect2) p.t(handle_text(r.intersect2).c_str());
      }
    }
    p.b(r.has_last);
    if (r.main) own->push_back({r.main, 4});
    if (r.intersect) own->push_back({r.intersect, 4});
  }
}

int16_t mlinestyle_flags(int16_t dxf)
{
  // Bits 16 and 256 are the same in both forms, while the pairs 1/2, 32/64 and 512/1024 change
  // places. DXF flags 33 (1 + 32) become 66 (2 + 64); bits not named here are dropped.
  int16_t out = int16_t(dxf & (16 | 256));
  if (dxf & 1) out |= 2;
  if (dxf & 2) out |= 1;
  if (dxf & 32) out |= 64;
  if (dxf & 64) out |= 32;
  if (dxf & 512) out |= 1024;
  if (dxf & 1024) out |= 512;
  return out;
}

int left_out_of_named(const char* name)
{
  static const char* const names[4] = {"ACAD_PLOTSETTINGS", "ACAD_WIPEOUT_VARS", "ACAD_PLOTSTYLENAME",
                                       "ACDBHEADERROUNDTRIPXREC"};
  for (const char* n : names)
    if (tk_stricmp(n, name) == 0) return 1;
  return 0;
}

// The entries are filtered first because their count precedes them. Names and handles are then
// written from the same list, in the same order, which is what pairs them up.
int write_dictionary(tk_drawing* d, save_target* t, const object_record* o, int16_t type, tk_handle owner,
                     const std::vector<dwg_xdict_owner>& owners, dwg_map_pair* out)
{
  int16_t v = t->file_version;
  std::vector<const dict_entry*> entries;
  for (const dict_entry& e : o->entries) {
    if (v <= 6 && o->handle == d->named_dict && left_out_of_named(e.name.c_str())) continue;
    const object_record* x = find_object_by_handle(d, e.handle);
    // An entry is dropped only when its object is known and will not be written; a handle that
    // matches no object keeps its entry.
    if (x && !dwg_object_written(d, x, v)) continue;
    entries.push_back(&e);
  }
  dwg_puts p;
  TK_TRY(begin(d, t, type, o, &o->xdata, p));
  p.bl(int32_t(entries.size()));
  if (v == 6) p.rc(0);
  if (v == 7) {
    // Release 7 stores a cloning value of 0 as 1.
    p.bs(o->cloning ? o->cloning : 1);
    p.rc(o->hard_owner);
  }
  for (const dict_entry* e : entries) {
    if (v <= 6) {
      // The name is changed in place, so a copy is used and the drawing keeps its own spelling.
      std::string name = e->name;
      upper_ascii(&name[0], d->codepage);
      p.t(name.c_str());
    } else {
      p.t(e->name.c_str());
    }
  }
  common_handles c{owner, 4};
  // No dictionary lists this one, so it should be the extension dictionary of something. The pairs
  // noted by entities and records written earlier are tried first; an object that names it as its
  // extension dictionary overrides them.
  if (!owner) {
    for (const dwg_xdict_owner& x : owners)
      if (x.dictionary == o->handle) c.owner = x.entity;
    for (const object_record& x : d->objects)
      if (x.xdict == o->handle) c.owner = x.handle;
    int blkrefs = 0;
    for (const dict_entry* e : entries) blkrefs |= e->name == "ACAD_BLKREFS";
    if (blkrefs) {
      // A dictionary with this entry belongs to a block record, so the owners found above are
      // discarded and the reference becomes a hard owner.
      c.owner = 0;
      for (const block_record& b : d->blocks)
        if (b.base.xdict == o->handle) c.owner = b.base.handle;
      c.owner_code = 3;
    }
  }
  end_common(t, o, c, p);
  // One reference for each name, in the order in which the names were written.
  for (const dict_entry* e : entries) p.h(e->handle, 2);
  TK_TRY(p.ok());
  return dwg_end_object(t, o->handle, out);
}

}  // namespace

int16_t dwg_release_code_of_stored(int32_t s)
{
  // The order of the tests matters: after the exact matches, the test for 16 sees only 14 to 16.
  // So 13 gives 3, 14 gives 4, 21 gives 6 and 22 gives 7.
  if (s < 9) return 0;
  if (s == 10) return 1;
  if (s == 11) return 2;
  if (s == 9 || s == 12 || s == 13) return 3;
  if (s <= 16) return 4;
  if (s <= 19) return 5;
  if (s <= 21) return 6;
  return 7;
}

// Fixed types come first, then the type an earlier save had wrapped, and last the object's own
// kind. dwg_write_object branches on this answer, so a changed type here also changes which data
// is written.
int16_t dwg_object_type(const tk_drawing* d, const object_record* o, int16_t v)
{
  if (o->kind == OK_DICTIONARY) return 42;
  if (o->kind == OK_MLINESTYLE) return 73;
  if (o->kind == OK_GROUP) return 72;
  if (v == 7 && is_object_class(d, o, KC_XRECORD)) return 79;
  int wrapped = wrapped_type(d, o, v);
  if (wrapped) return int16_t(wrapped);
  // The zombie class number is held in the drawing only while r13_save_driver writes the objects.
  if (v == 5 && o->kind == 499 && d->zombie_object_class) return d->zombie_object_class;
  return o->kind;
}

// Only layouts are ever left out, and only up to release 6, when their block is not written.
// write_dictionary and write_objects both ask here, so no dictionary lists an object that was
// skipped on this ground.
int dwg_object_written(tk_drawing* d, const object_record* o, int16_t file_version)
{
  if (file_version > 6 || !is_object_class(d, o, KC_LAYOUT)) return 1;
  const block_record* b = find_block_by_handle(d, o->layout.block_record);
  return !b || dwg_block_written(d, b, file_version);
}

// Every branch writes its data at once and queues its references in `own`; the common handles and
// then the queue follow at the end. A reference put directly inside a branch would land in the
// data.
int dwg_write_object(tk_drawing* d, save_target* t, const object_record* o, tk_handle owner,
                     const std::vector<dwg_xdict_owner>& owners, dwg_map_pair* out)
{
  int16_t v = t->file_version;
  int16_t type = dwg_object_type(d, o, v);
  if (type == 42) return write_dictionary(d, t, o, type, owner, owners, out);
  // True when wrapped_type restored the original type. The xdata then served the wrapping, so an
  // empty store is written in its place.
  int wrapped = o->kind == d->proxy_wrapper_class && d->proxy_wrapper_class && type != o->kind;
  static const byte_store none;
  const byte_store* xdata = wrapped ? &none : &o->xdata;
  dwg_puts p;
  TK_TRY(begin(d, t, type, o, xdata, p));
  common_handles c{owner, 4};
  tk_handle xdict = 0;
  std::vector<std::pair<tk_handle, int>> own;
  if (type == 73) {
    p.t(o->name.c_str());
    p.t(o->description.c_str());
    p.bs(mlinestyle_flags(o->flags));
    p.bs(o->fill_colour);
    p.bd(o->start_angle);
    p.bd(o->end_angle);
    p.rc(int(o->elements.size()));
    for (const mline_element& e : o->elements) {
      p.bd(e.offset);
      p.bs(e.colour);
      p.bs(e.ltype_index);
    }
  } else if (type == 72) {
    p.t(o->description.c_str());
    p.bs(o->unnamed);
    p.bs(o->selectable);
    p.bl(int32_t(o->members.size()));
    for (tk_handle m : o->members) own.push_back({m, 5});
  } else if (is_object_class(d, o, KC_XRECORD)) {
    std::vector<uint8_t> items;
    // A failed packing is turned into TKE_OBJECT. The items are packed into memory first because
    // their byte count goes before them.
    TK_TRY(xrecord_pack(o->items, xrecord_codepage(d, o), &items) || tk_fail(TKE_OBJECT));
    p.bl(int32_t(items.size()));
    p.bytes(items.data(), items.size());
    if (v == 7) p.bs(o->cloning);
  } else if (is_object_class(d, o, KC_DICTIONARYVAR)) {
    p.rc(o->schema);
    p.t(o->value.c_str());
  } else if (is_object_class(d, o, KC_IDBUFFER)) {
    p.rc(0);
    p.bl(int32_t(o->ids.size()));
    for (tk_handle x : o->ids) own.push_back({x, 4});
  } else if (is_object_class(d, o, KC_IMAGEDEF)) {
    p.bl(o->class_version);
    p.p2(o->image_size);
    p.t(o->file_name.c_str());
    p.b(o->loaded);
    p.rc(o->res_units);
    p.p2(o->pixel_size);
  } else if (is_object_class(d, o, KC_IMAGEDEF_REACTOR)) {
    p.bl(o->class_version);
    bits_mark_handles(t);
    if (o->ref) p.rel(o->ref, o->handle, 4);
    else p.h(0, 4);
    p.h(0, 3);
    TK_TRY(p.ok());
    return dwg_end_object(t, o->handle, out);
  } else if (is_object_class(d, o, KC_RASTERVARIABLES)) {
    p.bl(o->class_version);
    p.bs(o->frame);
    p.bs(o->quality);
    p.bs(o->units);
  } else if (is_object_class(d, o, KC_SORTENTSTABLE)) {
    p.bl(int32_t(o->members.size()));
    // The sort handles are part of the data and the members follow as references. With 3 members
    // and 2 sort handles, the third member is sorted by its own handle.
    for (size_t i = 0; i < o->members.size(); ++i)
      p.h(i < o->sort_handles.size() ? o->sort_handles[i] : o->members[i], 0);
    own.push_back({o->ref, 4});
    for (tk_handle m : o->members) own.push_back({m, 4});
  } else if (is_object_class(d, o, KC_ACDBDICTIONARYWDFLT)) {
    p.bl(int32_t(o->entries.size()));
    p.bs(o->cloning);
    p.rc(0);
    for (const dict_entry& e : o->entries) p.t(e.name.c_str());
    for (const dict_entry& e : o->entries) own.push_back({e.handle, 2});
    // The default entry comes after all listed entries and is not included in their count.
    own.push_back({o->ref, 5});
  } else if (is_object_class(d, o, KC_ACDBPLACEHOLDER)) {
    // No data.
  } else if (is_object_class(d, o, KC_LAYOUT) || is_object_class(d, o, KC_PLOTSETTINGS)) {
    // A layout is a plot settings object with more fields behind it, so both kinds start here.
    put_plot_settings(p, o->plot);
    if (is_object_class(d, o, KC_LAYOUT)) {
      const layout_fields& l = o->layout;
      p.t(l.name.c_str());
      p.bs(l.tab_order);
      p.bs(l.flags);
      p.p3(l.ucs_origin);
      p.p2(l.lim_min);
      p.p2(l.lim_max);
      p.p3(l.ins_base);
      p.p3(l.ucs_xaxis);
      p.p3(l.ucs_yaxis);
      p.bd(l.elevation);
      p.bs(l.ortho_type);
      p.p3(l.ext_min);
      p.p3(l.ext_max);
      // The queue keeps this order in the file, and readers tell these four references apart by
      // their position.
      own.push_back({l.block_record, 4});
      own.push_back({l.last_viewport, 4});
      own.push_back({l.base_ucs, 5});
      own.push_back({l.ucs, 5});
    }
  } else if (is_object_class(d, o, KC_VBA_PROJECT)) {
    const auto& b = o->proxy_data.bytes;
    p.bl(int32_t(b.size()));
    for (size_t at = 0; at < b.size(); at += 512) p.bytes(b.data() + at, b.size() - at < 512 ? b.size() - at : 512);
  } else if (is_object_class(d, o, KC_WIPEOUTVARIABLES)) {
    p.bs(o->frame);
  } else if (!object_kept_as_bits(*o) && is_object_class(d, o, KC_SPATIAL_FILTER)) {
    // Only objects held as separate fields come here; one kept as bits goes to the last branch.
    // The boundary holds x and y in turn, so 8 numbers make 4 points.
    int n = int(o->boundary.size() / 2);
    p.bs(n);
    for (int i = 0; i < n; ++i) p.p2(&o->boundary[size_t(2 * i)]);
    p.p3(o->normal);
    p.p3(o->filter_origin);
    p.bs(o->display_boundary);
    p.bs(o->front_clip);
    // The distance exists only when its flag is set, so the flag has to be written first.
    if (o->front_clip) p.bd(o->front_dist);
    p.bs(o->back_clip);
    if (o->back_clip) p.bd(o->back_dist);
    // Each 3-by-4 matrix is kept column by column and written row by row.
    for (const double* m : {o->inverse, o->clip_bound})
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) p.bd(m[col * 3 + row]);
  } else if (!object_kept_as_bits(*o) && is_object_class(d, o, KC_SPATIAL_INDEX)) {
    p.bl(o->stamp[0]);
    p.bl(o->stamp[1]);
    for (double e : o->extents) p.bd(e);
    // The index bytes belong to the release they were read from.
    const auto& index = o->index_data.bytes;
    int same_release = d->file_version == v;
    // A different release writes a count of 0 and no bytes; the count and the bytes must depend on
    // the same test.
    p.bl(same_release ? int32_t(index.size()) : 0);
    if (same_release) p.bytes(index.data(), index.size());
    p.bl(o->ref ? 1 : 0);
    if (o->index_rest_bits > 0) put_stored_bits(p, o->index_rest, o->index_rest_bits);
    if (o->ref) own.push_back({o->ref, 4});
  } else if (!object_kept_as_bits(*o) && is_object_class(d, o, KC_LAYER_INDEX)) {
    p.bl(o->stamp[0]);
    p.bl(o->stamp[1]);
    p.bl(int32_t(o->entries.size()));
    for (size_t i = 0; i < o->entries.size(); ++i) {
      // Entries without a stored count get 0, so count, name and reference stay in step.
      p.bl(i < o->entry_counts.size() ? o->entry_counts[i] : 0);
      p.t(o->entries[i].name);
      own.push_back({o->entries[i].handle, 3});
    }
  } else if (!object_kept_as_bits(*o) && is_object_class(d, o, KC_DIMASSOC)) {
    write_dimassoc(p, o, &own);
  } else {
    // Proxy and zombie objects, and class objects written from their stored data.
    if (o->kind == 499 || type == 499) {
      // Up to release 6 the prefix is 499 and the class number. Release 7 starts with the class
      // number and adds the format flags, where a stored 0 is replaced by the constant, and one
      // bit.
      if (v <= 6) {
        p.bl(499);
        p.bl(o->class_number);
      } else {
        p.bl(o->class_number);
        p.bl(o->format_flags ? o->format_flags : 0x00060017);
        p.b(1);
      }
    }
    put_stored_bits(p, o->proxy_data, o->data_bits);
    if (d->input_kind == LOAD_DWG && o->owner) {
      // Read from a DWG file: the owner it had there, apart from the references.
      c.owner = o->owner;
    } else {
      // If the owner is also among the object's references, the owner reference becomes null, and
      // the handle is written once, in the list.
      for (tk_handle x : o->ids)
        if (x == c.owner) c.owner = 0;
    }
    xdict = o->xdict;
    // Stored reference kinds are queued as negative numbers to keep them apart from the codes of
    // p.h: kind 4 becomes -5, and kind 0 becomes -1. A reference without a stored kind counts as
    // kind 0.
    for (size_t i = 0; i < o->ids.size(); ++i)
      own.push_back({o->ids[i], -(i < o->id_kinds.size() ? o->id_kinds[i] : 0) - 1});
  }
  end_common(t, o, c, p, 1, 3, xdict);
  for (const auto& x : own) {
    // Undoes the negative form: -5 gives -(-5) - 1 = 4.
    if (x.second < 0) p.bad |= bits_put_ref(x.first, uint8_t(-x.second - 1)) < 0;
    else p.h(x.first, x.second);
  }
  // The puts only note a failure in `p`, so it has to be checked before the object is closed and
  // written to the file.
  TK_TRY(p.ok());
  return dwg_end_object(t, o->handle, out);
}
