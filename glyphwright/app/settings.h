// Glyphwright's settings: the keys of "Glyphforge.ini" held in global state, the program
// and per-user folders, and the reading and writing steps of start-up and exit.
#pragma once
#include "glyphwright/gw_errors.h"

#define GW_SETTINGS_FILE "Glyphforge.ini"
#define GW_VERSION_TEXT "4.0"
#define GW_REVISION_TEXT "A.20"
#define GW_MAX_SEARCH_PATHS 100
#define GW_WINDOW_SLOTS 1

// Folders and files the program works with (each a path text of GW_MAX_PATH characters).
struct gw_paths_state {
  char program_folder[GW_MAX_PATH];        // folder of the executable, trailing separator
  char user_folder[GW_MAX_PATH];           // per-user folder, trailing separator; empty if none
  char user_folder_short[GW_MAX_PATH];     // short form of the per-user folder (the same here)
  char settings_file[GW_MAX_PATH];         // per-user "Glyphforge.ini"
  char shipped_settings_file[GW_MAX_PATH]; // program folder + "Glyphforge.ini"
  char toolkit_init_file[GW_MAX_PATH];     // program folder + "adinit26.dat"
};

// A stored top-left window corner; a negative coordinate means none is stored.
struct gw_window_pos {
  int x;  // left edge in screen pixels
  int y;  // top edge in screen pixels
};

// Every key of every section, with the defaults applied before reading.
struct gw_settings_state {
  // Section "Glyphwright" (the ini key in quotes; W = written back at exit).
  int distrib;                       // "distrib": contact set of the About box
  int ignore_unifont_special_trans;  // "ignoreUnifontSpecialTrans": decompiler option
  double resize_main_window;         // "ResizeMainWindow": height/width factor when in (0.1, 5)
  int repos_right_dlg_units;         // "ReposRightDlgUnits": extra units for the right panel
  int save_file_type;                // "SaveFileType" W: 0 DXF, 1 DWG
  int ver_dxf;                       // "verDXF" W: toolkit release code 4, 6 or 7
  int release_index;                 // derived from ver_dxf: 1 for 6, 2 for 7, else 0
  char in_dir[GW_MAX_PATH];          // "InDir" W: folder of the main dialog
  char out_dir[GW_MAX_PATH];         // "OutDir" W: folder of the save dialog
  char cad_viewer[GW_MAX_PATH];      // "CadViewer": viewer for drawings
  char shp_viewer[GW_MAX_PATH];      // "ShpViewer": viewer for shape sources
  char shx_viewer[GW_MAX_PATH];      // "ShxViewer": viewer for compiled fonts
  char dat_viewer[GW_MAX_PATH];      // "DatViewer": viewer for DAT listings
  int comment_shp;                   // "CommentSHP" W: decompiler writes comments
  int raw_output_shx_to_dxfdwg;      // "RawOutputShxToDxfDwg" W: exploded results
  int attach_attribs;                // "AttachAttribs" W: attributes on generated blocks
  int last_file_type;                // "LastFileType" W: filter index 1-5 of the main dialog
  int keep_org_dxdwg_format;         // "KeepOrgDXDWGFormat" W: replace keeps input format
  int last_saved_dxfdwg;             // "LastSavedDXFDWG" W: 1 last drawing was DWG
  int range_start;                   // "RangeStart" W: shape sub-range start
  int range_end;                     // "RangeEnd" W: shape sub-range end
  int single_arcs;                   // "SingleArcs" W: 0 polyline arcs, 1 ARC, 2 segments
  int replace_shapes_only;           // "ReplaceShapesOnly" W: replace touches shapes only
  int flg_ask_replace;               // "flgAskReplace" W: ask before each font
  int flg_sub_range;                 // "flgSubRange" W: the sub-range is in force
  int shp_mode;                      // "SHPMode" W: current mode 0-4
  int output_polylines;              // "OutputPolylines" W: 1 polylines, 0 LINE entities
  int decompile_unicode_to_86;       // "DecompileUnicodeTo86": decompiler conversion
  int decompile_86_to_unicode;       // "Decompile86ToUnicode": decompiler conversion
  int decompile_bigfont_to_unicode;  // "DecompileBigfontToUnicode" W
  int dat_headers_only;              // "DatHeadersOnly" W: DAT holds shape headers only
  int trans_whole_font;              // "TransWholeFont" W: stored and shown only
  int verbose;                       // "Verbose" W: verbose conversion messages
  int trace;                         // "trace": non-zero opens the trace file
  int replace_ttf_fonts;             // "ReplaceTTFFonts": replace TrueType fonts too
  int decimal_places;                // "DecimalPlaces" W: 0-16
  int segments;                      // "Segments" W: per 180 degrees, 1-180

  // Section "SearchPaths": keys "0" to "99"; each entry has a trailing separator.
  char search_paths[GW_MAX_SEARCH_PATHS][GW_MAX_PATH];
  int search_path_count;             // entries in use

  // Section "Windows": key "0" is slot 0, the main dialog.
  gw_window_pos window_pos[GW_WINDOW_SLOTS];

  // Section "Help".
  char help_path[GW_MAX_PATH];       // "HelpPath"
};

extern gw_paths_state g_paths;       // defined in settings.cpp
extern gw_settings_state g_settings; // defined in settings.cpp

void settings_init(void);   // every field to its default, paths emptied
void settings_reset(void);  // the same as settings_init (between test runs)
void settings_free(void);   // nothing is heap-held; clears the search list

// The release index used by the dialogs for a toolkit release code.
int release_index_of(int ver_dxf);
// "verDXF" validation: 0 or a magnitude above 7 becomes 4.
int validate_ver_dxf(int ver_dxf);

// Builds and creates the per-user folder below the per-user configuration folder, sets the
// settings paths and copies the shipped ini there on first run. 0, or a negative code (the
// settings path then stays unset).
int locate_user_folder(const char* program_folder, char* out_folder);

void load_settings_early(void);  // paths, "ReplaceTTFFonts", "DecimalPlaces", "Segments", search paths
void load_settings(void);        // window position and the remaining keys
int save_settings_at_exit(void); // window position and the written keys; 0 or negative

// Appends a folder to "SearchPaths" (and the in-memory list) unless it is listed already.
// 0 when written, 1 when already listed or no key was free, negative on error.
int add_search_path(const char* folder);
// Deletes the key naming the folder from "SearchPaths"; the in-memory list is kept.
int remove_search_path(const char* folder);
