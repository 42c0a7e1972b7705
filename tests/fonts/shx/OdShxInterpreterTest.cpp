#include "fonts/shx/OdShxInterpreter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fonts/shx/OdShxFont.h"
#include "runtime/OdError.h"
#include "tests/fonts/FontTestSupport.h"

namespace {
const double kPi = 3.14159265358979323846;

struct Built
{
  OdSmartPtr<OdFont> font;
  const OdShxGlyph* glyph = nullptr;
};

// A font with the info record and the given shapes; the glyph of code 65.
Built glyphOf(const std::vector<TestShape>& shapes, OdUInt16 flags = 0, OdUInt16 code = 65)
{
  std::vector<TestShape> all = {{0, "info", {10, 2, 2}}};
  all.insert(all.end(), shapes.begin(), shapes.end());
  Built b;
  b.font = loadFontBytes(buildShapesFile(all));
  OdCharDrawProps props;
  props.flags = flags;
  b.glyph = shx(b.font)->getGlyph(code, props, false);
  return b;
}

const Bytes b(std::initializer_list<int> v)
{
  Bytes out;
  for (int x : v) out.push_back(static_cast<unsigned char>(x & 0xFF));
  return out;
}

void expectPoint(const OdGePoint2d& p, double x, double y, const char* what)
{
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}
}  // namespace

TEST(OdShxInterpreter, PushAndPopReturnThePen)
{
  Built g = glyphOf({{65, "A", b({5, 8, 10, 0, 6})}});
  ASSERT_TRUE(g.glyph);
  expectPoint(g.glyph->advance, 0, 0, "advance");
  EXPECT_EQ(g.glyph->contours.numContours(), 1);
  expectPoint(g.glyph->boxMax, 10, 0, "box");
}

// A pop with nothing pushed moves no pen: the glyph is that of the program without it (the
// same line from the origin, box and advance).
TEST(OdShxInterpreter, PopOfAnEmptyStackChangesNothing)
{
  Built g = glyphOf({{65, "A", b({6, 8, 3, 4})}});
  Built plain = glyphOf({{65, "A", b({8, 3, 4})}});
  ASSERT_TRUE(g.glyph);
  ASSERT_TRUE(plain.glyph);
  expectPoint(g.glyph->advance, 3, 4, "advance");
  EXPECT_EQ(1, g.glyph->contours.numContours());
  EXPECT_EQ(plain.glyph->contours.numContours(), g.glyph->contours.numContours());
  expectPoint(g.glyph->boxMin, plain.glyph->boxMin.x, plain.glyph->boxMin.y, "box");
  expectPoint(g.glyph->boxMax, 3, 4, "box");
}

TEST(OdShxInterpreter, VectorsAndScale)
{
  struct Case
  {
    Bytes program;
    double x, y;
  };
  const Case cases[] = {
      {b({3, 2, 0x14}), 0, 0.5},        // length 1 up at half scale
      {b({4, 3, 0x20}), 6, 0},          // length 2 right at scale 3
      {b({0x12}), 1, 1},                // direction 2
      {b({0x1D}), 0.5, -1},             // direction 13
      {b({0x2F}), 2, -1},               // direction 15
      {b({0x0F}), 0, 0},                // byte 15: length 0
      {b({9, 1, 2, 3, 4, 0, 0}), 4, 6}, // polyline
      {b({3, 0, 0x10}), 1, 0},          // a divisor of 0 is ignored
  };
  for (const Case& c : cases) {
    Built g = glyphOf({{65, "A", c.program}});
    ASSERT_TRUE(g.glyph);
    expectPoint(g.glyph->advance, c.x, c.y, "advance");
  }
}

