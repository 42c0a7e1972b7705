// OdGsHighlightData: highlighted paths as trees of branches linked to the cache's nodes.
#include "graphics/gs/OdGsHighlightData.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "runtime/gi/OdGiDrawable.h"

// Paths arrive leaf first through parent(), so addPath and removePath recurse to the top level,
// find or build the ancestors, and change highlighting at the last level only. A branch and its
// cache node point at each other (node() and highlightRecord()), so code that frees a branch also
// clears the record that names it. A branch may exist without a node; nodeMade links it once the
// model makes one. Flag changes go through report, which compares them with flags read before the
// change.
const OdGiPathNode* OdGsHighlightData::HighlightNode::parent() const { return m_pParent; }

// oldFlags must be read before the node is touched: the XOR leaves just the bits that flipped.
// m_branchChanged is noted even when no callback is installed.
void OdGsHighlightData::report(OdGsNode* node, HighlightBranch* branch, OdUInt32 oldFlags)
{
  const OdUInt32 changed = oldFlags ^ node->nodeFlags();
  if (changed & OdGsNode::kHighlightBranch) m_branchChanged = true;
  if (!m_pCallback) return;
  m_pCallback->nodeModified(node, branch, (changed & OdGsNode::kHighlighted) != 0,
                            (changed & OdGsNode::kHighlightBranch) != 0);
}

void OdGsHighlightData::setNodeHighlight(OdGsNode* node, HighlightBranch* branch, bool highlighted, bool hasMarkers)
{
  if (!node) return;
  const OdUInt32 old = node->nodeFlags();
  node->highlight(highlighted, highlighted || hasMarkers);
  node->setFlags(OdGsNode::kHighlightBranch, hasMarkers);
  if ((old ^ node->nodeFlags()) & (OdGsNode::kHighlighted | OdGsNode::kHighlightBranch)) report(node, branch, old);
}

// A transient drawable decides alone: when it has no cache node of this kind the result is null,
// without a try by id.
OdGsNode* OdGsHighlightData::nodeOfPathNode(const OdGiPathNode& path) const
{
  if (const OdGiDrawable* drawable = path.transientDrawable())
    return dynamic_cast<OdGsNode*>(drawable->gsNode());
  return m_pModel ? m_pModel->nodeOf(path.persistentDrawableId()) : nullptr;
}

// The link already made wins, then the block shown by a parent reference, then the general lookup.
// The parent has to be linked first for the second step to work.
OdGsNode* OdGsHighlightData::nodeForBranch(HighlightBranch* branch) const
{
  if (branch->node()) return branch->node();
  HighlightBranch* parent = branch->parentBranch();
  if (parent && parent->node() && parent->node()->isBlockReference()) {
    // The branch names the block the reference shows: its block node.
    OdGsBlockNode* block = static_cast<OdGsBlockReferenceNode*>(parent->node())->blockNode();
    // A block that is not persistent counts as id null, so it matches a branch that has no id.
    OdDbStub* blockId = block && block->hasFlags(OdGsNode::kPersistent) ? block->drawableId() : nullptr;
    if (block && blockId == branch->persistentDrawableId()) return block;
    // A reference is recorded whole: it keeps no nodes of its block's entities to search.
  }
  return nodeOfPathNode(*branch);
}

OdGsNode* OdGsHighlightData::attachNode(HighlightBranch* branch)
{
  OdGsNode* node = nodeForBranch(branch);
  // A block node is returned but not linked: the branch's node() stays null, and code that tests
  // it skips the branch.
  if (node && !node->isBlockNode()) {
    node->setHighlightRecord(branch);
    branch->setNode(node);
  }
  return node;
}

void OdGsHighlightData::detachNode(HighlightBranch* branch)
{
  // Looked up before the link is cleared, because nodeForBranch reads that link and the parent's.
  OdGsNode* node = nodeForBranch(branch);
  if (!node) return;
  if (node->highlightRecord() == branch) node->setHighlightRecord(nullptr);
  branch->setNode(nullptr);
  const OdUInt32 old = node->nodeFlags();
  node->highlight(false, false);
  node->setFlags(OdGsNode::kHighlightBranch, false);
  report(node, branch, old);
}

OdGsHighlightData::HighlightBranch* OdGsHighlightData::findBranch(const BranchList& list, const OdGiPathNode& path) const
{
  // The node's record gives the branch without a walk. The walk below serves branches that have no
  // linked node, and there both id and drawable must match.
  if (OdGsNode* node = nodeOfPathNode(path))
    if (node->highlightRecord()) return static_cast<HighlightBranch*>(node->highlightRecord());
  for (HighlightBranch* b = list.m_pFirst; b; b = b->next())
    if (b->persistentDrawableId() == path.persistentDrawableId() && b->transientDrawable() == path.transientDrawable())
      return b;
  return nullptr;
}

