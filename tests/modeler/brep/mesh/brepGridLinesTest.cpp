// Grid lines of the face mesher: strokes grouped into iso-lines with nodes of their own, their
// ends recorded with the boundary edges they lie on, the boundary node a stroke end is joined
// to (nearer end, farther end, none when nodes of the loops are in the way), and the merging of
// the ends into the boundary without duplicate edges.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>
#include "modeler/brep/mesh/wrGridLines.h"
#include "tests/modeler/brep/mesh/brepMeshFixture.h"

namespace
{
OdArray<OdGeLineSeg2d> gridStrokes(const std::vector<std::pair<OdGePoint2d, OdGePoint2d>>& list)
{
  OdArray<OdGeLineSeg2d> strokes;
  for (const auto& s : list) strokes.append(OdGeLineSeg2d(s.first, s.second));
  return strokes;
}

// The square face (0,0)-(4,4) as the face loop context leaves it: closed by its first node,
// with its boundary edges linked.
struct GridFace : brepMeshFixture
{
  stLoopArray loops;
  explicit GridFace(std::vector<OdGePoint2d> outer = {{0, 0}, {4, 0}, {4, 4}, {0, 4}})
  {
    addLoop(outer);
  }
  stLoop& addLoop(const std::vector<OdGePoint2d>& points)
  {
    loops.append(loop(points, kLoopClockwise));
    stLoop& l = loops[loops.length() - 1];
    l.nodes.append(l.nodes[0]);
    linkBoundary(l);
    return l;
  }
  stNode* boundaryNode(double u, double v) const
  {
    for (const stLoop& l : loops) {
      for (stNode* n : l.nodes) {
        if (n->isEqualTo(OdGePoint2d(u, v))) return n;
      }
    }
    return nullptr;
  }
  stEdge* boundaryEdge(double u0, double v0, double u1, double v1) const
  {
    stEdge* e = nullptr;
    boundaryNode(u0, v0)->findEdgeTo(boundaryNode(u1, v1), e);
    return e;
  }
};
}  // namespace

TEST(BrepGridLines, StrokesOfOneIsolineShareALineButNoNodes)
{
  brepMeshFixture f;
  wrGridLines grid(f.edges, f.nodes);
  grid.buildGridLines(OdArray<OdGeLineSeg2d>(), 0);
  EXPECT_EQ(grid.lines.length(), 0u);
  EXPECT_EQ(f.nodes.capacity(), 0u);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Two strokes of u = 1 separated by a hole, one of u = 1 + 5e-11, one of u = 2.
  grid.buildGridLines(gridStrokes({{{1, 0}, {1, 1}},
                                   {{1, 2}, {1, 3}},
                                   {{1 + 5e-11, 3.5}, {1, 4}},
                                   {{nan, 0}, {2, 1}},
                                   {{2, 0}, {2, 4}}}),
                      0);
  ASSERT_EQ(grid.lines.length(), 2u);
  ASSERT_EQ(grid.lines[0].length(), 3u);
  ASSERT_EQ(grid.lines[1].length(), 1u);
  std::set<const stNode*> distinct;
  for (const stEdgePtrArray& line : grid.lines) {
    for (const stEdge* e : line) {
      distinct.insert(e->first());
      distinct.insert(e->second());
      EXPECT_EQ(e->tag(), 0u);
      EXPECT_EQ(e->first()->edgeCount(), 1u);
      EXPECT_EQ(e->first()->vertexIndex, -1);
    }
  }
  EXPECT_EQ(distinct.size(), 8u);
  EXPECT_EQ(grid.lines[0][1]->first()->v, 2.0);
  EXPECT_EQ(grid.lines[1][0]->second()->v, 4.0);
  // A second family run on the same set adds to the lines it has.
  grid.buildGridLines(gridStrokes({{{0, 1}, {4, 1}}}), 1);
  EXPECT_EQ(grid.lines.length(), 2u);
  EXPECT_EQ(grid.lines[0].length(), 4u);
}

TEST(BrepGridLines, StrokeEndsAreRecordedWithTheirBoundaryEdges)
{
  GridFace face;
  wrGridLines grid(face.edges, face.nodes);
  grid.buildGridLines(gridStrokes({{{1, 0}, {1, 4}}, {{3, 0}, {3, 4}}}), 0);
  wrGridEnds ends(face.edges, face.nodes);
  stEdge* bottom = face.boundaryEdge(0, 0, 4, 0);
  stEdge* top = face.boundaryEdge(4, 4, 0, 4);
  ASSERT_TRUE(bottom && top);
  wrStrokeEndIds ids;
  ids.append(std::make_pair(0, 2));
  ids.append(std::make_pair(0, 7));
  ends.recordStrokeEnds([&](OdInt32 k) { return k == 0 ? bottom : k == 2 ? top : nullptr; }, grid, ids);
  ASSERT_EQ(ends.endNodes.length(), 4u);
  EXPECT_EQ(ends.endNodes[0], grid.lines[0][0]->first());
  EXPECT_EQ(ends.endNodes[3], grid.lines[1][0]->second());
  EXPECT_EQ(ends.boundaryEdges[0], bottom);
  EXPECT_EQ(ends.boundaryEdges[1], top);
  EXPECT_EQ(ends.boundaryEdges[3], nullptr);
  // Fewer identifier pairs than strokes: the index error.
  wrGridEnds short_(face.edges, face.nodes);
  ids.removeLast();
  EXPECT_THROW(short_.recordStrokeEnds([](OdInt32) { return nullptr; }, grid, ids), OdError);
}

