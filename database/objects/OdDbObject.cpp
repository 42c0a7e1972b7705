// OdDbObject: open-state checks, identity, release and close, erase, reactors and their
// notifications, undo records of the object base and their replay.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbObject.h"

#include "database/core/database/OdDbChangeStamp.h"
#include <cstdint>
#include <type_traits>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbSideTable.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubLockTable.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbObject);

// ---- undo record class -----------------------------------------------------------------

// The undo stream lives in memory only, so the descriptor's address is kept whole.
void odDbWriteUndoClass(OdDbDwgFiler* filer, const OdRxClass* cls)
{
  filer->writeInt64(OdInt64(reinterpret_cast<std::uintptr_t>(cls)));
}

OdRxClass* odDbReadUndoClass(OdDbDwgFiler* filer)
{
  return reinterpret_cast<OdRxClass*>(std::uintptr_t(filer->readInt64()));
}

// ---- implementation ------------------------------------------------------------------

namespace
{
struct OpenSteps
{
  OdInt32 step[2];  // full undo, modification
};
OdDbSideTable<OdDbObjectImpl, OpenSteps>& openSteps()
{
  static OdDbSideTable<OdDbObjectImpl, OpenSteps>* const steps = new OdDbSideTable<OdDbObjectImpl, OpenSteps>();
  return *steps;
}
}  // namespace

OdDbObjectImpl::OdDbObjectImpl() = default;
OdDbObjectImpl::~OdDbObjectImpl()
{
  if (m_stepsKept) openSteps().erase(this);
  delete m_pXData;
  delete m_pExtras;
}

OdInt32 OdDbObjectImpl::keptStep(int which) const { return openSteps().find(this, OpenSteps{{-1, -1}}).step[which]; }

void OdDbObjectImpl::setKeptStep(int which, OdInt32 step)
{
  OdInt32 steps[2] = {-1, -1};
  getOpenSteps(steps[0], steps[1]);
  steps[which] = step;
  setOpenSteps(steps[0], steps[1]);
}

void OdDbObjectImpl::getOpenSteps(OdInt32& fullUndo, OdInt32& modification) const
{
  const OpenSteps steps = m_stepsKept ? openSteps().find(this, OpenSteps{{-1, -1}}) : OpenSteps{{-1, -1}};
  fullUndo = steps.step[0];
  modification = steps.step[1];
}

void OdDbObjectImpl::setOpenSteps(OdInt32 fullUndo, OdInt32 modification)
{
  if (fullUndo == -1 && modification == -1) {
    if (m_stepsKept) openSteps().erase(this);
    m_stepsKept = false;
    return;
  }
  m_stepsKept = true;
  openSteps().set(this, OpenSteps{{fullUndo, modification}});
}

OdDbObjectExtras& OdDbObjectImpl::extras()
{
  if (!m_pExtras) m_pExtras = new OdDbObjectExtras();
  return *m_pExtras;
}

void OdDbObjectImpl::setDatabase(OdDbDatabase* database)
{
  // The stub's database needs no record; another one (or none for a resident object) does.
  if (database == (m_id.isNull() ? nullptr : m_id.stub()->database())) {
    if (m_pExtras) {
      m_pExtras->m_databaseGiven = false;
      m_pExtras->m_pDatabase = nullptr;
    }
    return;
  }
  OdDbObjectExtras& record = extras();
  record.m_pDatabase = database;
  record.m_databaseGiven = true;
}

const OdArray<OdDbObjectReactorPtr>& OdDbObjectImpl::transientReactors() const
{
  static const OdArray<OdDbObjectReactorPtr> kNone;
  return m_pExtras ? m_pExtras->m_transientReactors : kNone;
}

const OdArray<OdDbObjectId>& OdDbObjectImpl::persistentReactors() const
{
  static const OdArray<OdDbObjectId> kNone;
  return m_pExtras ? m_pExtras->m_persistentReactors : kNone;
}

OdRxObjectPtr OdDbObjectImpl::takeHeldDictionary()
{
  OdRxObjectPtr held;
  if (m_pExtras) {
    held = m_pExtras->m_pHeldDictionary;
    m_pExtras->m_pHeldDictionary.release();
  }
  return held;
}

OdResBufPtr OdDbObjectImpl::xData(const OdString& application, bool handlesMode) const
{
  return m_pXData ? m_pXData->xData(application, handlesMode, database()) : OdResBufPtr();
}

OdResult OdDbObjectImpl::setXData(const OdResBuf* chain, bool handlesMode, unsigned limit, bool byId)
{
  if (!chain) return eOk;
  if (chain->restype() != (byId ? 5006 : 1001)) throw OdError(eInvalidResBuf);
  // Built aside so that a refused item leaves the object's data as it was.
  OdDbXDataBuffer updated = m_pXData ? *m_pXData : OdDbXDataBuffer();
  OdDbDatabase* db = database();
  if (updated.setXData(chain, handlesMode, limit, db, byId)) OdDbAccess::warningForObject(db, eXDataSizeExceeded, m_id);
  storeXData(updated);
  return eOk;
}

void OdDbObjectImpl::storeXData(const OdDbXDataBuffer& updated)
{
  if (!m_pXData) m_pXData = new OdDbXDataBuffer();
  *m_pXData = updated;
  setFlag(kOdDbImplXDataModified, true);
  setModified(true);
}

