// The query of the ODDB_FILING_PENDING rows.
#include "database/classes/OdDbFilingPending.h"
#include <map>
#include <vector>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbStub.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

bool odDbClassFilingPending(const OdRxClass* cls)
{
  if (!cls || dynamic_cast<const OdProxyClass*>(cls)) return false;
  static const OdChar* const kNames[] = {
#define ODDB_FILING_PENDING(name) OD_T(name),
#include "database/classes/DbClasses.def"
  };
  const OdString name = cls->getClassName();
  for (const OdChar* pending : kNames)
    if (name == pending) return true;
  return false;
}

OdDbObjectPtr odDbPendingFilingProxy(OdRxClass* cls)
{
  if (!odDbClassFilingPending(cls)) return OdDbObjectPtr();
  OdDbObjectPtr proxy = OdDbEntity::desc() && cls->isDerivedFrom(OdDbEntity::desc())
                            ? OdDbObjectPtr(OdDbProxyEntity::createObject().get())
                            : OdDbObjectPtr(OdDbProxyObject::createObject().get());
  if (OdProxyStuff* data = proxy.isNull() ? nullptr : OdDbObjectImpl::getImpl(proxy.get())->proxyStuff())
    data->m_pOriginalClass = cls;
  return proxy;
}

void odDbListClassesOfKeptProxies(OdDbDatabase* database, int saveType, int release)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl || !impl->handleMap()) return;
  const bool dxf = saveType != 0;
  OdRxDictionary* classes = database->classDictionary();
  impl->handleMap()->forEach([&](OdDbStub* stub) {
    OdDbObject* object = stub && !stub->isErased() ? dynamic_cast<OdDbObject*>(stub->object()) : nullptr;
    const OdProxyStuff* data = object ? OdDbObjectImpl::getImpl(object)->proxyStuff() : nullptr;
    if (!data || !odDbClassFilingPending(data->m_pOriginalClass.get())) return;
    if (data->savesAsOriginal(release, dxf, database)) return;
    const OdString name = data->m_pOriginalClass->getClassName();
    if (classes->idOfKey(name) == kOdRxDictNoId) classes->insertOrReplace(name, data->m_pOriginalClass.get());
  });
}

void odDbLeaveOutUnfiledObjects(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl || !impl->handleMap()) return;
  // A drawing read from R12 or older holds such records with their R12 fields (dimensions,
  // shapes): they still go out with their common part, until their classes write the later
  // releases' records.
  if (database->originalFileVersion() <= 16) return;
  std::vector<OdDbObjectId> unfiled;
  impl->handleMap()->forEach([&](OdDbStub* stub) {
    const OdDbObject* object = stub && !stub->isErased() ? dynamic_cast<const OdDbObject*>(stub->object()) : nullptr;
    if (object && odDbClassFilingPending(object->isA())) unfiled.push_back(OdDbObjectId(stub));
  });
  std::map<OdString, int> leftOut;
  for (const OdDbObjectId& id : unfiled) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    if (object.isNull()) continue;
    object->erase();
    ++leftOut[object->isA()->getDxfClassName()];
  }
  for (const auto& entry : leftOut) {
    OdString text;
    text.format(OD_T("%d %ls record(s) left out of the save: the class writes no fields of its own yet"), entry.second,
                entry.first.c_str());
    OdDbAccess::warning(database, text);
  }
}
