// OdDbTextStyleTable: run-time class and construction.
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbTextStyleTable, OdDbSymbolTable, OdDbTextStyleTableImpl, 52)

OdDbTextStyleTable::OdDbTextStyleTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbTextStyleTable::~OdDbTextStyleTable() = default;
