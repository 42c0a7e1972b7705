// The owned entity list: attaching, walking, copying and cloning sub-entities, their DWG
// ids, property changes and release conversions handed on, and the list's audit.
#include "database/blocks/OdEntityContainer.h"
#include "database/core/host/OdDbReleaseCodes.h"

#include <unordered_set>

#include "database/blocks/OdDbNonDBROObjectIteratorImpl.h"
#include "database/blocks/OdDbObjectIteratorImpl.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
bool live(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// Each sub-entity of the list (erased ones too), opened for write, handed to the change.
template <class Change>
void eachSubent(const OdEntityContainer& list, Change change)
{
  const OdArray<OdDbObjectId> ids = list.toArray();
  for (const OdDbObjectId& id : ids) {
    if (id.isNull()) continue;
    OdDbEntityPtr sub = OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite, true).get());
    if (!sub.isNull()) change(sub.get());
  }
}

// Each live sub-entity opened for write: the walk moves on before the step runs (a step
// may replace the entity).
template <class Step>
void eachLiveSubent(const OdEntityContainer& list, Step step)
{
  for (OdDbObjectIteratorPtr it = list.newIterator(true, true); !it->done();) {
    OdDbEntityPtr sub = it->entity(OdDbObject::kForWrite);
    it->step();
    if (!sub.isNull()) step(sub.get());
  }
}
}  // namespace

OdDbEntityPtr OdEntityContainer::entityOrRaise(const OdDbObjectPtr& object)
{
  if (object.isNull()) return OdDbEntityPtr();
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  return entity;
}

struct OdEntityContainer::Extras
{
  explicit Extras(OdUInt32 pageSize) : heldEntities(pageSize) {}
  OdLinkedArray<OdRxObjectPtr> heldEntities;
  // The same entities, for the test of an append: a walk of the list made building a long
  // polyline or a reference's attributes outside a drawing cost the square of their count.
  std::unordered_set<const OdRxObject*> held;
  OdDbObjectIteratorPtr cachedIterator;
};

OdEntityContainer::OdEntityContainer(OdUInt32 pageSize)
    : OdLinkedArray<OdDbObjectId>(pageSize)
{
}
OdEntityContainer::~OdEntityContainer() = default;

OdEntityContainer::Extras& OdEntityContainer::extras() const
{
  if (!m_extras) m_extras.reset(new Extras(pageSize()));
  return *m_extras;
}

void OdEntityContainer::dropEmptyExtras() const
{
  if (m_extras && m_extras->heldEntities.isEmpty() && m_extras->cachedIterator.isNull()) m_extras.reset();
}

bool OdEntityContainer::isResolved() const { return !m_extras || m_extras->heldEntities.isEmpty(); }

OdDbObjectId OdEntityContainer::ownerId()
{
  OdDbObjectImpl* owner = ownerImpl();
  return owner ? owner->m_id : OdDbObjectId();
}

OdDbDatabase* OdEntityContainer::ownerDatabase()
{
  OdDbObjectImpl* owner = ownerImpl();
  return owner ? owner->database() : nullptr;
}

OdDbObjectId OdEntityContainer::attachSubentity(OdDbEntity* entity)
{
  if (!entity) throw OdError(eNullObjectPointer);
  if (!isValidSubentityClass(entity->isA())) throw OdError(eIllegalEntityType);
  const OdDbObjectId owner = ownerId();
  OdDbObjectId id = entity->objectId();
  if (owner.isNull()) {
    // Held by reference until the owner joins a database.
    if (!id.isNull()) throw OdError(eOwnerNotInDatabase);
    Extras& list = extras();
    if (!list.held.insert(entity).second) return OdDbObjectId();
    list.heldEntities.push_back(OdRxObjectPtr(entity));
    return OdDbObjectId();
  }
  if (id.isNull()) return ownerDatabase()->addObject(entity, owner);
  const OdDbObjectId current = entity->ownerId();
  if (current == owner) return id;
  // Another owner's entity is taken only while a drawing loads (its owner comes from there).
  if (!current.isNull() && !odDbIsDatabaseLoading(ownerDatabase())) throw OdError(eAlreadyInDatabase);
  entity->setOwnerId(owner);
  return id;
}

