// OdGsBlockReferenceNode: the reference drawn from its data, the pieces of its recording and its
// attributes' nodes.
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include <algorithm>
#include <memory>
#include <optional>
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsSharedReferenceImpl.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiClipPushed.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlockRef.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiDrawable.h"

// Caches a block reference as three parts: the contents of its block (m_pImpl, private or shared
// with like references), its recordings with their pieces per view, and a chain of attribute
// nodes. drawReference draws the block under its transform and clip, then the attributes;
// updateContents brings the contents up to date and marks the viewport invalid until noteRecorded
// marks it valid again. select relies on that mark when it tests from the cache. A change drops as
// little as it can: contentsChanged tries to forget one entity before it falls back on invalidate.
KIT_RX_DEFINE(OdGsBlockReferenceNode, OdGsEntityNode);

// Takes the chain apart. Unowned nodes are unlinked too, since chainAttribute refuses a node that
// still has a next one.
void OdGsBlockReferenceNode::releaseChain(OdGsEntityNode* first, bool owned)
{
  for (OdGsEntityNode* a = first; a;) {
    // Read before the node is deleted, or the rest of the chain would be lost.
    OdGsEntityNode* next = a->nextAttribute();
    a->setNextAttribute(nullptr);
    if (owned) odGsDeleteNode(a);
    a = next;
  }
}

// Copies the chain in order. The caller gets a whole chain or an exception: a copy that fails
// midway deletes the ones made before it. An empty chain gives null.
OdGsEntityNode* OdGsBlockReferenceNode::cloneChain(const OdGsEntityNode* first)
{
  OdGsEntityNode* head = nullptr;
  OdGsEntityNode* last = nullptr;
  try {
    for (const OdGsEntityNode* a = first; a; a = a->nextAttribute()) {
      OdGsEntityNode* copy = odGsCloneNode(*a);
      if (last)
        last->setNextAttribute(copy);
      else
        head = copy;
      last = copy;
    }
  } catch (...) {
    releaseChain(head, true);
    throw;
  }
  return head;
}

std::vector<OdDbStub*> OdGsBlockReferenceNode::chainIds(const OdGsEntityNode* first)
{
  std::vector<OdDbStub*> ids;
  for (const OdGsEntityNode* a = first; a; a = a->nextAttribute()) ids.push_back(a->drawableId());
  return ids;
}

OdGsEntityNode* OdGsBlockReferenceNode::findInChain(OdGsEntityNode* first, OdDbStub* attributeId)
{
  for (OdGsEntityNode* a = first; a; a = a->nextAttribute())
    if (a->drawableId() == attributeId) return a;
  return nullptr;
}

// The copy owns its attribute nodes whatever the source does, because cloneChain makes them for it
// alone; the destructor then deletes them.
OdGsBlockReferenceNode::OdGsBlockReferenceNode(const OdGsBlockReferenceNode& source)
    : OdGsEntityNode(source), OdGsAwareFlagsArray(source), m_blockId(source.m_blockId),
      m_pImpl(source.m_pImpl ? source.m_pImpl->clone() : nullptr), m_ownsAttributes(true)
{
  setFlags(kBlockReference, true);
  setFlags(kSelectionMissed, source.hasFlags(kSelectionMissed));
  // The destructor does not run for a copy that fails: its clone of the contents and its
  // attributes' copies go here.
  try {
    m_pFirstAttrib = cloneChain(source.m_pFirstAttrib);
    for (m_pLastAttrib = m_pFirstAttrib; m_pLastAttrib && m_pLastAttrib->nextAttribute();)
      m_pLastAttrib = m_pLastAttrib->nextAttribute();
    // These entries still share their piece vectors with the source and name its contents;
    // repointPieces moves them to the clone.
    for (const ViewPieces& v : source.m_pieces) m_pieces.push_back(v);
    repointPieces(source.m_pImpl, m_pImpl);
  } catch (...) {
    unchainAttributes();
    setImpl(nullptr);
    throw;
  }
}

