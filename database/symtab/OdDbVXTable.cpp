// OdDbVXTable: run-time class, construction and adding records.
#include "database/symtab/OdDbVXTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbVXTable, OdDbVXTableImpl)

OdDbVXTable::OdDbVXTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbVXTable::~OdDbVXTable() = default;

OdDbObjectId OdDbVXTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  assertWriteEnabled();
  OdDbSymbolTableImpl* impl = tableImpl();
  if (impl->m_items.size() == 1) {
    record->setName(OD_T("1"));
    return OdDbSymbolTable::add(record);
  }
  OdDbObjectId id = OdDbObjectImpl::getImpl(record)->m_id;
  if (!id.isNull()) {
    record->setOwnerId(impl->m_id);
  } else {
    if (!impl->m_pDatabase) throw OdError(eNoDatabase);
    id = impl->m_pDatabase->addObject(record, impl->m_id);
  }
  impl->appendItemUnsorted(id);
  return id;
}
