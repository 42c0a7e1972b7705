// Modes 2 and 3: a font's glyphs as DAT records or as blocks of a new drawing.
#include "glyphwright/engine/convert_modes.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/engine/shape_interpreter.h"
#include "glyphwright/engine/shx_reader.h"
#include "glyphwright/gw_errors.h"
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/toolkit_glue.h"
#include "platform/fs/fs.h"

namespace {

// Turns the glyphs of one shape font into text records or into blocks of a new drawing. Both mode
// functions check the output path, load the font into a slot, select glyphs by code and run the
// shape interpreter on each one; the interpreter sends strokes and arcs to a sink, which either
// collects items for the text or adds entities to the open block. Paths and options come from
// g_engine, fonts live in g_fonts and the drawing in g_glue, so a run depends on this shared
// state. The font list is reset at the end of a run, whether it failed or not, and a failure is
// reported on the panel.
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
const double kSame = 1e-9;  // points closer than this join one polyline

// Real-number formats of the DAT file.
char g_fmt_header[128], g_fmt_vertex[64], g_fmt_arc[96], g_fmt_bulge[80];
// Decimal places the formats were last built for, after clamping; -1 until the first build.
int g_fmt_places = -1;

const char* string_or(int number, const char* fallback) { return engine_string(number, fallback); }

std::string file_name_of(const char* path) { return path_file_name(path); }

// Cuts at the last dot only: "a.b.shx" gives "a.b". A name whose only dot comes first, such as
// ".shx", is kept whole so that the result is not empty.
std::string stem_of(const char* path)
{
  std::string name = file_name_of(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Keeps the final separator so that a file name can be appended directly: "/fonts/a.shx" gives
// "/fonts/". A null path or a bare name gives an empty string.
std::string folder_of(const char* path)
{
  std::string p = path ? path : "";
  size_t cut = p.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

// Replaces byte for byte, so the length stays the same and a multi-byte character becomes several
// underscores. With upper set, "a b.c" becomes "A_B_C".
std::string block_safe(const std::string& text, bool upper)
{
  std::string out;
  // Unsigned, because the character functions are undefined for negative values other than EOF.
  for (unsigned char c : text) {
    bool keep = std::isalnum(c) || c == '$' || c == '-' || c == '_';
    char k = keep ? char(upper ? std::toupper(c) : c) : '_';
    out += k;
  }
  return out;
}

bool same(double x0, double y0, double x1, double y1) { return std::fabs(x0 - x1) < kSame && std::fabs(y0 - y1) < kSame; }

// Tests the size of the sweep only, so a full circle counts in either direction.
bool full_turn(const gw_arc_event& a) { return std::fabs(std::fabs(a.sweep) - kTwoPi) < 1e-9; }

// Points of an arc cut into straight segments, in the pen's direction of travel.
void arc_points(const gw_arc_event& a, int segments, std::vector<gw_point2>* pts)
{
  gw_point2 s{a.x0, a.y0}, e{a.x1, a.y1};
  int count = 0;
  if (full_turn(a)) {
    // Two halves, so that the start and the end (the same point) are not taken as no arc.
    double mid = a.start + a.sweep / 2;
    gw_point2 m{a.cx + a.radius * std::cos(mid), a.cy + a.radius * std::sin(mid)};
    // segment_arc clears the vector it fills, so the second half needs one of its own.
    std::vector<gw_point2> second;
    // segment_arc works counter-clockwise. For a negative sweep both flags are set: the ends are
    // swapped for the calculation and the finished list is turned round again, which restores the
    // pen's direction.
    segment_arc(a.cx, a.cy, s, m, a.sweep < 0, a.sweep < 0, segments, pts, &count);
    segment_arc(a.cx, a.cy, m, e, a.sweep < 0, a.sweep < 0, segments, &second, &count);
    // The first point of the second half is the midpoint that already ends the first half, so it
    // is left out.
    pts->insert(pts->end(), second.begin() + 1, second.end());
    return;
  }
  segment_arc(a.cx, a.cy, s, e, a.sweep < 0, a.sweep < 0, segments, pts, &count);
}

// SingleArcs 2: the arc goes to the sink as straight strokes.
void arc_as_lines(gw_shape_sink* sink, const gw_arc_event& a, int segments)
{
  std::vector<gw_point2> pts;
  arc_points(a, segments, &pts);
  // Calls the sink's own line method for each pair of neighbouring points, so joining, shearing or
  // item collection applies to the chords as to ordinary strokes.
  for (size_t i = 1; i < pts.size(); ++i) sink->line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
}

double clean(double v, int places)
{
  // Half a unit of the last printed digit. With 3 places the limit is 0.0005, so -0.0004 becomes 0
  // and prints as 0.000 instead of -0.000.
  double limit = 0.5 * std::pow(10.0, -places);
  return std::fabs(v) < limit ? 0.0 : v;
}

// The glyph drawn into the open block of the glyph drawing.
class dxf_glyph_sink : public gw_shape_sink {
 public:
  // Takes the thread's spare buffer if no other sink holds it, else its own. The options are kept
  // by reference and must outlive the sink.
  dxf_glyph_sink(const gw_convert_options& o) : o_(o), kept_(!spare_in_use()), path_(kept_ ? spare_path() : own_)
  {
    tk_entity_props_default(&props_);
    if (kept_) spare_in_use() = true;
    path_.clear();
    path_.reserve(3 * 64);  // room for the runs of most glyphs, so that they do not regrow
  }
  ~dxf_glyph_sink() override
  {
    // Only the sink that took the spare buffer gives it back; a nested sink must leave the flag
    // alone.
    if (kept_) spare_in_use() = false;
  }
  // A copy would share the run buffer through the reference and release the spare flag a second
  // time.
  dxf_glyph_sink(const dxf_glyph_sink&) = delete;
  dxf_glyph_sink& operator=(const dxf_glyph_sink&) = delete;

  // Stays 1 once a toolkit call has failed. Drawing carries on, and the caller looks at it after
  // the last flush.
  int failed = 0;

  void line(double x0, double y0, double x1, double y1) override
  {
    if (!o_.output_polylines) {
      double s[3] = {x0, y0, 0}, e[3] = {x1, y1, 0};
      if (!tk_add_line(g_glue.dwghandle, &props_, s, e)) failed = 1;
      return;
    }
    continue_path(x0, y0);
    push(x1, y1, 0);
  }

  // Option single_arcs picks the form: 2 gives straight strokes, 0 with polylines gives bulge
  // segments in the current run, and the rest become separate circle or arc entities.
  void arc(const gw_arc_event& a) override
  {
    if (o_.single_arcs == 2) return arc_as_lines(this, a, o_.segments);
    if (o_.single_arcs == 0 && o_.output_polylines) {
      continue_path(a.x0, a.y0);
      if (full_turn(a)) {
        // One segment from a point back to itself cannot describe a circle, so two half turns are
        // used. The bulge is the tangent of a quarter of the sweep, and tan(180/4 degrees) is 1.
        double b = a.sweep > 0 ? 1.0 : -1.0;
        double mid = a.start + a.sweep / 2;
        // A bulge belongs to the vertex where its segment starts, so it overwrites the last value
        // stored. continue_path guarantees that this vertex exists.
        path_[path_.size() - 1] = b;
        push(a.cx + a.radius * std::cos(mid), a.cy + a.radius * std::sin(mid), b);
        push(a.x1, a.y1, 0);
      } else {
        // A bulge that came with the shape is passed on unchanged; otherwise it is calculated. A
        // quarter turn gives tan(22.5 degrees), about 0.414, negative when clockwise.
        path_[path_.size() - 1] = a.from_bulge ? a.bulge : std::tan(a.sweep / 4);
        push(a.x1, a.y1, 0);
      }
      return;
    }
    // The pending run goes out first, so entities keep the drawing order and the next stroke
    // starts a new polyline.
    flush();
    double c[3] = {a.cx, a.cy, 0};
    if (full_turn(a)) {
      if (!tk_add_circle(g_glue.dwghandle, &props_, c, a.radius)) failed = 1;
      return;
    }
    // The angles are handed over in counter-clockwise order. A clockwise arc from 90 degrees with
    // a sweep of -90 becomes 0 to 90.
    double lo = a.sweep >= 0 ? a.start : a.start + a.sweep;
    double hi = lo + std::fabs(a.sweep);
    if (!tk_add_arc(g_glue.dwghandle, &props_, c, a.radius, lo, hi)) failed = 1;
  }

  void flush()
  {
    // Six values are two vertices. A shorter run has no segment and is dropped.
    if (path_.size() >= 6) {
      tk_drawing* d = g_glue.dwghandle;
      int32_t n = int32_t(path_.size() / 3);
      if (d && d->class_numbers[KC_LWPOLYLINE]) {
        if (!tk_add_lwpolyline(d, &props_, path_.data(), n, 0, 0)) failed = 1;
      } else {
        // A drawing without the lightweight polyline class (one read from R12) gets the
        // older POLYLINE with the same vertices and bulges.
        std::vector<double> xyzb;
        // Four values per vertex here: x, y, b of the run buffer becomes x, y, 0, b.
        xyzb.reserve(size_t(n) * 4);
        for (int32_t i = 0; i < n; ++i) {
          xyzb.push_back(path_[3 * size_t(i)]);
          xyzb.push_back(path_[3 * size_t(i) + 1]);
          xyzb.push_back(0);
          xyzb.push_back(path_[3 * size_t(i) + 2]);
        }
        if (!tk_add_polyline(d, &props_, xyzb.data(), n, 0)) failed = 1;
      }
    }
    path_.clear();
  }

 private:
  const gw_convert_options& o_;
  tk_entity_props props_;
  // The run buffer (x, y, bulge per vertex) is kept from glyph to glyph: a glyph's freed buffer
  // would otherwise be cut up by the next glyph's small allocations. A sink made while another
  // holds it has a buffer of its own.
  bool kept_;
  std::vector<double> own_;
  // Members are initialised in the order of declaration and this reference is chosen by kept_, so
  // kept_ has to stay above it.
  std::vector<double>& path_;

  static std::vector<double>& spare_path()
  {
    static thread_local std::vector<double> s_path;
    return s_path;
  }
  static bool& spare_in_use()
  {
    static thread_local bool s_in_use = false;
    return s_in_use;
  }

  void push(double x, double y, double b)
  {
    path_.push_back(x);
    path_.push_back(y);
    path_.push_back(b);
  }
  // Makes sure the run ends at the point where the next segment starts. Strokes (0,0)-(1,0) and
  // (1,0)-(1,1) share one polyline of three vertices; a following stroke from (2,0) writes that
  // polyline out and begins another.
  void continue_path(double x, double y)
  {
    size_t n = path_.size();
    if (n >= 3 && same(path_[n - 3], path_[n - 2], x, y)) return;
    flush();
    push(x, y, 0);
  }
};

// One geometry item of an exploded shape.
struct dat_item {
  int kind;  // 0 vertex, 1 arc, 2 bulge segment
  int pen;   // 0 move to, 1 draw to
  // Use depends on kind: a vertex has its point in x, y; an arc has its centre there and its
  // angles in degrees in a0, a1; a bulge segment runs from x, y to x2, y2.
  double x, y, x2, y2, a0, a1, bulge;
};

// Collects the items in memory because the record header, which comes before them in the file,
// states their number.
class dat_glyph_sink : public gw_shape_sink {
 public:
  dat_glyph_sink(const gw_convert_options& o) : o_(o) {}
  std::vector<dat_item> items;

  void line(double x0, double y0, double x1, double y1) override
  {
    // A move-to item is added only if the pen is not already at this point.
    start_at(x0, y0);
    items.push_back(dat_item{0, 1, x1, y1, 0, 0, 0, 0, 0});
    at(x1, y1);
  }

  void arc(const gw_arc_event& a) override
  {
    if (o_.single_arcs == 2) return arc_as_lines(this, a, o_.segments);
    start_at(a.x0, a.y0);
    if (a.from_bulge) {
      items.push_back(dat_item{2, 1, a.x0, a.y0, a.x1, a.y1, 0, 0, a.bulge});
    } else {
      // Angles in the pen's direction of travel: end below start means clockwise.
      double a0 = a.start * 180.0 / kPi;
      while (a0 < 0) a0 += 360.0;
      while (a0 >= 360.0) a0 -= 360.0;
      // The start is brought into 0 to 360 but the end is not, since the difference carries the
      // direction and size of the sweep. Start 350 with sweep 20 gives 350 and 370; start 10 with
      // sweep -90 gives 10 and -80.
      items.push_back(dat_item{1, 1, a.cx, a.cy, 0, 0, a0, a0 + a.sweep * 180.0 / kPi, 0});
    }
    at(a.x1, a.y1);
  }

 private:
  const gw_convert_options& o_;
  // False until the first item, so a glyph starting at 0,0 still gets its move-to.
  bool has_last_ = false;
  double lx_ = 0, ly_ = 0;

  void at(double x, double y)
  {
    has_last_ = true;
    lx_ = x;
    ly_ = y;
  }
  void start_at(double x, double y)
  {
    if (has_last_ && same(lx_, ly_, x, y)) return;
    items.push_back(dat_item{0, 0, x, y, 0, 0, 0, 0, 0});
    at(x, y);
  }
};

// Finds and loads the associated standard font of the bigfont in slot `bigfont`.
struct companion_context {
  int bigfont;
  int slot;         // loaded slot, -1 none
  // Filled when load_companion returns null; interpret passes it on in place of the interpreter's
  // message.
  std::string error;
};

// Tries the font already linked to the bigfont, then the configured name, then the hook that
// locates one. Returns null with the reason in the context when none of them works.
const font_slot* load_companion(void* context)
{
  companion_context* c = static_cast<companion_context*>(context);
  font_slot* big = &g_fonts.slots[c->bigfont];
  // Later glyphs find the link here, so the file is loaded once.
  if (big->standard_slot >= 0) return &g_fonts.slots[big->standard_slot];
  char path[GW_MAX_PATH] = "";
  if (g_engine.associated_font[0]) {
    std::string name = g_engine.associated_font;
    // A name without a folder is looked for beside the bigfont: "txt.shx" with "/f/big.shx"
    // becomes "/f/txt.shx". A name with a separator is used as it is.
    if (name.find_first_of("/\\") == std::string::npos) name = folder_of(big->found_path.c_str()) + name;
    std::snprintf(path, sizeof path, "%s", name.c_str());
  } else if (!g_engine_hooks.locate_associated_font ||
             !g_engine_hooks.locate_associated_font(big->found_path.c_str(), path, int(sizeof path))) {
    c->error = "the associated standard font of the bigfont is not known";
    return nullptr;
  }
  int slot = fonts_list_add(&g_fonts, file_name_of(path).c_str());
  if (slot < 0) {
    c->error = "the font table is full";
    return nullptr;
  }
  // The companion has to be a standard font, so another bigfont is refused even if it loads.
  if (load_shx_font(&g_fonts, slot, path) != GW_OK || g_fonts.slots[slot].bigfont) {
    c->error = std::string("cannot load the associated font ") + path;
    return nullptr;
  }
  // Set only after a successful load, so a failed attempt leaves no link for later glyphs to
  // follow.
  big->standard_slot = slot;
  c->slot = slot;
  return &g_fonts.slots[slot];
}

// Codes of the slot's glyphs in the range, ascending; the font information is left out.
std::vector<int> glyphs_in_range(const font_slot* font, const gw_convert_options& o)
{
  std::vector<int> defs;
  // The result holds indexes into defs, not shape codes, in the order by_code gives.
  for (uint32_t index : font->by_code) {
    const gw_shape_def& d = font->defs[index];
    // Code 0 is skipped only where the font has an information record; otherwise it counts as a
    // glyph.
    if (d.code == 0 && font->has_info) continue;
    if (outside_range(o, d.code)) continue;
    defs.push_back(int(index));
  }
  return defs;
}

int interpret(int slot, uint16_t glyph, gw_shape_sink* sink, gw_shape_result* result, std::string* error,
              double x = 0, double y = 0, int vertical = 0)
{
  // Lives only for this call. What must last from glyph to glyph, the link to the companion, is
  // stored in the font slot.
  companion_context cc{slot, -1, std::string()};
  gw_interpreter_options io{};
  io.companion = load_companion;
  io.companion_context = &cc;
  io.vertical = vertical;
  font_slot* font = &g_fonts.slots[slot];
  int rc = run_shape_codes(font, glyph, x, y, &io, sink, result, error);
  if (rc == GW_ERR_NO_ASSOCIATED_FONT && !cc.error.empty() && error) *error = cc.error;
  return rc;
}

// Loads the input font into a fresh slot; the slot, or a negative code with the message.
int load_input_font(std::string* error)
{
  // Slot 0 is a valid result, so callers test for a value of at least 0 and not for success alone.
  int slot = fonts_list_add(&g_fonts, file_name_of(g_engine.input_path).c_str());
  if (slot < 0) {
    *error = "the font table is full";
    return GW_ERR_NO_SLOT;
  }
  int rc = load_shx_font(&g_fonts, slot, g_engine.input_path);
  if (rc != GW_OK) {
    *error = !g_shx_reader.last_error[0] ? std::string("cannot read ") + g_engine.input_path
                                             : std::string(g_shx_reader.last_error);
    return rc;
  }
  return slot;
}

// A failed run says why; an old output file stays as it was (the writers replace it only
// with a complete file).
void fail_run(const std::string& error) { engine_panel_printf("Error: %s\n", error.c_str()); }

bool ends_with_dwg(const char* path)
{
  // The length check keeps the four index accesses inside the string. Case does not matter, so
  // "A.DWG" matches.
  size_t n = std::strlen(path);
  return n >= 4 && path[n - 4] == '.' && std::tolower((unsigned char)path[n - 3]) == 'd' &&
         std::tolower((unsigned char)path[n - 2]) == 'w' && std::tolower((unsigned char)path[n - 1]) == 'g';
}

// What a failed write of the output says: the file and the system's or the toolkit's reason.
std::string write_failure(void)
{
  int32_t number = toolkit_last_error();
  // The system's error comes first, then the toolkit's number, and the general text only when
  // neither is set.
  const char* reason = g_tk.sys_error ? std::strerror(g_tk.sys_error)
                       : number     ? toolkit_error_text(number)
                                    : string_or(143, "Disk full?");
  return std::string("cannot write ") + g_engine.output_path + ": " + reason;
}

// Writes the glyph drawing to the output path: DWG when the path ends in ".dwg", else DXF of
// the release "verDXF" gives. 0, or 1 after the messages with the reason in *error (the
// system's reason when a file operation failed).
int write_glyph_drawing(const gw_convert_options& o, std::string* error)
{
  engine_panel_printf("\nWriting output file: %s\n", g_engine.output_path);
  warn_whole_number_places(o.decimal_places);
  int dxf = ends_with_dwg(g_engine.output_path) ? 0 : 1;
  // The sign of the option is ignored here; only its size selects the release.
  int16_t release = int16_t(std::abs(o.ver_dxf));
  // A missing drawing counts as a failed save and gets the same message.
  int ok = g_glue.dwghandle && save_drawing(g_glue.dwghandle, g_engine.output_path, dxf, release, 0,
                                            int16_t(o.decimal_places), dxf, 0);
  if (ok) return 0;
  char line[GW_MAX_PATH + 64];
  std::snprintf(line, sizeof line, string_or(145, "ERROR Saving file: %s"), g_engine.output_path);
  engine_panel_printf("%s\n", line);
  *error = write_failure();
  return 1;
}

}  // namespace

// Returns the counter-clockwise angle from start to end. Coinciding points mean a full circle,
// never an empty arc. From 90 degrees to 0 the difference is -90, and adding a turn gives 270.
double arc_sweep(const gw_point2& centre, const gw_point2& start, const gw_point2& end)
{
  if (std::fabs(start.x - end.x) < 1e-6 && std::fabs(start.y - end.y) < 1e-6) return kTwoPi;
  double a = std::atan2(start.y - centre.y, start.x - centre.x);
  double b = std::atan2(end.y - centre.y, end.x - centre.x);
  double s = b - a;
  while (s < 0) s += kTwoPi;
  while (s >= kTwoPi) s -= kTwoPi;
  return s;
}

// The number of segments applies to half a turn. With 12, each piece is nominally 15 degrees; a
// sweep of 100 degrees gives 100/15, cut down to 6 pieces of about 16.7 degrees and 7 points.
// Earlier contents of the vector are lost.
void segment_arc(double cx, double cy, const gw_point2& start, const gw_point2& end, int reverse, int reverse_order,
                 int segments, std::vector<gw_point2>* out_points, int* out_count)
{
  gw_point2 s = start, e = end, c{cx, cy};
  if (reverse) std::swap(s, e);
  // Prevents a division by zero below.
  if (segments < 1) segments = 1;
  double sweep = arc_sweep(c, s, e);
  int n = int(sweep / (kPi / segments));
  out_points->clear();
  out_points->push_back(s);
  // With a count of 0 or 1 the arc becomes a single chord between its ends.
  if (n > 1) {
    double step = sweep / n;
    double radius = std::hypot(s.x - cx, s.y - cy);
    double a = std::atan2(s.y - cy, s.x - cx);
    if (a <= 0) a += kTwoPi;
    for (int i = 1; i < n; ++i)
      out_points->push_back(gw_point2{cx + radius * std::cos(a + i * step), cy + radius * std::sin(a + i * step)});
  }
  // Both ends are stored as given, not recalculated, so the chords meet their neighbours exactly.
  out_points->push_back(e);
  if (reverse_order) {
    for (size_t i = 0, j = out_points->size() - 1; i < j; ++i, --j) std::swap((*out_points)[i], (*out_points)[j]);
  }
  *out_count = int(out_points->size());
}

// Both limits belong to the range: 65 to 90 lets 65 and 90 through. A start above the end leaves
// nothing.
int outside_range(const gw_convert_options& options, unsigned shape_number)
{
  if (!options.sub_range) return 0;
  return int(shape_number) < options.range_start || int(shape_number) > options.range_end ? 1 : 0;
}

int warn_whole_number_places(int decimal_places)
{
  // Negative values are included because the number formats treat them as 0.
  if (decimal_places > 0) return 0;
  engine_panel_printf("Warning: DecimalPlaces=0 rounds every coordinate to a whole number: the glyphs are "
                      "distorted (set DecimalPlaces to 6 for exact glyphs)\n");
  return 1;
}

// Must run before the DAT text is written, since the formats are shared. With p = 3 the vertex
// format is "%d,%.3lf,%.3lf" and a line break.
void build_dxf_number_formats(int p)
{
  if (p < 0) p = 0;
  if (p > 16) p = 16;
  // Printed through %c to put a percent sign into the format being built.
  const char c = '%';
  std::snprintf(g_fmt_header, sizeof g_fmt_header, "%cd,%cd,%c.%dlf,%c.%dlf,%c.%dlf,%c.%dlf,%c.%dlf\n", c, c, c, p, c, p,
                c, p, c, p, c, p);
  std::snprintf(g_fmt_vertex, sizeof g_fmt_vertex, "%cd,%c.%dlf,%c.%dlf\n", c, c, p, c, p);
  std::snprintf(g_fmt_arc, sizeof g_fmt_arc, "%cd,%c.%dlf,%c.%dlf,%c.%dlf,%c.%dlf\n", c, c, p, c, p, c, p, c, p);
  std::snprintf(g_fmt_bulge, sizeof g_fmt_bulge, "%cd,%c.%dlf,%c.%dlf,%c.%dlf\n", c, c, p, c, p, c, p);
  // Stores the clamped value, so that rounding to zero uses the same places as the printing.
  g_fmt_places = p;
}

// A text font gives base name and code, such as "romans_65". A shapes file gives the shape's own
// name in capitals, with the code added if that name is empty or taken: a second BOLT with code
// 131 becomes "BOLT_131".
std::string glyph_block_name(const font_slot* font, int def_index, const char* font_base_name,
                             std::vector<std::string>* taken)
{
  const gw_shape_def& d = font->defs[def_index];
  std::string base = block_safe(font_base_name ? font_base_name : "", false);
  std::string name;
  if (!font->shapes_file) {
    name = base + "_" + std::to_string(d.code);
  } else {
    name = block_safe(font_shape_name(font, def_index), true);
    bool used = name.empty();
    if (taken)
      for (const std::string& t : *taken)
        if (t == name) used = true;
    if (used) name = (name.empty() ? block_safe(base, true) : name) + "_" + std::to_string(d.code);
  }
  // Recorded so that the next call with the same list sees this name as used.
  if (taken) taken->push_back(name);
  return name;
}

int draw_glyph(int slot, uint16_t glyph, const gw_convert_options& options, std::string* error)
{
  return draw_glyph_at(slot, glyph, 0, 0, 0, options, error);
}

namespace {

// Shears what the interpreter draws before it reaches the glyph sink.
class slant_sink : public gw_shape_sink {
 public:
  slant_sink(gw_shape_sink* out, double slant, double base_y, int segments)
      : out_(out), slant_(slant), base_y_(base_y), segments_(segments)
  {
  }
  void line(double x0, double y0, double x1, double y1) override
  {
    // Moves x in proportion to the height above base_y and leaves y alone. With slant 0.25 and
    // base 0, point (2,4) goes to (3,4).
    out_->line(x0 + slant_ * (y0 - base_y_), y0, x1 + slant_ * (y1 - base_y_), y1);
  }
  // A sheared circle is no longer a circle, so arcs are cut into chords. They go through this
  // object's line method, which shears them.
  void arc(const gw_arc_event& a) override { arc_as_lines(this, a, segments_); }
  void move(double x, double y) override { out_->move(x + slant_ * (y - base_y_), y); }

 private:
  gw_shape_sink* out_;
  double slant_, base_y_;
  int segments_;
};

}  // namespace

int draw_glyph_at(int slot, uint16_t glyph, double x, double y, int vertical, const gw_convert_options& options,
                  std::string* error)
{
  return draw_glyph_slanted(slot, glyph, x, y, vertical, 0, 0, options, error);
}

int draw_glyph_slanted(int slot, uint16_t glyph, double x, double y, int vertical, double slant, double base_y,
                       const gw_convert_options& options, std::string* error)
{
  dxf_glyph_sink sink(options);
  // Without a usable segment count, 12 per half turn is used for slanted arcs.
  slant_sink slanted(&sink, slant, base_y, options.segments > 0 ? options.segments : 12);
  gw_shape_result result{};
  // Without a slant the glyph sink is used directly, so arcs can stay arcs.
  int rc = interpret(slot, glyph, slant != 0 ? static_cast<gw_shape_sink*>(&slanted) : &sink, &result, error, x, y,
                     vertical);
  // Writes the last open run. This has to come before the test of failed, because the flush itself
  // can set it.
  sink.flush();
  if (sink.failed && rc == 0) {
    *error = toolkit_error_text(toolkit_last_error());
    return GW_ERR_FAILED;
  }
  return rc;
}

// Builds the complete text in memory and writes no file, so a failure here leaves the output
// untouched.
int explode_font_text(int slot, const gw_convert_options& o, std::string* text, int* records, std::string* error)
{
  build_dxf_number_formats(o.decimal_places);
  const font_slot* font = &g_fonts.slots[slot];
  std::vector<int> defs = glyphs_in_range(font, o);
  text->clear();
  char line[640];
  if (!font->description.empty() && font->has_info)
    std::snprintf(line, sizeof line, "SDAT9900 - %s\n", font->description.c_str());
  else
    std::snprintf(line, sizeof line, "SDAT9900\n");
  *text += line;
  std::snprintf(line, sizeof line, "%d\n", int(defs.size()));
  *text += line;
  // Uses the clamped places, not the option, to agree with the formats.
  int p = g_fmt_places;
  for (int index : defs) {
    uint16_t code = font->defs[index].code;
    dat_glyph_sink sink(o);
    gw_shape_result r{};
    std::string why;
    int rc = interpret(slot, code, &sink, &r, &why);
    // A missing companion font ends the run. After other errors there is a warning, and the record
    // is still written with the items collected so far.
    if (rc == GW_ERR_NO_ASSOCIATED_FONT) {
      *error = why;
      return rc;
    }
    if (rc != 0) engine_panel_printf("Warning: shape %d: %s\n", int(code), why.c_str());
    std::snprintf(line, sizeof line, g_fmt_header, int(code), int(sink.items.size()), clean(r.min_x, p),
                  clean(r.min_y, p), clean(r.max_x, p), clean(r.max_y, p), clean(r.advance_x, p));
    *text += line;
    // The header keeps its item count, but an empty line takes the place of the items.
    if (o.dat_headers_only) {
      *text += "\n";
      continue;
    }
    // The first field of an item line tells its type: 0 move, 1 draw, 2 arc, 3 bulge segment. With
    // 2 places, an arc about 0,0 from 10 degrees with sweep -90 reads "2,0.00,0.00,10.00,-80.00".
    for (const dat_item& it : sink.items) {
      if (it.kind == 0)
        std::snprintf(line, sizeof line, g_fmt_vertex, it.pen, clean(it.x, p), clean(it.y, p));
      else if (it.kind == 1)
        std::snprintf(line, sizeof line, g_fmt_arc, 2, clean(it.x, p), clean(it.y, p), clean(it.a0, p),
                      clean(it.a1, p));
      else
        std::snprintf(line, sizeof line, g_fmt_bulge, 3, clean(it.x2, p), clean(it.y2, p), clean(it.bulge, p));
      *text += line;
    }
  }
  *records = int(defs.size());
  return GW_OK;
}

int main_process_explode_shx(ui_window_rec* dialog)
{
  (void)dialog;
  begin_mode_run();
  std::string error, text;
  int records = 0;
  int rc = check_output_target(g_engine.input_path, g_engine.output_path, &error);
  // From here rc holds either a negative code or the slot, which is passed on as the first
  // argument of explode_font_text.
  if (rc == GW_OK) rc = load_input_font(&error);
  if (rc >= 0) warn_whole_number_places(g_engine.convert.decimal_places);
  if (rc >= 0) rc = explode_font_text(rc, g_engine.convert, &text, &records, &error);
  // An empty selection is an error in this mode, and no file is written.
  if (rc == GW_OK && records == 0) {
    rc = GW_ERR_FAILED;
    error = "no shapes in the selected range";
  }
  if (rc == GW_OK && write_file_replacing(g_engine.output_path, text.data(), text.size(), &error) != GW_OK) {
    char box[GW_MAX_PATH + 64];
    std::snprintf(box, sizeof box, string_or(49, "Error: Could not open output file %s\n"), g_engine.output_path);
    // The reason the write gave (a full disk, a folder that cannot be written) follows the name.
    std::string message = box;
    if (!error.empty()) {
      while (!message.empty() && message.back() == '\n') message.pop_back();
      message += ": " + error + "\n";
    }
    if (g_engine_hooks.warn) g_engine_hooks.warn(message.c_str());
    rc = GW_ERR_WRITE_OUTPUT;
  }
  fonts_list_reset_run(&g_fonts);
  if (rc != GW_OK) {
    fail_run(error);
    return rc;
  }
  engine_panel_printf("%d shapes exploded into %s\n", records, file_name_of(g_engine.output_path).c_str());
  return GW_OK;
}

int main_process_shx_to_dxfdwg(ui_window_rec* dialog)
{
  (void)dialog;
  begin_mode_run();
  const gw_convert_options& o = g_engine.convert;
  std::string error;
  int rc = check_output_target(g_engine.input_path, g_engine.output_path, &error);
  if (rc == GW_OK) rc = load_input_font(&error);
  // Keeps the slot, because rc becomes the plain status below.
  int slot = rc;
  int created = 0;
  if (rc >= 0) {
    rc = GW_OK;
    g_glue.ver_dxf = o.ver_dxf;
    const int made = new_glyph_drawing();
    if (made != 0) {
      rc = GW_ERR_FAILED;
      error = "the drawing could not be created: ";
      if (made == GLUE_ERR_NEW_DRAWING) {
        // The toolkit started but made no drawing (and was stopped again).
        error += string_or(144, "Virtual memory error");
      } else if (!g_glue.initialised) {
        std::string data = g_glue.init_folder[0] ? std::string(g_glue.init_folder) + "/adinit26.dat" : "adinit26.dat";
        error += "the toolkit could not start from its data file " + data +
                 (fs_can_open(data.c_str()) ? " (the file could not be read as toolkit data)"
                                            : " (the file is missing or cannot be opened)");
      } else {
        error += "out of memory";
      }
    }
  }
  if (rc == GW_OK) {
    const font_slot* font = &g_fonts.slots[slot];
    std::string base = stem_of(g_engine.input_path);
    std::vector<std::string> taken;
    std::vector<int> defs = glyphs_in_range(font, o);
    tk_reserve_blocks(g_glue.dwghandle, defs.size());
    for (int index : defs) {
      uint16_t code = font->defs[index].code;
      std::string name = glyph_block_name(font, index, base.c_str(), &taken);
      double origin[3] = {0, 0, 0};
      tk_handle handle = 0;
      if (!tk_begin_block(g_glue.dwghandle, name.c_str(), origin, &handle)) {
        rc = GW_ERR_FAILED;
        error = "block " + name + ": " + toolkit_error_text(toolkit_last_error());
        break;
      }
      std::string why;
      int glyph_rc = draw_glyph(slot, code, o, &why);
      // The block is closed before the glyph's result is examined, so a failed glyph does not
      // leave it open.
      if (!tk_end_block(g_glue.dwghandle)) {
        rc = GW_ERR_FAILED;
        error = "block " + name + ": " + toolkit_error_text(toolkit_last_error());
        break;
      }
      // These two codes end the run. For other errors the block stays with whatever was drawn, a
      // warning is given and it counts as created.
      if (glyph_rc == GW_ERR_NO_ASSOCIATED_FONT || glyph_rc == GW_ERR_FAILED) {
        rc = glyph_rc;
        error = why;
        break;
      }
      if (glyph_rc != 0) engine_panel_printf("Warning: shape %d: %s\n", int(code), why.c_str());
      ++created;
    }
    if (rc == GW_OK && g_engine_hooks.write_output) {
      // If this hook is set it replaces the built-in writer; a result other than 0 means failure.
      if (g_engine_hooks.write_output(0) != 0) {
        rc = GW_ERR_WRITE_OUTPUT;
        error = write_failure();
      }
    } else if (rc == GW_OK && write_glyph_drawing(o, &error) != 0) {
      rc = GW_ERR_WRITE_OUTPUT;
    }
  }
  // Reached on success and failure alike. It follows the write, and the failure reason has been
  // copied into error by then.
  close_drawing();
  fonts_list_reset_run(&g_fonts);
  if (rc != GW_OK) {
    fail_run(error);
    return rc;
  }
  // An empty range is no error in this mode: the drawing has been written, created is 0 and the
  // summary warns.
  report_run_summary(created, 0);
  return GW_OK;
}

void report_run_summary(long created, long unresolved)
{
  if (created > 0) {
    // The cast matches the %d of this text; the next one has %ld and takes the long as it is.
    engine_panel_printf(string_or(60, "Symbols created = %d\n"), int(created));
    if (unresolved) engine_panel_printf(string_or(117, "Ignored %ld unresolved characters\n"), unresolved);
    engine_panel_printf("%s", string_or(115, "Successful conversion.\n"));
    return;
  }
  if (g_engine_hooks.warn) g_engine_hooks.warn(string_or(57, "No Symbols created.\n"));
  engine_panel_printf(
      string_or(59, "Warning DXF/DWG file %s created, but no translatable SHX characters were found.\n"),
      g_engine.output_path);
}
