// OdGsEntityNode: an entity's recordings, one per view, and its entries in the views' indexes.
#include "graphics/gs/OdGsEntityNode.h"
#include <algorithm>
#include "graphics/conveyor/nodes/OdGiTextPieces.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiLayerTraits.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Keeps an entity's recordings in two separate stores. One holds an entry per view slot of the
// model, with the recording, its epoch, its world box and its place in the container's spatial
// index. The other holds shared metafiles filed by what they depend on: one for all views, one per
// regeneration type or one per viewport. Recording code fills them through setMetafile,
// setWorldExtents and storeGeometry, and playMetafile and select replay from the second store. The
// indexes hold plain pointers to the view entries, so an entry must leave its index before its box
// changes or it is destroyed.
KIT_RX_DEFINE(OdGsEntityNode, OdGsNode);

// An entry in a spatial index gives its box from here, so m_world has to stay the same for as long
// as the entry is indexed.
bool OdGsEntityNode::ViewEntry::extents(OdGeExtents3d& e) const
{
  if (!m_hasWorld) return false;
  e = m_world;
  return true;
}

OdGsEntityNode::OdGsEntityNode(OdGsBaseModel* model, OdDbStub* entityId, OdGsContainerNode* container)
    : OdGsNode(model, entityId), m_pContainer(container)
{
  setFlags(kAttached | kArrayMode | kViewportMode, true);
}

// The copy shares the recorded geometry but belongs to no container, so its entries start outside
// any index and without text pieces or found stamps. joinContainer puts them into the new
// container's index.
OdGsEntityNode::OdGsEntityNode(const OdGsEntityNode& source)
    : OdGsNode(source), m_pContainer(nullptr), m_extents(source.m_extents), m_lineweightIndex(source.m_lineweightIndex),
      m_byLayer(source.m_byLayer), m_layerNoted(source.m_layerNoted), m_storage(source.m_storage),
      m_pMetafile(source.m_pMetafile), m_stored(source.m_stored)
{
  setFlags(kArrayMode | kViewportMode, true);
  setFlags(source.nodeFlags() & (kExtentsValid | kExtentsOutOfRange | kNotSelectable), true);
  m_metafiles.resize(source.m_metafiles.size());
  for (size_t i = 0; i < m_metafiles.size(); ++i) {
    const ViewEntry* from = source.m_metafiles[i].get();
    if (!from) continue;
    auto m = std::make_unique<ViewEntry>();
    m->m_nAwareFlags = from->m_nAwareFlags;
    m->m_extents = from->m_extents;
    m->m_bounded = from->m_bounded;
    m->m_playsInside = from->m_playsInside;
    m->m_first.assignChain(from->m_first);
    m->m_epoch = from->m_epoch;
    m->m_hasWorld = from->m_hasWorld;
    m->m_world = from->m_world;
    m->m_view = from->m_view;
    // The entry must name the copy and not the source, because nodeOfEntry answers with this
    // pointer for whatever an index query finds.
    m->m_pNode = this;
    m_metafiles[i] = std::move(m);
  }
}

OdRxObjectPtr OdGsEntityNode::clone() const { return OdRxObjectPtr(new OdGsEntityNode(*this)); }

// Expects this node to be a copy of the source, so that equal slots stand for the same view. Only
// entries that the source had indexed are entered; one with a world box that was deliberately left
// out stays out.
void OdGsEntityNode::joinContainer(OdGsContainerNode& container, const OdGsEntityNode& source)
{
  // Set first, because index() does nothing without a container.
  m_pContainer = &container;
  for (size_t i = 0; i < m_metafiles.size() && i < source.m_metafiles.size(); ++i)
    if (m_metafiles[i] && m_metafiles[i]->m_hasWorld && source.m_metafiles[i] && source.m_metafiles[i]->m_indexed)
      index(*m_metafiles[i]);
}

OdGsEntityNode::~OdGsEntityNode()
{
  // A node that goes leaves its container's list.
  if (m_pContainer && hasFlags(kChild)) m_pContainer->unlinkChild(this);
  // The container's indexes point straight at these entries, which are freed with the array once
  // this body ends.
  for (auto& m : m_metafiles)
    if (m) unindex(*m);
}

