// DXF save drivers: name resolution, extended data, entity pass, sections in order.
#include <cstring>
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

namespace {

// Each value picks one slot in the parallel arrays cache_index, cache_handle, cache_name and
// cache_out of the save target. A slot remembers one look-up, the last that succeeded, so runs of
// entities on the same layer or style search the table once.
enum { CACHE_LTYPE, CACHE_LAYER, CACHE_STYLE, CACHE_BLOCK, CACHE_DIMSTYLE, CACHE_MLSTYLE };

// The name buffers are the target's own and only these look-ups fill them, so a buffer that
// the slot filled last still holds the slot's name.
int cached(save_target* t, int slot, tk_handle h, char* out)
{
  if (t->cache_index[slot] < 0 || t->cache_handle[slot] != h) return 0;
  if (t->cache_out[slot] != out) {
    tk_copy(out, 256, t->cache_name[slot]);
    t->cache_out[slot] = out;
  }
  return 1;
}

// Called once out holds the name.
void remember(save_target* t, int slot, tk_handle h, const char* name, const char* out)
{
  t->cache_handle[slot] = h;
  t->cache_index[slot] = 0;
  tk_copy(t->cache_name[slot], 256, name);
  t->cache_out[slot] = out;
}

// Anonymous block names (beginning with "*" but not "*PAPER_SPACE"/"*MODEL_SPACE")
// are renumbered by their position: *U12 at position 3 becomes *U3.
void renumber_anonymous(const char* name, int32_t position, char* out, size_t size)
{
  // A lone "*" has no second character to keep and is copied as it is. The 12-character comparison
  // also spares longer names, so "*PAPER_SPACE0" keeps its number.
  if (name[0] == '*' && name[1] && tk_strnicmp(name, "*PAPER_SPACE", 12) != 0 &&
      tk_strnicmp(name, "*MODEL_SPACE", 12) != 0) {
    std::snprintf(out, size, "%.2s%d", name, int(position));
    return;
  }
  tk_copy(out, size, name);
}

// Cannot fail: a handle that matches no record yields "ByLayer". Callers therefore ignore the
// result, and one that must reject a bad handle has to look up the record itself, as
// resolve_header_names does for CELTYPE.
int resolve_ltype(save_target* t, tk_drawing* d, tk_handle h, char* out)
{
  if (cached(t, CACHE_LTYPE, h, out)) return 1;
  const char* name = "ByLayer";
  // The test for a nonzero h keeps an unset handle from becoming "ByBlock" in a drawing whose
  // byblock handle is zero too.
  if (h == d->byblock && h) name = "ByBlock";
  else if (h != d->bylayer) {
    ltype_record* r = find_ltype_by_handle(d, h);
    if (r) name = r->base.name;
  }
  tk_copy(out, 256, name);
  remember(t, CACHE_LTYPE, h, name, out);
  return 1;
}

// Copies a found record's name into the slot and the one-entry cache; a missing record fails.
int found_name(save_target* t, int slot, tk_handle h, const char* name, char* out, int32_t error)
{
  if (!name) return tk_fail(error);
  tk_copy(out, 256, name);
  remember(t, slot, h, out, out);
  return 1;
}

int resolve_layer(save_target* t, tk_drawing* d, tk_handle h, char* out)
{
  if (cached(t, CACHE_LAYER, h, out)) return 1;
  layer_record* r = find_layer_by_handle(d, h);
  return found_name(t, CACHE_LAYER, h, r ? r->base.name : nullptr, out, TKE_LAYER_NOT_FOUND);
}

int resolve_style(save_target* t, tk_drawing* d, tk_handle h, char* out)
{
  if (cached(t, CACHE_STYLE, h, out)) return 1;
  style_record* r = find_style_by_handle(d, h);
  return found_name(t, CACHE_STYLE, h, r ? r->base.name : nullptr, out, TKE_STYLE_NOT_FOUND);
}

int resolve_block(save_target* t, tk_drawing* d, tk_handle h, char* out)
{
  if (cached(t, CACHE_BLOCK, h, out)) return 1;
  block_record* r = find_block_by_handle(d, h);
  if (!r) return tk_fail(TKE_BLOCK_NOT_FOUND);
  char name[256];
  // The position is the record's index in d->blocks, the same number the block loops of both save
  // drivers use. An INSERT of the anonymous block at index 3 thus names *U3, just as the BLOCKS
  // section does. The slot stores the renumbered name, so a cache hit gives the same result.
  renumber_anonymous(r->base.name, int32_t(r - d->blocks.data()), name, sizeof name);
  return found_name(t, CACHE_BLOCK, h, name, out, TKE_BLOCK_NOT_FOUND);
}

int resolve_dimstyle(save_target* t, tk_drawing* d, tk_handle h, char* out)
{
  if (h == 0) {
    // "*UNNAMED" is written past the cache, so the slot must forget that out holds its name.
    // Without this, resolving a style, then handle 0, then the first style again into one buffer
    // would hit the cache, skip the copy and leave "*UNNAMED" there.
    if (t->cache_out[CACHE_DIMSTYLE] == out) t->cache_out[CACHE_DIMSTYLE] = nullptr;
    return tk_copy(out, 256, "*UNNAMED"), 1;
  }
  if (cached(t, CACHE_DIMSTYLE, h, out)) return 1;
  dimstyle_record* r = find_dimstyle_by_handle(d, h);
  return found_name(t, CACHE_DIMSTYLE, h, r ? r->base.name : nullptr, out, TKE_DIMSTYLE_NOT_FOUND);
}

// A handle that is missing or names another kind of object falls back to the first multiline style
// in the object list; only a drawing with none fails. The result is not cached.
int resolve_mlstyle(save_target* t, tk_drawing* d, tk_handle h, char* out)
{
  object_record* o = find_object_by_handle(d, h);
  if (!o || o->kind != OK_MLINESTYLE) {
    o = nullptr;
    for (object_record& x : d->objects)
      if (x.kind == OK_MLINESTYLE) {
        o = &x;
        break;
      }
  }
  if (!o) return tk_fail(TKE_MLSTYLE_NOT_FOUND);
  tk_copy(out, 256, o->name.c_str());
  return 1;
}

// Fills the cur_ buffers from the header's handles, and has to run before dxf_write_header. Each
// failure is given a code that tells which header variable could not be resolved.
int resolve_header_names(tk_drawing* d, save_target* t)
{
  const header_record* h = t->header;
  if (!resolve_layer(t, d, h->CLAYER, t->cur_layer)) return tk_fail(TKE_CLAYER);
  // The record is looked up first because resolve_ltype would turn a bad handle into "ByLayer"
  // without an error.
  if (!find_ltype_by_handle(d, h->CELTYPE)) return tk_fail(TKE_CELTYPE);
  resolve_ltype(t, d, h->CELTYPE, t->cur_ltype);
  // resolve_dimstyle accepts handle 0 as "*UNNAMED", but the current dimension style has to exist,
  // so a zero handle is refused here separately.
  if (!resolve_dimstyle(t, d, h->DIMSTYLE, t->cur_dimstyle) || !h->DIMSTYLE) return tk_fail(TKE_CDIMSTYLE);
  // Both UCS names are optional: a zero handle leaves the empty string, while a nonzero handle
  // without a record fails.
  t->cur_ucs[0] = t->cur_pucs[0] = '\0';
  if (h->UCSNAME) {
    ucs_record* u = find_ucs_by_handle(d, h->UCSNAME);
    if (!u) return tk_fail(TKE_CUCS);
    tk_copy(t->cur_ucs, 256, u->base.name);
  }
  if (h->PUCSNAME) {
    ucs_record* u = find_ucs_by_handle(d, h->PUCSNAME);
    if (!u) return tk_fail(TKE_CPUCS);
    tk_copy(t->cur_pucs, 256, u->base.name);
  }
  if (!resolve_style(t, d, h->TEXTSTYLE, t->cur_style)) return tk_fail(TKE_CSTYLE);
  if (!resolve_style(t, d, h->DIMTXSTY, t->cur_dimtxsty)) return tk_fail(TKE_CDIMTXSTY);
  if (d->save_version >= 5 && !resolve_mlstyle(t, d, h->CMLSTYLE, t->cur_mlstyle)) return tk_fail(TKE_CMLSTYLE);
  save_target_clear_names(t);
  return 1;
}

// Sum over every lightweight polyline of its vertex count plus 1.
tk_handle lwpolyline_handle_need(tk_drawing* d)
{
  tk_handle sum = 0;
  int16_t lw = d->class_numbers[KC_LWPOLYLINE];
  // Class number 0 means the drawing has no such class; going on would compare it with the
  // built-in entity types.
  if (!lw) return 0;
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities)
      if (e.hdr.type == lw) sum += tk_handle(e.body.vertex_count) + 1;
  return sum;
}

