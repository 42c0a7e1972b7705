// Copying an object's fields, handing its identity over to a new object, swapping the
// identities of two objects, and the undo replay of a hand-over and of an id translation.
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbOwnedIds.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Object state travels by being written to an in-memory filer and read back into another object,
// while identity travels by pointing a stub at a different object, so ids held elsewhere keep
// resolving. The hand-over and the swap write their undo record before moving anything, then
// exchange fields and stubs, and re-parent owned objects last. The replay functions read those
// records in exactly the order the writers used, and record an inverse of their own as they go.
// The clone functions add the new object to the destination, fill it, enter it in the id mapping
// and then process the queued references; appendToOwner settles its name in a dictionary.
void odDbNotifyCopied(OdDbObject* source, const OdDbObject* copy);

namespace {
bool upperA(OdChar c) { return c == OdChar('A') || c == OdChar('a'); }

// Adds the request bit and keeps the other undo state bits. The callers below do this just before
// the assertWriteEnabled call that precedes their undo record. A null database is ignored.
void requestFullUndoRecord(OdDbDatabase* db)
{
  if (db) OdDbAccess::setUndoState(db, OdDbAccess::undoState(db) | kOdDbUndoFullRecordRequested);
}

// The objects this one owns with the owners they name now, so that undo of a hand-over gives
// them back those owners (the hand-over re-parents them), ended by a null id.
void writeOwnersOfOwned(OdDbDwgFiler* undo, const OdDbObject* object)
{
  // Each entry is an id followed by its owner. odDbOwnedIds drops ids without a stub, so the stub
  // can be dereferenced here and no entry begins with the null id that ends the list.
  for (const OdDbObjectId& id : odDbOwnedIds(object)) {
    undo->writeSoftPointerId(id);
    undo->writeSoftPointerId(id.stub()->ownerId());
  }
  undo->writeSoftPointerId(OdDbObjectId());
}

void restoreOwnersOfOwned(OdDbDwgFiler* undo)
{
  // Only a null in the first place of a pair ends the list; a null in the second place is an
  // object that had no owner, and is restored as such.
  for (OdDbObjectId id = undo->readSoftPointerId(); !id.isNull(); id = undo->readSoftPointerId()) {
    const OdDbObjectId owner = undo->readSoftPointerId();
    if (OdDbStub* stub = id.stub()) stub->setOwnerId(owner);
  }
}
}  // namespace

namespace
{
// The ids an object's fields own, as an id filer collects them (with hardOnly, the hard ones).
class OwnedIdCollector : public OdDbDwgMemoryFiler
{
public:
  OwnedIdCollector() { setFilerKind(kIdFiler); }
  void writeSoftOwnershipId(const OdDbObjectId& id) override
  {
    if (!hardOnly) keep(id);
  }
  void writeHardOwnershipId(const OdDbObjectId& id) override { keep(id); }
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardPointerId(const OdDbObjectId&) override {}
  void addReference(const OdDbObjectId& id, ReferenceType kind) override
  {
    // Applies the same filter as the two ownership writes to references that are reported rather
    // than written.
    if ((kind == kSoftOwnershipRef && !hardOnly) || kind == kHardOwnershipRef) keep(id);
  }
  std::vector<OdDbObjectId> ids;
  bool hardOnly = false;

private:
  void keep(const OdDbObjectId& id)
  {
    // A null id must not get through: callers dereference the stub, and the undo list uses null as
    // its end mark. An id reported twice is kept twice.
    if (id.stub()) ids.push_back(id);
  }
};
}  // namespace

// Runs the object's own writeDwgFields against the collector, so a class that writes further
// ownership ids is covered without being named here. The ids come back in the order the fields are
// written.
std::vector<OdDbObjectId> odDbOwnedIds(const OdDbObject* object, bool hardOnly)
{
  OdStaticRxObject<OwnedIdCollector> owned;
  owned.hardOnly = hardOnly;
  owned.setDatabase(object->database());
  object->writeDwgFields(&owned);
  return owned.ids;
}

