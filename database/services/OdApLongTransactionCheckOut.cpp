// The long-transaction manager's check-out and check-in, for entities and a destination block
// of one drawing.
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdApLongTransactionReactor.h"
#include "database/services/OdApLongTransactionSwapping.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransactionImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace
{
typedef OdDbLongTransactionImpl Lt;
const OdChar* const kSortents = OD_T("ACAD_SORTENTS");
const OdChar* const kRefEdit = OD_T("ACAD_REFEDIT");

template <class Call>
void notify(const OdArray<OdApLongTransactionReactor*>& reactors, const Call& call)
{
  for (OdUInt32 i = 0; i < reactors.size(); ++i) call(*reactors[i]);
}

// The listeners hear of the abort; the drawing has no current long transaction and the long
// transaction is erased.
OdResult abortNotification(const OdArray<OdApLongTransactionReactor*>& reactors, OdDbLongTransaction* lt,
                           OdResult result)
{
  notify(reactors, [&](OdApLongTransactionReactor& r) { r.abortLongTransaction(*lt); });
  setCurrentLongTransaction(lt->database(), OdDbObjectId());
  lt->erase();
  return result;
}

// The block's extension dictionary, open for write (null when it has none).
OdDbDictionaryPtr extensionDictionary(const OdDbObjectId& blockId)
{
  OdDbObjectPtr block = blockId.openObject();
  if (block.isNull() || block->extensionDictionary().isNull()) return OdDbDictionaryPtr();
  return OdDbDictionary::castFrom(block->extensionDictionary().openObject(OdDbObject::kForWrite).get());
}

// The draw order of the destination block is set aside while the long transaction lasts, and
// taken back at its end (the one made meanwhile goes).
void setAsideDrawOrder(const OdDbObjectId& blockId)
{
  OdDbDictionaryPtr dictionary = extensionDictionary(blockId);
  if (!dictionary.isNull() && dictionary->has(kSortents)) dictionary->setName(kSortents, kRefEdit);
}
void restoreDestinationDrawOrder(const OdDbObjectId& blockId)
{
  OdDbDictionaryPtr dictionary = extensionDictionary(blockId);
  if (dictionary.isNull()) return;
  if (dictionary->has(kSortents)) dictionary->remove(kSortents);
  if (dictionary->has(kRefEdit)) dictionary->setName(kRefEdit, kSortents);
}

OdDbSortentsTablePtr sortentsOf(const OdDbObjectId& blockId, bool create)
{
  // The block opens itself for write when the table has to be made.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  return block.isNull() ? OdDbSortentsTablePtr() : block->getSortentsTable(create);
}

// Each id the map knows becomes its value.
void mapIds(OdArray<OdDbObjectId>& ids, const OdDbIdMapping& map)
{
  for (OdUInt32 i = 0; i < ids.size(); ++i) {
    OdDbIdMapEntry entry(ids[i], OdDbObjectId());
    if (map.lookup(entry) && !entry.value().isNull()) ids[i] = entry.value();
  }
}

// The clones take the origin's relative draw order in the destination block.
void copyDrawOrderToClones(const OdArray<OdDbObjectId>& primary, const OdDbObjectId& destinationBlockId,
                           const OdDbIdMapping& map)
{
  if (primary.isEmpty()) throw OdError(eInvalidIndex);
  const OdDbObjectId originBlockId = primary[0].openObjectOrThrow()->ownerId();
  OdDbSortentsTablePtr origin = sortentsOf(originBlockId, false);
  if (origin.isNull()) return;
  OdArray<OdDbObjectId> ids = primary;
  origin->sortByDrawOrder(ids);
  origin.release();
  mapIds(ids, map);
  sortentsOf(destinationBlockId, true)->setRelativeDrawOrder(ids);
}

OdUInt8 statusOf(const Lt* impl, const OdDbObjectId& id)
{
  auto found = impl->m_workSet.find(id);
  return found == impl->m_workSet.end() ? 0 : found->second;
}
bool hasEntry(const Lt* impl, const OdDbObjectId& id) { return impl->m_workSet.count(id) != 0; }

// Every work-set object not removed is erased (with keepMarked not those marked 0x08).
void eraseWorkSet(Lt* impl, bool keepMarked)
{
  for (const auto& entry : impl->m_workSet) {
    if (entry.second & Lt::kRemoved) continue;
    if (keepMarked && (entry.second & Lt::kAddedLater)) continue;
    OdDbObjectPtr object = entry.first.openObject(OdDbObject::kForWrite);
    if (!object.isNull()) object->erase();
  }
}

// The object's references were translated: the undo filer learns how to take them back.
void recordTranslations(OdDbObject* object, const OdApLongTransactionManagerImpl::SwappingFiler& filer)
{
  OdDbDatabase* database = object->database();
  OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | 0x04);
  object->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = object->undoFiler()) filer.writeTranslationsForUndo(undo);
}

