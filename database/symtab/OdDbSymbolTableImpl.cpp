// The symbol-table implementations: record type names, record class tests and the
// uniqueness of record names.
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

namespace
{
// Record classes by their fixed DWG type numbers; a record class that is not registered
// admits nothing.
enum RecordType : unsigned
{
  kBlockRecord = 49,
  kLayerRecord = 51,
  kTextStyleRecord = 53,
  kLinetypeRecord = 57,
  kViewRecord = 61,
  kUcsRecord = 63,
  kViewportRecord = 65,
  kRegAppRecord = 67,
  kDimStyleRecord = 69,
};

bool derivesFrom(const OdRxClass* recordClass, const OdRxClass* tableRecordClass)
{
  return recordClass && tableRecordClass && recordClass->isDerivedFrom(tableRecordClass);
}

bool derivesFromType(const OdRxClass* recordClass, RecordType type)
{
  return derivesFrom(recordClass, odDbDwgClassSlot(type));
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

OdString OdDbDimStyleTableImpl::recordTypeName() const { return OdString(OD_T("DIMSTYLE")); }
bool OdDbDimStyleTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kDimStyleRecord); }

OdString OdDbBlockTableImpl::recordTypeName() const { return OdString(OD_T("BLOCK_RECORD")); }
bool OdDbBlockTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kBlockRecord); }

OdString OdDbLayerTableImpl::recordTypeName() const { return OdString(OD_T("LAYER")); }
bool OdDbLayerTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kLayerRecord); }

OdString OdDbLinetypeTableImpl::recordTypeName() const { return OdString(OD_T("LTYPE")); }
bool OdDbLinetypeTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kLinetypeRecord); }

OdString OdDbRegAppTableImpl::recordTypeName() const { return OdString(OD_T("APPID")); }
bool OdDbRegAppTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kRegAppRecord); }

OdString OdDbTextStyleTableImpl::recordTypeName() const { return OdString(OD_T("STYLE")); }
bool OdDbTextStyleTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kTextStyleRecord); }
bool OdDbTextStyleTableImpl::namesMustBeUnique(const OdDbObject* record) const
{
  if (!record) return true;
  const OdDbSymbolTableRecordImpl* impl =
      dynamic_cast<const OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(record));
  return !(impl && impl->flagBit(kShapeFileFlag));
}

OdString OdDbUCSTableImpl::recordTypeName() const { return OdString(OD_T("UCS")); }
bool OdDbUCSTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kUcsRecord); }

OdString OdDbViewportTableImpl::recordTypeName() const { return OdString(OD_T("VPORT")); }
bool OdDbViewportTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kViewportRecord); }
bool OdDbViewportTableImpl::namesMustBeUnique(const OdDbObject*) const { return false; }

OdString OdDbViewTableImpl::recordTypeName() const { return OdString(OD_T("VIEW")); }
bool OdDbViewTableImpl::isRecordClass(const OdRxClass* c) const { return derivesFromType(c, kViewRecord); }

bool OdDbVXTableImpl::namesMustBeUnique(const OdDbObject*) const { return false; }
