// The list of sub-entities closed by a sequence end: append, walk, close, DWG and DXF filing.
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include <unordered_set>

namespace
{
bool isFileDwg(const DwgIoBase& io) { return io.isFile(); }

// The chain form: files of releases up to 2000 name only the ends of the list.
bool chainForm(const DwgIoBase& io) { return isFileDwg(io) && io.version() <= 23; }

OdDbEntityPtr asEntity(const OdDbObjectPtr& object)
{
  if (object.isNull()) return OdDbEntityPtr();
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  return entity;
}

void reportRefused(OdDbDxfFiler* filer, OdDbObject* owner, const OdDbObject* refused)
{
  const OdString value = odDbFormatMessage(eInvalidSubentityType, odDbObjectToStr(refused).c_str());
  if (OdDbAuditInfo* info = filer->auditInfo()) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, owner, value, odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
  } else {
    OdDbAccess::warning(owner->database(), value);
  }
}
}  // namespace

OdDbObjectId odDbAddSubEntity(OdEntitySeqEndContainer& list, OdDbObject* owner, OdDbEntity* entity,
                              OdDbSubEntityTest admits, bool atEnd, const OdDbObjectId& after)
{
  if (!entity) throw OdError(eNullObjectPointer);
  if (admits && !admits(entity->isA())) throw OdError(eIllegalEntityType);
  const OdDbObjectId ownerId = owner->objectId();
  if (ownerId.isNull()) {
    // Held by reference until the owner joins a database.
    if (!list.m_entityIds.isEmpty()) throw OdError(eObjectNotInDatabase);
    if (!entity->objectId().isNull() || !after.isNull()) throw OdError(eOwnerNotInDatabase);
    for (const OdRxObjectPtr& held : list.m_heldEntities)
      if (held.get() == entity) return OdDbObjectId();
    list.m_heldEntities.insertAt(atEnd ? list.m_heldEntities.size() : 0, OdRxObjectPtr(entity));
    return OdDbObjectId();
  }
  odDbResolveSubEntityChain(list);
  OdDbObjectId id = entity->objectId();
  if (id.isNull()) {
    id = owner->database()->addObject(entity, ownerId);
  } else if (entity->ownerId() != ownerId) {
    entity->setOwnerId(ownerId);
  }
  OdUInt32 at = list.m_entityIds.size();
  if (!atEnd) {
    at = 0;
    if (!after.isNull())
      for (OdUInt32 i = 0; i < list.m_entityIds.size(); ++i)
        if (list.m_entityIds[i] == after) {
          at = i + 1;
          break;
        }
  }
  list.m_entityIds.insertAt(at, id);
  return id;
}

namespace
{
// The walk over the entities an owner outside a database holds: they have no ids.
class HeldEntityIterator : public OdDbObjectIterator
{
public:
  void start(bool atBeginning, bool) override { m_at = atBeginning ? 0 : long(m_held.size()) - 1; }
  bool done() const override { return m_at < 0 || m_at >= long(m_held.size()); }
  OdDbObjectId objectId() const override { return OdDbObjectId(); }
  OdDbEntityPtr entity(OdDbObject::OpenMode, bool) const override
  {
    return done() ? OdDbEntityPtr() : OdDbEntity::castFrom(m_held[OdUInt32(m_at)].get());
  }
  void step(bool forward, bool) override
  {
    if (!done()) m_at += forward ? 1 : -1;
  }
  bool seek(const OdDbObjectId&) override { return false; }
  bool seek(const OdDbEntity* entity) override
  {
    for (OdUInt32 i = 0; i < m_held.size(); ++i)
      if (m_held[i].get() == entity) {
        m_at = long(i);
        return true;
      }
    return false;
  }
  OdRxObjectPtr clone() const override
  {
    OdSmartPtr<HeldEntityIterator> copy = OdRxObjectImpl<HeldEntityIterator, HeldEntityIterator>::createObject();
    copy->m_held = m_held;
    copy->m_at = m_at;
    return OdRxObjectPtr(copy.get());
  }

  OdArray<OdRxObjectPtr> m_held;
  long m_at = 0;
};
}  // namespace

