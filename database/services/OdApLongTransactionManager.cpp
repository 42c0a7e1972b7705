// OdApLongTransactionManager: registration, the listener and class-filter lists, and the
// registry entry the database module keeps.
#include "database/services/OdApLongTransactionManager.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdString.h"

ODDB_DEFINE_LISTED_CLASS(OdApLongTransactionManager, nullptr)

namespace {
const OdChar* const kRegistryKey = OD_T("OdApLongTransactionManager");

// The proxy entity class is found by name: it belongs to the entity classes and may not be
// registered.
OdRxClass* registeredClass(const OdChar* name)
{
  OdRxDictionaryPtr classes = odRuntimeIsRunning() ? odRuntimeClassDictionary() : OdRxDictionaryPtr();
  if (classes.isNull()) return nullptr;
  return dynamic_cast<OdRxClass*>(classes->valueByKey(OdString(name)).get());
}
}  // namespace

OdApLongTransactionManagerImpl::OdApLongTransactionManagerImpl()
{
  if (OdRxClass* proxyObject = OdDbProxyObject::desc()) m_classFilters.append(proxyObject);
  if (OdRxClass* proxyEntity = registeredClass(OD_T("AcDbProxyEntity"))) m_classFilters.append(proxyEntity);
}

OdApLongTransactionManagerImpl::~OdApLongTransactionManagerImpl() = default;

void OdApLongTransactionManagerImpl::addReactor(OdApLongTransactionReactor* reactor)
{
  for (unsigned i = 0; i < m_reactors.size(); ++i)
    if (m_reactors[i] == reactor) return;
  m_reactors.append(reactor);
}

void OdApLongTransactionManagerImpl::removeReactor(OdApLongTransactionReactor* reactor)
{
  for (unsigned i = 0; i < m_reactors.size(); ++i) {
    if (m_reactors[i] == reactor) {
      m_reactors.removeAt(i);
      return;
    }
  }
}

OdResult OdApLongTransactionManagerImpl::addClassFilter(OdRxClass* cls)
{
  if (!cls) return eNullObjectPointer;
  if (cls == OdDbObject::desc() || cls == OdDbEntity::desc()) return eWrongObjectType;
  if (!isFiltered(cls)) m_classFilters.append(cls);
  return eOk;
}

bool OdApLongTransactionManagerImpl::isFiltered(OdRxClass* cls) const
{
  for (unsigned i = 0; i < m_classFilters.size(); ++i)
    if (m_classFilters[i] == cls) return true;
  return false;
}

OdApLongTransactionManager* odApLongTransactionManager()
{
  OdRxDictionary* registry = odRuntimeIsRunning() ? odRuntimeRegistry() : nullptr;
  if (!registry) return nullptr;
  return dynamic_cast<OdApLongTransactionManager*>(registry->valueByKey(OdString(kRegistryKey)).get());
}

void odApCreateLongTransactionManager()
{
  OdRxDictionary* registry = odRuntimeRegistry();
  OdRxObjectPtr manager = OdRxObjectImpl<OdApLongTransactionManagerImpl>::createObject();
  registry->insertOrReplace(OdString(kRegistryKey), manager.get());
}

void odApRemoveLongTransactionManager()
{
  if (!odRuntimeIsRunning()) return;
  if (OdRxDictionary* registry = odRuntimeRegistry()) registry->eraseByKey(OdString(kRegistryKey));
}
