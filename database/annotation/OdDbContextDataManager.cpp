// The context-data map of annotative entities and its per-collection sub-managers.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Keeps an annotative object's per-context data in memory and mirrors it in dictionaries below the
// object's extension dictionary. The manager holds one sub-manager per context collection, sorted
// by name, and each sub-manager holds entries that pair a data object outside the database with
// the id of its stored counterpart. Loading copies stored objects into entries; edits go through
// writableAt, which marks the entry, and reach storage through closeAt or the next
// saveToExtensionDictionary. A null id means "not stored yet", so clearing ids is how the map is
// made to store itself afresh under another object.
OdDbContextDataSubManager::OdDbContextDataSubManager(const OdString& collectionName)
    : m_collectionName(collectionName)
{
}

OdDbContextDataSubManager::~OdDbContextDataSubManager() = default;

void OdDbContextDataSubManager::clear() { m_entries.clear(); }

void OdDbContextDataSubManager::resize(unsigned count) { m_entries.resize(count); }

// Replaces the pair at an index that must already exist: the list is not grown here, so resize
// comes first when the map is filled by index.
void OdDbContextDataSubManager::setEntry(unsigned index, const OdDbObjectId& id, OdDbObject* data)
{
  m_entries[index].m_id = id;
  m_entries[index].m_pData = data;
}

namespace
{
// A copy of the context data outside the database, with the same context.
OdSmartPtr<OdDbObject> inMemoryCopy(OdDbObject* data)
{
  // The new instance comes from the runtime class of the data, so a derived kind of context data
  // keeps its class in the copy.
  OdDbObjectPtr copy = OdDbObject::castFrom(data->isA()->createInstance().get());
  if (copy.isNull()) throw OdError_NotThatKindOfClass(data->isA(), OdDbObjectContextData::desc());
  copy->copyFrom(data);
  OdDbObjectContextData* source = dynamic_cast<OdDbObjectContextData*>(data);
  OdDbObjectContextData* target = dynamic_cast<OdDbObjectContextData*>(copy.get());
  // The context is handed over separately from copyFrom; source and copy then refer to the same
  // context object, not to two equal ones.
  if (source && target) target->setContext(source->context());
  return copy;
}

// The stored object of the id open for write, or null when it cannot be opened or is erased.
OdDbObjectPtr openStored(const OdDbObjectId& id)
{
  if (id.isNull() || id.isErased()) return OdDbObjectPtr();
  return id.openObject(OdDbObject::kForWrite);
}

// Copies the data held in memory into the stored object, when it is of the same class.
void storeInto(OdDbObject* stored, OdDbObject* data)
{
  // With differing classes the stored object stays as it was and the caller is not told.
  if (stored->isA() != data->isA()) return;
  stored->assertWriteEnabled();
  stored->copyFrom(data);
}
}  // namespace

// Appends without looking for an entry of the same context, so after a second add findContext
// still answers the first. Null is ignored, and an object that is not context data raises
// OdError_NotThatKindOfClass.
void OdDbContextDataSubManager::addContextData(OdDbObject* data)
{
  if (!data) return;
  OdDbObjectContextData* contextData = dynamic_cast<OdDbObjectContextData*>(data);
  if (!contextData) throw OdError_NotThatKindOfClass(data->isA(), OdDbObjectContextData::desc());
  Entry entry;
  if (data->isDatabaseResident()) {
    // A stored object without a context names no entry of the map.
    if (!contextData->context()) return;
    entry.m_id = data->objectId();
    // The map works on a copy, so edits to the entry leave the stored object alone until closeAt
    // or a save writes them back.
    entry.m_pData = inMemoryCopy(data);
  } else {
    // Data outside the database are held as they are, not copied. Their entry has no id, which
    // makes the next save store them.
    entry.m_pData = data;
  }
  m_entries.append(entry);
}

// A linear search by the context's identifier; entries whose data have no context are passed over.
// Answers the index of the first match or -1, so callers test for a negative value before
// converting to unsigned.
int OdDbContextDataSubManager::findContext(OdIntPtr uniqueIdentifier) const
{
  for (unsigned i = 0; i < m_entries.size(); ++i) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(m_entries[i].m_pData.get());
    OdDbObjectContext* context = data.isNull() ? nullptr : data->context();
    if (context && context->uniqueIdentifier() == uniqueIdentifier) return int(i);
  }
  return -1;
}

// Marks the entry changed before the caller has written anything and hands out the object in
// memory, not the stored one. Follow it with closeAt to write the change through at once;
// otherwise the mark leaves it to the next save.
OdSmartPtr<OdDbObject> OdDbContextDataSubManager::writableAt(unsigned index)
{
  Entry& entry = m_entries[index];
  entry.m_changed = true;
  return entry.m_pData;
}