OdDbObjectIteratorPtr odDbSubEntityIterator(const OdEntitySeqEndContainer& list, bool atBeginning, bool skipErased)
{
  if (!list.m_heldEntities.isEmpty()) {
    OdSmartPtr<HeldEntityIterator> it = OdRxObjectImpl<HeldEntityIterator, HeldEntityIterator>::createObject();
    it->m_held = list.m_heldEntities;
    it->start(atBeginning, skipErased);
    return OdDbObjectIteratorPtr(it.get());
  }
  return OdDbObjectIterator::over(list.m_entityIds, atBeginning, skipErased);
}

void odDbMakeHeldSubEntitiesResident(OdDbObject* owner)
{
  OdEntityContainer* list = owner ? dynamic_cast<OdEntityContainer*>(OdDbObjectImpl::getImpl(owner)) : nullptr;
  if (!list || list->m_heldEntities.isEmpty()) return;
  OdDbDatabase* db = owner->database();
  const OdDbObjectId ownerId = owner->objectId();
  if (!db || ownerId.isNull()) return;
  const OdArray<OdRxObjectPtr> heldObjects = list->m_heldEntities;
  list->m_heldEntities.clear();
  for (const OdRxObjectPtr& held : heldObjects) {
    OdDbObject* entity = static_cast<OdDbObject*>(held.get());
    OdDbObjectId id = entity->objectId();
    if (id.isNull()) {
      id = db->addObject(entity, ownerId);
    } else if (entity->ownerId() != ownerId) {
      entity->setOwnerId(ownerId);
    }
    if (!id.isNull()) list->m_entityIds.push_back(id);
  }
}

OdDbObjectId odDbFirstLiveSubEntity(const OdEntitySeqEndContainer& list)
{
  for (const OdDbObjectId& id : list.m_entityIds)
    if (!id.isNull() && !id.isErased()) return id;
  return OdDbObjectId();
}

OdDbObjectId odDbRemoveSubEntity(OdEntitySeqEndContainer& list, const OdDbObjectId& id)
{
  odDbResolveSubEntityChain(list);
  for (OdUInt32 i = 0; i < list.m_entityIds.size(); ++i)
    if (list.m_entityIds[i] == id) {
      list.m_entityIds.removeAt(i);
      return id;
    }
  throw OdError(eInvalidIndex);
}

OdDbObjectId odDbNextSubEntityOrSeqEnd(OdEntitySeqEndContainer& list, const OdDbObjectId& id)
{
  if (id.isNull() || id == list.m_sequenceEndId) return OdDbObjectId();
  odDbResolveSubEntityChain(list);
  const OdUInt32 count = list.m_entityIds.size();
  for (OdUInt32 i = 0; i < count; ++i) {
    if (list.m_entityIds[i] != id) continue;
    for (OdUInt32 j = i + 1; j < count; ++j)
      if (!list.m_entityIds[j].isNull() && !list.m_entityIds[j].isErased()) return list.m_entityIds[j];
    return list.m_sequenceEndId;
  }
  return OdDbObjectId();
}

void odDbCopySubEntityIds(OdEntitySeqEndContainer& list, const OdEntitySeqEndContainer& other)
{
  OdArray<OdDbObjectId> ids;
  for (const OdDbObjectId& id : other.m_entityIds)
    if (!id.isNull() && !id.isErased()) ids.push_back(id);
  list.m_heldEntities.clear();
  list.m_entityIds = ids;
}

void odDbCloneSubEntities(OdEntitySeqEndContainer& list, OdDbObject* owner, const OdEntitySeqEndContainer& other,
                          OdDbSubEntityTest admits)
{
  // The other list may be this one: its ids are taken first.
  const OdArray<OdDbObjectId> ids = other.m_entityIds;
  list.m_heldEntities.clear();
  list.m_entityIds.clear();
  for (const OdDbObjectId& id : ids) {
    if (id.isNull() || id.isErased()) continue;
    OdDbObjectPtr source = id.openObject(OdDbObject::kForRead);
    if (source.isNull()) continue;
    OdDbEntityPtr copy = asEntity(OdDbObject::castFrom(source->clone().get()));
    if (copy.isNull()) continue;
    odDbAddSubEntity(list, owner, copy.get(), admits, true);
  }
}

