// Tests of the polygon clipper: areas of every operation over a table of polygon pairs,
// contours and hole flags, triangle strips that tile the result, and bad input.
#include "geometry/OdGeClipper.h"
#include "runtime/OdResult.h"
#include "tests/geometry/GeTestRegions.h"
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeClipperTestFile {

namespace {
// A clip polygon over loops held by the test (the vertex arrays are borrowed).
struct Operand
{
  // The vertices live here and the polygon borrows them, so an Operand must outlive each call that
  // uses it. Build it in place: the polygon of a copy would still point into the source's arrays.
  std::vector<std::vector<OdGeClipVertex>> loops;
  std::vector<OdGeClipContour> contours;
  std::vector<int> holes;
  OdGeClipPolygon polygon{0, nullptr, nullptr};

  explicit Operand(const GeTestLoops& in)
  {
    for (const auto& l : in) {
      loops.emplace_back();
      for (const auto& p : l) loops.back().push_back(OdGeClipVertex{p.x, p.y});
    }
    // Contours are made in a second pass because adding vertices can reallocate an array, and a
    // pointer taken earlier would dangle.
    for (auto& l : loops) contours.push_back(OdGeClipContour{int(l.size()), l.data()});
    // Hole flags stay 0 even for inner loops. The expected areas follow the even-odd rule, under
    // which a loop inside another cuts a hole whatever its flag or direction.
    holes.assign(loops.size(), 0);
    polygon = OdGeClipPolygon{int(loops.size()), holes.data(), contours.data()};
  }
};

// Copies the vertices out, so the loops stay usable after freeClipPolygon has released the result.
GeTestLoops loopsOf(const OdGeClipPolygon& p)
{
  GeTestLoops out;
  for (int c = 0; c < p.numContours; ++c) {
    out.emplace_back();
    for (int i = 0; i < p.contours[c].numVertices; ++i)
      out.back().push_back(OdGePoint2d(p.contours[c].vertices[i].x, p.contours[c].vertices[i].y));
  }
  return out;
}

// Sums signed areas: outer contours count positive and holes negative, so a 10 x 10 square with a
// unit hole gives 99.
double netArea(const OdGeClipPolygon& p)
{
  double a = 0;
  for (const auto& l : loopsOf(p)) a += geTestSignedArea(l);
  return a;
}

std::vector<OdGePoint2d> rect(double x0, double y0, double x1, double y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Holds two operands and their areas with holes already taken off. Of the four results just the
// intersection is stored, since the other areas follow from these three numbers.
struct PairCase
{
  const char* name;
  GeTestLoops a, b;
  double areaA, areaB, intersection;
  int intersectionContours;
};

std::vector<PairCase> pairCases()
{
  // A 3 x 3 square less a 1 x 2 notch, area 7. The bar between y = 2 and 2.5 cuts both prongs,
  // giving two pieces of 0.5 each.
  const std::vector<OdGePoint2d> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  // Two triangles of area 4 that meet at (2, 2). They wind in opposite directions, so the signed
  // area of the loop is 0, while the expected 8 counts both.
  const std::vector<OdGePoint2d> bow = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  const std::vector<OdGePoint2d> diamond = {{2, 0}, {3, 1}, {2, 2}, {1, 1}};
  const std::vector<OdGePoint2d> cwSquare = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  return {
      {"convex overlap", {rect(0, 0, 2, 2)}, {rect(1, 1, 3, 3)}, 4, 4, 1, 1},
      {"diamond over square", {rect(0, 0, 2, 2)}, {diamond}, 4, 2, 1, 1},
      {"concave falls apart", {u}, {rect(-1, 2, 4, 2.5)}, 7, 2.5, 1, 2},
      {"with a hole", {rect(0, 0, 4, 4), rect(1, 1, 3, 3)}, {rect(2, 0, 5, 4)}, 12, 12, 6, 1},
      {"hole given clockwise", {rect(0, 0, 4, 4), cwSquare}, {rect(-1, -1, 5, 5)}, 12, 36, 12, 2},
      {"touching edges", {rect(0, 0, 1, 1)}, {rect(1, 0, 2, 1)}, 1, 1, 0, 0},
      {"touching at a corner", {rect(0, 0, 1, 1)}, {rect(1, 1, 2, 2)}, 1, 1, 0, 0},
      {"overlapping edge parts", {rect(0, 0, 2, 2)}, {rect(1, 0, 3, 2)}, 4, 4, 2, 1},
      {"disjoint", {rect(0, 0, 1, 1)}, {rect(5, 5, 6, 6)}, 1, 1, 0, 0},
      {"one inside the other", {rect(0, 0, 10, 10)}, {rect(2, 2, 3, 3)}, 100, 1, 1, 1},
      {"identical", {rect(0, 0, 1, 1)}, {rect(0, 0, 1, 1)}, 1, 1, 1, 1},
      {"self-crossing bow tie", {bow}, {rect(0, 0, 4, 2)}, 8, 8, 4, 2},
  };
}
}  // namespace

TEST(OdGeClipper, AreasOfEveryOperationOverPairs)
{
  for (const PairCase& c : pairCases()) {
    SCOPED_TRACE(c.name);
    Operand a(c.a), b(c.b);
    // Operations are numbered 0 to 3 as difference, intersection, exclusive or and union. The
    // first pair, with areas 4 and 4 and intersection 1, expects 3, 1, 6 and 7.
    const double I = c.intersection,
                 expected[4] = {c.areaA - I, I, c.areaA + c.areaB - 2 * I, c.areaA + c.areaB - I};
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE(op);
      OdGeClipPolygon r;
      ASSERT_EQ(int(eOk), clipPolygon(op, &a.polygon, &b.polygon, &r));
      EXPECT_NEAR(expected[op], netArea(r), 1e-9);
      for (int k = 0; k < r.numContours; ++k) {
        EXPECT_GE(r.contours[k].numVertices, 3);
        const double s = geTestSignedArea(loopsOf(r)[size_t(k)]);
        EXPECT_EQ(s < 0 ? 1 : 0, r.holes[k]);  // outer counter-clockwise, holes clockwise
      }
      // Points of the result are inside exactly where the operation says.
      const GeTestLoops res = loopsOf(r);
      // Start and step keep the samples off the outlines in the table, where inside or outside
      // would be undecided; x runs -0.93, -0.56, -0.19, 0.18 and so on.
      for (double x = -0.93; x < 6; x += 0.37)
        for (double y = -0.91; y < 6; y += 0.41) {
          const OdGePoint2d p(x, y);
          const bool ia = geTestInsideEvenOdd(c.a, p), ib = geTestInsideEvenOdd(c.b, p);
          const bool want[4] = {ia && !ib, ia && ib, ia != ib, ia || ib};
          EXPECT_EQ(want[op], geTestInsideEvenOdd(res, p)) << x << " " << y;
        }
      if (op == kOdGeClipIntersection) {
        EXPECT_EQ(c.intersectionContours, r.numContours);
      }
      // The caller has to free each result. Freeing also resets the count and the pointer, so r
      // can be inspected or used again.
      freeClipPolygon(&r);
      EXPECT_EQ(0, r.numContours);
      EXPECT_EQ(nullptr, r.contours);
    }
  }
}

TEST(OdGeClipper, ContoursOfTouchingAndNestedResults)
{
  Operand a({rect(0, 0, 1, 1)}), b({rect(1, 0, 2, 1)}), big({rect(0, 0, 10, 10)}), small({rect(2, 2, 3, 3)});
  OdGeClipPolygon r;
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipUnion, &a.polygon, &b.polygon, &r));
  ASSERT_EQ(1, r.numContours);
  EXPECT_EQ(4, r.contours[0].numVertices);  // the shared edge and its straight-through ends are gone
  freeClipPolygon(&r);
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipDifference, &big.polygon, &small.polygon, &r));
  ASSERT_EQ(2, r.numContours);
  EXPECT_EQ(1, r.holes[0] + r.holes[1]);
  freeClipPolygon(&r);
}

