// OdDbLongTransaction: run-time class, construction and the work-set queries.
#include "database/services/OdDbLongTransaction.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdIdFiler.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/services/OdDbLongTransactionImpl.h"
#include "database/services/OdDbLongTransWorkSetIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbLongTransWorkSetIterator, OdRxObject);

ODDB_DEFINE_MAP_CLASS(OdDbLongTransaction, OdDbLongTransactionImpl)

OdDbLongTransaction::OdDbLongTransaction(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbLongTransaction::~OdDbLongTransaction() = default;

int OdDbLongTransaction::kind() const { return readImpl(this)->m_type; }
OdDbObjectId OdDbLongTransaction::originBlock() const { return readImpl(this)->m_originBlockId; }
OdDbObjectId OdDbLongTransaction::destinationBlock() const { return readImpl(this)->m_destinationBlockId; }

// With includeErased the entry counts even when it is flagged as removed or its object is erased;
// without it both conditions rule it out.
bool OdDbLongTransaction::hasWorkSetEntry(const OdDbObjectId& id, bool includeErased) const
{
  const std::map<OdDbObjectId, OdUInt8>& workSet = readImpl(this)->m_workSet;
  auto found = workSet.find(id);
  if (found == workSet.end()) return false;
  if (includeErased) return true;
  return (found->second & OdDbLongTransactionImpl::kRemoved) == 0 && !id.isErased();
}

namespace
{
// Files nothing and looks at the ids an object writes: each object it refers to by hard
// ownership or hard pointer that the block owns joins the work set, a new one as a secondary
// entry (with the mark when asked), one already there gaining the mark when asked.
class OdDependentObjectsFiler : public OdIdFiler
{
public:
  // The work set is kept by reference and changed in place, so it must outlive the filer.
  OdDependentObjectsFiler(std::map<OdDbObjectId, OdUInt8>& workSet, bool mark, const OdDbObjectId& block)
      : m_workSet(workSet), m_mark(mark), m_block(block)
  {
  }
  // The filer lives on the stack of its caller, so counting does nothing and cannot delete it.
  void addRef() override {}
  void release() override {}
  OdDbDatabase* database() const override { return m_block.database(); }
  // Soft references do not make an object a dependent, so they are passed over.
  void writeSoftOwnershipId(const OdDbObjectId&) override {}
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardOwnershipId(const OdDbObjectId& id) override { take(id); }
  void writeHardPointerId(const OdDbObjectId& id) override { take(id); }

private:
  void take(const OdDbObjectId& id)
  {
    OdDbObjectPtr object;
    if (id.isNull() || id.openObjectResult(object, OdDbObject::kForRead, true) != eOk) return;
    // Objects that belong elsewhere, such as table records, are referred to as well but do not
    // join the set.
    if (object->ownerId() != m_block) return;
    const OdUInt8 mark = m_mark ? OdUInt8(OdDbLongTransactionImpl::kTempMark) : OdUInt8(0);
    auto found = m_workSet.find(id);
    // An entry made here lacks kPrimary, which is what makes it secondary. Existing flags are
    // kept, so a member that another member refers to stays a member.
    if (found == m_workSet.end()) m_workSet[id] = mark;
    else found->second |= mark;
  }
  std::map<OdDbObjectId, OdUInt8>& m_workSet;
  bool m_mark;
  OdDbObjectId m_block;
};

typedef OdDbLongTransactionImpl Lt;

// Walks the transaction's work set in place; it keeps the transaction and the id it stands on,
// so entries added or removed meanwhile neither invalidate it nor get skipped.
class OdDbLongTransWorkSetIteratorImpl : public OdDbLongTransWorkSetIterator
{
public:
  // Holds a reference to the transaction only, never changes it.
  explicit OdDbLongTransWorkSetIteratorImpl(const OdDbLongTransaction* transaction)
      : m_transaction(const_cast<OdDbLongTransaction*>(transaction))
  {
  }
  // The two flags must be stored before settle runs, because letsThrough reads them.
  void moveToStart(bool includeRemoved, bool includeSecondary) override
  {
    m_includeRemoved = includeRemoved;
    m_includeSecondary = includeSecondary;
    settle(workSet().begin());
  }
  bool isDone() const override { return m_done; }
  void moveNext() override
  {
    // The search goes by the id, not by a stored map position, so it works even when the current
    // entry has left the map. An id added behind the current one is not visited.
    if (!m_done) settle(workSet().upper_bound(m_current));
  }
  OdDbObjectId currentId() const override { return m_done ? OdDbObjectId() : m_current; }
  bool currentIsErased() const override { return !m_done && m_current.isErased(); }
  // The flags are looked up at the time of the call, so a removal made while the iterator stands
  // here shows at once.
  bool currentIsRemoved() const override { return (flags() & Lt::kRemoved) != 0; }
  bool currentIsPrimary() const override { return (flags() & Lt::kPrimary) != 0; }

private:
  const std::map<OdDbObjectId, OdUInt8>& workSet() const { return readImpl(m_transaction.get())->m_workSet; }
  bool letsThrough(OdUInt8 flags) const
  {
    // A secondary entry that was removed needs both permissions; a member that was not removed
    // needs none.
    return ((flags & Lt::kPrimary) || m_includeSecondary) && (!(flags & Lt::kRemoved) || m_includeRemoved);
  }
  // Moves forward from the given position to the first entry let through and remembers its id, or
  // ends the walk when there is none.
  void settle(std::map<OdDbObjectId, OdUInt8>::const_iterator at)
  {
    while (at != workSet().end() && !letsThrough(at->second)) ++at;
    m_done = at == workSet().end();
    m_current = m_done ? OdDbObjectId() : at->first;
  }
  // Zero past the end, and also when the current entry is no longer in the set, so both flag
  // queries then answer false.
  OdUInt8 flags() const
  {
    if (m_done) return 0;
    auto found = workSet().find(m_current);
    return found == workSet().end() ? 0 : found->second;
  }
  // Keeps the transaction, and with it the work set, alive as long as the iterator.
  OdDbLongTransactionPtr m_transaction;
  OdDbObjectId m_current;
  // The walk counts as finished until moveToStart has been called; createWorkSetIterator does so
  // at once.
  bool m_done = true;
  bool m_includeRemoved = false;
  bool m_includeSecondary = false;
};
}  // namespace

// The name of the origin block, or an empty text when the id does not lead to a symbol table
// record.
OdString OdDbLongTransaction::displayName() const
{
  OdDbSymbolTableRecordPtr origin =
      OdDbSymbolTableRecord::castFrom(readImpl(this)->m_originBlockId.openObject().get());
  return origin.isNull() ? OdString() : origin->getName();
}

// The id map leads from source to clone, so the way back is a search through its pairs that stops
// at the first match. The result is null without a map or without a match.
OdDbObjectId OdDbLongTransaction::sourceOf(const OdDbObjectId& cloneId) const
{
  OdDbIdMapping* map = readImpl(this)->m_pIdMap.get();
  if (!map) return OdDbObjectId();
  for (OdDbIdMappingIterPtr it = map->newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry pair;
    it->getMap(pair);
    if (pair.value() == cloneId) return pair.key();
  }
  return OdDbObjectId();
}

// Adds an entity as a member after checking it. The checks run before the set is touched, so a
// refused id leaves it unchanged.
OdResult OdDbLongTransaction::addWorkSetEntry(const OdDbObjectId& id)
{
  assertWriteEnabled();
  OdDbLongTransactionImpl* impl = implOf(this);
  if (id.isNull()) return eNullObjectId;
  // An empty work set is taken as a sign that nothing is checked out.
  if (impl->m_workSet.empty()) return eNoActiveTransactions;
  if (id.database() != database()) return eWrongDatabase;
  if (id.isErased()) return eObjectWasErased;
  if (id == impl->m_editedReferenceId) return eEntityReferencesItself;
  OdDbObjectPtr object;
  if (id.openObjectResult(object, OdDbObject::kForRead) != eOk) return eAnObjectInEntitiesToMoveIsNotAn;
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  // An object of the wrong class raises an error here, while the other refusals come back as
  // result codes.
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  const OdDbObjectId owner = entity->ownerId();
  // An entity is accepted from either side of the transaction: the block being edited into or the
  // block it came from.
  if (owner != impl->m_destinationBlockId && owner != impl->m_originBlockId) return eInvalidOwnerObject;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
  // A reference to the origin block would place that block inside itself once the entity went back
  // there.
  if (!reference.isNull() && reference->blockTableRecord() == impl->m_originBlockId) return eEntityReferencesItself;
  const bool fromOrigin = owner == impl->m_originBlockId;
  // The assignment replaces earlier flags, so adding an entry again after its removal also clears
  // kRemoved.
  impl->m_workSet[id] = OdUInt8(OdDbLongTransactionImpl::kPrimary | OdDbLongTransactionImpl::kAddedLater |
                                (fromOrigin ? OdDbLongTransactionImpl::kFromOrigin : 0));
  if (!fromOrigin) {
    // Writing the entity into this filer stores nothing; it shows the ids the entity refers to.
    // What the destination block owns among them joins as secondary, without the temporary mark.
    OdDependentObjectsFiler dependents(impl->m_workSet, false, impl->m_destinationBlockId);
    entity->writeDwgFields(&dependents);
  }
  return eOk;
}

// The entry stays in the set and is just flagged, so an iterator that includes removed entries
// still finds it and an undo step still files it. The object itself is not touched.
OdResult OdDbLongTransaction::removeWorkSetEntry(const OdDbObjectId& id)
{
  assertWriteEnabled();
  std::map<OdDbObjectId, OdUInt8>& workSet = implOf(this)->m_workSet;
  auto found = workSet.find(id);
  if (found == workSet.end()) return eKeyNotFound;
  found->second |= OdDbLongTransactionImpl::kRemoved;
  return eOk;
}

OdResult OdDbLongTransaction::refreshDependents()
{
  assertWriteEnabled();
  OdDbLongTransactionImpl* impl = implOf(this);
  // The members of the destination mark what they still refer to...
  std::vector<OdDbObjectId> members;
  // The ids are collected first because the filer inserts into the same map while the members are
  // written. Members that were removed or come from the origin do not keep dependents in the set.
  for (const auto& entry : impl->m_workSet)
    if ((entry.second & Lt::kPrimary) && !(entry.second & (Lt::kRemoved | Lt::kFromOrigin))) members.push_back(entry.first);
  OdDependentObjectsFiler dependents(impl->m_workSet, true, impl->m_destinationBlockId);
  for (const OdDbObjectId& id : members) {
    OdDbObjectPtr object = id.openObject();
    // A member that cannot be opened is skipped, so it keeps none of its dependents in the set.
    if (object.isNull()) continue;
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    entity->writeDwgFields(&dependents);
  }
  // ...and the secondary entries nobody marked leave the set.
  for (auto& entry : impl->m_workSet) {
    // The mark has to be tested before the next line clears it. If the members refer to B and no
    // longer to A, both secondary, then A gains kRemoved while B just loses its mark.
    if (!(entry.second & (Lt::kPrimary | Lt::kRemoved | Lt::kFromOrigin | Lt::kTempMark))) entry.second |= Lt::kRemoved;
    // Cleared on each entry, members included, since a mark left over would keep a dependent in
    // the set at the next refresh.
    entry.second &= OdUInt8(~Lt::kTempMark);
  }
  return eOk;
}

// The callers pass 0 to show and 1 to hide. An id that does not lead to an entity is ignored.
void OdDbLongTransactionImpl::setSourceVisibility(const OdDbObjectId& id, int visibility)
{
  OdDbEntityPtr source = OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get());
  if (!source.isNull()) source->setVisibility(visibility, true);
}

