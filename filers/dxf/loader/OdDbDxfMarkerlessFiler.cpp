// OdDbDxfMarkerlessFiler: the groups of a record without subclass markers, handed to each
// part of its class in turn.
#include "filers/dxf/loader/OdDbDxfMarkerlessFiler.h"
#include <unordered_map>
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Passes calls through to the loader's own filer while keeping a map of the groups whose values
// were read. nextCode marks where a group starts, a read method notes it as taken, and skipTaken
// jumps over noted groups once atSubclass has granted an absent marker and gone back to the first
// group. restart begins the record again for another class, and finishRecord ends the granting.
// The position lives in the loader's filer, so both move together.
KIT_RX_DEFINE(OdDbDxfMarkerlessFiler, OdDbDxfFiler);

struct OdDbDxfMarkerlessFiler::Taken
{
  std::unordered_map<OdUInt64, OdDbDxfLoader::Mark> next;
};

OdDbDxfMarkerlessFiler::OdDbDxfMarkerlessFiler() : m_pTaken(new Taken) {}
// Defined here, where Taken is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
OdDbDxfMarkerlessFiler::~OdDbDxfMarkerlessFiler() = default;

namespace {
// The object part: reactor and extension-dictionary groups, the owner.
bool inObjectPart(int code) { return code == 102 || code == 330 || code == 360 || code == 5 || code == 105; }
}  // namespace

// The first code outside the object part decides. Codes 5, 330, 8 give true, since 8 is a group of
// the record's own; 5, 330, 100 give false.
bool OdDbDxfMarkerlessFiler::recordLacksMarkers(OdDbDxfLoader* loader)
{
  // The codes alone from the bytes read ahead when they reach; else the groups read and the
  // position given back.
  OdDbCommonDxfFilerImpl* common = loader->commonFiler();
  int code = common ? common->codeAfter(inObjectPart) : -1;
  if (code < 0) {
    OdDbDxfFiler* filer = loader->filer();
    const OdDbDxfLoader::Mark start = loader->mark();
    do {
      code = filer->nextCode();
    } while (inObjectPart(code));
    loader->restore(start);
  }
  // Code 0 opens the next record and 1001 starts extended data, so a record that stops there has
  // no groups to share out and gives false.
  return code != 0 && code != 100 && code != 1001;
}

OdSmartPtr<OdDbDxfMarkerlessFiler> OdDbDxfMarkerlessFiler::create(OdDbDxfLoader* loader, const OdRxClass* cls)
{
  if (!loader || !loader->filer()) throw OdError(eNullObjectPointer);
  OdSmartPtr<OdDbDxfMarkerlessFiler> filer = OdRxObjectImpl<OdDbDxfMarkerlessFiler>::createObject();
  filer->m_pLoader = loader;
  // Must be set before restart, which moves the loader back to it.
  filer->m_start = loader->mark();
  filer->restart(cls);
  return filer;
}

void OdDbDxfMarkerlessFiler::restart(const OdRxClass* cls)
{
  // What a placeholder read is forgotten here, or the real object would find those groups hidden.
  m_pTaken->next.clear();
  m_names.clear();
  for (const OdRxClass* c = cls; c; c = c->getParentClass()) m_names.push_back(c->getClassName());
  m_granted.assign(m_names.size(), 0);
  m_rewound = false;
  // Without a class, reads are no longer noted either, so nothing is hidden and the groups come in
  // file order.
  m_finished = cls == nullptr;
  m_pLoader->restore(m_start);
  m_group = m_start;
}

void OdDbDxfMarkerlessFiler::finishRecord()
{
  m_finished = true;
  // With this off skipTaken no longer jumps, so the records that follow are read straight through.
  m_rewound = false;
  while (!real()->atObjectEnd()) real()->nextCode();
}

void OdDbDxfMarkerlessFiler::skipTaken()
{
  if (!m_rewound) return;
  for (;;) {
    // Neighbouring taken groups are followed as a chain: with groups noted at 100 (next 120) and
    // at 120 (next 150), a reader at 100 ends up at 150.
    const auto it = m_pTaken->next.find(m_pLoader->mark().position);
    if (it == m_pTaken->next.end()) return;
    m_pLoader->restore(it->second);
  }
}

// Must run after the value is read, when the loader's mark is already at the next group. A group
// whose code was seen but whose value was not read stays unnoted and is offered to later parts.
void OdDbDxfMarkerlessFiler::noteTaken()
{
  if (!m_finished) m_pTaken->next[m_group.position] = m_pLoader->mark();
}

OdDbFiler::FilerType OdDbDxfMarkerlessFiler::filerKind() const { return real()->filerKind(); }
// The loader, not this filer, so that code casting the controller to OdDbDxfLoader also works on a
// record without markers.
OdDbFilerController* OdDbDxfMarkerlessFiler::controller() const { return m_pLoader; }
void OdDbDxfMarkerlessFiler::seek(OdInt64 offset, OdInt32 origin) { real()->seek(offset, origin); }
OdUInt64 OdDbDxfMarkerlessFiler::tell() const { return real()->tell(); }
int OdDbDxfMarkerlessFiler::precision() const { return real()->precision(); }
void OdDbDxfMarkerlessFiler::setPrecision(int places) { real()->setPrecision(places); }
bool OdDbDxfMarkerlessFiler::includesDefaults() const { return real()->includesDefaults(); }

