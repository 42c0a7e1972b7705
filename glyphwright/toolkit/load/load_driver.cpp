// The load driver and the table loaders every file reader shares.
#include "glyphwright/toolkit/load/load_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Files above this size are refused before anything is read.
const size_t k_max_input = size_t(1) << 30;

int name_is(const char* name, const char* want) { return tk_stricmp(name, want) == 0; }

// A record or entity keeps the handle it was read with when that handle is free; otherwise
// (null, or already taken) it gets the next handle of the drawing's seed.
void renew_handle(tk_drawing* d, tk_handle* h)
{
  // Zero never counts as a usable handle. A nonzero handle survives only while nothing else holds
  // it, so when two records carry the same handle the one loaded first keeps it and the later one
  // is renumbered.
  if (*h != 0 && !handle_in_use(d, *h)) return;
  allocate_handle(d, h);
}

// Builds the empty drawing that a reader then fills. Returns null with TKE_NO_MEMORY set when the
// allocation fails; otherwise the caller owns the result and must delete it if the load fails.
tk_drawing* new_load_drawing(int16_t file_version, int16_t kind)
{
  tk_drawing* d = new (std::nothrow) tk_drawing();
  if (!d) return tk_fail(TKE_NO_MEMORY), nullptr;
  std::memset(d->class_numbers, 0, sizeof d->class_numbers);
  std::memset(d->table_handles, 0, sizeof d->table_handles);
  // -1 means that no block is being filled; load_block_ends sets an index for a moment and then
  // puts -1 back.
  d->current_block = -1;
  d->file_version = file_version;
  d->save_version = file_version;
  d->input_kind = kind;
  d->xdata_encoding = 2;
  init_header_defaults(&d->header);
  // This copy and the VISRETAIN one below hold the defaults. A reader may change the header later,
  // so load_finish copies both again.
  d->codepage = d->header.DWGCODEPAGE;
  // The seed must not start at zero, because a zero handle means "none" throughout the loader.
  d->handle_seed = g_tk.first_handle ? g_tk.first_handle : 1;
  d->header.HANDSEED = d->handle_seed;
  d->visretain = d->header.VISRETAIN;
  return d;
}

// Makes sure that one space block exists and that its BLOCK and ENDBLK handles are registered. The
// three pointers refer to fields of the drawing itself, so writing through them changes the
// drawing.
int add_space(load_state* ls, const char* name, tk_handle* space, tk_handle* block, tk_handle* endblk)
{
  tk_drawing* d = ls->d;
  // Clearing a stale handle matters twice: it triggers the creation below, and it clears the same
  // d->model_space or d->paper_space that load_block tests before it accepts the name as a space.
  if (*space && !find_block_by_handle(d, *space)) *space = 0;
  if (*space == 0) {
    block_record r;
    init_block_record(&r);
    tk_copy(r.base.name, sizeof r.base.name, name);
    r.owner = d->table_handles[TBL_BLOCK];
    // No assignment to *space is needed afterwards: load_block stores the new handle in the
    // drawing field that space points to.
    if (!load_block(ls, &r)) return 0;
  }
  // A handle already taken by something else is replaced here, so the BLOCK entity does not share
  // its number with another item. ENDBLK is treated the same way after BLOCK is registered, which
  // keeps the two apart.
  if (*block == 0 || handle_in_use(d, *block)) allocate_handle(d, block);
  if (!handle_in_use(d, *block) && !handle_register(d, *block)) return 0;
  if (*endblk == 0 || handle_in_use(d, *endblk)) allocate_handle(d, endblk);
  if (!handle_in_use(d, *endblk) && !handle_register(d, *endblk)) return 0;
  block_record* b = find_block_by_handle(d, *space);
  if (b) {
    b->block_entity = *block;
    b->endblk_entity = *endblk;
  }
  return 1;
}

// The two space blocks go last, model space before paper space.
void spaces_last(tk_drawing* d)
{
  // Records are moved into three groups and joined again, so the relative order inside each group
  // stays as it was. Blocks A, paper, B, model come out as A, B, model, paper.
  std::vector<block_record> others, spaces[2];
  others.reserve(d->blocks.size());
  for (block_record& b : d->blocks) {
    if (b.base.handle == d->model_space) spaces[0].push_back(std::move(b));
    else if (b.base.handle == d->paper_space) spaces[1].push_back(std::move(b));
    else others.push_back(std::move(b));
  }
  for (int i = 0; i < 2; ++i)
    for (block_record& b : spaces[i]) others.push_back(std::move(b));
  d->blocks.swap(others);
  // The blocks have changed position, so the lookup built for the old order is replaced by an
  // empty one. Pointers and indexes into d->blocks taken before this call no longer refer to the
  // same records.
  d->block_index = block_lookup();
}

