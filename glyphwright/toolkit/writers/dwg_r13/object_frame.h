// Object framing of R13-R2000 DWG files: the start of an object (type, bit size, handle,
// extended data, graphics), the common entity data and handles, and the object's end
// (modular-short size, the data with the bit size filled in, CRC).
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;
struct dwg_map_pair;

// Per-entity state computed before the entity's data is written.
struct dwg_entity_links {
  int16_t dwg_type;      // DWG type number
  uint8_t mode;          // 2 model space, 1 paper space, 0 any other block
  tk_handle owner;       // owner block record (mode 0 only)
  tk_handle prev, next;  // neighbour entities, 0 for none
  uint8_t no_links;      // 1: neighbours are own handle minus and plus one
  uint8_t ltype_flags;   // 0 BYLAYER, 1 BYBLOCK, 3 a linetype reference follows
};

// An entity's extension dictionary noted for the dictionary's owner link.
struct dwg_xdict_owner {
  tk_handle entity;
  tk_handle dictionary;
};

// Fills the no-links and linetype flags of `l` from the header and the neighbours.
void dwg_entity_links_finish(const tk_drawing* d, const entity_header* h, dwg_entity_links* l);

// Extended data of an object or entity: the application groups, then BS 0.
// 71 for an application that is not in the drawing, 66 for a layer item whose layer is missing.
int dwg_put_xdata(tk_drawing* d, const byte_store* xdata, int16_t file_version);
// Proxy graphics: RL length, RL length and chunk count, the chunks as stored.
int dwg_put_graphics(const byte_store* graphics);

// Begins an object: type, bit-size placeholder, own handle, extended data and, for
// entities, the graphics.
int dwg_begin_object(tk_drawing* d, save_target* t, int16_t type, tk_handle own, const byte_store* xdata,
                     const byte_store* graphics, int is_entity);
// Common entity data after the object start.
int dwg_put_entity_common(save_target* t, const entity_header* h, const dwg_entity_links* l);
// Common entity handles (after the type's data and `bits_mark_handles`). A non-null
// extension dictionary of R14 and R2000 is noted in `owners` when that is given.
int dwg_put_entity_handles(save_target* t, const entity_header* h, const dwg_entity_links* l,
                           std::vector<dwg_xdict_owner>* owners);
// Ends the object: writes size, data and CRC to the file and hands back the map pair.
int dwg_end_object(save_target* t, tk_handle own, dwg_map_pair* out);
