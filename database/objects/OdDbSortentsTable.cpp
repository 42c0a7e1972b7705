// OdDbSortentsTable: run-time class, construction, the draw-order list with its pairs, and the
// DWG and DXF filing.
#include "database/objects/OdDbSortentsTable.h"
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSortentsTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSortentsTable, OdDbSortentsTableImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSortentsTable, OdDbSortentsTable_pseudoConstructor)

OdDbSortentsTable::OdDbSortentsTable(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSortentsTable::~OdDbSortentsTable() = default;

namespace
{

OdUInt64 ownHandle(const OdDbObjectId& id) { return OdUInt64(id.getHandle()); }

OdSmartPtr<OdDbBlockTableRecord> openBlock(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}
}  // namespace

bool odDbDrawOrderEntryLess(const OdDbSortentsEntry& a, const OdDbSortentsEntry& b)
{
  if (a.sortHandle != b.sortHandle) return a.sortHandle < b.sortHandle;
  const OdUInt64 ha = ownHandle(a.entityId);
  const OdUInt64 hb = ownHandle(b.entityId);
  if (ha == 0 || hb == 0) return false;
  const OdUInt64 ka = a.sortHandle == ha ? a.sortHandle - 1 : a.sortHandle;
  const OdUInt64 kb = b.sortHandle == hb ? b.sortHandle - 1 : b.sortHandle;
  return ka < kb;
}

// ---- the list and the pairs ----------------------------------------------------------------

OdDbObjectId OdDbSortentsTableImpl::resolveBlockId(const OdDbObject* self)
{
  if (m_blockId.isValid()) return m_blockId;
  OdDbObjectPtr owner = self->ownerId().openObjectOrThrow(OdDbObject::kForRead);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
  const OdDbObjectId blockId = dictionary->ownerId();
  if (!blockId.isNull()) {
    OdDbObjectPtr block = blockId.openObject(OdDbObject::kForRead);
    if (!block.isNull() && block->isA()->isDerivedFrom(OdDbBlockTableRecord::desc())) m_blockId = blockId;
  }
  return m_blockId;
}

void OdDbSortentsTableImpl::buildDrawOrderList(const OdDbObject* self)
{
  if (!m_list.isEmpty()) return;
  OdSmartPtr<OdDbBlockTableRecord> block = openBlock(resolveBlockId(self));
  // The block's entities by their own handles; a block's list is mostly in handle order
  // already, so the sort is skipped when it is.
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, false, false); !it->done(); it->step(true, false))
    if (!it->objectId().isNull()) ids.push_back(it->objectId());
  if (ids.empty()) return;
  const HandleLess less;
  if (!std::is_sorted(ids.begin(), ids.end(), less)) std::stable_sort(ids.begin(), ids.end(), less);
  // Stream A: entities without a pair at their own handles. Stream B: the entities of the block
  // that have pairs, at their sort handles (pairs of other entities stay in the maps only).
  std::vector<OdDbSortentsEntry> own;
  std::vector<OdDbSortentsEntry> moved;
  own.reserve(ids.size());
  for (const OdDbObjectId& id : ids) {
    const auto pair = m_sortMap.find(id);
    if (pair == m_sortMap.end()) own.push_back({ownHandle(id), id});
    else if (id.isValid()) moved.push_back({pair->second, id});
  }
  std::stable_sort(moved.begin(), moved.end(),
                   [](const OdDbSortentsEntry& a, const OdDbSortentsEntry& b) { return a.sortHandle < b.sortHandle; });
  m_list.reserve(OdUInt32(own.size() + moved.size()));
  size_t a = 0;
  size_t b = 0;
  // On equal keys the entity at its own handle goes first.
  while (a < own.size() || b < moved.size()) {
    if (b == moved.size() || (a < own.size() && own[a].sortHandle <= moved[b].sortHandle)) m_list.append(own[a++]);
    else m_list.append(moved[b++]);
  }
}

void OdDbSortentsTableImpl::updateSortHandleMaps()
{
  if (m_mapsCurrent) return;
  for (const OdDbSortentsEntry& entry : m_list)
    if (entry.sortHandle != ownHandle(entry.entityId)) setSortHandle(entry.sortHandle, entry.entityId);
  m_mapsCurrent = true;
}

void OdDbSortentsTableImpl::setSortHandle(OdUInt64 sortHandle, const OdDbObjectId& entityId)
{
  const auto earlier = m_sortMap.find(entityId);
  if (earlier != m_sortMap.end()) {
    const auto inverse = m_handleMap.find(earlier->second);
    if (inverse != m_handleMap.end() && inverse->second == entityId) m_handleMap.erase(inverse);
  }
  m_handleMap.emplace(sortHandle, entityId);
  m_sortMap[entityId] = sortHandle;
}

