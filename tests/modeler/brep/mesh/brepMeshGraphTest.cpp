// The parameter-space mesh graph of the face mesher and its pools: direction angles and the
// angular order of a node's edges, splitting and re-targeting that keep twins right, the lazy
// 3D vertex, and block pools that hand out default records again after a rewind.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/OdGePlane.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNode.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "runtime/OdError.h"

namespace
{
const double kGraphPi = 3.14159265358979323846;

std::vector<stEdge*> graphEdgesOf(const stNode* node)
{
  std::vector<stEdge*> list;
  for (OdUInt32 i = 0; i < node->edgeCount(); ++i) list.push_back(node->edgeAt(i));
  return list;
}

struct GraphPools
{
  stNodePool nodes;
  stEdgePool edges;
  stNode* at(double u, double v) { return nodes.newNodeAt(OdGePoint2d(u, v), -1); }
  stEdge* join(stNode* a, stNode* b, OdUInt32 tag = 0) { return edges.newLinkedEdge(a, b, tag); }
  // A twin link from a to b, listed at a (and at b when asked).
  stEdge* twin(stNode* a, stNode* b, OdUInt32 tag = 0, bool both = false)
  {
    stEdge* link = edges.newEdgeBetween(a, b, tag);
    a->addTwin(link);
    if (both) b->addTwin(link);
    return link;
  }
};
}  // namespace