void OdDbContextDataSubManager::closeAt(unsigned index)
{
  Entry& entry = m_entries[index];
  // An entry without an id has nothing to update yet: pendingStore picks it up for the next save,
  // which creates its stored object.
  if (entry.m_id.isNull() || !entry.m_changed || entry.m_pData.isNull()) return;
  OdDbObjectPtr stored = openStored(entry.m_id);
  if (stored.isNull()) {
    // The stored object is gone, so the id is dropped and the mark left set; the next save then
    // makes a new stored object from the data in memory.
    entry.m_id.setNull();
    return;
  }
  storeInto(stored.get(), entry.m_pData.get());
  entry.m_changed = false;
}

namespace
{
// Erases the stored object of the id, when it is there and not erased yet.
void eraseStored(const OdDbObjectId& id)
{
  OdDbObjectPtr stored = openStored(id);
  if (!stored.isNull()) stored->erase(true);
}
}  // namespace

// Erases the stored object at once, without waiting for a save. When the default goes, the entry
// now at index 0 takes over: from A (default), B, C, removing A makes B the default, in memory and
// in its stored object.
OdResult OdDbContextDataSubManager::removeContextData(OdIntPtr uniqueIdentifier)
{
  const int at = findContext(uniqueIdentifier);
  if (at < 0) return eKeyNotFound;
  OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(m_entries[unsigned(at)].m_pData.get());
  // Read before the entry is removed, since afterwards its data can no longer be asked.
  const bool wasDefault = !data.isNull() && data->isDefaultContext();
  eraseStored(m_entries[unsigned(at)].m_id);
  data.release();
  m_entries.removeAt(unsigned(at));
  if (wasDefault && !m_entries.isEmpty()) {
    {
      OdDbObjectContextDataPtr first = OdDbObjectContextData::castFrom(writableAt(0).get());
      if (!first.isNull()) first->setIsDefaultContext(true);
    }
    closeAt(0);
  }
  return eOk;
}

// Hands out the held object without marking the entry changed, so a caller that means to write
// must use writableAt instead, or a stored entry is not seen as pending.
OdSmartPtr<OdDbObject> OdDbContextDataSubManager::getContextData(OdIntPtr uniqueIdentifier) const
{
  const int at = findContext(uniqueIdentifier);
  return at < 0 ? OdSmartPtr<OdDbObject>() : m_entries[unsigned(at)].m_pData;
}

OdSmartPtr<OdDbObject> OdDbContextDataSubManager::getDefaultContextData() const
{
  for (const Entry& entry : m_entries) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(entry.m_pData.get());
    if (!data.isNull() && data->isDefaultContext()) return entry.m_pData;
  }
  return OdSmartPtr<OdDbObject>();
}

OdResult OdDbContextDataSubManager::setDefaultContext(OdIntPtr uniqueIdentifier)
{
  // Checked first, so an unknown identifier leaves the present default in place.
  if (findContext(uniqueIdentifier) < 0) return eKeyNotFound;
  for (unsigned i = 0; i < m_entries.size(); ++i) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(m_entries[i].m_pData.get());
    if (data.isNull()) continue;
    OdDbObjectContext* own = data->context();
    const bool isDefault = own && own->uniqueIdentifier() == uniqueIdentifier;
    // Only entries whose flag flips are written. Moving the default from A to B in a list A, B, C
    // rewrites A and B and leaves C's stored object untouched.
    if (data->isDefaultContext() == isDefault) continue;
    data = OdDbObjectContextData::castFrom(writableAt(i).get());
    data->setIsDefaultContext(isDefault);
    closeAt(i);
  }
  return eOk;
}

// With all false, the first default entry survives; with all true, or when no entry is the
// default, the list ends up empty. Stored objects of the removed entries are erased along the way.
void OdDbContextDataSubManager::removeAll(bool all)
{
  int kept = -1;
  for (unsigned i = 0; i < m_entries.size(); ++i) {
    if (!all && kept < 0) {
      OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(m_entries[i].m_pData.get());
      if (!data.isNull() && data->isDefaultContext()) {
        kept = int(i);
        continue;
      }
    }
    eraseStored(m_entries[i].m_id);
  }
  // Moves the survivor to the front before the list is cut. With four entries and the default at
  // index 2, entries 0, 1 and 3 lose their stored objects, entry 2 is copied to slot 0 and the
  // size becomes 1.
  if (kept > 0) m_entries[0] = m_entries[unsigned(kept)];
  m_entries.resize(kept < 0 ? 0 : 1);
}