// Writes one lightweight polyline as the older sequence of POLYLINE, one VERTEX per point and
// SEQEND. It works on copies of the header and body, so the drawing keeps its own form. The new
// handles come from t->next_handle, which the drivers must have set before the first entity.
int write_lwpolyline_as_polyline(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  entity_header ph = *h;
  entity_body pb = *b;
  ph.type = ET_POLYLINE;
  ph.xdata.bytes.clear();
  // Bit 9 (closed) moves to bit 0 and bit 8 (continuous linetype pattern) to bit 7, where POLYLINE
  // keeps them. For example, lw_flags 0x200 gives 1 and 0x300 gives 1 + 128 = 129.
  pb.flags = int16_t(((b->lw_flags >> 9) & 1) | (((b->lw_flags >> 8) & 1) << 7));
  set_body_widths(&pb, b->const_width);
  pb.elevation = b->elevation;
  TK_TRY(dxf_write_entity_body(d, t, &ph, &pb));
  // The vertices inherit layer, linetype and the like from the polyline, but not its extended
  // data, reactors or extension dictionary, which belong to the one parent entity.
  entity_header vh = *h;
  vh.type = ET_VERTEX;
  vh.xdata.bytes.clear();
  vh.reactors.clear();
  vh.xdict = 0;
  store_reader r;
  store_open(&r, &b->data);
  entity_body vb;  // one body for every vertex
  for (int32_t i = 0; i < b->vertex_count; ++i) {
    TK_TRY(lwpolyline_read_vertex(&r, b, &vb));
    const entity_rare_fields& read = vb.rare_fields.get();
    // One nonzero width marks both as present, so a vertex that tapers from 0 to 2 also has its
    // zero start width marked.
    if (read.start_width != 0 || read.end_width != 0) vb.rare().has_start_width = vb.rare().has_end_width = 1;
    // With next_handle at 100 and three vertices, the vertices take 100 to 102 and the SEQEND 103,
    // which is the vertex count plus 1 that lwpolyline_handle_need reserves.
    vh.handle = t->next_handle++;
    TK_TRY(dxf_write_entity_body(d, t, &vh, &vb));
  }
  entity_header sh = vh;
  sh.type = ET_SEQEND;
  sh.handle = t->next_handle++;
  entity_body sb = entity_body();
  return dxf_write_entity_body(d, t, &sh, &sb);
}