TEST(OdShxInterpreter, PenUpMovesRecordNoContourAndNoBox)
{
  Built g = glyphOf({{65, "A", b({2, 8, 5, 5})}});
  EXPECT_EQ(g.glyph->contours.numContours(), 0);
  expectPoint(g.glyph->advance, 5, 5, "advance");
  expectPoint(g.glyph->boxMin, 0, 0, "min");
  expectPoint(g.glyph->boxMax, 0, 0, "max");

  Built p = glyphOf({{65, "A", b({2, 8, 5, 5})}}, OdCharDrawProps::kIncludePenUps);
  expectPoint(p.glyph->boxMax, 5, 5, "pen-up box");
}

TEST(OdShxInterpreter, VerticalPrefix)
{
  struct Case
  {
    Bytes program;
    OdUInt16 flags;
    double y;
  };
  const Case cases[] = {
      {b({14, 8, 0, -10}), 0, 0},
      {b({14, 8, 0, -10}), OdCharDrawProps::kVertical, -10},
      {b({14, 14, 8, 1, 1, 0x10}), 0, 0},
      {b({14, 9, 1, 1, 0, 0, 0x10}), 0, 0},
      {b({14, 13, 1, 1, 10, 0, 0, 0x10}), 0, 0},
  };
  for (const Case& c : cases) {
    Built g = glyphOf({{65, "A", c.program}}, c.flags);
    EXPECT_NEAR(g.glyph->advance.y, c.y, 1e-12);
  }
  // Inside a subshape of a shape font the prefixed command is skipped even in vertical text.
  Built sub = glyphOf({{65, "A", b({7, 66})}, {66, "B", b({14, 8, 0, -10})}}, OdCharDrawProps::kVertical);
  EXPECT_NEAR(sub.glyph->advance.y, 0, 1e-12);
}

TEST(OdShxInterpreter, SubshapesCarryPenAndScale)
{
  Built g = glyphOf({{65, "A", b({4, 2, 7, 66, 0x10})}, {66, "B", b({0x10, 2})}});
  ASSERT_TRUE(g.glyph);
  expectPoint(g.glyph->advance, 4, 0, "advance");
  EXPECT_EQ(g.glyph->contours.numContours(), 1);  // the last vector runs with the pen up
}

TEST(OdShxInterpreter, NestingLimit)
{
  // Three nested levels run; a fourth fails with 26 and ends every calling shape.
  Built ok = glyphOf({{65, "A", b({7, 66, 0x10})}, {66, "B", b({7, 67, 0x10})}, {67, "C", b({7, 68, 0x10})},
                      {68, "D", b({0x10})}});
  expectPoint(ok.glyph->advance, 4, 0, "three levels");
  EXPECT_TRUE(ok.glyph->valid);

  Built deep = glyphOf({{65, "A", b({7, 66, 0x10})}, {66, "B", b({7, 67, 0x10})}, {67, "C", b({7, 68, 0x10})},
                        {68, "D", b({7, 69, 0x10})}, {69, "E", b({0x10})}});
  EXPECT_FALSE(deep.glyph->valid);
  EXPECT_EQ(deep.glyph->contours.numContours(), 0);
}

TEST(OdShxInterpreter, ShapeThatCallsItselfEnds)
{
  Built g = glyphOf({{65, "A", b({0x10, 7, 65, 7, 65, 7, 65})}});
  ASSERT_TRUE(g.glyph);
  EXPECT_FALSE(g.glyph->valid);
  EXPECT_EQ(g.glyph->contours.numContours(), 4);  // one vector per level before the failure
}

TEST(OdShxInterpreter, FanOutSpendsTheBudget)
{
  // Three levels that each call the next level 250 times: 250^3 leaf runs unless bounded.
  std::vector<TestShape> shapes;
  for (int level = 0; level < 3; ++level) {
    Bytes p;
    for (int i = 0; i < 250; ++i) {
      p.push_back(7);
      p.push_back(static_cast<unsigned char>(66 + level));
    }
    shapes.push_back({unsigned(65 + level), "L", p});
  }
  shapes.push_back({68, "leaf", b({0x10})});
  Built g = glyphOf(shapes);
  ASSERT_TRUE(g.glyph);
  EXPECT_FALSE(g.glyph->valid);
}

