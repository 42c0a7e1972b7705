// The drawing's file dependencies: the list, looking entries up through the host, and the holder.
#include "database/utilities/OdFileDependencyManager.h"
#include <algorithm>
#include <map>
#include <string>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include <set>
#include <utility>
#include <vector>

namespace
{
// The new object's one reference is handed over: detach gives it up and the attaching pointer
// takes it without adding another.
OdRxObjectPtr newDependencyInfo()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdFileDependencyInfo>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

// The entry class is listed with its maker. The list class has none: a list needs its database,
// and odDbFileDependencyManager makes it.
ODDB_DEFINE_LISTED_CLASS(OdFileDependencyInfo, newDependencyInfo)
ODDB_DEFINE_LISTED_CLASS(OdFileDependencyManager, nullptr)

OdFileDependencyInfoPtr OdFileDependencyInfo::createObject()
{
  OdRxObjectPtr made = newDependencyInfo();
  return OdFileDependencyInfoPtr(static_cast<OdFileDependencyInfo*>(made.detach()), kOdRxObjAttach);
}

// The index is copied along with the rest, so whoever puts the copy into another list must give it
// a new one, as iteratorNext does. A source of another class throws before a field is changed.
void OdFileDependencyInfo::copyFrom(const OdRxObject* source)
{
  OdFileDependencyInfoPtr from = OdFileDependencyInfo::castFrom(source);
  if (from.isNull()) throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, desc());
  m_fullFileName = from->m_fullFileName;
  m_fileName = from->m_fileName;
  m_foundPath = from->m_foundPath;
  m_fingerprintGuid = from->m_fingerprintGuid;
  m_versionGuid = from->m_versionGuid;
  m_feature = from->m_feature;
  m_isModified = from->m_isModified;
  m_affectsGraphics = from->m_affectsGraphics;
  m_index = from->m_index;
  m_timeStamp = from->m_timeStamp;
  m_fileSize = from->m_fileSize;
  m_referenceCount = from->m_referenceCount;
}

namespace
{
// Added to the index of an entry copied in from a referenced drawing: position 5 becomes 65541. An
// index above the mark is thus a copy's, and position() takes the mark off again.
const OdInt32 kCopyMark = 65536;

// The host's search hint for the files of a feature.
int findHint(const OdString& feature)
{
  // The hint goes to findFile when resolve looks for the file; a feature not named here searches
  // with kDefault.
  if (feature == OD_T("Acad:XRef")) return kXRefDrawing;
  if (feature == OD_T("Acad:Text")) return kFontFile;
  if (feature == OD_T("Acad:Image")) return kEmbeddedImageFile;
  return kDefault;
}

// The list behind the public interface. A dictionary keyed by feature and file name gives each
// entry a position, which is its index. Entries are looked up through the host only when needed,
// and one whose file is not found is taken out at that moment, so even counting or walking can
// change the list. The public operations settle held registrations first, so that these are part
// of what they see.
class OdFileDependencyManagerImpl : public OdFileDependencyManager
{
public:
  explicit OdFileDependencyManagerImpl(OdDbDatabase* database)
    : m_entries(odCreateRxDictionary(false, true)), m_database(database)
  {
    // Position 0 holds no entry, so the first one gets 1.
    m_entries->insertOrReplace(OdString(), nullptr);
  }

  // Settling first gives the held registrations the lower positions, in the order they came.
  // createNow is the part without settling, which settleHeld uses itself.
  OdInt32 createEntry(const OdString& feature, const OdString& fullFileName, bool affectsGraphics,
                      bool noIncrement) override
  {
    settleHeld();
    return createNow(feature, fullFileName, affectsGraphics, noIncrement);
  }

  // A registration whose name is worked out when the list is first used.
  void holdRegistration(const OdString& feature, const OdFileDependencyNameSourcePtr& source)
  {
    // Neither a name nor a position is worked out here; that waits for settleHeld.
    m_held.emplace_back(feature, source);
  }

