// OdDbBlockReference explode: through the explode collector into new entities, into the
// block's geometry with the attributes as texts, and by cloning the block's entities into a
// block under the block transform (entities that cannot take an uneven scale are exploded or
// kept in an anonymous block referenced with the transform).
#include <utility>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextImpl.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdGiDrawObjectForExplodeBlockRefGeometry.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

namespace
{

// The entity under the transform: moved itself when the transform keeps shapes and sides,
// else a transformed copy; null when neither works.
OdDbEntityPtr transformOrCopy(OdDbEntity* entity, const OdGeMatrix3d& xform)
{
  try {
    if (xform.isUniformlyScaledOrthogonal() && xform.det() > 0.0)
      return entity->transformBy(xform) == eOk ? OdDbEntityPtr(entity) : OdDbEntityPtr();
    OdDbEntityPtr copy;
    if (entity->getTransformedCopy(xform, copy) != eOk) return OdDbEntityPtr();
    return copy;
  } catch (const OdError&) {
    return OdDbEntityPtr();
  }
}

// The entity's explode with every part under the transform; false (no parts) unless the
// explode made parts and each of them took the transform.
bool explodeAndTransform(const OdDbEntity* entity, const OdGeMatrix3d& xform, std::vector<OdDbEntityPtr>& parts)
{
  OdRxObjectPtrArray made;
  try {
    if (entity->explode(made) != eOk) return false;
  } catch (const OdError&) {
    return false;
  }
  for (const OdRxObjectPtr& each : made) {
    OdDbEntityPtr part = OdDbEntity::castFrom(each.get());
    OdDbEntityPtr placed = part.isNull() ? OdDbEntityPtr() : transformOrCopy(part.get(), xform);
    if (placed.isNull()) {
      parts.clear();
      return false;
    }
    parts.push_back(placed);
  }
  return !parts.empty();
}

// What an explode into a block made resident, erased again when it fails.
struct ExplodeUndo
{
  std::vector<OdDbObjectId> made;
  void eraseAll()
  {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      OdDbObjectPtr object = it->openObject(OdDbObject::kForWrite, true);
      if (object.isNull() || object->isErased()) continue;
      try {
        object->erase();
      } catch (const OdError&) {
        // Whatever cannot be erased stays; the explode reports its failure anyway.
      }
    }
  }
};

// The clones under a transform that does not keep shapes: each one transformed, copied or
// exploded into the target; the clones none of these can take go into a "*E" block that a new
// reference in the target inserts with the transform. Map entries of clones replaced by
// copies name the copies. False when nothing reached the target or the "*E" reference cannot
// take the transform.
bool placeClones(const std::vector<OdDbObjectId>& clones, OdDbBlockTableRecord* target, const OdGeMatrix3d& xform,
                 OdDbObjectIdArray* ids, OdDbIdMapping& map, ExplodeUndo& undo)
{
  OdDbDatabase* database = target->database();
  OdDbBlockTableRecordPtr kept;
  OdDbBlockReferencePtr keptReference;
  bool appended = false;
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> replaced;
  auto append = [&](OdDbEntity* entity) {
    const OdDbObjectId id = target->appendEntity(entity);
    undo.made.push_back(id);
    if (ids) ids->append(id);
    appended = true;
    return id;
  };
  for (const OdDbObjectId& id : clones) {
    OdDbEntityPtr clone = OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (clone.isNull()) continue;
    clone->setOwnerId(OdDbObjectId());
    OdDbEntityPtr result = transformOrCopy(clone.get(), xform);
    if (!result.isNull()) {
      const OdDbObjectId resultId = append(result.get());
      if (resultId != id) replaced.push_back(std::make_pair(id, resultId));
    } else {
      std::vector<OdDbEntityPtr> parts;
      if (explodeAndTransform(clone.get(), xform, parts)) {
        clone->handOverTo(parts.front().get(), true, true);
        for (const OdDbEntityPtr& part : parts) append(part.get());
      } else {
        if (kept.isNull()) {
          OdDbSymbolTablePtr table =
              OdDbSymbolTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
          if (table.isNull()) throw OdError(eNoDatabase);
          kept = OdDbBlockTableRecord::createObject();
          kept->setName(OD_T("*E"));
          undo.made.push_back(table->add(kept.get()));
          // The table keeps the name numbered, so that a later explode's "*E" finds its own.
          implOf(kept.get())->renumberAnonymousName(OdDbBlockTable::castFrom(table.get()).get(), -1, 29);
        }
        kept->appendEntity(clone.get());
      }
    }
    if (appended && !kept.isNull() && keptReference.isNull()) {
      keptReference = OdDbBlockReference::createObject();
      append(keptReference.get());
    }
  }
  if (appended && !keptReference.isNull()) {
    if (keptReference->setBlockTransform(xform) != eOk) return false;
    keptReference->setBlockTableRecord(kept->objectId());
  }
  if (!replaced.empty()) {
    for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
      OdDbIdMapEntry entry;
      it->getMap(entry);
      for (const auto& pair : replaced)
        if (entry.value() == pair.first) {
          entry.setValue(pair.second);
          map.assign(entry);
        }
    }
    // The clones that copies replaced belong to nothing any more.
    for (const auto& pair : replaced) {
      OdDbObjectPtr orphan = pair.first.openObject(OdDbObject::kForWrite);
      if (!orphan.isNull()) orphan->erase();
    }
  }
  return appended;
}
}  // namespace

