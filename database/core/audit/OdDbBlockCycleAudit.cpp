// Block-reference cycle search, without recursion so that deep nesting cannot exhaust the
// stack.
#include "database/core/audit/OdDbBlockCycleAudit.h"
#include <unordered_map>
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"

// Builds a graph of blocks and the references between them, then takes it apart node by node; a
// reference that leads back to a block still being taken apart is recorded as closing a cycle. The
// graph must be complete before anything is removed, because a removed node no longer counts as a
// target. Layout blocks are the first starting points and whatever they do not reach follows in
// node order, so the starting order decides which reference of a cycle is reported. The audit
// function runs the whole search first and only then reports and erases.
OdDbBlockGraphSource::~OdDbBlockGraphSource() = default;

namespace
{
struct IdHash
{
  size_t operator()(const OdDbObjectId& id) const { return std::hash<const void*>()(id.stub()); }
};

class BlockGraph
{
public:
  explicit BlockGraph(const OdDbBlockGraphSource& source) : m_source(source) {}

  void build()
  {
    const OdArray<OdDbObjectId> blocks = m_source.blocks();
    for (unsigned i = 0; i < blocks.size(); ++i)
      addBlock(blocks[i]);
  }

  void removeLayouts()
  {
    const OdArray<OdDbObjectId> layouts = m_source.layoutBlocks();
    for (unsigned i = 0; i < layouts.size(); ++i)
    {
      // A layout block that is not in the graph, or that an earlier layout already reached, is
      // skipped.
      auto found = m_index.find(layouts[i]);
      if (found != m_index.end() && !m_nodes[found->second].removed)
        removeReached(found->second);
    }
  }

  void removeRest()
  {
    for (size_t first = 0; first < m_nodes.size(); ++first)
    {
      // A reference may need two rounds. The first removes its live target block and all that
      // block reaches; if the reference itself is still there, the second finds no live target and
      // removes it.
      while (!m_nodes[first].removed)
      {
        Node& node = m_nodes[first];
        if (node.isBlock)
          removeReached(first);
        else
        {
          const int target = liveTarget(first);
          if (target >= 0)
            removeReached(size_t(target));
          else
            node.removed = true;
        }
      }
    }
  }

  OdArray<OdDbObjectId> cycles;

private:
  struct Node
  {
    OdDbObjectId id;
    bool isBlock = false;
    // Set when the search enters a block and not cleared afterwards. Since a finished block is
    // marked removed and liveTarget skips removed nodes, a marked target is one still on the
    // stack.
    bool pathMark = false;
    bool removed = false;
    std::vector<size_t> out;
  };

  // A block's node, and the nodes of the references inserting it. Blocks met as owners on
  // the way are queued, not entered, so that long chains need no deep recursion.
  size_t addBlock(const OdDbObjectId& id)
  {
    bool created = false;
    const size_t first = blockNode(id, created);
    while (!m_queue.empty())
    {
      // Nodes are handled by index, not by pointer or reference, because addReference can grow
      // m_nodes and move its contents.
      const size_t node = m_queue.back();
      m_queue.pop_back();
      const OdArray<OdDbObjectId> references = m_source.referencesTo(m_nodes[node].id);
      for (unsigned i = 0; i < references.size(); ++i)
      {
        const long reference = addReference(references[i]);
        if (reference >= 0)
          addEdge(size_t(reference), node);
      }
    }
    return first;
  }

  size_t blockNode(const OdDbObjectId& id, bool& created)
  {
    auto found = m_index.find(id);
    created = found == m_index.end();
    if (!created)
      return found->second;
    const size_t node = newNode(id, true);
    // Only a newly made block is queued, so its references are fetched once however often it is
    // met. This is what ends the build when blocks contain each other.
    m_queue.push_back(node);
    return node;
  }

  long addReference(const OdDbObjectId& id)
  {
    auto found = m_index.find(id);
    if (found != m_index.end())
      return long(found->second);
    // The inserted block is only tested for null here; the edge to it is added by addBlock, from
    // the block whose reference list is being read.
    const OdDbObjectId inserted = m_source.insertedBlock(id);
    const OdDbObjectId owner = m_source.ownerBlock(id);
    if (inserted.isNull() || owner.isNull())
      return -1;
    const size_t node = newNode(id, false);
    bool created = false;
    const size_t ownerNode = blockNode(owner, created);
    // The reference's node is new, so the owner has no edge to it yet: no search of the owner's
    // edges (a space of many references made that quadratic).
    m_nodes[ownerNode].out.push_back(node);
    return long(node);
  }

