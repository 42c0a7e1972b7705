// The long-transaction manager's check-out, check-in and abort: entities of a block of the
// destination's drawing, of an external drawing loaded into it or of any other drawing, with or
// without an edited block reference.
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/entities/OdDbEntity.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdApLongTransactionReactor.h"
#include "database/services/OdApLongTransactionSwapping.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransactionImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/xref/OdDbXrefResolution.h"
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

// The drawing that holds the origin block's id (an external drawing's own, not its host's).
OdDbDatabase* originDatabase(const Lt* impl) { return impl->m_originBlockId.originalDatabase(); }

// The host block of a drawing loaded as an external reference (null for none).
OdDbObjectId xrefHostBlockOf(OdDbDatabase* database)
{
  return database ? OdDbDatabaseImpl::getImpl(database)->m_xrefHostBlockId : OdDbObjectId();
}

// Before an external drawing is copied from, it is cut from its host: its host block is kept
// by the long transaction, and its layer, linetype and text style tables sort their name index
// again at their next lookup. A drawing without a host is left as it is.
void releaseHostLink(OdDbDatabase* database, Lt* impl)
{
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::getImpl(database);
  if (db->m_xrefHostBlockId.isNull()) return;
  impl->m_releasedHostBlockId = db->m_xrefHostBlockId;
  db->m_xrefHostBlockId = OdDbObjectId();
  for (const OdDbObjectId& tableId :
       {database->getLayerTableId(), database->getLinetypeTableId(), database->getTextStyleTableId()}) {
    OdDbObjectPtr table = tableId.openObject(OdDbObject::kForRead);
    if (OdDbSymbolTable* symbols = dynamic_cast<OdDbSymbolTable*>(table.get())) implOf(symbols)->markIndexUnsorted();
  }
}

// The external drawing is linked to its host again and, unless nothing was copied (a failed
// check-out), its records merged into the host once more (the edit may have added some).
void restoreHostLink(OdDbDatabase* database, Lt* impl, bool merge = true)
{
  if (impl->m_releasedHostBlockId.isNull()) return;
  OdDbDatabaseImpl::getImpl(database)->m_xrefHostBlockId = impl->m_releasedHostBlockId;
  impl->m_releasedHostBlockId = OdDbObjectId();
  if (merge) remergeXrefDatabase(database);
}

OdUInt8 statusOf(const Lt* impl, const OdDbObjectId& id)
{
  auto found = impl->m_workSet.find(id);
  return found == impl->m_workSet.end() ? 0 : found->second;
}

