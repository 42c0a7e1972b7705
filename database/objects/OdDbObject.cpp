// OdDbObject: open-state checks, identity, release and close, erase.
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObject, OdRxObject);

// ---- implementation ------------------------------------------------------------------

OdDbObjectImpl::OdDbObjectImpl() = default;
OdDbObjectImpl::~OdDbObjectImpl()
{
  delete m_pXData;
}

OdResBufPtr OdDbObjectImpl::xData(const OdString& application, bool handlesMode) const
{
  return m_pXData ? m_pXData->xData(application, handlesMode, m_pDatabase) : OdResBufPtr();
}

OdResult OdDbObjectImpl::setXData(const OdResBuf* chain, bool handlesMode, unsigned limit)
{
  if (!chain) return eOk;
  if (chain->restype() != 1001) throw OdError(eInvalidResBuf);
  // Built aside so that a refused item leaves the object's data as it was.
  OdDbXDataBuffer updated = m_pXData ? *m_pXData : OdDbXDataBuffer();
  updated.setXData(chain, handlesMode, limit, m_pDatabase);
  if (!m_pXData) m_pXData = new OdDbXDataBuffer();
  *m_pXData = updated;
  setFlag(kOdDbImplXDataModified, true);
  setModified(true);
  return eOk;
}

void OdDbObjectImpl::setOpenMode(int mode)
{
  switch (mode) {
  case -1:
    m_flags &= kOdDbImplKeptWhenClosed;
    m_fullUndoStep = -1;
    m_modificationStep = -1;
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

bool OdDbObjectImpl::mayBeDroppedWhenErased() const { return true; }

OdDbObjectImpl* OdDbObjectImpl::getImpl(const OdDbObject* object) { return object->m_pImpl; }

// ---- object --------------------------------------------------------------------------

OdDbObject::OdDbObject(OdDbObjectImpl* impl) : m_pImpl(impl) {}

OdDbObject::~OdDbObject() { delete m_pImpl; }

void OdDbObject::addRef() { ++m_pImpl->m_nRefCounter; }
OdInt32 OdDbObject::numRefs() const { return m_pImpl->m_nRefCounter; }

void OdDbObject::release()
{
  OdDbObjectImpl* impl = m_pImpl;
  OdInt32 count = impl->m_nRefCounter;
  if (count == 2 && !impl->m_id.isNull()) {
    // The reference next to the stub's goes: the object closes. A reference taken without
    // an open has nothing to downgrade (and a release must not throw).
    if (impl->flag(kOdDbImplReadEnabled)) downgradeOpen();
    impl->setFlag(kOdDbImplNew, false);
    OdInt32 expected = impl->m_id.isNull() ? 1 : 2;
    if (impl->m_nRefCounter == expected) impl->setOpenMode(-1);
    --impl->m_nRefCounter;
    return;
  }
  if (count == 1) {
    impl->setOpenMode(-1);
    delete this;
    return;
  }
  --impl->m_nRefCounter;
}

OdDbObjectImpl* OdDbObject::assertReadEnabled() const
{
  if (!m_pImpl->flag(kOdDbImplReadEnabled)) throw OdError(eNotOpenedForRead);
  return m_pImpl;
}

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  if (!m_pImpl->flag(kOdDbImplWriteEnabled)) throw OdError(eNotOpenedForWrite);
  if (m_pImpl->m_id.isNull()) return;
  if (recordModified) m_pImpl->setModified(true);
  (void)autoUndo;  // undo records need the database's undo filer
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
  return nullptr;  // the database's undo filer is not linked in yet
}

OdDbObjectId OdDbObject::objectId() const { return assertReadEnabled()->m_id; }

OdDbObjectId OdDbObject::ownerId() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  return impl->m_id.isNull() ? OdDbObjectId() : impl->m_id.stub()->ownerId();
}

void OdDbObject::setOwnerId(const OdDbObjectId& owner)
{
  assertWriteEnabled();
  if (m_pImpl->m_id.isNull()) throw OdError(eObjectNotInDatabase);
  m_pImpl->m_id.stub()->setOwnerId(owner);
}

OdDbDatabase* OdDbObject::database() const { return assertReadEnabled()->m_pDatabase; }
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
  subClose();
  if (isWriteEnabled()) {
    closeAfterWrite();
    m_pImpl->setFlag(kOdDbImplWriteEnabled, false);
  }
}

OdResult OdDbObject::erase(bool erasing)
{
  if (m_pImpl->m_id.isNull()) return eNoDatabase;
  if (isErased() == erasing) return eOk;
  OdResult refused = subErase(erasing);
  if (refused != eOk) return refused;
  assertWriteEnabled(false, true);
  m_pImpl->m_id.stub()->setFlags(kOdDbStubErased, erasing);
  return eOk;
}

OdResult OdDbObject::subOpen(OpenMode) { return eOk; }
void OdDbObject::subClose() {}
OdResult OdDbObject::subErase(bool) { return eOk; }

void OdDbObject::closeAfterWrite()
{
  // A changed object is no longer as read from the file.
  if (isModified() && !m_pImpl->m_id.isNull()) {
    OdDbStub* stub = m_pImpl->m_id.stub();
    stub->setFlags(kOdDbStubClosedModified, true);
    stub->setFlags(kOdDbStubAsRead, false);
  }
}

// ---- stub binding and opening through ids ----------------------------------------------

void OdDbStub::setObject(OdDbObject* object)
{
  setObjectPointer(object);
  setFlags(kOdDbStubErased | kOdDbStubPermanentlyErased, false);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  impl->m_id = OdDbObjectId(this);
  impl->m_pDatabase = m_pDatabase;
}

void OdDbStub::detachObject()
{
  if (!m_pObject || flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return;
  if (m_pObject->numRefs() <= 1) return;
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(m_pObject));
  if (impl->m_id.stub() == this) {
    impl->m_id.setNull();
    impl->m_extensionDictionary.setNull();
    impl->m_pDatabase = nullptr;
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

OdResult OdDbObjectId::openObjectResult(OdDbObjectPtr& out, int mode, bool openErased) const
{
  out.release();
  OdDbStub* stub = finalTarget(m_pStub);
  if (!stub) return eNullObjectId;
  if (!openErased && stub->isErased()) return eObjectWasErased;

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
  OdResult refused = object->subOpen(OdDbObject::OpenMode(mode));
  if (refused != eOk) return refused;
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object.get());
  int previous = impl->openMode();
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
