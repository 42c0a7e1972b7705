// The in-memory drawing: handles, table records, entity lists, cursors and look-ups.
#include "glyphwright/toolkit/model/drawing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

// ---- handles ----

int handle_in_use(const tk_drawing* d, tk_handle h)
{
  // The search relies on used_handles being in rising order, which handle_register keeps by
  // inserting at the sorted place; code that appends to the list directly would break it.
  return std::binary_search(d->used_handles.begin(), d->used_handles.end(), h);
}

// Keeps used_handles sorted and free of duplicates, and the seed above each handle registered.
// With {1, 5, 9} and seed 10, registering 7 inserts it between 5 and 9 and leaves the seed at 10;
// registering 20 then appends it and moves the seed to 21.
int handle_register(tk_drawing* d, tk_handle h)
{
  if (h == 0) return tk_fail(TKE_NULL_HANDLE);
  if (d->used_handles.empty() || d->used_handles.back() < h) {
    // New handles come in rising order: they go at the end.
    try {
      d->used_handles.push_back(h);
    } catch (const std::bad_alloc&) {
      return tk_fail(TKE_ADD_RECORD);
    }
    if (h >= d->handle_seed) d->handle_seed = h + 1;
    return 1;
  }
  auto it = std::lower_bound(d->used_handles.begin(), d->used_handles.end(), h);
  // A duplicate is refused before anything changes, so the list and the seed stay as they were.
  if (it != d->used_handles.end() && *it == h) return tk_fail(TKE_DUPLICATE_HANDLE);
  try {
    d->used_handles.insert(it, h);
  } catch (const std::bad_alloc&) {
    return tk_fail(TKE_ADD_RECORD);
  }
  if (h >= d->handle_seed) d->handle_seed = h + 1;
  return 1;
}

// A handle that is not in the list is ignored. The seed is not moved back, so allocate_handle does
// not return to the released number.
void handle_release(tk_drawing* d, tk_handle h)
{
  auto it = std::lower_bound(d->used_handles.begin(), d->used_handles.end(), h);
  if (it != d->used_handles.end() && *it == h) d->used_handles.erase(it);
}

// Hands out the next number but does not enter it in used_handles; the add functions do that when
// the record is stored. With seed 10 and file_handles {10, 11, 13} the first call gives 12 and the
// next gives 14. The binary search needs file_handles in rising order.
int allocate_handle(tk_drawing* d, tk_handle* out)
{
  // While a file is read, its own handles stay free for the records that carry them.
  while (!d->file_handles.empty() &&
         std::binary_search(d->file_handles.begin(), d->file_handles.end(), d->handle_seed))
    ++d->handle_seed;
  *out = d->handle_seed++;
  // The header holds the next number to give out, not the last one given.
  d->header.HANDSEED = d->handle_seed;
  return 1;
}

// ---- record initialisers ----

void init_record_base(record_base* b)
{
  b->deleted = 0;
  b->flags = 0;
  b->name[0] = '\0';
  b->handle = 0;
  b->dependency = -1;
  b->xdict = 0;
  // The containers are emptied explicitly because the record may be one that was used before.
  b->reactors.clear();
  b->xdata.bytes.clear();
}

void init_ltype_record(ltype_record* r)
{
  // Zeroes what follows the base and leaves the base to init_record_base, since its containers
  // must not be overwritten byte by byte. This needs `base` to be the first member and the rest to
  // be plain data: a string or vector added to the record would be corrupted here.
  std::memset(reinterpret_cast<char*>(r) + sizeof(record_base), 0, sizeof *r - sizeof(record_base));
  init_record_base(&r->base);
  r->alignment = 'A';
}

// The drawing may be null; the linetype and plot style handles are then 0.
void init_layer_record(const tk_drawing* d, layer_record* r)
{
  init_record_base(&r->base);
  r->colour = 7;
  // The default is whichever linetype stands first, so adding one with ADD_FIRST changes what
  // later layers receive.
  r->linetype = d && !d->ltypes.empty() ? d->ltypes.front().base.handle : 0;
  r->plot = 1;
  r->lineweight = -3;
  r->plot_style = 0;
  // Finds the dictionary among the objects and takes the handle of its "Normal" entry. Without
  // that dictionary or entry the plot style stays 0, so the objects have to be present before
  // layers are initialised.
  if (d && d->plotstylename_dict) {
    for (const object_record& o : d->objects)
      if (o.handle == d->plotstylename_dict)
        for (const dict_entry& e : o.entries)
          if (e.name == "Normal") r->plot_style = e.handle;
  }
}

