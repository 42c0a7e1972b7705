// DWG filers over bytes in memory.
#include "database/objects/OdDbDwgMemoryFiler.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Stores filed values as raw bytes in a growing array with one cursor shared by reading and
// writing. Scalars, points and strings all pass through readBytes and writeBytes. Nothing records
// the type of a value, so after a rewind a reader must ask for the same types in the order they
// were written. Ids travel as stub addresses among the data, or for a file-kind filer as handles
// in a second array with its own cursor. The derived filers change only what happens to ids:
// ownership is dropped, reassigned or translated.
KIT_RX_DEFINE(OdDbDwgMemoryFiler, OdDbDwgFiler);

OdInt32 OdDbDwgMemoryFiler::fileVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = m_maintenance;
  return m_version;
}

void OdDbDwgMemoryFiler::seek(OdInt64 offset, OdInt32 origin)
{
  // Origin 0 counts from the start, 1 from the current position and any other value from the end.
  // With 10 bytes held, offset -4 from the end gives position 6. Only the data cursor moves; the
  // cursor of the handle stream stays.
  OdInt64 base = origin == 0 ? 0 : (origin == 1 ? OdInt64(m_pos) : OdInt64(m_bytes.size()));
  OdInt64 target = base + offset;
  // A target equal to the size is allowed, as that is where the next write appends. A refused seek
  // leaves the position unchanged.
  if (target < 0 || target > OdInt64(m_bytes.size())) throw OdError(eUnexpectedEndOfFile);
  m_pos = OdUInt64(target);
}

void OdDbDwgMemoryFiler::readBytes(void* buffer, OdUInt32 count)
{
  // The position never exceeds the size, so the subtraction cannot wrap, whereas adding count to
  // the position might. A read that is too long copies nothing and does not move the cursor.
  if (count > m_bytes.size() - m_pos) throw OdError(eUnexpectedEndOfFile);
  if (count) std::memcpy(buffer, m_bytes.data() + m_pos, count);
  m_pos += count;
}

void OdDbDwgMemoryFiler::writeBytes(const void* buffer, OdUInt32 count)
{
  if (count == 0) return;
  const OdUInt8* from = static_cast<const OdUInt8*>(buffer);
  // Bytes of the filer's own array are copied first: growing the array moves them.
  std::vector<OdUInt8> own;
  // The library comparators are used because the built-in ones give no guaranteed order for
  // pointers into different arrays.
  if (!m_bytes.empty() && std::less_equal<const OdUInt8*>()(m_bytes.data(), from) &&
      std::less<const OdUInt8*>()(from, m_bytes.data() + m_bytes.size())) {
    own.assign(from, from + count);
    from = own.data();
  }
  // Most writes append: the bytes go on the end in one step, the array growing by doubling
  // (a resize would first fill the new room with zeros).
  if (m_pos == m_bytes.size()) {
    if (m_bytes.capacity() == 0) m_bytes.reserve(256);
    m_bytes.insert(m_bytes.end(), from, from + count);
  } else {
    // Overwrites in place and grows only for the part past the end: with 10 bytes held, 4 bytes
    // written at position 8 replace two and extend the array to 12.
    if (m_pos + count > m_bytes.size()) m_bytes.resize(m_pos + count);
    std::memcpy(m_bytes.data() + m_pos, from, count);
  }
  m_pos += count;
}

template <class T> T OdDbDwgMemoryFiler::get()
{
  // Filled byte by byte, so T must be a trivially copyable type. A short array throws before the
  // value is used.
  T value;
  readBytes(&value, sizeof(T));
  return value;
}

template <class T> void OdDbDwgMemoryFiler::put(T value) { writeBytes(&value, sizeof(T)); }

