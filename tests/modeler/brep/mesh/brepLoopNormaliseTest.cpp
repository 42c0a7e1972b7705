// Loop normalisation and seam unwrapping of parameter-space face loops on closed surfaces: loops
// brought into the parameter box, pole runs collapsed to their two ends, pole and torus corners
// placed, repeated points merged, loops made continuous across a seam and given their kind, seam
// points snapped, corner jumps split. The surfaces are described by their parameter summaries.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stLoopNormalise.h"
#include "modeler/brep/mesh/stNodePool.h"

namespace
{
const double kLoopPi = 3.14159265358979323846;
const double kLoopTurn = 2 * kLoopPi;

// A cylinder: u the angle (closed), v the height in [0, 1].
wrSurfaceParamInfo normaliseCylinderInfo()
{
  wrSurfaceParamInfo info;
  info.closedU = true;
  info.seamJumpU = kLoopPi;
  info.seamJumpV = INFINITY;
  info.lowU = 0;
  info.highU = kLoopTurn;
  info.lowV = 0;
  info.highV = 1;
  info.lengthU = kLoopTurn;
  info.lengthV = 1;
  return info;
}

// A sphere: u the longitude (closed), v the latitude with poles at both ends.
wrSurfaceParamInfo normaliseSphereInfo()
{
  wrSurfaceParamInfo info = normaliseCylinderInfo();
  info.lowV = -kLoopPi / 2;
  info.highV = kLoopPi / 2;
  info.lengthV = kLoopPi;
  info.poleLowV = info.poleHighV = info.anyPole = true;
  return info;
}

// A torus: closed both ways over [0, 2 pi] x [0, 2 pi].
wrSurfaceParamInfo normaliseTorusInfo()
{
  wrSurfaceParamInfo info = normaliseCylinderInfo();
  info.closedV = true;
  info.seamJumpV = kLoopPi;
  info.highV = kLoopTurn;
  info.lengthV = kLoopTurn;
  return info;
}

struct NormalisePoint
{
  double u, v;
};

struct NormaliseLoopMaker
{
  stNodePool nodes;
  stLoop make(const std::vector<NormalisePoint>& points)
  {
    stLoop loop;
    for (const NormalisePoint& p : points) loop.nodes.append(nodes.newNodeAt(OdGePoint2d(p.u, p.v), -1));
    return loop;
  }
};

void expectNormalisedPoints(const stLoop& loop, const std::vector<NormalisePoint>& expected, double tol = 1e-12)
{
  ASSERT_EQ(loop.length(), expected.size());
  for (OdUInt32 i = 0; i < loop.length(); ++i) {
    EXPECT_NEAR(loop.nodeAt(i)->u, expected[i].u, tol) << "node " << i;
    EXPECT_NEAR(loop.nodeAt(i)->v, expected[i].v, tol) << "node " << i;
  }
}
}  // namespace