// Asks for the same result as contours and as triangle strips, then compares them by area and by
// sample points. Equal areas alone would miss an overlap that makes up for a gap, which counting
// the triangles hit by each point reveals.
TEST(OdGeClipper, StripsTileTheResultWithoutOverlap)
{
  for (const PairCase& c : pairCases()) {
    SCOPED_TRACE(c.name);
    Operand a(c.a), b(c.b);
    for (int op = 0; op < 4; ++op) {
      OdGeClipPolygon r;
      OdGeTriangleStrips s;
      ASSERT_EQ(int(eOk), clipPolygon(op, &a.polygon, &b.polygon, &r));
      ASSERT_EQ(int(eOk), clipPolygonToStrips(op, &a.polygon, &b.polygon, &s));
      double sum = 0;
      std::vector<std::vector<OdGePoint2d>> triangles;
      for (int k = 0; k < s.numStrips; ++k) {
        const OdGeClipContour& st = s.strips[k];
        ASSERT_GE(st.numVertices, 3);
        // Each vertex after the second forms a triangle with the two before it, so n vertices give
        // n - 2 triangles.
        for (int i = 0; i + 2 < st.numVertices; ++i) {
          std::vector<OdGePoint2d> t;
          for (int j : {i, i + 1, i + 2}) t.push_back(OdGePoint2d(st.vertices[j].x, st.vertices[j].y));
          // Winding alternates along a strip, so odd triangles have two corners swapped before
          // their orientation is compared.
          if (i & 1) std::swap(t[0], t[1]);
          const double ar = geTestSignedArea(t);
          EXPECT_LE(ar, 1e-12);  // clockwise, one orientation for all
          sum -= ar;
          triangles.push_back(t);
        }
      }
      EXPECT_NEAR(netArea(r), sum, 1e-9);
      // Sample points lie in at most one triangle, and in one exactly when inside the result.
      const GeTestLoops res = loopsOf(r);
      for (double x = -0.93; x < 6; x += 0.37)
        for (double y = -0.91; y < 6; y += 0.41) {
          int hits = 0;
          for (const auto& t : triangles) hits += geTestInsideEvenOdd({t}, OdGePoint2d(x, y)) ? 1 : 0;
          EXPECT_EQ(geTestInsideEvenOdd(res, OdGePoint2d(x, y)) ? 1 : 0, hits) << x << " " << y;
        }
      freeClipPolygon(&r);
      freeTriangleStrips(&s);
      EXPECT_EQ(0, s.numStrips);
    }
  }
}

