// The undo filer: one undo step of records in memory, replayed newest first.
#include "database/utilities/OdDbUndoFiler.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdDbHostAppServices.h"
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
    if (impl->m_lastUndoRecord >= 0) {
      if (m_controller.isNull())
        if (OdDbHostAppServices* host = database()->appServices()) m_controller = host->newUndoController();
      if (!m_controller.isNull()) {
        // The closing link lets the step be replayed from its newest record when it comes back.
        writeInt32(impl->m_lastUndoRecord);
        const OdUInt64 size = tell();
        OdStreamBuf* stream = copyStream();
        stream->rewind();
        m_controller->pushData(stream, OdUInt32(size), m_groupState);
      }
    }
    // Without a controller the previous step goes.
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
  // Where the records stood before this replay (after a step taken back from the controller:
  // where they stood once it was taken back).
  OdInt32 startLast = firstLast;
  OdUInt64 startPosition = firstPosition;
  try {
    for (;;) {
      if (last < 0) {
        if (!loadPreviousStep(last)) break;
        startLast = last;
        startPosition = tell();
      }
      met = odDbReplayUndoRecords(db, this, last, level, recorder != nullptr);
      if (met) break;
    }
  } catch (...) {
    if (recorder) {
      // What the replay did is taken back through what it recorded; the records stay.
      try {
        odDbUndoObjectRecords(db, recordedFrom);
      } catch (...) {
        // The error that stopped the replay is the one reported.
      }
      last = startLast;
      seek(OdInt64(startPosition), 0);
    }
    throw;
  }
  if (met) m_lastMarkLevel = level;
  if (last < 0) m_groupState = kNoGroup;
}

bool OdDbUndoFiler::loadPreviousStep(OdInt32& lastRecord)
{
  if (m_controller.isNull() || !m_controller->hasData()) return false;
  OdStreamBuf* stream = copyStream();
  stream->rewind();
  m_groupState = GroupState(m_controller->popData(stream) & 3);
  stream->truncate();
  const OdUInt64 size = stream->tell();
  // A step shorter than its closing link holds no record.
  if (size < 4) {
    stream->rewind();
    m_groupState = kNoGroup;
    return false;
  }
  seek(OdInt64(size - 4), 0);
  lastRecord = readInt32();
  seek(OdInt64(size - 4), 0);
  return lastRecord >= 0;
}

bool OdDbUndoFiler::hasOpenGroupMark() const
{
  if (m_groupState == kGroupBegun || m_groupState == kMarked) return true;
  if (m_controller.isNull()) return false;
  bool skipping = false;
  for (OdRxIteratorPtr it = m_controller->newIterator(); !it.isNull() && !it->atEnd(); it->advance()) {
    OdDbUndoControllerRecordPtr step = OdDbUndoControllerRecord::castFrom(it->currentObject().get());
    const OdInt32 state = step.isNull() ? kNoGroup : step->groupState();
    if (state == kGroupEnded) {
      skipping = true;
    } else if (state == kGroupBegun) {
      if (!skipping) return true;
      skipping = false;
    } else if (state == kMarked) {
      return true;
    }
  }
  return false;
}

int OdDbUndoFiler::countMarks(bool groupOpen) const
{
  int marks = m_groupState == kMarked && !groupOpen ? 1 : 0;
  if (m_controller.isNull()) return marks;
  OdRxIteratorPtr it = m_controller->newIterator();
  if (it.isNull()) return marks;
  const auto stateAt = [&it] {
    OdDbUndoControllerRecordPtr step = OdDbUndoControllerRecord::castFrom(it->currentObject().get());
    return step.isNull() ? OdInt32(kNoGroup) : step->groupState();
  };
  // The steps of the open group, back to its start, are passed over.
  if (groupOpen)
    for (bool start = false; !start && !it->atEnd(); it->advance()) start = stateAt() == kGroupBegun;
  bool inGroup = false;
  for (; !it->atEnd(); it->advance()) {
    const OdInt32 state = stateAt();
    if (state == kGroupEnded) {
      inGroup = true;
    } else if (state == kGroupBegun) {
      inGroup = false;
    } else if (state == kMarked && !inGroup) {
      ++marks;
    }
  }
  return marks;
}

void OdDbUndoFiler::clear()
{
  if (!m_controller.isNull() && m_controller->hasData()) m_controller->clearData();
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

bool OdDbUndoFiler::hasUndoData() const
{
  if (lastRecordOf(const_cast<OdDbUndoFiler*>(this)) >= 0) return true;
  return !m_controller.isNull() && m_controller->hasData();
}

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