  // The held registrations, made in the order they came.
  void settleHeld()
  {
    if (m_held.empty()) return;
    std::vector<std::pair<OdString, OdFileDependencyNameSourcePtr>> held;
    // The list is emptied before a name is asked for, so a call that came back here meanwhile
    // would find nothing held and leave this loop's data alone.
    held.swap(m_held);
    for (const auto& registration : held) {
      const OdString& name = registration.second->name();
      // A source without a name registers nothing.
      if (name.isEmpty()) continue;
      createNow(registration.first, name, false, false);
      const OdString elsewhere = registration.second->foundElsewhere();
      // Kept for resolve, which tries this place when the host does not find the file under its
      // registered name.
      if (!elsewhere.isEmpty()) m_foundElsewhere[keyOf(registration.first, name)] = elsewhere;
    }
  }

  // Registering the same feature and name again returns the same index and counts one more
  // reference, unless noIncrement is set. Two registrations thus need two erasures before the
  // entry goes.
  OdInt32 createNow(const OdString& feature, const OdString& fullFileName, bool affectsGraphics, bool noIncrement)
  {
    const OdString key = feature + fullFileName;
    const OdUInt32 id = m_entries->idOfKey(key);
    if (id != kOdRxDictNoId) {
      // A key can be there without an entry, because clear leaves it behind. A new entry is then
      // made and takes the old position again.
      if (OdFileDependencyInfoPtr entry = entryAt(id)) {
        if (!noIncrement) ++entry->m_referenceCount;
        return entry->m_index;
      }
    }
    OdFileDependencyInfoPtr entry = OdFileDependencyInfo::createObject();
    entry->m_fullFileName = fullFileName;
    entry->m_feature = feature;
    entry->m_affectsGraphics = affectsGraphics;
    entry->m_referenceCount = 1;
    // A new entry counts as modified until updateEntry accepts the file's state.
    entry->m_isModified = true;
    OdUInt32 position = 0;
    m_entries->insertOrReplace(key, entry.get(), &position);
    entry->m_index = OdInt32(position);
    // Counts entries still to be looked up; at 0 countEntries skips the look-ups.
    ++m_unresolved;
    return entry->m_index;
  }

  // With useCachedInfo the entry comes as it stands, perhaps without a found path. Otherwise the
  // host is asked, and when it finds no file the result is eKeyNotFound and entry is null, the
  // entry having left the list.
  OdResult getEntry(OdInt32 index, OdFileDependencyInfoPtr& entry, bool useCachedInfo) override
  {
    settleHeld();
    entry = entryAt(position(index));
    if (entry.isNull()) return eInvalidIndex;
    return useCachedInfo ? eOk : lookUp(entry, false);
  }

  // Here eKeyNotFound has two causes: the name is not listed, or its file was not found.
  OdResult getEntry(const OdString& feature, const OdString& fullFileName, OdFileDependencyInfoPtr& entry,
                    bool useCachedInfo) override
  {
    settleHeld();
    entry = entryOf(feature, fullFileName);
    if (entry.isNull()) return eKeyNotFound;
    return useCachedInfo ? eOk : lookUp(entry, false);
  }

  // Takes the file's present time and size as the known state and clears the modified mark, where
  // getEntry can only set it.
  OdResult updateEntry(OdInt32 index) override
  {
    settleHeld();
    OdFileDependencyInfoPtr entry = entryAt(position(index));
    return entry.isNull() ? eInvalidIndex : lookUp(entry, true);
  }

  OdResult updateEntry(const OdString& feature, const OdString& fullFileName) override
  {
    settleHeld();
    OdFileDependencyInfoPtr entry = entryOf(feature, fullFileName);
    return entry.isNull() ? eKeyNotFound : lookUp(entry, true);
  }

  // Gives back one reference. The result is eOk even when other references keep the entry in the
  // list.
  OdResult eraseEntry(OdInt32 index, bool forceRemove) override
  {
    settleHeld();
    OdFileDependencyInfoPtr entry = entryAt(position(index));
    if (entry.isNull()) return eInvalidIndex;
    drop(entry, forceRemove);
    return eOk;
  }

  OdResult eraseEntry(const OdString& feature, const OdString& fullFileName, bool forceRemove) override
  {
    settleHeld();
    OdFileDependencyInfoPtr entry = entryOf(feature, fullFileName);
    if (entry.isNull()) return eKeyNotFound;
    drop(entry, forceRemove);
    return eOk;
  }

