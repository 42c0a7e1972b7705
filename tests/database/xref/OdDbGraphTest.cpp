// The directed graph: edges stored once each way, the first-level mark of the root's edges,
// the cycle search and what a removal does to it, and the checks of foreign or null nodes.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/xref/OdDbGraph.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "runtime/OdError.h"

namespace
{
// A graph of n nodes, node 0 the root.
struct SmallGraph
{
  explicit SmallGraph(int n, std::initializer_list<std::pair<int, int>> edges = {})
  {
    for (int i = 0; i < n; ++i) {
      OdDbGraphNodePtr node = OdDbGraphNode::createObject();
      graph.addNode(node.get());
      nodes.push_back(node.get());
    }
    for (const auto& e : edges) edge(e.first, e.second);
  }
  void edge(int from, int to) { graph.addEdge(nodes[unsigned(from)], nodes[unsigned(to)]); }
  OdDbGraphNode* operator[](int i) const { return nodes[unsigned(i)]; }
  OdDbGraph graph;
  std::vector<OdDbGraphNode*> nodes;
};

struct CycleCase
{
  const char* name;
  int nodes;
  std::vector<std::pair<int, int>> edges;
  bool cycle;
  std::vector<int> onCycle;  // the nodes with cycle edges
};

const CycleCase kCycleCases[] = {
    {"no edges", 3, {}, false, {}},
    {"a chain", 4, {{0, 1}, {1, 2}, {2, 3}}, false, {}},
    {"a node referencing itself", 2, {{0, 1}, {1, 1}}, true, {1}},
    {"A to B to A and C to A", 4, {{0, 3}, {1, 2}, {2, 1}, {3, 1}}, true, {1, 2}},
    {"a loop of three behind the root", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {3, 4}}, true, {1, 2, 3}},
    {"two loops joined by an edge", 5, {{1, 2}, {2, 1}, {2, 3}, {3, 4}, {4, 3}}, true, {1, 2, 3, 4}},
};
}  // namespace

TEST(DbGraph, CycleSearchKeepsTheCycleEdgesOfTheNodesOnCyclesOnly)
{
  for (const CycleCase& c : kCycleCases) {
    SCOPED_TRACE(c.name);
    SmallGraph g(c.nodes);
    for (const auto& e : c.edges) g.edge(e.first, e.second);
    EXPECT_EQ(!c.edges.empty(), g.graph.isDirty());  // new nodes alone leave it clean
    EXPECT_EQ(c.cycle, g.graph.findCycles(g[c.nodes - 1]));
    EXPECT_FALSE(g.graph.isDirty());
    EXPECT_EQ(c.nodes - int(c.onCycle.size()), g.graph.numNonCycleNodes());
    for (int i = 0; i < c.nodes; ++i) {
      SCOPED_TRACE(i);
      const bool expected = std::find(c.onCycle.begin(), c.onCycle.end(), i) != c.onCycle.end();
      EXPECT_EQ(expected, g[i]->isCycleNode());
      // Cycle edges run between cycle nodes only.
      for (int k = 0; k < g[i]->numCycleOut(); ++k) EXPECT_TRUE(g[i]->cycleOut(k)->isCycleNode());
    }
    // Searched again without changes: the same answer.
    EXPECT_EQ(c.cycle, g.graph.findCycles());
  }
}