void init_style_record(style_record* r)
{
  init_record_base(&r->base);
  r->height = 0;
  r->width_factor = 1.0;
  r->oblique = 0;
  r->gen_flags = 0;
  r->last_height = 0.2;
  r->font[0] = '\0';
  r->bigfont[0] = '\0';
}

void init_view_record(view_record* r)
{
  std::memset(reinterpret_cast<char*>(r) + sizeof(record_base), 0, sizeof *r - sizeof(record_base));
  init_record_base(&r->base);
  // The zeroing above has cleared the other components, so one assignment each gives the direction
  // (0, 0, 1) and the axes (1, 0, 0) and (0, 1, 0).
  r->direction[2] = 1;
  r->lens = 50;
  r->ucs_xaxis[0] = 1;
  r->ucs_yaxis[1] = 1;
}

void init_ucs_record(ucs_record* r)
{
  std::memset(reinterpret_cast<char*>(r) + sizeof(record_base), 0, sizeof *r - sizeof(record_base));
  init_record_base(&r->base);
  r->xaxis[0] = 1;
  r->yaxis[1] = 1;
}

void init_vport_record(vport_record* r)
{
  std::memset(reinterpret_cast<char*>(r) + sizeof(record_base), 0, sizeof *r - sizeof(record_base));
  init_record_base(&r->base);
  r->upper_right[0] = r->upper_right[1] = 1;
  r->snap_spacing[0] = r->snap_spacing[1] = 1;
  r->grid_spacing[0] = r->grid_spacing[1] = 0;
  r->direction[2] = 1;
  r->height = 9.158369;
  r->aspect = 1.0;
  r->lens = 50;
  r->circle_zoom = 100;
  r->fast_zoom = 1;
  r->ucs_icon = 3;
  r->ucs_xaxis[0] = 1;
  r->ucs_yaxis[1] = 1;
}

void init_appid_record(appid_record* r) { init_record_base(&r->base); }

void init_dimstyle_record(const tk_drawing* d, dimstyle_record* r)
{
  std::memset(reinterpret_cast<char*>(r) + sizeof(record_base), 0, sizeof *r - sizeof(record_base));
  init_record_base(&r->base);
  r->dimscale = 1; r->dimasz = 0.18; r->dimexo = 0.0625; r->dimdli = 0.38; r->dimexe = 0.18;
  r->dimtxt = 0.18; r->dimcen = 0.09; r->dimaltf = 25.4; r->dimlfac = 1; r->dimtfac = 1; r->dimgap = 0.09;
  r->dimtih = 1; r->dimtoh = 1; r->dimaltd = 2; r->dimunit = 2; r->dimdec = 4; r->dimtdec = 4;
  r->dimaltu = 2; r->dimalttd = 2; r->dimlunit = 2; r->dimtolj = 1; r->dimfit = 3; r->dimatfit = 3;
  r->dimlwd = -2; r->dimlwe = -2; r->dimdsep = '.';
  // Like the linetype of a layer, this is the first style in the list, or 0 while there is none,
  // so styles need to be added before dimension styles.
  r->dimtxsty = d && !d->styles.empty() ? d->styles.front().base.handle : 0;
}

void init_block_record(block_record* r)
{
  // Fields are reset one by one here because containers also follow the base, which rules out the
  // block zeroing used for the plainer records.
  init_record_base(&r->base);
  r->entities.clear();
  r->layout = 0;
  r->preview.bytes.clear();
  r->block_refs.clear();
  r->xref_path.clear();
  r->description.clear();
  r->owner = 0;
  r->overlay = 0;
  r->flags2 = 0;
  r->base_point[0] = r->base_point[1] = r->base_point[2] = 0;
  r->block_entity = r->endblk_entity = 0;
}