void OdDbSortentsTableImpl::clearSortHandleMaps()
{
  m_sortMap.clear();
  m_handleMap.clear();
  m_mapsCurrent = false;
}

OdUInt32 OdDbSortentsTableImpl::findListIndex(const OdDbObjectId& entityId) const
{
  for (OdUInt32 i = 0; i < m_list.size(); ++i)
    if (m_list[i].entityId == entityId) return i;
  return m_list.size();
}

OdUInt32 OdDbSortentsTableImpl::lowerBound(OdUInt64 key) const
{
  const OdDbSortentsEntry* first = m_list.begin();
  const OdDbSortentsEntry* last = m_list.end();
  const OdDbSortentsEntry* found = std::lower_bound(
      first, last, key, [](const OdDbSortentsEntry& entry, OdUInt64 k) { return entry.sortHandle < k; });
  return OdUInt32(found - first);
}

OdUInt64 OdDbSortentsTableImpl::sortKey(const OdDbObjectId& entityId) const
{
  const auto pair = m_sortMap.find(entityId);
  return pair == m_sortMap.end() ? ownHandle(entityId) : pair->second;
}

OdDbObjectId OdDbSortentsTable::blockId() const
{
  readImpl(this);
  return implOf(const_cast<OdDbSortentsTable*>(this))->resolveBlockId(this);
}

void odDbSortentsTableEntitiesChanged(OdDbSortentsTable* table)
{
  OdDbSortentsTableImpl* impl = writeImpl(table, false);
  impl->updateSortHandleMaps();
  impl->m_list.clear();
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbSortentsTable::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdDbObject::readDwgFields(filer);
  OdDbSortentsTableImpl* impl = implOf(this);
  impl->m_list.clear();
  impl->clearSortHandleMaps();
  DwgReader io(filer, this);
  OdUInt32 count = 0;
  // Each pair takes at least a byte of the data (its sort handle's code).
  if (!io.count32(count, 8)) return io.status();
  impl->m_blockId = filer->readSoftPointerId();
  for (OdUInt32 i = 0; i < count; ++i) {
    const OdUInt64 sortHandle = filer->readHandle();
    impl->setSortHandle(sortHandle, filer->readSoftPointerId());
  }
  impl->m_mapsCurrent = true;
  return eOk;
}

void OdDbSortentsTable::writeDwgFields(OdDbDwgFiler* filer) const
{
  readImpl(this);
  OdDbSortentsTableImpl* impl = implOf(const_cast<OdDbSortentsTable*>(this));
  OdDbObject::writeDwgFields(filer);
  const OdDbFiler::FilerType kind = filer->filerKind();
  if (kind == OdDbFiler::kDeepCloneFiler || kind == OdDbFiler::kWblockCloneFiler) {
    filer->writeInt32(0);
    filer->writeSoftPointerId(impl->m_blockId);
    return;
  }
  impl->updateSortHandleMaps();
  filer->writeInt32(OdInt32(impl->m_sortMap.size()));
  filer->writeSoftPointerId(impl->m_blockId);
  for (const auto& pair : impl->m_sortMap) {
    filer->writeHandle(pair.second);
    filer->writeSoftPointerId(pair.first);
  }
}

OdResult OdDbSortentsTable::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(OD_T("AcDbSortentsTable")))) return eOk;
  OdDbSortentsTableImpl* impl = implOf(this);
  OdDbObjectId pending;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
    case 330: impl->m_blockId = filer->readObjectId(); break;
    case 331: pending = filer->readObjectId(); break;
    case 5: impl->setSortHandle(filer->readHandle(), pending); break;
    default: break;
    }
  }
  impl->m_mapsCurrent = true;
  return eOk;
}

void OdDbSortentsTable::writeDxfFields(OdDbDxfFiler* filer) const
{
  readImpl(this);
  OdDbSortentsTableImpl* impl = implOf(const_cast<OdDbSortentsTable*>(this));
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(OD_T("AcDbSortentsTable")));
  // A stray table (no owning dictionary) is written with the block it holds.
  OdDbObjectId block = impl->m_blockId;
  try {
    block = impl->resolveBlockId(this);
  } catch (const OdError&) {
  }
  filer->writeObjectId(330, block);
  impl->updateSortHandleMaps();
  for (const auto& pair : impl->m_sortMap) {
    filer->writeObjectId(331, pair.first);
    filer->writeHandle(5, pair.second);
  }
}
