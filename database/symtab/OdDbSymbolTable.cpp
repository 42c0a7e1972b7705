// OdDbSymbolTable: run-time class and construction.
#include "database/symtab/OdDbSymbolTable.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTable, OdDbObject, OD_T("AcDbSymbolTable"))

OdDbSymbolTable::OdDbSymbolTable(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSymbolTable::~OdDbSymbolTable() = default;