TEST(BrepLoopNormalise, PointsAreBroughtIntoTheBoxByPeriodsClampedOrSnappedToPoles)
{
  const wrSurfaceParamInfo sphere = normaliseSphereInfo();
  wrSurfaceParamInfo open = normaliseCylinderInfo();
  open.closedU = false;
  struct Case
  {
    const wrSurfaceParamInfo* info;
    NormalisePoint in, out;
  };
  const Case cases[] = {
      {&sphere, {kLoopTurn + 1.0, 0.2}, {1.0, 0.2}},             // one period down
      {&sphere, {-3 * kLoopTurn + 0.5, 0.2}, {0.5, 0.2}},        // three periods up
      {&sphere, {kLoopTurn + 5e-7, 0.2}, {0.0, 0.2}},             // a period down, onto the bound
      {&sphere, {1.0, kLoopPi / 2 - 5e-7}, {1.0, kLoopPi / 2}},   // onto the pole
      {&open, {-1e-7, 0.5}, {0.0, 0.5}},                          // clamped to the open side
      {&open, {1e-6, 0.5}, {1e-6, 0.5}},                          // inside by more than tol/2
      {&open, {kLoopTurn + 3.0, 0.5}, {kLoopTurn, 0.5}},          // far outside an open side
      {&open, {1.0, 1.0 - 4e-7}, {1.0, 1.0}},
      {&sphere, {1e300, 0.2}, {-1, 0.2}},                         // in the box, not in 1e290 steps
  };
  for (const Case& c : cases) {
    NormaliseLoopMaker m;
    stLoop loop = m.make({c.in});
    wrapIntoBox(loop, *c.info, 1e-6);
    const stNode* node = loop.nodeAt(0);
    if (c.out.u < 0) {
      EXPECT_GE(node->u, c.info->lowU);
      EXPECT_LE(node->u, c.info->highU);
    } else {
      EXPECT_NEAR(node->u, c.out.u, 1e-12) << c.in.u << "," << c.in.v;
    }
    EXPECT_NEAR(node->v, c.out.v, 1e-12) << c.in.u << "," << c.in.v;
  }
  NormaliseLoopMaker m;
  stLoop loop = m.make({{NAN, 0.2}});
  wrapIntoBox(loop, sphere, 1e-6);
  EXPECT_TRUE(std::isnan(loop.nodeAt(0)->u));
  // A plane: unbounded both ways, nothing moves.
  wrSurfaceParamInfo plane;
  plane.lowU = plane.lowV = -INFINITY;
  plane.highU = plane.highV = plane.lengthU = plane.lengthV = INFINITY;
  plane.seamJumpU = plane.seamJumpV = INFINITY;
  plane.planeOrNurbs = true;
  stLoop flat = m.make({{5.0, -3.0}, {-1e9, 1e-9}});
  wrapIntoBox(flat, plane, 1e-6);
  expectNormalisedPoints(flat, {{5.0, -3.0}, {-1e9, 1e-9}});
}

TEST(BrepLoopNormalise, ALoopThroughAPoleKeepsTwoPoleNodesFromTheDirectionsItComesAndGoes)
{
  const double top = kLoopPi / 2;
  struct Case
  {
    std::vector<NormalisePoint> in, out;
  };
  const Case cases[] = {
      // One point at the north pole: doubled, the copies taking the u of the points around it.
      {{{1.0, 1.0}, {0.3, top}, {2.0, 1.0}, {1.5, 0.5}}, {{1.0, 1.0}, {1.0, top}, {2.0, top}, {2.0, 1.0}, {1.5, 0.5}}},
      // A run of three: its inner point goes.
      {{{1.0, 1.0}, {0.3, top}, {5.0, top}, {0.0, top}, {2.0, 1.0}, {1.5, 0.5}},
       {{1.0, 1.0}, {1.0, top}, {2.0, top}, {2.0, 1.0}, {1.5, 0.5}}},
      // A run at the last position is left.
      {{{1.0, 1.0}, {2.0, 1.0}, {0.3, top}}, {{1.0, 1.0}, {2.0, 1.0}, {0.3, top}}},
      // Every point on the pole: nothing to do.
      {{{1.0, top}, {2.0, top}, {3.0, top}}, {{1.0, top}, {2.0, top}, {3.0, top}}},
  };
  for (const Case& c : cases) {
    NormaliseLoopMaker m;
    stLoop loop = m.make(c.in);
    collapsePoleRun(loop, top, 1, m.nodes);
    expectNormalisedPoints(loop, c.out);
  }
  // The copy is a node of its own with the vertex of the pole point.
  NormaliseLoopMaker m;
  stLoop loop = m.make({{1.0, 1.0}, {0.3, top}, {2.0, 1.0}});
  loop.nodes[1]->vertexIndex = 7;
  collapsePoleRun(loop, top, 1, m.nodes);
  ASSERT_EQ(loop.length(), 4u);
  EXPECT_NE(loop.nodeAt(1), loop.nodeAt(2));
  EXPECT_EQ(loop.nodeAt(2)->vertexIndex, 7);
}

