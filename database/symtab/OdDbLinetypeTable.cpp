// OdDbLinetypeTable: the ByBlock and ByLayer slots in lookups, adding and DWG filing.
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/symtab/OdDbSymbolTableIteratorImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbLinetypeTable, OdDbLinetypeTableImpl)

namespace
{
// Compared without regard to case, but written in exactly this form by nameAt and by the repairs
// in audit.
const OdChar kByBlock[] = OD_T("ByBlock");
const OdChar kByLayer[] = OD_T("ByLayer");

// The slot a name stands for, or null for an ordinary name.
OdDbObjectId* slotOf(OdDbLinetypeTableImpl* impl, const OdString& name)
{
  // The address points into impl, so add can assign through it and tell the slots apart by
  // comparing addresses.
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
  // A slot name is never looked up among the ordinary records, even when its slot is empty. The
  // flag for erased records has no effect here; the overload with an open mode passes it to
  // openObject.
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
  // Must come before the slot tests: an empty slot holds the null id, so a null id would otherwise
  // count as held.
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

// The record's name decides where it goes: "BYLAYER" fills the ByLayer slot and stays out of the
// ordinary list, while "Dashed" is left to the base class.
OdDbObjectId OdDbLinetypeTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  if (OdDbLinetypeTableRecord::castFrom(record).isNull() && !implOf(this)->isRecordClass(record->isA()))
    throw OdError(eNotThatKindOfClass);
  OdDbLinetypeTableImpl* impl = implOf(this);
  OdDbObjectId* slot = slotOf(impl, record->getName());
  if (!slot) return OdDbSymbolTable::add(record);
  assertWriteEnabled();
  // An erased record does not block its slot; the new id simply replaces the old one.
  if (!slot->isNull() && !slot->isErased()) throw OdError_DuplicateRecordName(*slot);
  *slot = odDbJoinRecordToTable(impl, record);
  // The database caches the two pseudo linetypes' ids.
  if (slot == &impl->m_byBlockId)
    OdDbAccess::setLinetypeByBlockId(impl->database(), *slot);
  else
    OdDbAccess::setLinetypeByLayerId(impl->database(), *slot);
  return *slot;
}

KIT_RX_DEFINE(OdDbLinetypeTableIterator, OdDbSymbolTableIterator);
OdDbLinetypeTableIterator::OdDbLinetypeTableIterator(OdDbSymbolTableIteratorImpl* impl)
    : OdDbSymbolTableIterator(impl)
{
}
OdDbLinetypeTableIterator::~OdDbLinetypeTableIterator() = default;

OdDbSymbolTableIteratorPtr OdDbLinetypeTable::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  // The table object is handed over only while it has no id of its own; otherwise the walk gets
  // null.
  const OdDbObject* holder = m_pImpl->m_id.isNull() ? this : nullptr;
  OdDbLinetypeTableImpl* impl = implOf(this);
  OdDbSymbolTableIteratorImpl* walk =
      new OdDbTwoSlotsIteratorImpl(holder, &impl->m_items, &impl->m_byBlockId, &impl->m_byLayerId);
  // The iterator's constructor is protected; this local class gives OdRxObjectImpl a public one to
  // call.
  class LinetypeMade : public OdDbLinetypeTableIterator
  {
  public:
    explicit LinetypeMade(OdDbSymbolTableIteratorImpl* w) : OdDbLinetypeTableIterator(w) {}
  };
  OdDbSymbolTableIteratorPtr iterator =
      OdRxObjectImpl<LinetypeMade, OdDbSymbolTableIterator>::createObject(walk);
  walk->start(atBeginning, skipErased);
  return iterator;
}

void OdDbLinetypeTable::writeDxf(OdDbDxfFiler* filer) const
{
  // The object part is written for all filers; the records and the closing "ENDTAB" only for file
  // filers.
  OdDbObject::writeDxf(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  const bool r12 = filer->fileVersion() <= kDbRelease12;
  for (OdDbSymbolTableIteratorPtr it = newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull()) continue;
    // Tested by the record's name, not by its slot, so a record of such a name in the ordinary
    // list is left out too.
    if (r12 && slotOf(implOf(this), record->getName())) continue;
    record->writeDxf(filer);
  }
  filer->writeString(0, OdString(OD_T("ENDTAB")));
}

