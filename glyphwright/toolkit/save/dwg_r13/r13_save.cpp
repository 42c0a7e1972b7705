// Save driver of R13, R14 and R2000 DWG files: file header, header variables, classes,
// objects in file order, object map, 53-byte section, second header, preview and the
// final patch of the file header.
#include "glyphwright/toolkit/save/dwg_r13/r13_save.h"

#include <cstring>
#include <map>
#include <utility>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/entity_writers.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"
#include "glyphwright/toolkit/save/dwg_r13/object_writers.h"
#include "glyphwright/toolkit/save/dwg_r13/table_objects.h"

namespace {

// These types are written only after a polyline or insert that can own them; write_block drops
// them otherwise.
int is_sub_entity(int16_t type) { return type == ET_ATTRIB || type == ET_SEQEND || type == ET_VERTEX; }

struct r13_save {
  tk_drawing* d;
  save_target* t;
  int16_t v;
  // One pair for each object written. The object map is made from them, and their number goes into
  // the fixed section.
  std::vector<dwg_map_pair> pairs;
  // Filled while entities, block records and table records are written, and read when dictionaries
  // look for their owner. `es` keeps a pointer to this list, so the struct must stay where it is
  // during a save.
  std::vector<dwg_xdict_owner> owners;
  dwg_entity_state es;
  tk_handle vp_control = 0;
  tk_handle vp_entry0 = 0;      // header that belongs to no viewport
  tk_handle current_vp = 0;     // header the header section names as current
  size_t objects_total = 0, objects_done = 0;
  int progress = 15;