void OdDbObjectImpl::setOpenMode(int mode)
{
  // Closing a changed object counts as a change (what its close does to it included).
  if (mode == -1 && flag(kOdDbImplWriteEnabled) && flag(kOdDbImplModified) && changesMeasures()) odDbNoteChange();
  switch (mode) {
  case -1:
    // An object changed in the open transaction keeps that mark and its steps while closed:
    // undo holds its state from the transaction's start, which a later open need not record
    // again (each record of a block would list all its entities). The transaction's end
    // clears them.
    if (flag(kOdDbImplModifiedInTransaction)) {
      m_flags &= kOdDbImplKeptWhenClosed | kOdDbImplModifiedInTransaction;
    } else {
      m_flags &= kOdDbImplKeptWhenClosed;
      setOpenSteps(-1, -1);
    }
    m_undoSuppression = 0;
    break;
  case 0: m_flags |= kOdDbImplReadEnabled; break;
  case 1: m_flags |= kOdDbImplWriteEnabled | kOdDbImplReadEnabled; break;
  case 2: m_flags |= kOdDbImplNotifyEnabled | kOdDbImplWriteEnabled | kOdDbImplReadEnabled; break;
  default: break;
  }
}

int OdDbObjectImpl::openMode() const
{
  if (flag(kOdDbImplWriteEnabled)) return 1;
  if (flag(kOdDbImplReadEnabled)) return 0;
  if (flag(kOdDbImplNotifyEnabled)) return 2;
  return -1;
}

void OdDbObjectImpl::setModified(bool modified)
{
  if (modified) setFlag(kOdDbImplModified, true);
  else setFlag(kOdDbImplModified | kOdDbImplXDataModified, false);
}

bool OdDbObjectImpl::hasXDataFor(OdInt32 version) const { return m_pXData && version > kDbRelease10; }
bool OdDbObjectImpl::mayBeDroppedWhenErased() const { return true; }

namespace
{
std::atomic<long> s_objectsAllowed{-1};
}  // namespace

long odDbSetObjectAllocationLimit(long objects) { return s_objectsAllowed.exchange(objects < 0 ? -1 : objects); }

bool odDbObjectAllocationRefused() noexcept
{
  long left = s_objectsAllowed.load(std::memory_order_relaxed);
  while (left >= 0) {
    if (left == 0) return true;
    if (s_objectsAllowed.compare_exchange_weak(left, left - 1)) return false;
  }
  return false;
}
OdRxClass* OdDbObjectImpl::saveAsClass(OdRxClass* cls) const { return cls; }
void OdDbObjectImpl::subObjModified(OdDbObject*, const OdDbObject*) {}
void OdDbObjectImpl::beforeDxfOut(OdDbDxfFiler*) const {}
OdResult OdDbObjectImpl::readUnknownDxfGroup(OdDbDxfFiler*, int, int) { return eOk; }

void OdDbObjectImpl::setOwnerId(const OdDbObjectId& owner)
{
  if (!m_id.isNull()) m_id.stub()->setOwnerId(owner);
}

OdDbObjectImpl* OdDbObjectImpl::getImpl(const OdDbObject* object) { return object->m_pImpl; }

// ---- notifications ---------------------------------------------------------------------

namespace {
enum Notification
{
  kCopied, kErased, kGoodbye, kOpenedForModify, kModified, kModifiedGraphics, kModifyUndone,
  kModifiedXData, kUnappended, kReappended, kObjectClosed, kSubObjModified,
};

// Calls the notification's operation on a transient reactor or on a persistent reactor's hook
// (both have the same operations; goodbye reaches transient reactors only).
template <class Reactor>
void callReactor(Reactor* r, Notification n, const OdDbObject* obj, const OdDbObject* other, bool erasing,
                 const OdDbObjectId& id)
{
  switch (n) {
  case kCopied: r->copied(obj, other); break;
  case kErased: r->erased(obj, erasing); break;
  case kGoodbye:
    if constexpr (std::is_same<Reactor, OdDbObjectReactor>::value) r->goodbye(obj);
    break;
  case kOpenedForModify: r->openedForModify(obj); break;
  case kModified: r->modified(obj); break;
  case kModifiedGraphics: r->modifiedGraphics(obj); break;
  case kModifyUndone: r->modifyUndone(obj); break;
  case kModifiedXData: r->modifiedXData(obj); break;
  case kUnappended: r->unappended(obj); break;
  case kReappended: r->reappended(obj); break;
  case kObjectClosed: r->objectClosed(id); break;
  case kSubObjModified: r->subObjModified(obj, other); break;
  }
}

bool listsReactor(const OdArray<OdDbObjectReactorPtr>& list, const OdDbObjectReactor* reactor)
{
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i].get() == reactor) return true;
  return false;
}

