// The older drawing toolkit: its control block, start and end, drawings, records,
// cursors, look-ups, byte stores, text and handle helpers and file wrappers.
// Operations return 1 on success and 0 on failure with the error number in the control block.
#pragma once
#include <cstdint>
#include <cstdio>
#include "glyphwright/toolkit/format/releases.h"
#include "glyphwright/toolkit/toolkit_errors.h"
#include "glyphwright/toolkit/toolkit_records.h"

struct save_target;
struct bit_writer;

typedef int (*tk_error_callback)(int kind);
typedef void (*tk_warning_callback)(int code);
typedef void (*tk_progress_callback)(int percent);

// Current DXF group as the readers leave it.
struct dxf_group {
  int16_t code;        // group code
  char* text;          // value as text (points into the line buffer)
  int32_t int_value;   // 16- and 32-bit integer values
  double real_value;   // doubles
  tk_handle handle;    // handles
  int32_t byte_count;  // 1004 byte chunks: length
  uint8_t bytes[256];  // 1004 byte chunks: bytes
};

// The toolkit's one global record.
struct toolkit_control {
  int initialised;                   // 1 after toolkit_init
  int32_t error;                     // last failure, 0 for none
  int32_t detail_error;              // the failure that `error_detail` belongs to
  char error_detail[192];            // where and in what the last failure was found, or empty
  char warning_detail[192];          // the same for the warning being reported
  int sys_error;                     // errno of the last failed file open, write, close or rename
  tk_error_callback on_error;        // host error callback
  tk_warning_callback on_warning;    // host warning callback
  tk_progress_callback on_progress;  // host progress callback
  int use_extra_classes;             // add the Express Tools classes to new drawings
  int create_missing_arrow_blocks;   // build arrow blocks that loaded styles lack
  int name_case;                     // 0 upper case
  int name_length;                   // name length limit of old releases (26)
  int keep_codepages;                // keep code page bytes of extended-data strings
  int16_t codepage;                  // code page that new drawings receive
  int16_t header_mode;               // 0 full, 1 and 2 extents only, 4 entities only
  // Number format of text DXF.
  int16_t decimals;                  // decimal places N
  int16_t keep_minus_zero;           // negative zeros keep their sign
  int16_t force_z;                   // point writers always write Z (from code 3 on)
  double zero_threshold;             // 0.5 * 10^-N
  double power_of_ten;               // 10^N
  char int_format[16];               // "%6d\r\n"
  char real_format[16];              // "%.6f"
  char exp_format[16];               // "%.6E\r\n"
  double angle_threshold;            // optional angles below it are left out
  double elevation;                  // current entity elevation
  dxf_group group;                   // current DXF group
  // Name slots filled before a record or entity is written.
  char cur_layer[256], cur_ltype[256], cur_dimstyle[256], cur_ucs[256], cur_pucs[256];
  char cur_style[256], cur_dimtxsty[256], cur_mlstyle[256];
  char ent_ltype[256], ent_layer[256], ent_style[256], ent_block[256], ent_dimstyle[256], ent_mlstyle[256];
  char xd_app[256], xd_layer[256];   // resolved names of the current extended-data item
  // One-entry caches of the handle-to-name look-ups.
  tk_handle cache_handle[6];
  int32_t cache_index[6];
  char cache_name[6][256];
  // Stored extended-data cursor.
  const byte_store* xd_store;        // buffer being read
  size_t xd_pos;                     // cursor
  size_t xd_group_left;              // bytes left in the current R13 application group
  int xd_group_open;                 // 1 while an R13 application group is being read
  int xd_encoding;                   // encoding of the buffer being read
  char* line_buffer;                 // 0x20000 bytes
  char* name_buffer;                 // 0x20000 bytes
  uint8_t* work_buffer;              // 16,384 bytes (bit writer)
  save_target* target;               // active save target
  bit_writer* bits;                  // active bit writer
  const uint8_t* mem_cursor;         // current record pointer of the in-memory double readers
  tk_handle first_handle;            // first handle of a new drawing (1)
  tk_handle last_continuous;         // handle of the last "CONTINUOUS" linetype loaded
  header_record default_header;      // default image filled from the initialisation file
  int default_header_loaded;         // 1 when the initialisation file was read
};