// Gives the first linetype with a pattern of its own, passing over ByLayer and ByBlock. If those
// are all there is, the first record is returned; an empty table gives 0.
tk_handle first_handle_of_ltypes(tk_drawing* d)
{
  for (const ltype_record& r : d->ltypes)
    if (!name_is(r.base.name, "BYLAYER") && !name_is(r.base.name, "BYBLOCK")) return r.base.handle;
  return d->ltypes.empty() ? 0 : d->ltypes.front().base.handle;
}

// The new handle is written through the pointer before the object is added, so the caller's field
// is already set even when add_object fails. An owner of 0 marks a root dictionary, which gets no
// reactor.
int add_dictionary(tk_drawing* d, tk_handle* handle, tk_handle owner)
{
  object_record o = object_record();
  allocate_handle(d, handle);
  o.handle = *handle;
  o.kind = OK_DICTIONARY;
  o.owner = owner;
  if (owner) o.reactors.push_back(owner);
  return add_object(d, &o);
}

// Keys are compared without regard to case and the first match wins. On a miss *out keeps its old
// value, so callers must test the result before using it.
int dict_has(const object_record* o, const char* name, tk_handle* out)
{
  for (const dict_entry& e : o->entries)
    if (name_is(e.name.c_str(), name)) {
      *out = e.handle;
      return 1;
    }
  return 0;
}

// The named-object dictionary with its group and multiline-style dictionaries and a
// multiline style: a drawing read from an older file gets them so it can be saved in any
// release.
int ensure_objects(tk_drawing* d)
{
  object_record* nod = d->named_dict ? find_object_by_handle(d, d->named_dict) : nullptr;
  if (!nod) {
    // Without a usable named_dict handle, the first dictionary in the object list is taken as the
    // root. A new one is made only when the drawing has no dictionary at all.
    for (object_record& o : d->objects)
      if (o.kind == OK_DICTIONARY) {
        nod = &o;
        break;
      }
    if (!nod) {
      tk_handle h;
      if (!add_dictionary(d, &h, 0)) return 0;
      nod = find_object_by_handle(d, h);
      nod->reactors.clear();
    }
    d->named_dict = nod->handle;
  }
  // The handle is kept because nod is a pointer into the object list, and the additions below may
  // move the objects. From here on the dictionary is found again by this handle whenever an entry
  // is added.
  tk_handle named = d->named_dict;
  tk_handle h = 0;
  // The entry alone is not enough for the group and multiline-style dictionaries: the object it
  // names must exist too, or the field stays as it is and a zero one leads to a new dictionary
  // below.
  if (dict_has(nod, "ACAD_GROUP", &h) && find_object_by_handle(d, h)) d->group_dict = h;
  if (dict_has(nod, "ACAD_MLINESTYLE", &h) && find_object_by_handle(d, h)) d->mlinestyle_dict = h;
  if (dict_has(nod, "ACAD_LAYOUT", &h)) d->layout_dict = h;
  if (dict_has(nod, "ACAD_PLOTSETTINGS", &h)) d->plotsettings_dict = h;
  if (dict_has(nod, "ACAD_PLOTSTYLENAME", &h)) d->plotstylename_dict = h;
  if (!d->group_dict) {
    if (!add_dictionary(d, &d->group_dict, named)) return 0;
    find_object_by_handle(d, named)->entries.push_back(dict_entry{"ACAD_GROUP", d->group_dict});
  }
  if (!d->mlinestyle_dict) {
    if (!add_dictionary(d, &d->mlinestyle_dict, named)) return 0;
    find_object_by_handle(d, named)->entries.push_back(dict_entry{"ACAD_MLINESTYLE", d->mlinestyle_dict});
  }
  object_record* styles = find_object_by_handle(d, d->mlinestyle_dict);
  object_record* current = find_object_by_handle(d, d->header.CMLSTYLE);
  // A valid current style ends the work here. Failing that, the first multiline style among the
  // objects becomes current, and the "Standard" one is built only when there is none.
  if (current && current->kind == OK_MLINESTYLE) return 1;
  for (const object_record& o : d->objects)
    if (o.kind == OK_MLINESTYLE) {
      d->header.CMLSTYLE = o.handle;
      return 1;
    }
  object_record ml = object_record();
  allocate_handle(d, &ml.handle);
  ml.kind = OK_MLINESTYLE;
  ml.owner = d->mlinestyle_dict;
  ml.reactors.push_back(d->mlinestyle_dict);
  ml.name = "Standard";
  ml.fill_colour = 256;
  // Both angles are pi/2 radians, a quarter turn, so the ends of the multiline are cut square.
  ml.start_angle = ml.end_angle = 1.5707963267948966;
  ml.elements.push_back(mline_element{0.5, 256, 32767});
  ml.elements.push_back(mline_element{-0.5, 256, 32767});
  // The entry is added before add_object, while the styles pointer is still good; adding the
  // object first could move the dictionary it points to.
  if (styles) styles->entries.push_back(dict_entry{"Standard", ml.handle});
  if (!add_object(d, &ml)) return 0;
  d->header.CMLSTYLE = ml.handle;
  return 1;
}

