// OdDbViewTableRecord: run-time class and construction.
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbViewTableRecord, OdDbViewTableRecordImpl)

OdDbViewTableRecord::OdDbViewTableRecord(OdDbObjectImpl* impl) : OdDbAbstractViewTableRecord(impl) {}
OdDbViewTableRecord::~OdDbViewTableRecord() = default;