void OdEntityContainer::appendEntity(OdDbObject* owner, OdDbEntity* entity)
{
  if (!owner || !entity) throw OdError(eNullEntityPointer);
  const OdDbObjectId id = entity->objectId();
  if (id.isNull()) throw OdError(eObjectNotInDatabase);
  if (contains(id)) return;
  if (entity->ownerId() != owner->objectId()) entity->setOwnerId(owner->objectId());
  // The kept walk goes over a copy of the list: it would miss the new entry.
  resetIteratorCache();
  append(id);
}

OdDbObjectId OdEntityContainer::appendSubentity(OdDbEntity* entity)
{
  if (ownerId().isNull() && !isEmpty()) throw OdError(eObjectNotInDatabase);
  resolveChain();
  const OdDbObjectId id = attachSubentity(entity);
  if (!id.isNull()) {
    resetIteratorCache();
    append(id);
  }
  return id;
}

OdDbObjectId OdEntityContainer::insertSubentityAfter(const OdDbObjectId& after, OdDbEntity* entity)
{
  const bool resident = !ownerId().isNull();
  if (!resident && !isEmpty()) throw OdError(eObjectNotInDatabase);
  if (!after.isNull() && !resident) throw OdError(eOwnerNotInDatabase);
  resolveChain();
  if (!resident) {
    // A held entity goes to the front (no `after` names a held entity by id).
    const OdUInt32 before = m_extras ? m_extras->heldEntities.size() : 0;
    attachSubentity(entity);
    if (m_extras && m_extras->heldEntities.size() > before) {
      OdLinkedArray<OdRxObjectPtr>& list = m_extras->heldEntities;
      OdRxObjectPtr held = list.last();
      list.removeLast();
      list.insertAt(0, held);
    }
    return OdDbObjectId();
  }
  const OdDbObjectId id = attachSubentity(entity);
  resetIteratorCache();
  if (after.isNull()) {
    insertAt(start(), id);
    return id;
  }
  Position at = find(after);
  if (at.valid()) at.forward();
  insertAt(at, id);
  return id;
}

OdDbObjectId OdEntityContainer::removeSubentity(const OdDbObjectId& id)
{
  resetIteratorCache();
  resolveChain();
  const Position at = find(id);
  if (!at.valid()) throw OdError(eInvalidIndex);
  removeAt(at);
  return id;
}

OdDbObjectIteratorPtr OdEntityContainer::newIterator(bool atStart, bool skipErased) const
{
  OdDbObjectIteratorPtr it;
  if (!isResolved()) {
    it = OdDbNonDBROObjectIteratorImpl::createOverCopy(m_extras->heldEntities);
  } else {
    it = OdDbObjectIteratorImpl::createWalking(*this);
  }
  it->start(atStart, skipErased);
  return it;
}

OdDbObjectId OdEntityContainer::firstSubentityId() const
{
  if (!const_cast<OdEntityContainer*>(this)->ownerImpl() || const_cast<OdEntityContainer*>(this)->ownerId().isNull())
    return OdDbObjectId();
  for (const OdDbObjectId& id : *this)
    if (live(id)) return id;
  return OdDbObjectId();
}

OdDbObjectId OdEntityContainer::nextSubentityId(const OdDbObjectId& id) const
{
  // Held entities have no ids to walk by.
  if (!isResolved()) return OdDbObjectId();
  OdDbObjectIteratorPtr& it = extras().cachedIterator;
  if (it.isNull() || it->done() || it->objectId() != id) {
    it = newIterator(true, false);
    if (!it->seek(id)) {
      it = nullptr;
      dropEmptyExtras();
      return OdDbObjectId();
    }
  }
  it->step(true, true);
  if (!it->done()) return it->objectId();
  // A finished walk is made anew by the next call anyway.
  it = nullptr;
  dropEmptyExtras();
  return OdDbObjectId();
}

void OdEntityContainer::copyIdsFrom(const OdEntityContainer& other)
{
  OdArray<OdDbObjectId> ids;
  for (const OdDbObjectId& id : other)
    if (live(id)) ids.push_back(id);
  releaseHeldSubentities();
  resetIteratorCache();
  assign(ids);
}