// Finds the entry of a view through the slot number the model gives it. With create, the array
// grows as needed: slot 2 in an array of one entry resizes it to three and leaves slot 1 null,
// which is why loops over m_metafiles test each pointer. Without create nothing is changed, and an
// unknown view gives null.
OdGsEntityNode::ViewEntry* OdGsEntityNode::slot(const void* view, bool create)
{
  OdGsBaseModel* model = baseModel();
  const int i = model ? model->viewSlot(view, create) : -1;
  if (i < 0) return nullptr;
  if (size_t(i) >= m_metafiles.size()) {
    if (!create) return nullptr;
    m_metafiles.resize(size_t(i) + 1);
  }
  std::unique_ptr<ViewEntry>& m = m_metafiles[size_t(i)];
  if (!m && create) {
    m = std::make_unique<ViewEntry>();
    m->m_view = view;
    m->m_pNode = this;
  }
  return m.get();
}

OdGsEntityNode::ViewEntry* OdGsEntityNode::viewEntry(const void* view) const
{
  return const_cast<OdGsEntityNode*>(this)->slot(view, false);
}

void OdGsEntityNode::unindex(ViewEntry& m)
{
  if (!m.m_indexed) return;
  m.m_indexed = false;
  // Asked for without creating: there is no point in making an index just to remove an entry from
  // it.
  if (OdSiSpatialIndex* index = m_pContainer ? m_pContainer->spatialIndex(m.m_view, false) : nullptr)
    index->remove(&m);
}

// Gives the view's recording only if it was made at exactly this epoch, so an outdated one counts
// as none. The result and the extents point into the view's entry and are good only until that
// entry is set again or dropped.
const OdGsEntityNode::DataElement* OdGsEntityNode::recordingFor(const void* view, OdUInt64 epoch,
                                                                 const OdGeExtents3d** extents) const
{
  if (extents) *extents = nullptr;
  const ViewEntry* m = viewEntry(view);
  if (!m || m->m_epoch != epoch || m->m_first.m_pGeometry.isNull()) return nullptr;
  if (extents && m->m_bounded) *extents = &m->m_extents;
  return &m->m_first;
}

OdGiGeometryMetafile* OdGsEntityNode::metafileFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents) const
{
  const DataElement* recording = recordingFor(view, epoch, extents);
  return recording ? recording->m_pGeometry.get() : nullptr;
}

void OdGsEntityNode::setMetafile(const void* view, OdUInt64 epoch, OdGiGeometryMetafile* metafile,
                                 const OdGeExtents3d* extents)
{
  DataElement recording;
  recording.m_pGeometry = metafile;
  setMetafile(view, epoch, recording, extents);
}

void OdGsEntityNode::setMetafile(const void* view, OdUInt64 epoch, const DataElement& recording,
                                 const OdGeExtents3d* extents)
{
  ViewEntry& m = *slot(view, true);
  // What was learnt of playing it belongs to the recording in that state.
  if (m.m_epoch != epoch || m.m_first.m_pGeometry.get() != recording.m_pGeometry.get()) {
    m.m_playsInside = false;
    m.m_pTexts.reset();
    m.m_textsTried = false;
  }
  m.m_epoch = epoch;
  // assignChain frees the old chain before it copies, so handing the entry its own recording would
  // lose every element after the first.
  if (&m.m_first != &recording) m.m_first.assignChain(recording);
  m.m_bounded = extents != nullptr;
  m.m_extents = extents ? *extents : OdGeExtents3d();
}

bool OdGsEntityNode::playsInside(const void* view) const
{
  const ViewEntry* m = viewEntry(view);
  return m && m->m_playsInside;
}

void OdGsEntityNode::setPlaysInside(const void* view, bool inside)
{
  if (ViewEntry* m = viewEntry(view)) m->m_playsInside = inside;
}

// Hands out text pieces once per recording state. The first call creates them and sets keep; later
// calls return the same object with keep false. After dropTextPieces the tried mark stays, so the
// answer is null until setMetafile brings another epoch or geometry.
std::shared_ptr<OdGiTextPieces> OdGsEntityNode::textPieces(const void* view, bool& keep)
{
  keep = false;
  ViewEntry* m = viewEntry(view);
  if (!m) return nullptr;
  if (m->m_pTexts || m->m_textsTried) return m->m_pTexts;
  m->m_textsTried = true;
  m->m_pTexts = std::make_shared<OdGiTextPieces>();
  keep = true;
  return m->m_pTexts;
}