TEST(BrepGridLines, AStrokeEndJoinsTheNearerFreeEndOfItsBoundaryEdge)
{
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> outer;
    std::vector<OdGePoint2d> hole;
    double u, v;  // the chosen node; NAN for none
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"nearer end", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {}, 0, 0},
      {"nearer end in the way", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0.5, 1}}, {}, 4, 0},
      {"both in the way", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0.5, 1}}, {{2, 1}, {2.5, 1}, {2.5, 1.5}}, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridFace face(c.outer);
    if (!c.hole.empty()) face.addLoop(c.hole);
    stNode* n = face.at(1, 0);
    face.edges.newLinkedEdge(n, face.at(1, 4), 0);
    stNode* r = chooseBoundaryNode(face.loops, n, face.boundaryEdge(0, 0, 4, 0));
    if (std::isnan(c.u)) {
      EXPECT_EQ(r, nullptr);
    } else {
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r, face.boundaryNode(c.u, c.v));
    }
  }
  GridFace face;
  stNode* loose = face.at(1, 0);
  EXPECT_EQ(chooseBoundaryNode(face.loops, loose, face.boundaryEdge(0, 0, 4, 0)), nullptr);  // no stroke
  EXPECT_EQ(chooseBoundaryNode(face.loops, loose, nullptr), nullptr);
}

TEST(BrepGridLines, MergedEndsLeaveTheGridOnTheBoundaryWithoutDuplicates)
{
  // A grid line a-b-c across the face: a lies on the boundary node (1, 0) and merges into it;
  // c lies inside the top edge and joins its nearer end.
  GridFace face({{0, 0}, {1, 0}, {4, 0}, {4, 4}, {0, 4}});
  stNode* bottom = face.boundaryNode(1, 0);
  stNode* a = face.at(1, 0);
  stNode* b = face.at(1, 2);
  stNode* c = face.at(1, 4);
  face.edges.newLinkedEdge(a, b, 0);
  face.edges.newLinkedEdge(b, c, 0);
  wrGridEnds ends(face.edges, face.nodes);
  ends.endNodes.append(a);
  ends.boundaryEdges.append(face.boundaryEdge(0, 0, 1, 0));
  ends.endNodes.append(c);
  ends.boundaryEdges.append(face.boundaryEdge(4, 4, 0, 4));
  const OdUInt32 bottomEdges = bottom->edgeCount();
  ends.mergeGridEnds(face.loops);
  EXPECT_TRUE(a->isReleased());
  EXPECT_EQ(a->edgeCount(), 0u);
  EXPECT_EQ(bottom->edgeCount(), bottomEdges + 1);
  EXPECT_TRUE(bottom->hasEdgeTo(b));
  EXPECT_TRUE(b->hasEdgeTo(bottom));
  // c's nearer end (0, 4) and farther end (4, 4) leave b's segment over no node: c joins (0, 4).
  EXPECT_TRUE(c->isReleased());
  stNode* corner = face.boundaryNode(0, 4);
  EXPECT_TRUE(corner->hasEdgeTo(b));
  for (stNode* n : {bottom, b, corner}) {
    std::set<const stNode*> far;
    for (OdUInt32 i = 0; i < n->edgeCount(); ++i) {
      EXPECT_TRUE(n->edgeAt(i)->touches(n));
      EXPECT_TRUE(far.insert(n->edgeAt(i)->otherEnd(n)).second) << "a duplicate edge";
    }
  }
}

TEST(BrepGridLines, AStrokeAlongTheBoundaryIsDroppedWhenItMeetsItsOwnPath)
{
  GridFace face;
  stNode* corner = face.boundaryNode(0, 0);
  stNode* n = face.at(0, 0);
  stNode* x = face.at(0, 3);
  stEdge* stroke = face.edges.newLinkedEdge(n, x, 0);
  wrGridEnds ends(face.edges, face.nodes);
  ends.endNodes.append(n);
  ends.boundaryEdges.append(face.boundaryEdge(0, 4, 0, 0));
  ends.endNodes.append(x);
  ends.boundaryEdges.append(face.boundaryEdge(0, 4, 0, 0));
  ends.mergeGridEnds(face.loops);
  EXPECT_TRUE(stroke->isProcessed());
  EXPECT_TRUE(n->isReleased());
  EXPECT_TRUE(x->isReleased());
  EXPECT_EQ(corner->edgeCount(), 2u);
  for (const stLoop& l : face.loops) {
    for (const stNode* b : l.nodes) {
      EXPECT_FALSE(b->isReleased());
      for (OdUInt32 i = 0; i < b->edgeCount(); ++i) EXPECT_NE(b->edgeAt(i), stroke);
    }
  }
}

