// The implementation of the sort-entities table. Internal to database/.
//
// The order is kept in two forms: the pairs (a map from entity to sort handle and its inverse)
// and the draw-order list, one entry per entity of the block in drawing order, built from the
// pairs when first needed. The reorderings rewrite the list and empty the maps; the maps are
// made again from the list before the table is filed.
#pragma once
#include <map>
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbSortentsTable.h"

class OdDbSortentsTableImpl : public OdDbObjectImpl
{
public:
  // Entities ordered by their own handles.
  struct HandleLess
  {
    bool operator()(const OdDbObjectId& a, const OdDbObjectId& b) const
    {
      return OdUInt64(a.getHandle()) < OdUInt64(b.getHandle());
    }
  };

  // The held block id when it names an object; else the block that owns the owning
  // dictionary, which becomes the held id (the open errors of the owner are raised).
  OdDbObjectId resolveBlockId(const OdDbObject* self);
  // Builds the draw-order list from the block's entities and the pairs when it is empty.
  void buildDrawOrderList(const OdDbObject* self);
  // Records the list's order as pairs (entries away from their own handle) once.
  void updateSortHandleMaps();
  void setSortHandle(OdUInt64 sortHandle, const OdDbObjectId& entityId);
  void clearSortHandleMaps();
  // The index of the first entry of the entity, or the list length.
  OdUInt32 findListIndex(const OdDbObjectId& entityId) const;
  // The index of the first entry whose sort handle is not below the key (binary search).
  OdUInt32 lowerBound(OdUInt64 key) const;
  // The sort handle of the entity's pair, else its own handle.
  OdUInt64 sortKey(const OdDbObjectId& entityId) const;

  void audit(OdDbAuditInfo* info) override;

  std::map<OdDbObjectId, OdUInt64, HandleLess> m_sortMap;
  std::map<OdUInt64, OdDbObjectId> m_handleMap;
  bool m_mapsCurrent = false;
  OdDbSortentsEntryArray m_list;  // bottom (first drawn) to top
  OdDbObjectId m_blockId;
};
ODDB_IMPL_OF(OdDbSortentsTable, OdDbSortentsTableImpl);

// The order the list is kept in: by sort handle; on a tie an entity at its own handle comes
// before one that borrowed that handle.
bool odDbDrawOrderEntryLess(const OdDbSortentsEntry& a, const OdDbSortentsEntry& b);
