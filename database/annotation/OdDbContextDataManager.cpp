// The context-data map of annotative entities and its per-collection sub-managers.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/OdDbObject.h"

OdDbContextDataSubManager::OdDbContextDataSubManager(const OdString& collectionName)
    : m_collectionName(collectionName)
{
}

OdDbContextDataSubManager::~OdDbContextDataSubManager() = default;

void OdDbContextDataSubManager::clear() { m_entries.clear(); }

void OdDbContextDataSubManager::resize(unsigned count) { m_entries.resize(count); }

void OdDbContextDataSubManager::addContextData(OdDbObject* data)
{
  Entry entry;
  entry.m_id = data ? data->objectId() : OdDbObjectId();
  entry.m_pData = data;
  m_entries.append(entry);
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

void OdDbContextDataManager::objectClosed(OdDbObject*) {}
void OdDbContextDataManager::writeToFiler(OdDbDwgFiler*) const {}
void OdDbContextDataManager::readFromFiler(OdDbDwgFiler*, OdDbObject*) {}
void OdDbContextDataManager::objectHandedOver(OdDbObject*) {}
void OdDbContextDataManager::extensionDictionaryTaken(OdDbObject*) {}
