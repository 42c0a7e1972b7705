// OdDbBlockTableRecord: run-time class, construction, accessors, the entity list with its
// iterator and ownership transfer, block begin and end, the block-reference list and the
// external-reference state.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbResidentObject.h"
#include <algorithm>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbIdListWalk.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbVertex.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSortentsTableImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockTableRecord, OdDbBlockTableRecordImpl)

OdDbBlockTableRecord::OdDbBlockTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

OdDbBlockTableRecordImpl::OdDbBlockTableRecordImpl() : OdEntityContainer(16) {}

// The release pairs with the addRef in setXrefDatabase, so the block keeps one counted hold on the
// attached drawing for as long as it names it.
OdDbBlockTableRecordImpl::~OdDbBlockTableRecordImpl()
{
  if (m_pXrefDatabase) m_pXrefDatabase->release();
}

namespace
{
// Takes null for the object or the class and answers false, so the result of a failed open can be
// passed straight in.
bool kindOf(const OdRxObject* object, OdRxClass* cls)
{
  return object && cls && object->isA() && object->isA()->isDerivedFrom(cls);
}
}  // namespace

bool OdDbBlockTableRecordImpl::mayHold(const OdRxClass* cls)
{
  // One walk up the parents: the refused kinds are entities, so one of them among the parents
  // comes before the entity base.
  const OdRxClass* entity = OdDbEntity::desc();
  const OdRxClass* const refused[] = {OdDbBlockBegin::desc(),  OdDbBlockEnd::desc(),   OdDbSequenceEnd::desc(),
                                      OdDbVertex::desc(),      OdDbFaceRecord::desc(), OdDbAttribute::desc()};
  // A null class, or one that does not descend from the entity base, ends in false as well: the
  // loop runs out of parents without meeting it. A class derived from OdDbVertex meets OdDbVertex
  // first and is refused, although OdDbEntity stands further up.
  if (!entity) return false;
  for (const OdRxClass* c = cls; c; c = c->getParentClass()) {
    if (c == entity) return true;
    for (const OdRxClass* kind : refused)
      if (c == kind) return false;
  }
  return false;
}

// Gives a null pointer when the implementation has no object id yet, so callers have to test the
// result.
OdDbBlockTableRecordPtr OdDbBlockTableRecordImpl::openSelf(int mode) const
{
  if (m_id.isNull()) return OdDbBlockTableRecordPtr();
  return OdDbBlockTableRecord::castFrom(m_id.openObject(mode, true).get());
}

// Opens a partial undo record: the class first, then the opcode. The caller adds the opcode's
// operands straight after, in the order a reader of that opcode expects, and takes the values
// before it changes them. Null means that nothing is being recorded and the operands are left out.
OdDbDwgFiler* OdDbBlockTableRecordImpl::startUndo(OdDbObject* record, OdDbBlockUndoOpcode opcode)
{
  OdDbDwgFiler* undo = record->undoFiler();
  if (!undo) return nullptr;
  odDbWriteUndoClass(undo, OdDbBlockTableRecord::desc());
  undo->writeInt16(opcode);
  return undo;
}

// ---- accessors ---------------------------------------------------------------------------

bool OdDbBlockTableRecord::isAnonymous() const { return readImpl(this)->isAnonymous(); }
bool OdDbBlockTableRecord::hasAttributeDefinitions() const { return readImpl(this)->hasAttributeDefinitions(); }
bool OdDbBlockTableRecord::isFromXrefAttach() const { return readImpl(this)->isFromXrefAttach(); }
bool OdDbBlockTableRecord::isFromXrefOverlay() const { return readImpl(this)->isFromXrefOverlay(); }
OdDbObjectId OdDbBlockTableRecord::getLayoutId() const { return readImpl(this)->m_layoutId; }
void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layoutId) { writeImpl(this)->m_layoutId = layoutId; }
bool OdDbBlockTableRecord::isLayout() const { return readImpl(this)->isLayout(); }
OdGePoint3d OdDbBlockTableRecord::origin() const { return readImpl(this)->m_origin; }
void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) { writeImpl(this)->m_origin = origin; }
OdString OdDbBlockTableRecord::comments() const { return readImpl(this)->m_comments; }
void OdDbBlockTableRecord::setComments(const OdString& comments) { writeImpl(this)->m_comments = comments; }
OdString OdDbBlockTableRecord::pathName() const { return readImpl(this)->m_xrefPath.fileName(); }

void OdDbBlockTableRecord::setPathName(const OdString& path)
{
  OdDbBlockTableRecordImpl* impl = writeImpl(this);
  const OdString& current = impl->m_xrefPath.fileName();
  // The file-not-found mark belongs to the path it was found out for, so it is dropped when the
  // path differs and kept when the same path is set again. The comparison has to come before
  // setFileName replaces the name it is made against.
  if (path.compare(current) != 0 || path.getLength() != current.getLength())
    impl->setBlockFlag(kOdDbBlockFileNotFound, false);
  impl->m_xrefPath.setFileName(path, impl->database());
}