TEST(DbGraph, EdgesAreStoredOnceAndTheRootsEdgesMarkFirstLevel)
{
  SmallGraph g(3, {{0, 1}, {0, 1}});
  g[1]->addReferenceTo(g[2]);
  EXPECT_EQ(1, g[0]->numOut());
  EXPECT_EQ(1, g[1]->numIn());
  EXPECT_TRUE(g[1]->isMarkedAs(OdDbGraphNode::kMarkFirstLevel));
  EXPECT_FALSE(g[2]->isMarkedAs(OdDbGraphNode::kMarkFirstLevel));
  g[0]->removeReferenceTo(g[1]);
  EXPECT_EQ(0, g[0]->numOut());
  EXPECT_EQ(0, g[1]->numIn());
  EXPECT_FALSE(g[1]->isMarkedAs(OdDbGraphNode::kMarkFirstLevel));
  // Only the root's edges decide the first-level mark.
  EXPECT_EQ(eInvalidInput, codeOf([&] { g[1]->clearMark(OdDbGraphNode::kMarkFirstLevel); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { g.graph.clearMarks(OdDbGraphNode::kMarkFirstLevel); }));
}

TEST(DbGraph, RemovingAnEdgeOfACleanGraphLeavesItCleanAndCountsRight)
{
  SmallGraph g(4, {{0, 1}, {1, 2}, {2, 1}, {1, 3}});
  ASSERT_TRUE(g.graph.findCycles());
  EXPECT_EQ(2, g.graph.numNonCycleNodes());
  // An edge to a node on no cycle: the cycle stays, nothing is counted twice.
  g.graph.removeEdge(g[1], g[3]);
  EXPECT_FALSE(g.graph.isDirty());
  EXPECT_TRUE(g.graph.findCycles());
  EXPECT_EQ(2, g.graph.numNonCycleNodes());
  EXPECT_EQ(1, g[1]->numCycleOut());
  // The cycle's own edge: no cycle is left.
  g.graph.removeEdge(g[2], g[1]);
  EXPECT_FALSE(g.graph.isDirty());
  EXPECT_FALSE(g.graph.findCycles());
  EXPECT_EQ(4, g.graph.numNonCycleNodes());
  EXPECT_FALSE(g[1]->isCycleNode());
}

TEST(DbGraph, AMarkTreeBeforeTheSearchDoesNotHideACycle)
{
  SmallGraph g(3, {{0, 1}, {1, 2}, {2, 1}});
  OdDbGraphNode::Nodes start;
  start.append(g[0]);
  g.graph.markTree(start);
  ASSERT_EQ(2u, start.size());  // the root and what it reaches; the appended node is not expanded
  EXPECT_TRUE(g[1]->isMarkedAs(OdDbGraphNode::kMarkReached));
  EXPECT_FALSE(g[2]->isMarkedAs(OdDbGraphNode::kMarkReached));
  EXPECT_TRUE(g.graph.findCycles());
  EXPECT_TRUE(g[1]->isCycleNode());
  EXPECT_FALSE(g[0]->isCycleNode());
}

TEST(DbGraph, RemovingANodeDisconnectsItAndForeignOrNullNodesAreRefused)
{
  SmallGraph g(3, {{0, 1}, {1, 2}, {2, 1}});
  ASSERT_TRUE(g.graph.findCycles());
  OdDbGraphNodePtr kept(g[2]);
  g.graph.removeNode(g[2]);
  EXPECT_EQ(2, g.graph.numNodes());
  EXPECT_EQ(0, g[1]->numIn() - 1);  // only the root's edge is left
  EXPECT_EQ(0, kept->numIn() + kept->numOut());
  EXPECT_TRUE(g.graph.isDirty());
  EXPECT_FALSE(g.graph.findCycles());

  // A node keeps its owner after removal, so it cannot join a graph again.
  OdDbGraph other;
  EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { other.addNode(kept.get()); }));
  OdDbGraphNodePtr stranger = OdDbGraphNode::createObject();
  other.addNode(stranger.get());
  const auto code = [](auto action) { return codeOf(action); };
  EXPECT_EQ(eInvalidOwnerObject, code([&] { g.graph.addEdge(g[0], stranger.get()); }));
  EXPECT_EQ(eInvalidOwnerObject, code([&] { g[0]->removeReferenceTo(stranger.get()); }));
  EXPECT_EQ(eInvalidOwnerObject, code([&] { g.graph.removeNode(stranger.get()); }));
  EXPECT_EQ(eNullObjectPointer, code([&] { g.graph.addEdge(g[0], nullptr); }));
  EXPECT_EQ(eNullObjectPointer, code([&] { g.graph.removeNode(nullptr); }));
  EXPECT_EQ(eInvalidIndex, code([&] { g.graph.node(2); }));
  EXPECT_EQ(eInvalidOwnerObject, code([&] { g.graph.findCycles(stranger.get()); }));
}
