// Tests of the hatch stroker: edge records and orderings, stroke positions, span rules, the
// fill shell and the pattern dashes, checked against lines cut by brute force.
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdHatchPatternLine.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include "tests/geometry/GeTestRegions.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeHatchStrokesTestFile {

namespace
{
// Exercises the hatch stroker from its smallest parts up to whole patterns. The helpers turn point
// loops into the parallel arrays the stroker reads, and collect the dashes it hands out. The first
// tests probe edge records, orderings, stroke positions and span rules in isolation; later ones
// run the sweep for strokes, fill triangles and pattern dashes. Results are compared with known
// areas, with an even-odd inside test and with lines cut directly against each segment. The last
// groups cover bad input, the number of position calls and nested islands under each style.
typedef GeTestLoops Loops;

// loops runs parallel to segs, giving each segment its loop index, while types has one entry per
// loop. Two rectangles thus give 8 segments, 8 loop indices and 2 types. Removing a segment means
// removing the same entry from loops.
struct Boundary
{
  OdArray<OdGeLineSeg2d> segs;
  OdInt32Array loops, types;
};

// Needs a type for each loop, since types is read by loop index without a check.
Boundary boundary(const Loops& loops, const std::vector<OdInt32>& types)
{
  Boundary b;
  for (size_t l = 0; l < loops.size(); ++l) {
    const auto& p = loops[l];
    for (size_t i = 0; i < p.size(); ++i) {
      // The modulo closes the loop: with four points the last segment runs from point 3 back to
      // point 0.
      b.segs.append(OdGeLineSeg2d(p[i], p[(i + 1) % p.size()]));
      b.loops.append(OdInt32(l));
    }
    b.types.append(types[l]);
  }
  return b;
}

// Runs from the lower left corner through the lower right, so segment 0 is the bottom, 1 the
// right, 2 the top and 3 the left. Tests below depend on these numbers when they expect edge pairs
// or damage one side.
std::vector<OdGePoint2d> rect(double x0, double y0, double x1, double y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<OdGePoint2d> circle(double r, int n, double phase = 0.3)
{
  std::vector<OdGePoint2d> c;
  for (int i = 0; i < n; ++i) c.emplace_back(r * std::cos(2 * M_PI * i / n + phase), r * std::sin(2 * M_PI * i / n + phase));
  return c;
}

const OdGeTolerance kTol = {1e-10, 1e-10};

// active lists edge numbers in the order they are crossed; loopOfEdge is indexed by edge number
// and types by loop number. The spans returned name their lower and upper edge by number.
std::vector<OdGeSwLnSpan> spans(const std::vector<int>& active, const std::vector<int>& loopOfEdge,
                                const std::vector<int>& types, int style, bool fill = false)
{
  OdInt32Array a, l, t;
  for (int x : active) a.append(x);
  for (int x : loopOfEdge) l.append(x);
  for (int x : types) t.append(x);
  OdArray<OdGeSwLnSpan> out;
  odGeCollectSpans(a, out, l, t, fill, style);
  return std::vector<OdGeSwLnSpan>(out.begin(), out.end());
}

std::vector<std::pair<int, int>> pairsOf(const std::vector<OdGeSwLnSpan>& s)
{
  std::vector<std::pair<int, int>> r;
  for (const auto& x : s) r.emplace_back(x.lower, x.upper);
  return r;
}
typedef std::vector<std::pair<int, int>> P;

struct Collector : OdGeHatchDashTaker
{
  std::vector<std::pair<OdGePoint2d, OdGePoint2d>> dashes;
  // The largest size_t is never reached by the count, so by default the collector takes
  // everything.
  size_t stopAfter = size_t(-1);
  bool takeDash(const OdGePoint2d& s, const OdGePoint2d& e) override
  {
    dashes.emplace_back(s, e);
    // The dash is stored before the answer is given: with stopAfter = 1 the first dash is kept and
    // false asks the generator to stop.
    return dashes.size() < stopAfter;
  }
};

// The angle is in radians and offset is the step from one line to the next in drawing coordinates,
// not along the line's own axes. In dashes a positive length draws, a negative one is a gap and
// zero is a dot; an empty list means a solid line.
OdHatchPatternLine family(double angle, OdGePoint2d base, OdGeVector2d offset, std::vector<double> dashes)
{
  OdHatchPatternLine l;
  l.m_angle = angle;
  l.m_basePoint = base;
  l.m_offset = offset;
  for (double d : dashes) l.m_dashes.append(d);
  return l;
}

// Hands back the generator's result code, 0 on success, while the dashes end up in the collector.
OdInt32 dashesOf(const std::vector<OdHatchPatternLine>& lines, const Boundary& b, Collector& c,
                 OdUInt32 maxLines = 1000000, OdInt32 style = kOdGeHatchNormal)
{
  OdArray<OdHatchPatternLine> pl;
  for (const auto& l : lines) pl.append(l);
  return odGeGetHatchDashes(pl, b.segs, b.loops, b.types, kTol, style, maxLines, c);
}
}  // namespace

TEST(OdGeSwLnEdge, RecordsAndPredicates)
{
  // A vertical edge has no finite slope and is marked by DBL_MAX instead of a division by zero.
  EXPECT_EQ(DBL_MAX, OdGeSwLnEdge(1, 0, 1, 5).slope);
  EXPECT_EQ(0.5, OdGeSwLnEdge(0, 0, 2, 1).slope);
  const OdGeSwLnEdge e(0, 0, 2, 2);
  // Outside the edge's x range the value is held at the nearer end: x = -1 gives 0 and x = 5 gives
  // 2.
  EXPECT_EQ(0.0, e.valueAt(-1));
  EXPECT_EQ(2.0, e.valueAt(5));
  EXPECT_EQ(1.0, e.valueAt(1));
  OdGePoint2d p;
  EXPECT_TRUE(e.intersectWith(OdGeSwLnEdge(0, 2, 2, 0), p, 1e-10));
  EXPECT_NEAR(1.0, p.x, 1e-15);
  EXPECT_NEAR(1.0, p.y, 1e-15);
  EXPECT_FALSE(e.intersectWith(OdGeSwLnEdge(2, 2, 4, 0), p, 1e-10));  // shared end only
  EXPECT_FALSE(e.intersectWith(OdGeSwLnEdge(0, 1, 2, 3), p, 1e-10));  // parallel
  EXPECT_TRUE(e.isCollinearWith(OdGeSwLnEdge(3, 3, 4, 4), 1e-10));
  EXPECT_TRUE(odGeIsBetween(1, 1, 1));
  EXPECT_FALSE(odGeIsBetween(1, 1, 2));

  const OdGeSwLnPointLess less(1e-10);
  EXPECT_TRUE(less(OdGePoint2d(0, 0), OdGePoint2d(0, 1)));
  // x decides first, so the much lower y of the second point does not matter.
  EXPECT_TRUE(less(OdGePoint2d(0, 0), OdGePoint2d(1, -5)));
  // Both coordinates differ by less than the tolerance, so neither point comes before the other
  // and they count as equal.
  EXPECT_FALSE(less(OdGePoint2d(0, 0), OdGePoint2d(5e-11, 5e-11)));
  EXPECT_FALSE(less(OdGePoint2d(5e-11, 5e-11), OdGePoint2d(0, 0)));

  OdArray<OdGeSwLnEdge> edges;
  edges.append(OdGeSwLnEdge(0, 0, 1, 2));  // A, slope 2
  edges.append(OdGeSwLnEdge(0, 0, 1, 1));  // B, slope 1
  double pt[2] = {0, 0};
  int phase = 0;
  // The ordering holds pointers to the point and the phase, so the later changes to pt and phase
  // act on it without rebuilding it.
  const OdGeSwLnEdgeLess el{pt, &phase, 1e-10, 1e-10, &edges};
  // Both edges pass through the point (0, 0), so their slopes decide. In phase 0 the steeper one
  // comes first, as it lies lower just left of the point; in phase 1 the shallower one does, as it
  // lies lower just right of it.
  EXPECT_TRUE(el(0, 1));
  EXPECT_FALSE(el(1, 0));
  phase = 1;
  EXPECT_TRUE(el(1, 0));
  pt[1] = 5;  // both values well below the point
  phase = 0;
  EXPECT_TRUE(el(1, 0));
}

TEST(OdGeHatchStrokePositions, EqualAndListedSteps)
{
  OdGeEqualStepHatchStrokes q(0.25, 1);
  // Positions are 0.25 + k for whole k, and a position equal to the start is taken: 2.0 and 2.25
  // both give 2.25, and -0.5 gives 0.25.
  EXPECT_EQ(2.25, q.firstStroke(2.0));
  EXPECT_EQ(2.25, q.firstStroke(2.25));
  EXPECT_EQ(0.25, q.firstStroke(-0.5));
  EXPECT_EQ(3.25, q.nextStroke(2.25));
  OdGeEqualStepHatchStrokes far(1000, 10);
  // Positions reach below the base too: from 1000 in steps of 10 they include 0 and -10.
  EXPECT_EQ(0.0, far.firstStroke(-7));
  EXPECT_EQ(-10.0, far.firstStroke(-10));
  OdGeDoubleArray list;
  list.append(1);
  list.append(2);
  list.append(4);
  OdGeNonEqualStepHatchStrokes n(0, list);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(2.0, n.firstStroke(1.5));
  EXPECT_EQ(4.0, n.nextStroke(2));
  // Infinity marks the end of the list, a value no finite sweep limit can reach.
  EXPECT_EQ(inf, n.nextStroke(4));
  EXPECT_EQ(inf, n.firstStroke(5));
  // Asking for a first stroke works again after the list has run out, so one object can serve
  // several strips.
  EXPECT_EQ(4.0, n.firstStroke(4));
  EXPECT_EQ(inf, n.nextStroke(4));
  OdGeNonEqualStepHatchStrokes empty(0, OdGeDoubleArray());
  EXPECT_EQ(inf, empty.firstStroke(-1e300));
}

// Each row gives the expected edge pairs for a style and a set of loop types. With the two
// overlapping text boxes, plain pairing of six edges would also give 2 to 3; that piece lies
// inside both boxes and must stay empty.
TEST(OdGeHatchSpans, StyleRulesTable)
{
  // Nested loops, outer of type t0 (edges 0 and 3), inner of type t1 (edges 1 and 2).
  const std::vector<int> act = {0, 1, 2, 3}, loops = {0, 1, 1, 0};
  EXPECT_EQ((P{{0, 1}}), pairsOf(spans({0, 1}, {0, 0}, {1}, kOdGeHatchIgnore)));
  EXPECT_EQ((P{{0, 1}, {2, 3}}), pairsOf(spans(act, loops, {1, 0}, kOdGeHatchNormal)));
  EXPECT_EQ((P{{0, 3}}), pairsOf(spans(act, loops, {1, 0}, kOdGeHatchOuter)));
  EXPECT_EQ((P{{0, 3}}), pairsOf(spans(act, loops, {1, 0}, kOdGeHatchIgnore)));
  // With type 16 on the outer loop the outer style still spans it, while the ignore style yields
  // nothing.
  EXPECT_EQ((P{{0, 3}}), pairsOf(spans(act, loops, {16, 0}, kOdGeHatchOuter)));
  EXPECT_EQ(P{}, pairsOf(spans(act, loops, {16, 0}, kOdGeHatchIgnore)));
  EXPECT_EQ((P{{0, 1}, {2, 3}}), pairsOf(spans(act, loops, {1, 8}, kOdGeHatchNormal)));  // text box
  EXPECT_EQ((P{{0, 3}}), pairsOf(spans(act, loops, {1, 8}, kOdGeHatchOuter)));
  // A style number outside the three known ones gives no spans.
  EXPECT_EQ(P{}, pairsOf(spans(act, loops, {1, 0}, 3)));
  // Two overlapping text boxes: a < b1 < b2 < c1 < c2 < d.
  EXPECT_EQ((P{{0, 1}, {4, 5}}), pairsOf(spans({0, 1, 2, 3, 4, 5}, {0, 1, 2, 1, 2, 0}, {1, 8, 8}, kOdGeHatchNormal)));
  // Three edges: the middle one is passed over when stroking, not when filling.
  EXPECT_EQ((P{{0, 2}}), pairsOf(spans({0, 1, 2}, {0, 0, 0}, {1}, kOdGeHatchNormal)));
  // Filling pairs neighbours as they come, so edges 0 and 1 form a span and edge 2 is left without
  // a partner.
  EXPECT_EQ((P{{0, 1}}), pairsOf(spans({0, 1, 2}, {0, 0, 0}, {1}, kOdGeHatchNormal, true)));
  // Not closed and duplicate loops in fill mode.
  for (int style : {0, 1, 2}) EXPECT_EQ(P{}, pairsOf(spans({0, 1}, {0, 0}, {0x21}, style, true))) << style;
  EXPECT_EQ(P{}, pairsOf(spans({0, 1}, {0, 0}, {0x101}, kOdGeHatchNormal, true)));
  EXPECT_EQ((P{{0, 1}}), pairsOf(spans({0, 1}, {0, 0}, {0x101}, kOdGeHatchOuter, true)));
  // The same loop type that is refused for filling is still stroked.
  EXPECT_EQ((P{{0, 1}}), pairsOf(spans({0, 1}, {0, 0}, {0x21}, kOdGeHatchNormal, false)));
}

TEST(OdGeHatchStroker, RectangleAlongBothAxesWithPairs)
{
  const Boundary b = boundary({rect(0, 0, 10, 5)}, {1});
  OdGeEqualStepHatchStrokes step(0, 2.5);
  OdArray<OdGeLineSeg2d> out;
  OdGeIntPairArray pairs;
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &step, kOdGeHatchNormal, false, out, kTol, &pairs);
  // Strokes stand at x = 0, 2.5, 5, 7.5 and 10, so both vertical borders get one.
  ASSERT_EQ(5u, out.length());
  for (OdUInt32 i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(2.5 * i, out[i].startPoint().x);
    EXPECT_DOUBLE_EQ(0.0, out[i].startPoint().y);
    EXPECT_DOUBLE_EQ(5.0, out[i].endPoint().y);
    // Edge 0 is the bottom and edge 2 the top; the pairs run parallel to the strokes.
    EXPECT_EQ(std::make_pair(0, 2), pairs[i]);
  }
  odGeGetHatchStrokesY(b.segs, b.loops, b.types, &step, kOdGeHatchNormal, false, out, kTol);
  ASSERT_EQ(3u, out.length());
  for (OdUInt32 i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(2.5 * i, out[i].startPoint().y);
    EXPECT_DOUBLE_EQ(0.0, out[i].startPoint().x);
    EXPECT_DOUBLE_EQ(10.0, out[i].endPoint().x);
  }
  // An unknown style must also empty the output, which still holds the three strokes of the call
  // before.
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &step, 5, false, out, kTol);
  EXPECT_EQ(0u, out.length());
  const Boundary none = boundary({}, {});
  odGeGetHatchStrokesX(none.segs, none.loops, none.types, &step, 0, false, out, kTol);
  EXPECT_EQ(0u, out.length());
}