// The long transaction of the id, open for write (the wrong-class error for another object).
OdDbLongTransactionPtr openLongTransactionForWrite(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForWrite);
  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(object.get());
  if (lt.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLongTransaction::desc());
  return lt;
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
      toCopy.assign(OdDbIdMapEntry(pair.key(), copy.value(), copy.isCloned(), true, true));
      toOriginal.assign(OdDbIdMapEntry(copy.value(), pair.key(), copy.isCloned(), true, true));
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
  if (!xrefHostBlockOf(destination).isNull()) return eWrongDatabase;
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
  // Only null ids: nothing to check out.
  if (originBlockId.isNull()) return eInvalidInput;

  OdRxClass* ltClass = OdDbLongTransaction::desc();
  OdDbLongTransactionPtr lt =
      ltClass ? OdDbLongTransaction::castFrom(ltClass->createInstance().get()) : OdDbLongTransactionPtr();
  if (lt.isNull()) return eNotInitializedYet;
  Lt* impl = implOf(lt.get());
  OdDbDatabase* origin = originBlockId.originalDatabase();
  const OdDbObjectId originHost = xrefHostBlockOf(origin);
  impl->m_type = origin == destination ? 0 : (!originHost.isNull() && originHost.database() == destination ? 1 : 2);
  impl->m_originBlockId = originBlockId;
  impl->m_destinationBlockId = destinationBlockId;
  impl->m_pIdMap = odDbCreateIdMapping(8);
  destination->startTransaction();
  // A check-out that fails takes back what it did: the reactors hear of the abort, the drawing
  // cut from its host is linked again (without a merge) and the transaction is rolled back.
  const auto failed = [&](OdResult code) {
    notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.abortLongTransaction(*lt); });
    restoreHostLink(origin, impl, false);
    destination->abortTransaction();
    return code;
  };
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
    // Copies from another drawing begin an undo step there, taken back with this record.
    lt->beginCheckOut();
    setCurrentLongTransaction(destination, longTransactionId);
    setAsideDrawOrder(destinationBlockId);
    if (!primary.isEmpty()) {
      if (impl->m_type == 0) {
        destination->deepCloneObjects(primary, destinationBlockId, *impl->m_pIdMap, false);
      } else {
        releaseHostLink(origin, impl);
        const OdInt16 bindType = odDbGetSysVarByName(destination, OD_T("BINDTYPE"))->getInt16();
        // Records met again are mangled for a bind (0), taken as the destination's for an insert.
        origin->wblockCloneObjects(primary, destinationBlockId, *impl->m_pIdMap, bindType ? 1 : 4, false);
      }
      copyDrawOrderToClones(primary, destinationBlockId, *impl->m_pIdMap);
    }
    for (const OdDbObjectId& id : secondary) impl->m_workSet[id] = Lt::kPrimary | Lt::kFromOrigin;
    for (const OdDbObjectId& id : primary) {
      OdDbIdMapEntry entry(id, OdDbObjectId());
      if (!impl->m_pIdMap->lookup(entry) || entry.value().isNull()) continue;
      OdDbEntityPtr original = OdDbEntity::castFrom(id.openObjectOrThrow().get());
      const bool invisible = !original.isNull() && original->visibility() == 1;  // 1: invisible
      impl->m_workSet[entry.value()] = OdUInt8(Lt::kPrimary | (invisible ? Lt::kWasInvisible : 0));
      // A copied reference to an overlaid drawing counts as loaded.
      if (original.isNull() || !original->isA()->isDerivedFrom(OdDbBlockReference::desc())) continue;
      OdDbBlockReferencePtr copy = OdDbBlockReference::castFrom(entry.value().openObjectOrThrow().get());
      OdDbBlockTableRecordPtr block =
          copy.isNull() ? OdDbBlockTableRecordPtr()
                        : OdDbBlockTableRecord::castFrom(copy->blockTableRecord().openObject().get());
      if (!block.isNull() && block->isFromXrefOverlay()) {
        block->upgradeOpen();
        implOf(block.get())->setFlagBit(kOdDbBlockResolved, true);
      }
    }
    for (OdDbIdMappingIterPtr it = impl->m_pIdMap->newIterator(); !it->done(); it->next()) {
      OdDbIdMapEntry pair;
      it->getMap(pair);
      pair.value().openObjectOrThrow();
      if (pair.isCloned()) impl->m_workSet.emplace(pair.value(), OdUInt8(0));
    }
    notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.endCheckOut(*lt); });
    lt->setEditedReference(lockBlockRefId);
    destination->endTransaction();
    return eOk;
  } catch (const OdError& e) {
    return failed(e.code());
  } catch (...) {
    return failed(eInvalidInput);
  }
}

OdResult OdApLongTransactionManagerImpl::checkIn(const OdDbObjectId& longTransactionId, OdDbIdMapping&, bool keepObjects)
{
  OdDbLongTransactionPtr lt = openLongTransactionForWrite(longTransactionId);
  Lt* impl = implOf(lt.get());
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
    // Copies into another drawing begin an undo step there, taken back with this record.
    lt->recordEnd();
    OdDbIdMappingPtr checkInMap = odDbCreateIdMapping(8);
    impl->m_pIdMap = checkInMap;
    if (impl->m_type == 0) {
      if (!liveMembers.isEmpty()) database->deepCloneObjects(liveMembers, impl->m_originBlockId, *checkInMap, false);
    } else {
      // The copies take the names the origin's records had (unmangled).
      if (!liveMembers.isEmpty())
        database->wblockCloneObjects(liveMembers, impl->m_originBlockId, *checkInMap, 5, false);
    }
    swapIntoPlace(checkOutPairs, impl, *checkInMap);
  }
  if (!keepObjects) lt->eraseClones(false);
  notify(m_reactors, [&](OdApLongTransactionReactor& r) { r.endCheckIn(*lt); });
  // Any drawing cut from a host is linked again (also one loaded into a third drawing).
  restoreHostLink(originDatabase(impl), impl);
  restoreDestinationDrawOrder(impl->m_destinationBlockId);
  lt->restoreEditedReference();
  setCurrentLongTransaction(database, OdDbObjectId());
  lt->erase();
  return eOk;
}

OdResult OdApLongTransactionManagerImpl::abortLongTransaction(const OdDbObjectId& longTransactionId, bool keepObjects)
{
  OdDbLongTransactionPtr lt = openLongTransactionForWrite(longTransactionId);
  Lt* impl = implOf(lt.get());
  // The sources shown again in another drawing are an undo step there, taken back with this record.
  lt->recordEnd();
  lt->showSources();
  if (!keepObjects) lt->eraseClones(true);
  restoreDestinationDrawOrder(impl->m_destinationBlockId);
  lt->restoreEditedReference();
  abortNotification(m_reactors, lt.get(), eOk);
  restoreHostLink(originDatabase(impl), impl);
  return eOk;
}

OdDbObjectId OdApLongTransactionManagerImpl::currentLongTransactionFor(const OdDbDatabase* database) const
{
  return database ? currentLongTransaction(database) : OdDbObjectId();
}
