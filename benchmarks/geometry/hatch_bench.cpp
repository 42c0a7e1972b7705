// Speed of hatching and triangulating one region: a 1000-edge wavy outer loop with 50 holes of
// 20 edges, hatched with an ANSI31-like family (solid lines at 45 degrees) spaced to give about
// 100,000 dashes, and cut into triangles by the contour tessellator and by the fill shell; and
// the polygon clipper's intersection of the region with a square and its strips of the region.
#include "geometry/OdGeClipper.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeTess2.h"
#include "geometry/OdHatchPatternLine.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace
{
// Loops lie one after another in points, with one segment per point. segs and segLoops run in step
// with points, loopSizes and loopTypes with the loops; here that is 2000 points and 51 loops.
struct Region
{
  OdGePoint2dArray points;
  OdArray<OdInt32> loopSizes;
  OdArray<OdGeLineSeg2d> segs;
  OdInt32Array segLoops, loopTypes;
};

// Appends one closed loop whose radius swings seven times per turn by the fraction wave: 100 with
// 0.05 runs between 95 and 105, and 0 gives a regular polygon.
void addLoop(Region& r, int n, double cx, double cy, double radius, double wave)
{
  const OdInt32 first = OdInt32(r.points.length());
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double rr = radius * (1 + wave * std::sin(7 * a));
    r.points.append(OdGePoint2d(cx + rr * std::cos(a), cy + rr * std::sin(a)));
  }
  for (int i = 0; i < n; ++i) {
    // The modulo closes the loop: with n = 20 the last segment runs from point first + 19 back to
    // first.
    r.segs.append(OdGeLineSeg2d(r.points[first + i], r.points[first + (i + 1) % n]));
    r.segLoops.append(OdInt32(r.loopSizes.length()));
  }
  // Both the type and the loop index stored above read loopSizes before this loop is in it, so its
  // size must be appended last. Only the first loop gets type 1.
  r.loopTypes.append(r.loopSizes.isEmpty() ? 1 : 0);
  r.loopSizes.append(n);
}

const Region& region()
{
  static Region r;
  // Built on the first call and shared by every benchmark afterwards, so callers must only read
  // it.
  if (r.points.isEmpty()) {
    addLoop(r, 1000, 0, 0, 100, 0.05);
    for (int i = 0; i < 50; ++i) {  // a spiral of holes inside the loop
      // Each hole turns about 137.5 degrees from the one before. Centres reach 12 + 58 * sqrt(49 /
      // 50), about 69.4, so with the radius of 3.5 the holes end near 73, well within the outer
      // loop's least radius of 95.
      const double a = i * 2.39996, d = 12 + 58 * std::sqrt(i / 50.0);
      addLoop(r, 20, d * std::cos(a), d * std::sin(a), 3.5, 0.0);
    }
  }
  return r;
}

struct Counter : OdGeHatchDashTaker
{
  size_t n = 0;
  bool takeDash(const OdGePoint2d&, const OdGePoint2d&) override { return ++n, true; }
};
}  // namespace

static void BM_HatchAnsi31Dashes(benchmark::State& state)
{
  const Region& r = region();
  OdArray<OdHatchPatternLine> pattern;
  OdHatchPatternLine line;
  line.m_angle = M_PI / 4;
  const double spacing = 0.0055;  // about 100,000 dashes over this region
  // The offset is perpendicular to the line direction, so its length is the true gap between
  // lines. Roughly 200 / 0.0055 = 36,000 lines cross the region, and each hole, 7 wide, splits
  // about 1,270 of them: 36,000 + 50 * 1,270 is near 100,000.
  line.m_offset = OdGeVector2d(-spacing * std::sin(line.m_angle), spacing * std::cos(line.m_angle));
  pattern.append(line);
  const OdGeTolerance tol = {1e-10, 1e-10};
  size_t dashes = 0;
  for (auto _ : state) {
    Counter c;
    odGeGetHatchDashes(pattern, r.segs, r.segLoops, r.loopTypes, tol, kOdGeHatchNormal, 10000000, c);
    dashes = c.n;
  }
  state.counters["dashes"] = double(dashes);
}
BENCHMARK(BM_HatchAnsi31Dashes)->Unit(benchmark::kMillisecond);

