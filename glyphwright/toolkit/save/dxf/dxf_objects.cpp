// DXF OBJECTS section records.
#include <cstring>
#include <unordered_map>
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

namespace {

// Writes the records of the DXF OBJECTS section, choosing the form of each object by its class and
// by the target release. dxf_note_object_owners must run first for the drawing, since it fills the
// shared owner map that object_owner consults. dxf_write_object then tests the classes in turn
// with is_object_class, which matches an object's kind or class number against the drawing's
// number for a known class, 0 meaning that the drawing lacks it. Most branches start with
// object_head, which may leave extended data to be written after the fields through g_head_xdata.
// Both the map and that pointer are file-wide state, so two saves cannot run at once.
// Dictionaries, multiline styles and groups have their own functions.
int is_object_class(const tk_drawing* d, const object_record* o, int known)
{
  return d->class_numbers[known] != 0 && (o->kind == d->class_numbers[known] || o->class_number == d->class_numbers[known]);
}

// Looks up the drawing's class list by the object's class number, or by its kind when that number
// is 0. A class that is not listed gives 0, which cannot equal the 499 that dxf_write_object tests
// for.
int16_t class_item_id(const tk_drawing* d, const object_record* o)
{
  int16_t number = o->class_number ? o->class_number : o->kind;
  for (const class_record& c : d->classes)
    if (c.number == number) return c.item_class_id;
  return 0;
}

int object_xdata(tk_drawing* d, save_target* t, const object_record* o)
{
  return dxf_write_record_xdata(d, t, &o->xdata);
}

// Owners of extension dictionaries (the record, entity or object that names the dictionary)
// and of image definition reactors (their image).
std::unordered_map<tk_handle, tk_handle> g_xdict_owner;

// Works on table records, which keep their handle and dictionary under base; entities and objects
// store them elsewhere and are handled by separate loops in dxf_note_object_owners. Records
// without a dictionary are skipped, so handle 0 does not become a key.
template <class R>
void note_xdicts(const std::vector<R>& list)
{
  for (const R& r : list)
    if (r.base.xdict) g_xdict_owner[r.base.xdict] = r.base.handle;
}

// The owner an object names: the dictionary that lists it, else the record whose extension
// dictionary it is, else its first reactor (the object it serves); 0 for the root dictionary.
tk_handle object_owner(const tk_drawing* d, const object_record* o)
{
  if (o->owner) return o->owner;
  // An image definition reactor with a reference is settled here, so the map entry made for it
  // from its image entity is used only when o->ref is 0.
  if (is_object_class(d, o, KC_IMAGEDEF_REACTOR) && o->ref) return o->ref;
  // The map is keyed by handle alone and does not know which drawing an entry came from, so it
  // must have been rebuilt for this drawing.
  auto it = g_xdict_owner.find(o->handle);
  if (it != g_xdict_owner.end()) return it->second;
  return o->reactors.empty() ? 0 : o->reactors.front();
}

// The owner group is written even when no owner is found; it then carries handle 0, as the root
// dictionary needs.
int put_owner(const tk_drawing* d, save_target* t, const object_record* o)
{
  return dxf_put_handle(t, 330, object_owner(d, o));
}

// Object whose head asked for its extended data: written after the object's own groups, since
// readers take the first group 1001 as the end of an object's fields.
const object_record* g_head_xdata = nullptr;

// Writes the groups that open an object in their required order: type, handle, dictionary and
// reactor links, owner, then subclass marker. Pass xd as 1 to have the extended data written by
// dxf_write_object after the fields, or 0 when the caller writes it itself; doing both would write
// it twice.
int object_head(tk_drawing* d, save_target* t, const object_record* o, const char* type, const char* sub, int xd)
{
  TK_TRY(dxf_put_string(t, 0, type));
  TK_TRY(dxf_put_handle(t, 5, o->handle));
  TK_TRY(dxf_write_object_links(t, o));
  TK_TRY(put_owner(d, t, o));
  // Only the pointer is remembered here. dxf_write_object clears it at the start and end of each
  // object, so it does not outlive the object it points to.
  if (xd) g_head_xdata = o;
  // Classes without a subclass marker pass an empty string, and group 100 is then left out.
  if (sub && *sub) TK_TRY(dxf_put_string(t, 100, sub));
  return 1;
}

// Owner of a proxy or class object: "0" when the owner is among the object's own references.
int write_owner(const tk_drawing* d, save_target* t, const object_record* o)
{
  // This variable has no starting value; what is written below is whatever handle_in_list puts
  // into it.
  tk_handle out;
  handle_in_list(object_owner(d, o), o->ids, &out);
  return dxf_put_handle(t, 330, out);
}

// Replays the stored items of an xrecord. An item is a 16-bit group code, a one-byte kind and a
// payload whose size depends on the kind. The payload is read before the code is checked, so an
// item whose code does not suit its kind is dropped without losing the position of the next. Data
// that ends early or has an unknown kind stops the loop, since the next item can no longer be
// found; what was written so far stays and the result is still 1.
int write_xrecord_items(save_target* t, const byte_store* items)
{
  store_reader r;
  store_open(&r, items);
  int16_t code;
  while (store_read_i16(&r, &code)) {
    uint8_t kind;
    if (!store_read_u8(&r, &kind)) break;
    if (kind == 's') {
      int16_t n;
      // A negative length has to be refused before the conversion to size_t, which would turn it
      // into a huge size. A length of 0 is valid and gives an empty string.
      if (!store_read_i16(&r, &n) || n < 0) break;
      std::string s(size_t(n), '\0');
      if (!store_read(&r, &s[0], size_t(n))) break;
      int c = code;
      // Text and binary data share the kind 's', and the code tells them apart. Code 1004 falls in
      // the gap between the ranges ending at 1003 and starting at 1005, so it goes on to the
      // binary test, as do 310 to 319. Code 105 fits neither and is dropped. Text is passed as a C
      // string and so ends at its first zero byte, while binary data keeps its full length.
      if ((c >= 0 && c <= 9) || c == 100 || c == 102 || (c >= 300 && c <= 309) || (c >= 999 && c <= 1003) ||
          (c >= 1005 && c <= 1008))
        TK_TRY(dxf_put_text(t, code, s.c_str()));
      else if ((c >= 310 && c <= 319) || c == 1004)
        TK_TRY(dxf_put_binary(t, code, reinterpret_cast<const uint8_t*>(s.data()), s.size(), 127));
    } else if (kind == 'p') {
      double p[3];
      if (!store_read_3d(&r, p)) break;
      if ((code >= 10 && code <= 19) || (code >= 1010 && code <= 1019)) TK_TRY(dxf_put_point(t, code, p));
    } else if (kind == 'r') {
      double v;
      if (!store_read_double(&r, &v)) break;
      int c = code;
      // A real stored under a code outside these ranges, such as 60, has already been read at this
      // point and is simply not written.
      if ((c >= 39 && c <= 59) || (c >= 140 && c <= 147) || (c >= 1039 && c <= 1059)) TK_TRY(dxf_put_real(t, code, v));
    } else if (kind == 'i') {
      int32_t v;
      if (!store_read_i32(&r, &v)) break;
      int c = code;
      if ((c >= 90 && c <= 99) || c == 1071 || (c >= 60 && c <= 79) || (c >= 170 && c <= 175) ||
          (c >= 1060 && c <= 1070))
        TK_TRY(dxf_put_integer(t, code, v));
    } else if (kind == 'h') {
      tk_handle h;
      if (!store_read_handle(&r, &h)) break;
      if (code >= 320 && code <= 369) TK_TRY(dxf_put_handle(t, code, h));
    } else {
      // The size of an unknown kind is not known, so it cannot be stepped over.
      break;
    }
  }
  return 1;
}

}  // namespace

