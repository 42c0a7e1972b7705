// Table control objects and table record objects of R13-R2000 DWG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;
struct dwg_map_pair;
struct dwg_xdict_owner;

// DWG type number of a table's control object (TBL_*); its records have the next number.
int16_t dwg_control_type(int table);

// Control object of a table of the drawing (TBL_*), with its handle from the drawing.
int dwg_write_table_control(tk_drawing* d, save_target* t, int table, dwg_map_pair* out);
// Control object of the viewport entity headers: `entries` are the new handles of the
// header map in map order (empty when the drawing has none).
int dwg_write_vp_header_control(save_target* t, tk_handle own, const std::vector<tk_handle>& entries,
                                dwg_map_pair* out);

// Common part of a record after its object start: reactor count, name, flags, xref index.
int dwg_put_record_common(const tk_drawing* d, save_target* t, const record_base* r, const char* name,
                          int32_t index);
// Common record handles: owner control, reactors, extension dictionary, xref block.
int dwg_put_record_handles(save_target* t, const record_base* r, tk_handle control, tk_handle xref_block,
                           std::vector<dwg_xdict_owner>* owners);

// Whole record objects (object start to object end); `index` is the record's list position.
int dwg_write_appid(tk_drawing* d, save_target* t, const appid_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_layer(tk_drawing* d, save_target* t, const layer_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_style(tk_drawing* d, save_target* t, const style_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_ltype(tk_drawing* d, save_target* t, const ltype_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_view(tk_drawing* d, save_target* t, const view_record* r, int32_t index,
                   std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_ucs(tk_drawing* d, save_target* t, const ucs_record* r, int32_t index,
                  std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_vport(tk_drawing* d, save_target* t, const vport_record* r, int32_t index,
                    std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
int dwg_write_dimstyle(tk_drawing* d, save_target* t, const dimstyle_record* r, int32_t index,
                       std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
// One viewport entity header record: its new handle, its flags (1 on, 16 xref dependent),
// whether the header section names it as current, its viewport entity and the header of
// the viewport whose ID is one higher (0 for none).
int dwg_write_vp_header(save_target* t, tk_handle own, tk_handle control, uint8_t flags, int current,
                        tk_handle viewport, tk_handle next_header, dwg_map_pair* out);
// Block record object. `block_entity` and `endblk_entity` are the save's own BLOCK and ENDBLK
// handles of the model-space or paper-space block (0 for other blocks, whose list holds
// them); `base` and `xref_path` come from the block's BLOCK entity.
int dwg_write_block_header(tk_drawing* d, save_target* t, const block_record* r, int32_t index,
                           tk_handle block_entity, tk_handle endblk_entity, const double base[3],
                           const char* xref_path, std::vector<dwg_xdict_owner>* owners, dwg_map_pair* out);
// Whether a block record is written to a file of the release (R13 and R14 leave out the
// paper-space layouts other than the paper space itself).
int dwg_block_written(const tk_drawing* d, const block_record* b, int16_t file_version);
// Name that a block record and its BLOCK entity carry: anonymous blocks keep "*" and
// their kind letter only; the space blocks keep their names.
std::string dwg_block_record_name(const char* name);