static void BM_TessellateRegion(benchmark::State& state)
{
  const Region& r = region();
  size_t triangles = 0;
  for (auto _ : state) {
    const OdInt32 n = OdInt32(r.points.length());
    OdGeTess2::OptimizedHolder holder(3 * n, 2 * n);
    OdGeTess2::Contour* first = nullptr;
    OdGeTess2::Contour* last = nullptr;
    OdInt32 base = 0;
    for (OdUInt32 l = 0; l < r.loopSizes.length(); ++l) {
      // Every contour indexes the one shared point array, hence the running base: 0, 1000, 1020
      // and so on. They are chained in loop order, which leaves the outer loop at the head, where
      // tessellate is called.
      OdGeTess2::Contour* c = OdGeTess2::Contour::createContour(r.points.getPtr(), true, &holder);
      for (OdInt32 i = 0; i < r.loopSizes[l]; ++i) c->addVertex(base + i, 0);
      base += r.loopSizes[l];
      if (last)
        last->next = c;
      else
        first = c;
      last = c;
    }
    triangles = 0;
    // A piece of v vertices counts as v - 2 triangles. With no vertices added, 2000 points and 50
    // holes make 2000 + 2 * 50 - 2 = 2098.
    for (OdGeTess2::Contour* c = first->tessellate(0, -1.0); c; c = c->next) triangles += c->vertexCount() - 2;
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_TessellateRegion)->Unit(benchmark::kMillisecond);

static void BM_FillShellRegion(benchmark::State& state)
{
  const Region& r = region();
  const OdGeTolerance tol = {1e-10, 1e-10};
  size_t triangles = 0;
  for (auto _ : state) {
    OdGeEqualStepHatchStrokes unused(0, 1);
    OdArray<OdGeLineSeg2d> out;
    OdGeHatchFillShell shell;
    odGeGetHatchStrokesX(r.segs, r.segLoops, r.loopTypes, &unused, kOdGeHatchNormal, true, out, tol, nullptr, &shell);
    // Four entries per face, a count and three indices, so the division holds only while every
    // face is a triangle.
    triangles = shell.faces.length() / 4;
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_FillShellRegion)->Unit(benchmark::kMillisecond);

// The region's loops as a clip polygon (the vertex arrays are borrowed).
struct ClipRegion
{
  // polygon points into contours and holes, and contours into vertices. None of the vectors may
  // grow after construction, and a copy would still point at the original's arrays.
  std::vector<OdGeClipContour> contours;
  std::vector<int> holes;
  std::vector<OdGeClipVertex> vertices;
  OdGeClipPolygon polygon{0, nullptr, nullptr};
  ClipRegion()
  {
    const Region& r = region();
    // All vertices go in before any contour takes an address, because a later push_back could move
    // the array.
    for (const OdGePoint2d& p : r.points) vertices.push_back(OdGeClipVertex{p.x, p.y});
    size_t at = 0;
    for (OdUInt32 l = 0; l < r.loopSizes.length(); ++l) {
      contours.push_back(OdGeClipContour{r.loopSizes[l], vertices.data() + at});
      holes.push_back(l ? 1 : 0);
      at += size_t(r.loopSizes[l]);
    }
    polygon = OdGeClipPolygon{int(contours.size()), holes.data(), contours.data()};
  }
};

static void BM_ClipRegionBySquare(benchmark::State& state)
{
  static ClipRegion region;
  // The farthest corner, (60, 60), is about 85 from the centre, inside the outer loop's least
  // radius of 95, so only the holes shape the result.
  OdGeClipVertex square[] = {{-50, -50}, {60, -50}, {60, 60}, {-50, 60}};
  OdGeClipContour contour{4, square};
  int hole = 0;
  OdGeClipPolygon clip{1, &hole, &contour};
  int contours = 0;
  for (auto _ : state) {
    OdGeClipPolygon result;
    clipPolygon(kOdGeClipIntersection, &region.polygon, &clip, &result);
    contours = result.numContours;
    freeClipPolygon(&result);
  }
  state.counters["contours"] = double(contours);
}
BENCHMARK(BM_ClipRegionBySquare)->Unit(benchmark::kMillisecond);

static void BM_ClipperStripsOfRegion(benchmark::State& state)
{
  static ClipRegion region;
  int strips = 0;
  for (auto _ : state) {
    OdGeTriangleStrips result;
    // Exclusive-or with nothing leaves the region as it is, so this times the cutting into strips
    // alone.
    clipPolygonToStrips(kOdGeClipXor, nullptr, &region.polygon, &result);
    strips = result.numStrips;
    freeTriangleStrips(&result);
  }
  state.counters["strips"] = double(strips);
}
BENCHMARK(BM_ClipperStripsOfRegion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
