// OdDbSortentsTable: the draw order of one block's entities where it differs from the order of
// their handles. It holds pairs (entity, sort handle): an entity with a pair is drawn as if its
// handle were the sort handle. A block keeps it under "ACAD_SORTENTS" in its extension
// dictionary.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"

class OdDbBlockTableRecord;
class OdDbObjectIterator;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;

// One place of the draw order: the sort handle it is drawn at and the entity drawn there.
struct OdDbSortentsEntry
{
  OdUInt64 sortHandle = 0;
  OdDbObjectId entityId;
};
typedef OdArray<OdDbSortentsEntry> OdDbSortentsEntryArray;

class OdDbSortentsTable : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSortentsTable);

  // The block whose entities the table orders; found through the owning extension dictionary
  // when the held id names no object (open for read).
  OdDbObjectId blockId() const;

  // The reorderings (open for write). The given entities become the first drawn, the last
  // drawn, or lie directly below or above the target, in the order of the array; the other
  // entities keep their relative order. moveBelow and moveAbove raise 5 for an empty array or
  // a target that is not in the block; ids that are not in the block are passed over.
  void moveToBottom(const OdArray<OdDbObjectId>& ids);
  void moveToTop(const OdArray<OdDbObjectId>& ids);
  void moveBelow(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& target);
  void moveAbove(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& target);
  // Exchanges the places of two entities of the block.
  void swapOrder(const OdDbObjectId& first, const OdDbObjectId& second);
  // The named entities take the places they held together, in the order of the array; 26 when
  // one of them has no place in the draw order (nothing changes then).
  void setRelativeDrawOrder(const OdArray<OdDbObjectId>& ids);
  // Replaces the draw order: 27 for an entity given twice, 5 for one that is not a live entity
  // of the block or for two entries of one sort handle.
  void setDrawOrderEntries(const OdDbSortentsEntryArray& entries);

  // The queries (open for read). The flag arguments do not change the results.
  bool isDrawnBefore(const OdDbObjectId& first, const OdDbObjectId& second) const;
  // Sorts the ids by their sort keys (their own handles when none has a pair); not stable.
  void sortByDrawOrder(OdArray<OdDbObjectId>& ids, bool honorSortentsMask = false) const;
  // The block's live entities in draw order.
  void getFullDrawOrder(OdArray<OdDbObjectId>& ids, bool honorSortentsMask = false) const;
  void getDrawOrderEntries(OdDbSortentsEntryArray& entries) const;

  // The pair count and the block, then each sort handle (a handle of the data) with its
  // entity. The clone filers carry the block only: the copy of a block gets its order from
  // the copy operation.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // 100 "AcDbSortentsTable", 330 the block, then 331 entity and 5 sort handle per pair.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSortentsTable(OdDbObjectImpl* impl);
  ~OdDbSortentsTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;

// A walk over the block's entities in the table's draw order (the block open for read; the
// table's block id becomes the block's).
OdDbObjectIteratorPtr odDbNewSortedEntitiesIterator(OdDbSortentsTable* table, const OdDbBlockTableRecord* block,
                                                    bool atBeginning, bool skipErased);
// After the block's entity list changed: the table keeps its order as pairs and lays out its
// draw order again when next asked (open for write).
void odDbSortentsTableEntitiesChanged(OdDbSortentsTable* table);
