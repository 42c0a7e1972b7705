// Triangles of the face mesher: cells and planar faces (a square, an L shape, a square with a
// hole) cut into triangles whose areas sum to the region's, whose inner sides are graph edges
// shared by two triangles and whose boundary sides hold one; the classes of mesh edges; and
// cells or loops that are empty, repeat points, stay open or hold points that are not numbers.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGePlane.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrPlanarTriangulation.h"
#include "tests/modeler/brep/mesh/brepMeshFixture.h"

namespace
{
struct TriangulationFixture : brepMeshFixture
{
  double area() const
  {
    double sum = 0.0;
    for (const stLoop& t : triangles) {
      sum += std::fabs(triangleArea(t.nodes[0]->point(), t.nodes[1]->point(), t.nodes[2]->point()));
    }
    return sum;
  }
  // Every triangle side is a graph edge that records the triangle; returns the number of
  // triangles on each side, keyed by the edge.
  std::map<stEdge*, int> sideUse() const
  {
    std::map<stEdge*, int> use;
    for (OdUInt32 t = 0; t < triangles.length(); ++t) {
      const stLoop& tri = triangles[t];
      EXPECT_EQ(tri.length(), 3u);
      EXPECT_EQ(tri.kind, 0);
      for (int k = 0; k < 3; ++k) {
        stEdge* e = nullptr;
        EXPECT_TRUE(tri.nodes[k]->findEdgeTo(tri.nodes[(k + 1) % 3], e)) << "triangle " << t;
        if (!e) continue;
        OdInt32 a = -1, b = -1;
        e->triangles(a, b);
        EXPECT_TRUE(a == OdInt32(t) || b == OdInt32(t)) << "triangle " << t;
        ++use[e];
      }
    }
    return use;
  }
};

// Whether the edge lies on one of the loops (its two ends consecutive in it).
bool triangulationSideOnLoop(const stEdge* e, const stLoop& l)
{
  const OdUInt32 n = l.nodes.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    if (e->touches(l.nodes[i]) && e->touches(l.nodes[(i + 1) % n]) && l.nodes[i] != l.nodes[(i + 1) % n]) return true;
  }
  return false;
}
}  // namespace

TEST(BrepCellTriangulation, AQuadCellGivesTwoTrianglesSharingOneNewEdge)
{
  TriangulationFixture f;
  const stLoop quad = f.loop({{0, 0}, {1, 0}, {1.2, 1}, {0, 0.8}});
  triangulateCell(quad, f.triangles, f.edges);
  ASSERT_EQ(f.triangles.length(), 2u);
  EXPECT_NEAR(f.area(), std::fabs(doubledSignedArea(quad)) / 2, 1e-12);
  const std::map<stEdge*, int> use = f.sideUse();
  EXPECT_EQ(use.size(), 5u);
  int shared = 0;
  for (const auto& [edge, count] : use) {
    EXPECT_EQ(edge->tag(), 0u);
    EXPECT_TRUE(edge->isUsedFrom(edge->first()));
    EXPECT_TRUE(edge->isUsedFrom(edge->second()));
    OdInt32 a = -1, b = -1;
    edge->triangles(a, b);
    if (count == 2) {
      ++shared;
      EXPECT_EQ(std::set<OdInt32>({a, b}), std::set<OdInt32>({0, 1}));
    } else {
      EXPECT_EQ(b, -1);
    }
  }
  EXPECT_EQ(shared, 1);
}

TEST(BrepCellTriangulation, ANeighbourCellReusesTheSharedSide)
{
  TriangulationFixture f;
  stNode* a = f.nodes.newNodeAt(OdGePoint2d(0, 0), -1);
  stNode* b = f.nodes.newNodeAt(OdGePoint2d(1, 0), -1);
  stNode* c = f.nodes.newNodeAt(OdGePoint2d(1, 1), -1);
  stNode* d = f.nodes.newNodeAt(OdGePoint2d(0, 1), -1);
  stNode* e = f.nodes.newNodeAt(OdGePoint2d(2, 0), -1);
  stNode* g = f.nodes.newNodeAt(OdGePoint2d(2, 1), -1);
  stLoop left;
  for (stNode* n : {a, b, c, d}) left.nodes.append(n);
  stLoop right;
  for (stNode* n : {b, e, g, c}) right.nodes.append(n);
  triangulateCell(left, f.triangles, f.edges);
  triangulateCell(right, f.triangles, f.edges);
  ASSERT_EQ(f.triangles.length(), 4u);
  stEdge* middle = nullptr;
  ASSERT_TRUE(b->findEdgeTo(c, middle));
  OdInt32 t0 = -1, t1 = -1;
  middle->triangles(t0, t1);
  EXPECT_LT(t0, 2);
  EXPECT_GE(t1, 2);
  const std::map<stEdge*, int> use = f.sideUse();
  EXPECT_EQ(use.size(), 9u);
  EXPECT_NEAR(f.area(), 2.0, 1e-12);
}

