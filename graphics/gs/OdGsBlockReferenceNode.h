// OdGsBlockReferenceNode: the cache node of a block reference. The reference's own recording
// holds the block's geometry and what it nests, but for the block's entities that its
// implementation (shared or its own) keeps: those are played from its nodes of them. Its
// attributes are entity nodes of their own, recorded when the reference is and played after
// what the reference drew before each, so that a changed attribute is drawn again alone (in
// every cell of a grid, each cell's recording kept apart); the reference's node chains them.
// The node knows the block node of the block it shows, and holds the implementation that keeps
// the block's contents (one reference). For the recording, a plain reference is drawn by its
// node from its data (block transform, clip, contents, attributes); one whose draw depends on
// the viewport, or whose class draws by rules of its own, by its own draw. By viewport
// identifier it keeps what its contents and attributes were aware of when it was last recorded
// in a view of that viewport, valid until those recordings go.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "graphics/gs/OdGsAwareFlagsArray.h"
#include "graphics/gs/OdGsEntityNode.h"

class OdGiDrawable;
class OdGsBaseVectorizeView;
class OdGsBlockNode;
class OdGsBlockReferenceNodeImpl;
class OdGiIndirectEntityDataForBlockRef;
class OdSiSelectVisitor;
class OdSiShape;
struct OdGsSubitemPiece;

class OdGsBlockReferenceNode : public OdGsEntityNode, protected OdGsAwareFlagsArray
{
public:
  KIT_RX_DECLARE(OdGsBlockReferenceNode);
  // What the reference drew in a view after its first attribute began, in drawing order: an
  // attribute (its node's recording), an entity of the block played from the implementation's
  // node of it, or a stretch of the reference's own geometry.
  struct Piece
  {
    OdDbStub* attribute = nullptr;   // null: the reference's own geometry or a block entity
    OdGiGeometryMetafilePtr own;
    std::shared_ptr<const OdGsSubitemPiece> subitem;
    // The attribute's cell of a grid: the first plays the attribute node's recording, a further
    // one its own (valid while that node's is).
    int cell = 0;
  };