bool OdDbDxfMarkerlessFiler::atEndOfObjectData()
{
  // Comes first so that a record whose remaining groups are all taken reports its end; otherwise a
  // reader's loop would go on and nextCode would jump past the data.
  skipTaken();
  return real()->atEndOfObjectData();
}

bool OdDbDxfMarkerlessFiler::atObjectEnd()
{
  skipTaken();
  return real()->atObjectEnd();
}

bool OdDbDxfMarkerlessFiler::atXData()
{
  skipTaken();
  return real()->atXData();
}

bool OdDbDxfMarkerlessFiler::atSubclass(const OdString& name)
{
  skipTaken();
  if (real()->atSubclass(name)) return true;
  if (m_finished) return false;
  // Another marker stands there: the record is not without them after all.
  if (real()->atEndOfObjectData() && !real()->atObjectEnd() && !real()->atXData()) return false;
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (m_names[i] != name) continue;
    // This also stops a reader that keeps asking for one name: the third request fails without
    // moving back.
    if (m_granted[i] >= 2) return false;
    ++m_granted[i];
    // Back to the start, then over what earlier parts took, so the reader begins at the first
    // group still free.
    m_pLoader->restore(m_start);
    m_rewound = true;
    skipTaken();
    return true;
  }
  return false;
}

int OdDbDxfMarkerlessFiler::nextCode()
{
  skipTaken();
  // Marked after the skip and before the code is read, because skipTaken looks groups up by where
  // they start.
  m_group = m_pLoader->mark();
  return real()->nextCode();
}

void OdDbDxfMarkerlessFiler::pushBack() { real()->pushBack(); }

// Each value is read from the loader's filer and its group noted as taken.

void OdDbDxfMarkerlessFiler::readString(OdString& value)
{
  real()->readString(value);
  noteTaken();
}

// The value is held in a local because noteTaken has to run between the read and the return.
#define KIT_MARKERLESS_READ(Type, Name) \
  Type OdDbDxfMarkerlessFiler::Name()   \
  {                                     \
    const Type value = real()->Name();  \
    noteTaken();                        \
    return value;                       \
  }
KIT_MARKERLESS_READ(bool, readBool)
KIT_MARKERLESS_READ(OdInt8, readInt8)
KIT_MARKERLESS_READ(OdInt16, readInt16)
KIT_MARKERLESS_READ(OdInt32, readInt32)
KIT_MARKERLESS_READ(OdInt64, readInt64)
KIT_MARKERLESS_READ(OdUInt8, readUInt8)
KIT_MARKERLESS_READ(OdUInt16, readUInt16)
KIT_MARKERLESS_READ(OdUInt32, readUInt32)
KIT_MARKERLESS_READ(OdUInt64, readUInt64)
KIT_MARKERLESS_READ(OdUInt64, readHandle)
KIT_MARKERLESS_READ(OdDbObjectId, readObjectId)
KIT_MARKERLESS_READ(double, readAngle)
KIT_MARKERLESS_READ(double, readDouble)
#undef KIT_MARKERLESS_READ

#define KIT_MARKERLESS_READ_INTO(Type, Name)     \
  void OdDbDxfMarkerlessFiler::Name(Type& value) \
  {                                              \
    real()->Name(value);                         \
    noteTaken();                                 \
  }
KIT_MARKERLESS_READ_INTO(OdGePoint2d, readPoint2d)
KIT_MARKERLESS_READ_INTO(OdGePoint3d, readPoint3d)
KIT_MARKERLESS_READ_INTO(OdGeVector2d, readVector2d)
KIT_MARKERLESS_READ_INTO(OdGeVector3d, readVector3d)
KIT_MARKERLESS_READ_INTO(OdGeScale3d, readScale3d)
KIT_MARKERLESS_READ_INTO(OdBinaryData, readBinaryChunk)
#undef KIT_MARKERLESS_READ_INTO

// ---- writing --------------------------------------------------------------------------

void OdDbDxfMarkerlessFiler::writeName(int, const OdString&) { throw OdError(eNotApplicable); }
// The write methods throw before touching anything, so the read position and the noted groups stay
// as they were.
void OdDbDxfMarkerlessFiler::writeString(int, const OdString&) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeBool(int, bool) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeInt8(int, OdInt8) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeUInt8(int, OdUInt8) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeInt16(int, OdInt16) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeUInt16(int, OdUInt16) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeInt32(int, OdInt32) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeUInt32(int, OdUInt32) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeInt64(int, OdInt64) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeUInt64(int, OdUInt64) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeHandle(int, OdUInt64) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeObjectId(int, const OdDbObjectId&) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeAngle(int, double, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeDouble(int, double, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writePoint2d(int, const OdGePoint2d&, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writePoint3d(int, const OdGePoint3d&, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeVector2d(int, const OdGeVector2d&, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeVector3d(int, const OdGeVector3d&, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeScale3d(int, const OdGeScale3d&, int) { throw OdError(eNotApplicable); }
void OdDbDxfMarkerlessFiler::writeBinaryChunk(int, const OdUInt8*, OdUInt32)
{
  throw OdError(eNotApplicable);
}
