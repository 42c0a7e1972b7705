// OdGsBlockReferenceNodeImpl: what a block-reference node keeps of its block's contents, counted
// by the nodes and definitions that hold it: a list of entity nodes for a small block
// (OdGsCollectionImpl), a container over the block for a large one (OdGsReferenceImpl), a
// definition shared by references alike (OdGsSharedRefDefinition) or a reference drawing such a
// definition under its own rotation and translation (OdGsSharedReferenceImpl). The node hands
// update, display, invalidation and destruction of the contents to it; invalidate, destroy and
// destroySubitems answer whether the node goes on holding it.
#pragma once
#include <atomic>
#include "geometry/OdGeExtents3d.h"
#include "graphics/gs/OdGsCache.h"

class OdDbStub;
class OdGiDrawable;
class OdGsBaseModel;
class OdGsBaseVectorizeView;
class OdGsContainerNode;
class OdGsEntityNode;
class OdGsSubitemNode;
class OdSiSelectVisitor;
class OdSiShape;
class OdGeMatrix3d;

class OdGsBlockReferenceNodeImpl
{
public:
  OdGsBlockReferenceNodeImpl() = default;
  OdGsBlockReferenceNodeImpl(const OdGsBlockReferenceNodeImpl&) = delete;
  OdGsBlockReferenceNodeImpl& operator=(const OdGsBlockReferenceNodeImpl&) = delete;

  void addRef() { m_nRefCounter.fetch_add(1, std::memory_order_relaxed); }
  void release()
  {
    if (m_nRefCounter.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int numRefs() const { return m_nRefCounter.load(std::memory_order_relaxed); }

  // Opens the block through the model and has the view update the contents under it (nothing
  // for a block already drawn further up the view's path while there are no contents yet):
  // the contents' awareness flags; extents and the largest lineweight index grow with them.
  virtual OdUInt32 update(OdGsBaseVectorizeView& view, OdDbStub* blockId, OdGeExtents3d& extents,
                          OdUInt32& maxLineweight, OdGsBaseModel& model);
  virtual OdUInt32 updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block, OdGeExtents3d& extents,
                                  OdUInt32& maxLineweight) = 0;
  virtual void display(OdGsBaseVectorizeView& view) = 0;
  virtual bool invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) = 0;
  virtual bool destroy() = 0;
  virtual bool destroySubitems() = 0;
  // The selection test of the contents under the reference's transform: their entity nodes
  // (but those excluded from selection) go to the visitor, with the shape as the region in the
  // contents' frame. check: the reference's extents are usable, so a node whose extents miss
  // the shape is passed over, and in the inside modes (window, window polygon) one that lies
  // apart from it ends the test with the reference outside. Whether the test went on.
  virtual bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape, bool check,
                      int mode) = 0;
  // The node of the block's entity among the contents (null: none); for a shared reference,
  // in its definition.
  virtual OdGsSubitemNode* subitem(OdDbStub* entityId) const = 0;
  virtual OdGsEntityNode* firstEntity() const = 0;
  virtual OdGsBlockReferenceNodeImpl* clone() const = 0;
  virtual void playSubitems(OdGsBaseVectorizeView& view, int mode) = 0;
  virtual bool isSharedReference() const { return false; }
  virtual bool isSharedDefinition() const { return false; }
  // Some entity node of the contents uses a layer changed for the view.
  virtual bool layersChanged(const OdGsBaseVectorizeView& view) const;
  virtual bool invalidateViewCache(const OdGsBaseVectorizeView&) { return false; }
  // The view is going: what the contents recorded for it goes.
  virtual void forgetView(const void* view) = 0;
  // The block's entity changed (null: the block itself): what it recorded goes, and the
  // contents are listed again at their next update; what the other entities recorded stays
  // (in the block's coordinates, it holds under any transform). False when the contents keep
  // nothing of the kind (the owner then invalidates them whole).
  virtual bool forgetEntity(OdDbStub* entityId);

protected:
  virtual ~OdGsBlockReferenceNodeImpl() = default;
  // The contents are listed again at their next update; false when they keep no nodes of the
  // block's entities of their own.
  virtual bool listAgain() { return false; }

private:
  std::atomic<int> m_nRefCounter{1};
};

// The next entity node of the contents after the node: a list's next entity, or a container's
// next child (null: the last).
OdGsSubitemNode* odGsNextContent(const OdGsEntityNode& node);
// The test of the inside modes over the contents from the node on (the list's or the
// container's order): a node whose extents miss the shape marks the drawable being tested as
// outside (true); otherwise each goes to the visitor, and the answer is whether one was hit.
bool odGsSelectInside(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape,
                      OdGsEntityNode* first);
// The mode is an inside mode: a hit must lie wholly inside (window, window polygon).
bool odGsInsideMode(int mode);
// The block's entities, and then the reference's attributes, counted up to the limit (0 without
// a reference, an accessor or block data).
int countBlockEntities(const OdGiDrawable* reference, int limit, OdGsBaseModel& model);
// Whether an entity of the block is a block reference (false without an accessor or block data).
bool blockHoldsReferences(OdDbStub* blockId, OdGsBaseModel& model);
// A new empty list for a block of fewer than 60 entities and attributes, else a container over
// the block (one reference held by the caller).
OdGsBlockReferenceNodeImpl* createBlockReferenceImpl(OdGsBaseModel& model, const OdGiDrawable* reference);
// The drawable is a block reference whose block is the drawn block or a drawable on the view's
// current path: it would draw itself again.
bool isRecursiveBlockReference(const OdGsBaseVectorizeView& view, const OdGiDrawable& drawable, OdGsBaseModel& model,
                               OdDbStub* drawnBlock);
// The node of a block's entity for a list, or for the container's children: a new one, not
// attached (a list's flagged as a child).
OdGsSubitemNode* findOrCreateSubitemNode(const OdGiDrawable& drawable, OdGsBaseModel& model,
                                         OdGsContainerNode* container = nullptr);
// The same, pushed at the head of the list.
OdGsSubitemNode* addSubitemNode(const OdGiDrawable& drawable, OdGsBaseModel& model, OdGsSubitemNode*& head);
// The drawing of a block that is an attached external reference is watched by the model for
// its unloading.
void watchXrefOf(OdGsBaseModel& model, const OdGiDrawable& block);
// Splits the transform into its origin, unit axes and their lengths; false when a length lies
// within 1e-10 of 0 or the axes are not perpendicular.
bool odGsSplitPlacement(const class OdGeMatrix3d& xfm, class OdGePoint3d& origin, class OdGeVector3d axes[3],
                        double scale[3]);
