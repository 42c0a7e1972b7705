// OdDbRegAppTableRecord: run-time class and construction.
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, OdDbRegAppTableRecordImpl, 67)

OdDbRegAppTableRecord::OdDbRegAppTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbRegAppTableRecord::~OdDbRegAppTableRecord() = default;