bool OdDbBlockTableRecord::isUnloaded() const { return readImpl(this)->blockFlag(kOdDbBlockUnloaded); }
void OdDbBlockTableRecord::setIsUnloaded(bool unloaded) { writeImpl(this)->setBlockFlag(kOdDbBlockUnloaded, unloaded); }
OdInt16 OdDbBlockTableRecord::blockInsertUnits() const { return readImpl(this)->m_insertUnits; }
void OdDbBlockTableRecord::setBlockInsertUnits(OdInt16 units) { writeImpl(this)->m_insertUnits = units; }
OdUInt8 OdDbBlockTableRecord::blockScaling() const { return readImpl(this)->m_blockScaling; }
void OdDbBlockTableRecord::setBlockScaling(OdUInt8 scaling) { writeImpl(this)->m_blockScaling = scaling; }
bool OdDbBlockTableRecord::explodable() const { return readImpl(this)->m_explodable; }
void OdDbBlockTableRecord::setExplodable(bool explodable) { writeImpl(this)->m_explodable = explodable; }
bool OdDbBlockTableRecord::hasPreviewIcon() const { return !readImpl(this)->m_preview.isEmpty(); }
void OdDbBlockTableRecord::getPreviewIcon(OdArray<OdUInt8>& data) const { data = readImpl(this)->m_preview; }
void OdDbBlockTableRecord::setPreviewIcon(const OdArray<OdUInt8>& data) { writeImpl(this)->m_preview = data; }

// ---- entity list -------------------------------------------------------------------------

OdDbObjectId OdDbBlockTableRecord::appendEntity(OdDbEntity* entity)
{
  if (!entity) throw OdError(eNullEntityPointer);
  OdDbBlockTableRecordImpl* impl = writeImpl(this, false);
  // The class is tested before anything is recorded or changed, so a refused entity leaves the
  // block as it was.
  if (!OdDbBlockTableRecordImpl::mayHold(entity->isA())) throw OdError(eIllegalEntityType);
  const OdDbObjectId self = impl->m_id;
  OdDbObjectId id;
  // A new entity needs a block that is itself in a database, since the block's id becomes its
  // owner. A resident one must be in the same database and either belong to this block already or
  // have no owner; an entity of another block is moved with assumeOwnershipOf instead.
  if (!entity->isDatabaseResident()) {
    if (self.isNull() || !database()) throw OdError(eObjectNotInDatabase);
  } else {
    if (entity->database() != database()) throw OdError(eWrongDatabase);
    const OdDbObjectId owner = entity->ownerId();
    id = entity->objectId();
    if (owner == self) {
      // Appending an entity that is already listed changes nothing and leaves no undo record. One
      // that names this block as owner but is missing from the list goes on and is listed below.
      if (impl->entityListed(id)) return id;
    } else if (!owner.isNull()) {
      throw OdError(eAlreadyInDatabase);
    }
  }
  if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoAppend))
    undo->writeBool(impl->hasAttributeDefinitions());
  // Adding the object to the database gives it its id and this block as owner in one step, so the
  // branch that sets an owner is for resident entities without one.
  if (id.isNull()) {
    id = OdDbAccess::addObject(database(), entity, self);
    if (id.isNull()) throw OdError(eObjectNotInDatabase);
  } else if (entity->ownerId() != self) {
    // An entity that lost its owner (a hand-over) may come opened for read: its owner is
    // set through a write open of its own.
    OdDbObjectPtr writable(entity);
    if (!entity->isWriteEnabled() && id.openObjectResult(writable, kForWrite) != eOk) throw OdError(eNotOpenedForWrite);
    writable->setOwnerId(self);
  }
  // The id enters the list after the ownership is settled: an exception above leaves no entry for
  // an entity the block does not own.
  impl->appendListed(id);
  // The flag goes from false to true here, and its old value is already in the undo record written
  // above. Layout blocks do not get it from an append.
  if (!impl->isLayout() && !impl->hasAttributeDefinitions() && kindOf(entity, OdDbAttributeDefinition::desc()))
    impl->setHasAttributeDefinitions(true);
  impl->sortentsEntitiesChanged();
  return id;
}

// Answers from a hash set of stubs instead of searching the list. The list is handed out by
// reference and changed elsewhere, as in assumeOwnershipOf, so the set counts as current only
// while the list's change count and size are those noted when it was filled; otherwise it is
// rebuilt. With 1000 entities the first question costs 1001 probes and the next one, on an
// unchanged list, costs 1.
bool OdDbBlockTableRecordImpl::entityListed(const OdDbObjectId& id)
{
  const OdLinkedArray<OdDbObjectId>& list = entityIds();
  if (!m_entityIndexed || m_entityIndexChanges != list.changeCount() || m_entityIndexSize != list.size()) {
    m_entityIndex.clear();
    m_entityIndex.reserve(list.size());
    for (const OdDbObjectId& held : list) {
      ++m_idProbes;
      m_entityIndex.insert(held.stub());
    }
    m_entityIndexed = true;
    m_entityIndexChanges = list.changeCount();
    m_entityIndexSize = list.size();
  }
  ++m_idProbes;
  return m_entityIndex.count(id.stub()) != 0;
}

// Keeps the index in step with an append, so a run of appends does not rebuild it each time.
void OdDbBlockTableRecordImpl::appendListed(const OdDbObjectId& id)
{
  OdLinkedArray<OdDbObjectId>& list = entityIds();
  // Has to be worked out before push_back, which alters the list the index is compared with. An
  // index that was stale already is left stale: adding one id and noting the new counts would make
  // it pass for complete.
  const bool current = m_entityIndexed && m_entityIndexChanges == list.changeCount() && m_entityIndexSize == list.size();
  list.push_back(id);
  if (!current) return;
  m_entityIndex.insert(id.stub());
  m_entityIndexChanges = list.changeCount();
  m_entityIndexSize = list.size();
}

// The container's general entry point: the owner must really be a block table record, and the
// checks, undo and listing are those of the record's own appendEntity.
void OdDbBlockTableRecordImpl::appendEntity(OdDbObject* owner, OdDbEntity* entity)
{
  OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(owner);
  if (!block) throw OdError(eInvalidOwnerObject);
  block->appendEntity(entity);
}

