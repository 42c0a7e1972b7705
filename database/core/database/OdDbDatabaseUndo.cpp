// Undo records of the drawing database.
#include "database/core/database/OdDbDatabaseUndo.h"

#include <cstdint>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/containers/OdCmColor.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filers/OdDbDwgFiler.h"

OdDbDwgFiler* OdDbDatabase::undoFiler()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if ( impl->m_undoSuppression != 0 || !impl->stateFlag(kDbUndoAllowed)) return nullptr;
  return static_cast<OdDbDwgFiler*>(impl->m_pUndoFiler.get());
}

void odDbSetUndoFiler(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->m_pUndoFiler = filer;
}

void odDbWriteDatabaseUndoTag(OdDbDwgFiler* filer)
{
  // The tag names the class that replays the record; an address needs eight bytes here.
  filer->writeInt64(OdInt64(reinterpret_cast<std::intptr_t>(OdDbDatabase::desc())));
}

OdDbDwgFiler* odDbStartUndoRecord(OdDbDatabase* database, OdInt16 opcode)
{
  database->assertWriteEnabled(false, true);
  OdDbDwgFiler* filer = database->undoFiler();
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
    // The external-reference service answers both; without it the block holds no drawing
    // and its own flag tells whether it is unloaded.
    bool hasDatabase = false;
    bool unloaded = blockRecord->isUnloaded();
    if (OdDbXrefStateQuery query = odDbXrefStateQuery()) query(blockRecord, &hasDatabase, &unloaded);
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
