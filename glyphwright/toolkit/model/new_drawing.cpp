// New-drawing defaults: header image, standard table records, the class list and
// create_drawing / free_drawing.
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/model/new_drawing.h"

#include <cstring>
#include <new>

namespace {

// Builds a new drawing in memory with the header, classes, table records and objects that a
// drawing starts with, and keeps its class list. create_drawing runs the steps in a fixed order,
// since later records take handles from earlier ones: linetypes before layer 0, the text style
// before the dimension style. Each step returns 0 on failure, which ends the chain and discards
// the drawing. Class records enter the list through store_class_record, which also notes the
// numbers of known names in the drawing. Names here stand in the order of the KC_ constants, so
// that a position found in this list is also the index into class_numbers.
const char* const k_known_classes[KC_COUNT] = {
    "OLE2FRAME", "ARCALIGNEDTEXT", "LWPOLYLINE", "HATCH", "IMAGE", "WIPEOUT", "RTEXT",
    "XRECORD", "DIMASSOC", "IDBUFFER", "SORTENTSTABLE", "DICTIONARYVAR", "IMAGEDEF",
    "IMAGEDEF_REACTOR", "RASTERVARIABLES", "SPATIAL_FILTER", "LAYER_INDEX", "SPATIAL_INDEX",
    "OBJECT_PTR", "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "LAYOUT", "PLOTSETTINGS",
    "VBA_PROJECT", "WIPEOUTVARIABLES"};

struct default_class {
  const char* dxf_name;
  const char* class_name;
  const char* app_name;
  // Values such as 0x8000 do not fit a signed 16-bit integer, so the rows cast them; the bit
  // pattern is kept and reads back as -32768.
  int16_t proxy_flags;
  int16_t item_class_id;
};

// Row order matters twice: classes are numbered in this order, and add_default_classes can stop
// after row 19, ACDBPLACEHOLDER. In an empty list LWPOLYLINE gets 500, IMAGE 501 and HATCH 503. A
// row meant for every drawing must stand before VBA_PROJECT.
const default_class k_default_classes[] = {
    {"LWPOLYLINE", "AcDbPolyline", "AutoCAD 2000", int16_t(0x8000), 498},
    {"IMAGE", "AcDbRasterImage", "ISM", int16_t(0x807F), 498},
    {"OLE2FRAME", "AcDbOle2Frame", "AutoCAD 2000", int16_t(0x8000), 498},
    {"HATCH", "AcDbHatch", "AutoCAD 2000", int16_t(0x8000), 498},
    {"DICTIONARYVAR", "AcDbDictionaryVar", "AutoCAD 2000", int16_t(0x8000), 499},
    {"RASTERVARIABLES", "AcDbRasterVariables", "ISM", int16_t(0x8000), 499},
    {"IMAGEDEF", "AcDbRasterImageDef", "ISM", int16_t(0x8000), 499},
    {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", int16_t(0x8001), 499},
    {"IDBUFFER", "AcDbIdBuffer", "AutoCAD 2000", int16_t(0x8000), 499},
    {"SPATIAL_FILTER", "AcDbSpatialFilter", "AutoCAD 2000", int16_t(0x8000), 499},
    {"XRECORD", "AcDbXrecord", "AutoCAD 2000", int16_t(0x8000), 499},
    {"SORTENTSTABLE", "AcDbSortentsTable", "AutoCAD 2000", int16_t(0x8000), 499},
    {"LAYER_INDEX", "AcDbLayerIndex", "AutoCAD 2000", int16_t(0x8000), 499},
    {"SPATIAL_INDEX", "AcDbSpatialIndex", "AutoCAD 2000", int16_t(0x8000), 499},
    {"OBJECT_PTR", "CAseDLPNTableRecord", "\"ASE-LPNTableRecord\"", int16_t(0x8001), 499},
    {"LAYOUT", "AcDbLayout", "AutoCAD 2000", 0, 499},
    {"PLOTSETTINGS", "AcDbPlotSettings", "AutoCAD 2000", int16_t(0x8000), 499},
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "AutoCAD 2000", 0, 499},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "AutoCAD 2000", 0, 499},
    {"VBA_PROJECT", "AcDbVbaProject", "acadvba", int16_t(0x8000), 499},
    {"WIPEOUT", "AcDbWipeout", TK_WIPEOUT_APP, int16_t(0x807F), 498},
    {"WIPEOUTVARIABLES", "AcDbWipeoutVariables", TK_WIPEOUT_APP, int16_t(0x8000), 499},
    {"RTEXT", "RText", TK_RTEXT_APP, int16_t(0x8000), 498},
    {"ARCALIGNEDTEXT", "AcDbArcAlignedText", TK_ATEXT_APP, int16_t(0x8000), 498},
};