OdGsBlockReferenceNode::~OdGsBlockReferenceNode()
{
  // The model's nodes of the attributes may have gone before this one.
  if (m_ownsAttributes) unchainAttributes();
  setImpl(nullptr);
}

// After a copy, pieces that name the source's contents are rebuilt on the clone's, so the copy
// does not play through contents that may go with the source. Pieces without a subitem, or with
// one of other contents, are carried over as they are. Nothing happens when either side has no
// contents.
void OdGsBlockReferenceNode::repointPieces(const OdGsBlockReferenceNodeImpl* from, OdGsBlockReferenceNodeImpl* to)
{
  if (!from || !to) return;
  for (ViewPieces& v : m_pieces) {
    // Shared with the source: the copy's pieces are made anew.
    auto pieces = std::make_shared<std::vector<Piece>>(*v.pieces);
    for (Piece& p : *pieces)
      if (p.subitem && p.subitem->impl == from)
        p.subitem = std::make_shared<const OdGsSubitemPiece>(*to, p.subitem->entityId, p.subitem->outer,
                                                             p.subitem->byBlockSource(), p.subitem->compound);
    v.pieces = std::move(pieces);
  }
}

// Takes over the caller's reference to impl without adding one, and releases the one held before.
// Setting the same contents again is a no-op, as releasing them would leave m_pImpl without its
// reference.
void OdGsBlockReferenceNode::setImpl(OdGsBlockReferenceNodeImpl* impl)
{
  if (m_pImpl == impl) return;
  if (m_pImpl) m_pImpl->release();
  m_pImpl = impl;
}

// Looked up by id at each call and not kept, so the reference holds no pointer to a node the model
// may delete.
OdGsBlockNode* OdGsBlockReferenceNode::blockNode() const
{
  OdGsBaseModel* model = baseModel();
  return model && m_blockId ? model->blockNode(m_blockId) : nullptr;
}

OdGsEntityNode* OdGsBlockReferenceNode::firstEntity() const { return m_pImpl ? m_pImpl->firstEntity() : nullptr; }

// Highlighting concerns this reference alone, so a shared definition is made private first; the
// first entity is read only after that.
OdGsEntityNode* OdGsBlockReferenceNode::firstEntityForHighlight()
{
  if (m_pImpl && m_pImpl->isSharedReference()) static_cast<OdGsSharedReferenceImpl*>(m_pImpl)->makeDefinitionPrivate();
  return firstEntity();
}

// Answers the flags of the contents alone; the awareness stored for the viewport also includes
// what the view itself depends on. Without a model nothing is updated and the answer is 0.
OdUInt32 OdGsBlockReferenceNode::updateContents(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, OdDbStub* blockId)
{
  OdGsBaseModel* model = baseModel();
  if (!model) return 0;
  // A definition its block node let go of (its contents destroyed) is not drawn again.
  if (m_pImpl && m_pImpl->isSharedReference() && !m_pImpl->firstEntity()) setImpl(nullptr);
  if (!m_pImpl) {
    // Contents are shared only when the view supports it, the block has a node and
    // createSharedImpl yields some; in every other case the reference gets its own.
    OdGsBlockNode* block = view.supportSharedReferences() ? blockNode() : nullptr;
    OdGsBlockReferenceNodeImpl* impl = block ? createSharedImpl(view, *model, drawable, *block) : nullptr;
    setImpl(impl ? impl : createBlockReferenceImpl(*model, drawable));
  }
  OdGeExtents3d extents;
  OdUInt32 maxLineweight = 0;
  // Not up to date in the viewport until the reference's recording is made whole.
  const OdUInt32 vp = OdUInt32(view.viewId());
  setViewportValid(false, vp);
  const OdUInt32 flags = m_pImpl ? m_pImpl->update(view, blockId, extents, maxLineweight, *model) : 0;
  setAwareFlags(vp, view.viewportDependency() | flags);
  return flags;
}

