// The directed graph: its nodes, edges and the cycle search.
#include "database/xref/OdDbGraph.h"

#include "runtime/OdError.h"

// Keeps a list of counted nodes whose edges are stored at both ends, and looks for cycles by
// trimming: nodes with no incoming or no outgoing edge are taken off until no such node is left.
// addEdge sets m_dirty and a search clears it; while it is clear, findCycles answers from
// m_nonCycle alone, so a change to the graph must keep that count right or set the flag. A search
// seeds all nodes before trim starts.
OdDbGraph::OdDbGraph() = default;

OdDbGraph::~OdDbGraph() { clearAll(); }

void OdDbGraph::addNode(OdDbGraphNode* node)
{
  if (!node) throw OdError(eNullObjectPointer);
  // Comes first because it throws for a node that already has an owner, leaving the list, the
  // reference count and m_nonCycle unchanged.
  node->setOwner(this);
  m_nodes.append(node);
  node->addRef();
  ++m_nonCycle;  // a new node has no edges
}

void OdDbGraph::removeNode(OdDbGraphNode* node)
{
  if (!node) throw OdError(eNullObjectPointer);
  unsigned index = 0;
  if (node->owner() != this || !m_nodes.find(node, index)) throw OdError(eInvalidOwnerObject);
  m_nodes.removeAt(index);
  // Needs the owner still set, and comes before release, which may drop the last reference. It can
  // set m_dirty, in which case the count below is left to the next search.
  node->disconnectAll();
  node->release();
  if (!m_dirty && m_nonCycle > 0) --m_nonCycle;
}

void OdDbGraph::clearAll()
{
  for (OdDbGraphNode* node : m_nodes) node->release();
  m_nodes.clear();
}

OdDbGraphNode* OdDbGraph::node(int index) const
{
  if (index < 0 || unsigned(index) >= m_nodes.size()) throw OdError(eInvalidIndex);
  return m_nodes[unsigned(index)];
}

void OdDbGraph::addEdge(OdDbGraphNode* from, OdDbGraphNode* to)
{
  if (!from || !to) throw OdError(eNullObjectPointer);
  if (from->owner() != this || to->owner() != this) throw OdError(eInvalidOwnerObject);
  // Looking at one end is enough, since an edge is entered in both lists together.
  if (from->m_out.contains(to)) return;
  from->m_out.append(to);
  if (from == rootNode()) to->markAs(OdDbGraphNode::kMarkFirstLevel);
  to->m_in.append(from);
  m_dirty = true;
}

void OdDbGraph::removeEdge(OdDbGraphNode* from, OdDbGraphNode* to)
{
  if (!from || !to) throw OdError(eNullObjectPointer);
  if (from->owner() != this || to->owner() != this) throw OdError(eInvalidOwnerObject);
  from->m_out.remove(to);
  to->m_in.remove(from);
  from->m_cycleOut.remove(to);
  to->m_cycleIn.remove(from);
  // A clean graph stays clean: searched again as a whole, so that nodes found on no cycle
  // before are neither given their edges back nor counted twice.
  if (!m_dirty) {
    m_dirty = true;
    findCycles();
  }
}

void OdDbGraph::seed(OdDbGraphNode* node, OdDbGraphNode::Nodes& queue)
{
  node->m_cycleIn = node->m_in;
  node->m_cycleOut = node->m_out;
  // The start node is seeded twice; the mark keeps it from being queued, and so counted, a second
  // time.
  if (node->isMarkedAs(OdDbGraphNode::kMarkQueued)) return;
  if (node->m_cycleIn.isEmpty() || node->m_out.isEmpty()) {
    node->markAs(OdDbGraphNode::kMarkQueued);
    queue.append(node);
  }
}

// Each node taken off the queue is counted once and erased from its neighbours' cycle arrays,
// which may leave a neighbour without edges on one side and queue it too. For R->A->B the queue
// starts as R, B; taking B empties A's outgoing side, so A follows, then R, and the count is 3 of
// 3: no cycle. For R->A, A->B, B->A only R goes, and 1 < 3 reports a cycle.
void OdDbGraph::trim(OdDbGraphNode::Nodes& queue)
{
  const auto enqueue = [&queue](OdDbGraphNode* other) {
    if (other->isMarkedAs(OdDbGraphNode::kMarkQueued)) return;
    if (!other->m_cycleIn.isEmpty() && !other->m_cycleOut.isEmpty()) return;
    other->markAs(OdDbGraphNode::kMarkQueued);
    queue.append(other);
  };
  while (!queue.isEmpty()) {
    ++m_nonCycle;
    OdDbGraphNode* node = queue.last();
    queue.removeLast();
    node->clearMark(OdDbGraphNode::kMarkQueued);
    while (!node->m_cycleIn.isEmpty()) {
      OdDbGraphNode* other = node->m_cycleIn.last();
      other->m_cycleOut.remove(node);
      enqueue(other);
      node->m_cycleIn.removeLast();
    }
    while (!node->m_cycleOut.isEmpty()) {
      OdDbGraphNode* other = node->m_cycleOut.last();
      other->m_cycleIn.remove(node);
      enqueue(other);
      node->m_cycleOut.removeLast();
    }
  }
}

bool OdDbGraph::findCycles(OdDbGraphNode* start)
{
  if (start && start->owner() != this) throw OdError(eInvalidOwnerObject);
  if (m_dirty) {
    OdDbGraphNode::Nodes queue(m_nodes.size(), 8);
    m_nonCycle = 0;
    // A queued mark left by markTree would keep a node off the queue and so on a cycle.
    for (OdDbGraphNode* node : m_nodes) {
      node->clearMark(OdDbGraphNode::kMarkQueued);
      node->m_cycleIn.clear();
      node->m_cycleOut.clear();
    }
    if (start) seed(start, queue);
    // Must finish before trim, which edits the neighbours' copies; a node seeded later would get
    // trimmed edges back.
    for (OdDbGraphNode* node : m_nodes) seed(node, queue);
    trim(queue);
    m_dirty = false;
  }
  return m_nonCycle < m_nodes.size();
}

void OdDbGraph::clearMarks(OdUInt8 bits)
{
  if (m_nodes.isEmpty()) return;
  // Tested up front, since clearMark would otherwise throw inside the loop.
  if (bits & OdDbGraphNode::kMarkFirstLevel) throw OdError(eInvalidInput);
  for (OdDbGraphNode* node : m_nodes) node->clearMark(bits);
}

void OdDbGraph::markTree(OdDbGraphNode::Nodes& nodes)
{
  // Fixed before the loop appends, so one call goes one level deep: with R->A->C, a list of R
  // becomes R, A and C is not added.
  const unsigned listed = nodes.size();
  for (unsigned i = 0; i < listed; ++i) {
    OdDbGraphNode* node = nodes[i];
    node->markAs(OdDbGraphNode::kMarkQueued);
    for (OdDbGraphNode* next : node->m_out) {
      if (next->isMarkedAs(OdDbGraphNode::kMarkQueued | OdDbGraphNode::kMarkReached)) continue;
      next->markAs(OdDbGraphNode::kMarkReached);
      nodes.append(next);
    }
  }
}
