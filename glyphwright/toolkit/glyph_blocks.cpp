// Block building calls over the drawing records.
#include "glyphwright/toolkit/glyph_blocks.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include "glyphwright/toolkit/save/save_target.h"

namespace {

// Builds block definitions and entities directly in the records of a drawing. tk_begin_block opens
// a block and makes it current, the tk_add_* calls append to the list that current_list picks (the
// open block's, or model space when none is open), and tk_end_block adds the ENDBLK and closes the
// block. The tk_add_* calls check their geometry, let start_entity set the properties and the
// handle, and then hand the record to finish_entity or complete it in place. spare_entities passes
// list storage from one block to the next, which spares allocations.
int finite3(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

std::vector<entity_record>* current_list(tk_drawing* d)
{
  // current_block is -1 when no block is open. An open block's list lies inside d->blocks, so
  // growth of that vector would leave the returned pointer dangling.
  if (d->current_block >= 0 && size_t(d->current_block) < d->blocks.size())
    return &d->blocks[size_t(d->current_block)].entities;
  return entity_list_of(d, d->model_space);
}

// Starts an entity of the type with the properties; `fresh`: the header and body are
// value-initialised (zero), and only the defaults that are not zero are set.
int start_entity(tk_drawing* d, const tk_entity_props* p, int16_t type, entity_header* h, entity_body* b,
                 bool fresh = false)
{
  // tk_add_line and others leave the null test of d to this call.
  if (!d) return tk_fail(TKE_OUT_OF_RANGE);
  h->type = type;
  if (fresh) entity_defaults(d, h, b);
  else init_entity(d, h, b);
  // Applied after the defaults, which they replace. A null p keeps the defaults, and a zero layer
  // handle keeps the default layer.
  if (p) {
    if (p->colour < 0 || p->colour > 256) return tk_fail(TKE_OUT_OF_RANGE);
    if (p->layer) {
      if (!find_layer_by_handle(d, p->layer)) return tk_fail(TKE_LAYER_NOT_FOUND);
      h->layer = p->layer;
    }
    h->colour = p->colour;
  }
  // Taken last, so a rejected colour or layer uses up no handle.
  allocate_handle(d, &h->handle);
  return 1;
}

int finish_entity(tk_drawing* d, entity_header* h, entity_body* b)
{
  return entity_list_add(d, current_list(d), std::move(*h), std::move(*b));
}

}  // namespace

void tk_entity_props_default(tk_entity_props* p)
{
  p->layer = 0;
  // 256 is BYLAYER, the colour of the entity's layer.
  p->colour = 256;
}

int tk_reserve_blocks(tk_drawing* d, size_t count)
{
  if (!d) return tk_fail(TKE_OUT_OF_RANGE);
  try {
    d->blocks.reserve(d->blocks.size() + count);
  } catch (const std::exception&) {
    return 0;  // the list grows as it goes instead
  }
  return 1;
}

int tk_begin_block(tk_drawing* d, const char* name, const double base[3], tk_handle* out_block)
{
  if (!d || !base || !finite3(base)) return tk_fail(TKE_OUT_OF_RANGE);
  // Blocks do not nest: the open one must be ended first.
  if (d->current_block >= 0) return tk_fail(TKE_OUT_OF_RANGE);
  if (!tk_check_name(name, 1)) return 0;
  if (find_block_by_name(d, name)) return tk_fail(TKE_DUPLICATE_HANDLE);
  block_record r;
  init_block_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, name);
  // Names with a leading * are anonymous blocks, marked by flag 1.
  if (name[0] == '*') r.base.flags = 1;
  std::memcpy(r.base_point, base, sizeof r.base_point);
  allocate_handle(d, &r.base.handle);
  r.owner = d->table_handles[TBL_BLOCK];
  // Copied before r is moved from; the record is then looked up by it at its final place.
  tk_handle handle = r.base.handle;
  if (!add_block_record(d, std::move(r))) return 0;
  block_record* b = find_block_by_handle(d, handle);
  // Kept as an index, which stays right when d->blocks grows and moves its records.
  d->current_block = int32_t(b - d->blocks.data());
  // The entities gather in the drawing's spare list, which keeps its room from block to block.
  d->spare_entities.clear();
  // With room for at least one record, emplace_back does not allocate, and the list keeps its
  // storage.
  if (d->spare_entities.capacity() > 0) {
    // The BLOCK entity is made in place at the start of the spare list, which the block takes.
    d->spare_entities.emplace_back();
    entity_record& e = d->spare_entities.back();
    e.hdr.type = ET_BLOCK;
    entity_defaults(d, &e.hdr, &e.body);
    allocate_handle(d, &e.hdr.handle);
    if (!handle_register(d, e.hdr.handle)) {
      d->spare_entities.clear();
      d->current_block = -1;
      return 0;
    }
    b->block_entity = e.hdr.handle;
    // The block takes the filled list with its room, and its own former list becomes the spare.
    b->entities.swap(d->spare_entities);
    if (out_block) *out_block = handle;
    return 1;
  }
  entity_header h;
  entity_body body;
  h.type = ET_BLOCK;
  init_entity(d, &h, &body);
  allocate_handle(d, &h.handle);
  tk_handle block_entity = h.handle;
  if (!entity_list_add(d, &b->entities, std::move(h), std::move(body))) {
    d->current_block = -1;
    return 0;
  }
  b->block_entity = block_entity;
  try {
    d->spare_entities.clear();
    // Runs when the spare list has no room yet. The BLOCK entity moves into it and the swap gives
    // it to the block; the block's former list, once cleared, stays as the spare with its room. If
    // push_back cannot allocate, it throws before the move, so the block keeps its entity.
    d->spare_entities.push_back(std::move(b->entities.front()));
    b->entities.swap(d->spare_entities);
    d->spare_entities.clear();
  } catch (const std::bad_alloc&) {
  }
  if (out_block) *out_block = handle;
  return 1;
}

