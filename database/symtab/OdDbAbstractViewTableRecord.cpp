// OdDbAbstractViewTableRecord: run-time class and construction.
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord, OD_T("AcDbAbstractViewTableRecord"))

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbAbstractViewTableRecord::~OdDbAbstractViewTableRecord() = default;
