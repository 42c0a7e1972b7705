// OdDbRegAppTable: run-time class and construction.
#include "database/symtab/OdDbRegAppTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegAppTable, OdDbSymbolTable, OdDbRegAppTableImpl, 66)

OdDbRegAppTable::OdDbRegAppTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbRegAppTable::~OdDbRegAppTable() = default;
