// Copy filers: raw little-endian bytes, no tags, no alignment.
#include "database/core/host/OdCopyFiler.h"
#include <cstring>
#include <cstdint>
#include <type_traits>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
template <class T>
void putLittle(OdStreamBuf* stream, T value)
{
  OdUInt8 bytes[sizeof(T)];
  typename std::conditional<sizeof(T) == 8, OdUInt64,
                            typename std::conditional<sizeof(T) == 4, OdUInt32,
                                                      typename std::conditional<sizeof(T) == 2, OdUInt16, OdUInt8>::type>::type>::type
      bits;
  std::memcpy(&bits, &value, sizeof(T));
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<OdUInt8>(bits >> (8 * i));
  stream->putBytes(bytes, sizeof(T));
}

template <class T>
void getLittle(OdStreamBuf* stream, T& value)
{
  OdUInt8 bytes[sizeof(T)];
  stream->getBytes(bytes, sizeof(T));
  OdUInt64 bits = 0;
  for (size_t i = 0; i < sizeof(T); ++i) bits |= OdUInt64(bytes[i]) << (8 * i);
  std::memcpy(&value, &bits, sizeof(T));  // little-endian host: the low bytes
}
// The destination starts at zero, so a short stream that raises leaves zero.
template <class T>
T readRaw(OdStreamBuf* stream)
{
  T value = T();
  getLittle(stream, value);
  return value;
}
}  // namespace

void OdCopyFilerOps::seek(OdInt64 offset, OdInt32 origin) { copyStream()->seek(offset, origin); }
OdUInt64 OdCopyFilerOps::tell() const { return copyStream()->tell(); }
OdUInt64 OdCopyFilerOps::bytesLeft() const
{
  const OdUInt64 length = copyStream()->length(), position = copyStream()->tell();
  return length > position ? length - position : 0;
}

bool OdCopyFilerOps::readBool() { return copyStream()->getByte() != 0; }

OdString OdCopyFilerOps::readString()
{
  OdUInt16 length = 0;
  getLittle(copyStream(), length);
  OdString text;
  if (length == 0) return text;
  OdChar* buffer = text.getBuffer(length);
  for (OdUInt16 i = 0; i < length; ++i) {
    OdUInt16 unit = 0;
    try {
      getLittle(copyStream(), unit);
    } catch (...) {
      text.releaseBuffer(0);
      throw;
    }
    buffer[i] = static_cast<OdChar>(unit);
  }
  buffer[length] = 0;
  text.releaseBuffer();  // up to the first zero unit
  return text;
}

void OdCopyFilerOps::readBytes(void* buffer, OdUInt32 count) { copyStream()->getBytes(buffer, count); }

OdInt8 OdCopyFilerOps::readInt8() { return readRaw<OdInt8>(copyStream()); }
OdUInt8 OdCopyFilerOps::readUInt8() { return readRaw<OdUInt8>(copyStream()); }
OdInt16 OdCopyFilerOps::readInt16() { return readRaw<OdInt16>(copyStream()); }
OdInt32 OdCopyFilerOps::readInt32() { return readRaw<OdInt32>(copyStream()); }
OdInt64 OdCopyFilerOps::readInt64() { return readRaw<OdInt64>(copyStream()); }
double OdCopyFilerOps::readDouble() { return readRaw<double>(copyStream()); }
OdUInt64 OdCopyFilerOps::readHandle() { return readRaw<OdUInt64>(copyStream()); }

OdDbObjectId OdCopyFilerOps::readId()
{
  // The stub's address, as wide as a pointer of this process.
  OdUInt64 bits = 0;
  OdUInt8 bytes[sizeof(void*)];
  copyStream()->getBytes(bytes, sizeof(void*));
  for (size_t i = 0; i < sizeof(void*); ++i) bits |= OdUInt64(bytes[i]) << (8 * i);
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(static_cast<uintptr_t>(bits)));
}

void OdCopyFilerOps::writeId(const OdDbObjectId& id)
{
  OdUInt64 bits = static_cast<OdUInt64>(reinterpret_cast<uintptr_t>(id.stub()));
  OdUInt8 bytes[sizeof(void*)];
  for (size_t i = 0; i < sizeof(void*); ++i) bytes[i] = static_cast<OdUInt8>(bits >> (8 * i));
  copyStream()->putBytes(bytes, sizeof(void*));
}

