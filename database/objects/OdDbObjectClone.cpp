// Copying an object's fields, handing its identity over to a new object, swapping the
// identities of two objects, and the undo replay of a hand-over and of an id translation.
#include "database/filers/OdDbDwgFiler.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

void odDbNotifyCopied(OdDbObject* source, const OdDbObject* copy);

namespace {
void requestFullUndoRecord(OdDbDatabase* db)
{
  if (db) odDbLink().setUndoState(db, odDbLink().undoState(db) | kOdDbUndoFullRecordRequested);
}
}  // namespace

void OdDbObject::copyFrom(const OdRxObject* source)
{
  if (!source) throw OdError(eNullObjectPointer);
  OdDbObjectPtr from = OdDbObject::castFrom(source);
  if (from.isNull()) throw OdError(eNotThatKindOfClass);
  if (from->isA() != isA()) throw OdError(eWrongObjectType);
  OdDbDatabase* sourceDb = OdDbObjectImpl::getImpl(from.get())->m_pDatabase;
  if (sourceDb) {
    if (!m_pImpl->m_pDatabase) m_pImpl->m_pDatabase = sourceDb;
    else if (m_pImpl->m_pDatabase != sourceDb) throw OdError(eWrongDatabase);
  }
  OdStaticRxObject<OdDbDwgCopyFilerForClone> filer;
  filer.setDatabase(m_pImpl->m_pDatabase);
  from->writeDwg(&filer);
  filer.rewind();
  readDwg(&filer);
  odDbNotifyCopied(from.get(), this);
}

void OdDbObject::handOverTo(OdDbObject* newObject, bool takeXData, bool takeExtDict)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) throw OdError(eIllegalReplacement);
  if (!newObject) throw OdError(eNullObjectPointer);
  OdDbObjectImpl* other = newObject->assertReadEnabled();
  if (!other->m_id.isNull()) throw OdError(eIllegalReplacement);
  OdDbDatabase* db = impl->m_pDatabase;
  OdDbDatabaseLink& link = odDbLink();

  requestFullUndoRecord(db);
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = db ? link.undoFiler(db) : nullptr) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    undo->writeInt16(kOdDbUndoHandOver);
    odDbWriteUndoClass(undo, isA());
    writeDwg(undo);
  }
  handOverHook(newObject);

  if (takeXData) {
    delete other->m_pXData;
    other->m_pXData = impl->m_pXData;
    impl->m_pXData = nullptr;
  }
  OdDbObjectId dictionary = impl->m_extensionDictionary;
  impl->m_extensionDictionary.setNull();
  other->m_persistentReactors = impl->m_persistentReactors;
  other->m_transientReactors = impl->m_transientReactors;
  impl->m_persistentReactors.clear();
  impl->m_transientReactors.clear();

  OdDbObjectId id = impl->m_id;
  OdDbStub* stub = id.stub();
  // What this object owns loses its owner; the new object re-parents it below.
  odDbReparentOwned(this, OdDbObjectId());

  OdDbObjectPtr keep(this);
  impl->m_id.setNull();
  impl->m_pDatabase = nullptr;
  stub->setObjectPointer(newObject);
  other->m_id = id;
  other->m_pDatabase = db;

  const OdUInt16 carried = kOdDbImplNew | kOdDbImplUndoing | kOdDbImplErasedAtOpen;
  other->m_flags = OdUInt16((other->m_flags & ~carried) | (impl->m_flags & carried));
  newObject->assertWriteEnabled(false, true);
  other->m_modificationStep = impl->m_modificationStep;
  other->m_fullUndoStep = impl->m_fullUndoStep;
  impl->m_modificationStep = 0;
  impl->m_fullUndoStep = 0;
  impl->setFlag(kOdDbImplModifiedInTransaction, false);
  impl->setFlag(kOdDbImplNew, true);

  if (takeExtDict) {
    other->m_pHeldDictionary.release();
    other->m_extensionDictionary = dictionary;
  } else {
    odDbMakeHeldDictionariesResident(newObject);
  }
  odDbReparentOwned(newObject, id);
  if (impl->m_pGsNode) {
    other->m_pGsNode = impl->m_pGsNode;
    impl->m_pGsNode = nullptr;
  }
}