// Header references that name no record of the drawing fall back to its first record.
void settle_header(tk_drawing* d)
{
  header_record& h = d->header;
  if (!find_layer_by_handle(d, h.CLAYER) && !d->layers.empty()) h.CLAYER = d->layers.front().base.handle;
  if (!find_ltype_by_handle(d, h.CELTYPE)) h.CELTYPE = d->bylayer;
  if (!find_style_by_handle(d, h.TEXTSTYLE) && !d->styles.empty()) h.TEXTSTYLE = d->styles.front().base.handle;
  if (!find_style_by_handle(d, h.DIMTXSTY) && !d->styles.empty()) h.DIMTXSTY = d->styles.front().base.handle;
  if (!find_dimstyle_by_handle(d, h.DIMSTYLE) && !d->dimstyles.empty())
    h.DIMSTYLE = d->dimstyles.front().base.handle;
  if (h.UCSNAME && !find_ucs_by_handle(d, h.UCSNAME)) h.UCSNAME = 0;
  if (h.PUCSNAME && !find_ucs_by_handle(d, h.PUCSNAME)) h.PUCSNAME = 0;
  // Zero is a valid value for an arrow, so a lost block is cleared rather than replaced with some
  // other block.
  for (tk_handle* arrow : {&h.DIMBLK, &h.DIMBLK1, &h.DIMBLK2})
    if (*arrow && !find_block_by_handle(d, *arrow)) *arrow = 0;
  for (dimstyle_record& s : d->dimstyles) {
    if (!find_style_by_handle(d, s.dimtxsty) && !d->styles.empty()) s.dimtxsty = d->styles.front().base.handle;
    for (tk_handle* arrow : {&s.dimblk, &s.dimblk1, &s.dimblk2, &s.dimldrblk})
      if (*arrow && !find_block_by_handle(d, *arrow)) *arrow = 0;
  }
  for (layer_record& l : d->layers)
    if (!find_ltype_by_handle(d, l.linetype)) l.linetype = d->continuous ? d->continuous : first_handle_of_ltypes(d);
}

// Blocks that INSERT and DIMENSION entities refer to but the file lacks become empty
// anonymous blocks (with the referred handle when it is free), so the drawing saves again.
int make_missing_blocks(load_state* ls)
{
  tk_drawing* d = ls->d;
  std::vector<tk_handle> missing;
  // std::find keeps the list free of repeats, so ten inserts of one lost block ask for one new
  // block.
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities)
      if ((e.hdr.type == ET_INSERT || e.hdr.type == ET_DIMENSION) && !find_block_by_handle(d, e.body.block) &&
          std::find(missing.begin(), missing.end(), e.body.block) == missing.end())
        missing.push_back(e.body.block);
  for (tk_handle want : missing) {
    block_record r;
    init_block_record(&r);
    tk_copy(r.base.name, sizeof r.base.name, "*U");
    r.base.flags = 1;
    r.base.handle = want;
    r.owner = d->table_handles[TBL_BLOCK];
    block_record* b = load_block(ls, &r);
    if (!b) return 0;
    tk_handle h = b->base.handle;
    if (!load_block_ends(ls, h)) return 0;
    // The block may get another handle than the one asked for. An INSERT with block 0 is the plain
    // case: want is 0, renew_handle allocates, say, 0x4F, and the references holding 0 are
    // rewritten to 0x4F.
    if (h != want)
      for (block_record& x : d->blocks)
        for (entity_record& e : x.entities)
          if ((e.hdr.type == ET_INSERT || e.hdr.type == ET_DIMENSION) && e.body.block == want) e.body.block = h;
  }
  return 1;
}

// Entity references that name no record fall back to the standard records, so that every
// opened drawing can be saved again.
void settle_entities(tk_drawing* d)
{
  layer_record* l0 = find_layer_by_name(d, "0");
  tk_handle layer0 = l0 ? l0->base.handle : (d->layers.empty() ? 0 : d->layers.front().base.handle);
  tk_handle style0 = d->styles.empty() ? 0 : d->styles.front().base.handle;
  tk_handle dim0 = d->dimstyles.empty() ? 0 : d->dimstyles.front().base.handle;
  for (block_record& b : d->blocks)
    for (entity_record& e : b.entities) {
      if (!find_layer_by_handle(d, e.hdr.layer)) e.hdr.layer = layer0;
      // ByBlock is accepted by its handle without a lookup. A handle that finds no linetype, zero
      // included, becomes ByLayer.
      if (e.hdr.linetype != d->byblock && !find_ltype_by_handle(d, e.hdr.linetype)) e.hdr.linetype = d->bylayer;
      // Together with the next line this turns both an unknown and a zero text style into the
      // first style. The dimension style differs: zero is left alone and only an unknown handle is
      // replaced.
      if (e.body.style && !find_style_by_handle(d, e.body.style)) e.body.style = style0;
      if (!e.body.style) e.body.style = style0;
      if (e.body.dimstyle && !find_dimstyle_by_handle(d, e.body.dimstyle)) e.body.dimstyle = dim0;
    }
}

