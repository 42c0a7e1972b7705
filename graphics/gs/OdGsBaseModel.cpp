// OdGsBaseModel: the nodes of the graphics cache and what changes of the drawing do to them.
#include "graphics/gs/OdGsBaseModel.h"
#include <algorithm>
#include <atomic>
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsProbeTraits.h"
#include "graphics/gs/OdGsVisualStyleProperties.h"
#include "graphics/gs/OdGsXrefUnloadReactorImpl.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlockRef.h"
#include "graphics/gi/OdGiIndirectEntityDataForLongTransaction.h"
#include "graphics/gi/OdGiIndirectEntityDataForSortents.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
OdRxObjectPtr createModel() { return OdRxObjectImpl<OdGsBaseModel>::createObject(); }
std::atomic<OdUInt64> s_epoch{0};
}  // namespace

KIT_RX_DEFINE_CONS(OdGsBaseModel, OdGsModel, createModel);

OdUInt64 odGsNewCacheEpoch() { return ++s_epoch; }

OdGsBaseModel::OdGsBaseModel() : m_linetypeStamp(odGsNewCacheEpoch()) {}
OdGsBaseModel::~OdGsBaseModel()
{
  m_highlight.clear();
  deleteAllNodes();
  m_pMaterialCache.release();
}

void OdGsBaseModel::addNode(OdGsNode* node)
{
  ++m_nodeCount;
  OdGsNode* after = nullptr;
  if (!node->isBlockNode())
    for (OdGsNode* n = m_pFirstNode; n && n->isBlockNode(); n = n->nextNode()) after = n;
  OdGsNode* next = after ? after->nextNode() : m_pFirstNode;
  node->setListLinks(after, next);
  if (next) next->setListLinks(node, next->nextNode());
  if (after)
    after->setListLinks(after->previousNode(), node);
  else
    m_pFirstNode = node;
}

void OdGsBaseModel::deleteNode(OdGsNode* node)
{
  if (!node) return;
  OdGsNode* prev = node->previousNode();
  OdGsNode* next = node->nextNode();
  if (prev)
    prev->setListLinks(prev->previousNode(), next);
  else
    m_pFirstNode = next;
  if (next) next->setListLinks(prev, next->nextNode());
  --m_nodeCount;
  // The node's branch in the highlight data no longer has a node.
  if (auto* branch = static_cast<OdGsHighlightData::HighlightBranch*>(node->highlightRecord()))
    if (branch->node() == node) branch->setNode(nullptr);
  delete node;
}

void OdGsBaseModel::endNodeDraw()
{
  m_drawnNodes.pop_back();
  if (!m_drawnNodes.empty()) return;
  std::vector<OdGsEntityNode*> erased;
  erased.swap(m_erasedWhileDrawn);
  for (OdGsEntityNode* node : erased) deleteNode(node);
}

void OdGsBaseModel::deleteAllNodes()
{
  // Containers last: the entity nodes leave their indexes as they go.
  for (int pass = 0; pass < 2; ++pass)
    for (OdGsNode* n = m_pFirstNode; n;) {
      OdGsNode* next = n->nextNode();
      if (n->isContainer() == (pass == 1)) deleteNode(n);
      n = next;
    }
  m_entities.clear();
  m_blocks.clear();
  m_containers.clear();
  m_layers.clear();
  m_materials.clear();
  if (!m_pMaterialCache.isNull()) m_pMaterialCache->clear();
  m_pPendingLayers = nullptr;
}

int OdGsBaseModel::viewSlot(const void* view, bool create)
{
  if (view && view == m_lastView) return m_lastSlot;
  int slot = -1, free = -1;
  for (size_t i = 0; i < m_views.size(); ++i) {
    if (m_views[i] == view) slot = int(i);
    if (!m_views[i] && free < 0) free = int(i);
  }
  if (slot < 0) {
    if (!create || !view) return -1;
    if (free < 0) {
      free = int(m_views.size());
      m_views.push_back(nullptr);
    }
    m_views[size_t(free)] = view;
    if (m_viewUses.size() < m_views.size()) m_viewUses.resize(m_views.size(), 0);
    m_viewUses[size_t(free)] = 0;
    slot = free;
  }
  m_lastView = view;
  m_lastSlot = slot;
  return slot;
}

OdGsEntityNode* OdGsBaseModel::entityNode(OdDbStub* id, bool create, OdDbStub* container)
{
  auto it = m_entities.find(id);
  if (it != m_entities.end()) return it->second;
  if (!create) return nullptr;
  OdGsContainerNode* parent = containerNode(container);
  OdGsEntityNode* node = new OdGsEntityNode(this, id, parent);
  if (parent) parent->countChild();
  enterEntityNode(id, node);
  return node;
}

OdGsEntityNode* OdGsBaseModel::childNodeFor(const OdGiDrawable& drawable, OdDbStub* container)
{
  OdDbStub* id = drawable.isPersistent() ? drawable.id() : nullptr;
  if (!id) return nullptr;
  if (OdGsEntityNode* node = entityNode(id, false)) return node;
  if (!odGsIsLightType(int(drawable.drawableType()))) return entityNode(id, true, container);
  OdGsContainerNode* parent = containerNode(container);
  OdGsLightNode* light = new OdGsLightNode(this, id, parent);
  if (parent) parent->countChild();
  enterEntityNode(id, light);
  return light;
}

OdGsNode* OdGsBaseModel::nodeForDrawable(const OdGiDrawable& drawable, const OdGiContext* context,
                                          OdDbStub* container)
{
  OdDbStub* id = drawable.isPersistent() ? drawable.id() : nullptr;
  if (!id) return nullptr;
  // The node that stands for the drawable itself; a block's node (the geometry its references
  // share) or a layer's is not one a view draws through.
  if (OdGsContainerNode* container = containerNode(id)) return container;
  if (OdGsEntityNode* entity = entityNode(id, false)) return entity;
  if (OdGsMaterialNode* material = materialNode(id)) return material;
  OdStaticRxObject<OdGiMSTraits_Stub> probe;
  const OdUInt32 flags = drawable.dispatchSetAttributes(&probe);
  if (flags & kDrawableUsesNesting) {
    addContainer(id, context);
    return containerNode(id);
  }
  if (odGsIsLightType(int(drawable.drawableType()))) return childNodeFor(drawable, container);
  if (probe.touched()) {
    auto* material = new OdGsMaterialNode(this, id);
    addNode(material);
    m_materials.emplace(id, material);
    return material;
  }
  return entityNode(id, true, container);
}

OdGiDrawablePtr OdGsBaseModel::openDrawable(OdDbStub* id) const
{
  if (!id) return OdGiDrawablePtr();
  if (m_openFn) {
    OdGiDrawablePtr opened;
    m_openFn(opened, id);
    return opened;
  }
  return m_pAccessor ? m_pAccessor->openDrawable(id) : OdGiDrawablePtr();
}

bool OdGsBaseModel::rendersPhotometricLights() const
{
  const OdGsBaseVectorizeDevice* device = m_updatedViews.empty() ? nullptr : m_updatedViews.front()->baseDevice();
  return device && (device->deviceFlags() & OdGsBaseVectorizeDevice::kPhotometricLights);
}

OdGsMaterialCache& OdGsBaseModel::materialCache()
{
  if (m_pMaterialCache.isNull()) m_pMaterialCache = OdGsMaterialCache::create(this);
  return *m_pMaterialCache;
}

OdGsMaterialNode* OdGsBaseModel::newMaterialNode(OdDbStub* materialId)
{
  if (materialNode(materialId) || openDrawable(materialId).isNull()) return nullptr;
  auto* node = new OdGsMaterialNode(this, materialId);
  addNode(node);
  m_materials.emplace(materialId, node);
  return node;
}

OdDbStub* OdGsBaseModel::resolvedId(OdDbStub* id) const { return m_pAccessor ? m_pAccessor->resolvedId(id) : id; }

OdGsMaterialNode* OdGsBaseModel::materialNode(OdDbStub* materialId) const
{
  auto it = materialId ? m_materials.find(materialId) : m_materials.end();
  return it == m_materials.end() ? nullptr : it->second;
}