void OdGsEntityNode::dropTextPieces(const void* view)
{
  if (ViewEntry* m = viewEntry(view)) m->m_pTexts.reset();
}

// Replaces the view's world box and, when asked, enters it in the container's index. Null or
// invalid extents leave the entry without a box and outside the index.
void OdGsEntityNode::setWorldExtents(const void* view, const OdGeExtents3d* extents, bool indexed)
{
  ViewEntry& m = *slot(view, true);
  // The index must not see the box change under it.
  unindex(m);
  m.m_hasWorld = extents != nullptr && extents->isValidExtents();
  m.m_world = m.m_hasWorld ? *extents : OdGeExtents3d();
  setFlags(kInIndex, false);
  updateExtents();
  if (m.m_hasWorld && indexed) index(m);
}

// Does nothing for a node without a container or an entry already in, so an entry is never
// inserted twice.
void OdGsEntityNode::index(ViewEntry& m)
{
  if (!m_pContainer || m.m_indexed) return;
  if (OdSiSpatialIndex* index = m_pContainer->spatialIndex(m.m_view, true)) {
    index->insert(&m);
    m.m_indexed = true;
    setFlags(kInIndex, true);
    // The container's culling widens by the widest line of what its index holds.
    m_pContainer->addLineweightIndex(m_lineweightIndex);
  }
}

// Only raises the value: from 5, a call with 3 or 24 changes nothing and one with 7 gives 7. Call
// it before setWorldExtents, since it is index() that passes the value on to the container.
void OdGsEntityNode::setMaxLineweightUsed(int index)
{
  if (index > m_lineweightIndex && index <= 23) m_lineweightIndex = OdUInt8(index);
}

int OdGsEntityNode::maxLineweightUsed() const { return OdGsExtAccum::lineweightOfIndex(m_lineweightIndex); }

bool OdGsEntityNode::worldExtents(const void* view, OdGeExtents3d& extents) const
{
  const ViewEntry* m = viewEntry(view);
  return m && m->extents(extents);
}

// Tells whether a query marked the view's entry with this stamp. A query with a new stamp makes
// older marks void without a pass to clear them.
bool OdGsEntityNode::foundBy(const void* view, OdUInt64 stamp) const
{
  const ViewEntry* m = viewEntry(view);
  return m && m->m_stamp == stamp;
}

// The entry must be one of this class's view entries, as index() inserts them; the cast does not
// check it.
void OdGsEntityNode::markFound(OdSiEntity* entry, OdUInt64 stamp) { static_cast<ViewEntry*>(entry)->m_stamp = stamp; }

bool OdGsEntityNode::isFound(const OdSiEntity* entry, OdUInt64 stamp)
{
  return static_cast<const ViewEntry*>(entry)->m_stamp == stamp;
}

OdGsEntityNode* OdGsEntityNode::nodeOfEntry(OdSiEntity* entry) { return static_cast<ViewEntry*>(entry)->m_pNode; }

// Stays true only while every note since the last full drop said true. The sequence true, true,
// false, true gives true, true, false, false: after one false, only dropRecordings for all views
// lets it become true again.
void OdGsEntityNode::noteRecordedByLayer(bool byLayer)
{
  m_byLayer = byLayer && (m_byLayer || !m_layerNoted);
  m_layerNoted = true;
}

// A change of frozen layers and nothing else leaves the view's recordings usable if none of the
// layers they used has changed. The mask is compared whole, so a second property in it rules this
// out. The view pointer must be that of an OdGsBaseVectorizeView.
bool OdGsEntityNode::keepsThroughFrozenChange(const void* view, OdUInt32 mask) const
{
  return view && mask == OdGsViewProps::kFrozenLayers &&
         !layersChanged(*static_cast<const OdGsBaseVectorizeView*>(view));
}

void OdGsEntityNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  // Decided before invalidateStored, which may drop the very metafiles whose layers are examined
  // here.
  const bool keeps = keepsThroughFrozenChange(view, mask);
  invalidateStored(view, mask);
  if (!keeps) dropRecordings(parent, view);
}