TEST(BrepLoopNormalise, CornerNodesTakeTheCornerThatKeepsTheLoopAlongItsSide)
{
  // On a torus a node at a corner takes the corner nearest to the node before it.
  const wrSurfaceParamInfo torus = normaliseTorusInfo();
  {
    NormaliseLoopMaker m;
    stLoop loop = m.make({{6.0, 0.5}, {0.0, 0.0}, {0.5, 6.0}, {kLoopTurn, kLoopTurn}});
    alignPoleCorners(loop, torus, false, 1e-6);
    // Node 1 follows (6, 0.5): corner (2 pi, 0). Node 3 follows (0.5, 6): corner (0, 2 pi);
    // the first node's predecessor is the last node not at a corner.
    expectNormalisedPoints(loop, {{6.0, 0.5}, {kLoopTurn, 0.0}, {0.5, 6.0}, {0.0, kLoopTurn}});
  }
  // A sphere's north pole side: a node at (u min, v max) reached off the side and leaving
  // along it moves to u max when the face is reversed, stays when it is not.
  const wrSurfaceParamInfo sphere = normaliseSphereInfo();
  const double top = kLoopPi / 2;
  for (bool reversed : {false, true}) {
    NormaliseLoopMaker m;
    stLoop loop = m.make({{0.5, 1.0}, {0.0, top}, {3.0, top}, {3.0, 1.0}});
    alignPoleCorners(loop, sphere, reversed, 1e-6);
    EXPECT_DOUBLE_EQ(loop.nodeAt(1)->u, reversed ? kLoopTurn : 0.0) << reversed;
  }
  // Arriving along the side, it moves when the face is not reversed.
  for (bool reversed : {false, true}) {
    NormaliseLoopMaker m;
    stLoop loop = m.make({{3.0, top}, {0.0, top}, {0.5, 1.0}, {3.0, 1.0}});
    alignPoleCorners(loop, sphere, reversed, 1e-6);
    EXPECT_DOUBLE_EQ(loop.nodeAt(1)->u, reversed ? 0.0 : kLoopTurn) << reversed;
  }
}