// Rebuilds the owner map from the whole drawing. It must be called before objects are written, and
// again if handles or dictionaries change, because object_owner does not search the drawing
// itself. Clearing first removes the entries of an earlier drawing, whose handles could equal
// those of this one. If two holders name the same dictionary, the one visited last is kept.
void dxf_note_object_owners(const tk_drawing* d)
{
  g_xdict_owner.clear();
  note_xdicts(d->ltypes);
  note_xdicts(d->layers);
  note_xdicts(d->styles);
  note_xdicts(d->views);
  note_xdicts(d->ucss);
  note_xdicts(d->vports);
  note_xdicts(d->appids);
  note_xdicts(d->dimstyles);
  note_xdicts(d->blocks);
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities)
    {
      if (e.hdr.xdict) g_xdict_owner[e.hdr.xdict] = e.hdr.handle;
      // An image owns its definition's reactor.
      if (e.body.ext().image_reactor) g_xdict_owner[e.body.ext().image_reactor] = e.hdr.handle;
    }
  for (const object_record& o : d->objects)
    if (o.xdict) g_xdict_owner[o.xdict] = o.handle;
}

// Writes the two optional lists that follow an object's handle. Each is enclosed in a pair of 102
// groups, and an empty list is left out together with its brackets. The dictionary goes under 360,
// which marks ownership, and the reactors under 330, which merely points.
int dxf_write_object_links(save_target* t, const object_record* o)
{
  if (o->xdict) {
    TK_TRY(dxf_put_string(t, 102, "{ACAD_XDICTIONARY"));
    TK_TRY(dxf_put_handle(t, 360, o->xdict));
    TK_TRY(dxf_put_string(t, 102, "}"));
  }
  if (!o->reactors.empty()) {
    TK_TRY(dxf_put_string(t, 102, "{ACAD_REACTORS"));
    for (tk_handle h : o->reactors) TK_TRY(dxf_put_handle(t, 330, h));
    TK_TRY(dxf_put_string(t, 102, "}"));
  }
  return 1;
}

