// Dimension arrow blocks named by a loaded drawing: found by name (with or without a
// leading "_"), or, when the toolkit's option asks for it, made with the standard geometry.
#include <cstring>
#include <string>
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/model/drawing.h"

namespace {

// Each value picks one case of the switch in create_arrow_block. P_PLINE yields four entities
// there, the other kinds one.
enum piece_kind { P_LINE, P_CIRCLE, P_ARC, P_SOLID, P_PLINE };

// One entity of an arrow block: a line (a to b), a circle or arc (centre a, radius r, angles
// s0 and s1), a solid (a, b, c, e) or a closed polyline of two vertices (a, b with bulge r,
// width w).
struct piece {
  // P_LINE is 0, so a piece left zeroed reads as a line of no length; the count in arrow_shape
  // keeps such pieces from being drawn.
  piece_kind kind;
  double a[2], b[2], c[2], e[2];
  double r, s0, s1, w;
};

// The first count pieces are used, in table order; count must match the filled ones. Five is the
// most a shape needs (BOXBLANK: four sides and a tail).
struct arrow_shape {
  const char* name;
  int count;
  piece pieces[5];
};

// Half heights of the triangles. With kt, the lines of OPEN30 run from (-1, 0.267949) and (-1,
// -0.267949) to the origin, 15 degrees each side of the axis and so 30 between them.
const double k6 = 0.166667, kt = 0.267949, kd = 0.57735;

// Names stand without a leading "_", as shape_of strips it before comparing. The tail of CLOSED,
// OPEN or ORIGIN runs from (0, 0) to (-1, 0); DOT and the boxes start it at -0.5, the edge of the
// figure. DATUMFILLED repeats its third corner as the fourth, which makes the solid a triangle.
const arrow_shape k_arrows[] = {
    {"NONE", 0, {}},
    {"CLOSED", 4,
     {{P_LINE, {-1, k6}, {0, 0}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0, 0}, {-1, -k6}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {-1, k6}, {-1, -k6}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"DOT", 2, {{P_PLINE, {-0.25, 0}, {0.25, 0}, {}, {}, 1, 0, 0, 0.5}, {P_LINE, {-0.5, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"CLOSEDBLANK", 3,
     {{P_LINE, {-1, k6}, {0, 0}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0, 0}, {-1, -k6}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {-1, k6}, {-1, -k6}, {}, {}, 0, 0, 0, 0}}},
    {"OBLIQUE", 1, {{P_LINE, {-0.5, -0.5}, {0.5, 0.5}, {}, {}, 0, 0, 0, 0}}},
    {"ARCHTICK", 1, {{P_PLINE, {-0.25, 0}, {0.5, 0.5}, {}, {}, 0, 0, 0, 0.15}}},
    {"OPEN", 3,
     {{P_LINE, {-1, k6}, {0, 0}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0, 0}, {-1, -k6}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {0, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"ORIGIN", 2, {{P_CIRCLE, {0, 0}, {}, {}, {}, 0.5, 0, 0, 0}, {P_LINE, {0, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"OPEN90", 3,
     {{P_LINE, {-0.5, 0.5}, {0, 0}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0, 0}, {-0.5, -0.5}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {0, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"OPEN30", 3,
     {{P_LINE, {-1, kt}, {0, 0}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0, 0}, {-1, -kt}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {0, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"DOTBLANK", 2, {{P_CIRCLE, {0, 0}, {}, {}, {}, 0.5, 0, 0, 0}, {P_LINE, {-0.5, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"DOTSMALL", 1, {{P_PLINE, {-0.0625, 0}, {0.0625, 0}, {}, {}, 1, 0, 0, 0.5}}},
    {"BOXFILLED", 2,
     {{P_SOLID, {-0.5, 0.5}, {0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, 0, 0, 0, 0},
      {P_LINE, {-0.5, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"BOXBLANK", 5,
     {{P_LINE, {-0.5, -0.5}, {0.5, -0.5}, {}, {}, 0, 0, 0, 0}, {P_LINE, {0.5, -0.5}, {0.5, 0.5}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {0.5, 0.5}, {-0.5, 0.5}, {}, {}, 0, 0, 0, 0}, {P_LINE, {-0.5, 0.5}, {-0.5, -0.5}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {-0.5, 0}, {-1, 0}, {}, {}, 0, 0, 0, 0}}},
    {"DATUMFILLED", 1, {{P_SOLID, {0, kd}, {-1, 0}, {0, -kd}, {0, -kd}, 0, 0, 0, 0}}},
    {"DATUMBLANK", 3,
     {{P_LINE, {0, kd}, {-1, 0}, {}, {}, 0, 0, 0, 0}, {P_LINE, {-1, 0}, {0, -kd}, {}, {}, 0, 0, 0, 0},
      {P_LINE, {0, -kd}, {0, kd}, {}, {}, 0, 0, 0, 0}}},
    {"INTEGRAL", 2,
     {{P_ARC, {0.444888, -0.091335}, {}, {}, {}, 0.454167, 1.780235837034216, 2.9321531433504737, 0},
      {P_ARC, {-0.444888, 0.091335}, {}, {}, {}, 0.454167, 4.921828490624009, 6.073745796940266, 0}}},
};

// Drops one leading "_" at most, so "_DOT" and "DOT" give the same shape. The name must not be
// null; create_arrow_block tests that first.
const arrow_shape* shape_of(const char* name)
{
  const char* n = name[0] == '_' ? name + 1 : name;
  for (const arrow_shape& s : k_arrows)
    if (tk_stricmp(s.name, n) == 0) return &s;
  return nullptr;
}

// Takes the block as a handle and looks it up for each entity, so no pointer into the block list
// has to outlive a load. A null fill leaves the body as init_entity made it, as SEQEND needs.
int add_piece_entity(load_state* ls, tk_handle block, int16_t type, void (*fill)(entity_body*, const piece&),
                     const piece& p)
{
  tk_drawing* d = ls->d;
  entity_record e;
  e.hdr.type = type;
  init_entity(d, &e.hdr, &e.body);
  // Set again so that the type holds whatever init_entity wrote to the header.
  e.hdr.type = type;
  // Colour 0 is BYBLOCK, and the linetype is the matching one, so an arrow takes both from the
  // reference that places it.
  e.hdr.colour = 0;
  e.hdr.linetype = d->byblock;
  e.hdr.lineweight = -2;
  // Comes after init_entity, or the defaults would overwrite the geometry.
  if (fill) fill(&e.body, p);
  return load_entity(ls, find_block_by_handle(d, block), &e);
}

// The sizes are those of the source, two doubles each, so just x and y are written; anything after
// them in the point keeps the value from init_entity.
void fill_line(entity_body* b, const piece& p)
{
  std::memcpy(b->p[0], p.a, sizeof p.a);
  std::memcpy(b->p[1], p.b, sizeof p.b);
}

// Serves circles and arcs alike; the circles in the table carry 0 for both angles.
void fill_round(entity_body* b, const piece& p)
{
  std::memcpy(b->p[0], p.a, sizeof p.a);
  b->radius = p.r;
  b->start_angle = p.s0;
  b->end_angle = p.s1;
}

// The corners go in crosswise, not around the edge: BOXFILLED gives top left, top right, bottom
// left, bottom right. Listed around the edge they would fill a bow tie instead of a square.
void fill_solid(entity_body* b, const piece& p)
{
  std::memcpy(b->p[0], p.a, sizeof p.a);
  std::memcpy(b->p[1], p.b, sizeof p.b);
  std::memcpy(b->p[2], p.c, sizeof p.c);
  std::memcpy(b->p[3], p.e, sizeof p.e);
}

// Flag 1 closes the polyline, which gives two vertices two segments. The bulge is left to the
// vertices, while the one width serves both ends.
void fill_pline(entity_body* b, const piece& p)
{
  b->flags = 1;
  b->rare().start_width = b->rare().end_width = p.w;
}

// The bulge of this vertex shapes the segment from a to b.
void fill_vertex_a(entity_body* b, const piece& p)
{
  std::memcpy(b->p[0], p.a, sizeof p.a);
  b->rare().bulge = p.r;
}

// The same bulge shapes the closing segment from b back to a. For DOT a bulge of 1 makes each
// segment a half circle, together a circle of radius 0.25; its width of 0.5 fills the disc from
// the centre out to 0.5.
void fill_vertex_b(entity_body* b, const piece& p)
{
  std::memcpy(b->p[0], p.b, sizeof p.b);
  b->rare().bulge = p.r;
}

// The form with "_" in front is tried first, so it wins when a drawing holds both.
block_record* find_arrow(tk_drawing* d, const char* name)
{
  std::string under = std::string("_") + name;
  block_record* b = find_block_by_name(d, under.c_str());
  return b ? b : find_block_by_name(d, name);
}

}  // namespace

// Builds the block in the order a block needs: BLOCK entity, pieces, ENDBLK. The new block keeps
// the name as given, with its "_" if it has one, and *out stays 0 unless every step succeeds.
int create_arrow_block(load_state* ls, const char* name, tk_handle* out)
{
  *out = 0;
  if (!name || !*name || std::strlen(name) > 32) return 0;
  const arrow_shape* shape = shape_of(name);
  if (!shape) return 0;
  tk_drawing* d = ls->d;
  block_record r;
  init_block_record(&r);
  tk_copy(r.base.name, sizeof r.base.name, name);
  r.owner = d->table_handles[TBL_BLOCK];
  block_record* b = load_block(ls, &r);
  if (!b) return 0;
  // The handle is what later steps use to find the block again; b points into d->blocks and is
  // good just as long as that list does not move.
  tk_handle h = b->base.handle;
  entity_record be;
  be.hdr.type = ET_BLOCK;
  // init_entity runs for the BLOCK entity with the new block as the current one. The index is a
  // pointer difference, so b must be an element of d->blocks.
  d->current_block = int32_t(b - d->blocks.data());
  init_entity(d, &be.hdr, &be.body);
  d->current_block = -1;
  if (!load_entity(ls, b, &be)) return 0;
  // Fills the piece argument for SEQEND, whose null fill never reads it.
  piece none = piece();
  int ok = 1;
  for (int i = 0; ok && i < shape->count; ++i) {
    const piece& p = shape->pieces[i];
    switch (p.kind) {
      case P_LINE: ok = add_piece_entity(ls, h, ET_LINE, fill_line, p); break;
      case P_CIRCLE: ok = add_piece_entity(ls, h, ET_CIRCLE, fill_round, p); break;
      case P_ARC: ok = add_piece_entity(ls, h, ET_ARC, fill_round, p); break;
      case P_SOLID: ok = add_piece_entity(ls, h, ET_SOLID, fill_solid, p); break;
      case P_PLINE:
        // The order matters: header, vertices a and b, then SEQEND to end the sequence. The first
        // failure stops the chain and, through ok, the loop.
        ok = add_piece_entity(ls, h, ET_POLYLINE, fill_pline, p) && add_piece_entity(ls, h, ET_VERTEX, fill_vertex_a, p) &&
             add_piece_entity(ls, h, ET_VERTEX, fill_vertex_b, p) && add_piece_entity(ls, h, ET_SEQEND, nullptr, none);
        break;
    }
  }
  entity_record ee;
  ee.hdr.type = ET_ENDBLK;
  init_entity(d, &ee.hdr, &ee.body);
  b = find_block_by_handle(d, h);
  if (!ok || !load_entity(ls, b, &ee)) return 0;
  b = find_block_by_handle(d, h);
  // Relies on the order of loading: the BLOCK entity went in first and ENDBLK last.
  b->block_entity = b->entities.front().hdr.handle;
  b->endblk_entity = b->entities.back().hdr.handle;
  *out = h;
  return 1;
}

// Gives 0 for an empty name, and for a missing block when the option is off or no shape has that
// name.
tk_handle arrow_block_for(load_state* ls, const char* name)
{
  if (!name || !*name) return 0;
  block_record* b = find_arrow(ls->d, name);
  if (b) return b->base.handle;
  tk_handle made = 0;
  if (g_tk.create_missing_arrow_blocks) create_arrow_block(ls, name, &made);
  return made;
}

// Runs over the names noted during loading and turns each into a block handle. Style 0 means the
// drawing header.
void resolve_pending_arrows(load_state* ls)
{
  tk_drawing* d = ls->d;
  for (const pending_arrow& a : ls->arrows) {
    tk_handle h = arrow_block_for(ls, a.name.c_str());
    if (a.style == 0) {
      tk_handle* slot = a.slot == 5 ? &d->header.DIMBLK : a.slot == 6 ? &d->header.DIMBLK1 : &d->header.DIMBLK2;
      *slot = h;
      continue;
    }
    // An unknown style is passed over, and a name without a block leaves the style's slot as it
    // was, whereas a header slot is set to 0.
    dimstyle_record* s = find_dimstyle_by_handle(d, a.style);
    if (!s || !h) continue;
    tk_handle* slot = a.slot == 5 ? &s->dimblk : a.slot == 6 ? &s->dimblk1 : a.slot == 7 ? &s->dimblk2 : &s->dimldrblk;
    *slot = h;
  }
  // Emptied so that a second call does not apply the same entries again.
  ls->arrows.clear();
}

// Values above 3 are split into two settings: 5 gives atfit 3 and tmove 2, while 2 gives atfit 2
// and tmove 0.
void split_dimfit(int16_t value, int16_t* atfit, int16_t* tmove)
{
  *atfit = value > 3 ? 3 : value;
  *tmove = value > 3 ? int16_t(value - 3) : 0;
}