void OdGsBaseModel::enterEntityNode(OdDbStub* id, OdGsEntityNode* node)
{
  addNode(node);
  m_entities.emplace(id, node);
  m_highlight.nodeMade(node);
}

void OdGsBaseModel::countRegeneration(OdDbStub* id)
{
  ++m_regenerations;
  if (OdGsEntityNode* node = entityNode(id, false)) node->countRegeneration();
}

void OdGsBaseModel::replaceEntityNode(OdGsEntityNode* old, OdGsEntityNode* node)
{
  old->moveMetafilesTo(*node);
  node->setRegenerationCount(old->regenerationCount());
  node->setHighlightRecord(old->highlightRecord());
  old->setHighlightRecord(nullptr);
  if (auto* branch = static_cast<OdGsHighlightData::HighlightBranch*>(node->highlightRecord())) branch->setNode(node);
  node->setFlags(OdGsNode::kHighlighted | OdGsNode::kHighlightedAll | OdGsNode::kHighlightBranch, false);
  node->setFlags(old->nodeFlags() & (OdGsNode::kHighlighted | OdGsNode::kHighlightedAll | OdGsNode::kHighlightBranch),
                 true);
  m_entities[old->drawableId()] = node;
  // Drawn now: the draw goes on with the old node, which goes when no node is drawn any more.
  const bool drawn = std::find(m_drawnNodes.begin(), m_drawnNodes.end(), old) != m_drawnNodes.end();
  std::replace(m_drawnNodes.begin(), m_drawnNodes.end(), old, node);
  if (OdGsContainerNode* parent = old->hasFlags(OdGsNode::kChild) ? old->container() : nullptr)
    parent->replaceChild(old, node);
  addNode(node);
  if (drawn)
    m_erasedWhileDrawn.push_back(old);
  else
    deleteNode(old);
}

OdGsContainerNode* OdGsBaseModel::containerNode(OdDbStub* id) const
{
  auto it = id ? m_containers.find(id) : m_containers.end();
  return it == m_containers.end() ? nullptr : it->second;
}

OdSiSpatialIndex* OdGsBaseModel::spatialIndex(const void* view, OdDbStub* container, bool create)
{
  OdGsContainerNode* node = containerNode(container);
  return node ? node->spatialIndex(view, create) : nullptr;
}

void OdGsBaseModel::forgetViewExtents(const void* view)
{
  for (auto& e : m_entities) e.second->forgetWorldExtents(view);
}

void OdGsBaseModel::addContainer(OdDbStub* id, const OdGiContext* context)
{
  if (!id || containerNode(id)) return;
  OdGsContainerNode* node = new OdGsContainerNode(this, id, context);
  addNode(node);
  m_containers.emplace(id, node);
}

OdGsNode* OdGsBaseModel::nodeOf(OdDbStub* id) const
{
  if (!id) return nullptr;
  auto entity = m_entities.find(id);
  if (entity != m_entities.end()) return entity->second;
  if (OdGsContainerNode* container = containerNode(id)) return container;
  auto block = m_blocks.find(id);
  if (block != m_blocks.end()) return block->second;
  auto layer = m_layers.find(id);
  if (layer != m_layers.end()) return layer->second;
  return materialNode(id);
}

void OdGsBaseModel::highlight(const OdGiPathNode& path, bool on, const OdGsView*)
{
  // Which nodes changed does not matter: the drawable whose recording shows them is drawn
  // again as a whole, or only its region when the first view's device plays the change from
  // the recordings.
  m_highlight.clearChanged();
  if (on)
    m_highlight.highlight(path);
  else
    m_highlight.unhighlight(path);
  if (!m_highlight.changed()) return;
  // The views draw what the model's nodes recorded: the drawable that records the change is
  // drawn again.
  const OdGiPathNode* level = &path;
  const auto idOf = [](const OdGiPathNode& p) {
    const OdGiDrawable* d = p.transientDrawable();
    return d ? (d->isPersistent() ? d->id() : nullptr) : p.persistentDrawableId();
  };
  while (level->parent() && !entityNode(idOf(*level), false)) level = level->parent();
  // Nothing the model recorded shows a path none of whose drawables has an entity node.
  if (!entityNode(idOf(*level), false)) return;
  // A whole drawable's change is drawn from the recordings by a device that highlights by
  // region, a sub-entity's by one that highlights by marker; a change of both kinds needs both.
  const OdGsBaseVectorizeDevice* device = m_updatedViews.empty() ? nullptr : m_updatedViews.front()->baseDevice();
  const bool subEntity = m_highlight.branchChanged();
  const bool marked = path.selectionMarker() > 0;
  OdUInt32 needed = 0;
  if (!subEntity || !marked) needed |= OdGsBaseVectorizeDevice::kHighlightByRegion;
  if (subEntity || marked) needed |= OdGsBaseVectorizeDevice::kHighlightByMarker;
  if (device && (device->deviceFlags() & needed) == needed) {
    invalidateRegion(idOf(*level));
    return;
  }
  onModified(idOf(*level), level->parent() ? idOf(*level->parent()) : nullptr);
}

void OdGsBaseModel::beginRecording(OdGsBaseVectorizeView& view, OdGsEntityNode::DataElement& element)
{
  m_pRecordingView = &view;
  m_pRecordingElement = &element;
  m_pRecordingFirst = &element;
}

void OdGsBaseModel::closeRecordedGeometry()
{
  OdGsEntityNode::DataElement& element = *m_pRecordingElement;
  if (element.m_pGeometry.isNull()) return;
  m_pRecordingView->endMetafile(*element.m_pGeometry);
  if (m_pRecordingView->recordingEmpty() && &element != m_pRecordingFirst) element.m_pGeometry.release();
}

void OdGsBaseModel::endRecording()
{
  if (m_pRecordingElement && m_pRecordingView) closeRecordedGeometry();
  m_pRecordingElement = nullptr;
  m_pRecordingFirst = nullptr;
  m_pRecordingView = nullptr;
}

OdGsLayerNode* OdGsBaseModel::recordingLayer(OdDbStub* layerId)
{
  // Mostly the traits change under the element's own layer.
  OdGsLayerNode* layer = m_pRecordingElement->m_pLayer;
  if (layer && layer->drawableId() == layerId) return layer;
  return layerId ? layerNode(layerId) : nullptr;
}

void OdGsBaseModel::startRecordedElement(OdGsLayerNode* layer, OdGsBaseVectorizeView& view)
{
  OdGsEntityNode::DataElement* element = m_pRecordingElement;
  closeRecordedGeometry();
  // An element whose geometry came out empty takes the new layer.
  if (!element->m_pGeometry.isNull() && !view.recordingEmpty()) element = &element->append();
  m_pRecordingElement = element;
  if (element->m_pGeometry.isNull()) element->m_pGeometry = OdGiGeometryMetafile::createObject();
  element->m_pLayer = layer;
  view.beginMetafile(*element->m_pGeometry);
}

void OdGsBaseModel::onLayerChanged(OdDbStub* layerId, OdGsBaseVectorizeView& view)
{
  if (!m_pRecordingElement || m_pRecordingView != &view || !layerId) return;
  OdGsLayerNode* layer = recordingLayer(layerId);
  if (layer != m_pRecordingElement->m_pLayer) startRecordedElement(layer, view);
}

void OdGsBaseModel::onTraitsChanged(OdDbStub* layerId, OdDbStub* materialId, OdGsBaseVectorizeView& view)
{
  // The split by layer is the traits step's; traits without a layer after a layer's element, or
  // an element with no geometry yet, begin an element too.
  onLayerChanged(layerId, view);
  if (m_pRecordingElement && m_pRecordingView == &view &&
      ((!layerId && m_pRecordingElement->m_pLayer) || m_pRecordingElement->m_pGeometry.isNull()))
    startRecordedElement(recordingLayer(layerId), view);
  if (materialId) {
    OdGsMaterialCache& cache = materialCache();
    cache.materialNode(&view, materialId, false);
    if (OdGsMaterialNode* node = cache.currentNode()) view.onMaterialChanged(materialId, *node);
  }
  const OdGsHighlightData::HighlightBranch* branch = view.highlightBranch();
  const OdGsMarker marker = view.selectionMarker();
  if (!branch || marker == kNullSubentIndex) return;
  const OdGsBaseVectorizeDevice* device = view.baseDevice();
  if (device && (device->deviceFlags() & OdGsBaseVectorizeDevice::kHighlightByMarker)) return;
  const bool listed = branch->markers().contains(marker);
  if (listed != view.isHighlighted()) view.setHighlighted(listed);
}

