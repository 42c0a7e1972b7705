// The shape interpreter: pen, scale, position stack, vectors, displacements, octant,
// fractional and bulge arcs, subshapes of every SHX kind and the vertical-text prefix.
#include "glyphwright/engine/shape_interpreter.h"

#include <cmath>
#include <cstdio>

#include "glyphwright/engine/fonts_list.h"

namespace {

const double kShapePi = 3.14159265358979323846;
const double kShapeTwoPi = 2.0 * kShapePi;

// Unit vectors of the 16 vector directions.
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
// The larger component of each direction is 1, so a length counts along the dominant axis and not
// along the line: length 2 in direction 1 moves (2, 1).
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

// Bounds-checked reader over one shape's program. Reading past the end sets overrun, which stays
// set, so a caller may read several operands first and test once afterwards.
struct program_cursor {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t pos;
  bool overrun;

  int u8()
  {
    // The 0 returned past the end also closes the pair loops of codes 9 and 13, so a truncated
    // program cannot keep them running.
    if (pos >= size) {
      overrun = true;
      return 0;
    }
    return bytes[pos++];
  }
  int s8()
  {
    // Two's complement by hand: 0x7F is 127, 0x80 is -128 and 0xFF is -1.
    int v = u8();
    return v >= 128 ? v - 256 : v;
  }
};

// State of one top-level run. Position, scale, pen and position stack are shared by the nested
// run() calls, so a subshape changes them for its caller except where subshape() saves and
// restores them.
class interpreter {
 public:
  interpreter(const gw_interpreter_options* options, gw_shape_sink* sink) : opt_(options), sink_(sink) {}

  int run_top(const font_slot* font, uint16_t code, double x, double y, gw_shape_result* result, std::string* error)
  {
    x_ = x;
    y_ = y;
    scale_x_ = scale_y_ = font_unit_scale(font);
    unit_ = scale_x_;
    // Without options, or with vertical off, commands prefixed by code 14 are skipped.
    int rc = run(font, code, opt_ && opt_->vertical ? false : true);
    // Filled on failure too, so the caller still gets the box and pen position reached before the
    // program stopped.
    if (result) {
      result->drew = drew_ ? 1 : 0;
      result->min_x = drew_ ? min_x_ : 0;
      result->min_y = drew_ ? min_y_ : 0;
      result->max_x = drew_ ? max_x_ : 0;
      result->max_y = drew_ ? max_y_ : 0;
      result->advance_x = x_;
      result->advance_y = y_;
    }
    if (rc != 0 && error) *error = error_;
    return rc;
  }

 private:
  const gw_interpreter_options* opt_;
  gw_shape_sink* sink_;
  // unit_ keeps the plain scale of the current font, untouched by codes 3 and 4; extended bigfont
  // references measure their origin and size with it.
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, unit_ = 1;
  bool pen_ = true;
  // One stack serves all nesting levels, so a position pushed in a subshape may be popped by its
  // caller.
  double stack_x_[GW_SHAPE_STACK_SIZE], stack_y_[GW_SHAPE_STACK_SIZE];
  int stack_count_ = 0;
  int depth_ = 0;
  bool drew_ = false;
  double min_x_ = 0, min_y_ = 0, max_x_ = 0, max_y_ = 0;
  std::string error_;
  const font_slot* companion_ = nullptr;
  bool companion_asked_ = false;

  void extend(double x, double y)
  {
    // The first point must set all four edges; growing from the initial zeros would pull the
    // origin into the box.
    if (!drew_) {
      min_x_ = max_x_ = x;
      min_y_ = max_y_ = y;
      drew_ = true;
      return;
    }
    if (x < min_x_) min_x_ = x;
    if (x > max_x_) max_x_ = x;
    if (y < min_y_) min_y_ = y;
    if (y > max_y_) max_y_ = y;
  }

