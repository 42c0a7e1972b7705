// Inserting one drawing into another, as a block or into the current space, through one id
// map per insert.
#include "database/core/clone/OdDbInsertDatabase.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDynamicBlockPurgePreventer.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdResBuf.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbCopyDrawOrder.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/clone/OdDbInsertMerge.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdErrorWithDetail.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// Sends beginInsert when made and abortInsert when it goes while still pending, else
// endInsert.
class InsertGuard
{
public:
  InsertGuard(OdDbDatabase* receiving, const OdString& blockName, OdDbDatabase* inserted) : m_pReceiving(receiving)
  {
    odDbFireBeginInsert(receiving, blockName, inserted);
  }
  InsertGuard(OdDbDatabase* receiving, const OdGeMatrix3d& transform, OdDbDatabase* inserted)
      : m_pReceiving(receiving)
  {
    odDbFireBeginInsert(receiving, transform, inserted);
  }
  ~InsertGuard()
  {
    if (m_pending) odDbFireAbortInsert(m_pReceiving);
    else odDbFireEndInsert(m_pReceiving);
  }
  void done() { m_pending = false; }

private:
  OdDbDatabase* m_pReceiving;
  bool m_pending = true;
};

bool copyOf(const OdDbIdMapping& map, const OdDbObjectId& key, OdDbIdMapEntry& entry)
{
  entry = OdDbIdMapEntry(key, OdDbObjectId());
  return map.lookup(entry) && entry.isCloned() && !entry.value().isNull();
}

// Every live entity of the block, in block order, into the owner.
void insertEntities(const OdDbBlockTableRecord* block, OdDbIdMapping& map, const OdDbObjectId& owner,
                    OdDbObjectIdArray* collector)
{
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForRead);
    if (!entity.isNull()) odDbInsertObject(entity.get(), map, owner, collector);
  }
}

// Every block of the inserted drawing that no layout owns goes into the receiving block
// table, with its entities.
void insertOtherBlocks(OdDbDatabase* inserted, OdDbDatabase* receiving, OdDbIdMapping& map)
{
  OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(inserted->getBlockTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbObjectPtr object = it->getRecordId().openObject();
    OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    if (!block || odDbIsLayoutBlock(block)) continue;
    block->wblockClone(&map);
    OdDbIdMapEntry entry;
    if (!copyOf(map, block->objectId(), entry)) continue;
    {
      OdDbObjectPtr copy = entry.value().openObject(OdDbObject::kForWrite, true);
      if (!copy.isNull()) copy->setOwnerId(receiving->getBlockTableId());
    }
    // The block's entities come with it, owned by its copy.
    insertEntities(block, map, entry.value(), nullptr);
  }
}

// Erases the copies that were made; what cannot be opened or erased stays.
void eraseCopies(const OdDbObjectIdArray& copies)
{
  for (unsigned i = copies.size(); i-- > 0;) {
    OdDbObjectPtr copy = copies[i].openObject(OdDbObject::kForWrite, true);
    if (copy.isNull() || copy->isErased()) continue;
    try {
      copy->erase();
    } catch (const OdError&) {
    }
  }
}

// Each copy is transformed and appended to the block, in the order made. When a copy cannot
// take the transform, none is placed: every copy is erased and the copy's failure is raised
// with its class, rather than leave entities where they do not belong.
void placeMovedCopies(OdDbBlockTableRecord* block, const OdDbObjectIdArray& copies, const OdGeMatrix3d& transform)
{
  for (unsigned i = 0; i < copies.size(); ++i) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(copies[i].openObject(OdDbObject::kForWrite).get());
    if (entity.isNull()) continue;
    OdResult result = eOk;
    try {
      result = entity->transformBy(transform);
    } catch (const OdError& e) {
      result = e.code();
    }
    if (result != eOk) {
      const OdString className = entity->isA()->getClassName();
      entity.release();
      eraseCopies(copies);
      throw odErrorWithDetail(result, OdString(u": an inserted ") + className + OdString(u" cannot take the transform"));
    }
  }
  for (unsigned i = 0; i < copies.size(); ++i) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(copies[i].openObject(OdDbObject::kForWrite).get());
    if (!entity.isNull()) block->appendEntity(entity.get());
  }
}

void insertUnderGuard(OdDbDatabase* receiving, const OdString& blockName, OdDbDatabase* inserted,
                      const OdDbObjectId& sourceBlockId, OdDbObjectId& blockId)
{
  blockId = OdDbObjectId();
  InsertGuard guard(receiving, blockName, inserted);
  blockId = odDbInsertAsBlock(receiving, blockName, sourceBlockId);
  guard.done();
}
}  // namespace

