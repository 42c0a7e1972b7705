// Deep clone and wblock clone of chosen objects, and the translation pass that follows.
#include "database/core/clone/OdDbCloneObjects.h"

#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbEntity.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbCopyDrawOrder.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbOwnedIds.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

void odDbNotifyCopied(OdDbObject* source, const OdDbObject* copy);

namespace {
OdDbIdMappingImpl& implOf(OdDbIdMapping& map)
{
  OdDbIdMappingImpl* impl = dynamic_cast<OdDbIdMappingImpl*>(&map);
  if (!impl) throw OdError(eNotThatKindOfClass);
  return *impl;
}

// A pair marked owner-translated by the filer of its owner's clone: its copy still names the
// source's owner, which the map holds with a copy (or with the record that took the copy's
// place). Other marks stand for copies placed already.
bool awaitsOwnerCopy(OdDbIdMapping& map, const OdDbIdMapEntry& entry, const OdDbObject* copy)
{
  if (!copy->isFilledByCopy() || entry.key() == entry.value()) return false;
  OdDbObjectPtr source = entry.key().openObject(OdDbObject::kForRead, true);
  if (source.isNull() || source->ownerId().isNull() || source->ownerId() != copy->ownerId()) return false;
  OdDbIdMapEntry ownerEntry(source->ownerId(), OdDbObjectId());
  return map.lookup(ownerEntry) && !ownerEntry.value().isNull();
}

void cloneInto(OdDbIdMapping& map, const OdDbObjectId& id, const OdDbObjectId& owner, bool wblock)
{
  OdDbObjectPtr object = id.openObject();
  if (object.isNull()) return;
  if (wblock) {
    OdDbIdMapEntry ownerEntry(object->ownerId(), OdDbObjectId());
    if (!ownerEntry.key().isNull() && !(map.lookup(ownerEntry) && !ownerEntry.value().isNull()))
      map.assign(OdDbIdMapEntry(object->ownerId(), owner, false, true));
  }
  OdDbObjectPtr copy = wblock ? object->wblockClone(&map) : object->deepClone(&map);
  if (!copy.isNull()) {
    copy->setOwnerId(owner);
    return;
  }
  OdDbIdMapEntry entry(id, OdDbObjectId());
  if (map.lookup(entry) && entry.isCloned() && !entry.isOwnerXlated() && entry.value().stub())
    entry.value().stub()->setOwnerId(owner);
}

// Clones every id into the owner and, unless deferred, translates.
void cloneAll(OdDbIdMapping& map, const OdDbObjectIdArray& ids, const OdDbObjectId& owner, bool wblock,
              bool deferTranslation, OdDbDatabase* database, OdDbDatabase* formerSource)
{
  OdDbDeepCloneScope scope(map);
  if (wblock) {
    odDbMapDatabaseObjects(&map);
    if (formerSource != database) odDbFireBeginWblockObjects(database, map);
  }
  for (unsigned i = 0; i < ids.size(); ++i) cloneInto(map, ids[i], owner, wblock);
  if (deferTranslation) {
    scope.defer();
    return;
  }
  scope.translateIds();
  // Every block copied along the chain of calls draws its copies in its own order.
  odDbCopyDrawOrders(map);
  scope.end();
}
}  // namespace

OdDbDeepCloneScope::~OdDbDeepCloneScope()
{
  if (!m_open) return;
  try {
    odDbFireAbortDeepClone(m_map);
  } catch (...) {
    // The failure that ends the copy is the one the caller hears of.
  }
}

void OdDbDeepCloneScope::translate()
{
  translateIds();
  end();
}

void OdDbDeepCloneScope::translateIds()
{
  odDbFireBeginDeepCloneXlation(m_map);
  odDbTranslateIdMap(m_map);
}

void OdDbDeepCloneScope::end()
{
  m_open = false;
  odDbFireEndDeepClone(m_map);
}

bool odDbIsPaperSpaceBlockName(const OdString& name)
{
  return name.getLength() >= 12 && name.left(12).compareNoCase(OD_T("*Paper_Space")) == 0;
}