// Invalid input yields eInvalidInput and leaves an empty result, whichever operand is at fault.
// Flat outlines and null operands are valid and act as empty regions.
TEST(OdGeClipper, BadInputGivesCodesAndEmptyResults)
{
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Operand good({rect(0, 0, 1, 1)});
  Operand withNan({{{0, 0}, {1, nan}, {1, 1}}}), withInf({{{0, 0}, {inf, 0}, {1, 1}}});
  // These coordinates are finite, but a product such as 1e300 * 1e300 overflows a double; such
  // magnitudes are refused as well.
  Operand huge({{{0, 0}, {1e300, 0}, {1, 1e300}}});
  OdGeClipPolygon r;
  OdGeTriangleStrips s;
  for (const Operand* bad : {&withNan, &withInf, &huge}) {
    EXPECT_EQ(int(eInvalidInput), clipPolygon(kOdGeClipUnion, &good.polygon, &bad->polygon, &r));
    EXPECT_EQ(0, r.numContours);
    EXPECT_EQ(int(eInvalidInput), clipPolygonToStrips(kOdGeClipXor, &bad->polygon, &good.polygon, &s));
    EXPECT_EQ(0, s.numStrips);
  }
  EXPECT_EQ(int(eInvalidInput), clipPolygon(7, &good.polygon, &good.polygon, &r));
  EXPECT_EQ(int(eInvalidInput), clipPolygon(-1, &good.polygon, &good.polygon, &r));
  EXPECT_EQ(int(eInvalidInput), clipPolygon(kOdGeClipUnion, &good.polygon, &good.polygon, nullptr));
  OdGeClipContour negative{-3, nullptr};
  int hole = 0;
  OdGeClipPolygon broken{1, &hole, &negative};
  EXPECT_EQ(int(eInvalidInput), clipPolygon(kOdGeClipUnion, &broken, &good.polygon, &r));
  OdGeClipPolygon missing{2, nullptr, nullptr};
  EXPECT_EQ(int(eInvalidInput), clipPolygon(kOdGeClipUnion, &missing, &good.polygon, &r));
  // Open, zero-area and repeated-point outlines: no area of their own, but no error.
  Operand line({{{0, 0}, {1, 1}, {2, 2}}}), two({{{0, 0}, {1, 1}}}),
      spike({{{0, 0}, {2, 0}, {0, 0}, {0, 0}}});
  for (const Operand* flat : {&line, &two, &spike}) {
    ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipUnion, &flat->polygon, &good.polygon, &r));
    // The flat outline adds nothing, so the unit square's area remains, even though the line runs
    // on to (2, 2).
    EXPECT_NEAR(1.0, netArea(r), 1e-12);
    freeClipPolygon(&r);
    ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipIntersection, &flat->polygon, &flat->polygon, &r));
    EXPECT_EQ(0, r.numContours);
  }
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipUnion, nullptr, nullptr, &r));
  EXPECT_EQ(0, r.numContours);
  freeClipPolygon(nullptr);
  freeTriangleStrips(nullptr);
}