  // Straight move of the pen by (dx, dy): a stroke with the pen down, a move otherwise.
  void step(double dx, double dy)
  {
    double x0 = x_, y0 = y_;
    x_ += dx;
    y_ += dy;
    if (pen_) {
      extend(x0, y0);
      extend(x_, y_);
      // A zero-length step with the pen down still counts as ink in the box, but no empty line
      // goes to the sink.
      if (x0 != x_ || y0 != y_) sink_->line(x0, y0, x_, y_);
    } else {
      sink_->move(x_, y_);
    }
  }

  void record_arc(gw_arc_event& a)
  {
    // Exact box of the arc: its end points and every quadrant point it passes.
    extend(a.x0, a.y0);
    extend(a.x1, a.y1);
    // A clockwise arc is turned round here so that the scan for quadrant points can run upward
    // from the lower angle.
    double lo = a.sweep >= 0 ? a.start : a.start + a.sweep;
    double span = std::fabs(a.sweep);
    // First multiple of 90 degrees at or after the low end. For an arc from 45 to 135 degrees this
    // is 90, the top of the circle; the next, 180, lies past the end. The small tolerance in the
    // loop keeps a quadrant point that falls on the end itself.
    double first = std::ceil(lo / (kShapePi / 2)) * (kShapePi / 2);
    for (double t = first; t <= lo + span + 1e-12; t += kShapePi / 2)
      extend(a.cx + a.radius * std::cos(t), a.cy + a.radius * std::sin(t));
    sink_->arc(a);
  }

  // Codes 10 and 11.
  void octant_arc(int start_offset, int end_offset, double radius, int spec)
  {
    // The spec byte holds the direction in bit 7, the start octant in bits 4 to 6 and the octant
    // count in the low four bits.
    bool clockwise = (spec & 0x80) != 0;
    int s = (spec >> 4) & 7;
    int n = spec & 0x0F;
    // A count of 0 stands for all eight octants, a full circle.
    if (n == 0) n = 8;
    // With an end offset the count includes the last, partly drawn octant. Start 0, count 2 and
    // end offset 128 end at octant 1 plus one half, which is 67.5 degrees.
    if (end_offset != 0) n -= 1;
    double a1, a2;
    if (!clockwise) {
      int e = s + n;
      while (e >= 8) e -= 8;
      a1 = (s + start_offset / 256.0) * kShapePi / 4;
      a2 = (e + end_offset / 256.0) * kShapePi / 4;
    } else {
      int e = s - n;
      while (e < 0) e += 8;
      a1 = (s - start_offset / 256.0) * kShapePi / 4;
      a2 = (e - end_offset / 256.0) * kShapePi / 4;
    }
    gw_arc_event a{};
    a.radius = radius * scale_x_;
    // The pen stands on the circle at angle a1, so the centre is found by stepping back along that
    // radius.
    a.cx = x_ - radius * scale_x_ * std::cos(a1);
    a.cy = y_ - radius * scale_y_ * std::sin(a1);
    // The end octant was wrapped into 0 to 7, so the difference can be negative or 0.
    // Counter-clockwise from octant 7 over two octants gives 45 - 315 = -270, and one added turn
    // makes it 90. Equal angles become a full turn.
    double sweep = clockwise ? a1 - a2 : a2 - a1;
    while (sweep <= 1e-12) sweep += kShapeTwoPi;
    while (sweep > kShapeTwoPi + 1e-12) sweep -= kShapeTwoPi;
    a.start = a1;
    a.sweep = clockwise ? -sweep : sweep;
    a.x0 = x_;
    a.y0 = y_;
    x_ = a.cx + radius * scale_x_ * std::cos(a2);
    y_ = a.cy + radius * scale_y_ * std::sin(a2);
    if (std::fabs(sweep - kShapeTwoPi) < 1e-9) {  // a full circle ends where it started
      x_ = a.x0;
      y_ = a.y0;
    }
    a.x1 = x_;
    a.y1 = y_;
    record_arc(a);
  }