void OdGsBaseModel::onModified(OdGiDrawable* modified, OdGiDrawable* parent)
{
  onModified(modified, parent ? parent->id() : nullptr);
}

void OdGsBaseModel::onModified(OdGiDrawable* modified, OdDbStub* parentId)
{
  if (!modified || !modified->id()) {
    invalidate();
    return;
  }
  onModified(modified->id(), parentId);
}

OdGiIndirectEntityDataForLongTransaction* OdGsBaseModel::longTransactionData(const OdRxObject* object) const
{
  if (!m_pAccessor) return nullptr;
  return dynamic_cast<OdGiIndirectEntityDataForLongTransaction*>(
      m_pAccessor->getData(object, OdGiIndirectEntityAccessor::kLongTransaction));
}

void OdGsBaseModel::markWorkSet(const OdRxObject* transaction, OdGiIndirectEntityDataForLongTransaction& data)
{
  OdGsContainerNode* block = containerNode(data.blockId(transaction));
  if (!block) return;
  // What left the work set, then what joined it.
  for (auto& e : m_entities) {
    OdGsEntityNode* node = e.second;
    if (node->container() == block && node->hasFlags(OdGsNode::kInWorkSet) && !data.isInWorkSet(transaction, e.first))
      node->setFlags(OdGsNode::kInWorkSet, false);
  }
  const auto members = data.newWorkSetIterator(transaction, false, false);
  for (; members && !members->done(); members->step())
    if (OdGsEntityNode* node = entityNode(members->objectId(), false)) node->setFlags(OdGsNode::kInWorkSet, true);
}

OdGiDrawablePtr OdGsBaseModel::longTransactionEditing(OdDbStub* blockId, const OdGiContext& context) const
{
  OdGiIndirectEntityDataForLongTransaction* data = longTransactionData(nullptr);
  OdDbStub* current = data && blockId ? data->managerId(nullptr, blockId) : nullptr;
  OdGiDrawablePtr transaction = current ? context.openDrawable(current) : OdGiDrawablePtr();
  if (transaction.isNull() || !m_pAccessor->isKind(transaction.get(), OdGiIndirectEntityAccessor::kLongTransaction) ||
      data->blockId(transaction.get()) != blockId)
    return OdGiDrawablePtr();
  return transaction;
}

void OdGsBaseModel::markWorkSetOf(OdDbStub* blockId, const OdGiContext& context)
{
  OdGiDrawablePtr transaction = longTransactionEditing(blockId, context);
  if (!transaction.isNull()) markWorkSet(transaction.get(), *longTransactionData(nullptr));
}

void OdGsBaseModel::onModified(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object)
{
  if (!placeModified(id, parentId, object)) markViewPropsChanged();
}

bool OdGsBaseModel::placeModified(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object)
{
  // A changed material is read again at its next request.
  if (OdGsMaterialNode* material = materialNode(id)) material->invalidate(nullptr, nullptr, 0);
  // A long transaction's work set changed (after its erasure nothing is marked again).
  if (!parentId && object)
    if (OdGiIndirectEntityDataForLongTransaction* data = longTransactionData(object)) {
      if (m_longTransaction) markWorkSet(object, *data);
      return false;
    }
  // A draw order belongs to its block: a container links its children again in the new order,
  // the references to another block are drawn again.
  if (object && m_pAccessor)
    if (auto* order = dynamic_cast<OdGiIndirectEntityDataForSortents*>(
            m_pAccessor->getData(object, OdGiIndirectEntityAccessor::kSortentsTable))) {
      OdDbStub* blockId = order->blockId(object);
      OdGsContainerNode* container = containerNode(blockId);
      if (container && container->hasFlags(OdGsNode::kValid))
        container->rebuildDrawOrder();
      else if (blockId)
        onModified(blockId, nullptr);
      return false;
    }
  if (OdGsEntityNode* node = id ? entityNode(id, false) : nullptr) {
    // The object's id now names a reference where the node is a plain one that was drawn, or no
    // reference where the node is a reference's (its id was handed over): the node is of the
    // wrong kind. It goes, and the object joins its container again.
    if (object && node->container() && knowsReferences() &&
        (node->isBlockReference() ? !isBlockReference(id) : node->regenerationCount() > 0 && isBlockReference(id))) {
      OdDbStub* containerId = node->container()->drawableId();
      placeErased(id, containerId, object);
      onAdded(id, containerId, object);
      return true;
    }
    invalidateRegion(id);
    node->invalidate();
    // The container's children are no longer all valid in any view.
    if (OdGsContainerNode* parent = node->container()) parent->markInvalid(false, -1);
    return true;
  }
  // A layer entities were recorded under: compared before the next draw, which redraws the
  // regions of what was drawn under it (the views are not valid meanwhile).
  auto layer = id ? m_layers.find(id) : m_layers.end();
  if (layer != m_layers.end()) {
    if (!layer->second->isPending()) {
      layer->second->setPending(true);
      layer->second->setPendingNext(m_pPendingLayers);
      m_pPendingLayers = layer->second;
    }
    return true;
  }
  // A container (its draw order, say) lists its children again at the next update.
  if (OdGsContainerNode* container = containerNode(id)) {
    container->invalidate(nullptr, nullptr, 0);
    return false;
  }
  // A part of a cached entity that the entity draws itself (an attribute of a multiple insert):
  // the entity.
  if (OdGsEntityNode* owner = parentId ? entityNode(parentId, false) : nullptr) {
    invalidateRegion(parentId);
    owner->invalidate();
    if (OdGsContainerNode* parent = owner->container()) parent->markInvalid(false, -1);
    return true;
  }
  // An entity of a container without a node has nothing cached (it is new, or was never drawn).
  if (isContainer(parentId)) return false;
  if (placeBlockChange(id, object)) return true;
  // An entity inside a block definition, or a block: the references that drew it.
  const bool nested = invalidateInserts(id);
  if (invalidateInserts(parentId) || nested) return false;
  // Anything else the nodes may depend on without knowing it (a layer, a linetype, a block no
  // cached reference drew through this model): nothing cached can be trusted.
  invalidate();
  return false;
}

void OdGsBaseModel::onAdded(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object)
{
  // A long transaction began: its block's container knows it, and the model.
  if (!parentId && object)
    if (OdGiIndirectEntityDataForLongTransaction* data = longTransactionData(object)) {
      if (OdGsContainerNode* block = containerNode(data->blockId(object)))
        block->setFlags(OdGsNode::kLongTransactionBlock, true);
      m_longTransaction = true;
      markViewPropsChanged();
      return;
    }
  // An entity joining a container is merged into its list at the next update (a container not
  // valid lists its drawable anyway); under addition mode 1 its node is pushed at the front and
  // the next update links the list again in drawing order. One joining a block definition
  // changes every reference to the block.
  if (OdGsContainerNode* container = containerNode(parentId)) {
    if (container->hasFlags(OdGsNode::kValid) && m_additionMode == 1 && id) {
      container->addChild(entityNode(id, true, parentId), true);
    } else if (container->hasFlags(OdGsNode::kValid)) {
      container->setFlags(OdGsContainerNode::kMergeChildren | OdGsContainerNode::kContentChanged, true);
      container->markInvalid(false, -1);
    }
    // Where the new drawable lies is known only once it is drawn.
    for (OdGsBaseVectorizeView* view : m_updatedViews) view->invalidate();
    return;
  }
  // A drawable joined what no container stands for.
  markViewPropsChanged();
  if (invalidateInserts(parentId)) return;
  invalidate();
}