  // Not a plain read: while look-ups are pending, entries whose files cannot be found are removed
  // and left out of the count.
  OdInt32 countEntries() override
  {
    settleHeld();
    OdInt32 count = 0;
    // Position 0 is the empty placeholder. A cleared entry keeps its key and position, so gaps are
    // expected and skipped.
    for (OdUInt32 id = 1; id < m_entries->entryCount(); ++id) {
      OdFileDependencyInfoPtr entry = entryAt(id);
      if (entry.isNull()) continue;
      if (m_unresolved > 0 && !resolve(entry)) continue;
      ++count;
    }
    // An entry erased before its look-up is still in the tally, so the full pass sets it back to
    // zero.
    m_unresolved = 0;
    return count;
  }

  // Must come before iteratorNext, which returns 0 without it. The loaded drawings are kept from
  // one walk to the next: a later walk does not load them again but meets their copied entries by
  // position.
  void iteratorInitialize(const OdString& feature, bool modifiedOnly, bool affectsGraphicsOnly,
                          bool walkXrefTree) override
  {
    settleHeld();
    m_walking = true;
    m_walkPosition = 0;
    m_featureFilter = feature;
    m_modifiedOnly = modifiedOnly;
    m_affectsGraphicsOnly = affectsGraphicsOnly;
    m_walkXrefTree = walkXrefTree;
    m_nested.release();
    m_visited.clear();
  }

  // Returns the index of the next entry that passes the filters, 0 at the end. While a referenced
  // drawing's list is open its entries are copied in and returned first; then the walk goes on
  // through this list's own positions.
  OdInt32 iteratorNext() override
  {
    settleHeld();
    // The entries of the referenced drawing being walked come first, each copied in once.
    while (!m_nested.isNull()) {
      // The nested list walks its own references in the same way, so entries of deeper drawings
      // come up through it too.
      const OdInt32 nestedIndex = m_nested->iteratorNext();
      if (nestedIndex == 0) {
        m_nested.release();
        break;
      }
      OdFileDependencyInfoPtr source;
      m_nested->getEntry(nestedIndex, source, true);
      if (source.isNull()) continue;
      const OdString key = source->m_feature + source->m_fullFileName;
      // A key known here, from an own entry or an earlier copy, is not added again.
      if (m_entries->idOfKey(key) != kOdRxDictNoId) continue;
      OdFileDependencyInfoPtr copy = OdFileDependencyInfo::createObject();
      copy->copyFrom(source.get());
      OdUInt32 position = 0;
      m_entries->insertOrReplace(key, copy.get(), &position);
      // Position 7 gives the index 65543, which marks the entry as a copy for
      // removeXrefTreeEntries and for walks without references.
      copy->m_index = OdInt32(position) + kCopyMark;
      // The copy now has a position in this list that the walk will still reach; noting it here
      // keeps it from being returned twice.
      m_visited.insert(OdUInt32(copy->m_index));
      return copy->m_index;
    }
    if (!m_walking) return 0;
    // The count is read anew each time, since copies add positions during the walk.
    while (m_walkPosition < m_entries->entryCount()) {
      // The position moves on before the tests, so the next call starts behind the entry returned
      // now.
      OdFileDependencyInfoPtr entry = entryAt(m_walkPosition++);
      if (entry.isNull() || m_visited.count(OdUInt32(entry->m_index))) continue;
      // A file that cannot be found takes its entry off the list, and the walk passes on.
      if (!resolve(entry)) continue;
      if (m_modifiedOnly && !entry->m_isModified) continue;
      if (m_affectsGraphicsOnly && !entry->m_affectsGraphics) continue;
      if (!m_featureFilter.isEmpty() && entry->m_feature != m_featureFilter) continue;
      if (!m_walkXrefTree) {
        // Copies left by an earlier walk through the references do not belong to a walk without
        // them.
        if (entry->m_index > kCopyMark) continue;
        return entry->m_index;
      }
      // The reference itself is returned now; the entries of the drawing it names follow from the
      // next call.
      if (entry->m_feature == OD_T("Acad:XRef")) descend(pathOf(*entry));
      return entry->m_index;
    }
    m_walking = false;
    return 0;
  }