// One notification to the transient reactors, then to the persistent ones. The snapshots
// keep the fan-out safe against reactors that change the lists while being called.
void fanOutToReactors(OdDbObject* obj, Notification n, const OdDbObject* other, bool erasing)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj);
  if (impl->transientReactors().isEmpty() && (n == kGoodbye || impl->persistentReactors().isEmpty())) return;
  bool wasNotifying = impl->flag(kOdDbImplNotifying);
  impl->setFlag(kOdDbImplNotifying, true);
  OdDbObjectId id = impl->m_id;
  try {
    const OdArray<OdDbObjectReactorPtr> transient = impl->transientReactors();
    for (unsigned i = 0; i < transient.size(); ++i) {
      OdDbObjectReactor* r = transient[i].get();
      if (listsReactor(impl->transientReactors(), r)) callReactor(r, n, obj, other, erasing, id);
    }
    if (n != kGoodbye) {
      const OdArray<OdDbObjectId> persistent = impl->persistentReactors();
      for (unsigned i = 0; i < persistent.size(); ++i) {
        if (persistent[i] == id) continue;
        OdDbObjectPtr reactor;
        if (persistent[i].openObjectResult(reactor, OdDbObject::kForNotify, true) != eOk) continue;
        callReactor(reactor.get(), n, obj, other, erasing, id);
        OdDbObjectImpl::getImpl(reactor.get())->setFlag(kOdDbImplNotifyEnabled, false);
      }
    }
  } catch (...) {
    impl->setFlag(kOdDbImplNotifying, wasNotifying);
    throw;
  }
  impl->setFlag(kOdDbImplNotifying, wasNotifying);
}

// Most objects have no reactors (their lists live in the extras, which they lack): nothing to
// call, and no call made.
inline void fanOut(OdDbObject* obj, Notification n, const OdDbObject* other = nullptr, bool erasing = false)
{
  if (OdDbObjectImpl::getImpl(obj)->extrasIfAny()) fanOutToReactors(obj, n, other, erasing);
}

void notifyDatabase(OdDbObject* obj, OdDbDatabaseEvent event, bool erasing = false)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj);
  OdDbDatabase* db = impl->database();
  if (db && OdDbAccess::hasReactors(db)) OdDbAccess::notifyReactors(db, event, obj, erasing);
}
}  // namespace

namespace {
// Whether a resident object is its database's own object (its id is the database's).
bool isDatabaseObject(const OdDbObjectImpl* impl, OdDbDatabase* db)
{
  OdDbStub* mine = impl->m_id.stub();
  const OdDbObjectId& own = OdDbObjectImpl::getImpl(db)->m_id;
  if (mine == own.stub()) return true;
  // Stubs of one database are one object only when they are the same stub.
  return !own.isNull() && mine->databaseNumber() != own.stub()->databaseNumber() && impl->m_id == own;
}

// The close of an open of a resident object, read-enabled, of database `db`: the overruled
// close hook, then the end of a write. The database object itself is left alone.
void closeOpen(OdDbObject* obj, OdDbDatabase* db)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj);
  if (db && isDatabaseObject(impl, db)) return;
  odDbOverruledClose(obj);
  if (impl->flag(kOdDbImplWriteEnabled)) {
    obj->closeAfterWrite();
    impl->setFlag(kOdDbImplWriteEnabled, false);
    if (impl->flag(kOdDbImplModified) && impl->changesMeasures()) odDbNoteChange();
  }
}
}  // namespace

// The copy operations announce the copy to the source's reactors.
void odDbNotifyCopied(OdDbObject* source, const OdDbObject* copy) { fanOut(source, kCopied, copy); }
void odDbFanOutSubObjModified(OdDbObject* owner, const OdDbObject* subObject)
{
  fanOut(owner, kSubObjModified, subObject);
}

// ---- object --------------------------------------------------------------------------

OdDbObject::OdDbObject(OdDbObjectImpl* impl) : m_pImpl(impl) {}

OdDbObject::~OdDbObject() { delete m_pImpl; }

void OdDbObject::addRef() { ++m_pImpl->m_nRefCounter; }
OdInt32 OdDbObject::numRefs() const { return m_pImpl->m_nRefCounter; }

