// Wblock into a new drawing: the whole drawing, one block as the new drawing's space, or
// chosen entities with a base point. Each form runs the shared first stage, clones its objects
// into one id map (context 7, copies replace records of the same name) and translates.
#include <vector>

#include "database/annotation/OdDbAnnotationScale.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/clone/OdDbWblockDatabase.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/core/clone/OdDbCopyDrawOrder.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdStreamBuf.h"

namespace {
// Sends beginWblock (made by the form) and abortWblock when it goes while still pending,
// else endWblock.
class WblockGuard
{
public:
  explicit WblockGuard(OdDbDatabase* target) : m_pTarget(target) {}
  ~WblockGuard()
  {
    if (m_pending) odDbFireAbortWblock(m_pTarget);
    else odDbFireEndWblock(m_pTarget);
  }
  WblockGuard(const WblockGuard&) = delete;
  WblockGuard& operator=(const WblockGuard&) = delete;
  void done() { m_pending = false; }

private:
  OdDbDatabase* m_pTarget;
  bool m_pending = true;
};

OdDbObjectId mappedValue(const OdDbIdMapping& map, const OdDbObjectId& key)
{
  OdDbIdMapEntry entry(key, OdDbObjectId());
  return map.lookup(entry) ? entry.value() : OdDbObjectId();
}

void wblockFormCloneId(OdDbIdMapping& map, const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  if (!object.isNull()) object->wblockClone(&map);
}

// Every live entity of the block, in block order.
void wblockCloneEntities(OdDbIdMapping& map, const OdDbBlockTableRecord* block)
{
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true))
    wblockFormCloneId(map, it->objectId());
}

// The copy of a space block of the source; cloned now when the header copy did not bring it.
OdDbObjectId targetSpace(OdDbIdMapping& map, const OdDbObjectId& sourceSpace)
{
  OdDbObjectId target = mappedValue(map, sourceSpace);
  if (target.isNull()) {
    wblockFormCloneId(map, sourceSpace);
    target = mappedValue(map, sourceSpace);
  }
  if (target.isNull()) throw OdError(eInvalidInput);
  return target;
}

// The record's id leaves the copied block table's list (the table's ids are translated later).
void dropFromCopiedBlockTable(OdDbIdMapping& map, OdDbDatabase* source, const OdDbObjectId& recordId)
{
  const OdDbObjectId tableCopy = mappedValue(map, source->getBlockTableId());
  OdDbObjectPtr table = tableCopy.openObject(OdDbObject::kForWrite);
  if (table.isNull()) return;
  if (OdDbSymbolTableImpl* impl = OdDbSymbolTableImpl::getImpl(table.get())) impl->removeId(recordId);
}

// A copy that nothing will own any more is erased for good.
void dropCopy(const OdDbObjectId& copyId)
{
  if (!copyId.isNull() && copyId.stub()) copyId.stub()->markPermanentlyErased();
}

// The object-level data of the block (extended data, extension dictionary, reactors) goes onto
// the target space record through a wblock clone filer.
void copyObjectFields(OdDbIdMapping& map, const OdDbBlockTableRecord* block, const OdDbObjectId& targetId)
{
  OdSmartPtr<OdDbObject> target = targetId.openObjectOrThrow(OdDbObject::kForWrite);
  const OdDbObjectId owner = target->ownerId();
  OdDbWblockCloneFilerPtr filer = createWblockCloneFiler(&map);
  block->OdDbObject::writeDwgFields(filer.get());
  filer->seek(0, kOdSeekFromStart);
  target->OdDbObject::readDwgFields(filer.get());
  // The space keeps its place in the new drawing.
  target->setOwnerId(owner);
  target.release();
  filer->processQueuedReferences();
  OdDbIdMapEntry dictionary(block->extensionDictionary(), OdDbObjectId());
  if (!dictionary.key().isNull() && map.lookup(dictionary) && dictionary.isCloned() && !dictionary.value().isNull()) {
    OdDbObjectPtr copy = dictionary.value().openObject(OdDbObject::kForWrite);
    if (!copy.isNull()) copy->setOwnerId(targetId);
  }
}

