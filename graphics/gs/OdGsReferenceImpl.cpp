// OdGsReferenceImpl: a large block's contents as a container that is no root.
#include "graphics/gs/OdGsReferenceImpl.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gs/WorldDrawRegen.h"
#include "runtime/gi/OdGiDrawable.h"

OdGsReferenceImpl::OdGsReferenceImpl(OdGsBaseModel& model, OdDbStub* blockId)
{
  if (blockId) m_pContainer = new OdGsContainerNode(&model, blockId, OdGsContainerNode::kNotRoot);
}

void OdGsReferenceImpl::markMerge()
{
  if (m_pContainer) m_pContainer->setFlags(OdGsContainerNode::kMergeChildren, true);
}

void OdGsReferenceImpl::deleteChildren()
{
  if (!m_pContainer) return;
  while (OdGsEntityNode* child = m_pContainer->firstChild()) {
    m_pContainer->unlinkChild(child);
    odGsDeleteNode(child);
  }
  m_byId.clear();
}

OdUInt32 OdGsReferenceImpl::updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block,
                                           OdGeExtents3d& extents, OdUInt32& maxLineweight)
{
  if (!m_pContainer) return 0;
  OdGsBaseModel* model = m_pContainer->baseModel();
  const bool wasValid = m_pContainer->hasFlags(OdGsNode::kValid);
  const int slot = model->viewSlot(&view, true);
  if (!wasValid || m_pContainer->hasFlags(OdGsContainerNode::kMergeChildren)) {
    // The children the block still draws keep their places and what they recorded; a new one
    // is linked in where the block draws it; one no longer drawn goes.
    std::unordered_map<OdDbStub*, OdGsSubitemNode*> old;
    old.swap(m_byId);
    OdGsContainerNode::MergePass merge(*m_pContainer);
    WorldDrawRegen listing(view, *model, m_pContainer->drawableId(), m_pContainer,
                           [&](const OdGiDrawable& drawable) {
                             OdDbStub* id = drawable.isPersistent() ? drawable.id() : nullptr;
                             if (!id || m_byId.count(id)) return;
                             if (OdGsEntityNode* kept = merge.keep(id)) {
                               m_byId.emplace(id, static_cast<OdGsSubitemNode*>(kept));
                               old.erase(id);
                               return;
                             }
                             OdGsSubitemNode* node = listing.childNodeFor(drawable);
                             merge.link(node);
                             m_byId.emplace(id, node);
                           });
    listing.listBlock(block);
    for (auto& e : old) {
      m_pContainer->unlinkChild(e.second);
      delete e.second;
    }
    m_pContainer->setFlags(OdGsContainerNode::kMergeChildren, false);
    if (view.regenAbort()) {
      deleteChildren();
      m_pContainer->setFlags(OdGsNode::kValid, false);
      return 0;
    }
    m_pContainer->setFlags(OdGsNode::kValid, true);
    // Under the model's purge of empty children, a child that drew nothing goes, and the list
    // is merged again at the next update.
    if (model->purgeEmptyChildren())
      for (OdGsEntityNode* child = m_pContainer->firstChild(); child;) {
        OdGsEntityNode* next = child->nextChild();
        if (child->hasFlags(OdGsSubitemNode::kDrewNothing)) {
          m_pContainer->unlinkChild(child);
          m_byId.erase(child->drawableId());
          odGsDeleteNode(child);
          m_pContainer->setFlags(OdGsContainerNode::kMergeChildren, true);
        }
        child = next;
      }
    m_pContainer->markInvalid(true, slot);
    m_pContainer->setAwareness(slot, 0);
  }
  const OdUInt32 entry = m_pContainer->viewportFlags(slot);
  const OdUInt32 flags = entry == 0xFFFFFFFFu ? entry : (entry & 0x7fffffffu);
  if (!wasValid) watchXrefOf(*model, block);
  OdGeExtents3d e;
  if (m_pContainer->extents(e)) extents.addExt(e);
  (void)maxLineweight;
  return flags;
}

bool OdGsReferenceImpl::invalidate(OdGsContainerNode*, const void* view, OdUInt32 mask)
{
  // Invalidated without a view, the container invalidates its children; for one view it keeps
  // them, and each is invalidated for the view here.
  if (m_pContainer) m_pContainer->invalidate(nullptr, view, mask);
  if (view)
    for (auto& e : m_byId) e.second->invalidate(nullptr, view, mask);
  return true;
}

bool OdGsReferenceImpl::destroy()
{
  if (m_pContainer) {
    destroySubitems();
    delete m_pContainer;
    m_pContainer = nullptr;
  }
  return true;
}

bool OdGsReferenceImpl::destroySubitems()
{
  deleteChildren();
  if (m_pContainer) {
    m_pContainer->destroySubitems();
    m_pContainer->setFlags(OdGsNode::kValid | OdGsContainerNode::kMergeChildren, false);
  }
  return true;
}

OdGsSubitemNode* OdGsReferenceImpl::subitem(OdDbStub* entityId) const
{
  auto it = m_byId.find(entityId);
  return it == m_byId.end() ? nullptr : it->second;
}

OdGsEntityNode* OdGsReferenceImpl::firstEntity() const { return m_pContainer ? m_pContainer->firstChild() : nullptr; }

OdGsBlockReferenceNodeImpl* OdGsReferenceImpl::clone() const
{
  auto* copy = new OdGsReferenceImpl();
  if (!m_pContainer) return copy;
  copy->m_pContainer = odGsCloneNode(*m_pContainer);
  // The children are the nodes of the block's entities that the list made.
  for (OdGsEntityNode* child = copy->m_pContainer->firstChild(); child; child = child->nextChild())
    copy->m_byId.emplace(child->drawableId(), static_cast<OdGsSubitemNode*>(child));
  return copy;
}

void OdGsReferenceImpl::playSubitems(OdGsBaseVectorizeView& view, int mode)
{
  if (!m_pContainer || !m_pContainer->hasFlags(OdGsNode::kValid)) return;
  for (OdGsEntityNode* child = m_pContainer->firstChild(); child; child = child->nextChild())
    static_cast<OdGsSubitemNode*>(child)->playMetafile(view, mode);
}

bool OdGsReferenceImpl::select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape,
                               bool check, int mode)
{
  if (!m_pContainer) return true;
  if (!m_pContainer->hasFlags(OdGsNode::kValid)) return false;
  if (check && odGsInsideMode(mode)) return odGsSelectInside(view, visitor, shape, m_pContainer->firstChild());
  // The container's index holds the children's boxes in the block's coordinates, the shape is
  // the selection's: every child is tested.
  for (OdGsEntityNode* child = m_pContainer->firstChild(); child; child = child->nextChild())
    if (child->isSelectable()) visitor.visitEntityNode(*child, &shape);
  return true;
}

void OdGsReferenceImpl::forgetView(const void* view)
{
  for (auto& e : m_byId) e.second->recordings().forgetView(view);
  if (m_pContainer) m_pContainer->forgetView(view);
}
