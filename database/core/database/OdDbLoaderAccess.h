// What a file loader sets in a drawing beyond the public interface, as plain stores without
// the checks of the public setters: the release the file came from, the handle seed, the
// table and dictionary ids it reads, the begin and end of a block record, a proxy's class.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdAuditInfo;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbObject;
class OdDbSymbolTable;
class OdRxClass;

namespace OdDbLoaderAccess
{
// The handle the next added object receives.
OdUInt64 nextHandle(OdDbDatabase* database);
// HANDSEED as read (0: none).
OdUInt64 handseed(OdDbDatabase* database);
void setHandseed(OdDbDatabase* database, OdUInt64 seed);
// The release and maintenance version the drawing was read from.
void setOriginalVersion(OdDbDatabase* database, OdInt32 version);
void setOriginalMaintenance(OdDbDatabase* database, OdInt32 maintenance);
// The repair of the tables, dictionaries and records a drawing cannot be without.
void repairFundamentals(OdDbDatabase* database, OdAuditInfo* audit, bool repair);
// The symbol table of a DXF table name ("VPORT" ... "BLOCK_RECORD"); a null id for another name.
OdDbObjectId tableId(OdDbDatabase* database, const OdChar* dxfName);
void setTableId(OdDbDatabase* database, const OdChar* dxfName, const OdDbObjectId& id);
void setNamedObjectsDictionaryId(OdDbDatabase* database, const OdDbObjectId& id);
void setLinetypeContinuousId(OdDbDatabase* database, const OdDbObjectId& id);
// DIMSTYLE.
void setCurrentDimStyleId(OdDbDatabase* database, const OdDbObjectId& id);
// The BLOCK and ENDBLK entities of a block record; its name as a file of that version has it.
void setBlockBeginId(OdDbBlockTableRecord* record, const OdDbObjectId& id);
void setBlockEndId(OdDbBlockTableRecord* record, const OdDbObjectId& id);
void setBlockNameForVersion(OdDbBlockTableRecord* record, const OdString& name, int version);
// The table's name index is sorted again when next used (after records were renamed).
void markIndexUnsorted(OdDbSymbolTable* table);
// A proxy object or entity; the class a new proxy stands for.
bool isProxy(OdDbObject* object);
void setProxyOriginalClass(OdDbObject* proxy, OdRxClass* cls);
}  // namespace OdDbLoaderAccess