// The handles are written without a count, so a reader takes the run of 330 groups as the list.
int dxf_put_handle_list(save_target* t, const std::vector<tk_handle>& list)
{
  for (tk_handle h : list) TK_TRY(dxf_put_handle(t, 330, h));
  return 1;
}

// Turns the kind of each reference into its group code with (kind + 32) * 10: kind 1 gives 330, 2
// gives 340, 3 gives 350 and 4 gives 360. A kind of 0, or a kinds list shorter than ids, falls
// back to 3 and so to 350, which means the two lists need not be of equal length.
int dxf_put_id_list(save_target* t, const std::vector<tk_handle>& ids, const std::vector<uint8_t>& kinds)
{
  for (size_t i = 0; i < ids.size(); ++i) {
    int kind = i < kinds.size() ? kinds[i] : 0;
    if (kind == 0) kind = 3;
    TK_TRY(dxf_put_handle(t, (kind + 32) * 10, ids[i]));
  }
  return 1;
}

// Shared by LAYOUT and PLOTSETTINGS objects. It writes the fields alone, so the caller must
// already have written the AcDbPlotSettings marker. The groups are not in numerical order: 7
// follows 74, and 147 follows 75.
int dxf_write_plot_settings(save_target* t, const plot_settings* p)
{
  TK_TRY(dxf_put_string(t, 1, p->page_setup.c_str()));
  TK_TRY(dxf_put_string(t, 2, p->config.c_str()));
  TK_TRY(dxf_put_string(t, 4, p->paper_size.c_str()));
  TK_TRY(dxf_put_string(t, 6, p->plot_view.c_str()));
  // The four margins take consecutive codes, from 40 for index 0 to 43 for index 3.
  for (int i = 0; i < 4; ++i) TK_TRY(dxf_put_real(t, 40 + i, p->margins[i]));
  TK_TRY(dxf_put_real(t, 44, p->paper[0]));
  TK_TRY(dxf_put_real(t, 45, p->paper[1]));
  TK_TRY(dxf_put_real(t, 46, p->origin[0]));
  TK_TRY(dxf_put_real(t, 47, p->origin[1]));
  TK_TRY(dxf_put_real(t, 48, p->window_min[0]));
  TK_TRY(dxf_put_real(t, 49, p->window_min[1]));
  TK_TRY(dxf_put_real(t, 140, p->window_max[0]));
  TK_TRY(dxf_put_real(t, 141, p->window_max[1]));
  TK_TRY(dxf_put_real(t, 142, p->scale_num));
  TK_TRY(dxf_put_real(t, 143, p->scale_den));
  TK_TRY(dxf_put_int16(t, 70, p->layout_flags));
  TK_TRY(dxf_put_int16(t, 72, p->paper_units));
  TK_TRY(dxf_put_int16(t, 73, p->rotation));
  TK_TRY(dxf_put_int16(t, 74, p->plot_type));
  TK_TRY(dxf_put_string(t, 7, p->style_sheet.c_str()));
  TK_TRY(dxf_put_int16(t, 75, p->std_scale_type));
  TK_TRY(dxf_put_real(t, 147, p->scale_factor));
  TK_TRY(dxf_put_real(t, 148, p->image_origin[0]));
  return dxf_put_real(t, 149, p->image_origin[1]);
}

