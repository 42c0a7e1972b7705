// OdGsCollectionImpl: a small block's contents as a list of entity nodes.
#include "graphics/gs/OdGsCollectionImpl.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gs/WorldDrawRegen.h"
#include "runtime/gi/OdGiDrawable.h"

// Draws the block through a listing whose callback gets each drawable in drawing order, and
// matches nodes by entity id. With A, B, C listed before and A, C, D drawn now, A and C are
// reused, D gets a new node, and B, left over in old, is deleted.
bool OdGsCollectionImpl::fill(OdGsBaseVectorizeView& view, const OdGiDrawable& block)
{
  OdGsBaseModel& model = m_model;
  // The old list's nodes, by entity: a node the block still draws keeps its place and what it
  // recorded.
  std::unordered_map<OdDbStub*, OdGsSubitemNode*> old;
  // From here m_byId holds only what this pass has listed, which lets the callback recognise an
  // entity drawn twice.
  old.swap(m_byId);
  OdGsSubitemNode* head = nullptr;
  OdGsSubitemNode* last = nullptr;
  for (OdGsSubitemNode* node = m_pEntities; node; node = node->nextEntity()) node->setNextEntity(nullptr);
  m_pEntities = nullptr;
  WorldDrawRegen listing(view, model, block.isPersistent() ? block.id() : nullptr, nullptr,
                         [&](const OdGiDrawable& drawable) {
                           OdDbStub* id = drawable.isPersistent() ? drawable.id() : nullptr;
                           // A drawable without a persistent id has no key to be found by and is
                           // left out; a repeated id keeps its first position, so A, B, A lists A,
                           // B.
                           if (!id || m_byId.count(id)) return;
                           OdGsSubitemNode* node = nullptr;
                           auto it = old.find(id);
                           if (it != old.end()) {
                             node = it->second;
                             // Taken out of old so that the deletion after the listing spares it.
                             old.erase(it);
                           } else {
                             node = listing.childNodeFor(drawable);
                           }
                           if (last)
                             last->setNextEntity(node);
                           else
                             head = node;
                           last = node;
                           m_byId.emplace(id, node);
                         });
  try {
    listing.listBlock(block);
  } catch (...) {
    // The nodes met before the exception are already in m_byId, so the partial list is adopted to
    // keep the two in step; only the old nodes not met are deleted.
    m_pEntities = head;
    for (auto& e : old) delete e.second;
    throw;
  }
  m_pEntities = head;
  for (auto& e : old) delete e.second;
  return true;
}

OdUInt32 OdGsCollectionImpl::updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block,
                                            OdGeExtents3d& extents, OdUInt32& maxLineweight)
{
  OdGsBaseModel* model = &m_model;
  // A null list is listed whether marked or not, so a block that yields no nodes is drawn through
  // again at each update.
  if (!m_pEntities || (m_state & kRebuild)) {
    const bool wasEmpty = !m_pEntities;
    fill(view, block);
    if (view.regenAbort()) {
      // The abort may have cut the listing short: the nodes made so far are kept but invalidated,
      // and the mark has the next update list the block again.
      invalidate(nullptr, nullptr, 0);
      m_state |= kRebuild;
      return 0;
    }
    if (wasEmpty) watchXrefOf(*model, block);
    m_state &= ~OdUInt32(kRebuild);
  }
  if (!m_pEntities) return 0;
  // Under the model's purge of empty children, an entity that drew nothing leaves the list,
  // which is filled again at the next update.
  const bool purge = model->purgeEmptyChildren();
  OdUInt32 flags = 0;
  OdGsSubitemNode* previous = nullptr;
  for (OdGsSubitemNode* node = m_pEntities; node;) {
    OdGsSubitemNode* next = node->nextEntity();
    flags |= node->awareFlags(&view);
    OdGeExtents3d e;
    if (node->extentsInView(nullptr, e)) extents.addExt(e);
    // The index only grows: coming in as 5 with nodes of 3 and 7, it leaves as 7.
    if (OdUInt32(node->maxLineweightIndex()) > maxLineweight) {
      maxLineweight = OdUInt32(node->maxLineweightIndex());
    } else if (purge && node->hasFlags(OdGsSubitemNode::kDrewNothing)) {
      // previous stays put after a removal, so when B and C of A, B, C both drew nothing, A is
      // linked to C first and then past it.
      if (previous)
        previous->setNextEntity(next);
      else
        m_pEntities = next;
      m_byId.erase(node->drawableId());
      odGsDeleteNode(node);
      m_state |= kRebuild;
      node = next;
      continue;
    }
    previous = node;
    node = next;
  }
  return flags;
}

