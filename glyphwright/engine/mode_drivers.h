// The engine's mode drivers "Compile Shp --> Shx" (mode 0) and "Decompile Shx --> Shp"
// (mode 1), the file-level steps they run, and the small services the application uses.
#pragma once
#include <string>

#include "glyphwright/engine/shp_decompiler.h"

struct ui_window_rec;  // a dialog of the application (opaque to the engine)

// Start of a mode run: the panel is trimmed and "Processing...\n" written.
void begin_mode_run(void);
// Text of a string-table entry, or the fallback when the table has none.
const char* engine_string(int number, const char* fallback);
// File-name part of a path (after the last '/' or '\\').
std::string path_file_name(const char* path);

// Writes bytes to a temporary file beside the path and renames it over the path; on failure
// nothing is left at the temporary name, an old file at the path stays as it was, and *error
// (when given) says why, with the system's reason. 0 or GW_ERR_WRITE_OUTPUT.
int write_file_replacing(const char* path, const void* data, size_t size, std::string* error = nullptr);
// Refuses an output the run must not replace: no name, an existing entry that is not a
// regular file (a folder, a device, a pipe), or the input itself (compared by device and
// inode, so another name or a hard link of the input is refused too). 0, or
// GW_ERR_WRITE_OUTPUT with the reason in *error.
int check_output_target(const char* input, const char* output, std::string* error);
// 1 when the file starts with the bytes 00 00 27 0A, which the engine refuses.
int starts_with_refused_bytes(const std::string& image);

// Compiles an SHP file into an SHX file. 0, or a negative code with the message in *error;
// a failure leaves an old output file as it was.
int compile_shp_file(const char* input, const char* output, std::string* error, int* shapes);
// Decompiles an SHX file into an SHP file with the given options. 0, or a negative code
// with the message in *error; a failure leaves an old output file as it was.
int decompile_shx_file(const char* input, const char* output, const gw_decompile_options& options,
                       std::string* error);

// Mode 0: g_engine.input_path (SHP) to g_engine.output_path (SHX); 0 on success.
int main_process_compile_shp(void);
// Mode 1: writes "Processing...\n", then g_engine.input_path (SHX) to g_engine.output_path
// (SHP) with g_engine.options; 0 on success; a failure leaves an old output as it was.
int main_process_decompile_shx(ui_window_rec* dialog);

// Information panel for an SHP input: the kind text and two lines of source facts.
void fill_shp_panel(ui_window_rec* dialog);
// Input kind by extension, ignoring case: ".SHP" 1, ".SHX" 2, ".DXF"/".DWG" 3, else 0 with
// the error box of string 46 (not at the first test of a run, nor for a name without an
// extension).
int input_kind_of(const char* path);
// Output extension of a mode ("shx", "shp", "dat", "dxf" or "dwg").
const char* mode_output_extension(int mode, int save_file_type);
// g_engine.output_path becomes the path with the mode's output extension; a result that does
// not fit leaves it empty (so the run fails) and shows a warning.
void set_output_path(const char* path);
// Banner lines of string 12 and string 30 into the message panel.
void print_banner(void);
// Box "Error Code=%d" captioned "Fatal Error", then ends the program with the code through
// the program's end_program hook; without that hook it returns.
void fatal_exit(int code);
