// Object paging: the pager and its list, the paging pass, page out and page in, and the two
// resolvers that stand in a stub while its object is out of memory.
#include <cstdint>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/core/paging/OdDbPager.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

OdResult OdDbPageController::checkObject(const OdDbObjectId&) { return eOk; }

namespace {
OdDbObjectReloadHook g_reloadHook = nullptr;

typedef OdStaticRxObject<OdDbPageFiler<OdDbDwgFilerWithStreamBuf>> PageFiler;

// Class and stub references are addresses of this process, as wide as its pointers.
void writeAddress(OdDbDwgFiler* filer, const void* address)
{
  OdUInt64 bits = static_cast<OdUInt64>(reinterpret_cast<std::uintptr_t>(address));
  OdUInt8 bytes[sizeof(void*)];
  for (size_t i = 0; i < sizeof(void*); ++i) bytes[i] = static_cast<OdUInt8>(bits >> (8 * i));
  filer->writeBytes(bytes, sizeof(void*));
}

std::uintptr_t readAddress(OdDbDwgFiler* filer)
{
  OdUInt8 bytes[sizeof(void*)];
  filer->readBytes(bytes, sizeof(void*));
  OdUInt64 bits = 0;
  for (size_t i = 0; i < sizeof(void*); ++i) bits |= OdUInt64(bytes[i]) << (8 * i);
  return static_cast<std::uintptr_t>(bits);
}

// The object of a stub that holds one (not a resolver), else null.
OdDbObject* residentObject(OdDbStub* stub)
{
  if (!stub->object() || stub->flagsSet(kOdDbStubPagedOut | kOdDbStubUnloaded)) return nullptr;
  return static_cast<OdDbObject*>(stub->object());
}

bool derivesFromObject(const OdRxClass* cls)
{
  return cls && OdDbObject::desc() && cls->isDerivedFrom(OdDbObject::desc());
}

// Stands in the stub of a paged-out object; asked for an object interface it reads the
// page back and answers the loaded object.
class OdObjPageResolver : public OdRxObject
{
public:
  OdObjPageResolver(OdDbPager* pager, OdDbStub* stub, OdRxClass* cls, OdUInt32 key)
      : m_pager(pager), m_stub(stub), m_class(cls), m_key(key)
  {
  }
  OdRxObject* queryProtocol(const OdRxClass* cls) const override
  {
    if (!derivesFromObject(cls)) return OdRxObject::queryProtocol(cls);
    // The page-in replaces this resolver in the stub: stay alive until it returns.
    OdRxObjectPtr self(this);
    OdSmartPtr<OdDbPager> pager = m_pager;
    OdDbObjectPtr object = pager->pageIn(m_stub, m_class, m_key);
    return object.isNull() ? nullptr : object->queryProtocol(cls);
  }
  OdUInt32 key() const { return m_key; }

private:
  OdSmartPtr<OdDbPager> m_pager;
  OdDbStub* m_stub;
  OdRxClass* m_class;   // the class the page was written for
  OdUInt32 m_key;
};

// Stands in the stub of an unloaded object; the loader's hook reads it again from the file.
class OdObjLoadResolver : public OdRxObject
{
public:
  OdObjLoadResolver(OdDbStub* stub, OdUInt32 position) : m_stub(stub), m_position(position) {}
  OdRxObject* queryProtocol(const OdRxClass* cls) const override
  {
    if (!derivesFromObject(cls)) return OdRxObject::queryProtocol(cls);
    OdRxObjectPtr self(this);
    OdDbObjectReloadHook hook = g_reloadHook;
    if (!hook) return nullptr;
    OdDbObjectPtr object = hook(m_stub->database(), m_stub, m_position);
    if (object.isNull()) return nullptr;
    m_stub->setFlags(kOdDbStubUnloaded, false);
    return object->queryProtocol(cls);
  }
  OdUInt32 position() const { return m_position; }

private:
  OdDbStub* m_stub;
  OdUInt32 m_position;
};

OdDbPager* pagerOf(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? static_cast<OdDbPager*>(impl->m_pPager.get()) : nullptr;
}
}  // namespace

void odDbSetObjectReloadHook(OdDbObjectReloadHook hook) { g_reloadHook = hook; }
OdDbObjectReloadHook odDbObjectReloadHook() { return g_reloadHook; }

// ---- pager and list ------------------------------------------------------------------

OdDbPager::OdDbPager(OdDbPageController* controller, OdDbStub* anchor)
    : m_pagingType(controller ? controller->pagingType() : 0), m_controller(controller), m_anchor(anchor)
{
  if (!m_anchor) return;
  Record* own = newRecord();
  own->previous = own->next = m_anchor;
  m_anchor->setItem(kOdDbStubPagingItem, own);
}

OdDbPager::~OdDbPager() = default;