  // One segment of codes 12 and 13; false at the terminating pair (0, 0).
  bool bulge_arc(program_cursor& c)
  {
    int bx = c.s8(), by = c.s8();
    // The closing pair has no bulge byte, so it must be recognized before the third byte is read.
    if (bx == 0 && by == 0) return false;
    int b = c.s8();
    double dx = bx * scale_x_, dy = by * scale_y_;
    // A bulge of 0 is a straight line, and the circle formula below would divide by a sagitta of
    // 0.
    if (b == 0) {
      step(dx, dy);
      return true;
    }
    gw_arc_event a{};
    a.from_bulge = 1;
    // A byte of 127 gives bulge 1, a half circle.
    a.bulge = b / 127.0;
    a.x0 = x_;
    a.y0 = y_;
    a.x1 = x_ + dx;
    a.y1 = y_ + dy;
    double chord = std::sqrt(dx * dx + dy * dy);
    double sagitta = a.bulge * chord / 2;  // positive: the arc lies right of the chord
    double nx = -dy / chord, ny = dx / chord;  // left normal of the chord
    // Signed distance from the chord's middle to the centre along the left normal. For a chord of
    // 2 and bulge 1 the sagitta is 1, k is 0 and the radius 1; the sweep of 4 * atan(1) is then
    // half a turn.
    double k = ((chord / 2) * (chord / 2) - sagitta * sagitta) / (2 * sagitta);
    double mx = (a.x0 + a.x1) / 2, my = (a.y0 + a.y1) / 2;
    a.cx = mx + k * nx;
    a.cy = my + k * ny;
    a.radius = std::fabs(k + sagitta);
    a.start = std::atan2(a.y0 - a.cy, a.x0 - a.cx);
    a.sweep = 4 * std::atan(a.bulge);
    x_ = a.x1;
    y_ = a.y1;
    record_arc(a);
    return true;
  }

  // Skips one command with its operands (the vertical-text prefix). Further prefixes in front
  // of it are passed over in a loop; the end command is never skipped, so that it still ends
  // the program.
  void skip_command(program_cursor& c, const font_slot* font)
  {
    while (c.pos < c.size && c.bytes[c.pos] == 14) ++c.pos;
    // Returning before the read leaves the 0 in place for run() to meet as its next command.
    if (c.pos < c.size && c.bytes[c.pos] == 0) return;
    int b = c.u8();
    // The operand counts here must match what run() consumes for the same codes; a difference
    // would make the program resume in the middle of a command.
    switch (b) {
      case 3: case 4: c.u8(); break;
      case 7:
        if (font->unifont) {
          c.u8();
          c.u8();
        } else if (font->bigfont) {
          if (c.u8() == 0) for (int i = 0; i < 6; ++i) c.u8();  // code, origin, size
        } else {
          c.u8();
        }
        break;
      case 8: case 10: c.u8(); c.u8(); break;
      case 9:
        while (!c.overrun) {
          int a = c.u8(), d = c.u8();
          if (a == 0 && d == 0) break;
        }
        break;
      case 11: for (int i = 0; i < 5; ++i) c.u8(); break;
      case 12: c.u8(); c.u8(); c.u8(); break;
      // Triples of dx, dy and bulge, closed by a pair without a bulge.
      case 13:
        while (!c.overrun) {
          int a = c.u8(), d = c.u8();
          if (a == 0 && d == 0) break;
          c.u8();
        }
        break;
      // Commands without operands, among them the vectors, end with their own byte.
      default: break;
    }
  }

  const font_slot* companion()
  {
    // The flag is set whatever the loader answers, so a null answer is remembered and the loader
    // is not asked again.
    if (!companion_asked_) {
      companion_asked_ = true;
      if (opt_ && opt_->companion) companion_ = opt_->companion(opt_->companion_context);
    }
    return companion_;
  }

  int fail(int rc, const char* text)
  {
    // The first message is kept, so the reason found deepest in the nesting is the one reported.
    if (error_.empty()) error_ = text;
    return rc;
  }