void OdDbObject::copyFrom(const OdRxObject* source)
{
  if (!source) throw OdError(eNullObjectPointer);
  OdDbObjectPtr from = OdDbObject::castFrom(source);
  if (from.isNull()) throw OdError(eNotThatKindOfClass);
  // The classes must be identical, not merely related, because readDwg below has to consume
  // exactly the fields that the source's writeDwg produced.
  if (from->isA() != isA()) throw OdError(eWrongObjectType);
  OdDbDatabase* sourceDb = OdDbObjectImpl::getImpl(from.get())->database();
  // An object without a database adopts the source's. Two different databases are refused, since
  // the copied ids would belong to the wrong one. A source without a database leaves this object's
  // as it is.
  if (sourceDb) {
    if (!m_pImpl->database()) m_pImpl->setDatabase(sourceDb);
    else if (m_pImpl->database() != sourceDb) throw OdError(eWrongDatabase);
  }
  OdStaticRxObject<OdDbDwgCopyFilerForClone> filer;
  filer.setDatabase(m_pImpl->database());
  from->writeDwg(&filer);
  // Writing leaves the position at the end of the data; reading has to start at the first field
  // again.
  filer.rewind();
  readDwg(&filer);
  odDbNotifyCopied(from.get(), this);
}

// Needs a resident object and a new object that has no id yet. Afterwards the new object sits
// behind the same stub, and this object has no id or database and is flagged as new.
void OdDbObject::handOverTo(OdDbObject* newObject, bool takeXData, bool takeExtDict)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) throw OdError(eIllegalReplacement);
  if (!newObject) throw OdError(eNullObjectPointer);
  OdDbObjectImpl* other = newObject->assertReadEnabled();
  if (!other->m_id.isNull()) throw OdError(eIllegalReplacement);
  OdDbDatabase* db = impl->database();

  // The database records the new object's class first: a proxy that stands for no class is
  // refused (eNoClassId) before anything has moved.
  if (db) OdDbAccess::addClassOfObject(db, newObject);
  requestFullUndoRecord(db);
  assertWriteEnabled(false, true);
  // Everything from the object's class onwards is read back by odDbReplayHandOver in this order:
  // class, a proxy's class, fields, context data, owner pairs. A change here needs the same change
  // there. The record is made while this object still has its id, fields and owned objects.
  if (OdDbDwgFiler* undo = db ? odDbObjectUndoFiler(db, this) : nullptr) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    undo->writeInt16(kOdDbUndoHandOver);
    odDbWriteUndoClass(undo, isA());
    // A proxy also names the class it stands for.
    if (OdProxyStuff* proxy = impl->proxyStuff()) odDbWriteUndoClass(undo, proxy->m_pOriginalClass.get());
    writeDwg(undo);
    if (OdDbContextDataManager* manager = impl->contextDataManager()) manager->writeToFiler(undo);
    writeOwnersOfOwned(undo, this);
  }
  // The hook runs while this object still holds its id, database, extended data and extension
  // dictionary.
  handOverHook(newObject);

  if (takeXData) {
    // The new object's own buffer is freed first and the pointer is cleared on this side, so one
    // object owns the buffer at any time.
    delete other->m_pXData;
    other->m_pXData = impl->m_pXData;
    impl->m_pXData = nullptr;
  }
  // The dictionary id leaves this object whatever takeExtDict says; the flag decides further down
  // whether the new object receives it.
  OdDbObjectId dictionary = impl->m_extensionDictionary;
  impl->m_extensionDictionary.setNull();
  if (impl->extrasIfAny() || other->extrasIfAny()) {
    other->persistentReactorsForWrite() = impl->persistentReactors();
    other->transientReactorsForWrite() = impl->transientReactors();
  }
  impl->clearPersistentReactors();
  if (impl->extrasIfAny()) impl->transientReactorsForWrite().clear();

  // A copy of the id is taken because the member is cleared below, while the stub and the id are
  // still needed.
  OdDbObjectId id = impl->m_id;
  OdDbStub* stub = id.stub();
  // What this object owns loses its owner; the new object re-parents it below.
  odDbReparentOwned(this, OdDbObjectId());

  // Keeps this object alive to the end of the function: the lines after the stub is redirected
  // still use this and impl.
  OdDbObjectPtr keep(this);
  impl->m_id.setNull();
  impl->setDatabase(nullptr);
  stub->setObjectPointer(newObject);
  other->m_id = id;
  other->setDatabase(db);

  const OdUInt16 carried = kOdDbImplNew | kOdDbImplUndoing | kOdDbImplErasedAtOpen;
  // The three carried flags are taken from this object, set or clear, and the rest stay the new
  // object's own. For example, a new object with kOdDbImplNew set loses it if this object was not
  // new.
  other->m_flags = OdUInt16((other->m_flags & ~carried) | (impl->m_flags & carried));
  newObject->assertWriteEnabled(false, true);
  OdInt32 fullStep = -1, modificationStep = -1;
  // The new object continues with the open steps of the one it replaces, and this object starts
  // again from zero.
  impl->getOpenSteps(fullStep, modificationStep);
  other->setOpenSteps(fullStep, modificationStep);
  impl->setOpenSteps(0, 0);
  impl->setFlag(kOdDbImplModifiedInTransaction, false);
  impl->setFlag(kOdDbImplNew, true);
  OdDbContextDataManager* manager = other->contextDataManager();
  if (manager) manager->objectHandedOver(newObject);

  // Both branches need the id set above. With takeExtDict the new object's held run-time
  // dictionaries are dropped in favour of the existing dictionary; without it they are turned into
  // a resident extension dictionary, which odDbMakeHeldDictionariesResident does only for an
  // object with an id.
  if (takeExtDict) {
    other->takeHeldDictionary();
    other->m_extensionDictionary = dictionary;
    if (manager) manager->extensionDictionaryTaken(newObject);
  } else {
    odDbMakeHeldDictionariesResident(newObject);
  }
  newObject->assertReadEnabled();
  // Ownership follows the new object's own fields, so something this object owned that the new one
  // does not name keeps the null owner given above.
  odDbReparentOwned(newObject, id);
  if (void* node = impl->gsNode()) {
    other->setGsNode(node);
    impl->setGsNode(nullptr);
    odDbGsNodeLink().objectReplaced(node, this, newObject);
  }
}

