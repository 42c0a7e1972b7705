// OdGsContainerNode: a root container, its child list and its views' spatial indexes and flags.
#include "graphics/gs/OdGsContainerNode.h"
#include <algorithm>
#include "geometry/OdGeExtents3d.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsContainerDrawContext.h"
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gs/OdGsProbeTraits.h"
#include "graphics/gs/OdGsTransformStack.h"
#include "graphics/gs/DisplayNode.h"
#include "graphics/gs/SpIndxQueryResult.h"
#include "runtime/OdRxClass.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/gi/OdGiDrawable.h"

KIT_RX_DEFINE(OdGsContainerNode, OdGsNode);

namespace
{
const OdUInt32 kChildrenInvalid = 0x80000000u;

// The listing of a root container's drawable: each nested drawable becomes a child node. The
// model transforms the drawable pushes are kept; a drawable drawn under one that is not the
// identity would be drawn elsewhere than its node plays, and fails the listing.
class WorldDrawRegenContainer : public OdGsContainerDrawContext
{
public:
  WorldDrawRegenContainer(OdGiWorldDraw* view, OdGsContainerNode& container)
      : OdGsContainerDrawContext(view), m_container(container)
  {
  }
  OdGeMatrix3d getModelToWorldTransform() const override { return m_transforms.modelToWorld(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return m_transforms.worldToModel(); }
  void pushModelTransform(const OdGeMatrix3d& xfm) override { m_transforms.push(xfm); }
  void pushModelTransform(const OdGeVector3d& normal) override { m_transforms.push(normal); }
  void popModelTransform() override { m_transforms.pop(); }
  void draw(const OdGiDrawable* drawable) override
  {
    if (!drawable) return;
    if (!m_transforms.isIdentity())
      fail();
    else
      OdGsContainerDrawContext::draw(drawable);
  }

protected:
  // The model's node of the drawn drawable, made for the container when it has none; null for
  // a reference that would draw the container's block again, which the container leaves out
  // as the block's own draw leaves it (the walk of the list does not set the block's drawing
  // guard).
  OdGsEntityNode* childNodeFor(const OdGiDrawable& drawable, OdDbStub* id) const
  {
    if (isRecursiveBlockReference(*m_container.baseModel(), id)) return nullptr;
    return m_container.baseModel()->childNodeFor(drawable, m_container.drawableId());
  }

  OdGsContainerNode& m_container;

private:
  OdGsTransformStack m_transforms;
};

// Fills an empty list in drawing order.
class WorldDrawDisplayContainer : public WorldDrawRegenContainer
{
public:
  using WorldDrawRegenContainer::WorldDrawRegenContainer;

protected:
  bool child(const OdGiDrawable& drawable, OdDbStub* id) override
  {
    OdGsEntityNode* node = childNodeFor(drawable, id);
    if (!node) return true;
    // A drawable drawn twice cannot be one child.
    if (node->hasFlags(OdGsNode::kChild)) return false;
    m_container.addChild(node);
    return true;
  }
};

// Links the children again, emptied from the list, in the order in which the drawable draws
// them now: each drawn drawable's node is appended and loses its front mark. A drawable without
// a node (added since the list was made) is left to the merge that follows.
class WorldDrawDisplayContainerForDrawOrder : public WorldDrawRegenContainer
{
public:
  using WorldDrawRegenContainer::WorldDrawRegenContainer;

protected:
  bool child(const OdGiDrawable&, OdDbStub* id) override
  {
    if (isRecursiveBlockReference(*m_container.baseModel(), id)) return true;
    OdGsEntityNode* node = m_container.baseModel()->entityNode(id, false);
    if (!node) {
      m_container.setFlags(OdGsContainerNode::kMergeChildren, true);
      return true;
    }
    if (node->hasFlags(OdGsNode::kChild)) return false;
    m_container.addChild(node);
    return true;
  }
};

// Merges the drawables the drawable draws now into the list: the children it still draws in
// the same order stay in place, a new one is linked in where the drawable draws it. A known
// child drawn out of its order, or one no longer drawn, fails the merge (the list is filled
// afresh then).
class WorldDrawRegenContainer2 : public WorldDrawRegenContainer
{
public:
  WorldDrawRegenContainer2(OdGiWorldDraw* view, OdGsContainerNode& container)
      : WorldDrawRegenContainer(view, container), m_merge(container)
  {
  }
  // Every child was met.
  bool complete() const { return !failed() && m_merge.passedAll(); }

protected:
  bool child(const OdGiDrawable& drawable, OdDbStub* id) override
  {
    if (m_merge.keep(id)) return true;
    OdGsEntityNode* node = childNodeFor(drawable, id);
    if (!node) return true;
    if (node->hasFlags(OdGsNode::kChild)) return false;
    m_merge.link(node);
    return true;
  }

private:
  OdGsContainerNode::MergePass m_merge;
};
}  // namespace

OdGsContainerNode::OdGsContainerNode(OdGsBaseModel* model, OdDbStub* drawableId, const OdGiContext* context)
    : OdGsNode(model, drawableId)
{
  setFlags(kContainer | kRootContainer | kAttached, true);
  if (model && context && model->isLongTransactionActive() &&
      !model->longTransactionEditing(drawableId, *context).isNull())
    setFlags(kLongTransactionBlock, true);
}

OdGsContainerNode::OdGsContainerNode(OdGsBaseModel* model, OdDbStub* drawableId, NotRoot)
    : OdGsNode(model, drawableId)
{
  setFlags(kContainer, true);
}

OdGsContainerNode::OdGsContainerNode(const OdGsContainerNode& source)
    : OdGsNode(source), m_ownGeometry(source.m_ownGeometry), m_pListedContext(source.m_pListedContext),
      m_listedRegenType(source.m_listedRegenType)
{
  setFlags(kContainer, true);
  for (const OdGsEntityNode* child = source.m_pFirstChild; child; child = child->nextChild()) {
    if (child->hasFlags(kChildPurged)) continue;
    OdGsEntityNode* copy = odGsCloneNode(*child);
    insertChild(copy, m_pLastChild, nullptr);
    copy->joinContainer(*this, *child);
    countChild();
  }
  m_viewportFlags = source.m_viewportFlags;
  setFlags(kMergeChildren, source.hasFlags(kMergeChildren));
  setFlags(kValid, source.hasFlags(kValid));
  setFlags(kContentChanged, false);
}

bool OdGsContainerNode::drawsFaded(const OdGsNode& child) const
{
  return hasFlags(kRootContainer) && baseModel() && baseModel()->isLongTransactionActive() &&
         !child.hasFlags(kInWorkSet);
}

OdGsContainerNode::~OdGsContainerNode()
{
  for (OdGsLightNode* light : m_lights) light->setListedLight(false);
  // The model deletes the children; those still here forget the list.
  for (OdGsEntityNode* child = m_pFirstChild; child;) {
    OdGsEntityNode* next = child->nextChild();
    child->setChildLinks(nullptr, nullptr);
    child->setFlags(kChild | kChildPurged, false);
    child = next;
  }
}

OdSiSpatialIndex* OdGsContainerNode::spatialIndex(const void* view, bool create)
{
  const int i = baseModel() ? baseModel()->viewSlot(view, create) : -1;
  if (i < 0) return nullptr;
  if (size_t(i) >= m_indexes.size()) {
    if (!create) return nullptr;
    m_indexes.resize(size_t(i) + 1);
  }
  OdSiSpatialIndexPtr& index = m_indexes[size_t(i)];
  if (index.isNull() && create) index = OdSiSpatialIndex::createObject(false, 30, 20, 1e-10);
  return index.get();
}

void OdGsContainerNode::forgetView(const void* view)
{
  const int i = baseModel() ? baseModel()->viewSlot(view, false) : -1;
  if (i >= 0 && size_t(i) < m_indexes.size()) m_indexes[size_t(i)].release();
  if (i >= 0 && size_t(i) < m_viewportFlags.size()) m_viewportFlags[size_t(i)] = 0xFFFFFFFFu;
}

bool OdGsContainerNode::extents(OdGeExtents3d& ext) const
{
  OdGeExtents3d all;
  bool any = false;
  for (const OdSiSpatialIndexPtr& index : m_indexes) {
    OdGeExtents3d e;
    if (!index.isNull() && index.get()->extents(e)) {
      all.addExt(e);
      any = true;
    }
  }
  if (any) ext = all;
  return any;
}

// The views' displays.

bool OdGsContainerNode::selectChildren(const void* view, const std::vector<const OdSiShape*>& shapes, OdUInt64 stamp)
{
  OdSiSpatialIndex* index = spatialIndex(view, false);
  OdGeExtents3d all;
  if (!index || !index->extents(all)) return false;
  const OdGeTolerance tolerance = index->tolerance();
  if (shapes.size() == 1 && shapes[0]->contains(all, false, tolerance)) return false;
  for (const OdSiShape* shape : shapes) {
    SpIndxQueryResult selected(*shape, tolerance, stamp);
    index->query(*shape, selected);
  }
  return true;
}

bool OdGsContainerNode::displayFound(const void* view, const OdSiShape& shape, OdUInt64 stamp,
                                     const std::function<void(OdGsEntityNode&)>& show,
                                     const std::function<bool()>& stop)
{
  OdSiSpatialIndex* index = spatialIndex(view, false);
  OdGeExtents3d all;
  if (!index || !index->extents(all)) return false;
  DisplayNode display(shape, index->tolerance(), stamp, view, *this, show);
  index->query(shape, display);
  display.showFound(stop);
  return true;
}

// The child list.

void OdGsContainerNode::insertChild(OdGsEntityNode* node, OdGsEntityNode* after, OdGsEntityNode* before)
{
  node->setChildLinks(after, before);
  if (after)
    after->setChildLinks(after->previousChild(), node);
  else
    m_pFirstChild = node;
  if (before)
    before->setChildLinks(node, before->nextChild());
  else
    m_pLastChild = node;
  node->setFlags(kChild, true);
  node->setFlags(kChildPurged | kFrontInserted, false);
  if (auto* light = dynamic_cast<OdGsLightNode*>(node)) noteLight(light);
  setFlags(kContentChanged, true);
  markInvalid(false, -1);
}

OdGsEntityNode* OdGsContainerNode::MergePass::keep(OdDbStub* id)
{
  if (!m_pCursor || m_pCursor->drawableId() != id) return nullptr;
  m_pLast = m_pCursor;
  m_pCursor = m_pCursor->nextChild();
  return m_pLast;
}

void OdGsContainerNode::MergePass::link(OdGsEntityNode* node)
{
  m_container.insertChild(node, m_pLast, m_pCursor);
  m_pLast = node;
}

void OdGsContainerNode::addChild(OdGsEntityNode* node, bool atFront)
{
  if (!node || node->hasFlags(kChild)) return;
  if (!atFront) {
    insertChild(node, m_pLastChild, nullptr);
    return;
  }
  insertChild(node, nullptr, m_pFirstChild);
  node->setFlags(kFrontInserted, true);
}

void OdGsContainerNode::noteLight(OdGsLightNode* light)
{
  if (light->isListedLight()) return;
  light->setListedLight(true);
  m_lights.push_back(light);
}

OdGsLightNode* OdGsContainerNode::addLight(const OdGiDrawable& light, const OdGeMatrix3d& transform)
{
  if (!odGsIsLightType(int(light.drawableType())) || !baseModel()) return nullptr;
  auto* node = dynamic_cast<OdGsLightNode*>(baseModel()->childNodeFor(light, drawableId()));
  if (!node || node->container() != this) return nullptr;
  if (node->isListedLight()) return node;
  node->setModelTransform(transform);
  noteLight(node);
  return node;
}

void OdGsContainerNode::removeLight(OdGsLightNode* light)
{
  auto it = std::find(m_lights.begin(), m_lights.end(), light);
  if (it == m_lights.end()) return;
  m_lights.erase(it);
  light->setListedLight(false);
}

void OdGsContainerNode::rebuildDrawOrder()
{
  if (!m_pFirstChild) return;
  m_pFirstChild->setFlags(kFrontInserted, true);
  setFlags(kContentChanged, true);
  markInvalid(false, -1);
}

void OdGsContainerNode::unlinkChild(OdGsEntityNode* node)
{
  if (!node || !node->hasFlags(kChild)) return;
  OdGsEntityNode* prev = node->previousChild();
  OdGsEntityNode* next = node->nextChild();
  if (prev)
    prev->setChildLinks(prev->previousChild(), next);
  else
    m_pFirstChild = next;
  if (next)
    next->setChildLinks(prev, next->nextChild());
  else
    m_pLastChild = prev;
  if (node->hasFlags(kChildPurged) && m_purgeCount) --m_purgeCount;
  if (m_pResume == node) m_pResume = next;
  node->setChildLinks(nullptr, nullptr);
  node->setFlags(kChild | kChildPurged, false);
  setFlags(kContentChanged, true);
}

bool OdGsContainerNode::removeChild(OdGsEntityNode* node)
{
  if (!node || !node->hasFlags(kChild)) return true;
  setFlags(kContentChanged, true);
  // An erased light leaves the lights at once, also when its node waits for the purge.
  if (auto* light = dynamic_cast<OdGsLightNode*>(node)) removeLight(light);
  if (node == m_pFirstChild) {
    unlinkChild(node);
    return true;
  }
  if (!node->hasFlags(kChildPurged)) {
    node->setFlags(kChildPurged, true);
    ++m_purgeCount;
  }
  return false;
}

void OdGsContainerNode::replaceChild(OdGsEntityNode* old, OdGsEntityNode* node)
{
  if (!old || !node || !old->hasFlags(kChild) || node->hasFlags(kChild)) return;
  OdGsEntityNode* prev = old->previousChild();
  OdGsEntityNode* next = old->nextChild();
  const bool purged = old->hasFlags(kChildPurged);
  if (purged && m_purgeCount) --m_purgeCount;
  if (m_pResume == old) m_pResume = node;
  old->setChildLinks(nullptr, nullptr);
  old->setFlags(kChild | kChildPurged, false);
  insertChild(node, prev, next);
  if (purged) {
    node->setFlags(kChildPurged, true);
    ++m_purgeCount;
  }
}

void OdGsContainerNode::purge()
{
  for (OdGsEntityNode* child = m_pFirstChild; child && m_purgeCount;) {
    OdGsEntityNode* next = child->nextChild();
    if (child->hasFlags(kChildPurged)) {
      unlinkChild(child);
      baseModel()->deleteNode(child);
    }
    child = next;
  }
}

void OdGsContainerNode::clearChildren()
{
  for (OdGsEntityNode* child = m_pFirstChild; child;) {
    OdGsEntityNode* next = child->nextChild();
    if (!child->hasFlags(kChildPurged)) unlinkChild(child);
    child = next;
  }
  m_pResume = nullptr;
}

bool OdGsContainerNode::updateChildren(OdGiWorldDraw* view, const OdGiDrawable* drawable)
{
  purge();
  // What a drawable draws may depend on the context and the regeneration type: listed under
  // others, it is listed again.
  if (view->context() != m_pListedContext || view->regenType() != m_listedRegenType) {
    clearChildren();
    setFlags(kValid | kMergeChildren, false);
    m_pListedContext = view->context();
    m_listedRegenType = view->regenType();
  }
  // A child linked in at the front: the list is linked again in the drawable's drawing order.
  const bool reorder = hasFlags(kValid) && m_pFirstChild && m_pFirstChild->hasFlags(kFrontInserted);
  if (hasFlags(kValid) && !hasFlags(kMergeChildren) && !reorder) return !m_ownGeometry;
  ++m_listings;
  bool listed = false;
  try {
    if (reorder) {
      clearChildren();
      WorldDrawDisplayContainerForDrawOrder order(view, *this);
      listed = drawable->dispatchWorldDraw(&order) && !order.failed();
      // Geometry of its own now: the drawable is listed afresh.
      if (!listed) setFlags(kValid, false);
    }
    if (hasFlags(kValid) && hasFlags(kMergeChildren) && !m_ownGeometry) {
      WorldDrawRegenContainer2 merge(view, *this);
      drawable->dispatchWorldDraw(&merge);
      listed = merge.complete();
    }
    if (!listed && !view->regenAbort()) {
      clearChildren();
      WorldDrawDisplayContainer fill(view, *this);
      listed = drawable->dispatchWorldDraw(&fill) && !fill.failed();
    }
  } catch (...) {
    clearChildren();
    setFlags(kValid | kMergeChildren, false);
    throw;
  }
  setFlags(kMergeChildren, false);
  if (view->regenAbort()) {
    // An incomplete list: filled afresh at the next update.
    clearChildren();
    setFlags(kValid, false);
    return false;
  }
  if (!listed) clearChildren();
  m_ownGeometry = !listed;
  setFlags(kValid, true);
  // The nodes of the long transaction's work set are known now, those merged in too (the
  // clones a check-out appends are listed after the transaction last changed): they carry its
  // mark.
  if (listed && hasFlags(kLongTransactionBlock) && view->context())
    baseModel()->markWorkSetOf(drawableId(), *view->context());
  return listed;
}

// The views' flags.

void OdGsContainerNode::markInvalid(bool valid, int slot)
{
  if (slot < 0) {
    for (OdUInt32& entry : m_viewportFlags) entry |= kChildrenInvalid;
    return;
  }
  if (size_t(slot) >= m_viewportFlags.size()) m_viewportFlags.resize(size_t(slot) + 1, 0xFFFFFFFFu);
  OdUInt32& entry = m_viewportFlags[size_t(slot)];
  entry = valid ? (entry & ~kChildrenInvalid) : (entry | kChildrenInvalid);
}

void OdGsContainerNode::setAwareness(int slot, OdUInt32 flags)
{
  if (slot < 0) return;
  if (size_t(slot) >= m_viewportFlags.size()) {
    m_viewportFlags.resize(size_t(slot) + 1, 0xFFFFFFFFu);
    m_viewportFlags[size_t(slot)] = flags & ~kChildrenInvalid;
    return;
  }
  OdUInt32& entry = m_viewportFlags[size_t(slot)];
  entry = (flags & ~kChildrenInvalid) | (entry & kChildrenInvalid);
}

OdUInt32 OdGsContainerNode::viewportFlags(int slot) const
{
  return slot >= 0 && size_t(slot) < m_viewportFlags.size() ? m_viewportFlags[size_t(slot)] : 0xFFFFFFFFu;
}

bool OdGsContainerNode::needsRegen(int slot) const { return (viewportFlags(slot) & kChildrenInvalid) != 0; }

void OdGsContainerNode::invalidate(OdGsContainerNode*, const void* view, OdUInt32 mask)
{
  if (view) {
    markInvalid(false, -1);
    setAwareness(baseModel() ? baseModel()->viewSlot(view, false) : -1, 0x7ffff);
    return;
  }
  m_viewportFlags.clear();
  if (!hasFlags(kRootContainer)) {
    for (OdGsEntityNode* child = m_pFirstChild; child; child = child->nextChild()) {
      child->setFlags(kInIndex, false);
      child->invalidate(this, nullptr, mask);
    }
    return;
  }
  clearChildren();
  setFlags(kValid | kMergeChildren, false);
  m_ownGeometry = false;
}

void OdGsContainerNode::destroySubitems() { invalidate(nullptr, nullptr, 0); }
