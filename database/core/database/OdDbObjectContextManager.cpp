// The object context manager and the collections a drawing starts with.
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/annotation/OdDbAnnotationScaleCollection.h"
#include "database/annotation/OdDbAnnotationScaleViewCollection.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

const OdChar* const kOdDbAnnotationScalesCollection = OD_T("ACDB_ANNOTATIONSCALES");
const OdChar* const kOdDbAnnotationScaleViewCollection = OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");

KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextManager, OdRxObject)

OdDbObjectContextManager::OdDbObjectContextManager() = default;
OdDbObjectContextManager::~OdDbObjectContextManager() = default;

OdUInt32 OdDbObjectContextManager::lowerBound(const OdString& name) const
{
  OdUInt32 low = 0, high = m_names.size();
  while (low < high) {
    const OdUInt32 middle = (low + high) / 2;
    if (m_names[middle].compare(name) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

OdResult OdDbObjectContextManager::registerContextCollection(const OdString& name,
                                                             OdDbObjectContextCollection* collection)
{
  if (!collection || name.isEmpty()) return eInvalidInput;
  const OdUInt32 at = lowerBound(name);
  if (at < m_names.size() && m_names[at].compare(name) == 0) return eOk;
  m_names.insertAt(at, name);
  m_collections.insertAt(at, OdDbObjectContextCollectionPtr(collection));
  return eOk;
}

OdResult OdDbObjectContextManager::unregisterContextCollection(const OdString& name)
{
  const OdUInt32 at = lowerBound(name);
  if (at >= m_names.size() || m_names[at].compare(name) != 0) return eKeyNotFound;
  m_names.removeAt(at);
  m_collections.removeAt(at);
  return eOk;
}

OdDbObjectContextCollection* OdDbObjectContextManager::contextCollection(const OdString& name) const
{
  const OdUInt32 at = lowerBound(name);
  if (at >= m_names.size() || m_names[at].compare(name) != 0) return nullptr;
  return m_collections[at].get();
}

OdDbObjectContextManagerPtr odDbNewObjectContextManager(OdDbDatabase* database)
{
  OdDbObjectContextManagerPtr manager(new OdRxObjectImpl<OdDbObjectContextManager>(), kOdRxObjAttach);
  manager->registerContextCollection(OdString(kOdDbAnnotationScalesCollection),
                                     odDbCreateAnnotationScaleCollection(database).get());
  manager->registerContextCollection(OdString(kOdDbAnnotationScaleViewCollection),
                                     odDbCreateAnnotationScaleViewCollection(database).get());
  return manager;
}
