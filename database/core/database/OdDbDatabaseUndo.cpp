// Undo records of the drawing database.
#include "database/core/database/OdDbDatabaseUndo.h"

#include <cstdint>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdCmColor.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"

OdDbDwgFiler* OdDbDatabase::undoFiler()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (impl->m_undoSuppression != 0 || !impl->stateFlag(kDbUndoAllowed)) return nullptr;
  return static_cast<OdDbDwgFiler*>(impl->m_pUndoFiler.get());
}

void odDbSetUndoFiler(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) {
    impl->m_pUndoFiler = filer;
    impl->m_lastUndoRecord = -1;
  }
}

void odDbStartObjectUndoRecord(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbObject* object, bool fullState)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || !filer || !object) return;
  const OdInt32 start = OdInt32(filer->tell());
  filer->writeInt32(impl->m_lastUndoRecord);
  filer->writeSoftPointerId(object->objectId());
  filer->writeBool(fullState);
  impl->m_lastUndoRecord = start;
  if (fullState) object->writeDwg(filer);
}

OdDbDwgFiler* odDbObjectUndoFiler(OdDbDatabase* database, OdDbObject* object)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdDbDwgFiler* filer = impl ? database->undoFiler() : nullptr;
  if (!filer) return nullptr;
  const OdDbObjectId id = object->objectId();
  if (impl->m_lastUndoRecord >= 0) {
    const OdUInt64 here = filer->tell();
    filer->seek(impl->m_lastUndoRecord, 0);
    filer->readInt32();
    const OdDbObjectId owner = filer->readSoftPointerId();
    filer->readBool();
    const bool empty = filer->tell() == here;
    filer->seek(OdInt64(here), 0);
    if (empty && owner == id) return filer;
  }
  odDbStartObjectUndoRecord(database, filer, object, false);
  return filer;
}

namespace {
// Marks the database as replaying while it lives. Without a recording filer undo recording
// is suppressed, so that nothing the replay changes is written into the records being read
// (the filer stays, so that an object erased by the replay is kept for the records still to
// come); with one, the object base records nothing and the replay writes what it replaces.
class ReplayScope
{
public:
  explicit ReplayScope(OdDbDatabaseImpl* impl, bool suppress = true)
      : m_impl(impl), m_was(impl->m_replayingUndo), m_suppress(suppress)
  {
    impl->m_replayingUndo = true;
    if (m_suppress) ++impl->m_undoSuppression;
  }
  ~ReplayScope()
  {
    m_impl->m_replayingUndo = m_was;
    if (m_suppress) --m_impl->m_undoSuppression;
  }

private:
  OdDbDatabaseImpl* m_impl;
  bool m_was;
  bool m_suppress;
};

// Replays one record whose header was read: the full state read back, or the partial
// record handed to its object when it holds more than the header.
void replayRecord(OdDbDatabase* database, OdDbDwgFiler* filer, const OdDbObjectId& id, bool full, OdUInt64 end,
                  OdDbDwgFiler* recorder = nullptr)
{
  if (id == database->objectId()) {
    if (!full && filer->tell() < end) database->replayUndoRecord(filer, odDbReadUndoClass(filer));
    return;
  }
  // An object that someone holds open for read is set back to read after its replay, so
  // that it is not left open for write under that holder.
  OdDbStub* stub = id.stub();
  const OdDbObject* held = stub && !stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)
                               ? dynamic_cast<const OdDbObject*>(stub->object())
                               : nullptr;
  const bool heldForRead = held && OdDbObjectImpl::getImpl(held)->openMode() == OdDbObject::kForRead;
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite, true);
  if (object.isNull()) {
    // An object that was let go when it was erased has nothing left to take back.
    if (stub && stub->flagsSet(kOdDbStubPermanentlyErased)) return;
    throw OdError(eObjectWasErased);
  }
  OdDbObjectImpl::getImpl(object.get())->setFlag(kOdDbImplUndoing, true);
  // The state the record replaces, for the replay in the other direction.
  if (recorder) odDbStartObjectUndoRecord(database, recorder, object.get(), true);
  if (full) {
    const OdResult read = object->readDwg(filer);
    if (read != eOk) throw OdError(read);
  } else if (filer->tell() < end) {
    object->replayUndoRecord(filer, odDbReadUndoClass(filer));
  }
  if (heldForRead) object->downgradeOpen();
}
}  // namespace

void odDbUndoObjectRecords(OdDbDatabase* database, OdUInt64 position)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdDbDwgFiler* filer = impl ? static_cast<OdDbDwgFiler*>(impl->m_pUndoFiler.get()) : nullptr;
  if (!filer) throw OdError(eUndoOperationIsNotAvailable);
  ReplayScope replaying(impl);
  OdUInt64 end = filer->tell();
  while (impl->m_lastUndoRecord >= 0 && OdUInt64(impl->m_lastUndoRecord) >= position) {
    const OdUInt64 start = OdUInt64(impl->m_lastUndoRecord);
    filer->seek(OdInt64(start), 0);
    const OdInt32 previous = filer->readInt32();
    const OdDbObjectId id = filer->readSoftPointerId();
    const bool full = filer->readBool();
    replayRecord(database, filer, id, full, end);
    impl->m_lastUndoRecord = previous;
    end = start;
    filer->seek(OdInt64(start), 0);
  }
}