int tk_end_block(tk_drawing* d)
{
  if (!d || d->current_block < 0) return tk_fail(TKE_BLOCK_NOT_FOUND);
  block_record& br = d->blocks[size_t(d->current_block)];
  tk_handle endblk = 0;
  if (br.entities.size() < br.entities.capacity()) {
    // Made in place at the end of the list, which has room.
    br.entities.emplace_back();
    entity_record& e = br.entities.back();
    e.hdr.type = ET_ENDBLK;
    entity_defaults(d, &e.hdr, &e.body);
    allocate_handle(d, &e.hdr.handle);
    // The block stays open on failure, with the ENDBLK taken back.
    if (!handle_register(d, e.hdr.handle)) {
      br.entities.pop_back();
      return 0;
    }
    endblk = e.hdr.handle;
  } else {
    entity_header h;
    entity_body b;
    h.type = ET_ENDBLK;
    init_entity(d, &h, &b);
    allocate_handle(d, &h.handle);
    endblk = h.handle;
    if (!entity_list_add(d, &br.entities, std::move(h), std::move(b))) return 0;
  }
  // The block is complete: its entities move into a list of their own size, and the list with
  // room goes back to the drawing for the next block.
  try {
    std::vector<entity_record> exact;
    // The reserve is the step that can throw, and it comes before the first move, so on failure
    // the entities stay where they are. After the swaps br holds the tight list and spare_entities
    // the emptied one: 200 entities in room for 512 leave the 512 for the next block.
    exact.reserve(br.entities.size());
    for (entity_record& e : br.entities) exact.push_back(std::move(e));
    br.entities.clear();
    br.entities.swap(exact);
    d->spare_entities.swap(exact);
  } catch (const std::bad_alloc&) {
  }
  br.endblk_entity = endblk;
  d->current_block = -1;
  return 1;
}

int tk_add_line(tk_drawing* d, const tk_entity_props* p, const double start[3], const double end[3])
{
  // Both points must be non-null; they are tested before any entity or handle is made.
  if (!finite3(start) || !finite3(end)) return tk_fail(TKE_OUT_OF_RANGE);
  entity_header h;
  entity_body b;
  if (!start_entity(d, p, ET_LINE, &h, &b)) return 0;
  std::memcpy(b.p[0], start, 3 * sizeof(double));
  std::memcpy(b.p[1], end, 3 * sizeof(double));
  return finish_entity(d, &h, &b);
}