// Many crossings stay fast: two combs of thin teeth cross in a grid of cells.
TEST(OdGeClipper, CrossingCombsAreBoundedInTime)
{
  const int teeth = 100;
  std::vector<OdGePoint2d> c1, c2;
  // Each turn adds to c1 a vertical tooth of width 1 from y = 0 to 200, and to c2 a horizontal bar
  // of height 1 from x = -0.5 to 200.5.
  for (int i = 0; i < teeth; ++i) {
    c1.push_back(OdGePoint2d(2.0 * i, 0));
    c1.push_back(OdGePoint2d(2.0 * i, 2.0 * teeth));
    c1.push_back(OdGePoint2d(2.0 * i + 1, 2.0 * teeth));
    c1.push_back(OdGePoint2d(2.0 * i + 1, 0));
    c2.push_back(OdGePoint2d(0 - 0.5, 2.0 * i + 0.5));
    c2.push_back(OdGePoint2d(2.0 * teeth + 0.5, 2.0 * i + 0.5));
    c2.push_back(OdGePoint2d(2.0 * teeth + 0.5, 2.0 * i + 1.5));
    c2.push_back(OdGePoint2d(0 - 0.5, 2.0 * i + 1.5));
  }
  // These points close c1 through a base below y = 0. The lowest bar starts at y = 0.5, so the
  // base adds nothing to the intersection. c2 needs no base: its closing side retraces the links
  // between the bars, and they cancel under the even-odd rule.
  c1.push_back(OdGePoint2d(2.0 * teeth, -1));
  c1.push_back(OdGePoint2d(-1, -1));
  Operand a({c1}), b({c2});
  OdGeClipPolygon r;
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipIntersection, &a.polygon, &b.polygon, &r));
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 20.0);
  EXPECT_EQ(teeth * teeth, r.numContours);  // one unit cell where each tooth crosses each bar
  EXPECT_NEAR(double(teeth * teeth), netArea(r), 1e-6);
  freeClipPolygon(&r);
}

// Random self-crossing outlines, half of them on a whole-number grid so that vertices, edges
// and overlaps coincide: every operation agrees with the even-odd rule at sample points and
// the areas add up.
TEST(OdGeClipper, RandomOutlinesAgreeWithTheEvenOddRule)
{
  // The fixed seed repeats the same outlines on each run with the same standard library;
  // uniform_real_distribution may give other values with another one.
  std::mt19937 random(56);
  std::uniform_real_distribution<double> coordinate(0.0, 8.0);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const bool grid = round % 2 == 0;
    GeTestLoops loops[2];
    for (GeTestLoops& l : loops) {
      l.emplace_back();
      const int n = 3 + int(random() % 20);
      for (int i = 0; i < n; ++i) {
        double x = coordinate(random), y = coordinate(random);
        if (grid) x = std::floor(x), y = std::floor(y);
        l.back().push_back(OdGePoint2d(x, y));
      }
    }
    Operand a(loops[0]), b(loops[1]);
    double area[4];
    GeTestLoops results[4];
    for (int op = 0; op < 4; ++op) {
      OdGeClipPolygon r;
      ASSERT_EQ(int(eOk), clipPolygon(op, &a.polygon, &b.polygon, &r));
      area[op] = netArea(r);
      results[op] = loopsOf(r);
      freeClipPolygon(&r);
    }
    EXPECT_NEAR(area[kOdGeClipXor], area[kOdGeClipUnion] - area[kOdGeClipIntersection], 1e-9);
    OdGeClipPolygon onlyA;
    // Exclusive or with no second operand returns the even-odd region of the first, whose area
    // must equal its part outside b plus its part inside b.
    ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipXor, &a.polygon, nullptr, &onlyA));
    EXPECT_NEAR(netArea(onlyA), area[kOdGeClipDifference] + area[kOdGeClipIntersection], 1e-9);
    freeClipPolygon(&onlyA);
    std::uniform_real_distribution<double> sample(-0.5, 8.5);
    for (int k = 0; k < 200; ++k) {
      const OdGePoint2d p(sample(random), sample(random));
      const bool ia = geTestInsideEvenOdd(loops[0], p), ib = geTestInsideEvenOdd(loops[1], p);
      const bool want[4] = {ia && !ib, ia && ib, ia != ib, ia || ib};
      for (int op = 0; op < 4; ++op) EXPECT_EQ(want[op], geTestInsideEvenOdd(results[op], p)) << op;
    }
  }
}

