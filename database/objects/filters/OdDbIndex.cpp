// OdDbIndex: the time stamp with its filing, and the functions over a block's index and filter
// dictionaries.
#include "database/objects/filters/OdDbIndex.h"
#include <cmath>
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/filters/OdDbIndexImpl.h"
#include "database/objects/filters/OdDbLayerIndex.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Stamps an index with the time of its last update and manages the indexes and filters attached to
// a block. Both kinds sit in sub-dictionaries of the extension dictionary, one key for each, and
// the public functions mostly pass that key and a small test to shared helpers that find, count or
// remove entries. Adding creates the missing dictionaries, and removing the last entry takes them
// down again. The update functions visit a block's indexes by position, have each rebuild itself
// and then copy the drawing's TDUPDATE into its stamp, which is what isCurrent later compares.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbIndex)

OdDbIndex::OdDbIndex(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbIndex::~OdDbIndex() = default;

namespace
{
const OdInt32 kMsecPerDay = 86400000;

// Compares days first and milliseconds only within the same day: day 10 at 500 ms is earlier than
// day 11 at 0 ms. Equal times are not earlier, and isCurrent relies on that.
bool earlier(const OdDbDateTime& a, const OdDbDateTime& b)
{
  if (a.julianDay() != b.julianDay()) return a.julianDay() < b.julianDay();
  return a.msecsPastMidnight() < b.msecsPastMidnight();
}
}  // namespace

OdDbDateTime OdDbIndex::timeStamp() const { return readImpl(this)->m_timeStamp; }

void OdDbIndex::setTimeStamp(const OdDbDateTime& localTime) { writeImpl(this)->m_timeStamp = localTime; }

OdDbDateTime OdDbIndex::universalTimeStamp() const
{
  // A copy, so that the conversion leaves the stored local time as it is.
  OdDbDateTime time = readImpl(this)->m_timeStamp;
  time.localToUniversal();
  return time;
}

void OdDbIndex::setUniversalTimeStamp(const OdDbDateTime& universalTime)
{
  OdDbDateTime time = universalTime;
  // The member holds local time, so the value is converted before it is stored; kept as given, it
  // would be off by the zone offset when isCurrent compares it.
  time.universalToLocal();
  writeImpl(this)->m_timeStamp = time;
}

bool OdDbIndex::isCurrent() const
{
  const OdDbDateTime stamp = readImpl(this)->m_timeStamp;
  OdDbDatabase* db = database();
  if (!db) return false;
  // Equal counts as current: the update functions copy TDUPDATE into the stamp, so an index is
  // current right after an update and falls behind once TDUPDATE moves on.
  return !earlier(stamp, db->getTDUPDATE());
}

OdDbFilteredBlockIteratorPtr OdDbIndex::newFilteredIterator(const OdDbFilter*) const
{
  throw OdError(eNotApplicable);
}

// These do nothing rather than raise, so the update loops can call them on an index that has
// nothing to rebuild.
void OdDbIndex::rebuildAll(OdDbIndexUpdateData*) {}
void OdDbIndex::rebuildChanged(OdDbBlockChangeIterator*) {}

namespace
{

// The time stamp as day and milliseconds; a file's milliseconds of a day and more read as the
// last millisecond of the day.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbIndexImpl> fileDwg(Io& io, Self& d)
{
  // Day and milliseconds pass through locals because the stamp is set from both at once: writing
  // fills them from the stamp, and reading stores them in onRead after both have arrived.
  OdInt32 day = io.written([&] { return d.m_timeStamp.julianDay(); });
  io.int32(day);
  OdInt32 msec = io.written([&] { return d.m_timeStamp.msecsPastMidnight(); });
  io.int32(msec);
  io.onRead(d, [&](auto& self) {
    // The unsigned comparison catches negative values too: -1 becomes 4,294,967,295, fails the
    // test and is kept as 86,399,999, just as 86,400,000 is.
    const OdUInt32 kept = OdUInt32(msec) < OdUInt32(kMsecPerDay) ? OdUInt32(msec) : OdUInt32(kMsecPerDay - 1);
    self.m_timeStamp.setJulianDate(day, OdInt32(kept));
  });
}

// 40: the day with the milliseconds as its fraction; a negative or too large value is ignored.
void readStamp(OdDbDxfFiler* filer, OdDbIndexImpl& d, OdDbObject*)
{
  const double value = filer->readDouble();
  // Written as a negated comparison so that NaN is turned away as well. The upper bound keeps the
  // whole day within OdInt32 for the cast below; on a return the stamp stays as it was.
  if (!(value >= 0.0) || value > 2147483647.0) return;
  // The fraction to the nearest millisecond: the digits a file keeps of a day number near
  // 2.4 million leave it a little short of the whole milliseconds written.
  const double day = std::floor(value);
  // For 2451545.25 the day is 2451545 and the fraction 0.25 gives 21,600,000 ms.
  const OdInt32 msec = OdInt32(std::llround((value - day) * kMsecPerDay));
  // Rounding can reach a full day: a fraction of 0.999999999999 gives 86,400,000, which is held at
  // 86,399,999 instead of being carried into the next day.
  d.m_timeStamp.setJulianDate(OdInt32(day), msec < kMsecPerDay ? msec : kMsecPerDay - 1);
}

void writeStamp(OdDbDxfFiler* filer, const OdDbIndexImpl& d, const OdDbObject*)
{
  // Day 2451545 with 43,200,000 ms is written as 2451545.5. The cast to double comes before the
  // division, which would otherwise drop the fraction.
  filer->writeDouble(40, double(d.m_timeStamp.julianDay()) + double(d.m_timeStamp.msecsPastMidnight()) / kMsecPerDay);
}

using IndexRows = DxfRows<OdDbIndexImpl>;
const DxfTable<OdDbIndexImpl> kIndexDxf(OD_T("AcDbIndex"), {
    IndexRows::custom(40, &readStamp, &writeStamp),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbIndex, OdDbObject, kIndexDxf)

// ---- the index and filter dictionaries of a block --------------------------------------------

namespace
{
const OdChar* const kIndexKey = OD_T("ACAD_INDEX");
const OdChar* const kFilterKey = OD_T("ACAD_FILTER");

// Null in gives null out, so callers can take null as "no such dictionary"; an object of another
// class raises an error and is not mistaken for a missing one.
OdDbDictionaryPtr asDictionary(const OdDbObjectPtr& object)
{
  if (object.isNull()) return OdDbDictionaryPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return dictionary;
}

// The named sub-dictionary of the extension dictionary of the block (or block reference), or null.
OdDbDictionaryPtr subDictionary(const OdDbObject* block, const OdChar* key, OdDbObject::OpenMode mode)
{
  if (!block) throw OdError(eNullObjectPointer);
  // The extension dictionary is opened for read whatever the mode, which applies to the
  // sub-dictionary alone.
  OdDbDictionaryPtr extension = asDictionary(block->extensionDictionary().openObject(OdDbObject::kForRead));
  if (extension.isNull()) return OdDbDictionaryPtr();
  return asDictionary(extension->getAt(OdString(key)).openObject(mode));
}

// The sub-dictionary made when missing (hard owner), open for write.
OdDbDictionaryPtr subDictionaryForWrite(OdDbObject* block, const OdChar* key)
{
  if (!block) throw OdError(eNullObjectPointer);
  if (block->extensionDictionary().isNull()) block->createExtensionDictionary();
  OdDbObjectPtr object;
  // The form that returns a result is used here so that a failed open raises its own error code.
  const OdResult opened = block->extensionDictionary().openObjectResult(object, OdDbObject::kForWrite);
  if (opened != eOk) throw OdError(opened);
  OdDbDictionaryPtr extension = asDictionary(object);
  if (extension.isNull()) throw OdError(eNullObjectPointer);
  OdDbDictionaryPtr sub = asDictionary(extension->getAt(OdString(key)).openObject(OdDbObject::kForWrite));
  if (sub.isNull()) {
    sub = OdDbDictionary::createObject();
    // Ownership is set while the dictionary is still empty, before it is entered under the key and
    // before the caller adds anything.
    sub->setTreatElementsAsHard(true);
    extension->setAt(OdString(key), sub.get());
  }
  return sub;
}

// The entry of the sub-dictionary (in the order added) that the test picks, in the mode.
template <class T, class Pick>
OdSmartPtr<T> findEntry(const OdDbObject* block, const OdChar* key, OdDbObject::OpenMode mode, Pick pick)
{
  OdDbDictionaryPtr sub = subDictionary(block, key, OdDbObject::kForRead);
  if (sub.isNull()) return OdSmartPtr<T>();
  OdUInt32 position = 0;
  for (OdDbDictionaryIteratorPtr it = sub->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    OdDbObjectPtr object = it->getObject(mode);
    // An entry that does not open takes no position: if the second of three fails, the third is
    // tested as position 1.
    if (object.isNull()) continue;
    OdSmartPtr<T> entry = T::castFrom(object.get());
    if (entry.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
    // The position moves on with each entry tested, also for the tests by class that ignore it.
    // The entry is returned still open in the requested mode.
    if (pick(entry.get(), position++)) return entry;
  }
  return OdSmartPtr<T>();
}

// Entries that findEntry passes over may be included here, so a loop up to this count has to
// expect null for the last positions.
OdUInt32 entryCount(const OdDbBlockTableRecord* block, const OdChar* key)
{
  OdDbDictionaryPtr sub = subDictionary(block, key, OdDbObject::kForRead);
  return sub.isNull() ? 0 : sub->numEntries();
}

template <class T>
void removeEntry(OdDbBlockTableRecord* block, const OdChar* key, const OdRxClass* cls)
{
  // The class must match exactly, so an entry of a derived class stays. One call removes one
  // entry, the first that matches.
  OdSmartPtr<T> found =
      findEntry<T>(block, key, OdDbObject::kForWrite, [cls](T* entry, OdUInt32) { return entry->isA() == cls; });
  if (found.isNull()) return;
  OdDbDictionaryPtr sub = subDictionary(block, key, OdDbObject::kForWrite);
  // Counted before the erase, while the found entry is still in the dictionary: 1 means nothing
  // else is left, 2 or more keep the dictionary.
  const bool last = !sub.isNull() && sub->numEntries() == 1;
  found->erase();
  found.release();
  if (!last) return;
  // The last entry takes its dictionary with it, and the extension dictionary when empty.
  OdDbObjectPtr extension = block->extensionDictionary().openObject(OdDbObject::kForWrite);
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(extension.get())) dictionary->remove(OdString(key));
  sub->erase();
  // Both dictionaries are let go before the block is asked to release its extension dictionary, so
  // that none of them is still held from here.
  sub.release();
  extension.release();
  block->releaseExtensionDictionary();
}
}  // namespace

void odDbAddIndex(OdDbBlockTableRecord* block, OdDbIndex* index)
{
  if (!index) throw OdError(eNullObjectPointer);
  subDictionaryForWrite(block, kIndexKey)->setAt(OdString(OD_T("*A")), index);
}

OdDbIndexPtr odDbGetIndexByClass(const OdDbBlockTableRecord* block, const OdRxClass* cls, OdDbObject::OpenMode mode)
{
  return findEntry<OdDbIndex>(block, kIndexKey, mode, [cls](OdDbIndex* entry, OdUInt32) { return entry->isA() == cls; });
}

OdDbIndexPtr odDbGetIndexAt(const OdDbBlockTableRecord* block, OdUInt32 position, OdDbObject::OpenMode mode)
{
  return findEntry<OdDbIndex>(block, kIndexKey, mode, [position](OdDbIndex*, OdUInt32 at) { return at == position; });
}

OdUInt32 odDbIndexCount(const OdDbBlockTableRecord* block) { return entryCount(block, kIndexKey); }

void odDbRemoveIndex(OdDbBlockTableRecord* block, const OdRxClass* cls) { removeEntry<OdDbIndex>(block, kIndexKey, cls); }

namespace
{
// The filter under "ACAD_FILTER" of the block's or the reference's extension dictionary.
void addFilter(OdDbObject* block, OdDbFilter* filter)
{
  if (!filter) throw OdError(eNullObjectPointer);
  const bool spatial = filter->isA() == OdDbSpatialFilter::desc();
  OdDbDictionaryPtr sub = subDictionaryForWrite(block, kFilterKey);
  if (spatial) {
    OdDbObjectPtr earlier = sub->getAt(OdString(OD_T("SPATIAL"))).openObject(OdDbObject::kForWrite);
    // Adding the filter that is already under the key must not erase it. A different one is taken
    // out and erased, so a block or reference has one spatial filter at a time.
    if (!earlier.isNull() && earlier.get() != filter) {
      sub->remove(OdString(OD_T("SPATIAL")));
      earlier->erase();
    }
  }
  sub->setAt(OdString(spatial ? OD_T("SPATIAL") : OD_T("*A")), filter);
}
}  // namespace

void odDbAddFilter(OdDbBlockTableRecord* block, OdDbFilter* filter) { addFilter(block, filter); }

void odDbAddFilter(OdDbBlockReference* reference, OdDbFilter* filter) { addFilter(reference, filter); }

OdSmartPtr<OdDbFilter> odDbGetFilterByClass(const OdDbBlockTableRecord* block, const OdRxClass* cls,
                                            OdDbObject::OpenMode mode)
{
  return findEntry<OdDbFilter>(block, kFilterKey, mode, [cls](OdDbFilter* entry, OdUInt32) { return entry->isA() == cls; });
}

OdSmartPtr<OdDbFilter> odDbGetFilterByClass(const OdDbBlockReference* reference, const OdRxClass* cls,
                                            OdDbObject::OpenMode mode)
{
  return findEntry<OdDbFilter>(reference, kFilterKey, mode,
                               [cls](OdDbFilter* entry, OdUInt32) { return entry->isA() == cls; });
}

OdSmartPtr<OdDbFilter> odDbGetFilterAt(const OdDbBlockTableRecord* block, OdUInt32 position, OdDbObject::OpenMode mode)
{
  return findEntry<OdDbFilter>(block, kFilterKey, mode, [position](OdDbFilter*, OdUInt32 at) { return at == position; });
}

OdUInt32 odDbFilterCount(const OdDbBlockTableRecord* block) { return entryCount(block, kFilterKey); }

void odDbRemoveFilter(OdDbBlockTableRecord* block, const OdRxClass* cls) { removeEntry<OdDbFilter>(block, kFilterKey, cls); }

// ---- updates ------------------------------------------------------------------------------------

void odDbUpdateBlockIndexes(OdDbBlockTableRecord* block, OdDbBlockChangeIterator* changes)
{
  if (!block || !changes) throw OdError(eNullObjectPointer);
  // The first call of updateData also copies the listed ids into the update data, so they have to
  // be added before this function runs.
  changes->updateData().m_blockId = block->objectId();
  OdDbDatabase* db = block->database();
  const OdUInt32 count = odDbIndexCount(block);
  for (OdUInt32 i = 0; i < count; ++i) {
    OdDbIndexPtr index = odDbGetIndexAt(block, i, OdDbObject::kForWrite);
    if (index.isNull()) continue;
    // Back to the first change for each index, since the one before may have walked the list to
    // its end.
    changes->start();
    index->rebuildChanged(changes);
    if (db) index->setTimeStamp(db->getTDUPDATE());
  }
}

void odDbUpdateDatabaseIndexes(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  {
    // The enclosing scope lets go of model space before the walk further down opens the same
    // record for write again.
    OdDbObjectPtr model = database->getModelSpaceId().openObject(OdDbObject::kForWrite);
    OdDbBlockTableRecord* space = dynamic_cast<OdDbBlockTableRecord*>(model.get());
    if (space) {
      // Only bit 0 decides: 1 and 3 add a missing layer index, 0 and 2 remove it. This comes
      // before the walk so that a new index gets its rebuild call and its stamp in the same run.
      if (database->getINDEXCTL() & 1) {
        if (odDbGetIndexByClass(space, OdDbLayerIndex::desc()).isNull()) {
          OdDbLayerIndexPtr index = OdDbLayerIndex::createObject();
          odDbAddIndex(space, index.get());
        }
      } else {
        odDbRemoveIndex(space, OdDbLayerIndex::desc());
      }
    }
  }
  // Each block's indexes rebuilt in full from the block (nothing records changes).
  OdDbObjectPtr tableObject = database->getBlockTableId().openObject(OdDbObject::kForRead);
  OdDbBlockTable* table = dynamic_cast<OdDbBlockTable*>(tableObject.get());
  if (!table) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->getRecordId().openObject(OdDbObject::kForWrite);
    OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    if (!block) continue;
    // One set of update data serves the whole block, so whatever one index's rebuild puts into it
    // is there for the next; another block starts with a fresh one.
    OdDbIndexUpdateData data;
    data.m_blockId = block->objectId();
    const OdUInt32 count = odDbIndexCount(block);
    for (OdUInt32 i = 0; i < count; ++i) {
      OdDbIndexPtr index = odDbGetIndexAt(block, i, OdDbObject::kForWrite);
      if (index.isNull()) continue;
      index->rebuildAll(&data);
      index->setTimeStamp(database->getTDUPDATE());
    }
  }
}