OdDbSequenceEndPtr odDbOpenSequenceEnd(const OdEntitySeqEndContainer& list, OdDbObject::OpenMode mode)
{
  if (list.m_sequenceEndId.isNull()) return OdDbSequenceEndPtr();
  OdDbObjectPtr object;
  if (list.m_sequenceEndId.openObjectResult(object, mode) != eOk || object.isNull()) return OdDbSequenceEndPtr();
  OdDbSequenceEndPtr end = OdDbSequenceEnd::castFrom(object.get());
  if (end.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSequenceEnd::desc());
  return end;
}

bool odDbCloseSubEntities(OdEntitySeqEndContainer& list, const OdDbObject* owner)
{
  const OdDbObjectId ownerId = owner->objectId();
  // A sequence end that is erased (as one that a damaged file lost) is missing as well.
  if (!list.m_sequenceEndId.isNull() && !list.m_sequenceEndId.isErased()) return false;
  if (ownerId.isNull() || ownerId.isErased()) return false;
  OdDbDatabase* db = owner->database();
  if (!db) return false;
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  if (const OdDbEntity* entity = OdDbEntity::castFrom(owner).get())
    OdDbEntityImpl::getImpl(end.get())->copyPropertiesFrom(*OdDbEntityImpl::getImpl(entity));
  list.m_sequenceEndId = db->addObject(end.get(), ownerId);
  return true;
}

namespace
{
const OdDbEntityLinks* linksOf(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForRead, true);
  const OdDbEntity* entity = OdDbEntity::castFrom(object.get()).get();
  return entity ? OdDbEntityImpl::getImpl(entity)->m_pLinks : nullptr;
}

// A chain whose next links stop short of its last entity: what the links reach from the first
// entity, then what the previous links reach back from the last one, joined. Reported on the
// owner as repaired.
void resolveChainUnderAudit(OdDbAuditInfo* info, OdEntitySeqEndContainer& list, OdDbObject* owner)
{
  odDbResolveSubEntityChain(list);
  if (list.m_entityIds.size() != 2) return;
  const OdDbObjectId first = list.m_entityIds[0], last = list.m_entityIds[1];
  // A list of two entities that hold no links is no chain.
  if (!linksOf(first)) return;
  OdArray<OdDbObjectId> chain;
  std::unordered_set<const void*> seen;
  for (OdDbObjectId at = first; !at.isNull() && seen.insert(at.stub()).second;) {
    chain.push_back(at);
    const OdDbEntityLinks* links = linksOf(at);
    if (!links) break;
    at = links->m_next;
  }
  OdString value;
  value.format(OD_T("Last entity %ls does not match to last reference %ls in container"),
               odDbObjectIdToStr(chain.last()).c_str(), odDbObjectIdToStr(last).c_str());
  info->printError(owner, value, odDbAuditMessage(owner->database(), eInvalid), OD_T("Repaired"));
  info->errorsFound(1);
  info->errorsFixed(1);
  OdArray<OdDbObjectId> back;
  for (OdDbObjectId at = last; !at.isNull() && seen.insert(at.stub()).second;) {
    back.push_back(at);
    const OdDbEntityLinks* links = linksOf(at);
    if (!links) break;
    at = links->m_previous;
  }
  for (OdUInt32 i = back.size(); i > 0; --i) chain.push_back(back[i - 1]);
  list.m_entityIds = chain;
}
}  // namespace