// The edited copies take the places and ids of their originals.
void swapIntoPlace(const std::vector<OdDbIdMapEntry>& checkOutPairs, Lt* impl, OdDbIdMapping& checkIn)
{
  typedef OdApLongTransactionManagerImpl::CombinedIdMapping Combined;
  const auto copyOf = [&](const OdDbObjectId& id, OdDbIdMapEntry& entry) {
    entry = OdDbIdMapEntry(id, OdDbObjectId());
    return checkIn.lookup(entry) && !entry.value().isNull();
  };
  OdArray<OdDbObjectId> drawOrder;
  for (const auto& entry : impl->m_workSet)
    if ((entry.second & (Lt::kPrimary | Lt::kAddedLater)) && !(entry.second & Lt::kFromOrigin))
      drawOrder.append(entry.first);
  {
    OdDbSortentsTablePtr destination = sortentsOf(impl->m_destinationBlockId, false);
    if (destination.isNull())
      drawOrder.clear();
    else
      destination->sortByDrawOrder(drawOrder);
  }
  mapIds(drawOrder, checkIn);

  Combined toOriginal(checkIn), toCopy(checkIn);
  for (const OdDbIdMapEntry& pair : checkOutPairs) {
    if (pair.key() == impl->m_originBlockId) continue;
    OdDbIdMapEntry copy;
    if (copyOf(pair.value(), copy)) {
      toCopy.assign(OdDbIdMapEntry(pair.key(), copy.value(), copy.isCloned(), true));
      toOriginal.assign(OdDbIdMapEntry(copy.value(), pair.key(), copy.isCloned(), true));
    } else if (pair.isCloned()) {
      const OdUInt8 status = statusOf(impl, pair.value());
      // The clone was erased during the edit: so is its original.
      if ((status & Lt::kPrimary) && !(status & Lt::kRemoved)) pair.key().openObjectOrThrow(OdDbObject::kForWrite)->erase();
    }
  }

  OdStaticRxObject<OdApLongTransactionManagerImpl::SwappingFiler> filer;
  for (const auto& entry : impl->m_workSet) {
    OdDbIdMapEntry copy, original;
    if (!(entry.second & Lt::kPrimary) || !copyOf(entry.first, copy)) continue;
    original = OdDbIdMapEntry(copy.value(), OdDbObjectId());
    if (!toOriginal.lookup(original) || original.value() == copy.value()) continue;
    OdDbObjectPtr edited = copy.value().openObjectOrThrow(OdDbObject::kForWrite);
    OdDbObjectPtr old = original.value().openObjectOrThrow(OdDbObject::kForWrite);
    edited->swapIdWith(original.value(), false, false);
    filer.setIdMapping(&toCopy);
    filer.setSwapOwned(true);
    filer.translate(old.get());
    recordTranslations(old.get(), filer);
    filer.clearTranslations();
    filer.setIdMapping(&toOriginal);
    filer.setSwapOwned(false);
    filer.translate(edited.get());
    recordTranslations(edited.get(), filer);
  }
  if (!drawOrder.isEmpty()) {
    mapIds(drawOrder, toOriginal);
    sortentsOf(impl->m_originBlockId, true)->setRelativeDrawOrder(drawOrder);
  }
  filer.clearTranslations();
  for (const auto& entry : impl->m_workSet) {
    OdDbIdMapEntry copy;
    if ((entry.second & Lt::kFromOrigin) || !copyOf(entry.first, copy)) continue;
    if (entry.second & Lt::kAddedLater) {
      filer.translate(copy.value().openObjectOrThrow(OdDbObject::kForWrite).get());
    } else if (entry.second & Lt::kPrimary) {
      OdDbIdMapEntry original(copy.value(), OdDbObjectId());
      // The copy's id names the old state of the original now.
      if (toOriginal.lookup(original) && original.value() != copy.value())
        copy.value().openObjectOrThrow(OdDbObject::kForWrite)->erase();
    }
  }
  for (OdDbIdMappingIterPtr it = checkIn.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry pair;
    it->getMap(pair);
    if (statusOf(impl, pair.key()) & Lt::kPrimary) continue;
    if (!pair.value().isNull()) filer.translate(pair.value().openObjectOrThrow(OdDbObject::kForWrite).get());
  }
}
}  // namespace

