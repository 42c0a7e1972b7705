// OdDbFontTableRecord: run-time class and construction.
#include "database/symtab/OdDbFontTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbFontTableRecord, OdDbFontTableRecordImpl)

OdDbFontTableRecord::OdDbFontTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbFontTableRecord::~OdDbFontTableRecord() = default;
