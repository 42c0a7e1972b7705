// The shape interpreter on small programs compiled from source: pen, scale, stack, vectors,
// displacements, arcs, subshapes of every kind, the vertical prefix and the limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "glyphwright/engine/shape_interpreter.h"
#include "tests/support/TestMath.h"

namespace {


struct recorder : gw_shape_sink {
  std::vector<std::vector<double>> lines;
  std::vector<gw_arc_event> arcs;
  int moves = 0;
  void line(double x0, double y0, double x1, double y1) override { lines.push_back({x0, y0, x1, y1}); }
  void arc(const gw_arc_event& a) override { arcs.push_back(a); }
  void move(double, double) override { ++moves; }
};

// Source with every length field written 99 replaced by the definition's byte count (a
// value written with a leading 0 and more than four characters is a 16-bit code).
std::string with_lengths(const std::string& source)
{
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    size_t mark = line.find(",99,");
    if (line[0] == '*' && mark != std::string::npos) {
      int count = 0;
      for (size_t j = i + 1; j < lines.size() && (lines[j].empty() || lines[j][0] != '*'); ++j) {
        std::string token;
        for (char c : lines[j] + ",") {
          if (c == ',' || c == '(' || c == ')') {
            if (!token.empty()) count += token.size() > 4 && token[0] == '0' ? 2 : 1;
            token.clear();
          } else if (c != ' ') {
            token += c;
          }
        }
      }
      line = line.substr(0, mark) + "," + std::to_string(count) + "," + line.substr(mark + 4);
    }
    out += line + "\n";
  }
  return out;
}

// A font holding the given definitions (a shapes file has the unit scale 1).
struct font_fixture {
  font_slot slot;
  explicit font_fixture(const std::string& source)
  {
    font_slot_clear(&slot);
    EXPECT_EQ(parse_into(compile_ok(with_lengths(source)), &slot), 0);
  }
};

struct run_out {
  int rc;
  recorder rec;
  gw_shape_result res;
  std::string error;
};

run_out run(const font_slot& slot, int code, int vertical = 0)
{
  run_out out{};
  gw_interpreter_options o{};
  o.vertical = vertical;
  out.rc = run_shape_codes(&slot, uint16_t(code), 0, 0, &o, &out.rec, &out.res, &out.error);
  return out;
}

// One shape per row: program, expected end position, line count, box (min x, min y, max x, max y).
struct program_case {
  const char* program;
  double end_x, end_y;
  size_t lines;
  double box[4];
  int drew;
};

TEST(ShapeInterpreter, StraightCommands)
{
  const program_case cases[] = {
      {"5,8,(10,0),6,0", 0, 0, 1, {0, 0, 10, 0}, 1},          // pop returns to the pushed point
      {"6,8,(1,2),0", 1, 2, 1, {0, 0, 1, 2}, 1},              // pop of an empty stack does nothing
      {"3,2,014,0", 0, 0.5, 1, {0, 0, 0, 0.5}, 1},           // scale halved
      {"4,3,3,2,014,0", 0, 1.5, 1, {0, 0, 0, 1.5}, 1},
      {"2,8,(5,5),0", 5, 5, 0, {0, 0, 0, 0}, 0},             // pen up: a move only
      {"9,(1,1),(2,-1),(0,0),0", 3, 0, 2, {0, 0, 3, 1}, 1},
      {"014,023,036,049,05C,0", -6, -1, 5, {-6, -1, 1, 6}, 1},
      {"0F0,0FF,0", 30, -7.5, 2, {0, -7.5, 30, 0}, 1},
      {"14,8,(0,-10),8,(1,0),0", 1, 0, 1, {0, 0, 1, 0}, 1},  // horizontal text skips the prefixed command
      {"14,14,8,(1,1),010,0", 1, 0, 1, {0, 0, 1, 0}, 1},
      {"14,9,(1,1),(0,0),14,13,(1,1,10),(0,0),14,11,(1,2,3,4,5),010,0", 1, 0, 1, {0, 0, 1, 0}, 1},
  };
  for (const program_case& c : cases) {
    font_fixture f(std::string("*1,") + "99,S\n" + c.program + "\n");
    SCOPED_TRACE(c.program);
    if (f.slot.defs.empty()) continue;
    run_out r = run(f.slot, 1);
    ASSERT_EQ(r.rc, 0) << r.error;
    EXPECT_NEAR(r.res.advance_x, c.end_x, 1e-12);
    EXPECT_NEAR(r.res.advance_y, c.end_y, 1e-12);
    EXPECT_EQ(r.rec.lines.size(), c.lines);
    EXPECT_EQ(r.res.drew, c.drew);
    EXPECT_NEAR(r.res.min_x, c.box[0], 1e-12);
    EXPECT_NEAR(r.res.min_y, c.box[1], 1e-12);
    EXPECT_NEAR(r.res.max_x, c.box[2], 1e-12);
    EXPECT_NEAR(r.res.max_y, c.box[3], 1e-12);
  }
}

