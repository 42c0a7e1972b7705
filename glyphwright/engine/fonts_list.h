// The engine's font table: 128 slots, one per loaded shape font, with the data the reader
// fills (kind, heights, shape index and definitions) and the measures that the interpreter
// fills later (widths, offsets, extents, line height).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#define GW_FONT_SLOTS 128
#define GW_SLOT_UNUSED (-1)  // status of a free slot

// The engine's SHX types, by header line.
enum gw_shx_type {
  GW_SHX_BIGFONT = 1,  // "AutoCAD-86 bigfont 1.0"
  GW_SHX_UNIFONT = 2,  // "AutoCAD-86 unifont 1.0"
  GW_SHX_SHAPES = 3,   // "AutoCAD-86 shapes 1.0"
  GW_SHX_OTHER = 4,    // any other header ("AutoCAD-86 shapes 1.1"), read as a shapes file
};

// Status values of a slot.
enum gw_slot_status {
  GW_SLOT_REGISTERED = 0,  // name known, nothing loaded
  GW_SLOT_HEADER = 1,      // header, font information and code list read
  GW_SLOT_LOADED = 2,      // every definition loaded
};

// A bigfont escape (lead byte) range.
struct gw_escape_range {
  uint16_t first;  // lowest lead value
  uint16_t last;   // highest lead value
};

// One shape of a font, in file order.
struct gw_shape_def {
  uint16_t code;     // shape code (0 = font information)
  uint32_t offset;   // position of the definition (its name) in the slot's bytes
  uint32_t length;   // bytes of the definition: name, its 0, then the program
  uint32_t name_length;  // bytes of the name without its 0
};

struct font_slot {
  std::string file_name;   // file name as registered (may be empty)
  std::string found_path;  // path the font was read from
  int status;              // GW_SLOT_UNUSED or a gw_slot_status
  int shx_type;            // gw_shx_type, 0 before reading
  bool unifont;            // kind flag: unifont
  bool bigfont;            // kind flag: bigfont
  bool shapes_file;        // kind flag: a shapes file (no font information shape 0)
  int standard_slot;       // slot of the associated standard font of a bigfont, -1 none
  std::vector<uint16_t> codes;          // shape codes in file order, font information included
  std::vector<double> widths;           // advance of each shape (interpreter), by codes order
  std::vector<double> left_offsets;     // leftmost ink x of each shape
  std::vector<double> right_extents;    // rightmost ink x of each shape
  double line_height;                   // pen y after shape 10, 0 when unknown
  std::vector<gw_escape_range> escape_ranges;  // bigfont lead ranges, in file order

  // Header facts.
  long long file_size;     // bytes of the file
  int above;               // height above the baseline (bigfont: character height)
  int below;               // depth below the baseline (extended bigfont: character width)
  int modes;               // mode byte: non-zero = the font has vertical forms ("Dual")
  int char_height;         // bigfont: height byte used for extended subshape scaling, else 0
  bool extended_info;      // bigfont font information in the form height, 0, modes, width, 0
  bool has_info;           // a font information record was found
  std::string description; // name of the font information record

  // Layout facts kept so that a decompiled font compiles back to the same bytes.
  std::string header_line;  // bytes before the 0x1A of the header line
  uint16_t first_code;      // shapes file: first code field
  uint16_t last_code;       // shapes file: last code field
  uint16_t header_word;     // bigfont: the word after the header line
  std::string tail;         // bytes after the last definition

  std::vector<uint8_t> bytes;       // the whole file (empty after a header-only read)
  std::vector<gw_shape_def> defs;   // every definition in file order (positions in bytes)
  std::vector<uint32_t> by_code;    // indexes into defs sorted by code; first listing wins
};

struct fonts_list_state {
  font_slot slots[GW_FONT_SLOTS];  // status GW_SLOT_UNUSED = free
  int count;                       // slots in use
  int replace_index;               // per-run replace state: the slot in hand, -1 none
  int replace_done;                // per-run replace state: fonts already replaced
};

extern fonts_list_state g_fonts;   // defined in fonts_list.cpp

void fonts_list_init(fonts_list_state* fonts);           // start-up: every slot free
void fonts_list_reset_run(fonts_list_state* fonts);      // after each run: frees every slot, count 0
void fonts_list_free(fonts_list_state* fonts);           // exit: frees and releases memory
void fonts_list_reset_replace(fonts_list_state* fonts);  // before a replace run

void font_slot_clear(font_slot* slot);  // back to a free slot, memory released
// A free slot for a file name (status becomes GW_SLOT_REGISTERED); -1 when the table is full.
int fonts_list_add(fonts_list_state* fonts, const char* file_name);
// Index in slot.defs of the definition of a code, -1 when the font has no such shape.
int font_find_shape(const font_slot* slot, uint16_t code);
// Bytes of a definition's program (after the name), and their count.
const uint8_t* font_shape_program(const font_slot* slot, int def_index, uint32_t* length);
// Name of a definition.
std::string font_shape_name(const font_slot* slot, int def_index);
// 1 when a bigfont lead value falls in one of its escape ranges.
int font_is_escape(const font_slot* slot, unsigned value);
