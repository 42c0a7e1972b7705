// OdDbLinetypeTable: run-time class and construction.
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbLinetypeTable, OdDbSymbolTable, OdDbLinetypeTableImpl, 56)

OdDbLinetypeTable::OdDbLinetypeTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbLinetypeTable::~OdDbLinetypeTable() = default;