  // The features are the keys, with null values. No file is looked up, so an entry whose file is
  // missing still contributes its feature.
  void collectFeatures(OdRxDictionaryPtr& features) override
  {
    settleHeld();
    features = odCreateRxDictionary(true, false);
    for (OdUInt32 id = 1; id < m_entries->entryCount(); ++id) {
      OdFileDependencyInfoPtr entry = entryAt(id);
      if (entry.isNull() || features->containsKey(entry->m_feature)) continue;
      features->insertOrReplace(entry->m_feature, nullptr);
    }
  }

  void removeXrefTreeEntries() override
  {
    settleHeld();
    for (OdUInt32 id = 1; id < m_entries->entryCount(); ++id) {
      OdFileDependencyInfoPtr entry = entryAt(id);
      // Clearing leaves the position in place, so the loop's numbering is not disturbed.
      if (!entry.isNull() && entry->m_index > kCopyMark) clear(entry);
    }
  }

private:
  static OdString pathOf(const OdFileDependencyInfo& entry)
  {
    return entry.m_foundPath.isEmpty() ? entry.m_fullFileName : entry.m_foundPath + entry.m_fileName;
  }

  // Loads the referenced drawing at path once per list and walks its entries next. The
  // referenced drawing's own list is told the paths loaded so far (not the drawings, which
  // this list alone keeps), so a reference back to a drawing on the way ends the walk.
  void descend(const OdString& path)
  {
    // A path whose load failed is listed as well, so it is not tried again.
    for (const auto& known : m_xrefDatabases)
      if (known.first == path) return;
    OdDbHostAppServices* host = m_database ? m_database->appServices() : nullptr;
    OdDbDatabasePtr xref;
    if (host) xref = host->readFile(path, false, true, 0x40, OdString());
    // Recorded before the null test, to remember failures too. This also keeps the drawing alive
    // while its list is walked, as that list holds a plain pointer to it.
    m_xrefDatabases.emplace_back(path, xref);
    if (xref.isNull()) return;
    OdFileDependencyManagerPtr nested = odDbFileDependencyManager(xref.get());
    nested->iteratorInitialize(m_featureFilter, m_modifiedOnly, m_affectsGraphicsOnly, true);
    // If the host handed back this very drawing, clearing the paths would release the drawings
    // this list keeps.
    if (nested.get() != this) {
      auto* walked = static_cast<OdFileDependencyManagerImpl*>(nested.get());
      walked->m_xrefDatabases.clear();
      // A null drawing is enough, since descend compares paths alone.
      for (const auto& known : m_xrefDatabases) walked->m_xrefDatabases.emplace_back(known.first, OdDbDatabasePtr());
    }
    m_nested = nested;
  }

  // Both kinds of index lead to a position: 65541 and 5 both give 5.
  static OdUInt32 position(OdInt32 index) { return OdUInt32(index > kCopyMark ? index - kCopyMark : index); }

  // Null for position 0, an unknown position and a cleared one alike; an object of another class
  // in the dictionary throws.
  OdFileDependencyInfoPtr entryAt(OdUInt32 id) const
  {
    if (id == 0 || !m_entries->containsId(id)) return OdFileDependencyInfoPtr();
    OdRxObjectPtr value = m_entries->valueById(id);
    if (value.isNull()) return OdFileDependencyInfoPtr();
    OdFileDependencyInfoPtr entry = OdFileDependencyInfo::castFrom(value.get());
    if (entry.isNull()) throw OdError_NotThatKindOfClass(value->isA(), OdFileDependencyInfo::desc());
    return entry;
  }

  OdFileDependencyInfoPtr entryOf(const OdString& feature, const OdString& fullFileName) const
  {
    const OdUInt32 id = m_entries->idOfKey(feature + fullFileName);
    return id == kOdRxDictNoId ? OdFileDependencyInfoPtr() : entryAt(id);
  }

  // The entry leaves its position; the key stays, so a new registration comes back to it.
  void clear(const OdFileDependencyInfoPtr& entry) { m_entries->replaceById(position(entry->m_index), nullptr); }

  // With two references the first drop leaves one and the entry stays; the second clears it.
  // forceRemove clears it whatever the count.
  void drop(const OdFileDependencyInfoPtr& entry, bool forceRemove)
  {
    --entry->m_referenceCount;
    if (entry->m_referenceCount < 1 || forceRemove) clear(entry);
  }