bool OdDbDwgMemoryFiler::readBool() { return get<OdUInt8>() != 0; }
OdInt8 OdDbDwgMemoryFiler::readInt8() { return get<OdInt8>(); }
OdUInt8 OdDbDwgMemoryFiler::readUInt8() { return get<OdUInt8>(); }
OdInt16 OdDbDwgMemoryFiler::readInt16() { return get<OdInt16>(); }
OdInt32 OdDbDwgMemoryFiler::readInt32() { return get<OdInt32>(); }
OdInt64 OdDbDwgMemoryFiler::readInt64() { return get<OdInt64>(); }
double OdDbDwgMemoryFiler::readDouble() { return get<double>(); }
OdUInt64 OdDbDwgMemoryFiler::readHandle()
{
  // Filers of other kinds keep a handle as 8 bytes among the data; a file-kind filer takes the
  // next one from the separate stream.
  if (m_kind != kFileFiler) return get<OdUInt64>();
  if (m_refPos >= m_refs.size()) throw OdError(eUnexpectedEndOfFile);
  return m_refs[m_refPos++];
}

OdString OdDbDwgMemoryFiler::readString()
{
  OdUInt32 count = get<OdUInt32>();
  // Each character takes two bytes, so 9 remaining bytes can hold at most 4. Dividing the
  // remainder avoids overflow from doubling count, and a bad count fails before any character is
  // read.
  if (count > (m_bytes.size() - m_pos) / 2) throw OdError(eUnexpectedEndOfFile);
  OdString text;
  for (OdUInt32 i = 0; i < count; ++i) text += OdChar(get<OdUInt16>());
  return text;
}

// x is read in a statement of its own because the order in which function arguments are evaluated
// is not fixed; two reads in one call could swap the coordinates.
OdGePoint2d OdDbDwgMemoryFiler::readPoint2d() { double x = readDouble(); return OdGePoint2d(x, readDouble()); }
OdGeVector2d OdDbDwgMemoryFiler::readVector2d() { double x = readDouble(); return OdGeVector2d(x, readDouble()); }

OdGePoint3d OdDbDwgMemoryFiler::readPoint3d()
{
  // Declarators in one declaration are initialised from left to right, so x is read before y.
  double x = readDouble(), y = readDouble();
  return OdGePoint3d(x, y, readDouble());
}

OdGeVector3d OdDbDwgMemoryFiler::readVector3d()
{
  double x = readDouble(), y = readDouble();
  return OdGeVector3d(x, y, readDouble());
}

OdGeScale3d OdDbDwgMemoryFiler::readScale3d()
{
  OdGeScale3d s;
  s.sx = readDouble();
  s.sy = readDouble();
  s.sz = readDouble();
  return s;
}

void OdDbDwgMemoryFiler::writeBool(bool value) { put<OdUInt8>(value ? 1 : 0); }
void OdDbDwgMemoryFiler::writeInt8(OdInt8 value) { put(value); }
void OdDbDwgMemoryFiler::writeUInt8(OdUInt8 value) { put(value); }
void OdDbDwgMemoryFiler::writeInt16(OdInt16 value) { put(value); }
void OdDbDwgMemoryFiler::writeInt32(OdInt32 value) { put(value); }
void OdDbDwgMemoryFiler::writeInt64(OdInt64 value) { put(value); }
void OdDbDwgMemoryFiler::writeDouble(double value) { put(value); }
void OdDbDwgMemoryFiler::writeHandle(OdUInt64 value)
{
  if (m_kind != kFileFiler) {
    put(value);
    return;
  }
  // Writing before the end discards every later handle, unlike the data bytes, which are
  // overwritten in place. After a rewind over five handles, one write leaves a single handle.
  if (m_refPos < m_refs.size()) m_refs.resize(m_refPos);
  m_refs.push_back(value);
  ++m_refPos;
}

void OdDbDwgMemoryFiler::writeString(const OdString& value)
{
  // The count is in characters, not bytes, as readString expects; an empty string takes just these
  // four bytes.
  put<OdUInt32>(OdUInt32(value.getLength()));
  for (int i = 0; i < value.getLength(); ++i) put<OdUInt16>(OdUInt16(value[i]));
}