// Erases the objects behind the entries, secondary ones included, but leaves the entries in the
// set. With keepAdded, entities added after the check-out survive.
void OdDbLongTransaction::eraseClones(bool keepAdded)
{
  assertWriteEnabled();
  for (const auto& entry : implOf(this)->m_workSet) {
    if (entry.second & Lt::kRemoved) continue;
    if (keepAdded && (entry.second & Lt::kAddedLater)) continue;
    OdDbObjectPtr object = entry.first.openObject(OdDbObject::kForWrite);
    if (!object.isNull()) object->erase();
  }
}

void OdDbLongTransaction::showSources()
{
  assertWriteEnabled();
  implOf(this)->forEachMemberSource([](const OdDbObjectId& source, OdUInt8 flags) {
    // A source flagged as invisible beforehand is left as it is, so it does not appear just
    // because the edit is over.
    if (!(flags & Lt::kWasInvisible)) Lt::setSourceVisibility(source, 0);
  });
}

// Starts the editing of a block reference in place: the reference is switched to a new temporary
// block and the sources are hidden. A null id just clears the stored ids. restoreEditedReference
// is the counterpart and relies on the ids kept here.
void OdDbLongTransaction::setEditedReference(const OdDbObjectId& referenceId)
{
  assertWriteEnabled();
  Lt* impl = implOf(this);
  impl->m_editedReferenceId = referenceId;
  impl->m_temporaryBlockId = OdDbObjectId();
  if (referenceId.isNull()) {
    impl->m_editedReferenceBlockId = OdDbObjectId();
    return;
  }
  OdDbBlockReferencePtr reference =
      OdDbBlockReference::castFrom(referenceId.openObjectOrThrow(OdDbObject::kForWrite).get());
  if (reference.isNull()) throw OdError_NotThatKindOfClass(referenceId.openObject()->isA(), OdDbBlockReference::desc());
  // Must be read before the reference is switched below; it is the way back to the original block.
  impl->m_editedReferenceBlockId = reference->blockTableRecord();
  OdDbSymbolTableRecordPtr inserted =
      OdDbSymbolTableRecord::castFrom(impl->m_editedReferenceBlockId.openObjectOrThrow().get());
  OdDbSymbolTablePtr blocks =
      OdDbSymbolTable::castFrom(reference->database()->getBlockTableId().openObjectOrThrow(OdDbObject::kForWrite).get());
  OdString name;
  // Takes the first free number: for a block named Door, if Door-RefEdit0 exists, the name becomes
  // Door-RefEdit1.
  for (int number = 0;; ++number) {
    name.format(OD_T("%ls-RefEdit%d"), inserted->getName().c_str(), number);
    if (!blocks->has(name)) break;
  }
  OdDbBlockTableRecordPtr temporary = OdDbBlockTableRecord::createObject();
  temporary->setName(name);
  // The block has to be in the table before the reference can point to it, because adding it is
  // what yields its id.
  impl->m_temporaryBlockId = blocks->add(temporary.get());
  reference->setBlockTableRecord(impl->m_temporaryBlockId);
  // Hides each source whatever its flags; showSources later leaves out those that were invisible
  // before.
  impl->forEachMemberSource([](const OdDbObjectId& source, OdUInt8) { Lt::setSourceVisibility(source, 1); });
}