TEST(ShapeInterpreter, VerticalTextRunsThePrefixedCommandOnlyAtTheTop)
{
  font_fixture f("*1,99,A\n14,8,(0,-10),0\n*2,99,B\n7,1,0\n");
  EXPECT_NEAR(run(f.slot, 1, 1).res.advance_y, -10, 1e-12);
  EXPECT_NEAR(run(f.slot, 2, 1).res.advance_y, 0, 1e-12);  // inside a subshape it is skipped
}

// A shapes file holding shape 1 with the given program bytes, built without the compiler so
// that a program can be longer than a source line allows.
struct raw_shape {
  font_slot slot;
  explicit raw_shape(const std::vector<uint8_t>& program)
  {
    font_slot_clear(&slot);
    slot.shapes_file = true;
    slot.bytes = {'S', 0};
    slot.bytes.insert(slot.bytes.end(), program.begin(), program.end());
    slot.defs.push_back({1, 0, uint32_t(slot.bytes.size()), 1});
    slot.codes.push_back(1);
    slot.by_code.push_back(0);
  }
};

// The vertical prefix skips the next command, never the end command: runs of prefixes of any
// length leave the end byte to end the program.
TEST(ShapeInterpreter, VerticalPrefixesNeverSkipTheEndCommand)
{
  struct {
    size_t prefixes;
    std::vector<uint8_t> tail;
    int vertical;
    double end_y;
  } cases[] = {
      {1, {0}, 0, 0},
      {3, {0}, 0, 0},
      {65530, {0}, 0, 0},
      {65530, {8, 1, 1, 0}, 0, 0},  // the displacement is skipped
      {65530, {8, 1, 1, 0}, 1, 1},  // vertical text at the top runs it
      {2, {9, 1, 1, 0, 0, 0x10, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.prefixes) + " prefixes, vertical " + std::to_string(c.vertical));
    std::vector<uint8_t> program(c.prefixes, 14);
    program.insert(program.end(), c.tail.begin(), c.tail.end());
    raw_shape f(program);
    run_out r = run(f.slot, 1, c.vertical);
    EXPECT_EQ(r.rc, 0) << r.error;
    EXPECT_NEAR(r.res.advance_y, c.end_y, 1e-12);
  }
  raw_shape cut(std::vector<uint8_t>(40, 14));  // no end byte at all
  EXPECT_EQ(run(cut.slot, 1).rc, GW_ERR_SHAPE_PROGRAM);
}

TEST(ShapeInterpreter, StackHoldsFourPositions)
{
  // Five pushes at x = 0..4 keep the first four; five pops end at x = 0 (the fifth does nothing).
  font_fixture f("*1,99,A\n5,8,(1,0),5,8,(1,0),5,8,(1,0),5,8,(1,0),5,6,6,6,6,6,0\n");
  run_out r = run(f.slot, 1);
  EXPECT_EQ(r.rc, 0);
  EXPECT_NEAR(r.res.advance_x, 0, 1e-12);
  font_fixture g("*1,99,A\n5,8,(1,0),5,8,(1,0),5,8,(1,0),5,8,(1,0),5,6,0\n");
  EXPECT_NEAR(run(g.slot, 1).res.advance_x, 3, 1e-12);  // the fifth push was not kept
}