// May change h and b, so entity_pass hands over a copy for the types where that happens. Names are
// resolved before the release filter runs, so a missing layer fails the save even for an entity
// the filter would drop.
int write_stored_entity(tk_drawing* d, save_target* t, entity_header* h, entity_body* b, int in_blocks_section)
{
  TK_TRY(dxf_resolve_entity_names(d, t, h, b));
  // The buffer is shared by all entities; without clearing it, an entity that has no extended data
  // would still find the items of the one before.
  t->xdata.clear();
  if (!h->xdata.bytes.empty()) TK_TRY(dxf_buffer_xdata(d, t, &h->xdata));
  // The BLOCK entity carries its own copy of the block name, which must agree with the renumbered
  // name used elsewhere. "*MODEL_SPACE" passes this test but comes back unchanged from
  // renumber_anonymous.
  if (in_blocks_section && t->file_version >= 4 && h->type == ET_BLOCK && !b->block_name.empty() &&
      b->block_name[0] == '*' && tk_strnicmp(b->block_name.c_str(), "*PAPER_SPACE", 12) != 0) {
    char renamed[300];
    renumber_anonymous(b->block_name.c_str(), t->block_index, renamed, sizeof renamed);
    b->block_name = renamed;
  }
  // An entity the target release cannot hold counts as success, so the pass goes on with the next
  // one.
  if (!release_filter(d, h, b, t->file_version)) return 1;
  return dxf_write_entity(d, t, h, b);
}

// Writes a stored entity. Writing changes only shapes (unknown in their font), multilines
// (style fallback) and BLOCK entities (anonymous names renumbered): those are written from a
// copy, every other entity as it is stored.
int entity_pass(tk_drawing* d, save_target* t, entity_record& e, int in_blocks_section)
{
  int16_t type = e.hdr.type;
  // DXF names a shape: one without a name (a DWG gives numbers, which the fonts found did not
  // name) is left out with the warning, as one without a number.
  if (type == ET_SHAPE && (e.body.rare().shape_number == 255 || e.body.rare().shape_name.empty())) {
    if (g_tk.on_warning) g_tk.on_warning(95);
    return 1;
  }
  if (type == ET_SHAPE || type == ET_MLINE || type == ET_BLOCK) {
    entity_record copy = e;
    return write_stored_entity(d, t, &copy.hdr, &copy.body, in_blocks_section);
  }
  return write_stored_entity(d, t, &e.hdr, &e.body, in_blocks_section);
}