// Reads h->type, so the type must be set before the call. It assigns just the values that differ
// from zero; on a header or body with old contents the other fields would keep them.
void entity_defaults(tk_drawing* d, entity_header* h, entity_body* b)
{
  // The search skips deleted layers, so the handle is 0 when "0" is missing or marked deleted.
  layer_record* l0 = d ? find_layer_by_name(d, "0") : nullptr;
  h->layer = l0 ? l0->base.handle : 0;
  h->linetype = d ? d->bylayer : 0;
  h->colour = 256;
  h->linetype_scale = 1.0;
  h->lineweight = -1;
  // Completes the vector (0, 0, 1); x and y count on being zero already.
  h->extrusion[2] = 1;
  b->width_factor = 1.0;
  b->scale[0] = b->scale[1] = b->scale[2] = 1.0;
  // The rare fields are absent: they read as their defaults.
  if (d && !d->styles.empty()) b->style = d->styles.front().base.handle;
  if (d && !d->dimstyles.empty()) b->dimstyle = d->dimstyles.front().base.handle;
  // A BLOCK entity repeats the name, path and base point of the block being filled. The range
  // check covers current_block being -1, as it is after the block table has been removed.
  if (h->type == ET_BLOCK && d && d->current_block >= 0 && size_t(d->current_block) < d->blocks.size()) {
    const block_record& br = d->blocks[size_t(d->current_block)];
    b->block = br.base.handle;
    b->block_name = br.base.name;
    b->xref_path = br.xref_path;
    std::memcpy(b->p[0], br.base_point, sizeof br.base_point);
  }
}

// Makes a used header and body fit for another entity. The type is left alone because the defaults
// depend on it.
int init_entity(tk_drawing* d, entity_header* h, entity_body* b)
{
  // Every field but the type back to zero (a value-initialised body is zero throughout, its
  // parts absent), then the defaults.
  h->handle = 0;
  h->xdict = 0;
  h->reactors.clear();
  h->layer = h->linetype = 0;
  h->colour = h->lineweight = 0;
  h->linetype_scale = h->thickness = 0;
  h->flags = 0;
  h->extrusion[0] = h->extrusion[1] = h->extrusion[2] = 0;
  h->xdata.bytes.clear();
  h->graphics.bytes.clear();
  *b = entity_body();
  // Has to come after the resets, which would otherwise wipe out the defaults.
  entity_defaults(d, h, b);
  return 1;
}

// ---- block look-ups ----
//
// Name and handle tables over d->blocks (see block_lookup). Every hit is checked against the
// record itself, so a stale slot never gives a wrong record; a block list whose size differs
// from what the tables cover (records pushed without add_block_record) rebuilds them, and
// when memory for the tables runs out the look-ups fall back to walking the list.

