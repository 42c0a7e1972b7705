// The bridge to the conversion library Millcore (libmillcore.so in the program folder). The
// library is loaded for each call and unloaded right after it; nothing of it stays loaded
// between calls.
#pragma once
#include <string>
#include <vector>

#define GW_MILLCORE_LIBRARY "libmillcore.so"
#define GW_COMMAND_LINE_SIZE 648
#define GW_VERSION_BUFFER_SIZE 100

// Re-saves a drawing in place, in its own release, with the explode flags 16.
#define GW_SWITCHES_RESAVE " /0 /REPLACE /X=16"
// Converts a drawing into R2000 DWG with the explode flags below, audited and purged: solids,
// MText, dimensions, proxies, tables and multilines are exploded; attributes stay attributes,
// so that the replace mode keeps them as it does in R12 drawings.
#define GW_SWITCHES_R2000_FORMAT "/2000 /X=%d"
#define GW_R2000_EXPLODE_FLAGS 9569
#define GW_SWITCHES_R2000_TAIL " /AUDIT /PURGE=2"
// The temporary R2000 copy of a newer drawing, in a folder of its own (the pattern below,
// made unique for each run) in the folder for temporary files.
#define GW_R2000_COPY_NAME "~tmps2000text.dwg"
#define GW_R2000_COPY_FOLDER "gw-r2000-XXXXXX"
// Millcore's log of the copy, in the copy's folder while the copy is made.
#define GW_R2000_COPY_LOG "millcore.log"

// Millcore's code for an input whose extension it does not take.
#define GW_MILLCORE_WRONG_EXTENSION (-33)

// Loads the library from the program folder and resolves its three exports. 0, or -1 when
// the library or one of the exports is missing (nothing then stays loaded; millcore_load_error
// says what failed).
int load_dll_dm(void);
// Why the last load_dll_dm failed: the loader's text ("cannot allocate memory in static TLS
// block"), or the export the library lacks; "" after a load that succeeded.
const char* millcore_load_error(void);
// Unloads the library if it is loaded; 0.
int unload_dll_dm(void);
// Traces the loaded library's version text; 0.
int print_dll_version(void);
// 1 while the library is loaded (only inside a call).
int dll_is_loaded(void);

// Full path of the library: the program folder (or, before start-up set one, the folder
// of the running program) and the library name. 0, or -1 when it does not fit.
int millcore_library_path(char* out, int capacity);

// One complete call: loads the library, traces its version, runs the command line
// ' "input" "output" switches' and unloads it. 0 when the conversion ran (the library's
// positive result counts as 0), the library's negative code unchanged, -2 when the library
// or an export is missing, -3 when the command line would not fit its buffer.
int run_sheetmill(const char* input, const char* output, const char* switches);

// Re-saves the drawing at the path in place through Millcore; the result of run_sheetmill.
int resave_drawing(const char* path);

// The switches that turn a drawing into the temporary R2000 copy.
void r2000_copy_switches(char* out, int capacity);

// The drawing the older toolkit is to open for the chosen drawing: the drawing itself for
// R12 and older, else its R2000 copy made by Millcore in the folder for temporary files.
// 0 with the path in out (GW_MAX_PATH characters); on a failed conversion the code of
// run_sheetmill, with out empty.
int drawing_for_toolkit(const char* drawing, char* out);
// The lines "N entities of kind K ..." that Millcore logged while it made the last R2000 copy
// (entities exploded or converted for the toolkit, kept as proxies or left out); empty when
// the last drawing needed no copy.
const std::vector<std::string>& millcore_copy_notes();
// Removes an R2000 copy made by drawing_for_toolkit and its folder.
void remove_toolkit_copy(const char* copy);