void OdDbObject::release()
{
  OdDbObjectImpl* impl = m_pImpl;
  // A reference beside the stub's and another one goes: nothing closes (without threaded
  // databases nothing else is asked either).
  if (impl->m_nRefCounter > 2 && !OdDbAccess::anyThreadedDatabase()) {
    --impl->m_nRefCounter;
    return;
  }
  // The database is asked once: the object's stub and database stay while it is released.
  OdDbDatabase* db = impl->m_id.isNull() ? nullptr : impl->database();
  auto releaseStep = [this, impl, db]() {
    OdInt32 count = impl->m_nRefCounter;
    if (count == 2 && !impl->m_id.isNull()) {
      // The reference next to the stub's goes: the object closes. A reference taken without
      // an open has nothing to downgrade (and a release must not throw).
      // The close's hooks may open other objects, which a damaged file fails to give while
      // it is loading them: such a fault shows when they are opened themselves.
      if (impl->flag(kOdDbImplReadEnabled)) {
        try {
          closeOpen(this, db);
        } catch (const OdError&) {
        }
      }
      impl->setFlag(kOdDbImplNew, false);
      OdInt32 expected = impl->m_id.isNull() ? 1 : 2;
      if (impl->m_nRefCounter == expected) {
        impl->setOpenMode(-1);
        // A close hook that let the object go took it out of the database.
        if (!impl->m_id.isNull() && db) OdDbAccess::touchObject(db, impl->m_id.stub());
      }
      if (--impl->m_nRefCounter == 0) delete this;
      return;
    }
    if (count == 1) {
      if (!impl->transientReactors().isEmpty()) {
        // Kept alive, open for read, while the reactors say goodbye; one that keeps a
        // reference keeps the object.
        ++impl->m_nRefCounter;
        bool wasRead = impl->flag(kOdDbImplReadEnabled);
        impl->setOpenMode(0);
        try {
          fanOut(this, kGoodbye);
        } catch (...) {
        }
        if (!wasRead) impl->setFlag(kOdDbImplReadEnabled, false);
        if (--impl->m_nRefCounter > 1) {
          --impl->m_nRefCounter;
          return;
        }
      }
      impl->setOpenMode(-1);
      delete this;
      return;
    }
    --impl->m_nRefCounter;
  };
  if (db && OdDbAccess::anyThreadedDatabase()) {
    const int threading = OdDbAccess::threadMode(db);
    if (threading == 1) {
      // Locked opens: the whole release runs under the stub's section.
      OdDbStubLockGuard guard(impl->m_id.stub(), OdDbAccess::stubLockTable(db));
      releaseStep();
      return;
    }
    // Shared read hands objects out without changing their open state, so a release that
    // leaves the stub's reference only counts down.
    if (threading == 2 && OdDbAccess::readOnlySharing(db) && impl->m_nRefCounter > 1) {
      --impl->m_nRefCounter;
      return;
    }
  }
  releaseStep();
}

OdDbObjectImpl* OdDbObject::assertReadEnabled() const
{
  if (!m_pImpl->flag(kOdDbImplReadEnabled)) throw OdError(eNotOpenedForRead);
  return m_pImpl;
}

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  OdDbObjectImpl* impl = m_pImpl;
  if (!impl->flag(kOdDbImplWriteEnabled)) throw OdError(eNotOpenedForWrite);
  // Every change passes here first: what was measured from the database before is not kept
  // past it.
  if (impl->changesMeasures()) odDbNoteChange();
  if (impl->m_id.isNull()) return;
  OdDbDatabase* db = impl->database();
  OdInt32 step = 0;
  OdDbDwgFiler* undo = db ? OdDbAccess::recordingFiler(db, step) : nullptr;
  if (recordModified) {
    bool first = !impl->flag(kOdDbImplModified);
    impl->setModified(true);
    if (first) {
      notifyDatabase(this, kOdDbEventObjectOpenedForModify);
      fanOut(this, kOpenedForModify);
      // The reactors just called may have changed what the database records.
      OdInt32 stepNow = 0;
      if (db) undo = OdDbAccess::recordingFiler(db, stepNow);
    }
  }
  if (!db) return;
  // Outside a transaction and without undo recording there is nothing to record.
  if (step == 0 && !undo) return;
  // Both steps in one look-up; nothing below but this function changes them.
  OdInt32 fullStep = -1, modificationStep = -1;
  impl->getOpenSteps(fullStep, modificationStep);
  if (recordModified && step != 0 && modificationStep < step) {
    impl->setFlag(kOdDbImplModifiedInTransaction, true);
    OdDbAccess::addToTransaction(db, this);
    if (undo) {
      OdDbAccess::startUndoRecord(db, undo, this, false);
      odDbWriteUndoClass(undo, OdDbObject::desc());
      undo->writeInt16(kOdDbUndoSteps);
      undo->writeInt32(modificationStep);
      undo->writeInt32(fullStep);
    }
    modificationStep = step;
    impl->setOpenSteps(fullStep, modificationStep);
  }
  OdUInt32 state = OdDbAccess::undoState(db);
  bool fullRequested = (state & kOdDbUndoFullRecordRequested) != 0;
  if (undo && impl->m_undoSuppression == 0 && (fullRequested || fullStep < step)) {
    if (recordModified) {
      OdDbAccess::startUndoRecord(db, undo, this, autoUndo);
      if (autoUndo) impl->setOpenSteps(step, modificationStep);
      OdDbAccess::setUndoState(db, OdDbAccess::undoState(db) & ~OdUInt32(kOdDbUndoFullRecordRequested));
    } else {
      OdDbAccess::setUndoState(db, state | kOdDbUndoUnrecordedChange);
    }
  }
}

void OdDbObject::assertNotifyEnabled() const
{
  if (!m_pImpl->flag(kOdDbImplNotifyEnabled)) throw OdError(eInvalidOpenState);
}

void OdDbObject::disableUndoRecording(bool disable)
{
  if (disable) ++m_pImpl->m_undoSuppression;
  else if (m_pImpl->m_undoSuppression > 0) --m_pImpl->m_undoSuppression;
}

OdDbDwgFiler* OdDbObject::undoFiler()
{
  if (!m_pImpl->flag(kOdDbImplWriteEnabled)) throw OdError(eNotOpenedForWrite);
  assertReadEnabled();
  OdDbDatabase* db = m_pImpl->database();
  if (!db || m_pImpl->m_undoSuppression != 0) return nullptr;
  if (m_pImpl->m_id.isNull()) return OdDbAccess::undoFiler(db);
  return odDbObjectUndoFiler(db, this);
}