namespace {

// No block list reaches this size, so a table count with this value never matches and lookup_ready
// rebuilds.
const size_t k_lookup_stale = size_t(-1);

// 64-bit FNV-1a over the name with A to Z folded to lower case. Names that tk_stricmp treats as
// equal must hash alike, or a look-up would start in the wrong chain and miss the record; a change
// to one comparison needs the same change in the other.
uint64_t name_hash(const char* s)
{
  uint64_t h = 1469598103934665603ull;
  for (; *s; ++s) {
    unsigned c = (unsigned char)*s;
    if (c >= 'A' && c <= 'Z') c += 32;
    h = (h ^ c) * 1099511628211ull;
  }
  // The slot is chosen from the low bits alone, so the high bits are mixed into them.
  return h ^ (h >> 29);
}

// Handles are often consecutive numbers; the multiplication and shifts spread them over the table.
uint64_t handle_hash(tk_handle h)
{
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}

// Slot of value `pos + 1` in the chain that starts at `hash`, or of the first empty slot.
size_t slot_of(const std::vector<uint32_t>& slots, uint64_t hash, uint32_t value)
{
  // The mask works because table sizes are powers of two. In a table of 16, a start of 14 probes
  // 14, 15, 0, 1 and so on. The loop ends because the tables keep empty slots, and the caller has
  // to check whether it got the value or an empty slot.
  size_t mask = slots.size() - 1, i = size_t(hash) & mask;
  while (slots[i] != 0 && slots[i] != value) i = (i + 1) & mask;
  return i;
}

void lookup_put(block_lookup& t, const block_record& r, uint32_t pos)
{
  // Positions are stored plus one because 0 marks an empty slot: the record at position 0 is
  // stored as 1.
  uint32_t v = pos + 1;
  t.by_name[slot_of(t.by_name, name_hash(r.base.name), v)] = v;
  // Null handles are left out of the handle table, which is why record_index treats handle 0
  // separately.
  if (r.base.handle != 0) t.by_handle[slot_of(t.by_handle, handle_hash(r.base.handle), v)] = v;
}

// Rebuilds the tables over the whole block list (with room for as many records again).
int lookup_rebuild(tk_drawing* d)
{
  block_lookup& t = d->block_index;
  // Marked stale first, so a rebuild that stops early is not taken for a valid table.
  t.count = k_lookup_stale;
  // Keeps position plus one within the 32 bits of a slot.
  if (d->blocks.size() >= 0x3FFFFFFFu) return 0;
  // The smallest power of two, from 16 up, that holds at least four slots per record plus four: 3
  // blocks need 16 and get 16, 10 blocks need 44 and get 64.
  size_t size = 16;
  while (size < 4 * d->blocks.size() + 4) size *= 2;
  try {
    t.by_name.assign(size, 0);
    t.by_handle.assign(size, 0);
  } catch (const std::bad_alloc&) {
    // Swapping with an empty vector gives the memory back, which clear() would not do. The empty
    // table also makes lookup_ready try again at the next look-up.
    std::vector<uint32_t>().swap(t.by_name);
    std::vector<uint32_t>().swap(t.by_handle);
    return 0;
  }
  for (size_t i = 0; i < d->blocks.size(); ++i) lookup_put(t, d->blocks[i], uint32_t(i));
  t.count = d->blocks.size();
  return 1;
}

// Whether the tables cover the block list (rebuilding them when they do not).
int lookup_ready(tk_drawing* d)
{
  // The size is the only sign of change looked at here. Code that renames a block or changes its
  // handle in place must mark the tables stale itself.
  if (d->block_index.count == d->blocks.size() && !d->block_index.by_name.empty()) return 1;
  return lookup_rebuild(d);
}

// Moves the slots of the records from `from` on one position up (the list has just had a
// record inserted at `from`), last record first so that every value stays unique.
void lookup_shift(block_lookup& t, const std::vector<block_record>& blocks, size_t from)
{
  // With A, B, C stored as 1, 2, 3 and X inserted at position 1, C goes from 3 to 4 first and then
  // B from 2 to 3, leaving 2 for X. In the other order B would become 3 while C still was 3, and
  // the search for C could stop at B's slot.
  for (size_t i = blocks.size() - 1; i > from; --i) {
    const block_record& r = blocks[i];
    uint32_t old_value = uint32_t(i);  // position i - 1, plus one
    size_t s = slot_of(t.by_name, name_hash(r.base.name), old_value);
    // If the record's name no longer leads to its slot, the search ends at an empty one, which
    // must stay empty.
    if (t.by_name[s] == old_value) t.by_name[s] = old_value + 1;
    if (r.base.handle != 0) {
      s = slot_of(t.by_handle, handle_hash(r.base.handle), old_value);
      if (t.by_handle[s] == old_value) t.by_handle[s] = old_value + 1;
    }
  }
}

// Needs a successful lookup_ready first, since an empty table has no valid mask. It walks the
// whole chain and keeps the lowest position, giving the same record as a walk of the list from the
// front.
block_record* lookup_by_handle(tk_drawing* d, tk_handle h)
{
  const std::vector<uint32_t>& slots = d->block_index.by_handle;
  size_t mask = slots.size() - 1, best = size_t(-1);
  for (size_t i = size_t(handle_hash(h)) & mask; slots[i] != 0; i = (i + 1) & mask) {
    size_t pos = slots[i] - 1;
    if (pos < d->blocks.size() && d->blocks[pos].base.handle == h && pos < best) best = pos;
  }
  return best == size_t(-1) ? nullptr : &d->blocks[best];
}

block_record* lookup_by_name(tk_drawing* d, const char* name)
{
  const std::vector<uint32_t>& slots = d->block_index.by_name;
  size_t mask = slots.size() - 1, best = size_t(-1);
  for (size_t i = size_t(name_hash(name)) & mask; slots[i] != 0; i = (i + 1) & mask) {
    size_t pos = slots[i] - 1;
    // Cheap tests come before the string comparison. Deleted blocks are passed over here, though a
    // look-up by handle still finds them.
    if (pos < best && pos < d->blocks.size() && !d->blocks[pos].base.deleted &&
        tk_stricmp(d->blocks[pos].base.name, name) == 0)
      best = pos;
  }
  return best == size_t(-1) ? nullptr : &d->blocks[best];
}

}  // namespace

// ---- adding records ----

