// The query of the ODDB_FILING_PENDING rows.
#include "database/classes/OdDbFilingPending.h"
#include <atomic>
#include <map>
#include <unordered_map>
#include <vector>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbStub.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

namespace
{
std::atomic<unsigned long> s_nameLookups{0};
}  // namespace

unsigned long odDbClassFilingPendingLookups() { return s_nameLookups.load(std::memory_order_relaxed); }

bool odDbClassFilingPending(const OdRxClass* cls)
{
  if (!cls || dynamic_cast<const OdProxyClass*>(cls)) return false;
  s_nameLookups.fetch_add(1, std::memory_order_relaxed);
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
    OdDbObject* object = stub && !stub->isErased() ? odDbResidentObjectAs<OdDbObject>(stub) : nullptr;
    const OdProxyStuff* data = object ? OdDbObjectImpl::getImpl(object)->proxyStuff() : nullptr;
    if (!data || !odDbClassFilingPending(data->m_pOriginalClass.get())) return;
    if (data->savesAsOriginal(release, dxf, database)) return;
    const OdString name = data->m_pOriginalClass->getClassName();
    if (classes->idOfKey(name) == kOdRxDictNoId) classes->insertOrReplace(name, data->m_pOriginalClass.get());
  });
}

namespace
{
// The dimension's block when it is there to stand for it: the drawn dimension, in world
// coordinates.
OdDbObjectId standInBlock(const OdDbObject* object)
{
  const OdDbDimension* dimension = dynamic_cast<const OdDbDimension*>(object);
  if (!dimension) return OdDbObjectId();
  const OdDbObjectId block = implOf(dimension)->m_blockId;
  return block.isValid() && !block.isErased() ? block : OdDbObjectId();
}

void warnByClass(OdDbDatabase* database, const std::map<OdString, int>& counts, const OdChar* what)
{
  for (const auto& entry : counts) {
    OdString text;
    text.format(OD_T("%d %ls record(s) %ls: the class writes no fields of its own yet"), entry.second,
                entry.first.c_str(), what);
    OdDbAccess::warning(database, text);
  }
}
}  // namespace

void odDbLeaveOutUnfiledObjects(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl || !impl->handleMap()) return;
  std::vector<OdDbObjectId> unfiled;
  // The answer is the same for every object of a class: asked once per class.
  std::unordered_map<const OdRxClass*, bool> pendingByClass;
  impl->handleMap()->forEach([&](OdDbStub* stub) {
    const OdDbObject* object = stub && !stub->isErased() ? odDbResidentObjectAs<const OdDbObject>(stub) : nullptr;
    if (!object) return;
    const OdRxClass* cls = object->isA();
    auto known = pendingByClass.find(cls);
    if (known == pendingByClass.end()) known = pendingByClass.emplace(cls, odDbClassFilingPending(cls)).first;
    if (known->second) unfiled.push_back(OdDbObjectId(stub));
  });
  // A dimension with its block (one read from R12 keeps it) goes out as a reference of that
  // block at the origin, in the dimension's place; others are left out. The save's recording
  // takes both back.
  std::map<OdString, int> leftOut, referenced;
  for (const OdDbObjectId& id : unfiled) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    if (object.isNull()) continue;
    const OdString name = object->isA()->getDxfClassName();
    const OdDbObjectId block = standInBlock(object.get());
    OdDbBlockTableRecordPtr owner =
        block.isNull() ? OdDbBlockTableRecordPtr()
                       : OdDbBlockTableRecord::castFrom(object->ownerId().openObject(OdDbObject::kForWrite).get());
    if (owner.isNull()) {
      object->erase();
      ++leftOut[name];
      continue;
    }
    // The reference joins the owner and takes the dimension's id (so its place in the list);
    // the dimension, under the reference's new id, is erased. The exchange does not record
    // the dimension's fields, which its own filing would not bring back.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setPropertiesFrom(static_cast<const OdDbEntity*>(object.get()), true);
    reference->setBlockTableRecord(block);
    object = nullptr;
    const OdDbObjectId moved = owner->appendOdDbEntity(reference.get());
    reference->swapIdWith(id, true, false);
    reference = nullptr;
    OdDbObjectPtr dimension = moved.openObject(OdDbObject::kForWrite);
    if (!dimension.isNull()) dimension->erase();
    ++referenced[name];
  }
  warnByClass(database, leftOut, OD_T("left out of the save"));
  warnByClass(database, referenced, OD_T("saved as block references"));
}