void OdEntityContainer::cloneSubentitiesFrom(const OdEntityContainer& other)
{
  // The other list may be this one: its ids are taken first.
  const OdArray<OdDbObjectId> ids = other.toArray();
  releaseHeldSubentities();
  resetIteratorCache();
  clear();
  for (const OdDbObjectId& id : ids) {
    if (!live(id)) continue;
    OdDbObjectPtr source = id.openObject(OdDbObject::kForRead);
    if (source.isNull()) continue;
    OdDbEntityPtr copy = entityOrRaise(OdDbObject::castFrom(source->clone().get()));
    if (copy.isNull()) continue;
    appendSubentity(copy.get());
  }
}

void OdEntityContainer::writeAllIds(OdDbDwgFiler* filer) const
{
  filer->writeInt32(OdInt32(size()));
  for (const OdDbObjectId& id : *this) filer->writeHardOwnershipId(id);
}

void OdEntityContainer::readAllIds(OdDbDwgFiler* filer)
{
  const OdInt32 count = filer->readInt32();
  resetIteratorCache();
  clear();
  // Nothing is allocated for the count: a count the data cannot hold raises at the data's
  // end, the ids read so far kept.
  for (OdInt32 i = 0; i < count; ++i) append(filer->readHardOwnershipId());
}

void OdEntityContainer::addSubentitiesToDatabase()
{
  const OdDbObjectId owner = ownerId();
  OdDbDatabase* db = ownerDatabase();
  if (owner.isNull() || !db) return;
  if (isResolved()) {
    if (!isEmpty() && !first().isNull() && first().database() != db) throw OdError(eIllegalReplacement);
    return;
  }
  const OdArray<OdRxObjectPtr> held = m_extras->heldEntities.toArray();
  releaseHeldSubentities();
  for (const OdRxObjectPtr& object : held) {
    OdDbObject* entity = static_cast<OdDbObject*>(object.get());
    OdDbObjectId id = entity->objectId();
    if (id.isNull()) {
      id = db->addObject(entity, owner);
      OdDbObjectImpl::getImpl(entity)->setFlag(kOdDbImplNew, false);
    } else if (entity->ownerId() != owner) {
      entity->setOwnerId(owner);
    }
    if (!id.isNull()) append(id);
  }
}

void OdEntityContainer::dxfOutSubentities(OdDbDxfFiler* filer) const
{
  for (const OdDbObjectId& id : *this) {
    if (!live(id)) continue;
    OdDbObjectPtr sub = id.openObject(OdDbObject::kForRead);
    if (!sub.isNull()) sub->writeDxf(filer);
  }
}

void OdEntityContainer::setSubentsColorIndex(OdUInt16 index)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setColorIndex(index, false); });
}
void OdEntityContainer::setSubentsColor(const OdCmColor& color)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setColor(color, false); });
}
void OdEntityContainer::setSubentsTransparency(OdUInt32 transparency)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setTransparency(transparency, false); });
}
void OdEntityContainer::setSubentsDatabaseDefaults(OdDbDatabase* database)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setDatabaseDefaults(database, true); });
}
void OdEntityContainer::setSubentsColorId(const OdDbObjectId& colorId)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setColorId(colorId, false); });
}
void OdEntityContainer::setSubentsLayer(const OdDbObjectId& layerId)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setLayer(layerId, false, true); });
}
void OdEntityContainer::setSubentsLinetype(const OdDbObjectId& linetypeId)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setLinetype(linetypeId, false); });
}
void OdEntityContainer::setSubentsMaterial(const OdDbObjectId& materialId)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setMaterial(materialId, false); });
}
void OdEntityContainer::setSubentsVisualStyle(const OdDbObjectId& visualStyleId, int index)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setVisualStyle(visualStyleId, index, false); });
}
void OdEntityContainer::setSubentsPlotStyleName(int kind, const OdDbObjectId& id)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setPlotStyleName(kind, id, false); });
}
void OdEntityContainer::setSubentsMaterialMapper(const OdGiMapperData* mapper)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setMaterialMapper(mapper, false); });
}
void OdEntityContainer::setSubentsLinetypeScale(double scale)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setLinetypeScale(scale, false); });
}
void OdEntityContainer::setSubentsVisibility(int visibility)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setVisibility(visibility, false); });
}
void OdEntityContainer::setSubentsLineWeight(OdInt16 lineWeight)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setLineWeight(lineWeight, false); });
}
void OdEntityContainer::copySubentsPropertiesFrom(const OdDbEntity* source)
{
  eachSubent(*this, [&](OdDbEntity* sub) { sub->setPropertiesFrom(source, false); });
}