namespace
{
// The walk of a block's entities over the block's own list, without a copy of its ids: when
// the list is about to change (an entity appended or removed, the block itself going) the walk
// goes on over a copy of the list as it was, so an entity appended during the walk is not
// visited. Skipped entries are null and erased ids; a seek of an id not in the list keeps the
// position.
class BlockEntityWalk : public OdDbIdListWalk<BlockEntityWalk>
{
public:
  static bool skipped(const OdDbObjectId& id) { return id.isNull() || id.isErased(); }
  bool seek(const OdDbObjectId& id) override
  {
    // The position is assigned after the id has been found, so each failing path leaves the walk
    // where it stood.
    if (id.isNull()) return false;
    const List::Position at = m_list->find(id);
    if (!at.valid()) return false;
    m_at = at;
    return true;
  }
  bool seek(const OdDbEntity* entity) override { return entity != nullptr && seek(entity->objectId()); }
};
}  // namespace

// The walk is given its direction and its treatment of erased entries by start, so it has to be
// called before the iterator is handed out.
OdDbObjectIteratorPtr OdDbBlockTableRecordImpl::newEntityWalk(bool atBeginning, bool skipErased) const
{
  OdDbObjectIteratorPtr it = BlockEntityWalk::createWalking(*this);
  it->start(atBeginning, skipErased);
  return it;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::createEntityIterator(bool atBeginning, bool skipErased, bool sorted) const
{
  const OdDbBlockTableRecordImpl* impl = readImpl(this);
  // A resolved external reference walks the model space of the drawing attached.
  if (impl->m_pXrefDatabase) {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(impl->m_pXrefDatabase->getModelSpaceId().openObject(kForRead).get());
    // The comparison with this stops the call from recursing into itself without end when the
    // model space found is this very record.
    if (!model.isNull() && model.get() != this) return model->createEntityIterator(atBeginning, skipErased, sorted);
  }
  // Entities still known by their chain of links enter the list first; without this the walk would
  // miss them. The cast is needed because a const call fills the list on demand.
  const_cast<OdDbBlockTableRecordImpl*>(impl)->adoptLinkedEntities();
  // The sorted order needs a sort table in the extension dictionary. Without the dictionary, the
  // entry or an entry of the right class, the walk falls back to the order of the list.
  if (sorted && !impl->m_extensionDictionary.isNull()) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(impl->m_extensionDictionary.openObject(kForRead).get());
    OdDbSortentsTablePtr table = OdDbSortentsTable::castFrom(
        dictionary.isNull() ? nullptr : dictionary->getAt(OD_T("ACAD_SORTENTS")).openObject(kForRead).get());
    if (!table.isNull()) return odDbNewSortedEntitiesIterator(table.get(), this, atBeginning, skipErased);
  }
  return impl->newEntityWalk(atBeginning, skipErased);
}

OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(bool createIfMissing)
{
  OdDbBlockTableRecordImpl* impl = implOf(this);
  assertReadEnabled();
  if (extensionDictionary().isNull()) {
    if (!createIfMissing) return OdDbSortentsTablePtr();
    // Creating the extension dictionary changes this record, so a record opened for read is
    // upgraded first. With createIfMissing false the method has returned by now and the record
    // stays as it was opened.
    if (!isWriteEnabled()) upgradeOpen();
    createExtensionDictionary();
  }
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(extensionDictionary().openObject(kForWrite).get());
  if (dictionary.isNull()) return OdDbSortentsTablePtr();
  OdDbObjectPtr entry = dictionary->getAt(OD_T("ACAD_SORTENTS")).openObject(kForWrite);
  OdDbSortentsTablePtr table = OdDbSortentsTable::castFrom(entry.get());
  // An entry that is missing or of another class is treated alike: a new table is put under the
  // key, or null is returned when none may be created.
  if (table.isNull()) {
    if (!createIfMissing) return OdDbSortentsTablePtr();
    table = OdDbSortentsTable::createObject();
    dictionary->setAt(OD_T("ACAD_SORTENTS"), table.get());
  }
  // Set on an existing table too, so the table handed out names this block whatever block it named
  // before.
  implOf(table.get())->m_blockId = impl->m_id;
  return table;
}