// A given handle comes back unchanged and is not registered here; 0 means that a new one is
// allocated from the drawing.
tk_handle take_handle(tk_drawing* d, tk_handle given)
{
  if (given) return given;
  tk_handle h;
  allocate_handle(d, &h);
  return h;
}

}  // namespace

void init_header_defaults(header_record* h)
{
  *h = g_tk.default_header;
  // Must follow the assignment of the whole header, which would overwrite it.
  h->DWGCODEPAGE = g_tk.codepage;
}

// ---- class list ----

void class_list_rewind(tk_drawing* d) { d->class_cursor = 0; }

// The position lives in the drawing, so two walks over the same list cannot be nested. At the end
// it returns 0 and leaves *out as it was.
int class_list_next(tk_drawing* d, class_record* out)
{
  if (d->class_cursor >= d->classes.size()) return 0;
  *out = d->classes[d->class_cursor++];
  return 1;
}

int32_t class_list_count(const tk_drawing* d) { return int32_t(d->classes.size()); }

// The comparison ignores case and the first match wins. out may be null when only the presence of
// a class matters, as in add_class; on a miss a given record is zeroed.
int find_class_by_name(const tk_drawing* d, const char* dxf_name, class_record* out)
{
  for (const class_record& c : d->classes) {
    if (tk_stricmp(c.dxf_name, dxf_name) == 0) {
      if (out) *out = c;
      return 1;
    }
  }
  if (out) std::memset(out, 0, sizeof *out);
  return 0;
}

// The number is the key: the first record with r's number is overwritten whole, and 0 means that
// no record has it. The list never grows here.
int replace_class_record(tk_drawing* d, const class_record* r)
{
  for (class_record& c : d->classes) {
    if (c.number == r->number) {
      c = *r;
      return 1;
    }
  }
  return 0;
}

int class_name_by_number(const tk_drawing* d, int16_t number, char* out, size_t size)
{
  for (const class_record& c : d->classes) {
    // The comma expression copies the name and then returns 1, whatever tk_copy returns.
    if (c.number == number) return tk_copy(out, size, c.dxf_name), 1;
  }
  // With size 0 there is no byte to write, so even the terminator is left out.
  if (size) out[0] = '\0';
  return 0;
}

// Gives one more than the highest number in use, never below 500. Gaps are not filled: with 500
// and 503 in the list the result is 504; an empty list gives 500.
int16_t next_class_number(const tk_drawing* d)
{
  int16_t next = 500;
  for (const class_record& c : d->classes)
    if (c.number >= next) next = int16_t(c.number + 1);
  return next;
}

// A name outside the known list and the three special names below is ignored. When a name is
// stored twice, the later number replaces the earlier one.
void note_class_number(tk_drawing* d, const char* dxf_name, int16_t number)
{
  for (int i = 0; i < KC_COUNT; ++i) {
    if (tk_stricmp(dxf_name, k_known_classes[i]) == 0) {
      d->class_numbers[i] = number;
      return;
    }
  }
  if (tk_stricmp(dxf_name, "ACAD_PROXY_OBJECT_WRAPPER") == 0) d->proxy_wrapper_class = number;
  if (tk_stricmp(dxf_name, "DxfZombieEntity") == 0) d->zombie_entity_class = number;
  if (tk_stricmp(dxf_name, "DxfZombieObject") == 0) d->zombie_object_class = number;
}

int store_class_record(tk_drawing* d, const class_record* r)
{
  try {
    d->classes.push_back(*r);
  } catch (const std::bad_alloc&) {
    return tk_fail(TKE_NO_MEMORY);
  }
  // Noted only once the record is in the list, so a failed append leaves no number that points to
  // a missing class.
  note_class_number(d, r->dxf_name, r->number);
  return 1;
}

