// Opening a drawing file: the load driver, the file readers and the table loaders they share.
//
// The driver reads the whole file into memory, recognises its kind (DWG of a release code 0-7,
// text DXF, binary DXF), makes an empty drawing (`load_state.d`: default header, no records, no
// classes, no objects) and calls the file reader of that kind. A reader fills the drawing through
// the `load_*` calls below, which apply the loading rules every reader shares (handles, the
// standard records adopted or created, duplicate names of DXF input, the 5000-viewport limit...),
// then the driver completes the drawing with `load_finish` (missing standard records and
// classes, arrow blocks, owner map). Every read must stay inside `image[0, size)`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "glyphwright/toolkit/model/records.h"

struct tk_drawing;

// Input kinds.
enum { LOAD_DWG = 0, LOAD_TEXT_DXF = 1, LOAD_BINARY_DXF = 2 };

// An arrow block named by a dimension style or the header before the block is known.
struct pending_arrow {
  tk_handle style;      // dimension style handle, 0 for the header
  int16_t slot;         // 5 DIMBLK, 6 DIMBLK1, 7 DIMBLK2
  std::string name;     // block name
};

// State of one load, passed to the reader and to every loader.
struct load_state {
  tk_drawing* d;               // the drawing being filled
  int16_t file_version;        // file version code of the input (0-7)
  int16_t input_kind;          // LOAD_DWG, LOAD_TEXT_DXF, LOAD_BINARY_DXF
  size_t size;                 // input size in bytes (progress)
  size_t position;             // reader's position in the input (progress)
  int progress;                // previous progress result (0-100)
  int32_t table_count[TBL_COUNT];  // record counts a DWG reader found in the file (DXF: -1)
  // Standard records met while loading.
  int has_continuous, has_layer0, has_active, has_acad, has_standard_style, own_dimstyle;
  int32_t vport_count;
  std::vector<pending_arrow> arrows;
  tk_handle reserved_byblock, reserved_bylayer;  // set by load_reserve_linetype_handles
};

// A file reader: fills `ls->d` from the file image; 1, or 0 with the toolkit's error set.
typedef int (*file_loader)(load_state* ls, const uint8_t* image, size_t size);

// ---- the driver ----
// Opens a DXF or DWG file of a release up to R2000; null with the error set on failure.
tk_drawing* open_drawing(const char* path);
// Same over a file image already in memory.
tk_drawing* open_drawing_image(const uint8_t* image, size_t size);
// Recognises the input: 1 with the kind and file version code, 0 for an unknown file.
int load_detect(const uint8_t* image, size_t size, int16_t* kind, int16_t* file_version);

// The readers.
int dxf_load(load_state* ls, const uint8_t* image, size_t size);   // text and binary DXF
int r12_load_dwg(load_state* ls, const uint8_t* image, size_t size);  // DWG codes 0-4
// Header variables of an R12-family file header image of `image_size` bytes (release by the
// drawing's file version code); fields past the image's size keep their values.
int r12_read_header_image(tk_drawing* d, header_record* h, int32_t image_size, const uint8_t* image);
// DWG codes 5-7 (load/dwg_r13/).
int r13_load_dwg(load_state* ls, const uint8_t* image, size_t size);

// ---- the table loaders (records are moved in; 1, or 0 with the error set) ----
// Handles: a record or entity whose handle is null or already used gets a new one from the
// drawing's handle seed (so readers of files without handles pass 0).
int load_ltype(load_state* ls, ltype_record* r);
int load_layer(load_state* ls, layer_record* r, const char* ltype_name);  // name: DXF; else r->linetype
int load_vport(load_state* ls, vport_record* r);
int load_ucs(load_state* ls, ucs_record* r);
int load_appid(load_state* ls, appid_record* r);
int load_view(load_state* ls, view_record* r);
int load_style(load_state* ls, style_record* r);
int load_dimstyle(load_state* ls, dimstyle_record* r);
int load_class(load_state* ls, class_record* r);
// Block records go before the two space blocks; a "*MODEL_SPACE" or "*PAPER_SPACE" record
// (any case) becomes the drawing's space block. Returns the stored record or null.
block_record* load_block(load_state* ls, block_record* r);
int load_entity(load_state* ls, block_record* b, entity_record* e);
// Gives an empty block its BLOCK and ENDBLK entities with new handles.
int load_block_ends(load_state* ls, tk_handle block);
int load_object(load_state* ls, object_record* o);
// Gives the drawing's ByBlock and ByLayer linetypes their handles before the entities are
// read, for input whose linetype table has no such records (entities refer to them).
int load_reserve_linetype_handles(load_state* ls);
// Remembers an arrow block name to be resolved once the blocks are known.
void remember_arrow_name(load_state* ls, tk_handle style, const char* name, int16_t slot);
// Arrow blocks (load/arrow_blocks.cpp): makes the named standard arrow block ("DOT", "_OPEN" ...);
// 1 with its handle in *out, 0 for an empty or unknown name or a failed add.
int create_arrow_block(load_state* ls, const char* name, tk_handle* out);
// The block an arrow name refers to ("_" and the name, then the name itself), made when the
// toolkit's option `create_missing_arrow_blocks` is on; 0 when there is none.
tk_handle arrow_block_for(load_state* ls, const char* name);
// Stores the blocks of the remembered arrow names in their styles and the header; clears the list.
void resolve_pending_arrows(load_state* ls);
// An old combined DIMFIT value: DIMATFIT 3 and DIMTMOVE the rest above 3, or the value and 0.
void split_dimfit(int16_t value, int16_t* atfit, int16_t* tmove);
// Completes the drawing: standard records and default classes that are missing, the two space
// blocks, the header's current records, arrow blocks, the handle seed and the owner map.
int load_finish(load_state* ls);
// Progress of the load (the reader keeps `ls->position` current), reported through the callback.
int load_progress(load_state* ls);