TEST(BrepCellTriangulation, ASideWhosePointsAreOffTheirLineByRoundingKeepsEachPointOnTheMesh)
{
  // A circle of a cylinder is a straight line of its parameter plane; the (u,v) of its samples
  // come off their line by rounding, far below the point tolerance but enough to give a triangle
  // across the middle sample some area. A triangle there has none for the face output, and the
  // middle sample would be left out of the mesh (a crack on the surface).
  const std::vector<std::vector<OdGePoint2d>> cells = {
      // A cell of a cylinder between a generator (u about -8.8) and a circle (u = 0).
      {{-8.791322438201508, -0.54403746012176146}, {-8.8178199308039886, -0.5833073682916492},
       {-8.8449067173722149, -0.62257727646147654}, {5.3995017612791992e-16, -0.62831853071793731},
       {4.9808723997895958e-16, -0.58904862254806645}, {4.5545628940805168e-16, -0.54977871437820269},
       {4.1212305825100132e-16, -0.5105088062083416}, {-8.7654550967777709, -0.50476755195187017}},
      // The same with u and v exchanged.
      {{-0.54403746012176146, -8.791322438201508}, {-0.5833073682916492, -8.8178199308039886},
       {-0.62257727646147654, -8.8449067173722149}, {-0.62831853071793731, 5.3995017612791992e-16},
       {-0.58904862254806645, 4.9808723997895958e-16}, {-0.54977871437820269, 4.5545628940805168e-16},
       {-0.5105088062083416, 4.1212305825100132e-16}, {-0.50476755195187017, -8.7654550967777709}},
  };
  for (const auto& points : cells) {
    for (int turn = 0; turn < 2; ++turn) {
      SCOPED_TRACE(std::to_string(points[0].x) + (turn ? " reversed" : ""));
      TriangulationFixture f;
      std::vector<OdGePoint2d> ring = points;
      if (turn) std::reverse(ring.begin(), ring.end());
      const stLoop cell = f.loop(ring);
      triangulateCell(cell, f.triangles, f.edges);
      ASSERT_FALSE(f.triangles.isEmpty());
      // Each side of the cell is a side of a triangle, none of which is too thin to be output.
      for (OdUInt32 i = 0; i < cell.length(); ++i) {
        stEdge* side = nullptr;
        ASSERT_TRUE(cell.nodeAt(i)->findEdgeTo(cell.nodeAt((i + 1) % cell.length()), side)) << i;
        OdInt32 a = -1, b = -1;
        side->triangles(a, b);
        EXPECT_NE(a, -1) << i;
      }
      for (const stLoop& t : f.triangles)
        EXPECT_GT(std::fabs(triangleArea(t.nodes[0]->point(), t.nodes[1]->point(), t.nodes[2]->point())), 1e-12);
      EXPECT_NEAR(f.area(), std::fabs(doubledSignedArea(cell)) / 2, 1e-12);
    }
  }
}

TEST(BrepCellTriangulation, CellsWithoutAreaOrUsablePointsAddNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<OdGePoint2d>> cells = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {{0, 0}, {1, 0}, {nan, 1}, {0, 1}},
      {{0, 0}, {1, 0}, {std::numeric_limits<double>::infinity(), 1}},
      {{-1e308, -1e308}, {1e308, -1e308}, {1e308, 1e308}, {-1e308, 1e308}},  // extent overflows
  };
  for (const auto& points : cells) {
    TriangulationFixture f;
    triangulateCell(f.loop(points), f.triangles, f.edges);
    EXPECT_EQ(f.triangles.length(), 0u) << points.size();
    EXPECT_EQ(f.edges.capacity(), 0u);
  }
}