  OdGsBlockReferenceNode(OdGsBaseModel* model, OdDbStub* referenceId, OdGsContainerNode* container)
      : OdGsEntityNode(model, referenceId, container)
  {
    setFlags(kBlockReference, true);
  }
  // A copy for another owner: the entity part, the same block (its node found through the model,
  // so none is kept past the model's), a clone of the implementation, the source's kSelectionMissed, and a copy of each attribute's
  // node, which the copy owns; the pieces of its recordings play from the copy's contents. The
  // awareness by viewport is shared until one of them changes it.
  OdGsBlockReferenceNode(const OdGsBlockReferenceNode& source);
  OdRxObjectPtr clone() const override { return OdRxObjectPtr(new OdGsBlockReferenceNode(*this)); }
  ~OdGsBlockReferenceNode() override;
  // The implementation of the contents (null: none yet); setting one takes the caller's
  // reference and lets go of the one held.
  OdGsBlockReferenceNodeImpl* impl() const { return m_pImpl; }
  void setImpl(OdGsBlockReferenceNodeImpl* impl);
  // The first entity node of the contents (null: none, or no implementation).
  virtual OdGsEntityNode* firstEntity() const;
  // The same, a shared definition made private first, as highlighting inside the reference needs.
  OdGsEntityNode* firstEntityForHighlight();
  // The contents of the block under the view's current transform and traits are brought up to
  // date in the view, an implementation made first when the node has none (one sharing a
  // definition of the block node where the view allows it, else a private one): the contents'
  // awareness flags. The viewport's awareness becomes the view's awareness word so far with them.
  OdUInt32 updateContents(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, OdDbStub* blockId);
  // The view's recording of the reference was made whole: the viewport's awareness becomes the
  // view's awareness word over the recording, with the contents' flags when they were brought up
  // to date during it, and is valid. Attributes drawn again alone join their word to a valid
  // awareness.
  void noteRecorded(const OdGsBaseVectorizeView& view, OdUInt32 word, bool contentsUpdated);
  void noteAttributesRecorded(const OdGsBaseVectorizeView& view, OdUInt32 word);
  // The awareness flags of the contents and attributes in the viewport (0xFFFFFFFF: none known),
  // whether they are up to date there, and the entry made valid or not.
  OdUInt32 awareFlags(OdUInt32 viewportId) const override;
  using OdGsEntityNode::awareFlags;
  using OdGsAwareFlagsArray::isViewportValid;
  using OdGsAwareFlagsArray::setViewportValid;
  // The view's cached draw records the reference by drawReference: its data draws it as its
  // own draw does, alike in every viewport (asked once, and again after an invalidation or a change of the block itself).
  bool drawsByData(const OdGiDrawable& drawable);
  // The same asked of the data alone, before the reference has a node of its kind.
  static bool drawnByData(OdGsBaseModel& model, const OdGiDrawable& drawable);
  // The answer of drawsByData where the caller has just had it from drawnByData.
  void setDrawsByData(bool byData) { m_drawsByData = byData ? 1 : 0; }
  // Draws the reference for the view's recording as its data gives it: the block transform
  // pushed, the clip boundary pushed (recorded with the reference), the block's entities drawn
  // (the contents brought up to date as the view draws the first of them it shares), the
  // transform popped, then the attributes, the clip popped. False when the reference's own draw
  // is to draw it: a clip its data cannot read.
  bool drawReference(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable);
  // The selection test of a view that replays metafiles: the contents and attributes are tested,
  // the stage reports what was hit and kSelectionMissed tells whether the reference missed.
  // True. A reference drawn anew for selection (drawnAnewForSelection) is tested by its own draw
  // whatever the cache keeps of it; any other by its selectContents, and it answers false when
  // the view keeps no recording of it for its present state or the viewport's awareness is not
  // valid, and misses at once without extents, contents or attributes.
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& selector, const OdSiShape* space, int mode);
  // Whether a selection in the view draws the reference anew, past the cache, as a view without
  // the cache draws it: a plain reference is drawn so; a derived node answers for itself.
  virtual bool drawnAnewForSelection(const OdGsBaseVectorizeView& view);
  // The contents' nodes go (the implementation too when it answers so); the block node is left.
  virtual void releaseContents();
  // The implementation is destroyed, and let go when it answers so; no viewport's awareness
  // stays valid.
  void destroySubitems() override;
  // The node of the block the reference shows, asked of the model (null: none known, or the model
  // has none of it any more).
  OdGsBlockNode* blockNode() const;
  OdDbStub* blockId() const { return m_blockId; }
  void setBlockId(OdDbStub* blockId) { m_blockId = blockId; }

  // The pieces that follow the reference's own recording for the view in the state of that
  // epoch (null: none were recorded with it). Held, they stay whole while a change made as they
  // play lets the reference's own go.
  std::shared_ptr<const std::vector<Piece>> pieces(const void* view, OdUInt64 epoch) const;
  void setPieces(const void* view, OdUInt64 epoch, std::vector<Piece> pieces);
  // Hands the pieces over to the node that takes this one's place (as its metafiles go), with
  // the awareness they were recorded with.
  void movePiecesTo(OdGsBlockReferenceNode& other)
  {
    other.m_pieces.swap(m_pieces);
    std::swap(static_cast<OdGsAwareFlagsArray&>(other), static_cast<OdGsAwareFlagsArray&>(*this));
    std::swap(other.m_pImpl, m_pImpl);
    std::swap(other.m_pFirstAttrib, m_pFirstAttrib);
    std::swap(other.m_pLastAttrib, m_pLastAttrib);
    std::swap(other.m_ownsAttributes, m_ownsAttributes);
  }
  // The view's recording goes with its pieces, and the awareness of its viewport is not valid;
  // the implementation and the attributes' nodes stay.
  void dropRecording(const void* view);
  // The first node of the reference's attributes, chained through their next attribute in the
  // reference's order of them, which numbers them from 1 (null: none).
  OdGsEntityNode* firstAttribute() const { return m_pFirstAttrib; }
  // The attribute's node joins the end of the chain unless it is in it already.
  void chainAttribute(OdGsEntityNode* node);
  // Whether the attribute's node is in the chain.
  bool chains(const OdGsEntityNode* node) const;
  // The node of the attribute in the chain (null: none).
  OdGsEntityNode* attributeNode(OdDbStub* attributeId) const;
  // The attribute's node leaves the chain (its node goes, a copy's own node with it); the chain
  // is let go of whole when the reference's node goes.
  void unchainAttribute(OdGsEntityNode* node);
  void unchainAttributes();
  // The attributes of the chain, in its order.
  std::vector<OdDbStub*> attributes() const;
  // The view's recording (every view's without one) goes with its pieces and its attributes'
  // recordings, and the awareness of the view's viewport (every viewport's) with them; the
  // implementation is invalidated, and let go when it answers so.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  using OdGsEntityNode::invalidate;
  // An entity of the block (null: the block itself) changed. A plain reference whose private
  // implementation keeps the contents of that very block lets go of the entity's recordings
  // there alone, and of its own recordings with their pieces and its attributes'; any other is
  // invalidated whole (a shared reference finds its definition again, which forgot the entity).
  // A change of the block itself makes drawsByData ask again.
  virtual void contentsChanged(OdDbStub* blockId, OdDbStub* entityId);
  // The reference's own recording for the view, a node of its contents or an attribute's node
  // was made under a changed layer.
  bool layersChanged(const OdGsBaseVectorizeView& view) const override;
  // When layersChanged, the node is invalidated for every view: the contents it plays are shared
  // by the views. Their regions of the reference go invalid first (invalidateDrawnRegions).
  void propagateLayerChanges(OdGsBaseVectorizeView& view) override;

