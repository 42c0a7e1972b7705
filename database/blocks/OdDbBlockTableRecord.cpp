// OdDbBlockTableRecord: run-time class, construction, accessors, the entity list with its
// iterator and ownership transfer, block begin and end, and the block-reference list.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbVertex.h"
#include "database/layouts/OdDbViewport.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockTableRecord, OdDbBlockTableRecordImpl)

OdDbBlockTableRecord::OdDbBlockTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

namespace
{
bool kindOf(const OdRxObject* object, OdRxClass* cls)
{
  return object && cls && object->isA() && object->isA()->isDerivedFrom(cls);
}

bool derives(const OdRxClass* cls, OdRxClass* base) { return base && cls->isDerivedFrom(base); }
}  // namespace

bool OdDbBlockTableRecordImpl::mayHold(const OdRxClass* cls)
{
  if (!cls || !derives(cls, OdDbEntity::desc())) return false;
  return !derives(cls, OdDbBlockBegin::desc()) && !derives(cls, OdDbBlockEnd::desc()) &&
         !derives(cls, OdDbSequenceEnd::desc()) && !derives(cls, OdDbVertex::desc()) &&
         !derives(cls, OdDbFaceRecord::desc()) && !derives(cls, OdDbAttribute::desc());
}

// ---- accessors ---------------------------------------------------------------------------

bool OdDbBlockTableRecord::isAnonymous() const { return readImpl(this)->isAnonymous(); }
bool OdDbBlockTableRecord::hasAttributeDefinitions() const { return readImpl(this)->hasAttributeDefinitions(); }
bool OdDbBlockTableRecord::isFromXrefAttach() const { return readImpl(this)->isFromXrefAttach(); }
bool OdDbBlockTableRecord::isFromXrefOverlay() const { return readImpl(this)->isFromXrefOverlay(); }
OdDbObjectId OdDbBlockTableRecord::getLayoutId() const { return readImpl(this)->m_layoutId; }
void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layoutId) { writeImpl(this)->m_layoutId = layoutId; }
bool OdDbBlockTableRecord::isLayout() const { return !readImpl(this)->m_layoutId.isNull(); }
OdGePoint3d OdDbBlockTableRecord::origin() const { return readImpl(this)->m_origin; }
void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) { writeImpl(this)->m_origin = origin; }
OdString OdDbBlockTableRecord::comments() const { return readImpl(this)->m_comments; }
void OdDbBlockTableRecord::setComments(const OdString& comments) { writeImpl(this)->m_comments = comments; }
OdString OdDbBlockTableRecord::pathName() const { return readImpl(this)->m_xrefPath; }
void OdDbBlockTableRecord::setPathName(const OdString& path) { writeImpl(this)->m_xrefPath = path; }
bool OdDbBlockTableRecord::isUnloaded() const { return readImpl(this)->blockFlag(0x02); }
void OdDbBlockTableRecord::setIsUnloaded(bool unloaded) { writeImpl(this)->setBlockFlag(0x02, unloaded); }
OdInt16 OdDbBlockTableRecord::blockInsertUnits() const { return readImpl(this)->m_insertUnits; }
void OdDbBlockTableRecord::setBlockInsertUnits(OdInt16 units) { writeImpl(this)->m_insertUnits = units; }
OdUInt8 OdDbBlockTableRecord::blockScaling() const { return readImpl(this)->m_blockScaling; }
void OdDbBlockTableRecord::setBlockScaling(OdUInt8 scaling) { writeImpl(this)->m_blockScaling = scaling; }
bool OdDbBlockTableRecord::explodable() const { return readImpl(this)->m_explodable; }
void OdDbBlockTableRecord::setExplodable(bool explodable) { writeImpl(this)->m_explodable = explodable; }
bool OdDbBlockTableRecord::hasPreviewIcon() const { return !readImpl(this)->m_preview.isEmpty(); }
void OdDbBlockTableRecord::getPreviewIcon(OdArray<OdUInt8>& data) const { data = readImpl(this)->m_preview; }
void OdDbBlockTableRecord::setPreviewIcon(const OdArray<OdUInt8>& data) { writeImpl(this)->m_preview = data; }

// ---- entity list -------------------------------------------------------------------------

OdDbObjectId OdDbBlockTableRecord::appendEntity(OdDbEntity* entity)
{
  if (!entity) throw OdError(eNullEntityPointer);
  OdDbBlockTableRecordImpl* impl = writeImpl(this, false);
  if (!OdDbBlockTableRecordImpl::mayHold(entity->isA())) throw OdError(eIllegalEntityType);
  const OdDbObjectId self = impl->m_id;
  OdDbObjectId id;
  if (!entity->isDatabaseResident()) {
    if (self.isNull() || !database()) throw OdError(eObjectNotInDatabase);
    id = OdDbAccess::addObject(database(), entity, self);
    if (id.isNull()) throw OdError(eObjectNotInDatabase);
  } else {
    if (entity->database() != database()) throw OdError(eWrongDatabase);
    const OdDbObjectId owner = entity->ownerId();
    id = entity->objectId();
    if (owner == self) {
      for (const OdDbObjectId& held : impl->m_entityIds)
        if (held == id) return id;
    } else if (!owner.isNull()) {
      throw OdError(eAlreadyInDatabase);
    } else {
      entity->setOwnerId(self);
    }
  }
  impl->m_entityIds.push_back(id);
  if (impl->m_layoutId.isNull() && !impl->hasAttributeDefinitions() &&
      kindOf(entity, OdDbAttributeDefinition::desc()))
    impl->setHasAttributeDefinitions(true);
  return id;
}