void OdEntityContainer::restoreSubentsAfterLoad(int format, int version)
{
  eachLiveSubent(*this, [&](OdDbEntity* sub) { OdDbObjectImpl::getImpl(sub)->completeLoad(sub, format, version); });
}

void OdEntityContainer::prepareSubentsForSave(int format, int version)
{
  eachLiveSubent(*this, [&](OdDbEntity* sub) { OdDbObjectImpl::getImpl(sub)->prepareForSave(sub, format, version); });
}

void odDbFanOutSubObjModified(OdDbObject* owner, const OdDbObject* subObject);

void OdEntityContainer::notifySubObjModified(OdDbObject* owner, const OdDbObject* subObject)
{
  if (!owner || !subObject || owner->isErased() || !isValidSubentityClass(subObject->isA())) return;
  odDbFanOutSubObjModified(owner, subObject);
}

void OdEntityContainer::releaseHeldSubentities()
{
  if (!m_extras) return;
  m_extras->heldEntities.clear();
  m_extras->held.clear();
  dropEmptyExtras();
}

void OdEntityContainer::resetIteratorCache() const
{
  if (!m_extras) return;
  m_extras->cachedIterator = nullptr;
  dropEmptyExtras();
}

namespace
{
// The entity's link pair; false when the id is no entity or the entity holds none.
bool linksOf(const OdDbObjectId& id, OdDbEntityLinks& links)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForRead, true);
  // The audit walks past an object that is no entity: its chain ends there.
  const OdDbEntity* entity = OdDbEntity::castFrom(object.get()).get();
  if (!entity || !OdDbEntityImpl::getImpl(entity)->hasLinks()) return false;
  links = OdDbEntityImpl::getImpl(entity)->links();
  return true;
}
}  // namespace

void OdEntityContainer::resolveChain()
{
  // A pending chain is kept as its first and last id.
  if (size() != 2) return;
  const OdDbObjectId first = at(0), last = at(1);
  OdArray<OdDbObjectId> chain;
  std::unordered_set<const void*> seen;
  // A chain can hold no more entities than the database has handles: the walk stops at a
  // repeated id as well.
  for (OdDbObjectId id = first; !id.isNull();) {
    if (!seen.insert(id.stub()).second) return;
    chain.push_back(id);
    if (id == last) {
      assign(chain);
      resetIteratorCache();
      return;
    }
    OdDbEntityLinks links;
    if (!linksOf(id, links)) return;
    id = links.m_next;
  }
}

bool OdEntityContainer::pendingChainIsCut() const
{
  return size() == 2 && at(0).stub() != at(1).stub() && chainEndsBefore(at(0).stub(), at(1).stub());
}

bool OdEntityContainer::chainEndsBefore(const OdDbStub* first, const OdDbStub* last)
{
  std::unordered_set<const OdDbStub*> seen;
  const OdDbStub* previous = nullptr;
  for (const OdDbStub* stub = first; stub;) {
    if (!seen.insert(stub).second || stub->flagsSet(kOdDbStubNotLoaded1)) return true;
    const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(stub->object());
    if (!entity) return stub != last;
    const OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
    // An entity naming another one before it than the one whose link led here: the link
    // skipped entities.
    const OdDbStub* named = impl->hasLinks() ? impl->links().m_previous.stub() : nullptr;
    if (previous && named && named != previous) return true;
    if (stub == last) return false;
    if (!impl->hasLinks()) return true;
    previous = stub;
    stub = impl->links().m_next.stub();
  }
  return true;
}

