// The toolkit's control block: settings, host callbacks, the last error and the working
// state of the reader and writer, with start, end and error reporting.
// Operations return 1 on success and 0 on failure with the error number in the control block.
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/model/errors.h"
#include "glyphwright/toolkit/model/records.h"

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
  dxf_group group;                   // current DXF group
  char* line_buffer;                 // 0x20000 bytes
  char* name_buffer;                 // 0x20000 bytes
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