void OdDbLongTransaction::restoreEditedReference()
{
  assertWriteEnabled();
  const Lt* impl = implOf(this);
  if (impl->m_editedReferenceId.isNull()) return;
  OdDbBlockReferencePtr reference =
      OdDbBlockReference::castFrom(impl->m_editedReferenceId.openObject(OdDbObject::kForWrite).get());
  // The reference is switched back before the temporary block is erased, so it does not point to
  // an erased block in between. The block is erased even when the reference can no longer be
  // opened.
  if (!reference.isNull()) reference->setBlockTableRecord(impl->m_editedReferenceBlockId);
  if (OdDbObjectPtr temporary = impl->m_temporaryBlockId.openObject(OdDbObject::kForWrite)) temporary->erase();
}

OdDbLongTransWorkSetIteratorPtr OdDbLongTransaction::createWorkSetIterator(bool includeRemoved,
                                                                          bool includeSecondary) const
{
  assertReadEnabled();
  OdDbLongTransWorkSetIteratorPtr iterator(OdRxObjectImpl<OdDbLongTransWorkSetIteratorImpl>::createObject(this).get());
  // Places the iterator on its first entry, so the caller can test isDone right away.
  iterator->moveToStart(includeRemoved, includeSecondary);
  return iterator;
}

// The transaction keeps ownership. The map may be null, and replaying an undo record can release
// or replace it, so the pointer should not be held across an undo.
OdDbIdMapping* OdDbLongTransaction::cloneMap() const { return readImpl(this)->m_pIdMap.get(); }