// Without a view every entry goes, and with them what was learnt across views: the layer note and
// the widest lineweight. With a view only its entry goes and those values stay, as other views'
// recordings still count on them.
void OdGsEntityNode::dropRecordings(OdGsContainerNode* parent, const void* view)
{
  if (!view) {
    m_byLayer = false;
    m_layerNoted = false;
    m_lineweightIndex = 0;
  }
  if (view) {
    const int i = baseModel() ? baseModel()->viewSlot(view, false) : -1;
    if (i >= 0 && size_t(i) < m_metafiles.size() && m_metafiles[size_t(i)]) {
      unindex(*m_metafiles[size_t(i)]);
      m_metafiles[size_t(i)].reset();
      updateExtents();
    }
  } else {
    for (auto& m : m_metafiles)
      if (m) unindex(*m);
    m_metafiles.clear();
    setFlags(kInIndex, false);
    updateExtents();
  }
  if (parent) setFlags(kNotPersistent, true);
}

// Takes the box and the index entry away but keeps the recording, which can still be played.
void OdGsEntityNode::forgetWorldExtents(const void* view)
{
  if (ViewEntry* m = slot(view, false)) {
    unindex(*m);
    m->m_hasWorld = false;
    updateExtents();
  }
}

// Hands both stores to another node without copying, leaving this one empty. Index entries survive
// because the swap moves only the owning pointers, not the entries themselves.
void OdGsEntityNode::moveMetafilesTo(OdGsEntityNode& other)
{
  other.m_metafiles.swap(m_metafiles);
  other.m_storage = m_storage;
  other.m_pMetafile = std::move(m_pMetafile);
  other.m_stored.swap(m_stored);
  // Another kind of node: what it plays is not taken to lie under one layer.
  other.m_layerNoted = true;
  other.m_byLayer = false;
  m_storage = kOneForAllViews;
  m_stored.clear();
  // Index queries reach a node through this pointer, so it must follow the entries to their new
  // owner.
  for (auto& m : other.m_metafiles)
    if (m) m->m_pNode = &other;
  // The entries in the indexes stay where they are: they belong to the same container.
  other.m_pContainer = m_pContainer;
  other.setFlags(kInIndex, hasFlags(kInIndex));
  other.updateExtents();
  m_metafiles.clear();
  setFlags(kInIndex, false);
  updateExtents();
}

// Rebuilds the union from nothing, because a box that shrank or went cannot be subtracted from it.
// Must run after each change to a world box.
void OdGsEntityNode::updateExtents()
{
  m_extents = OdGeExtents3d();
  bool any = false;
  // The boxes of a reference's contents lie in the block's coordinates and serve its index
  // alone: the node has no world extents of its own.
  const bool world = !m_pContainer || m_pContainer->hasFlags(kRootContainer);
  if (world)
    for (const auto& m : m_metafiles)
      if (m && m->m_hasWorld) {
        m_extents.addExt(m->m_world);
        any = true;
      }
  setFlags(kExtentsValid, any);
  const OdGePoint3d lo = m_extents.minPoint(), hi = m_extents.maxPoint();
  const double far = 1e10;
  // A box reaching x = 2e10 keeps kExtentsValid but is also marked out of range. extents() then
  // refuses it, while extentsUndefined() still answers false and select() goes on.
  setFlags(kExtentsOutOfRange, any && (lo.x < -far || lo.y < -far || lo.z < -far || hi.x > far || hi.y > far ||
                                       hi.z > far));
}

bool OdGsEntityNode::extents(OdGeExtents3d& ext) const
{
  if (!hasFlags(kExtentsValid) || hasFlags(kExtentsOutOfRange)) return false;
  ext = m_extents;
  return true;
}

// For a view this gives the bounds stored with its recording, not the world box that worldExtents
// returns. Without a view it falls back to the union over all views.
bool OdGsEntityNode::extentsInView(const void* view, OdGeExtents3d& ext) const
{
  if (!view) return extents(ext);
  const ViewEntry* m = viewEntry(view);
  if (!m || !m->m_bounded) return false;
  ext = m->m_extents;
  return true;
}

OdUInt32 OdGsEntityNode::awareFlags(const void* view) const
{
  const ViewEntry* m = viewEntry(view);
  return m ? m->m_nAwareFlags : 0;
}