TEST(ShapeInterpreter, OctantAndFractionalArcs)
{
  font_fixture f(
      "*1,99,C\n10,(1,000),0\n*2,99,A\n10,(1,012),0\n*3,99,W\n10,(1,-012),0\n"
      "*4,99,F\n11,(0,128,0,3,012),0\n*5,99,U\n2,10,(1,012),0\n");
  run_out c = run(f.slot, 1);
  ASSERT_EQ(c.rec.arcs.size(), 1u);
  EXPECT_NEAR(c.rec.arcs[0].cx, -1, 1e-12);
  EXPECT_NEAR(c.rec.arcs[0].sweep, 2 * kPi, 1e-12);
  EXPECT_NEAR(c.res.advance_x, 0, 1e-12);
  EXPECT_NEAR(c.res.min_x, -2, 1e-12);
  EXPECT_NEAR(c.res.max_y, 1, 1e-12);

  run_out a = run(f.slot, 2);
  ASSERT_EQ(a.rec.arcs.size(), 1u);
  EXPECT_NEAR(a.rec.arcs[0].start, kPi / 4, 1e-12);
  EXPECT_NEAR(a.rec.arcs[0].sweep, kPi / 2, 1e-12);
  EXPECT_NEAR(a.res.max_y, a.rec.arcs[0].cy + 1, 1e-12);  // passes 90 degrees

  run_out w = run(f.slot, 3);
  ASSERT_EQ(w.rec.arcs.size(), 1u);
  EXPECT_NEAR(w.rec.arcs[0].start, kPi / 4, 1e-12);
  EXPECT_NEAR(w.rec.arcs[0].sweep, -kPi / 2, 1e-12);
  EXPECT_NEAR(w.res.max_x, w.rec.arcs[0].cx + 1, 1e-12);  // passes 0 degrees
  EXPECT_NEAR(w.res.advance_y, w.rec.arcs[0].cy - std::sqrt(0.5), 1e-12);

  run_out fr = run(f.slot, 4);
  ASSERT_EQ(fr.rec.arcs.size(), 1u);
  EXPECT_NEAR(fr.rec.arcs[0].radius, 3, 1e-12);
  EXPECT_NEAR(fr.rec.arcs[0].sweep, (1 + 0.5) * kPi / 4, 1e-12);  // n - 1 + end offset / 256 octants

  run_out up = run(f.slot, 5);  // an arc after pen up still draws
  EXPECT_EQ(up.rec.arcs.size(), 1u);
  EXPECT_EQ(up.res.drew, 1);
}

TEST(ShapeInterpreter, BulgeArcs)
{
  font_fixture f("*1,99,P\n12,(0,10,127),0\n*2,99,N\n12,(0,10,-127),0\n*3,99,S\n13,(5,0,0),(0,4,64),(0,0),0\n");
  run_out p = run(f.slot, 1);
  ASSERT_EQ(p.rec.arcs.size(), 1u);
  EXPECT_NEAR(p.rec.arcs[0].cx, 0, 1e-12);
  EXPECT_NEAR(p.rec.arcs[0].cy, 5, 1e-12);
  EXPECT_NEAR(p.rec.arcs[0].radius, 5, 1e-12);
  EXPECT_NEAR(p.rec.arcs[0].bulge, 1, 1e-12);
  EXPECT_NEAR(p.res.max_x, 5, 1e-12);  // the middle point lies at (5, 5)
  EXPECT_NEAR(p.res.advance_y, 10, 1e-12);
  run_out n = run(f.slot, 2);
  EXPECT_NEAR(n.res.min_x, -5, 1e-12);
  run_out s = run(f.slot, 3);  // a straight segment, then one arc; no bulge read after (0, 0)
  EXPECT_EQ(s.rec.lines.size(), 1u);
  ASSERT_EQ(s.rec.arcs.size(), 1u);
  EXPECT_NEAR(s.rec.arcs[0].sweep, 4 * std::atan(64 / 127.0), 1e-12);
  EXPECT_NEAR(s.res.advance_x, 5, 1e-12);
  EXPECT_NEAR(s.res.advance_y, 4, 1e-12);
}