bool odDbIsLayoutBlock(const OdDbBlockTableRecord* block)
{
  const OdDbDatabase* db = block->database();
  return block->isLayout() || (db && block->objectId() == db->getModelSpaceId()) ||
         odDbIsPaperSpaceBlockName(block->getName());
}

void odDbWblockObjectIntoOwner(OdDbIdMapping& map, const OdDbObjectId& id, const OdDbObjectId& owner)
{
  cloneInto(map, id, owner, true);
}

void odDbDeepCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                          OdDbIdMapping& map, bool deferTranslation)
{
  if (owner.isNull()) throw OdError(eOwnerNotSet);
  if (owner.database() != database) throw OdError(eWrongDatabase);
  if (map.sourceDatabase() && map.sourceDatabase() != database) throw OdError(eWrongDatabase);
  OdDbIdMappingImpl& impl = implOf(map);
  OdDbDatabase* formerSource = impl.sourceDatabase();
  if (!formerSource) {
    impl.setSourceDatabase(database);
    impl.setDestinationDatabase(database);
    odDbFireBeginDeepClone(database, map);
  }
  cloneAll(map, ids, owner, false, deferTranslation, database, formerSource);
}

void odDbWblockCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                            OdDbIdMapping& map, OdInt32 duplicateRecordCloning, bool deferTranslation)
{
  if (owner.isNull()) throw OdError(eOwnerNotSet);
  OdDbIdMappingImpl& impl = implOf(map);
  if (!impl.storedDestination()) impl.setDestinationDatabase(owner.database());
  if (!impl.storedDestination()) throw OdError(eNoDatabase);
  if (impl.storedDestination() != owner.database()) throw OdError(eWrongDatabase);
  if (duplicateRecordCloning != 1 && duplicateRecordCloning != 2 && duplicateRecordCloning != 4 &&
      duplicateRecordCloning != 5)
    throw OdError(eInvalidInput);
  OdDbDatabase* formerSource = impl.sourceDatabase();
  if (!formerSource) {
    if (impl.deepCloneContext() == 8) impl.setDeepCloneContext(11);
    impl.setDuplicateRecordCloning(duplicateRecordCloning);
    impl.setSourceDatabase(database);
    odDbFireBeginDeepClone(impl.storedDestination(), map);
  }
  cloneAll(map, ids, owner, true, deferTranslation, database, formerSource);
}

namespace {
// A symbol table copied into another drawing still lists the source's records (the linetype
// table ByBlock and ByLayer too), which would clash by name with their own copies: it starts
// empty, and the copies join it as they are appended to their owner; a copied block table
// takes the copies of the two spaces straight away.
// The copy of a space block of the source takes its place in the copied block table at once,
// so that another record of the same name cannot take the space's slot.
OdDbObjectId spaceCopy(OdDbIdMapping& map, const OdDbObjectId& sourceSpace, const OdDbObjectId& tableCopy)
{
  OdDbIdMapEntry entry(sourceSpace, OdDbObjectId());
  if (sourceSpace.isNull() || !map.lookup(entry) || !entry.isCloned() || entry.value().isNull()) return OdDbObjectId();
  OdDbObjectPtr copy = entry.value().openObject(OdDbObject::kForWrite);
  if (copy.isNull() || (entry.isOwnerXlated() && !awaitsOwnerCopy(map, entry, copy.get()))) return OdDbObjectId();
  copy->setOwnerId(tableCopy);
  entry.setOwnerXlated(true);
  map.assign(entry);
  return entry.value();
}

void emptyCopiedTables(OdDbIdMapping& map, OdDbDatabase* destination)
{
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    if (!entry.isCloned() || entry.value().isNull() || entry.value().database() != destination) continue;
    if (entry.key().database() == destination) continue;
    OdDbObjectPtr copy = entry.value().openObject(OdDbObject::kForWrite);
    if (copy.isNull() || !copy->isFilledByCopy() || !dynamic_cast<OdDbSymbolTable*>(copy.get())) continue;
    OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(copy.get());
    if (!table) continue;
    table->clearItems();
    if (OdDbBlockTableImpl* blocks = dynamic_cast<OdDbBlockTableImpl*>(table)) {
      OdDbObjectPtr source = entry.key().openObject();
      OdDbBlockTableImpl* sourceBlocks =
          source.isNull() ? nullptr : dynamic_cast<OdDbBlockTableImpl*>(OdDbSymbolTableImpl::getImpl(source.get()));
      blocks->setModelSpaceId(spaceCopy(map, sourceBlocks ? sourceBlocks->modelSpaceId() : OdDbObjectId(), entry.value()));
      blocks->setPaperSpaceId(spaceCopy(map, sourceBlocks ? sourceBlocks->paperSpaceId() : OdDbObjectId(), entry.value()));
    } else if (OdDbLinetypeTableImpl* linetypes = dynamic_cast<OdDbLinetypeTableImpl*>(table)) {
      linetypes->m_byBlockId = OdDbObjectId();
      linetypes->m_byLayerId = OdDbObjectId();
    }
  }
}
}  // namespace