OdDbPager::Record* OdDbPager::newRecord()
{
  Record* record = m_free;
  if (record) {
    m_free = record->nextFree;
    *record = Record();
  } else {
    m_pool.emplace_back();
    record = &m_pool.back();
  }
  return record;
}

void OdDbPager::freeRecord(Record* record)
{
  record->previous = record->next = nullptr;
  record->nextFree = m_free;
  m_free = record;
}

OdDbPager::Record* OdDbPager::record(OdDbStub* stub) const
{
  return stub ? static_cast<Record*>(stub->takeItem(kOdDbStubPagingItem, false)) : nullptr;
}

void OdDbPager::unlink(OdDbStub* stub, Record* rec)
{
  (void)stub;
  record(rec->previous)->next = rec->next;
  record(rec->next)->previous = rec->previous;
  rec->previous = rec->next = nullptr;
}

void OdDbPager::touch(OdDbStub* stub)
{
  if (!m_anchor || !stub || stub == m_anchor) return;
  Record* rec = record(stub);
  if (rec) {
    unlink(stub, rec);
  } else {
    rec = newRecord();
    stub->setItem(kOdDbStubPagingItem, rec);
  }
  Record* anchor = record(m_anchor);
  OdDbStub* last = anchor->previous;
  rec->previous = last;
  rec->next = m_anchor;
  record(last)->next = stub;   // the anchor itself when the list was empty
  anchor->previous = stub;
}

void OdDbPager::recordFilePosition(OdDbStub* stub, OdUInt32 position)
{
  if (!(m_pagingType & OdDbPageController::kUnload)) return;
  touch(stub);
  if (Record* rec = record(stub)) rec->filePosition = position;
}

void OdDbPager::remove(OdDbStub* stub)
{
  if (!stub || stub == m_anchor) return;
  Record* rec = record(stub);
  if (!rec) return;
  unlink(stub, rec);
  stub->takeItem(kOdDbStubPagingItem, true);
  freeRecord(rec);
}

// ---- the pass ------------------------------------------------------------------------

void OdDbPager::pageObjects()
{
  if (!m_anchor) throw OdError(eNotInitializedYet);
  // Held for the pass: a controller may drop its database's pager only after it.
  OdRxObjectPtr self(this);
  OdDbStub* stub = record(m_anchor)->next;
  while (stub != m_anchor) {
    OdDbStub* next = record(stub)->next;
    if (stub->flagsSet(kOdDbStubPermanentlyErased)) {
      remove(stub);
    } else if (attempt(stub) == ePagingIsStoped) {
      break;
    }
    stub = next;
  }
}

OdResult OdDbPager::attempt(OdDbStub* stub)
{
  OdDbObject* object = residentObject(stub);
  if (!object) {
    // Nothing in memory to move: it has no place in the list.
    remove(stub);
    return eNullObjectPointer;
  }
  if (OdDbObjectImpl::getImpl(object)->openMode() != -1) return eInvalidOpenState;
  OdResult check = m_controller->checkObject(OdDbObjectId(stub));
  if (check != eOk) return check;

  OdDbDatabaseImpl* dbImpl = OdDbDatabaseImpl::getImpl(stub->database());
  if ((m_pagingType & OdDbPageController::kUnload) && stub->flagsSet(kOdDbStubUnchanged) && dbImpl &&
      !dbImpl->m_pFileController.isNull() && g_reloadHook &&
      OdDbObjectImpl::getImpl(object)->m_persistentReactors.isEmpty()) {
    unload(stub, object);
    return eOk;
  }
  if (m_pagingType & OdDbPageController::kPage) pageOut(stub, object);
  return eOk;
}

void OdDbPager::unload(OdDbStub* stub, OdDbObject* object)
{
  (void)object;
  Record* rec = record(stub);
  OdRxObjectPtr resolver = OdRxObjectImpl<OdObjLoadResolver, OdRxObject>::createObject(stub, rec->filePosition);
  remove(stub);
  stub->setFlags(kOdDbStubUnchanged, false);
  stub->setFlags(kOdDbStubUnloaded, true);
  // The stub held the only reference: replacing it destroys the object.
  stub->setObjectPointer(resolver.get());
}

bool OdDbPager::pageOut(OdDbStub* stub, OdDbObject* closed)
{
  OdRxClass* cls = closed->isA();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(1024);
  {
    PageFiler filer;
    filer.setStream(stream.get());
    filer.setDatabase(m_controller->database());
    OdDbObjectPtr object;
    OdResult opened = OdDbObjectId(stub).openObjectResult(object, OdDbObject::kForRead, true);
    if (opened != eOk) return false;
    writeAddress(&filer, cls);
    writeAddress(&filer, stub);
    object->writeDwg(&filer);
    const OdArray<OdDbObjectId> reactors = object->getPersistentReactors();
    filer.writeInt32(OdInt32(reactors.size()));
    for (unsigned i = 0; i < reactors.size(); ++i) filer.writeSoftPointerId(reactors[i]);
    stream->rewind();
  }
  OdUInt32 key = 0;
  if (!m_controller->write(key, stream.get())) return false;
  OdRxObjectPtr resolver = OdRxObjectImpl<OdObjPageResolver, OdRxObject>::createObject(this, stub, cls, key);
  remove(stub);
  stub->setFlags(kOdDbStubPagedOut, true);
  stub->setObjectPointer(resolver.get());
  return true;
}