TEST(BrepCellTriangulation, MeshEdgesAreBorderFlatOrCrease)
{
  TriangulationFixture f;
  stNode* a = f.nodes.newNode();
  stNode* b = f.nodes.newNode();
  stEdge* e = f.edges.newEdgeBetween(a, b, 0);
  OdGeVector3dArray normals;
  normals.append(OdGeVector3d(0, 0, 1));
  normals.append(OdGeVector3d(0, 0, 2));
  normals.append(OdGeVector3d(0, 1, 1));
  normals.append(OdGeVector3d(0, 0, 0));
  struct Case
  {
    OdInt32 t0, t1;
    OdUInt32 tag;
  };
  const Case cases[] = {{0, -1, 1}, {-1, 2, 1}, {0, 1, 2}, {1, 0, 2}, {0, 2, 3}, {0, 3, 3}};
  for (const Case& c : cases) {
    e->setTriangles(c.t0, c.t1);
    classifyMeshEdge(*e, normals);
    EXPECT_EQ(e->tag(), c.tag) << c.t0 << " " << c.t1;
  }
  e->setTriangles(0, 7);
  EXPECT_THROW(classifyMeshEdge(*e, normals), OdError);
}

TEST(BrepPlanarTriangulation, ASquareGivesTwoTrianglesAndOneFlatDiagonal)
{
  for (bool repeatFirst : {false, true}) {
    SCOPED_TRACE(repeatFirst);
    TriangulationFixture f;
    stLoopArray loops;
    loops.append(f.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kLoopClockwise));
    if (repeatFirst) loops[0].nodes.append(loops[0].nodes[0]);
    f.linkBoundary(loops[0]);
    triangulatePlanarFace(loops, f.triangles, f.edges);
    ASSERT_EQ(f.triangles.length(), 2u);
    EXPECT_NEAR(f.area(), 1.0, 1e-12);
    const std::map<stEdge*, int> use = f.sideUse();
    ASSERT_EQ(use.size(), 5u);
    for (const auto& [edge, count] : use) {
      if (triangulationSideOnLoop(edge, loops[0])) {
        EXPECT_EQ(edge->tag(), 1u);
        EXPECT_EQ(count, 1);
      } else {
        EXPECT_EQ(edge->tag(), 2u);
        EXPECT_EQ(count, 2);
      }
    }
  }
}

