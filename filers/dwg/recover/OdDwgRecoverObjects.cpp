// OdDwgRecover: the object map read with its page CRCs or rebuilt from the object records,
// the classes of the entries, and the loads of single objects.
#include <algorithm>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/text/OdDbText.h"
#include "database/filing/OdDbRecordFiling.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgSentinels.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/recover/OdDwgRecover.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

namespace {
// The end sentinel of the classes section: the complement of its start sentinel.
struct ClassesEnd
{
  OdUInt8 bytes[16];
  ClassesEnd()
  {
    // The complement is computed on a promoted int, so the cast back to OdUInt8 keeps just the low
    // eight bits: 0x0F gives 0xF0.
    for (int i = 0; i < 16; ++i) bytes[i] = OdUInt8(~kOdDwgClassesSentinel[i]);
  }
};
const ClassesEnd kClassesEnd;
// How far past a damaged record the scan looks for the next whole one, and how many bytes
// all such searches of one file may check: the scan of a file of noise stays bounded.
const OdUInt64 kResyncWindow = 1 << 16;
// This comes to 268,435,456 bytes, counted in m_crcWork. The window alone would not bound the
// work, because noise at many of its 65,536 positions can pass for a record head with a large
// size, and each such candidate costs a CRC over its whole span.
const OdUInt64 kResyncBudget = OdUInt64(1) << 28;

// The object stream of recovery over the split stream of a release: a handle that has no id
// is handed to the recovery reader, which may make one.
template <class Base>
class OdObjectDwgRecoverStream : public Base
{
public:
  void handleToId(OdDbObjectId& id, OdUInt64 handle) override
  {
    // The base lookup comes first, so a handle that already has an id keeps it. Handle 0 refers to
    // nothing and stays null. The dynamic_cast leaves the base behaviour unchanged when the
    // controller is not a recovery reader.
    Base::handleToId(id, handle);
    if (!id.isNull() || !handle) return;
    if (OdDwgRecover* recover = dynamic_cast<OdDwgRecover*>(this->controller())) id = recover->idForUnknownHandle(handle);
  }
};

template <class Base>
OdSmartPtr<OdDwgFileSplitStream> newRecoverStream()
{
  return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdObjectDwgRecoverStream<Base>>::createObject().get());
}
}  // namespace

OdSmartPtr<OdDwgFileSplitStream> OdDwgRecover::newObjectStream()
{
  // The release decides the base because the recovery template adds nothing but handleToId; the
  // record layout is read by the base stream. R2000, for example, falls through both tests to the
  // plain split stream.
  if (version() > kDbRelease2007) return newRecoverStream<OdDwgR24FileSplitStream>();
  if (version() == kDbRelease2007Early || version() == kDbRelease2007) return newRecoverStream<OdDwgR21FileSplitStream>();
  return newRecoverStream<OdDwgFileSplitStream>();
}

OdDbObjectId OdDwgRecover::idForUnknownHandle(OdUInt64 handle)
{
  OdDbDatabase* db = database();
  if (!m_mapRebuilt || !db) return OdDbObjectId();
  // With a next handle of 0x200, a reference to 0x1A0 gets a new id, while one to 0x200 stays null
  // because no object of this drawing can have had that handle yet.
  if (handle >= OdDbLoaderAccess::nextHandle(db)) return OdDbObjectId();  // the larger of HANDSEED and the next free one
  const OdDbObjectId id = OdDbAccess::idFromHandle(db, handle, true);
  if (!id.isNull()) m_unresolved.push_back(id);
  return id;
}

