// OdDbVXTable: run-time class and construction.
#include "database/symtab/OdDbVXTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbVXTable, OdDbVXTableImpl)

OdDbVXTable::OdDbVXTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbVXTable::~OdDbVXTable() = default;
