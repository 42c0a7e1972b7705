// OdDbSymbolTable: lookups by name, adding records and the iterator.
#include "database/symtab/OdDbSymbolTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableIteratorImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTable, OdDbObject, OD_T("AcDbSymbolTable"))

OdDbSymbolTable::OdDbSymbolTable(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSymbolTable::~OdDbSymbolTable() = default;

OdDbSymbolTableImpl* OdDbSymbolTable::tableImpl() const { return static_cast<OdDbSymbolTableImpl*>(m_pImpl); }

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const
{
  assertReadEnabled();
  return tableImpl()->findId(name, getErasedRecord);
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OpenMode mode, bool getErasedRecord) const
{
  const OdDbObjectId id = getAt(name, getErasedRecord);
  if (id.isNull()) return OdDbSymbolTableRecordPtr();
  OdDbObjectPtr record = id.openObject(mode, getErasedRecord);
  return OdDbSymbolTableRecord::castFrom(record.get());
}

bool OdDbSymbolTable::has(const OdDbObjectId& id) const
{
  assertReadEnabled();
  return tableImpl()->indexOfId(id) >= 0;
}

bool OdDbSymbolTable::has(const OdString& name) const
{
  assertReadEnabled();
  OdUInt32 at = 0;
  return tableImpl()->findLive(name, false, at);
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  // A resident table lives as long as its stub; a table outside a database is held.
  const OdDbObject* holder = m_pImpl->m_id.isNull() ? this : nullptr;
  OdDbSymbolTableIteratorImpl* walk = new OdDbSymbolTableIteratorImpl(holder, &tableImpl()->m_items);
  OdDbSymbolTableIteratorPtr iterator = odDbNewSymbolTableIterator(walk);
  walk->start(true, true);
  walk->start(atBeginning, skipErased);
  return iterator;
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  OdDbSymbolTableImpl* impl = tableImpl();
  OdDbDatabase* database = impl->m_pDatabase;
  if (!database) throw OdError(eNoDatabase);
  if (!impl->isRecordClass(record->isA())) throw OdError(eNotThatKindOfClass);
  const bool unique = impl->requiresUniqueName(record);
  const OdString name = record->getName();
  if (unique && name.isEmpty()) throw OdError(eEmptyRecordName);
  assertWriteEnabled();
  OdUInt32 at = 0;
  if (impl->findLive(name, false, at) && unique) throw OdError_DuplicateRecordName(impl->m_items[impl->m_index[at]].m_id);

  OdDbObjectImpl* recordImpl = OdDbObjectImpl::getImpl(record);
  OdDbObjectId id = recordImpl->m_id;
  if (!id.isNull()) {
    if (recordImpl->m_pDatabase != database) throw OdError(eWrongDatabase);
    record->setOwnerId(impl->m_id);
  } else {
    id = odDbAddObject(database, record, impl->m_id);
    if (id.isNull()) throw OdError(eNoDatabase);
  }
  impl->appendItem(id, at);
  return id;
}