int tk_add_circle(tk_drawing* d, const tk_entity_props* p, const double centre[3], double radius)
{
  if (!finite3(centre) || !std::isfinite(radius) || radius <= 0) return tk_fail(TKE_OUT_OF_RANGE);
  entity_header h;
  entity_body b;
  if (!start_entity(d, p, ET_CIRCLE, &h, &b)) return 0;
  std::memcpy(b.p[0], centre, 3 * sizeof(double));
  b.radius = radius;
  return finish_entity(d, &h, &b);
}

int tk_add_arc(tk_drawing* d, const tk_entity_props* p, const double centre[3], double radius, double start,
               double end)
{
  // Angles are stored as given, without being reduced to one turn or put in order.
  if (!finite3(centre) || !std::isfinite(radius) || radius <= 0 || !std::isfinite(start) || !std::isfinite(end))
    return tk_fail(TKE_OUT_OF_RANGE);
  entity_header h;
  entity_body b;
  if (!start_entity(d, p, ET_ARC, &h, &b)) return 0;
  std::memcpy(b.p[0], centre, 3 * sizeof(double));
  b.radius = radius;
  b.start_angle = start;
  b.end_angle = end;
  return finish_entity(d, &h, &b);
}

namespace {

// Writes the points (and bulges) of a lightweight polyline into its body as the store's
// little-endian doubles.
int put_lwpolyline_points(entity_body* b, const double* xyb, int32_t n, int bulges)
{
  // x, y and bulge take 24 bytes, x and y alone 16: three points without bulges fill 48.
  const size_t stride = bulges ? 24 : 16;
  try {
    b->data.bytes.reserve(size_t(n) * stride);
    b->data.bytes.resize(size_t(n) * stride);
  } catch (const std::bad_alloc&) {
    return tk_fail(TKE_NO_MEMORY);
  }
  uint8_t* o = b->data.bytes.data();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (bulges) std::memcpy(o, xyb, size_t(n) * 24);  // x, y, bulge: the input's own layout
  else
    for (int32_t i = 0; i < n; ++i) std::memcpy(o + 16 * size_t(i), xyb + 3 * i, 16);
#else
  for (int32_t i = 0; i < n; ++i, o += stride) {
    for (int k = 0; k < (bulges ? 3 : 2); ++k) {
      uint64_t bits;
      std::memcpy(&bits, &xyb[3 * i + k], 8);
      for (int j = 0; j < 8; ++j) o[8 * k + j] = uint8_t(bits >> (8 * j));
    }
  }
#endif
  return 1;
}

}  // namespace

int tk_add_lwpolyline(tk_drawing* d, const tk_entity_props* p, const double* xyb, int32_t n, int closed,
                      double elevation)
{
  if (!xyb || n < 2 || !std::isfinite(elevation)) return tk_fail(TKE_OUT_OF_RANGE);
  for (int32_t i = 0; i < 3 * n; ++i)
    if (!std::isfinite(xyb[i])) return tk_fail(TKE_OUT_OF_RANGE);
  // LWPOLYLINE has no fixed type number here: its type is the drawing's class number, and a
  // drawing where that is 0 is refused.
  if (!d || !d->class_numbers[KC_LWPOLYLINE]) return tk_fail(TKE_OUT_OF_RANGE);
  int bulges = 0;
  // One non-zero bulge makes every point store its own.
  for (int32_t i = 0; i < n; ++i) bulges |= xyb[3 * i + 2] != 0;
  // Closed with bulges gives 0x200 | 0x10 = 0x210.
  const int16_t lw_flags = int16_t((bulges ? 16 : 0) | (closed ? 0x200 : 0));
  std::vector<entity_record>* list = current_list(d);
  // Spare capacity means emplace_back does not move the list, so e stays valid until the return.
  if (list && list->size() < list->capacity()) {
    // Glyph blocks add many polylines: the record is made in place at the end of the list
    // (no record built beside it and moved in), and taken back if anything fails.
    list->emplace_back();
    entity_record& e = list->back();
    if (!start_entity(d, p, d->class_numbers[KC_LWPOLYLINE], &e.hdr, &e.body, true)) {
      list->pop_back();
      return 0;
    }
    e.body.lw_flags = lw_flags;
    e.body.vertex_count = n;
    e.body.elevation = elevation;
    // This path does not pass through finish_entity, so it registers the handle itself, and does
    // so last, after the points are in place.
    if (!put_lwpolyline_points(&e.body, xyb, n, bulges) || !handle_register(d, e.hdr.handle)) {
      list->pop_back();
      return 0;
    }
    return 1;
  }
  entity_header h;
  entity_body b;
  if (!start_entity(d, p, d->class_numbers[KC_LWPOLYLINE], &h, &b)) return 0;
  b.lw_flags = lw_flags;
  b.vertex_count = n;
  b.elevation = elevation;
  if (!put_lwpolyline_points(&b, xyb, n, bulges)) return 0;
  return finish_entity(d, &h, &b);
}