void OdEntityContainer::auditChain(OdDbAuditInfo* info, OdDbObject* owner)
{
  resolveChain();
  if (size() != 2) return;
  const OdDbObjectId first = at(0), last = at(1);
  // A list of two entities that hold no links is no chain.
  OdDbEntityLinks links;
  if (!linksOf(first, links)) return;
  OdArray<OdDbObjectId> chain;
  std::unordered_set<const void*> seen;
  for (OdDbObjectId id = first; !id.isNull() && seen.insert(id.stub()).second;) {
    chain.push_back(id);
    if (!linksOf(id, links)) break;
    id = links.m_next;
  }
  OdString value;
  value.format(OD_T("Last entity %ls does not match to last reference %ls in container"),
               odDbObjectIdToStr(chain.last()).c_str(), odDbObjectIdToStr(last).c_str());
  info->printError(owner, value, odDbAuditMessage(owner->database(), eInvalid), OD_T("Repaired"));
  info->errorsFound(1);
  info->errorsFixed(1);
  OdArray<OdDbObjectId> back;
  for (OdDbObjectId id = last; !id.isNull() && seen.insert(id.stub()).second;) {
    back.push_back(id);
    if (!linksOf(id, links)) break;
    id = links.m_previous;
  }
  for (OdUInt32 i = back.size(); i > 0; --i) chain.push_back(back[i - 1]);
  assign(chain);
  resetIteratorCache();
}

void OdEntityContainer::auditList(OdDbAuditInfo* info, OdDbObject* owner)
{
  if (!info || !owner) return;
  OdDbDatabase* db = owner->database();
  const bool fix = info->fixErrors();
  auditChain(info, owner);
  const OdString invalid = odDbAuditMessage(db, eInvalid), removed = odDbAuditMessage(db, eRemoved);
  std::unordered_set<const void*> seen;
  OdArray<OdDbObjectId> kept;
  int reports = 0;
  for (const OdDbObjectId& id : *this) {
    if (!live(id)) {
      kept.push_back(id);
      continue;
    }
    OdString value;
    if (!seen.insert(id.stub()).second) {
      value.format(odDbAuditMessage(db, eMultipleEntriesOfReference).c_str(), odDbObjectIdToStr(id).c_str());
    } else {
      OdDbObjectPtr object;
      if (id.openObjectResult(object, OdDbObject::kForRead) == eOk && !object.isNull() &&
          (OdDbEntity::castFrom(object.get()).isNull() || !isValidSubentityClass(object->isA())))
        value.format(odDbAuditMessage(db, eInvalidSubentityType).c_str(), object->isA()->getClassName().c_str());
    }
    if (value.isEmpty()) {
      kept.push_back(id);
      continue;
    }
    ++reports;
    info->printError(owner, value, invalid, removed);
  }
  if (!reports) return;
  info->errorsFound(reports);
  if (!fix) return;
  assign(kept);
  resetIteratorCache();
  info->errorsFixed(reports);
}

void OdEntityContainer::dwgOutList(DwgWriter& io) const
{
  const OdDbFiler::FilerType kind = io.kind();
  if (kind == OdDbFiler::kUndoFiler) return;
  if (io.isFile() && io.version() <= kDbRelease2000) {
    odDbWriteEntityChain(io, *this);
    return;
  }
  OdUInt32 count = size();
  if (!io.count32(count, 0)) return;
  for (const OdDbObjectId& id : *this) io.hardOwnership(id);
}

void OdEntityContainer::dwgInList(DwgReader& io)
{
  const OdDbFiler::FilerType kind = io.kind();
  if (kind == OdDbFiler::kUndoFiler) return;
  resetIteratorCache();
  if (io.isFile() && io.version() <= kDbRelease2000) {
    OdDbObjectId first, last;
    io.softPointer(first);
    io.softPointer(last);
    // The ends are soft pointers, which a load does not follow: when the links of the chain
    // stop short of the last entity, it is loaded through this reference.
    if (OdDbDwgFiler* filer = io.filer(); filer->usesReferences()) {
      if (!first.isNull()) filer->addReference(first, OdDbDwgFiler::kSoftOwnershipRef);
      if (!last.isNull()) filer->addReference(last, OdDbDwgFiler::kSoftOwnershipRef);
    }
    clear();
    if (!first.isNull()) append(first);
    if (!last.isNull() && last != first) append(last);
    resolveChain();
    return;
  }
  OdUInt32 count = size();
  // A file keeps the ids in its handle stream, not behind the count: the ids are appended as
  // they are read, so a count the stream cannot hold ends at the stream's end instead of
  // allocating for it.
  if (!io.count32(count, 0)) return;
  OdArray<OdDbObjectId> ids;
  for (OdUInt32 i = 0; i < count && io.status() == eOk; ++i) {
    OdDbObjectId id;
    io.hardOwnership(id);
    ids.push_back(id);
  }
  if (kind != OdDbFiler::kCopyFiler) assign(ids);
}