// Tells the block's sort table that the entity list has changed. Callers do so after the change,
// as at the end of appendEntity and assumeOwnershipOf. It does nothing while the database is
// loading, or for a block that has no id, database or sort table.
void OdDbBlockTableRecordImpl::sortentsEntitiesChanged()
{
  if (!database() || m_id.isNull() || m_extensionDictionary.isErased()) return;
  const OdDbDatabaseImpl* db = OdDbDatabaseImpl::getImpl(database());
  if (!db || db->isLoading()) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return;
  OdDbSortentsTablePtr table =
      OdDbSortentsTable::castFrom(dictionary->getAt(OD_T("ACAD_SORTENTS")).openObject(OdDbObject::kForWrite).get());
  if (!table.isNull()) odDbSortentsTableEntitiesChanged(table.get());
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const
{
  return createEntityIterator(atBeginning, skipErased, sorted);
}

bool OdDbBlockTableRecordImpl::listsBlockReference(const OdDbObjectId& id)
{
  return blockReferenceEntries(id) != 0;
}

// Counts how often the list holds the id, from an index built at the first question. It keeps
// counts and not a plain set because addBlockReferenceId accepts an id twice: with A added twice
// the answer is 2, and after one removal it is 1, so A still counts as listed. Null entries are
// not counted.
OdUInt32 OdDbBlockTableRecordImpl::blockReferenceEntries(const OdDbObjectId& id)
{
  if (id.isNull()) return 0;
  if (!m_blockRefIndexed) {
    m_blockRefIndex.clear();
    for (const OdDbObjectId& held : m_blockRefIds)
      if (!held.isNull()) ++m_blockRefIndex[held.stub()];
    m_blockRefIndexed = true;
  }
  ++m_idProbes;
  const auto entry = m_blockRefIndex.find(id.stub());
  return entry == m_blockRefIndex.end() ? 0 : entry->second;
}

// Does nothing before the index exists: the caller has already put the id into the list, and the
// index will be built from there.
void OdDbBlockTableRecordImpl::blockReferenceAdded(const OdDbObjectId& id)
{
  if (m_blockRefIndexed && !id.isNull()) ++m_blockRefIndex[id.stub()];
}

// Closes the gaps that removals leave and drops repeated ids, keeping the first of each and the
// order. A list of A, null, B, A becomes A, B: the null is skipped, B moves to slot 1, and the
// second A raises its count to 2 and is passed over.
void OdDbBlockTableRecordImpl::compactBlockReferences(OdDbBlockTableRecord* block)
{
  block->assertWriteEnabled(false);
  if (block->isDatabaseResident()) OdDbAccess::setModified(database());
  m_blockRefIndex.clear();
  OdUInt32 kept = 0;
  for (OdUInt32 i = 0; i < m_blockRefIds.size(); ++i) {
    const OdDbObjectId id = m_blockRefIds[i];
    ++m_idProbes;
    if (id.isNull() || ++m_blockRefIndex[id.stub()] > 1) continue;
    // The write position never passes the read position, so no entry is overwritten before it has
    // been read.
    m_blockRefIds[kept++] = id;
  }
  m_blockRefIds.resize(kept);
  // The loop above used the counts to detect repeats, so A stands at 2 in the example. One entry
  // per id is left, and the counts must say so or a later removal would leave an id behind in the
  // index.
  for (auto& entry : m_blockRefIndex) entry.second = 1;
  m_blockRefIndexed = true;
  setBlockFlag(kOdDbBlockRefsChanged, true);
}

// Counterpart of blockReferenceAdded. An entry that reaches 0 is taken out of the index, so an id
// found there has a count of at least 1.
void OdDbBlockTableRecordImpl::blockReferenceRemoved(const OdDbObjectId& id)
{
  if (!m_blockRefIndexed || id.isNull()) return;
  auto entry = m_blockRefIndex.find(id.stub());
  if (entry == m_blockRefIndex.end()) return;
  if (--entry->second == 0) m_blockRefIndex.erase(entry);
}

namespace {
// The marks of the stubs met by a walk of a block's entity chain, kept in two bits of the stubs'
// own flags: no table beside the chain (it took 16 to 32 bytes an entity at its peak). Every
// marked stub is in the block's entity list, so the marks are cleared over that list when the
// walk ends, however it ends.
class StubMarks
{
public:
  // Two separate marks, because an entity may already be in the list before the walk meets it:
  // listed means do not add it again, walked means the chain has come back on itself.
  enum : OdUInt32 { kListed = kOdDbStubChainListed, kWalked = kOdDbStubChainWalked, kMarks = kListed | kWalked };
  explicit StubMarks(const OdLinkedArray<OdDbObjectId>& listed) : m_listed(listed)
  {
    for (const OdDbObjectId& held : listed) mark(held.stub(), kListed);
  }
  // Goes over the list as it stands at the end, including ids the walk has added, because m_listed
  // refers to the list and is not a copy. An id marked without being in the list would keep its
  // bits and mislead a later walk.
  ~StubMarks()
  {
    for (const OdDbObjectId& held : m_listed)
      if (OdDbStub* stub = held.stub()) stub->setFlags(kMarks, false);
  }
  // A copy would clear the marks when it is destroyed, while the first object's walk is still
  // using them.
  StubMarks(const StubMarks&) = delete;
  StubMarks& operator=(const StubMarks&) = delete;
  // The marks of the stub (0 when never marked).
  static OdUInt32 marks(const OdDbStub* stub) { return stub ? stub->flags() & kMarks : 0; }
  static void mark(OdDbStub* stub, OdUInt32 bits)
  {
    if (stub) stub->setFlags(bits, true);
  }

private:
  // The list has to outlive this object, whose destructor reads it.
  const OdLinkedArray<OdDbObjectId>& m_listed;
};
}  // namespace

// Turns the pending chain, known by its first and last id, into entries of the entity list. The
// result tells whether a chain was pending, not whether it was whole; a break in it is kept in
// m_chainCut.
bool OdDbBlockTableRecordImpl::adoptLinkedEntities()
{
  if (m_firstLinked.isNull()) return false;
  const OdDbObjectId first = m_firstLinked;
  const OdDbObjectId last = m_lastLinked;
  // The ends are cleared before any entity is opened, so a further call, even one made during the
  // walk, finds nothing pending and returns at once.
  m_firstLinked = OdDbObjectId();
  m_lastLinked = OdDbObjectId();
  // Each entity names the next one; the walk ends at the last entity, at an id that is not an
  // entity of this block, or at an id met before (a damaged chain). The ids of one database
  // are equal when their stubs are: the marks are kept per stub.
  StubMarks marks(entityIds());
  bool reached = false;
  OdDbObjectId previous;
  for (OdDbObjectId id = first; !id.isNull();) {
    ++m_idProbes;
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
    // With A to B to C, where C is the last and B is listed already, A and C are added, B is only
    // marked walked, and the end is reached. With A to B to A, the second meeting with A finds it
    // walked, and the loop stops with the end not reached.
    const OdUInt32 met = marks.marks(id.stub());
    if (met & StubMarks::kWalked) break;
    OdDbEntity* entity = odDbKindOf<OdDbEntity>(object.get());
    if (!entity || entity->ownerId() != m_id) break;
    // An entity that names another one before it than the entity whose link led here: the
    // link skipped entities, which the chain no longer reaches.
    const OdDbObjectId named = OdDbEntityImpl::getImpl(entity)->links().m_previous;
    // An example: A names C as its next while C names B as the one before it. The walk continues
    // from C, but B was jumped over, so the chain is noted as cut even if the last entity is
    // reached later.
    if (!previous.isNull() && !named.isNull() && named.stub() != previous.stub()) m_chainCut = true;
    previous = id;
    ++m_idProbes;
    if (!(met & StubMarks::kListed)) entityIds().push_back(id);
    // Marked after the push, so the stub is in the list that the destructor of the marks goes
    // over.
    marks.mark(id.stub(), StubMarks::kWalked | StubMarks::kListed);
    if (id.stub() == last.stub()) {
      reached = true;
      break;
    }
    id = OdDbEntityImpl::getImpl(entity)->takeLinks().m_next;
  }
  // Covers every early end of the loop alike: a null link, a repeated id, an object that is not an
  // entity, and an entity of another owner.
  if (!reached) m_chainCut = true;
  return true;
}

// Reports a cut found by an earlier adoption, and otherwise tests the chain still pending without
// adopting it. With neither a noted cut nor a pending chain the answer is false.
bool OdDbBlockTableRecordImpl::pendingChainIsCut() const
{
  if (m_chainCut) return true;
  // The entities of the chain are loaded by now: their links are read without opening them.
  return !m_firstLinked.isNull() && chainEndsBefore(m_firstLinked.stub(), m_lastLinked.stub());
}

// Works in two passes. The first opens and checks the entities and their owners and keeps them
// open; the second moves them. An error is therefore returned before any list or owner has
// changed.
OdResult OdDbBlockTableRecord::assumeOwnershipOf(const OdArray<OdDbObjectId>& entityIds)
{
  if (!isDatabaseResident()) return eTheInvokedBlockTableRecordIsNotDatabaseResident;
  OdArray<OdDbObjectPtr> entities;
  OdArray<OdDbObjectPtr> owners;
  const OdDbObjectId self = objectId();
  for (const OdDbObjectId& id : entityIds) {
    OdDbObjectPtr object;
    if (id.openObjectResult(object, kForWrite) != eOk || !kindOf(object.get(), OdDbEntity::desc()))
      return eAnObjectInEntitiesToMoveIsNotAn;
    if (!object->isWriteEnabled()) return eNotOpenedForWrite;
    if (!object->database()) return eNoDatabase;
    if (object->database() != database()) return eWrongDatabase;
    if (kindOf(object.get(), OdDbBlockBegin::desc()) || kindOf(object.get(), OdDbBlockEnd::desc()) ||
        kindOf(object.get(), OdDbViewport::desc()))
      return eIllegalEntityType;
    const OdDbObjectId ownerId = object->ownerId();
    OdDbObjectPtr owner;
    // This record is already open, so it stands in for itself and is not opened a second time for
    // write.
    if (ownerId == self) {
      owner = this;
    } else if (ownerId.openObjectResult(owner, kForWrite) != eOk || !kindOf(owner.get(), OdDbBlockTableRecord::desc())) {
      return eNotInBlock;
    }
    // The two arrays run in parallel: owners[i] is the block that held entities[i] before the
    // move. The undo record and the move below rely on it.
    entities.push_back(object);
    owners.push_back(owner);
  }
  OdDbBlockTableRecordImpl* impl = writeImpl(this, false);
  // Written before the move, while the owners are still the old ones: the number of pairs, then
  // for each the former owner and the entity.
  if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoTakeOver)) {
    undo->writeInt32(OdInt32(entities.size()));
    for (OdUInt32 i = 0; i < entities.size(); ++i) {
      undo->writeHardPointerId(owners[i]->objectId());
      undo->writeHardPointerId(entities[i]->objectId());
    }
  }
  for (OdUInt32 i = 0; i < entities.size(); ++i) {
    OdDbBlockTableRecordImpl* from = implOf(static_cast<OdDbBlockTableRecord*>(owners[i].get()));
    const OdDbObjectId id = entities[i]->objectId();
    if (owners[i].get() != this) owners[i]->assertWriteEnabled(false);
    // An entity its owner does not list is still taken over. One that belongs to this block
    // already goes to the end: taking A over in a block of A, B, C gives B, C, A.
    const auto listed = from->entityIds().find(id);
    if (listed.valid()) from->entityIds().removeAt(listed);
    entities[i]->setOwnerId(self);
    impl->entityIds().push_back(id);
  }
  // Each block that gave entities, once, then this one.
  std::sort(owners.begin(), owners.end(), [](const OdDbObjectPtr& a, const OdDbObjectPtr& b) { return a.get() < b.get(); });
  // Sorting has put equal owners side by side, so a comparison with the neighbour is enough: P, Q,
  // P becomes P, P, Q, and P and Q are each told once. The sort also breaks the pairing with the
  // entities, so it has to follow the move.
  for (OdUInt32 i = 0; i < owners.size(); ++i)
    if (owners[i].get() != this && (i == 0 || owners[i].get() != owners[i - 1].get()))
      implOf(static_cast<OdDbBlockTableRecord*>(owners[i].get()))->sortentsEntitiesChanged();
  impl->sortentsEntitiesChanged();
  return eOk;
}

