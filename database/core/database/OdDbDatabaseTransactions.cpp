// Transactions of the drawing database: nested groups of changes that are kept when the
// transaction ends and taken back through the undo records of the changed objects when it
// aborts.
#include "database/core/database/OdDbDatabase.h"

#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/services/OdDbTransactionReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Tells each reactor registered when the notification starts, skipping those that an
// earlier one removed; reactors added meanwhile hear the next notification.
template <class Call>
void tellReactors(OdDbDatabaseImpl* impl, Call call)
{
  const OdArray<OdRxObject*> snapshot = impl->m_transactionReactors;
  for (OdRxObject* reactor : snapshot) {
    if (!impl->m_transactionReactors.contains(reactor)) continue;
    call(static_cast<OdDbTransactionReactor*>(reactor));
  }
}

// A resident object that is in memory (null otherwise), and its implementation.
OdDbObject* residentObject(const OdDbObjectId& id)
{
  OdDbStub* stub = id.stub();
  if (!stub || stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return nullptr;
  return dynamic_cast<OdDbObject*>(stub->object());
}
OdDbObjectImpl* residentImpl(const OdDbObjectId& id)
{
  const OdDbObject* object = residentObject(id);
  return object ? OdDbObjectImpl::getImpl(object) : nullptr;
}

// The objects of the transaction that closes at this level belong to the enclosing one
// from now on; at level 0 they leave the transactions.
void lowerResidents(OdDbDatabaseImpl* impl, OdInt32 level)
{
  for (const OdDbObjectId& id : impl->m_transactionResidents) {
    OdDbObjectImpl* object = residentImpl(id);
    if (!object) continue;
    if (level < object->modificationStep()) object->setModificationStep(level);
    if (level < object->fullUndoStep()) object->setFullUndoStep(level);
    if (level != 0) continue;
    object->setFlag(kOdDbImplModifiedInTransaction, false);
    // A closed object kept its steps for the transaction only.
    if (object->openMode() == -1) object->setOpenSteps(-1, -1);
  }
  if (level == 0) impl->m_transactionResidents.clear();
}

// Gives the host's undo state back once the outermost transaction is over, when the
// transaction recorded into a filer of its own.
void restoreHostUndo(OdDbDatabase* database, OdDbDatabaseImpl* impl)
{
  if (impl->m_pTransactionFiler.isNull()) return;
  impl->m_pTransactionFiler.release();
  odDbSetUndoFiler(database, nullptr);
  impl->m_lastUndoRecord = impl->m_hostLastUndoRecord;
  impl->m_undoSuppression = impl->m_hostUndoSuppression;
  impl->setStateFlag(kDbUndoAllowed, impl->m_hostUndoAllowed);
}

// The innermost transaction is over: its objects go to the enclosing one (or leave the
// transactions), and after the outermost the host's undo state is back.
void closeTransaction(OdDbDatabase* database, OdDbDatabaseImpl* impl, OdInt32 level)
{
  lowerResidents(impl, level);
  if (!impl->m_transactionStarts.isEmpty()) impl->m_transactionStarts.removeLast();
  impl->m_transactionCounter = level;
  if (level == 0) restoreHostUndo(database, impl);
}
}  // namespace

void OdDbDatabase::startTransaction()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  tellReactors(impl, [this](OdDbTransactionReactor* r) { r->transactionAboutToStart(this); });
  if (impl->m_transactionCounter == 0 && impl->m_pUndoFiler.isNull()) {
    // Without a filer of the host's nothing could be taken back: the transactions record
    // into one of their own until the outermost ends.
    OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(this);
    impl->m_hostLastUndoRecord = impl->m_lastUndoRecord;
    impl->m_hostUndoSuppression = impl->m_undoSuppression;
    impl->m_hostUndoAllowed = impl->stateFlag(kDbUndoAllowed);
    odDbSetUndoFiler(this, filer.get());
    impl->m_pTransactionFiler = filer.get();
    impl->m_undoSuppression = 0;
    impl->setStateFlag(kDbUndoAllowed, true);
  }
  ++impl->m_transactionCounter;
  const OdDbDwgFiler* filer = static_cast<const OdDbDwgFiler*>(impl->m_pUndoFiler.get());
  impl->m_transactionStarts.append(filer ? const_cast<OdDbDwgFiler*>(filer)->tell() : 0);
  tellReactors(impl, [this](OdDbTransactionReactor* r) { r->transactionStarted(this); });
}