// Returns 0 on failure, the new class number (500 or more) when a record was added, and 1 when the
// name was already there. Test the result for nonzero; it is a class number only in the second
// case.
int add_class(tk_drawing* d, const char* dxf_name, const char* class_name, const char* app_name,
              int16_t proxy_flags, int16_t item_class_id, int16_t was_zombie)
{
  if (find_class_by_name(d, dxf_name, nullptr)) return 1;
  class_record r;
  std::memset(&r, 0, sizeof r);
  r.number = next_class_number(d);
  tk_copy(r.dxf_name, sizeof r.dxf_name, dxf_name);
  tk_copy(r.class_name, sizeof r.class_name, class_name);
  tk_copy(r.app_name, sizeof r.app_name, app_name);
  r.proxy_flags = proxy_flags;
  r.was_zombie = was_zombie;
  r.item_class_id = item_class_id;
  if (!store_class_record(d, &r)) return 0;
  return r.number;
}

int add_default_classes(tk_drawing* d)
{
  // 19 rows end with ACDBPLACEHOLDER; 24 add VBA_PROJECT and the wipeout, RTEXT and ARCALIGNEDTEXT
  // classes.
  int rows = g_tk.use_extra_classes ? 24 : 19;
  for (int i = 0; i < rows; ++i) {
    const default_class& c = k_default_classes[i];
    // A class already in the list gives 1 and keeps its number, so a repeated call adds nothing.
    if (!add_class(d, c.dxf_name, c.class_name, c.app_name, c.proxy_flags, c.item_class_id, 0)) return 0;
  }
  return 1;
}

// ---- standard records ----

int add_named_linetype(tk_drawing* d, const char* name, tk_handle handle)
{
  ltype_record r;
  init_ltype_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, name);
  r.base.handle = handle;
  return add_ltype(d, &r, ADD_LAST);
}

int add_linetypes_byblock_bylayer(tk_drawing* d, const standard_handles* sh)
{
  // Both handles are taken before either record is added, so a failure on the first record has to
  // give back the second handle, which no record holds yet.
  tk_handle hb = take_handle(d, sh ? sh->byblock : 0);
  tk_handle hl = take_handle(d, sh ? sh->bylayer : 0);
  if (!add_named_linetype(d, "ByBlock", hb)) {
    handle_release(d, hl);
    return 0;
  }
  if (!add_named_linetype(d, "ByLayer", hl)) return 0;
  // The drawing's two fields are set only when both records are in the table.
  d->byblock = hb;
  d->bylayer = hl;
  return 1;
}

int add_linetype_continuous(tk_drawing* d, const standard_handles* sh)
{
  ltype_record r;
  init_ltype_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, "Continuous");
  tk_copy(r.description, sizeof r.description, "Solid line");
  r.base.handle = take_handle(d, sh ? sh->continuous : 0);
  // Placed first, while ByBlock and ByLayer go last: layer 0 and the header's CELTYPE both take
  // the first linetype.
  if (!add_ltype(d, &r, ADD_FIRST)) return 0;
  d->continuous = r.base.handle;
  return 1;
}

int add_layer_zero(tk_drawing* d, const standard_handles* sh)
{
  layer_record r;
  init_layer_record(d, &r);
  tk_copy(r.base.name, sizeof r.base.name, "0");
  // Uses the drawing's linetype cursor, so a walk over that table in progress loses its place.
  // With no linetype in the table the layer gets the null handle.
  table_rewind(d, TBL_LTYPE);
  const ltype_record* first = static_cast<const ltype_record*>(table_next(d, TBL_LTYPE));
  r.linetype = first ? first->base.handle : 0;
  r.base.handle = take_handle(d, sh ? sh->layer0 : 0);
  return add_layer(d, &r, ADD_FIRST);
}

int add_vport_active(tk_drawing* d, const standard_handles* sh)
{
  vport_record r;
  init_vport_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, "*ACTIVE");
  // The view comes from the header, which must therefore hold its defaults before this call.
  r.centre[0] = d->header.VIEWCTR[0];
  r.centre[1] = d->header.VIEWCTR[1];
  r.height = d->header.VIEWSIZE;
  r.twist = d->header.VIEWTWIST;
  std::memcpy(r.direction, d->header.VIEWDIR, sizeof r.direction);
  r.base.handle = take_handle(d, sh ? sh->vport_active : 0);
  return add_vport(d, &r, ADD_FIRST);
}

int add_appid_acad(tk_drawing* d, const standard_handles* sh)
{
  appid_record r;
  init_appid_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, "ACAD");
  r.base.handle = take_handle(d, sh ? sh->appid_acad : 0);
  return add_appid(d, &r, ADD_FIRST);
}