namespace {
// An owner that holds the copy through a reference of its own rather than as a container: a
// proxy (its data names what it owns), the object whose extension dictionary the copy is (the
// owner's copy still names the source's dictionary until references are translated), or an
// object that is neither dictionary nor entity list and files the copy among the ids it owns
// hard (a reference's attributes, an image's reactor, a field's child fields).
bool heldByReference(const OdDbObject* owner, const OdDbIdMapEntry& entry)
{
  if (dynamic_cast<const OdDbProxyObject*>(owner) || dynamic_cast<const OdDbProxyEntity*>(owner)) return true;
  const OdDbObjectId dictionary = owner->extensionDictionary();
  if (!dictionary.isNull() && (dictionary == entry.key() || dictionary == entry.value())) return true;
  if (dynamic_cast<const OdDbDictionary*>(owner)) return false;
  auto* impl = OdDbObjectImpl::getImpl(const_cast<OdDbObject*>(owner));
  if (!impl || impl->entityContainer()) return false;
  for (const OdDbObjectId& id : odDbOwnedIds(owner, true))
    if (id == entry.key() || id == entry.value()) return true;
  return false;
}
}  // namespace

namespace {
// Whether the owner appends the copy to a list of its own: a dictionary its entries, a symbol
// table its records (a table copied into another drawing starts empty), an entity list its
// entities. An extension dictionary is held by its object's own reference.
bool appendsCopies(const OdDbObject* owner, const OdDbIdMapEntry& entry, const OdDbObject* copy)
{
  const OdDbObjectId dictionary = owner->extensionDictionary();
  if (!dictionary.isNull() && (dictionary == entry.key() || dictionary == entry.value())) return false;
  if (dynamic_cast<const OdDbDictionary*>(owner) || dynamic_cast<const OdDbSymbolTable*>(owner)) return true;
  auto* impl = OdDbObjectImpl::getImpl(const_cast<OdDbObject*>(owner));
  return impl && impl->entityContainer() && dynamic_cast<const OdDbEntity*>(copy);
}

// Whether the copy's owner (a source id) maps to a copy of its own, not to a record of the
// destination that stands in for it.
bool ownerEntryCloned(OdDbIdMapping& map, const OdDbObject* copy)
{
  OdDbIdMapEntry ownerEntry(copy->ownerId(), OdDbObjectId());
  return !map.lookup(ownerEntry) || ownerEntry.isCloned();
}
}  // namespace