void OdGsBaseModel::onErased(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object)
{
  if (!placeErased(id, parentId, object)) markViewPropsChanged();
}

bool OdGsBaseModel::placeErased(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object)
{
  // A long transaction ended: no entity is in its work set any more.
  if (!parentId && object)
    if (OdGiIndirectEntityDataForLongTransaction* data = longTransactionData(object)) {
      OdGsContainerNode* block = containerNode(data->blockId(object));
      if (block && block->hasFlags(OdGsNode::kLongTransactionBlock)) {
        for (auto& e : m_entities)
          if (e.second->container() == block) e.second->setFlags(OdGsNode::kInWorkSet, false);
        block->setFlags(OdGsNode::kLongTransactionBlock, false);
      }
      m_longTransaction = false;
      return false;
    }
  if (dropLayerUsers(id)) {
    auto layer = m_layers.find(id);
    unlinkPendingLayer(layer->second);
    deleteNode(layer->second);
    m_layers.erase(layer);
    return false;
  }
  // An erased material leaves the cache; its node goes.
  if (OdGsMaterialNode* material = materialNode(id)) {
    if (!m_pMaterialCache.isNull()) m_pMaterialCache->removeNode(id);
    m_materials.erase(id);
    deleteNode(material);
  }
  auto entity = id ? m_entities.find(id) : m_entities.end();
  if (entity != m_entities.end()) {
    invalidateRegion(id);
    dropEntityNode(entity->second, false);
    if (isContainer(parentId)) return true;
  }
  if (OdGsContainerNode* container = containerNode(id)) {
    container->invalidate(nullptr, nullptr, 0);
    return false;
  }
  if (isContainer(parentId)) return false;
  const bool nested = invalidateInserts(id);
  if (invalidateInserts(parentId) || nested) return false;
  invalidate();
  return false;
}

void OdGsBaseModel::dropEntityNode(OdGsEntityNode* node, bool atOnce)
{
  OdDbStub* id = node->drawableId();
  // A reference's attributes have their nodes through it.
  std::vector<OdDbStub*> attributes;
  if (auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(node)) {
    attributes = reference->attributes();
    if (auto* grid = dynamic_cast<OdGsMInsertBlockNode*>(reference))
      attributes.insert(attributes.end(), grid->unchainedAttributes().begin(), grid->unchainedAttributes().end());
    reference->unchainAttributes();
  } else if (auto* owner = dynamic_cast<OdGsBlockReferenceNode*>(entityNode(nestedOwner(id), false))) {
    // An attribute leaves its reference's chain.
    owner->unchainAttribute(node);
  }
  m_highlight.removeNode(node);
  m_entities.erase(id);
  for (auto& layer : m_layers) layer.second->removeUser(id);
  // An erased reference leaves the blocks it drew.
  if (node->isBlockReference())
    for (auto& block : m_blocks) block.second->removeInsert(id);
  bool gone = true;
  if (OdGsContainerNode* parent = node->container()) {
    parent->uncountChild();
    if (atOnce) {
      parent->unlinkChild(node);
    } else if (!parent->removeChild(node)) {
      // A child that is not its list's head waits there for the purge, with nothing recorded.
      node->invalidate();
      gone = false;
    }
  }
  // Drawn now: it goes when no node of the model is drawn any more, with nothing recorded and
  // out of its indexes (it stays on the model's list of nodes until then).
  if (gone && std::find(m_drawnNodes.begin(), m_drawnNodes.end(), node) != m_drawnNodes.end()) {
    node->invalidate();
    m_erasedWhileDrawn.push_back(node);
  } else if (gone) {
    deleteNode(node);
  }
  for (OdDbStub* attribute : attributes) {
    auto found = m_entities.find(attribute);
    if (found != m_entities.end()) dropEntityNode(found->second, atOnce);
  }
}

void OdGsBaseModel::watchXrefDatabase(OdRxObject* database)
{
  if (!database) return;
  if (!m_pXrefReactor) m_pXrefReactor.reset(new OdGsXrefUnloadReactorImpl(this, m_pAccessor));
  m_pXrefReactor->watch(database);
}

bool OdGsBaseModel::isXrefDatabaseWatched(const OdRxObject* database) const
{
  return m_pXrefReactor && m_pXrefReactor->isWatched(database);
}

void OdGsBaseModel::noteForeignId(OdDbStub* id, OdDbStub* cachedId)
{
  if (!id || !m_databaseOf) return;
  OdRxObject* database = m_databaseOf(id);
  if (!database || database == m_databaseOf(cachedId)) return;
  watchXrefDatabase(database);
  if (isXrefDatabaseWatched(database)) m_foreignIds[database].insert(id);
}

void OdGsBaseModel::onXrefUnloaded(OdRxObject* database)
{
  // The ids of the drawing were noted while they lived: none is read now, as ids of other
  // drawings that went before may be gone.
  auto found = m_foreignIds.find(database);
  if (found == m_foreignIds.end()) return;
  const std::unordered_set<OdDbStub*> ids = std::move(found->second);
  m_foreignIds.erase(found);
  const auto ofDatabase = [&](OdDbStub* id) { return id && ids.count(id) != 0; };
  // The block nodes of the drawing's blocks, at the front of the list.
  std::vector<OdGsBlockNode*> unloaded;
  for (OdGsNode* n = m_pFirstNode; n && n->isBlockNode(); n = n->nextNode()) {
    if (n->hasFlags(OdGsNode::kXrefUnloaded) || !ofDatabase(n->drawableId())) continue;
    OdGsBlockNode* block = static_cast<OdGsBlockNode*>(n);
    block->setFlags(OdGsNode::kXrefUnloaded, true);
    for (OdDbStub* insert : block->inserts())
      if (OdGsEntityNode* node = entityNode(insert, false)) node->invalidate();
    block->destroySubitems();
    unloaded.push_back(block);
  }
  // Nothing reaches those block nodes any more: a reference (or its copy) finds its block's node
  // here by id, and their ids go with the drawing.
  for (OdGsBlockNode* block : unloaded) {
    m_blocks.erase(block->drawableId());
    deleteNode(block);
  }
  // By id: a reference takes its attributes' nodes along.
  std::vector<OdDbStub*> entities;
  for (auto& e : m_entities)
    if (ofDatabase(e.first)) entities.push_back(e.first);
  for (OdDbStub* entity : entities) {
    auto found = m_entities.find(entity);
    if (found != m_entities.end()) dropEntityNode(found->second, true);
  }
  // After the nodes: an attribute's node finds its reference's by it as it goes.
  for (auto it = m_blockOf.begin(); it != m_blockOf.end();) {
    if (ofDatabase(it->first) || ofDatabase(it->second.owner) || ofDatabase(it->second.shows))
      it = m_blockOf.erase(it);
    else
      ++it;
  }
  std::vector<OdDbStub*> layers;
  for (auto& l : m_layers)
    if (ofDatabase(l.first)) layers.push_back(l.first);
  for (OdDbStub* id : layers) {
    // What was recorded under the layer goes with its node.
    dropLayerUsers(id);
    auto layer = m_layers.find(id);
    unlinkPendingLayer(layer->second);
    deleteNode(layer->second);
    m_layers.erase(layer);
  }
  // Definitions of entities the model knew no block of may be the drawing's.
  if (!unloaded.empty() || !entities.empty() || !layers.empty()) m_unownedDefinitions.clear();
}

OdGsMInsertBlockNode* OdGsBaseModel::mInsertNode(OdDbStub* id, bool create)
{
  if (!id) return nullptr;
  OdGsEntityNode* node = entityNode(id, false);
  if (OdGsMInsertBlockNode* grid = dynamic_cast<OdGsMInsertBlockNode*>(node)) return grid;
  if (!create) return nullptr;
  OdGsMInsertBlockNode* grid = new OdGsMInsertBlockNode(this, id, node ? node->container() : nullptr);
  if (node) {
    if (auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(node)) {
      grid->setBlockId(reference->blockId());
      reference->movePiecesTo(*grid);
    }
    replaceEntityNode(node, grid);
  } else {
    enterEntityNode(id, grid);
  }
  return grid;
}