// The layouts of the source, each opened for read; an entry of another class raises.
template <class F>
void forEachLayout(OdDbDatabase* source, F visit)
{
  OdSmartPtr<OdDbDictionary> layouts = odDbOpenAs<OdDbDictionary>(source->getLayoutDictionaryId(true), OdDbObject::kForRead);
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr object = it->getObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    OdDbLayout* layout = dynamic_cast<OdDbLayout*>(object.get());
    if (!layout) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
    visit(layout);
  }
}

// The copies of the source's layouts start with a viewport list of one null entry: their
// viewports are not those of the source's layout.
void resetCopiedViewportLists(OdDbIdMapping& map, OdDbDatabase* source)
{
  forEachLayout(source, [&](OdDbLayout* layout) {
    OdDbObjectPtr copy = mappedValue(map, layout->objectId()).openObject(OdDbObject::kForWrite);
    if (OdDbLayout* copied = dynamic_cast<OdDbLayout*>(copy.get())) {
      OdDbLayoutImpl* impl = implOf(copied);
      impl->m_viewports.clear();
      impl->m_viewports.append(OdDbObjectId());
    }
  });
}

// The new drawing's current annotation scale is its own scale of the source's name.
void copyCurrentAnnotationScale(OdDbDatabase* source, OdDbDatabase* target)
{
  const OdRxObjectPtr current = OdDbDatabaseImpl::getImpl(source)->getCANNOSCALE();
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(current.get());
  if (!scale) return;
  OdDbAnnotationScalePtr own = odDbAnnotationScaleOf(target, scale->getName());
  if (!own.isNull()) target->setCANNOSCALE(own.get());
}

// A paper layout's first viewport copy is opened for write and downgraded, so that its close
// step runs in the new drawing.
void refreshViewports(OdDbIdMapping& map, OdDbDatabase* source)
{
  forEachLayout(source, [&](OdDbLayout* layout) {
    if (layout->getBlockTableRecordId() == source->getModelSpaceId()) return;
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    if (viewports.isEmpty()) return;
    OdDbObjectPtr copy = mappedValue(map, viewports[0]).openObject(OdDbObject::kForWrite);
    if (!copy.isNull()) copy->downgradeOpen();
  });
}

// The source's current UCS becomes the new drawing's world: when the source's "*Active"
// viewport has a UCS other than the world's, every model-space entity of the target is moved
// from that UCS into world coordinates.
void alignUcs(OdDbDatabase* source, OdDbDatabase* target)
{
  OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(source->getViewportTableId(), OdDbObject::kForRead);
  OdDbObjectPtr object = table->getAt(OD_T("*Active")).openObject();
  const OdDbAbstractViewTableRecord* active = dynamic_cast<const OdDbAbstractViewTableRecord*>(object.get());
  if (!active) return;
  OdGePoint3d origin;
  OdGeVector3d x, y;
  active->getUcs(origin, x, y);
  if (origin.isEqualTo(OdGePoint3d::kOrigin) && x.isEqualTo(OdGeVector3d::kXAxis) && y.isEqualTo(OdGeVector3d::kYAxis))
    return;
  x.normalize();
  y.normalize();
  const OdGeVector3d z = x.crossProduct(y).normal();
  const OdGeMatrix3d toWorld = OdGeMatrix3d::alignCoordSys(origin, x, y, z, OdGePoint3d::kOrigin, OdGeVector3d::kXAxis,
                                                           OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  OdSmartPtr<OdDbBlockTableRecord> model =
      odDbOpenAs<OdDbBlockTableRecord>(target->getModelSpaceId(), OdDbObject::kForRead);
  for (OdDbObjectIteratorPtr it = model->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
    if (!entity.isNull()) entity->transformBy(toWorld);
  }
}

// The steps after the objects are in the map: translation, the current annotation scale, the
// base point of the objects form, the UCS made the world (whole drawing and objects forms),
// the draw orders, the viewports, and undo recording switched on.
void finish(OdDbIdMapping& map, OdDbDatabase* target, OdDbDatabase* source, WblockGuard& guard, bool alignToUcs,
            const OdGePoint3d* basePoint = nullptr, const std::vector<OdDbObjectId>& owners = {},
            const OdDbObjectId& space = OdDbObjectId())
{
  odDbFireOtherWblock(target, map, source);
  odDbTranslateIdMap(map);
  copyCurrentAnnotationScale(source, target);
  if (basePoint) target->setINSBASE(*basePoint);
  if (alignToUcs) alignUcs(source, target);
  odDbCopyDrawOrders(map);
  // The blocks whose chosen entities went into the target space give those copies their order.
  for (const OdDbObjectId& owner : owners) odDbCopyDrawOrder(map, owner, space);
  refreshViewports(map, source);
  // The construction of the new drawing suppressed undo recording.
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(target);
  if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  guard.done();
}
}  // namespace

