// OdDbLayerTableRecord: run-time class and construction.
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord, OdDbLayerTableRecordImpl, 51)

OdDbLayerTableRecord::OdDbLayerTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbLayerTableRecord::~OdDbLayerTableRecord() = default;
