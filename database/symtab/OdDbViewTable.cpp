// OdDbViewTable: run-time class and construction.
#include "database/symtab/OdDbViewTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbViewTableImpl.h"

// Registers the view table's run-time class with its implementation; construction only hands that
// implementation on to the abstract view table.
ODDB_DEFINE_MAP_CLASS(OdDbViewTable, OdDbViewTableImpl)

OdDbViewTable::OdDbViewTable(OdDbObjectImpl* impl) : OdDbAbstractViewTable(impl) {}
OdDbViewTable::~OdDbViewTable() = default;