  int record(const dwg_map_pair& p)
  {
    pairs.push_back(p);
    ++objects_done;
    // Writing the objects covers 15 to 85 percent: 100 of 200 objects give 15 + 35 = 50. The total
    // is an estimate and may be passed, which is why the reports stop at 85.
    int pct = 15 + int(70 * objects_done / (objects_total ? objects_total : 1));
    while (progress + 5 <= pct && progress < 85) {
      progress += 5;
      tk_report_progress(progress);
    }
    return 1;
  }
};

// Handles the save takes from the seed: the viewport-entity-header control, the header
// that belongs to no viewport and one header per paper-space viewport.
void plan_handles(r13_save* s)
{
  tk_drawing* d = s->d;
  header_record* H = s->t->header;
  tk_handle seed = H->HANDSEED;
  // With a seed of 0x100 and two viewports, the control gets 0x100, the header without a viewport
  // 0x101 and the viewports 0x102 and 0x103. One more handle is skipped, so the seed becomes
  // 0x105. This runs before the header section, which needs these handles.
  s->vp_control = seed++;
  s->vp_entry0 = seed++;
  block_record* ps = find_block_by_handle(d, d->paper_space);
  if (ps)
    for (const entity_record& e : ps->entities)
      if (e.hdr.type == ET_VIEWPORT) {
        // The two lists run in parallel: key i is the viewport of header i. write_vp_headers
        // relies on that and on the same entity order.
        s->es.vp_keys.push_back(e.hdr.handle);
        s->es.vp_headers.push_back(seed++);
        // The first viewport with ID 1 supplies the current header; without one the value stays 0.
        if (e.body.ext().vp.id == 1 && !s->current_vp) s->current_vp = s->es.vp_headers.back();
      }
  if (!s->es.vp_keys.empty()) ++seed;
  H->HANDSEED = seed;
  int16_t lw = d->class_numbers[KC_LWPOLYLINE];
  if (s->v == 5 && lw) {
    // Sets aside the handles that write_lwpolyline_r13 takes, one for each vertex and one for the
    // sequence end. With a seed of 0x105 and one polyline of 4 vertices, 0x106 to 0x10A are used
    // and the seed moves by 2 + 5 to 0x10C. Taking more than this would run into handles beyond
    // the seed.
    s->t->next_handle = H->HANDSEED + 1;
    tk_handle need = 2;
    for (const block_record& b : d->blocks)
      for (const entity_record& e : b.entities)
        if (e.hdr.type == lw) need += tk_handle(e.body.vertex_count > 0 ? e.body.vertex_count : 0) + 1;
    H->HANDSEED += need;
  }
}

// The one path by which entities reach the file: it builds the links, writes the entity and
// records its map pair, so nothing written here can be absent from the object map.
int write_one(r13_save* s, const entity_header* h, const entity_body* b, int16_t dwg_type, uint8_t mode,
              tk_handle owner, tk_handle prev, tk_handle next, int32_t block_index)
{
  dwg_entity_links l = dwg_entity_links();
  l.dwg_type = dwg_type;
  l.mode = mode;
  l.owner = owner;
  l.prev = prev;
  l.next = next;
  // Works on the neighbours and the linetype, so it has to follow the assignments above.
  dwg_entity_links_finish(s->d, h, &l);
  dwg_map_pair p;
  TK_TRY(dwg_write_entity(s->d, s->t, h, b, &l, &s->es, block_index, &p));
  return s->record(p);
}

// The handles of the attributes or vertices that follow list[k] up to its sequence end.
void collect_subs(r13_save* s, const std::vector<entity_record>& list, size_t k, size_t end)
{
  // Cleared first, so that a polyline or insert without sub-entities does not take over the
  // handles of the one before it.
  s->es.first_sub = s->es.last_sub = s->es.seqend = 0;
  for (size_t i = k + 1; i < end; ++i) {
    int16_t ty = list[i].hdr.type;
    if (ty == ET_SEQEND) {
      s->es.seqend = list[i].hdr.handle;
      return;
    }
    // Any other type ends the search, and `seqend` then stays 0.
    if (ty != ET_ATTRIB && ty != ET_VERTEX) return;
    if (!s->es.first_sub) s->es.first_sub = list[i].hdr.handle;
    s->es.last_sub = list[i].hdr.handle;
  }
}

// R13 has no lightweight polylines: POLYLINE, VERTEX and SEQEND objects with handles of
// the range set aside for them.
int write_lwpolyline_r13(r13_save* s, const entity_header* h, const entity_body* b, uint8_t mode, tk_handle owner,
                         tk_handle* prev, tk_handle next, int32_t block_index)
{
  // The header and body are copied so that the drawing keeps its lightweight polyline. The copy
  // keeps the handle, so references to the entity still hold.
  entity_header ph = *h;
  entity_body pb = *b;
  ph.type = ET_POLYLINE;
  // Bit 9 of the lightweight flags becomes bit 0 and bit 8 becomes bit 7: 0x200 gives 1, 0x100
  // gives 128 and both give 129.
  pb.flags = int16_t(((b->lw_flags >> 9) & 1) | (((b->lw_flags >> 8) & 1) << 7));
  set_body_widths(&pb, b->const_width);
  pb.elevation = b->elevation;
  std::vector<entity_record> subs;
  subs.reserve(size_t(b->vertex_count > 0 ? b->vertex_count : 0) + 1);
  store_reader r;
  store_open(&r, &b->data);
  for (int32_t i = 0; i < b->vertex_count; ++i) {
    entity_record vr;
    // A vertex takes layer, colour and linetype from the polyline. Its xdata, reactors, extension
    // dictionary and graphics are cleared, or each vertex would repeat what belongs to the
    // polyline alone.
    vr.hdr = *h;
    vr.hdr.type = ET_VERTEX;
    vr.hdr.xdata.bytes.clear();
    vr.hdr.reactors.clear();
    vr.hdr.xdict = 0;
    vr.hdr.graphics.bytes.clear();
    // The reader moves on with each call, so the vertices have to be read in order and all from
    // the same `r`.
    TK_TRY(lwpolyline_read_vertex(&r, b, &vr.body));
    vr.body.rare().has_start_width = vr.body.rare().has_end_width = 1;
    // Taken from the range that plan_handles reserved; the sequence end takes the next one, so the
    // sub-entities have consecutive handles.
    vr.hdr.handle = s->t->next_handle++;
    subs.push_back(std::move(vr));
  }
  entity_record sq;
  // Without vertices the header comes from the polyline itself, which is why the xdata, reactors
  // and graphics are cleared again here.
  sq.hdr = subs.empty() ? *h : subs.back().hdr;
  sq.hdr.type = ET_SEQEND;
  sq.hdr.xdata.bytes.clear();
  sq.hdr.reactors.clear();
  sq.hdr.xdict = 0;
  sq.hdr.graphics.bytes.clear();
  sq.hdr.handle = s->t->next_handle++;
  sq.body = entity_body();
  subs.push_back(sq);
  // The sequence end is the last element, so the last vertex is the one before it. Without
  // vertices both ends are 0. These must be set before the polyline is written.
  s->es.first_sub = subs.size() > 1 ? subs.front().hdr.handle : 0;
  s->es.last_sub = subs.size() > 1 ? subs[subs.size() - 2].hdr.handle : 0;
  s->es.seqend = sq.hdr.handle;
  s->es.pline_elevation = pb.elevation;
  s->es.pline_start_width = pb.rare().start_width;
  s->es.pline_end_width = pb.rare().end_width;
  s->es.pline_kind = 15;
  TK_TRY(write_one(s, &ph, &pb, 15, mode, owner, *prev, next, block_index));
  *prev = ph.handle;
  for (size_t i = 0; i < subs.size(); ++i) {
    int end = subs[i].hdr.type == ET_SEQEND;
    // The vertices form a chain of their own with 0 at both ends, and the sequence end has no
    // neighbours.
    tk_handle pv = i > 0 && !end ? subs[i - 1].hdr.handle : 0;
    tk_handle nx = i + 1 < subs.size() && subs[i + 1].hdr.type != ET_SEQEND ? subs[i + 1].hdr.handle : 0;
    TK_TRY(write_one(s, &subs[i].hdr, &subs[i].body, end ? 6 : 10, 0, ph.handle, pv, nx, block_index));
  }
  return 1;
}

// A BLOCK or ENDBLK entity that the save makes for a space block.
entity_record space_entity(tk_drawing* d, int16_t type, tk_handle handle, const char* name)
{
  entity_record e;
  e.hdr = entity_header();
  e.hdr.type = type;
  e.hdr.handle = handle;
  // Falls back to 0 when the drawing has no layers; otherwise the first layer of the table is
  // used.
  e.hdr.layer = d->layers.empty() ? 0 : d->layers[0].base.handle;
  e.hdr.linetype = d->bylayer;
  e.hdr.colour = 256;
  e.hdr.linetype_scale = 1.0;
  e.hdr.lineweight = -1;
  e.hdr.extrusion[2] = 1.0;
  e.body = entity_body();
  e.body.block_name = name;
  return e;
}

// Writes the block record first, then its entities, and the BLOCK and ENDBLK entities last. The
// index is the block's position in the full table and is handed on to each entity.
int write_block(r13_save* s, block_record& r, int32_t index)
{
  tk_drawing* d = s->d;
  uint8_t mode = r.base.handle == d->model_space ? 2 : r.base.handle == d->paper_space ? 1 : 0;
  std::vector<entity_record>& list = r.entities;
  int space = mode != 0;
  size_t first = 0, end = list.size();
  // The block's own BLOCK and ENDBLK are taken out of the range, since they are written separately
  // at the end. If either is absent, one is made with the handle kept in the record.
  if (!space && end > 0 && list[0].hdr.type == ET_BLOCK) first = 1;
  if (!space && end > first && list[end - 1].hdr.type == ET_ENDBLK) --end;
  std::string name = dwg_block_record_name(r.base.name);
  entity_record blk = space ? space_entity(d, ET_BLOCK, mode == 2 ? d->model_block : d->paper_block, name.c_str())
                    : first ? list[0] : space_entity(d, ET_BLOCK, r.block_entity, name.c_str());
  entity_record endblk = space ? space_entity(d, ET_ENDBLK, mode == 2 ? d->model_endblk : d->paper_endblk, "")
                         : end < list.size() ? list[end] : space_entity(d, ET_ENDBLK, r.endblk_entity, "");
  // An empty name or one that starts with an asterisk is replaced by the name of the block record.
  if (blk.body.block_name.empty() || blk.body.block_name[0] == '*') blk.body.block_name = name;
  const double* base = space ? r.base_point : blk.body.p[0];
  const char* xref = !blk.body.xref_path.empty() ? blk.body.xref_path.c_str() : r.xref_path.c_str();
  dwg_map_pair p;
  TK_TRY(dwg_write_block_header(d, s->t, &r, index, space ? blk.hdr.handle : 0, space ? endblk.hdr.handle : 0, base,
                           xref, &s->owners, &p));
  TK_TRY(s->record(p));
  // Entities of the model and paper space name no owner; their mode identifies the space.
  tk_handle owner = mode == 0 ? r.base.handle : 0;
  int16_t lw = d->class_numbers[KC_LWPOLYLINE];
  // The block's own entities are chained by their previous and next links from the block
  // record's first entity to its last; the vertices and attributes of a polyline or insert
  // belong to it (mode 0 with it as owner) and are chained among themselves from its first
  // to its last sub-entity, and its sequence end has no neighbours.
  std::vector<size_t> top;   // the written entities that are not sub-entities
  // Collected ahead of the main loop because an entity stores the handle of its successor before
  // that one is reached.
  for (size_t k = first; k < end; ++k)
    if (!is_sub_entity(list[k].hdr.type) && dwg_entity_written(d, &list[k].hdr, &list[k].body, s->v)) top.push_back(k);
  tk_handle prev = 0, parent = 0, sub_prev = 0;
  size_t next_top = 0;   // position in `top` of the next top-level entity
  for (size_t k = first; k < end; ++k) {
    const entity_header& h = list[k].hdr;
    const entity_body& b = list[k].body;
    if (h.type == ET_SHAPE && (b.rare().shape_number == 255 || b.rare().shape_number == -1)) {
      // The entity is skipped with a warning and the save goes on.
      if (g_tk.on_warning) g_tk.on_warning(95);
      continue;
    }
    if (dwg_entity_lacks_data(d, &h, &b)) {
      if (g_tk.on_warning) g_tk.on_warning(TKW_CLASS_ENTITY_DROPPED);
      continue;
    }
    if (!dwg_entity_written(d, &h, &b, s->v)) continue;
    // A vertex, attribute or sequence end without its polyline or insert has nothing to link
    // it to: readers could not reach it, so it is left out.
    if (is_sub_entity(h.type) && !parent) continue;
    int sub = is_sub_entity(h.type);
    tk_handle p_link = prev, n_link = 0;
    uint8_t m = mode;
    tk_handle o = owner;
    if (sub) {
      m = 0;
      o = parent;
      if (h.type == ET_SEQEND) {
        p_link = 0;
        // `o` already holds the parent, so the sequence end still gets its owner while later
        // sub-entities find none.
        parent = 0;
      } else {
        p_link = sub_prev;
        sub_prev = h.handle;
        // The next link is set only when another vertex or attribute follows directly; before the
        // sequence end it stays 0.
        if (k + 1 < end && (list[k + 1].hdr.type == ET_ATTRIB || list[k + 1].hdr.type == ET_VERTEX))
          n_link = list[k + 1].hdr.handle;
      }
    } else {
      while (next_top < top.size() && top[next_top] <= k) ++next_top;
      // `top` is in ascending order, so the position only moves forward. The last entity gets 0.
      n_link = next_top < top.size() ? list[top[next_top]].hdr.handle : 0;
      parent = 0;
    }
    if (s->v == 5 && lw && h.type == lw) {
      // The polyline and its vertices are all written in there, and `prev` is moved on as well, so
      // nothing below applies.
      TK_TRY(write_lwpolyline_r13(s, &h, &b, mode, owner, &prev, n_link, index));
      continue;
    }
    int16_t type = dwg_entity_type(d, &h, &b, s->v, s->es.pline_kind);
    // An insert becomes a parent only when its flag says that attributes follow. The handles of
    // the sub-entities are collected first, because they must be known when the parent is written.
    if ((h.type == ET_INSERT && b.rare().attribs_follow) || h.type == ET_POLYLINE) {
      collect_subs(s, list, k, end);
      parent = h.handle;
      sub_prev = 0;
    }
    if (h.type == ET_POLYLINE) {
      // Kept for the vertices that follow: their type depends on the kind of polyline, which
      // dwg_entity_type is given for each of them.
      s->es.pline_elevation = b.elevation;
      s->es.pline_start_width = b.rare().start_width;
      s->es.pline_end_width = b.rare().end_width;
      s->es.pline_kind = type;
    }
    TK_TRY(write_one(s, &h, &b, type, m, o, p_link, n_link, index));
    // Sub-entities stay out of the block's chain, so the entity after a polyline links back to the
    // polyline.
    if (!sub) prev = h.handle;
  }
  TK_TRY(write_one(s, &blk.hdr, &blk.body, 4, mode, owner, 0, 0, index));
  return write_one(s, &endblk.hdr, &endblk.body, 5, mode, owner, 0, 0, index);
}

template <class R, class F>
int write_records(r13_save* s, std::vector<R>& list, F write)
{
  for (size_t i = 0; i < list.size(); ++i) {
    // Deleted records are skipped but still count in the index: with record 1 deleted, record 2 is
    // passed as 2.
    if (list[i].base.deleted) continue;
    dwg_map_pair p;
    TK_TRY(write(s->d, s->t, &list[i], int32_t(i), &s->owners, &p));
    TK_TRY(s->record(p));
  }
  return 1;
}

int write_control(r13_save* s, int table)
{
  dwg_map_pair p;
  TK_TRY(dwg_write_table_control(s->d, s->t, table, &p));
  return s->record(p);
}

int write_vp_headers(r13_save* s)
{
  std::vector<tk_handle> entries;
  entries.push_back(s->vp_entry0);
  for (tk_handle h : s->es.vp_headers) entries.push_back(h);
  dwg_map_pair p;
  // Release 5 has the control directly before its headers. For later releases objects() has
  // already written it, and a second copy would use the same handle twice.
  if (s->v == 5) {
    TK_TRY(dwg_write_vp_header_control(s->t, s->vp_control, entries, &p));
    TK_TRY(s->record(p));
  }
  // Viewport of each header, for the link to the header of the next viewport ID.
  block_record* ps = find_block_by_handle(s->d, s->d->paper_space);
  // Gathered with the same condition and in the same order as in plan_handles, so ids[k] belongs
  // to vp_headers[k].
  std::vector<int16_t> ids;
  if (ps)
    for (const entity_record& e : ps->entities)
      if (e.hdr.type == ET_VIEWPORT) ids.push_back(e.body.ext().vp.id);
  for (size_t i = 0; i < entries.size(); ++i) {
    tk_handle viewport = i == 0 ? 0 : s->es.vp_keys[i - 1];
    tk_handle next = 0;
    // Entry 0 has no viewport, so entry i goes with ids[i - 1]. For IDs 1, 2 and 3, the header of
    // 2 links to that of 3 and the last gets 0.
    if (i > 0)
      for (size_t k = 0; k < ids.size(); ++k)
        if (ids[k] == ids[i - 1] + 1) next = s->es.vp_headers[k];
    uint8_t flags = i == 0 ? 1 : 1;
    TK_TRY(dwg_write_vp_header(s->t, entries[i], s->vp_control, flags, entries[i] == s->current_vp, viewport, next, &p));
    TK_TRY(s->record(p));
  }
  return 1;
}

// Owner of each object: the dictionary that lists it.
std::map<tk_handle, tk_handle> object_owners(const tk_drawing* d)
{
  // An object listed by several dictionaries gets the last of them in the drawing's order.
  std::map<tk_handle, tk_handle> out;
  for (const object_record& o : d->objects)
    for (const dict_entry& e : o.entries) out[e.handle] = o.handle;
  return out;
}

int write_objects(r13_save* s, size_t from, size_t to, const std::map<tk_handle, tk_handle>& owners)
{
  for (size_t i = from; i < to && i < s->d->objects.size(); ++i) {
    const object_record& o = s->d->objects[i];
    if (!dwg_object_written(s->d, &o, s->v)) continue;
    auto it = owners.find(o.handle);
    dwg_map_pair p;
    // An object that no dictionary lists gets 0, on which write_dictionary starts its own search
    // for an owner.
    TK_TRY(dwg_write_object(s->d, s->t, &o, it == owners.end() ? 0 : it->second, s->owners, &p));
    TK_TRY(s->record(p));
  }
  return 1;
}

// The order depends on the release: from 6 on all controls and the first object come before the
// blocks, while release 5 puts each control before its own records. Blocks come before the
// remaining objects, whose owners they may supply.
int objects(r13_save* s)
{
  tk_drawing* d = s->d;
  std::map<tk_handle, tk_handle> owners = object_owners(d);
  TK_TRY(write_control(s, TBL_BLOCK));
  int r14 = s->v >= 6;
  if (r14) {
    // Relies on the table numbers from TBL_LAYER to TBL_DIMSTYLE being consecutive.
    for (int table = TBL_LAYER; table <= TBL_DIMSTYLE; ++table) TK_TRY(write_control(s, table));
    std::vector<tk_handle> entries(1, s->vp_entry0);
    entries.insert(entries.end(), s->es.vp_headers.begin(), s->es.vp_headers.end());
    dwg_map_pair p;
    TK_TRY(dwg_write_vp_header_control(s->t, s->vp_control, entries, &p));
    TK_TRY(s->record(p));
    TK_TRY(write_objects(s, 0, 1, owners));   // the named-object dictionary
  }
  for (size_t i = 0; i < d->blocks.size(); ++i) {
    if (d->blocks[i].base.deleted || !dwg_block_written(d, &d->blocks[i], s->v)) continue;
    TK_TRY(write_block(s, d->blocks[i], int32_t(i)));
  }
  // From release 6 on the controls are already written, so this just answers 1 and lets the
  // records follow.
  auto control = [s](int table) { return s->v == 5 ? write_control(s, table) : 1; };
  TK_TRY(control(TBL_LAYER) && write_records(s, d->layers, dwg_write_layer));
  TK_TRY(control(TBL_STYLE) && write_records(s, d->styles, dwg_write_style));
  TK_TRY(control(TBL_LTYPE) && write_records(s, d->ltypes, dwg_write_ltype));
  TK_TRY(control(TBL_VIEW) && write_records(s, d->views, dwg_write_view));
  TK_TRY(control(TBL_UCS) && write_records(s, d->ucss, dwg_write_ucs));
  TK_TRY(control(TBL_VPORT) && write_records(s, d->vports, dwg_write_vport));
  TK_TRY(control(TBL_APPID) && write_records(s, d->appids, dwg_write_appid));
  TK_TRY(control(TBL_DIMSTYLE) && write_records(s, d->dimstyles, dwg_write_dimstyle));
  TK_TRY(write_vp_headers(s));
  // Starts at 1 where the first object went out earlier, so that it is not written twice.
  return write_objects(s, r14 ? 1 : 0, d->objects.size(), owners);
}

size_t count_objects(const tk_drawing* d)
{
  // Serves the progress display alone. Deleted and skipped records are counted too, so it need not
  // match the number written.
  size_t n = 20 + d->layers.size() + d->styles.size() + d->ltypes.size() + d->views.size() + d->ucss.size() +
             d->vports.size() + d->appids.size() + d->dimstyles.size() + d->objects.size();
  for (const block_record& b : d->blocks) n += 3 + b.entities.size();
  return n;
}

}  // namespace