// Closes what updateContents opened. If the contents were updated in this drawing, word is added
// to the flags stored then: 0x5 with word 0x2 gives 0x7. If not, the old flags are stale and word
// replaces them, giving 0x2.
void OdGsBlockReferenceNode::noteRecorded(const OdGsBaseVectorizeView& view, OdUInt32 word,
                                          bool contentsUpdated)
{
  const OdUInt32 vp = OdUInt32(view.viewId());
  setAwareFlags(vp, contentsUpdated ? awareFlags(vp) | word : word);
  setViewportValid(true, vp);
}

// Attributes only add to a recording already noted as valid; for an invalid viewport their flags
// are dropped, since the next recording sets them anew.
void OdGsBlockReferenceNode::noteAttributesRecorded(const OdGsBaseVectorizeView& view, OdUInt32 word)
{
  const OdUInt32 vp = OdUInt32(view.viewId());
  if (isViewportValid(vp)) setAwareFlags(vp, awareFlags(vp) | word);
}

OdUInt32 OdGsBlockReferenceNode::awareFlags(OdUInt32 viewportId) const
{
  return OdGsAwareFlagsArray::awareFlags(viewportId);
}

// A null view forgets the flags of every viewport. A view the model has no viewport for changes
// nothing.
void OdGsBlockReferenceNode::invalidateAwareness(const void* view)
{
  OdUInt32 vp = 0;
  if (!view)
    clear();
  else if (baseModel() && baseModel()->viewportOf(view, vp))
    setViewportValid(false, vp);
}

namespace
{
// Null when the model has no accessor, when the drawable is not a block reference, or when its
// data is of another type. Callers take null as a reference that cannot be drawn from data.
const OdGiIndirectEntityDataForBlockRef* referenceDataOf(OdGsBaseModel& model, const OdGiDrawable& drawable)
{
  OdGiIndirectEntityAccessor* accessor = model.indirectEntityAccessor();
  if (!accessor || !accessor->isKind(&drawable, OdGiIndirectEntityAccessor::kBlockReference)) return nullptr;
  return dynamic_cast<const OdGiIndirectEntityDataForBlockRef*>(
      accessor->getData(&drawable, OdGiIndirectEntityAccessor::kBlockReference));
}
}  // namespace

bool OdGsBlockReferenceNode::drawnByData(OdGsBaseModel& model, const OdGiDrawable& drawable)
{
  const OdGiIndirectEntityDataForBlockRef* data = referenceDataOf(model, drawable);
  return data && data->drawsAsData(&drawable);
}

// Asks once and keeps the answer: -1 is not asked yet, 0 no, 1 yes. invalidate, and a change of
// the block itself, set it back to -1.
bool OdGsBlockReferenceNode::drawsByData(const OdGiDrawable& drawable)
{
  if (m_drawsByData < 0) m_drawsByData = baseModel() && drawnByData(*baseModel(), drawable) ? 1 : 0;
  return m_drawsByData != 0;
}

