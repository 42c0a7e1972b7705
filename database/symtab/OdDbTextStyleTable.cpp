// OdDbTextStyleTable: run-time class, construction and the adding of shape-file records.
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbTextStyleTableImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecordImpl.h"
#include "runtime/OdError.h"

// Adds text styles to their table by two paths: ordinary styles go through the base table's add,
// while shape files are joined to the database and appended straight to the record list.
ODDB_DEFINE_MAP_CLASS(OdDbTextStyleTable, OdDbTextStyleTableImpl)

OdDbTextStyleTable::OdDbTextStyleTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbTextStyleTable::~OdDbTextStyleTable() = default;

OdDbObjectId OdDbTextStyleTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  const OdDbTextStyleTableRecord* styleRecord = dynamic_cast<const OdDbTextStyleTableRecord*>(record);
  if (!styleRecord) throw OdError(eNotThatKindOfClass);
  const OdDbTextStyleTableRecordImpl* style = implOf(styleRecord);
  if (!style->isShapeFile()) return OdDbSymbolTable::add(record);
  // The base add is not called on this path, so write access is checked here, before the record
  // joins the database.
  assertWriteEnabled();
  OdDbSymbolTableImpl* impl = tableImpl();
  const OdDbObjectId id = odDbJoinRecordToTable(impl, record);
  OdSymbolTableItem item;
  // The joining comes first because it yields the id that the list entry holds.
  item.m_id = id;
  impl->m_items.append(item);
  return id;
}