  // Where the host finds the file; a file it cannot find leaves the list.
  bool resolve(OdFileDependencyInfoPtr& entry)
  {
    // A file name is the sign that the look-up was done, so the host is asked once for an entry.
    if (!entry->m_fileName.isEmpty()) return true;
    --m_unresolved;
    OdDbHostAppServices* host = m_database ? m_database->appServices() : nullptr;
    OdString found;
    // Without a host nothing is found, and the entry stays only if the drawing's file listed it.
    if (host) host->findFile(found, entry->m_fullFileName, m_database, findHint(entry->m_feature));
    if (found.isEmpty()) {
      const auto elsewhere = m_foundElsewhere.find(keyOf(entry->m_feature, entry->m_fullFileName));
      if (elsewhere != m_foundElsewhere.end() && host)
        host->findFile(found, elsewhere->second, m_database, findHint(entry->m_feature));
    }
    if (found.isEmpty()) {
      // A file the drawing's own file listed stays, found where that file says.
      if (const OdFileDependencyAsRead* read = asRead(entry->m_feature, entry->m_fullFileName)) {
        const OdString& name = entry->m_fullFileName;
        // The listed name may use either separator: in C:/f/a.shx the last one is at 4, and the
        // name starts at 5.
        const int slash = std::max(name.reverseFind(L'\\'), name.reverseFind(L'/'));
        entry->m_fileName = slash < 0 ? name : name.mid(slash + 1);
        entry->m_foundPath = read->foundPath;
        entry->m_timeStamp = OdInt32(read->timeStamp);
        entry->m_fileSize = OdInt32(read->fileSize);
        // Tells lookUp to leave the time and size just taken from the list alone.
        m_keptAsRead.insert(keyOf(entry->m_feature, entry->m_fullFileName));
        return true;
      }
      clear(entry);
      // The caller's own pointer is emptied, so it must not use the entry after false.
      entry.release();
      return false;
    }
    const int slash = found.reverseFind(L'\\');
    entry->m_fileName = slash < 0 ? found : found.mid(slash + 1);
    if (found != entry->m_fullFileName) entry->m_foundPath = slash < 0 ? found : found.left(slash + 1);
    return true;
  }

  // The file's time and size; true when either changed.
  static bool refresh(OdFileDependencyInfo& entry)
  {
    OdRxSystemServices* system = odRuntimeSystemServices();
    // Without system services the stored values stay and nothing counts as changed.
    if (!system) return false;
    const OdString path = pathOf(entry);
    const OdInt32 time = OdInt32(OdUInt32(system->fileModificationTime(path)));
    // Cut to the 32 bits of the field before comparing, or a large file would differ from its
    // stored size at each look: 4294967306 bytes are kept as 10.
    const OdInt32 size = OdInt32(OdUInt32(system->fileLength(path)));
    const bool changed = time != entry.m_timeStamp || size != entry.m_fileSize;
    entry.m_timeStamp = time;
    entry.m_fileSize = size;
    return changed;
  }

  // A plain look-up sets the modified mark when time or size changed but does not clear it, so the
  // mark lasts over later look-ups until an update. After eKeyNotFound the entry is null.
  OdResult lookUp(OdFileDependencyInfoPtr& entry, bool update)
  {
    if (!resolve(entry)) return eKeyNotFound;
    // An entry kept as its file listed it has no file here to take the time and size of.
    const bool changed = m_keptAsRead.count(keyOf(entry->m_feature, entry->m_fullFileName)) ? false : refresh(*entry);
    if (update) entry->m_isModified = false;
    else if (changed) entry->m_isModified = true;
    return eOk;
  }