// False means nothing was drawn here and the caller has to draw the reference another way; true
// means it is dealt with, even if there was nothing to draw.
bool OdGsBlockReferenceNode::drawReference(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable)
{
  OdGsBaseModel* model = baseModel();
  const OdGiIndirectEntityDataForBlockRef* data = model ? referenceDataOf(*model, *drawable) : nullptr;
  if (!data) return false;
  OdDbStub* const blockId = data->blockTableRecordId(drawable);
  OdSmartPtr<OdGiDrawable> block = view.openDrawable(blockId);
  // A reference whose block does not open draws nothing.
  if (block.isNull()) return true;
  std::unique_ptr<OdGiClipBoundary> clip;
  // The boundary is built before any transform or clip is pushed, so a failure can answer false
  // with nothing to undo.
  try {
    clip = data->clipBoundary(drawable, view.context()->plotGeneration());
  } catch (const OdError&) {
    return false;
  }
  OdGiGeometry& geometry = view.rawGeometry();
  const OdGeMatrix3d xfm = data->blockTransform(drawable);
  // Optional so that the transform can be taken off before the method ends.
  std::optional<OdGsModelTransformPush> placed;
  placed.emplace(view, xfm, !xfm.isEqualTo(OdGeMatrix3d::kIdentity));
  // The boundary lies in the block's coordinates: it is pushed under the block transform.
  if (clip) geometry.pushClipBoundary(clip.get());
  const OdGiClipPushed clipped(geometry, clip != nullptr);
  // The contents are brought up to date as the first entity of the block that they keep draws.
  if (!view.drawsAttributesOnly()) block->worldDraw(&view);
  // The attributes are drawn outside the block transform, so it goes first. The clip guard lives
  // until the method returns, and the attributes are still drawn under it.
  placed.reset();
  if (view.regenType() != kOdGiForExplode) updateAttributes(view, *data, *drawable);
  return true;
}

// The segment starts at the first attribute that opens. Those that do not open are skipped and
// take no marker, and a reference with none that opens starts no segment.
void OdGsBlockReferenceNode::updateAttributes(OdGsBaseVectorizeView& view, const OdGiIndirectEntityDataForBlockRef& data,
                                              const OdGiDrawable& drawable)
{
  OdGiIndirectEntityDataForBlockRef::AttribIteratorPtr it = data.newAttribIterator(&drawable, true);
  if (!it) return;
  bool first = true;
  for (it->start(); !it->done(); it->step()) {
    OdSmartPtr<OdGiDrawable> attribute = it->object();
    if (attribute.isNull()) continue;
    // Each attribute drawn next takes the next marker: the first is 1.
    if (first) view.startAttributesSegment();
    first = false;
    view.draw(attribute.get());
  }
}

// The answer tells whether the reference could be tested, not whether it was hit: false means the
// cache holds no valid recording for the view. The hit itself is left in kSelectionMissed.
bool OdGsBlockReferenceNode::select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& selector, const OdSiShape* space,
                                    int mode)
{
  // A reference drawn anew is tested whatever the cache keeps of it.
  const bool byDrawing = drawnAnewForSelection(view);
  if (!byDrawing && (!isViewportValid(OdUInt32(view.viewId())) || !metafileFor(&view, view.cacheEpoch())))
    return false;
  // Set before the early returns, so a reference that is empty or does not open counts as missed.
  setFlags(kSelectionMissed, true);
  if (!byDrawing && !hasFlags(kExtentsValid) && !firstEntity() && !m_pFirstAttrib) return true;
  OdSmartPtr<OdGiDrawable> drawable = view.openDrawable(drawableId());
  if (drawable.isNull() || !baseModel()) return true;
  // The qualified call keeps a reference that is drawn anew on this class's own test, past any
  // override of selectContents.
  const bool hit = byDrawing ? OdGsBlockReferenceNode::selectContents(view, *drawable, selector, space, mode)
                             : selectContents(view, *drawable, selector, space, mode);
  setFlags(kSelectionMissed, !hit);
  return true;
}

// A hit means that the count of reports rose or otherwise changed while the reference was drawn;
// the selector, shape and mode play no part here.
bool OdGsBlockReferenceNode::selectContents(OdGsBaseVectorizeView& view, const OdGiDrawable& reference,
                                            OdSiSelectVisitor&, const OdSiShape*, int)
{
  // The stage reports each entity of the block (a nested reference's too) and each attribute
  // with the path and markers a view without the cache reports.
  return view.drawAnewForSelection(reference);
}

bool OdGsBlockReferenceNode::drawnAnewForSelection(const OdGsBaseVectorizeView&) { return true; }

