// OdDbLayerTable: run-time class and construction.
#include "database/symtab/OdDbLayerTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbLayerTable, OdDbSymbolTable, OdDbLayerTableImpl, 50)

OdDbLayerTable::OdDbLayerTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbLayerTable::~OdDbLayerTable() = default;