// A layout whose block record is not in the drawing (a file whose block records carry no
// handles) takes the block record that names the layout.
void settle_layouts(tk_drawing* d)
{
  // Layout objects are recognised by their class number in this drawing, not by a fixed kind. Zero
  // means the class has no number here, so there is nothing to match.
  int16_t layout = d->class_numbers[KC_LAYOUT];
  if (!layout) return;
  for (object_record& o : d->objects) {
    if (o.kind != layout || find_block_by_handle(d, o.layout.block_record)) continue;
    for (const block_record& b : d->blocks)
      if (b.layout == o.handle) {
        o.layout.block_record = b.base.handle;
        break;
      }
  }
}

// References to objects that are not in the drawing (left out by the reader, or missing from
// the file) are dropped, so that no written file points at nothing.
void prune_object_links(tk_drawing* d)
{
  std::vector<tk_handle> objects;
  objects.reserve(d->objects.size());
  for (const object_record& o : d->objects) objects.push_back(o.handle);
  std::sort(objects.begin(), objects.end());
  // Two tests are used. An extension dictionary must be one of the drawing's objects, so it is
  // checked with known; dictionary entries and reactors may also name records or entities, so any
  // handle in use will do. Zero fails known.
  auto known = [&](tk_handle h) { return h && std::binary_search(objects.begin(), objects.end(), h); };
  auto any_known = [&](tk_handle h) { return known(h) || handle_in_use(d, h); };
  for (object_record& o : d->objects) {
    if (o.xdict && !known(o.xdict)) o.xdict = 0;
    std::vector<dict_entry> kept;
    for (const dict_entry& e : o.entries)
      if (any_known(e.handle)) kept.push_back(e);
    o.entries.swap(kept);
    compact_vector<tk_handle> reactors;
    for (tk_handle r : o.reactors)
      if (any_known(r)) reactors.push_back(r);
    o.reactors.swap(reactors);
  }
  for (block_record& b : d->blocks) {
    if (b.base.xdict && !known(b.base.xdict)) b.base.xdict = 0;
    for (entity_record& e : b.entities) {
      if (e.hdr.xdict && !known(e.hdr.xdict)) e.hdr.xdict = 0;
      compact_vector<tk_handle> reactors;
      for (tk_handle r : e.hdr.reactors)
        if (any_known(r)) reactors.push_back(r);
      e.hdr.reactors.swap(reactors);
    }
  }
  auto records = [&](record_base& r) {
    if (r.xdict && !known(r.xdict)) r.xdict = 0;
  };
  for (layer_record& r : d->layers) records(r.base);
  for (ltype_record& r : d->ltypes) records(r.base);
  for (style_record& r : d->styles) records(r.base);
  for (view_record& r : d->views) records(r.base);
  for (ucs_record& r : d->ucss) records(r.base);
  for (vport_record& r : d->vports) records(r.base);
  for (appid_record& r : d->appids) records(r.base);
  for (dimstyle_record& r : d->dimstyles) records(r.base);
}

}  // namespace

// ---- detection and the driver ----

int load_detect(const uint8_t* image, size_t size, int16_t* kind, int16_t* file_version)
{
  static const char binary_sentinel[] = "AutoCAD Binary DXF\r\n\x1a";
  *file_version = -1;
  // The sentinel is 21 bytes and a NUL must follow it, hence the minimum of 22.
  if (size >= 22 && std::memcmp(image, binary_sentinel, 21) == 0 && image[21] == 0) {
    *kind = LOAD_BINARY_DXF;
    return 1;
  }
  // The six-character tag, such as AC1015, is copied out because the image has no terminator. An
  // image that starts with "AC" but has an unknown tag fails here and is not tried as text DXF.
  if (size >= 6 && image[0] == 'A' && image[1] == 'C') {
    char text[7];
    std::memcpy(text, image, 6);
    text[6] = '\0';
    int16_t v = release_code_of(text);
    char found[32];
    if (v < 0)
      return tk_fail_detail(TKE_BAD_RELEASE, "DWG file version %s; AC1002 to AC1015 are read",
                            dwg_release_found(image, size, found));
    *kind = LOAD_DWG;
    *file_version = v;
    return 1;
  }
  // Text DXF: the first line that is not blank holds a group code (digits and spaces), after
  // a UTF-8 byte-order mark when one is there.
  size_t i = (size >= 3 && image[0] == 0xEF && image[1] == 0xBB && image[2] == 0xBF) ? 3 : 0;
  while (i < size && (image[i] == ' ' || image[i] == '\t' || image[i] == '\r' || image[i] == '\n')) ++i;
  size_t digits = 0;
  while (i < size && image[i] >= '0' && image[i] <= '9') ++i, ++digits;
  while (i < size && (image[i] == ' ' || image[i] == '\t' || image[i] == '\r')) ++i;
  // The line must end in a newline after one to six digits. "  0\r\n" passes with one digit, while
  // "0 SECTION" stops at the S and is refused, as is a file that ends right after the digits.
  if (digits == 0 || digits > 6 || i >= size || image[i] != '\n') return tk_fail(TKE_BAD_RELEASE);
  *kind = LOAD_TEXT_DXF;
  return 1;
}