protected:
  // Inside select, the test of the contents (space, the region; null: everything) and the
  // attributes; whether something was hit. Here the reference is drawn anew, past the cache.
  virtual bool selectContents(OdGsBaseVectorizeView& view, const OdGiDrawable& reference, OdSiSelectVisitor& selector,
                              const OdSiShape* space, int mode);
  // Runs the test with the block the reference shows on the view's stack (alone when it does
  // not open).
  void runAsBlock(OdGsBaseVectorizeView& view, const std::function<void()>& test) const;
  // Chains of attributes' nodes, each from its first node through their next attribute (null:
  // none). releaseChain unlinks the chain's nodes, each going with what it holds when owned.
  static void releaseChain(OdGsEntityNode* first, bool owned);
  // A copy of the chain, node by node; when a copy fails, those made before it go.
  static OdGsEntityNode* cloneChain(const OdGsEntityNode* first);
  static std::vector<OdDbStub*> chainIds(const OdGsEntityNode* first);
  // The node of the attribute in the chain (null: none).
  static OdGsEntityNode* findInChain(OdGsEntityNode* first, OdDbStub* attributeId);
  // The pieces that play an entity of the block from the contents FROM play it from TO.
  void repointPieces(const OdGsBlockReferenceNodeImpl* from, OdGsBlockReferenceNodeImpl* to);

private:
  // The attributes from the reference's data in their order, each numbered by the view's
  // markers from 1 (unless exploding).
  void updateAttributes(OdGsBaseVectorizeView& view, const OdGiIndirectEntityDataForBlockRef& data,
                        const OdGiDrawable& drawable);
  // The reference's own recording for the view (every view's without one) goes with its
  // pieces, its attributes' recordings and the awareness of the view's viewport (every
  // viewport's); the implementation stays as it is.
  void invalidateOwnRecordings(OdGsContainerNode* parent, const void* view, OdUInt32 mask);
  // The awareness of the view's viewport (every viewport's without a view) is not valid.
  void invalidateAwareness(const void* view);
  struct ViewPieces
  {
    const void* view = nullptr;
    OdUInt64 epoch = 0;
    std::shared_ptr<const std::vector<Piece>> pieces;
  };
  OdDbStub* m_blockId = nullptr;   // the block the reference shows, once a draw recorded it
  OdGsBlockReferenceNodeImpl* m_pImpl = nullptr;
  OdGsEntityNode* m_pFirstAttrib = nullptr;
  OdGsEntityNode* m_pLastAttrib = nullptr;   // the chain's end, for joining it
  bool m_ownsAttributes = false;             // a copy's: the chain's nodes are its own, else the model's
  std::vector<ViewPieces> m_pieces;
  signed char m_drawsByData = -1;   // drawsByData: -1 not asked yet
};
