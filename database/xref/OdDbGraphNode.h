// OdDbGraphNode: a node of a small directed graph (OdDbGraph): a payload, mark bits, the edges
// out of and into the node, and after a cycle search the edges of those that lie on a cycle.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbGraph;

class OdDbGraphNode : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbGraphNode);

  enum Flags : OdUInt8
  {
    kNone = 0x00,
    kMarkQueued = 0x04,      // on the trimming queue of the cycle search; also set by markTree
    kMarkReached = 0x08,     // reached by markTree
    kMarkFirstLevel = 0x10,  // the graph's root node references this node
  };
  typedef OdArray<OdDbGraphNode*> Nodes;

  OdDbGraphNode();
  ~OdDbGraphNode() override;

  void* data() const { return m_data; }
  void setData(void* data) { m_data = data; }
  OdDbGraph* owner() const { return m_owner; }
  // OdError eInvalidOwnerObject when the node has an owner already.
  void setOwner(OdDbGraph* graph);

  OdUInt8 markBits() const { return m_marks; }
  bool isMarkedAs(OdUInt8 bits) const { return (m_marks & bits) != 0; }
  void markAs(OdUInt8 bits) { m_marks |= bits; }
  // OdError eInvalidInput for the first-level bit, which only the root's edges decide.
  void clearMark(OdUInt8 bits);

  int numOut() const { return int(m_out.size()); }
  int numIn() const { return int(m_in.size()); }
  OdDbGraphNode* out(int index) const { return m_out[unsigned(index)]; }
  OdDbGraphNode* in(int index) const { return m_in[unsigned(index)]; }

  // An edge from this node through the owner (OdError eInvalidOwnerObject without one).
  void addReferenceTo(OdDbGraphNode* node);
  // Removes the edge to a node of the same graph (else OdError eInvalidOwnerObject); from the
  // root it also takes the first-level mark off the other node.
  void removeReferenceTo(OdDbGraphNode* node);
  // Removes every edge into and out of the node (OdError eInvalidOwnerObject without an owner).
  void disconnectAll();

  // After a cycle search: whether the node lies on a cycle, and its edges that do.
  bool isCycleNode() const { return !m_cycleIn.isEmpty() || !m_cycleOut.isEmpty(); }
  int numCycleIn() const { return int(m_cycleIn.size()); }
  int numCycleOut() const { return int(m_cycleOut.size()); }
  OdDbGraphNode* cycleIn(int index) const { return m_cycleIn[unsigned(index)]; }
  OdDbGraphNode* cycleOut(int index) const { return m_cycleOut[unsigned(index)]; }

private:
  friend class OdDbGraph;
  void* m_data = nullptr;  // not owned
  OdUInt8 m_marks = kNone;
  Nodes m_out;             // edges are plain pointers: the graph holds the nodes
  Nodes m_in;
  OdDbGraph* m_owner = nullptr;
  Nodes m_cycleOut;
  Nodes m_cycleIn;
};
typedef OdSmartPtr<OdDbGraphNode> OdDbGraphNodePtr;