OdDbObjectPtr OdDbPager::pageIn(OdDbStub* stub, OdRxClass* cls, OdUInt32 key)
{
  OdStreamBufPtr stream = m_controller->read(key);
  if (stream.isNull()) throw OdError(eInvalidInput);
  OdDbDatabase* database = m_controller->database();
  PageFiler filer;
  filer.setStream(stream.get());
  filer.setDatabase(database);

  // The page must be the one written for this stub: its addresses are only trusted then.
  std::uintptr_t pagedClass = readAddress(&filer);
  std::uintptr_t pagedStub = readAddress(&filer);
  if (pagedClass != reinterpret_cast<std::uintptr_t>(cls) || pagedStub != reinterpret_cast<std::uintptr_t>(stub))
    throw OdError(eInvalidInput);
  OdDbObjectPtr object = OdDbObject::castFrom(cls->createInstance().get());
  if (object.isNull()) throw OdError(eInvalidInput);

  if (database) database->disableUndoRecording(true);
  OdRxObjectPtr resolver(stub->object());
  const OdUInt32 erasedBits = stub->flags() & kOdDbStubErased;
  try {
    // Binding clears the erase bits and lets the resolver go; both come back on failure.
    stub->setObject(object.get());
    stub->setFlags(erasedBits, true);
    OdResult read = object->readDwg(&filer);
    if (read != eOk) throw OdError(read);
    OdInt32 count = filer.readInt32();
    for (OdInt32 i = 0; i < count; ++i) {
      OdDbObjectId reactor = filer.readSoftPointerId();
      if (!object->hasPersistentReactor(reactor)) object->addPersistentReactor(reactor);
    }
  } catch (...) {
    OdDbObjectImpl::getImpl(object.get())->m_id.setNull();
    stub->setObjectPointer(resolver.get());
    stub->setFlags(erasedBits, true);
    if (database) database->disableUndoRecording(false);
    throw;
  }
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object.get());
  impl->setModified(false);
  impl->setFlag(kOdDbImplNew, false);
  impl->setOpenMode(-1);
  stub->setFlags(kOdDbStubPagedOut, false);
  if (database) database->disableUndoRecording(false);
  return object;
}

// ---- database entry points -----------------------------------------------------------

void OdDbDatabaseImpl::setupPager()
{
  if (!m_pPager.isNull() || !m_pHostApp) return;
  OdDbPageController* controller = dynamic_cast<OdDbPageController*>(m_pHostApp->pageController());
  if (!controller) return;
  OdDbDatabase* database = this->database();
  controller->setDatabase(database);
  OdInt32 type = controller->pagingType();
  bool partial = m_partialLoad;
  if (OdDbDatabaseFilerController* loader = dynamic_cast<OdDbDatabaseFilerController*>(m_pFileController.get()))
    partial = partial || loader->isPartialLoad();
  bool pages = (type & OdDbPageController::kPage) ||
               ((type & OdDbPageController::kUnload) && !m_pFileController.isNull() && partial);
  if (!pages) return;
  m_pPager = OdRxObjectImpl<OdDbPager, OdRxObject>::createObject(controller, m_id.stub());
}

void OdDbDatabaseImpl::touchObject(OdDbStub* stub)
{
  if (OdDbPager* pager = static_cast<OdDbPager*>(m_pPager.get())) pager->touch(stub);
}

void OdDbDatabaseImpl::recordFilePosition(OdDbStub* stub, OdUInt32 position)
{
  if (OdDbPager* pager = static_cast<OdDbPager*>(m_pPager.get())) pager->recordFilePosition(stub, position);
}

void odDbPageObjects(OdDbDatabase* database)
{
  if (OdDbPager* pager = pagerOf(database)) pager->pageObjects();
}

OdDbPageController* odDbPageControllerOf(OdDbDatabase* database)
{
  OdDbPager* pager = pagerOf(database);
  return pager ? pager->controller() : nullptr;
}

OdArray<OdDbStub*> odDbPagingList(OdDbDatabase* database)
{
  OdArray<OdDbStub*> list;
  OdDbPager* pager = pagerOf(database);
  if (!pager || !pager->anchor()) return list;
  for (OdDbStub* stub = pager->record(pager->anchor())->next; stub != pager->anchor();
       stub = pager->record(stub)->next)
    list.append(stub);
  return list;
}
