// The engine's shape interpreter: runs the program of one shape of a loaded font and reports
// what it draws (lines, arcs, pen moves) to a sink, with the ink box and the advance.
// Positions are in glyph units: shape units times the font's unit scale (1 / height above
// the baseline for fonts with font information, 1 for shapes files), so that a glyph of a
// text font stands one unit high.
#pragma once
#include <cstdint>
#include <string>

struct font_slot;

// Results of a run (0 is success).
#define GW_ERR_SHAPE_MISSING (-60)      // a shape or subshape code is not in the font
#define GW_ERR_SHAPE_NESTING (-61)      // subshapes nested deeper than three levels
#define GW_ERR_SHAPE_PROGRAM (-62)      // a program reads past its definition, or divides the scale by 0
#define GW_ERR_NO_ASSOCIATED_FONT (-63) // a bigfont subshape needs the associated font, which is missing

#define GW_SHAPE_MAX_NESTING 3  // subshape levels below the top shape
#define GW_SHAPE_STACK_SIZE 4   // positions the push command can hold

// An arc as the pen travels it: from the start angle through sweep (positive counter-
// clockwise, negative clockwise; a full turn is +-2 pi).
struct gw_arc_event {
  double cx, cy, radius;
  double start, sweep;      // radians
  double x0, y0, x1, y1;    // start and end points
  double bulge;             // bulge of a bulge command (byte / 127), 0 for octant arcs
  int from_bulge;           // 1 for arcs of codes 12 and 13
};

class gw_shape_sink {
 public:
  virtual ~gw_shape_sink() {}
  virtual void line(double x0, double y0, double x1, double y1) = 0;  // pen-down straight stroke
  virtual void arc(const gw_arc_event& a) = 0;
  virtual void move(double x, double y) { (void)x; (void)y; }  // pen-up move to a point
};

struct gw_shape_result {
  double min_x, min_y, max_x, max_y;  // ink box (all 0 when nothing was drawn)
  int drew;                           // 1 when anything was drawn
  double advance_x, advance_y;        // pen position at the end
};

// Finds the associated standard font of a bigfont when one of its subshapes is missing from
// it; returns the font or null. Called at most once per run of the interpreter.
typedef const font_slot* (*gw_companion_loader)(void* context);

struct gw_interpreter_options {
  int vertical;                     // 1: vertical text (code 14 prefixes run)
  gw_companion_loader companion;    // may be null: missing bigfont subshapes then fail
  void* companion_context;
};

// Unit scale of a font (see above).
double font_unit_scale(const font_slot* font);

// Runs shape `code` of the font with the pen at (x, y); 0 or a GW_ERR_SHAPE_* code with the
// reason in *error (when given). What was drawn before a failure stays reported.
int run_shape_codes(const font_slot* font, uint16_t code, double x, double y, const gw_interpreter_options* options,
                    gw_shape_sink* sink, gw_shape_result* result, std::string* error);