// Both objects must be resident in the same database. The other one is opened for write even if it
// is erased.
void OdDbObject::swapIdWith(const OdDbObjectId& otherId, bool swapXData, bool swapExtDict)
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) throw OdError(eNoDatabase);
  OdDbObjectPtr otherObject = otherId.openObject(kForWrite, true);
  if (otherObject.isNull()) throw OdError(eNotOpenedForRead);
  OdDbObjectImpl* other = otherObject->assertReadEnabled();
  if (other->m_id.isNull()) throw OdError(eNoDatabase);
  if (other->database() != impl->database()) throw OdError(eWrongDatabase);
  OdDbDatabase* db = impl->database();

  assertWriteEnabled(false, false);
  // The hook runs after write access has been established and before anything is exchanged or
  // recorded.
  swapIdHook(otherId, swapXData, swapExtDict);
  requestFullUndoRecord(db);
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = undoFiler()) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    // The flags are folded into the code: neither adds 0, extended data alone 1, the extension
    // dictionary alone 2, both 3. The codes up to kOdDbUndoSwapIds + 3 are therefore taken. The
    // other id is all the record needs besides, because repeating a swap reverses it.
    undo->writeInt16(OdInt16(kOdDbUndoSwapIds + (swapXData ? 1 : 0) + (swapExtDict ? 2 : 0)));
    undo->writeSoftPointerId(otherId);
  }
  otherObject->assertWriteEnabled(false, false);
  other->setModified(true);

  if (swapXData) std::swap(impl->m_pXData, other->m_pXData);
  if (swapExtDict) std::swap(impl->m_extensionDictionary, other->m_extensionDictionary);
  OdDbStub* mine = impl->m_id.stub();
  OdDbStub* theirs = other->m_id.stub();
  // Owners are exchanged along with the objects, so each object keeps its owner and changes only
  // its id. If id 1 holds A under X and id 2 holds B under Y, the result is id 1 with B under Y
  // and id 2 with A under X.
  OdDbObjectId myOwner = mine->ownerId();
  mine->setOwnerId(theirs->ownerId());
  theirs->setOwnerId(myOwner);
  // Holds this object while the first stub already points at the other object and the second does
  // not yet point here.
  OdDbObjectPtr keep(this);
  mine->setObject(otherObject.get());
  theirs->setObject(this);

  // An object just filled by copying can still name the source's objects until its references are
  // translated. Re-parenting it now would take those objects away from their real owner.
  if (!impl->flag(kOdDbImplFilledByCopy)) odDbReparentOwned(this, impl->m_id);
  if (!other->flag(kOdDbImplFilledByCopy)) odDbReparentOwned(otherObject.get(), other->m_id);

  if (db && OdDbAccess::activeTransactionCount(db) > 0)
    OdDbAccess::notifyObjectSwapped(db, this, otherObject.get());

  // Graphics nodes: exchanged within one model; otherwise each model loses its object and
  // gains the other one, and both objects are left without a node.
  void* myNode = impl->gsNode();
  void* theirNode = other->gsNode();
  // Equal nodes, including two nulls, leave nothing to exchange.
  if (myNode != theirNode) {
    OdDbGsNodeLink& gs = odDbGsNodeLink();
    impl->setGsNode(nullptr);
    other->setGsNode(nullptr);
    if (myNode && theirNode && gs.sameModel(myNode, theirNode)) {
      impl->setGsNode(theirNode);
      other->setGsNode(myNode);
    } else {
      // Each side is handled by itself, since one object may have no node. If only this object has
      // one, its model loses this object and gains the other, and the second block does nothing.
      if (myNode) {
        gs.objectErased(myNode, this);
        gs.objectAdded(myNode, otherObject.get());
      }
      if (theirNode) {
        gs.objectErased(theirNode, otherObject.get());
        gs.objectAdded(theirNode, this);
      }
    }
  }
}

