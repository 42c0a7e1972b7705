// OdGsBaseModel: the nodes of the graphics cache and what changes of the drawing do to them.
#include "graphics/gs/OdGsBaseModel.h"
#include <algorithm>
#include <atomic>
#include "graphics/gs/OdGsVisualStyleProperties.h"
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

OdGsEntityNode::~OdGsEntityNode()
{
  for (auto& e : m_entries) unindex(*e);
}

bool OdGsEntityNode::Entry::extents3d(OdGeExtents3d& e) const
{
  if (!hasWorld) return false;
  e = world;
  return true;
}

OdGsEntityNode::Entry* OdGsEntityNode::entryFor(const void* view) const
{
  for (const auto& e : m_entries)
    if (e->view == view) return e.get();
  return nullptr;
}

OdGsEntityNode::Entry& OdGsEntityNode::entry(const void* view)
{
  if (Entry* e = entryFor(view)) return *e;
  m_entries.push_back(std::make_unique<Entry>());
  m_entries.back()->view = view;
  return *m_entries.back();
}

void OdGsEntityNode::unindex(Entry& e)
{
  if (!e.indexed) return;
  e.indexed = false;
  if (OdSiSpatialIndex* index = m_pModel ? m_pModel->spatialIndex(e.view, m_container, false) : nullptr)
    index->remove(&e);
}

OdGiGeometryMetafile* OdGsEntityNode::metafileFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents) const
{
  if (extents) *extents = nullptr;
  const Entry* e = entryFor(view);
  if (!e || e->epoch != epoch || e->metafile.isNull()) return nullptr;
  if (extents && e->bounded) *extents = &e->eyeBox;
  return e->metafile.get();
}

void OdGsEntityNode::setMetafile(const void* view, OdUInt64 epoch, OdGiGeometryMetafile* metafile,
                                 const OdGeExtents3d* extents)
{
  Entry& e = entry(view);
  e.epoch = epoch;
  e.metafile = metafile;
  e.bounded = extents != nullptr;
  e.eyeBox = extents ? *extents : OdGeExtents3d();
}

void OdGsEntityNode::setWorldExtents(const void* view, const OdGeExtents3d* extents)
{
  Entry& e = entry(view);
  // The index must not see the box change under it.
  unindex(e);
  e.hasWorld = extents != nullptr && extents->isValidExtents();
  e.world = e.hasWorld ? *extents : OdGeExtents3d();
  if (!e.hasWorld || !m_pModel || !m_container) return;
  if (OdSiSpatialIndex* index = m_pModel->spatialIndex(view, m_container, true)) {
    index->insert(&e);
    e.indexed = true;
  }
}

bool OdGsEntityNode::worldExtents(const void* view, OdGeExtents3d& extents) const
{
  const Entry* e = entryFor(view);
  return e && e->extents3d(extents);
}

bool OdGsEntityNode::foundBy(const void* view, OdUInt64 stamp) const
{
  const Entry* e = entryFor(view);
  return e && e->stamp == stamp;
}

void OdGsEntityNode::markFound(OdSiEntity* entry, OdUInt64 stamp) { static_cast<Entry*>(entry)->stamp = stamp; }

void OdGsEntityNode::invalidate()
{
  for (auto& e : m_entries) unindex(*e);
  m_entries.clear();
}

void OdGsEntityNode::forgetView(const void* view)
{
  for (auto& e : m_entries)
    if (e->view == view) unindex(*e);
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [view](const std::unique_ptr<Entry>& e) { return e->view == view; }),
                  m_entries.end());
}

void OdGsEntityNode::forgetWorldExtents(const void* view)
{
  if (Entry* e = entryFor(view)) {
    unindex(*e);
    e->hasWorld = false;
  }
}

OdGsBaseModel::OdGsBaseModel() = default;
OdGsBaseModel::~OdGsBaseModel()
{
  // The nodes go first: they leave the indexes as they go.
  m_entities.clear();
}

OdGsEntityNode* OdGsBaseModel::entityNode(OdDbStub* id, bool create, OdDbStub* container)
{
  auto it = m_entities.find(id);
  if (it != m_entities.end()) return it->second.get();
  if (!create) return nullptr;
  return m_entities.emplace(id, std::make_unique<OdGsEntityNode>(this, container)).first->second.get();
}

OdSiSpatialIndex* OdGsBaseModel::spatialIndex(const void* view, OdDbStub* container, bool create)
{
  const auto key = std::make_pair(view, container);
  auto it = m_indexes.find(key);
  if (it != m_indexes.end()) return it->second.get();
  if (!create) return nullptr;
  return m_indexes.emplace(key, OdSiSpatialIndex::createObject(false, 30, 20, 1e-10)).first->second.get();
}