void OdGsBaseModel::unlinkPendingLayer(OdGsLayerNode* layer)
{
  OdGsLayerNode* prev = nullptr;
  for (OdGsLayerNode* at = m_pPendingLayers; at; prev = at, at = at->pendingNext())
    if (at == layer) {
      if (prev)
        prev->setPendingNext(layer->pendingNext());
      else
        m_pPendingLayers = layer->pendingNext();
      break;
    }
  layer->setPendingNext(nullptr);
  layer->setPending(false);
}

void OdGsBaseModel::noteLayer(OdDbStub* layerId, OdDbStub* cachedId, const OdGiLayerTraitsData& traits,
                              OdUInt32 viewportId)
{
  if (!layerId || !cachedId) return;
  OdGsLayerNode*& node = m_layers[layerId];
  if (!node) {
    node = new OdGsLayerNode(this, layerId);
    addNode(node);
    noteForeignId(layerId, cachedId);
  }
  // A record out of date (the layer frozen or thawed in a view) is filled again.
  if (!node->isUpToDate(0)) node->setTraits(0, traits, false);
  node->ensureViewport(viewportId);
  node->addUser(cachedId);
}

void OdGsBaseModel::addLayerUser(OdDbStub* layerId, OdDbStub* cachedId)
{
  auto it = layerId && cachedId ? m_layers.find(layerId) : m_layers.end();
  if (it != m_layers.end()) it->second->addUser(cachedId);
}

const OdGsLayerNode* OdGsBaseModel::layerNode(OdDbStub* layerId) const
{
  auto it = m_layers.find(layerId);
  return it == m_layers.end() ? nullptr : it->second;
}

OdGsLayerNode* OdGsBaseModel::layerNode(OdDbStub* layerId)
{
  return const_cast<OdGsLayerNode*>(static_cast<const OdGsBaseModel*>(this)->layerNode(layerId));
}

bool OdGsBaseModel::dropLayerUsers(OdDbStub* layerId, bool all)
{
  auto it = layerId ? m_layers.find(layerId) : m_layers.end();
  if (it == m_layers.end()) return false;
  for (OdDbStub* user : it->second->users())
    if (OdGsEntityNode* node = entityNode(user, false))
      if (all || !node->playsByLayer()) node->invalidate();
  // Back to never filled, with no users.
  if (all) it->second->invalidate(nullptr, nullptr, 0);
  // What the blocks' entities drew under the layer was kept with its colours and linetypes
  // resolved; what they drew under other layers stays.
  const std::unordered_set<OdDbStub*> dropped{layerId};
  forEachDefinitionTable([&dropped](OdGsSharedRefTable& table) { table.eraseLayers(dropped); });
  // The references' definitions that did not use the layer stay.
  for (auto& block : m_blocks) block.second->forgetLayer(layerId);
  return true;
}

class OdGsBaseModel::LayerPass
{
public:
  LayerPass(OdGsBaseModel& model, bool begun) : m_model(model), m_begun(begun) {}
  ~LayerPass()
  {
    if (!m_begun) return;
    m_model.m_changedLayers.clear();
    m_model.m_changedLayerUsers.clear();
    m_model.m_layerPass = 0;
  }
  LayerPass(const LayerPass&) = delete;
  LayerPass& operator=(const LayerPass&) = delete;
  void begin() { m_begun = true; }

private:
  OdGsBaseModel& m_model;
  bool m_begun;
};

void OdGsBaseModel::noteChangedLayer(OdDbStub* layerId, const OdGsLayerNode& layer, ReachedUsers reached)
{
  m_changedLayers.insert(layerId);
  if (reached == ReachedUsers::kEvery) {
    m_changedLayerUsers.insert(layer.users().begin(), layer.users().end());
    return;
  }
  const bool nodeless = reached == ReachedUsers::kNotByLayerNodeless;
  for (OdDbStub* user : layer.users()) {
    const OdGsEntityNode* node = entityNode(user, false);
    if (node ? !node->playsByLayer() : nodeless) m_changedLayerUsers.insert(user);
  }
}

void OdGsBaseModel::processPendingLayers(OdGsBaseVectorizeView& view)
{
  if (!m_pPendingLayers) return;
  // The views the change reaches: the device's, and any other that drew through the model (the
  // pending layers are compared once, for all of them).
  std::vector<OdGsBaseVectorizeView*> views;
  const auto join = [&views](OdGsBaseVectorizeView* v) {
    if (v && std::find(views.begin(), views.end(), v) == views.end()) views.push_back(v);
  };
  if (OdGsBaseVectorizeDevice* device = view.baseDevice())
    for (int i = 0; i < device->numViews(); ++i) join(dynamic_cast<OdGsBaseVectorizeView*>(device->viewAt(i)));
  join(&view);
  for (OdGsBaseVectorizeView* v : m_updatedViews) join(v);
  const auto viewOf = [&views](OdUInt32 viewportId) -> OdGsBaseVectorizeView* {
    for (OdGsBaseVectorizeView* v : views)
      if (OdUInt32(v->viewId()) == viewportId) return v;
    return nullptr;
  };
  LayerPass pass(*this, true);
  int changes = 0;
  const auto passOn = [&] {
    if (changes == 0) return;
    // What the blocks' entities drew under the layers was kept with their colours and linetypes
    // resolved; what they drew under other layers stays.
    forEachDefinitionTable([this](OdGsSharedRefTable& table) { table.eraseLayers(m_changedLayers); });
    m_layerPass = odGsNewCacheEpoch();
    try {
      for (OdGsBaseVectorizeView* v : views)
        for (OdGsNode* node = m_pFirstNode; node; node = node->nextNode()) node->propagateLayerChanges(*v);
    } catch (...) {
      // The changed layers left the list with their records rewritten: nothing would compare
      // them again. Every view draws whole (its regions are not known any more); what was
      // recorded under the layers goes, the blocks' shared definitions with it. A failure of
      // that is let be: the first failure is the one passed on.
      for (OdGsBaseVectorizeView* v : views) {
        if (OdGsBaseVectorizeDevice* device = v->baseDevice())
          device->invalidate();
        else
          v->invalidate();
      }
      try {
        for (OdDbStub* user : m_changedLayerUsers)
          if (OdGsEntityNode* node = entityNode(user, false)) node->invalidate(nullptr, nullptr, 0);
        for (OdGsNode* node = m_pFirstNode; node; node = node->nextNode())
          if (node->isBlockNode()) static_cast<OdGsBlockNode*>(node)->clearDefinitions();
      } catch (...) {
      }
      throw;
    }
  };
  const OdInt64 shown = OdGiLayerTraits::kIsOff | OdGiLayerTraits::kPlottable;
  try {
    while (OdGsLayerNode* layer = m_pPendingLayers) {
      // The layer leaves the list once its records were compared: one whose traits fail to come
      // stays pending, its records as they were.
      OdDbStub* const layerId = layer->drawableId();
      OdGiLayerTraitsData now;
      bool differs = !view.layerTraitsNow(layerId, now);
      bool used = false;
      std::vector<std::pair<OdUInt32, OdUInt32>> reshown;   // record, its new flag word
      const OdUInt32 last = layer->hasFlags(OdGsLayerNode::kViewportDependent) ? layer->numViewportRecords() : 0;
      for (OdUInt32 v = 0; v <= last && !differs; ++v) {
        if (!layer->isUsed(v)) continue;
        used = true;
        OdGiLayerTraitsData traits = now;
        // A viewport's record that no view of that viewport takes anew cannot be told current.
        OdGsBaseVectorizeView* taker = v != 0 ? viewOf(v) : nullptr;
        if (v != 0 && (!taker || !taker->layerTraitsNow(layerId, traits))) {
          differs = true;
          break;
        }
        const OdInt64 difference = OdGsLayerNode::compareTraits(layer->layerTraits(v), traits);
        if (difference < 0 || (difference & ~shown))
          differs = true;
        else if (difference)
          reshown.emplace_back(v, traits.m_flags);
      }
      // Entities recorded under a layer whose records are not kept cannot tell what they drew.
      if (!used && !layer->users().empty()) differs = true;
      // The sets are filled before the layer's records change and it leaves the list: a failure
      // while filling leaves the layer pending, to be compared again.
      if (differs) {
        noteChangedLayer(layerId, *layer, ReachedUsers::kEvery);
        layer->invalidate(nullptr, nullptr, 0);
        ++changes;
      } else if (!reshown.empty()) {
        // Turned off or on, made plotted or not: the recordings by layer play by its flags,
        // showing or hiding in their regions.
        noteChangedLayer(layerId, *layer, ReachedUsers::kNotByLayer);
        for (OdDbStub* user : layer->users())
          if (OdGsEntityNode* node = entityNode(user, false))
            if (node->playsByLayer()) node->invalidateDrawnRegions();
        for (const auto& record : reshown) layer->layerTraits(record.first).m_flags = record.second;
        ++changes;
      }
      m_pPendingLayers = layer->pendingNext();
      layer->setPendingNext(nullptr);
      layer->setPending(false);
    }
  } catch (...) {
    // What was compared before the failure reaches the views all the same.
    passOn();
    throw;
  }
  passOn();
}