// The index that merging uses answers as the full scan does: random stroke ends on the sides of
// a jagged loop with holes, the triangles fat, thin and without area, some nodes not finite.
TEST(BrepGridLines, TheIndexedSweepTestAgreesWithTheFullScan)
{
  std::mt19937 random(91);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int chosen = 0, none = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    brepMeshFixture f;
    stLoopArray loops;
    const int sides = 40 + round * 5;
    std::vector<OdGePoint2d> outer;
    for (int k = 0; k < sides; ++k) {
      const double a = 6.283185307179586 * k / sides;
      const double r = 10.0 * (0.7 + 0.3 * unit(random));
      outer.push_back(OdGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    loops.append(f.loop(outer, kLoopClockwise));
    for (int h = 0; h < 8; ++h) {
      const double cx = -4 + 8 * unit(random), cy = -4 + 8 * unit(random);
      loops.append(f.loop({{cx, cy}, {cx + 0.3, cy}, {cx + 0.3, cy + 0.3 * unit(random)}, {cx, cy + 0.3}},
                          kLoopCounterClockwise));
    }
    if (round % 4 == 3) loops.append(f.loop({{NAN, 0}, {0, NAN}, {1, 1}}, kLoopCounterClockwise));
    f.linkBoundary(loops[0]);
    const wrGridNodeIndex index(loops);
    const OdUInt32 n = loops[0].nodes.length();
    for (int end = 0; end < 200; ++end) {
      const OdUInt32 k = OdUInt32(random() % n);
      stEdge* e = nullptr;
      ASSERT_TRUE(loops[0].nodes[k]->findEdgeTo(loops[0].nodes[(k + 1) % n], e));
      const OdGePoint2d a = e->first()->point(), b = e->second()->point();
      const double s = unit(random);
      stNode* tip = f.at(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y));
      // The stroke's other end: inside the face, along the edge (no area) or beside it (a sliver).
      const int kind = end % 3;
      const OdGePoint2d far = kind == 0 ? OdGePoint2d(8 * unit(random) - 4, 8 * unit(random) - 4)
                              : kind == 1 ? OdGePoint2d(a.x + 0.5 * s * (b.x - a.x), a.y + 0.5 * s * (b.y - a.y))
                                          : OdGePoint2d(tip->u - 1e-7 * (b.y - a.y), tip->v + 1e-7 * (b.x - a.x));
      f.edges.newLinkedEdge(tip, f.at(far.x, far.y), 0);
      stNode* full = chooseBoundaryNode(loops, tip, e);
      EXPECT_EQ(chooseBoundaryNode(index, tip, e), full) << "end " << end;
      (full ? chosen : none) += 1;
    }
    // Grid strokes run along u or v: triangles with a side of constant u or v through a node of
    // the loops (on the side: blocked), or just short of it.
    for (const stLoop& l : loops) {
      for (OdUInt32 i = 1; i < l.nodes.length(); ++i) {
        const OdGePoint2d q = l.nodes[i]->point();
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        const double h = 0.5 * unit(random), w = 0.5 * unit(random), off = round % 2 ? 0.0 : 1e-12;
        const OdGePoint2d vertical[3] = {{q.x + off, q.y - h}, {q.x + w, q.y}, {q.x + off, q.y + h}};
        const OdGePoint2d horizontal[3] = {{q.x - h, q.y - off}, {q.x + h, q.y - off}, {q.x, q.y + w}};
        for (const OdGePoint2d* t : {vertical, horizontal}) {
          stNode* corner[3] = {f.at(t[0].x, t[0].y), f.at(t[1].x, t[1].y), f.at(t[2].x, t[2].y)};
          bool full = false;
          for (const stLoop& m : loops) {
            for (OdUInt32 j = 1; j < m.nodes.length() && m.nodes.length() > 2; ++j) {
              const OdGePoint2d p = m.nodes[j]->point();
              full = full || (triangleArea(t[0], t[1], p) >= 0 && triangleArea(t[1], t[2], p) >= 0 &&
                              triangleArea(t[2], t[0], p) >= 0);
            }
          }
          EXPECT_EQ(index.blocks(t, corner[0], corner[1], corner[2]), full) << q.x << " " << q.y;
          (full ? chosen : none) += 1;
        }
      }
    }
  }
  EXPECT_GT(chosen, 0);
  EXPECT_GT(none, 0);
}