void OdDwgRecover::markUnresolvedReferences()
{
  // Opening an object below can read a record that refers to further unknown handles, and these
  // are pushed onto m_unresolved. Walking a swapped-out list keeps the loop's iterators valid.
  std::vector<OdDbObjectId> ids;
  ids.swap(m_unresolved);
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object;
    try {
      // The open accepts erased objects, so an id whose object exists but is erased counts as
      // resolved. An error leaves the pointer null, and the id is then marked like one that opens
      // to nothing.
      object = id.openObject(OdDbObject::kForRead, true);
    } catch (const OdError&) {
    }
    if (object.isNull()) id.stub()->setFlags(kOdDbStubErased, true);
  }
}

void OdDwgRecover::dropResolver(const OdDbObjectId& id)
{
  OdDbStub* stub = id.stub();
  // While this flag is set, the stub's pointer stands for the pending load and not for an object.
  // A stub without the flag is left alone, so an object that is already loaded is not detached
  // from its id.
  if (!stub || !stub->flagsSet(kOdDbStubNotLoaded1)) return;
  stub->setObjectPointer(nullptr);
  stub->setFlags(kOdDbStubNotLoaded1, false);
}

OdDwgRecoverEntry* OdDwgRecover::entryAt(OdUInt64 offset)
{
  // Index 0 sorts at or before the other pairs of the same offset, so the search lands on the
  // first of them. With offsets 100 and 250, asking for 200 lands on 250 and gives null.
  // m_byOffset must be sorted for this.
  auto found = std::lower_bound(m_byOffset.begin(), m_byOffset.end(), std::make_pair(offset, OdUInt32(0)));
  if (found == m_byOffset.end() || found->first != offset) return nullptr;
  return &m_entries[found->second];
}

void OdDwgRecover::installEntry(const OdDbObjectId& id, OdUInt64 handle, OdUInt64 offset, bool duplicate, OdRxClass* cls)
{
  OdDwgRecoverEntry entry;
  entry.id = id;
  entry.offset = offset;
  entry.error = duplicate;
  entry.cls = cls;
  m_entries.push_back(entry);
  // A duplicate is listed but gets no loader, so its handle still leads to the record found first.
  // Its error mark also keeps it from being noted as a root object.
  if (!duplicate) installDeferredLoader(handle, OdUInt32(offset));
}

void OdDwgRecover::objectMapEntry(OdUInt64 handle, OdInt32 location)
{
  // Only a handle listed twice has an id before the header is read.
  OdDbDatabase* db = database();
  if (!handle) return;  // names no object
  // The lookup here must not create the id, or the test for a repeated handle would find the id it
  // had just made; the next line creates it.
  if (location < 0 || !OdDbAccess::idFromHandle(db, handle, false).isNull()) throw OdError(eInvalidInput);
  installEntry(OdDbAccess::idFromHandle(db, handle, true), handle, OdUInt64(location), false, nullptr);
}

