// OdDbLightList: run-time class, entries, filing and the save step for old releases.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/render/OdDbLightList.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdArray.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Keeps an ordered list of handle and name pairs and files it in DWG and DXF. The accessors and
// both filing paths work on one array in the Impl, so an index means the same entry to each of
// them. fileDwg describes the DWG layout, while DXF has a hand-written reader and writer whose
// group order must match. Before a save, prepareForSave decides whether the list stays in its
// owner dictionary.
struct LightListEntry
{
  OdUInt64 handle = 0;
  OdString name;
};

class OdDbLightListImpl : public OdDbObjectImpl
{
public:
  OdArray<LightListEntry> m_lights;
  OdInt32 m_version = 0;  // filed as read

  // Saves to R12, or before 2004 without round-trip data: out of the owner dictionary.
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    // A release from kDbRelease2004Early on keeps the list without asking about round trip. From
    // kDbRelease13Early up to there the database setting decides, and below that the list goes
    // even with round trip on.
    const bool kept = version >= kDbRelease2004Early || (version >= kDbRelease13Early && OdDbAccess::saveRoundTrip(database()));
    if (kept) {
      OdDbObjectImpl::prepareForSave(object, saveType, version);
      return;
    }
    OdDbObjectPtr owner = object->ownerId().openObject(OdDbObject::kForWrite);
    if (owner.isNull()) return;
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.get());
    if (dictionary.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
    // Only the dictionary entry goes; the list object itself is not erased here.
    dictionary->removeId(object->objectId());
  }
};
const OdChar kLightListSubclass[] = u"AcDbLightList";

// A handle and a name per entry.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLightListImpl> fileDwg(Io& io, Self& d)
{
  io.int32(d.m_version);
  io.array32(d.m_lights, 8, [](auto& file, auto& entry) {
    file.handle(entry.handle);
    file.text(entry.name);
  });
}
}  // namespace
ODDB_IMPL_OF(OdDbLightList, OdDbLightListImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLightList, OdDbLightListImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLightList, OdDbLightList_pseudoConstructor)

OdDbLightList::OdDbLightList(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbLightList::~OdDbLightList() = default;

OdInt32 OdDbLightList::version() const { return readImpl(this)->m_version; }
int OdDbLightList::numLights() const { return int(readImpl(this)->m_lights.size()); }
OdUInt64 OdDbLightList::lightHandleAt(int index) const
{
  const OdDbLightListImpl* d = readImpl(this);
  return index >= 0 && unsigned(index) < d->m_lights.size() ? d->m_lights[unsigned(index)].handle : 0;
}
OdString OdDbLightList::lightNameAt(int index) const
{
  const OdDbLightListImpl* d = readImpl(this);
  return index >= 0 && unsigned(index) < d->m_lights.size() ? d->m_lights[unsigned(index)].name : OdString();
}
// Appends without looking for duplicates, and a handle of 0 is stored like any other.
void OdDbLightList::appendLight(OdUInt64 handle, const OdString& name)
{
  LightListEntry entry;
  entry.handle = handle;
  entry.name = name;
  writeImpl(this)->m_lights.push_back(entry);
}

ODDB_DEFINE_FILING_FORMS(OdDbLightList, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbLightList::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kLightListSubclass))) return eBadDxfSequence;
  OdDbLightListImpl* d = implOf(this);
  // Entries are added as they come, never ahead of them: a count read from the file sizes
  // nothing by itself.
  bool versionRead = false;
  bool counted = false;
  OdInt64 announced = 0;
  OdInt64 index = 0;
  // Gathered apart and assigned at the end or on a bad sequence, so a read replaces earlier lights
  // instead of adding to them.
  OdArray<LightListEntry> entries;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 90) {
      const OdInt32 value = filer->readInt32();
      if (!versionRead) {
        d->m_version = value;
        versionRead = true;
      } else {
        announced = value < 0 ? 0 : value;  // a negative count is an empty list
        counted = true;
        index = 0;
        // After a count of 3 and three pairs, a new count of 1 cuts the list to its first entry,
        // and the next 5 and 1 overwrite that one.
        if (OdInt64(entries.size()) > announced) entries.resize(unsigned(announced));
      }
    } else if (code == 5 || code == 1) {
      if (!counted || index >= announced) {
        d->m_lights = entries;
        return eBadDxfSequence;
      }
      // The index never passes the size, so one push_back is enough. A count of 1000 followed by
      // two pairs leaves two entries and still gives eOk.
      if (OdInt64(entries.size()) <= index) entries.push_back(LightListEntry());
      if (code == 5) {
        entries[unsigned(index)].handle = filer->readHandle();
      } else {
        filer->readString(entries[unsigned(index)].name);
        // The name closes an entry, so the handle must come before it; a name alone leaves a new
        // entry's handle at 0.
        ++index;
      }
    }
  }
  d->m_lights = entries;
  return eOk;
}

void OdDbLightList::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbLightListImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kLightListSubclass));
  // Version and count share group 90 and the reader tells them apart by order alone, so the
  // version goes first.
  filer->writeInt32(90, d->m_version);
  filer->writeInt32(90, OdInt32(d->m_lights.size()));
  for (const LightListEntry& entry : d->m_lights) {
    filer->writeHandle(5, entry.handle);
    filer->writeString(1, entry.name);
  }
}
