// OdDbSortentsTable: the walk in draw order, the reorderings and queries, and the audit.
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbSortentsTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{

// Reads and changes a block's draw order through the table's list, whose entries pair a sort
// handle with an entity and ascend by handle. Moves shift entity ids between entries and leave the
// handles in place, so binary search over the list goes on working. The list has to be built
// before it is indexed. After a move the handle maps are emptied, and later queries have them made
// again from the list before they compare sort keys.
OdSmartPtr<OdDbBlockTableRecord> openBlock(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}

// Only the ids trade places: (10, A) and (20, B) become (10, B) and (20, A), so the handles still
// ascend.
void exchange(OdDbSortentsEntryArray& list, OdUInt32 a, OdUInt32 b) { std::swap(list[a].entityId, list[b].entityId); }

// The walk over the table's draw-order list. Positions run from -1 (before the first entry)
// to the list length (past the last); done tests the end of the last start's direction.
class SortedEntitiesIterator : public OdDbObjectIterator
{
public:
  void init(OdDbSortentsTable* table, const OdDbBlockTableRecord* block, bool atBeginning, bool skipErased)
  {
    m_table = table;
    implOf(table)->m_blockId = block->objectId();
    start(atBeginning, skipErased);
  }

  void start(bool atBeginning, bool skipErased) override
  {
    impl()->buildDrawOrderList(m_table.get());
    m_forward = atBeginning;
    m_skipsErased = skipErased;
    // On an empty list this gives 0 or -1, and done is true at once in either direction. The cast
    // comes before the subtraction because an unsigned 0 - 1 would wrap.
    m_position = atBeginning ? 0 : long(list().size()) - 1;
    skipToValidEntry(m_forward, m_skipsErased);
  }
  bool done() const override { return m_forward ? m_position >= long(list().size()) : m_position < 0; }
  OdDbObjectId objectId() const override
  {
    return inList() ? list()[OdUInt32(m_position)].entityId : OdDbObjectId();
  }
  OdDbEntityPtr entity(OdDbObject::OpenMode mode, bool openErased) const override
  {
    OdDbObjectPtr object;
    const OdDbObjectId id = objectId();
    if (id.isNull() || id.openObjectResult(object, mode, openErased) != eOk) return OdDbEntityPtr();
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    return entity;
  }
  // The bounds hold the position between -1 and the list length. m_forward is left alone, so done
  // goes on testing the end chosen by start or seekWithFlags.
  void step(bool forward, bool skipErased) override
  {
    if (forward && m_position < long(list().size())) ++m_position;
    else if (!forward && m_position >= 0) --m_position;
    skipToValidEntry(forward, skipErased);
  }
  bool seek(const OdDbEntity* entity) override { return entity && seek(entity->objectId()); }
  bool seek(const OdDbObjectId& id) override
  {
    if (id.isNull()) {
      m_position = 0;
    } else {
      impl()->updateSortHandleMaps();
      // An id that is not in the list lands on the first entry whose handle is not below its key:
      // with handles 10, 20, 30 a key of 25 gives index 2.
      m_position = long(impl()->lowerBound(impl()->sortKey(id)));
    }
    skipToValidEntry(m_forward, m_skipsErased);
    return true;
  }
  bool seekWithFlags(const OdDbObjectId& id, bool forward, bool skipErased)
  {
    impl()->buildDrawOrderList(m_table.get());
    m_forward = forward;
    m_skipsErased = skipErased;
    return seek(id);
  }

private:
  OdDbSortentsTableImpl* impl() const { return implOf(m_table.get()); }
  const OdDbSortentsEntryArray& list() const { return impl()->m_list; }
  bool inList() const { return m_position >= 0 && m_position < long(list().size()); }
  // Stays on the current entry if it qualifies, so step moves first. With none left in this
  // direction, the position ends just outside the list.
  void skipToValidEntry(bool forward, bool skipErased)
  {
    const long direction = forward ? 1 : -1;
    while (inList()) {
      const OdDbObjectId& id = list()[OdUInt32(m_position)].entityId;
      if (!id.isNull() && (!skipErased || !id.isErased())) return;
      m_position += direction;
    }
  }

  OdDbSortentsTablePtr m_table;
  long m_position = 0;
  bool m_forward = true;
};

// The list built and the target's place in it; 5 for no ids or a target not in the list.
OdUInt32 placeOfTarget(const OdDbObject* self, OdDbSortentsTableImpl* impl, const OdArray<OdDbObjectId>& ids,
                       const OdDbObjectId& target)
{
  impl->buildDrawOrderList(self);
  if (ids.isEmpty()) throw OdError(eInvalidInput);
  const OdUInt32 t = impl->findListIndex(target);
  if (t == impl->m_list.size()) throw OdError(eInvalidInput);
  return t;
}

OdString handleText(OdUInt64 handle) { return OD_T("(") + OdDbHandle(handle).ascii() + OD_T(")"); }
}  // namespace