// Nested and side-by-side loops that never touch: each separate piece finds the face around it.
TEST(OdGeClipper, SeparateNestedLoops)
{
  GeTestLoops nested, grid;
  double rings = 0;
  for (int k = 0; k < 20; ++k) {
    nested.push_back(rect(k, k, 100 - k, 100 - k));
    // Loops with even k bound filled area and those with odd k bound holes, so the sum starts 100
    // * 100 - 98 * 98 + 96 * 96.
    rings += (k % 2 ? -1 : 1) * (100.0 - 2 * k) * (100.0 - 2 * k);
  }
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) grid.push_back(rect(30 + 4 * i, 30 + 4 * j, 32 + 4 * i, 32 + 4 * j));
  // The grid holds 100 squares of side 2 between 30 and 68, within the innermost loop, which spans
  // 19 to 81.
  Operand a(nested), b(grid);
  OdGeClipPolygon r;
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipXor, &a.polygon, nullptr, &r));
  EXPECT_EQ(20, r.numContours);
  EXPECT_NEAR(rings, netArea(r), 1e-9);
  freeClipPolygon(&r);
  // The grid lies inside the innermost loop, which bounds a hole of the nested region.
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipDifference, &a.polygon, &b.polygon, &r));
  EXPECT_EQ(20, r.numContours);
  EXPECT_NEAR(rings, netArea(r), 1e-9);
  freeClipPolygon(&r);
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipUnion, &a.polygon, &b.polygon, &r));
  // The 100 grid squares join as separate outer contours inside the hole, adding 100 * 4 = 400 to
  // the area.
  EXPECT_EQ(120, r.numContours);
  EXPECT_NEAR(rings + 400.0, netArea(r), 1e-9);
  freeClipPolygon(&r);
}

// Outlines that would make the crossing search compare every pair: one running to and fro
// over the same segment, and a comb of long thin teeth; both finish quickly.
TEST(OdGeClipper, RepeatedAndParallelEdgesAreBoundedInTime)
{
  std::vector<OdGePoint2d> toAndFro, comb;
  // All 50000 sides lie on one segment and enclose nothing, so the union below has no contours.
  for (int i = 0; i < 50000; ++i) toAndFro.push_back(OdGePoint2d(i % 2 ? 10.0 : 0.0, 0.0));
  const int teeth = 5000;
  for (int i = 0; i < teeth; ++i) {
    comb.push_back(OdGePoint2d(0, 2.0 * i));
    comb.push_back(OdGePoint2d(1000, 2.0 * i));
    comb.push_back(OdGePoint2d(1000, 2.0 * i + 1));
    comb.push_back(OdGePoint2d(0, 2.0 * i + 1));
  }
  comb.push_back(OdGePoint2d(-1, 2.0 * teeth));
  comb.push_back(OdGePoint2d(-1, 0));
  // The square covers the whole comb, so their intersection is the comb itself, whose area can be
  // worked out by hand.
  Operand a({toAndFro}), b({comb}), square({rect(-5, -5, 2000, 20000)});
  const auto t0 = std::chrono::steady_clock::now();
  OdGeClipPolygon r;
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipUnion, &a.polygon, &a.polygon, &r));
  EXPECT_EQ(0, r.numContours);
  ASSERT_EQ(int(eOk), clipPolygon(kOdGeClipIntersection, &b.polygon, &square.polygon, &r));
  EXPECT_EQ(1, r.numContours);
  // The teeth give 5000 * 1000. The spine between x = -1 and 0 is 10000 high less a corner
  // triangle of 0.5, since the last tooth ends at y = 9999.
  EXPECT_NEAR(teeth * 1000.0 + 2.0 * teeth - 0.5, netArea(r), 1e-6);  // teeth and a slanted spine
  freeClipPolygon(&r);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 20.0);
}

}  // namespace odGeClipperTestFile
}  // namespace
