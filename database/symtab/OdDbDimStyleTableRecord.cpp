// OdDbDimStyleTableRecord: run-time class and construction.
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, OdDbDimStyleTableRecordImpl, 69)

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbDimStyleTableRecord::~OdDbDimStyleTableRecord() = default;