OdDbContextDataManager::OdDbContextDataManager() = default;

// The sub-managers are owned through plain pointers, so whatever addSubManager accepted is deleted
// here.
OdDbContextDataManager::~OdDbContextDataManager()
{
  for (OdDbContextDataSubManager* subManager : m_subManagers) delete subManager;
}

namespace
{
// The index of the first sub-manager whose name is not below the name.
unsigned lowerBound(const OdArray<OdDbContextDataSubManager*>& list, const OdString& name)
{
  unsigned low = 0, high = list.size();
  while (low < high) {
    const unsigned middle = (low + high) / 2;
    if (list[middle]->collectionName().compare(name) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}
}  // namespace

// Takes ownership only on eOk; on eDuplicateKey the sub-manager still belongs to the caller.
// Inserting at the lower bound keeps the order that getSubManager searches by.
OdResult OdDbContextDataManager::addSubManager(OdDbContextDataSubManager* subManager)
{
  if (!subManager) return eInvalidInput;
  const unsigned at = lowerBound(m_subManagers, subManager->collectionName());
  if (at < m_subManagers.size() && m_subManagers[at]->collectionName().compare(subManager->collectionName()) == 0)
    return eDuplicateKey;
  m_subManagers.insertAt(at, subManager);
  return eOk;
}

OdDbContextDataSubManager* OdDbContextDataManager::getSubManager(const OdString& collectionName) const
{
  const unsigned at = lowerBound(m_subManagers, collectionName);
  if (at < m_subManagers.size() && m_subManagers[at]->collectionName().compare(collectionName) == 0)
    return m_subManagers[at];
  return nullptr;
}

// The result of addSubManager needs no check, because the lookup just before has shown that the
// name is free.
OdDbContextDataSubManager* OdDbContextDataManager::subManagerFor(const OdString& collectionName)
{
  OdDbContextDataSubManager* subManager = getSubManager(collectionName);
  if (!subManager) {
    subManager = new OdDbContextDataSubManager(collectionName);
    addSubManager(subManager);
  }
  return subManager;
}

namespace
{
const OdChar* const kManagerEntry = OD_T("AcDbContextDataManager");

// The object of the id as a dictionary; OdError_NotThatKindOfClass for another kind.
OdDbDictionaryPtr dictionaryOf(const OdDbObjectPtr& object)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return dictionary;
}
}  // namespace

// Refills the collections found in storage and leaves sub-managers that have no stored dictionary
// as they are. A missing extension dictionary or manager entry is no error, but a wrong kind of
// object on the way throws, and collections read before that stay loaded.
void OdDbContextDataManager::loadFromDictionary(OdDbObject* owner)
{
  if (!owner) return;
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(owner->extensionDictionary().openObject().get());
  if (extension.isNull()) return;
  m_dictionaryId = extension->getAt(OdString(kManagerEntry));
  if (m_dictionaryId.isNull()) return;
  OdDbObjectPtr managerObject = m_dictionaryId.openObject();
  if (managerObject.isNull()) return;
  OdDbDictionaryPtr manager = dictionaryOf(managerObject);
  for (OdDbDictionaryIteratorPtr it = manager->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    const OdString name = it->name();
    OdDbContextDataSubManager* subManager = getSubManager(name);
    const bool stored = subManager != nullptr;
    // A known sub-manager is emptied first, since addContextData appends and a second load would
    // otherwise double its entries.
    if (stored) subManager->clear();
    else subManager = new OdDbContextDataSubManager(name);
    try {
      subManager->setDictionaryId(it->objectId());
      OdDbObjectPtr collectionObject = it->objectId().openObject();
      if (collectionObject.isNull()) throw OdError(eNullObjectPointer);
      OdDbDictionaryPtr collection = dictionaryOf(collectionObject);
      OdArray<OdDbObjectId> dropped;
      for (OdDbDictionaryIteratorPtr entry = collection->newIterator(OdDbDictionary::kDictCollated); !entry->done();
           entry->next()) {
        OdDbObjectPtr object = entry->objectId().openObject();
        OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(object.get());
        // An entry of another class (a proxy of context data the kit has no class for) stays
        // listed for the save, though the map cannot hold it.
        if (data.isNull()) continue;
        // Objects without a context are only noted here and taken out after the walk, so the
        // dictionary does not change under its iterator.
        if (data->context()) subManager->addContextData(data.get());
        else dropped.append(entry->objectId());
      }
      if (!dropped.isEmpty()) {
        // Write access is asked for only when something is to be removed; an ordinary load just
        // reads.
        collection->upgradeOpen();
        for (const OdDbObjectId& id : dropped) collection->removeId(id);
      }
    } catch (...) {
      // A new sub-manager is not in the list yet, so nothing else would delete it; one from the
      // list stays there, possibly partly filled.
      if (!stored) delete subManager;
      throw;
    }
    if (!stored) addSubManager(subManager);
  }
}

namespace
{
// The dictionary under the key of the parent, made when missing.
OdDbDictionaryPtr childDictionary(OdDbDictionary* parent, const OdString& key)
{
  OdDbObjectId id = parent->getAt(key);
  if (!id.isNull()) return dictionaryOf(id.openObjectOrThrow(OdDbObject::kForWrite));
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  parent->setAt(key, made.get());
  return made;
}
}  // namespace

namespace
{
// Whether the entry has to be stored or its stored object brought up to date.
bool pendingStore(const OdDbContextDataSubManager::Entry& entry)
{
  if (entry.m_pData.isNull()) return false;
  return entry.m_id.isNull() || entry.m_id.isErased() || entry.m_changed;
}
}  // namespace

// Brings storage up to date with the map. The steps run from cheap to costly: look for pending
// entries, rebuild the dictionary chain if it is missing or erased, then update or create the
// stored objects one by one.
OdResult OdDbContextDataManager::saveToExtensionDictionary(OdDbObject* owner)
{
  if (m_subManagers.isEmpty() || !owner) return eOk;
  bool pending = false;
  for (const OdDbContextDataSubManager* subManager : m_subManagers)
    for (unsigned i = 0; i < subManager->getDataCount() && !pending; ++i) pending = pendingStore(subManager->entryAt(i));
  // An unchanged map touches nothing: no dictionary is made for collections without data.
  if (!pending) return eOk;
  if (!owner->database()) return eObjectNotInDatabase;

  OdDbDictionaryPtr manager;
  if (m_dictionaryId.isNull() || m_dictionaryId.isErased()) {
    if (owner->extensionDictionary().isNull()) owner->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        dictionaryOf(owner->extensionDictionary().openObjectOrThrow(OdDbObject::kForWrite));
    manager = childDictionary(extension.get(), OdString(kManagerEntry));
    m_dictionaryId = manager->objectId();
    // Ids the map kept from an earlier storage count only while they are still in it.
    for (OdDbContextDataSubManager* subManager : m_subManagers) {
      OdDbDictionaryPtr collection = childDictionary(manager.get(), subManager->collectionName());
      subManager->setDictionaryId(collection->objectId());
      for (unsigned i = 0; i < subManager->getDataCount(); ++i) {
        const OdDbContextDataSubManager::Entry& entry = subManager->entryAt(i);
        if (entry.m_id.isNull()) continue;
        // Opened even when erased, so that its state and owner can be examined. An object owned by
        // another dictionary, such as that of the object this one was copied from, loses its link
        // here and a new one is stored below.
        OdDbObjectPtr stored = entry.m_id.openObject(OdDbObject::kForRead, true);
        if (stored.isNull() || stored->isErased() || stored->ownerId() != collection->objectId())
          subManager->setEntry(i, OdDbObjectId(), entry.m_pData.get());
      }
    }
  }
  for (OdDbContextDataSubManager* subManager : m_subManagers) {
    OdDbDictionaryPtr collection;
    for (unsigned i = 0; i < subManager->getDataCount(); ++i) {
      const OdDbContextDataSubManager::Entry& entry = subManager->entryAt(i);
      if (!pendingStore(entry)) continue;
      OdSmartPtr<OdDbObject> data = entry.m_pData;
      // An object that is still there is updated in place and keeps its id; if it does not open,
      // control falls through and a new one is stored.
      if (!entry.m_id.isNull() && !entry.m_id.isErased()) {
        OdDbObjectPtr stored = openStored(entry.m_id);
        if (!stored.isNull()) {
          storeInto(stored.get(), data.get());
          subManager->setEntry(i, entry.m_id, data.get());
          continue;
        }
      }
      // The collection's dictionary is opened at most once per sub-manager, and only when a new
      // object has to go into it.
      if (collection.isNull()) {
        OdDbObjectPtr held = subManager->dictionaryId().isNull() || subManager->dictionaryId().isErased()
                                 ? OdDbObjectPtr()
                                 : subManager->dictionaryId().openObject(OdDbObject::kForWrite);
        collection = OdDbDictionary::castFrom(held.get());
        if (collection.isNull()) {
          if (manager.isNull()) manager = dictionaryOf(m_dictionaryId.openObjectOrThrow(OdDbObject::kForWrite));
          collection = childDictionary(manager.get(), subManager->collectionName());
          subManager->setDictionaryId(collection->objectId());
        }
      }
      // A copy goes into the database while the entry keeps its own object, so the data in memory
      // stay outside the database after the save.
      OdSmartPtr<OdDbObject> copy = inMemoryCopy(data.get());
      // Every new object is added under the same key "*"; the map finds it again by the returned
      // id or by its context, not by key.
      const OdDbObjectId id = collection->setAt(OdString(OD_T("*")), copy.get());
      subManager->setEntry(i, id, data.get());
    }
  }
  return eOk;
}

void OdDbContextDataManager::objectClosed(OdDbObject* object)
{
  if (!object || !object->isWriteEnabled() || object->isUndoing() || !object->isDatabaseResident()) return;
  try {
    saveToExtensionDictionary(object);
  } catch (const OdError& error) {
    // A failed save becomes a warning to the host, so an OdError does not leave the closing of the
    // object.
    if (OdDbHostAppServices* host = object->database()->appServices()) host->warningForError(error);
  }
}

// Drops every link to storage but keeps the data in memory. All entries that hold data thereby
// become pending, and the next save stores them under the extension dictionary of the object it is
// given.
void OdDbContextDataManager::objectHandedOver(OdDbObject* newObject)
{
  m_dictionaryId.setNull();
  for (OdDbContextDataSubManager* subManager : m_subManagers) {
    subManager->setDictionaryId(OdDbObjectId());
    for (unsigned i = 0; i < subManager->getDataCount(); ++i)
      subManager->setEntry(i, OdDbObjectId(), subManager->entryAt(i).m_pData.get());
  }
  if (newObject) OdDbObjectImpl::getImpl(newObject)->setFlag(kOdDbImplGraphicsModified, true);
}

// Matches the map to storage that arrived with the new object's extension dictionary. Entry ids
// must have been cleared before, as objectHandedOver does: a stored object is adopted only by an
// entry without an id, and otherwise counts as left over and is erased.
void OdDbContextDataManager::extensionDictionaryTaken(OdDbObject* newObject)
{
  if (!newObject) return;
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(newObject->extensionDictionary().openObject().get());
  if (extension.isNull()) return;
  const OdDbObjectId storage = extension->getAt(OdString(kManagerEntry));
  OdDbDictionaryPtr manager = OdDbDictionary::castFrom(storage.openObject().get());
  if (manager.isNull()) return;
  m_dictionaryId = storage;
  OdArray<OdDbObjectId> leftOver;
  for (OdDbDictionaryIteratorPtr it = manager->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    OdDbContextDataSubManager* subManager = getSubManager(it->name());
    OdDbDictionaryPtr collection = OdDbDictionary::castFrom(it->objectId().openObject().get());
    if (collection.isNull()) continue;
    if (subManager) subManager->setDictionaryId(it->objectId());
    for (OdDbDictionaryIteratorPtr entry = collection->newIterator(OdDbDictionary::kDictCollated); !entry->done();
         entry->next()) {
      OdDbObjectContextDataPtr stored = OdDbObjectContextData::castFrom(entry->objectId().openObject().get());
      if (stored.isNull()) continue;
      OdDbObjectContext* context = stored->context();
      const int at = subManager && context ? subManager->findContext(context->uniqueIdentifier()) : -1;
      // With 1:50 and 1:100 in the map and 1:50 and 1:10 in storage, the stored 1:50 is adopted,
      // 1:10 is left over, and 1:100 keeps its null id until the next save stores it. A second
      // stored 1:50 is left over too, as the entry then has an id.
      if (at >= 0 && subManager->entryAt(unsigned(at)).m_id.isNull()) {
        subManager->setEntry(unsigned(at), entry->objectId(), subManager->entryAt(unsigned(at)).m_pData.get());
        subManager->writableAt(unsigned(at));  // its data replace the stored ones at the next save
      } else {
        leftOver.append(entry->objectId());
      }
    }
  }
  manager.release();
  extension.release();
  // Erasing waits until the walks are over and the dictionaries released.
  for (const OdDbObjectId& id : leftOver) {
    OdDbObjectPtr stored = id.openObject(OdDbObject::kForWrite);
    if (!stored.isNull()) stored->erase(true);
  }
}

// Null both for a null manager and for a map without annotation scales; the sub-manager answered
// still belongs to the manager.
OdDbContextDataSubManager* odDbAnnotationScalesOf(const OdDbContextDataManager* manager)
{
  return manager ? manager->getSubManager(OdString(kOdDbAnnotationScalesCollection)) : nullptr;
}