  // Runs the shape named by code 7. The reference is two bytes in a unifont and one byte in a
  // shapes file; in a bigfont it is one byte, or a 0 followed by a two-byte code, an origin and a
  // size.
  int subshape(program_cursor& c, const font_slot* font, bool skip_vertical)
  {
    if (font->bigfont) {
      int b = c.u8();
      bool extended = b == 0;
      int code = b;
      // An extended reference draws in a box of its own, so scale and position are saved before it
      // changes them.
      double sx = scale_x_, sy = scale_y_, px = x_, py = y_;
      if (extended) {
        code = c.u8() << 8;
        code |= c.u8();
        int ox = c.s8(), oy = c.s8();
        x_ += ox * unit_;
        y_ += oy * unit_;
        int w = c.u8(), h = c.u8();
        if (font->char_height != 0) {
          // The size replaces the current scale instead of multiplying it: with a char_height of
          // 16, a width of 8 and a height of 16 give half the unit scale across and the full one
          // upward.
          scale_x_ = unit_ * w / font->char_height;
          scale_y_ = unit_ * h / font->char_height;
        }
      }
      if (c.overrun) return fail(GW_ERR_SHAPE_PROGRAM, "the program ends inside a subshape reference");
      int rc;
      if (font_find_shape(font, uint16_t(code)) >= 0) {
        // The last argument makes an extended reference skip commands prefixed by code 14 even in
        // vertical text, while a plain one lets them run there.
        rc = run(font, uint16_t(code), extended);
      } else {
        const font_slot* other = companion();
        if (!other) {
          char text[96];
          std::snprintf(text, sizeof text, "subshape %d is not in the bigfont and its associated font is missing",
                        code);
          return fail(GW_ERR_NO_ASSOCIATED_FONT, text);
        }
        // The associated font's shapes are drawn at the bigfont's height.
        double sx2 = scale_x_, sy2 = scale_y_;
        // With 8 above the baseline here and 16 in the associated font the ratio is 0.5. unit_ is
        // scaled along with the two scales, as it has to describe the font being run.
        double ratio = font->above > 0 && other->above > 0 ? double(font->above) / other->above : 1.0;
        scale_x_ = sx2 * ratio;
        scale_y_ = sy2 * ratio;
        double keep_unit = unit_;
        unit_ = keep_unit * ratio;
        // run() puts the pen down at its start, so the caller's pen state is kept here and put
        // back afterwards.
        bool pen = pen_;
        rc = run(other, uint16_t(code), true);
        pen_ = pen;
        unit_ = keep_unit;
        scale_x_ = sx2;
        scale_y_ = sy2;
      }
      // After an extended reference the caller goes on from its old position and scale; after a
      // plain one it goes on from where the subshape left the pen.
      if (extended) {
        scale_x_ = sx;
        scale_y_ = sy;
        x_ = px;
        y_ = py;
      }
      return rc;
    }
    int code;
    if (font->unifont) {
      code = c.u8() << 8;
      code |= c.u8();
    } else {
      code = c.u8();
    }
    if (c.overrun) return fail(GW_ERR_SHAPE_PROGRAM, "the program ends inside a subshape reference");
    (void)skip_vertical;
    // Outside bigfonts, subshapes skip commands prefixed by code 14 even in vertical text.
    return run(font, uint16_t(code), true);
  }