void OdDbObject::swapIdWith(const OdDbObjectId& otherId, bool swapXData, bool swapExtDict)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) throw OdError(eNoDatabase);
  OdDbObjectPtr otherObject = otherId.openObject(kForWrite, true);
  if (otherObject.isNull()) throw OdError(eNotOpenedForRead);
  OdDbObjectImpl* other = otherObject->assertReadEnabled();
  if (other->m_id.isNull()) throw OdError(eNoDatabase);
  if (other->m_pDatabase != impl->m_pDatabase) throw OdError(eWrongDatabase);
  OdDbDatabase* db = impl->m_pDatabase;

  assertWriteEnabled(false, false);
  swapIdHook(otherId, swapXData, swapExtDict);
  requestFullUndoRecord(db);
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = undoFiler()) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    undo->writeInt16(OdInt16(kOdDbUndoSwapIds + (swapXData ? 1 : 0) + (swapExtDict ? 2 : 0)));
    undo->writeSoftPointerId(otherId);
  }
  otherObject->assertWriteEnabled(false, false);
  other->setModified(true);

  if (swapXData) std::swap(impl->m_pXData, other->m_pXData);
  if (swapExtDict) std::swap(impl->m_extensionDictionary, other->m_extensionDictionary);
  OdDbStub* mine = impl->m_id.stub();
  OdDbStub* theirs = other->m_id.stub();
  OdDbObjectId myOwner = mine->ownerId();
  mine->setOwnerId(theirs->ownerId());
  theirs->setOwnerId(myOwner);
  OdDbObjectPtr keep(this);
  mine->setObject(otherObject.get());
  theirs->setObject(this);

  if (!impl->flag(kOdDbImplFilledByCopy)) odDbReparentOwned(this, impl->m_id);
  if (!other->flag(kOdDbImplFilledByCopy)) odDbReparentOwned(otherObject.get(), other->m_id);
}

// ---- undo replay -----------------------------------------------------------------------

void odDbReplayHandOver(OdDbObject* object, OdDbDwgFiler* filer)
{
  OdRxClass* cls = odDbReadUndoClass(filer);
  if (!cls) throw OdError(eNullObjectPointer);
  OdDbObjectPtr restored = OdDbObject::castFrom(cls->createInstance().get());
  if (restored.isNull()) throw OdError(eNotThatKindOfClass);
  object->handOverTo(restored.get(), false, false);
  restored->disableUndoRecording(true);
  restored->readDwg(filer);
  odDbReparentOwned(restored.get(), restored->objectId());
}

void odDbReplayXlate(OdDbObject* object, OdDbDwgFiler* filer)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  OdStaticRxObject<OdDbUndoXlateFiler> xlate;
  xlate.setDatabase(impl->m_pDatabase);
  xlate.setVersion(filer->fileVersion());
  for (;;) {
    OdDbObjectId key = filer->readSoftPointerId();
    if (key.isNull()) break;
    xlate.setAt(key, filer->readSoftPointerId());
  }
  requestFullUndoRecord(impl->m_pDatabase);
  object->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = object->undoFiler()) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    undo->writeInt16(kOdDbUndoXlateIds);
    for (const auto& pair : xlate.pairs()) {
      undo->writeSoftPointerId(pair.second);
      undo->writeSoftPointerId(pair.first);
    }
    undo->writeSoftPointerId(OdDbObjectId());
  }
  bool graphics = impl->flag(kOdDbImplGraphicsModified);
  object->writeDwg(&xlate);
  xlate.rewind();
  object->readDwg(&xlate);
  impl->setFlag(kOdDbImplGraphicsModified, graphics);
}