void OdDbDatabase::endTransaction()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (impl->m_transactionCounter == 0) throw OdError(eNoActiveTransactions);
  tellReactors(impl, [this](OdDbTransactionReactor* r) { r->transactionAboutToEnd(this); });
  const OdInt32 level = impl->m_transactionCounter - 1;
  if (level == 0) {
    tellReactors(impl, [this](OdDbTransactionReactor* r) { r->endCalledOnOutermostTransaction(this); });
    impl->m_graphicsFlushPending = 1;
  }
  closeTransaction(this, impl, level);
  tellReactors(impl, [this](OdDbTransactionReactor* r) { r->transactionEnded(this); });
}

void OdDbDatabase::abortTransaction()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (impl->m_transactionCounter == 0) throw OdError(eNoActiveTransactions);
  tellReactors(impl, [this](OdDbTransactionReactor* r) { r->transactionAboutToAbort(this); });
  const OdInt32 level = impl->m_transactionCounter - 1;
  const OdUInt64 start = impl->m_transactionStarts.isEmpty() ? 0 : impl->m_transactionStarts.last();
  if (level == 0 && !impl->m_transactionResidents.isEmpty()) impl->m_graphicsFlushPending = 1;
  // The transaction closes whether or not the replay gets through.
  try {
    if (!impl->m_transactionResidents.isEmpty() && !impl->m_pUndoFiler.isNull() && impl->m_undoSuppression == 0)
      odDbUndoObjectRecords(this, start);
  } catch (...) {
    closeTransaction(this, impl, level);
    throw;
  }
  closeTransaction(this, impl, level);
  tellReactors(impl, [this](OdDbTransactionReactor* r) { r->transactionAborted(this); });
}

int OdDbDatabase::numActiveTransactions() { return m_pDbImpl->m_transactionCounter; }

void OdDbDatabase::flushGraphics() { flushTransactionGraphics(); }

void OdDbDatabase::flushTransactionGraphics()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  void* target = gsNode();
  if (!impl->m_graphicsFlushPending || !target || impl->m_transactionCounter == 0) return;
  // The objects changed in the transaction and closed since have told the graphics at their
  // close; those still open for write and changed are handed over as they are now. A copy:
  // what the cache does with an object may change more of them.
  const OdArray<OdDbObjectId> residents = impl->m_transactionResidents;
  for (const OdDbObjectId& id : residents) {
    OdDbObject* object = residentObject(id);
    const OdDbObjectImpl* objectImpl = object ? OdDbObjectImpl::getImpl(object) : nullptr;
    if (!objectImpl || !objectImpl->flag(kOdDbImplWriteEnabled) || !objectImpl->flag(kOdDbImplModified)) continue;
    odDbGsNodeLink().objectModified(target, object, id.stub()->ownerId());
  }
}

void OdDbDatabase::setGraphicsFlushPending(bool pending) { m_pDbImpl->m_graphicsFlushPending = pending ? 1 : 0; }

void OdDbDatabase::addTransactionReactor(OdDbTransactionReactor* reactor)
{
  m_pDbImpl->m_transactionReactors.append(reactor);
}

void OdDbDatabase::removeTransactionReactor(OdDbTransactionReactor* reactor)
{
  m_pDbImpl->m_transactionReactors.remove(reactor);
}

namespace OdDbAccess {
void addToTransaction(OdDbDatabase* database, OdDbObject* object)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (impl && object) impl->m_transactionResidents.append(object->objectId());
}

int activeTransactionCount(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? impl->m_transactionCounter : 0;
}

void notifyObjectSwapped(OdDbDatabase* database, OdDbObject* object, OdDbObject* otherObject)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return;
  tellReactors(impl, [&](OdDbTransactionReactor* r) { r->objectIdSwapped(object, otherObject, database); });
}
}  // namespace OdDbAccess
