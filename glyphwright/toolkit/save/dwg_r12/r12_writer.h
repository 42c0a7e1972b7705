// DWG writer of the releases before R13 (file version codes 0 to 4, "AC1002" to "AC1009"):
// the record buffer, the entity records and the save driver.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;

// Record buffer: every value is copied little-endian at the cursor.
struct r12_buffer {
  std::vector<uint8_t> bytes;
};
void r12_put_byte(r12_buffer* b, uint8_t v);
void r12_put_short(r12_buffer* b, int16_t v);
void r12_put_long(r12_buffer* b, int32_t v);
void r12_put_double(r12_buffer* b, double v);
void r12_put_point2(r12_buffer* b, const double p[2]);
void r12_put_point3(r12_buffer* b, const double p[3]);
void r12_put_chars(r12_buffer* b, const char* s, size_t width);   // fixed width, zero padded
void r12_store_short(uint8_t* at, int16_t v);
void r12_store_long(uint8_t* at, int32_t v);

// Per-save state of the R12 writer (kept beside the save target).
struct r12_state {
  int32_t entities_start, entities_end, blocks_start, blocks_end, extra_start;
  int32_t table_address[10];
  int32_t table_count[10];
  int32_t seq_position;          // record position remembered for the next SEQEND, -1 for none
  int16_t seq_head;              // ET_POLYLINE or ET_INSERT whose sequence is open, 0 for none
  int32_t block_index;           // block being written in the blocks section, -1 outside
  tk_handle fake_handle;         // next handle for placeholder blocks
  std::vector<char> block_names; // stored names of the BLOCK table, 32 bytes each
  std::vector<int32_t> viewport_addresses;  // file positions of the VIEWPORT records written
  std::vector<uint8_t> viewport_on;         // 1 when that viewport is on
  // Entity handles written as others (readers of these releases take them for their own
  // records), sorted by the drawing's handle: the drawing's and the written one.
  std::vector<std::pair<tk_handle, tk_handle>> moved_handles;
};

// The handle an entity (or a reference to it) is written with.
tk_handle r12_written_handle(const r12_state* s, tk_handle h);

// One entity record; 1, or 0 with the error set.
int write_r12_entity(tk_drawing* d, save_target* t, r12_state* s, const entity_header* h, const entity_body* b);
// Writes a drawing as DWG of file version codes 0 to 4 into the target's open file.
int r12_save_driver(tk_drawing* d, save_target* t);
