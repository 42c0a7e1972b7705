// Building blocks of simple geometry in a toolkit drawing: the calls the glyph
// converter uses. Entities go into the block opened with tk_begin_block, or into
// model space when no block is open. Every call returns 1, or 0 with the toolkit's
// error number (306 bad name, 307 name too long, 308 value out of range, 172 name used).
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/toolkit.h"

// Properties of the entities added next (tk_entity_props_default: layer "0", BYLAYER).
struct tk_entity_props {
  tk_handle layer;     // layer handle, 0 for layer "0"
  int16_t colour;      // 0 BYBLOCK, 1 to 255, 256 BYLAYER
};

void tk_entity_props_default(tk_entity_props* p);

// Makes room for `count` more block definitions at once (a drawing of many blocks is then
// not moved as its list grows). 1, or 0 when the room could not be had (nothing changes and
// the list grows as blocks are added).
int tk_reserve_blocks(tk_drawing* d, size_t count);
// Opens a new block definition (name checked and unique) with its BLOCK entity.
int tk_begin_block(tk_drawing* d, const char* name, const double base[3], tk_handle* out_block);
// Closes the open block with its ENDBLK entity.
int tk_end_block(tk_drawing* d);

int tk_add_line(tk_drawing* d, const tk_entity_props* p, const double start[3], const double end[3]);
int tk_add_circle(tk_drawing* d, const tk_entity_props* p, const double centre[3], double radius);
// Angles in radians, counter-clockwise from start to end.
int tk_add_arc(tk_drawing* d, const tk_entity_props* p, const double centre[3], double radius, double start,
               double end);
// Lightweight polyline: n vertices of x, y and bulge (3 doubles each) at the given elevation.
int tk_add_lwpolyline(tk_drawing* d, const tk_entity_props* p, const double* xyb, int32_t n, int closed,
                      double elevation);
// 2D polyline (POLYLINE, VERTEX entities, SEQEND): n vertices of x, y, z and bulge (4 doubles each).
int tk_add_polyline(tk_drawing* d, const tk_entity_props* p, const double* xyzb, int32_t n, int closed);
// Reference to a defined block at pos with the given scales and rotation (radians).
int tk_add_insert(tk_drawing* d, const tk_entity_props* p, const char* block_name, const double pos[3],
                  const double scale[3], double rotation);
