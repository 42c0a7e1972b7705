// OdGsBlockReferenceNodeImpl: the common update, the choice of an implementation and the
// helpers of block listings.
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlockRef.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsCollectionImpl.h"
#include "graphics/gs/OdGsReferenceImpl.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// Gives null for a null reference as well as for a model without an accessor, so callers have one
// pointer to test. The cast is unchecked and rests on the kind passed to getData.
const OdGiIndirectEntityDataForBlockRef* referenceData(const OdGiDrawable* reference, OdGsBaseModel& model)
{
  OdGiIndirectEntityAccessor* accessor = model.indirectEntityAccessor();
  return reference && accessor ? static_cast<const OdGiIndirectEntityDataForBlockRef*>(
                                     accessor->getData(reference, OdGiIndirectEntityAccessor::kBlockReference))
                               : nullptr;
}
}  // namespace

// Yields 0, with extents and maxLineweight left as the caller passed them, when there is no block
// id or accessor, the view is aborting its regeneration, or the block does not open.
OdUInt32 OdGsBlockReferenceNodeImpl::update(OdGsBaseVectorizeView& view, OdDbStub* blockId, OdGeExtents3d& extents,
                                            OdUInt32& maxLineweight, OdGsBaseModel& model)
{
  OdGiIndirectEntityAccessor* accessor = model.indirectEntityAccessor();
  if (!blockId || !accessor || view.regenAbort()) return 0;
  // The smart pointer holds the block until updateBlockImpl has returned, since that call works on
  // a bare reference to it.
  OdSmartPtr<OdGiDrawable> block = accessor->openDrawable(blockId);
  if (block.isNull()) return 0;
  return view.updateBlockImpl(*block, *this, extents, maxLineweight);
}

bool OdGsBlockReferenceNodeImpl::layersChanged(const OdGsBaseVectorizeView& view) const
{
  for (OdGsEntityNode* node = firstEntity(); node; node = odGsNextContent(*node))
    if (node->layersChanged(view)) return true;
  return false;
}

// False means listAgain refused, and no recording has been touched. Otherwise the entity's node
// stays in place and loses only its recordings; a null id, or an entity without a node here, still
// gives true.
bool OdGsBlockReferenceNodeImpl::forgetEntity(OdDbStub* entityId)
{
  if (!listAgain()) return false;
  if (OdGsSubitemNode* node = entityId ? subitem(entityId) : nullptr) node->recordings().clear();
  return true;
}

// Follows the entity link first and the child link only when that is null, so one loop can walk
// contents linked either way. The casts are unchecked: each node passed in, and each child it
// leads to, must be an OdGsSubitemNode.
OdGsSubitemNode* odGsNextContent(const OdGsEntityNode& node)
{
  OdGsSubitemNode* next = static_cast<const OdGsSubitemNode&>(node).nextEntity();
  return next ? next : static_cast<OdGsSubitemNode*>(node.nextChild());
}

bool odGsInsideMode(int mode) { return mode == OdGiSelectProc::kWindow || mode == OdGiSelectProc::kWPoly; }

// True means either that something was hit or that a node lay apart from the window; the second
// case is told by kDescOutside on the current drawable's description. An empty chain gives false.
bool odGsSelectInside(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape,
                      OdGsEntityNode* first)
{
  int hits = 0;
  for (OdGsEntityNode* node = first; node; node = odGsNextContent(*node)) {
    // Tested before the extents, so an unselectable node outside the window does not count against
    // the reference.
    if (!node->isSelectable()) continue;
    OdGeExtents3d extents;
    // A node without extents in the view cannot be ruled out here and goes on to the visitor.
    if (node->extentsInView(nullptr, extents) && !shape.intersects(extents, false, odGeDefaultTolerance)) {
      // Something of the contents lies apart from the window: the reference is not inside it.
      if (OdGiDrawableDesc* desc = view.currentDrawableDesc()) desc->nReserved |= OdGiSelectProc::kDescOutside;
      return true;
    }
    visitor.visitEntityNode(*node, &shape);
    // The node's flag carries the outcome of the visit, so it is read only after visitEntityNode.
    if (!node->hasFlags(OdGsEntityNode::kSelectionMissed)) ++hits;
  }
  return hits != 0;
}

namespace
{
// A walk over the block's entities, erased ones skipped, with the block held open while it is
// used (no walk without an accessor, the block or its data).
struct BlockWalk
{
  // Declared before the iterator because members are destroyed in reverse order: the iterator goes
  // while the block is still held.
  OdSmartPtr<OdGiDrawable> block;
  OdGiIndirectEntityDataForBlock::ObjectIteratorPtr entities;
};

BlockWalk walkBlock(OdGsBaseModel& model, OdDbStub* blockId)
{
  BlockWalk walk;
  OdGiIndirectEntityAccessor* accessor = model.indirectEntityAccessor();
  if (!accessor || !blockId) return walk;
  walk.block = accessor->openDrawable(blockId);
  if (walk.block.isNull()) return walk;
  if (const auto* blockData = static_cast<const OdGiIndirectEntityDataForBlock*>(
          accessor->getData(walk.block.get(), OdGiIndirectEntityAccessor::kBlockTableRecord)))
    walk.entities = blockData->newObjectIterator(walk.block.get(), true);
  return walk;
}
}  // namespace