void OdDbBlockTableRecordImpl::appendEntity(OdDbObject* owner, OdDbEntity* entity)
{
  OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(owner);
  if (!block) throw OdError(eInvalidOwnerObject);
  block->appendEntity(entity);
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::createEntityIterator(bool atBeginning, bool skipErased, bool) const
{
  return OdDbObjectIterator::over(readImpl(this)->m_entityIds, atBeginning, skipErased);
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const
{
  return createEntityIterator(atBeginning, skipErased, sorted);
}

OdResult OdDbBlockTableRecord::assumeOwnershipOf(const OdArray<OdDbObjectId>& entityIds)
{
  if (!isDatabaseResident()) return eTheInvokedBlockTableRecordIsNotDatabaseResident;
  OdArray<OdDbObjectPtr> entities;
  OdArray<OdDbObjectPtr> owners;
  const OdDbObjectId self = objectId();
  for (const OdDbObjectId& id : entityIds) {
    OdDbObjectPtr object;
    if (id.openObjectResult(object, kForWrite) != eOk || !kindOf(object.get(), OdDbEntity::desc()))
      return eAnObjectInEntitiesToMoveIsNotAn;
    if (!object->isWriteEnabled()) return eNotOpenedForWrite;
    if (!object->database()) return eNoDatabase;
    if (object->database() != database()) return eWrongDatabase;
    if (kindOf(object.get(), OdDbBlockBegin::desc()) || kindOf(object.get(), OdDbBlockEnd::desc()) ||
        kindOf(object.get(), OdDbViewport::desc()))
      return eIllegalEntityType;
    const OdDbObjectId ownerId = object->ownerId();
    OdDbObjectPtr owner;
    if (ownerId == self) {
      owner = this;
    } else if (ownerId.openObjectResult(owner, kForWrite) != eOk || !kindOf(owner.get(), OdDbBlockTableRecord::desc())) {
      return eNotInBlock;
    }
    entities.push_back(object);
    owners.push_back(owner);
  }
  OdDbBlockTableRecordImpl* impl = writeImpl(this, false);
  for (OdUInt32 i = 0; i < entities.size(); ++i) {
    OdDbBlockTableRecordImpl* from = implOf(static_cast<OdDbBlockTableRecord*>(owners[i].get()));
    const OdDbObjectId id = entities[i]->objectId();
    if (owners[i].get() != this) owners[i]->assertWriteEnabled(false);
    for (OdUInt32 k = 0; k < from->m_entityIds.size(); ++k)
      if (from->m_entityIds[k] == id) {
        from->m_entityIds.removeAt(k);
        break;
      }
    entities[i]->setOwnerId(self);
    impl->m_entityIds.push_back(id);
  }
  return eOk;
}

// ---- block begin and end -----------------------------------------------------------------

namespace
{
template <class TObject>
OdDbObjectPtr openBracket(OdDbBlockTableRecord* record, OdDbObjectId OdDbBlockTableRecordImpl::*slot,
                          OdDbObject::OpenMode mode)
{
  OdDbBlockTableRecordImpl* impl = static_cast<OdDbBlockTableRecordImpl*>(record->assertReadEnabled());
  // A bracket made during a save is taken back with the save's other changes: its id stays
  // behind without an object, and a new bracket takes its place.
  if ((impl->*slot).isNull() || (impl->*slot).isErased()) {
    if (!record->isDatabaseResident() || !record->database()) return OdDbObjectPtr();
    if (!record->isWriteEnabled()) record->upgradeOpen();
    record->disableUndoRecording(true);
    record->assertWriteEnabled(false);
    OdSmartPtr<TObject> made = TObject::createObject();
    const OdDbObjectId id = OdDbAccess::addObject(record->database(), made.get(), record->objectId());
    record->disableUndoRecording(false);
    if (id.isNull()) return OdDbObjectPtr();
    impl->*slot = id;
    made.release();
  }
  OdDbObjectPtr object;
  (impl->*slot).openObjectResult(object, mode);
  return object;
}
}  // namespace

OdDbObjectPtr OdDbBlockTableRecord::openBlockBegin(OpenMode mode)
{
  return openBracket<OdDbBlockBegin>(this, &OdDbBlockTableRecordImpl::m_blockBeginId, mode);
}

OdDbObjectPtr OdDbBlockTableRecord::openBlockEnd(OpenMode mode)
{
  return openBracket<OdDbBlockEnd>(this, &OdDbBlockTableRecordImpl::m_blockEndId, mode);
}

// ---- block references --------------------------------------------------------------------

bool OdDbBlockTableRecord::addBlockReferenceId(const OdDbObjectId& referenceId)
{
  if (referenceId.isNull()) return false;
  OdDbBlockTableRecordImpl* impl = writeImpl(this, false);
  impl->m_blockRefIds.push_back(referenceId);
  impl->setBlockFlag(0x10, true);
  return true;
}

void OdDbBlockTableRecord::removeBlockReferenceId(const OdDbObjectId& referenceId)
{
  if (referenceId.isNull()) return;
  OdDbBlockTableRecordImpl* impl = implOf(this);
  for (OdUInt32 i = 0; i < impl->m_blockRefIds.size(); ++i)
    if (impl->m_blockRefIds[i] == referenceId) {
      writeImpl(this, false);
      impl->m_blockRefIds[i] = OdDbObjectId();
      impl->setBlockFlag(0x10, true);
      return;
    }
}

void OdDbBlockTableRecord::getBlockReferenceIds(OdArray<OdDbObjectId>& ids) const
{
  ids.clear();
  for (const OdDbObjectId& id : readImpl(this)->m_blockRefIds)
    if (!id.isNull() && !id.isErased()) ids.push_back(id);
}