// Segments with coordinates that are not numbers never reach the sweep.
TEST(OdGeHatchStroker, NonFiniteSegmentsAreLeftOut)
{
  Boundary b = boundary({rect(0, 0, 10, 5)}, {1});
  // Bottom and top are spoiled, one by a start that is not a number and one by an infinite end.
  // Only the two vertical sides remain, and they bound no span along x.
  b.segs[0].set(OdGePoint2d(0, std::nan("")), OdGePoint2d(10, 0));
  b.segs[2].set(OdGePoint2d(10, 5), OdGePoint2d(0, std::numeric_limits<double>::infinity()));
  OdGeEqualStepHatchStrokes step(0, 2.5);
  OdArray<OdGeLineSeg2d> out;
  OdGeHatchFillShell shell;
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &step, kOdGeHatchNormal, false, out, kTol);
  EXPECT_EQ(0u, out.length());
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &step, kOdGeHatchNormal, true, out, kTol, nullptr, &shell);
  EXPECT_EQ(0u, shell.faces.length());
}

TEST(OdGeHatchStroker, ListedPositionsReachEverySpanOfAStrip)
{
  const Boundary b = boundary({rect(0, 0, 10, 10), rect(2, 2, 8, 8)}, {1, 0});
  OdGeDoubleArray pos;
  for (double x : {1.0, 3.0, 5.0, 9.0}) pos.append(x);
  OdGeNonEqualStepHatchStrokes listed(0, pos);
  OdArray<OdGeLineSeg2d> out;
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &listed, kOdGeHatchNormal, false, out, kTol);
  // x = 1 and 9 cross once, x = 3 and 5 twice (below and above the hole).
  ASSERT_EQ(6u, out.length());
  double total = 0;
  for (const auto& s : out) total += s.endPoint().y - s.startPoint().y;
  // Strokes at 1 and 9 are 10 long; those at 3 and 5 miss the hole from 2 to 8 and keep 2 + 2
  // each, 28 in all.
  EXPECT_NEAR(10 + 10 + 4 + 4, total, 1e-9);
}