  // From feature plus file name to the entry; a null value is a cleared position.
  OdRxDictionaryPtr m_entries;
  // The walk in progress: the next position, its filters, the referenced drawing's list being
  // walked and the copies this walk added.
  bool m_walking = false;
  OdUInt32 m_walkPosition = 0;
  OdString m_featureFilter;
  bool m_modifiedOnly = false;
  bool m_affectsGraphicsOnly = false;
  bool m_walkXrefTree = false;
  // A plain pointer: the database keeps this list, so a counted one would hold both alive for
  // good.
  OdDbDatabase* m_database;
  std::vector<std::pair<OdString, OdDbDatabasePtr>> m_xrefDatabases;  // by the path loaded
  OdFileDependencyManagerPtr m_nested;
  // Holds marked indexes, such as 65543, and is emptied when a walk starts.
  std::set<OdUInt32> m_visited;
  OdInt32 m_unresolved = 0;
  // The files the name sources found themselves, by feature and name.
  std::map<std::u16string, OdString> m_foundElsewhere;
  // A standard string built with its length, so that it can serve as a key in the maps and sets
  // here.
  static std::u16string keyOf(const OdString& feature, const OdString& name)
  {
    const OdString key = feature + name;
    return std::u16string(key.c_str(), size_t(key.getLength()));
  }
  std::vector<std::pair<OdString, OdFileDependencyNameSourcePtr>> m_held;  // feature and name source

public:
  // The name matches in any letter case, the feature exactly. The pointer leads into the kept list
  // and ends with the next keepAsRead.
  const OdFileDependencyAsRead* asRead(const OdString& feature, const OdString& fullFileName) const
  {
    const auto at = m_asReadIndex.find(asReadKey(feature, fullFileName));
    return at == m_asReadIndex.end() ? nullptr : &m_asRead.entries[at->second];
  }
  void keepAsRead(OdFileDependenciesAsRead list)
  {
    m_asRead = std::move(list);
    m_hasAsRead = true;
    // The index holds positions in the list just replaced, so it is built anew.
    m_asReadIndex.clear();
    for (size_t i = 0; i < m_asRead.entries.size(); ++i)
      m_asReadIndex.emplace(asReadKey(m_asRead.entries[i].feature, m_asRead.entries[i].fullFileName), i);
  }
  // The list the drawing's file held, and whether the load handed one.
  OdFileDependenciesAsRead m_asRead;
  // Tells an empty list handed over by the load from none at all.
  bool m_hasAsRead = false;

private:
  // The feature, and the file name in small letters.
  static std::u16string asReadKey(const OdString& feature, const OdString& fullFileName)
  {
    OdString name = fullFileName;
    name.makeLower();
    // The line break separates the two parts: Acad:Text with TXT.SHX gives Acad:Text, a line break
    // and txt.shx.
    return keyOf(feature, OdString(u"\n")) + keyOf(OdString(), name);
  }
  // The first entry of the file's list for each key.
  std::map<std::u16string, size_t> m_asReadIndex;
  // The entries the host did not find and the file's list gave (by feature and name).
  std::set<std::u16string> m_keptAsRead;
};

// Makes the list when there is none. The plain pointer outlives the temporary one because the
// database keeps the list; the database must not be null, which the callers test.
OdFileDependencyManagerImpl* listOf(OdDbDatabase* database)
{
  return static_cast<OdFileDependencyManagerImpl*>(odDbFileDependencyManager(database).get());
}
}  // namespace

void odDbKeepFileDependenciesAsRead(OdDbDatabase* database, OdFileDependenciesAsRead list)
{
  if (!database) throw OdError(eNoDatabase);
  listOf(database)->keepAsRead(std::move(list));
}

// Asking does not make a list. Null means that there is none, or that the load handed nothing to
// it; an empty list handed over gives a pointer.
const OdFileDependenciesAsRead* odDbFileDependenciesAsRead(OdDbDatabase* database)
{
  OdFileDependencyManagerPtr manager = odDbExistingFileDependencyManager(database);
  if (manager.isNull()) return nullptr;
  const auto* impl = static_cast<const OdFileDependencyManagerImpl*>(manager.get());
  return impl->m_hasAsRead ? &impl->m_asRead : nullptr;
}

const OdFileDependencyAsRead* odDbFileDependencyAsRead(OdDbDatabase* database, const OdString& feature,
                                                       const OdString& fullFileName)
{
  OdFileDependencyManagerPtr manager = odDbExistingFileDependencyManager(database);
  if (manager.isNull()) return nullptr;
  return static_cast<const OdFileDependencyManagerImpl*>(manager.get())->asRead(feature, fullFileName);
}