int r13_save_driver(tk_drawing* d, save_target* t)
{
  int16_t v = t->file_version;
  if (v < 5 || v > 7 || t->output_kind != OUT_DWG) return tk_fail(TKE_BAD_RELEASE);
  // Cleared so that a failing header write can be told apart: if it set an error of its own, that
  // one is kept, otherwise TKE_HEADER_WRITE is reported.
  g_tk.error = 0;
  r13_save s;
  s.d = d;
  s.t = t;
  s.v = v;
  s.es.owners = &s.owners;
  s.objects_total = count_objects(d);
  // Has to come before the header section, which is given the planned handles, and it changes the
  // seed in the file's header.
  plan_handles(&s);
  // Collects the start and size of the sections as they are written; dwg_patch_file_header uses it
  // at the end.
  dwg_layout l = dwg_layout();
  if (!dwg_write_file_header(t)) return g_tk.error ? 0 : tk_fail(TKE_HEADER_WRITE);
  dwg_header_handles hh{s.vp_control, s.current_vp};
  TK_TRY(dwg_write_header_section(d, t, &hh, &l));
  tk_report_progress(5);
  l.classes_start = tk_file_tell(&t->file);
  int16_t zombie_entity = 0, zombie_object = 0;
  TK_TRY(dwg_write_classes_section(d, t, &zombie_entity, &zombie_object, &l.classes_size));
  tk_report_progress(10);
  TK_TRY(dwg_write_objects_fill(t, t->header->MEASUREMENT));
  l.objects_start = tk_file_tell(&t->file);
  // The class numbers of the zombie classes hold for this save only.
  int16_t keep_entity = d->zombie_entity_class, keep_object = d->zombie_object_class;
  // Set in the drawing because dwg_object_type reads it there.
  d->zombie_entity_class = zombie_entity;
  d->zombie_object_class = zombie_object;
  tk_report_progress(15);
  // The result is held back so that the drawing gets its own class numbers back on failure as
  // well.
  int ok = objects(&s);
  d->zombie_entity_class = keep_entity;
  d->zombie_object_class = keep_object;
  TK_TRY(ok);
  l.map_start = tk_file_tell(&t->file);
  // Needs the pairs of all objects, so nothing that belongs in the map may be written after this.
  TK_TRY(dwg_write_object_map(t, &s.pairs, &l.map_size));
  tk_report_progress(90);
  l.fixed_start = tk_file_tell(&t->file);
  TK_TRY(dwg_write_fixed_section(t, int32_t(s.pairs.size()), l.objects_start));
  TK_TRY(dwg_write_second_header(d, t, &l, s.vp_control));
  TK_TRY(dwg_write_preview(t, nullptr, nullptr, &l));
  // Comes last because the layout is complete only now.
  TK_TRY(dwg_patch_file_header(t, &l));
  tk_report_progress(95);
  g_tk.error = 0;
  return 1;
}