// ---- undo ------------------------------------------------------------------------------------

namespace
{
// What an undo step keeps of the transaction beside the object base (a file keeps none of it).
template <class Io, class Self>
void fileUndoFields(Io& io, Self& d)
{
  // One template serves both directions, which keeps the order of the fields the same for reading
  // and writing. When reading, this count is overwritten by the filed one on the next line.
  OdInt32 count = OdInt32(d.m_workSet.size());
  io.int32(count);
  // The work set is a map: read into it, written from it.
  if constexpr (Io::kReading) {
    // The filed state replaces the present one, so entries made since then must go first.
    d.m_workSet.clear();
    // A negative count cannot come from the writing side, so the read is reported as failed before
    // any entry is taken.
    if (count < 0) {
      io.fail(eObjectImproperlyRead, __LINE__);
      return;
    }
    for (OdInt32 i = 0; i < count; ++i) {
      OdDbObjectId id;
      OdUInt8 flags = 0;
      io.softPointer(id);
      io.int8(flags);
      d.m_workSet[id] = flags;
    }
  } else {
    for (const auto& entry : d.m_workSet) {
      io.softPointer(entry.first);
      io.int8(entry.second);
    }
  }
  io.softPointer(d.m_originBlockId);
  io.softPointer(d.m_destinationBlockId);
  io.softPointer(d.m_editedReferenceId);
  io.softPointer(d.m_previousLayerId);
  io.int32(d.m_type);
  io.softPointer(d.m_editedReferenceBlockId);
  io.softPointer(d.m_temporaryBlockId);
  io.softPointer(d.m_releasedHostBlockId);
}
}  // namespace