int dxf_write_dictionary(tk_drawing* d, save_target* t, const object_record* o)
{
  int R = t->file_version;
  // Up to R 6 the layout dictionary is not written, and leaving it out counts as success. The
  // final test on the handle matters when the drawing has no layout dictionary: layout_dict is
  // then 0 and would otherwise match an object with handle 0.
  if (R <= 6 && o->handle == d->layout_dict && o->handle) return 1;
  // The error code is set before the first write and cleared after the last, so that a write
  // failing in between leaves it in place for the caller.
  g_tk.error = TKE_DICTIONARY;
  TK_TRY(dxf_put_string(t, 0, "DICTIONARY"));
  TK_TRY(dxf_put_handle(t, 5, o->handle));
  if (!o->reactors.empty()) TK_TRY(dxf_write_object_links(t, o));
  TK_TRY(put_owner(d, t, o));
  TK_TRY(dxf_put_string(t, 100, "AcDbDictionary"));
  if (R == 7) {
    TK_TRY(dxf_put_int16(t, 280, o->hard_owner));
    // A cloning value of 0 is written as 1.
    TK_TRY(dxf_put_int16(t, 281, o->cloning ? o->cloning : 1));
  }
  // Entries left out of the named dictionary up to R 6. ACAD_LAYOUT has to be among them because
  // the layout dictionary is skipped above, and its entry would point to an object absent from the
  // file.
  static const char* const r14_left_out[5] = {"ACAD_LAYOUT", "ACAD_PLOTSETTINGS", "ACAD_WIPEOUT_VARS",
                                              "ACAD_PLOTSTYLENAME", "ACDBHEADERROUNDTRIPXREC"};
  for (const dict_entry& e : o->entries) {
    char name[512];
    tk_copy(name, sizeof name, e.name.c_str());
    if (R <= 6) {
      int skip = 0;
      // The list applies to the named dictionary alone; an entry with one of these names in
      // another dictionary is kept. The comparison ignores case, so it does not matter that the
      // name is put in capitals only afterwards.
      if (o->handle == d->named_dict)
        for (const char* n : r14_left_out) skip |= tk_stricmp(n, name) == 0;
      if (skip) continue;
      upper_ascii(name, d->codepage);
    }
    TK_TRY(dxf_put_string(t, 3, name));
    // The test uses the entry's own name, not the copy that may have been put in capitals, so it
    // needs the exact spelling. For R 6 this one entry is written as an owned object with 360; the
    // others use 350.
    TK_TRY(dxf_put_handle(t, (R == 6 && e.name == "ACAD_BLKREFS") ? 360 : 350, e.handle));
  }
  TK_TRY(object_xdata(d, t, o));
  g_tk.error = 0;
  return 1;
}

// Writes a multiline style: the style's own settings, then the number of elements and three groups
// for each. The fill colour and the element colours share code 62, so a reader tells them apart by
// position, and the order of the groups must be kept.
int dxf_write_mlinestyle(tk_drawing* d, save_target* t, const object_record* o)
{
  TK_TRY(dxf_put_string(t, 0, "MLINESTYLE"));
  TK_TRY(dxf_put_handle(t, 5, o->handle));
  if (!o->reactors.empty()) TK_TRY(dxf_write_object_links(t, o));
  TK_TRY(put_owner(d, t, o));
  TK_TRY(object_xdata(d, t, o));
  TK_TRY(dxf_put_string(t, 100, "AcDbMlineStyle"));
  TK_TRY(dxf_put_name(t, d, 2, o->name.c_str(), 0));
  TK_TRY(dxf_put_int16(t, 70, o->flags));
  TK_TRY(dxf_put_string(t, 3, o->description.c_str()));
  TK_TRY(dxf_put_int16(t, 62, o->fill_colour));
  TK_TRY(dxf_put_angle(t, 51, o->start_angle));
  TK_TRY(dxf_put_angle(t, 52, o->end_angle));
  // The count has to agree with the loop below, which writes one set of groups for each element
  // without skipping.
  TK_TRY(dxf_put_int16(t, 71, int16_t(o->elements.size())));
  for (const mline_element& e : o->elements) {
    TK_TRY(dxf_put_real(t, 49, e.offset));
    TK_TRY(dxf_put_int16(t, 62, e.colour));
    // Two values at the top of the 16-bit range stand for the linetypes BYLAYER and BYBLOCK and
    // are not positions in the table, so they are tested before the index is used.
    if (e.ltype_index == 32767) {
      TK_TRY(dxf_put_name(t, d, 6, "BYLAYER", 0));
    } else if (e.ltype_index == 32766) {
      TK_TRY(dxf_put_name(t, d, 6, "BYBLOCK", 0));
    } else {
      // An index outside the linetype table falls back to the name BYLAYER. A valid index counts
      // from 0 but is passed on plus one, since 0 is what the calls above pass for names without a
      // record: index 2 takes the name of d->ltypes[2] and passes 3.
      const char* name = e.ltype_index >= 0 && size_t(e.ltype_index) < d->ltypes.size()
                             ? d->ltypes[size_t(e.ltype_index)].base.name
                             : "BYLAYER";
      TK_TRY(dxf_put_name(t, d, 6, name, e.ltype_index + 1));
    }
  }
  return 1;
}

