// The stores of a file loader: each goes straight to the implementation it names.
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/objects/render/OdDbSun.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"

namespace
{
struct TableSlot
{
  const OdChar* name;
  OdDbTableIndex slot;
};
// The VX table has a slot in the database but no entry here, so it cannot be reached by name
// through tableId or setTableId.
const TableSlot kTableSlots[] = {
    {OD_T("VPORT"), kViewportTable}, {OD_T("LTYPE"), kLinetypeTable},     {OD_T("LAYER"), kLayerTable},
    {OD_T("STYLE"), kTextStyleTable}, {OD_T("VIEW"), kViewTable},          {OD_T("UCS"), kUCSTable},
    {OD_T("APPID"), kRegAppTable},    {OD_T("DIMSTYLE"), kDimStyleTable}, {OD_T("BLOCK_RECORD"), kBlockTable},
};
// Returns a pointer into the database's own array of table ids, so a write through it changes the
// drawing directly. An unlisted name gives null, which both callers test for.
OdDbObjectId* slotOf(OdDbDatabase* database, const OdChar* dxfName)
{
  for (const TableSlot& table : kTableSlots)
    if (OdString(table.name) == OdString(dxfName)) return &OdDbDatabaseImpl::getImpl(database)->m_tableIds[table.slot];
  return nullptr;
}
// The cast gives null for an object that is no table record. recordFlags accepts any object and
// tests for that; the setters take a typed record and use the result directly.
OdDbSymbolTableRecordImpl* recordImplOf(const OdDbObject* record)
{
  return dynamic_cast<OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(record));
}
// A reference makes its list of attributes when asked to make it (sub-entities follow).
OdEntitySeqEndContainer* subEntityListOf(const OdDbObject* owner, bool make)
{
  // The make argument separates looking from building: the read functions pass false so that a
  // query leaves the owner as it was, while the functions that store or append pass true.
  return OdDbObjectImpl::getImpl(owner)->subEntityList(make);
}
}  // namespace