void OdDwgRecover::readObjectMap()
{
  OdDbHostAppProgressMeter* meter = progressMeter();
  try {
    const OdUInt64 end = locateObjectMap();
    OdStreamBuf& s = source();
    if (meter) {
      meter->start(message(eLoadingObjectMapTo));
      // The meter advances one step for each 2032 bytes of map. A map of 5000 bytes sets a limit
      // of 3; the loop below makes two steps for it and ends with 936 bytes left in the sum.
      meter->setLimit(int(objectMapSize / 2032 + 1));
    }
    OdUInt32 sum = 0;
    for (;;) {
      OdInt32 location = 0;
      bool crcMatches = false;
      const OdUInt32 size = readObjectMapPage(location, &crcMatches);
      // The entries of earlier pages stay in m_entries when this raises. The rebuild uses their
      // lowest offset as the start of its search before it discards them.
      if (!crcMatches) {
        reportDefect(message(eCRCDoesNotMatchIn, message(eObjectMap).c_str()), OdString(), OdString());
        throw OdError(eInvalidInput);
      }
      sum += size;
      while (sum > 2031) {
        sum -= 2032;
        if (meter) meter->meterProgress();
      }
      // The map ends at a page that leaves the location at 0, or once the stream reaches the
      // computed end, so a map without a closing page still stops.
      if (location == 0 || s.tell() >= end) break;
    }
    // A map without a single entry is no map of a drawing; one whose entries share a record
    // (entries pointing at each other) is damaged as well.
    if (m_entries.empty()) throw OdError(eInvalidInput);
    // The offsets are sorted in a copy, so m_entries keeps its order. Offsets 900, 400, 900 become
    // 400, 900, 900; the equal neighbours send the map to the rebuild.
    std::vector<OdUInt64> offsets;
    offsets.reserve(m_entries.size());
    for (const OdDwgRecoverEntry& entry : m_entries) offsets.push_back(entry.offset);
    std::sort(offsets.begin(), offsets.end());
    if (std::adjacent_find(offsets.begin(), offsets.end()) != offsets.end()) throw OdError(eInvalidInput);
    if (meter) meter->stop();
  } catch (const OdError&) {
    if (meter) meter->stop();
    reportDefect(message(eObjectMapHasErrors), eReconstruct);
    rebuildObjectMap();
  }
  // The loads are bounded by the object map; without one, by the file.
  if (!objectMapAddress) objectMapAddress = OdUInt32(std::min<OdUInt64>(source().length(), 0xFFFFFFFFu));
  // The index holds positions in m_entries, so it is built after the map is read or rebuilt, when
  // the list is complete. Entries added later would be unknown to entryAt until the index is made
  // again.
  m_byOffset.clear();
  for (size_t i = 0; i < m_entries.size(); ++i) m_byOffset.emplace_back(m_entries[i].offset, OdUInt32(i));
  std::sort(m_byOffset.begin(), m_byOffset.end());
  resolveObjectClasses();
}

OdUInt64 OdDwgRecover::locateObjectMap()
{
  locateSection(objectMapAddress, m_second.address[2], message(eObjectMap), nullptr);
  // The header's own size is preferred, and the second header's is used when that is 0. A map
  // found at 0x9000 with size 0x400 ends at 0x9400.
  return source().tell() + (objectMapSize ? objectMapSize : m_second.size[2]);
}

void OdDwgRecover::recordSearchRange(OdUInt64& start, OdUInt64& end)
{
  OdStreamBuf& s = source();
  // The whole file is searched from memory.
  const OdUInt64 classesEnd = findSentinel(s, kClassesEnd.bytes, 16);
  if (!start) {
    // Without a usable entry the map's address is given up too, so it no longer limits the search:
    // the end below becomes the file length, and the start lies just past the 16 bytes of the
    // classes end sentinel.
    objectMapAddress = 0;
    if (!classesEnd) throw OdError(eRecoveryFailed);
    start = classesEnd + 16;
  }
  end = s.length();
  if (objectMapAddress && objectMapAddress < end) end = objectMapAddress;
  // The record readers index m_fileCopy directly, so the end must not pass the bytes held there.
  end = std::min<OdUInt64>(end, m_fileCopy.length());
}

bool OdDwgRecover::recordHead(OdUInt64 at, OdUInt64 end, OdUInt64& size, OdUInt32& head) const
{
  // MS: 15 bits per little-endian word while bit 15 is set; 2010 and later then give the
  // bit size of the handle stream as an MC.
  const OdUInt8* bytes = m_fileCopy.getPtr();
  end = std::min<OdUInt64>(end, m_fileCopy.length());
  const int maxWords = version() <= kDbRelease2007 ? 2 : 5;
  // The bytes 05 80 01 00 give the words 0x8005 and 0x0001: the first adds 5 and announces another
  // word, the second adds 1 << 15, so size is 32773 and head is 4. A continuation bit in the last
  // permitted word makes the head invalid.
  size = 0;
  head = 0;
  for (int word = 0;; ++word) {
    if (word == maxWords || at + head + 2 > end) return false;
    const OdUInt32 value = OdUInt32(bytes[at + head] | (bytes[at + head + 1] << 8));
    head += 2;
    size |= OdUInt64(value & 0x7FFF) << (15 * word);
    if (!(value & 0x8000)) break;
  }
  // The value of the MC is not kept, because just its length is needed to find the data. The bytes
  // 90 01 add 2 to head; ten bytes that all have the high bit set are refused.
  if (version() > kDbRelease2007) {
    for (int i = 0;; ++i) {
      if (i == 10 || at + head >= end) return false;
      if (!(bytes[at + head++] & 0x80)) break;
    }
  }
  return true;
}

