// The face loop context of the shaded pipeline on real surface wrappers (plane, sphere,
// cylinder, torus): pole-side tests, closing loops, degenerate loops, orientation marks, the
// boundary edges of the mesh graph, the refinement of loops on closed surfaces, the seam
// splitting of faces into regions, and the boundary refinement against the mesh grid.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSphere.h"
#include "geometry/OdGeTorus.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stLoopNormalise.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSeamSplitter.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "runtime/OdError.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "tests/modeler/brep/mesh/brepFaceLoopsPipeline.h"

namespace
{
const double kFacePi = 3.14159265358979323846;

wrSurface* facePlane() { return new wrPlane(new OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis)); }
wrSurface* faceSphere() { return new wrSphere(new OdGeSphere(2.0, OdGePoint3d::kOrigin)); }
wrSurface* faceCylinder()
{
  return new wrCylinder(new OdGeCylinder(1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                                         OdGeInterval(0.0, 2.0), -kFacePi, kFacePi));
}
wrSurface* faceTorus() { return new wrTorus(new OdGeTorus(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis)); }

// One face's loop context with its own pools, vertex list and wrapper.
struct FaceSetup
{
  stNodePool nodes;
  stEdgePool edges;
  OdGePoint3dArray vertices;
  std::unique_ptr<wrSurface> surface;
  std::unique_ptr<wrFaceLoops> face;
  wrSurfaceParamInfo info;
  wrRenderParams params;

  explicit FaceSetup(wrSurface* s) : surface(s), face(new wrFaceLoops(s, &vertices, &edges, &nodes))
  {
    s->paramInfo(info);
    s->context = &params;
  }
  // Appends a loop through the points; closed repeats the first node at the end.
  OdUInt32 loop(const std::vector<OdGePoint2d>& points, bool closed = false)
  {
    stLoop& l = face->addLoop();
    for (const OdGePoint2d& p : points) l.nodes.append(nodes.newNodeAt(p, -1));
    if (closed && l.length()) l.nodes.append(l.nodes.first());
    return face->loopCount() - 1;
  }
  stLoop& at(OdUInt32 i) { return face->loopAt(i); }
  // The (u, v) area the loops enclose, holes counted negative by orientation.
  double area()
  {
    double sum = 0.0;
    for (OdUInt32 i = 0; i < face->loopCount(); ++i) sum += doubledSignedArea(face->loopAt(i)) / 2.0;
    return sum;
  }
  bool insideBox(const stLoop& l) const
  {
    for (OdUInt32 i = 0; i < l.length(); ++i) {
      const stNode* n = l.nodeAt(i);
      if (n->u < info.lowU - 1e-9 || n->u > info.highU + 1e-9 || n->v < info.lowV - 1e-9 || n->v > info.highV + 1e-9)
        return false;
    }
    return true;
  }
  // The shaded boundary step for a closed surface: refinement, closing, seam splitting.
  bool splitSeams(bool makeEdges = true)
  {
    face->refineLoops(false);
    face->closeLoops();
    wrSeamSplitter splitter(makeEdges ? &edges : nullptr, nodes, *surface, vertices);
    splitter.insertCrossings(face->loops());
    splitter.sortSeamLines();
    if (!splitter.addCornersAndCheck(*face)) return false;
    splitter.sortSeamLines();
    if (makeEdges) face->linkLoopEdges();
    return splitter.traceRegions(*face, makeEdges);
  }
};

// A loop of points round the closed v direction at a fixed u (a circle round a cylinder's axis).
std::vector<OdGePoint2d> roundV(double u, double low, double high, int count, bool rising)
{
  std::vector<OdGePoint2d> points;
  for (int k = 0; k < count; ++k) {
    const double t = (k + 0.5) / count;
    points.push_back(OdGePoint2d(u, rising ? low + t * (high - low) : high - t * (high - low)));
  }
  return points;
}
}  // namespace

TEST(BrepFaceLoops, OnlyPoleSidesOfTheSurfaceHoldTwoPointsTogether)
{
  FaceSetup cylinder(faceCylinder());
  EXPECT_FALSE(cylinder.face->onSamePoleSide(OdGePoint2d(0, 1), OdGePoint2d(0, 1), 1e-8));
  EXPECT_FALSE(cylinder.face->onSamePoleSide(OdGePoint2d(0, 1), OdGePoint2d(0, 2), 1e-8));
  FaceSetup sphere(faceSphere());
  ASSERT_TRUE(sphere.info.poleLowU && sphere.info.poleHighU);
  const double low = sphere.info.lowU;
  EXPECT_TRUE(sphere.face->onSamePoleSide(OdGePoint2d(low, 0.3), OdGePoint2d(low, 1.0), 1e-8));
  EXPECT_TRUE(sphere.face->onSamePoleSide(OdGePoint2d(sphere.info.highU, -2.0), OdGePoint2d(sphere.info.highU, 1.0), 1e-8));
  EXPECT_FALSE(sphere.face->onSamePoleSide(OdGePoint2d(low, 0.3), OdGePoint2d(low, 0.3), 1e-8));
  EXPECT_FALSE(sphere.face->onSamePoleSide(OdGePoint2d(0.2, 0.3), OdGePoint2d(0.2, 1.0), 1e-8));
  EXPECT_FALSE(sphere.face->onSamePoleSide(OdGePoint2d(low, 0.3), OdGePoint2d(low + 0.1, 0.3), 1e-8));
}