namespace OdDbLoaderAccess
{
OdUInt64 nextHandle(OdDbDatabase* database) { return OdDbDatabaseImpl::getImpl(database)->nextHandle(); }
OdUInt64 newHandle(OdDbDatabase* database) { return OdDbDatabaseImpl::getImpl(database)->newHandle(); }
OdUInt64 handseed(OdDbDatabase* database) { return OdDbDatabaseImpl::getImpl(database)->getHANDSEED(); }
// The seed goes through the implementation's setter, not into a field, unlike the original
// version, maintenance and file type below.
void setHandseed(OdDbDatabase* database, OdUInt64 seed) { OdDbDatabaseImpl::getImpl(database)->setHANDSEED(seed); }
void setOriginalVersion(OdDbDatabase* database, OdInt32 version)
{
  OdDbDatabaseImpl::getImpl(database)->m_originalVersion = version;
}
void setOriginalMaintenance(OdDbDatabase* database, OdInt32 maintenance)
{
  OdDbDatabaseImpl::getImpl(database)->m_originalMaintenance = maintenance;
}
void setOriginalFileType(OdDbDatabase* database, OdInt32 type)
{
  // odDbCreateDefaultContents reads this value while a file is loading to decide which default
  // records to make, so it has to be stored before that call.
  OdDbDatabaseImpl::getImpl(database)->m_originalFileType = type;
}
void repairFundamentals(OdDbDatabase* database, OdAuditInfo* audit, bool repair)
{
  OdDbDatabaseImpl::getImpl(database)->repairFundamentals(audit, repair);
}
bool repairTablesAndSpaceBlocks(OdDbDatabase* database, OdAuditInfo* audit, bool repair)
{
  return OdDbDatabaseImpl::getImpl(database)->repairTablesAndSpaceBlocks(audit, repair);
}
OdDbObjectId tableId(OdDbDatabase* database, const OdChar* dxfName)
{
  const OdDbObjectId* slot = slotOf(database, dxfName);
  return slot ? *slot : OdDbObjectId();
}
void setTableId(OdDbDatabase* database, const OdChar* dxfName, const OdDbObjectId& id)
{
  // A name that is not in the list is ignored without an error, and the id is dropped.
  if (OdDbObjectId* slot = slotOf(database, dxfName)) *slot = id;
}
void setNamedObjectsDictionaryId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_namedObjectsDictionaryId = id;
}
void setLinetypeContinuousId(OdDbDatabase* database, const OdDbObjectId& id)
{
  // Stores only the database's shortcut to the record; the linetype table itself is not touched.
  OdDbDatabaseImpl::getImpl(database)->m_cachedIds[kLinetypeContinuousId] = id;
}
OdDbObjectId viewportEntityHeaderId(const OdDbObject* viewport)
{
  // The parameter may be any object, so the cast is checked and a non-viewport gives a null id.
  // The two functions that follow take a typed viewport and cast without a check.
  const auto* impl = dynamic_cast<const OdDbViewportImpl*>(OdDbObjectImpl::getImpl(viewport));
  return impl ? impl->m_entityHeaderId : OdDbObjectId();
}
void setViewportEntityHeaderId(OdDbViewport* viewport, const OdDbObjectId& id)
{
  static_cast<OdDbViewportImpl*>(OdDbObjectImpl::getImpl(viewport))->m_entityHeaderId = id;
}
OdInt16 viewportNumberAsRead(const OdDbViewport* viewport)
{
  return static_cast<const OdDbViewportImpl*>(OdDbObjectImpl::getImpl(viewport))->m_numberAsRead;
}
void setFirstVxRecordId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_firstVxRecordId = id;
}
void setLayerZeroId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_cachedIds[kLayerZeroId] = id;
}
void setTextStyleStandardId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_cachedIds[kTextStyleStandardId] = id;
}
void setDimStyleStandardId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl::getImpl(database)->m_cachedIds[kDimStyleStandardId] = id;
}
void setCurrentDimStyleId(OdDbDatabase* database, const OdDbObjectId& id)
{
  // Sets the current style through the DIMSTYLE setter; the cached id of the style "Standard" is a
  // separate value, stored by setDimStyleStandardId.
  OdDbDatabaseImpl::getImpl(database)->setDIMSTYLE(id);
}
void setBlockBeginId(OdDbBlockTableRecord* record, const OdDbObjectId& id) { implOf(record)->m_blockBeginId = id; }
void setBlockEndId(OdDbBlockTableRecord* record, const OdDbObjectId& id) { implOf(record)->m_blockEndId = id; }
void setBlockNameForVersion(OdDbBlockTableRecord* record, const OdString& name, int version)
{
  implOf(record)->setNameForVersion(name, version);
}
void setRecordNameField(OdDbSymbolTableRecord* record, const OdString& name)
{
  recordImplOf(record)->setNameField(name);
}
OdUInt16 recordFlags(const OdDbObject* record)
{
  const OdDbSymbolTableRecordImpl* impl = recordImplOf(record);
  return impl ? impl->flags() : 0;
}
void setRecordFlags(OdDbSymbolTableRecord* record, OdUInt16 flags) { recordImplOf(record)->setFlags(flags); }
void setRecordXrefBlockId(OdDbSymbolTableRecord* record, const OdDbObjectId& block)
{
  // The record is handed over beside the block id, since the implementation's setter takes both.
  recordImplOf(record)->setXrefBlockId(block, record);
}
OdString blockNameField(const OdDbBlockTableRecord* record) { return implOf(record)->name(); }
void setBlockAnonymous(OdDbBlockTableRecord* record) { implOf(record)->setAnonymous(true); }
void clearBlockHasAttributes(OdDbBlockTableRecord* record) { implOf(record)->setHasAttributeDefinitions(false); }
void setBlockNameNotSplit(OdDbBlockTableRecord* record) { implOf(record)->setBlockFlag(kOdDbBlockNameNotSplit, true); }
// Not a pure query: asking with make set can create the list on a reference. Use subEntityIds when
// the owner must stay unchanged.
bool hasSubEntityList(const OdDbObject* owner) { return subEntityListOf(owner, true) != nullptr; }
OdArray<OdDbObjectId> subEntityIds(const OdDbObject* owner)
{
  // An owner without a list gives an empty array, the same answer as an owner whose list has no
  // entries.
  const OdEntitySeqEndContainer* list = subEntityListOf(owner, false);
  return list ? list->toArray() : OdArray<OdDbObjectId>();
}
OdDbObjectId sequenceEndId(const OdDbObject* owner)
{
  const OdEntitySeqEndContainer* list = subEntityListOf(owner, false);
  return list ? list->m_sequenceEndId : OdDbObjectId();
}
// The list is used without a test, so the owner must be of a kind that keeps one; hasSubEntityList
// tells beforehand.
void setSequenceEndId(OdDbEntity* owner, const OdDbObjectId& id) { subEntityListOf(owner, true)->m_sequenceEndId = id; }
void appendSubEntity(OdDbEntity* owner, OdDbEntity* entity)
{
  // The loader has checked the class and made the entity resident: it only joins the list.
  OdEntitySeqEndContainer* list = subEntityListOf(owner, true);
  OdDbObjectId id = entity->objectId();
  // An entity without an id is not in a database yet: it is added to the owner's database with the
  // owner set in the same call. One that already has an id keeps it and is given the new owner
  // only when its present owner differs. Either way the list receives a valid id of an entity that
  // points back to this owner.
  if (id.isNull()) id = owner->database()->addObject(entity, owner->objectId());
  else if (entity->ownerId() != owner->objectId()) entity->setOwnerId(owner->objectId());
  list->append(id);
}
void markIndexUnsorted(OdDbSymbolTable* table) { table->tableImpl()->markIndexUnsorted(); }
bool isProxy(OdDbObject* object) { return OdDbObjectImpl::getImpl(object)->proxyStuff() != nullptr; }
OdRxClass* proxyOriginalClass(const OdDbObject* object)
{
  const OdProxyStuff* proxy = OdDbObjectImpl::getImpl(object)->proxyStuff();
  // Null has two meanings here: the object is no proxy, or it is a proxy without a recorded class.
  // Call isProxy to tell them apart.
  return proxy ? proxy->m_pOriginalClass.get() : nullptr;
}
void setProxyOriginalClass(OdDbObject* proxy, OdRxClass* cls)
{
  // The object must already be a proxy, because its proxy data is used without a test.
  OdDbObjectImpl::getImpl(proxy)->proxyStuff()->m_pOriginalClass = cls;
}