OdGsHighlightData::HighlightBranch* OdGsHighlightData::addBranch(BranchList& list)
{
  HighlightBranch* branch = new HighlightBranch;
  branch->m_pPrev = list.m_pLast;
  if (list.m_pLast)
    list.m_pLast->m_pNext = branch;
  else
    list.m_pFirst = branch;
  list.m_pLast = branch;
  ++list.m_count;
  return branch;
}

// Frees the branch with its whole subtree but leaves node flags as they are, so highlighting has
// to be taken off beforehand. The caller must read the parent first, as pruneUpwards does.
void OdGsHighlightData::removeBranch(BranchList& list, HighlightBranch* branch)
{
  if (branch->m_pPrev)
    branch->m_pPrev->m_pNext = branch->m_pNext;
  else
    list.m_pFirst = branch->m_pNext;
  if (branch->m_pNext)
    branch->m_pNext->m_pPrev = branch->m_pPrev;
  else
    list.m_pLast = branch->m_pPrev;
  --list.m_count;
  clearList(branch->m_children);
  if (branch->node() && branch->node()->highlightRecord() == branch) branch->node()->setHighlightRecord(nullptr);
  delete branch;
}

void OdGsHighlightData::clearList(BranchList& list)
{
  for (HighlightBranch* b = list.m_pFirst; b;) {
    // Read before the delete, which takes the link with it.
    HighlightBranch* next = b->m_pNext;
    clearList(b->m_children);
    if (b->node() && b->node()->highlightRecord() == b) b->node()->setHighlightRecord(nullptr);
    delete b;
    b = next;
  }
  list = BranchList();
}

// Works from the deepest level up and frees the children, but not the branch itself, so a caller
// looping over siblings can still step to next().
void OdGsHighlightData::unhighlightBranch(HighlightBranch* branch)
{
  for (HighlightBranch* c = branch->m_children.m_pFirst; c; c = c->next()) unhighlightBranch(c);
  clearList(branch->m_children);
  if (OdGsNode* node = branch->node()) {
    const OdUInt32 old = node->nodeFlags();
    node->setHighlightRecord(nullptr);
    node->highlight(false, false);
    node->setFlags(OdGsNode::kHighlightBranch, false);
    // Only a node that showed highlighting is reported; the record is cleared either way.
    if (old & (OdGsNode::kHighlighted | OdGsNode::kHighlightBranch)) report(node, branch, old);
  }
}

OdGsHighlightData::HighlightBranch* OdGsHighlightData::addPath(const OdGiPathNode& path, BranchList& list, bool apply)
{
  // Ancestors are found or made with apply false, which leaves their highlighting alone. For a
  // path A/B/C with marker 5, A and B only get branches, while C gets the marker and
  // kHighlightBranch.
  HighlightBranch* parent = path.parent() ? addPath(*path.parent(), list, false) : nullptr;
  BranchList& search = parent ? parent->m_children : list;
  HighlightBranch* branch = findBranch(search, path);
  if (!branch) {
    branch = addBranch(search);
    branch->setPersistentDrawableId(path.persistentDrawableId());
    branch->setTransientDrawable(path.transientDrawable());
    branch->setParent(parent);
    attachNode(branch);
  }
  if (!apply) return branch;
  const OdGsMarker marker = path.selectionMarker();
  if (marker >= 1) {
    // Keeps each marker once; a repeat changes nothing and does not set kChanged.
    if (branch->m_markers.contains(marker)) return branch;
    branch->m_markers.append(marker);
    m_flags |= kChanged;
    if (branch->node()) setNodeHighlight(branch->node(), branch, false, true);
    return branch;
  }
  // Already highlighted whole, or no node to highlight yet. In the second case the new branch
  // stays as the note that nodeMade later finds.
  if (!branch->m_children.m_count && branch->m_markers.empty() &&
      (!branch->node() || branch->node()->hasFlags(OdGsNode::kHighlighted)))
    return branch;
  // Highlighting the whole drawable replaces markers and deeper paths. Children are unhighlighted
  // before clearList, which would free them without resetting or reporting their nodes.
  for (HighlightBranch* c = branch->m_children.m_pFirst; c; c = c->next()) unhighlightBranch(c);
  clearList(branch->m_children);
  branch->m_markers.clear();
  if (OdGsNode* node = branch->node()) {
    const OdUInt32 old = node->nodeFlags();
    node->highlight(true, true);
    node->setFlags(OdGsNode::kHighlightBranch, false);
    report(node, branch, old);
  }
  m_flags |= kChanged;
  return branch;
}