// An exact comparison: Acad:Text answers true, Acad:Image false.
bool odDbFileDependencyFeatureRegistered(const OdString& feature)
{
  // The features of the holders of text styles, block records and plot settings.
  for (const OdChar* registered : {u"Acad:Text", u"Acad:XRef", u"Acad:PlotConfig", u"Acad:PlotStyle"})
    if (feature == registered) return true;
  return false;
}

// The list is made on the first call and kept by the database, so later calls return the same one.
OdFileDependencyManagerPtr odDbFileDependencyManager(OdDbDatabase* database)
{
  if (!database) return OdFileDependencyManagerPtr();
  OdRxObjectPtr& kept = OdDbDatabaseImpl::getImpl(database)->m_pFileDependencies;
  if (kept.isNull()) kept = OdRxObjectPtr(new OdRxObjectImpl<OdFileDependencyManagerImpl>(database), kOdRxObjAttach);
  return OdFileDependencyManagerPtr(static_cast<OdFileDependencyManager*>(kept.get()));
}

// For questions that should not create a list: null when the database is null or has none yet.
OdFileDependencyManagerPtr odDbExistingFileDependencyManager(OdDbDatabase* database)
{
  if (!database) return OdFileDependencyManagerPtr();
  const OdRxObjectPtr& kept = OdDbDatabaseImpl::getImpl(database)->m_pFileDependencies;
  return OdFileDependencyManagerPtr(static_cast<OdFileDependencyManager*>(kept.get()));
}

void odDbRegisterDependencyLater(OdDbDatabase* database, const OdString& feature,
                                 const OdFileDependencyNameSourcePtr& source)
{
  if (!database) throw OdError(eNoDatabase);
  listOf(database)->holdRegistration(feature, source);
}

// ---- the holder ------------------------------------------------------------------------------

void OdFileDependencyHolder::settle(OdDbDatabase* database)
{
  // Without a source the name is already known, so calling this again costs nothing.
  if (!m_source) return;
  // The held registration has to be in the list before the holder erases or replaces its name, or
  // it would be added after the erasure.
  if (database) listOf(database)->settleHeld();
  m_fileName = m_source->name();
  m_source.reset();
}

void OdFileDependencyHolder::setFileName(const OdString& name, OdDbDatabase* database, bool update)
{
  // A name still held by its source would look empty in the tests below.
  settle(database);
  if (name.isEmpty() && m_fileName.isEmpty()) return;
  if (!update) {
    // Without update the list is left alone and the name counts as registered already, so
    // registerName will not add a second reference.
    m_registered = true;
  } else if (database) {
    OdFileDependencyManagerPtr list = odDbFileDependencyManager(database);
    // Gives back just this holder's reference; an entry that others registered too remains for
    // them.
    if (!m_fileName.isEmpty()) list->eraseEntry(m_feature, m_fileName, false);
    if (!name.isEmpty()) list->createEntry(m_feature, name, false, false);
    m_registered = true;
  }
  m_fileName = name;
}

void OdFileDependencyHolder::registerName(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  settle(database);
  // One holder adds one reference, however often this is called.
  if (m_registered || m_fileName.isEmpty()) return;
  odDbFileDependencyManager(database)->createEntry(m_feature, m_fileName, false, false);
  m_registered = true;
}

void OdFileDependencyHolder::registerNameLater(OdDbDatabase* database, const OdFileDependencyNameSourcePtr& source)
{
  if (!database) throw OdError(eNoDatabase);
  if (m_registered) return;
  odDbRegisterDependencyLater(database, m_feature, source);
  // The holder and the list share the source, so both get the same name once it is worked out.
  m_source = source;
  m_fileName.empty();
  // Set already now, so that neither registerName nor another deferred call adds a second
  // reference.
  m_registered = true;
}

// Erasing gives the holder's reference back and unerasing takes it again. A deferred name is
// settled first, even without a database; the list is touched only when there is a database and a
// name.
void OdFileDependencyHolder::eraseOrUnerase(bool erasing, OdDbDatabase* database)
{
  settle(database);
  if (!database || m_fileName.isEmpty()) return;
  OdFileDependencyManagerPtr list = odDbFileDependencyManager(database);
  if (erasing) {
    list->eraseEntry(m_feature, m_fileName, false);
    // A later registerName can then register the name again.
    m_registered = false;
  } else {
    list->createEntry(m_feature, m_fileName, false, false);
    m_registered = true;
  }
}