TEST(BrepLoopNormalise, RepeatedPointsAreMergedIntoTheNodeBeforeThem)
{
  NormaliseLoopMaker m;
  stEdgePool edges;
  // Nodes 1 and 2 closer than the tolerance, the last one equal to the first.
  stLoop loop = m.make({{0, 0}, {1, 0}, {1 + 1e-7, 1e-7}, {1, 1}, {0, 1}, {1e-7, 0}});
  stNode* first = loop.nodeAt(0);
  stNode* kept = loop.nodeAt(1);
  stNode* merged = loop.nodeAt(2);
  stNode* across = m.nodes.newNodeAt(OdGePoint2d(5, 0), -1);
  stEdge* link = edges.newEdgeBetween(merged, across, 0);
  merged->addTwin(link);
  merged->edges.append(link);
  removeDuplicates(loop, 1e-5, m.nodes);
  expectNormalisedPoints(loop, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(loop.nodeAt(0), first);
  EXPECT_EQ(loop.nodeAt(1), kept);
  // The merged node's twin link now starts at the node it was merged into; it left the graph.
  ASSERT_EQ(kept->twinCount(), 1u);
  EXPECT_TRUE(kept->twinAt(0)->touches(kept) && kept->twinAt(0)->touches(across));
  EXPECT_EQ(merged->twinCount(), 0u);
  EXPECT_EQ(merged->edgeCount(), 0u);
  EXPECT_TRUE(merged->isMarkedB());

  // A loop of one point, or of points that are all one point, ends empty.
  for (const std::vector<NormalisePoint>& points :
       {std::vector<NormalisePoint>{{2, 2}}, std::vector<NormalisePoint>{{2, 2}, {2, 2}, {2, 2 + 1e-9}}}) {
    stLoop single = m.make(points);
    removeDuplicates(single, 1e-6, m.nodes);
    EXPECT_EQ(single.length(), 0u);
  }
  // The same node twice in a row is only dropped, not merged into itself.
  stLoop twice = m.make({{0, 0}, {1, 0}, {0, 1}});
  twice.nodes.insertAt(2, twice.nodeAt(1));
  removeDuplicates(twice, 1e-6, m.nodes);
  EXPECT_EQ(twice.length(), 3u);
  EXPECT_FALSE(twice.nodeAt(1)->isMarkedB());
}

TEST(BrepLoopNormalise, ExtentsOfALoopAndOfSeveralLoops)
{
  NormaliseLoopMaker m;
  stLoopArray loops;
  loops.append(m.make({{1, 2}, {3, -1}, {0, 5}}));
  loops.append(stLoop());
  loops.append(m.make({{-2, 0}, {0, 0}}));
  const wrUvBox one = uvExtents(loops[0]);
  EXPECT_EQ(one.minU, 0);
  EXPECT_EQ(one.minV, -1);
  EXPECT_EQ(one.maxU, 3);
  EXPECT_EQ(one.maxV, 5);
  EXPECT_TRUE(uvExtents(loops[1]).isEmpty());
  const wrUvBox all = uvExtents(loops);
  EXPECT_EQ(all.minU, -2);
  EXPECT_EQ(all.maxV, 5);
}

TEST(BrepSeamUnwrap, ACircleRoundACylinderIsMadeContinuousAndKeepsOneJumpThatGivesItsKind)
{
  const wrSurfaceParamInfo cylinder = normaliseCylinderInfo();
  for (int sense : {1, -1}) {
    // Twelve points round the axis at height 0.5, from u = 0.9 turn on, wrapped into the box.
    std::vector<NormalisePoint> points;
    for (int k = 0; k < 12; ++k) points.push_back({std::fmod(0.9 * kLoopTurn + sense * k * kLoopTurn / 12 + kLoopTurn, kLoopTurn), 0.5});
    NormaliseLoopMaker m;
    stLoop loop = m.make(points);
    loop.flag = 1;
    unwrapAndClassify(loop, cylinder, 1e-6, 1e-7);
    EXPECT_EQ(loop.flag, 0);
    // Every step but the closing one is a twelfth of a turn.
    for (OdUInt32 i = 0; i + 1 < loop.length(); ++i)
      EXPECT_NEAR(loop.nodeAt(i + 1)->u - loop.nodeAt(i)->u, sense * kLoopTurn / 12, 1e-9) << i;
    EXPECT_NEAR(loop.nodeAt(0)->u, 0.9 * kLoopTurn, 1e-12);
    // The remaining jump runs against the loop's direction.
    EXPECT_EQ(loop.kind, sense > 0 ? 6 : 5);
  }
}

TEST(BrepSeamUnwrap, ALoopAcrossTheSeamBecomesOnePolygonWithItsOrientation)
{
  const wrSurfaceParamInfo cylinder = normaliseCylinderInfo();
  struct Case
  {
    std::vector<NormalisePoint> in;
    OdInt32 kind;
  };
  // A small square round the seam, given counter-clockwise and clockwise.
  const Case cases[] = {
      {{{kLoopTurn - 0.1, 0.2}, {0.1, 0.2}, {0.1, 0.4}, {kLoopTurn - 0.1, 0.4}}, kLoopCounterClockwise},
      {{{kLoopTurn - 0.1, 0.4}, {0.1, 0.4}, {0.1, 0.2}, {kLoopTurn - 0.1, 0.2}}, kLoopClockwise},
  };
  for (const Case& c : cases) {
    NormaliseLoopMaker m;
    stLoop loop = m.make(c.in);
    unwrapAndClassify(loop, cylinder, 1e-6, 1e-7);
    EXPECT_EQ(loop.kind, c.kind);
    for (OdUInt32 i = 0; i < loop.length(); ++i)
      EXPECT_LT(std::fabs(loop.nodeAt(i)->u - loop.nodeAt((i + 1) % loop.length())->u), 0.3) << i;
  }
  // On a plane or a NURBS surface a jump that stays does not give kind 5 or 6.
  wrSurfaceParamInfo nurbs = normaliseCylinderInfo();
  nurbs.planeOrNurbs = true;
  NormaliseLoopMaker m;
  std::vector<NormalisePoint> ring;
  for (int k = 0; k < 8; ++k) ring.push_back({k * kLoopTurn / 8, 0.5 + 0.2 * std::sin(k * kLoopPi / 7)});
  stLoop onNurbs = m.make(ring);
  unwrapAndClassify(onNurbs, nurbs, 1e-6, 1e-7);
  EXPECT_TRUE(onNurbs.kind == kLoopCounterClockwise || onNurbs.kind == kLoopClockwise) << onNurbs.kind;
  stLoop onCylinder = m.make(ring);
  unwrapAndClassify(onCylinder, cylinder, 1e-6, 1e-7);
  EXPECT_TRUE(onCylinder.kind == 5 || onCylinder.kind == 6) << onCylinder.kind;
}

TEST(BrepSeamUnwrap, ABandRoundATorusAndLoopsOfFewPointsStayBounded)
{
  // A loop round the tube of a torus (constant u, v all round) keeps a jump in v: kind 5 or 6.
  const wrSurfaceParamInfo torus = normaliseTorusInfo();
  std::vector<NormalisePoint> ring;
  for (int k = 0; k < 10; ++k) ring.push_back({1.0, std::fmod(0.5 + k * kLoopTurn / 10, kLoopTurn)});
  NormaliseLoopMaker m;
  stLoop loop = m.make(ring);
  unwrapAndClassify(loop, torus, 1e-6, 1e-7);
  EXPECT_TRUE(loop.kind == 5 || loop.kind == 6) << loop.kind;
  // Every step jumps (a period too short to unwrap by): no anchor, the loop stays as it was.
  wrSurfaceParamInfo tiny = normaliseCylinderInfo();
  tiny.seamJumpU = 1e-3;
  tiny.lengthU = 0.0;
  stLoop jumps = m.make({{0.0, 0.1}, {1.0, 0.2}, {2.0, 0.3}});
  unwrapAndClassify(jumps, tiny, 1e-6, 1e-7);
  expectNormalisedPoints(jumps, {{0.0, 0.1}, {1.0, 0.2}, {2.0, 0.3}});
  // A zero period with one calm step: the walk stops at its step bound.
  stLoop stuck = m.make({{0.0, 0.1}, {0.0, 0.2}, {2.0, 0.3}});
  unwrapAndClassify(stuck, tiny, 1e-6, 1e-7);
  EXPECT_EQ(stuck.length(), 3u);
  // One point: nothing to do.
  stLoop one = m.make({{1.0, 0.1}});
  unwrapAndClassify(one, torus, 1e-6, 1e-7);
  EXPECT_EQ(one.length(), 1u);
}

TEST(BrepSeamUnwrap, SeamPointsMoveToTheSeamValueNextToTheirNeighbours)
{
  const wrSurfaceParamInfo cylinder = normaliseCylinderInfo();
  // A counter-clockwise loop left of the seam whose seam points came out at u = 0.
  NormaliseLoopMaker m;
  stLoop loop = m.make({{kLoopTurn - 0.5, 0.2}, {0.0, 0.2}, {0.0, 0.6}, {kLoopTurn - 0.5, 0.6}});
  loop.kind = kLoopCounterClockwise;
  snapSeamPoints(loop, cylinder, 1e-4);
  expectNormalisedPoints(loop, {{kLoopTurn - 0.5, 0.2}, {kLoopTurn, 0.2}, {kLoopTurn, 0.6}, {kLoopTurn - 0.5, 0.6}});
  // A loop whose points all lie on the seam starts at its first node and keeps its seam value
  // along a step that does not jump.
  stLoop seam = m.make({{0.0, 0.2}, {0.0, 0.6}, {kLoopTurn, 0.9}});
  seam.kind = kLoopClockwise;
  snapSeamPoints(seam, cylinder, 1e-4);
  // Walked from node 0: (0, .2) and (0, .6) go to u min together (clockwise, rising), then
  // (0, .9) back to (0, .2) goes to u max with both ends.
  expectNormalisedPoints(seam, {{kLoopTurn, 0.2}, {0.0, 0.6}, {kLoopTurn, 0.9}});
  // A winding loop: a jumping step with an end on the seam is repaired at that end; the seam
  // point ends on the side of the node after it, whichever side it came on.
  for (double seamU : {0.0, kLoopTurn}) {
    stLoop winding = m.make({{1.0, 0.5}, {3.0, 0.5}, {5.0, 0.5}, {seamU, 0.5}, {0.5, 0.5}});
    winding.kind = 5;
    snapSeamPoints(winding, cylinder, 1e-4);
    EXPECT_DOUBLE_EQ(winding.nodeAt(3)->u, 0.0) << seamU;
    EXPECT_DOUBLE_EQ(winding.nodeAt(2)->u, 5.0);
  }
}

TEST(BrepSeamUnwrap, ADiagonalJumpFromACornerGetsTheCrossingCornerTwiceAndTheFarCorner)
{
  wrSurfaceParamInfo torus = normaliseTorusInfo();
  torus.seamJumpU = torus.seamJumpV = 0.75 * kLoopTurn;
  struct Case
  {
    std::vector<NormalisePoint> in, out;
    OdInt32 vertex;  // of the inserted nodes
  };
  const double t = kLoopTurn;
  const Case cases[] = {
      // Away from the corners: left as it is.
      {{{0.3, 0.3}, {5.5, 5.5}, {3.0, 1.0}}, {{0.3, 0.3}, {5.5, 5.5}, {3.0, 1.0}}, -1},
      // From a node at its corner (0, 0) to (5.5, 5.5): X = (2 pi, 0) twice, then (2 pi, 2 pi).
      {{{3.0, 1.0}, {0.0, 0.0}, {5.5, 5.5}}, {{3.0, 1.0}, {0.0, 0.0}, {t, 0.0}, {t, 0.0}, {t, t}, {5.5, 5.5}}, 1},
      // Both at corners: X twice.
      {{{3.0, 3.0}, {0.0, 0.0}, {t, t}}, {{3.0, 3.0}, {0.0, 0.0}, {t, 0.0}, {t, 0.0}, {t, t}}, 1},
      // To a node at its corner: the near corner, then X twice.
      {{{3.0, 3.0}, {0.5, 0.5}, {t, t}}, {{3.0, 3.0}, {0.5, 0.5}, {0.0, 0.0}, {t, 0.0}, {t, 0.0}, {t, t}}, 2},
  };
  for (const Case& c : cases) {
    NormaliseLoopMaker m;
    stLoop loop = m.make(c.in);
    for (OdUInt32 i = 0; i < loop.length(); ++i) loop.nodes[i]->vertexIndex = OdInt32(i);
    splitDiagonalJumps(loop, torus, m.nodes);
    expectNormalisedPoints(loop, c.out);
    // The new nodes follow node 1 and stand for the vertex of the node at its corner.
    const OdUInt32 added = loop.length() - OdUInt32(c.in.size());
    for (OdUInt32 i = 2; i < 2 + added; ++i) EXPECT_EQ(loop.nodeAt(i)->vertexIndex, c.vertex) << i;
  }
}