bool OdGsEntityNode::extentsUndefined() const { return !hasFlags(kExtentsValid); }

// The metafiles kept by what they asked of the views.

void OdGsEntityNode::DataElement::clearChain()
{
  // Frees what follows the head; the head keeps its own layer and geometry. Each element is
  // unlinked before it is deleted, so none is deleted with a follower still attached.
  DataElement* e = m_pNext;
  m_pNext = nullptr;
  while (e) {
    DataElement* next = e->m_pNext;
    e->m_pNext = nullptr;
    delete e;
    e = next;
  }
}

// Copies the links of the chain but shares the layers and geometry they point to. The other chain
// must not be this one, since this one is cleared first.
void OdGsEntityNode::DataElement::assignChain(const DataElement& other)
{
  clearChain();
  m_pLayer = other.m_pLayer;
  m_pGeometry = other.m_pGeometry;
  DataElement* last = this;
  for (const DataElement* e = other.m_pNext; e; e = e->m_pNext) {
    last->m_pNext = new DataElement;
    last = last->m_pNext;
    last->m_pLayer = e->m_pLayer;
    last->m_pGeometry = e->m_pGeometry;
  }
}

OdGsEntityNode::DataElement& OdGsEntityNode::DataElement::append()
{
  DataElement* last = this;
  while (last->m_pNext) last = last->m_pNext;
  last->m_pNext = new DataElement;
  return *last->m_pNext;
}

// An element without a layer always plays. A layer that is on plays, except when plotting and it
// is not plottable; a layer that is off plays only in mode 2, plotting or not.
bool OdGsEntityNode::DataElement::playsIn(OdUInt32 viewportId, int mode, bool plotting) const
{
  if (!m_pLayer) return true;
  // The layer's record for the viewport, or the viewport-independent one when it keeps none
  // for it; a layer whose traits were never taken hides nothing.
  const OdUInt32 vp = m_pLayer->isUsed(viewportId) ? viewportId : 0;
  if (!m_pLayer->isUsed(vp)) return true;
  const OdUInt32 flags = m_pLayer->layerTraits(vp).m_flags;
  const bool off = (flags & OdGiLayerTraits::kIsOff) != 0;
  const bool plotted = (flags & OdGiLayerTraits::kPlottable) != 0;
  return (mode == 2 && off) || (!off && (plotted || !plotting));
}

// Plays the elements in chain order and tells whether at least one was played. If all their layers
// are hidden the answer is false, as for an empty metafile.
bool OdGsEntityNode::Metafile::play(OdGsBaseVectorizeView& view, int mode) const
{
  const OdUInt32 vp = OdUInt32(view.viewId());
  const bool plotting = view.context() && view.context()->plotGeneration();
  bool played = false;
  for (const DataElement* e = &m_first; e; e = e->m_pNext) {
    if (!e->m_pGeometry.isNull()) {
      if (e->playsIn(vp, mode, plotting)) {
        const OdGsPlayModeScope playing(view, mode);
        view.playMetafile(*e->m_pGeometry);
        played = true;
      }
    }
    // An abort is looked for only between elements; after the last one there is nothing left to
    // skip.
    if (e->m_pNext && view.regenAbort()) break;
  }
  return played;
}

void OdGsEntityNode::DataElement::coverViewport(OdUInt32 viewportId) const
{
  for (const DataElement* e = this; e; e = e->m_pNext)
    if (e->m_pLayer) e->m_pLayer->ensureViewport(viewportId);
}

// One outdated layer is enough. Elements without a layer are passed over, so a recording not split
// by layer answers false here and layersChanged has to ask the model as well.
bool OdGsEntityNode::DataElement::usesChangedLayer(OdUInt32 viewportId) const
{
  for (const DataElement* e = this; e; e = e->m_pNext)
    if (e->m_pLayer && !e->m_pLayer->isUpToDate(viewportId)) return true;
  return false;
}

bool OdGsEntityNode::Metafile::usesViewportDependentLayer() const
{
  for (const DataElement* e = &m_first; e; e = e->m_pNext)
    if (e->m_pLayer && e->m_pLayer->isFrozenSomewhere()) return true;
  return false;
}

