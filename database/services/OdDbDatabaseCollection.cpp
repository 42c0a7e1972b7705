// The database collection and its iterator.
#include "database/services/OdDbDatabaseCollection.h"
#include <list>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdRxEvent.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

namespace {
const char16_t kCollectionRegistryKey[] = u"OdDbDatabaseCollection";

class CollectionImpl;

// The collection's ear on the event service; it lives inside the collection.
class CollectionReactor : public OdRxEventReactor
{
public:
  explicit CollectionReactor(CollectionImpl& owner) : m_owner(owner) {}
  void databaseConstructed(OdDbDatabase* database) override;
  void databaseToBeDestroyed(OdDbDatabase* database) override;

private:
  CollectionImpl& m_owner;
};

class CollectionImpl : public OdDbDatabaseCollection
{
public:
  CollectionImpl() : m_reactor(*this)
  {
    std::lock_guard<OdMutex> hold(m_lock);
    if (OdRxEventPtr service = odRxEvent()) service->addReactor(&m_reactor);
  }
  ~CollectionImpl() override
  {
    std::lock_guard<OdMutex> hold(m_lock);
    try {
      if (OdRxEventPtr service = odRxEvent()) service->removeReactor(&m_reactor);
    } catch (const OdError&) {
      // Another object under the service's name: nothing of ours to take off.
    }
  }

  OdDbDatabaseIteratorPtr createIterator() override;
  int databaseCount() const override
  {
    std::lock_guard<OdMutex> hold(m_lock);
    return int(m_databases.size());
  }

  void append(OdDbDatabase* database)
  {
    std::lock_guard<OdMutex> hold(m_lock);
    m_databases.push_back(database);
  }
  void remove(OdDbDatabase* database)
  {
    std::lock_guard<OdMutex> hold(m_lock);
    m_databases.remove(database);
  }

  mutable OdMutex m_lock;
  std::list<OdDbDatabase*> m_databases;

private:
  OdStaticRxObject<CollectionReactor> m_reactor;
};

void CollectionReactor::databaseConstructed(OdDbDatabase* database) { m_owner.append(database); }
void CollectionReactor::databaseToBeDestroyed(OdDbDatabase* database) { m_owner.remove(database); }

class DatabaseIteratorImpl : public OdDbDatabaseIterator
{
public:
  explicit DatabaseIteratorImpl(CollectionImpl* collection) : m_collection(collection)
  {
    m_collection->m_lock.lock();
    m_position = m_collection->m_databases.begin();
  }
  ~DatabaseIteratorImpl() override { m_collection->m_lock.unlock(); }

  bool isDone() const override { return m_position == m_collection->m_databases.end(); }
  bool moveNext() override
  {
    if (isDone()) return false;
    ++m_position;
    return true;
  }
  OdSmartPtr<OdDbDatabase> currentDatabase() const override
  {
    return isDone() ? OdSmartPtr<OdDbDatabase>() : OdSmartPtr<OdDbDatabase>(*m_position);
  }

private:
  OdSmartPtr<CollectionImpl> m_collection;  // the walked list lives as long as the walk
  std::list<OdDbDatabase*>::iterator m_position;
};

OdDbDatabaseIteratorPtr CollectionImpl::createIterator()
{
  return OdDbDatabaseIteratorPtr(OdRxObjectImpl<DatabaseIteratorImpl>::createObject(this).get());
}

OdRxObjectPtr newCollection()
{
  return OdRxObjectPtr(OdRxObjectImpl<CollectionImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdDbDatabaseCollection, OdRxObject, newCollection)

bool OdDbDatabaseIterator::advance()
{
  moveNext();
  return !isDone();
}

OdRxObjectPtr OdDbDatabaseIterator::currentObject() const
{
  OdSmartPtr<OdDbDatabase> database = currentDatabase();
  if (database.isNull()) throw OdError(eInvalidIndex);
  return OdRxObjectPtr(database.get());
}

OdDbDatabaseCollection* odDbDatabaseCollection()
{
  if (!odRuntimeIsRunning()) return nullptr;
  OdRxDictionary* registry = odRuntimeRegistry();
  if (!registry) return nullptr;
  OdRxObjectPtr entry = registry->valueByKey(OdString(kCollectionRegistryKey));
  return entry.isNull() ? nullptr : dynamic_cast<OdDbDatabaseCollection*>(entry.get());
}

void odDbCreateDatabaseCollection()
{
  if (!OdDbDatabaseCollection::desc()) return;
  if (OdRxDictionary* registry = odRuntimeRegistry())
    registry->insertOrReplace(OdString(kCollectionRegistryKey), OdDbDatabaseCollection::createObject().get());
}

void odDbRemoveDatabaseCollection()
{
  if (!odRuntimeIsRunning()) return;
  if (OdRxDictionary* registry = odRuntimeRegistry()) registry->eraseByKey(OdString(kCollectionRegistryKey));
}
