// The undo filer: one undo step of records in memory, replayed newest first.
#include "database/utilities/OdDbUndoFiler.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// The newest-record offset of the filer: the database keeps it for its current filer.
OdInt32& lastRecordOf(OdDbUndoFiler* filer)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(filer->database());
  if (impl && impl->m_pUndoFiler.get() == filer) return impl->m_lastUndoRecord;
  return filer->m_lastRecord;
}
}  // namespace

OdDbUndoFilerPtr OdDbUndoFiler::createFor(OdDbDatabase* database)
{
  OdDbUndoFilerPtr filer = OdRxObjectImpl<OdDbUndoFiler>::createObject();
  filer->setDatabase(database);
  return filer;
}

void OdDbUndoFiler::writeMark(OdInt32 level)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database());
  // The mark links into the record chain the database keeps for its current filer.
  if (!impl || impl->m_pUndoFiler.get() != this) throw OdError(eNotApplicable);
  if (level == 0) {
    // No controller keeps older steps: the previous one goes.
    copyStream()->rewind();
    copyStream()->truncate();
    impl->m_lastUndoRecord = -1;
    m_redo.release();
    m_groupState = kNoGroup;
  }
  odDbWriteUndoMark(database(), this, level);
  m_lastMarkLevel = level;
}

void OdDbUndoFiler::undo(OdInt32 level, bool record)
{
  OdDbDatabase* db = database();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  if (!impl) throw OdError(eNoDatabase);
  OdInt32& last = lastRecordOf(this);
  const OdInt32 firstLast = last;
  const OdUInt64 firstPosition = tell();
  OdDbDwgFiler* recorder = record ? static_cast<OdDbDwgFiler*>(impl->m_pUndoFiler.get()) : nullptr;
  const OdUInt64 recordedFrom = recorder ? recorder->tell() : 0;
  m_lastMarkLevel = -1;
  bool met = false;
  try {
    met = odDbReplayUndoRecords(db, this, last, level, recorder != nullptr);
  } catch (...) {
    if (recorder) {
      // What the replay did is taken back through what it recorded; the records stay.
      try {
        odDbUndoObjectRecords(db, recordedFrom);
      } catch (...) {
        // The error that stopped the replay is the one reported.
      }
      last = firstLast;
      seek(OdInt64(firstPosition), 0);
    }
    throw;
  }
  if (met) m_lastMarkLevel = level;
  if (last < 0) m_groupState = kNoGroup;
}

void OdDbUndoFiler::clear()
{
  copyStream()->rewind();
  copyStream()->truncate();
  lastRecordOf(this) = -1;
  m_groupState = kNoGroup;
  m_lastMarkLevel = 0;
  m_redo.release();
}

OdDbUndoFiler* OdDbUndoFiler::redoFiler(bool create)
{
  if (m_redo.isNull() && create) {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database());
    if (impl && impl->m_undoSuppression == 0 && hasUndoData()) m_redo = createFor(database());
  }
  return m_redo.get();
}

void OdDbUndoFiler::setRedoFiler(OdDbUndoFiler* filer) { m_redo = filer; }

bool OdDbUndoFiler::hasUndoData() const { return lastRecordOf(const_cast<OdDbUndoFiler*>(this)) >= 0; }

OdDbUndoFiler* odDbUndoFilerOf(OdDbDatabase* database, bool create)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || impl->m_undoSuppression != 0 || !impl->stateFlag(kDbUndoAllowed)) return nullptr;
  if (impl->m_pUndoFiler.isNull()) {
    if (!create) return nullptr;
    OdDbUndoFilerPtr filer = OdDbUndoFiler::createFor(database);
    odDbSetUndoFiler(database, filer.get());
    return filer.get();
  }
  OdDbUndoFiler* kept = dynamic_cast<OdDbUndoFiler*>(impl->m_pUndoFiler.get());
  if (!kept) throw OdError(eNotThatKindOfClass);
  return kept;
}