void OdGsBaseModel::noteNested(OdDbStub* nestedId, OdDbStub* cachedId)
{
  if (!nestedId || !cachedId || !knowsReferences()) return;
  auto it = m_blockOf.find(nestedId);
  if (it == m_blockOf.end()) {
    OdDbStub* block = m_ownerOf(nestedId);
    it = m_blockOf.emplace(nestedId, Nested{block ? block : nestedId, referencedBlock(nestedId)}).first;
    noteForeignId(nestedId, cachedId);
    noteForeignId(it->second.owner, cachedId);
    noteForeignId(it->second.shows, cachedId);
  }
  blockNodeFor(it->second.owner).addInsert(cachedId);
  // A reference may read its block's entities without drawing them as nested drawables (a
  // multiple insert does): its block knows the cached entity all the same.
  if (it->second.shows) blockNodeFor(it->second.shows).addInsert(cachedId);
}

OdGsBlockNode& OdGsBaseModel::blockNodeFor(OdDbStub* blockId)
{
  OdGsBlockNode*& node = m_blocks[blockId];
  if (!node) {
    node = new OdGsBlockNode(this, blockId);
    addNode(node);
  }
  return *node;
}

void OdGsBaseModel::noteRecorded(OdDbStub* cachedId)
{
  if (!cachedId || !knowsReferences()) return;
  OdDbStub* block = referencedBlock(cachedId);
  if (!block) return;
  OdGsBlockNode& blockNode = blockNodeFor(block);
  blockNode.addInsert(cachedId);
  OdGsEntityNode* node = entityNode(cachedId, false);
  if (!node) return;
  OdGsBlockReferenceNode* reference = dynamic_cast<OdGsBlockReferenceNode*>(node);
  if (!reference) {
    reference = new OdGsBlockReferenceNode(this, cachedId, node->container());
    replaceEntityNode(node, reference);
  }
  reference->setBlockId(block);
}

const OdGiIndirectEntityDataForBlockRef* OdGsBaseModel::referenceData(OdDbStub* id, OdSmartPtr<OdGiDrawable>& drawable) const
{
  if (!id || !m_pAccessor) return nullptr;
  drawable = m_pAccessor->openDrawable(id);
  if (drawable.isNull() || !m_pAccessor->isKind(drawable.get(), OdGiIndirectEntityAccessor::kBlockReference))
    return nullptr;
  return dynamic_cast<OdGiIndirectEntityDataForBlockRef*>(
      m_pAccessor->getData(drawable.get(), OdGiIndirectEntityAccessor::kBlockReference));
}

OdDbStub* OdGsBaseModel::referencedBlock(OdDbStub* id) const
{
  if (!id) return nullptr;
  if (m_referencedBlock) return m_referencedBlock(id);
  // An erased reference still names its block: its node and the blocks it drew are found.
  OdGiDrawablePtr drawable;
  const OdGiIndirectEntityDataForBlockRef* data = referenceData(id, drawable);
  return data ? data->blockTableRecordId(drawable.get()) : nullptr;
}

std::vector<OdDbStub*> OdGsBaseModel::attributesOf(OdDbStub* referenceId) const
{
  std::vector<OdDbStub*> ids;
  OdGiDrawablePtr drawable;
  const OdGiIndirectEntityDataForBlockRef* data = referenceData(referenceId, drawable);
  if (OdGiIndirectEntityDataForBlockRef::AttribIteratorPtr it = data ? data->newAttribIterator(drawable.get(), true) : nullptr)
    for (it->start(); !it->done(); it->step()) ids.push_back(it->objectId());
  return ids;
}

OdDbStub* OdGsBaseModel::nestedOwner(OdDbStub* nestedId) const
{
  auto it = nestedId ? m_blockOf.find(nestedId) : m_blockOf.end();
  return it == m_blockOf.end() ? nullptr : it->second.owner;
}

OdDbStub* OdGsBaseModel::nestedShows(OdDbStub* nestedId) const
{
  auto it = nestedId ? m_blockOf.find(nestedId) : m_blockOf.end();
  return it == m_blockOf.end() ? nullptr : it->second.shows;
}

OdGsEntityNode* OdGsBaseModel::attributeNode(OdDbStub* attributeId, OdDbStub* referenceId)
{
  OdGsEntityNode* reference = entityNode(referenceId, false);
  OdGsContainerNode* container = reference ? reference->container() : nullptr;
  OdDbStub* const containerId = container ? container->drawableId() : nullptr;
  OdGsEntityNode* node = entityNode(attributeId, true, containerId);
  auto* owner = dynamic_cast<OdGsBlockReferenceNode*>(reference);
  if (!owner || owner->chains(node)) return node;
  // The chain numbers the attributes: made whole in the reference's order of them, each
  // attribute's node kept or made, when the one drawn is not in it.
  const std::vector<OdDbStub*> ids = attributesOf(referenceId);
  if (std::find(ids.begin(), ids.end(), attributeId) != ids.end()) {
    owner->unchainAttributes();
    for (OdDbStub* id : ids) owner->chainAttribute(id == attributeId ? node : entityNode(id, true, containerId));
  } else {
    owner->chainAttribute(node);
  }
  return node;
}

OdGsBlockNode* OdGsBaseModel::blockNode(OdDbStub* blockId) const
{
  auto it = m_blocks.find(blockId);
  return it == m_blocks.end() ? nullptr : it->second;
}

OdGsSharedRefTable* OdGsBaseModel::definitionsOf(OdDbStub* entityId, bool create)
{
  auto owner = m_blockOf.find(entityId);
  if (owner == m_blockOf.end()) return &m_unownedDefinitions;
  if (create) return &blockNodeFor(owner->second.owner).definitions();
  auto block = m_blocks.find(owner->second.owner);
  return block == m_blocks.end() ? nullptr : &block->second->definitions();
}

OdGsBlockNode* OdGsBaseModel::ownerBlockNode(OdDbStub* id) const
{
  auto owner = m_blockOf.find(id);
  auto block = m_blocks.find(owner == m_blockOf.end() ? id : owner->second.owner);
  return block == m_blocks.end() ? nullptr : block->second;
}

void OdGsBaseModel::countSharedRecord(OdDbStub* id)
{
  ++m_sharedRecords;
  if (OdGsBlockNode* block = ownerBlockNode(id)) block->countRecord();
}

void OdGsBaseModel::countSharedPlay(OdDbStub* id)
{
  ++m_sharedPlays;
  if (OdGsBlockNode* block = ownerBlockNode(id)) block->countPlay();
}

void OdGsBaseModel::resetCounters()
{
  m_regenerations = m_sharedRecords = m_sharedPlays = m_drawn = m_culled = m_sharedMetafiles = 0;
  for (auto& block : m_blocks) block.second->resetCounts();
}

const OdGsSharedGeometry* OdGsBaseModel::blockGeometry(OdDbStub* blockId, const void* view, OdUInt64 epoch,
                                                       const OdGiSubEntityTraitsValues& outer,
                                                       const OdGiSubEntityTraitsValues* byBlock) const
{
  auto block = blockId ? m_blocks.find(blockId) : m_blocks.end();
  return block == m_blocks.end() ? nullptr : block->second->definitions().find(blockId, view, epoch, outer, byBlock);
}