namespace {

// Registers the handle before touching the list, so a null or duplicate handle leaves the table
// unchanged. A mode other than ADD_FIRST appends. Growing or shifting the vector invalidates
// record pointers obtained earlier.
template <class R>
int add_with_handle(tk_drawing* d, std::vector<R>& list, const R* r, int mode)
{
  if (!handle_register(d, r->base.handle)) return 0;
  try {
    if (mode == ADD_FIRST)
      list.insert(list.begin(), *r);
    else
      list.push_back(*r);
  } catch (const std::bad_alloc&) {
    // Undoes the registration, so the same record can be added again later.
    handle_release(d, r->base.handle);
    if (g_tk.on_error) g_tk.on_error(2);
    return tk_fail(TKE_ADD_RECORD);
  }
  return 1;
}

// Walks the list and returns deleted records too. Handle 0 never matches, even though freshly
// initialised records carry it.
template <class R>
R* find_by_handle(std::vector<R>& list, tk_handle h)
{
  for (R& r : list)
    if (r.base.handle == h && h != 0) return &r;
  return nullptr;
}

template <class R>
R* find_by_name(std::vector<R>& list, const char* name)
{
  for (R& r : list)
    if (!r.base.deleted && tk_stricmp(r.base.name, name) == 0) return &r;
  return nullptr;
}

// Has no special case for 0, unlike find_by_handle: it can return a record whose handle is still
// null.
template <class R>
int32_t index_of(const std::vector<R>& list, tk_handle h)
{
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].base.handle == h) return int32_t(i);
  return -1;
}

}  // namespace

int add_ltype(tk_drawing* d, const ltype_record* r, int mode) { return add_with_handle(d, d->ltypes, r, mode); }
int add_layer(tk_drawing* d, const layer_record* r, int mode) { return add_with_handle(d, d->layers, r, mode); }
int add_style(tk_drawing* d, const style_record* r, int mode) { return add_with_handle(d, d->styles, r, mode); }
int add_view(tk_drawing* d, const view_record* r, int mode) { return add_with_handle(d, d->views, r, mode); }
int add_ucs(tk_drawing* d, const ucs_record* r, int mode) { return add_with_handle(d, d->ucss, r, mode); }
int add_vport(tk_drawing* d, const vport_record* r, int mode) { return add_with_handle(d, d->vports, r, mode); }
int add_appid(tk_drawing* d, const appid_record* r, int mode) { return add_with_handle(d, d->appids, r, mode); }
int add_dimstyle(tk_drawing* d, const dimstyle_record* r, int mode)
{
  return add_with_handle(d, d->dimstyles, r, mode);
}

namespace {

// Inserts a block record before the two space blocks (which stay last) and keeps the
// look-up tables in step.
int insert_block_record(tk_drawing* d, block_record&& r)
{
  // Saved because the record may have been moved from by the time the handle has to be released.
  tk_handle handle = r.base.handle;
  if (!handle_register(d, handle)) return 0;
  // The tables must match the list before the insertion, since the later steps adjust them instead
  // of building them anew.
  int indexed = lookup_ready(d);
  // Without a model-space block the record goes to the end.
  size_t at = d->blocks.size();
  if (indexed && d->model_space != 0) {
    block_record* model = lookup_by_handle(d, d->model_space);
    // The last record with the model-space handle (handles are unique once registered).
    if (model) at = size_t(model - d->blocks.data());
    for (size_t i = at + 1; model && i < d->blocks.size(); ++i)
      if (d->blocks[i].base.handle == d->model_space) at = i;
  } else {
    for (size_t i = 0; i < d->blocks.size(); ++i)
      if (d->blocks[i].base.handle == d->model_space) at = i;
  }
  try {
    // Records from this position on move up by one, and the vector may reallocate, so pointers to
    // blocks and to their entity lists do not survive the call.
    d->blocks.insert(d->blocks.begin() + long(at), std::move(r));
  } catch (const std::bad_alloc&) {
    handle_release(d, handle);
    if (g_tk.on_error) g_tk.on_error(2);
    return tk_fail(TKE_ADD_BLOCK);
  }
  block_lookup& t = d->block_index;
  // The record is stored even without tables; the next look-up tries to build them or walks the
  // list.
  if (!indexed) return 1;
  // Keeps the tables at most about half full so that chains stay short. A table of 16 still serves
  // 7 blocks (2 * 7 + 2 = 16); the eighth gives 18 and causes a rebuild to 64 slots. A failed
  // rebuild does not undo the insertion.
  if (2 * d->blocks.size() + 2 > t.by_name.size()) {
    lookup_rebuild(d);
    return 1;
  }
  // The shift has to come first: it frees the value `at + 1`, which the new record then takes.
  lookup_shift(t, d->blocks, at);
  lookup_put(t, d->blocks[at], uint32_t(at));
  t.count = d->blocks.size();
  return 1;
}

}  // namespace

