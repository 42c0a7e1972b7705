// The xrecords a load completion took out, kept per owner in the drawing's store and made
// again on a save to the release they were read from.
#include "database/objects/OdDbReadRecords.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbXrecordImpl.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
const char16_t kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";

struct ReadRecord
{
  OdString key;
  OdBinaryData data;
  bool pre2007 = false;
  OdUInt8 flags = 0;
};

class ReadRecordStore : public OdRxObject
{
public:
  // Owners in the order they first kept a record: the save makes the records in that order.
  std::vector<OdDbStub*> owners;
  std::unordered_map<OdDbStub*, std::vector<ReadRecord>> records;
  // The class of each owner when it kept its records: an owner that a save has replaced by a
  // stand-in (a proxy of R14 and older) carries its own records.
  std::unordered_map<OdDbStub*, const OdRxClass*> classes;
  // The owners that got an extension dictionary from the save under way.
  std::vector<OdDbStub*> extended;
  // The objects a load completion made.
  std::unordered_set<OdDbStub*> madeByLoad;
  // The entries a load completion took out of their dictionaries: the dictionary, the key and
  // the entry.
  struct Detached
  {
    OdDbStub* owner;
    OdString key;
    OdDbStub* entry;
  };
  std::vector<Detached> detached;
};

ReadRecordStore* storeOf(OdDbDatabase* database, bool make)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl) return nullptr;
  if (impl->m_readRecords.isNull() && make) impl->m_readRecords = OdRxObjectImpl<ReadRecordStore>::createObject();
  return static_cast<ReadRecordStore*>(impl->m_readRecords.get());
}

// Appends to the round-trip xrecord the runs of what was read whose markers it lacks (and that
// are not among present as given). The markers present are looked up by their text (a record of many runs
// is matched in time linear in its length), and the runs are taken from the packed data as they
// stand, without a result buffer of each item.
bool completeRoundTrip(OdDbXrecord* xrecord, const ReadRecord& read, std::unordered_set<std::u16string> present = {})
{
  OdDbXrecordImpl* impl = xrecord->xrecImpl();
  odXrecordMarkerTexts(impl->m_data, impl->m_bPre2007Layout, present);
  OdBinaryData runs;
  if (!odXrecordAppendRunsLacking(runs, impl->m_bPre2007Layout, read.data, read.pre2007, present)) return false;
  xrecord->assertWriteEnabled();
  const OdUInt32 length = impl->m_data.length();
  impl->m_data.resizeForOverwrite(length + runs.length());
  if (runs.length()) std::memcpy(impl->m_data.mutableData() + length, runs.getPtr(), runs.length());
  return true;
}

bool restoresReadRecords(int original, int target, bool dwg)
{
  // The original program's R14 DWG of a drawing holds the records its files of 2000 to 2007
  // hold (the visual styles' records of a later layout, the multileader style's, by record
  // and key; a 2010 file's visual style records are of another layout): an R14 DWG save of a
  // drawing read from R14 to 2007 writes them again. Its R14 DXF holds no record of the
  // viewport table's records, which the DWG form makes itself; R13 and older keep newer
  // objects as stand-ins that carry records of their own.
  if (target == kDbRelease14) return dwg && original >= kDbRelease14 && original <= kDbRelease2007;
  return target > kDbRelease14 && target == original;
}
}  // namespace

void odDbKeepReadRecord(OdDbObject* owner, const OdString& key, const OdDbXrecord* xrecord)
{
  if (!owner || !xrecord || owner->objectId().isNull()) return;
  ReadRecordStore* store = storeOf(owner->database(), true);
  if (!store) return;
  OdDbStub* stub = owner->objectId().stub();
  auto at = store->records.find(stub);
  if (at == store->records.end()) {
    store->owners.push_back(stub);
    store->classes[stub] = owner->isA();
    at = store->records.emplace(stub, std::vector<ReadRecord>()).first;
  }
  for (const ReadRecord& kept : at->second)
    if (kept.key == key) return;
  const OdDbXrecordImpl* impl = xrecord->xrecImpl();
  ReadRecord read;
  read.key = key;
  read.data = impl->m_data;
  read.pre2007 = impl->m_bPre2007Layout;
  read.flags = impl->m_xrecFlags;
  at->second.push_back(read);
}

void odDbKeepDetachedEntry(OdDbObject* owner, const OdString& key, const OdDbObjectId& entry)
{
  if (!owner || owner->objectId().isNull() || entry.isNull()) return;
  if (ReadRecordStore* store = storeOf(owner->database(), true))
    store->detached.push_back({owner->objectId().stub(), key, entry.stub()});
}

namespace
{
// Puts the detached entries back where their dictionaries lack the key; the number put back.
int attachDetachedEntries(OdDbDatabase* database, ReadRecordStore* store)
{
  int attached = 0;
  for (const ReadRecordStore::Detached& kept : store->detached) {
    const OdDbObjectId ownerId(kept.owner), entryId(kept.entry);
    if (ownerId.isErased() || entryId.isErased()) continue;
    OdDbDictionaryPtr owner = OdDbDictionary::castFrom(ownerId.openObject(OdDbObject::kForRead).get());
    if (owner.isNull() || owner->has(kept.key)) continue;
    // Both recorded whole: the take-back of the save detaches the entry again.
    OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
    OdDbObjectPtr entry = entryId.openObject(OdDbObject::kForWrite);
    if (entry.isNull()) continue;
    OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
    owner->upgradeOpen();
    owner->setAt(kept.key, entry.get());
    ++attached;
  }
  return attached;
}
}  // namespace