OdResult OdDbBlockReference::subExplode(OdRxObjectPtrArray& entitySet) const
{
  OdDbBlockTableRecordPtr block = readImpl(this)->openBlock(kForRead);
  if (!block.isNull() && !block->explodable()) return eCanNotExplodeEntity;
  return OdGiDrawObjectForExplode().explode(this, entitySet);
}

OdResult OdDbBlockReference::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdGiDrawObjectForExplodeBlockRefGeometry collector;
  collector.explode(this, entitySet);
  OdDbDatabase* db = database();
  const int mode = db ? db->getATTMODE() : 1;
  for (OdDbObjectIteratorPtr it = impl->newAttributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::castFrom(it->entity().get());
    if (attribute.isNull()) continue;
    OdDbTextPtr text = OdDbText::createObject();
    OdDbTextImpl* made = implOf(text.get());
    const OdDbTextImpl* from = implOf(static_cast<const OdDbText*>(attribute.get()));
    made->copyTextFrom(*from);
    made->m_textStyleId = from->m_textStyleId;
    collector.resolveByBlock(text.get());
    const bool hidden = mode == 0 || (mode == 1 && attribute->isInvisible());
    text->setVisibility(hidden ? 1 : 0);
    entitySet.append(OdRxObjectPtr(text.get()));
  }
  return eOk;
}

OdResult OdDbBlockReference::explodeToBlock(OdDbBlockTableRecord* target, OdDbObjectIdArray* ids)
{
  if (!target) throw OdError(eNullObjectPointer);
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdDbBlockTableRecordPtr block = impl->openBlock(kForRead);
  if (block.isNull() || !block->explodable()) return eCanNotExplodeEntity;
  const bool external = block->isFromXrefAttach() || block->isFromXrefOverlay();
  OdDbDatabase* source = external ? block->xrefDatabase() : database();
  OdDbDatabase* destination = target->database();
  if (!source) throw OdError(eNoDatabase);
  if (!destination) throw OdError(eInvalidInput);
  OdStaticRxObject<OdDbIdMappingImpl> map(source, destination, 1, 1);
  const bool wblock = source != destination;
  if (wblock) odDbMapDatabaseObjects(&map);

  std::vector<OdDbObjectId> entities;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step())
    entities.push_back(it->objectId());
  if (entities.empty()) return eOk;
  const OdGeMatrix3d xform = impl->computeBlockTransform();
  const bool identity = xform.isEqualTo(OdGeMatrix3d::kIdentity);
  const OdDbObjectId targetId = target->objectId();

  odDbFireBeginDeepClone(destination, map);
  ExplodeUndo undo;
  try {
    std::vector<OdDbObjectId> clones;
    OdDbObjectIdArray made;
    for (const OdDbObjectId& id : entities) {
      OdDbObjectPtr entity = id.openObject();
      if (entity.isNull()) continue;
      if (wblock) entity->wblockClone(&map);
      else entity->deepClone(&map);
      OdDbIdMapEntry entry(id, OdDbObjectId());
      if (!map.lookup(entry) || !entry.isCloned() || entry.value().isNull()) continue;
      undo.made.push_back(entry.value());
      if (identity) {
        entry.value().stub()->setOwnerId(targetId);
        entry.setOwnerXlated(false);
        if (ids) made.append(entry.value());
      } else {
        entry.setOwnerXlated(true);
        clones.push_back(entry.value());
      }
      map.assign(entry);
    }
    // With the identity the clones join the target through the translation, as its own.
    if (identity) {
      map.assign(OdDbIdMapEntry(block->objectId(), targetId, true, true));
      if (external) map.assign(OdDbIdMapEntry(source->getModelSpaceId(), targetId, true, true));
    }
    odDbFireBeginDeepCloneXlation(map);
    odDbTranslateIdMap(map);
    if (identity) {
      map.remove(block->objectId());
      if (ids) ids->append(made);
    } else if (!placeClones(clones, target, xform, ids, map, undo)) {
      odDbFireAbortDeepClone(map);
      undo.eraseAll();
      return eCanNotExplodeEntity;
    }
    odDbFireEndDeepClone(map);
    return eOk;
  } catch (const OdError& error) {
    odDbFireAbortDeepClone(map);
    undo.eraseAll();
    return error.code();
  } catch (...) {
    odDbFireAbortDeepClone(map);
    undo.eraseAll();
    throw;
  }
}
