// The repairs of the DWG recovery: each goes straight to the implementation it names.
#include "database/filing/OdDbRecoverAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

namespace OdDbRecoverAccess
{
OdDbObjectId& tableIdSlot(OdDbDatabase* database, OdDbTableIndex index)
{
  return OdDbDatabaseImpl::getImpl(database)->m_tableIds[index];
}
OdDbObjectId& dictionaryIdSlot(OdDbDatabase* database, OdDbDictionaryIndex index)
{
  return OdDbDatabaseImpl::getImpl(database)->m_dictionaryIds[index];
}
OdDbObjectId& cachedIdSlot(OdDbDatabase* database, OdDbCachedIndex index)
{
  return OdDbDatabaseImpl::getImpl(database)->m_cachedIds[index];
}
OdDbObjectId& namedObjectsDictionaryIdSlot(OdDbDatabase* database)
{
  return OdDbDatabaseImpl::getImpl(database)->m_namedObjectsDictionaryId;
}
OdDbObjectId recordedPaperSpaceId(const OdDbDatabase* database)
{
  return OdDbDatabaseImpl::getImpl(database)->m_dwgReserved.recordedPaperSpaceId;
}

OdArray<OdDbObjectId> listedIds(const OdDbObject* table)
{
  OdArray<OdDbObjectId> ids;
  for (const OdSymbolTableItem& item : OdDbSymbolTableImpl::getImpl(table)->m_items) ids.push_back(item.m_id);
  return ids;
}
void listId(OdDbObject* table, const OdString& name, const OdDbObjectId& id)
{
  OdDbSymbolTableImpl* impl = OdDbSymbolTableImpl::getImpl(table);
  OdUInt32 position = 0;
  impl->find(name, position);
  impl->appendItem(id, position);
}
void unlistId(OdDbObject* table, const OdDbObjectId& id) { OdDbSymbolTableImpl::getImpl(table)->removeId(id); }
OdInt32 indexOfId(const OdDbObject* table, const OdDbObjectId& id)
{
  return OdDbSymbolTableImpl::getImpl(table)->indexOfId(id);
}
OdDbObjectId spaceSlotId(const OdDbObject* blockTable, bool model)
{
  const auto* impl = static_cast<const OdDbBlockTableImpl*>(OdDbSymbolTableImpl::getImpl(blockTable));
  return model ? impl->modelSpaceId() : impl->paperSpaceId();
}
void setSpaceSlotId(OdDbObject* blockTable, bool model, const OdDbObjectId& id)
{
  auto* impl = static_cast<OdDbBlockTableImpl*>(OdDbSymbolTableImpl::getImpl(blockTable));
  if (model) impl->setModelSpaceId(id);
  else impl->setPaperSpaceId(id);
}
OdDbObjectId& linetypeSlot(OdDbObject* linetypeTable, bool byBlock)
{
  auto* impl = static_cast<OdDbLinetypeTableImpl*>(OdDbSymbolTableImpl::getImpl(linetypeTable));
  return byBlock ? impl->m_byBlockId : impl->m_byLayerId;
}
}  // namespace OdDbRecoverAccess
