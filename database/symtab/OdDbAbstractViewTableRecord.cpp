// OdDbAbstractViewTableRecord: run-time class and construction.
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbAbstractViewTableRecord)

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbAbstractViewTableRecord::~OdDbAbstractViewTableRecord() = default;
