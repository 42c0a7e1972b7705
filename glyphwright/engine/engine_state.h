// Run state of the engine's mode drivers and the hooks through which they reach the
// application (message panel, warning box, dialog controls, program end). The engine itself
// includes no user-interface header: the application installs the hooks at start-up; until
// then the panel goes to standard output and warnings to standard error.
#pragma once
#include "glyphwright/engine/shp_decompiler.h"
#include "glyphwright/gw_errors.h"

struct ui_window_rec;  // a dialog of the application (opaque to the engine)

#define GW_CONTROL_KIND_TEXT 134   // "Type:" value of the information panel
#define GW_CONTROL_SHP_FACT_1 597  // first line of shape-source facts
#define GW_CONTROL_SHP_FACT_2 598  // second line of shape-source facts

// Input kinds by extension.
enum gw_input_kind {
  GW_INPUT_UNKNOWN = 0,
  GW_INPUT_SHP = 1,
  GW_INPUT_SHX = 2,
  GW_INPUT_DRAWING = 3,
};

// Settings of the explode and convert modes (2 and 3), copied from the program's settings.
struct gw_convert_options {
  int single_arcs;       // "SingleArcs": 0 arcs as polyline bulges, 1 ARC entities, 2 straight segments
  int segments;          // "Segments": segments per 180 degrees of a segmented arc, 1-180
  int output_polylines;  // "OutputPolylines": 1 polylines, 0 LINE entities
  int decimal_places;    // "DecimalPlaces": reals of the DAT file and the DXF, 0-16
  int dat_headers_only;  // "DatHeadersOnly": the DAT holds the shape headers only
  int sub_range;         // "flgSubRange": only shapes from range_start to range_end
  int range_start;       // "RangeStart"
  int range_end;         // "RangeEnd"
  int ver_dxf;           // "verDXF": release code of the drawing written (0-7)
};

struct engine_run_state {
  char input_path[GW_MAX_PATH];   // file the mode reads
  char output_path[GW_MAX_PATH];  // file the mode writes
  int mode;                       // 0 compile, 1 decompile, 2 explode, 3 convert, 4 replace
  int save_file_type;             // drawing output: 0 DXF, 1 DWG (modes 3 and 4)
  int silent_kind_test;           // one-shot: the next input_kind_of shows no error box
  gw_decompile_options options;   // decompiler options of the settings
  char shp_facts[3][GW_MAX_PATH]; // last texts of fill_shp_panel: kind, fact 1, fact 2
  gw_convert_options convert;     // modes 2 and 3
  char associated_font[GW_MAX_PATH]; // associated standard font of a bigfont input, "" unknown
};

struct engine_hooks {
  void (*panel_write)(const char* text);                       // append to the message panel
  void (*panel_trim)(void);                                    // start of a run: trim the panel
  void (*warn)(const char* text);                              // beep and error box
  void (*set_control_text)(ui_window_rec* dialog, int control, const char* text);
  void (*message_box)(const char* text, const char* caption);  // modal box
  void (*end_program)(int code);                               // ends the process; null: nothing ends
  const char* (*string_text)(int number);                      // string table, null = missing
  // Asks for the associated standard font of a bigfont (the path of the bigfont given); writes
  // the font's path and returns 1, or 0 when none is found. May be null.
  int (*locate_associated_font)(const char* bigfont_path, char* out_path, int size);
  // Writes the open drawing to the output path (the program's writer, with no re-save for
  // resave 0); 0, or 1 after its own messages. Null: the engine writes it itself.
  int (*write_output)(int resave);
};

extern engine_run_state g_engine;     // defined in engine_state.cpp
extern engine_hooks g_engine_hooks;   // defined in engine_state.cpp

// Copies a path into a path field of the run state (GW_MAX_PATH bytes with the terminator).
// 0, or GW_ERR_PATH_TOO_LONG with the field emptied when the path does not fit: a path is
// never shortened into another file's name.
int engine_copy_path(char* field, const char* path);

void engine_state_init(void);   // start-up: paths empty, silent flag set, default hooks
void engine_state_reset(void);  // between runs of tests: the same as init, hooks kept
void engine_state_free(void);   // exit: nothing is heap-held

// Formats into the message panel through the hook.
void engine_panel_printf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
