// OdDbFontTable: run-time class and construction.
#include "database/symtab/OdDbFontTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbFontTable, OdDbSymbolTable, OdDbSymbolTableImpl, 54)

OdDbFontTable::OdDbFontTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbFontTable::~OdDbFontTable() = default;
