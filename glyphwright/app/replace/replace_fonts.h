// Replace fonts (mode 4): the texts, attributes and shapes of a drawing that use shape fonts
// become INSERTs of blocks holding the glyph geometry, so the drawing no longer needs the
// font files. The drawing's text styles and fonts, the text decoder, the traversal that
// replaces the entities, and the driver that chooses, locates and loads the fonts and writes
// the result.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "glyphwright/gw_errors.h"

struct ui_window_rec;
struct tk_drawing;
typedef uint64_t tk_handle;

#define GW_REPLACE_MAX_STYLES 128
#define GW_REPLACE_MAX_FONTS 128
#define GW_REPLACE_SHAPE_CODES 256
#define GW_LISTING_FILE "styles_list.txt"

// Results of the driver beyond 0 and -1.
#define GW_REPLACE_OPEN_FAILED (-3)  // the drawing could not be opened (string 140)
#define GW_REPLACE_NOT_KEPT 2        // written, but without entities its release cannot hold
#define GW_REPLACE_NO_FONT_FOUND (-4)  // no font of the drawing found to take part (no question asked)

// Status of a font entry; 16 (TrueType) or 32 (PostScript) is added to the first four when
// "ReplaceTTFFonts" lets such fonts take part.
enum {
  RF_SKIPPED = -1,        // takes no part
  RF_TEXT_FONT = 0,       // the font of a plain text style
  RF_SHAPE_FILE = 1,      // the style is a shape file
  RF_PRIMARY_OF_BIG = 2,  // the primary font of a style that has a bigfont
  RF_PRIMARY_SHARED = 4,  // such a font that a plain style uses too
  RF_TRUETYPE = 16,
  RF_POSTSCRIPT = 32,
  RF_BIGFONT = 128,       // used as a bigfont
};

// One text style of the drawing.
struct replace_style_row {
  char name[256];           // style name; a shape-file style is renamed "x_dum_x"
  tk_handle handle;
  char original_font[260];  // the TrueType or PostScript font replaced by "simplex.shx"
  char bigfont[260];        // bigfont file name, "" for none
  int vertical;             // style flags hold 4
  int backward;             // generation flags hold 2
  int upside_down;          // generation flags hold 4
  int shape_file;           // style flags hold 1
  int has_bigfont;          // 128 when the style names a bigfont, else 0
  int primary_slot;         // font entry of the primary font
  int bigfont_slot;         // font entry of the bigfont, -1 none
  int shape_font_index;     // position in the shape-font list, -1 none
  double height, width_factor, oblique;
  int gen_flags;
};

// One font file named by the styles.
struct replace_font_entry {
  std::string name;                // file name without folder, as the style gives it
  std::string path;                // where the file was found, "" until then
  int status;                      // RF_* value
  int bigfont;                     // 1 for a bigfont entry
  std::vector<tk_handle> styles;   // the styles that use the font, once each
  int engine_slot;                 // slot of the engine's font table once loaded, -1 before
  // Shape files: the block name and block handle of each shape code.
  std::vector<std::string> shape_block_names;
  std::vector<tk_handle> shape_blocks;
};

// State of one replace run (reset at its start and end).
struct replace_state {
  replace_style_row styles[GW_REPLACE_MAX_STYLES];
  int style_count;
  replace_font_entry fonts[GW_REPLACE_MAX_FONTS];
  int font_count;
  std::vector<tk_handle> shape_fonts;  // handles of the shape-file styles (nCountShapeFonts)
  int release;                         // release index of the open drawing
  long block_counter;                  // TEXT%ld names made so far
  std::vector<std::string> used_block_names;
  long replaced;                       // entities replaced
  long unresolved;                     // characters the fonts lack
  long not_kept;                       // entities the output's release cannot hold
  int ok_to_all;                       // "OK to All" chosen in the unresolved-character dialog
  int browse_only;                     // the last locate_font_file call was Browse-only
  int no_dialogs;                      // 1: nothing is asked (each question takes its no-window answer)
  ui_window_rec* owner;                // owner of the dialogs
  char drawing_path[GW_MAX_PATH];      // the drawing the user chose
  char open_path[GW_MAX_PATH];         // the drawing the toolkit opened (a temporary R2000 copy for newer ones)
  long long file_size;                 // bytes of the chosen drawing
};

extern replace_state g_replace;  // defined in drawing_fonts.cpp

// Empties the style and font tables and every per-run counter (owner and no_dialogs are kept).
void replace_state_reset(void);

