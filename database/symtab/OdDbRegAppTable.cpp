// OdDbRegAppTable: run-time class and construction.
#include "database/symtab/OdDbRegAppTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbRegAppTableImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegAppTable, OdDbRegAppTableImpl)

OdDbRegAppTable::OdDbRegAppTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbRegAppTable::~OdDbRegAppTable() = default;

namespace
{
OdDbSymbolTableRecordPtr newRegApp() { return OdDbRegAppTableRecord::createObject(); }
}  // namespace

int OdDbRegAppTableImpl::checkAcadRecord(OdDbAuditInfo* info)
{
  return checkFirstRecord(info, OdString(OD_T("ACAD")), eRegAppACADMissing, eRegAppACADHasInvalidIndex, newRegApp);
}
