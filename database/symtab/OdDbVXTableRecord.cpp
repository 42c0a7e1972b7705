// OdDbVXTableRecord: run-time class and construction.
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbVXTableRecord, OdDbVXTableRecordImpl)

OdDbVXTableRecord::OdDbVXTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbVXTableRecord::~OdDbVXTableRecord() = default;