// Entities and attributes share one count that stops at limit, so a result equal to limit means
// "at least that many". With limit 60, 50 entities and 20 attributes, the second loop stops after
// 10 and the result is 60.
int countBlockEntities(const OdGiDrawable* reference, int limit, OdGsBaseModel& model)
{
  const OdGiIndirectEntityDataForBlockRef* data = referenceData(reference, model);
  if (!data) return 0;
  int count = 0;
  // The walk lives only as long as this statement, so the block is let go before the attributes
  // are counted. A block that cannot be walked adds nothing, but its attributes still count.
  if (const BlockWalk walk = walkBlock(model, data->blockTableRecordId(reference)); walk.entities)
    for (walk.entities->start(); !walk.entities->done() && count < limit; walk.entities->step()) ++count;
  if (OdGiIndirectEntityDataForBlockRef::AttribIteratorPtr it = data->newAttribIterator(reference, true))
    for (it->start(); !it->done() && count < limit; it->step()) ++count;
  return count;
}

// Looks at the block's direct entities only and stops at the first reference. False also covers a
// block that could not be opened or read.
bool blockHoldsReferences(OdDbStub* blockId, OdGsBaseModel& model)
{
  const BlockWalk walk = walkBlock(model, blockId);
  if (!walk.entities) return false;
  for (walk.entities->start(); !walk.entities->done(); walk.entities->step())
    if (model.isBlockReference(walk.entities->objectId())) return true;
  return false;
}

OdGsBlockReferenceNodeImpl* createBlockReferenceImpl(OdGsBaseModel& model, const OdGiDrawable* reference)
{
  // 59 entities and attributes together give a collection, 60 or more the other implementation.
  // The limit and the compared number must change together: comparing with 100 while still
  // counting to 60 would choose the collection every time. Unreadable data counts as 0 and gives a
  // collection too.
  if (countBlockEntities(reference, 60, model) < 60) return new OdGsCollectionImpl(model);
  const OdGiIndirectEntityDataForBlockRef* data = referenceData(reference, model);
  return new OdGsReferenceImpl(model, data ? data->blockTableRecordId(reference) : nullptr);
}

// A reference is recursive when its block is the one being drawn or already stands on the view's
// path. If A holds a reference to B and B one to A, the inner reference to A finds A among the
// parents.
bool isRecursiveBlockReference(const OdGsBaseVectorizeView& view, const OdGiDrawable& drawable, OdGsBaseModel& model,
                               OdDbStub* drawnBlock)
{
  const OdGiIndirectEntityDataForBlockRef* data = referenceData(&drawable, model);
  OdDbStub* block = data ? data->blockTableRecordId(&drawable) : nullptr;
  // Must precede the comparisons: a null block would equal a null drawnBlock.
  if (!block) return false;
  if (block == drawnBlock) return true;
  for (const OdGiPathNode* node = view.currentGiPath(); node; node = node->parent())
    if (node->persistentDrawableId() == block) return true;
  return false;
}

OdGsSubitemNode* findOrCreateSubitemNode(const OdGiDrawable& drawable, OdGsBaseModel& model,
                                         OdGsContainerNode* container)
{
  // Each call allocates a node without looking for an existing one, so two calls for one drawable
  // give two nodes. A drawable that is not persistent gets a null id.
  auto* node = new OdGsSubitemNode(&model, drawable.isPersistent() ? drawable.id() : nullptr, container);
  // A container's child is flagged as it is linked in.
  if (!container) node->setFlags(OdGsNode::kChild, true);
  return node;
}

// Puts the node at the front, which needs no walk to the end: adding A, B, C to a null head leaves
// C, B, A.
OdGsSubitemNode* addSubitemNode(const OdGiDrawable& drawable, OdGsBaseModel& model, OdGsSubitemNode*& head)
{
  OdGsSubitemNode* node = findOrCreateSubitemNode(drawable, model);
  node->setNextEntity(head);
  head = node;
  return node;
}

void watchXrefOf(OdGsBaseModel& model, const OdGiDrawable& block)
{
  OdGiIndirectEntityAccessor* accessor = model.indirectEntityAccessor();
  const auto* data = accessor ? static_cast<const OdGiIndirectEntityDataForBlock*>(
                                    accessor->getData(&block, OdGiIndirectEntityAccessor::kBlockTableRecord))
                              : nullptr;
  // The database is asked for only when the block comes from an attached xref; a null one is not
  // watched.
  if (data && data->isFromXrefAttach(&block))
    if (OdRxObject* database = data->xrefDatabase(&block)) model.watchXrefDatabase(database);
}

// Splits the matrix into origin, unit axes and lengths. Axes (2,0,0), (0,3,0), (0,0,-1) give
// scales 2, 3, 1 and leave the third axis as (0,0,-1): scales are never negative, so mirroring
// stays in the axes.
bool odGsSplitPlacement(const OdGeMatrix3d& xfm, OdGePoint3d& origin, OdGeVector3d axes[3], double scale[3])
{
  xfm.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  for (int i = 0; i < 3; ++i) {
    scale[i] = axes[i].length();
    // Keeps the division below from a vanishing length. The outputs are then only partly filled,
    // so they may be used only after a true result.
    if (scale[i] <= 1e-10) return false;
    axes[i] /= scale[i];
  }
  // Rejects a sheared placement: (1,0,0) and (1,1,0) have usable lengths but are not
  // perpendicular.
  return axes[0].isPerpendicularTo(axes[1]) && axes[1].isPerpendicularTo(axes[2]) &&
         axes[0].isPerpendicularTo(axes[2]);
}