OdDbObjectIteratorPtr odDbNewSortedEntitiesIterator(OdDbSortentsTable* table, const OdDbBlockTableRecord* block,
                                                    bool atBeginning, bool skipErased)
{
  OdSmartPtr<SortedEntitiesIterator> it = OdRxObjectImpl<SortedEntitiesIterator, OdDbObjectIterator>::createObject();
  it->init(table, block, atBeginning, skipErased);
  return OdDbObjectIteratorPtr(it.get());
}

// ---- reordering ------------------------------------------------------------------------------

void OdDbSortentsTable::moveToBottom(const OdArray<OdDbObjectId>& ids)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  impl->buildDrawOrderList(this);
  const OdDbSortentsEntryArray& list = impl->m_list;
  // The target is the lowest entry that is not itself moving. For A B C D and ids C, A the scan
  // passes A and stops at B, and moveBelow gives C A B D. If the ids cover the whole list, nothing
  // changes.
  OdUInt32 first = 0;
  while (first < list.size() && ids.contains(list[first].entityId)) ++first;
  if (first < list.size()) moveBelow(ids, list[first].entityId);
}

void OdDbSortentsTable::moveToTop(const OdArray<OdDbObjectId>& ids)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  impl->buildDrawOrderList(this);
  const OdDbSortentsEntryArray& list = impl->m_list;
  // The mirror of moveToBottom: last ends one past the highest entry that is not moving.
  OdUInt32 last = list.size();
  while (last > 0 && ids.contains(list[last - 1].entityId)) --last;
  if (last > 0) moveAbove(ids, list[last - 1].entityId);
}

// Neighbour exchanges carry an id to the place directly under the target, over the ids placed
// before it, so the ids end in array order from bottom to top. Ids missing from the list are
// passed over.
void OdDbSortentsTable::moveBelow(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& target)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  OdUInt32 t = placeOfTarget(this, impl, ids, target);
  OdDbSortentsEntryArray& list = impl->m_list;
  for (const OdDbObjectId& id : ids) {
    // From below: up to directly under the target.
    for (OdUInt32 k = 0; k + 1 < t; ++k)
      if (list[k].entityId == id) {
        for (OdUInt32 j = k; j + 1 < t; ++j) exchange(list, j, j + 1);
        break;
      }
    // From above: down to the target's place, the target moving up one.
    for (OdUInt32 k = t + 1; k < list.size(); ++k)
      if (list[k].entityId == id) {
        for (OdUInt32 j = k; j > t; --j) exchange(list, j, j - 1);
        // The id took index t and pushed the target up, so t must follow: in A B C with target B,
        // moving C gives A C B.
        ++t;
        break;
      }
  }
  impl->clearSortHandleMaps();
}

// The ids are taken from last to first, because each lands directly over the target and below the
// earlier arrivals. With A B C D, target C and ids A, B, moving B gives A C B D, then moving A
// gives C A B D.
void OdDbSortentsTable::moveAbove(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& target)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  OdUInt32 t = placeOfTarget(this, impl, ids, target);
  OdDbSortentsEntryArray& list = impl->m_list;
  for (OdUInt32 n = ids.size(); n-- > 0;) {
    const OdDbObjectId& id = ids[n];
    // From above: down to directly over the target.
    for (OdUInt32 k = list.size(); k-- > t + 2;)
      if (list[k].entityId == id) {
        for (OdUInt32 j = k; j > t + 1; --j) exchange(list, j, j - 1);
        break;
      }
    // From below: up to the target's place, the target moving down one.
    for (OdUInt32 k = t; k-- > 0;)
      if (list[k].entityId == id) {
        for (OdUInt32 j = k; j < t; ++j) exchange(list, j, j + 1);
        --t;
        break;
      }
  }
  impl->clearSortHandleMaps();
}

