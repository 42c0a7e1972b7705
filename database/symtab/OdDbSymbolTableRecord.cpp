// OdDbSymbolTableRecord: run-time class and construction.
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTableRecord, OdDbObject, OD_T("AcDbSymbolTableRecord"))

OdDbSymbolTableRecord::OdDbSymbolTableRecord(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;