void OdGsBaseModel::forgetViewExtents(const void* view)
{
  for (auto& e : m_entities) e.second->forgetWorldExtents(view);
}

void OdGsBaseModel::addContainer(OdDbStub* id)
{
  if (id) m_containers.insert(id);
}

// Highlighting is drawn by the views from their own state; the cache keeps none.
void OdGsBaseModel::highlight(const OdGiPathNode&, bool, const OdGsView*) {}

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

void OdGsBaseModel::onModified(OdDbStub* id, OdDbStub* parentId)
{
  if (OdGsEntityNode* node = id ? entityNode(id, false) : nullptr) {
    node->invalidate();
    return;
  }
  // A layer entities were recorded under: compared before the next draw.
  auto layer = id ? m_layers.find(id) : m_layers.end();
  if (layer != m_layers.end()) {
    if (!layer->second.isPending()) {
      layer->second.setPending(true);
      m_pendingLayers.push_back(id);
    }
    return;
  }
  // An entity of a container without a node has nothing cached (it is new, or was never drawn),
  // and a container draws its entities anew each time.
  if (isContainer(id) || isContainer(parentId)) return;
  // An entity inside a block definition, or a block: the references that drew it.
  const bool nested = invalidateInserts(id);
  if (invalidateInserts(parentId) || nested) return;
  // Anything else the nodes may depend on without knowing it (a layer, a linetype, a block no
  // cached reference drew through this model): nothing cached can be trusted.
  invalidate();
}

void OdGsBaseModel::onAdded(OdDbStub*, OdDbStub* parentId)
{
  // An entity joining a container is drawn at the next draw; one joining a block definition
  // changes every reference to the block.
  if (isContainer(parentId) || invalidateInserts(parentId)) return;
  invalidate();
}

void OdGsBaseModel::onErased(OdDbStub* id, OdDbStub* parentId)
{
  m_mInserts.erase(id);
  if (dropLayerUsers(id)) {
    m_layers.erase(id);
    return;
  }
  if (m_entities.erase(id) != 0) {
    for (auto& layer : m_layers) layer.second.removeUser(id);
    if (isContainer(parentId)) return;
  }
  if (isContainer(parentId) || isContainer(id)) return;
  const bool nested = invalidateInserts(id);
  if (invalidateInserts(parentId) || nested) return;
  invalidate();
}

OdGsMInsertBlockNode* OdGsBaseModel::mInsertNode(OdDbStub* id, bool create)
{
  if (!id) return nullptr;
  auto it = m_mInserts.find(id);
  if (it != m_mInserts.end()) return &it->second;
  return create ? &m_mInserts[id] : nullptr;
}

bool OdGsLayerNode::sameTraits(const OdGiLayerTraitsData& a, const OdGiLayerTraitsData& b)
{
  return a.m_flags == b.m_flags && a.m_lineweight == b.m_lineweight && a.m_plotStyleNameType == b.m_plotStyleNameType &&
         a.m_color == b.m_color && a.m_linetype == b.m_linetype && a.m_material == b.m_material &&
         (a.m_plotStyleNameType != OdDb::kPlotStyleNameById || a.m_plotStyleNameId == b.m_plotStyleNameId);
}

void OdGsBaseModel::noteLayer(OdDbStub* layerId, OdDbStub* cachedId, const OdGiLayerTraitsData& traits)
{
  if (!layerId || !cachedId) return;
  OdGsLayerNode& node = m_layers[layerId];
  if (!node.isUsed()) node.setTraits(traits);
  node.addUser(cachedId);
}

void OdGsBaseModel::addLayerUser(OdDbStub* layerId, OdDbStub* cachedId)
{
  auto it = layerId && cachedId ? m_layers.find(layerId) : m_layers.end();
  if (it != m_layers.end()) it->second.addUser(cachedId);
}

const OdGsLayerNode* OdGsBaseModel::layerNode(OdDbStub* layerId) const
{
  auto it = m_layers.find(layerId);
  return it == m_layers.end() ? nullptr : &it->second;
}

bool OdGsBaseModel::dropLayerUsers(OdDbStub* layerId)
{
  auto it = layerId ? m_layers.find(layerId) : m_layers.end();
  if (it == m_layers.end()) return false;
  for (OdDbStub* user : it->second.users())
    if (OdGsEntityNode* node = entityNode(user, false)) node->invalidate();
  it->second = OdGsLayerNode();
  // What the blocks' entities drew was kept with the layer's colours and linetypes resolved.
  m_shared.clear();
  return true;
}