// Trades the sort keys of two entities. Unlike the moves, it keeps the maps and changes them
// together with the list.
void OdDbSortentsTable::swapOrder(const OdDbObjectId& first, const OdDbObjectId& second)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  impl->buildDrawOrderList(this);
  impl->updateSortHandleMaps();
  const OdUInt64 k1 = impl->sortKey(first);
  const OdUInt64 k2 = impl->sortKey(second);
  // Both old pairs go before a new one is set. An inverse entry is erased only if it names this
  // entity, since another entity with the same sort handle may hold it. When both ids are equal,
  // the second pass finds nothing.
  for (const OdDbObjectId& id : {first, second}) {
    const auto pair = impl->m_sortMap.find(id);
    if (pair == impl->m_sortMap.end()) continue;
    const auto inverse = impl->m_handleMap.find(pair->second);
    if (inverse != impl->m_handleMap.end() && inverse->second == id) impl->m_handleMap.erase(inverse);
    impl->m_sortMap.erase(pair);
  }
  impl->setSortHandle(k1, second);
  impl->setSortHandle(k2, first);
  // The handles in the list have not changed, so the old keys still lead to the entries whose ids
  // must be exchanged.
  const OdUInt32 i1 = impl->lowerBound(k1);
  const OdUInt32 i2 = impl->lowerBound(k2);
  if (i1 != i2 && i1 < impl->m_list.size() && i2 < impl->m_list.size()) exchange(impl->m_list, i1, i2);
}

// Sorts the places the ids hold now and deals them out again in array order, leaving other entries
// alone. With A B C D and ids D, A, places 3 and 0 become 0 and 3, which gives D B C A.
void OdDbSortentsTable::setRelativeDrawOrder(const OdArray<OdDbObjectId>& ids)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  impl->buildDrawOrderList(this);
  impl->updateSortHandleMaps();
  std::vector<OdUInt32> places;
  places.reserve(ids.size());
  for (const OdDbObjectId& id : ids) {
    const OdUInt64 key = impl->sortKey(id);
    const OdUInt32 place = impl->lowerBound(key);
    // lowerBound also answers for a missing key, so the handle it finds is compared. The check
    // covers every id before the first write, so a throw leaves the order unchanged.
    if (place == impl->m_list.size() || impl->m_list[place].sortHandle != key) throw OdError(eKeyNotFound);
    places.push_back(place);
  }
  std::sort(places.begin(), places.end());
  for (OdUInt32 i = 0; i < ids.size(); ++i) impl->m_list[places[i]].entityId = ids[i];
  impl->clearSortHandleMaps();
}

// The checks come before m_list is assigned, so a repeated entity, an entity not found in the
// block's walk or a repeated sort handle throws and leaves the old list in place.
void OdDbSortentsTable::setDrawOrderEntries(const OdDbSortentsEntryArray& entries)
{
  OdDbSortentsTableImpl* impl = writeImpl(this);
  const OdDbSortentsTableImpl::HandleLess byHandle;
  std::vector<OdDbObjectId> given;
  given.reserve(entries.size());
  for (const OdDbSortentsEntry& entry : entries) given.push_back(entry.entityId);
  std::sort(given.begin(), given.end(), byHandle);
  for (size_t i = 1; i < given.size(); ++i)
    if (given[i] == given[i - 1]) throw OdError(eDuplicateKey);
  std::vector<OdDbObjectId> live;
  OdSmartPtr<OdDbBlockTableRecord> block = openBlock(impl->resolveBlockId(this));
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true, false); !it->done(); it->step(true, true))
    live.push_back(it->objectId());
  std::sort(live.begin(), live.end(), byHandle);
  for (const OdDbObjectId& id : given) {
    const auto found = std::lower_bound(live.begin(), live.end(), id, byHandle);
    if (found == live.end() || *found != id) throw OdError(eInvalidInput);
  }
  OdDbSortentsEntryArray sorted = entries;
  std::stable_sort(sorted.begin(), sorted.end(), odDbDrawOrderEntryLess);
  for (OdUInt32 i = 1; i < sorted.size(); ++i)
    if (sorted[i].sortHandle == sorted[i - 1].sortHandle) throw OdError(eInvalidInput);
  impl->m_list = sorted;
  impl->clearSortHandleMaps();
}

// ---- queries ---------------------------------------------------------------------------------

bool OdDbSortentsTable::isDrawnBefore(const OdDbObjectId& first, const OdDbObjectId& second) const
{
  readImpl(this);
  OdDbSortentsTableImpl* impl = implOf(const_cast<OdDbSortentsTable*>(this));
  // The keys come from the maps, so these are brought up to date first, even in a const query. An
  // entity with handle 30 paired with 10 is drawn before an unpaired one with handle 20.
  impl->updateSortHandleMaps();
  return impl->sortKey(first) < impl->sortKey(second);
}

void OdDbSortentsTable::sortByDrawOrder(OdArray<OdDbObjectId>& ids, bool) const
{
  readImpl(this);
  OdDbSortentsTableImpl* impl = implOf(const_cast<OdDbSortentsTable*>(this));
  // The comparison below looks keys up in the maps, so they must be current before the sort
  // starts. Ids with equal keys end in no fixed order.
  impl->updateSortHandleMaps();
  // An id without a pair sorts by its own handle, which is its sort key.
  std::sort(ids.begin(), ids.end(),
            [impl](const OdDbObjectId& a, const OdDbObjectId& b) { return impl->sortKey(a) < impl->sortKey(b); });
}