// ---- block begin and end -----------------------------------------------------------------

namespace
{
// One routine for both brackets: TObject is the class to create and slot is the member that holds
// its id. An existing bracket is simply opened; a missing or erased one is created first, even
// when the caller asks for read.
template <class TObject>
OdDbObjectPtr openBracket(OdDbBlockTableRecord* record, OdDbObjectId OdDbBlockTableRecordImpl::*slot,
                          OdDbObject::OpenMode mode)
{
  OdDbBlockTableRecordImpl* impl = static_cast<OdDbBlockTableRecordImpl*>(record->assertReadEnabled());
  // A bracket made during a save is taken back with the save's other changes: its id stays
  // behind without an object, and a new bracket takes its place.
  if ((impl->*slot).isNull() || (impl->*slot).isErased()) {
    // A bracket needs an owner id and a database to live in, so a block outside a database gets a
    // null pointer.
    if (!record->isDatabaseResident() || !record->database()) return OdDbObjectPtr();
    if (!record->isWriteEnabled()) record->upgradeOpen();
    // Creating the bracket is kept out of the undo record. Recording is switched on again before
    // the new id is tested, so the return on failure does not leave it off.
    record->disableUndoRecording(true);
    record->assertWriteEnabled(false);
    OdSmartPtr<TObject> made = TObject::createObject();
    const OdDbObjectId id = OdDbAccess::addObject(record->database(), made.get(), record->objectId());
    record->disableUndoRecording(false);
    if (id.isNull()) return OdDbObjectPtr();
    impl->*slot = id;
    // The pointer lets go of the new object before it is opened again in the mode the caller asked
    // for.
    made.release();
  }
  // The result of the open is not passed on; a failure shows as a null pointer.
  OdDbObjectPtr object;
  (impl->*slot).openObjectResult(object, mode);
  return object;
}
}  // namespace