void OdGsBaseModel::refreshPendingLayers(const std::function<bool(OdDbStub*, OdGiLayerTraitsData&)>& traitsOf)
{
  std::vector<OdDbStub*> pending;
  pending.swap(m_pendingLayers);
  for (OdDbStub* id : pending) {
    auto it = m_layers.find(id);
    if (it == m_layers.end()) continue;
    it->second.setPending(false);
    OdGiLayerTraitsData now;
    if (traitsOf(id, now) && OdGsLayerNode::sameTraits(it->second.traits(), now)) continue;
    dropLayerUsers(id);
  }
}

void OdGsBaseModel::noteNested(OdDbStub* nestedId, OdDbStub* cachedId)
{
  if (!nestedId || !cachedId || !m_ownerOf || !m_referencedBlock) return;
  auto it = m_blockOf.find(nestedId);
  if (it == m_blockOf.end()) {
    OdDbStub* block = m_ownerOf(nestedId);
    it = m_blockOf.emplace(nestedId, Nested{block ? block : nestedId, m_referencedBlock(nestedId)}).first;
  }
  m_blocks[it->second.owner].addInsert(cachedId);
  // A reference may read its block's entities without drawing them as nested drawables (a
  // multiple insert does): its block knows the cached entity all the same.
  if (it->second.shows) m_blocks[it->second.shows].addInsert(cachedId);
}

void OdGsBaseModel::noteRecorded(OdDbStub* cachedId)
{
  if (!cachedId || !m_ownerOf || !m_referencedBlock) return;
  if (OdDbStub* block = m_referencedBlock(cachedId)) m_blocks[block].addInsert(cachedId);
}

const OdGsBlockNode* OdGsBaseModel::blockNode(OdDbStub* blockId) const
{
  auto it = m_blocks.find(blockId);
  return it == m_blocks.end() ? nullptr : &it->second;
}

bool OdGsBaseModel::SharedEntry::drawnAs(const OdGiSubEntityTraitsValues& traits,
                                         const OdGiSubEntityTraitsValues* source) const
{
  return odGsSameTraits(outer, traits) && hasByBlock == (source != nullptr) &&
         (!source || odGsSameTraits(byBlock, *source));
}

const OdGsSharedGeometry* OdGsBaseModel::sharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch,
                                                        const OdGiSubEntityTraitsValues& outer,
                                                        const OdGiSubEntityTraitsValues* byBlock) const
{
  auto it = m_shared.find(id);
  if (it == m_shared.end()) return nullptr;
  for (const SharedEntry& e : it->second)
    if (e.view == view && e.epoch == epoch && e.drawnAs(outer, byBlock)) return e.geometry.get();
  return nullptr;
}

void OdGsBaseModel::setSharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch,
                                      const OdGiSubEntityTraitsValues& outer,
                                      const OdGiSubEntityTraitsValues* byBlock,
                                      std::unique_ptr<OdGsSharedGeometry> geometry)
{
  if (!id || !geometry) return;
  std::vector<SharedEntry>& entries = m_shared[id];
  // What the view recorded in an earlier state is of no more use.
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const SharedEntry& e) {
                                 return e.view == view && (e.epoch != epoch || e.drawnAs(outer, byBlock));
                               }),
                entries.end());
  entries.push_back({view, epoch, outer, byBlock != nullptr, byBlock ? *byBlock : OdGiSubEntityTraitsValues(),
                     std::move(geometry)});
}

bool OdGsBaseModel::invalidateInserts(OdDbStub* id)
{
  if (!id || !m_ownerOf || !m_referencedBlock) return false;
  m_shared.erase(id);
  const auto dropInserts = [this](OdDbStub* blockId) {
    auto block = m_blocks.find(blockId);
    if (block == m_blocks.end()) return false;
    for (OdDbStub* insert : block->second.inserts())
      if (OdGsEntityNode* node = entityNode(insert, false)) node->invalidate();
    return true;
  };
  // The object as a block, and as an entity of its block.
  bool found = dropInserts(id);
  auto owner = m_blockOf.find(id);
  if (owner != m_blockOf.end() && owner->second.owner != id) found = dropInserts(owner->second.owner) || found;
  return found;
}

void OdGsBaseModel::invalidate()
{
  for (auto& e : m_entities) e.second->invalidate();
  m_shared.clear();
}

void OdGsBaseModel::forgetView(const void* view)
{
  for (auto& e : m_entities) e.second->forgetView(view);
  for (auto it = m_indexes.begin(); it != m_indexes.end();)
    it = it->first.first == view ? m_indexes.erase(it) : std::next(it);
  for (auto& e : m_shared)
    e.second.erase(std::remove_if(e.second.begin(), e.second.end(), [view](const SharedEntry& s) { return s.view == view; }),
                   e.second.end());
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