// The nodes of a list stand in no container, so they get null as their parent.
bool OdGsCollectionImpl::invalidate(OdGsContainerNode*, const void* view, OdUInt32 mask)
{
  for (OdGsSubitemNode* node = m_pEntities; node; node = node->nextEntity()) node->invalidate(nullptr, view, mask);
  return true;
}

bool OdGsCollectionImpl::destroySubitems()
{
  for (OdGsSubitemNode* node = m_pEntities; node;) {
    OdGsSubitemNode* next = node->nextEntity();
    odGsDeleteNode(node);
    node = next;
  }
  m_pEntities = nullptr;
  m_byId.clear();
  // An empty list is filled at the next update without the mark.
  m_state &= ~OdUInt32(kRebuild);
  return true;
}

OdGsSubitemNode* OdGsCollectionImpl::subitem(OdDbStub* entityId) const
{
  auto it = m_byId.find(entityId);
  return it == m_byId.end() ? nullptr : it->second;
}

OdGsEntityNode* OdGsCollectionImpl::firstEntity() const { return m_pEntities; }

// Clones the nodes in list order and carries the state over, so a pending relisting is pending in
// the copy too. The caller holds the copy's one reference.
OdGsBlockReferenceNodeImpl* OdGsCollectionImpl::clone() const
{
  auto* copy = new OdGsCollectionImpl(m_model);
  copy->m_state = m_state;
  OdGsSubitemNode* last = nullptr;
  for (OdGsSubitemNode* node = m_pEntities; node; node = node->nextEntity()) {
    OdGsSubitemNode* c = odGsCloneNode(*node);
    // A container's addChild passes over a node with this flag, so the copy cannot be linked into
    // one as well.
    c->setFlags(OdGsNode::kChild, true);
    if (last)
      last->setNextEntity(c);
    else
      copy->m_pEntities = c;
    last = c;
    copy->m_byId.emplace(c->drawableId(), c);
  }
  return copy;
}

void OdGsCollectionImpl::playSubitems(OdGsBaseVectorizeView& view, int mode)
{
  for (OdGsSubitemNode* node = m_pEntities; node; node = node->nextEntity()) {
    // Asked before each node, so an abort leaves the rest of the list unplayed.
    if (view.regenAbort()) return;
    node->playMetafile(view, mode);
  }
}

bool OdGsCollectionImpl::select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape,
                                bool check, int mode)
{
  if (check && odGsInsideMode(mode)) return odGsSelectInside(view, visitor, shape, m_pEntities);
  for (OdGsSubitemNode* node = m_pEntities; node; node = node->nextEntity()) {
    if (!node->isSelectable()) continue;
    OdGeExtents3d extents;
    // A node that has no extents cannot be ruled out by them and goes to the visitor.
    if (check && node->extentsInView(nullptr, extents) && !shape.intersects(extents, false, odGeDefaultTolerance))
      continue;
    visitor.visitEntityNode(*node, &shape);
  }
  return true;
}

void OdGsCollectionImpl::forgetView(const void* view)
{
  for (OdGsSubitemNode* node = m_pEntities; node; node = node->nextEntity()) node->recordings().forgetView(view);
}