void OdDbSortentsTable::getFullDrawOrder(OdArray<OdDbObjectId>& ids, bool) const
{
  readImpl(this);
  ids.clear();
  OdDbSortentsTableImpl* impl = implOf(const_cast<OdDbSortentsTable*>(this));
  OdSmartPtr<OdDbBlockTableRecord> block = openBlock(impl->resolveBlockId(this));
  // The first walk only counts, so that the array is reserved once; the second stops at that
  // count.
  OdUInt32 count = 0;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true, true); !it->done(); it->step(true, true))
    ++count;
  ids.reserve(count);
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true, true); !it->done() && ids.size() < count;
       it->step(true, true))
    ids.append(it->objectId());
}

void OdDbSortentsTable::getDrawOrderEntries(OdDbSortentsEntryArray& entries) const
{
  readImpl(this);
  OdDbSortentsTableImpl* impl = implOf(const_cast<OdDbSortentsTable*>(this));
  impl->buildDrawOrderList(this);
  entries = impl->m_list;
}

// ---- audit -----------------------------------------------------------------------------------

void OdDbSortentsTableImpl::audit(OdDbAuditInfo* info)
{
  OdDbObjectImpl::audit(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  if (self.isNull()) return;
  const bool fix = OdDbAccess::auditFixErrors(info);
  // A table whose owner is not an opening dictionary is reported like a bad block id, so that
  // one stray table does not stop the audit of the drawing.
  OdDbObjectId held = m_blockId;
  try {
    held = resolveBlockId(self.get());
  } catch (const OdError&) {
  }
  OdDbObjectPtr block = held.openObject(OdDbObject::kForRead);
  if (block.isNull() || !block->isA()->isDerivedFrom(OdDbBlockTableRecord::desc())) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(eBlockTableRecord, odDbObjectIdToStr(held).c_str()),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eRepaired));
    if (!fix) return;
    // The repair follows ownership from the table to its dictionary and on to that dictionary's
    // owner. If this does not end at a block table record, the error stays counted as found only.
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(self->ownerId().openObject(OdDbObject::kForRead).get());
    if (dictionary.isNull()) return;
    const OdDbObjectId ownerBlock = dictionary->ownerId();
    OdDbObjectPtr candidate = ownerBlock.isNull() ? OdDbObjectPtr() : ownerBlock.openObject(OdDbObject::kForRead);
    if (candidate.isNull() || !candidate->isA()->isDerivedFrom(OdDbBlockTableRecord::desc())) return;
    m_blockId = ownerBlock;
    OdDbAccess::auditErrorsFixed(info, 1);
  }
  buildDrawOrderList(self.get());
  // Runs of equal sort handles: reported, and when fixing renumbered upwards so that the
  // sort handles ascend strictly.
  int duplicates = 0;
  const OdUInt32 n = m_list.size();
  // The lowest handle the next run may start with. Fixing 5, 5, 6, 9 turns the first run into 5, 6
  // and makes expected 7; the 6 is raised to 7, and the 9 stays. The result is 5, 6, 7, 9 with one
  // run counted.
  OdUInt64 expected = n ? m_list[0].sortHandle : 0;
  for (OdUInt32 e = 0; e < n;) {
    // The end of the run is found before its first entry is raised, since afterwards that entry no
    // longer equals the others.
    OdUInt32 m = e + 1;
    while (m < n && m_list[m].sortHandle == m_list[e].sortHandle) ++m;
    if (fix && m_list[e].sortHandle < expected) m_list[e].sortHandle = expected++;
    if (m - e > 1) {
      ++duplicates;
      OdDbAccess::auditPrintError(info, self.get(), handleText(m_list[e + 1].sortHandle),
                                  odDbFormatMessage(eDuplicateKeysWereFound), handleText(expected));
      if (fix)
        for (OdUInt32 i = e + 1; i < m; ++i) m_list[i].sortHandle = m_list[i - 1].sortHandle + 1;
    }
    expected = m_list[m - 1].sortHandle + 1;
    e = m;
  }
  // Handles are raised only after a run of equal ones, so without a run the list and maps still
  // agree.
  if (duplicates == 0) return;
  OdDbAccess::auditErrorsFound(info, duplicates);
  if (!fix) return;
  OdDbAccess::auditErrorsFixed(info, duplicates);
  clearSortHandleMaps();
}