// The drawing's styles and fonts. Resets the tables and reads the styles of the open
// drawing; the number of styles (at most 128), -1 when there is none or no drawing is open.
int collect_drawing_fonts(void);
// Enters a font (name without folder, kind 0 text, 1 shape file, 8 primary of a bigfont
// style, 128 bigfont) used by a style; its entry, or 0 when the table is full.
int add_font(const char* name, int kind, tk_handle style);
// Release index of the open drawing from its "$ACADVER" ("AC1009" when it has none).
int drawing_release(void);
// The listing text of the font entries (what "styles_list.txt" holds).
std::string font_listing_text(const char* drawing_path);
// Writes "styles_list.txt" beside the settings file and opens it; 0, or -1 when it cannot be
// written (nothing is shown then).
int show_font_listing(ui_window_rec* dialog);
// The "List" button: reads the styles of the drawing (opened for this alone, through Millcore
// for newer releases) and shows the listing. 0, or a negative code with the reason in the
// message panel.
int list_drawing_fonts(ui_window_rec* dialog, const char* drawing);
// The information panel's counts: the shape-file styles and the other fonts of a drawing,
// opened for this alone like the listing. 0, or a negative code (reported by the opener).
int count_drawing_fonts(ui_window_rec* dialog, const char* drawing, int* shape_fonts, int* text_fonts);

// Text decoding. The decoder walks one text; entries are font entries of g_replace.
struct text_decoder {
  std::string text;
  size_t pos;
};
void decoder_start(text_decoder* decoder, const char* text);
// Decodes the next character and looks it up (unless code_only): 1 with the glyph (its index
// in the font's code list, its code, the entry that holds it), 0 at the end, -1 when the user
// cancelled in the unresolved-character dialog. Characters the font lacks are counted,
// reported and skipped.
int next_glyph(text_decoder* decoder, int* glyph_index, unsigned* code, int* entry, int primary, int bigfont,
               int use_bigfont, int code_only, int* double_byte);
// Position of a code in the entry's font code list, -1 when missing (138, 154, 142 and 158
// are tried again as 352, 353, 381 and 382).
int glyph_index(int entry, unsigned code);
// The code of %%D (which 0), %%P (1) and %%C (2) in the entry's font.
unsigned special_code(int entry, int which);
// Advance, widest line and left offset of the first glyph of a text (glyph units times the
// height given); -1 when cancelled, else 0.
int measure_text(const char* text, int primary, int bigfont, int use_bigfont, double* width, double* height,
                 double* left_offset);
// Advance, left offset and right extent of a glyph of an entry's font, in glyph units.
int glyph_metrics(int entry, unsigned code, double* advance, double* left, double* right);

// The traversal. 0, or -1 when the user cancelled inside the text decoder.
int replace_in_blocks(void);
int replace_in_spaces(void);
// Names of every block header but the two spaces into the used-names list.
void gather_block_names(void);
// Makes the shape blocks of every loaded shape file; 0, or -1 with the reason in the panel.
int make_shape_blocks(void);

// The driver.
int replace_fonts_in_drawing(ui_window_rec* dialog);
// 0 when fonts take part; -1 when the user left every one out or cancelled;
// GW_REPLACE_NO_FONT_FOUND when none was found, readable or of a kind replaced.
int choose_fonts_to_replace(ui_window_rec* dialog);
// 4 Replace, 5 Replace All, 1 Skip, 2 Skip All, -1 Cancel Translation.
int confirm_font(ui_window_rec* dialog, const char* name);
// 0 a file was chosen (in out_path), 1 skip, 2 skip all, -1 cancel. Browse-only: the open
// chooser at once, 0 or -1. Without dialogs: 1.
int locate_font_file(ui_window_rec* dialog, const char* name, int browse_only, char* out_path);
// Looks for the file name (without folder) in the drawing's folder and the search paths;
// 1 with the full path, else 0. Names are matched without regard to case.
int find_font_file(const char* name, char* out_path);
int is_search_path(const char* folder);
// Counts the entities of a drawing that a save in the release (a file version code) leaves
// out, and names each kind on the panel and in the trace ("N entities of kind K could not be
// kept"), the class entities read from DWG data that a DXF save (dxf set) writes as proxies
// ("N entities of kind K written as proxies"), and the paper-space layouts besides the current
// one that R12 to R14 cannot hold. The total.
long report_entities_not_kept(const tk_drawing* d, int16_t file_version, int dxf);
// The layouts other than model space and the current paper space: what a save in R12 or an
// older release (a file version code) leaves out; 0 for later releases.
long layouts_not_kept(const tk_drawing* d, int16_t file_version);
// R13 and R14 (file version codes 5 and 6) hold one paper space too: each other layout of a
// newer drawing is named with the entities it held, in Millcore's words for its own R13 and
// R14 saves. The number of layouts named; 0 for other releases.
long report_layouts_left_out(const tk_drawing* d, int16_t file_version);
// Writes the open drawing to the output path and, when resave is set and the save succeeded,
// re-saves it through Millcore. 0, or 1 when the save failed (the old file stays whole).
int write_output_file(int resave);