OdDbDatabasePtr OdDbDatabase::wblock()
{
  OdStaticRxObject<OdDbIdMappingImpl> map(this, nullptr, 7, 2);
  OdDbDatabasePtr target = odDbPrepareWblockDatabase(map);
  WblockGuard guard(target.get());
  odDbFireBeginWblock(target.get(), this);
  getLayoutDictionaryId(true);
  // Every block comes with its entities: the layout blocks first, then the others, in table order.
  OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(getBlockTableId(), kForRead);
  for (int pass = 0; pass < 2; ++pass) {
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbObjectPtr object = it->getRecordId().openObject();
      OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
      if (!block) continue;
      if (odDbIsLayoutBlock(block) != (pass == 0)) continue;
      block->wblockClone(&map);
      wblockCloneEntities(map, block);
    }
  }
  finish(map, target.get(), this, guard, true);
  return target;
}

OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectId& blockId)
{
  OdSmartPtr<OdDbBlockTableRecord> block = odDbOpenAs<OdDbBlockTableRecord>(blockId, kForRead);
  const bool paper = odDbIsPaperSpaceBlockName(block->getName());
  OdStaticRxObject<OdDbIdMappingImpl> map(this, nullptr, 7, 2);
  OdDbDatabasePtr target = odDbPrepareWblockDatabase(map);
  WblockGuard guard(target.get());
  odDbFireBeginWblock(target.get(), this, blockId);
  const OdDbObjectId sourceSpace = paper ? getPaperSpaceId() : getModelSpaceId();
  const OdDbObjectId space = targetSpace(map, sourceSpace);
  if (blockId != getModelSpaceId() && blockId != getPaperSpaceId()) {
    // The block becomes the target space: its own copy (if any) must not stand beside it.
    dropFromCopiedBlockTable(map, this, blockId);
    OdDbIdMapEntry own(blockId, OdDbObjectId());
    if (map.lookup(own) && own.isCloned() && own.value() != space) dropCopy(own.value());
    map.assign(OdDbIdMapEntry(blockId, space, true, true));
    copyObjectFields(map, block.get(), space);
  }
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true))
    odDbWblockObjectIntoOwner(map, it->objectId(), space);
  resetCopiedViewportLists(map, this);
  finish(map, target.get(), this, guard, false);
  return target;
}

OdDbDatabasePtr OdDbDatabase::wblock(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& basePoint)
{
  OdStaticRxObject<OdDbIdMappingImpl> map(this, nullptr, 7, 2);
  OdDbDatabasePtr target = odDbPrepareWblockDatabase(map);
  WblockGuard guard(target.get());
  odDbFireBeginWblock(target.get(), this, basePoint);
  const OdDbObjectId space = targetSpace(map, getModelSpaceId());
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject(kForRead);
    if (object.isNull()) continue;
    if (dynamic_cast<OdDbEntity*>(object.get())) {
      odDbWblockObjectIntoOwner(map, ids[i], space);
      continue;
    }
    // A pair that only marks a softly owned object of a copied table maps it to nothing yet.
    OdDbIdMapEntry entry(ids[i], OdDbObjectId());
    if (!map.lookup(entry) || !entry.isOwnerXlated() || entry.value().isNull()) throw OdError(eIllegalEntityType);
    object->wblockClone(&map);
  }
  // The blocks of the chosen entities stand for the target space: their own records go.
  std::vector<OdDbObjectId> owners;
  OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(getBlockTableId(), kForRead);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbIdMapEntry entry(it->getRecordId(), OdDbObjectId());
    if (!map.lookup(entry) || entry.isCloned() || entry.value() != space) continue;
    owners.push_back(entry.key());
    if (entry.key() != getModelSpaceId()) dropFromCopiedBlockTable(map, this, entry.key());
  }
  resetCopiedViewportLists(map, this);
  finish(map, target.get(), this, guard, true, &basePoint, owners, space);
  return target;
}
