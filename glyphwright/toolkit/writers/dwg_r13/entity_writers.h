// Entity objects of R13-R2000 DWG files: the DWG type of a stored entity and the writer
// of one entity object.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;
struct dwg_map_pair;
struct dwg_xdict_owner;
struct dwg_entity_links;

// Per-save state the entity writers share: values kept from the last polyline and insert,
// and the viewport-entity-header handles of the paper-space viewports.
struct dwg_entity_state {
  double pline_elevation = 0;          // last 2D polyline
  double pline_start_width = 0, pline_end_width = 0;
  int16_t pline_kind = 0;              // DWG type of the last polyline (15, 16, 29, 30)
  tk_handle first_sub = 0, last_sub = 0, seqend = 0;  // sub-entities of the current insert or polyline
  std::vector<tk_handle> vp_keys;      // viewport entity handles that have a header
  std::vector<tk_handle> vp_headers;   // their header handles
  std::vector<dwg_xdict_owner>* owners = nullptr;  // extension dictionaries noted for their owner link
};

// DWG type number of a stored entity (0 when the release has no object for it). Class
// entities keep their class number; R2000 gives LWPOLYLINE, HATCH and OLE2FRAME fixed types.
int16_t dwg_entity_type(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t file_version,
                        int16_t pline_kind);

// Whether the save writes an entity to a file of the release (not a SHAPE whose shape is
// missing, not an entity the release lacks).
int dwg_entity_written(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t file_version);

// A proxy or class entity that the toolkit does not model and that has no DWG data to
// write (its groups were read from DXF): it is left out of DWG files.
int dwg_entity_lacks_data(const tk_drawing* d, const entity_header* h, const entity_body* b);

// One entity object: object start, common data, the type's data and handles, object end.
// `l` carries the type, mode, owner and neighbours; `block_index` is the index of the
// block being written (names of BLOCK entities).
int dwg_write_entity(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b,
                     dwg_entity_links* l, dwg_entity_state* s, int32_t block_index, dwg_map_pair* out);