void odDbInsertAsNewBlock(OdDbDatabase* receiving, const OdString& blockName, OdDbDatabase* inserted,
                          OdDbObjectId& blockId)
{
  if (!inserted) throw OdError(eNoDatabase);
  insertUnderGuard(receiving, blockName, inserted, inserted->getModelSpaceId(), blockId);
}

void odDbInsertBlockAsNewBlock(OdDbDatabase* receiving, const OdString& sourceBlockName,
                               const OdString& destinationBlockName, OdDbDatabase* inserted, OdDbObjectId& blockId)
{
  if (!inserted) throw OdError(eNoDatabase);
  const OdDbObjectId sourceBlockId =
      odDbOpenAs<OdDbBlockTable>(inserted->getBlockTableId(), OdDbObject::kForRead)->getAt(sourceBlockName);
  if (sourceBlockId.isNull()) throw OdError(eInvalidBlockName);
  insertUnderGuard(receiving, destinationBlockName, inserted, sourceBlockId, blockId);
}

void odDbInsertIntoCurrentSpace(OdDbDatabase* receiving, const OdGeMatrix3d& transform, OdDbDatabase* inserted)
{
  if (!inserted) throw OdError(eNoDatabase);
  InsertGuard guard(receiving, transform, inserted);
  const OdDbObjectId spaceId = receiving->getTILEMODE() ? receiving->getModelSpaceId() : receiving->getPaperSpaceId();
  OdSmartPtr<OdDbBlockTableRecord> space = odDbOpenAs<OdDbBlockTableRecord>(spaceId, OdDbObject::kForWrite);
  OdSmartPtr<OdDbBlockTableRecord> source =
      odDbOpenAs<OdDbBlockTableRecord>(inserted->getModelSpaceId(), OdDbObject::kForRead);
  odDbInsertBlockContents(space.get(), source.get(), transform, false);
  guard.done();
}

namespace
{
// The extended data of one application: its name, then one text.
void setTextXData(OdDbObject* object, const OdChar* application, const OdString& text)
{
  object->database()->newRegApp(OdString(application));
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(OdString(application));
  OdResBufPtr value = OdResBuf::newRb(1000);
  value->setString(text);
  chain->setNext(value.get());
  object->setXData(chain.get());
}

// An inserted dynamic block (its extension dictionary holds "ACAD_ENHANCEDBLOCK") keeps its
// representation from a purge and carries the name it was inserted under and a new GUID.
void markDynamicBlock(OdDbBlockTableRecord* block, const OdString& name)
{
  const OdDbObjectId dictionaryId = block->extensionDictionary();
  if (dictionaryId.isNull()) return;
  OdDbDictionaryPtr dictionary = odDbOpenAs<OdDbDictionary>(dictionaryId, OdDbObject::kForWrite);
  if (!dictionary->has(OdString(OD_T("ACAD_ENHANCEDBLOCK")))) return;
  // The preventer's class is registered only where dynamic-block data is handled.
  if (OdDbDynamicBlockPurgePreventer::desc()) {
    OdDbDynamicBlockPurgePreventerPtr preventer = OdDbDynamicBlockPurgePreventer::createObject();
    preventer->setBlockId(block->objectId());
    dictionary->setAt(OdString(OD_T("AcDbDynamicBlockRoundTripPurgePreventer")), preventer.get());
  }
  setTextXData(block, OD_T("AcDbDynamicBlockTrueName"), name);
  setTextXData(block, OD_T("AcDbDynamicBlockGUID"), odDbNewGuidText());
}
}  // namespace