TEST(ShapeInterpreter, SubshapesNestThreeLevels)
{
  font_fixture f(
      "*1,99,A\n7,2,0\n*2,99,B\n7,3,0\n*3,99,C\n7,4,0\n*4,99,D\n8,(1,0),7,5,8,(1,0),0\n*5,99,E\n010,0\n"
      "*6,99,F\n7,2,8,(7,0),0\n*7,99,G\n7,9,0\n*8,99,H\n7,3,0\n");
  run_out deep = run(f.slot, 1);  // 1 -> 2 -> 3 -> 4 -> 5: a fourth nested level
  EXPECT_EQ(deep.rc, GW_ERR_SHAPE_NESTING);
  EXPECT_NEAR(deep.res.advance_x, 1, 1e-12);  // what was drawn before stays; the callers stop
  run_out ok = run(f.slot, 8);                // 8 -> 3 -> 4 -> 5: three levels
  EXPECT_EQ(ok.rc, 0);
  EXPECT_NEAR(ok.res.advance_x, 3, 1e-12);
  EXPECT_EQ(run(f.slot, 6).rc, GW_ERR_SHAPE_NESTING);
  run_out missing = run(f.slot, 7);
  EXPECT_EQ(missing.rc, GW_ERR_SHAPE_MISSING);
  EXPECT_NE(missing.error.find("9"), std::string::npos);
  EXPECT_EQ(run(f.slot, 99).rc, GW_ERR_SHAPE_MISSING);
}

TEST(ShapeInterpreter, ScaleDividedByZeroIsRefused)
{
  font_fixture f("*1,99,A\n010,3,0,010,0\n");
  run_out r = run(f.slot, 1);
  EXPECT_EQ(r.rc, GW_ERR_SHAPE_PROGRAM);
  EXPECT_EQ(r.rec.lines.size(), 1u);
}

TEST(ShapeInterpreter, UnifontSubshapeCodeIsSixteenBits)
{
  font_fixture f("*UNIFONT,6,U\n10,0,2,0,0,0\n*00041,99,\n7,(00123),0\n*00123,99,\n0A0,0\n");
  run_out r = run(f.slot, 0x41);
  EXPECT_EQ(r.rc, 0) << r.error;
  EXPECT_NEAR(r.res.advance_x, 1.0, 1e-12);  // 10 units of a font 10 high
}

TEST(ShapeInterpreter, BigfontExtendedSubshapeKeepsTheCallersState)
{
  // Character height 16: the extended reference draws shape 08150 (16 wide) at width 8 and
  // origin x 8, then the caller goes on from where it was.
  font_fixture f(
      "*BIGFONT 3,1,081,09F\n*0,5,X\n16,0,2,16,0\n*08150,99,\n1,0F0,0\n"
      "*08151,99,\n7,(0,08150,8,0,8,16),8,(1,0),0\n");
  run_out r = run(f.slot, 0x8151);
  ASSERT_EQ(r.rc, 0) << r.error;
  ASSERT_EQ(r.rec.lines.size(), 2u);
  EXPECT_NEAR(r.rec.lines[0][0], 0.5, 1e-12);
  EXPECT_NEAR(r.rec.lines[0][2], 15.5 / 16, 1e-12);  // 15 units at half width
  EXPECT_NEAR(r.res.advance_x, 1.0 / 16, 1e-12);
}

struct companion_fixture {
  const font_slot* font;
  int calls;
};

const font_slot* give_companion(void* context)
{
  companion_fixture* c = static_cast<companion_fixture*>(context);
  ++c->calls;
  return c->font;
}

TEST(ShapeInterpreter, BigfontFallsBackOnItsAssociatedFont)
{
  font_fixture big("*BIGFONT 2,1,081,09F\n*0,4,B\n20,0,0,0\n*08140,99,\n7,041,7,041,0\n");
  font_fixture standard("*0,4,S\n10,0,0,0\n*65,99,A\n0A0,0\n");
  companion_fixture cf{&standard.slot, 0};
  gw_interpreter_options o{};
  o.companion = give_companion;
  o.companion_context = &cf;
  recorder rec;
  gw_shape_result res{};
  ASSERT_EQ(run_shape_codes(&big.slot, 0x8140, 0, 0, &o, &rec, &res, nullptr), 0);
  EXPECT_EQ(cf.calls, 1);                        // asked once per run
  EXPECT_NEAR(res.advance_x, 2.0, 1e-12);        // two letters one bigfont unit each
  cf.font = nullptr;
  std::string error;
  EXPECT_EQ(run_shape_codes(&big.slot, 0x8140, 0, 0, &o, &rec, &res, &error), GW_ERR_NO_ASSOCIATED_FONT);
  EXPECT_FALSE(error.empty());
}

}  // namespace