// Members follow the settings as a run of 340 groups in their stored order, with no count in
// front. The extended data comes last so that it does not cut the member list short.
int dxf_write_group(tk_drawing* d, save_target* t, const object_record* o)
{
  TK_TRY(dxf_put_string(t, 0, "GROUP"));
  TK_TRY(dxf_put_handle(t, 5, o->handle));
  if (!o->reactors.empty()) TK_TRY(dxf_write_object_links(t, o));
  TK_TRY(put_owner(d, t, o));
  TK_TRY(dxf_put_string(t, 100, "AcDbGroup"));
  TK_TRY(dxf_put_string(t, 300, o->description.c_str()));
  TK_TRY(dxf_put_int16(t, 70, o->unnamed));
  TK_TRY(dxf_put_int16(t, 71, o->selectable));
  for (tk_handle h : o->members) TK_TRY(dxf_put_handle(t, 340, h));
  return object_xdata(d, t, o);
}

int dxf_write_object(tk_drawing* d, save_target* t, const object_record* o)
{
  int R = t->file_version;
  g_tk.error = TKE_OBJECT;
  g_head_xdata = nullptr;
  int ok = 1;
  // An index, filter or association object whose DWG data did not read as its fields keeps
  // its data bits: it goes out as a proxy object.
  int kept_as_bits = object_kept_as_bits(*o) &&
                     (is_object_class(d, o, KC_DIMASSOC) || is_object_class(d, o, KC_LAYER_INDEX) ||
                      is_object_class(d, o, KC_SPATIAL_FILTER) || is_object_class(d, o, KC_SPATIAL_INDEX));
  // The first matching class wins, so the order of the tests matters. Objects with kept_as_bits
  // set are refused by the four branches that test it and move on to the general forms at the end.
  if (is_object_class(d, o, KC_XRECORD)) {
    if (R >= 5) {
      // Passes 0 for the extended data because this branch writes it itself, after the stored
      // items.
      ok = object_head(d, t, o, "XRECORD", "AcDbXrecord", 0) && (R != 7 || dxf_put_int16(t, 280, o->cloning)) &&
           write_xrecord_items(t, &o->items) && object_xdata(d, t, o);
    }
  } else if (is_object_class(d, o, KC_DICTIONARYVAR)) {
    if (R >= 6)
      ok = object_head(d, t, o, "DICTIONARYVAR", "DictionaryVariables", 1) && dxf_put_int16(t, 280, o->schema) &&
           dxf_put_string(t, 1, o->value.c_str());
  } else if (is_object_class(d, o, KC_ACDBPLACEHOLDER)) {
    if (R == 7) ok = object_head(d, t, o, "ACDBPLACEHOLDER", "", 1);
  } else if (is_object_class(d, o, KC_IDBUFFER)) {
    if (R >= 6) ok = object_head(d, t, o, "IDBUFFER", "AcDbIdBuffer", 1) && dxf_put_handle_list(t, o->ids);
  } else if (!kept_as_bits && is_object_class(d, o, KC_DIMASSOC)) {
    if (R >= 5) {
      ok = object_head(d, t, o, "DIMASSOC", "AcDbDimAssoc", 1) && dxf_put_handle(t, 330, o->ref) &&
           dxf_put_int32(t, 90, o->assoc_flags) && dxf_put_int16(t, 70, o->trans_space) &&
           dxf_put_int16(t, 71, o->rotated_type);
      // The number of point references to write is the count taken from the flags plus one for
      // each reference with has_last set. If the flags give 2 and one reference has it, 3 is the
      // limit; the loop also stops at the end of point_refs, so a flag without a matching
      // reference does no harm.
      size_t count = size_t(count_low_bits(o->assoc_flags));
      for (const dimassoc_ref& pr : o->point_refs) count += pr.has_last ? 1 : 0;
      for (size_t i = 0; ok && i < count && i < o->point_refs.size(); ++i) {
        const dimassoc_ref& pr = o->point_refs[i];
        ok = dxf_put_string(t, 1, pr.class_name.c_str()) && dxf_put_int16(t, 72, pr.snap_type);
        // The groups for the main object are left out when there is no handle; the parameter and
        // point below are written either way.
        if (ok && pr.main) {
          ok = dxf_put_handle(t, 331, pr.main) && dxf_put_int16(t, 73, pr.subent_type) &&
               dxf_put_int32(t, 91, pr.marker);
          for (tk_handle th : pr.transient) ok = ok && dxf_put_handle(t, 301, th);
        }
        ok = ok && dxf_put_real(t, 40, pr.param) && dxf_put_point3(t, 10, pr.point);
        // The second object is written only for these two snap types and only if it has a handle.
        if (ok && (pr.snap_type == 6 || pr.snap_type == 11) && pr.intersect) {
          ok = dxf_put_handle(t, 332, pr.intersect) && dxf_put_int16(t, 74, pr.intersect_subent) &&
               dxf_put_int32(t, 92, pr.intersect_marker) && (!pr.intersect2 || dxf_put_handle(t, 302, pr.intersect2));
        }
        ok = ok && dxf_put_int16(t, 75, pr.has_last);
      }
    }
  } else if (!kept_as_bits && is_object_class(d, o, KC_LAYER_INDEX)) {
    if (R >= 6) {
      // The time stamp is stored in two parts and written as one real. The factor is 1 /
      // 86,400,000, so the second part counts milliseconds and becomes a fraction of a day:
      // 43,200,000 adds 0.5 to the days in the first.
      ok = object_head(d, t, o, "LAYER_INDEX", "AcDbIndex", 1) &&
           dxf_put_real(t, 40, o->stamp[0] + o->stamp[1] * 1.1574074074074074e-8) &&
           dxf_put_string(t, 100, "AcDbLayerIndex");
      // Entry counts are kept in a list of their own, and an entry beyond its end is written with
      // a count of 0.
      for (size_t i = 0; ok && i < o->entries.size(); ++i)
        ok = dxf_put_string(t, 8, o->entries[i].name.c_str()) && dxf_put_handle(t, 360, o->entries[i].handle) &&
             dxf_put_int32(t, 90, i < o->entry_counts.size() ? o->entry_counts[i] : 0);
    }
  } else if (!kept_as_bits && is_object_class(d, o, KC_SPATIAL_FILTER)) {
    if (R >= 6) {
      // The boundary is a flat list of x and y values, so 8 numbers make 4 points. Point i starts
      // at position 2 * i, and an odd number left at the end is ignored.
      int16_t n = int16_t(o->boundary.size() / 2);
      ok = object_head(d, t, o, "SPATIAL_FILTER", "AcDbFilter", 1) && dxf_put_string(t, 100, "AcDbSpatialFilter") &&
           dxf_put_int16(t, 70, n);
      for (int16_t i = 0; ok && i < n; ++i) ok = dxf_put_point2(t, 10, &o->boundary[size_t(2 * i)]);
      // The clipping distances follow their flags and are written only when the flag is set, so a
      // reader must look at 72 and 73 before expecting a 40 or 41.
      ok = ok && dxf_put_point3(t, 210, o->normal) && dxf_put_point3(t, 11, o->filter_origin) &&
           dxf_put_int16(t, 71, o->display_boundary) && dxf_put_int16(t, 72, o->front_clip) &&
           (!o->front_clip || dxf_put_real(t, 40, o->front_dist)) && dxf_put_int16(t, 73, o->back_clip) &&
           (!o->back_clip || dxf_put_real(t, 41, o->back_dist));
      // Each matrix is stored as four rows of three and written column by column: positions 0, 3,
      // 6, 9, then 1, 4, 7, 10, then 2, 5, 8, 11. Both use code 40 throughout, 24 values in all,
      // so the order is the one thing that tells them apart.
      for (const double* m : {o->inverse, o->clip_bound})
        for (int col = 0; ok && col < 3; ++col)
          for (int row = 0; ok && row < 4; ++row) ok = dxf_put_real(t, 40, m[row * 3 + col]);
    }
  } else if (!kept_as_bits && is_object_class(d, o, KC_SPATIAL_INDEX)) {
    if (R >= 6) {
      ok = object_head(d, t, o, "SPATIAL_INDEX", "AcDbIndex", 1) &&
           dxf_put_real(t, 40, o->stamp[0] + o->stamp[1] * 1.1574074074074074e-8) &&
           dxf_put_string(t, 100, "AcDbSpatialIndex");
      for (int i = 0; ok && i < 6; ++i) ok = dxf_put_real(t, 40, o->extents[i]);
      // The number of references is written as 1 or 0, and the handle follows only in the first
      // case.
      ok = ok && dxf_put_int32(t, 90, o->ref ? 1 : 0) && (!o->ref || dxf_put_handle(t, 330, o->ref));
      // The index data is copied as raw bytes with no conversion, so it is written only when the
      // drawing's own release equals the target's. Otherwise the object ends after its reference.
      if (ok && d->file_version == R) {
        ok = dxf_put_int32(t, 90, int32_t(o->index_data.bytes.size())) &&
             dxf_put_binary(t, 310, o->index_data.bytes.data(), o->index_data.bytes.size(), 127) &&
             dxf_put_string(t, 1, "END ACDBSPATIALINDEX BINARY DATA");
      }
    }
  } else if (is_object_class(d, o, KC_IMAGEDEF_REACTOR)) {
    if (R >= 6)
      ok = object_head(d, t, o, "IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", 1) &&
           dxf_put_int32(t, 90, o->class_version) && dxf_put_handle(t, 330, o->ref);
  } else if (is_object_class(d, o, KC_IMAGEDEF)) {
    if (R >= 6)
      ok = object_head(d, t, o, "IMAGEDEF", "AcDbRasterImageDef", 1) && dxf_put_int32(t, 90, o->class_version) &&
           dxf_put_string(t, 1, o->file_name.c_str()) && dxf_put_point2(t, 10, o->image_size) &&
           dxf_put_point2(t, 11, o->pixel_size) && dxf_put_int16(t, 280, o->loaded) &&
           dxf_put_int16(t, 281, o->res_units);
  } else if (is_object_class(d, o, KC_RASTERVARIABLES)) {
    if (R >= 6)
      ok = object_head(d, t, o, "RASTERVARIABLES", "AcDbRasterVariables", 1) &&
           dxf_put_int32(t, 90, o->class_version) && dxf_put_int16(t, 70, o->frame) &&
           dxf_put_int16(t, 71, o->quality) && dxf_put_int16(t, 72, o->units);
  } else if (is_object_class(d, o, KC_SORTENTSTABLE)) {
    if (R >= 6) {
      ok = object_head(d, t, o, "SORTENTSTABLE", "AcDbSortentsTable", 1) && dxf_put_handle(t, 330, o->ref);
      // Pairs each entity with its sort handle. An entity beyond the end of sort_handles gets its
      // own handle, which leaves it in its natural place in the order.
      for (size_t i = 0; ok && i < o->members.size(); ++i)
        ok = dxf_put_handle(t, 331, o->members[i]) &&
             dxf_put_handle(t, 5, i < o->sort_handles.size() ? o->sort_handles[i] : o->members[i]);
    }
  } else if (is_object_class(d, o, KC_OBJECT_PTR)) {
    if (R >= 6) ok = object_head(d, t, o, "OBJECT_PTR", "", 1);
  } else if (is_object_class(d, o, KC_ACDBDICTIONARYWDFLT)) {
    if (R == 7) {
      // Passes 0 for the extended data, since a second subclass with the default entry still
      // follows the dictionary entries; this branch writes the data after that.
      ok = object_head(d, t, o, "ACDBDICTIONARYWDFLT", "AcDbDictionary", 0) && dxf_put_int16(t, 281, o->cloning);
      for (size_t i = 0; ok && i < o->entries.size(); ++i)
        ok = dxf_put_string(t, 3, o->entries[i].name.c_str()) && dxf_put_handle(t, 350, o->entries[i].handle);
      ok = ok && dxf_put_string(t, 100, "AcDbDictionaryWithDefault") && dxf_put_handle(t, 340, o->ref) &&
           object_xdata(d, t, o);
    }
  } else if (is_object_class(d, o, KC_VBA_PROJECT)) {
    if (R == 7)
      ok = object_head(d, t, o, "VBA_PROJECT", "AcDbVbaProject", 1) &&
           dxf_put_int32(t, 90, int32_t(o->proxy_data.bytes.size())) &&
           dxf_put_binary(t, 310, o->proxy_data.bytes.data(), o->proxy_data.bytes.size(), 127);
  } else if (is_object_class(d, o, KC_WIPEOUTVARIABLES)) {
    if (R == 7)
      ok = object_head(d, t, o, "WIPEOUTVARIABLES", "AcDbWipeoutVariables", 1) && dxf_put_int16(t, 70, o->frame);
  } else if (is_object_class(d, o, KC_LAYOUT)) {
    if (R == 7) {
      const layout_fields& l = o->layout;
      // The object has two subclass parts that reuse codes such as 1, 70 and 40-range plot values,
      // so the AcDbLayout marker must stand between them: group 1 is the page setup name before it
      // and the layout name after it.
      ok = object_head(d, t, o, "LAYOUT", "AcDbPlotSettings", 1) && dxf_write_plot_settings(t, &o->plot) &&
           dxf_put_string(t, 100, "AcDbLayout") && dxf_put_string(t, 1, l.name.c_str()) &&
           dxf_put_int16(t, 70, l.flags) && dxf_put_int16(t, 71, l.tab_order) && dxf_put_point2(t, 10, l.lim_min) &&
           dxf_put_point2(t, 11, l.lim_max) && dxf_put_point3(t, 12, l.ins_base) &&
           dxf_put_point3(t, 14, l.ext_min) && dxf_put_point3(t, 15, l.ext_max) &&
           dxf_put_real(t, 146, l.elevation) && dxf_put_point3(t, 13, l.ucs_origin) &&
           dxf_put_point3(t, 16, l.ucs_xaxis) && dxf_put_point3(t, 17, l.ucs_yaxis) &&
           dxf_put_int16(t, 76, l.ortho_type) && dxf_put_handle(t, 330, l.block_record) &&
           dxf_put_handle(t, 331, l.last_viewport) && dxf_put_handle(t, 345, l.ucs) &&
           dxf_put_handle(t, 346, l.base_ucs);
    }
  } else if (is_object_class(d, o, KC_PLOTSETTINGS)) {
    if (R == 7) ok = object_head(d, t, o, "PLOTSETTINGS", "AcDbPlotSettings", 1) && dxf_write_plot_settings(t, &o->plot);
  } else if (R >= 6 && class_item_id(d, o) == 499 && !o->stored.bytes.empty()) {
    // A class object read from DXF goes out under its own name with its groups as read; one
    // with no groups to replay (read from DWG, it keeps only its data bits) would lack its
    // subclass groups under its own name: it goes out as a proxy object below.
    char name[512];
    // Uses the same choice between class number and kind as class_item_id, so the name belongs to
    // the class that was just tested.
    class_name_by_number(d, o->class_number ? o->class_number : o->kind, name, sizeof name);
    // The head is written out here without object_head, because the owner goes through write_owner
    // and the subclass markers are part of the stored groups. The extended data is therefore
    // written directly as well.
    ok = dxf_put_string(t, 0, name) && dxf_put_handle(t, 5, o->handle) && dxf_write_object_links(t, o) &&
         write_owner(d, t, o) &&
         write_roundtrip_groups(t, &o->stored, o->ids) && object_xdata(d, t, o);
  } else if (R == 5) {
    // R 5 gets the head and extended data alone; the object's data bits and references are not
    // carried over.
    ok = object_head(d, t, o, "ACAD_ZOMBIE_OBJECT", "AcDbZombieObject", 1);
  } else {
    // The last resort: the object's data goes out as uninterpreted bits with its class number and
    // references. The size in group 93 is in bits; without a stored bit count it is taken from the
    // bytes, so 10 bytes give 80. The zero under 94 closes the list of references.
    ok = dxf_put_string(t, 0, "ACAD_PROXY_OBJECT") && dxf_put_handle(t, 5, o->handle) &&
         dxf_write_object_links(t, o) && write_owner(d, t, o) && dxf_put_string(t, 100, "AcDbProxyObject") &&
         dxf_put_int32(t, 90, 499) && dxf_put_int32(t, 91, o->class_number ? o->class_number : o->kind) &&
         (R != 7 || (dxf_put_int32(t, 95, o->format_flags) && dxf_put_int16(t, 70, 0))) &&
         dxf_put_int32(t, 93, o->data_bits > 0 ? o->data_bits : int32_t(o->proxy_data.bytes.size() * 8)) &&
         dxf_put_binary(t, 310, o->proxy_data.bytes.data(), o->proxy_data.bytes.size(), 127) &&
         dxf_put_id_list(t, o->ids, o->id_kinds) && dxf_put_int32(t, 94, 0) && object_xdata(d, t, o);
  }
  // Writes the extended data that object_head put off. The pointer matches only if a branch asked
  // for it, so branches that write their own do not get it twice, and objects left out for the
  // release get none.
  if (ok && g_head_xdata == o) ok = object_xdata(d, t, o);
  g_head_xdata = nullptr;
  if (!ok) return 0;
  g_tk.error = 0;
  return 1;
}