// Runs detection, the matching reader and load_finish in that order. The caller owns the returned
// drawing; on any failure the half-built one is deleted, null is returned and g_tk.error says why.
// The image is only read.
tk_drawing* open_drawing_image(const uint8_t* image, size_t size)
{
  if (!g_tk.initialised) return tk_fail(TKE_NOT_INITIALISED), nullptr;
  if (!image || size == 0) return tk_fail(TKE_GET_ITEM), nullptr;
  int16_t kind = 0, version = -1;
  if (!load_detect(image, size, &kind, &version)) return nullptr;
  file_loader reader = nullptr;
  // Both DXF kinds share one reader. DWG version codes up to 4 go to the R12 reader and higher
  // ones to the R13 reader.
  if (kind != LOAD_DWG) reader = dxf_load;
  else if (version <= 4) reader = r12_load_dwg;
  else reader = r13_load_dwg;
  if (!reader) return tk_fail(TKE_BAD_RELEASE), nullptr;
  // DXF input has no version yet, so code 4 stands in while reading. The reader can put the real
  // one in ls.file_version, which is copied back to the drawing after success.
  tk_drawing* d = new_load_drawing(version < 0 ? 4 : version, kind);
  if (!d) return nullptr;
  load_state ls;
  ls.d = d;
  ls.file_version = d->file_version;
  ls.input_kind = kind;
  ls.size = size;
  ls.position = 0;
  ls.progress = 0;
  // -1 means that no count was given, which load_finish must tell apart from a table that was
  // present with 0 records.
  for (int32_t& c : ls.table_count) c = -1;
  ls.has_continuous = ls.has_layer0 = ls.has_active = ls.has_acad = ls.has_standard_style = ls.own_dimstyle = 0;
  ls.vport_count = 0;
  ls.reserved_byblock = ls.reserved_bylayer = 0;
  // Cleared so that an error found after reading belongs to this load and not to an earlier call.
  g_tk.error = 0;
  int ok = 0;
  try {
    ok = reader(&ls, image, size) && load_finish(&ls);
  } catch (const std::bad_alloc&) {
    if (g_tk.on_error) g_tk.on_error(2);
    ok = tk_fail(TKE_NO_MEMORY);
  }
  if (!ok) {
    // The code is saved before the delete and written back after it, so cleanup cannot change what
    // the caller sees. A reader that failed without setting a code is reported as TKE_GET_ITEM.
    int32_t e = g_tk.error ? g_tk.error : TKE_GET_ITEM;
    delete d;
    g_tk.error = e;
    return nullptr;
  }
  d->file_version = ls.file_version;
  d->save_version = ls.file_version;
  // Swapping with an empty vector gives the memory back, which clear() would not do; the list is
  // not kept once loading is over.
  std::vector<tk_handle>().swap(d->file_handles);
  g_tk.error = 0;
  tk_report_progress(100);
  return d;
}

// Reads the whole file into memory and passes it to open_drawing_image. The buffer is freed on
// return.
tk_drawing* open_drawing(const char* path)
{
  if (!g_tk.initialised) return tk_fail(TKE_NOT_INITIALISED), nullptr;
  if (!path || !*path) return tk_fail(TKE_OPEN_FAILED), nullptr;
  FILE* fp = std::fopen(path, "rb");
  if (!fp) return tk_fail(TKE_OPEN_FAILED), nullptr;
  std::vector<uint8_t> image;
  int ok = std::fseek(fp, 0, SEEK_END) == 0;
  long n = ok ? std::ftell(fp) : -1;
  // An empty file, a failed ftell (-1) and an oversized file are all refused here, before the
  // buffer is allocated.
  if (n <= 0 || size_t(n) > k_max_input) ok = 0;
  if (ok) {
    try {
      image.resize(size_t(n));
    } catch (const std::bad_alloc&) {
      ok = 0;
    }
  }
  if (ok) ok = std::fseek(fp, 0, SEEK_SET) == 0 && std::fread(image.data(), 1, image.size(), fp) == image.size();
  std::fclose(fp);
  if (!ok) {
    if (g_tk.on_error) g_tk.on_error(1);
    return tk_fail(TKE_OPEN_FAILED), nullptr;
  }
  return open_drawing_image(image.data(), image.size());
}

// ---- table loaders ----

