// The symbol-table implementations: record type names, record class tests and the
// uniqueness of record names.
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

namespace
{
bool derivesFrom(const OdRxClass* recordClass, const OdRxClass* tableRecordClass)
{
  return recordClass && tableRecordClass && recordClass->isDerivedFrom(tableRecordClass);
}

// The record type name of each table, by the fixed type number of its record class.
const OdChar* recordTypeNameOf(unsigned recordType)
{
  switch (recordType) {
  case 49: return OD_T("BLOCK_RECORD");
  case 51: return OD_T("LAYER");
  case 53: return OD_T("STYLE");
  case 57: return OD_T("LTYPE");
  case 61: return OD_T("VIEW");
  case 63: return OD_T("UCS");
  case 65: return OD_T("VPORT");
  case 67: return OD_T("APPID");
  case 69: return OD_T("DIMSTYLE");
  default: return OD_T("SYMBOL_TABLE_RECORD");
  }
}

// A text style's record flag 0x01 marks a shape file.
const OdUInt8 kShapeFileFlag = 0x01;
}  // namespace

OdString OdDbSymbolTableImpl::recordTypeName() const { return OdString(OD_T("SYMBOL_TABLE_RECORD")); }
bool OdDbSymbolTableImpl::isRecordClass(const OdRxClass* recordClass) const
{
  return derivesFrom(recordClass, OdDbSymbolTableRecord::desc());
}
bool OdDbSymbolTableImpl::namesMustBeUnique(const OdDbObject*) const { return true; }

template <unsigned RecordType>
OdString OdDbTypedSymbolTableImpl<RecordType>::recordTypeName() const
{
  return OdString(recordTypeNameOf(RecordType));
}

// A record class that is not registered admits nothing.
template <unsigned RecordType>
bool OdDbTypedSymbolTableImpl<RecordType>::isRecordClass(const OdRxClass* recordClass) const
{
  return derivesFrom(recordClass, odDbDwgClassSlot(RecordType));
}

template class OdDbTypedSymbolTableImpl<49>;
template class OdDbTypedSymbolTableImpl<51>;
template class OdDbTypedSymbolTableImpl<53>;
template class OdDbTypedSymbolTableImpl<57>;
template class OdDbTypedSymbolTableImpl<61>;
template class OdDbTypedSymbolTableImpl<63>;
template class OdDbTypedSymbolTableImpl<65>;
template class OdDbTypedSymbolTableImpl<67>;
template class OdDbTypedSymbolTableImpl<69>;

bool OdDbTextStyleTableImpl::namesMustBeUnique(const OdDbObject* record) const
{
  if (!record) return true;
  const OdDbSymbolTableRecordImpl* impl =
      dynamic_cast<const OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(record));
  return !(impl && impl->flagBit(kShapeFileFlag));
}

bool OdDbViewportTableImpl::namesMustBeUnique(const OdDbObject*) const { return false; }
bool OdDbVXTableImpl::namesMustBeUnique(const OdDbObject*) const { return false; }