// The region's area is covered once, every side inside it is shared by two triangles and every
// side on a loop belongs to one.
TEST(BrepPlanarTriangulation, AnLShapeAndASquareWithAHoleCoverTheirAreaOnce)
{
  struct Case
  {
    const char* name;
    std::vector<std::vector<OdGePoint2d>> loops;  // outer first
    double area;
  };
  const Case cases[] = {
      {"L shape", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 3.0},
      {"square with a hole", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}, 12.0},
      {"two holes", {{{0, 0}, {6, 0}, {6, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {{4, 1}, {5, 1}, {5, 2}, {4, 2}}},
       16.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangulationFixture f;
    stLoopArray loops;
    for (size_t i = 0; i < c.loops.size(); ++i) {
      loops.append(f.loop(c.loops[i], i == 0 ? kLoopClockwise : kLoopCounterClockwise));
      f.linkBoundary(loops[OdUInt32(i)]);
    }
    triangulatePlanarFace(loops, f.triangles, f.edges);
    EXPECT_NEAR(f.area(), c.area, 1e-9);
    for (const auto& [edge, count] : f.sideUse()) {
      bool boundary = false;
      for (const stLoop& l : loops) boundary = boundary || triangulationSideOnLoop(edge, l);
      EXPECT_EQ(count, boundary ? 1 : 2);
      EXPECT_EQ(edge->tag(), boundary ? 1u : 2u);
    }
  }
}

TEST(BrepPlanarTriangulation, OnlyTheFirstOuterLoopAndTheHolesTakePart)
{
  TriangulationFixture f;
  stLoopArray loops;
  loops.append(f.loop({{10, 10}, {11, 10}, {11, 11}}, kLoopClockwise | kLoopDegenerate));  // degenerate
  loops.append(stLoop());                                                              // empty
  loops.append(f.loop({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, kLoopClockwise));
  loops.append(f.loop({{5, 0}, {7, 0}, {7, 2}, {5, 2}}, kLoopClockwise));  // a second outer loop
  triangulatePlanarFace(loops, f.triangles, f.edges);
  EXPECT_NEAR(f.area(), 4.0, 1e-12);
  for (const stLoop& t : f.triangles) {
    for (const stNode* n : t.nodes) EXPECT_LE(n->u, 2.0);
  }
  // No outer loop: nothing.
  TriangulationFixture g;
  stLoopArray holesOnly;
  holesOnly.append(g.loop({{0, 0}, {1, 0}, {1, 1}}, kLoopCounterClockwise));
  triangulatePlanarFace(holesOnly, g.triangles, g.edges);
  EXPECT_EQ(g.triangles.length(), 0u);
  EXPECT_EQ(g.edges.capacity(), 0u);
}

TEST(BrepPlanarTriangulation, RepeatedPointsAndOpenOrBrokenLoopsStayWithinTheRegion)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> outer;
    double area;  // -1: nothing may come out
  };
  const Case cases[] = {
      {"repeated points", {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}, 1.0},
      {"open run closed by its first point", {{0, 0}, {2, 0}, {2, 2}}, 2.0},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.0},
      {"two points", {{0, 0}, {1, 0}}, 0.0},
      {"not a number", {{0, 0}, {1, 0}, {nan, nan}, {0, 1}}, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangulationFixture f;
    stLoopArray loops;
    loops.append(f.loop(c.outer, kLoopClockwise));
    triangulatePlanarFace(loops, f.triangles, f.edges);
    if (c.area < 0) {
      EXPECT_EQ(f.triangles.length(), 0u);
      continue;
    }
    EXPECT_NEAR(f.area(), c.area, 1e-12);
    f.sideUse();
  }
}

// A 2 x 2 grid of cells in the parameters of a real surface, triangulated and classified from the
// normals of the 3D triangles: on a plane every inner edge is flat; on a cylinder exactly the
// inner edges along its rulings (parallel to the axis) are creases. The 3D vertices are
// evaluated once per node.
TEST(BrepCellTriangulation, EdgesOfAGridOnASurfaceAreClassedFromTheTriangleNormals)
{
  const OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
  const OdGeSurface* surfaces[] = {&plane, &cylinder};
  for (const OdGeSurface* surface : surfaces) {
    SCOPED_TRACE(surface == &plane ? "plane" : "cylinder");
    TriangulationFixture f;
    stNode* grid[3][3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) grid[i][j] = f.at(0.5 * i, 0.5 * j);
    }
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        stLoop cell;
        for (stNode* n : {grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]}) cell.nodes.append(n);
        triangulateCell(cell, f.triangles, f.edges);
      }
    }
    ASSERT_EQ(f.triangles.length(), 8u);
    OdGePoint3dArray vertices;
    OdGeVector3dArray normals;
    for (const stLoop& t : f.triangles) {
      const OdGePoint3d a = t.nodes[0]->vertexPoint(*surface, vertices);
      const OdGePoint3d b = t.nodes[1]->vertexPoint(*surface, vertices);
      const OdGePoint3d c = t.nodes[2]->vertexPoint(*surface, vertices);
      normals.append((b - a).crossProduct(c - a));
    }
    EXPECT_EQ(vertices.length(), 9u);
    const std::map<stEdge*, int> use = f.sideUse();
    EXPECT_EQ(use.size(), 16u);
    int creases = 0;
    for (const auto& [e, count] : use) {
      classifyMeshEdge(*e, normals);
      if (count == 1) {
        EXPECT_EQ(e->tag(), 1u);
        continue;
      }
      const OdGeVector3d along = vertices[OdUInt32(e->first()->vertexIndex)] - vertices[OdUInt32(e->second()->vertexIndex)];
      const bool ruling = surface == &cylinder && along.isParallelTo(OdGeVector3d(0, 0, 1));
      EXPECT_EQ(e->tag(), ruling ? 3u : 2u);
      creases += ruling ? 1 : 0;
    }
    EXPECT_EQ(creases, surface == &cylinder ? 2 : 0);
  }
}