OdResult OdDbLongTransaction::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult common = OdDbObject::readDwgFields(filer);
  // For filers of other kinds the base fields are all there is, and reading on would take data
  // that was not written for this class.
  if (common != eOk || filer->filerKind() != OdDbFiler::kUndoFiler) return common;
  DwgReader io(filer, this);
  fileUndoFields(io, *implOf(this));
  return io.status();
}

void OdDbLongTransaction::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  if (filer->filerKind() != OdDbFiler::kUndoFiler) return;
  DwgWriter io(filer, this);
  fileUndoFields(io, *readImpl(this));
}

namespace
{
// A record of the transaction: its class, the opcode and whether the operation began an undo
// step in the origin block's drawing (that drawing is found through the transaction's origin
// block when the record is replayed, so no address of a drawing is kept in the record).
OdDbDwgFiler* startRecord(OdDbLongTransaction* transaction, OdInt16 opcode, bool otherStep)
{
  // Without an undo filer nothing is recorded, and the null result tells the caller to leave out
  // the id map too.
  OdDbDwgFiler* undo = transaction->undoFiler();
  if (!undo) return nullptr;
  // replayUndoRecord depends on this order: the class selects the handler, then come the opcode
  // and the flag, and an id map, if there is one, follows last.
  odDbWriteUndoClass(undo, OdDbLongTransaction::desc());
  undo->writeInt16(opcode);
  undo->writeBool(otherStep);
  return undo;
}

void writeIdMap(OdDbDwgFiler* undo, const Lt* impl)
{
  // A missing map is written as a new one, so the reading side finds a mapping in the record in
  // either case.
  OdDbIdMappingPtr map = impl->m_pIdMap.isNull() ? odDbCreateIdMapping(8) : impl->m_pIdMap;
  odDbWriteIdMapping(*map, undo);
}

// The step the operation began in the origin's drawing, taken back (or done again) with the
// transaction's record: not while a transaction is open there (the step was never begun) nor
// when that drawing holds nothing to take back or do again.
void stepOrigin(const Lt* impl, bool redo)
{
  OdDbDatabase* origin = impl->m_originBlockId.originalDatabase();
  if (!origin || origin->numActiveTransactions() > 0) return;
  if (redo) {
    if (origin->hasRedo()) origin->redo();
  } else if (origin->hasUndo()) {
    origin->undo();
  }
}
}  // namespace