TEST(BrepFaceLoops, ALoopClosesAlongItsPoleSideOrOnItsFirstNode)
{
  struct Case
  {
    OdUInt8 firstFlag, lastFlag;
    std::vector<OdGePoint2d> points;
    OdUInt32 length;   // after closing
    bool endsOnFirst;  // the last slot holds the first node
  };
  const Case cases[] = {
      {0, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1e-11, 0}}, 5, false},  // ends at one point: kept
      {0, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 0.5}}, 4, true},             // ends apart: last slot is the first
      {0, 1, {{0, 0}, {1, 0}, {1, 1}, {1e-11, 0}}, 4, true},           // the latest edge's flag: last slot is F
      {1, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4, true},               // the first edge's flag: first slot is E
      {0, 0, {{0, 0}, {1, 0}}, 2, false},                              // two nodes: left
  };
  for (const Case& c : cases) {
    FaceSetup plane(facePlane());
    plane.face->startLoop();
    for (const OdGePoint2d& p : c.points) plane.face->loopAt(0).nodes.append(plane.nodes.newNodeAt(p, -1));
    plane.face->firstEdgeFlag = c.firstFlag;
    plane.face->lastEdgeFlag = c.lastFlag;
    plane.face->closeCurrentLoop();
    const stLoop& l = plane.at(0);
    EXPECT_EQ(l.length(), c.length);
    EXPECT_EQ(l.nodes.first() == l.nodes.last(), c.endsOnFirst) << c.points.size();
    EXPECT_EQ(plane.face->currentLoopLength, 0);
    EXPECT_EQ(plane.face->firstEdgeFlag, 1);
    EXPECT_EQ(plane.face->lastEdgeFlag, 1);
  }
  // On a sphere a loop whose ends lie on one pole side closes along it.
  FaceSetup sphere(faceSphere());
  const double low = sphere.info.lowU;
  sphere.loop({{low, 0.2}, {-0.5, 0.4}, {-0.5, 1.0}, {low, 1.0}});
  sphere.face->closeCurrentLoop();
  ASSERT_EQ(sphere.at(0).length(), 5u);
  EXPECT_EQ(sphere.at(0).nodes.last(), sphere.at(0).nodes.first());

  // closeLoops: a last node within 1e-10 of the first is replaced, otherwise the first is added.
  FaceSetup plane(facePlane());
  plane.loop({{0, 0}, {1, 0}, {1, 1}, {5e-11, 0}});
  plane.loop({{0, 0}, {1, 0}, {1, 1}});
  plane.face->closeLoops();
  EXPECT_EQ(plane.at(0).length(), 4u);
  EXPECT_EQ(plane.at(1).length(), 4u);
  for (OdUInt32 i = 0; i < 2; ++i) EXPECT_EQ(plane.at(i).nodes.first(), plane.at(i).nodes.last());
}

TEST(BrepFaceLoops, LoopsWithoutAreaGoAndTheOrientationMarksFlip)
{
  FaceSetup plane(facePlane());
  // A large square makes the tolerance 1e-7; a triangle of doubled area exactly that goes, one
  // slightly larger stays, as do loops of at most two nodes.
  plane.loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  plane.loop({{0, 0}, {1, 0}, {0, 1e-7}});
  plane.loop({{0, 0}, {1, 0}, {0, 1.1e-7}});
  plane.loop({{0, 0}, {1, 0}});
  plane.loop({});
  EXPECT_DOUBLE_EQ(plane.face->uvTolerance(), 1e-7);
  EXPECT_FALSE(plane.face->removeDegenerateLoops());
  ASSERT_EQ(plane.face->loopCount(), 2u);
  EXPECT_EQ(plane.at(1).nodeAt(2)->v, 1.1e-7);

  // Marks: 1 <-> 2 in the low bits, 0 becomes 1, other bits stay.
  const OdInt32 before[] = {5, 0, 3, 10, 1};
  const OdInt32 after[] = {6, 1, 2, 9, 2};
  FaceSetup marks(facePlane());
  for (OdInt32 k : before) marks.at(marks.loop({{0, 0}, {1, 0}, {0, 1}})).kind = k;
  marks.face->flipLoopKinds();
  for (OdUInt32 i = 0; i < 5; ++i) EXPECT_EQ(marks.at(i).kind, after[i]) << i;

  // The largest loop of a planar face becomes the clockwise one.
  FaceSetup outer(facePlane());
  outer.at(outer.loop({{0, 0}, {1, 0}, {0, 1}})).kind = kLoopClockwise;
  outer.at(outer.loop({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}})).kind = kLoopCounterClockwise;
  EXPECT_TRUE(outer.face->makeLargestLoopOuter());
  EXPECT_EQ(outer.at(1).kind, kLoopClockwise);
  EXPECT_EQ(outer.at(0).kind, kLoopCounterClockwise);
  EXPECT_FALSE(outer.face->makeLargestLoopOuter());
  EXPECT_EQ(outer.at(1).kind, kLoopClockwise);
  FaceSetup none(facePlane());
  EXPECT_FALSE(none.face->makeLargestLoopOuter());
  EXPECT_TRUE(none.face->removeDegenerateLoops());
}