OdDbObjectId OdDbObject::objectId() const { return assertReadEnabled()->m_id; }

OdDbObjectId OdDbObject::ownerId() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  return impl->m_id.isNull() ? OdDbObjectId() : impl->m_id.stub()->ownerId();
}

void OdDbObject::setOwnerId(const OdDbObjectId& owner)
{
  bool graphics = m_pImpl->flag(kOdDbImplGraphicsModified);
  assertWriteEnabled();
  if (m_pImpl->m_id.isNull()) throw OdError(eObjectNotInDatabase);
  m_pImpl->m_id.stub()->setOwnerId(owner);
  m_pImpl->setFlag(kOdDbImplGraphicsModified, graphics);
}

OdDbDatabase* OdDbObject::database() const { return assertReadEnabled()->database(); }
OdDbHandle OdDbObject::handle() const { return assertReadEnabled()->m_id.getHandle(); }
bool OdDbObject::isDatabaseResident() const { return !assertReadEnabled()->m_id.isNull(); }

bool OdDbObject::isErased() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  return !impl->m_id.isNull() && impl->m_id.isErased();
}

bool OdDbObject::isEraseStatusToggled() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  bool erasedNow = !impl->m_id.isNull() && impl->m_id.isErased();
  return erasedNow != impl->flag(kOdDbImplErasedAtOpen);
}

bool OdDbObject::isPersistent() const { return !m_pImpl->m_id.isNull(); }
OdDbStub* OdDbObject::id() const { return assertReadEnabled()->m_id.stub(); }
OdGsCache* OdDbObject::gsNode() const { return static_cast<OdGsCache*>(assertReadEnabled()->gsNode()); }
void OdDbObject::setGsNode(OdGsCache* node) { assertReadEnabled()->setGsNode(node); }
OdUInt32 OdDbObject::setAttributes(OdGiDrawableTraits*) const { return 0; }
bool OdDbObject::worldDraw(OdGiWorldDraw*) const { return true; }
void OdDbObject::viewportDraw(OdGiViewportDraw*) const {}
OdGiDrawable* OdDbObject::drawable() { return nullptr; }

bool OdDbObject::isReadEnabled() const { return m_pImpl->flag(kOdDbImplReadEnabled); }
bool OdDbObject::isWriteEnabled() const { return m_pImpl->flag(kOdDbImplWriteEnabled); }
bool OdDbObject::isNotifyEnabled() const { return m_pImpl->flag(kOdDbImplNotifyEnabled); }
bool OdDbObject::isNotifying() const { return m_pImpl->flag(kOdDbImplNotifying); }
bool OdDbObject::isUndoing() const { return m_pImpl->flag(kOdDbImplUndoing); }
bool OdDbObject::isNewObject() const { return m_pImpl->flag(kOdDbImplNew); }
bool OdDbObject::isModifiedGraphics() const { return m_pImpl->flag(kOdDbImplGraphicsModified); }
bool OdDbObject::isFilledByCopy() const { return m_pImpl->flag(kOdDbImplFilledByCopy); }
void OdDbObject::setFilledByCopy() { m_pImpl->setFlag(kOdDbImplFilledByCopy, true); }

bool OdDbObject::isModified() const
{
  return m_pImpl->flag(kOdDbImplModified) || m_pImpl->flag(kOdDbImplGraphicsModified);
}

void OdDbObject::upgradeOpen()
{
  assertReadEnabled();
  if (isWriteEnabled()) return;
  OdDbObjectPtr self = m_pImpl->m_id.openObject(kForWrite, true);
}

OdResBufPtr OdDbObject::xData(const OdString& application) const
{
  return assertReadEnabled()->xData(application, false);
}

OdResult OdDbObject::setXData(const OdResBuf* chain)
{
  assertWriteEnabled(true, true);
  return m_pImpl->setXData(chain, false, 16384);
}

void OdDbObject::xDataTransformBy(const OdGeMatrix3d& m)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (!impl->m_pXData) return;
  assertWriteEnabled(true, true);
  impl->m_pXData->transformBy(m);
}

void OdDbObject::downgradeOpen()
{
  assertReadEnabled();
  if (m_pImpl->m_id.isNull()) return;
  closeOpen(this, m_pImpl->database());
}

