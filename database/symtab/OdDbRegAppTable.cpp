// OdDbRegAppTable: run-time class and construction.
#include "database/symtab/OdDbRegAppTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegAppTable, OdDbSymbolTable, OdDbRegAppTableImpl, 66)

OdDbRegAppTable::OdDbRegAppTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbRegAppTable::~OdDbRegAppTable() = default;

int OdDbRegAppTableImpl::checkAcadRecord(OdDbAuditInfo* info)
{
  OdDbDatabaseLink& link = odDbLink();
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  const bool fix = info ? link.auditFixErrors(info) : true;
  const OdString acad(OD_T("ACAD"));
  int errors = 0;
  OdDbObjectId acadId = findId(acad, false);
  if (acadId.isNull()) {
    if (info) {
      link.auditPrintError(info, self.get(), odDbFormatMessage(eRegAppACADMissing), odDbFormatMessage(eInvalid),
                           odDbFormatMessage(eCreated));
      ++errors;
    }
    if (fix) {
      OdDbRegAppTable* table = dynamic_cast<OdDbRegAppTable*>(self.get());
      if (!table) throw OdError_NotThatKindOfClass(self.isNull() ? nullptr : self->isA(), OdDbRegAppTable::desc());
      self->upgradeOpen();
      OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
      record->setName(acad);
      acadId = table->add(record.get());
    }
  }
  if (!acadId.isNull()) {
    const OdInt32 position = indexOfId(acadId);
    if (position != 0) {
      if (info) {
        link.auditPrintError(info, self.get(), odDbFormatMessage(eRegAppACADHasInvalidIndex, int(position)),
                             odDbFormatMessage(eNot487, 0), odDbFormatMessage(eSetTo503, 0));
        ++errors;
      }
      if (fix) moveToFront(acadId);
    }
  }
  if (info && errors > 0) {
    link.auditErrorsFound(info, errors);
    if (fix) link.auditErrorsFixed(info, errors);
  }
  return errors;
}
