// OdDbViewportTable: run-time class and construction.
#include "database/symtab/OdDbViewportTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/symtab/OdDbViewportTableImpl.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Manages viewport records whose names may repeat, where table order decides which is current: the
// first live one named "*Active". Making a record current therefore moves it to the front, and
// erasing by name repeats until none is left. When a changed table closes in model space, the
// active record's UCS is applied to the drawing.
ODDB_DEFINE_MAP_CLASS(OdDbViewportTable, OdDbViewportTableImpl)

OdDbViewportTable::OdDbViewportTable(OdDbObjectImpl* impl) : OdDbAbstractViewTable(impl) {}
OdDbViewportTable::~OdDbViewportTable() = default;

OdDbObjectId OdDbViewportTable::activeViewportId() const
{
  for (OdDbSymbolTableIteratorPtr it = newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbSymbolTableRecordPtr record = it->getRecord(kForRead);
    if (!record.isNull() && record->getName().compareNoCase(OD_T("*Active")) == 0) return record->objectId();
  }
  return OdDbObjectId();
}

void OdDbViewportTable::setActiveViewport(const OdDbObjectId& id)
{
  // Naming the active record again returns before any check, so it works on a table open for
  // reading.
  if (id == activeViewportId()) return;
  if (!has(id)) throw OdError(eKeyNotFound);
  OdDbObjectPtr record = id.openObjectOrThrow(kForWrite);
  if (OdDbViewportTableRecord::castFrom(record.get()).isNull())
    throw OdError_NotThatKindOfClass(record->isA(), OdDbViewportTableRecord::desc());
  assertWriteEnabled();
  // Order alone changes; a record with another name does not become active by this.
  OdDbSymbolTableImpl::getImpl(this)->moveToFront(id);
}

void OdDbViewportTable::eraseRecordsNamed(const OdString& name)
{
  OdDbSymbolTableRecordPtr record = getAt(name, kForWrite);
  if (record.isNull()) throw OdError(eKeyNotFound);
  // An erased record is no longer found by name, so each lookup gives the next of the same name
  // and the loop ends.
  while (!record.isNull()) {
    record->erase();
    record = getAt(name, kForWrite);
  }
}

OdDbObjectId OdDbViewportTable::add(OdDbSymbolTableRecord* record)
{
  // A null record skips both checks here and is left to the base class.
  if (record && OdDbViewportTableRecord::castFrom(record).isNull())
    throw OdError_NotThatKindOfClass(record->isA(), OdDbViewportTableRecord::desc());
  if (record) {
    assertWriteEnabled();
    // Names may repeat, but a record without one would be found by no name (a DXF record
    // missing its group 2 is left out of the table this way).
    if (record->getName().isEmpty()) throw OdError(eEmptyRecordName);
  }
  return OdDbSymbolTable::add(record);
}

void OdDbViewportTable::subClose()
{
  OdDbAbstractViewTable::subClose();
  if (!isModified() || isUndoing()) return;
  OdDbDatabase* db = database();
  if (!db || odDbIsDatabaseLoading(db) || !db->getTILEMODE()) return;
  OdDbObjectPtr active = activeViewportId().openObject(kForWrite);
  // A table without an active record is left alone; that is no error.
  if (active.isNull()) return;
  OdDbViewportTableRecord* record = OdDbViewportTableRecord::castFrom(active.get()).get();
  if (!record) throw OdError_NotThatKindOfClass(active->isA(), OdDbViewportTableRecord::desc());
  applyViewportUcs(record, false);
}
