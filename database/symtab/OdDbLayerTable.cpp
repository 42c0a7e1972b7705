// OdDbLayerTable: run-time class and construction.
#include "database/symtab/OdDbLayerTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbLayerTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbLayerTable, OdDbLayerTableImpl)

OdDbLayerTable::OdDbLayerTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbLayerTable::~OdDbLayerTable() = default;

namespace
{
OdDbSymbolTableRecordPtr newLayer() { return OdDbLayerTableRecord::createObject(); }
}  // namespace

void OdDbLayerTableImpl::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableImpl::audit(info);
  checkFirstRecord(info, OdString(OD_T("0")), eLayer0Missing, eLayer0HasInvalidIndex, newLayer);
}
