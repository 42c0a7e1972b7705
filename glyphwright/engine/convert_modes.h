// Mode drivers "Explode Shx --> Dat" (mode 2) and "Convert Shx --> Dxf/Dwg" (mode 3), the
// glyph drawer and the helpers they share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ui_window_rec;  // a dialog of the application (opaque to the engine)
struct font_slot;
struct gw_convert_options;

// A point of a segmented arc.
struct gw_point2 {
  double x, y;
};

// Counter-clockwise angle from start to end about the centre in [0, 2 pi); 2 pi when start
// and end coincide within 1e-6 in both coordinates.
double arc_sweep(const gw_point2& centre, const gw_point2& start, const gw_point2& end);
// Straight segments of the counter-clockwise arc about the centre from start to end (swapped
// first when reverse is set): n = sweep / (pi / segments), truncated; n + 1 points when n > 1,
// else the two end points. With reverse_order the points are stored last first.
void segment_arc(double cx, double cy, const gw_point2& start, const gw_point2& end, int reverse, int reverse_order,
                 int segments, std::vector<gw_point2>* out_points, int* out_count);
// 1 when the sub-range is in force and the shape number lies outside it.
int outside_range(const gw_convert_options& options, unsigned shape_number);
// Rebuilds the real-number formats of the DAT file for the given decimal places.
void build_dxf_number_formats(int decimal_places);
// Warns on the message panel when "DecimalPlaces" is 0: every coordinate written is then
// rounded to a whole number and the glyphs come out distorted. 1 when it warned, else 0.
int warn_whole_number_places(int decimal_places);

// Block name of a glyph: "<font base name>_<code>" for text fonts, unifonts and bigfonts;
// for a shapes file the shape's name in upper case with characters other than letters,
// digits, '$', '-' and '_' made '_' ("<name>_<code>" when that name is empty or taken).
std::string glyph_block_name(const font_slot* font, int def_index, const char* font_base_name,
                             std::vector<std::string>* taken);

// Interprets the glyph of the slot with the pen at the origin into the open block of the
// glyph drawing, as the options choose (polyline bulges, ARCs or segments; polylines or
// LINEs), then flushes the pending polyline. 0, or a negative code with the reason in *error.
int draw_glyph(int slot, uint16_t glyph, const gw_convert_options& options, std::string* error);
// The same with the pen starting at (x, y) of the open block (glyph units), vertical forms
// when vertical is set. A drawing without the lightweight polyline class gets POLYLINEs.
int draw_glyph_at(int slot, uint16_t glyph, double x, double y, int vertical, const gw_convert_options& options,
                  std::string* error);
// The same slanted: every point moves along x by slant times its height above base_y (an
// oblique text's shear). Arcs become straight segments ("Segments" per 180 degrees), since a
// slanted arc is no longer one.
int draw_glyph_slanted(int slot, uint16_t glyph, double x, double y, int vertical, double slant, double base_y,
                       const gw_convert_options& options, std::string* error);

// The DAT text of the slot's shapes in the range (the file's whole content).
int explode_font_text(int slot, const gw_convert_options& options, std::string* text, int* records,
                      std::string* error);

// Mode 2: g_engine.input_path (SHX) to g_engine.output_path (DAT); 0 on success.
int main_process_explode_shx(ui_window_rec* dialog);
// Mode 3: g_engine.input_path (SHX) to a drawing of one block per glyph at
// g_engine.output_path; 0 on success (also when no glyph of the range made a block: the
// drawing is written and the summary warns); a failure leaves an old output file as it was.
int main_process_shx_to_dxfdwg(ui_window_rec* dialog);

// The closing summary of a run that wrote g_engine.output_path: with at least one symbol
// made "Symbols created = %d", the number of unresolved characters when there were any, and
// "Successful conversion."; with none the box "No Symbols created." and the warning that the
// file was written without a translatable character.
void report_run_summary(long created, long unresolved);