int add_block_record(tk_drawing* d, const block_record* r)
{
  block_record copy;
  // The copy is made before the handle is registered, so running out of memory here leaves nothing
  // to undo.
  try {
    copy = *r;
  } catch (const std::bad_alloc&) {
    if (g_tk.on_error) g_tk.on_error(2);
    return tk_fail(TKE_ADD_BLOCK);
  }
  return insert_block_record(d, std::move(copy));
}

// The contents are taken only at the insertion itself, so a refused handle leaves the caller's
// record intact.
int add_block_record(tk_drawing* d, block_record&& r) { return insert_block_record(d, std::move(r)); }

int add_object(tk_drawing* d, const object_record* o)
{
  if (!handle_register(d, o->handle)) return 0;
  try {
    d->objects.push_back(*o);
  } catch (const std::bad_alloc&) {
    handle_release(d, o->handle);
    return tk_fail(TKE_ADD_RECORD);
  }
  return 1;
}

namespace {

template <class R>
void remove_all(tk_drawing* d, std::vector<R>& list)
{
  for (const R& r : list) handle_release(d, r.base.handle);
  list.clear();
}

}  // namespace

void remove_table_records(tk_drawing* d, int table)
{
  switch (table) {
    case TBL_BLOCK:
      // Entities disappear together with their blocks, so their handles are freed while they can
      // still be reached.
      for (const block_record& b : d->blocks)
        for (const entity_record& e : b.entities) handle_release(d, e.hdr.handle);
      remove_all(d, d->blocks);
      // Drops the tables along with the list they describe.
      d->block_index = block_lookup();
      // Until a new current block is set, add_entity_to_block fails with TKE_BLOCK_NOT_FOUND.
      d->current_block = -1;
      break;
    case TBL_LAYER: remove_all(d, d->layers); break;
    case TBL_STYLE: remove_all(d, d->styles); break;
    case TBL_LTYPE: remove_all(d, d->ltypes); break;
    case TBL_VIEW: remove_all(d, d->views); break;
    case TBL_UCS: remove_all(d, d->ucss); break;
    case TBL_VPORT: remove_all(d, d->vports); break;
    case TBL_APPID: remove_all(d, d->appids); break;
    case TBL_DIMSTYLE: remove_all(d, d->dimstyles); break;
    default: break;
  }
}

// ---- look-ups ----

block_record* find_block_by_name(tk_drawing* d, const char* name)
{
  // The pointer refers into the block list and holds until that list changes.
  return lookup_ready(d) ? lookup_by_name(d, name) : find_by_name(d->blocks, name);
}

block_record* find_block_by_handle(tk_drawing* d, tk_handle h)
{
  if (h == 0) return nullptr;
  return lookup_ready(d) ? lookup_by_handle(d, h) : find_by_handle(d->blocks, h);
}
ltype_record* find_ltype_by_handle(tk_drawing* d, tk_handle h) { return find_by_handle(d->ltypes, h); }
ltype_record* find_ltype_by_name(tk_drawing* d, const char* name) { return find_by_name(d->ltypes, name); }
layer_record* find_layer_by_name(tk_drawing* d, const char* name) { return find_by_name(d->layers, name); }
layer_record* find_layer_by_handle(tk_drawing* d, tk_handle h) { return find_by_handle(d->layers, h); }
style_record* find_style_by_handle(tk_drawing* d, tk_handle h) { return find_by_handle(d->styles, h); }
style_record* find_style_by_name(tk_drawing* d, const char* name) { return find_by_name(d->styles, name); }
dimstyle_record* find_dimstyle_by_handle(tk_drawing* d, tk_handle h) { return find_by_handle(d->dimstyles, h); }
appid_record* find_appid_by_name(tk_drawing* d, const char* name) { return find_by_name(d->appids, name); }
appid_record* find_appid_by_handle(tk_drawing* d, tk_handle h) { return find_by_handle(d->appids, h); }
ucs_record* find_ucs_by_handle(tk_drawing* d, tk_handle h) { return find_by_handle(d->ucss, h); }

