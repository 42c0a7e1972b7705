// Nodes of the directed graph: payload, marks and the edge operations that go through the
// owning graph.
#include "database/xref/OdDbGraphNode.h"

#include "database/xref/OdDbGraph.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Creates graph nodes and edits their edge lists, where an edge stands twice: in m_out of its
// source and in m_in of its target. Adding goes through the owning graph; removal edits both lists
// here and sets the graph's dirty flag only when the last search's result could change.
OdRxObjectPtr newGraphNode()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbGraphNode>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

KIT_RX_DEFINE_CONS(OdDbGraphNode, OdRxObject, newGraphNode)

OdDbGraphNode::OdDbGraphNode() = default;
OdDbGraphNode::~OdDbGraphNode() = default;

void OdDbGraphNode::setOwner(OdDbGraph* graph)
{
  if (m_owner) throw OdError(eInvalidOwnerObject);
  m_owner = graph;
}

void OdDbGraphNode::clearMark(OdUInt8 bits)
{
  if (bits & kMarkFirstLevel) throw OdError(eInvalidInput);
  // Marks 0x1C cleared with 0x0C leave 0x10, the first-level bit.
  m_marks = OdUInt8(m_marks & ~bits);
}

void OdDbGraphNode::addReferenceTo(OdDbGraphNode* node)
{
  if (!m_owner) throw OdError(eInvalidOwnerObject);
  m_owner->addEdge(this, node);
  m_owner->setDirty();
}

void OdDbGraphNode::removeReferenceTo(OdDbGraphNode* node)
{
  if (!m_owner || !node || node->m_owner != m_owner) throw OdError(eInvalidOwnerObject);
  m_out.remove(node);
  node->m_in.remove(this);
  // An edge with a trimmed node at either end is in no cycle array, so the last result still holds
  // without it.
  if (!m_owner->isDirty() && isCycleNode() && node->isCycleNode()) m_owner->setDirty();
  // Written directly because clearMark refuses this bit.
  if (m_owner->rootNode() == this) node->m_marks = OdUInt8(node->m_marks & ~kMarkFirstLevel);
}

void OdDbGraphNode::disconnectAll()
{
  if (!m_owner) throw OdError(eInvalidOwnerObject);
  if (!m_owner->isDirty() && isCycleNode()) m_owner->setDirty();
  while (!m_in.isEmpty()) {
    // The neighbour's entry goes first, while the last element still names that neighbour.
    m_in.last()->m_out.remove(this);
    m_in.removeLast();
  }
  while (!m_out.isEmpty()) {
    m_out.last()->m_in.remove(this);
    m_out.removeLast();
  }
}
