// Drawings in memory: creation, header copies, records and handles, look-ups, table
// cursors, entity and object lists, and the release filter.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/control.h"
#include "glyphwright/toolkit/model/records.h"
#include "glyphwright/toolkit/model/stores.h"

// Drawings.
tk_drawing* create_drawing(const standard_handles* handles, const class_record* classes, int class_count,
                           int16_t file_version);
void free_drawing(tk_drawing* d);
int get_header_copy(const tk_drawing* d, header_record* out);
int put_header_copy(tk_drawing* d, const header_record* in);

// Records and handles.
int allocate_handle(tk_drawing* d, tk_handle* out);
int handle_register(tk_drawing* d, tk_handle h);   // 231 null, 172 used
void handle_release(tk_drawing* d, tk_handle h);
int handle_in_use(const tk_drawing* d, tk_handle h);
void init_record_base(record_base* b);
void init_ltype_record(ltype_record* r);
void init_layer_record(const tk_drawing* d, layer_record* r);
void init_style_record(style_record* r);
void init_view_record(view_record* r);
void init_ucs_record(ucs_record* r);
void init_vport_record(vport_record* r);
void init_appid_record(appid_record* r);
void init_dimstyle_record(const tk_drawing* d, dimstyle_record* r);
void init_block_record(block_record* r);
int init_entity(tk_drawing* d, entity_header* h, entity_body* b);
// What init_entity gives, on a header (its type set) and body that are value-initialised:
// only the fields that are not zero are set.
void entity_defaults(tk_drawing* d, entity_header* h, entity_body* b);
int add_ltype(tk_drawing* d, const ltype_record* r, int mode);
int add_layer(tk_drawing* d, const layer_record* r, int mode);
int add_style(tk_drawing* d, const style_record* r, int mode);
int add_view(tk_drawing* d, const view_record* r, int mode);
int add_ucs(tk_drawing* d, const ucs_record* r, int mode);
int add_vport(tk_drawing* d, const vport_record* r, int mode);
int add_appid(tk_drawing* d, const appid_record* r, int mode);
int add_dimstyle(tk_drawing* d, const dimstyle_record* r, int mode);
int add_block_record(tk_drawing* d, const block_record* r);
int add_block_record(tk_drawing* d, block_record&& r);  // takes the record's contents
int add_object(tk_drawing* d, const object_record* o);
// Removes every record of a table (TBL_*) and frees their handles.
void remove_table_records(tk_drawing* d, int table);
enum { ADD_FIRST = -1, ADD_LAST = -2 };

// Look-ups.
block_record* find_block_by_name(tk_drawing* d, const char* name);
block_record* find_block_by_handle(tk_drawing* d, tk_handle h);
ltype_record* find_ltype_by_handle(tk_drawing* d, tk_handle h);
ltype_record* find_ltype_by_name(tk_drawing* d, const char* name);
layer_record* find_layer_by_name(tk_drawing* d, const char* name);
layer_record* find_layer_by_handle(tk_drawing* d, tk_handle h);
style_record* find_style_by_handle(tk_drawing* d, tk_handle h);
style_record* find_style_by_name(tk_drawing* d, const char* name);
dimstyle_record* find_dimstyle_by_handle(tk_drawing* d, tk_handle h);
appid_record* find_appid_by_name(tk_drawing* d, const char* name);
appid_record* find_appid_by_handle(tk_drawing* d, tk_handle h);
ucs_record* find_ucs_by_handle(tk_drawing* d, tk_handle h);
object_record* find_object_by_handle(tk_drawing* d, tk_handle h);
int32_t record_index(const tk_drawing* d, int table, tk_handle h);  // -1 when missing

// Table cursors (table: TBL_*).
void table_rewind(tk_drawing* d, int table);
const void* table_next(tk_drawing* d, int table);   // the record, null at the end
int32_t table_count(const tk_drawing* d, int table);

// Entity lists.
std::vector<entity_record>* entity_list_of(tk_drawing* d, tk_handle block);
int entity_list_add(tk_drawing* d, std::vector<entity_record>* list, const entity_header* h, const entity_body* b);
// Same, taking the contents of the header and body.
int entity_list_add(tk_drawing* d, std::vector<entity_record>* list, entity_header&& h, entity_body&& b);
int add_entity_to_block(tk_drawing* d, const entity_header* h, const entity_body* b);

// Object list: owners of every object listed by a dictionary or group.
int object_list_load(tk_drawing* d);

// Release filter: whether an entity exists in a release.
int release_filter(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t file_version);
int lineweight_index(int lineweight);
// Dimension values of a leader: those of its dimension style, overridden by the DSTYLE list
// of its extended data (40 DIMSCALE, 41 DIMASZ, 77 DIMTAD, 147 DIMGAP, 176 DIMCLRD, 341 the
// leader arrow block). 0 when the style is missing.
struct leader_values {
  double dimscale, dimasz, dimgap;
  int16_t dimtad, dimclrd;
  tk_handle arrow_block;
};
int leader_style_values(tk_drawing* d, const entity_header* h, const entity_body* b, leader_values* out);
// Reads the next vertex of a lightweight polyline's data into a fresh VERTEX body: point at
// the polyline's elevation, bulge, and start and end width (the constant width when the
// data has none); 0 with 305 when the data ends early.
int lwpolyline_read_vertex(store_reader* r, const entity_body* lw, entity_body* out);
int32_t xref_name_length(const tk_drawing* d, const char* name);
