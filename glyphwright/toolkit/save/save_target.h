// The save target: the output record of one save, shared by the DXF and DWG writers.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/model/names.h"
#include "glyphwright/toolkit/model/xdata.h"

enum { OUT_DWG = 0, OUT_TEXT_DXF = 1, OUT_BINARY_DXF = 2 };

// Number format of text DXF.
struct dxf_number_format {
  int16_t decimals;         // decimal places N (0 to 16); also the width of integer values
  int16_t keep_minus_zero;  // negative zeros keep their sign
  int16_t force_z;          // point writers always write Z (from code 3 on)
  double zero_threshold;    // 0.5 * 10^-N: smaller magnitudes are written as zero
  double power_of_ten;      // 10^N
  double angle_threshold;   // optional angles below it are left out
};

// A real value's text DXF form, kept for the value's next use (glyph drawings repeat a few
// coordinates many times); length 0 is an empty slot.
struct dxf_real_text {
  uint64_t bits;
  uint8_t length;
  char text[23];
};

struct save_target {
  uint8_t output_kind;          // OUT_*
  int16_t file_version;         // 0 to 7
  toolkit_file file;            // output file
  header_record* header;        // copy of the drawing's header record
  uint8_t* work_buffer;         // 16,384 bytes
  uint8_t handles_enabled;      // header's HANDLING, copied when the HEADER is written
  tk_handle handle_seed;        // seed written as $HANDSEED
  int16_t special_bylayer, special_byblock;  // 256/255 up to code 3, 32767/32766 from 4
  tk_handle next_handle;        // handles of records that exist only in the output
  int32_t table_counters[TBL_COUNT];
  tk_handle table_handle;       // handle of the table being written
  char block_name[256];         // current block
  uint8_t block_flags;
  int16_t block_index;
  char block_description[260];
  uint8_t block_flags2;
  int16_t in_blocks;            // 1 while the BLOCKS section of an R12 file is written
  int32_t entities_start[2];    // file position of the ENTITIES section
  int16_t entity_progress;      // last progress reported for the ENTITIES section
  bit_writer bits;              // DWG bit writer
  int16_t r12_sizes[17];        // R12 DWG record sizes of the release
  std::vector<xdata_item> xdata;   // extended data of the record being written
  // Names resolved for the header and for the record being written.
  char cur_layer[256], cur_ltype[256], cur_dimstyle[256], cur_ucs[256], cur_pucs[256];
  char cur_style[256], cur_dimtxsty[256], cur_mlstyle[256];
  char ent_ltype[256], ent_layer[256], ent_style[256], ent_block[256], ent_dimstyle[256], ent_mlstyle[256];
  char xd_app[256], xd_layer[256];   // resolved names of the current extended-data item
  double elevation;                  // elevation of the entity being written
  dxf_number_format numbers;         // number format of text DXF
  // Recent real values' texts, by a hash of their bits, for the format whose decimal places
  // and minus-zero rule they were made with (another format empties them first).
  dxf_real_text real_texts[256];
  int16_t real_texts_decimals, real_texts_keep_minus_zero;
  // One-entry caches of the handle-to-name look-ups, with the name buffer (one of this target's)
  // last filled from each: a hit for that buffer leaves it as it is.
  tk_handle cache_handle[6];
  int32_t cache_index[6];
  char cache_name[6][256];
  const char* cache_out[6];
  // The last R12 name written (dxf_put_name) with what its form depends on, and that form.
  char r12_name_in[256], r12_name_out[64];
  int32_t r12_name_index, r12_name_length;
  int16_t r12_name_codepage;
  // Text DXF lines gathered before they go to the file in one write (save_target_flush_text).
  char text_out[65536];
  size_t text_used;
  std::string temp_path;        // file being written (renamed onto final_path on success)
  std::string final_path;       // target file name
};

save_target* save_target_open(const char* file_name, int16_t file_version, uint8_t output_kind);
// The same for a file that must not exist yet (a save's temporary file): an existing file or a
// link at the name is never opened, and null comes back.
save_target* save_target_create(const char* file_name, int16_t file_version, uint8_t output_kind);
int save_target_set_release(save_target* t, int16_t file_version, header_record* header);
// Writes the gathered text DXF lines; 0 when the write failed (the lines are dropped).
int save_target_flush_text(save_target* t);
void save_target_free(save_target* t);   // closes the file if open and frees the target
int save_target_close(save_target* t);   // closes the file; 0 when the close failed
void save_target_clear_names(save_target* t);   // empties the handle-to-name caches

// DWG bit writes tied to the target: the target's writer starts an object (at the file's
// position) or a section (at `start`); the handle mark notes where an object's handles begin.
void bits_begin_object(save_target* t);
void bits_begin_section(save_target* t, int32_t start);
void bits_mark_handles(save_target* t);
// Raw little-endian values written straight to the target's file.
int dwg_write_raw_double(save_target* t, double x);
int dwg_write_raw_long(save_target* t, int32_t v);
int dwg_write_raw_short(save_target* t, int16_t v);