int entities_section(tk_drawing* d, save_target* t, int r13)
{
  TK_TRY(dxf_begin_section(t, "ENTITIES"));
  // The text still waiting in the buffer is added to the file position, since it will land in the
  // file ahead of the first entity.
  t->entities_start[0] = tk_file_tell(&t->file) + int32_t(t->text_used);
  block_record* ps = find_block_by_handle(d, d->paper_space);
  block_record* ms = find_block_by_handle(d, d->model_space);
  size_t total = (ps ? ps->entities.size() : 0) + (ms ? ms->entities.size() : 0);
  size_t done = 0;
  t->entity_progress = 0;
  // Paper space goes out before model space. Either may be missing and is then passed over.
  for (block_record* b : {ps, ms}) {
    if (!b) continue;
    dxf_set_entity_owner(b->base.handle);
    for (size_t i = 0; i < b->entities.size(); ++i) {
      TK_TRY(entity_pass(d, t, b->entities[i], 0));
      ++done;
      // Progress is looked at every tenth entity and moves in steps of 5 percent, scaled to a
      // quarter of the whole range. With 200 entities in an R13 save, 30 done is 15 percent,
      // reported as 75 + 15 / 4 = 78.
      if (done % 10 == 0 && g_tk.on_progress && total) {
        int pct = int(done * 100 / total);
        int16_t before = t->entity_progress;
        while (t->entity_progress + 5 <= pct && t->entity_progress < 100) t->entity_progress += 5;
        if (t->entity_progress != before) tk_report_progress((r13 ? 75 : 70) + t->entity_progress / 4);
      }
    }
  }
  // The R12 save leaves the section open because dxf_finish ends it; in the R13 save OBJECTS still
  // follows, so it has to end here.
  return r13 ? dxf_end_section(t) : 1;
}

int write_block_entities(tk_drawing* d, save_target* t, block_record* b, const char* name, int32_t pos)
{
  dxf_set_current_block(t, b, name, int16_t(pos));
  for (entity_record& e : b->entities) {
    TK_TRY(entity_pass(d, t, e, 1));
    // ENDBLK is itself written, then ends the block; whatever is stored after it is left out.
    if (e.hdr.type == ET_ENDBLK) break;
  }
  return 1;
}

int ltype_table_r12(tk_drawing* d, save_target* t)
{
  // The two left out are BYLAYER and BYBLOCK, which are also skipped in the loop. With fewer than
  // two records n is negative: the head then gets 0 and the loop does not run.
  int32_t n = table_count(d, TBL_LTYPE) - 2;
  TK_TRY(dxf_table_head(t, "LTYPE", int16_t(n < 0 ? 0 : n), TBL_LTYPE));
  for (int32_t i = 0; i < n; ++i) {
    const ltype_record& r = d->ltypes[size_t(i)];
    if (r.base.deleted || r.base.handle == d->bylayer || r.base.handle == d->byblock) continue;
    // Positions 0 and 1 stand for BYBLOCK and BYLAYER, as in the R13 table, so the others start at
    // 2.
    TK_TRY(dxf_write_ltype(d, t, &r, i + 2));
  }
  return dxf_end_table(t);
}

int layer_table(tk_drawing* d, save_target* t, int r13)
{
  t->table_handle = d->table_handles[TBL_LAYER];
  TK_TRY(dxf_table_head(t, "LAYER", int16_t(d->layers.size()), TBL_LAYER));
  for (size_t i = 0; i < d->layers.size(); ++i) {
    // A copy, because the linetype may be replaced below and the drawing must not change.
    layer_record r = d->layers[i];
    if (r.base.deleted) continue;
    if (r13 && r.linetype == 0) r.linetype = d->continuous;
    // The layer's linetype name goes through the same ent_ltype buffer as an entity's, so it has
    // to be resolved again for each layer, just before the write.
    resolve_ltype(t, d, r.linetype, t->ent_ltype);
    TK_TRY(dxf_write_layer(d, t, &r, int32_t(i)));
    if (r13) TK_TRY(dxf_write_record_xdata(d, t, &r.base.xdata));
  }
  return dxf_end_table(t);
}

int style_table(tk_drawing* d, save_target* t, int r13)
{
  t->table_handle = d->table_handles[TBL_STYLE];
  TK_TRY(dxf_table_head(t, "STYLE", int16_t(d->styles.size()), TBL_STYLE));
  for (size_t i = 0; i < d->styles.size(); ++i) {
    const style_record& r = d->styles[i];
    if (r.base.deleted) continue;
    TK_TRY(dxf_write_style(d, t, &r, int32_t(i)));
    // A style whose extended data names an unregistered application is still written, without that
    // data: dxf_buffer_xdata fails before any item goes out. The error is cleared so that it does
    // not outlive the tolerated case; any other failure ends the save.
    if (r13 && !dxf_write_record_xdata(d, t, &r.base.xdata)) {
      if (g_tk.error != TKE_APP_NOT_FOUND) return 0;
      g_tk.error = 0;
    }
  }
  return dxf_end_table(t);
}

