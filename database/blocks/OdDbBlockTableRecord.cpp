// OdDbBlockTableRecord: run-time class and construction.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord, OdDbBlockTableRecordImpl, 49)

OdDbBlockTableRecord::OdDbBlockTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;