int load_ltype(load_state* ls, ltype_record* r)
{
  tk_drawing* d = ls->d;
  int dxf = ls->input_kind != LOAD_DWG;
  if (dxf && find_ltype_by_name(d, r->base.name)) return 1;
  // In DWG input the record is also recognised by a handle already noted in the drawing, whatever
  // its name says.
  int bylayer = name_is(r->base.name, "BYLAYER") || (!dxf && r->base.handle && r->base.handle == d->bylayer);
  int byblock = name_is(r->base.name, "BYBLOCK") || (!dxf && r->base.handle && r->base.handle == d->byblock);
  if (bylayer || byblock) {
    // Adopted: the record itself is made again at the end, with this handle when it is free.
    tk_handle h = r->base.handle;
    if (!h || handle_in_use(d, h)) return 1;  // no handle of its own: the current one stays
    tk_handle& slot = bylayer ? d->bylayer : d->byblock;
    tk_handle& reserved = bylayer ? ls->reserved_bylayer : ls->reserved_byblock;
    // A handle set aside by load_reserve_linetype_handles is given back once the file supplies its
    // own, and the reservation is cleared so that load_finish does not release it a second time.
    if (slot && slot == reserved) {
      handle_release(d, slot);
      reserved = 0;
    }
    slot = h;
    return 1;
  }
  renew_handle(d, &r->base.handle);
  if (name_is(r->base.name, "CONTINUOUS")) {
    d->continuous = r->base.handle;
    ls->has_continuous = 1;
  }
  return add_ltype(d, r, ADD_LAST);
}

// With ltype_name given, the linetype is looked up by name, so linetypes must be loaded before
// layers. With null, the handle already in the record is kept.
int load_layer(load_state* ls, layer_record* r, const char* ltype_name)
{
  tk_drawing* d = ls->d;
  if (ls->input_kind != LOAD_DWG && find_layer_by_name(d, r->base.name)) return 1;
  if (ltype_name) {
    tk_handle found = 0;
    // An exact match is tried before one that ignores case, so with both "Dashed" and "DASHED" in
    // the table a layer gets the one it spells.
    for (const ltype_record& l : d->ltypes) {
      if (std::strcmp(l.base.name, ltype_name) == 0) {
        found = l.base.handle;
        break;
      }
    }
    if (!found)
      for (const ltype_record& l : d->ltypes)
        if (name_is(l.base.name, ltype_name)) {
          found = l.base.handle;
          break;
        }
    r->linetype = found ? found : first_handle_of_ltypes(d);
  }
  // A "|" in the name marks a layer that came from an external reference. With VISRETAIN 0 its
  // stored linetype is not retained and Continuous is used, provided that linetype is already
  // known.
  if (std::strchr(r->base.name, '|') && d->header.VISRETAIN == 0 && d->continuous) r->linetype = d->continuous;
  renew_handle(d, &r->base.handle);
  if (std::strcmp(r->base.name, "0") == 0) ls->has_layer0 = 1;
  return add_layer(d, r, ADD_LAST);
}

int load_vport(load_state* ls, vport_record* r)
{
  // The 5000th viewport is still accepted and the next one fails the load. Names are not checked
  // for repeats, since several viewports may be called *ACTIVE.
  if (++ls->vport_count > 5000) return tk_fail(TKE_OUT_OF_RANGE);
  if (name_is(r->base.name, "*ACTIVE")) ls->has_active = 1;
  renew_handle(ls->d, &r->base.handle);
  return add_vport(ls->d, r, ADD_LAST);
}

int load_ucs(load_state* ls, ucs_record* r)
{
  renew_handle(ls->d, &r->base.handle);
  return add_ucs(ls->d, r, ADD_LAST);
}

int load_view(load_state* ls, view_record* r)
{
  renew_handle(ls->d, &r->base.handle);
  return add_view(ls->d, r, ADD_LAST);
}

int load_appid(load_state* ls, appid_record* r)
{
  if (ls->input_kind != LOAD_DWG && find_appid_by_name(ls->d, r->base.name)) return 1;
  if (name_is(r->base.name, "ACAD")) ls->has_acad = 1;
  renew_handle(ls->d, &r->base.handle);
  return add_appid(ls->d, r, ADD_LAST);
}

int load_style(load_state* ls, style_record* r)
{
  if (name_is(r->base.name, "STANDARD")) ls->has_standard_style = 1;
  renew_handle(ls->d, &r->base.handle);
  return add_style(ls->d, r, ADD_LAST);
}

int load_dimstyle(load_state* ls, dimstyle_record* r)
{
  tk_drawing* d = ls->d;
  // Deleted styles do not count. If no live one turns up, load_finish revives or adds STANDARD.
  if (!r->base.deleted) ls->own_dimstyle = 1;
  renew_handle(d, &r->base.handle);
  if (r->dimtxsty == 0 && !d->styles.empty()) r->dimtxsty = d->styles.front().base.handle;
  return add_dimstyle(d, r, ADD_LAST);
}

int load_class(load_state* ls, class_record* r)
{
  tk_drawing* d = ls->d;
  // Class numbers from DXF input are always assigned afresh; DWG numbers are kept unless they are
  // below 500. A class whose number or DXF name is already present is skipped without an error.
  if (ls->input_kind != LOAD_DWG) r->number = next_class_number(d);
  if (r->number < 500) r->number = next_class_number(d);
  for (const class_record& c : d->classes)
    if (c.number == r->number || tk_stricmp(c.dxf_name, r->dxf_name) == 0) return 1;
  return store_class_record(d, r);
}