// Looks a metafile up by the way they are filed. With allowShare this may also write: a view
// lacking its own metafile is given one that a compatible view holds.
OdGsEntityNode::Metafile* OdGsEntityNode::metafile(const OdGsBaseVectorizeView& view, bool checkValid, bool allowShare)
{
  switch (m_storage) {
  case kOneForAllViews:
    return m_pMetafile.get();
  case kByRegenerationType: {
    const int type = int(view.regenType());
    // Regeneration types count from 2, so type 3 reads element 1; types below 2 have no element.
    if (type < 2 || size_t(type - 2) >= m_stored.size()) return nullptr;
    return m_stored[size_t(type - 2)].get();
  }
  case kByViewport:
    break;
  }
  const OdUInt32 vp = OdUInt32(view.viewId());
  Metafile* entry = vp < m_stored.size() ? m_stored[vp].get() : nullptr;
  if (!allowShare) return entry;
  OdGsBaseModel* model = baseModel();
  // The view's own metafile serves unless validity is asked for and a changed property is among
  // those it depends on. A stale one is passed over but stays stored.
  if (entry && !(checkValid && model && (model->changedProps(vp) & entry->m_nAwareFlags))) return entry;
  return findCompatibleMetafile(view);
}

void OdGsEntityNode::setMetafile(const MetafilePtr& metafile)
{
  m_stored.clear();
  m_storage = kOneForAllViews;
  m_pMetafile = metafile;
}

// Gives up the single metafile for an empty array by regeneration type. In the other two modes it
// does nothing, so callers need not test first.
void OdGsEntityNode::convertToArray()
{
  if (m_storage != kOneForAllViews) return;
  m_pMetafile.reset();
  m_stored.clear();
  m_storage = kByRegenerationType;
}

// What the index means depends on the mode: the regeneration type less 2, or the viewport id.
void OdGsEntityNode::setMetafileAt(OdUInt32 index, const MetafilePtr& metafile)
{
  convertToArray();
  if (index >= m_stored.size()) m_stored.resize(size_t(index) + 1);
  m_stored[index] = metafile;
}

// Chooses the widest sharing the metafile's dependencies permit. Once the node is filed by
// viewport it stays so here, until invalidateStored for all views or the one-for-all setMetafile
// resets it.
void OdGsEntityNode::setMetafileForView(const OdGsBaseVectorizeView& view, const MetafilePtr& metafile)
{
  OdGsViewClientInfo info;
  view.clientViewInfo(info);
  // Must come before the flags are read below, since the added flag keeps the metafile from being
  // shared between all views.
  if (metafile && (info.clientFlags & 0x1) && metafile->usesViewportDependentLayer())
    metafile->m_nAwareFlags |= OdGsViewProps::kFrozenLayers;
  if (m_storage != kByViewport) {
    const OdUInt32 flags = metafile ? metafile->m_nAwareFlags : 0;
    const int type = int(view.regenType());
    // The mask leaves out bits 1 and 2. Flags of 0x2 in a view of type 3 pass and are stored at
    // element 1; flags of 0x3 have bit 0 in the mask and go on to filing by viewport.
    if (flags && !(flags & 0x7FFF9) && type >= 2) {
      if (m_storage == kOneForAllViews) convertToArray();
      setMetafileAt(OdUInt32(type - 2), metafile);
      return;
    }
    // A metafile that asked nothing still goes by viewport if this view freezes layers, as views
    // that freeze none may need more than it shows.
    if (!flags && view.frozenLayers().empty()) {
      setMetafile(metafile);
      return;
    }
    convertToArray();
    makeViewportDependent(view);
  }
  setMetafileAt(OdUInt32(view.viewId()), metafile);
}

void OdGsEntityNode::storeGeometry(const OdGsBaseVectorizeView& view, const OdGeExtents3d* extents,
                                   const DataElement& data)
{
  if (data.m_pGeometry.isNull()) return;
  auto metafile = std::make_shared<Metafile>();
  // The flags noted here decide where setMetafileForView files the metafile, so this has to happen
  // first.
  view.noteRecordingState(*metafile);
  if (extents) metafile->m_extents = *extents;
  metafile->m_first.assignChain(data);
  setMetafileForView(view, metafile);
}