  size_t newNode(const OdDbObjectId& id, bool isBlock)
  {
    m_nodes.emplace_back();
    m_nodes.back().id = id;
    m_nodes.back().isBlock = isBlock;
    m_index[id] = m_nodes.size() - 1;
    return m_nodes.size() - 1;
  }

  void addEdge(size_t from, size_t to)
  {
    // A repeated edge must not be stored: with B listed twice, liveTarget would see two live
    // targets, return -1, and the search would not follow the reference.
    std::vector<size_t>& out = m_nodes[from].out;
    for (size_t target : out)
      if (target == to)
        return;
    out.push_back(to);
  }

  // The one live out-edge of a node, -1 when it has none or more than one.
  int liveTarget(size_t node) const
  {
    int target = -1;
    for (size_t t : m_nodes[node].out)
    {
      if (m_nodes[t].removed)
        continue;
      if (target >= 0)
        return -1;
      target = int(t);
    }
    return target;
  }

  void removeReached(size_t start)
  {
    struct Frame
    {
      size_t block;
      size_t edge;        // edges still to visit, from the last down
      long pending = -1;  // the reference whose target is being finished
    };
    std::vector<Frame> stack;
    m_nodes[start].pathMark = true;
    stack.push_back({start, m_nodes[start].out.size()});
    while (!stack.empty())
    {
      Frame& frame = stack.back();
      if (frame.pending >= 0)
      {
        m_nodes[size_t(frame.pending)].removed = true;
        frame.pending = -1;
      }
      if (frame.edge == 0)
      {
        m_nodes[frame.block].removed = true;
        stack.pop_back();
        continue;
      }
      // Edges are taken from the last to the first, which also sets the order in which cycles are
      // found.
      const size_t s = m_nodes[frame.block].out[--frame.edge];
      if (m_nodes[s].removed)
        continue;
      const int t = liveTarget(s);
      if (t >= 0 && m_nodes[size_t(t)].isBlock)
      {
        // Say A contains r1 inserting B, and B contains r2 inserting A. From A the search enters B
        // through r1; r2 then leads to A, which is marked, so r2 alone is recorded. B, r1 and A
        // are finished after it.
        if (m_nodes[size_t(t)].pathMark)
          cycles.append(m_nodes[s].id);
        else
        {
          // Set before the push, because push_back may move the stack and leave frame dangling;
          // the continue then fetches the frame afresh.
          frame.pending = long(s);
          m_nodes[size_t(t)].pathMark = true;
          stack.push_back({size_t(t), m_nodes[size_t(t)].out.size()});
          continue;
        }
      }
      // Reached by a closing reference and by one without a single live block as target, for
      // example when its block was finished earlier.
      m_nodes[s].removed = true;
    }
  }

  const OdDbBlockGraphSource& m_source;
  std::vector<Node> m_nodes;
  std::vector<size_t> m_queue;  // blocks whose references are still to be entered
  std::unordered_map<OdDbObjectId, size_t, IdHash> m_index;
};

}  // namespace

OdArray<OdDbObjectId> odDbFindBlockReferenceCycles(const OdDbBlockGraphSource& source)
{
  BlockGraph graph(source);
  graph.build();
  graph.removeLayouts();
  graph.removeRest();
  return graph.cycles;
}

int odDbAuditBlockReferenceCycles(OdDbDatabase* database, OdDbAuditInfo* info, const OdDbBlockGraphSource& source)
{
  const OdArray<OdDbObjectId> cycles = odDbFindBlockReferenceCycles(source);
  for (unsigned i = 0; i < cycles.size(); ++i)
  {
    const OdDbObjectId& reference = cycles[i];
    OdString item;
    item.format(odDbAuditMessage(database, eReferenceToBlockIsCyclic).c_str(),
                odDbSymbolTableRecordName(source.insertedBlock(reference)).c_str());
    info->errorsFound(1);
    // A reference that does not open is still reported, under the name "Null".
    OdDbObjectPtr object = reference.openObject(OdDbObject::kForRead);
    info->printError(object.get(), item, odDbAuditMessage(database, eInvalid), odDbAuditMessage(database, eRemoved));
    if (info->fixErrors())
    {
      OdDbObjectPtr writable = reference.openObject(OdDbObject::kForWrite);
      // Only a successful erase counts as a fix, so the fixed count can stay below the found
      // count.
      if (!writable.isNull() && writable->erase() == eOk)
        info->errorsFixed(1);
    }
  }
  return int(cycles.size());
}