TEST(BrepFaceLoops, LoopNodesAreJoinedByBoundaryEdgesAndMergedNodesKeepTheGraph)
{
  FaceSetup plane(facePlane());
  const OdUInt32 square = plane.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  const OdUInt32 rect = plane.loop({{2, 0}, {3, 0}, {3, 1}}, true);
  plane.at(rect).kind = kLoopParameterRect;
  // An edge that is there already is reused and takes the loop's tag.
  stEdge* existing = plane.edges.newLinkedEdge(plane.at(square).nodeAt(0), plane.at(square).nodeAt(1), 7);
  plane.face->linkLoopEdges();
  for (OdUInt32 i = 0; i + 1 < plane.at(square).length(); ++i) {
    stEdge* e = nullptr;
    ASSERT_TRUE(plane.at(square).nodeAt(i)->findEdgeTo(plane.at(square).nodeAt(i + 1), e)) << i;
    EXPECT_EQ(e->tag(), 1u);
  }
  EXPECT_EQ(existing->tag(), 1u);
  EXPECT_EQ(plane.at(square).nodeAt(0)->edgeCount(), 2u);
  stEdge* synthetic = nullptr;
  ASSERT_TRUE(plane.at(rect).nodeAt(0)->findEdgeTo(plane.at(rect).nodeAt(1), synthetic));
  EXPECT_EQ(synthetic->tag(), 0u);

  // Nodes numbered over all loops: node 5 is the square's closing node, its edge leads to the
  // node after it (the first, the same node: none); node 6 starts the second loop.
  EXPECT_EQ(edgeAfterNode(plane.face->loops(), 0), existing);
  EXPECT_EQ(edgeAfterNode(plane.face->loops(), 4), nullptr);
  EXPECT_EQ(edgeAfterNode(plane.face->loops(), 5), synthetic);
  EXPECT_THROW(edgeAfterNode(plane.face->loops(), 9), OdError);
  OdUInt32 nodes = 0, entries = 0;
  plane.face->countNodesAndLoops(nodes, entries);
  EXPECT_EQ(nodes, 9u);
  EXPECT_EQ(entries, 11u);
  EXPECT_EQ(plane.face->nodeCount(), 9u);
  EXPECT_THROW(plane.face->loopAt(2), OdError);
  EXPECT_THROW(plane.face->removeLoop(5), OdError);

  // Two nodes at one point: the second goes, its edges end at the first, no edge joins the
  // first to itself, and the twin link moves.
  FaceSetup merge(facePlane());
  const OdUInt32 l = merge.loop({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  merge.face->linkLoopEdges();
  stNode* kept = merge.at(l).nodeAt(1);
  stNode* gone = merge.at(l).nodeAt(2);
  stNode* twin = merge.nodes.newNodeAt(OdGePoint2d(9, 9), -1);
  stEdge* link = merge.edges.newEdgeBetween(gone, twin, 0);
  gone->addTwin(link);
  stNode* next = merge.at(l).nodeAt(3);
  merge.face->removeDuplicateNodes();
  // The repeated point and the closing slot (the first node again) go: four nodes in a ring.
  const stLoop& ring = merge.at(l);
  ASSERT_EQ(ring.length(), 4u);
  for (OdUInt32 i = 0; i < 4; ++i) EXPECT_NE(ring.nodeAt(i), ring.nodeAt((i + 1) % 4));
  EXPECT_TRUE(gone->isMarkedB());
  EXPECT_EQ(gone->edgeCount(), 0u);
  EXPECT_TRUE(kept->hasEdgeTo(next));
  ASSERT_EQ(kept->edgeCount(), 2u);
  for (OdUInt32 k = 0; k < 2; ++k) EXPECT_NE(kept->edgeAt(k)->first(), kept->edgeAt(k)->second());
  EXPECT_TRUE(kept->hasTwinTo(twin));
}

TEST(BrepFaceLoops, ASegmentCrossesALoopOnlyBetweenItsEnds)
{
  FaceSetup plane(facePlane());
  plane.loop({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
  stNode* inside = plane.nodes.newNodeAt(OdGePoint2d(1, 1), -1);
  EXPECT_TRUE(plane.face->segmentCrossesLoops(inside, OdGePoint2d(3, 1), 1e-10));
  EXPECT_FALSE(plane.face->segmentCrossesLoops(inside, OdGePoint2d(2, 1), 1e-10));  // ends on it
  EXPECT_FALSE(plane.face->segmentCrossesLoops(inside, OdGePoint2d(1.5, 1.5), 1e-10));
  stNode* onIt = plane.nodes.newNodeAt(OdGePoint2d(0, 1), -1);
  EXPECT_FALSE(plane.face->segmentCrossesLoops(onIt, OdGePoint2d(1, 1), 1e-10));
  EXPECT_TRUE(plane.face->noOuterOrFlaggedLoop());
  plane.at(0).kind = kLoopClockwise;
  EXPECT_FALSE(plane.face->noOuterOrFlaggedLoop());
}

TEST(BrepFaceLoops, RefinedLoopsLieInTheBoxWithTheirKindOnASphereACylinderAndATorus)
{
  {
    // A loop through the north pole of a sphere: two pole nodes carrying the v of the points
    // before and after the pole; the loop stays closed.
    FaceSetup sphere(faceSphere());
    const double top = sphere.info.highU;
    sphere.loop({{1.0, -1.0}, {top, 0.3}, {1.0, 1.0}, {0.5, 0.0}}, true);
    sphere.face->refineLoops(false);
    const stLoop& l = sphere.at(0);
    ASSERT_EQ(l.length(), 6u);
    EXPECT_EQ(l.nodes.first(), l.nodes.last());
    EXPECT_DOUBLE_EQ(l.nodeAt(1)->u, top);
    EXPECT_DOUBLE_EQ(l.nodeAt(1)->v, -1.0);
    EXPECT_DOUBLE_EQ(l.nodeAt(2)->u, top);
    EXPECT_DOUBLE_EQ(l.nodeAt(2)->v, 1.0);
    EXPECT_EQ(l.kind, classifyLoop(l, sphere.face->uvTolerance()));
    EXPECT_EQ(l.kind & kLoopDegenerate, 0);
  }
  {
    FaceSetup cylinder(faceCylinder());
    const wrSurfaceParamInfo& info = cylinder.info;
    ASSERT_TRUE(info.closedV);
    // A patch across the seam, counter-clockwise once unwrapped; a circle round the axis; a loop
    // with a repeated point; loops too small to keep.
    cylinder.loop({{0.5, info.highV - 0.1}, {0.5, info.lowV + 0.1}, {1.5, info.lowV + 0.1}, {1.5, info.highV - 0.1}});
    cylinder.loop(roundV(1.0, info.lowV, info.highV, 16, true));
    cylinder.loop({{0.2, 0.0}, {0.2, 0.0}, {0.4, 0.0}, {0.4, 0.5}});
    cylinder.loop({{0.3, 0.3}});
    cylinder.loop({{0.3, 0.3}, {0.4, 0.4}});
    cylinder.face->refineLoops(false);
    ASSERT_EQ(cylinder.face->loopCount(), 3u);
    EXPECT_EQ(cylinder.at(0).kind, kLoopClockwise);
    EXPECT_TRUE(cylinder.at(1).kind == 5 || cylinder.at(1).kind == 6) << cylinder.at(1).kind;
    EXPECT_EQ(cylinder.at(2).length(), 3u);
    for (OdUInt32 i = 0; i < 3; ++i) EXPECT_TRUE(cylinder.insideBox(cylinder.at(i))) << i;
  }
  {
    // A plane's loops keep their points (its envelope is unbounded), lose their repeated points
    // and get the orientation of their area.
    FaceSetup plane(facePlane());
    plane.loop({{5, -3}, {7, -3}, {7, -3}, {7, 1}, {5, 1}}, true);
    plane.face->refineLoops(false);
    ASSERT_EQ(plane.face->loopCount(), 1u);
    const stLoop& l = plane.at(0);
    ASSERT_EQ(l.length(), 5u);
    EXPECT_EQ(l.nodes.first(), l.nodes.last());
    EXPECT_EQ(l.nodeAt(2)->u, 7);
    EXPECT_EQ(l.nodeAt(2)->v, 1);
    EXPECT_EQ(l.kind, kLoopCounterClockwise);
  }
  {
    FaceSetup torus(faceTorus());
    ASSERT_TRUE(torus.info.closedU && torus.info.closedV);
    const wrSurfaceParamInfo& info = torus.info;
    torus.loop(roundV(0.5, info.lowV, info.highV, 20, false));
    torus.loop({{0.2, 0.2}, {0.6, 0.2}, {0.6, 0.5}, {0.2, 0.5}});
    torus.face->refineLoops(false);
    ASSERT_EQ(torus.face->loopCount(), 2u);
    EXPECT_TRUE(torus.at(0).kind == 5 || torus.at(0).kind == 6) << torus.at(0).kind;
    EXPECT_EQ(torus.at(1).kind, kLoopCounterClockwise);
  }
}

TEST(BrepSeamSplit, ACylinderBandBetweenTwoCirclesBecomesOneRegionOfTheWholeBand)
{
  for (bool makeEdges : {true, false}) {
    FaceSetup cylinder(faceCylinder());
    const wrSurfaceParamInfo& info = cylinder.info;
    // The two circles of a band between heights 0.5 and 1.5, run in opposite senses.
    cylinder.loop(roundV(0.5, info.lowV, info.highV, 12, true));
    cylinder.loop(roundV(1.5, info.lowV, info.highV, 12, false));
    ASSERT_TRUE(cylinder.splitSeams(makeEdges));
    ASSERT_EQ(cylinder.face->loopCount(), 1u) << makeEdges;
    const stLoop& region = cylinder.at(0);
    EXPECT_TRUE(cylinder.insideBox(region));
    // The region is the whole band: 1 high, a period around.
    EXPECT_NEAR(std::fabs(doubledSignedArea(region)) / 2.0, 1.0 * info.lengthV, 1e-9);
    // With edges, every crossing point has its twin on the other seam, sharing one 3D point.
    OdUInt32 twins = 0;
    for (OdUInt32 i = 0; i < region.length(); ++i) {
      const stNode* n = region.nodeAt(i);
      twins += n->twinCount();
      for (OdUInt32 k = 0; k < n->twinCount(); ++k) {
        const stNode* other = n->twinAt(k)->otherEnd(n);
        EXPECT_NEAR(std::fabs(other->v - n->v), info.lengthV, 1e-12);
        EXPECT_DOUBLE_EQ(other->u, n->u);
      }
      if (makeEdges) {
        stEdge* e = nullptr;
        EXPECT_TRUE(n->findEdgeTo(region.nodeAt((i + 1) % region.length()), e)) << i;
      }
    }
    EXPECT_EQ(twins, makeEdges ? 4u : 0u);
  }
}

TEST(BrepSeamSplit, AWholeSphereOrTorusBecomesTheParameterRectangle)
{
  for (wrSurface* s : {faceSphere(), faceTorus()}) {
    FaceSetup whole(s);
    ASSERT_TRUE(whole.splitSeams());
    ASSERT_EQ(whole.face->loopCount(), 1u);
    const stLoop& rect = whole.at(0);
    EXPECT_EQ(rect.kind, kLoopParameterRect);
    ASSERT_EQ(rect.length(), 5u);
    EXPECT_EQ(rect.nodes.first(), rect.nodes.last());
    EXPECT_NEAR(std::fabs(doubledSignedArea(rect)) / 2.0, whole.info.lengthU * whole.info.lengthV, 1e-9);
    // Corners that are one surface point across the closed v share their vertex, and are twins.
    EXPECT_EQ(rect.nodeAt(0)->vertexIndex, rect.nodeAt(3)->vertexIndex);
    EXPECT_TRUE(rect.nodeAt(0)->hasTwinTo(rect.nodeAt(3)));
    EXPECT_EQ(whole.vertices.length(), whole.info.closedU ? 1u : 2u);
  }
}

TEST(BrepSeamSplit, AWholeTorusCutOpenAlongOneCircleBecomesTheBandFromTheCircleToItself)
{
  // One loop round v at one u of the torus: inside the u range the band is cut along the u seam
  // into two regions, on the seam it is the whole rectangle. Either way the regions cover the
  // rectangle, and each node of the circle has a twin at its point on the other side of the cut
  // sharing its vertex.
  struct Case
  {
    const char* name;
    double u;  // as a fraction of the u range
    bool rising;
    OdUInt32 regions;
  };
  for (const Case& c : {Case{"inside", 0.3, true, 2}, Case{"inside, running down", 0.7, false, 2},
                        Case{"on the seam", 0.0, true, 1}}) {
    SCOPED_TRACE(c.name);
    FaceSetup torus(faceTorus());
    const wrSurfaceParamInfo& info = torus.info;
    const double u = info.lowU + c.u * info.lengthU;
    torus.loop(roundV(u, info.lowV, info.highV, 12, c.rising));
    for (stNode* node : torus.at(0).nodes) node->vertexIndex = 7;
    torus.face->refineLoops(false);
    torus.face->closeLoops();
    int fixed = -1;
    double at = 0.0;
    ASSERT_TRUE(cutOpenAlongOneLine(*torus.face, info, fixed, at));
    EXPECT_EQ(fixed, 0);
    EXPECT_NEAR(at, u, 1e-12);
    wrSeamSplitter splitter(&torus.edges, torus.nodes, *torus.surface, torus.vertices);
    ASSERT_TRUE(splitter.cutOpenAlong(*torus.face, fixed, at));
    ASSERT_EQ(torus.face->loopCount(), c.regions);
    EXPECT_EQ(torus.face->cutOpenInside, c.regions == 2);
    EXPECT_NEAR(torus.area(), info.lengthU * info.lengthV, 1e-9);
    int onCircle = 0;
    for (OdUInt32 i = 0; i < torus.face->loopCount(); ++i) {
      const stLoop& region = torus.at(i);
      EXPECT_TRUE(torus.insideBox(region));
      EXPECT_EQ(region.nodes.first(), region.nodes.last());
      for (OdUInt32 k = 0; k + 1 < region.length(); ++k) {
        const stNode* node = region.nodeAt(k);
        EXPECT_TRUE(node->hasEdgeTo(region.nodeAt(k + 1)));
        if (std::fabs(node->u - u) > 1e-12 || node->v <= info.lowV || node->v >= info.highV) continue;
        ++onCircle;
        EXPECT_EQ(node->vertexIndex, 7);
        bool twinned = false;
        for (OdUInt32 t = 0; t < node->twinCount(); ++t) {
          const stNode* other = node->twinAt(t)->otherEnd(node);
          twinned = twinned || (other->vertexIndex == 7 && std::fabs(other->v - node->v) < 1e-12);
        }
        EXPECT_TRUE(twinned);
      }
    }
    // Inside, both sides of the cut hold the circle; on the seam, the loop and its copy a
    // period on.
    EXPECT_EQ(onCircle, c.regions == 2 ? 24 : 12);
  }

  // A loop along the circle that runs back on itself, or no graph to build: the face is left as
  // it was.
  FaceSetup back(faceTorus());
  const wrSurfaceParamInfo& info = back.info;
  const double u = info.lowU + 0.3 * info.lengthU;
  std::vector<OdGePoint2d> points = roundV(u, info.lowV, info.highV, 12, true);
  std::swap(points[4], points[5]);
  back.loop(points);
  back.face->refineLoops(false);
  back.face->closeLoops();
  int fixed = -1;
  double at = 0.0;
  ASSERT_TRUE(cutOpenAlongOneLine(*back.face, info, fixed, at));
  const OdUInt32 length = back.at(0).length();
  wrSeamSplitter splitter(&back.edges, back.nodes, *back.surface, back.vertices);
  EXPECT_FALSE(splitter.cutOpenAlong(*back.face, fixed, at));
  wrSeamSplitter outlines(nullptr, back.nodes, *back.surface, back.vertices);
  EXPECT_FALSE(outlines.cutOpenAlong(*back.face, fixed, at));
  ASSERT_EQ(back.face->loopCount(), 1u);
  EXPECT_EQ(back.at(0).length(), length);
  EXPECT_EQ(back.vertices.length(), 0u);
  EXPECT_FALSE(back.face->cutOpenInside);
}

TEST(BrepSeamSplit, LoopsThatDoNotCrossTheSeamStayAndASeamPointIsItsOwnCrossing)
{
  FaceSetup cylinder(faceCylinder());
  const wrSurfaceParamInfo& info = cylinder.info;
  cylinder.loop({{0.2, -1.0}, {0.6, -1.0}, {0.6, 1.0}, {0.2, 1.0}});
  ASSERT_TRUE(cylinder.splitSeams());
  ASSERT_EQ(cylinder.face->loopCount(), 1u);
  EXPECT_EQ(cylinder.at(0).length(), 5u);
  EXPECT_NEAR(doubledSignedArea(cylinder.at(0)) / 2.0, 0.8, 1e-12);

  // A patch across the seam whose points lie on it: the regions are the two pieces, summing to
  // the patch, and no node is added on the seam.
  FaceSetup patch(faceCylinder());
  patch.loop({{0.2, info.highV - 0.5}, {0.2, info.highV}, {0.2, info.lowV + 0.5}, {0.8, info.lowV + 0.5},
              {0.8, info.lowV}, {0.8, info.highV - 0.5}});
  wrSeamSplitter splitter(&patch.edges, patch.nodes, *patch.surface, patch.vertices);
  patch.face->refineLoops(false);
  patch.face->closeLoops();
  const OdUInt32 before = patch.at(0).length();
  splitter.insertCrossings(patch.face->loops());
  EXPECT_EQ(patch.at(0).length(), before + 2);  // the two points off the seam get partners
  EXPECT_EQ(splitter.seam(wrSeamSplitter::kSeamHighU).crossingCount() + splitter.seam(wrSeamSplitter::kSeamLowU).crossingCount(), 0u);
  EXPECT_EQ(splitter.seam(wrSeamSplitter::kSeamHighV).crossingCount(), 2u);
  EXPECT_EQ(splitter.seam(wrSeamSplitter::kSeamLowV).crossingCount(), 2u);
}

TEST(BrepGridCrossings, LongSegmentsAreCutIntoEqualPartsAtMostAGridStepLong)
{
  FaceSetup plane(facePlane());
  // Grid step 0.25 over the unit square (longest edge 0.25 * sqrt 2).
  plane.params.maxEdgeLength = 0.25 * std::sqrt(2.0);
  plane.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  // Inside: 2.5 steps in u, 1.5 in v, exactly one step, then 1.5 steps both ways back.
  plane.loop({{0.1, 0.1}, {0.725, 0.1}, {0.725, 0.475}, {0.475, 0.475}}, true);
  plane.face->insertGridCrossings(*plane.surface, false, nullptr);
  EXPECT_EQ(plane.at(0).length(), 17u);  // four parts a side
  const stLoop& inner = plane.at(1);
  // 0.1 -> 0.725: 4 points, 3 parts; 1.5 steps: 3 points, 2 parts; one step: kept; back: 2 parts.
  ASSERT_EQ(inner.length(), 9u);
  EXPECT_NEAR(inner.nodeAt(1)->u, 0.1 + 0.625 / 3, 1e-12);
  EXPECT_NEAR(inner.nodeAt(4)->v, 0.1 + 0.375 / 2, 1e-12);
  EXPECT_NEAR(inner.nodeAt(6)->u, 0.475, 1e-12);
  for (OdUInt32 i = 0; i + 1 < inner.length(); ++i) {
    EXPECT_LE(std::fabs(inner.nodeAt(i + 1)->u - inner.nodeAt(i)->u), 0.25 + 1e-9) << i;
    EXPECT_EQ(inner.nodeAt(i)->vertexIndex, -1);
  }
  // No edge length: the grid steps are the box's size, nothing is cut.
  FaceSetup coarse(facePlane());
  coarse.loop({{0, 0}, {1, 0}, {1, 1}}, true);
  coarse.face->insertGridCrossings(*coarse.surface, false, nullptr);
  EXPECT_EQ(coarse.at(0).length(), 4u);
  // A step far below the segment: the points of one segment are capped.
  FaceSetup fine(facePlane());
  fine.params.maxEdgeLength = 1e-9;
  fine.loop({{0, 0}, {1, 0}, {1, 1e-12}}, true);
  fine.face->insertGridCrossings(*fine.surface, false, nullptr);
  EXPECT_LT(fine.at(0).length(), 3u * 4096u);
}

TEST(BrepGridCrossings, APieceOfAModelEdgeBetweenTwoSharedSamplesStaysWhole)
{
  // The neighbouring face meets the edge at its shared samples only: a point added on this side
  // alone would be a crack. Sides with an end of no shared vertex are still cut.
  FaceSetup plane(facePlane());
  plane.params.maxEdgeLength = 0.25 * std::sqrt(2.0);
  plane.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  stLoop& square = plane.at(0);
  square.nodeAt(0)->vertexIndex = 0;
  square.nodeAt(1)->vertexIndex = 1;
  plane.face->linkLoopEdges();
  plane.face->insertGridCrossings(*plane.surface, true, nullptr);
  ASSERT_EQ(square.length(), 14u);  // the edge piece kept, three sides of four parts
  EXPECT_EQ(square.nodeAt(0)->vertexIndex, 0);
  EXPECT_EQ(square.nodeAt(1)->vertexIndex, 1);
  EXPECT_TRUE(square.nodeAt(0)->hasEdgeTo(square.nodeAt(1)));
  EXPECT_NEAR(square.nodeAt(2)->v, 0.25, 1e-8);
}

TEST(BrepGridCrossings, GraphEdgesSplitWithTheSegmentAndPolePointsShareThePoleVertex)
{
  FaceSetup plane(facePlane());
  plane.params.maxEdgeLength = 0.25 * std::sqrt(2.0);
  const OdUInt32 l = plane.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  plane.face->linkLoopEdges();
  plane.face->insertGridCrossings(*plane.surface, true, nullptr);
  const stLoop& square = plane.at(l);
  ASSERT_EQ(square.length(), 17u);
  for (OdUInt32 i = 0; i + 1 < square.length(); ++i) {
    stEdge* e = nullptr;
    ASSERT_TRUE(square.nodeAt(i)->findEdgeTo(square.nodeAt(i + 1), e)) << i;
    EXPECT_EQ(e->tag(), 1u);
    EXPECT_EQ(square.nodeAt(i)->edgeCount(), 2u) << i;
  }
  // A loop step without a graph edge is repaired from the graph: the node the edge leads to is
  // taken into the loop.
  FaceSetup repair(facePlane());
  const OdUInt32 r = repair.loop({{0, 0}, {0.1, 0}, {0.1, 0.1}}, true);
  repair.face->linkLoopEdges();
  stNode* a = repair.at(r).nodeAt(0);
  stNode* b = repair.at(r).nodeAt(1);
  stNode* middle = repair.nodes.newNodeAt(OdGePoint2d(0.05, 0), -1);
  stEdge* ab = nullptr;
  ASSERT_TRUE(a->findEdgeTo(b, ab));
  ab->splitAt(middle, repair.edges);
  repair.face->insertGridCrossings(*repair.surface, true, nullptr);
  ASSERT_EQ(repair.at(r).length(), 5u);
  EXPECT_EQ(repair.at(r).nodeAt(1), middle);

  // On a sphere's pole side the new nodes all stand for the pole's vertex.
  FaceSetup sphere(faceSphere());
  sphere.params.normalAngle = 15.0;
  const double top = sphere.info.highU;
  const OdUInt32 s = sphere.loop({{top - 0.5, -2.0}, {top, -2.0}, {top, 2.0}, {top - 0.5, 2.0}}, true);
  sphere.at(s).nodeAt(1)->vertexIndex = 3;
  sphere.face->insertGridCrossings(*sphere.surface, false, nullptr);
  const stLoop& cap = sphere.at(s);
  OdUInt32 onPole = 0;
  for (OdUInt32 i = 0; i < cap.length(); ++i) {
    const stNode* n = cap.nodeAt(i);
    if (n->u != top || n->v <= -2.0 || n->v >= 2.0) continue;
    ++onPole;
    EXPECT_EQ(n->vertexIndex, 3) << i;
  }
  EXPECT_GT(onPole, 3u);
}

TEST(BrepSeamSplit, ACapOfASphereAndABandOfATorusAreCutIntoRegionsThatFillThem)
{
  // A circle of latitude on a sphere, run either way, bounds the cap on its right in (u, v), as
  // the band's circles above bound the band: the two caps fill the parameter rectangle.
  double caps = 0.0;
  for (bool rising : {true, false}) {
    FaceSetup sphere(faceSphere());
    const wrSurfaceParamInfo& info = sphere.info;
    sphere.loop(roundV(1.0, info.lowV, info.highV, 24, rising));
    ASSERT_TRUE(sphere.splitSeams()) << rising;
    ASSERT_EQ(sphere.face->loopCount(), 1u) << rising;
    EXPECT_TRUE(sphere.insideBox(sphere.at(0)));
    const double area = std::fabs(doubledSignedArea(sphere.at(0))) / 2.0;
    EXPECT_NEAR(area, (rising ? info.highU - 1.0 : 1.0 - info.lowU) * info.lengthV, 1e-9) << rising;
    caps += area;
  }
  FaceSetup whole(faceSphere());
  EXPECT_NEAR(caps, whole.info.lengthU * whole.info.lengthV, 1e-9);

  // A band round the tube of a torus between two circles.
  FaceSetup torus(faceTorus());
  const wrSurfaceParamInfo& info = torus.info;
  const double u0 = info.lowU + 1.0, u1 = info.lowU + 2.5;
  torus.loop(roundV(u0, info.lowV, info.highV, 16, true));
  torus.loop(roundV(u1, info.lowV, info.highV, 16, false));
  ASSERT_TRUE(torus.splitSeams());
  ASSERT_EQ(torus.face->loopCount(), 1u);
  EXPECT_NEAR(std::fabs(doubledSignedArea(torus.at(0))) / 2.0, (u1 - u0) * info.lengthV, 1e-9);
}

TEST(BrepGridCrossings, ASeamAndItsTwinAreSplitAtTheSamePlacesAndShareTheirVertices)
{
  FaceSetup cylinder(faceCylinder());
  const wrSurfaceParamInfo& info = cylinder.info;
  cylinder.loop(roundV(0.5, info.lowV, info.highV, 12, true));
  cylinder.loop(roundV(1.5, info.lowV, info.highV, 12, false));
  ASSERT_TRUE(cylinder.splitSeams());
  ASSERT_EQ(cylinder.face->loopCount(), 1u);
  // Height steps of 0.25 along the seams (a longest edge of 0.3 sqrt 2 over a height of 1).
  cylinder.params.maxEdgeLength = 0.3 * std::sqrt(2.0);
  cylinder.params.normalAngle = 0.0;
  cylinder.face->insertGridCrossings(*cylinder.surface, true, nullptr);
  const stLoop& region = cylinder.at(0);
  std::vector<const stNode*> low, high;
  for (OdUInt32 i = 0; i < region.length(); ++i) {
    const stNode* n = region.nodeAt(i);
    stEdge* e = nullptr;
    EXPECT_TRUE(n->findEdgeTo(region.nodeAt((i + 1) % region.length()), e)) << i;
    if (n->v == info.lowV) low.push_back(n);
    if (n->v == info.highV) high.push_back(n);
  }
  // Each seam from height 0.5 to 1.5 in four parts: five nodes, each twinned with the node at its
  // height on the other seam and sharing its vertex.
  ASSERT_EQ(low.size(), 5u);
  ASSERT_EQ(high.size(), 5u);
  for (const stNode* n : low) {
    const stNode* partner = nullptr;
    for (const stNode* m : high)
      if (std::fabs(m->u - n->u) < 1e-12) partner = m;
    ASSERT_TRUE(partner) << n->u;
    EXPECT_TRUE(n->hasTwinTo(partner)) << n->u;
    if (n->u > 0.5 && n->u < 1.5) {
      EXPECT_GE(n->vertexIndex, 0);
      EXPECT_EQ(n->vertexIndex, partner->vertexIndex);
    }
  }
}

TEST(BrepSeamSplit, CrossingsThatCannotPairUpFailTheFaceAndAFaceWithoutLoopsStaysEmpty)
{
  // One circle round a cylinder bounds nothing: its crossings leave each seam open.
  FaceSetup cylinder(faceCylinder());
  cylinder.loop(roundV(1.0, cylinder.info.lowV, cylinder.info.highV, 12, true));
  EXPECT_FALSE(cylinder.splitSeams());
  // A cylinder face without loops: nothing to cut, nothing made.
  FaceSetup empty(faceCylinder());
  EXPECT_TRUE(empty.splitSeams());
  EXPECT_EQ(empty.face->loopCount(), 0u);
  // An open loop and loops of one and two points: the small ones go, the open one is closed.
  FaceSetup bad(faceCylinder());
  bad.loop({{0.5, 0.1}});
  bad.loop({{0.5, 0.1}, {0.7, 0.2}});
  bad.loop({{0.5, 0.1}, {0.9, 0.1}, {0.9, 0.5}});
  ASSERT_TRUE(bad.splitSeams());
  ASSERT_EQ(bad.face->loopCount(), 1u);
  EXPECT_EQ(bad.at(0).length(), 4u);
  EXPECT_EQ(bad.at(0).nodes.first(), bad.at(0).nodes.last());
}

TEST(BrepFaceLoops, AContextWithoutSurfaceOrPoolsRefusesWorkInsteadOfFailing)
{
  stNodePool nodes;
  wrFaceLoops bare(nullptr, nullptr, nullptr, nullptr);
  stLoop& l = bare.addLoop();
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(0, 1)}) l.nodes.append(nodes.newNodeAt(p, -1));
  bare.closeCurrentLoop();
  bare.refineLoops(false);
  bare.linkLoopEdges();
  EXPECT_FALSE(bare.onSamePoleSide(OdGePoint2d(0, 0), OdGePoint2d(0, 1), 1e-8));
  // Closing put the first node in the last slot (the ends were apart); nothing else happened.
  ASSERT_EQ(bare.loopCount(), 1u);
  ASSERT_EQ(bare.loopAt(0).length(), 3u);
  EXPECT_EQ(bare.loopAt(0).nodeAt(2), bare.loopAt(0).nodeAt(0));
  EXPECT_EQ(bare.loopAt(0).nodeAt(0)->edgeCount(), 0u);
  // What is left has no area.
  EXPECT_TRUE(bare.removeDegenerateLoops());
}

namespace {

// The spline cone of brepClosedSplineCylinderSat with, when apex is set, the apex as a loop of
// its side: a coedge on an edge without curve at a vertex on the axis.
std::string splineConeSat(bool exchanged, bool apex)
{
  std::string text = brepClosedSplineCylinderSat(exchanged, true);
  if (!apex) return text;
  const std::pair<const char*, const char*> edits[] = {
      {"loop $-1 -1 $-1 $-1 $7 $3 #", "loop $-1 -1 $-1 $5 $7 $3 #"},
      {"coedge $-1 -1 $-1 $8 $8 $15 $19 reversed $5 $-1 #", "coedge $-1 -1 $-1 $8 $8 $-1 $19 forward $5 $-1 #"},
      {"edge $-1 -1 $-1 $23 0 $23 6.283185307179586 $8 $20 forward @7 unknown #",
       "edge $-1 -1 $-1 $23 1 $23 0 $8 $-1 forward @7 unknown #"},
      {"point $-1 -1 $-1 1 0 1 #", "point $-1 -1 $-1 0 0 1 #"},
  };
  for (const auto& e : edits) {
    const size_t at = text.find(e.first);
    if (at == std::string::npos) return std::string();
    text.replace(at, std::strlen(e.first), e.second);
  }
  return text;
}

}  // namespace

TEST(BrepSeamSplit, TheCurvedFacesOfPrimitiveAndSplineSolidsBecomeRectanglesOfTheirParameterPlane)
{
  // Each curved face of these solids covers a rectangle of its parameter plane: a whole sphere
  // or torus, a cylinder's side between its circles, a cone's side from its circle to the apex
  // (closed by the wrapper's apex contour), a spline cylinder's side either way round, a spline
  // cone's side from its circle to the pole either way round, with or without an apex loop (a
  // NURBS pole closes the rectangle along its side as an analytic one does). The loops
  // come from the edges as the coedges run them, and the face is taken as reversed or not by the
  // triangle orientation rule.
  struct Case
  {
    const char* name;
    std::function<bool(ACIS::File&)> build;
    int curved;  // faces on closed surfaces
  };
  const Case cases[] = {
      {"sphere", [](ACIS::File& f) { return f.buildSphere(2.0); }, 1},
      {"torus", [](ACIS::File& f) { return f.buildTorus(3.0, 1.0); }, 1},
      {"cylinder", [](ACIS::File& f) { return f.buildFrustum(2.0, 1.0, 1.0, 1.0); }, 1},
      {"cone", [](ACIS::File& f) { return f.buildFrustum(2.0, 1.0, 1.0, 0.0); }, 1},
      {"spline cylinder", [](ACIS::File& f) { return f.buildFromSat(brepClosedSplineCylinderSat(false)); }, 1},
      {"spline cylinder exchanged", [](ACIS::File& f) { return f.buildFromSat(brepClosedSplineCylinderSat(true)); }, 1},
      {"spline cone", [](ACIS::File& f) { return f.buildFromSat(splineConeSat(false, false)); }, 1},
      {"spline cone exchanged", [](ACIS::File& f) { return f.buildFromSat(splineConeSat(true, false)); }, 1},
      {"spline cone with its apex loop", [](ACIS::File& f) { return f.buildFromSat(splineConeSat(false, true)); }, 1},
      {"spline cone exchanged with its apex loop", [](ACIS::File& f) { return f.buildFromSat(splineConeSat(true, true)); }, 1},
  };
  for (const Case& c : cases) {
    ACIS::File file;
    ASSERT_TRUE(c.build(file)) << c.name << ": " << file.lastError();
    OdBrBrep brep;
    brep.attachModel(&file);
    OdBrBrepFaceTraverser faces;
    ASSERT_EQ(faces.setBrep(brep), odbrOK) << c.name;
    int curved = 0;
    stNodePool nodes;
    stEdgePool edges;
    for (; !faces.done(); faces.next()) {
      const OdBrFace face = faces.getFace();
      std::unique_ptr<wrSurface> w(createSurfaceWrapper(face));
      ASSERT_TRUE(w) << c.name;
      wrRenderParams params;
      w->context = &params;
      w->deviation = 0.01;
      wrSurfaceParamInfo info;
      w->paramInfo(info);
      if (!info.closedU && !info.closedV) continue;
      ++curved;
      OdGePoint3dArray vertices;
      wrFaceLoops loops(w.get(), &vertices, &edges, &nodes);
      const bool reversed = mustReverseTriangles(*w);
      collectFaceLoops(face, *w, loops, nodes);
      loops.refineLoops(reversed);
      loops.closeLoops();
      ASSERT_TRUE(splitFaceLoops(loops, *w, info, reversed, nodes, edges, vertices)) << c.name;
      ASSERT_EQ(loops.loopCount(), 1u) << c.name;
      const stLoop& region = loops.loopAt(0);
      const wrUvBox box = uvExtents(region);
      EXPECT_GT(box.area(), 1e-6) << c.name;
      // A face that reaches a pole side (a cone's apex) runs up to it.
      EXPECT_TRUE(!info.poleLowU || box.minU == info.lowU) << c.name;
      EXPECT_TRUE(!info.poleHighU || box.maxU == info.highU) << c.name;
      EXPECT_TRUE(!info.poleLowV || box.minV == info.lowV) << c.name;
      EXPECT_TRUE(!info.poleHighV || box.maxV == info.highV) << c.name;
      EXPECT_NEAR(std::fabs(doubledSignedArea(region)) / 2.0, box.area(), 1e-9 * (1.0 + box.area())) << c.name;
      // The region runs counter-clockwise, or clockwise where the face's triangles are turned.
      EXPECT_EQ(doubledSignedArea(region) < 0, reversed) << c.name;
      if (info.closedU) {
        EXPECT_NEAR(box.maxU - box.minU, info.lengthU, 1e-9) << c.name;
      }
      if (info.closedV) {
        EXPECT_NEAR(box.maxV - box.minV, info.lengthV, 1e-9) << c.name;
      }
      nodes.rewind();
      edges.rewind();
    }
    EXPECT_EQ(curved, c.curved) << c.name;
  }
}

TEST(BrepFaceLoops, ScrambledLoopsOnEveryKindEndWithoutFailingAndWithBoundedWork)
{
  // Loops of random points, some far outside the box, repeated, not finite or huge, on each kind:
  // the boundary step runs through (the seam splitting may refuse a face), and the pools stay
  // within a bound linear in the points given.
  unsigned seed = 12345u;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) & 0xFFFF) / 65535.0;
  };
  const double odd[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 0.0};
  int refused = 0, faces = 0;
  for (int kind = 0; kind < 4; ++kind) {
    for (int round = 0; round < 12; ++round) {
      FaceSetup f(kind == 0 ? facePlane() : kind == 1 ? faceSphere() : kind == 2 ? faceCylinder() : faceTorus());
      f.params.maxEdgeLength = 0.5;
      const wrSurfaceParamInfo& info = f.info;
      const double u0 = std::isfinite(info.lowU) ? info.lowU : -2.0, u1 = std::isfinite(info.highU) ? info.highU : 2.0;
      const double v0 = std::isfinite(info.lowV) ? info.lowV : -2.0, v1 = std::isfinite(info.highV) ? info.highV : 2.0;
      int points = 0;
      for (int l = 0; l < 3; ++l) {
        std::vector<OdGePoint2d> loop;
        const int n = 1 + int(next() * 20);
        for (int k = 0; k < n; ++k) {
          double u = u0 + (u1 - u0) * (1.6 * next() - 0.3), v = v0 + (v1 - v0) * (1.6 * next() - 0.3);
          if (next() < 0.05) u = odd[int(next() * 5.99)];
          if (next() < 0.05) v = odd[int(next() * 5.99)];
          if (next() < 0.1 && !loop.empty()) u = loop.back().x, v = loop.back().y;
          loop.push_back(OdGePoint2d(u, v));
        }
        points += n;
        f.loop(loop, next() < 0.5);
      }
      ++faces;
      if (info.closedU || info.closedV) {
        if (!f.splitSeams()) ++refused;
      } else {
        f.face->refineLoops(false);
        f.face->closeLoops();
        f.face->linkLoopEdges();
        f.face->removeDegenerateLoops();
      }
      f.face->insertGridCrossings(*f.surface, true, nullptr);
      f.face->removeDuplicateNodes();
      EXPECT_LT(f.nodes.capacity(), 30u + 4096u * 8u * OdUInt32(points)) << kind << " " << round;
    }
  }
  EXPECT_EQ(faces, 48);
  EXPECT_LT(refused, faces);
}