// ---- undo replay -----------------------------------------------------------------------

void odDbReplayHandOver(OdDbObject* object, OdDbDwgFiler* filer)
{
  // Rebuilds the earlier object from its recorded class and then hands the identity over to it.
  OdRxClass* cls = odDbReadUndoClass(filer);
  if (!cls) throw OdError(eNullObjectPointer);
  OdDbObjectPtr restored = OdDbObject::castFrom(cls->createInstance().get());
  if (restored.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbObjectImpl* restoredImpl = OdDbObjectImpl::getImpl(restored.get());
  // The instance has the recorded class, so it is a proxy exactly when the writer's object was
  // one, and the extra class is read exactly when it was written.
  if (OdProxyStuff* proxy = restoredImpl->proxyStuff()) proxy->m_pOriginalClass = odDbReadUndoClass(filer);
  // Takes neither extended data nor dictionary from the present object, as the recorded state is
  // read in below. This call also writes the undo record that reverses the replay.
  object->handOverTo(restored.get(), false, false);
  // Turned off before the fields are read, so that filling the object does not add to the record
  // the hand-over just made.
  restored->disableUndoRecording(true);
  restored->readDwg(filer);
  if (OdDbContextDataManager* manager = restoredImpl->contextDataManager())
    manager->readFromFiler(filer, restored.get());
  // The owned ids are known only after the fields are read. The recorded owners are applied last
  // because they overrule this general re-parenting.
  odDbReparentOwned(restored.get(), restored->objectId());
  restoreOwnersOfOwned(filer);
}

// Translates ids by sending the object's fields through a filer loaded with the recorded pairs and
// reading them back.
void odDbReplayXlate(OdDbObject* object, OdDbDwgFiler* filer)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  OdStaticRxObject<OdDbUndoXlateFiler> xlate;
  xlate.setDatabase(impl->database());
  xlate.setVersion(filer->fileVersion());
  for (;;) {
    OdDbObjectId key = filer->readSoftPointerId();
    if (key.isNull()) break;
    xlate.setAt(key, filer->readSoftPointerId());
  }
  requestFullUndoRecord(impl->database());
  object->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = object->undoFiler()) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    undo->writeInt16(kOdDbUndoXlateIds);
    // The pairs are written the other way round. A record holding A then B maps A to B in this
    // replay, and the new record holds B then A, so replaying that one maps B back to A.
    for (const auto& pair : xlate.pairs()) {
      undo->writeSoftPointerId(pair.second);
      undo->writeSoftPointerId(pair.first);
    }
    undo->writeSoftPointerId(OdDbObjectId());
  }
  // Saved and put back around the read, so that translating ids does not by itself alter whether
  // the graphics count as modified.
  bool graphics = impl->flag(kOdDbImplGraphicsModified);
  object->writeDwg(&xlate);
  xlate.rewind();
  object->readDwg(&xlate);
  impl->setFlag(kOdDbImplGraphicsModified, graphics);
}

