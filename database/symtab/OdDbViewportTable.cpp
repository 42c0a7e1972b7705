// OdDbViewportTable: run-time class and construction.
#include "database/symtab/OdDbViewportTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbViewportTableImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbViewportTable, OdDbViewportTableImpl)

OdDbViewportTable::OdDbViewportTable(OdDbObjectImpl* impl) : OdDbAbstractViewTable(impl) {}
OdDbViewportTable::~OdDbViewportTable() = default;
