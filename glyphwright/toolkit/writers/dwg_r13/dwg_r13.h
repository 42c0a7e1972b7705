// DWG writer of R13, R14 and R2000 (file version codes 5 to 7): the parts built so far.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;

// Bytes of a section's bit data: the full buffers kept in `full`, then the used part of the buffer.
std::vector<uint8_t> dwg_section_bytes(save_target* t, const byte_store& full);
// A section between its sentinels: RL size, the data and the CRC (seed 0xC0C1) of both.
int dwg_write_framed_section(save_target* t, const uint8_t start[16], const uint8_t end[16],
                             const std::vector<uint8_t>& data);

// Writes the classes section at the file's current position: start sentinel, size, the
// class entries as bit data, CRC and end sentinel. Hands back the class numbers of the
// zombie entity and zombie object classes and the section's size (sentinel to sentinel).
int dwg_write_classes_section(tk_drawing* d, save_target* t, int16_t* zombie_entity, int16_t* zombie_object,
                              int32_t* section_size);

// Section positions that the save keeps to patch the file header at the end.
struct dwg_layout {
  int32_t header_start, header_size;    // header-variable section (locator 0)
  int32_t classes_start, classes_size;  // classes section (locator 1)
  int32_t map_start, map_size;          // object map (locator 2)
  int32_t fixed_start;                  // 53-byte section (locator 3)
  int32_t objects_start;                // first object
  int32_t preview_start;                // preview-image section
};

// One object-map entry: handle and file offset of an object written.
struct dwg_map_pair {
  tk_handle handle;
  int32_t offset;
};

// File header with zero locators, its sentinel and (R2000) the constant block at 0x61.
int dwg_write_file_header(save_target* t);
// Writes the seekers, sizes and the header CRC into the file header; restores the position.
int dwg_patch_file_header(save_target* t, const dwg_layout* l);
// The 512 bytes before the objects (R14 and later start with the measurement field).
int dwg_write_objects_fill(save_target* t, int16_t measurement);
// The object map from the pairs (sorted here by handle); error 153 for a handle given twice.
int dwg_write_object_map(save_target* t, std::vector<dwg_map_pair>* pairs, int32_t* size);
// The 53-byte section.
int dwg_write_fixed_section(save_target* t, int32_t map_entries, int32_t objects_start);
// The second header after the 53-byte section: locators and the fourteen key handles
// (the viewport-entity-header control is the save's own handle).
int dwg_write_second_header(tk_drawing* d, save_target* t, const dwg_layout* l, tk_handle vp_header_control);
// The preview-image section with the given bitmap and metafile data (null or empty: none);
// records its position in the layout.
int dwg_write_preview(save_target* t, const byte_store* bitmap, const byte_store* metafile, dwg_layout* l);

// Handles of the save that the header-variable section names besides the drawing's own.
struct dwg_header_handles {
  tk_handle vp_header_control;   // viewport-entity-header control object
  tk_handle current_vp_header;   // current viewport entity header (0: none)
};

// Header-variable section at the file's current position (sentinels, size, bit data, CRC).
// Writes HANDSEED as the target's header copy holds it; converts DIMUNIT in that copy.
// Records the section's start and size (sentinel to sentinel) in the layout.
int dwg_write_header_section(tk_drawing* d, save_target* t, const dwg_header_handles* hh, dwg_layout* l);
