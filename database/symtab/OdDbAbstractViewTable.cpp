// OdDbAbstractViewTable: run-time class and construction.
#include "database/symtab/OdDbAbstractViewTable.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbAbstractViewTable)

OdDbAbstractViewTable::OdDbAbstractViewTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbAbstractViewTable::~OdDbAbstractViewTable() = default;
