// Undo steps of the drawing database: starting a step, undo and redo, groups and marks.
#include "database/core/database/OdDbDatabase.h"

#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/utilities/OdDbUndoFiler.h"
#include "runtime/OdError.h"

namespace
{
void refuseInTransaction(OdDbDatabaseImpl* impl)
{
  if (impl->m_transactionCounter > 0) throw OdError(eTransactionIsActive);
}

// The database's undo filer when it is one of the undo kind (null otherwise), for queries.
OdDbUndoFiler* keptFiler(OdDbDatabaseImpl* impl)
{
  if (impl->m_undoSuppression != 0) return nullptr;
  return dynamic_cast<OdDbUndoFiler*>(impl->m_pUndoFiler.get());
}

// Makes another filer the database's current undo filer while it lives; the newest-record
// offsets of both are kept with them.
class CurrentUndoFiler
{
public:
  CurrentUndoFiler(OdDbDatabaseImpl* impl, OdDbUndoFiler* filer)
      : m_impl(impl), m_filer(filer), m_previous(impl->m_pUndoFiler), m_previousLast(impl->m_lastUndoRecord)
  {
    if (OdDbUndoFiler* previous = dynamic_cast<OdDbUndoFiler*>(m_previous.get())) previous->m_lastRecord = m_previousLast;
    impl->m_pUndoFiler = filer;
    impl->m_lastUndoRecord = filer->m_lastRecord;
  }
  ~CurrentUndoFiler()
  {
    m_filer->m_lastRecord = m_impl->m_lastUndoRecord;
    OdDbUndoFiler* previous = dynamic_cast<OdDbUndoFiler*>(m_previous.get());
    m_impl->m_lastUndoRecord = previous ? previous->m_lastRecord : m_previousLast;
    m_impl->m_pUndoFiler = m_previous;
  }

private:
  OdDbDatabaseImpl* m_impl;
  OdDbUndoFiler* m_filer;
  OdRxObjectPtr m_previous;
  OdInt32 m_previousLast;
};
}  // namespace

void OdDbDatabase::startUndoRecord()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  refuseInTransaction(impl);
  if (OdDbUndoFiler* filer = odDbUndoFilerOf(this, true)) filer->writeMark(0);
}

bool OdDbDatabase::hasUndo()
{
  OdDbUndoFiler* filer = keptFiler(m_pDbImpl);
  return filer && filer->hasUndoData();
}

bool OdDbDatabase::hasRedo()
{
  OdDbUndoFiler* filer = keptFiler(m_pDbImpl);
  OdDbUndoFiler* redo = filer ? filer->redoFiler(false) : nullptr;
  return redo && redo->hasUndoData();
}

bool OdDbDatabase::hasUndoMark()
{
  OdDbUndoFiler* filer = keptFiler(m_pDbImpl);
  return filer && filer->hasOpenGroupMark();
}

int OdDbDatabase::numUndoMarks()
{
  OdDbUndoFiler* filer = keptFiler(m_pDbImpl);
  return filer ? filer->countMarks(isUndoGroupOpen()) : 0;
}

void OdDbDatabase::undo()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  refuseInTransaction(impl);
  OdDbUndoFilerPtr filer = odDbUndoFilerOf(this, false);
  if (filer.isNull() || !filer->hasUndoData()) throw OdError(eUndoOperationIsNotAvailable);
  OdDbUndoFilerPtr redo = filer->redoFiler(true);
  if (redo.isNull()) {
    filer->undo(0, false);
    return;
  }
  // The redo filer holds what this undo takes back, and only that.
  {
    CurrentUndoFiler recording(impl, redo.get());
    redo->clear();
    filer->undo(0, true);
  }
  filer->setRedoFiler(redo.get());
}

void OdDbDatabase::redo()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  refuseInTransaction(impl);
  OdDbUndoFilerPtr filer = odDbUndoFilerOf(this, false);
  OdDbUndoFilerPtr redo = filer.isNull() ? OdDbUndoFilerPtr() : OdDbUndoFilerPtr(filer->redoFiler(false));
  if (redo.isNull() || !redo->hasUndoData()) return;
  // A new step that records what the redo replaces, so that it can be undone in turn. The
  // replay runs in a transaction: a replay that fails is taken back whole.
  filer->writeMark(0);
  startTransaction();
  try {
    redo->undo(0, true);
  } catch (...) {
    abortTransaction();
    filer->setRedoFiler(redo.get());
    throw;
  }
  endTransaction();
  filer->setRedoFiler(redo.get());
}

void OdDbDatabase::undoBack()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdDbUndoFiler* filer = odDbUndoFilerOf(this, false);
  if (!filer || !filer->hasUndoData()) return;
  impl->setStateFlag(kDbUndoBackToMark, true);
  // The replay of a mark clears the bit.
  while (impl->stateFlag(kDbUndoBackToMark) && filer->hasUndoData()) undo();
  impl->setStateFlag(kDbUndoBackToMark, false);
  if (!filer->hasUndoData()) impl->setStateFlag(kDbUndoGroupOpen, false);
}

void OdDbDatabase::setUndoGroup(bool begin)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (!impl->m_replayingUndo) refuseInTransaction(impl);
  if (odDbStartUndoRecord(this, begin ? kUndoGroupStart : kUndoGroupPassed)) {
    if (OdDbUndoFiler* filer = keptFiler(impl))
      filer->setGroupState(begin ? OdDbUndoFiler::kGroupBegun : OdDbUndoFiler::kGroupEnded);
  }
  impl->setStateFlag(kDbUndoGroupOpen, begin);
}

bool OdDbDatabase::isUndoGroupOpen() const { return m_pDbImpl->stateFlag(kDbUndoGroupOpen); }

void OdDbDatabase::setUndoMark()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  refuseInTransaction(impl);
  odDbStartUndoRecord(this, kUndoMark);
  if (OdDbUndoFiler* filer = keptFiler(impl)) filer->setGroupState(OdDbUndoFiler::kMarked);
}

void OdDbDatabase::writeUndoMarkRecord() { odDbStartUndoRecord(this, kUndoMark); }