// ---- positions of the slots ---------------------------------------------------------------

namespace
{
// Both positions are tested ahead of the list, so idAt and nameAt can never reach an ordinary
// record at 32766 or 32767.
const OdUInt32 kByLayerPosition = 0x7FFF;
const OdUInt32 kByBlockPosition = 0x7FFE;
}  // namespace

OdDbObjectId OdDbLinetypeTableImpl::idAt(OdUInt32 position) const
{
  if (position == kByLayerPosition) return m_byLayerId;
  if (position == kByBlockPosition) return m_byBlockId;
  return OdDbTypedSymbolTableImpl<57>::idAt(position);
}

OdInt32 OdDbLinetypeTableImpl::indexOfId(const OdDbObjectId& id) const
{
  // The null id counts as ByLayer and does not survive a round trip: it gives 32767, and
  // idAt(32767) gives the ByLayer slot's id. Testing it first also keeps an empty ByBlock slot
  // from claiming it.
  if (id.isNull() || id == m_byLayerId) return OdInt32(kByLayerPosition);
  if (id == m_byBlockId) return OdInt32(kByBlockPosition);
  return OdDbTypedSymbolTableImpl<57>::indexOfId(id);
}

OdString OdDbLinetypeTableImpl::nameAt(OdUInt32 position) const
{
  // The fixed name is given without opening the slot's record, so it holds for an empty slot too.
  if (position == kByLayerPosition) return OdString(kByLayer);
  if (position == kByBlockPosition) return OdString(kByBlock);
  return OdDbTypedSymbolTableImpl<57>::nameAt(position);
}

OdInt32 OdDbLinetypeTableImpl::indexOfName(const OdString& name)
{
  if (name.compareNoCase(kByLayer) == 0) return OdInt32(kByLayerPosition);
  if (name.compareNoCase(kByBlock) == 0) return OdInt32(kByBlockPosition);
  return OdDbTypedSymbolTableImpl<57>::indexOfName(name);
}

// ---- audit -----------------------------------------------------------------------------

namespace
{
OdSmartPtr<OdDbSymbolTableRecord> newLinetype() { return OdDbLinetypeTableRecord::createObject(); }

// One slot's check: its record must carry the slot's name. The record of another name is
// remembered as the other slot's candidate or goes to the list; the slot is emptied. A
// record of the slot's name in the list is remembered as this slot's candidate.
struct SlotCheck
{
  OdDbObjectId* slot;
  const OdChar* name;
  // Messages for the two errors: the slot's record has a wrong name, and a record of the slot's
  // name sits in the ordinary list.
  OdResult badName, inList;
  // The record that will take the slot once it is emptied; while null, audit makes a new one.
  OdDbObjectId candidate;
};
}  // namespace

