// What a file loader sets in a drawing beyond the public interface, as plain stores without
// the checks of the public setters: the release the file came from, the handle seed, the
// table and dictionary ids it reads, the begin and end of a block record, a proxy's class.
#pragma once
#include <functional>
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdAuditInfo;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbObject;
class OdDbEntity;
class OdDbStub;
class OdDbSymbolTable;
class OdDbSymbolTableRecord;
class OdDbViewport;
class OdRxClass;

namespace OdDbLoaderAccess
{
// The larger of HANDSEED and the map's seed.
OdUInt64 nextHandle(OdDbDatabase* database);
// The handle the next added object receives (below the top of the range when the seed has
// reached it).
OdUInt64 newHandle(OdDbDatabase* database);
// HANDSEED as read (0: none).
OdUInt64 handseed(OdDbDatabase* database);
void setHandseed(OdDbDatabase* database, OdUInt64 seed);
// The release and maintenance version the drawing was read from.
void setOriginalVersion(OdDbDatabase* database, OdInt32 version);
void setOriginalMaintenance(OdDbDatabase* database, OdInt32 maintenance);
// 0 read from DWG, 1 from DXF.
void setOriginalFileType(OdDbDatabase* database, OdInt32 type);
// The repair of the tables, dictionaries and records a drawing cannot be without.
void repairFundamentals(OdDbDatabase* database, OdAuditInfo* audit, bool repair);
// The symbol tables and the model-space and paper-space blocks: true when one was missing.
bool repairTablesAndSpaceBlocks(OdDbDatabase* database, OdAuditInfo* audit, bool repair);
// The symbol table of a DXF table name ("VPORT" ... "BLOCK_RECORD"); a null id for another name.
OdDbObjectId tableId(OdDbDatabase* database, const OdChar* dxfName);
void setTableId(OdDbDatabase* database, const OdChar* dxfName, const OdDbObjectId& id);
void setNamedObjectsDictionaryId(OdDbDatabase* database, const OdDbObjectId& id);
void setLinetypeContinuousId(OdDbDatabase* database, const OdDbObjectId& id);
// The cached ids of layer "0", text style and dimension style "Standard".
void setLayerZeroId(OdDbDatabase* database, const OdDbObjectId& id);
void setTextStyleStandardId(OdDbDatabase* database, const OdDbObjectId& id);
void setDimStyleStandardId(OdDbDatabase* database, const OdDbObjectId& id);
// DIMSTYLE.
void setCurrentDimStyleId(OdDbDatabase* database, const OdDbObjectId& id);
// The BLOCK and ENDBLK entities of a block record; its name as a file of that version has it.
void setBlockBeginId(OdDbBlockTableRecord* record, const OdDbObjectId& id);
void setBlockEndId(OdDbBlockTableRecord* record, const OdDbObjectId& id);
void setBlockNameForVersion(OdDbBlockTableRecord* record, const OdString& name, int version);
// A table record's name as stored (no check, no rename of what refers to it), its flag byte
// (0 of an object that is no table record) and the block of the external reference it came
// from.
void setRecordNameField(OdDbSymbolTableRecord* record, const OdString& name);
OdUInt16 recordFlags(const OdDbObject* record);
void setRecordFlags(OdDbSymbolTableRecord* record, OdUInt16 flags);
void setRecordXrefBlockId(OdDbSymbolTableRecord* record, const OdDbObjectId& block);
// A block record's name as stored; its anonymous, has-attributes and name-not-split bits.
OdString blockNameField(const OdDbBlockTableRecord* record);
void setBlockAnonymous(OdDbBlockTableRecord* record);
void clearBlockHasAttributes(OdDbBlockTableRecord* record);
void setBlockNameNotSplit(OdDbBlockTableRecord* record);
// The list of sub-entities closed by a sequence end that an entity owns (polylines, meshes,
// block references): whether it has one (a reference makes its list of attributes here, for
// the sub-entities that follow), its entries, its sequence end, and appending to it.
bool hasSubEntityList(const OdDbObject* owner);
OdArray<OdDbObjectId> subEntityIds(const OdDbObject* owner);
OdDbObjectId sequenceEndId(const OdDbObject* owner);
void setSequenceEndId(OdDbEntity* owner, const OdDbObjectId& id);
void appendSubEntity(OdDbEntity* owner, OdDbEntity* entity);
// The table's name index is sorted again when next used (after records were renamed).
void markIndexUnsorted(OdDbSymbolTable* table);
// The VX record a viewport links to (DWG up to version 23), and the number its file gave it
// (-1: none read); of an object that is no viewport, a null id.
OdDbObjectId viewportEntityHeaderId(const OdDbObject* viewport);
void setViewportEntityHeaderId(OdDbViewport* viewport, const OdDbObjectId& id);
OdInt16 viewportNumberAsRead(const OdDbViewport* viewport);
// The head of the drawing's VX chain.
void setFirstVxRecordId(OdDbDatabase* database, const OdDbObjectId& id);
// A proxy object or entity; the class a new proxy stands for.
bool isProxy(OdDbObject* object);
// The class a proxy stands for; null for an object that is no proxy or names none.
OdRxClass* proxyOriginalClass(const OdDbObject* object);
void setProxyOriginalClass(OdDbObject* proxy, OdRxClass* cls);
// A sun read with a view or viewport record as its owner becomes that record's sun when the
// record names none (another writer's record leaves out its reference to the sun it owns);
// true when it did. Anything else is left alone.
bool adoptSunOfOwner(OdDbObject* object);
// Calls the visit with the stub of every object of the drawing's map that is not loaded yet.
void forEachNotLoaded(OdDbDatabase* database, const std::function<void(OdDbStub*)>& visit);
}  // namespace OdDbLoaderAccess