OdDbObjectPtr OdDbBlockTableRecord::openBlockBegin(OpenMode mode)
{
  return openBracket<OdDbBlockBegin>(this, &OdDbBlockTableRecordImpl::m_blockBeginId, mode);
}

OdDbObjectPtr OdDbBlockTableRecord::openBlockEnd(OpenMode mode)
{
  return openBracket<OdDbBlockEnd>(this, &OdDbBlockTableRecordImpl::m_blockEndId, mode);
}

// ---- block references --------------------------------------------------------------------

bool OdDbBlockTableRecord::addBlockReferenceId(const OdDbObjectId& referenceId)
{
  // Null is the one id refused. Repeats are accepted, so a caller that must be listed once keeps
  // track itself, as completeLoad does with m_registered.
  if (referenceId.isNull()) return false;
  OdDbBlockTableRecordImpl* impl = implOf(this);
  if (isDatabaseResident()) {
    OdDbAccess::setModified(database());
    assertWriteEnabled(false);
    if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoAddRef))
      undo->writeSoftPointerId(referenceId);
  } else {
    assertWriteEnabled(false);
  }
  // The list comes first and the index second: blockReferenceAdded relies on the id being in the
  // list already when no index has been built.
  impl->m_blockRefIds.push_back(referenceId);
  impl->blockReferenceAdded(referenceId);
  impl->setBlockFlag(kOdDbBlockRefsChanged, true);
  return true;
}

void OdDbBlockTableRecord::removeBlockReferenceId(const OdDbObjectId& referenceId)
{
  if (referenceId.isNull()) return;
  OdDbBlockTableRecordImpl* impl = implOf(this);
  // A reference the list does not hold is not searched for.
  if (impl->blockReferenceEntries(referenceId) == 0) return;
  // Takes out the first entry that matches. The record is asserted for write once that entry is
  // found, so an id that is not listed needs no write access.
  for (OdUInt32 i = 0; i < impl->m_blockRefIds.size(); ++i) {
    ++impl->m_idProbes;
    if (impl->m_blockRefIds[i] != referenceId) continue;
    assertWriteEnabled(false);
    if (isDatabaseResident()) {
      OdDbAccess::setModified(database());
      if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoRemoveRef)) {
        undo->writeSoftPointerId(referenceId);
        undo->writeInt32(OdInt32(i));
      }
    }
    // Copied before the slot is cleared: the index needs the old id, and the parameter is a
    // reference that may point to this very slot.
    const OdDbObjectId removed = impl->m_blockRefIds[i];
    // The slot is emptied and not cut out, so the other entries keep their positions and the index
    // written to the undo record fits. Removing B from A, B, C leaves A, null, C with B and 1
    // recorded; compactBlockReferences closes such gaps.
    impl->m_blockRefIds[i] = OdDbObjectId();
    impl->blockReferenceRemoved(removed);
    impl->setBlockFlag(kOdDbBlockRefsChanged, true);
    return;
  }
}

// For a caller that holds the block's id and not an open block. A block that cannot be opened is
// passed over in silence.
void odDbRemoveBlockReferenceFrom(const OdDbObjectId& blockId, const OdDbObjectId& referenceId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite, true).get());
  if (!block.isNull()) block->removeBlockReferenceId(referenceId);
}

void OdDbBlockTableRecord::getBlockReferenceIds(OdArray<OdDbObjectId>& ids) const
{
  getBlockReferenceIds(ids, true, false);
}