OdUInt64 OdDwgRecover::recordSpan(OdUInt64 at, OdUInt64 size) const
{
  // The result of recordHead is not checked, so the offset should be one whose header has already
  // been read. A pre-2010 record with 100 data bytes spans 2 + 100 + 2 = 104 bytes.
  OdUInt64 stored = 0;
  OdUInt32 head = 0;
  recordHead(at, m_fileCopy.length(), stored, head);
  return head + size + 2;
}

bool OdDwgRecover::readRecordHeader(OdUInt64 at, OdUInt64 end, OdUInt64& size, OdUInt16& type, OdUInt64& handle,
                                    bool whole)
{
  const OdUInt8* bytes = m_fileCopy.getPtr();
  OdUInt32 head = 0;
  if (!recordHead(at, end, size, head)) return false;
  if (size == 0) return false;
  if (whole && at + head + size + 2 > end) return false;
  // When the whole record is not required, a record cut off by the end can still give its type and
  // handle, provided that at least three data bytes remain.
  const OdUInt64 available = std::min<OdUInt64>(size, end > at + head ? end - (at + head) : 0);
  if (available < 3) return false;
  // The type and handle lie in the first bytes of the data.
  OdBinaryData data;
  data.resize(OdUInt32(std::min<OdUInt64>(available, 64)));
  std::copy(bytes + at + head, bytes + at + head + data.length(), data.mutableData());
  try {
    OdSmartPtr<OdDwgFileSplitStream> split = newSplitStream();
    split->openForReadBytes(data, this);
    // The object's own handle lies in the data after its type, so it must not be taken from the
    // separate handle stream.
    split->useHandleStream(false);
    type = split->readObjectType();
    if (!classForType(type)) return false;
    // This field sits between type and handle in these releases and must be consumed, or the
    // handle would be read from the wrong bits. For later releases recordHead has already passed
    // the corresponding size.
    if (version() > kDbRelease14 && version() <= kDbRelease2007) split->readRawLong();  // the data's bit size
    handle = split->readHandle();
  } catch (const OdError&) {
    return false;
  }
  if (!handle) return false;
  if (whole) {
    const OdUInt64 span = head + size + 2;
    // The budget is tested before the CRC is computed, so a candidate with a huge size is refused
    // without the cost of reading it.
    if (m_crcWork + span > kResyncBudget) return false;
    m_crcWork += span;
    // The span includes the two stored CRC bytes, and running the CRC over data followed by its
    // own CRC leaves 0 when the record is intact.
    if (odCrc16Update(0xC0C1, bytes + at, OdUInt32(span)) != 0) return false;
  }
  return true;
}

OdUInt64 OdDwgRecover::nextValidRecord(OdUInt64 from, OdUInt64 end, OdUInt64 window)
{
  // Only the starting position is limited by the window; a record that begins inside it may reach
  // past it, up to end. Returning end means that nothing was found, which also finishes the
  // rebuild loop.
  const OdUInt64 last = std::min(end, from + window);
  for (OdUInt64 at = from; at < last; ++at) {
    OdUInt64 size = 0, handle = 0;
    OdUInt16 type = 0;
    if (readRecordHeader(at, end, size, type, handle, true)) return at;
    if (m_crcWork >= kResyncBudget) break;
  }
  return end;
}