void odDbAuditSubEntities(OdDbAuditInfo* info, OdEntitySeqEndContainer& list, OdDbObject* owner,
                          OdDbSubEntityTest admits, bool needsSequenceEnd)
{
  if (!info || !owner) return;
  OdDbDatabase* db = owner->database();
  const bool fix = info->fixErrors();
  resolveChainUnderAudit(info, list, owner);
  const OdString invalid = odDbAuditMessage(db, eInvalid), removed = odDbAuditMessage(db, eRemoved);
  std::unordered_set<const void*> seen;
  OdArray<OdDbObjectId> kept;
  int reports = 0;
  for (const OdDbObjectId& id : list.m_entityIds) {
    if (id.isNull() || id.isErased()) {
      kept.push_back(id);
      continue;
    }
    OdString value;
    if (!seen.insert(id.stub()).second) {
      value.format(odDbAuditMessage(db, eMultipleEntriesOfReference).c_str(), odDbObjectIdToStr(id).c_str());
    } else {
      OdDbObjectPtr object;
      if (id.openObjectResult(object, OdDbObject::kForRead) == eOk && !object.isNull() &&
          (OdDbEntity::castFrom(object.get()).isNull() || (admits && !admits(object->isA()))))
        value.format(odDbAuditMessage(db, eInvalidSubentityType).c_str(), object->isA()->getClassName().c_str());
    }
    if (value.isEmpty()) {
      kept.push_back(id);
      continue;
    }
    ++reports;
    info->printError(owner, value, invalid, removed);
  }
  if (reports) {
    info->errorsFound(reports);
    if (fix) {
      list.m_entityIds = kept;
      info->errorsFixed(reports);
    }
  }
  if (!needsSequenceEnd) return;
  OdDbObjectPtr end;
  const bool opens = !list.m_sequenceEndId.isNull() &&
                     list.m_sequenceEndId.openObjectResult(end, OdDbObject::kForRead) == eOk &&
                     !OdDbSequenceEnd::castFrom(end.get()).isNull();
  if (opens) return;
  end = nullptr;
  info->errorsFound(1);
  OdString value;
  value.format(odDbAuditMessage(db, eEntryObject).c_str(), OD_T("SEQEND"));
  info->printError(owner, value, invalid, odDbAuditMessage(db, eCreated));
  if (!fix) return;
  list.m_sequenceEndId = OdDbObjectId();
  if (odDbCloseSubEntities(list, owner)) info->errorsFixed(1);
}

void odDbResolveSubEntityChain(OdEntitySeqEndContainer& list)
{
  if (list.m_entityIds.size() != 2) return;
  const OdDbObjectId first = list.m_entityIds[0];
  const OdDbObjectId last = list.m_entityIds[1];
  OdArray<OdDbObjectId> chain;
  std::unordered_set<const void*> seen;
  OdDbObjectId at = first;
  // A chain can hold no more entities than the database has handles: the walk stops at a
  // repeated id as well.
  while (!at.isNull()) {
    if (!seen.insert(at.stub()).second) return;
    chain.push_back(at);
    if (at == last) {
      list.m_entityIds = chain;
      return;
    }
    OdDbObjectPtr object = at.openObject(OdDbObject::kForRead, true);
    if (object.isNull()) return;
    const OdDbEntity* entity = OdDbEntity::castFrom(object.get()).get();
    const OdDbEntityLinks* links = entity ? OdDbEntityImpl::getImpl(entity)->m_pLinks : nullptr;
    if (!links) return;
    at = links->m_next;
  }
}

namespace
{
template <class Io, class Self>
void fileList(Io& io, Self& list)
{
  const OdDbFiler::FilerType kind = io.kind();
  if (kind == OdDbFiler::kUndoFiler) return;
  if (chainForm(io)) {
    if constexpr (!Io::kReading) {
      odDbWriteEntityChain(io, list.m_entityIds);
    } else {
      OdDbObjectId first, last;
      io.softPointer(first);
      io.softPointer(last);
      // The ends are soft pointers, which a load does not follow: when the links of the chain
      // stop short of the last entity, it is loaded through this reference.
      if (OdDbDwgFiler* filer = io.filer(); filer->usesReferences()) {
        if (!first.isNull()) filer->addReference(first, OdDbDwgFiler::kSoftOwnershipRef);
        if (!last.isNull()) filer->addReference(last, OdDbDwgFiler::kSoftOwnershipRef);
      }
      list.m_entityIds.clear();
      if (!first.isNull()) list.m_entityIds.push_back(first);
      if (!last.isNull() && last != first) list.m_entityIds.push_back(last);
      odDbResolveSubEntityChain(list);
    }
  } else {
    OdUInt32 count = list.m_entityIds.size();
    // A file keeps the ids in its handle stream, not behind the count: the ids are appended as
    // they are read, so a count the stream cannot hold ends at the stream's end instead of
    // allocating for it.
    if (!io.count32(count, 0)) return;
    if constexpr (Io::kReading) {
      OdArray<OdDbObjectId> ids;
      for (OdUInt32 i = 0; i < count && io.status() == eOk; ++i) {
        OdDbObjectId id;
        io.hardOwnership(id);
        ids.push_back(id);
      }
      if (kind != OdDbFiler::kCopyFiler) list.m_entityIds = ids;
    } else {
      for (const OdDbObjectId& id : list.m_entityIds) io.hardOwnership(id);
    }
  }
  if constexpr (Io::kReading) {
    OdDbObjectId end;
    io.hardOwnership(end);
    if (kind != OdDbFiler::kCopyFiler) list.m_sequenceEndId = end;
  } else {
    io.hardOwnership(kind == OdDbFiler::kCopyFiler ? OdDbObjectId() : list.m_sequenceEndId);
  }
}
}  // namespace