// The test runs exactly once either way: under the block's drawable if it opens, directly if not.
void OdGsBlockReferenceNode::runAsBlock(OdGsBaseVectorizeView& view, const std::function<void()>& test) const
{
  OdDbStub* const blockId = baseModel() ? baseModel()->referencedBlock(drawableId()) : nullptr;
  OdSmartPtr<OdGiDrawable> block = view.openDrawable(blockId);
  if (block.isNull())
    test();
  else
    view.runAsDrawable(block.get(), test);
}

// The contents are let go only when destroy answers false; otherwise the node keeps holding them.
void OdGsBlockReferenceNode::destroySubitems()
{
  OdGsEntityNode::destroySubitems();
  clear();
  if (m_pImpl && !m_pImpl->destroy()) setImpl(nullptr);
}

// Narrower than destroySubitems: the base node's subitems and the viewport awareness stay.
void OdGsBlockReferenceNode::releaseContents()
{
  if (m_pImpl && !m_pImpl->destroySubitems()) setImpl(nullptr);
}

// Pieces count only for the epoch they were stored under: those stored at epoch 4 give null when
// asked for at 5. The first entry of the view decides, as setPieces keeps one per view.
std::shared_ptr<const std::vector<OdGsBlockReferenceNode::Piece>> OdGsBlockReferenceNode::pieces(const void* view,
                                                                                                 OdUInt64 epoch) const
{
  for (const ViewPieces& v : m_pieces)
    if (v.view == view) return v.epoch == epoch ? v.pieces : nullptr;
  return nullptr;
}

// An empty list removes the view's entry, so pieces answers null and never an empty vector from
// here. A new vector is made each time, and whoever still holds the former one keeps it unchanged.
void OdGsBlockReferenceNode::setPieces(const void* view, OdUInt64 epoch, std::vector<Piece> pieces)
{
  auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [view](const ViewPieces& v) { return v.view == view; });
  if (pieces.empty()) {
    if (it != m_pieces.end()) m_pieces.erase(it);
    return;
  }
  if (it == m_pieces.end()) it = m_pieces.insert(m_pieces.end(), ViewPieces{view, 0, {}});
  it->epoch = epoch;
  it->pieces = std::make_shared<const std::vector<Piece>>(std::move(pieces));
}

// Drops what the reference recorded but keeps its contents and attributes. The base class's
// invalidate is named outright because this class's own would invalidate the contents too.
void OdGsBlockReferenceNode::dropRecording(const void* view)
{
  OdGsEntityNode::invalidate(nullptr, view, 0);
  invalidateAwareness(view);
  auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [view](const ViewPieces& v) { return v.view == view; });
  if (it != m_pieces.end()) m_pieces.erase(it);
}

// Appends at the end. A node with a next one, or the last node itself, is already chained; adding
// it again would cut the chain or close it into a ring.
void OdGsBlockReferenceNode::chainAttribute(OdGsEntityNode* node)
{
  if (!node || node == m_pLastAttrib || node->nextAttribute()) return;
  if (m_pLastAttrib)
    m_pLastAttrib->setNextAttribute(node);
  else
    m_pFirstAttrib = node;
  m_pLastAttrib = node;
}

bool OdGsBlockReferenceNode::chains(const OdGsEntityNode* node) const
{
  for (const OdGsEntityNode* a = m_pFirstAttrib; a; a = a->nextAttribute())
    if (a == node) return true;
  return false;
}

OdGsEntityNode* OdGsBlockReferenceNode::attributeNode(OdDbStub* attributeId) const
{
  return findInChain(m_pFirstAttrib, attributeId);
}

// The neighbours and the last pointer are mended before an owned node is deleted. A node that is
// not in the chain is left alone.
void OdGsBlockReferenceNode::unchainAttribute(OdGsEntityNode* node)
{
  OdGsEntityNode* before = nullptr;
  for (OdGsEntityNode* a = m_pFirstAttrib; a; before = a, a = a->nextAttribute()) {
    if (a != node) continue;
    if (before)
      before->setNextAttribute(a->nextAttribute());
    else
      m_pFirstAttrib = a->nextAttribute();
    if (m_pLastAttrib == a) m_pLastAttrib = before;
    a->setNextAttribute(nullptr);
    if (m_ownsAttributes) odGsDeleteNode(a);
    return;
  }
}