bool adoptSunOfOwner(OdDbObject* object)
{
  // The sun needs an id of its own, since that id is what the owner's record will hold. The null
  // test comes first because the later tests use the object.
  if (!object || OdDbSun::castFrom(object).isNull() || object->objectId().isNull()) return false;
  // Opening for read is enough, as the id is written straight into the implementation and not
  // through a public setter. The pointer must stay in scope until then, because record points into
  // the object it holds open.
  OdDbObjectPtr owner = object->ownerId().openObject(OdDbObject::kForRead);
  OdDbAbstractViewTableRecordImpl* record =
      owner.isNull() ? nullptr : dynamic_cast<OdDbAbstractViewTableRecordImpl*>(OdDbObjectImpl::getImpl(owner.get()));
  // The first sun wins: when a record already names one, a second sun with the same owner is left
  // alone and the call returns false.
  if (!record || !record->m_sunId.isNull()) return false;
  record->m_sunId = object->objectId();
  return true;
}

void forEachNotLoaded(OdDbDatabase* database, const std::function<void(OdDbStub*)>& visit)
{
  // A null database and a database without a handle map are both treated as having nothing to
  // visit.
  const OdDbHandleMap* map = database ? OdDbDatabaseImpl::getImpl(database)->handleMap() : nullptr;
  if (!map) return;
  map->forEach([&](OdDbStub* stub) {
    // The visit runs inside the map's own walk, so whatever it does to the map happens while the
    // walk is in progress.
    if (stub->flagsSet(kOdDbStubNotLoaded1)) visit(stub);
  });
}
}  // namespace OdDbLoaderAccess