void OdDbBlockTableRecord::getBlockReferenceIds(OdArray<OdDbObjectId>& ids, bool directOnly, bool forceValidity) const
{
  if (forceValidity) {
    if (!database()) throw OdError(eNoDatabase);
    const_cast<OdDbBlockTableRecord*>(this)->assertWriteEnabled(false, false);
  } else {
    assertReadEnabled();
  }
  ids.clear();
  const OdDbBlockTableRecordImpl* impl = implOf(this);
  if (directOnly) {
    ids.reserve(impl->m_blockRefIds.size());
    for (const OdDbObjectId& id : impl->m_blockRefIds)
      if (!id.isNull() && !id.isErased()) ids.push_back(id);
    return;
  }
  // The references of this block, then those inserting the blocks holding them, each block once.
  OdArray<OdDbObjectId> blocks;
  blocks.push_back(objectId());
  // The array grows while it is walked, hence the index and the size read anew at each turn. If A
  // is inserted in B and B in the model space, the result is the references of A, then those of B,
  // then those of the model space, if any.
  for (OdUInt32 next = 0; next < blocks.size(); ++next) {
    OdDbBlockTableRecordPtr block;
    // This block is used as it is open. Its id is null when it is not in a database, which is why
    // a null id also stands for it.
    if (blocks[next] == objectId() || blocks[next].isNull()) block = const_cast<OdDbBlockTableRecord*>(this);
    else block = OdDbBlockTableRecord::castFrom(blocks[next].openObject(kForRead).get());
    if (block.isNull()) continue;
    const OdArray<OdDbObjectId> refs = implOf(block.get())->m_blockRefIds;
    for (const OdDbObjectId& id : refs) {
      if (id.isNull() || id.isErased()) continue;
      ids.push_back(id);
      OdDbObjectPtr reference = id.openObject(kForRead);
      // An object of another class stays in the result, but its owner is not followed.
      if (!kindOf(reference.get(), OdDbBlockReference::desc())) continue;
      const OdDbObjectId owner = reference->ownerId();
      // A block already noted is not added again, which also makes the loop end when blocks lead
      // back to one another.
      bool known = false;
      for (const OdDbObjectId& b : blocks) known = known || b == owner;
      if (!known && !owner.isNull()) blocks.push_back(owner);
    }
  }
}

// The counterpart of the direct list: the same entries, but those whose id is erased. Emptied
// slots are left out of both.
void OdDbBlockTableRecord::getErasedBlockReferenceIds(OdArray<OdDbObjectId>& ids) const
{
  const OdDbBlockTableRecordImpl* impl = readImpl(this);
  ids.clear();
  ids.reserve(impl->m_blockRefIds.size());
  for (const OdDbObjectId& id : impl->m_blockRefIds)
    if (!id.isNull() && id.isErased()) ids.push_back(id);
}

bool OdDbBlockTableRecord::hasBlockReferences() const { return !readImpl(this)->m_blockRefIds.isEmpty(); }

bool OdDbBlockTableRecord::isDecompositionBlock() const
{
  const OdDbBlockTableRecordImpl* impl = readImpl(this);
  // A block without entries answers true. Otherwise the first entry decides alone, by carrying
  // extended data under the decomposition application's name; the rest of the list is not looked
  // at.
  if (impl->m_blockRefIds.isEmpty()) return true;
  OdDbObjectPtr first = impl->m_blockRefIds.first().openObject(kForRead);
  return !first.isNull() && !first->xData(kOdDbAnnotativeDecompositionApp).isNull();
}

// ---- external references -----------------------------------------------------------------

OdDbBlockTableRecord::XrefStatus OdDbBlockTableRecord::xrefStatus() const
{
  // The order of the tests sets the precedence: unloaded comes before resolved, and an
  // unreferenced block is reported as such even when its file was not found.
  const OdDbBlockTableRecordImpl* impl = readImpl(this);
  if (!impl->isFromXrefAttach()) return kXrfNotAnXref;
  if (impl->blockFlag(kOdDbBlockUnloaded)) return kXrfUnloaded;
  if (impl->flagBit(kOdDbBlockResolved)) return kXrfResolved;
  // The list is searched only when the flag does not already say that the block is referenced; one
  // direct reference that is not erased is enough.
  if (!impl->flagBit(kOdDbBlockReferenced)) {
    OdArray<OdDbObjectId> ids;
    getBlockReferenceIds(ids, true, false);
    if (ids.isEmpty()) return kXrfUnreferenced;
  }
  if (impl->blockFlag(kOdDbBlockFileNotFound)) return kXrfFileNotFound;
  return kXrfUnresolved;
}

// The pointer is returned without a hold of its own: it can go stale once another database is set
// or the record is destroyed.
OdDbDatabase* OdDbBlockTableRecord::xrefDatabase() const { return readImpl(this)->m_pXrefDatabase; }

void OdDbBlockTableRecord::setXrefDatabase(OdDbDatabase* xrefDatabase)
{
  OdDbBlockTableRecordImpl* impl = implOf(this);
  assertReadEnabled();
  // The new database is held before the old one is let go, so setting the same one again cannot
  // drop its last hold in between.
  if (xrefDatabase) xrefDatabase->addRef();
  if (impl->m_pXrefDatabase) impl->m_pXrefDatabase->release();
  impl->m_pXrefDatabase = xrefDatabase;
  // The attached drawing is inserted at its own base point and in its own units.
  if (xrefDatabase) {
    impl->m_origin = xrefDatabase->getINSBASE();
    impl->m_insertUnits = OdInt16(xrefDatabase->getINSUNITS());
  }
  // Passing null detaches the drawing and clears the resolved state, while the base point and
  // units taken from it stay as they are.
  impl->setFlagBit(kOdDbBlockResolved, xrefDatabase != nullptr);
  impl->setBlockFlag(kOdDbBlockLoadFailed, false);
}

void OdDbBlockTableRecord::getNestedXrefIds(OdArray<OdDbObjectId>& ids) const { ids = readImpl(this)->m_nestedXrefIds; }
void OdDbBlockTableRecord::addNestedXrefId(const OdDbObjectId& id) { writeImpl(this)->m_nestedXrefIds.push_back(id); }

// Removes the first match and returns at once, so the loop does not go on over shifted entries. An
// id that is not in the list gives eKeyNotFound.
OdResult OdDbBlockTableRecord::removeNestedXrefId(const OdDbObjectId& id)
{
  OdDbBlockTableRecordImpl* impl = writeImpl(this);
  for (OdUInt32 i = 0; i < impl->m_nestedXrefIds.size(); ++i)
    if (impl->m_nestedXrefIds[i] == id) {
      impl->m_nestedXrefIds.removeAt(i);
      return eOk;
    }
  return eKeyNotFound;
}