// Shared form of the tables that need no special treatment: head, live records, extended data in
// an R13 save, end. write receives the record and its index in the list, deleted ones counted.
// count is separate from the list because the VIEW head takes 0 in the R12 save.
template <class R, class F>
int simple_table(tk_drawing* d, save_target* t, const char* name, int table, const std::vector<R>& list, int r13,
                 F write, int16_t count)
{
  t->table_handle = d->table_handles[table];
  TK_TRY(dxf_table_head(t, name, count, table));
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].base.deleted) continue;
    TK_TRY(write(list[i], int32_t(i)));
    if (r13) TK_TRY(dxf_write_record_xdata(d, t, &list[i].base.xdata));
  }
  return dxf_end_table(t);
}

int vport_table(tk_drawing* d, save_target* t, int r13)
{
  return simple_table(d, t, "VPORT", TBL_VPORT, d->vports, r13,
                      [&](const vport_record& r, int32_t i) { return dxf_write_vport(d, t, &r, i); },
                      int16_t(d->vports.size()));
}

int view_table(tk_drawing* d, save_target* t, int r13)
{
  return simple_table(d, t, "VIEW", TBL_VIEW, d->views, r13,
                      [&](const view_record& r, int32_t i) { return dxf_write_view(d, t, &r, i); },
                      int16_t(r13 ? d->views.size() : 0));
}

int ucs_table(tk_drawing* d, save_target* t, int r13)
{
  return simple_table(d, t, "UCS", TBL_UCS, d->ucss, r13,
                      [&](const ucs_record& r, int32_t i) { return dxf_write_ucs(d, t, &r, i); },
                      int16_t(d->ucss.size()));
}

int appid_table(tk_drawing* d, save_target* t, int r13)
{
  return simple_table(d, t, "APPID", TBL_APPID, d->appids, r13,
                      [&](const appid_record& r, int32_t) { return dxf_write_appid(t, &r); },
                      int16_t(d->appids.size()));
}

int dimstyle_table(tk_drawing* d, save_target* t, int r13)
{
  return simple_table(d, t, "DIMSTYLE", TBL_DIMSTYLE, d->dimstyles, r13,
                      [&](const dimstyle_record& r, int32_t i) { return dxf_write_dimstyle(d, t, &r, i); },
                      int16_t(d->dimstyles.size()));
}

int common_start(tk_drawing* d, save_target* t, int16_t keep_minus_zero, int16_t decimals, int16_t force_z)
{
  save_target_clear_names(t);
  dxf_set_number_format(t, keep_minus_zero, decimals, force_z);
  // The first style's name becomes the drawing's default style; a drawing without styles keeps
  // what it had.
  if (!d->styles.empty()) tk_copy(d->default_style, sizeof d->default_style, d->styles.front().base.name);
  return 1;
}

// Both block loops of the R13 save must use this same test, so that each BLOCK_RECORD has its
// BLOCK. Up to version 6 every name that begins with "*PAPER_SPACE" is skipped; later versions
// skip only deleted blocks.
int skip_block(const block_record& b, int16_t v)
{
  if (b.base.deleted) return 1;
  return v <= 6 && tk_strnicmp(b.base.name, "*PAPER_SPACE", 12) == 0;
}

void block_output_name(const block_record& b, int32_t pos, char* out, size_t size)
{
  // Only the bare name gets its position added, "*PAPER_SPACE" at position 4 becoming
  // "*PAPER_SPACE4", which keeps it apart from the paper space record written under its plain
  // name. A name that already has a number goes through renumber_anonymous unchanged.
  if (std::strlen(b.base.name) == 12 && tk_strnicmp(b.base.name, "*PAPER_SPACE", 12) == 0) {
    std::snprintf(out, size, "%s%d", b.base.name, int(pos));
    return;
  }
  renumber_anonymous(b.base.name, pos, out, size);
}

}  // namespace