object_record* find_object_by_handle(tk_drawing* d, tk_handle h)
{
  for (object_record& o : d->objects)
    if (o.handle == h && h != 0) return &o;
  return nullptr;
}

int32_t record_index(const tk_drawing* d, int table, tk_handle h)
{
  switch (table) {
    case TBL_BLOCK: {
      // The tables of a drawing are only a cache of its block list: rebuilding them leaves
      // the drawing itself unchanged.
      tk_drawing* dd = const_cast<tk_drawing*>(d);
      // The handle table has no entry for 0, so that case goes through the plain walk, as does a
      // drawing whose tables could not be built.
      if (h == 0 || !lookup_ready(dd)) return index_of(d->blocks, h);
      const block_record* b = lookup_by_handle(dd, h);
      return b ? int32_t(b - d->blocks.data()) : -1;
    }
    case TBL_LAYER: return index_of(d->layers, h);
    case TBL_STYLE: return index_of(d->styles, h);
    case TBL_LTYPE: return index_of(d->ltypes, h);
    case TBL_VIEW: return index_of(d->views, h);
    case TBL_UCS: return index_of(d->ucss, h);
    case TBL_VPORT: return index_of(d->vports, h);
    case TBL_APPID: return index_of(d->appids, h);
    case TBL_DIMSTYLE: return index_of(d->dimstyles, h);
    default: return -1;
  }
}

// ---- cursors ----

void table_rewind(tk_drawing* d, int table)
{
  if (table >= 0 && table < TBL_COUNT) d->cursor[table] = 0;
}

int32_t table_count(const tk_drawing* d, int table)
{
  switch (table) {
    case TBL_BLOCK: return int32_t(d->blocks.size());
    case TBL_LAYER: return int32_t(d->layers.size());
    case TBL_STYLE: return int32_t(d->styles.size());
    case TBL_LTYPE: return int32_t(d->ltypes.size());
    case TBL_VIEW: return int32_t(d->views.size());
    case TBL_UCS: return int32_t(d->ucss.size());
    case TBL_VPORT: return int32_t(d->vports.size());
    case TBL_APPID: return int32_t(d->appids.size());
    case TBL_DIMSTYLE: return int32_t(d->dimstyles.size());
    default: return 0;
  }
}

// Steps through a table from the position table_rewind set, deleted records included. At the end
// it returns null without moving the cursor, so further calls also give null and records added
// later at the end are still reached.
const void* table_next(tk_drawing* d, int table)
{
  if (table < 0 || table >= TBL_COUNT) return nullptr;
  size_t i = d->cursor[table];
  if (int32_t(i) >= table_count(d, table)) return nullptr;
  d->cursor[table] = i + 1;
  switch (table) {
    case TBL_BLOCK: return &d->blocks[i];
    case TBL_LAYER: return &d->layers[i];
    case TBL_STYLE: return &d->styles[i];
    case TBL_LTYPE: return &d->ltypes[i];
    case TBL_VIEW: return &d->views[i];
    case TBL_UCS: return &d->ucss[i];
    case TBL_VPORT: return &d->vports[i];
    case TBL_APPID: return &d->appids[i];
    // Stands for TBL_DIMSTYLE; for a table number not listed, table_count gives 0 and the function
    // has already returned.
    default: return &d->dimstyles[i];
  }
}

// ---- entity lists ----

std::vector<entity_record>* entity_list_of(tk_drawing* d, tk_handle block)
{
  // The list lives inside the block record, so adding another block can invalidate the pointer.
  block_record* b = find_block_by_handle(d, block);
  return b ? &b->entities : nullptr;
}

namespace {

// Byte stores grow in 4,096-byte chunks; a stored entity keeps only what it holds.
void trim_store(byte_store& s)
{
  if (s.bytes.capacity() > s.bytes.size()) s.bytes.shrink_to_fit();
}

}  // namespace

