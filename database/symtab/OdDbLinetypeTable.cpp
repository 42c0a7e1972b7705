// OdDbLinetypeTable: the ByBlock and ByLayer slots in lookups, adding and DWG filing.
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFieldIo.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbLinetypeTable, OdDbLinetypeTableImpl)

namespace
{
const OdChar kByBlock[] = OD_T("ByBlock");
const OdChar kByLayer[] = OD_T("ByLayer");

// The slot a name stands for, or null for an ordinary name.
OdDbObjectId* slotOf(OdDbLinetypeTableImpl* impl, const OdString& name)
{
  if (name.compareNoCase(kByBlock) == 0) return &impl->m_byBlockId;
  if (name.compareNoCase(kByLayer) == 0) return &impl->m_byLayerId;
  return nullptr;
}
}  // namespace

OdDbLinetypeTable::OdDbLinetypeTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbLinetypeTable::~OdDbLinetypeTable() = default;

OdDbObjectId OdDbLinetypeTable::byBlockId() const
{
  assertReadEnabled();
  return implOf(this)->m_byBlockId;
}

OdDbObjectId OdDbLinetypeTable::byLayerId() const
{
  assertReadEnabled();
  return implOf(this)->m_byLayerId;
}

OdDbObjectId OdDbLinetypeTable::getAt(const OdString& name, bool getErasedRecord) const
{
  assertReadEnabled();
  if (const OdDbObjectId* slot = slotOf(implOf(this), name)) return *slot;
  return OdDbSymbolTable::getAt(name, getErasedRecord);
}

OdDbSymbolTableRecordPtr OdDbLinetypeTable::getAt(const OdString& name, OpenMode mode, bool getErasedRecord) const
{
  assertReadEnabled();
  if (const OdDbObjectId* slot = slotOf(implOf(this), name)) {
    if (slot->isNull()) return OdDbSymbolTableRecordPtr();
    OdDbObjectPtr object = slot->openObject(mode, getErasedRecord);
    return OdDbSymbolTableRecordPtr(static_cast<OdDbSymbolTableRecord*>(object.get()));
  }
  return OdDbSymbolTable::getAt(name, mode, getErasedRecord);
}

bool OdDbLinetypeTable::has(const OdDbObjectId& id) const
{
  assertReadEnabled();
  if (id.isNull()) return false;
  const OdDbLinetypeTableImpl* impl = implOf(this);
  if (id == impl->m_byBlockId || id == impl->m_byLayerId) return true;
  return OdDbSymbolTable::has(id);
}

bool OdDbLinetypeTable::has(const OdString& name) const
{
  assertReadEnabled();
  if (slotOf(implOf(this), name)) return true;
  return OdDbSymbolTable::has(name);
}

OdDbObjectId OdDbLinetypeTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  if (OdDbLinetypeTableRecord::castFrom(record).isNull() && !implOf(this)->isRecordClass(record->isA()))
    throw OdError(eNotThatKindOfClass);
  OdDbLinetypeTableImpl* impl = implOf(this);
  OdDbObjectId* slot = slotOf(impl, record->getName());
  if (!slot) return OdDbSymbolTable::add(record);
  assertWriteEnabled();
  if (!slot->isNull() && !slot->isErased()) throw OdError_DuplicateRecordName(*slot);
  *slot = odDbJoinRecordToTable(impl, record);
  // The database caches the two pseudo linetypes' ids.
  if (slot == &impl->m_byBlockId)
    OdDbAccess::setLinetypeByBlockId(impl->m_pDatabase, *slot);
  else
    OdDbAccess::setLinetypeByLayerId(impl->m_pDatabase, *slot);
  return *slot;
}

OdDbObjectId odDbJoinRecordToTable(OdDbSymbolTableImpl* table, OdDbSymbolTableRecord* record)
{
  OdDbObjectId id = OdDbObjectImpl::getImpl(record)->m_id;
  if (!id.isNull()) {
    record->setOwnerId(table->m_id);
    return id;
  }
  if (!table->m_pDatabase) throw OdError(eNoDatabase);
  id = OdDbAccess::addObject(table->m_pDatabase, record, table->m_id);
  if (id.isNull()) throw OdError(eNoDatabase);
  return id;
}

namespace
{
// The special linetypes follow the records.
template <class Io, class Self>
void fileSpecialsDwg(Io& io, Self& d)
{
  io.hardOwnership(d.m_byBlockId);
  io.hardOwnership(d.m_byLayerId);
}
}  // namespace

OdResult OdDbLinetypeTable::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSymbolTable::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer);
  fileSpecialsDwg(io, *implOf(this));
  return io.status();
}

void OdDbLinetypeTable::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSymbolTable::writeDwgFields(filer);
  DwgWriter io(filer);
  fileSpecialsDwg(io, *static_cast<const OdDbLinetypeTableImpl*>(implOf(this)));
}