OdResult OdApLongTransactionManagerImpl::checkOut(OdDbObjectId& longTransactionId, OdArray<OdDbObjectId>& objectIds,
                                                  const OdDbObjectId& destinationBlockId,
                                                  OdDbIdMapping& errorMapping, const OdDbObjectId& lockBlockRefId)
{
  if (objectIds.isEmpty() || !destinationBlockId.isValid()) return eInvalidInput;
  OdDbDatabase* destination = destinationBlockId.database();
  if (!OdDbDatabaseImpl::getImpl(destination)->m_xrefHostBlockId.isNull()) return eWrongDatabase;
  OdArray<OdDbObjectId> primary, secondary;
  OdDbObjectId originBlockId;
  bool refused = false, afterNull = false;
  for (const OdDbObjectId& id : objectIds) {
    if (id.isNull()) {
      afterNull = true;
      continue;
    }
    OdDbObjectPtr object = id.openObject();
    if (object.isNull()) return eAnObjectInEntitiesToMoveIsNotAn;
    if (!object->isA()->isDerivedFrom(OdDbEntity::desc())) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    if (originBlockId.isNull()) {
      originBlockId = object->ownerId();
      if (originBlockId.isNull()) return eInvalidOwnerObject;
    } else if (object->ownerId() != originBlockId) {
      return eInvalidOwnerObject;
    }
    for (OdUInt32 i = 0; i < m_classFilters.size(); ++i)
      if (object->isA()->isDerivedFrom(m_classFilters[i])) {
        errorMapping.assign(OdDbIdMapEntry(id, OdDbObjectId(), false, false));
        refused = true;
        break;
      }
    (afterNull ? secondary : primary).append(id);
  }
  if (refused) return eEntityIsExcludedFromLongTransaction;
  // Served here: entities of a block of the destination's drawing, no edited reference.
  if (originBlockId.isNull()) return eInvalidInput;
  if (originBlockId.database() != destination || !lockBlockRefId.isNull()) return eNotImplementedYet;

  OdRxClass* ltClass = OdDbLongTransaction::desc();
  OdDbLongTransactionPtr lt =
      ltClass ? OdDbLongTransaction::castFrom(ltClass->createInstance().get()) : OdDbLongTransactionPtr();
  if (lt.isNull()) return eNotInitializedYet;
  Lt* impl = implOf(lt.get());
  impl->m_type = 0;
  impl->m_originBlockId = originBlockId;
  impl->m_destinationBlockId = destinationBlockId;
  impl->m_pIdMap = odDbCreateIdMapping(8);
  destination->startTransaction();
  try {
    longTransactionId = destination->addObject(lt.get(), OdDbObjectId());
    bool vetoed = false;
    notify(m_reactors, [&](OdApLongTransactionReactor& r) {
      r.beginCheckOut(*lt, objectIds);
      if (r.isVetoed()) vetoed = true;
      r.clearVeto();
    });
    if (vetoed) {
      destination->endTransaction();
      return abortNotification(m_reactors, lt.get(), eVetoed);
    }
    // The check-out's record: the long transaction is modified (its undo record is not kept).
    lt->assertWriteEnabled(false, true);
    setCurrentLongTransaction(destination, longTransactionId);
    setAsideDrawOrder(destinationBlockId);
    if (!primary.isEmpty()) {
      destination->deepCloneObjects(primary, destinationBlockId, *impl->m_pIdMap, false);
      copyDrawOrderToClones(primary, destinationBlockId, *impl->m_pIdMap);
    }
    for (const OdDbObjectId& id : secondary) impl->m_workSet[id] = Lt::kPrimary | Lt::kFromOrigin;
    for (const OdDbObjectId& id : primary) {
      OdDbIdMapEntry entry(id, OdDbObjectId());
      if (!impl->m_pIdMap->lookup(entry) || entry.value().isNull()) continue;
      OdDbEntityPtr original = OdDbEntity::castFrom(id.openObjectOrThrow().get());
      const bool invisible = !original.isNull() && original->visibility() == 1;  // 1: invisible
      impl->m_workSet[entry.value()] = OdUInt8(Lt::kPrimary | (invisible ? Lt::kWasInvisible : 0));
    }
    for (OdDbIdMappingIterPtr it = impl->m_pIdMap->newIterator(); !it->done(); it->next()) {
      OdDbIdMapEntry pair;
      it->getMap(pair);
      pair.value().openObjectOrThrow();
      if (pair.isCloned() && !hasEntry(impl, pair.value())) impl->m_workSet[pair.value()] = 0;
    }
    notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.endCheckOut(*lt); });
    destination->endTransaction();
    return eOk;
  } catch (const OdError& e) {
    notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.abortLongTransaction(*lt); });
    destination->abortTransaction();
    return e.code();
  } catch (...) {
    notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.abortLongTransaction(*lt); });
    destination->abortTransaction();
    return eInvalidInput;
  }
}