void OdGsBaseModel::setBlockGeometry(OdDbStub* blockId, const void* view, OdUInt64 epoch,
                                     const OdGiSubEntityTraitsValues& outer, const OdGiSubEntityTraitsValues* byBlock,
                                     std::unique_ptr<OdGsSharedGeometry> geometry)
{
  if (!blockId || !geometry) return;
  blockNodeFor(blockId).definitions().add(blockId, view, epoch, outer, byBlock, std::move(geometry));
}

void OdGsBaseModel::forEachDefinitionTable(const std::function<void(OdGsSharedRefTable&)>& f)
{
  f(m_unownedDefinitions);
  for (auto& block : m_blocks) f(block.second->definitions());
}

const OdGsSharedGeometry* OdGsBaseModel::sharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch,
                                                        const OdGiSubEntityTraitsValues& outer,
                                                        const OdGiSubEntityTraitsValues* byBlock) const
{
  const OdGsSharedRefTable* table = const_cast<OdGsBaseModel*>(this)->definitionsOf(id, false);
  return table ? table->find(id, view, epoch, outer, byBlock) : nullptr;
}

void OdGsBaseModel::setSharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch,
                                      const OdGiSubEntityTraitsValues& outer,
                                      const OdGiSubEntityTraitsValues* byBlock,
                                      std::unique_ptr<OdGsSharedGeometry> geometry)
{
  if (!id || !geometry) return;
  definitionsOf(id, true)->add(id, view, epoch, outer, byBlock, std::move(geometry));
}

bool OdGsBaseModel::placeBlockChange(OdDbStub* id, const OdRxObject* object)
{
  auto block = id && object && m_pAccessor ? m_blocks.find(id) : m_blocks.end();
  if (block == m_blocks.end()) return false;
  auto* data = dynamic_cast<OdGiIndirectEntityDataForBlock*>(
      m_pAccessor->getData(object, OdGiIndirectEntityAccessor::kBlockTableRecord));
  // A block that depends on an external drawing changes as that drawing loads: every view
  // draws whole, as for a change the model cannot place.
  if (!data || data->isDependent(object)) return false;
  // Each reference is placed as its region when it is an entity of a container the views draw;
  // one drawn nested, or nowhere, is no region of its own.
  std::vector<OdDbStub*> inserts(block->second->inserts().begin(), block->second->inserts().end());
  std::vector<OdGsContainerNode*> containers;
  containers.reserve(inserts.size());
  for (OdDbStub* insert : inserts) {
    const OdGsEntityNode* node = entityNode(insert, false);
    if (!node || !node->container() || !isContainer(node->container()->drawableId())) return false;
    containers.push_back(node->container());
  }
  for (OdDbStub* insert : inserts) invalidateRegion(insert);
  invalidateInserts(id);
  for (OdGsContainerNode* container : containers) container->markInvalid(false, -1);
  return true;
}

bool OdGsBaseModel::invalidateInserts(OdDbStub* id)
{
  if (!id || !knowsReferences()) return false;
  if (OdGsSharedRefTable* table = definitionsOf(id, false)) table->erase(id);
  const auto dropInserts = [this](OdDbStub* blockId, OdDbStub* entityId) {
    auto block = m_blocks.find(blockId);
    if (block == m_blocks.end()) return false;
    // What the grids drew of the whole block; the definitions shared by its references, and the
    // contents a reference keeps of its own, list the block again and forget what the entity
    // drew (their recordings are in the block's own coordinates: a change of the block itself
    // leaves them).
    block->second->definitions().erase(blockId);
    block->second->forgetEntity(entityId);
    for (OdDbStub* insert : block->second->inserts())
      if (OdGsEntityNode* node = entityNode(insert, false)) {
        if (auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(node))
          reference->contentsChanged(blockId, entityId);
        else
          node->invalidate();
      }
    return true;
  };
  // The object as a block, and as an entity of its block.
  bool found = dropInserts(id, nullptr);
  auto owner = m_blockOf.find(id);
  if (owner != m_blockOf.end() && owner->second.owner != id) found = dropInserts(owner->second.owner, id) || found;
  return found;
}

void OdGsBaseModel::invalidate()
{
  markViewPropsChanged();
  m_linetypeStamp = odGsNewCacheEpoch();
  for (auto& e : m_entities) e.second->invalidate();
  for (auto& c : m_containers) c.second->markInvalid(false, -1);
  dropSharedGeometry();
}

void OdGsBaseModel::dropSharedGeometry()
{
  forEachDefinitionTable([](OdGsSharedRefTable& table) { table.clear(); });
  for (auto& block : m_blocks) block.second->clearDefinitions();
}

void OdGsBaseModel::forgetView(const void* view)
{
  // The metafiles leave the indexes before the indexes go; then the slot is free.
  for (auto& e : m_entities) e.second->invalidate(nullptr, view, 0);
  for (auto& c : m_containers) c.second->forgetView(view);
  m_unownedDefinitions.forgetView(view);
  for (auto& block : m_blocks) block.second->forgetView(view);
  const int slot = viewSlot(view, false);
  if (slot >= 0) m_views[size_t(slot)] = nullptr;
  m_viewportOf.erase(view);
  m_updatedViews.erase(std::remove(m_updatedViews.begin(), m_updatedViews.end(), view), m_updatedViews.end());
  m_lastView = nullptr;
  m_lastSlot = -1;
}

void OdGsBaseModel::invalidate(int hint)
{
  switch (hint) {
  case kInvalidateNothing:
    return;
  case kInvalidateMaterials:
    if (!m_pMaterialCache.isNull()) m_pMaterialCache->invalidateAll();
    return;
  case kInvalidateLinetypeCaches:
    m_linetypeStamp = odGsNewCacheEpoch();
    return;
  case kInvalidateViewProps:
    m_viewProps.clear();
    return;
  case kInvalidateAll:
    m_linetypeStamp = odGsNewCacheEpoch();
    dropSharedGeometry();
    for (OdGsNode* n = m_pFirstNode; n; n = n->nextNode())
      if (!n->isBlockNode()) n->invalidate(nullptr, nullptr, 0);
    dropPendingLayers();
    m_viewProps.clear();
    return;
  default:
    throw OdError(eInvalidInput);
  }
}

void OdGsBaseModel::invalidate(const OdGsView* view)
{
  if (!view) {
    for (const void* v : m_views)
      if (v) invalidateView(v, 0x7ffff);
    return;
  }
  // The views know themselves by their own address.
  const OdGsBaseVectorizeView* base = dynamic_cast<const OdGsBaseVectorizeView*>(view);
  invalidateView(base ? static_cast<const void*>(base) : static_cast<const void*>(view), 0x7ffff);
}

void OdGsBaseModel::invalidateView(const void* view, OdUInt32 mask)
{
  if (viewSlot(view, false) < 0) {
    dropViewProps(view);
    return;
  }
  LayerPass pass(*this, false);
  OdUInt32 viewportId = 0;
  if (mask == OdGsViewProps::kFrozenLayers && viewportOf(view, viewportId)) {
    pass.begin();
    // What was recorded under a layer out of date for the viewport. A recording by layer names
    // a layer now frozen when it drew on it; for the others, and for a layer now thawed (what
    // was drawn while it was frozen left out what lay on it), the layer nodes list the
    // entities recorded under them.
    const OdArray<OdDbStub*>& frozen = static_cast<const OdGsBaseVectorizeView*>(view)->frozenLayers();
    for (const auto& layer : m_layers)
      if (layer.second->isUsed(viewportId) && !layer.second->isUpToDate(viewportId)) {
        const bool thawed = !std::binary_search(frozen.begin(), frozen.end(), layer.first);
        noteChangedLayer(layer.first, *layer.second,
                         thawed ? ReachedUsers::kEvery : ReachedUsers::kNotByLayerNodeless);
      }
    forEachDefinitionTable([this, view](OdGsSharedRefTable& table) { table.eraseLayers(m_changedLayers, view); });
  }
  for (OdGsNode* n = m_pFirstNode; n; n = n->nextNode())
    if (!n->isBlockNode()) n->invalidate(nullptr, view, mask);
  // The blocks' definitions drawn under the changed layers go too (after the references asked
  // them what they used).
  const auto updated = std::find(m_updatedViews.begin(), m_updatedViews.end(), view);
  if (!m_changedLayers.empty() && updated != m_updatedViews.end())
    for (OdGsNode* n = m_pFirstNode; n; n = n->nextNode())
      if (n->isBlockNode()) n->propagateLayerChanges(**updated);
  dropViewProps(view);
}