// Moves from filing by regeneration type to filing by viewport without recording again: a view
// with id 5 and type 3 takes element 1 into slot 5, and several views may share one metafile.
// Views with frozen layers get none, since the old filing did not take these into account.
void OdGsEntityNode::makeViewportDependent(const OdGsBaseVectorizeView& view)
{
  if (m_storage == kByViewport) return;
  std::vector<MetafilePtr> byViewport;
  OdGsBaseModel* model = baseModel();
  OdGsBaseVectorizeDevice* device = view.baseDevice();
  if (m_storage == kByRegenerationType && device && model)
    for (int i = device->numViews() - 1; i >= 0; --i) {
      const auto* other = dynamic_cast<const OdGsBaseVectorizeView*>(device->viewAt(i));
      if (!other) continue;
      const int type = int(other->regenType());
      const OdUInt32 vp = OdUInt32(other->viewId());
      if (type < 2 || size_t(type - 2) >= m_stored.size() || !model->viewProps(vp).m_frozenLayers.empty()) continue;
      if (vp >= byViewport.size()) byViewport.resize(size_t(vp) + 1);
      byViewport[vp] = m_stored[size_t(type - 2)];
    }
  m_pMetafile.reset();
  m_stored.swap(byViewport);
  m_storage = kByViewport;
}

// Looks for another view of the device whose metafile would have come out the same, judged only by
// the properties that metafile depends on. A find is stored for this view too, so the next lookup
// hits at once. After a change of the drawables nothing is lent.
OdGsEntityNode::Metafile* OdGsEntityNode::findCompatibleMetafile(const OdGsBaseVectorizeView& view)
{
  OdGsBaseModel* model = baseModel();
  OdGsBaseVectorizeDevice* device = view.baseDevice();
  const OdUInt32 a = OdUInt32(view.viewId());
  if (m_storage != kByViewport || !model || !device || a >= model->numViewProps() ||
      (model->changedProps(a) & OdGsViewProps::kDrawablesChanged))
    return nullptr;
  for (int i = device->numViews() - 1; i >= 0; --i) {
    const auto* other = dynamic_cast<const OdGsBaseVectorizeView*>(device->viewAt(i));
    if (!other) continue;
    const OdUInt32 d = OdUInt32(other->viewId());
    if (d == a || d >= m_stored.size() || !m_stored[d]) continue;
    // Held by value: setMetafileAt may resize m_stored, and a reference into it would then be left
    // dangling.
    const MetafilePtr lent = m_stored[d];
    if (!model->viewProps(d).isCompatibleWith(model->viewProps(a), lent->m_nAwareFlags)) continue;
    setMetafileAt(a, lent);
    return lent.get();
  }
  return nullptr;
}

// Without a metafile for the viewport all properties are reported, so a change of any of them
// matters. An id beyond the array throws eInvalidIndex.
OdUInt32 OdGsEntityNode::awareFlags(OdUInt32 viewportId) const
{
  switch (m_storage) {
  case kOneForAllViews: return 0;
  case kByRegenerationType: return OdGsViewProps::kRegenerationType;
  case kByViewport: break;
  }
  if (viewportId >= m_stored.size()) throw OdError(eInvalidIndex);
  return m_stored[viewportId] ? m_stored[viewportId]->m_nAwareFlags : OdUInt32(OdGsViewProps::kAllProperties);
}

bool OdGsEntityNode::layersChanged(const OdGsBaseVectorizeView& view) const
{
  const OdUInt32 vp = OdUInt32(view.viewId());
  // Asked without sharing, so that the question does not itself store a metafile for the view.
  const Metafile* own = const_cast<OdGsEntityNode*>(this)->metafile(view, false, false);
  const ViewEntry* entry = viewEntry(&view);
  // A node with nothing recorded for the view has nothing that a layer change could make outdated.
  if (!own && !entry) return false;
  if ((own && own->usesChangedLayer(vp)) || (entry && entry->m_first.usesChangedLayer(vp))) return true;
  // A recording not split by layer does not name its layers: their nodes list the node.
  return baseModel() && baseModel()->recordedUnderChangedLayer(drawableId());
}

bool OdGsEntityNode::playMetafile(OdGsBaseVectorizeView& view, int mode)
{
  const Metafile* m = metafile(view, false, true);
  return m && m->play(view, mode);
}