void odDbTranslateIdMap(OdDbIdMapping& map)
{
  OdDbDatabase* destination = map.destinationDatabase();
  std::vector<OdDbObjectId> discard;
  std::vector<OdDbObjectId> heldByOwners;
  emptyCopiedTables(map, destination);

  // Owners first: every copy goes into its new owner.
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    if (!entry.isCloned() || entry.value().isNull()) continue;
    const OdDbObjectId copyId = entry.value();
    const bool marked = entry.isOwnerXlated();
    OdDbObjectPtr copy = copyId.openObjectOrThrow(marked ? 0 : 1);
    if (marked && !awaitsOwnerCopy(map, entry, copy.get())) continue;
    if (marked) copy->upgradeOpen();
    OdDbObjectId owner = copy->ownerId();
    if (owner.database() != destination) {
      OdDbIdMapEntry ownerEntry(owner, OdDbObjectId());
      if (!map.lookup(ownerEntry) || ownerEntry.value().isNull()) {
        discard.push_back(copyId);
        map.assign(OdDbIdMapEntry(entry.key(), OdDbObjectId(), false, true));
        continue;
      }
      owner = ownerEntry.value();
    }
    if (owner.isNull() || owner.database() != destination) throw OdError(eInvalidOwnerObject);
    if (owner == OdDbDatabaseImpl::getImpl(destination)->m_id) {
      // Tables and the root dictionary belong to the database itself, which names them in its
      // header: there is no container to append them to.
      copy->setOwnerId(owner);
      entry.setOwnerXlated(true);
      map.assign(entry);
      continue;
    }
    OdDbObjectPtr ownerObject = owner.openObjectOrThrow(1);
    // What the owner's clone marked its copy names, unless the owner appends it to a list; an
    // owned object reported otherwise is judged by its owner. The owner's copy may have given
    // way to a record of the destination already: then the source owner judges.
    const auto holds = [&](const OdDbObject* by) {
      return marked ? !appendsCopies(by, entry, copy.get()) : heldByReference(by, entry);
    };
    bool held = holds(ownerObject.get());
    if (!held && !ownerEntryCloned(map, copy.get())) {
      OdDbObjectPtr source = entry.key().openObject(OdDbObject::kForRead, true);
      OdDbObjectPtr sourceOwner =
          source.isNull() ? OdDbObjectPtr() : source->ownerId().openObject(OdDbObject::kForRead, true);
      held = !sourceOwner.isNull() && holds(sourceOwner.get());
    }
    if (held) {
      // Settled once every owner is placed: the owner's copy may yet give way to a record of
      // the destination.
      heldByOwners.push_back(entry.key());
      continue;
    }
    OdDbCloneIdPair pair;
    pair.key = entry.key();
    pair.value = entry.value();
    pair.cloned = entry.isCloned();
    pair.ownerTranslated = entry.isOwnerXlated();
    copy->appendToOwner(pair, ownerObject.get(), &map);
    entry.setValue(pair.value);
    entry.setCloned(pair.cloned);
    if (entry.value() != copyId) {
      discard.push_back(copyId);
      OdDbObjectPtr kept = entry.value().openObject();
      if (kept.isNull() || !kept->isFilledByCopy()) entry.setCloned(false);
    }
    entry.setOwnerXlated(true);
    map.assign(entry);
  }

  // What an owner holds by its own reference, which the reference pass translates, only takes
  // the owner's copy as its owner. When a record of the destination stands in for the owner's
  // copy, what the copy owned is discarded with it.
  for (const OdDbObjectId& key : heldByOwners) {
    OdDbIdMapEntry entry(key, OdDbObjectId());
    if (!map.lookup(entry)) continue;
    OdDbObjectPtr copy = entry.value().openObjectOrThrow(1);
    OdDbIdMapEntry ownerEntry(key.openObjectOrThrow(0)->ownerId(), OdDbObjectId());
    OdDbObjectPtr owner;
    if (map.lookup(ownerEntry) && ownerEntry.isCloned() && !ownerEntry.value().isNull())
      owner = ownerEntry.value().openObject();
    if (owner.isNull() || !owner->isFilledByCopy()) {
      discard.push_back(entry.value());
      map.assign(OdDbIdMapEntry(key, OdDbObjectId(), false, true));
      continue;
    }
    copy->setOwnerId(ownerEntry.value());
    entry.setOwnerXlated(true);
    map.assign(entry);
  }

  // Then the references of every copy.
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    if (!entry.isCloned() || entry.value().isNull()) continue;
    OdDbObjectPtr copy = entry.value().openObjectOrThrow(1);
    odDbTranslateCopy(map, copy.get());
    OdDbObjectPtr source = entry.key().openObject();
    if (!source.isNull()) odDbNotifyCopied(source.get(), copy.get());
  }

  // Discarded copies go last, newest first.
  for (auto it = discard.rbegin(); it != discard.rend(); ++it) {
    OdDbObjectPtr copy = it->openObject(1, true);
    if (!copy.isNull()) odDbTranslateCopy(map, copy.get());
    if (it->stub()) it->stub()->markPermanentlyErased();
  }
}