extern toolkit_control g_tk;           // defined in toolkit_control.cpp

// Start and end.
int toolkit_init(const char* init_file, int32_t* out_error);
void toolkit_term(void);
const char* toolkit_error_text(int32_t number);
int32_t toolkit_last_error(void);
void set_error_callback(tk_error_callback fn);
void set_warning_callback(tk_warning_callback fn);
void set_progress_callback(tk_progress_callback fn);
int tk_fail(int32_t error);            // sets the error, returns 0
// Sets the error with a printf-style detail that toolkit_error_text adds to its text; returns 0.
int tk_fail_detail(int32_t error, const char* format, ...);
// Calls the warning callback with a code; the detail is in g_tk.warning_detail meanwhile.
void tk_warn(int code, const char* format, ...);
void tk_report_progress(int percent);  // calls the progress callback, capped at 100

// Initialisation file (our own text format, see data/adinit26.dat).
int init_file_read(const char* path, header_record* out, int16_t* out_codepage);

// Drawings.
tk_drawing* create_drawing(const standard_handles* handles, const class_record* classes, int class_count,
                           int16_t file_version);
void free_drawing(tk_drawing* d);
// Opens a DXF (text or binary) or DWG file of a release up to R2000; null with the error set.
tk_drawing* open_drawing(const char* path);
int save_drawing(tk_drawing* d, const char* path, int dxf, int16_t file_version, int unused1, int16_t decimals,
                 int dxf_again, int unused2);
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
void clear_name_caches(void);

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

// Byte stores and streams.
int store_append(byte_store* s, const void* bytes, size_t n);
void store_free(byte_store* s);
void store_open(store_reader* r, const byte_store* s);
size_t store_size(const store_reader* r);
int store_read(store_reader* r, void* out, size_t n);   // 0 when fewer remain
int store_read_u8(store_reader* r, uint8_t* v);
int store_read_i16(store_reader* r, int16_t* v);
int store_read_i32(store_reader* r, int32_t* v);
int store_read_double(store_reader* r, double* v);
int store_read_handle(store_reader* r, tk_handle* v);
int store_read_2d(store_reader* r, double v[2]);
int store_read_3d(store_reader* r, double v[3]);
int store_put_u8(byte_store* s, uint8_t v);
int store_put_i16(byte_store* s, int16_t v);
int store_put_i32(byte_store* s, int32_t v);
int store_put_double(byte_store* s, double v);
int store_put_handle(byte_store* s, tk_handle v);

// Text helpers.
int tk_stricmp(const char* a, const char* b);
int tk_strnicmp(const char* a, const char* b, size_t n);
int is_lead_byte(int16_t codepage, uint8_t c);
void upper_ascii(char* s, int16_t codepage);
const char* codepage_name(int16_t index);
int tk_copy(char* dst, size_t size, const char* src);   // 0 when src was cut

// Handle helpers.
int handle_size(tk_handle h);
void handle_to_text(tk_handle h, char out[17]);
void handle_to_bytes(tk_handle h, uint8_t out[8]);
tk_handle handle_from_bytes(const uint8_t in[8]);

// File wrapper (8,192-byte stream buffer); writes report failure as 0.
struct toolkit_file {
  FILE* fp;          // open stream, null when closed
  char* buffer;      // stream buffer
};
int tk_file_open(toolkit_file* f, const char* path, const char* mode);
int tk_file_write(toolkit_file* f, const void* bytes, size_t n);
int tk_file_close(toolkit_file* f);   // 0 when the final flush failed
int32_t tk_file_tell(toolkit_file* f);