TEST(OdGeHatchFillShell, RectangleAndTriangle)
{
  const Boundary b = boundary({rect(0, 0, 10, 5)}, {1});
  OdGeEqualStepHatchStrokes step(0, 1);
  OdArray<OdGeLineSeg2d> out;
  OdGeHatchFillShell shell;
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &step, kOdGeHatchNormal, true, out, kTol, nullptr, &shell);
  ASSERT_EQ(4u, shell.vertices.length());
  EXPECT_EQ(OdGePoint3d(0, 5, 0), shell.vertices[1]);
  EXPECT_EQ(OdGePoint3d(10, 0, 0), shell.vertices[2]);
  const std::vector<int> faces(shell.faces.begin(), shell.faces.end());
  // Each triangle is stored as the count 3 followed by three vertex numbers. The two share the
  // diagonal between vertices 1 and 2.
  EXPECT_EQ((std::vector<int>{3, 0, 1, 2, 3, 2, 1, 3}), faces);
  const std::vector<bool> vis(shell.edgeVisibility.begin(), shell.edgeVisibility.end());
  EXPECT_EQ((std::vector<bool>{true, false, true, false, true, true}), vis);  // only the diagonal hidden

  const Boundary t = boundary({{{0, 0}, {10, 0}, {0, 10}}}, {1});
  OdGeHatchFillShell ts;
  odGeGetHatchStrokesX(t.segs, t.loops, t.types, &step, kOdGeHatchNormal, true, out, kTol, nullptr, &ts);
  // Where the strip narrows to a point at x = 10, one triangle is enough and no second one without
  // area is added.
  EXPECT_EQ((std::vector<int>{3, 0, 1, 2}), std::vector<int>(ts.faces.begin(), ts.faces.end()));
  EXPECT_EQ((std::vector<bool>{true, true, true}), std::vector<bool>(ts.edgeVisibility.begin(), ts.edgeVisibility.end()));
}

