// OdDbIndex: the base of the indexes a block table record keeps in the "ACAD_INDEX" dictionary
// of its extension dictionary (the spatial and the layer index). It holds the time of its last
// update; an index counts as current while that time is not earlier than the drawing's
// TDUPDATE. Beside it: the functions that add, find, count and remove a block's indexes and
// filters ("ACAD_FILTER"), and the update of a block's indexes.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbFilter;
class OdDbFilteredBlockIterator;
typedef OdSmartPtr<OdDbFilteredBlockIterator> OdDbFilteredBlockIteratorPtr;

// What a full rebuild of an index is given: the block being indexed and the ids to index.
struct OdDbIndexUpdateData
{
  OdDbObjectId m_blockId;
  OdArray<OdDbObjectId> m_ids;
};

// The entities of a block that changed since its indexes were last brought up to date, with
// the update data the rebuild fills. Nothing in the kit records such changes; callers list
// them themselves.
class OdDbBlockChangeIterator
{
public:
  void addId(const OdDbObjectId& id) { m_ids.append(id); }
  void start() { m_position = 0; }
  bool done() const { return m_position >= m_ids.size(); }
  // The id at the position; the null id past the end.
  OdDbObjectId id() const { return done() ? OdDbObjectId() : m_ids[m_position]; }
  void next() { if (!done()) ++m_position; }
  // The data of the update the list belongs to (its block id is set by the update).
  OdDbIndexUpdateData& updateData()
  {
    if (m_data.m_ids.isEmpty()) m_data.m_ids = m_ids;
    return m_data;
  }

private:
  OdArray<OdDbObjectId> m_ids;
  OdUInt32 m_position = 0;
  OdDbIndexUpdateData m_data;
};

class OdDbIndex : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbIndex);

  // The time of the last update in local time (day 0, 0 ms when new).
  OdDbDateTime timeStamp() const;
  void setTimeStamp(const OdDbDateTime& localTime);
  // The same converted from and to universal time.
  OdDbDateTime universalTimeStamp() const;
  void setUniversalTimeStamp(const OdDbDateTime& universalTime);
  // False without a database; otherwise whether the time stamp is not earlier than TDUPDATE.
  bool isCurrent() const;

  // An iterator over the block's entities the filter admits; the base raises
  // OdError eNotApplicable.
  virtual OdDbFilteredBlockIteratorPtr newFilteredIterator(const OdDbFilter* filter) const;
  // Rebuilds the whole index, or only for the changed entities; the base does nothing.
  virtual void rebuildAll(OdDbIndexUpdateData* data);
  virtual void rebuildChanged(OdDbBlockChangeIterator* changes);

  // The time stamp as day and milliseconds (a file's milliseconds of a day and more read as
  // 86,399,999); DXF: 100 "AcDbIndex", 40 the day with the milliseconds as its fraction (a
  // negative 40 is ignored on reading).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbIndex(OdDbObjectImpl* impl);
  ~OdDbIndex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbIndex> OdDbIndexPtr;

// The indexes of a block ("ACAD_INDEX" of its extension dictionary, each under a new "*A"
// key). The block must be open (for write to add or remove). An entry of another class, or an
// extension dictionary that is not a dictionary, raises OdError eNotThatKindOfClass.
void odDbAddIndex(OdDbBlockTableRecord* block, OdDbIndex* index);
// The first index whose class is exactly the class, opened in the mode; null when none.
OdDbIndexPtr odDbGetIndexByClass(const OdDbBlockTableRecord* block, const OdRxClass* cls,
                                 OdDbObject::OpenMode mode = OdDbObject::kForRead);
// The index at the position in the order they were added; null past the end.
OdDbIndexPtr odDbGetIndexAt(const OdDbBlockTableRecord* block, OdUInt32 position,
                            OdDbObject::OpenMode mode = OdDbObject::kForRead);
OdUInt32 odDbIndexCount(const OdDbBlockTableRecord* block);
// Erases the index of the class; the last one takes "ACAD_INDEX" with it, and then the
// extension dictionary when nothing else is in it.
void odDbRemoveIndex(OdDbBlockTableRecord* block, const OdRxClass* cls);

// The same for the block's filters ("ACAD_FILTER"). A spatial (clip) filter goes under
// "SPATIAL", replacing an earlier one; other filters under a new "*A" key.
void odDbAddFilter(OdDbBlockTableRecord* block, OdDbFilter* filter);
// A reference's clip: the filter under "ACAD_FILTER" of its extension dictionary (made when
// missing), a spatial one under "SPATIAL".
void odDbAddFilter(OdDbBlockReference* reference, OdDbFilter* filter);
OdSmartPtr<OdDbFilter> odDbGetFilterByClass(const OdDbBlockTableRecord* block, const OdRxClass* cls,
                                            OdDbObject::OpenMode mode = OdDbObject::kForRead);
// The filter of the class that a block reference's extension dictionary holds under
// "ACAD_FILTER" (its clip: OdDbSpatialFilter), in the mode; null when there is none.
OdSmartPtr<OdDbFilter> odDbGetFilterByClass(const OdDbBlockReference* reference, const OdRxClass* cls,
                                            OdDbObject::OpenMode mode = OdDbObject::kForRead);
OdSmartPtr<OdDbFilter> odDbGetFilterAt(const OdDbBlockTableRecord* block, OdUInt32 position,
                                       OdDbObject::OpenMode mode = OdDbObject::kForRead);
OdUInt32 odDbFilterCount(const OdDbBlockTableRecord* block);
void odDbRemoveFilter(OdDbBlockTableRecord* block, const OdRxClass* cls);

// Brings every index of the block up to date with the changes: each rebuilds the changed
// entities and takes the drawing's TDUPDATE as its time stamp.
void odDbUpdateBlockIndexes(OdDbBlockTableRecord* block, OdDbBlockChangeIterator* changes);
// Adds model space's layer index when bit 0 of INDEXCTL is set (removes it otherwise), then
// rebuilds every block's indexes in full.
void odDbUpdateDatabaseIndexes(OdDbDatabase* database);
