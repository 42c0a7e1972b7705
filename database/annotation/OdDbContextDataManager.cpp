// The context-data map of annotative entities and its per-collection sub-managers.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

OdDbContextDataSubManager::OdDbContextDataSubManager(const OdString& collectionName)
    : m_collectionName(collectionName)
{
}

OdDbContextDataSubManager::~OdDbContextDataSubManager() = default;

void OdDbContextDataSubManager::clear() { m_entries.clear(); }

void OdDbContextDataSubManager::resize(unsigned count) { m_entries.resize(count); }

void OdDbContextDataSubManager::setEntry(unsigned index, const OdDbObjectId& id, OdDbObject* data)
{
  m_entries[index].m_id = id;
  m_entries[index].m_pData = data;
}

void OdDbContextDataSubManager::addContextData(OdDbObject* data)
{
  if (!data) return;
  const OdDbObjectContextData* contextData = dynamic_cast<const OdDbObjectContextData*>(data);
  if (!contextData) throw OdError_NotThatKindOfClass(data->isA(), OdDbObjectContextData::desc());
  // A stored object without a context names no entry of the map.
  if (!data->objectId().isNull() && !contextData->context()) return;
  Entry entry;
  entry.m_id = data->objectId();
  entry.m_pData = data;
  m_entries.append(entry);
}

int OdDbContextDataSubManager::findContext(OdIntPtr uniqueIdentifier) const
{
  for (unsigned i = 0; i < m_entries.size(); ++i) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(m_entries[i].m_pData.get());
    OdDbObjectContext* context = data.isNull() ? nullptr : data->context();
    if (context && context->uniqueIdentifier() == uniqueIdentifier) return int(i);
  }
  return -1;
}

OdSmartPtr<OdDbObject> OdDbContextDataSubManager::writableAt(unsigned index) const
{
  const Entry& entry = m_entries[index];
  if (!entry.m_id.isNull()) return entry.m_id.openObject(OdDbObject::kForWrite, true);
  return entry.m_pData;
}

void OdDbContextDataSubManager::closeAt(unsigned index)
{
  Entry& entry = m_entries[index];
  if (entry.m_id.isNull()) return;
  entry.m_pData = OdSmartPtr<OdDbObject>();
  entry.m_pData = entry.m_id.openObject(OdDbObject::kForRead, true);
}

OdResult OdDbContextDataSubManager::removeContextData(OdIntPtr uniqueIdentifier)
{
  const int at = findContext(uniqueIdentifier);
  if (at < 0) return eKeyNotFound;
  OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(m_entries[unsigned(at)].m_pData.get());
  const bool wasDefault = !data.isNull() && data->isDefaultContext();
  if (!m_entries[unsigned(at)].m_id.isNull()) {
    OdSmartPtr<OdDbObject> object = writableAt(unsigned(at));
    if (!object.isNull() && !object->isErased()) object->erase(true);
  }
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
  if (findContext(uniqueIdentifier) < 0) return eKeyNotFound;
  for (unsigned i = 0; i < m_entries.size(); ++i) {
    {
      OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(writableAt(i).get());
      OdDbObjectContext* own = data.isNull() ? nullptr : data->context();
      if (!data.isNull()) data->setIsDefaultContext(own && own->uniqueIdentifier() == uniqueIdentifier);
    }
    closeAt(i);
  }
  return eOk;
}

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
    if (m_entries[i].m_id.isNull()) continue;
    OdSmartPtr<OdDbObject> object = writableAt(i);
    if (!object.isNull() && !object->isErased()) object->erase(true);
  }
  if (kept > 0) m_entries[0] = m_entries[unsigned(kept)];
  m_entries.resize(kept < 0 ? 0 : 1);
}

OdDbContextDataManager::OdDbContextDataManager() = default;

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
        if (data->context()) subManager->addContextData(data.get());
        else dropped.append(entry->objectId());
      }
      if (!dropped.isEmpty()) {
        collection->upgradeOpen();
        for (const OdDbObjectId& id : dropped) collection->removeId(id);
      }
    } catch (...) {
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

void OdDbContextDataManager::saveToObject(OdDbObject* owner)
{
  if (!owner || !owner->database()) return;
  struct Stored
  {
    OdDbContextDataSubManager* subManager;
    unsigned index;
    OdDbObjectId id;
  };
  OdArray<Stored> stored;
  {
    OdDbDictionaryPtr manager;
    for (OdDbContextDataSubManager* subManager : m_subManagers) {
      OdDbDictionaryPtr collection;
      for (unsigned i = 0; i < subManager->getDataCount(); ++i) {
        const OdDbContextDataSubManager::Entry& entry = subManager->entryAt(i);
        if (!entry.m_id.isNull() || entry.m_pData.isNull()) continue;
        if (manager.isNull()) {
          if (owner->extensionDictionary().isNull()) owner->createExtensionDictionary();
          OdDbDictionaryPtr extension =
              dictionaryOf(owner->extensionDictionary().openObjectOrThrow(OdDbObject::kForWrite));
          manager = childDictionary(extension.get(), OdString(kManagerEntry));
          m_dictionaryId = manager->objectId();
        }
        if (collection.isNull()) {
          collection = childDictionary(manager.get(), subManager->collectionName());
          subManager->setDictionaryId(collection->objectId());
        }
        OdSmartPtr<OdDbObject> data = entry.m_pData;
        const OdDbObjectId id = collection->setAt(OdString(OD_T("*")), data.get());
        subManager->setEntry(i, id, nullptr);
        stored.append(Stored{subManager, i, id});
      }
    }
  }
  // With the dictionaries closed (their close opens their entries), the map keeps each new
  // object open for read, as loaded ones are.
  for (const Stored& each : stored) each.subManager->setEntry(each.index, each.id, each.id.openObject().get());
}

void OdDbContextDataManager::objectClosed(OdDbObject*) {}
void OdDbContextDataManager::objectHandedOver(OdDbObject*) {}
void OdDbContextDataManager::extensionDictionaryTaken(OdDbObject*) {}

OdDbContextDataSubManager* odDbAnnotationScalesOf(const OdDbContextDataManager* manager)
{
  return manager ? manager->getSubManager(OdString(kOdDbAnnotationScalesCollection)) : nullptr;
}
