// OdDbVXTable: run-time class, construction, adding records and their audit.
#include "database/symtab/OdDbVXTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbVXTableAudit.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbVXTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"

// Adds viewport header records under looser rules than other symbol tables, and audits them.
// Records here may share a name or have none, so adding mostly bypasses the base class and appends
// unsorted. The audit walks the table once, remembers the first record without a viewport, and
// judges that one only after the walk.
ODDB_DEFINE_MAP_CLASS(OdDbVXTable, OdDbVXTableImpl)

OdDbVXTable::OdDbVXTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbVXTable::~OdDbVXTable() = default;

OdDbObjectId OdDbVXTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  assertWriteEnabled();
  OdDbSymbolTableImpl* impl = tableImpl();
  // Only the second record takes this path: of three added to an empty table, the first and third
  // are appended as they are, the second is named "1".
  if (impl->m_items.size() == 1) {
    record->setName(OD_T("1"));
    return OdDbSymbolTable::add(record);
  }
  OdDbObjectId id = OdDbObjectImpl::getImpl(record)->m_id;
  // A record that already has an id only gets this table as its owner; a new one needs the table's
  // database to receive an id.
  if (!id.isNull()) {
    record->setOwnerId(impl->m_id);
  } else {
    if (!impl->database()) throw OdError(eNoDatabase);
    id = impl->database()->addObject(record, impl->m_id);
  }
  impl->appendItemUnsorted(id);
  return id;
}

bool odDbAuditVxTableRecords(OdDbVXTable* table, OdDbAuditInfo* info)
{
  OdDbDatabase* db = table->database();
  const bool fix = info->fixErrors();
  int errors = 0;
  auto report = [&](const OdString& value, OdResult repair) {
    ++errors;
    info->printError(table, value, odDbAuditMessage(db, eInvalid), odDbAuditMessage(db, repair));
  };
  bool referencesViewport = false;
  OdDbVXTableRecordPtr empty;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbObjectPtr object;
    if (it->getRecordId().openObjectResult(object, OdDbObject::kForWrite) != eOk) {
      report(odDbAuditMessage(db, eVXTableRecordReference), eRemoved);
      break;
    }
    OdDbVXTableRecordPtr record = OdDbVXTableRecord::castFrom(object.get());
    if (record.isNull()) throw OdError(eNotThatKindOfClass);
    if (!record->viewportId().isNull()) {
      if (!record->viewportId().openObject(OdDbObject::kForRead).isNull()) {
        referencesViewport = true;
        continue;
      }
      report(odDbAuditMessage(db, eViewportId), eRemoved);
      if (fix) record->erase(true);
      continue;
    }
    // The first record without a viewport is kept for now, since a record with a live viewport may
    // still follow. Further ones are surplus at once.
    if (empty.isNull()) {
      empty = record;
      continue;
    }
    report(odDbAuditMessage(db, eViewportIdIsNull), eRemoved);
    if (fix) record->erase(true);
  }
  // The empty record is justified only beside a live viewport; a table holding nothing else gives
  // one error.
  if (!referencesViewport && !empty.isNull()) {
    report(odDbAuditMessage(db, eThereIsOnlyOneEmptyVXRecord), eRemoved);
    if (fix) empty->erase(true);
  }
  // False means that something was found, even when it has been repaired.
  if (errors == 0) return true;
  info->errorsFound(errors);
  if (fix) info->errorsFixed(errors);
  return false;
}