TEST(OdShxInterpreter, UnifontSubshapeTakesTwoBytes)
{
  OdSmartPtr<OdFont> font =
      loadFontBytes(buildUnifontFile("u", 10, 2, 0, {{65, "A", b({7, 0x01, 0x23})}, {0x123, "X", b({0x30})}}));
  const OdShxGlyph* g = shx(font)->getGlyph(65, OdCharDrawProps(), false);
  ASSERT_TRUE(g);
  expectPoint(g->advance, 3, 0, "advance");
}

TEST(OdShxInterpreter, ReadPastTheEndThrowsInvalidIndex)
{
  Bytes file = buildShapesFile({{0, "info", {10, 2, 0}}, {65, "A", b({8, 1})}});
  file.pop_back();  // the end byte: the displacement's dy lies past the end
  OdSmartPtr<OdFont> font = loadFontBytes(file);
  ASSERT_FALSE(font.isNull());
  try {
    shx(font)->getGlyph(65, OdCharDrawProps(), false);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
}

TEST(OdShxArcs, OctantArcs)
{
  // Full circle, radius 1, centred one unit left of the pen.
  Built circle = glyphOf({{65, "A", b({10, 1, 0x00})}});
  ASSERT_EQ(circle.glyph->circles.length(), 1u);
  expectPoint(circle.glyph->circles[0].center, -1, 0, "center");
  EXPECT_EQ(circle.glyph->circles[0].radius, 1.0);
  expectPoint(circle.glyph->advance, 0, 0, "advance");
  expectPoint(circle.glyph->boxMin, -2, -1, "min");
  expectPoint(circle.glyph->boxMax, 0, 1, "max");

  // 45 to 135 degrees counterclockwise.
  Built ccw = glyphOf({{65, "A", b({10, 1, 0x12})}});
  ASSERT_EQ(ccw.glyph->arcs.length(), 1u);
  const double r2 = std::sqrt(0.5);
  OdGePoint2d c(-r2, -r2);
  const OdShxArc& a = ccw.glyph->arcs[0];
  expectPoint(a.start, c.x + r2, c.y + r2, "start");
  expectPoint(a.middle, c.x, c.y + 1, "middle");
  expectPoint(a.end, c.x - r2, c.y + r2, "end");
  expectPoint(ccw.glyph->boxMax, 0, c.y + 1, "box top");

  // Clockwise from 45 to -45: recorded counterclockwise from -45 to 45.
  Built cw = glyphOf({{65, "A", b({10, 1, 0x92})}});
  ASSERT_EQ(cw.glyph->arcs.length(), 1u);
  const OdShxArc& w = cw.glyph->arcs[0];
  OdGePoint2d cc(-r2, -r2);
  expectPoint(w.start, cc.x + r2, cc.y - r2, "cw start");
  expectPoint(w.middle, cc.x + 1, cc.y, "cw middle");
  expectPoint(w.end, cc.x + r2, cc.y + r2, "cw end");
  expectPoint(cw.glyph->advance, cc.x + r2, cc.y - r2, "cw advance");
}

TEST(OdShxArcs, FractionalArcSweep)
{
  // Start octant 0, two octants, start offset 128: from 22.5 degrees to 90 degrees.
  Built g = glyphOf({{65, "A", b({11, 128, 0, 0, 10, 0x02})}});
  ASSERT_EQ(g.glyph->arcs.length(), 1u);
  double a1 = 0.5 * kPi / 4, a2 = kPi / 2;
  OdGePoint2d c(-10 * std::cos(a1), -10 * std::sin(a1));
  expectPoint(g.glyph->arcs[0].end, c.x + 10 * std::cos(a2), c.y + 10 * std::sin(a2), "end");
  // With an end offset one octant less: 0 + 1 octant + 64/256.
  Built h = glyphOf({{65, "A", b({11, 0, 64, 0, 10, 0x02})}});
  double e = (1 + 64 / 256.0) * kPi / 4;
  expectPoint(h.glyph->arcs[0].end, -10 + 10 * std::cos(e), 10 * std::sin(e), "end offset");
}

TEST(OdShxArcs, BulgeArcs)
{
  Built half = glyphOf({{65, "A", b({12, 0, 10, 127})}});
  ASSERT_EQ(half.glyph->arcs.length(), 1u);
  expectPoint(half.glyph->arcs[0].middle, 5, 5, "positive bulge");
  expectPoint(half.glyph->advance, 0, 10, "advance");
  EXPECT_NEAR(half.glyph->boxMax.x, 5, 1e-9);

  Built neg = glyphOf({{65, "A", b({12, 0, 10, -127})}});
  expectPoint(neg.glyph->arcs[0].middle, -5, 5, "negative bulge");

  Built flat = glyphOf({{65, "A", b({12, 0, 10, 0})}});
  EXPECT_EQ(flat.glyph->arcs.length(), 0u);
  EXPECT_EQ(flat.glyph->contours.numContours(), 1);

  // Code 13 stops at (0, 0) without a bulge byte: the next byte is a command again.
  Built many = glyphOf({{65, "A", b({13, 10, 0, 0, 0, 10, 127, 0, 0, 0x10})}});
  EXPECT_EQ(many.glyph->arcs.length(), 1u);
  expectPoint(many.glyph->advance, 11, 10, "advance");

  // Arcs after pen up are still drawn and extend the box.
  Built up = glyphOf({{65, "A", b({2, 12, 0, 10, 127})}});
  EXPECT_EQ(up.glyph->arcs.length(), 1u);
  EXPECT_NEAR(up.glyph->boxMax.x, 5, 1e-9);
}

TEST(OdShxInterpreter, BigFontSubshapesFallBackOnTheCompanionFont)
{
  // The big font (character height 20) calls code 65, which only its companion (above 10)
  // has: the companion draws it at the ratio of the two heights, into the same glyph.
  OdSmartPtr<OdFont> big = loadFontBytes(buildBigFontFile(
      {{0x81, 0x9F}}, {20, 0, 2, 24, 0},
      {{0x8140, "plain", b({7, 65, 0x10})},
       {0x8141, "extended", b({7, 0, 0x00, 65, 2, 3, 10, 40, 0x10})},
       {0x8142, "missing", b({7, 66, 0x10})}}));
  OdSmartPtr<OdFont> companion = loadFontBytes(buildShapesFile({{0, "info", {10, 2, 0}}, {65, "A", b({0x20})}}));
  OdShxFont* bf = shx(big);
  OdCharDrawProps props;
  // Without a companion the subshape fails and ends the shape.
  EXPECT_FALSE(bf->getGlyph(0x8140, props, false)->valid);

  bf->setCompanionFont(shx(companion));
  const OdShxGlyph* plain = bf->getGlyph(0x8140, props, false);
  ASSERT_TRUE(plain->valid);
  ASSERT_EQ(plain->contours.numContours(), 2);
  expectPoint(plain->advance, 4 + 1, 0, "companion vector at scale 2, then one unit");

  // Extended form: origin (2, 3) unscaled, scale width 10 and height 40 over the character
  // height 20; afterwards scale and position are restored.
  const OdShxGlyph* ext = bf->getGlyph(0x8141, props, false);
  ASSERT_TRUE(ext->valid);
  ASSERT_EQ(ext->contours.numContours(), 2);
  const OdGePoint3d* p = ext->contours.points().getPtr();
  EXPECT_NEAR(p[0].x, 2, 1e-12);
  EXPECT_NEAR(p[0].y, 3, 1e-12);
  EXPECT_NEAR(p[1].x, 2 + 2 * 2 * 0.5, 1e-12);  // two units at (0.5 times the height ratio 2)
  expectPoint(ext->advance, 1, 0, "restored position, then one unit");

  // A code that neither font has still fails.
  EXPECT_FALSE(bf->getGlyph(0x8142, props, false)->valid);
  bf->setCompanionFont(nullptr);
}