OdDbObjectId OdCopyFilerOps::readSoftOwnershipId() { return readId(); }
OdDbObjectId OdCopyFilerOps::readHardOwnershipId() { return readId(); }
OdDbObjectId OdCopyFilerOps::readHardPointerId() { return readId(); }
OdDbObjectId OdCopyFilerOps::readSoftPointerId() { return readId(); }

OdGePoint2d OdCopyFilerOps::readPoint2d()
{
  OdGePoint2d p(0, 0);
  getLittle(copyStream(), p.x);
  getLittle(copyStream(), p.y);
  return p;
}

OdGePoint3d OdCopyFilerOps::readPoint3d()
{
  OdGePoint3d p(0, 0, 0);
  getLittle(copyStream(), p.x);
  getLittle(copyStream(), p.y);
  getLittle(copyStream(), p.z);
  return p;
}

OdGeVector2d OdCopyFilerOps::readVector2d()
{
  OdGeVector2d v;
  getLittle(copyStream(), v.x);
  getLittle(copyStream(), v.y);
  return v;
}

OdGeVector3d OdCopyFilerOps::readVector3d()
{
  OdGeVector3d v(0, 0, 0);
  getLittle(copyStream(), v.x);
  getLittle(copyStream(), v.y);
  getLittle(copyStream(), v.z);
  return v;
}

OdGeScale3d OdCopyFilerOps::readScale3d()
{
  OdGeScale3d s(1, 1, 1);
  getLittle(copyStream(), s.sx);
  getLittle(copyStream(), s.sy);
  getLittle(copyStream(), s.sz);
  return s;
}

void OdCopyFilerOps::writeBool(bool value) { copyStream()->putByte(value ? 1 : 0); }

void OdCopyFilerOps::writeString(const OdString& value)
{
  // The length field is 16 bits: callers keep strings to 65535 units.
  OdUInt16 length = static_cast<OdUInt16>(value.getLength());
  putLittle(copyStream(), length);
  const OdChar* units = value.c_str();
  for (OdUInt16 i = 0; i < length; ++i) putLittle(copyStream(), static_cast<OdUInt16>(units[i]));
}

void OdCopyFilerOps::writeBytes(const void* buffer, OdUInt32 count) { copyStream()->putBytes(buffer, count); }
void OdCopyFilerOps::writeInt8(OdInt8 value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeUInt8(OdUInt8 value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeInt16(OdInt16 value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeInt32(OdInt32 value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeInt64(OdInt64 value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeDouble(double value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeHandle(OdUInt64 value) { putLittle(copyStream(), value); }
void OdCopyFilerOps::writeSoftOwnershipId(const OdDbObjectId& id) { writeId(id); }
void OdCopyFilerOps::writeHardOwnershipId(const OdDbObjectId& id) { writeId(id); }
void OdCopyFilerOps::writeSoftPointerId(const OdDbObjectId& id) { writeId(id); }
void OdCopyFilerOps::writeHardPointerId(const OdDbObjectId& id) { writeId(id); }

void OdCopyFilerOps::writePoint2d(const OdGePoint2d& value)
{
  putLittle(copyStream(), value.x);
  putLittle(copyStream(), value.y);
}

void OdCopyFilerOps::writePoint3d(const OdGePoint3d& value)
{
  putLittle(copyStream(), value.x);
  putLittle(copyStream(), value.y);
  putLittle(copyStream(), value.z);
}

void OdCopyFilerOps::writeVector2d(const OdGeVector2d& value)
{
  putLittle(copyStream(), value.x);
  putLittle(copyStream(), value.y);
}

void OdCopyFilerOps::writeVector3d(const OdGeVector3d& value)
{
  putLittle(copyStream(), value.x);
  putLittle(copyStream(), value.y);
  putLittle(copyStream(), value.z);
}

void OdCopyFilerOps::writeScale3d(const OdGeScale3d& value)
{
  putLittle(copyStream(), value.sx);
  putLittle(copyStream(), value.sy);
  putLittle(copyStream(), value.sz);
}