OdResult OdDbObject::erase(bool erasing)
{
  OdDbObjectImpl* impl = m_pImpl;
  if (impl->m_id.isNull()) return eNoDatabase;
  if (isErased() == erasing) return eOk;
  OdResult refused = odDbOverruledErase(this, erasing);
  if (refused != eOk) return refused;
  OdDbDatabase* db = impl->database();
  if (db && (OdDbAccess::undoState(db) & kOdDbUndoEraseFullRecord))
    OdDbAccess::setUndoState(db, OdDbAccess::undoState(db) | kOdDbUndoFullRecordRequested);
  assertWriteEnabled(false, true);
  OdDbStub* stub = impl->m_id.stub();
  stub->setFlags(kOdDbStubErased, erasing);
  if (OdDbDwgFiler* undo = undoFiler()) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    OdInt16 opcode = impl->flag(kOdDbImplEraseToggledByUndo)
                         ? OdInt16(erasing ? kOdDbUndoEraseToggled : kOdDbUndoUneraseToggled)
                         : OdInt16(erasing ? kOdDbUndoErase : kOdDbUndoUnerase);
    undo->writeInt16(opcode);
    return eOk;
  }
  // A database that records no undo lets an erased object go: it becomes a new object of
  // its own, and the stub stays behind permanently erased.
  if (erasing && db && OdDbAccess::recordsNoUndo(db) && !impl->flag(kOdDbImplModifiedInTransaction) &&
      impl->mayBeDroppedWhenErased()) {
    downgradeOpen();
    impl->m_flags = OdUInt16((impl->m_flags & 0xA520) | kOdDbImplInitial);
    impl->setOpenSteps(0, 0);
    impl->m_undoSuppression = 0;
    impl->m_extensionDictionary.setNull();
    impl->m_id.setNull();
    impl->setDatabase(nullptr);
    stub->setFlags(kOdDbStubAsRead, false);
    stub->setFlags(kOdDbStubPermanentlyErased, true);
    if (stub->object() == this) stub->setObjectPointer(nullptr);
  }
  return eOk;
}

OdResult OdDbObject::subOpen(OpenMode) { return eOk; }
void OdDbObject::subClose()
{
  // An annotative object whose graphics changed hands itself to its context data.
  if (!m_pImpl->flag(kOdDbImplGraphicsModified)) return;
  if (OdDbContextDataManager* manager = m_pImpl->contextDataManagerIfMade()) manager->objectClosed(this);
}
OdResult OdDbObject::subErase(bool) { return eOk; }
void OdDbObject::handOverHook(OdDbObject*) {}
void OdDbObject::swapIdHook(const OdDbObjectId&, bool, bool) {}
int OdDbObject::mergeStyle() const { return 1; }
OdResult OdDbObject::subGetClassID(void*) const { return eNotImplementedYet; }
OdRxClass* OdDbObject::saveAsClass(OdRxClass* cls) const { return m_pImpl->saveAsClass(cls); }

OdResult OdDbObject::getClassID(void* classId) const
{
  if (OdDbPropertiesOverrule::desc()) {
    if (OdRxOverrule* first = odFirstOverrule(this, OdRxOverrule::kProperties))
      return static_cast<OdDbPropertiesOverrule*>(first)->getClassID(this, classId);
  }
  return subGetClassID(classId);
}

OdInt32 OdDbObject::getObjectSaveVersion(const OdDbFiler* filer, OdInt32* maintenance) const
{
  OdInt32 version = filer->fileVersion(maintenance);
  OdRxClass* cls = isA();
  if (m_pImpl->flag(kOdDbImplSaveWithClassVersion) && cls) {
    OdInt32 own = OdInt32(cls->getDwgVersion());
    if (version < own) return own;
  }
  return version;
}

// ---- reactors --------------------------------------------------------------------------

void OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId)
{
  if (hasPersistentReactor(reactorId)) return;
  bool graphics = m_pImpl->flag(kOdDbImplGraphicsModified);
  assertWriteEnabled();
  m_pImpl->persistentReactorsForWrite().append(reactorId);
  m_pImpl->setFlag(kOdDbImplGraphicsModified, graphics);
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId)
{
  bool graphics = m_pImpl->flag(kOdDbImplGraphicsModified);
  assertWriteEnabled();
  if (!m_pImpl->persistentReactors().isEmpty()) m_pImpl->persistentReactorsForWrite().remove(reactorId);
  m_pImpl->setFlag(kOdDbImplGraphicsModified, graphics);
}

OdArray<OdDbObjectId> OdDbObject::getPersistentReactors() const { return assertReadEnabled()->persistentReactors(); }

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const
{
  const OdArray<OdDbObjectId>& list = assertReadEnabled()->persistentReactors();
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i] == reactorId) return true;
  return false;
}

void OdDbObject::addReactor(OdDbObjectReactor* reactor)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (!reactor || listsReactor(impl->transientReactors(), reactor)) return;
  impl->transientReactorsForWrite().append(OdDbObjectReactorPtr(reactor));
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  const OdArray<OdDbObjectReactorPtr>& list = impl->transientReactors();
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i].get() == reactor) {
      impl->transientReactorsForWrite().removeAt(i);
      return;
    }
  }
}

OdArray<OdDbObjectReactorPtr> OdDbObject::reactors() const { return assertReadEnabled()->transientReactors(); }

OdDbObjectReactor* OdDbObject::findTransientReactor(const OdRxClass* reactorClass) const
{
  const OdArray<OdDbObjectReactorPtr>& list = assertReadEnabled()->transientReactors();
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i]->isA() == reactorClass) return list[i].get();
  return nullptr;
}

void OdDbObject::subObjModified(const OdDbObject* subObject) { m_pImpl->subObjModified(this, subObject); }

void OdDbObject::copied(const OdDbObject*, const OdDbObject*) {}
void OdDbObject::erased(const OdDbObject*, bool) {}
void OdDbObject::cancelled(const OdDbObject*) {}
void OdDbObject::openedForModify(const OdDbObject*) {}
void OdDbObject::modified(const OdDbObject*) {}
void OdDbObject::subObjModified(const OdDbObject*, const OdDbObject*) {}
void OdDbObject::modifyUndone(const OdDbObject*) {}
void OdDbObject::modifiedXData(const OdDbObject*) {}
void OdDbObject::unappended(const OdDbObject*) {}
void OdDbObject::reappended(const OdDbObject*) {}
void OdDbObject::objectClosed(const OdDbObjectId&) {}
void OdDbObject::modifiedGraphics(const OdDbObject*) {}