// Puts the names an entity refers to into the ent_ buffers, by entity type, and must run before
// the entity is written. Buffers the type does not use keep the names of earlier entities. For a
// multiline or a shape it also changes b.
int dxf_resolve_entity_names(tk_drawing* d, save_target* t, entity_header* h, entity_body* b)
{
  resolve_ltype(t, d, h->linetype, t->ent_ltype);
  TK_TRY(resolve_layer(t, d, h->layer, t->ent_layer));
  int16_t ty = h->type;
  if (ty == ET_SHAPE || ty == ET_TEXT || ty == ET_ATTDEF || ty == ET_ATTRIB || ty == ET_MTEXT ||
      (ty >= 500 && (ty == d->class_numbers[KC_RTEXT] || ty == d->class_numbers[KC_ARCALIGNEDTEXT])))
    TK_TRY(resolve_style(t, d, b->style, t->ent_style));
  if (ty == ET_INSERT || ty == ET_DIMENSION) TK_TRY(resolve_block(t, d, b->block, t->ent_block));
  if (ty == ET_DIMENSION || ty == ET_TOLERANCE || ty == ET_LEADER)
    TK_TRY(resolve_dimstyle(t, d, b->dimstyle, t->ent_dimstyle));
  if (ty == ET_MLINE) {
    // resolve_mlstyle is not used here because the handle of the style found is needed as well as
    // its name.
    object_record* o = find_object_by_handle(d, b->ext().mlstyle);
    if (!o || o->kind != OK_MLINESTYLE) {
      // The first multiline style answers, and the entity refers to it from now on.
      o = nullptr;
      for (object_record& x : d->objects)
        if (x.kind == OK_MLINESTYLE) {
          o = &x;
          break;
        }
      if (!o) return tk_fail(TKE_MLSTYLE_NOT_FOUND);
      b->ext().mlstyle = o->handle;
    }
    tk_copy(t->ent_mlstyle, sizeof t->ent_mlstyle, o->name.c_str());
  }
  // 255 marks a shape that has no usable number; entity_pass leaves out shapes with this mark.
  if (ty == ET_SHAPE && b->rare().shape_name.empty()) b->rare().shape_number = 255;
  return 1;
}

// Turns stored extended data into items with names, in t->xdata, replacing what was there.
// Application (1001) and layer (1003) references are stored as a name, a handle or a table index,
// depending on the drawing's xdata_encoding. The read position is not held by the caller, so no
// second store may be read while this loop runs.
int dxf_buffer_xdata(tk_drawing* d, save_target* t, const byte_store* xdata)
{
  t->xdata.clear();
  xdata_read_rewind(xdata, d->xdata_encoding);
  xdata_item it;
  while (xdata_read_item(&it)) {
    if (it.code == 1001) {
      appid_record* a = nullptr;
      if (d->xdata_encoding == XD_DXF) a = find_appid_by_name(d, it.text.c_str());
      else if (d->xdata_encoding == XD_R13_DWG) a = find_appid_by_handle(d, it.handle);
      else if (it.i >= 0 && size_t(it.i) < d->appids.size()) a = &d->appids[size_t(it.i)];
      // Items that follow belong to the application, so an unknown one fails the whole buffer,
      // whereas an unknown layer drops just its own item.
      if (!a) return tk_fail(TKE_APP_NOT_FOUND);
      it.text = a->base.name;
      tk_copy(t->xd_app, sizeof t->xd_app, a->base.name);
    } else if (it.code == 1003) {
      layer_record* l = nullptr;
      if (d->xdata_encoding == XD_DXF) l = find_layer_by_name(d, it.text.c_str());
      else if (d->xdata_encoding == XD_R13_DWG) l = it.handle ? find_layer_by_handle(d, it.handle) : nullptr;
      else if (it.i >= 0 && size_t(it.i) < d->layers.size()) l = &d->layers[size_t(it.i)];
      if (!l) continue;
      it.text = l->base.name;
      tk_copy(t->xd_layer, sizeof t->xd_layer, l->base.name);
    }
    t->xdata.push_back(it);
  }
  return 1;
}

// Empty data and file versions below 4 succeed without writing. Otherwise everything is buffered
// first, so an unresolved application leaves no half-written data behind.
int dxf_write_record_xdata(tk_drawing* d, save_target* t, const byte_store* xdata)
{
  if (xdata->bytes.empty() || t->file_version < 4) return 1;
  TK_TRY(dxf_buffer_xdata(d, t, xdata));
  return dxf_write_xdata_items(t);
}

int dxf_write_entity(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  // Up to version 5 a lightweight polyline has to be split up. The class number is tested for zero
  // so that a drawing without the class does not match type 0.
  if (t->file_version <= 5 && d->class_numbers[KC_LWPOLYLINE] && h->type == d->class_numbers[KC_LWPOLYLINE])
    return write_lwpolyline_as_polyline(d, t, h, b);
  return dxf_write_entity_body(d, t, h, b);
}