OdDbObjectId odDbInsertAsBlock(OdDbDatabase* receiving, const OdString& blockName, const OdDbObjectId& sourceBlockId)
{
  OdDbDatabase* inserted = sourceBlockId.database();
  if (!inserted || !receiving) throw OdError(eNoDatabase);
  OdSmartPtr<OdDbBlockTable> insertedTable =
      odDbOpenAs<OdDbBlockTable>(inserted->getBlockTableId(), OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> source = odDbOpenAs<OdDbBlockTableRecord>(sourceBlockId, OdDbObject::kForRead);
  if (insertedTable->has(blockName) && source->getName() != blockName) throw OdError(eEntityReferencesItself);
  const bool fromModelSpace = sourceBlockId == inserted->getModelSpaceId();

  // The base point of an inserted model space becomes the block's origin.
  OdGeMatrix3d transform = OdGeMatrix3d::kIdentity;
  if (fromModelSpace && !inserted->getINSBASE().isEqualTo(OdGePoint3d(0, 0, 0)))
    transform = OdGeMatrix3d::translation(OdGePoint3d(0, 0, 0) - inserted->getINSBASE());

  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName(blockName);
  block->setBlockInsertUnits(source->blockInsertUnits());
  if (!fromModelSpace) block->setOrigin(source->origin());

  OdDbObjectId blockId;
  {
    OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(receiving->getBlockTableId(), OdDbObject::kForWrite);
    const OdDbObjectId existingId = table->getAt(blockName);
    if (existingId.isNull()) {
      blockId = table->add(block.get());
    } else {
      // The block of that name keeps its id and its entities; the inserted ones follow them.
      OdSmartPtr<OdDbBlockTableRecord> existing = odDbOpenAs<OdDbBlockTableRecord>(existingId, OdDbObject::kForWrite);
      OdDbObjectIdArray kept;
      for (OdDbObjectIteratorPtr it = existing->newIterator(true, false); !it->done(); it->step(true, false))
        kept.push_back(it->objectId());
      existing->handOverTo(block.get());
      blockId = existingId;
      for (unsigned i = 0; i < kept.size(); ++i) {
        OdDbEntityPtr entity = OdDbEntity::castFrom(kept[i].openObject(OdDbObject::kForRead, true).get());
        if (!entity.isNull()) block->appendEntity(entity.get());
      }
    }
  }
  odDbInsertBlockContents(block.get(), source.get(), transform, true);
  markDynamicBlock(block.get(), blockName);
  return blockId;
}

void odDbInsertBlockContents(OdDbBlockTableRecord* receivingBlock, const OdDbBlockTableRecord* sourceBlock,
                             const OdGeMatrix3d& transform, bool copyExtensionDictionary)
{
  if (!receivingBlock || !sourceBlock) throw OdError(eNullObjectPointer);
  OdDbDatabase* inserted = sourceBlock->database();
  OdDbDatabase* receiving = receivingBlock->database();
  if (!inserted || !receiving) throw OdError(eNoDatabase);

  OdStaticRxObject<OdDbIdMappingImpl> map(inserted, receiving, 10, 1);
  odDbFireBeginDeepClone(receiving, map);
  OdDbDeepCloneScope scope(map);
  odDbMapDatabaseObjects(&map);
  odDbMergeTablesAndDictionaries(map);
  const OdDbObjectId receivingId = receivingBlock->objectId();
  map.assign(OdDbIdMapEntry(sourceBlock->objectId(), receivingId, true, true));

  const OdDbObjectId sourceDictionaryId = sourceBlock->extensionDictionary();
  if (copyExtensionDictionary && !sourceDictionaryId.isNull()) {
    OdDbDictionaryPtr sourceDictionary = odDbOpenAs<OdDbDictionary>(sourceDictionaryId, OdDbObject::kForRead);
    receivingBlock->createExtensionDictionary();
    const OdDbObjectId receivingDictionaryId = receivingBlock->extensionDictionary();
    map.assign(OdDbIdMapEntry(sourceDictionaryId, receivingDictionaryId, true, true));
    for (OdDbDictionaryIteratorPtr it = sourceDictionary->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
      if (!entry.isNull()) odDbInsertObject(entry.get(), map, receivingDictionaryId, nullptr);
    }
  }

  // Copies that must move are made without an owner and placed once their ids are
  // translated; the others go straight into the receiving block.
  const bool moved = !transform.isEqualTo(OdGeMatrix3d::kIdentity);
  OdDbObjectIdArray collected;
  insertEntities(sourceBlock, map, moved ? OdDbObjectId() : receivingId, moved ? &collected : nullptr);
  insertOtherBlocks(inserted, receiving, map);

  odDbFireOtherInsert(receiving, map, inserted);
  scope.translateIds();
  if (moved) placeMovedCopies(receivingBlock, collected, transform);
  // The transform form puts the copies among what the receiving space holds: the source
  // space's order stays behind there; every copied block takes its order along.
  odDbCopyDrawOrders(map, copyExtensionDictionary ? OdDbObjectId() : sourceBlock->objectId());
  scope.end();
}

void OdDbDatabase::insert(OdDbObjectId& blockId, const OdString& blockName, OdDbDatabase* source, bool)
{
  odDbInsertAsNewBlock(this, blockName, source, blockId);
}

void OdDbDatabase::insert(OdDbObjectId& blockId, const OdString& sourceBlockName,
                          const OdString& destinationBlockName, OdDbDatabase* source, bool)
{
  odDbInsertBlockAsNewBlock(this, sourceBlockName, destinationBlockName, source, blockId);
}

void OdDbDatabase::insert(const OdGeMatrix3d& transform, OdDbDatabase* source, bool)
{
  odDbInsertIntoCurrentSpace(this, transform, source);
}
