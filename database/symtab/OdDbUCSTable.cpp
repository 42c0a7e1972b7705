// OdDbUCSTable: run-time class and construction.
#include "database/symtab/OdDbUCSTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbUCSTableImpl.h"

// Ties the UCS table class to its implementation; the constructor only passes the implementation
// pointer to the base.
ODDB_DEFINE_MAP_CLASS(OdDbUCSTable, OdDbUCSTableImpl)

OdDbUCSTable::OdDbUCSTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbUCSTable::~OdDbUCSTable() = default;
