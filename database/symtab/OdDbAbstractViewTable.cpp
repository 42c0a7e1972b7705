// OdDbAbstractViewTable: run-time class and construction.
#include "database/symtab/OdDbAbstractViewTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbAbstractViewTableImpl.h"

// Sets up the table's run-time class and its joined construction with the implementation; the
// constructor merely passes the implementation's address on to the symbol table base.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbAbstractViewTable, OdDbAbstractViewTableImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewTable, OdDbAbstractViewTable_pseudoConstructor)

OdDbAbstractViewTable::OdDbAbstractViewTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbAbstractViewTable::~OdDbAbstractViewTable() = default;