TEST(BrepMeshGraph, DirectionAnglesRunFromTheSecondNodeToTheFirst)
{
  struct Case
  {
    OdGePoint2d first, second;
    double angle;
  };
  const Case cases[] = {
      {{1, 0}, {0, 0}, 0.0},         {{0, 1}, {0, 0}, kGraphPi / 2},   {{-1, 0}, {0, 0}, kGraphPi},
      {{0, -1}, {0, 0}, 3 * kGraphPi / 2}, {{1, -1}, {0, 0}, 7 * kGraphPi / 4}, {{0, 0}, {1, 0}, kGraphPi},
      {{2, 2}, {2, 2}, 0.0},          {{1, -1e-11}, {0, 0}, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(directionAngle(c.first, c.second), c.angle, 1e-12) << c.first.x << "," << c.first.y;
  }
  EXPECT_EQ(directionAngle(OdGePoint2d(NAN, 0), OdGePoint2d(0, 0)), 0.0);
  GraphPools g;
  stNode* a = g.at(0, 0);
  stNode* b = g.at(0, 1);
  stEdge* e = g.join(a, b);
  // Seen from each end the key is the same angle turned by pi.
  EXPECT_NEAR(e->angleFrom(a), 3 * kGraphPi / 2, 1e-12);
  EXPECT_NEAR(e->angleFrom(b), kGraphPi / 2, 1e-12);
  EXPECT_EQ(e->angleFrom(g.at(5, 5)), 500.0);
  EXPECT_EQ(g.edges.newEdge()->angle(), 500.0);
}

TEST(BrepMeshGraph, EdgesOfANodeStaySortedByAngleWithTiesInInsertionOrder)
{
  GraphPools g;
  stNode* c = g.at(0, 0);
  const OdGePoint2d around[] = {{1, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}};
  std::vector<stEdge*> made;
  for (const OdGePoint2d& p : around) made.push_back(g.join(c, g.at(p.x, p.y)));
  ASSERT_EQ(c->edgeCount(), 6u);
  for (OdUInt32 i = 1; i < c->edgeCount(); ++i) {
    EXPECT_LE(c->edgeAt(i - 1)->angleFrom(c), c->edgeAt(i)->angleFrom(c));
  }
  // A second edge in the direction of an existing one goes after it.
  stEdge* again = g.join(c, g.at(2, 0));
  const std::vector<stEdge*> list = graphEdgesOf(c);
  auto first = std::find(list.begin(), list.end(), made[3]);
  ASSERT_NE(first, list.end());
  ASSERT_NE(first + 1, list.end());
  EXPECT_EQ(*(first + 1), again);
  // The collinear insert finds the first of them and leaves the list alone.
  stEdge* third = g.edges.newEdgeBetween(c, g.at(3, 1e-12), 0);
  EXPECT_EQ(c->insertEdgeUnlessCollinear(third), made[3]);
  EXPECT_EQ(c->edgeCount(), 7u);
  stEdge* fresh = g.edges.newEdgeBetween(c, g.at(1, 2), 0);
  EXPECT_EQ(c->insertEdgeUnlessCollinear(fresh), nullptr);
  EXPECT_EQ(c->edgeCount(), 8u);
  for (OdUInt32 i = 1; i < c->edgeCount(); ++i) {
    EXPECT_LE(c->edgeAt(i - 1)->angleFrom(c), c->edgeAt(i)->angleFrom(c));
  }
  // previousEdge wraps from the first to the last; an edge not in the list has none.
  EXPECT_EQ(c->previousEdge(c->edgeAt(0)), c->edgeAt(7));
  EXPECT_EQ(c->previousEdge(c->edgeAt(3)), c->edgeAt(2));
  EXPECT_EQ(c->previousEdge(third), nullptr);
  // Indexed access past the end raises the index error.
  try {
    c->edgeAt(8);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
  EXPECT_THROW(c->twinAt(0), OdError);
}

TEST(BrepMeshGraph, LookupsRemovalsTrianglesAndUseMarks)
{
  GraphPools g;
  stNode* a = g.at(0, 0);
  stNode* b = g.at(1, 0);
  stNode* c = g.at(0, 1);
  stEdge* ab = g.join(a, b, 1);
  stEdge* ac = g.join(a, c, 1);
  stEdge* found = nullptr;
  EXPECT_TRUE(a->findEdgeTo(c, found));
  EXPECT_EQ(found, ac);
  EXPECT_FALSE(b->findEdgeTo(c, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(b->hasEdgeTo(a));
  EXPECT_EQ(ab->otherEnd(a), b);
  EXPECT_EQ(ab->otherEnd(b), a);
  ab->setUsed(b, a, true);
  EXPECT_TRUE(ab->isUsedFrom(b));
  EXPECT_FALSE(ab->isUsedFrom(a));
  ab->setUsed(a, c, true);  // not its ends: nothing
  EXPECT_FALSE(ab->isUsedFrom(a));
  EXPECT_FALSE(ab->isUsedFrom(c));
  ab->addTriangle(4);
  ab->addTriangle(7);
  ab->addTriangle(9);
  OdInt32 t0 = 0, t1 = 0;
  ab->triangles(t0, t1);
  EXPECT_EQ(t0, 4);
  EXPECT_EQ(t1, 9);
  EXPECT_TRUE(a->removeEdgeTouching(c));
  EXPECT_FALSE(a->hasEdgeTo(c));
  EXPECT_TRUE(c->hasEdgeTo(a));
  EXPECT_FALSE(a->removeEdge(ac));
  EXPECT_TRUE(c->removeEdge(ac));
  EXPECT_EQ(c->edgeCount(), 0u);
  EXPECT_TRUE(areDistinctPoints(a, b));
  EXPECT_FALSE(areDistinctPoints(a, g.at(1e-11, 0)));
}

TEST(BrepMeshGraph, TheVertexOfANodeIsEvaluatedOnceOnFirstUse)
{
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 1));
  OdGePoint3dArray vertices;
  vertices.append(OdGePoint3d(9, 9, 9));
  GraphPools g;
  stNode* n = g.at(0.5, 2.0);
  const OdGePoint3d p = n->vertexPoint(plane, vertices);
  EXPECT_EQ(n->vertexIndex, 1);
  EXPECT_EQ(vertices.length(), 2u);
  EXPECT_TRUE(p.isEqualTo(plane.evalPoint(OdGePoint2d(0.5, 2.0))));
  EXPECT_TRUE(n->vertexPoint(plane, vertices).isEqualTo(p));
  EXPECT_EQ(n->vertexIndex, 1);
  EXPECT_EQ(vertices.length(), 2u);
  // Same (u, v) needs no evaluation; apart in (u, v) compares the 3D points.
  stNode* same = g.at(0.5, 2.0);
  EXPECT_TRUE(n->sameSurfacePoint(*same, plane, vertices, odGeDefaultTolerance));
  EXPECT_EQ(same->vertexIndex, -1);
  stNode* other = g.at(0.5, 2.5);
  EXPECT_FALSE(n->sameSurfacePoint(*other, plane, vertices, odGeDefaultTolerance));
  EXPECT_EQ(other->vertexIndex, 2);
  // A vertex index that the list does not hold is evaluated again, not read past the end.
  stNode* stale = g.nodes.newNodeAt(OdGePoint2d(1, 1), 40);
  EXPECT_TRUE(stale->vertexPoint(plane, vertices).isEqualTo(plane.evalPoint(OdGePoint2d(1, 1))));
  EXPECT_EQ(stale->vertexIndex, 3);
}

// The four ways of splitting a-b at p: the graph then joins a-p and p-b with the tag, whatever
// edges p had to a and b before; no edge is listed twice and every listed edge touches its node.
TEST(BrepMeshGraph, SplittingAnEdgeJoinsBothEndsToTheNewNodeOnce)
{
  for (int existing = 0; existing < 4; ++existing) {
    SCOPED_TRACE(existing);
    GraphPools g;
    stNode* a = g.at(0, 0);
    stNode* b = g.at(2, 0);
    stNode* p = g.at(1, 0);
    stEdge* ab = g.join(a, b, 3);
    if (existing & 1) g.join(p, a, 0);
    if (existing & 2) g.join(b, p, 0);
    ab->splitAt(p, g.edges);
    stEdge* pa = nullptr;
    stEdge* pb = nullptr;
    ASSERT_TRUE(p->findEdgeTo(a, pa));
    ASSERT_TRUE(p->findEdgeTo(b, pb));
    EXPECT_TRUE(a->hasEdgeTo(p));
    EXPECT_TRUE(b->hasEdgeTo(p));
    EXPECT_FALSE(a->hasEdgeTo(b));
    EXPECT_FALSE(b->hasEdgeTo(a));
    EXPECT_EQ(pa->tag(), 3u);
    EXPECT_EQ(pb->tag(), 3u);
    EXPECT_EQ(a->edgeCount(), 1u);
    EXPECT_EQ(b->edgeCount(), 1u);
    EXPECT_EQ(p->edgeCount(), 2u);
    for (stNode* n : {a, b, p}) {
      for (stEdge* e : graphEdgesOf(n)) EXPECT_TRUE(e->touches(n));
    }
    // The original edge is either one of the two halves or marked consumed.
    EXPECT_TRUE(ab == pa || ab == pb || ab->isProcessed());
    // Seen from a node, an edge's key is the direction from its other end to the node.
    EXPECT_NEAR(pa->angleFrom(p), directionAngle(p->point(), a->point()), 1e-12);
    EXPECT_NEAR(pb->angleFrom(p), directionAngle(p->point(), b->point()), 1e-12);
  }
}

TEST(BrepMeshGraph, SplittingAtAnOwnEndLeavesTheGraphAlone)
{
  GraphPools g;
  stNode* const a = g.at(0, 0), * const b = g.at(2, 0);
  stEdge* ab = g.join(a, b, 3);
  g.join(a, g.at(0, 2), 1);
  for (stNode* end : {a, b}) {
    ab->splitAt(end, g.edges);
    EXPECT_FALSE(ab->isProcessed());
    EXPECT_EQ(ab->first(), a);
    EXPECT_EQ(ab->second(), b);
    EXPECT_EQ(a->edgeCount(), 2u);
    EXPECT_EQ(b->edgeCount(), 1u);
  }
}

TEST(BrepMeshGraph, ReTargetingAnEdgeMovesTwinsAndNeverLinksANodeToItself)
{
  GraphPools g;
  stNode* oldEnd = g.at(0, 0);
  stNode* newEnd = g.at(0, 0);
  stNode* far = g.at(1, 1);
  stNode* twinX = g.at(2 * kGraphPi, 0);
  stEdge* e = g.join(oldEnd, far);
  stEdge* toX = g.twin(oldEnd, twinX, 0, true);
  g.twin(oldEnd, newEnd);
  e->replaceEnd(oldEnd, newEnd);
  EXPECT_EQ(e->first(), newEnd);
  EXPECT_EQ(e->second(), far);
  EXPECT_NEAR(e->angle(), directionAngle(newEnd->point(), far->point()), 0);
  EXPECT_EQ(oldEnd->twinCount(), 0u);
  ASSERT_EQ(newEnd->twinCount(), 1u);
  EXPECT_EQ(newEnd->twinAt(0), toX);
  EXPECT_EQ(toX->first(), newEnd);
  EXPECT_EQ(toX->second(), twinX);
  EXPECT_FALSE(newEnd->hasTwinTo(oldEnd));
  for (OdUInt32 i = 0; i < newEnd->twinCount(); ++i) EXPECT_NE(newEnd->twinAt(i)->otherEnd(newEnd), newEnd);
}

TEST(BrepMeshGraph, MergingTwinsSkipsLinksThatAreThereAlready)
{
  GraphPools g;
  stNode* keep = g.at(0, 0);
  stNode* gone = g.at(0, 0);
  stNode* x = g.at(1, 0);
  stNode* y = g.at(1, 1);
  g.twin(keep, x);
  g.twin(gone, x, 5);
  stEdge* goneY = g.twin(gone, y, 6);
  g.twin(gone, keep);
  keep->mergeTwinsFrom(*gone);
  EXPECT_EQ(gone->twinCount(), 0u);
  ASSERT_EQ(keep->twinCount(), 2u);
  EXPECT_EQ(keep->twinAt(1), goneY);
  EXPECT_EQ(goneY->first(), keep);
  EXPECT_EQ(goneY->second(), y);
  EXPECT_EQ(goneY->tag(), 6u);
  EXPECT_FALSE(keep->hasTwinTo(gone));
  keep->mergeTwinsFrom(*keep);
  EXPECT_EQ(keep->twinCount(), 2u);
}

// Two copies of a seam segment: a-b on one side, x-y on the other, with twin links a-x, b-y.
TEST(BrepMeshGraph, TheCopyOfAnEdgeAcrossASeamIsFoundThroughTwins)
{
  GraphPools g;
  stNode* const a = g.at(0, 0), * const b = g.at(0, 1);  // one side of the seam
  stNode* const x = g.at(6, 0), * const y = g.at(6, 1);  // the other
  stEdge* ab = g.join(a, b);
  stEdge* xy = g.join(x, y);
  stEdge* ax = g.twin(a, x, 0, true);
  // A triangle a-b-c beside the seam and x-y-z across it: from a through the twin link a-x,
  // the edge a-b and the edge x-y end at b and y; they are one mesh edge only when b and y are
  // joined, by a twin link (the seam's copies of one point) or a mesh edge.
  stNode* z = g.at(5, 0.5);
  g.join(x, z);
  g.join(y, z);
  stEdge* f = nullptr;
  stEdge* gEdge = nullptr;
  EXPECT_FALSE(a->hasQuadThrough(ax, &f, &gEdge));
  EXPECT_EQ(f, nullptr);
  stEdge* edge = nullptr;
  stEdge* twin = nullptr;
  EXPECT_FALSE(a->findTwinPair(b, edge, twin));
  g.twin(b, y, 0, true);
  ASSERT_TRUE(a->findTwinPair(b, edge, twin));
  EXPECT_EQ(edge, ab);
  EXPECT_EQ(twin, xy);
  EXPECT_FALSE(a->findTwinPair(y, edge, twin));
  ASSERT_TRUE(a->hasQuadThrough(ax, &f, &gEdge));
  EXPECT_EQ(f, ab);
  EXPECT_EQ(gEdge, xy);
  // A mesh edge joining them does as well.
  GraphPools h;
  stNode* const c = h.at(0, 0), * const d = h.at(0, 1), * const u = h.at(1, 0), * const w = h.at(1, 1);
  stEdge* cd = h.join(c, d);
  stEdge* cu = h.join(c, u);
  h.join(u, w);
  stEdge* uw = nullptr;
  ASSERT_TRUE(u->findEdgeTo(w, uw));
  EXPECT_FALSE(c->hasQuadThrough(cu, &f, &gEdge));
  h.join(w, d);
  ASSERT_TRUE(c->hasQuadThrough(cu, &f, &gEdge));
  EXPECT_EQ(f, cd);
  EXPECT_EQ(gEdge, uw);
}

TEST(BrepMeshGraph, PoolBlocksGrowThirtyThirtySixtyAndRewindReusesDefaultRecords)
{
  stNodePool nodes;
  EXPECT_EQ(nodes.nextBlockSize(), 30u);
  nodes.rewind();  // never used: nothing happens
  EXPECT_EQ(nodes.capacity(), 0u);
  std::vector<stNode*> first;
  for (int i = 0; i < 61; ++i) first.push_back(nodes.newNodeAt(OdGePoint2d(i, i), i));
  EXPECT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes.capacity(), 30u + 30u + 60u);
  EXPECT_EQ(nodes.nextBlockSize(), 120u);
  // Dirty the records as a face would.
  stEdgePool edges;
  for (int i = 0; i + 1 < 61; ++i) edges.newLinkedEdge(first[i], first[i + 1], 1);
  first[3]->markA();
  first[4]->markB();
  first[5]->addTwin(edges.newEdge());
  nodes.rewind();
  edges.rewind();
  for (int i = 0; i < 61; ++i) {
    stNode* n = nodes.newNode();
    ASSERT_EQ(n, first[i]);  // the same records, in the same order
    EXPECT_EQ(n->u, 0.0);
    EXPECT_EQ(n->v, 0.0);
    EXPECT_EQ(n->vertexIndex, -1);
    EXPECT_EQ(n->edgeCount(), 0u);
    EXPECT_EQ(n->twinCount(), 0u);
    EXPECT_FALSE(n->isMarkedA());
    EXPECT_FALSE(n->isMarkedB());
    // Every one of them had edges: the emptied list keeps its storage for the next face.
    EXPECT_GE(n->edges.physicalLength(), 6u);
  }
  EXPECT_EQ(nodes.capacity(), 120u);
  stEdge* e = edges.newEdge();
  EXPECT_EQ(e->first(), nullptr);
  EXPECT_EQ(e->tag(), 0u);
  OdInt32 t0 = 0, t1 = 0;
  e->triangles(t0, t1);
  EXPECT_EQ(t0, -1);
  EXPECT_EQ(t1, -1);
  EXPECT_FALSE(e->isProcessed());
  EXPECT_FALSE(e->isUsedFrom(nullptr));
  // Past the blocks there were, a new block of the next size.
  for (int i = 61; i < 121; ++i) nodes.newNode();
  EXPECT_EQ(nodes.capacity(), 240u);
}

TEST(BrepMeshGraph, PoolHintsSetTheNextBlockAndLimitsHoldMemory)
{
  stEdgePool edges;
  edges.raiseBlockSize(500);
  edges.raiseBlockSize(100);  // never lowered
  edges.newEdge();
  EXPECT_EQ(edges.capacity(), 500u);
  EXPECT_EQ(edges.nextBlockSize(), 500u);
  // A hint beyond any sane face is cut to the largest block.
  stNodePool nodes;
  nodes.raiseBlockSize(0xFFFFFFFFu);
  EXPECT_EQ(nodes.nextBlockSize(), stNodePool::kMaxBlockSize);
  // A pool past its record limit raises out of memory instead of growing.
  nodes.setRecordLimit(40);
  for (int i = 0; i < 40; ++i) nodes.newNode();
  EXPECT_EQ(nodes.capacity(), 40u);
  try {
    nodes.newNode();
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eOutOfMemory);
  }
  // An edge needs both ends.
  stNode* n = nodes.size() ? &nodes.front()[0] : nullptr;
  try {
    edges.newEdgeBetween(n, nullptr, 0);
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eNullObjectPointer);
  }
  EXPECT_THROW(edges.newLinkedEdge(nullptr, n, 0), OdError);
  stNodePool::releaseNode(n);
  EXPECT_TRUE(n->isReleased());
}