// ---- deep clone and wblock ---------------------------------------------------------------

OdDbObjectPtr OdDbObject::deepClone(OdDbIdMapping* mapping) const { return odDbOverruledDeepClone(this, mapping, false); }
OdDbObjectPtr OdDbObject::wblockClone(OdDbIdMapping* mapping) const { return odDbOverruledDeepClone(this, mapping, true); }

namespace {
// A value without the cloned mark counts too: appendToOwner records such a pair when an existing
// entry is used in place of the clone.
bool alreadyCloned(OdDbIdMapping* mapping, const OdDbObjectId& id)
{
  OdDbCloneIdPair pair;
  pair.key = id;
  return OdDbAccess::idMapLookup(mapping, pair) && (pair.cloned || !pair.value.isNull());
}

OdDbObjectPtr newOfClass(const OdDbObject* object)
{
  OdRxClass* cls = object->isA();
  OdDbObjectPtr made = cls ? OdDbObject::castFrom(cls->createInstance().get()) : OdDbObjectPtr();
  if (made.isNull()) throw OdError(eNotInitializedYet);
  return made;
}

// The lookup comes first so that the other members of an existing pair survive the assignment. The
// key is set again in case the lookup changed it.
void recordClone(OdDbIdMapping* mapping, const OdDbObjectId& key, const OdDbObjectId& clone)
{
  OdDbCloneIdPair pair;
  pair.key = key;
  OdDbAccess::idMapLookup(mapping, pair);
  pair.key = key;
  pair.value = clone;
  pair.cloned = true;
  OdDbAccess::idMapAssign(mapping, pair);
}
}  // namespace