void odDbFileSubEntities(DwgReader& io, OdEntitySeqEndContainer& list) { fileList(io, list); }
void odDbFileSubEntities(DwgWriter& io, const OdEntitySeqEndContainer& list) { fileList(io, list); }

OdUInt64 odDbDxfPosition(OdDbDxfFiler* filer)
{
  try {
    return filer->tell();
  } catch (const OdError&) {
    return ~OdUInt64(0);
  }
}

void odDbSkipDxfRecord(OdDbDxfFiler* filer)
{
  filer->nextCode();
  filer->readString();
  while (filer->nextCode() > 0) {
  }
  filer->pushBack();
}

void odDbWriteSubEntitiesDxf(OdDbDxfFiler* filer, const OdEntitySeqEndContainer& list)
{
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  for (const OdDbObjectId& id : list.m_entityIds) {
    OdDbObjectPtr sub = id.openObject(OdDbObject::kForRead);
    if (!sub.isNull()) sub->writeDxf(filer);
  }
  OdDbSequenceEndPtr end = odDbOpenSequenceEnd(list, OdDbObject::kForRead);
  if (!end.isNull()) end->writeDxf(filer);
}

void odDbTakeSequenceEndDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner)
{
  OdDbFilerController* controller = filer->controller();
  if (!controller) throw OdError(eBadDxfSequence);
  OdDbEntityPtr end = asEntity(controller->loadDxfObject(filer));
  if (end.isNull()) return;
  list.m_sequenceEndId = end->objectId();
  if (!owner->objectId().isNull()) end->setOwnerId(owner->objectId());
}

OdResult odDbReadSubEntitiesDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner,
                                OdDbSubEntityTest admits)
{
  if (filer->filerKind() == OdDbFiler::kBagFiler) return eOk;
  OdDbFilerController* controller = filer->controller();
  for (;;) {
    if (filer->nextCode() != 0) throw OdError(eBadDxfSequence);
    const OdString type = filer->readString();
    filer->pushBack();
    if (type.compareNoCase(OD_T("SEQEND")) == 0) {
      odDbTakeSequenceEndDxf(filer, list, owner);
      return eOk;
    }
    // A list cut off by the end of its section keeps what was read; the owner's load
    // completion makes its sequence end.
    if (type.compareNoCase(OD_T("ENDSEC")) == 0 || type.compareNoCase(OD_T("ENDBLK")) == 0 ||
        type.compareNoCase(OD_T("EOF")) == 0)
      return eOk;
    if (!controller) throw OdError(eBadDxfSequence);
    const OdUInt64 before = odDbDxfPosition(filer);
    OdDbEntityPtr sub = asEntity(controller->loadDxfObject(filer));
    if (sub.isNull()) {
      // A loader that made nothing and read nothing would meet the same record again.
      if (before != ~OdUInt64(0) && odDbDxfPosition(filer) == before) odDbSkipDxfRecord(filer);
      continue;
    }
    if (admits && !admits(sub->isA())) {
      reportRefused(filer, owner, sub.get());
      if (!sub->objectId().isNull()) sub->erase(true);
      continue;
    }
    odDbAddSubEntity(list, owner, sub.get(), admits, true);
  }
}