  int run(const font_slot* font, uint16_t code, bool skip_vertical)
  {
    int def = font_find_shape(font, code);
    if (def < 0) {
      char text[64];
      std::snprintf(text, sizeof text, "shape %d is not in the font", int(code));
      return fail(GW_ERR_SHAPE_MISSING, text);
    }
    // depth_ counts the runs already active: the top shape enters with 0 and its three permitted
    // levels with 1 to 3, so 4 is refused. This also stops a shape that refers to itself.
    if (depth_ > GW_SHAPE_MAX_NESTING) return fail(GW_ERR_SHAPE_NESTING, "subshapes nested more than three levels");
    uint32_t size = 0;
    const uint8_t* bytes = font_shape_program(font, def, &size);
    if (!bytes) return fail(GW_ERR_SHAPE_PROGRAM, "the font was read without its definitions");
    // Raised only after the checks that return early; from here on the one exit at the end lowers
    // it again.
    ++depth_;
    pen_ = true;
    program_cursor c{bytes, size, 0, false};
    int rc = 0;
    for (;;) {
      int b = c.u8();
      if (c.overrun) {
        rc = fail(GW_ERR_SHAPE_PROGRAM, "the program ends without its end command");
        break;
      }
      if (b == 0) break;
      switch (b) {
        case 1: pen_ = true; break;
        case 2: pen_ = false; break;
        case 3: {
          int n = c.u8();
          if (n == 0) {
            rc = fail(GW_ERR_SHAPE_PROGRAM, "the scale is divided by 0");
            break;
          }
          // The changed scale lasts beyond this shape, so a program that wants its old scale back
          // has to undo the change with code 4.
          scale_x_ /= n;
          scale_y_ /= n;
          break;
        }
        case 4: {
          int n = c.u8();
          scale_x_ *= n;
          scale_y_ *= n;
          break;
        }
        case 5:
          // A push onto a full stack and a pop from an empty one are ignored and do not fail the
          // run.
          if (stack_count_ < GW_SHAPE_STACK_SIZE) {
            stack_x_[stack_count_] = x_;
            stack_y_[stack_count_] = y_;
            ++stack_count_;
          }
          break;
        case 6:
          if (stack_count_ > 0) {
            --stack_count_;
            x_ = stack_x_[stack_count_];
            y_ = stack_y_[stack_count_];
            sink_->move(x_, y_);
          }
          break;
        case 7: rc = subshape(c, font, skip_vertical); break;
        case 8: {
          int dx = c.s8(), dy = c.s8();
          step(dx * scale_x_, dy * scale_y_);
          break;
        }
        case 9:
          for (;;) {
            int dx = c.s8(), dy = c.s8();
            if ((dx == 0 && dy == 0) || c.overrun) break;
            step(dx * scale_x_, dy * scale_y_);
          }
          break;
        case 10: {
          int r = c.u8(), spec = c.u8();
          // Operands cut off by the end of the program read as 0, so nothing is drawn from them;
          // the check after the switch reports the failure.
          if (!c.overrun) octant_arc(0, 0, r, spec);
          break;
        }
        case 11: {
          int so = c.u8(), eo = c.u8(), rh = c.u8(), rl = c.u8(), spec = c.u8();
          if (!c.overrun) octant_arc(so, eo, rh * 256.0 + rl, spec);
          break;
        }
        case 12: bulge_arc(c); break;
        case 13:
          while (!c.overrun && bulge_arc(c)) {
          }
          break;
        case 14:
          // When the prefix applies, nothing is done here and the next command runs as an ordinary
          // one.
          if (!(opt_ && opt_->vertical) || skip_vertical) skip_command(c, font);
          break;
        default: {
          // The high four bits are the length and the low four the direction: 0x34 moves 3 units
          // straight up.
          int length = b >> 4, dir = b & 15;
          step(kDirX[dir] * length * scale_x_, kDirY[dir] * length * scale_y_);
          break;
        }
      }
      // A break inside the switch leaves only the switch, so a failed command ends the loop here.
      if (rc != 0) break;
      if (c.overrun) {
        rc = fail(GW_ERR_SHAPE_PROGRAM, "the program ends inside a command");
        break;
      }
    }
    --depth_;
    return rc;
  }
};

}  // namespace

double font_unit_scale(const font_slot* font)
{
  if (!font || font->shapes_file || !font->has_info) return 1.0;
  int height = font->above;
  // A bigfont with a character height is scaled by that height instead of its height above the
  // baseline.
  if (font->bigfont && font->char_height > 0) height = font->char_height;
  return height > 0 ? 1.0 / height : 1.0;
}

int run_shape_codes(const font_slot* font, uint16_t code, double x, double y, const gw_interpreter_options* options,
                    gw_shape_sink* sink, gw_shape_result* result, std::string* error)
{
  // A new object for each call, so no scale, stack or pen state carries over between runs.
  interpreter it(options, sink);
  return it.run_top(font, code, x, y, result, error);
}