void OdDwgRecover::rebuildObjectMap()
{
  m_mapRebuilt = true;
  printInfo(message(eHandleTableObjectMapWasReconstructedFromObjects));
  OdUInt64 start = 0, end = 0;
  for (const OdDwgRecoverEntry& entry : m_entries)
    if (entry.offset && (!start || entry.offset < start)) start = entry.offset;
  recordSearchRange(start, end);
  // The loaders from the damaged map are removed before the scan, because the scan takes a
  // non-null stub pointer as the sign that a handle was already found.
  for (const OdDwgRecoverEntry& entry : m_entries) dropResolver(entry.id);
  m_entries.clear();

  OdDbHostAppProgressMeter* meter = progressMeter();
  if (meter) {
    meter->start(message(eLoadingObjectMapFromObjectsTo));
    meter->setLimit(int((end > start ? end - start : 0) / 2032 + 1));
  }
  OdDbDatabase* db = database();
  OdUInt64 at = nextValidRecord(start, end, 2048);
  OdUInt64 sum = 0;
  while (at < end) {
    OdUInt64 size = 0, handle = 0;
    OdUInt16 type = 0;
    if (!readRecordHeader(at, end, size, type, handle, true)) {
      reportDefect(message(eObjectAtAddressHasInvalidSize, OdUInt32(at), int(size)), eSkip);
      // Starting one byte further on guarantees progress past the record that failed.
      at = nextValidRecord(at + 1, end, kResyncWindow);
      continue;
    }
    // The step covers head, data and CRC, so the next record is expected directly behind this one
    // and the byte-by-byte search is needed only after a gap or damage.
    const OdUInt64 span = recordSpan(at, size);
    const OdDbObjectId id = OdDbAccess::idFromHandle(db, handle, true);
    OdDbStub* stub = id.stub();
    const bool duplicate = stub && stub->object();
    OdRxClass* cls = nullptr;
    try {
      cls = classForType(type);
    } catch (const OdError&) {
    }
    installEntry(id, handle, at, duplicate, cls);
    at += span;
    sum += span;
    while (sum > 2031) {
      sum -= 2032;
      if (meter) meter->meterProgress();
    }
  }
  if (meter) meter->stop();
  if (m_entries.empty()) throw OdError(eRecoveryFailed);
}

void OdDwgRecover::resolveObjectClasses()
{
  if (!m_haveCopy) findSentinel(source(), kClassesEnd.bytes, 16);  // makes sure of the file copy
  const OdUInt64 end = m_fileCopy.length();
  for (size_t i = 0; i < m_entries.size(); ++i) {
    OdDwgRecoverEntry& entry = m_entries[i];
    try {
      if (!entry.cls) {
        // Raising here sends a bad offset through the same cleanup as an unreadable record; the
        // handler compares the offset with the map address again to choose the message.
        if (entry.offset >= objectMapAddress) throw OdError(eDwgFileNeedsRecovery);
        OdUInt64 size = 0, handle = 0;
        OdUInt16 type = 0;
        // The CRC is not required here, so a record with damaged data still gets its class and can
        // be loaded in part later. Entries from a rebuild usually have their class already and
        // skip this step.
        if (!readRecordHeader(entry.offset, end, size, type, handle, false)) throw OdError(eDwgFileNeedsRecovery);
        entry.cls = classForType(type);
        if (!entry.cls) throw OdError(eDwgFileNeedsRecovery);
      }
      if (!entry.error) noteRootObject(i);
    } catch (const OdError&) {
      const OdString text = odDbObjectIdToStr(entry.id);
      if (entry.offset < objectMapAddress)
        reportDefect(message(eObject756, text.c_str()), eSkip);
      else
        reportDefect(message(eObjectHasInvalidOffset, text.c_str(), OdUInt32(entry.offset)), eSkip);
      // With its loader gone, the id no longer leads to the bad record when something opens it.
      dropResolver(entry.id);
      entry.error = true;
    }
  }
}