// Returns the stored block, or null on failure. The record is moved from, so callers must go on
// with the returned pointer, and only until d->blocks changes again. For DXF input the result can
// be an existing block of the same name, with r left unused.
block_record* load_block(load_state* ls, block_record* r)
{
  tk_drawing* d = ls->d;
  int model = name_is(r->base.name, "*MODEL_SPACE");
  int paper = name_is(r->base.name, "*PAPER_SPACE");
  if ((model && d->model_space) || (paper && d->paper_space)) {
    // A second space block of the same kind is kept as an ordinary block.
    model = paper = 0;
  }
  if (!model && !paper && ls->input_kind != LOAD_DWG) {
    // DXF names blocks uniquely; DWG tables of old releases may repeat shortened names.
    block_record* same = find_block_by_name(d, r->base.name);
    if (same) return same;
  }
  renew_handle(d, &r->base.handle);
  // Copied before the move below, because the final lookup needs the handle after r has been given
  // away.
  tk_handle h = r->base.handle;
  if (model || paper) {
    if (!handle_register(d, h)) return nullptr;
    d->blocks.push_back(std::move(*r));
    d->block_index = block_lookup();
    (model ? d->model_space : d->paper_space) = h;
  } else if (!add_block_record(d, std::move(*r))) {
    return nullptr;
  }
  return find_block_by_handle(d, h);
}

// The header and body are moved into the block's list, so e must not be read afterwards; its final
// handle is found in the stored entity.
int load_entity(load_state* ls, block_record* b, entity_record* e)
{
  if (!b) return tk_fail(TKE_BLOCK_NOT_FOUND);
  renew_handle(ls->d, &e->hdr.handle);
  return entity_list_add(ls->d, &b->entities, std::move(e->hdr), std::move(e->body));
}

// Adds the BLOCK and ENDBLK entities and records their handles on the block. The block's list
// should be empty on entry, because the handles are taken from the front and back of that list.
int load_block_ends(load_state* ls, tk_handle block)
{
  tk_drawing* d = ls->d;
  block_record* b = find_block_by_handle(d, block);
  if (!b) return tk_fail(TKE_BLOCK_NOT_FOUND);
  entity_record be, ee;
  be.hdr.type = ET_BLOCK;
  // init_entity runs with this block as the current one for BLOCK, and with none for ENDBLK.
  d->current_block = int32_t(b - d->blocks.data());
  init_entity(d, &be.hdr, &be.body);
  d->current_block = -1;
  ee.hdr.type = ET_ENDBLK;
  init_entity(d, &ee.hdr, &ee.body);
  if (!load_entity(ls, b, &be) || !load_entity(ls, find_block_by_handle(d, block), &ee)) return 0;
  b = find_block_by_handle(d, block);
  b->block_entity = b->entities.front().hdr.handle;
  b->endblk_entity = b->entities.back().hdr.handle;
  return 1;
}

int load_object(load_state* ls, object_record* o)
{
  renew_handle(ls->d, &o->handle);
  if (!handle_register(ls->d, o->handle)) return 0;
  ls->d->objects.push_back(std::move(*o));
  return 1;
}

// Sets handles aside before the linetype records are known, so that they can be referred to
// meanwhile. The reserved_ fields note which handles were made here, which lets load_ltype and
// load_finish release those and no others.
int load_reserve_linetype_handles(load_state* ls)
{
  tk_drawing* d = ls->d;
  if (!d->byblock) {
    allocate_handle(d, &d->byblock);
    if (!handle_register(d, d->byblock)) return 0;
    ls->reserved_byblock = d->byblock;
  }
  if (!d->bylayer) {
    allocate_handle(d, &d->bylayer);
    if (!handle_register(d, d->bylayer)) return 0;
    ls->reserved_bylayer = d->bylayer;
  }
  return 1;
}

// The arrow block may not be loaded yet when its name is read, so the name is queued with its
// style and slot, and load_finish has the queue resolved once the blocks exist. Null and empty
// names are ignored.
void remember_arrow_name(load_state* ls, tk_handle style, const char* name, int16_t slot)
{
  if (!name || !*name) return;
  ls->arrows.push_back(pending_arrow{style, slot, name});
}

