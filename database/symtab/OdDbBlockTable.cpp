// OdDbBlockTable: run-time class and construction.
#include "database/symtab/OdDbBlockTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockTable, OdDbSymbolTable, OdDbBlockTableImpl, 48)

OdDbBlockTable::OdDbBlockTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbBlockTable::~OdDbBlockTable() = default;