// Returns null when the mapping already has a result for this object, so callers must expect an
// empty pointer.
OdDbObjectPtr OdDbObject::cloneForDeepClone(OdDbIdMapping* mapping) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (alreadyCloned(mapping, impl->m_id)) return OdDbObjectPtr();
  OdDbDatabase* destination = OdDbAccess::idMapDestination(mapping);
  if (!destination) throw OdError(eNoDatabase);
  OdDbObjectPtr clone = newOfClass(this);
  // A proxy's clone stands for the same class.
  OdProxyStuff* proxy = impl->proxyStuff();
  OdProxyStuff* cloneProxy = OdDbObjectImpl::getImpl(clone.get())->proxyStuff();
  if (proxy && cloneProxy) cloneProxy->m_pOriginalClass = proxy->m_pOriginalClass;
  // The clone is added before it is read, so it already has an id while its fields are filled. Its
  // owner stays null at this stage.
  OdDbObjectId cloneId = OdDbAccess::addObject(destination, clone.get(), OdDbObjectId(), 0);
  OdDbDeepCloneFilerPtr filer = createDeepCloneFiler(mapping);
  writeDwg(filer.get());
  filer->seek(0, 0);
  clone->readDwg(filer.get());
  // Recorded before the queued references are processed, so that a reference leading back to this
  // object finds the clone instead of starting another.
  recordClone(mapping, impl->m_id, cloneId);
  clone->setFilledByCopy();
  filer->processQueuedReferences();
  return clone;
}

OdDbObjectPtr OdDbObject::cloneForWblock(OdDbIdMapping* mapping) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  const int context = OdDbAccess::idMapContext(mapping);
  // In this context an object owned directly by the paper space block is left out, and the caller
  // gets null.
  if (context == 3 && !impl->m_id.isNull() && impl->database() &&
      impl->m_id.stub()->ownerId() == OdDbAccess::paperSpaceId(impl->database()))
    return OdDbObjectPtr();
  if (alreadyCloned(mapping, impl->m_id)) return OdDbObjectPtr();
  OdDbDatabase* destination = OdDbAccess::idMapDestination(mapping);
  if (!destination) throw OdError(eNoDatabase);
  OdDbWblockCloneFilerPtr filer = createWblockCloneFiler(mapping);
  // The fields are written before the object can move, while its ids still belong to the source
  // database.
  writeDwg(filer.get());
  OdDbObjectPtr result;
  if (context == 6) {
    // The object itself moves to the destination.
    result = const_cast<OdDbObject*>(this);
    result->upgradeOpen();
  } else {
    result = newOfClass(this);
    // A proxy's clone stands for the destination's class of that name, or for a copy of the
    // class it stood for.
    OdProxyStuff* proxy = impl->proxyStuff();
    OdProxyStuff* cloneProxy = OdDbObjectImpl::getImpl(result.get())->proxyStuff();
    if (proxy && cloneProxy && !proxy->m_pOriginalClass.isNull()) {
      OdRxClass* represented = proxy->m_pOriginalClass.get();
      OdRxClass* known = odDbClassOfName(destination, represented->getClassName());
      if (known) {
        cloneProxy->m_pOriginalClass = known;
      } else {
        OdProxyClassPtr copy = OdProxyClass::create(OdString(), OdString(), OdString(), 0, false);
        copy->copyFrom(represented);
        cloneProxy->m_pOriginalClass = copy.get();
      }
    }
  }
  OdDbObjectId resultId = OdDbAccess::addObject(destination, result.get(), OdDbObjectId(), 0);
  filer->seek(0, 0);
  result->readDwg(filer.get());
  result->assertReadEnabled();
  result->setFilledByCopy();
  // If adding the object gave no id, the id the object itself carries is recorded instead.
  recordClone(mapping, impl->m_id, resultId.isNull() ? OdDbObjectImpl::getImpl(result.get())->m_id : resultId);
  filer->processQueuedReferences();
  return result;
}