// The members are cleared before the nodes go, so the reference does not point at deleted ones and
// a second call finds an empty chain.
void OdGsBlockReferenceNode::unchainAttributes()
{
  OdGsEntityNode* const first = m_pFirstAttrib;
  m_pFirstAttrib = m_pLastAttrib = nullptr;
  releaseChain(first, m_ownsAttributes);
}

std::vector<OdDbStub*> OdGsBlockReferenceNode::attributes() const
{
  return chainIds(m_pFirstAttrib);
}

// The cheap path needs private contents of this very block and an entity they can forget. A shared
// definition serves other references as well, so it is not edited from here. forgetEntity stands
// last in the condition because it changes the contents, which must not happen unless the other
// tests pass.
void OdGsBlockReferenceNode::contentsChanged(OdDbStub* blockId, OdDbStub* entityId)
{
  // The block itself changed: it may be annotative or oriented to the layout now, and the
  // reference drawn by its own draw.
  if (!entityId) m_drawsByData = -1;
  if (!m_pImpl || m_pImpl->isSharedReference() || m_blockId != blockId || !blockNode() ||
      !m_pImpl->forgetEntity(entityId)) {
    invalidate();
    return;
  }
  // The remaining contents stay valid, but the reference's recordings still include the forgotten
  // entity and have to go.
  invalidateOwnRecordings(nullptr, nullptr, 0);
}

void OdGsBlockReferenceNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  // Whether the reference draws by its data is asked again at its next draw.
  m_drawsByData = -1;
  // Through a change of the frozen layers the reference keeps all it drew unless some of it was
  // drawn under a changed layer.
  if (keepsThroughFrozenChange(view, mask)) {
    invalidateStored(view, mask);
    return;
  }
  // Contents that answer false have nothing left worth keeping for this reference and are
  // released; updateContents makes new ones.
  if (m_pImpl && !m_pImpl->invalidate(nullptr, view, mask)) setImpl(nullptr);
  invalidateOwnRecordings(parent, view, mask);
}

// Leaves m_pImpl alone: contentsChanged calls this after the contents forgot one entity,
// invalidate after they were invalidated or let go.
void OdGsBlockReferenceNode::invalidateOwnRecordings(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  // Whether the recordings go was decided by the caller, before the contents changed.
  invalidateStored(view, mask);
  dropRecordings(parent, view);
  invalidateAwareness(view);
  if (view) {
    auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [view](const ViewPieces& v) { return v.view == view; });
    if (it == m_pieces.end()) return;
    m_pieces.erase(it);
  } else {
    m_pieces.clear();
  }
  // The attributes were recorded under what the reference gave them (its traits, its clip).
  for (OdGsEntityNode* a = m_pFirstAttrib; a; a = a->nextAttribute()) a->invalidate(nullptr, view, mask);
}

// One changed layer anywhere is enough: in the reference's own recordings, its contents or an
// attribute.
bool OdGsBlockReferenceNode::layersChanged(const OdGsBaseVectorizeView& view) const
{
  if (OdGsEntityNode::layersChanged(view) || (m_pImpl && m_pImpl->layersChanged(view))) return true;
  for (const OdGsEntityNode* a = m_pFirstAttrib; a; a = a->nextAttribute())
    if (a->layersChanged(view)) return true;
  return false;
}

void OdGsBlockReferenceNode::propagateLayerChanges(OdGsBaseVectorizeView& view)
{
  if (!layersChanged(view)) return;
  // Every view's recordings go: each view that drew the reference redraws its region, taken
  // before they go.
  invalidateDrawnRegions();
  invalidate(nullptr, nullptr, 0);
}