int dxf_finish(save_target* t)
{
  // Ends the section still open, ENTITIES in an R12 save and OBJECTS in an R13 save.
  int ok = dxf_end_section(t) && dxf_put_string(t, 0, "EOF");
  // The target is closed even when the last writes failed, and a failed close replaces the result
  // with a disk error.
  if (!save_target_close(t)) ok = tk_fail(TKE_DISK_FULL);
  return ok;
}

int dxf_save_r12(tk_drawing* d, save_target* t, int extended, int16_t keep_minus_zero, int16_t decimals,
                 int16_t force_z)
{
  common_start(d, t, keep_minus_zero, decimals, force_z);
  int16_t v = t->file_version;
  // Header mode 4 saves the entities alone, without header, tables or blocks.
  if (g_tk.header_mode != 4) {
    TK_TRY(resolve_header_names(d, t));
    tk_handle seed = t->header->HANDSEED;
    // New handles start at the old seed, and the header must already carry a seed beyond them,
    // since it is written before any polyline is split. With seed 256 and one polyline of 4
    // vertices, handles 256 to 260 are used and the header says 256 + 5 + 2 = 263.
    t->next_handle = seed;
    seed += lwpolyline_handle_need(d) + 2;
    t->header->HANDSEED = seed;
    TK_TRY(dxf_write_header(d, t, t->header, extended));
    TK_TRY(dxf_begin_section(t, "TABLES"));
    if (v >= 3) TK_TRY(vport_table(d, t, 0));
    tk_report_progress(5);
    TK_TRY(ltype_table_r12(d, t));
    tk_report_progress(10);
    TK_TRY(layer_table(d, t, 0));
    tk_report_progress(15);
    TK_TRY(style_table(d, t, 0));
    tk_report_progress(20);
    TK_TRY(view_table(d, t, 0));
    tk_report_progress(25);
    if (v >= 3) TK_TRY(ucs_table(d, t, 0));
    tk_report_progress(30);
    if (v == 4) {
      TK_TRY(appid_table(d, t, 0));
      tk_report_progress(35);
      TK_TRY(dimstyle_table(d, t, 0));
    }
    TK_TRY(dxf_end_section(t));
    TK_TRY(dxf_begin_section(t, "BLOCKS"));
    tk_report_progress(40);
    t->in_blocks = 1;
    int32_t count = table_count(d, TBL_BLOCK);
    // The walk stops two short of the table count; model and paper space contents go out in
    // ENTITIES.
    for (int32_t i = 0; i < count - 2; ++i) {
      block_record& b = d->blocks[size_t(i)];
      tk_report_progress(40 + 25 * i / (count ? count : 1));
      if (b.base.deleted || tk_strnicmp(b.base.name, "*PAPER_SPACE", 12) == 0) continue;
      char name[300];
      // i also counts the skipped blocks, which keeps it equal to the position resolve_block uses
      // for references.
      renumber_anonymous(b.base.name, i, name, sizeof name);
      TK_TRY(write_block_entities(d, t, &b, name, i));
    }
    t->in_blocks = 0;
    TK_TRY(dxf_end_section(t));
    tk_report_progress(70);
  } else {
    // No header is written to carry a raised seed, so numbering just starts from the present one.
    t->next_handle = t->header->HANDSEED;
  }
  TK_TRY(entities_section(d, t, 0));
  return dxf_finish(t);
}