OdDbObjectPtr OdDwgRecover::loadObject(OdUInt64 offset)
{
  meterProgress();
  OdDwgRecoverEntry* entry = entryAt(offset);
  if (objectMapAddress && offset >= objectMapAddress) {
    const OdString text = entry ? odDbObjectIdToStr(entry->id) : OdString(u"(0)");
    reportDefect(message(eObjectHasInvalidOffset, text.c_str(), OdUInt32(offset)), eSkip);
    if (entry) entry->error = true;
    return OdDbObjectPtr();
  }
  const OdUInt32 failedBefore = counts().failed;
  m_entryId = entry ? entry->id : OdDbObjectId();
  m_entryClass = entry ? entry->cls : nullptr;
  m_recordFailed = false;
  // Loading one record can load another, so the outer id is put back afterwards and later reports
  // name the right entry.
  const OdDbObjectId outer = m_loadingId;
  m_loadingId = m_entryId;
  OdDbObjectPtr object = OdDwgFileLoader::loadObject(offset);
  m_loadingId = outer;
  m_entryId = OdDbObjectId();
  if (counts().failed != failedBefore) ++m_errorCount;
  if (entry) {
    // A record can count as both loaded and in error: one that was kept partly read or replaced
    // gives an object but also sets m_recordFailed.
    if (object.isNull() || m_recordFailed) entry->error = true;
    if (!object.isNull()) entry->loaded = true;
  }
  m_recordFailed = false;
  // While root objects are being recovered, records are not added to tables from here.
  if (!object.isNull() && !m_recoveringRoot) addRecordToTable(object.get());
  return object;
}

OdUInt64 OdDwgRecover::recordBytesLeft(OdStreamBuf& s, OdUInt64 at)
{
  // Object records lie before the object map.
  const OdUInt64 end = objectMapAddress ? std::min<OdUInt64>(objectMapAddress, s.length()) : s.length();
  // With the map at 50000, a record at 49900 has 100 bytes left; at 50000 or beyond it has none,
  // and the test keeps the unsigned subtraction from wrapping.
  return at < end ? end - at : 0;
}

OdUInt64 OdDwgRecover::oversizedRecord(OdUInt64, OdUInt64 size, OdUInt64 left)
{
  reportDefect(message(eObjectHasInvalidSize, odDbObjectIdToStr(m_loadingId).c_str(), int(size)), eResize);
  if (left < 2) throw OdError(eDwgFileNeedsRecovery);  // no room for the CRC: the record gives no object
  // With 100 bytes left, the record is read as 98 data bytes, whatever larger size it claimed.
  return left - 2;
}

void OdDwgRecover::recordCrcMismatch()
{
  const OdString text = odDbObjectIdToStr(m_loadingId);
  reportDefect(message(eCRCDoesNotMatchIn, message(eObject, text.c_str()).c_str()), OdString(), OdString());
}

void OdDwgRecover::loadQueuedObjects()
{
  // An object that fails on the way is counted; the loads of the rest go on.
  for (int round = 0; round < 64 && !references().isEmpty(); ++round) {
    // An error ends one pass of loadAllObjects, and the next round goes on with what is still
    // queued. The limit of 64 rounds ends the loop even if the queue does not empty.
    try {
      loadAllObjects();
    } catch (const OdError&) {
      ++m_errorCount;
    }
  }
}

// ---- records that do not read well ------------------------------------------------------------

namespace {
// Whether the class or one of its bases has one of the names.
bool classNamed(const OdRxClass* cls, std::initializer_list<const char16_t*> names)
{
  // The walk through the parents makes a class derived from a listed one count as well.
  for (; cls; cls = cls->getParentClass()) {
    const OdString name = cls->getClassName();
    for (const char16_t* n : names)
      if (name == OdString(n)) return true;
  }
  return false;
}

// A failed object of these classes becomes an erased text.
bool becomesErasedText(const OdRxClass* cls) { return classNamed(cls, {u"AcDbProxyEntity", u"AcDbRegion", u"AcDbMline"}); }

// A failed object of these classes is removed for good.
bool isRemovedWhenFailed(const OdRxClass* cls)
{
  return classNamed(cls, {u"AcDbOle2Frame", u"AcDbProxyObject", u"AcDbXrecord", u"AcDbSpatialIndex", u"AcDbLayerIndex"});
}
}  // namespace