// Climbs while a branch has neither children nor markers. With A/B/C and nothing else, removing C
// empties B and then A, so all three go; if B also holds D, the climb stops at B. The flag
// detached covers the first branch only.
void OdGsHighlightData::pruneUpwards(HighlightBranch* branch, BranchList& top, bool detached)
{
  while (branch && !branch->m_children.m_count && branch->m_markers.empty()) {
    HighlightBranch* parent = branch->parentBranch();
    if (!detached) detachNode(branch);
    detached = false;
    removeBranch(parent ? parent->m_children : top, branch);
    branch = parent;
  }
}

OdGsHighlightData::HighlightBranch* OdGsHighlightData::removePath(const OdGiPathNode& path, BranchList& list,
                                                                  bool apply)
{
  HighlightBranch* parent = nullptr;
  if (path.parent()) {
    parent = removePath(*path.parent(), list, false);
    // An ancestor without a branch means the path was never recorded, so nothing is removed.
    if (!parent) return nullptr;
  }
  HighlightBranch* branch = findBranch(parent ? parent->m_children : list, path);
  if (!branch || !apply) return branch;
  const OdGsMarker marker = path.selectionMarker();
  if (marker < 1) {
    if (!branch->m_markers.empty()) {
      branch->m_markers.clear();
      if (branch->node()) setNodeHighlight(branch->node(), branch, false, false);
      m_flags |= kChanged;
    }
    // The children stay highlighted.
    if (branch->m_children.m_count) return branch;
  } else if (!branch->m_markers.remove(marker)) {
    // The marker was not recorded: nothing changes and kChanged stays as it was.
    return nullptr;
  }
  // With markers 3 and 7, removing 7 leaves 3 and this call does nothing; removing the last one on
  // a branch without children frees it. Null is returned since the branch may be gone.
  pruneUpwards(branch, list, false);
  m_flags |= kChanged;
  return nullptr;
}

void OdGsHighlightData::removeNode(OdGsNode* node)
{
  HighlightBranch* branch = node ? static_cast<HighlightBranch*>(node->highlightRecord()) : nullptr;
  if (!branch) return;
  // Tested before unhighlightBranch, which wipes the children and flags it looks at.
  if (!branch->m_markers.empty() || branch->m_children.m_count || node->hasFlags(OdGsNode::kHighlighted))
    m_flags |= kChanged;
  unhighlightBranch(branch);
  branch->m_markers.clear();
  branch->setNode(nullptr);
  // The branch is now empty, so it is freed here along with ancestors left empty, and must not be
  // used afterwards. Passing true skips detachNode for it, as its node is already unlinked.
  pruneUpwards(branch, m_top, true);
  node->setHighlightRecord(nullptr);
}

void OdGsHighlightData::removeDrawable(const OdGiDrawable* drawable)
{
  OdGsNode* node = drawable ? dynamic_cast<OdGsNode*>(drawable->gsNode()) : nullptr;
  // The drawable's node may belong to another model, whose highlighting is not kept here.
  if (node && node->baseModel() == m_pModel) removeNode(node);
}

void OdGsHighlightData::nodeMade(OdGsNode* node)
{
  if (node && m_top.m_count) attachMade(m_top, node);
}

void OdGsHighlightData::attachMade(BranchList& list, OdGsNode* node)
{
  for (HighlightBranch* b = list.m_pFirst; b; b = b->next()) {
    // The id is compared first as the cheap test; nodeForBranch then confirms that this very node
    // draws the branch.
    if (!b->node() && b->persistentDrawableId() == node->drawableId() && nodeForBranch(b) == node) {
      reattachBranch(b);
      // Ends the walk of this list only; the calling levels go on with their siblings.
      return;
    }
    attachMade(b->m_children, node);
  }
}

void OdGsHighlightData::reattachBranch(HighlightBranch* branch)
{
  if (!branch) return;
  attachNode(branch);
  if (OdGsNode* node = branch->node()) {
    // Markers take precedence: the node gets kHighlightBranch and is not highlighted whole. This
    // case is reported even when no flag flips.
    if (!branch->m_markers.empty()) {
      const OdUInt32 old = node->nodeFlags();
      node->highlight(false, true);
      node->setFlags(OdGsNode::kHighlightBranch, true);
      report(node, branch, old);
    } else {
      // Only a branch without children is highlighted whole; one with children is just a step
      // towards them.
      setNodeHighlight(node, branch, branch->m_children.m_count == 0, false);
    }
  }
  // Children come after their parent, since nodeForBranch may find a child's block through the
  // parent's node.
  for (HighlightBranch* c = branch->m_children.m_pFirst; c; c = c->next()) reattachBranch(c);
}