int add_style_standard(tk_drawing* d, const standard_handles* sh)
{
  style_record r;
  init_style_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, "Standard");
  tk_copy(r.font, sizeof r.font, "txt");
  r.base.handle = take_handle(d, sh ? sh->style_standard : 0);
  return add_style(d, &r, ADD_LAST);
}

int add_dimstyle_standard(tk_drawing* d, const standard_handles* sh)
{
  dimstyle_record r;
  init_dimstyle_record(d, &r);
  tk_copy(r.base.name, sizeof r.base.name, "Standard");
  // Needs the text style to be there already; otherwise dimtxsty stays the null handle. The style
  // cursor is moved as well.
  table_rewind(d, TBL_STYLE);
  const style_record* first = static_cast<const style_record*>(table_next(d, TBL_STYLE));
  r.dimtxsty = first ? first->base.handle : 0;
  r.base.handle = take_handle(d, sh ? sh->dimstyle_standard : 0);
  return add_dimstyle(d, &r, ADD_FIRST);
}

namespace {

// The record goes straight to the end of the block list, which keeps the two spaces last. BLOCK
// and ENDBLK are given only as handles here; no entities are made for them.
int add_space_block(tk_drawing* d, const char* name, tk_handle handle, tk_handle block, tk_handle endblk)
{
  block_record r;
  init_block_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, name);
  r.base.handle = handle;
  r.block_entity = block;
  r.endblk_entity = endblk;
  // All three handles are registered before the record is appended, so a refused handle adds no
  // block.
  if (!handle_register(d, handle)) return 0;
  if (!handle_register(d, block) || !handle_register(d, endblk)) return 0;
  try {
    d->blocks.push_back(r);
  } catch (const std::bad_alloc&) {
    return tk_fail(TKE_ADD_BLOCK);
  }
  return 1;
}

int add_dictionary(tk_drawing* d, tk_handle handle, tk_handle owner)
{
  // Value initialisation zeroes every plain field, so only those that differ from zero are set.
  object_record o = object_record();
  o.handle = handle;
  o.kind = OK_DICTIONARY;
  o.owner = owner;
  return add_object(d, &o);
}

// The named-object dictionary with its group and multiline-style dictionaries and the
// Standard multiline style: R13 and later readers expect them in every drawing.
int add_standard_objects(tk_drawing* d, tk_handle named)
{
  tk_handle group, mlstyles, standard;
  allocate_handle(d, &group);
  allocate_handle(d, &mlstyles);
  allocate_handle(d, &standard);
  if (!add_dictionary(d, named, 0) || !add_dictionary(d, group, named) || !add_dictionary(d, mlstyles, named))
    return 0;
  object_record ml = object_record();
  ml.handle = standard;
  ml.kind = OK_MLINESTYLE;
  ml.owner = mlstyles;
  // The style names its dictionary both as owner and as reactor.
  ml.reactors.push_back(mlstyles);
  ml.name = "Standard";
  ml.fill_colour = 256;
  // A right angle in radians, for both ends.
  ml.start_angle = ml.end_angle = 1.5707963267948966;
  // Two lines, half a unit either side of the centre, with colour and linetype BYLAYER.
  ml.elements.push_back(mline_element{0.5, 256, 32767});
  ml.elements.push_back(mline_element{-0.5, 256, 32767});
  if (!add_object(d, &ml)) return 0;
  // Looked up only after the last add_object: the objects are in a vector, and its growth would
  // leave earlier pointers dangling.
  object_record* nod = find_object_by_handle(d, named);
  nod->entries.push_back(dict_entry{"ACAD_GROUP", group});
  nod->entries.push_back(dict_entry{"ACAD_MLINESTYLE", mlstyles});
  object_record* g = find_object_by_handle(d, group);
  g->reactors.push_back(named);
  object_record* m = find_object_by_handle(d, mlstyles);
  m->reactors.push_back(named);
  m->entries.push_back(dict_entry{"Standard", standard});
  d->named_dict = named;
  d->group_dict = group;
  d->mlinestyle_dict = mlstyles;
  return 1;
}

}  // namespace

