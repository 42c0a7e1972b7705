// Tests of the contour tessellator: ring editing, the holders, hole merging and the convex
// partition, checked by area and by the position of every triangle.
#include "geometry/OdGeTess2.h"
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeTolerance.h"
#include <cmath>
#include "tests/geometry/GeTestRegions.h"
#include <gtest/gtest.h>
#include <vector>

using namespace OdGeTess2;

namespace
{
typedef GeTestLoops Loops;

struct Triangles
{
  OdGePoint2dArray points;
  std::vector<int> tri;  // three point indices each
  std::vector<int> ringSizes;
};

// The callers' sequence: outer loop first, holes chained behind it, tessellate (0, -1),
// then a fan from the head of every result ring.
Triangles tessellate(const Loops& loops, int flags = 0)
{
  Triangles out;
  for (const auto& l : loops)
    for (const auto& p : l) out.points.append(p);
  OptimizedHolder holder(3 * int(out.points.length()) + 3, 2 * int(out.points.length()) + 2);
  Contour* first = nullptr;
  Contour* last = nullptr;
  int base = 0;
  for (const auto& l : loops) {
    Contour* c = Contour::createContour(out.points.getPtr(), true, &holder);
    for (size_t i = 0; i < l.size(); ++i) c->addVertex(base + int(i), 0);
    base += int(l.size());
    if (last)
      last->next = c;
    else
      first = c;
    last = c;
  }
  for (Contour* r = first->tessellate(flags, -1.0); r; r = r->next) {
    out.ringSizes.push_back(int(r->vertexCount()));
    if (!r->head) continue;
    for (Vertex* v = r->head->next; v->next != r->head; v = v->next) {
      out.tri.push_back(r->head->index);
      out.tri.push_back(v->index);
      out.tri.push_back(v->next->index);
    }
  }
  return out;
}



// Clockwise triangles (the result's orientation) have a positive area here.
double triangleArea(const Triangles& t, size_t k)
{
  const OdGePoint2d &a = t.points[t.tri[k]], &b = t.points[t.tri[k + 1]], &c = t.points[t.tri[k + 2]];
  return -0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Every triangle lies inside the region (its centroid does, and it is not turned over) and the
// areas add up to the outer area minus the holes.
void expectCovers(const Loops& loops, const Triangles& t, double tol = 1e-9)
{
  double expected = std::fabs(geTestSignedArea(loops[0]));
  for (size_t i = 1; i < loops.size(); ++i) expected -= std::fabs(geTestSignedArea(loops[i]));
  double sum = 0;
  for (size_t k = 0; k < t.tri.size(); k += 3) {
    const double a = triangleArea(t, k);
    EXPECT_GE(a, -tol) << "triangle " << k / 3 << " is turned over";
    sum += a;
    if (a > tol) {
      const OdGePoint2d &p = t.points[t.tri[k]], &q = t.points[t.tri[k + 1]], &r = t.points[t.tri[k + 2]];
      const OdGePoint2d c((p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3);
      EXPECT_TRUE(geTestInsideEvenOdd(loops, c)) << "triangle " << k / 3 << " lies outside at " << c.x << "," << c.y;
    }
  }
  EXPECT_NEAR(expected, sum, tol * (1 + expected));
}

std::vector<OdGePoint2d> rect(double x0, double y0, double x1, double y1, bool ccw = true)
{
  std::vector<OdGePoint2d> r = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (!ccw) std::swap(r[1], r[3]);
  return r;
}

std::vector<OdGePoint2d> circle(double cx, double cy, double r, int n)
{
  std::vector<OdGePoint2d> c;
  for (int i = 0; i < n; ++i) c.emplace_back(cx + r * std::cos(2 * M_PI * i / n), cy + r * std::sin(2 * M_PI * i / n));
  return c;
}

std::vector<int> ring(const Contour* c)
{
  std::vector<int> r;
  if (!c->head) return r;
  const Vertex* v = c->head;
  do {
    r.push_back(v->index);
    v = v->next;
  } while (v != c->head);
  return r;
}
}  // namespace

TEST(OdGeTess2Holder, FourthVertexStartsASecondBlockAndTheFirstStayValid)
{
  OptimizedHolder h(3, 1);
  Vertex* v[4];
  for (auto& x : v) x = h.newVertex();
  EXPECT_EQ(v[0] + 1, v[1]);
  EXPECT_EQ(v[1] + 1, v[2]);
  EXPECT_NE(v[2] + 1, v[3]);
  v[0]->index = 7;  // still writable memory
  EXPECT_EQ(7, v[0]->index);
  Contour* c1 = h.newContour();
  Contour* c2 = h.newContour();
  EXPECT_EQ(&h, c1->holder);
  EXPECT_EQ(&h, c2->holder);
  EXPECT_EQ(nullptr, c2->head);
}

TEST(OdGeTess2Contour, RingEditing)
{
  const OdGePoint2d pts[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}};
  OptimizedHolder h(16, 8);
  Contour* sq = Contour::createContour(pts, true, &h);
  EXPECT_EQ(0.0, sq->clockwiseArea());
  for (int i = 0; i < 4; ++i) sq->addVertex(i, 10 + i);
  EXPECT_DOUBLE_EQ(1.0, sq->clockwiseArea());
  EXPECT_FALSE(sq->isTriangle());
  EXPECT_TRUE(sq->contains(OdGePoint2d(0.5, 0.5)));
  EXPECT_TRUE(sq->contains(OdGePoint2d(0.0, 0.5)));  // on a non-horizontal edge
  EXPECT_FALSE(sq->contains(OdGePoint2d(1.5, 0.5)));
  sq->reverse();
  EXPECT_DOUBLE_EQ(-1.0, sq->clockwiseArea());
  EXPECT_EQ((std::vector<int>{0, 3, 2, 1}), ring(sq));
  // Edge flags follow their edges: a carries the flag of the old edge d->a.
  EXPECT_EQ(13u, sq->head->flags);
  EXPECT_EQ(12u, sq->head->next->flags);

  Contour* t = Contour::createContour(pts, true, &h);
  t->addVertex(0, 1);
  EXPECT_TRUE(t->isTriangle());
  EXPECT_TRUE(t->isDegenerate());
  t->addVertex(1, 2);
  EXPECT_TRUE(t->isDegenerate());
  EXPECT_FALSE(t->isTriangle());
  t->addVertex(2, 3);
  EXPECT_TRUE(t->isTriangle());
  EXPECT_FALSE(t->isDegenerate());
}

TEST(OdGeTess2Contour, SplitMergeAndDuplicates)
{
  const OdGePoint2d pts[] = {{0, 0}, {0, 0}, {1, 0}, {3, 3}, {4, 4}, {5, 5}};
  OptimizedHolder h(32, 8);
  // a b c d e split at b and d: b c d' and d e a b'.
  Contour* c = Contour::createContour(pts, true, &h);
  Vertex* v[5];
  for (int i = 0; i < 5; ++i) v[i] = c->addVertex(i, 0);
  c->splitAt(v[1], v[3]);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), ring(c));
  ASSERT_NE(nullptr, c->next);
  EXPECT_EQ((std::vector<int>{3, 4, 0, 1}), ring(c->next));

  // a b c merged at a with x y z at x: a b c a' x y z x'.
  Contour* m = Contour::createContour(pts, true, &h);
  Vertex* a = m->addVertex(0, 0);
  m->addVertex(1, 0);
  m->addVertex(2, 0);
  Contour* o = Contour::createContour(pts, true, &h);
  Vertex* x = o->addVertex(3, 0);
  o->addVertex(4, 0);
  o->addVertex(5, 0);
  m->mergeAt(a, o, x);
  m->head = a;
  EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 3, 4, 5, 3}), ring(m));
  EXPECT_EQ(nullptr, o->head);
  for (const Vertex* k = m->head->next; k != m->head; k = k->next) EXPECT_EQ(m, k->contour);

  // P P Q leaves P Q; P Q P drops the last.
  const OdGeTolerance tol = {1e-6, 1e-6};
  Contour* d1 = Contour::createContour(pts, true, &h);
  d1->addVertex(0, 0);
  d1->addVertex(1, 0);
  d1->addVertex(2, 0);
  d1->removeDuplicatePoints(tol);
  EXPECT_EQ((std::vector<int>{0, 2}), ring(d1));
  Contour* d2 = Contour::createContour(pts, true, &h);
  d2->addVertex(0, 0);
  d2->addVertex(2, 0);
  d2->addVertex(1, 0);
  d2->removeDuplicatePoints(tol);
  EXPECT_EQ((std::vector<int>{0, 2}), ring(d2));
}

