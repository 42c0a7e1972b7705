// The object context manager and the named collections a drawing starts with.
#include "database/core/database/OdDbObjectContextManager.h"

#include "runtime/OdRxObjectImpl.h"

const OdChar* const kOdDbAnnotationScalesCollection = OD_T("ACDB_ANNOTATIONSCALES");
const OdChar* const kOdDbAnnotationScaleViewCollection = OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");

namespace {
class NamedContextCollection : public OdDbObjectContextCollection
{
public:
  NamedContextCollection(const OdString& name, OdDbDatabase* database) : m_name(name), m_database(database) {}
  OdString name() const override { return m_name; }
  OdDbDatabase* database() const override { return m_database; }

private:
  OdString m_name;
  OdDbDatabase* m_database;
};
}  // namespace

OdDbObjectContextCollectionPtr odDbNewNamedContextCollection(const OdString& name, OdDbDatabase* database)
{
  return OdDbObjectContextCollectionPtr(new OdRxObjectImpl<NamedContextCollection>(name, database), kOdRxObjAttach);
}

int OdDbObjectContextManager::indexOf(const OdString& name) const
{
  for (OdUInt32 i = 0; i < m_names.size(); ++i)
    if (m_names[i] == name) return int(i);
  return -1;
}

bool OdDbObjectContextManager::registerContextCollection(const OdString& name, OdDbObjectContextCollection* collection)
{
  if (!collection || name.isEmpty() || indexOf(name) >= 0) return false;
  m_names.append(name);
  m_collections.append(OdDbObjectContextCollectionPtr(collection));
  return true;
}

bool OdDbObjectContextManager::unregisterContextCollection(const OdString& name)
{
  int at = indexOf(name);
  if (at < 0) return false;
  m_names.removeAt(OdUInt32(at));
  m_collections.removeAt(OdUInt32(at));
  return true;
}

OdDbObjectContextCollection* OdDbObjectContextManager::contextCollection(const OdString& name) const
{
  int at = indexOf(name);
  return at < 0 ? nullptr : m_collections[OdUInt32(at)].get();
}

OdDbObjectContextManagerPtr odDbNewObjectContextManager(OdDbDatabase* database)
{
  OdDbObjectContextManagerPtr manager(new OdRxObjectImpl<OdDbObjectContextManager>(), kOdRxObjAttach);
  OdString scales(kOdDbAnnotationScalesCollection);
  OdString views(kOdDbAnnotationScaleViewCollection);
  manager->registerContextCollection(scales, odDbNewNamedContextCollection(scales, database).get());
  manager->registerContextCollection(views, odDbNewNamedContextCollection(views, database).get());
  return manager;
}