// Returns a drawing owned by the caller, to be released with free_drawing, or null with the error
// in g_tk. sh may be null, and a 0 in it means a new handle. A null or empty class list selects
// the default classes.
tk_drawing* create_drawing(const standard_handles* sh, const class_record* classes, int class_count,
                           int16_t file_version)
{
  if (!g_tk.initialised) return tk_fail(TKE_NOT_INITIALISED), nullptr;
  if (file_version < 0 || file_version > 7) return tk_fail(TKE_BAD_RELEASE), nullptr;
  tk_drawing* d = new (std::nothrow) tk_drawing();
  if (!d) return tk_fail(TKE_NO_MEMORY), nullptr;
  std::memset(d->class_numbers, 0, sizeof d->class_numbers);
  // 0 is a valid block index, so no current block has to be -1.
  d->current_block = -1;
  d->file_version = file_version;
  d->save_version = file_version;
  d->xdata_encoding = 2;
  init_header_defaults(&d->header);
  d->codepage = d->header.DWGCODEPAGE;
  // Set before the first take_handle below, since new handles are drawn from this seed.
  d->handle_seed = g_tk.first_handle;
  d->header.HANDSEED = d->handle_seed;
  d->header.HANDLING = 1;
  // Table controls, the two space block records, the named-object dictionary.
  tk_handle fixed[16];
  // Slots 0 to 8 are the table controls in TBL_ order, 9 and 10 the model and paper space records,
  // 11 the named-object dictionary, 12 to 15 the BLOCK and ENDBLK handles of the two spaces.
  for (int i = 0; i < 12; ++i) fixed[i] = take_handle(d, 0);
  for (int i = 12; i < 16; ++i) fixed[i] = take_handle(d, 0);
  if (sh) {
    // A nonzero given handle replaces the one drawn for its slot. Slot 11 has no counterpart in
    // standard_handles and keeps its new handle.
    for (int i = 0; i < 9; ++i) if (sh->table_controls[i]) fixed[i] = sh->table_controls[i];
    if (sh->model_space) fixed[9] = sh->model_space;
    if (sh->paper_space) fixed[10] = sh->paper_space;
    if (sh->model_block) fixed[12] = sh->model_block;
    if (sh->model_endblk) fixed[13] = sh->model_endblk;
    if (sh->paper_block) fixed[14] = sh->paper_block;
    if (sh->paper_endblk) fixed[15] = sh->paper_endblk;
  }
  for (int i = 0; i < 9; ++i) d->table_handles[i] = fixed[i];
  d->model_space = fixed[9];
  d->paper_space = fixed[10];
  d->model_block = fixed[12];
  d->model_endblk = fixed[13];
  d->paper_block = fixed[14];
  d->paper_endblk = fixed[15];
  int ok = 1;
  for (int i = 0; i < 9 && ok; ++i) ok = handle_register(d, fixed[i]);
  if (ok) {
    if (classes && class_count > 0) {
      // Given classes keep their own numbers and order, and the default classes are not added to
      // them.
      for (int i = 0; i < class_count && ok; ++i) ok = store_class_record(d, &classes[i]);
    } else {
      ok = add_default_classes(d);
    }
  }
  ok = ok && add_linetypes_byblock_bylayer(d, sh) && add_linetype_continuous(d, sh) && add_layer_zero(d, sh) &&
       add_vport_active(d, sh) && add_appid_acad(d, sh) && add_style_standard(d, sh) &&
       add_dimstyle_standard(d, sh);
  ok = ok && add_space_block(d, "*MODEL_SPACE", d->model_space, d->model_block, d->model_endblk) &&
       add_space_block(d, "*PAPER_SPACE", d->paper_space, d->paper_block, d->paper_endblk);
  ok = ok && add_standard_objects(d, fixed[11]);
  if (!ok) {
    // Saved across the deletion, so the caller sees the code of the step that failed.
    int32_t e = g_tk.error;
    delete d;
    g_tk.error = e;
    return nullptr;
  }
  // front() and back() are valid here because every step above has succeeded and left a record in
  // each list.
  d->header.TEXTSTYLE = d->styles.front().base.handle;
  d->header.DIMTXSTY = d->styles.front().base.handle;
  d->header.CLAYER = d->layers.front().base.handle;
  d->header.CELTYPE = d->ltypes.front().base.handle;
  d->header.DIMSTYLE = d->dimstyles.front().base.handle;
  d->header.UCSNAME = 0;
  d->header.PUCSNAME = 0;
  // Relies on the Standard multiline style being the last object added by add_standard_objects.
  d->header.CMLSTYLE = d->objects.back().handle;
  // Copied again because the steps above have advanced the seed since its first copy.
  d->header.HANDSEED = d->handle_seed;
  return d;
}

// Null is accepted, as delete ignores it; the lists go with the drawing.
void free_drawing(tk_drawing* d) { delete d; }