void OdDbObject::closeAfterWrite()
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull() || !(impl->flag(kOdDbImplModified) || impl->flag(kOdDbImplGraphicsModified))) return;
  OdDbStub* stub = impl->m_id.stub();
  bool erasedNow = impl->m_id.isErased();
  if (!(impl->flag(kOdDbImplNew) && erasedNow)) {
    if (impl->flag(kOdDbImplNew)) {
      fanOut(this, kOpenedForModify);
      notifyDatabase(this, kOdDbEventObjectOpenedForModify);
      notifyDatabase(this, kOdDbEventObjectAppended);
    }
    if (impl->flag(kOdDbImplGraphicsModified)) fanOut(this, kModifiedGraphics);
    if (impl->flag(kOdDbImplUndoing)) {
      fanOut(this, kModifyUndone);
      if (impl->flag(kOdDbImplEraseToggledByUndo)) {
        if (erasedNow) {
          fanOut(this, kUnappended);
          notifyDatabase(this, kOdDbEventObjectUnAppended);
        } else {
          fanOut(this, kReappended);
          notifyDatabase(this, kOdDbEventObjectReAppended);
        }
        impl->setFlag(kOdDbImplEraseToggledByUndo, false);
      }
    }
    if (erasedNow != impl->flag(kOdDbImplErasedAtOpen)) {
      impl->setFlag(kOdDbImplErasedAtOpen, erasedNow);
      fanOut(this, kErased, nullptr, erasedNow);
      notifyDatabase(this, kOdDbEventObjectErased, erasedNow);
    }
    if (impl->flag(kOdDbImplXDataModified)) fanOut(this, kModifiedXData);
    if (impl->flag(kOdDbImplModified)) {
      fanOut(this, kModified);
      stub->setFlags(kOdDbStubClosedModified, true);
    }
    notifyDatabase(this, kOdDbEventObjectModified);
    if (!impl->flag(kOdDbImplUndoing)) {
      OdDbObjectPtr owner;
      if (stub->ownerId().openObjectResult(owner, kForWrite, false) == eOk) owner->subObjModified(this);
    }
    fanOut(this, kObjectClosed);
  }
  impl->setFlag(kOdDbImplNew, false);
  impl->setModified(false);
  impl->setFlag(kOdDbImplUndoing, false);
  stub->setFlags(kOdDbStubAsRead, false);
}

// ---- undo replay -----------------------------------------------------------------------

void odDbReplayHandOver(OdDbObject* object, OdDbDwgFiler* filer);
void odDbReplayXlate(OdDbObject* object, OdDbDwgFiler* filer);

void OdDbObject::replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  if (recordClass != OdDbObject::desc()) throw OdError(eNotThatKindOfClass);
  OdInt16 opcode = filer->readInt16();
  switch (opcode) {
  case kOdDbUndoErase: erase(false); break;
  case kOdDbUndoUnerase: erase(true); break;
  case kOdDbUndoUneraseToggled:
  case kOdDbUndoEraseToggled:
    m_pImpl->setFlag(kOdDbImplEraseToggledByUndo, true);
    erase(opcode == kOdDbUndoUneraseToggled);
    break;
  case kOdDbUndoHandOver: odDbReplayHandOver(this, filer); break;
  case 5: case 6: case 7: case 8: {
    OdDbObjectId other = filer->readSoftPointerId();
    swapIdWith(other, opcode == 6 || opcode == 8, opcode == 7 || opcode == 8);
    break;
  }
  case kOdDbUndoSteps: {
    OdInt32 modificationStep = filer->readInt32();
    OdInt32 fullStep = filer->readInt32();
    OdDbDatabase* db = m_pImpl->database();
    if (!(db && (OdDbAccess::undoState(db) & kOdDbUndoEraseFullRecord))) {
      m_pImpl->setOpenSteps(fullStep, modificationStep);
    }
    break;
  }
  case kOdDbUndoXlateIds: odDbReplayXlate(this, filer); break;
  case kOdDbUndoMarker:
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* undo = undoFiler()) {
      odDbWriteUndoClass(undo, OdDbObject::desc());
      undo->writeInt16(kOdDbUndoMarker);
    }
    break;
  default: break;
  }
}

// ---- stub binding and opening through ids ----------------------------------------------

void OdDbStub::setObject(OdDbObject* object)
{
  setObjectPointer(object);
  setFlags(kOdDbStubErased | kOdDbStubPermanentlyErased, false);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  impl->m_id = OdDbObjectId(this);
  impl->setDatabase(database());
}

void OdDbStub::detachObject()
{
  if (!m_pObject || flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return;
  if (m_pObject->numRefs() <= 1) return;
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(m_pObject));
  if (impl->m_id.stub() == this) {
    impl->m_id.setNull();
    impl->m_extensionDictionary.setNull();
    impl->setDatabase(nullptr);
  }
  setObjectPointer(nullptr);
}