void odDbWriteUndoMark(OdDbDatabase* database, OdDbDwgFiler* filer, OdInt32 level)
{
  odDbStartObjectUndoRecord(database, filer, database, false);
  odDbWriteDatabaseUndoTag(filer);
  filer->writeInt16(kUndoPosition);
  filer->writeInt32(level);
}

bool odDbReplayUndoRecords(OdDbDatabase* database, OdDbDwgFiler* filer, OdInt32& lastRecord, OdInt32 level,
                           bool record)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || !filer) throw OdError(eUndoOperationIsNotAvailable);
  OdDbDwgFiler* recorder = record ? static_cast<OdDbDwgFiler*>(impl->m_pUndoFiler.get()) : nullptr;
  if (recorder == filer) throw OdError(eInvalidInput);
  ReplayScope replaying(impl, recorder == nullptr);
  OdUInt64 end = filer->tell();
  bool applied = false;
  OdUInt64 oldest = 0;
  bool met = false;
  while (lastRecord >= 0 && !met) {
    const OdUInt64 start = OdUInt64(lastRecord);
    // Records link backwards only: a link that does not is a damaged stream.
    if (start >= end) throw OdError(eInvalidInput);
    filer->seek(OdInt64(start), 0);
    const OdInt32 previous = filer->readInt32();
    const OdDbObjectId id = filer->readSoftPointerId();
    const bool full = filer->readBool();
    bool mark = false;
    if (id == database->objectId() && !full && filer->tell() + 14 <= end) {
      const OdUInt64 body = filer->tell();
      if (odDbReadUndoClass(filer) == OdDbDatabase::desc() && filer->readInt16() == kUndoPosition) {
        mark = true;
        met = filer->readInt32() == level;
      } else {
        filer->seek(OdInt64(body), 0);
      }
    }
    if (!mark) replayRecord(database, filer, id, full, end, recorder);
    lastRecord = previous;
    end = start;
    oldest = start;
    applied = true;
  }
  // The next record takes the place of the oldest one undone.
  if (applied) filer->seek(OdInt64(oldest), 0);
  return met;
}

void odDbWriteDatabaseUndoTag(OdDbDwgFiler* filer)
{
  // The tag names the class that replays the record; an address needs eight bytes here.
  filer->writeInt64(OdInt64(reinterpret_cast<std::intptr_t>(OdDbDatabase::desc())));
}

OdDbDwgFiler* odDbStartUndoRecord(OdDbDatabase* database, OdInt16 opcode)
{
  database->assertWriteEnabled(false, true);
  OdDbDwgFiler* filer = odDbObjectUndoFiler(database, database);
  if (!filer) return nullptr;
  odDbWriteDatabaseUndoTag(filer);
  filer->writeInt16(opcode);
  return filer;
}

void OdDbDatabase::setCurrentFormatVersion(OdInt32 release, OdInt32 maintenance)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(this, kUndoFormatVersion)) {
    filer->writeInt16(OdInt16(impl->m_currentVersion));
    filer->writeInt16(OdInt16(impl->m_currentMaintenance));
  }
  impl->m_currentVersion = release;
  impl->m_currentMaintenance = maintenance;
}

void undoRecordLayoutSwitch(OdDbDatabase* database, const OdDbObjectId& first, const OdDbObjectId& second)
{
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(database, kUndoLayoutSwitch)) {
    filer->writeSoftPointerId(first);
    filer->writeSoftPointerId(second);
  }
}

void setCurrentLongTransaction(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdDbObjectId previous = impl->m_longTransactionId;
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(database, kUndoLongTransaction)) filer->writeSoftPointerId(previous);
  impl->m_longTransactionId = id;
}

OdDbObjectId currentLongTransaction(const OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? impl->m_longTransactionId : OdDbObjectId();
}

void undoRecordXrefStart(OdDbDatabase* database) { odDbStartUndoRecord(database, kUndoXrefStart); }

namespace {
void recordXrefState(const OdDbBlockTableRecord* blockRecord, OdInt16 opcode)
{
  OdDbDatabase* database = blockRecord->database();
  if (!database) return;
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(database, opcode)) {
    // Until external references are loaded the block holds no drawing and its own flag
    // tells whether it is unloaded.
    const bool hasDatabase = false;
    const bool unloaded = blockRecord->isUnloaded();
    filer->writeSoftPointerId(blockRecord->objectId());
    filer->writeBool(hasDatabase);
    filer->writeBool(unloaded);
  }
}
}  // namespace

void undoRecordXrefLoad(const OdDbBlockTableRecord* blockRecord) { recordXrefState(blockRecord, kUndoXrefLoad); }
void undoRecordXrefUnload(const OdDbBlockTableRecord* blockRecord) { recordXrefState(blockRecord, kUndoXrefUnload); }

void undoRecordMarkReplay(OdDbDatabase* database)
{
  odDbStartUndoRecord(database, kUndoMarkReplay);
  OdDbDatabaseImpl::getImpl(database)->setStateFlag(kDbUndoBackToMark, false);
}

void undoRecordGroupStartReplay(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (impl->stateFlag(kDbUndoGroupPassed)) {
    impl->setStateFlag(kDbUndoGroupPassed, false);
    return;
  }
  odDbStartUndoRecord(database, kUndoGroupStartReplay);
  impl->setStateFlag(kDbUndoGroupOpen | kDbUndoBackToMark, false);
}

void readUndoColor(OdCmColor& color, OdDbDwgFiler* filer)
{
  color = OdCmColor();
  color.readDwg(filer);
}