void OdDbBlockTableRecord::clearNestedXrefIds() { writeImpl(this)->m_nestedXrefIds.clear(); }

OdResult OdDbBlockTableRecord::subErase(bool erasing)
{
  const OdResult result = OdDbSymbolTableRecord::subErase(erasing);
  // The path's registration follows the erased state only after the base class has accepted the
  // change, and is not touched here during an undo.
  if (result != eOk || isUndoing()) return result;
  OdDbBlockTableRecordImpl* impl = implOf(this);
  impl->m_xrefPath.eraseOrUnerase(erasing, impl->database());
  return eOk;
}

void OdDbBlockTableRecord::handOverHook(OdDbObject* newObject)
{
  // The record that takes over the id registers the path again when it closes.
  OdDbBlockTableRecordImpl* impl = implOf(this);
  impl->m_xrefPath.eraseOrUnerase(true, impl->database());
  OdDbSymbolTableRecord::handOverHook(newObject);
}

void OdDbBlockTableRecord::subClose()
{
  // An erased record has taken its path out; closing it does not put it back.
  OdDbBlockTableRecordImpl* record = implOf(this);
  if (record->database() && !isErased()) record->m_xrefPath.registerName(record->database());
  OdDbSymbolTableRecord::subClose();
  // A new or changed block gets its begin and end objects when closed outside a load.
  const OdDbBlockTableRecordImpl* impl = implOf(this);
  // An unmodified record, or one open for read, closes without gaining brackets, so merely reading
  // a drawing does not create objects.
  if (!isWriteEnabled() || !isModified() || !isDatabaseResident() || !database()) return;
  if (!impl->m_blockBeginId.isNull() && !impl->m_blockEndId.isNull()) return;
  const OdDbDatabaseImpl* db = OdDbDatabaseImpl::getImpl(database());
  if (!db || db->isLoading()) return;
  // Opened for the side effect: a missing bracket is created, an existing one just opened, and the
  // returned pointer is dropped.
  openBlockBegin(kForRead);
  openBlockEnd(kForRead);
}

OdDbObjectPtr OdDbBlockTableRecord::cloneForWblock(OdDbIdMapping* mapping) const
{
  const OdDbBlockTableRecordImpl* impl = readImpl(this);
  if (!mapping) return OdDbSymbolTableRecord::cloneForWblock(mapping);
  OdDbIdMapEntry self(impl->m_id, OdDbObjectId());
  // A record that the mapping has already dealt with gives a null pointer, so it is not copied
  // twice.
  if (!impl->m_id.isNull() && mapping->lookup(self) && (self.isCloned() || !self.value().isNull()))
    return OdDbObjectPtr();
  OdDbIdMapEntry tableEntry(database() ? database()->getBlockTableId() : OdDbObjectId(), OdDbObjectId());
  // True when the block table itself is among the cloned objects; it decides below whether names
  // may be matched with the destination and whether the name is carried over.
  const bool tableCloned = !tableEntry.key().isNull() && mapping->lookup(tableEntry) && tableEntry.isCloned();
  OdDbDatabase* destination = mapping->destinationDatabase();
  // An external reference copied without its table reuses a live record of the same name in the
  // destination: the mapping leads to that record and no copy is made.
  if (impl->isXref() && !tableCloned && destination && !impl->m_id.isNull()) {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(destination->getBlockTableId().openObject(kForRead).get());
    const OdDbObjectId existing = table.isNull() ? OdDbObjectId() : table->getAt(impl->m_name);
    if (!existing.isNull() && !existing.isErased() && existing.database() == destination) {
      mapping->assign(OdDbIdMapEntry(impl->m_id, existing, false, true));
      return OdDbObjectPtr();
    }
  }
  OdDbObjectPtr copy = OdDbSymbolTableRecord::cloneForWblock(mapping);
  // The raw pointer stays valid because copy goes on holding the object.
  OdDbBlockTableRecord* block = OdDbBlockTableRecord::castFrom(copy.get()).get();
  if (!block) return copy;
  OdDbBlockTableRecordImpl* made = implOf(block);
  // The attached database belongs to the source record, so the copy of a loaded reference starts
  // out not resolved and without a load failure.
  if (impl->flagBit(kOdDbBlockResolved) && !impl->blockFlag(kOdDbBlockUnloaded)) {
    block->assertWriteEnabled();
    made->setFlagBit(kOdDbBlockResolved, false);
    made->setBlockFlag(kOdDbBlockLoadFailed, false);
  }
  if (tableCloned) made->m_name = impl->m_name;
  return copy;
}

// Goes through the block table and gives a begin and an end to the blocks that lack one, leaving
// complete blocks alone. The ids of erased brackets are set to null first, and openBracket then
// creates what is missing, upgrading the record from read to write by itself.
void odDbMakeBlockBrackets(OdDbDatabase* database)
{
  if (!database) return;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForRead).get());
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
    if (block.isNull()) continue;
    OdDbBlockTableRecordImpl* impl = implOf(block.get());
    const bool begin = impl->m_blockBeginId.isNull() || impl->m_blockBeginId.isErased();
    const bool end = impl->m_blockEndId.isNull() || impl->m_blockEndId.isErased();
    if (!begin && !end) continue;
    if (begin) impl->m_blockBeginId = OdDbObjectId();
    if (end) impl->m_blockEndId = OdDbObjectId();
    block->openBlockBegin(OdDbObject::kForRead);
    block->openBlockEnd(OdDbObject::kForRead);
  }
}