namespace
{
// Begins an undo step in the origin block's drawing when that is another drawing; whether it
// did. A transaction open there refuses the step (eTransactionIsActive).
bool beginOriginStep(const OdDbLongTransaction* transaction)
{
  OdDbDatabase* origin = implOf(transaction)->m_originBlockId.originalDatabase();
  // With both blocks in one drawing there is no second drawing to step, and the record is written
  // with a false flag.
  if (!origin || origin == transaction->database()) return false;
  origin->startUndoRecord();
  return true;
}
}  // namespace

// The origin's step begins before the record is written, because its answer is stored in that
// record. If starting it raises, nothing has been recorded yet.
void OdDbLongTransaction::beginCheckOut() { Lt::recordCheckOut(this, beginOriginStep(this)); }

void OdDbLongTransaction::recordEnd() { Lt::recordStateForUndo(this, beginOriginStep(this)); }

void OdDbLongTransactionImpl::recordCheckOut(OdDbLongTransaction* transaction, bool otherStep)
{
  OdDbDatabase* database = transaction->database();
  // Adds one bit to the undo state and keeps the others.
  if (database) OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | 0x04);
  transaction->assertWriteEnabled(false, true);
  // No id map follows: replaying this record takes the map away and saves it in the record of the
  // way back.
  startRecord(transaction, kUndoCheckOut, otherStep);
}

void OdDbLongTransactionImpl::recordStateForUndo(OdDbLongTransaction* transaction, bool otherStep)
{
  transaction->assertWriteEnabled(false, true);
  // The map goes into the record because replaying it has to bring the map back.
  if (OdDbDwgFiler* undo = startRecord(transaction, kUndoEnd, otherStep)) writeIdMap(undo, implOf(transaction));
}

void OdDbLongTransaction::replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  // Records of other classes belong to the base object and are passed on unread.
  if (recordClass != desc()) {
    OdDbObject::replayUndoRecord(filer, recordClass);
    return;
  }
  Lt* impl = implOf(this);
  const OdInt16 opcode = filer->readInt16();
  const bool otherStep = filer->readBool();
  // Each known case writes the record that reverses it, so undo and redo can alternate without
  // end: kUndoCheckOut pairs with kUndoCheckOutTakenBack, and kUndoEnd with kUndoEndTakenBack.
  switch (opcode) {
  case Lt::kUndoCheckOut:
    // The check-out taken back: its id map goes, kept in the record of the way back.
    if (OdDbDwgFiler* undo = startRecord(this, Lt::kUndoCheckOutTakenBack, otherStep)) writeIdMap(undo, impl);
    // The map can be let go here because the lines above have already written it to the new
    // record.
    impl->m_pIdMap.release();
    if (otherStep) stepOrigin(impl, false);
    break;
  case Lt::kUndoCheckOutTakenBack:
    // Doing the check-out again runs in the reverse order of taking it back: the origin's drawing
    // first, then the map, then a fresh check-out record.
    if (otherStep) stepOrigin(impl, true);
    impl->m_pIdMap = database()->readIdMappingFromUndo(filer);
    Lt::recordCheckOut(this, otherStep);
    break;
  case Lt::kUndoEnd:
    // The end taken back: the id map of before it comes back.
    if (otherStep) stepOrigin(impl, false);
    impl->m_pIdMap = database()->readIdMappingFromUndo(filer);
    startRecord(this, Lt::kUndoEndTakenBack, otherStep);
    break;
  case Lt::kUndoEndTakenBack:
    // This stores the map, so it must run before the release on the next line; otherwise the end
    // could not be taken back again with its map.
    Lt::recordStateForUndo(this, otherStep);
    impl->m_pIdMap.release();
    if (otherStep) stepOrigin(impl, true);
    break;
  // An unknown opcode changes nothing and writes no record.
  default: break;
  }
}
