// OdDbViewportTableRecord: run-time class and construction.
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbViewportTableRecord, OdDbViewportTableRecordImpl)

OdDbViewportTableRecord::OdDbViewportTableRecord(OdDbObjectImpl* impl) : OdDbAbstractViewTableRecord(impl) {}
OdDbViewportTableRecord::~OdDbViewportTableRecord() = default;