// Ends in one of four ways: an entry that already stands for the source is kept, a name clash is
// settled through the mapping, the clone turns out to be listed already, or it is added under the
// chosen name.
void OdDbObject::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbDictionary* destination = dynamic_cast<OdDbDictionary*>(owner);
  if (!destination) throw OdError(eInvalidOwnerObject);
  OdDbObjectImpl* impl = m_pImpl;
  const OdDbObjectId startOwner = impl->m_id.isNull() ? OdDbObjectId() : impl->m_id.stub()->ownerId();
  if (!startOwner.isNull()) removePersistentReactor(startOwner);

  // Stays in use when the source's owner is not a dictionary, or when the source's key is empty or
  // itself begins with *A or *a.
  OdString name(u"*A");
  OdString key;  // the source's name in its dictionary
  OdDbObjectId sourceOwner = pair.key.isNull() ? OdDbObjectId() : pair.key.stub()->ownerId();
  OdDbObjectPtr sourceObject = sourceOwner.openObject(kForRead, true);
  if (OdDbDictionary* source = dynamic_cast<OdDbDictionary*>(sourceObject.get())) {
    key = source->nameAt(pair.key);
    if (!key.isEmpty() && !(key.getLength() >= 2 && key[0] == OdChar('*') && upperA(key[1]))) {
      name = key;
      OdDbObjectId xrefBlock = OdDbAccess::idMapXrefBlockId(mapping);
      // Names are changed only for an object brought in without its dictionary; if the source
      // dictionary was cloned as well, its keys stay as they are.
      if (!xrefBlock.isNull() && !alreadyCloned(mapping, sourceOwner)) {
        const OdString block = OdDbAccess::blockName(xrefBlock.database(), xrefBlock);
        const int context = OdDbAccess::idMapContext(mapping);
        if (context == 3) {
          // With block PLAN and key WALL this tries PLAN$0$WALL, then PLAN$1$WALL, until a name is
          // free. Outside this context the result is PLAN|WALL, except in context 9, which keeps
          // WALL.
          for (int n = 0;; ++n) {
            OdString middle;
            middle.format(u"$%d$", n);
            OdString candidate = block + middle + key;
            if (!destination->has(candidate)) {
              name = candidate;
              break;
            }
          }
        } else if (context != 9) {
          name = block + OdString(u"|") + key;
        }
      }
    }
  }
  OdDbObjectId existing = destination->getAt(name);
  // A copied dictionary still names the source object (under the name, or under the source's
  // anonymous key, which the copy keeps): the reference pass turns that entry into the copy.
  const bool anonymousCopy = name == OdString(u"*A") && !key.isEmpty() && destination->isFilledByCopy();
  // With an entry under the name, that entry must be the source. With none, the source must stand
  // under its anonymous key in a copied dictionary. Either way only the owner is set and the entry
  // is left alone.
  if (!existing.isNull() ? existing == pair.key : anonymousCopy && destination->getAt(key) == pair.key) {
    setOwnerId(destination->objectId());
    return;
  }
  if (!existing.isNull() && !(name.getLength() >= 2 && name[0] == OdChar('*'))) {
    assertReadEnabled();
    // If the entry is this very clone, there is nothing to settle.
    if (existing != impl->m_id) {
      pair.value = existing;
      if (OdDbAccess::idMapDuplicateRecordCloning(mapping) == 2) {
        // After the swap the clone answers to the existing id, so the dictionary entry and other
        // references to that id reach it without being changed. That is why pair.value holds the
        // existing id.
        swapIdWith(existing, false, false);
        OdDbObjectPtr self = existing.openObject(kForWrite, true);
        if (!self.isNull()) {
          self->removePersistentReactor(destination->objectId());
          self->addPersistentReactor(destination->objectId());
        }
      } else {
        // Here the existing entry wins: the clone stays out of the dictionary under the database's
        // own id, and the mapping sends references to the entry.
        setOwnerId(OdDbAccess::databaseId(OdDbAccess::idMapDestination(mapping)));
        pair.cloned = false;
      }
      OdDbAccess::idMapAssign(mapping, pair);
    }
    return;
  }
  destination->setAt(name, this);
  // In a copied dictionary the owner noted at the start is put back after setAt.
  if (destination->isFilledByCopy() && !startOwner.isNull()) setOwnerId(startOwner);
}
