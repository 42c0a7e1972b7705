// The stores of a file loader: each goes straight to the implementation it names.
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

namespace
{
struct TableSlot
{
  const OdChar* name;
  OdDbTableIndex slot;
};
const TableSlot kTableSlots[] = {
    {OD_T("VPORT"), kViewportTable}, {OD_T("LTYPE"), kLinetypeTable},     {OD_T("LAYER"), kLayerTable},
    {OD_T("STYLE"), kTextStyleTable}, {OD_T("VIEW"), kViewTable},          {OD_T("UCS"), kUCSTable},
    {OD_T("APPID"), kRegAppTable},    {OD_T("DIMSTYLE"), kDimStyleTable}, {OD_T("BLOCK_RECORD"), kBlockTable},
};
OdDbObjectId* slotOf(OdDbDatabase* database, const OdChar* dxfName)
{
  for (const TableSlot& table : kTableSlots)
    if (OdString(table.name) == OdString(dxfName)) return &OdDbDatabaseImpl::getImpl(database)->m_tableIds[table.slot];
  return nullptr;
}
}  // namespace

namespace OdDbLoaderAccess
{
OdUInt64 nextHandle(OdDbDatabase* database) { return OdDbDatabaseImpl::getImpl(database)->nextHandle(); }
OdUInt64 handseed(OdDbDatabase* database) { return OdDbDatabaseImpl::getImpl(database)->getHANDSEED(); }
void setHandseed(OdDbDatabase* database, OdUInt64 seed) { OdDbDatabaseImpl::getImpl(database)->setHANDSEED(seed); }
void setOriginalVersion(OdDbDatabase* database, OdInt32 version)
{
  OdDbDatabaseImpl::getImpl(database)->m_originalVersion = version;
}
void setOriginalMaintenance(OdDbDatabase* database, OdInt32 maintenance)
{
  OdDbDatabaseImpl::getImpl(database)->m_originalMaintenance = maintenance;
}
void repairFundamentals(OdDbDatabase* database, OdAuditInfo* audit, bool repair)
{
  OdDbDatabaseImpl::getImpl(database)->repairFundamentals(audit, repair);
}
OdDbObjectId tableId(OdDbDatabase* database, const OdChar* dxfName)
{
  const OdDbObjectId* slot = slotOf(database, dxfName);
  return slot ? *slot : OdDbObjectId();
}
void setTableId(OdDbDatabase* database, const OdChar* dxfName, const OdDbObjectId& id)
{
  if (OdDbObjectId* slot = slotOf(database, dxfName)) *slot = id;
}
void setNamedObjectsDictionaryId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_namedObjectsDictionaryId = id;
}
void setLinetypeContinuousId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_cachedIds[kLinetypeContinuousId] = id;
}
void setCurrentDimStyleId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->setDIMSTYLE(id);
}
void setBlockBeginId(OdDbBlockTableRecord* record, const OdDbObjectId& id) { implOf(record)->m_blockBeginId = id; }
void setBlockEndId(OdDbBlockTableRecord* record, const OdDbObjectId& id) { implOf(record)->m_blockEndId = id; }
void setBlockNameForVersion(OdDbBlockTableRecord* record, const OdString& name, int version)
{
  implOf(record)->setNameForVersion(name, version);
}
void markIndexUnsorted(OdDbSymbolTable* table) { table->tableImpl()->markIndexUnsorted(); }
bool isProxy(OdDbObject* object) { return OdDbObjectImpl::getImpl(object)->proxyStuff() != nullptr; }
void setProxyOriginalClass(OdDbObject* proxy, OdRxClass* cls)
{
  OdDbObjectImpl::getImpl(proxy)->proxyStuff()->m_pOriginalClass = cls;
}
}  // namespace OdDbLoaderAccess