int dxf_save_r13(tk_drawing* d, save_target* t, int16_t keep_minus_zero, int16_t decimals, int16_t force_z)
{
  common_start(d, t, keep_minus_zero, decimals, force_z);
  int16_t v = t->file_version;
  tk_handle seed = d->handle_seed;
  t->next_handle = seed;
  // Only version 5 splits lightweight polylines here; later versions write them whole and need no
  // reserve.
  if (v == 5) seed += lwpolyline_handle_need(d) + 2;
  if (g_tk.header_mode != 4) {
    TK_TRY(resolve_header_names(d, t));
    t->header->HANDSEED = seed;
    t->handle_seed = seed;
    TK_TRY(dxf_write_header(d, t, t->header, 0));
    TK_TRY(dxf_begin_section(t, "CLASSES"));
    for (const class_record& c : d->classes)
      TK_TRY(v == 7 ? dxf_write_class_r2000(t, &c) : dxf_write_class_r13(t, &c));
    tk_report_progress(4);
    TK_TRY(dxf_end_section(t));
    TK_TRY(dxf_begin_section(t, "TABLES"));
    TK_TRY(vport_table(d, t, 1));
    tk_report_progress(8);
    // LTYPE: BYBLOCK first, BYLAYER second, then the others.
    t->table_handle = d->table_handles[TBL_LTYPE];
    TK_TRY(dxf_table_head(t, "LTYPE", int16_t(d->ltypes.size()), TBL_LTYPE));
    ltype_record* bb = find_ltype_by_handle(d, d->byblock);
    ltype_record* bl = find_ltype_by_handle(d, d->bylayer);
    if (bb) TK_TRY(dxf_write_ltype(d, t, bb, 0) && dxf_write_record_xdata(d, t, &bb->base.xdata));
    if (bl) TK_TRY(dxf_write_ltype(d, t, bl, 1) && dxf_write_record_xdata(d, t, &bl->base.xdata));
    tk_report_progress(12);
    for (size_t i = 0; i < d->ltypes.size(); ++i) {
      const ltype_record& r = d->ltypes[i];
      // These two were written above; they are recognised by name here, though they were found by
      // handle.
      if (r.base.deleted || tk_stricmp(r.base.name, "BYLAYER") == 0 || tk_stricmp(r.base.name, "BYBLOCK") == 0)
        continue;
      TK_TRY(dxf_write_ltype(d, t, &r, int32_t(i) + 2));
      TK_TRY(dxf_write_record_xdata(d, t, &r.base.xdata));
    }
    TK_TRY(dxf_end_table(t));
    tk_report_progress(16);
    TK_TRY(layer_table(d, t, 1));
    tk_report_progress(20);
    TK_TRY(style_table(d, t, 1));
    tk_report_progress(24);
    TK_TRY(view_table(d, t, 1));
    tk_report_progress(28);
    TK_TRY(ucs_table(d, t, 1));
    tk_report_progress(32);
    TK_TRY(appid_table(d, t, 1));
    tk_report_progress(36);
    TK_TRY(dimstyle_table(d, t, 1));
    tk_report_progress(40);
    t->table_handle = d->table_handles[TBL_BLOCK];
    int32_t count = table_count(d, TBL_BLOCK);
    TK_TRY(dxf_table_head(t, "BLOCK_RECORD", int16_t(count - 2), TBL_BLOCK));
    block_record* ms = find_block_by_handle(d, d->model_space);
    block_record* ps = find_block_by_handle(d, d->paper_space);
    // Both spaces are required from here on, while entities_section tolerates a missing one.
    if (!ms || !ps) return tk_fail(TKE_BLOCK_NOT_FOUND);
    TK_TRY(dxf_write_block_record(d, t, ms, ms->base.name, 0));
    TK_TRY(dxf_write_block_record(d, t, ps, ps->base.name, 0));
    tk_report_progress(44);
    for (int32_t i = 0; i < count - 2; ++i) {
      const block_record& b = d->blocks[size_t(i)];
      if (skip_block(b, v)) continue;
      char name[300];
      block_output_name(b, i, name, sizeof name);
      TK_TRY(dxf_write_block_record(d, t, &b, name, i));
    }
    TK_TRY(dxf_end_table(t));
    TK_TRY(dxf_end_section(t));
    TK_TRY(dxf_begin_section(t, "BLOCKS"));
    TK_TRY(dxf_write_space_block(d, t, d->model_space, d->model_block, d->model_endblk, 0));
    TK_TRY(dxf_write_space_block(d, t, d->paper_space, d->paper_block, d->paper_endblk, 1));
    tk_report_progress(48);
    for (int32_t i = 0; i < count - 2; ++i) {
      block_record& b = d->blocks[size_t(i)];
      if (skip_block(b, v)) continue;
      tk_report_progress(50 + 25 * i / (count ? count : 1));
      char name[300];
      // The same i and the same function as in the BLOCK_RECORD loop give the block the same name
      // in both places.
      block_output_name(b, i, name, sizeof name);
      TK_TRY(write_block_entities(d, t, &b, name, i));
    }
    TK_TRY(dxf_end_section(t));
  }
  TK_TRY(entities_section(d, t, 1));
  // The objects are loaded and their owners noted before the section is written, as the writers
  // below work from d->objects.
  TK_TRY(object_list_load(d));
  dxf_note_object_owners(d);
  TK_TRY(dxf_begin_section(t, "OBJECTS"));
  for (const object_record& o : d->objects) {
    int ok;
    if (o.kind == OK_DICTIONARY) ok = dxf_write_dictionary(d, t, &o);
    else if (o.kind == OK_MLINESTYLE) ok = dxf_write_mlinestyle(d, t, &o);
    else if (o.kind == OK_GROUP) ok = dxf_write_group(d, t, &o);
    else ok = dxf_write_object(d, t, &o);
    TK_TRY(ok);
  }
  TK_TRY(dxf_finish(t));
  // Leaves no error code behind from look-ups that failed on the way without ending the save.
  g_tk.error = 0;
  return 1;
}