TEST(OdGeTess2, LShapeGivesThreeRingsInOrder)
{
  const OdGePoint2d pts[] = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  OptimizedHolder h(32, 8);
  Contour* c = Contour::createContour(pts, true, &h);
  for (int i = 0; i < 6; ++i) c->addVertex(i, 0);
  std::vector<std::vector<int>> rings;
  for (Contour* r = c->tessellate(0, -1.0); r; r = r->next) rings.push_back(ring(r));
  ASSERT_EQ(3u, rings.size());
  EXPECT_EQ((std::vector<int>{3, 4, 5, 0}), rings[0]);
  EXPECT_EQ((std::vector<int>{0, 1, 3}), rings[1]);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), rings[2]);
}

TEST(OdGeTess2, ConvexRingsComeBackWholeAndCirclesAreCut)
{
  const Triangles tri = tessellate({{{0, 0}, {0, 1}, {1, 0}}});
  EXPECT_EQ(std::vector<int>{3}, tri.ringSizes);
  const Triangles sq = tessellate({rect(0, 0, 4, 4)});  // counter-clockwise input is reversed
  EXPECT_EQ(std::vector<int>{4}, sq.ringSizes);
  expectCovers({rect(0, 0, 4, 4)}, sq);
  const Loops c = {circle(0, 0, 10, 100)};
  const Triangles ct = tessellate(c);
  EXPECT_GT(ct.ringSizes.size(), 1u);
  EXPECT_EQ(98u, ct.tri.size() / 3);
  expectCovers(c, ct);
}