void OdDwgRecover::reportDroppedRecord(const OdDbObjectId& id, bool objectMade)
{
  OdDbAuditInfo* audit = auditInfo();
  if (objectMade || !audit) {
    OdDwgFileLoader::reportDroppedRecord(id, objectMade);
    return;
  }
  // A record can fail before its handle gives an id; the report then names the entry being loaded.
  audit->errorsFound(1);
  audit->printError(message(eDwgFile), message(eObject756, odDbObjectIdToStr(id.isNull() ? m_loadingId : id).c_str()),
                    OdString(), message(eSkip));
}

OdDbObjectId OdDwgRecover::recordId(OdUInt64 handle)
{
  const OdDbObjectId found = OdDwgFileLoader::recordId(handle);
  const OdDbObjectId expected = m_entryId;
  m_entryId = OdDbObjectId();  // records read while this one is read have their own entries
  if (expected.isNull() || expected == found) return found;
  const OdString entryText = odDbObjectIdToStr(expected);
  OdString read(u"(");
  read += OdDbHandle(handle).ascii();
  read += u")";
  OdString object = m_entryClass ? m_entryClass->getClassName() : OdString();
  object += entryText;
  reportDefect(message(eObjectHasHandleDifferentFromObjectMapHandle, object.c_str(), read.c_str()), entryText,
               entryText);
  // The map's id wins over the handle in the record, so references made through the map still
  // reach this object.
  return expected;
}

void OdDwgRecover::invalidGraphicsLength(OdDbObject* entity, OdUInt64 length)
{
  reportDefect(message(eGrDataOfEntityHasInvalidLength, odDbObjectToStr(entity).c_str(), int(length)), eSkip);
  throw OdError(eInvalidInput);
}

bool OdDwgRecover::keepsPartialRecord(OdDbObject* partial)
{
  const OdRxClass* cls = partial->isA();
  // These classes are refused here so that replaceFailedRecord can deal with them; the two methods
  // must use the same class lists.
  if (becomesErasedText(cls) || isRemovedWhenFailed(cls)) return false;
  reportDefect(message(eObjectHasInvalidData, odDbObjectToStr(partial).c_str()), eRecover);
  m_recordFailed = true;
  return true;
}

OdDbObjectPtr OdDwgRecover::replaceFailedRecord(OdDbObject* partial, OdDbStub* stub)
{
  if (!partial || !stub) return OdDbObjectPtr();
  const OdRxClass* cls = partial->isA();
  if (isRemovedWhenFailed(cls)) {
    stub->setFlags(kOdDbStubPermanentlyErased, true);
    return OdDbObjectPtr();
  }
  if (!becomesErasedText(cls)) return OdDbObjectPtr();
  OdString name = cls->getClassName();
  reportDefect(message(eObjectHasInvalidData, (name + odDbObjectIdToStr(OdDbObjectId(stub))).c_str()), eRemoved);
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(name);
  // Swapping hands the graphics read so far to the text without copying them, and leaves the
  // text's former graphics with the failed entity.
  if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(partial))
    std::swap(OdDbRecordFiling::entityGraphics(text.get()), OdDbRecordFiling::entityGraphics(entity));
  // The text takes over the failed object's id, so existing references to that id find an erased
  // object.
  stub->setObject(text.get());
  stub->setFlags(kOdDbStubErased, true);
  markRecordRead(text.get(), stub);
  m_recordFailed = true;
  return text;
}