int tk_add_polyline(tk_drawing* d, const tk_entity_props* p, const double* xyzb, int32_t n, int closed)
{
  if (!xyzb || n < 2) return tk_fail(TKE_OUT_OF_RANGE);
  for (int32_t i = 0; i < 4 * n; ++i)
    if (!std::isfinite(xyzb[i])) return tk_fail(TKE_OUT_OF_RANGE);
  entity_header h;
  entity_body b;
  if (!start_entity(d, p, ET_POLYLINE, &h, &b)) return 0;
  b.flags = int16_t(closed ? 1 : 0);
  // The height of the first vertex serves the whole polyline; the other z values are checked but
  // not stored. The list receives n + 2 records in order: POLYLINE, the vertices, SEQEND.
  b.elevation = xyzb[2];
  if (!finish_entity(d, &h, &b)) return 0;
  for (int32_t i = 0; i < n; ++i) {
    entity_header vh;
    entity_body vb;
    if (!start_entity(d, p, ET_VERTEX, &vh, &vb)) return 0;
    vb.p[0][0] = xyzb[4 * i];
    vb.p[0][1] = xyzb[4 * i + 1];
    vb.p[0][2] = xyzb[2];
    vb.rare().bulge = xyzb[4 * i + 3];
    if (!finish_entity(d, &vh, &vb)) return 0;
  }
  entity_header sh;
  entity_body sb;
  if (!start_entity(d, p, ET_SEQEND, &sh, &sb)) return 0;
  return finish_entity(d, &sh, &sb);
}

int tk_add_insert(tk_drawing* d, const tk_entity_props* p, const char* block_name, const double pos[3],
                  const double scale[3], double rotation)
{
  // d is tested here since the block lookup uses it before start_entity would test it.
  if (!d || !block_name || !pos || !finite3(pos) || !std::isfinite(rotation)) return tk_fail(TKE_OUT_OF_RANGE);
  static const double unit[3] = {1, 1, 1};
  if (!scale) scale = unit;
  // Zero scales are refused; negative ones are accepted and mirror the block.
  if (!finite3(scale) || scale[0] == 0 || scale[1] == 0 || scale[2] == 0) return tk_fail(TKE_OUT_OF_RANGE);
  block_record* br = find_block_by_name(d, block_name);
  if (!br || br->base.handle == d->model_space || br->base.handle == d->paper_space)
    return tk_fail(TKE_BLOCK_NOT_FOUND);
  if (d->current_block >= 0 && d->blocks[size_t(d->current_block)].base.handle == br->base.handle)
    return tk_fail(TKE_OUT_OF_RANGE);  // a block cannot contain itself
  tk_handle target = br->base.handle;
  entity_header h;
  entity_body b;
  if (!start_entity(d, p, ET_INSERT, &h, &b)) return 0;
  // The insert refers to its block by handle, not by name or by position in d->blocks.
  b.block = target;
  std::memcpy(b.p[0], pos, 3 * sizeof(double));
  std::memcpy(b.scale, scale, 3 * sizeof(double));
  b.rotation = rotation;
  return finish_entity(d, &h, &b);
}
