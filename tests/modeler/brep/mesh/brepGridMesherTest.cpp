// Grid meshing of curved faces: the u and v grid lines are joined at their crossings, the
// outside of the boundary is marked, every cell of the planar graph is traced once (walks into
// the outside leave no trace), and mesh edges on the two sides of a seam are told of each
// other's triangles.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <set>
#include <vector>
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrGridMesher.h"
#include "runtime/OdError.h"
#include "tests/modeler/brep/brepPrePass.h"

namespace {
namespace brepGridMesherTest {

struct Graph
{
  stNodePool nodes;
  stEdgePool edges;
  stNode* at(double u, double v) { return nodes.newNodeAt(OdGePoint2d(u, v), -1); }
  stEdge* join(stNode* a, stNode* b) { return edges.newLinkedEdge(a, b, 0); }
};

// The square [0, n] x [0, n] as one counter-clockwise boundary loop with a node where each grid
// line meets it, and the grid lines u = 1 .. n-1 and v = 1 .. n-1, one segment each, from the
// bottom to the top and from the left to the right (as merged into the boundary).
struct GridSquare
{
  Graph g;
  stLoopArray loops;
  wrGridLineArray uLines, vLines;
  explicit GridSquare(int n)
  {
    stLoop loop;
    std::vector<stNode*> bottom, right, top, left;
    for (int i = 0; i < n; ++i) bottom.push_back(g.at(i, 0));
    for (int i = 0; i < n; ++i) right.push_back(g.at(n, i));
    for (int i = n; i > 0; --i) top.push_back(g.at(i, n));
    for (int i = n; i > 0; --i) left.push_back(g.at(0, i));
    for (auto* side : {&bottom, &right, &top, &left})
      for (stNode* node : *side) loop.nodes.append(node);
    for (OdUInt32 i = 0; i < loop.length(); ++i) g.join(loop.nodes[i], loop.nodes[(i + 1) % loop.length()]);
    for (int i = 1; i < n; ++i) {
      stEdgePtrArray u, v;
      u.append(g.join(bottom[std::size_t(i)], top[std::size_t(n - i)]));
      v.append(g.join(left[std::size_t(n - i)], right[std::size_t(i)]));
      uLines.append(u);
      vLines.append(v);
    }
    loops.append(loop);
  }
};

double cellArea(const stLoop& cell) { return brepUvArea(cell); }

TEST(BrepGridMesher, ASquareWithThreeLinesEachWayGivesNineCrossingsAndSixteenCellsTracedOnce)
{
  GridSquare sq(4);
  wrGridNodeTable table;
  buildGridCrossings(table, sq.uLines, sq.vLines, sq.g.edges, sq.g.nodes);
  ASSERT_EQ(3u, table.length());
  std::set<const stNode*> crossings;
  for (OdUInt32 i = 0; i < 3; ++i) {
    ASSERT_EQ(3u, table[i].length());
    for (OdUInt32 t = 0; t < 3; ++t) {
      const stNode* node = table[i][t];
      ASSERT_NE(nullptr, node);
      EXPECT_DOUBLE_EQ(i + 1.0, node->u);
      EXPECT_DOUBLE_EQ(t + 1.0, node->v);
      EXPECT_EQ(4u, node->edgeCount());  // joined to both families
      crossings.insert(node);
    }
  }
  EXPECT_EQ(9u, crossings.size());

  markLoopSides(sq.loops);
  stLoopArray cells;
  traceGridCells(table, sq.loops, cells);
  ASSERT_EQ(16u, cells.length());
  double total = 0.0;
  std::set<std::pair<int, int>> seen;
  for (const stLoop& cell : cells) {
    ASSERT_EQ(4u, cell.length());
    const double area = cellArea(cell);
    EXPECT_NEAR(1.0, std::fabs(area), 1e-12);
    EXPECT_GT(area * cellArea(cells[0]), 0.0);  // all one way round
    total += std::fabs(area);
    double u = 0, v = 0;
    for (const stNode* node : cell.nodes) {
      u += node->u / 4;
      v += node->v / 4;
    }
    seen.insert({int(std::floor(u)), int(std::floor(v))});
  }
  EXPECT_NEAR(16.0, total, 1e-12);
  EXPECT_EQ(16u, seen.size());
  // Every node is done: tracing again finds nothing.
  stLoopArray again;
  traceGridCells(table, sq.loops, again);
  EXPECT_TRUE(again.isEmpty());
}

TEST(BrepGridMesher, TheTracedCellsOfAGridSquareBecomeTrianglesThatCoverItWithEveryInnerSideShared)
{
  GridSquare sq(3);
  wrGridNodeTable table;
  buildGridCrossings(table, sq.uLines, sq.vLines, sq.g.edges, sq.g.nodes);
  markLoopSides(sq.loops);
  stLoopArray triangles;
  traceGridPolygons(table, sq.loops, triangles, sq.g.edges);
  ASSERT_EQ(18u, triangles.length());
  double total = 0.0;
  int inner = 0, border = 0;
  for (OdUInt32 t = 0; t < triangles.length(); ++t) {
    ASSERT_EQ(3u, triangles[t].length());
    total += std::fabs(cellArea(triangles[t]));
    for (OdUInt32 k = 0; k < 3; ++k) {
      stEdge* side = nullptr;
      ASSERT_TRUE(triangles[t].nodes[k]->findEdgeTo(triangles[t].nodes[(k + 1) % 3], side));
      OdInt32 a, b;
      side->triangles(a, b);
      EXPECT_TRUE(a == OdInt32(t) || b == OdInt32(t));
      (a != -1 && b != -1 ? inner : border) += 1;
    }
  }
  EXPECT_NEAR(9.0, total, 1e-12);
  EXPECT_EQ(12, border);      // the square's 12 boundary pieces
  EXPECT_EQ(2 * 21, inner);   // 12 grid pieces and 9 diagonals, each seen from both sides
}

TEST(BrepGridMesher, AGridWithMoreCrossingsThanThePoolMayHoldFailsBeforeItsTableIsMade)
{
  Graph g;
  g.nodes.setRecordLimit(100);
  wrGridLineArray uLines, vLines;
  for (int i = 0; i < 11; ++i) {
    stEdgePtrArray u, v;
    u.append(g.join(g.at(i, 0), g.at(i, 10)));
    v.append(g.join(g.at(0, i), g.at(10, i)));
    uLines.append(u);
    vLines.append(v);
  }
  wrGridNodeTable table;
  EXPECT_THROW(buildGridCrossings(table, uLines, vLines, g.edges, g.nodes), OdError);
  EXPECT_TRUE(table.isEmpty());
}

TEST(BrepGridMesher, CrossingsAtASegmentsEndsTakeTheEndOrAreLeftToTheNextSegment)
{
  Graph g;
  // A u line at u = 1 in two segments, 0..2 and 2..3; v lines at v = 2 and v = 3 - 1e-11.
  stNode* a = g.at(1, 0);
  stNode* b = g.at(1, 2);
  stNode* c = g.at(1, 3);
  wrGridLineArray uLines, vLines;
  stEdgePtrArray u;
  u.append(g.join(a, b));
  u.append(g.join(b, c));
  uLines.append(u);
  for (double v : {2.0, 3.0 - 1e-11}) {
    stEdgePtrArray line;
    line.append(g.join(g.at(0, v), g.at(5, v)));
    vLines.append(line);
  }
  wrGridNodeTable table;
  buildGridCrossings(table, uLines, vLines, g.edges, g.nodes);
  ASSERT_EQ(1u, table.length());
  ASSERT_EQ(2u, table[0].length());
  EXPECT_EQ(b, table[0][0]);  // the second segment starts on the line: its low end
  // Within 1e-10 of the last segment's top end: the u pass splits nothing there (c keeps its one
  // segment); the v pass then puts its own node on the v line.
  EXPECT_EQ(1u, c->edgeCount());
  ASSERT_NE(nullptr, table[0][1]);
  EXPECT_NE(c, table[0][1]);
  EXPECT_EQ(2u, table[0][1]->edgeCount());
}

TEST(BrepGridMesher, ADoneNodeStartsNoWalkAndAWalkIntoTheOutsideLeavesNoMarks)
{
  GridSquare sq(2);
  wrGridNodeTable table;
  buildGridCrossings(table, sq.uLines, sq.vLines, sq.g.edges, sq.g.nodes);
  ASSERT_EQ(1u, table.length());
  stNode* centre = table[0][0];
  ASSERT_NE(nullptr, centre);

  stLoopArray cells;
  centre->markA();
  tracePolygonsAtNode(centre, cells);
  EXPECT_TRUE(cells.isEmpty());

  // Unmarked boundary: walks from a boundary corner go round the inside and the outside. With
  // the outside marked, a corner node starts exactly one cell (its single inner corner).
  markLoopSides(sq.loops);
  stNode* corner = sq.loops[0].nodes[0];
  tracePolygonsAtNode(corner, cells);
  ASSERT_EQ(1u, cells.length());
  EXPECT_NEAR(1.0, std::fabs(cellArea(cells[0])), 1e-12);
  // A walk that runs into the traced cell is taken back: every edge of the loop side that no
  // cell used is still free leaving the inside.
  centre->flagA = 0;
  stLoopArray rest;
  tracePolygonsAtNode(centre, rest);
  EXPECT_EQ(3u, rest.length());  // the three cells the corner did not take
}

TEST(BrepGridMesher, SeamCopiesOfAMeshEdgeGetBothTrianglesUnlessTheyHaveTwo)
{
  Graph g;
  // s and p on the left seam, t and q their twins on the right; p joined to q so that the two
  // copies s-p and t-q make a quad through the twin link s-t.
  stNode* s = g.at(0, 0);
  stNode* p = g.at(0, 1);
  stNode* t = g.at(1, 0);
  stNode* q = g.at(1, 1);
  stEdge* f = g.join(s, p);
  stEdge* gEdge = g.join(t, q);
  g.join(q, p);
  stEdge* link = g.edges.newEdgeBetween(s, t, 0);
  s->addTwin(link);
  f->setTriangles(7, -1);
  gEdge->setTriangles(-1, 9);
  stLoopArray triangles;
  stLoop tri;
  tri.nodes.append(s);
  triangles.append(tri);
  joinSeamEdges(triangles);
  OdInt32 a, b;
  f->triangles(a, b);
  EXPECT_EQ(7, a);
  EXPECT_EQ(9, b);
  gEdge->triangles(a, b);
  EXPECT_EQ(7, a);
  EXPECT_EQ(9, b);

  // An edge that already holds two triangles is left alone, and so is its copy.
  f->setTriangles(1, 2);
  gEdge->setTriangles(3, -1);
  joinSeamEdges(triangles);
  f->triangles(a, b);
  EXPECT_EQ(1, a);
  EXPECT_EQ(2, b);
  gEdge->triangles(a, b);
  EXPECT_EQ(3, a);
  EXPECT_EQ(-1, b);
}

// A cell whose side holds several nodes in line in (u,v) (a circle at the end of a cylinder is a
// straight line there, but not in space): every node is a corner of a triangle, every side of
// the cell is a side of exactly one triangle, and the triangles, all turned one way, cover it.
TEST(BrepGridMesher, NodesInLineOnACellsSideAreCornersOfItsTriangles)
{
  const std::vector<std::vector<OdGePoint2d>> cells = {
      // Between two strokes at the end of a cylinder (u = 0 up to rounding): the tessellator
      // cuts along the end line, past the node at -pi/20.
      {{-8.4561214815527137, 0.16282088693598218},
       {-8.5030901930811638, 0.0057412542564912851},
       {-8.5672191369669797, -0.15133837842302711},
       {-8.6469292457799263, -0.30841801110252209},
       {1.8729336803434161e-16, -0.31415926535898375},
       {1.8205885472257008e-18, -0.15707963267948877},
       {-1.8369701987210344e-16, 0},
       {-3.6469139800672171e-16, 0.15707963267949054},
       {-5.3670586358106815e-16, 0.31415926535898553},
       {-8.4274695279396727, 0.31990051961543942}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {0, 1}},                           // one long side
      {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0.5, 0.5}},                                       // a triangle, two sides
      {{0, 0}, {1, 0}, {2, 0}, {1.5, 0.5}, {1, 1}, {0.5, 0.5}},                           // all three sides
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},                   // every side
      {{0, 0}, {0.25, 0}, {0.5, 0}, {0.75, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}},  // runs at a corner
  };
  for (std::size_t c = 0; c < cells.size(); ++c) {
    SCOPED_TRACE(c);
    Graph g;
    stLoop cell;
    for (const OdGePoint2d& p : cells[c]) cell.nodes.append(g.at(p.x, p.y));
    const double area = brepUvArea(cell);
    stLoopArray triangles;
    triangulateCell(cell, triangles, g.edges);
    ASSERT_EQ(cell.length() - 2, triangles.length());
    std::set<const stNode*> corners;
    std::map<std::pair<const stNode*, const stNode*>, int> sides;
    double sum = 0.0;
    for (const stLoop& t : triangles) {
      const double a = brepUvArea(t);
      EXPECT_GT(a * brepUvArea(triangles[0]), 0.0);
      sum += a;
      for (OdUInt32 k = 0; k < 3; ++k) {
        corners.insert(t.nodes[k]);
        ++sides[{t.nodes[k], t.nodes[(k + 1) % 3]}];
      }
    }
    EXPECT_EQ(cell.length(), corners.size());
    EXPECT_NEAR(std::fabs(area), std::fabs(sum), 1e-12);
    for (OdUInt32 k = 0; k < cell.length(); ++k) {
      const std::pair<const stNode*, const stNode*> side(cell.nodes[k], cell.nodes[(k + 1) % cell.length()]);
      const int uses = sides[side] + sides[std::make_pair(side.second, side.first)];
      EXPECT_EQ(1, uses) << k;
    }
  }
}

}  // namespace brepGridMesherTest
}  // namespace
