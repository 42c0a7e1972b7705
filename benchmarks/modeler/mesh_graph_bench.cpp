// Speed of the face mesher's graph: a grid face of 100 x 100 cells triangulated cell by cell, a
// planar face of a 2,000-point outer loop with 20 holes, and the grid lines of 200 iso-lines
// merged into a boundary of 800 nodes (and of 1,000 into 20,000); each face's pools are rewound
// after it, as the shaded pass does between faces, so the steady state allocates no records.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrGridLines.h"
#include "modeler/brep/mesh/wrPlanarTriangulation.h"

namespace
{
// Times three steps of face meshing on synthetic input: splitting grid cells, triangulating a loop
// with holes, and tying grid lines into a boundary. Each benchmark owns a node pool and an edge
// pool that live through all its passes. A pass builds its loops from pool nodes, runs the step,
// reads the result's length and only then rewinds both pools, so no node or edge pointer may be
// used past that point.
const double kBenchPi = 3.14159265358979323846;

void BM_TriangulateGridCells(benchmark::State& state)
{
  const int n = 100;
  stNodePool nodes;
  stEdgePool edges;
  // Row-major with 101 nodes per row: node (1, 2) is at 1 * 101 + 2 = 103.
  std::vector<stNode*> grid((n + 1) * (n + 1));
  for (auto _ : state) {
    for (int i = 0; i <= n; ++i) {
      // The rewind at the end of a pass gives the nodes back, so the pointers from the pass before
      // are replaced here.
      for (int j = 0; j <= n; ++j) grid[i * (n + 1) + j] = nodes.newNodeAt(OdGePoint2d(i, j), -1);
    }
    stLoopArray triangles;
    stLoop cell;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        cell.nodes.clear();
        // The corners go around the cell, (i, j), (i+1, j), (i+1, j+1), (i, j+1); a different
        // order would make the outline cross itself.
        cell.nodes.append(grid[i * (n + 1) + j]);
        cell.nodes.append(grid[(i + 1) * (n + 1) + j]);
        cell.nodes.append(grid[(i + 1) * (n + 1) + j + 1]);
        cell.nodes.append(grid[i * (n + 1) + j + 1]);
        triangulateCell(cell, triangles, edges);
      }
    }
    benchmark::DoNotOptimize(triangles.length());
    nodes.rewind();
    edges.rewind();
  }
}
BENCHMARK(BM_TriangulateGridCells)->Unit(benchmark::kMillisecond);

void BM_TriangulatePlanarFaceWithHoles(benchmark::State& state)
{
  stNodePool nodes;
  stEdgePool edges;
  std::vector<OdGePoint2d> outer;
  for (int k = 0; k < 2000; ++k) {
    const double a = 2 * kBenchPi * k / 2000;
    outer.push_back(OdGePoint2d(100 * std::cos(a), 100 * std::sin(a)));
  }
  for (auto _ : state) {
    stLoopArray loops;
    stLoop l;
    l.kind = kLoopClockwise;
    l.appendPoints(outer.data(), outer.data() + outer.size(), nodes);
    loops.append(l);
    for (int h = 0; h < 20; ++h) {
      // Five columns and four rows of squares with side 10. Hole 7 starts at (0, -15). The
      // farthest corner, (70, 55), is about 89 from the centre, so all holes lie inside the circle
      // of radius 100 without touching.
      const double cx = -60 + 30 * (h % 5);
      const double cy = -45 + 30 * (h / 5);
      // These points run the opposite way round from the outer loop's, and the hole carries the
      // opposite kind.
      const OdGePoint2d square[] = {{cx, cy}, {cx, cy + 10}, {cx + 10, cy + 10}, {cx + 10, cy}};
      stLoop hole;
      hole.kind = kLoopCounterClockwise;
      hole.appendPoints(square, square + 4, nodes);
      loops.append(hole);
    }
    stLoopArray triangles;
    triangulatePlanarFace(loops, triangles, edges);
    benchmark::DoNotOptimize(triangles.length());
    nodes.rewind();
    edges.rewind();
  }
}
BENCHMARK(BM_TriangulatePlanarFaceWithHoles)->Unit(benchmark::kMillisecond);

void BM_MergeGridEndsIntoBoundary(benchmark::State& state)
{
  const int lines = int(state.range(0));
  const int side = int(state.range(1));  // boundary nodes per side of the square (0,0)-(1,1)
  stNodePool nodes;
  stEdgePool edges;
  for (auto _ : state) {
    stLoopArray loops;
    stLoop boundary;
    std::vector<OdGePoint2d> points;
    // Each side leaves out its end corner, which the next side supplies, so no point occurs twice:
    // 200 per side make 800.
    for (int k = 0; k < side; ++k) points.push_back(OdGePoint2d(double(k) / side, 0));
    for (int k = 0; k < side; ++k) points.push_back(OdGePoint2d(1, double(k) / side));
    for (int k = 0; k < side; ++k) points.push_back(OdGePoint2d(1 - double(k) / side, 1));
    for (int k = 0; k < side; ++k) points.push_back(OdGePoint2d(0, 1 - double(k) / side));
    boundary.appendPoints(points.data(), points.data() + points.size(), nodes);
    // The first node is repeated to close the loop. For 800 points count is 801, edges 0 to 799
    // join neighbours, and the last slot of sides stays null.
    boundary.nodes.append(boundary.nodes[0]);
    const OdUInt32 count = boundary.nodes.length();
    std::vector<stEdge*> sides(count);
    for (OdUInt32 k = 0; k + 1 < count; ++k) sides[k] = edges.newLinkedEdge(boundary.nodes[k], boundary.nodes[k + 1], 1);
    loops.append(boundary);
    OdArray<OdGeLineSeg2d> strokes;
    wrStrokeEndIds ids;
    for (int i = 0; i < lines; ++i) {
      const double u = (i + 0.5) / lines;
      strokes.append(OdGeLineSeg2d(OdGePoint2d(u, 0), OdGePoint2d(u, 1)));
      // The index of the boundary edge under the stroke. The top side runs right to left, hence
      // the mirrored index: with 200 nodes per side, stroke 0 at u = 0.0025 meets edge 0 below and
      // edge 599 above, which spans x from 0.005 to 0.
      const int bottom = int(u * side);
      ids.append(std::make_pair(bottom, 3 * side - 1 - bottom));
    }
    wrGridLines grid(edges, nodes);
    grid.buildGridLines(strokes, 0);
    wrGridEnds ends(edges, nodes);
    // An id outside the boundary yields null instead of reading past the array.
    ends.recordStrokeEnds([&](OdInt32 k) { return k >= 0 && OdUInt32(k) < count ? sides[OdUInt32(k)] : nullptr; },
                          grid, ids);
    ends.mergeGridEnds(loops);
    benchmark::DoNotOptimize(ends.endNodes.length());
    nodes.rewind();
    edges.rewind();
  }
}
// The pairs are stroke count and nodes per side, so 5000 stands for a boundary of 20,000 nodes.
BENCHMARK(BM_MergeGridEndsIntoBoundary)->Args({200, 200})->Args({1000, 5000})->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