// Replays the view's metafile if there is one, else draws the entity anew. kSelectionMissed is set
// when the node is not selectable, has no valid extents or its replay reports no hit.
void OdGsEntityNode::select(OdGsBaseVectorizeView& view)
{
  if (hasFlags(kNotSelectable)) {
    setFlags(kSelectionMissed, true);
    return;
  }
  OdSmartPtr<OdGiDrawable> drawable = view.openDrawable(drawableId());
  if (drawable.isNull()) return;
  if (!hasFlags(kExtentsValid)) {
    setFlags(kSelectionMissed, true);
    return;
  }
  if (view.replaysMetafiles() && metafile(view, false, true)) {
    // What was played is hit or not as the selection stage finds.
    bool hit = false;
    view.runAsDrawable(drawable.get(), [&] {
      if (!playMetafile(view, 1)) return;
      // The report on the description is read only after the selection of this drawable is
      // finished.
      view.finishDrawableSelection();
      const OdGiDrawableDesc* desc = view.currentDrawableDesc();
      hit = desc && (desc->nReserved & OdGiSelectProc::kDescReported);
    });
    setFlags(kSelectionMissed, !hit);
    return;
  }
  setFlags(kSelectionMissed, false);
  view.drawForSelection(*this, *drawable);
}

void OdGsEntityNode::propagateLayerChanges(OdGsBaseVectorizeView& view)
{
  const OdUInt32 vp = OdUInt32(view.viewId());
  // Looks at all stored metafiles, also those filed for other viewports, because layersChanged
  // sees only this view's own.
  const bool storedChanged = std::any_of(m_stored.begin(), m_stored.end(),
                                         [vp](const MetafilePtr& m) { return m && m->usesChangedLayer(vp); });
  if (!storedChanged && !layersChanged(view)) return;
  // Goes first, because it needs the view's entry and world box, which the next calls drop.
  invalidateDrawnRegion(view);
  // Every metafile kept by what it asked goes, those of other regeneration types and viewports
  // too: once the layer's records fill again nothing would tell that they were made under its
  // old traits.
  invalidate(nullptr, &view, 0);
  invalidateStored(nullptr, 0);
}

void OdGsEntityNode::invalidateDrawnRegion(OdGsBaseVectorizeView& view) const
{
  // Only directly under the root container are the boxes in world coordinates. Without an entry
  // this view has nothing recorded whose region would need redrawing.
  if (!m_pContainer || !m_pContainer->hasFlags(kRootContainer) || !viewEntry(&view)) return;
  OdGeExtents3d box;
  if (worldExtents(&view, box))
    view.invalidateExtents(box, maxLineweightUsed());
  else
    view.invalidate();
}

void OdGsEntityNode::invalidateDrawnRegions() const
{
  if (const OdGsBaseModel* model = baseModel())
    for (OdGsBaseVectorizeView* view : model->updatedViews()) invalidateDrawnRegion(*view);
}

// Without a view everything stored goes and filing starts again at one for all views. With a view,
// filing by viewport loses only that viewport's metafile, and only if it depends on a property in
// the mask. A metafile kept for all views is left alone.
void OdGsEntityNode::invalidateStored(const void* view, OdUInt32 mask)
{
  if (!view) {
    m_pMetafile.reset();
    m_stored.clear();
    m_storage = kOneForAllViews;
    return;
  }
  OdUInt32 vp = 0;
  OdGsBaseModel* model = baseModel();
  if (!model || !model->viewportOf(view, vp)) return;
  if (m_storage == kByViewport && vp < m_stored.size()) {
    if (m_stored[vp] && (m_stored[vp]->m_nAwareFlags & mask)) m_stored[vp].reset();
    return;
  }
  // A metafile filed by regeneration type serves several views, so a frozen-layer change in one of
  // them clears the whole array if any element used a changed layer.
  if (m_storage != kOneForAllViews && (mask & OdGsViewProps::kFrozenLayers))
    for (const MetafilePtr& entry : m_stored)
      if (entry && entry->usesChangedLayer(vp)) {
        // The loop must end here, as clearing the array invalidates its iterators.
        m_stored.clear();
        return;
      }
}
