// The entity's explode entry points that append to a block, the explode by drawing by kind, and
// the anonymous-block replacement of entity kinds an older file cannot hold.
#include "database/entities/OdDbExplode.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdGiDrawObjectForExplodeAsR12.h"
#include "database/entities/OdGiDrawObjectForExplodeGeometry.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/text/OdDbMText.h"
#include "database/objects/OdDbSaveLosses.h"
#include "runtime/OdError.h"

// Picks the collector by kind; each is a temporary that lives for one call. Only the R12 collector
// receives the deviation, and a kind without its own case gets the full collector.
OdResult odDbExplodeByDrawing(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet, OdDbExplodeKind kind,
                              double deviation)
{
  switch (kind) {
  case kOdDbExplodeAsR12:
    return OdGiDrawObjectForExplodeAsR12(entity->database(), deviation).explode(entity, entitySet);
  case kOdDbExplodeGeometry:
    return OdGiDrawObjectForExplodeGeometry().explode(entity, entitySet);
  default:
    return OdGiDrawObjectForExplode().explode(entity, entitySet);
  }
}

// ---- the entity's explode entry points ------------------------------------------------------

namespace
{
// Appends to ids without clearing it. Parts that are not entities are skipped, so ids does not
// line up with parts: of three parts whose second is no entity, two ids are added.
OdResult appendParts(const OdRxObjectPtrArray& parts, OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  for (const OdRxObjectPtr& part : parts) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(part.get());
    if (entity.isNull()) continue;
    const OdDbObjectId id = block->appendEntity(entity.get());
    if (ids) ids->append(id);
  }
  return eOk;
}
}  // namespace

OdResult OdDbEntity::explodeToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  // Exploding into a local list first means that a failed explode leaves both the block and ids
  // untouched.
  OdRxObjectPtrArray parts;
  const OdResult result = explode(parts);
  if (result != eOk) return result;
  return appendParts(parts, block, ids);
}

OdResult OdDbEntity::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  // Goes to the geometry collector by drawing, not through explode(), and leaves the deviation at
  // its default of 0.
  return odDbExplodeByDrawing(this, entitySet, kOdDbExplodeGeometry);
}

OdResult OdDbEntity::explodeGeometryToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  OdRxObjectPtrArray parts;
  const OdResult result = explodeGeometry(parts);
  if (result != eOk) return result;
  return appendParts(parts, block, ids);
}

// ---- replacement for older files ------------------------------------------------------------

OdDbObjectPtr odDbExplodeToAnonymousBlock(OdDbEntity* entity, int version, bool replace, int options)
{
  // May be null for an entity outside a drawing; only the block path further down insists on a
  // database.
  OdDbDatabase* database = entity->database();
  OdRxObjectPtrArray parts;
  if (version > kDbRelease12) {
    // The result is not needed, since an explode that made nothing shows as an empty list below.
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeFull);
  } else {
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeAsR12, host ? host->getR12SaveDeviation() : 0.0);
  }
  // Done before the parts are counted, because it can change the count: a lone multiline text of
  // three lines becomes three parts and so needs a block. A text that fails to explode stays as it
  // is.
  if (options & kOdDbStandInSingleLineTexts) {
    OdRxObjectPtrArray texts;
    for (const OdRxObjectPtr& part : parts) {
      OdDbMTextPtr text = OdDbMText::castFrom(part.get());
      OdRxObjectPtrArray lines;
      if (text.isNull() || text->explode(lines) != eOk) texts.append(part);
      else texts.append(lines);
    }
    parts = texts;
  }
  const bool alwaysBlock = (options & kOdDbStandInAlwaysBlock) != 0;
  if (parts.isEmpty() && !alwaysBlock) {
    // Nothing stands for it: the save says so, under its kind.
    if (replace) odDbNoteSaveLoss(entity);
    // Erasing needs the entity open for write, and the caller may have opened it for read.
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    entity->erase();
    return OdDbObjectPtr();
  }
  if (parts.size() == 1 && !alwaysBlock) {
    OdDbEntityPtr part = OdDbEntity::castFrom(parts[0].get());
    if (part.isNull()) return OdDbObjectPtr();
    // A part outside the database can simply be returned. One already resident goes on to the id
    // swap even without the replace flag.
    if (!replace && !part->isDatabaseResident()) return part;
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    if (part->isDatabaseResident()) entity->swapIdWith(part->objectId(), false, false);
    else {
      // handOverTo gives the entity's id and handle to an object that is not yet in the database,
      // which is why a resident part swaps ids instead.
      entity->handOverTo(part.get(), true, true);
      // The vertices of a polyline or mesh join the database with it.
      odDbMakeHeldSubEntitiesResident(part.get());
    }
    return OdDbObjectPtr();
  }
  if (!database) throw OdError(eNoDatabase);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*X"));
  // The block joins the table before it is filled, since the reference needs its id and appended
  // entities need a resident owner.
  const OdDbObjectId blockId = table->add(block.get());
  appendParts(parts, block.get(), nullptr);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setPropertiesFrom(entity, true);
  // No position is set, so the reference stays at the origin with unit scale and the parts appear
  // at the coordinates they were drawn with.
  reference->setBlockTableRecord(blockId);
  // Here the entity is left as it was, but the new block already stays in the table.
  if (!replace) return reference;
  if (!entity->isWriteEnabled()) entity->upgradeOpen();
  entity->handOverTo(reference.get(), false, false);
  return OdDbObjectPtr();
}
