// OdDbDimStyleTable: run-time class and construction.
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbDimStyleTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbDimStyleTable, OdDbDimStyleTableImpl)

OdDbDimStyleTable::OdDbDimStyleTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbDimStyleTable::~OdDbDimStyleTable() = default;