// Turns what the reader gathered into a complete drawing. The order matters: default records
// first, then table handles, spaces and missing blocks, then the dictionaries, and last the passes
// that repair or drop references.
int load_finish(load_state* ls)
{
  tk_drawing* d = ls->d;
  int dxf = ls->input_kind != LOAD_DWG;
  // Linetypes: ByBlock and ByLayer last, with the adopted handles; Continuous for DXF input.
  tk_handle hb = d->byblock, hl = d->bylayer;
  // A reserved handle is registered, so it would look taken in the test below and be replaced.
  // Releasing it first lets the final record have the same handle that was handed out during
  // reading.
  if (hb && hb == ls->reserved_byblock) handle_release(d, hb);
  if (hl && hl == ls->reserved_bylayer) handle_release(d, hl);
  if (!hb || handle_in_use(d, hb)) allocate_handle(d, &hb);
  // The comparison with hb is needed because hb may not be registered until its record is added,
  // so handle_in_use would not notice a file that gives both linetypes one handle.
  if (!hl || handle_in_use(d, hl) || hl == hb) allocate_handle(d, &hl);
  if (!add_named_linetype(d, "ByBlock", hb) || !add_named_linetype(d, "ByLayer", hl)) return 0;
  d->byblock = hb;
  d->bylayer = hl;
  if (dxf && !ls->has_continuous) {
    if (!add_linetype_continuous(d, nullptr)) return 0;
  }
  if (!d->continuous) {
    ltype_record* c = find_ltype_by_name(d, "CONTINUOUS");
    if (c) d->continuous = c->base.handle;
  }
  if (!ls->has_layer0 && !find_layer_by_name(d, "0") && !add_layer_zero(d, nullptr)) return 0;
  if (!ls->has_active && !add_vport_active(d, nullptr)) return 0;
  // DWG input gets ACAD only if the table was counted as 0 or no record was loaded; DXF input gets
  // it whenever it is absent.
  if ((ls->table_count[TBL_APPID] == 0 || dxf || d->appids.empty()) && !ls->has_acad &&
      !find_appid_by_name(d, "ACAD") && !add_appid_acad(d, nullptr))
    return 0;
  if (dxf && !ls->has_standard_style && !find_style_by_name(d, "STANDARD") && !add_style_standard(d, nullptr))
    return 0;
  if (d->styles.empty() && !add_style_standard(d, nullptr)) return 0;
  if (!ls->own_dimstyle) {
    dimstyle_record* standard = nullptr;
    for (dimstyle_record& s : d->dimstyles)
      if (name_is(s.base.name, "STANDARD")) standard = &s;
    // With own_dimstyle unset, any dimension style that was loaded is a deleted one, so an
    // existing STANDARD is revived instead of adding a second record of that name.
    if (standard) standard->base.deleted = 0;
    else if (!add_dimstyle_standard(d, nullptr)) return 0;
  }
  // Classes: the default list for older input, the missing default classes otherwise.
  if (!add_default_classes(d)) return 0;
  // Comes before the spaces and missing blocks, since those take table_handles[TBL_BLOCK] as their
  // owner. A handle from the file is registered as it stands; if that is refused, a new one is
  // tried once.
  for (int i = 0; i < TBL_COUNT; ++i)
    if (d->table_handles[i] == 0 || !handle_in_use(d, d->table_handles[i])) {
      if (d->table_handles[i] == 0) allocate_handle(d, &d->table_handles[i]);
      if (!handle_register(d, d->table_handles[i])) {
        allocate_handle(d, &d->table_handles[i]);
        if (!handle_register(d, d->table_handles[i])) return 0;
      }
    }
  if (!add_space(ls, "*MODEL_SPACE", &d->model_space, &d->model_block, &d->model_endblk)) return 0;
  if (!add_space(ls, "*PAPER_SPACE", &d->paper_space, &d->paper_block, &d->paper_endblk)) return 0;
  if (!make_missing_blocks(ls)) return 0;
  spaces_last(d);
  // Has to precede settle_header, which clears arrow handles that name no block, and follow the
  // creation of the blocks the names may refer to.
  resolve_pending_arrows(ls);
  if (!ensure_objects(d)) return 0;
  settle_header(d);
  settle_entities(d);
  settle_layouts(d);
  prune_object_links(d);
  // Both seeds are raised to the larger of the two, so 0x80 and 0x200 both become 0x200. This
  // waits until the steps above have allocated their handles.
  if (d->header.HANDSEED < d->handle_seed) d->header.HANDSEED = d->handle_seed;
  if (d->handle_seed < d->header.HANDSEED) d->handle_seed = d->header.HANDSEED;
  d->visretain = d->header.VISRETAIN;
  d->codepage = d->header.DWGCODEPAGE;
  if (!d->styles.empty()) tk_copy(d->default_style, sizeof d->default_style, d->styles.front().base.name);
  return object_list_load(d);
}

// Gives the percentage read plus one, so position 50 of 200 gives 26. At the very end 200 of 200
// would give 101, which is out of range, and the previous value is kept; open_drawing_image
// reports the final 100. An empty size gives 100.
int load_progress(load_state* ls)
{
  int result = 100;
  if (ls->size) {
    double pct = double(ls->position) * 100.0 / double(ls->size);
    result = (pct < 0 || pct >= 32767) ? ls->progress : int(pct) + 1;
    if (result > 100 || result < 0) result = ls->progress;
  }
  // The callback runs only when the number changes, so a reader may call this as often as it
  // likes.
  if (result != ls->progress) tk_report_progress(result);
  ls->progress = result;
  return result;
}