void OdDbStub::markPermanentlyErased()
{
  setFlags(kOdDbStubPermanentlyErased, true);
  detachObject();
}

// Follows redirections, each stub at most once, so that a cycle ends as the null id.
static OdDbStub* finalTarget(OdDbStub* stub)
{
  for (int hops = 0; stub && stub->flagsSet(kOdDbStubRedirected); ++hops) {
    if (hops > 64) return nullptr;
    stub = static_cast<OdDbStub*>(stub->takeItem(kOdDbStubRedirectItem, false));
  }
  return stub;
}

namespace {
// The open without locks: loads the object through its placeholder, asks the overrule or the
// object, then adds the mode. The mode the object had before goes to previousMode.
OdResult openCore(OdDbStub* stub, OdDbObjectPtr& out, int mode, int* previousMode)
{
  OdDbObjectPtr object;
  if (stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) {
    object = OdDbObject::castFrom(stub->object());  // the placeholder loads the object
  } else {
    object = static_cast<OdDbObject*>(stub->object());
  }
  if (object.isNull()) {
    stub->setFlags(kOdDbStubPermanentlyErased, true);
    return eObjectWasPermanentlyErased;
  }
  OdResult refused = odDbOverruledOpen(object.get(), OdDbObject::OpenMode(mode));
  if (refused != eOk) return refused;
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object.get());
  int previous = impl->openMode();
  if (previousMode) *previousMode = previous;
  if (previous == -1) {
    impl->setFlag(kOdDbImplErasedAtOpen, stub->isErased());
  } else if (mode > 0) {
    if (impl->flag(kOdDbImplNotifying)) return eWasNotifying;
    if (impl->flag(kOdDbImplUndoing) && !impl->flag(kOdDbImplModifiedInTransaction)) return eWasOpenForUndo;
  }
  impl->setOpenMode(mode);
  stub->setObjectPointer(object.get());
  out = object;
  return eOk;
}

// Multi-threaded mode 1: a pinned object opened for read is handed out without a lock; every
// other open runs under the stub's section. The first read open of a closed object pins it,
// so that later reads need no lock; a write or notify open takes the pin away.
OdResult openLocked(OdDbStub* stub, OdDbObjectPtr& out, int mode, OdDbStubLockTable* table)
{
  if (mode == OdDbObject::kForRead && stub->isPinned()) {
    out = static_cast<OdDbObject*>(stub->object());
    return eOk;
  }
  OdDbStubLockGuard guard(stub, table);
  int previous = -1;
  OdResult result = openCore(stub, out, mode, &previous);
  if (result != eOk) return result;
  if (mode == OdDbObject::kForRead) {
    if (previous == -1 && !stub->isPinned()) stub->pinObject();
  } else if (stub->isPinned()) {
    stub->unpinObject();
  }
  return eOk;
}
}  // namespace

OdResult OdDbObjectId::openObjectResult(OdDbObjectPtr& out, int mode, bool openErased) const
{
  out.release();
  OdDbStub* stub = finalTarget(m_pStub);
  if (!stub) return eNullObjectId;
  if (!openErased && stub->isErased()) return eObjectWasErased;

  OdDbDatabase* db = OdDbAccess::anyThreadedDatabase() ? stub->database() : nullptr;
  if (db) {
    const int threading = OdDbAccess::threadMode(db);
    if (threading == 1) return openLocked(stub, out, mode, OdDbAccess::stubLockTable(db));
    if (threading == 2 && OdDbAccess::readOnlySharing(db)) {
      // Shared read: only pinned objects are handed out, as they are.
      if (!stub->isPinned()) throw OdError(eWrongObjectType);
      out = static_cast<OdDbObject*>(stub->object());
      return eOk;
    }
  }
  return openCore(stub, out, mode, nullptr);
}

const OdDbObject* odDbObjectInMemory(const OdDbObjectId& id)
{
  const OdDbStub* stub = finalTarget(id.stub());
  if (!stub || stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return nullptr;
  if (OdRxOverrule::anyInstalled(OdRxOverrule::kObject)) return nullptr;
  OdDbDatabase* db = stub->database();
  if (db && OdDbAccess::anyThreadedDatabase() && OdDbAccess::threadMode(db) != 0) return nullptr;
  return static_cast<const OdDbObject*>(stub->object());
}

OdDbObjectPtr OdDbObjectId::openObject(int mode, bool openErased) const
{
  OdDbObjectPtr out;
  openObjectResult(out, mode, openErased);
  return out;
}

OdDbObjectPtr OdDbObjectId::openObjectOrThrow(int mode, bool openErased) const
{
  OdDbObjectPtr out;
  OdResult result = openObjectResult(out, mode, openErased);
  if (result != eOk) throw OdError(result);
  return out;
}

bool OdDbObjectId::isErasedThroughOwners() const
{
  // Walks up the owners; a bounded walk so that an owner cycle ends.
  OdDbObjectId id = *this;
  for (int depth = 0; depth < 4096; ++depth) {
    if (id.isErased()) return true;
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (object.isNull()) return true;
    OdDbObjectId owner = object->ownerId();
    if (owner.isNull()) return false;
    id = owner;
  }
  return false;
}