int odDbRestoreReadRecords(OdDbDatabase* database, int target, bool dwg)
{
  ReadRecordStore* store = storeOf(database, false);
  if (!store) return 0;
  const int original = OdDbDatabaseImpl::getImpl(database)->m_originalVersion;
  if (!restoresReadRecords(original, target, dwg)) {
    // The detached entries are the 2007 header variables of a file of 2000 or 2004: a save to
    // either of those releases holds them as the file did.
    const bool detachedOnly = target != original && target > kDbRelease14 && target < kDbRelease2007;
    return detachedOnly ? attachDetachedEntries(database, store) : 0;
  }
  int made = 0;
  for (OdDbStub* stub : store->owners) {
    const OdDbObjectId id(stub);
    if (id.isErased()) continue;
    // Recorded whole: the take-back of the save gives the owner back without the records
    // (and the extension dictionary) made for the save.
    OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
    OdDbObjectPtr owner = id.openObject(OdDbObject::kForWrite);
    if (owner.isNull() || owner->isA() != store->classes[stub]) continue;
    for (const ReadRecord& read : store->records[stub]) {
      OdDbDictionaryPtr extension = owner->extensionDictionary().openObject(OdDbObject::kForRead);
      OdDbObjectPtr entry = extension.isNull() ? OdDbObjectPtr() : extension->getAt(read.key).openObject(OdDbObject::kForWrite);
      if (OdDbXrecord* present = OdDbXrecord::castFrom(entry.get()).get()) {
        if (read.key == OdString(kRoundTripKey) && completeRoundTrip(present, read)) ++made;
        continue;
      }
      // Another object under the key is the drawing's own: the record is not put over it.
      if (!entry.isNull()) continue;
      // The state before the record goes in (the owner's, or that of its extension dictionary)
      // is recorded whole for the save's take-back.
      OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
      if (extension.isNull()) {
        owner->assertWriteEnabled();
        store->extended.push_back(stub);
      } else {
        extension->upgradeOpen();
        extension->assertWriteEnabled();
      }
      extension.release();
      OdDbXrecordPtr xrecord = owner->getOrCreateXrecord(read.key, read.flags & OdDbXrecordImpl::kMergeStyleMask);
      xrecord->assertWriteEnabled();
      OdDbXrecordImpl* impl = xrecord->xrecImpl();
      impl->m_xrecFlags = read.flags;
      impl->m_bPre2007Layout = read.pre2007;
      impl->m_data = read.data;
      ++made;
    }
  }
  return made + attachDetachedEntries(database, store);
}

bool odDbKeepLaterReleaseRuns(OdDbObject* owner, int target, const OdString& ownPrefix)
{
  OdDbDatabase* database = owner ? owner->database() : nullptr;
  ReadRecordStore* store = storeOf(database, false);
  if (!store || owner->objectId().isNull() || target <= OdDbDatabaseImpl::getImpl(database)->m_originalVersion)
    return false;
  const auto at = store->records.find(owner->objectId().stub());
  if (at == store->records.end()) return false;
  const OdString key(kRoundTripKey);
  for (const ReadRecord& read : at->second) {
    if (read.key != key) continue;
    // The markers left out: the owner's own (and, in the completion, those the xrecord has).
    std::unordered_set<std::u16string> markers, own;
    odXrecordMarkerTexts(read.data, read.pre2007, markers);
    const std::u16string prefix(ownPrefix.c_str());
    for (const std::u16string& marker : markers)
      if (marker.compare(0, prefix.size(), prefix) == 0) own.insert(marker);
    if (own.size() == markers.size()) return false;
    OdDbXrecordPtr xrecord = owner->getOrCreateXrecord(key, read.flags & OdDbXrecordImpl::kMergeStyleMask);
    xrecord->assertWriteEnabled();
    OdDbXrecordImpl* impl = xrecord->xrecImpl();
    if (impl->m_data.length() == 0) {
      impl->m_xrecFlags = read.flags;
      impl->m_bPre2007Layout = read.pre2007;
    }
    return completeRoundTrip(xrecord.get(), read, std::move(own));
  }
  return false;
}

void odDbNoteSaveMadeExtension(OdDbObject* owner)
{
  if (!owner || owner->objectId().isNull()) return;
  if (ReadRecordStore* store = storeOf(owner->database(), true)) store->extended.push_back(owner->objectId().stub());
}

void odDbNoteMadeByLoad(const OdDbObjectId& id)
{
  if (id.isNull()) return;
  if (ReadRecordStore* store = storeOf(id.database(), true)) store->madeByLoad.insert(id.stub());
}

bool odDbMadeByLoad(const OdDbObject* object)
{
  ReadRecordStore* store = object ? storeOf(object->database(), false) : nullptr;
  return store && !object->objectId().isNull() && store->madeByLoad.count(object->objectId().stub()) > 0;
}

void odDbDropSaveMadeExtensions(OdDbDatabase* database, OdUInt64 firstMade)
{
  ReadRecordStore* store = storeOf(database, false);
  if (!store) return;
  std::vector<OdDbStub*> extended;
  extended.swap(store->extended);
  for (OdDbStub* stub : extended) {
    const OdDbObjectId id(stub);
    if (id.isErased()) continue;
    OdDbObjectPtr owner = id.openObject(OdDbObject::kForRead);
    if (owner.isNull()) continue;
    OdDbObjectId& extension = OdDbObjectImpl::getImpl(owner.get())->m_extensionDictionary;
    if (!extension.isNull() && extension.isErased() && OdUInt64(extension.getHandle()) >= firstMade) extension.setNull();
  }
}