int entity_list_add(tk_drawing* d, std::vector<entity_record>* list, entity_header&& h, entity_body&& b)
{
  // Lets callers pass on the result of entity_list_of without testing it for null.
  if (!list) return tk_fail(TKE_BLOCK_NOT_FOUND);
  tk_handle handle = h.handle;
  if (!handle_register(d, handle)) return 0;
  try {
    trim_store(h.xdata);
    trim_store(h.graphics);
    trim_store(b.data);
    if (b.extras.present()) trim_store(b.ext().data2);
    // The contents go into a temporary before the list grows, so a failure here can leave the
    // caller's header and body emptied.
    list->push_back(entity_record{std::move(h), std::move(b)});
  } catch (const std::bad_alloc&) {
    handle_release(d, handle);
    if (g_tk.on_error) g_tk.on_error(2);
    return tk_fail(TKE_ADD_RECORD);
  }
  return 1;
}

int entity_list_add(tk_drawing* d, std::vector<entity_record>* list, const entity_header* h, const entity_body* b)
{
  if (!list) return tk_fail(TKE_BLOCK_NOT_FOUND);
  // Works on copies and hands those to the moving version, so the caller's header and body stay
  // usable whatever the result.
  entity_header hc;
  entity_body bc;
  try {
    hc = *h;
    bc = *b;
  } catch (const std::bad_alloc&) {
    if (g_tk.on_error) g_tk.on_error(2);
    return tk_fail(TKE_ADD_RECORD);
  }
  return entity_list_add(d, list, std::move(hc), std::move(bc));
}

int add_entity_to_block(tk_drawing* d, const entity_header* h, const entity_body* b)
{
  if (d->current_block < 0 || size_t(d->current_block) >= d->blocks.size()) return tk_fail(TKE_BLOCK_NOT_FOUND);
  return entity_list_add(d, &d->blocks[size_t(d->current_block)].entities, h, b);
}

int object_list_load(tk_drawing* d)
{
  // A dictionary that lists an object owns it; other owners (a table's extension dictionary,
  // an image's reactor) stay as the reader found them.
  for (const object_record& o : d->objects) {
    // Entries whose handle matches no object are skipped. If two dictionaries list the same
    // object, the one later in the list becomes its owner. Each entry costs a walk over all
    // objects.
    for (const dict_entry& e : o.entries) {
      object_record* child = find_object_by_handle(d, e.handle);
      if (child) child->owner = o.handle;
    }
  }
  d->object_cursor = 0;
  return 1;
}

int lineweight_index(int lineweight)
{
  // The position in this table is the result: 25 gives 7 and 211 gives 23. Values must match
  // exactly, so 22 is unknown and gives -1.
  static const int weights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int i = 0; i < 24; ++i)
    if (weights[i] == lineweight) return i;
  if (lineweight == -1) return 28;
  if (lineweight == -2) return 30;
  if (lineweight == -3) return 31;
  return -1;
}

int32_t xref_name_length(const tk_drawing* d, const char* name)
{
  (void)d;
  (void)name;
  // The limit is the toolkit-wide setting, the same for each drawing and name.
  return g_tk.name_length;
}

int release_filter(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t v)
{
  int16_t t = h->type;
  // Tested ahead of the version, so such a shape is left out for every release.
  if (t == ET_SHAPE && b->rare().shape_number == 255) return 0;
  // From version 5 on all other entities pass; the rules below concern older versions alone.
  if (v >= 5) return 1;
  // Types from 498 up are compared with the number this drawing assigned to the class, not with a
  // fixed constant. For versions below 5 only LWPOLYLINE passes among them.
  if (t >= 498) return d->class_numbers[KC_LWPOLYLINE] != 0 && t == d->class_numbers[KC_LWPOLYLINE];
  switch (t) {
    case ET_ELLIPSE: case ET_SPLINE: case ET_REGION: case ET_3DSOLID: case ET_RAY: case ET_XLINE:
    case ET_MTEXT: case ET_LEADER: case ET_TOLERANCE: case ET_MLINE: case ET_BODY:
      return 0;
    case ET_VIEWPORT:
      // Versions from 5 up have returned already, so this lets version 4 through.
      return v >= 4;
    case ET_3DLINE: case ET_3DFACE: case ET_DIMENSION:
      return v != 0;
    default:
      return 1;
  }
}

int get_header_copy(const tk_drawing* d, header_record* out)
{
  *out = d->header;
  return 1;
}

int put_header_copy(tk_drawing* d, const header_record* in)
{
  d->header = *in;
  // The code page is held in the drawing as well as in its header, and both have to change
  // together.
  d->codepage = in->DWGCODEPAGE;
  return 1;
}