// Works in two passes. The first checks both slots, reports errors and, when fixing, empties a
// wrong slot; the second fills the empty slots. Filling has to wait, because the record one slot
// needs may be found in the other. Without fixing, errors are only printed and counted.
void OdDbLinetypeTableImpl::audit(OdDbAuditInfo* info)
{
  OdDbTypedSymbolTableImpl<57>::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  OdDbLinetypeTable* table = dynamic_cast<OdDbLinetypeTable*>(self.get());
  int errors = 0;
  SlotCheck checks[2] = {{&m_byBlockId, kByBlock, eLineTypeByBlockHasInvalidName, eLineTypeByBlockPlacedInOrdinaryList, {}},
                         {&m_byLayerId, kByLayer, eLineTypeByLayerHasInvalidName, eLineTypeByLayerPlacedInOrdinaryList, {}}};
  for (int i = 0; i < 2; ++i) {
    SlotCheck& check = checks[i];
    SlotCheck& other = checks[1 - i];
    // Throws for an empty slot, so the emptying below only ever happens to a slot that held a
    // linetype.
    OdDbObjectPtr object = check.slot->openObjectOrThrow(OdDbObject::kForRead, false);
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::castFrom(object.get());
    if (record.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLinetypeTableRecord::desc());
    const OdString name = record->getName();
    if (name.compareNoCase(check.name) == 0) continue;
    ++errors;
    OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(check.badName, name.c_str()), OdString(check.name),
                                OdString(check.name));
    const OdDbObjectId listed = findId(OdString(check.name), false);
    if (name.isEmpty() && listed.isNull()) {
      // A record that lost its name (a damaged file) is still the slot's: it takes the slot's
      // name again and keeps its id, which the drawing's objects name.
      if (!fix) continue;
      // The read pointers are let go first, since an object still open for reading cannot be
      // opened for writing.
      record.release();
      object.release();
      OdDbObjectPtr writable = check.slot->openObjectOrThrow(OdDbObject::kForWrite, false);
      odDbRecordImpl(writable.get())->setNameField(OdString(check.name));
      continue;
    }
    if (!listed.isNull()) {
      // Counted apart from the wrong name, so one slot can add two errors.
      ++errors;
      OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(check.inList), odDbFormatMessage(eInvalid),
                                  odDbFormatMessage(eRemoved));
      check.candidate = listed;
    }
    if (!fix) continue;
    const OdDbObjectId misplaced = *check.slot;
    record.release();
    object.release();
    *check.slot = OdDbObjectId();
    // With swapped slots, the first pass empties ByBlock and keeps its "ByLayer" record as the
    // ByLayer candidate; the second does the reverse. Both slots are then filled with the records
    // they should name, and no new record is made.
    if (name.compareNoCase(other.name) == 0) {
      if (other.candidate.isNull()) other.candidate = misplaced;
    } else if (!name.isEmpty() && findId(name, false).isNull() && table) {
      self->upgradeOpen();
      OdDbObjectPtr writable = misplaced.openObjectOrThrow(OdDbObject::kForWrite, false);
      // The name is neither slot's at this point, so add takes the record into the ordinary list:
      // a "Dashed" found in the ByLayer slot ends up there. The findId test above keeps out a
      // second record of the same name.
      table->add(static_cast<OdDbSymbolTableRecord*>(writable.get()));
    }
  }
  if (fix) {
    // The candidates leave the list before they take their slots (a slot id has no list
    // position).
    for (SlotCheck& check : checks)
      if (!check.candidate.isNull() && check.slot->isNull()) removeId(check.candidate);
    for (SlotCheck& check : checks) {
      // A slot that passed its check, or only got its name back, still has its id and is left
      // alone.
      if (!check.slot->isNull()) continue;
      if (!check.candidate.isNull()) {
        *check.slot = check.candidate;
      } else if (table) {
        self->upgradeOpen();
        OdDbLinetypeTableRecordPtr made = OdDbLinetypeTableRecord::createObject();
        made->setName(OdString(check.name));
        *check.slot = odDbJoinRecordToTable(this, made.get());
      }
      // The slot's id has changed, so the copy the database keeps must follow.
      if (check.slot == &m_byBlockId) OdDbAccess::setLinetypeByBlockId(database(), *check.slot);
      else OdDbAccess::setLinetypeByLayerId(database(), *check.slot);
    }
  }
  if (errors > 0) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
  // The table may be open for writing by now; it is closed before the check of the first record.
  self.release();
  checkFirstRecord(info, OdString(OD_T("Continuous")), eLineTypeMissing, eLineTypeContinuousHasInvalidIndex, newLinetype);
}

OdDbObjectId odDbJoinRecordToTable(OdDbSymbolTableImpl* table, OdDbSymbolTableRecord* record)
{
  OdDbObjectId id = OdDbObjectImpl::getImpl(record)->m_id;
  // A record with an id is not added to the database again.
  if (!id.isNull()) {
    record->setOwnerId(table->m_id);
    return id;
  }
  if (!table->database()) throw OdError(eNoDatabase);
  id = OdDbAccess::addObject(table->database(), record, table->m_id);
  // A failed add is reported with the same code as a table without a database.
  if (id.isNull()) throw OdError(eNoDatabase);
  return id;
}

namespace
{
// The special linetypes follow the records.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLinetypeTableImpl> fileDwg(Io& io, Self& d)
{
  // This order is the file format: swapping the two lines would exchange ByBlock and ByLayer in
  // existing drawings.
  io.hardOwnership(d.m_byBlockId);
  io.hardOwnership(d.m_byLayerId);
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbLinetypeTable, OdDbSymbolTable, , DEF, DEF, NONE, NONE, NONE, NONE)
