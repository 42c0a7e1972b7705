// OdDbGraph: a directed graph of counted nodes (OdDbGraphNode) with a cycle search that trims
// away every node that cannot reach back to itself. The first node is the root. Not counted:
// it lives on the stack or inside its user, and holds one reference on each of its nodes.
#pragma once
#include "database/xref/OdDbGraphNode.h"

class OdDbGraph
{
public:
  OdDbGraph();
  virtual ~OdDbGraph();
  OdDbGraph(const OdDbGraph&) = delete;
  OdDbGraph& operator=(const OdDbGraph&) = delete;

  // OdError eInvalidOwnerObject when the node belongs to a graph (this one or another) already.
  void addNode(OdDbGraphNode* node);
  // OdError eNullObjectPointer for null, eInvalidOwnerObject for a node this graph does not hold.
  void removeNode(OdDbGraphNode* node);
  // Releases every node; the dirty flag is left as it is.
  void clearAll();
  int numNodes() const { return int(m_nodes.size()); }
  // OdError eInvalidIndex outside the node list.
  OdDbGraphNode* node(int index) const;
  OdDbGraphNode* rootNode() const { return m_nodes.isEmpty() ? nullptr : m_nodes[0]; }
  bool isEmpty() const { return m_nodes.isEmpty(); }

  // Adds the edge once (a second time changes nothing); from the root it marks the target
  // first-level. OdError eNullObjectPointer for null, eInvalidOwnerObject for foreign nodes.
  void addEdge(OdDbGraphNode* from, OdDbGraphNode* to);
  // Removes the edge and its cycle entries; a clean graph is trimmed again around both nodes
  // and stays clean.
  void removeEdge(OdDbGraphNode* from, OdDbGraphNode* to);

  // Marks the nodes on cycles (their cycle edges): true when there is at least one. A clean
  // graph answers from the last search. The start node, when given, must belong to the graph
  // (OdError eInvalidOwnerObject); the answer does not depend on it.
  virtual bool findCycles(OdDbGraphNode* start = nullptr);
  // OdError eInvalidInput for the first-level bit (before any node changes).
  void clearMarks(OdUInt8 bits);
  // Marks the out-neighbours of every listed node reached and appends them (the nodes listed
  // when the call began are expanded, each marked queued).
  void markTree(OdDbGraphNode::Nodes& nodes);
  void setDirty() { m_dirty = true; }
  bool isDirty() const { return m_dirty; }
  // After a cycle search: how many nodes lie on no cycle.
  int numNonCycleNodes() const { return int(m_nonCycle); }

private:
  // Copies a node's edges into its cycle arrays and queues it when it cannot be on a cycle.
  static void seed(OdDbGraphNode* node, OdDbGraphNode::Nodes& queue);
  // Takes queued nodes off the cycles until the queue is empty.
  void trim(OdDbGraphNode::Nodes& queue);

  bool m_dirty = false;
  OdUInt32 m_nonCycle = 0;
  OdDbGraphNode::Nodes m_nodes;
};