TEST(OdGeTess2, BitTwoPartitionsEveryContourByItself)
{
  const Loops two = {rect(0, 0, 1, 1, false), rect(3, 0, 4, 1, false)};
  const Triangles t = tessellate(two, 4);
  EXPECT_EQ((std::vector<int>{4, 4}), t.ringSizes);
  EXPECT_EQ(4u, t.tri.size() / 3);
}

// Regions that must come out covered exactly: outer area minus the holes, no triangle outside.
struct Region
{
  const char* name;
  Loops loops;
};

class OdGeTess2Regions : public ::testing::TestWithParam<Region>
{
};

TEST_P(OdGeTess2Regions, TrianglesCoverTheRegionMinusItsHoles)
{
  const Region& r = GetParam();
  expectCovers(r.loops, tessellate(r.loops));
}

static Loops manyHoles(int n)
{
  Loops l = {rect(0, 0, n, n)};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) l.push_back(rect(i + 0.25, j + 0.25, i + 0.75, j + 0.75, (i + j) % 2 == 0));
  return l;
}

static Loops comb(int teeth)
{
  std::vector<OdGePoint2d> o = {{0, 0}};
  for (int i = 0; i < teeth; ++i) {
    o.emplace_back(2.0 * i, 5);
    o.emplace_back(2.0 * i + 1, 5);
    o.emplace_back(2.0 * i + 1, 1);
    o.emplace_back(2.0 * i + 2, 1);
  }
  o.back() = OdGePoint2d(2.0 * teeth, 0);
  return {o};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OdGeTess2Regions,
    ::testing::Values(
        Region{"SquareHole", {rect(0, 0, 10, 10), rect(3, 3, 6, 6)}},
        Region{"CollinearPoints", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {0, 2}, {0, 1}}}},
        Region{"CoincidentPoints", {{{0, 0}, {4, 0}, {4, 0}, {4, 4}, {4, 4}, {4, 4}, {0, 4}, {0, 0}}}},
        Region{"HoleTouchingTheOuterLoop", {rect(0, 0, 10, 10), rect(0, 3, 4, 6)}},
        Region{"HolesTouchingEachOther", {rect(0, 0, 10, 10), rect(2, 2, 5, 5), rect(5, 2, 8, 5)}},
        Region{"HolesSharingACorner", {rect(0, 0, 10, 10), rect(2, 2, 5, 5), rect(5, 5, 8, 8)}},
        Region{"Comb", comb(12)},
        Region{"CircleWithCircularHoles",
               {circle(0, 0, 20, 200), circle(-8, 0, 4, 40), circle(8, 0, 4, 40), circle(0, 9, 3, 30)}},
        Region{"HundredHoles", manyHoles(10)}),
    [](const ::testing::TestParamInfo<Region>& i) { return std::string(i.param.name); });