void OdDbDwgMemoryFiler::writePoint2d(const OdGePoint2d& v) { writeDouble(v.x); writeDouble(v.y); }
void OdDbDwgMemoryFiler::writeVector2d(const OdGeVector2d& v) { writeDouble(v.x); writeDouble(v.y); }
void OdDbDwgMemoryFiler::writePoint3d(const OdGePoint3d& v) { writeDouble(v.x); writeDouble(v.y); writeDouble(v.z); }
void OdDbDwgMemoryFiler::writeVector3d(const OdGeVector3d& v) { writeDouble(v.x); writeDouble(v.y); writeDouble(v.z); }
void OdDbDwgMemoryFiler::writeScale3d(const OdGeScale3d& v) { writeDouble(v.sx); writeDouble(v.sy); writeDouble(v.sz); }

OdDbObjectId OdDbDwgMemoryFiler::readId()
{
  // Handles are resolved through the database, so setDatabase must come before ids are read from a
  // file-kind filer.
  if (m_kind == kFileFiler) return OdDbAccess::idFromHandle(m_database, readHandle(), true);
  OdUInt64 value = get<OdUInt64>();
  // The address has meaning only in the process that wrote it, and only while the stub exists.
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(std::uintptr_t(value)));
}

void OdDbDwgMemoryFiler::writeId(const OdDbObjectId& id)
{
  if (m_kind == kFileFiler) writeHandle(OdUInt64(id.getHandle()));
  else put<OdUInt64>(OdUInt64(reinterpret_cast<std::uintptr_t>(id.stub())));
}

// The stored reference is still consumed, otherwise every field after it would be read from the
// wrong place.
OdDbObjectId OdDbDwgCopyFilerForClone::readSoftOwnershipId() { readId(); return OdDbObjectId(); }
OdDbObjectId OdDbDwgCopyFilerForClone::readHardOwnershipId() { readId(); return OdDbObjectId(); }

void OdDbOwnerIdUpdateFiler::reparent(const OdDbObjectId& id)
{
  OdDbStub* stub = id.stub();
  if (!stub) return;
  // An object not yet loaded is opened first, so that the owner is set after the load and nothing
  // the load does to the stub can replace it.
  if (stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) {
    OdDbObjectPtr loaded = id.openObject(OdDbObject::kForRead, true);
  }
  stub->setOwnerId(m_owner);
}

void OdDbOwnerIdUpdateFiler::addReference(const OdDbObjectId& id, ReferenceType kind)
{
  // Pointer references are ignored here, just as the two pointer writers ignore them.
  if (kind == kSoftOwnershipRef || kind == kHardOwnershipRef) reparent(id);
}

void OdDbUndoXlateFiler::setAt(const OdDbObjectId& key, const OdDbObjectId& value)
{
  auto at = std::lower_bound(m_map.begin(), m_map.end(), key,
                             [](const Pair& p, const OdDbObjectId& k) { return p.first < k; });
  // Inserting at the lower bound keeps the pairs sorted, which the binary search in translate
  // depends on.
  if (at != m_map.end() && at->first == key) at->second = value;
  else m_map.insert(at, Pair(key, value));
}

OdDbObjectId OdDbUndoXlateFiler::translate(const OdDbObjectId& id) const
{
  auto at = std::lower_bound(m_map.begin(), m_map.end(), id,
                             [](const Pair& p, const OdDbObjectId& k) { return p.first < k; });
  // The mapping is applied once: with A to B and B to C stored, A gives B. An id without a pair
  // comes back unchanged.
  return (at != m_map.end() && at->first == id) ? at->second : id;
}

void odDbReparentOwned(const OdDbObject* object, const OdDbObjectId& owner)
{
  // The plain bytes written by the object are thrown away with this local filer; the lasting
  // effect is the new owner set on the stubs of owned ids.
  OdStaticRxObject<OdDbOwnerIdUpdateFiler> filer(owner);
  // Items kept as handles (an xrecord's references) resolve through the object's drawing.
  filer.setDatabase(object->database());
  object->writeDwgFields(&filer);
}