namespace
{
// Walks the faces in steps of four, the count and three indices, and adds areas without sign.
// Winding does not matter, and overlapping triangles make the sum too large instead of cancelling
// out.
double shellArea(const OdGeHatchFillShell& s, bool& turned)
{
  double a = 0;
  turned = false;
  for (OdUInt32 f = 0; f + 3 < s.faces.length(); f += 4) {
    const OdGePoint3d &p = s.vertices[s.faces[f + 1]], &q = s.vertices[s.faces[f + 2]], &r = s.vertices[s.faces[f + 3]];
    const double t = 0.5 * std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    a += t;
  }
  return a;
}



// An n by n square with one hole of side 0.5 in each unit cell; n = 10 gives 100 holes of area
// 0.25, leaving 75.
Loops manyHoles(int n)
{
  Loops l = {rect(0, 0, n, n)};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) l.push_back(rect(i + 0.25, j + 0.25, i + 0.75, j + 0.75));
  return l;
}
}  // namespace

struct FillCase
{
  const char* name;
  Loops loops;
  double area;  // the even-odd area
};

class OdGeHatchFillRegions : public ::testing::TestWithParam<FillCase>
{
};

// The shell covers the even-odd region: areas add up and every triangle lies inside.
TEST_P(OdGeHatchFillRegions, ShellCoversTheRegion)
{
  const FillCase& c = GetParam();
  std::vector<OdInt32> types(c.loops.size(), 0);
  types[0] = 1;
  const Boundary b = boundary(c.loops, types);
  OdGeEqualStepHatchStrokes step(0, 1);
  OdArray<OdGeLineSeg2d> out;
  OdGeHatchFillShell shell;
  odGeGetHatchStrokesX(b.segs, b.loops, b.types, &step, kOdGeHatchNormal, true, out, kTol, nullptr, &shell);
  bool turned;
  EXPECT_NEAR(c.area, shellArea(shell, turned), 1e-9 * (1 + c.area));
  for (OdUInt32 f = 0; f + 3 < shell.faces.length(); f += 4) {
    const OdGePoint3d &p = shell.vertices[shell.faces[f + 1]], &q = shell.vertices[shell.faces[f + 2]],
                      &r = shell.vertices[shell.faces[f + 3]];
    // Triangles almost without area are passed over, as their centroid lies practically on a
    // border where the inside test is decided by rounding.
    if (0.5 * std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) < 1e-12) continue;
    // The centroid lies inside its triangle, so with the area sum it shows triangles that cover a
    // hole.
    const OdGePoint2d m((p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3);
    EXPECT_TRUE(geTestInsideEvenOdd(c.loops, m)) << m.x << "," << m.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OdGeHatchFillRegions,
    ::testing::Values(FillCase{"SquareHole", {rect(0, 0, 10, 10), rect(3, 3, 6, 6)}, 91},
                      FillCase{"HoleTouchingAtACorner", {rect(0, 0, 10, 10), rect(0, 0, 3, 3)}, 91},
                      FillCase{"HolesTouching", {rect(0, 0, 10, 10), rect(2, 2, 5, 5), rect(5, 2, 8, 5)}, 82},
                      FillCase{"CollinearAndCoincident", {{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}}, 4},
                      FillCase{"BowTie", {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}}, 8},
                      FillCase{"ZeroArea", {{{0, 0}, {1, 1}, {2, 2}}}, 0},
                      FillCase{"HundredHoles", manyHoles(10), 100 - 25},
                      FillCase{"Annulus", {circle(1, 64), circle(0.5, 32)}, std::fabs(geTestSignedArea(circle(1, 64))) - std::fabs(geTestSignedArea(circle(0.5, 32)))}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

// ---- Dashes ----

TEST(OdGeHatchDashes, SquareCases)
{
  const Boundary b = boundary({rect(0, 0, 10, 10)}, {1});
  Collector solid;
  ASSERT_EQ(0, dashesOf({family(0, {0, 0}, {0, 1}, {})}, b, solid));
  // Lines at y = 1 to 9 count; those along the bottom and top sides give no dash.
  ASSERT_EQ(9u, solid.dashes.size());
  std::vector<double> ys;
  for (const auto& d : solid.dashes) {
    ys.push_back(d.first.y);
    EXPECT_NEAR(d.first.y, d.second.y, 1e-9);
    EXPECT_NEAR(10.0, std::fabs(d.second.x - d.first.x), 1e-9);
  }
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(double(i + 1), ys[i], 1e-9);
  Collector few;
  // Nine lines exceed the limit of 5, and the refusal comes before the first dash is handed over.
  EXPECT_EQ(291, dashesOf({family(0, {0, 0}, {0, 1}, {})}, b, few, 5));
  EXPECT_TRUE(few.dashes.empty());

  Collector half;
  ASSERT_EQ(0, dashesOf({family(0, {0, 0}, {0, 1}, {0.5, -0.5})}, b, half));
  // Nine lines of ten dashes, each starting at a whole x because the pattern starts at the base
  // point.
  ASSERT_EQ(90u, half.dashes.size());
  for (const auto& d : half.dashes) {
    const double lo = std::min(d.first.x, d.second.x);
    EXPECT_NEAR(0.5, std::fabs(d.second.x - d.first.x), 1e-9);
    EXPECT_NEAR(std::round(lo), lo, 1e-9);
  }
  Collector dots;
  ASSERT_EQ(0, dashesOf({family(0, {0, 0}, {0, 1}, {0, -1})}, b, dots));
  ASSERT_EQ(90u, dots.dashes.size());
  for (const auto& d : dots.dashes) {
    EXPECT_TRUE(d.first.isEqualTo(d.second));
    EXPECT_NEAR(std::round(d.first.x), d.first.x, 1e-9);
  }
  Collector shifted;
  ASSERT_EQ(0, dashesOf({family(0, {0.5, 0}, {0, 1}, {0, -1})}, b, shifted));
  ASSERT_EQ(9u * 11u, shifted.dashes.size());  // a dot clamped to x = 0, then 0.5 ... 9.5
  Collector none;
  // Lines that do not move from one to the next are skipped without an error.
  EXPECT_EQ(0, dashesOf({family(0, {0, 0}, {0, 0}, {1, -1})}, b, none));
  EXPECT_TRUE(none.dashes.empty());
  Collector stop;
  stop.stopAfter = 1;
  // A collector that says stop gives its own code, 312, and keeps the dash it already took.
  EXPECT_EQ(312, dashesOf({family(0, {0, 0}, {0, 1}, {})}, b, stop));
  EXPECT_EQ(1u, stop.dashes.size());
  Collector two;
  ASSERT_EQ(0, dashesOf({family(0, {0, 0}, {0, 1}, {}), family(M_PI / 2, {0, 0}, {-1, 0}, {})}, b, two));
  ASSERT_EQ(18u, two.dashes.size());
  // Families are worked off in the order given: nine horizontal dashes come before the nine
  // vertical ones.
  for (size_t i = 0; i < 18; ++i) {
    const bool horizontal = std::fabs(two.dashes[i].first.y - two.dashes[i].second.y) < 1e-9;
    EXPECT_EQ(i < 9, horizontal) << i;
  }
}

namespace
{
// The inside intervals of the line through o along u, by brute force over every segment.
std::vector<std::pair<double, double>> cutLine(const Loops& loops, OdGePoint2d o, OdGeVector2d u)
{
  std::vector<double> t;
  const OdGeVector2d n(-u.y, u.x);
  for (const auto& l : loops)
    for (size_t i = 0; i < l.size(); ++i) {
      const OdGePoint2d &a = l[i], &b = l[(i + 1) % l.size()];
      const double da = (a - o).dotProduct(n), db = (b - o).dotProduct(n);
      // A distance of zero counts with the negative side, so a corner on the line is met once when
      // the loop passes through it and not at all or twice when it only touches. The number of
      // cuts of a closed loop stays even, as the pairing below needs.
      if ((da > 0) == (db > 0)) continue;
      // The distances to the line give the share along the segment: da = 1 and db = -3 place the
      // cut a quarter of the way.
      const OdGePoint2d x = a + (b - a) * (da / (da - db));
      t.push_back((x - o).dotProduct(u));
    }
  std::sort(t.begin(), t.end());
  std::vector<std::pair<double, double>> r;
  for (size_t i = 0; i + 1 < t.size(); i += 2) r.emplace_back(t[i], t[i + 1]);
  return r;
}
}  // namespace

// spacing is measured across the lines and shift along them; the test combines both into one
// offset.
struct PatternCase
{
  const char* name;
  std::vector<double> dashes;
  double angle;
  double spacing;
  double shift;  // dash shift from one line to the next
};

class OdGeHatchPatterns : public ::testing::TestWithParam<PatternCase>
{
};

// Over a unit square and over an annulus with a hole: every dash lies inside the region, and
// on every line the dashes and dots match the pattern laid over the line's inside intervals.
TEST_P(OdGeHatchPatterns, DashesMatchThePatternDefinition)
{
  const PatternCase& pc = GetParam();
  const Loops regions[] = {{rect(0, 0, 1, 1)}, {circle(1, 64), circle(0.45, 48, 0.1)}};
  for (const Loops& region : regions) {
    std::vector<OdInt32> types(region.size(), 0);
    types[0] = 1;
    const Boundary b = boundary(region, types);
    const OdGeVector2d u(std::cos(pc.angle), std::sin(pc.angle)), n(-u.y, u.x);
    // An uneven base keeps horizontal and vertical families off the square's sides: 0.0456 + 0.05
    // k never equals 0 or 1.
    const OdGePoint2d base(0.0123, 0.0456);
    const OdHatchPatternLine fam = family(pc.angle, base, u * pc.shift + n * pc.spacing, pc.dashes);
    Collector got;
    ASSERT_EQ(0, dashesOf({fam}, b, got));
    double period = 0;
    for (double d : pc.dashes) period += std::fabs(d);
    // Expected per line k: the pattern starting at base + k * offset, clipped to each interval.
    size_t expectCount = 0;
    double expectLength = 0;
    // Even the smallest spacing, 0.02, takes 400 lines to a distance of 8, far beyond both
    // regions.
    for (int k = -400; k <= 400; ++k) {
      const OdGePoint2d o = base + (u * pc.shift + n * pc.spacing) * k;
      for (const auto& iv : cutLine(region, o, u)) {
        if (iv.second - iv.first <= 1e-9) continue;
        if (period == 0) {  // a solid line
          ++expectCount;
          expectLength += iv.second - iv.first;
          continue;
        }
        const double phase = 0.0;  // the pattern starts at the line's own point o
        // Goes back to the last pattern start at or before the interval: with period 0.075 and a
        // start of 0.2, floor gives 2 and r = 0.15. Flooring also holds for negative starts.
        double r = phase + std::floor((iv.first - phase) / period) * period;
        for (; r < iv.second; r += period) {
          double p = r;
          for (double d : pc.dashes) {
            const double s = p, e = p + std::fabs(d);
            if (d > 0 && e > iv.first && s < iv.second) {
              ++expectCount;
              // A dash that reaches over an interval's end counts only with the part inside.
              expectLength += std::min(e, iv.second) - std::max(s, iv.first);
            } else if (d == 0 && s >= iv.first - 1e-12 && s <= iv.second + 1e-12) {
              ++expectCount;
            }
            p = e;
          }
        }
      }
    }
    double gotLength = 0;
    for (const auto& d : got.dashes) {
      gotLength += (d.second - d.first).length();
      const OdGePoint2d mid((d.first.x + d.second.x) / 2, (d.first.y + d.second.y) / 2);
      // Inside, or on the boundary within rounding.
      bool ok = geTestInsideEvenOdd(region, mid);
      // A dash on a border may fall outside by rounding, so four points moved by 1e-7 get a chance
      // too.
      for (double dx : {-1e-7, 1e-7})
        for (double dy : {-1e-7, 1e-7}) ok = ok || geTestInsideEvenOdd(region, OdGePoint2d(mid.x + dx, mid.y + dy));
      EXPECT_TRUE(ok) << mid.x << "," << mid.y;
    }
    // Dots that the generator clamps to an interval's end come on top of the laid pattern.
    const bool hasDots = std::find(pc.dashes.begin(), pc.dashes.end(), 0.0) != pc.dashes.end();
    if (hasDots) {
      EXPECT_GE(got.dashes.size(), expectCount);
      EXPECT_LE(got.dashes.size(), expectCount + 2 * 2 * 400);
    } else {
      // A dash that barely touches an interval's end may be counted by one side and dropped by the
      // other, so the count has some room. Such slivers add almost no length, which is why the
      // length check below can be tight.
      EXPECT_NEAR(double(expectCount), double(got.dashes.size()), 0.01 * expectCount + 2);
    }
    EXPECT_NEAR(expectLength, gotLength, 1e-6 * (1 + expectLength));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, OdGeHatchPatterns,
    ::testing::Values(PatternCase{"Ansi31Like", {}, M_PI / 4, 0.03125, 0},
                      PatternCase{"DashGap", {0.05, -0.025}, 0.3, 0.02, 0.01},
                      PatternCase{"DashDotGap", {0.04, -0.01, 0, -0.01}, 1.1, 0.025, 0.013},
                      PatternCase{"DotsOnly", {0, -0.03}, 0, 0.05, 0.015},
                      PatternCase{"Vertical", {0.02, -0.02}, M_PI / 2, 0.04, 0}),
    [](const ::testing::TestParamInfo<PatternCase>& i) { return std::string(i.param.name); });

TEST(OdGeHatchDashes, BadInputGivesACodeOrABoundedResult)
{
  const Boundary sq = boundary({rect(0, 0, 1, 1)}, {1});
  // Zero dash length: all dots of length 0 with no gaps is a solid line.
  Collector zero;
  EXPECT_EQ(0, dashesOf({family(0, {0, 0}, {0, 0.25}, {0, 0})}, sq, zero));
  // Spacing 0.25 leaves lines at y = 0.25, 0.5 and 0.75 inside the unit square.
  EXPECT_EQ(3u, zero.dashes.size());
  // Zero spacing: skipped.
  Collector flat;
  EXPECT_EQ(0, dashesOf({family(0, {0, 0}, {1, 0}, {1, -1})}, sq, flat));
  EXPECT_TRUE(flat.dashes.empty());
  // A scale that would give 10^9 lines, or 10^9 dashes along few lines: refused up front.
  Collector dense;
  EXPECT_EQ(291, dashesOf({family(0, {0, 0}, {0, 1e-9}, {})}, sq, dense));
  // Only about nine lines here, but each would hold some 5 * 10^8 dashes, so the limit also has to
  // cover dashes.
  EXPECT_EQ(291, dashesOf({family(0, {0, 0}, {0, 0.1}, {1e-9, -1e-9})}, sq, dense, 1000));
  // 10^8 lines are fewer than the caller's limit of about 4.3 * 10^9 and are still refused.
  EXPECT_EQ(291, dashesOf({family(0, {0, 0}, {0, 1e-8}, {})}, sq, dense, 0xFFFFFFFFu));  // the fixed cap
  EXPECT_TRUE(dense.dashes.empty());
  // Self-crossing and open loops: strokes by the even-odd rule, a bounded count.
  const Boundary bow = boundary({{{0, 0}, {4, 4}, {4, 0}, {0, 4}}}, {1});
  Collector bc;
  EXPECT_EQ(0, dashesOf({family(0, {0, 0}, {0, 0.5}, {})}, bow, bc));
  // At most eight line positions with two spans each, one per wing of the bow tie.
  EXPECT_LE(bc.dashes.size(), 16u);
  Boundary open = boundary({rect(0, 0, 4, 4)}, {1});
  // Both arrays lose the same entry, or the later segments would be given the wrong loop.
  open.segs.removeAt(1);
  open.loops.removeAt(1);
  Collector oc;
  EXPECT_EQ(0, dashesOf({family(0, {0, 0}, {0, 0.5}, {0.5, -0.5})}, open, oc));
  EXPECT_LE(oc.dashes.size(), 8u * 5u);
  // Not a number in the boundary, and loop indices outside the loop types.
  Boundary nan = boundary({rect(0, 0, 1, 1)}, {1});
  nan.segs[1].set(OdGePoint2d(1, 0), OdGePoint2d(std::nan(""), 1));
  Collector nc;
  const OdInt32 nanResult = dashesOf({family(0, {0, 0}, {0, 0.1}, {})}, nan, nc);
  // Either a result or a refusal is accepted; what matters is that the call ends with a bounded
  // number of dashes.
  EXPECT_TRUE(nanResult == 0 || nanResult == 291) << nanResult;
  EXPECT_LE(nc.dashes.size(), 20u);
  Boundary badLoop = boundary({rect(0, 0, 1, 1)}, {1});
  badLoop.loops[1] = 7;  // the right side, an edge of the sweep
  Collector lc;
  EXPECT_EQ(28, dashesOf({family(0, {0, 0}, {0, 0.1}, {})}, badLoop, lc));
}

namespace
{
// Counts each request and then passes it on, so the strokes are the same as with the plain equal
// steps.
struct CountingSteps : OdGeEqualStepHatchStrokes
{
  size_t calls = 0;
  CountingSteps(double b, double s) : OdGeEqualStepHatchStrokes(b, s) {}
  double firstStroke(double f) override { return ++calls, OdGeEqualStepHatchStrokes::firstStroke(f); }
  double nextStroke(double c) override { return ++calls, OdGeEqualStepHatchStrokes::nextStroke(c); }
};
}  // namespace

// The position walk costs one call per strip and one per stroke, whatever the edge count.
TEST(OdGeHatchStroker, PositionStepsGrowLinearly)
{
  for (int n : {100, 1000, 10000}) {
    const Boundary b = boundary({circle(10, n)}, {1});
    CountingSteps steps(0, 0.1);
    OdArray<OdGeLineSeg2d> out;
    odGeGetHatchStrokesX(b.segs, b.loops, b.types, &steps, kOdGeHatchNormal, false, out, kTol);
    // The polygon is almost 20 wide, which gives about 200 strokes at a step of 0.1; its corners
    // stop just short of 10, hence the room of 2.
    EXPECT_NEAR(200.0, double(out.length()), 2.0) << n;
    // With 10000 sides and 200 strokes at most 10404 calls are allowed; a cost of sides times
    // strokes would be near two million.
    EXPECT_LE(steps.calls, size_t(n) + 2 * out.length() + 4) << n;
  }
}

// Nested loops through the dash generator: the total stroke length is the hatched area over the
// spacing, for each style's idea of what is inside.
TEST(OdGeHatchDashes, StylesOverNestedIslands)
{
  // Outer 0..10 (external), hole 2..8, island 4..6, text box 0.5..1.5 x 0.5..9.5 in the outer ring.
  const Loops loops = {rect(0, 0, 10, 10), rect(2, 2, 8, 8), rect(4, 4, 6, 6), rect(0.5, 0.5, 1.5, 9.5)};
  const Boundary b = boundary(loops, {1, 0, 0, 8});
  const double spacing = 1.0 / 64;
  struct Row
  {
    OdInt32 style;
    double area;
  };
  // The normal style takes off the 6 by 6 hole, adds the 2 by 2 island and takes off the 1 by 9
  // text box, leaving 59. The other two styles hatch the whole outer square.
  const Row rows[] = {{kOdGeHatchNormal, 100 - 36 + 4 - 9}, {kOdGeHatchOuter, 100}, {kOdGeHatchIgnore, 100}};
  for (const Row& r : rows) {
    Collector c;
    ASSERT_EQ(0, dashesOf({family(0.3, {0.001, 0.002}, {-spacing * std::sin(0.3), spacing * std::cos(0.3)}, {})}, b, c,
                          1000000, r.style));
    double length = 0;
    for (const auto& d : c.dashes) length += (d.second - d.first).length();
    // Each stroke stands for a strip one spacing wide, so length times spacing approaches the
    // area; 2 percent covers the strips cut at the borders.
    EXPECT_NEAR(r.area, length * spacing, 0.02 * r.area) << r.style;
  }
}

}  // namespace odGeHatchStrokesTestFile
}  // namespace