void OdGsBaseModel::dropViewProps(const void* view)
{
  const auto vp = m_viewportOf.find(view);
  if (vp == m_viewportOf.end()) return;
  if (m_viewProps.size() == size_t(vp->second) + 1)
    m_viewProps.pop_back();
  else if (vp->second < m_viewProps.size())
    m_viewProps[vp->second].m_regenType = 0;
}

void OdGsBaseModel::viewStateChanged(const void* view)
{
  if (m_viewportOf.find(view) == m_viewportOf.end()) return;
  for (auto& e : m_entities) e.second->invalidateStored(view, OdGsViewProps::kAllProperties);
  dropViewProps(view);
}

void OdGsBaseModel::updateViewProps(const OdGsBaseVectorizeView& view)
{
  OdGsViewProps fresh;
  fresh.set(view);
  if (m_viewportOf.find(&view) == m_viewportOf.end())
    m_updatedViews.push_back(const_cast<OdGsBaseVectorizeView*>(&view));
  m_viewportOf[&view] = fresh.m_viewportId;
  OdGsViewProps& record = viewProps(fresh.m_viewportId);
  if (!record.isFilled()) {
    record = fresh;
    record.m_changed = OdGsViewProps::kAllProperties;
    return;
  }
  const OdUInt32 changed = record.difference(fresh);
  if (changed & (OdGsViewProps::kRegenerationType | OdGsViewProps::kRenderMode)) {
    record = fresh;
    record.m_changed = changed;
  } else {
    record.m_changed = 0;
  }
}

bool OdGsBaseModel::viewportOf(const void* view, OdUInt32& viewportId) const
{
  const auto it = m_viewportOf.find(view);
  if (it == m_viewportOf.end()) return false;
  viewportId = it->second;
  return true;
}

bool OdGsBaseModel::isValidFor(const void* view) const
{
  const auto vp = m_viewportOf.find(view);
  if (vp == m_viewportOf.end()) return true;
  return !m_pPendingLayers && isViewPropsValid(vp->second) &&
         !(m_viewProps[vp->second].m_changed & OdGsViewProps::kDrawablesChanged);
}

void OdGsBaseModel::invalidateRegion(OdDbStub* id)
{
  OdGsEntityNode* node = id ? entityNode(id, false) : nullptr;
  // A view that does not draw the entity's container itself cannot show it, unless the
  // container is one that no view draws itself (a block's, drawn through references).
  OdDbStub* containerId = node && node->container() ? node->container()->drawableId() : nullptr;
  const bool topLevel = containerId && std::any_of(m_updatedViews.begin(), m_updatedViews.end(),
                                                   [&](const OdGsBaseVectorizeView* v) {
                                                     return v->drawsDrawable(containerId);
                                                   });
  for (OdGsBaseVectorizeView* view : m_updatedViews) {
    OdGeExtents3d box;
    OdGsDeviceRect rect;
    if (node && node->worldExtents(view, box) && view->regionOf(box, node->maxLineweightUsed(), rect)) {
      view->invalidate(rect);
      continue;
    }
    if (topLevel && !view->drawsDrawable(containerId)) continue;
    const auto vp = m_viewportOf.find(view);
    if (vp != m_viewportOf.end() && vp->second < m_viewProps.size())
      m_viewProps[vp->second].m_changed |= OdGsViewProps::kDrawablesChanged;
    // Drawn whole, its rectangle is invalid on the device: the views under it draw there too.
    view->invalidate();
  }
}

bool OdGsBaseModel::tellsViewsOf(OdGsDevice& device) const
{
  if (device.numViews() == 0) return false;
  for (int i = 0; i < device.numViews(); ++i) {
    const OdGsBaseVectorizeView* view = dynamic_cast<const OdGsBaseVectorizeView*>(device.viewAt(i));
    if (!view || m_viewportOf.find(view) == m_viewportOf.end() || !view->drawsOnlyThrough(this)) return false;
  }
  return true;
}

bool OdGsBaseModel::isViewPropsValid(OdUInt32 viewportId) const
{
  return viewportId < m_viewProps.size() && m_viewProps[viewportId].isFilled();
}

OdUInt32 OdGsBaseModel::changedProps(OdUInt32 viewportId) { return viewProps(viewportId).m_changed; }

OdGsViewProps& OdGsBaseModel::viewProps(OdUInt32 viewportId)
{
  if (viewportId >= m_viewProps.size()) m_viewProps.resize(size_t(viewportId) + 1);
  return m_viewProps[viewportId];
}

void OdGsBaseModel::markViewPropsChanged()
{
  for (OdGsViewProps& record : m_viewProps) record.m_changed |= OdGsViewProps::kDrawablesChanged;
}

void OdGsBaseModel::dropPendingLayers()
{
  while (OdGsLayerNode* layer = m_pPendingLayers) {
    m_pPendingLayers = layer->pendingNext();
    layer->setPendingNext(nullptr);
    layer->setPending(false);
    // Its users' recordings go with its record.
    dropLayerUsers(layer->drawableId());
  }
}

void OdGsBaseModel::addView(const void* view)
{
  const int slot = viewSlot(view, true);
  if (slot >= 0) ++m_viewUses[size_t(slot)];
}

void OdGsBaseModel::removeView(const void* view)
{
  const int slot = viewSlot(view, false);
  if (slot < 0) return;
  if (m_viewUses[size_t(slot)] > 0) --m_viewUses[size_t(slot)];
  if (m_viewUses[size_t(slot)] == 0) forgetView(view);
}

int OdGsBaseModel::viewUseCount(const void* view) const
{
  const int slot = const_cast<OdGsBaseModel*>(this)->viewSlot(view, false);
  return slot < 0 ? 0 : m_viewUses[size_t(slot)];
}

void OdGsBaseModel::setVisualStyle(const OdGiVisualStyle* style)
{
  if (m_pVisualStyle.isNull()) throw OdError(eNotInitializedYet);
  m_pVisualStyle->setVisualStyle(style);
}

bool OdGsBaseModel::visualStyle(OdGiVisualStyle& out) const
{
  const OdGiVisualStyle* style = m_pVisualStyle.isNull() ? nullptr : m_pVisualStyle->visualStyle();
  if (!style) return false;
  out.setFaceStyle(style->faceStyle());
  out.setEdgeStyle(style->edgeStyle());
  out.setDisplayStyle(style->displayStyle());
  return true;
}

OdDbStub* OdGsBaseModel::visualStyleId() const
{
  return m_pVisualStyle.isNull() ? nullptr : m_pVisualStyle->underlyingId();
}

OdGsExtAccum& OdGsBaseModel::extentsAccumulator()
{
  if (m_pExtAccum.isNull()) m_pExtAccum = OdGsExtAccum::createObject();
  return *m_pExtAccum;
}

void OdGsBaseModel::setVisualStyle(OdDbStub* visualStyleId)
{
  if (!visualStyleId) {
    m_pVisualStyle.release();
    return;
  }
  m_pVisualStyle = OdGsVisualStyleProperties::castFrom(odGsCreateProperties(OD_T("OdGsVisualStyleProperties")).get());
  if (m_pVisualStyle.isNull()) throw OdError(eNotInitializedYet);
  m_pVisualStyle->setOpenDrawableFn(m_openFn);
  OdGiDrawablePtr style = m_pVisualStyle->openDrawable(visualStyleId, nullptr);
  m_pVisualStyle->update(style.get(), nullptr, OdGsProperties::kVisualStyle);
}