OdResult OdApLongTransactionManagerImpl::checkIn(const OdDbObjectId& longTransactionId, OdDbIdMapping&, bool keepObjects)
{
  OdDbObjectPtr object = longTransactionId.openObjectOrThrow(OdDbObject::kForWrite);
  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(object.get());
  if (lt.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLongTransaction::desc());
  object.release();
  Lt* impl = implOf(lt.get());
  if (impl->m_type != 0) throw OdError(eNotImplementedYet);
  notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.beginCheckIn(*lt); });
  OdArray<OdDbObjectId> liveMembers;
  bool anyLive = false;
  for (const auto& entry : impl->m_workSet) {
    if (entry.first.isErased() || !(entry.second & Lt::kPrimary)) continue;
    anyLive = true;
    if (!(entry.second & (Lt::kRemoved | Lt::kFromOrigin))) liveMembers.append(entry.first);
  }
  std::vector<OdDbIdMapEntry> checkOutPairs;
  if (!impl->m_pIdMap.isNull())
    for (OdDbIdMappingIterPtr it = impl->m_pIdMap->newIterator(); !it->done(); it->next()) {
      checkOutPairs.emplace_back();
      it->getMap(checkOutPairs.back());
    }
  OdDbDatabase* database = lt->database();
  if (!anyLive) {
    // Every checked-out entity was erased during the edit: so are their originals.
    for (const OdDbIdMapEntry& pair : checkOutPairs)
      if (statusOf(impl, pair.value()) & Lt::kPrimary) pair.key().openObjectOrThrow(OdDbObject::kForWrite)->erase();
  } else {
    // The long transaction's state is recorded (modified; its undo record is not kept).
    lt->assertWriteEnabled(false, true);
    OdDbIdMappingPtr checkInMap = odDbCreateIdMapping(8);
    impl->m_pIdMap = checkInMap;
    if (!liveMembers.isEmpty()) database->deepCloneObjects(liveMembers, impl->m_originBlockId, *checkInMap, false);
    swapIntoPlace(checkOutPairs, impl, *checkInMap);
  }
  if (!keepObjects) eraseWorkSet(impl, false);
  notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.endCheckIn(*lt); });
  restoreDestinationDrawOrder(impl->m_destinationBlockId);
  setCurrentLongTransaction(database, OdDbObjectId());
  lt->erase();
  return eOk;
}

OdDbObjectId OdApLongTransactionManagerImpl::currentLongTransactionFor(const OdDbDatabase* database) const
{
  return database ? currentLongTransaction(database) : OdDbObjectId();
}