// Input that no valid region describes still ends, without a fault, in a bounded result.
TEST(OdGeTess2, BadInputEndsBounded)
{
  const Loops bad[] = {
      {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}},                       // bow tie
      {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                       // zero area
      {{{1, 1}, {1, 1}, {1, 1}}},                               // one point
      {rect(0, 0, 4, 4), {{1, 1}, {2, 2}, {3, 3}}},             // flat hole
      {rect(0, 0, 4, 4), rect(-2, -2, 6, 6)},                   // hole around the outer loop
      {rect(0, 0, 4, 4), rect(1, 1, 3, 3), rect(1, 1, 3, 3)},  // the same hole twice
      {{{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}},           // a vertex on another edge
      {rect(0, 0, 4, 4), {{1, 1}, {std::nan(""), 2}, {2, 2}}},   // not a number
      // A region of no width (or next to none) with a hole: the grid's scale across it is some
      // 1e300 a unit, and the cells its margin spans lie beyond the range of int.
      {{{0, 0}, {0, 4}, {0, 2}}, {{0, 1}, {0, 3}, {0, 2}}},
      {{{0, 0}, {1e-300, 4}, {0, 2}}, {{0, 1}, {1e-300, 3}, {0, 2}}},
  };
  for (const Loops& l : bad) {
    size_t n = 0;
    for (const auto& x : l) n += x.size();
    const Triangles t = tessellate(l);
    EXPECT_LE(t.tri.size() / 3, 4 * n + 8);
  }
}

// The result grows linearly: n hole rings give about 10 triangles each.
TEST(OdGeTess2, TriangleCountGrowsLinearlyWithTheHoles)
{
  for (int n : {4, 8, 16}) {
    const Loops l = manyHoles(n);
    const Triangles t = tessellate(l);
    // Each square hole adds 4 vertices and 2 bridge copies: 6 more triangles than vertices.
    EXPECT_EQ(size_t(2 + 6 * n * n), t.tri.size() / 3) << n;
  }
}

TEST(OdGeTess2, TwoVertexHoleIsDroppedAndToleranceFollowsTheExtents)
{
  const Loops l = {rect(0, 0, 3, 4), {{1, 1}, {2, 2}}};
  const Triangles t = tessellate(l);
  double sum = 0;
  for (size_t k = 0; k < t.tri.size(); k += 3) sum += triangleArea(t, k);
  EXPECT_NEAR(12.0, sum, 1e-12);  // the hole's (empty) area stays covered

  const OdGePoint2d pts[] = {{0, 0}, {0, 4}, {3, 4}, {3, 0}};
  for (double rel : {-1.0, 0.0, 1e-6}) {
    OptimizedHolder h(16, 8);
    Contour* c = Contour::createContour(pts, true, &h);
    for (int i = 0; i < 4; ++i) c->addVertex(i, 0);
    const Contour* r = c->tessellate(0, rel);
    EXPECT_DOUBLE_EQ((rel > 0 ? rel : 1e-9) * 5.0, r->tolerance) << rel;
  }
}
