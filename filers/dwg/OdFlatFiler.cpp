// OdFlatFiler: typed values as plain little-endian bytes of a stream.
#include "filers/dwg/OdFlatFiler.h"
#include <cstring>
#include <string>
#include "filers/dwg/OdError_DwgObjectImproperlyRead.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdRawDouble.h"

namespace {
[[noreturn]] void notApplicable() { throw OdError(eNotApplicable); }
}  // namespace

OdFlatFiler::OdFlatFiler() = default;
OdFlatFiler::~OdFlatFiler() = default;

OdStreamBuf& OdFlatFiler::out() const
{
  if (m_pStream.isNull()) throw OdError(eNullObjectPointer);
  return *m_pStream;
}

OdDbFilerController* OdFlatFiler::controller() const { notApplicable(); }
void OdFlatFiler::setController(OdDbFilerController*) { notApplicable(); }
OdDbDatabase* OdFlatFiler::database() const { notApplicable(); }
OdInt32 OdFlatFiler::fileVersion(OdInt32*) const { notApplicable(); }
void OdFlatFiler::addReference(const OdDbObjectId&, ReferenceType) { notApplicable(); }

void OdFlatFiler::seek(OdInt64 offset, OdInt32 origin) { out().seek(offset, origin); }
OdUInt64 OdFlatFiler::tell() const { return out().tell(); }
OdUInt64 OdFlatFiler::bytesLeft() const
{
  const OdUInt64 length = out().length(), position = out().tell();
  return length > position ? length - position : 0;
}

OdUInt64 OdFlatFiler::readLittle(int size)
{
  OdUInt8 bytes[8] = {};
  out().getBytes(bytes, OdUInt32(size));
  OdUInt64 value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

void OdFlatFiler::writeLittle(OdUInt64 value, int size)
{
  OdUInt8 bytes[8];
  for (int i = 0; i < size; ++i) bytes[i] = OdUInt8(value >> (8 * i));
  out().putBytes(bytes, OdUInt32(size));
}

bool OdFlatFiler::readBool() { return out().getByte() != 0; }
OdInt8 OdFlatFiler::readInt8() { return OdInt8(out().getByte()); }
OdUInt8 OdFlatFiler::readUInt8() { return out().getByte(); }
OdInt16 OdFlatFiler::readInt16() { return OdInt16(readLittle(2)); }
OdInt32 OdFlatFiler::readInt32() { return OdInt32(readLittle(4)); }
OdInt64 OdFlatFiler::readInt64() { return OdInt64(readLittle(8)); }
double OdFlatFiler::readDouble() { return odRawDouble(readLittle(8)); }
void OdFlatFiler::readBytes(void* buffer, OdUInt32 count) { if (count) out().getBytes(buffer, count); }

// Most significant byte first: the value's bytes reversed.
OdUInt64 OdFlatFiler::readHandle()
{
  OdUInt8 bytes[8];
  out().getBytes(bytes, 8);
  OdUInt64 value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[i];
  return value;
}

OdString OdFlatFiler::readString()
{
  const OdInt16 count = readInt16();
  if (count < 0) throw OdError_DwgObjectImproperlyRead();
  if (!count) return OdString();
  std::string bytes(size_t(count), '\0');
  out().getBytes(&bytes[0], OdUInt32(count));
  return OdString(bytes.data(), count, int(kCpCnt));
}

OdDbObjectId OdFlatFiler::readSoftOwnershipId() { notApplicable(); }
OdDbObjectId OdFlatFiler::readHardOwnershipId() { notApplicable(); }
OdDbObjectId OdFlatFiler::readHardPointerId() { notApplicable(); }
OdDbObjectId OdFlatFiler::readSoftPointerId() { notApplicable(); }

OdGePoint2d OdFlatFiler::readPoint2d()
{
  const double x = readDouble();
  return OdGePoint2d(x, readDouble());
}

OdGeVector2d OdFlatFiler::readVector2d()
{
  const double x = readDouble();
  return OdGeVector2d(x, readDouble());
}

OdGePoint3d OdFlatFiler::readPoint3d()
{
  const double x = readDouble();
  const double y = readDouble();
  return OdGePoint3d(x, y, readDouble());
}

OdGeVector3d OdFlatFiler::readVector3d()
{
  const double x = readDouble();
  const double y = readDouble();
  return OdGeVector3d(x, y, readDouble());
}

OdGeScale3d OdFlatFiler::readScale3d()
{
  OdGeScale3d scale(1.0, 1.0, 1.0);
  scale.sx = readDouble();
  scale.sy = readDouble();
  scale.sz = readDouble();
  return scale;
}

void OdFlatFiler::writeBool(bool value) { out().putByte(value ? 1 : 0); }
void OdFlatFiler::writeInt8(OdInt8 value) { out().putByte(OdUInt8(value)); }
void OdFlatFiler::writeUInt8(OdUInt8 value) { out().putByte(value); }
void OdFlatFiler::writeInt16(OdInt16 value) { writeLittle(OdUInt16(value), 2); }
void OdFlatFiler::writeInt32(OdInt32 value) { writeLittle(OdUInt32(value), 4); }
void OdFlatFiler::writeInt64(OdInt64 value) { writeLittle(OdUInt64(value), 8); }
void OdFlatFiler::writeBytes(const void* buffer, OdUInt32 count) { if (count) out().putBytes(buffer, count); }

void OdFlatFiler::writeDouble(double value)
{
  OdUInt64 bits;
  std::memcpy(&bits, &value, 8);
  writeLittle(bits, 8);
}

void OdFlatFiler::writeHandle(OdUInt64 value)
{
  OdUInt8 bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = OdUInt8(value >> (8 * (7 - i)));
  out().putBytes(bytes, 8);
}

void OdFlatFiler::writeString(const OdString& value)
{
  const OdAnsiString text(value, int(kCpCnt));
  if (text.getLength() > 0x7FFF) throw OdError(eOutOfRange);
  writeInt16(OdInt16(text.getLength()));
  writeBytes(text.c_str(), OdUInt32(text.getLength()));
}

void OdFlatFiler::writeSoftOwnershipId(const OdDbObjectId&) { notApplicable(); }
void OdFlatFiler::writeHardOwnershipId(const OdDbObjectId&) { notApplicable(); }
void OdFlatFiler::writeSoftPointerId(const OdDbObjectId&) { notApplicable(); }
void OdFlatFiler::writeHardPointerId(const OdDbObjectId&) { notApplicable(); }

void OdFlatFiler::writePoint2d(const OdGePoint2d& v) { writeDouble(v.x); writeDouble(v.y); }
void OdFlatFiler::writeVector2d(const OdGeVector2d& v) { writeDouble(v.x); writeDouble(v.y); }
void OdFlatFiler::writePoint3d(const OdGePoint3d& v) { writeDouble(v.x); writeDouble(v.y); writeDouble(v.z); }
void OdFlatFiler::writeVector3d(const OdGeVector3d& v) { writeDouble(v.x); writeDouble(v.y); writeDouble(v.z); }
void OdFlatFiler::writeScale3d(const OdGeScale3d& v) { writeDouble(v.sx); writeDouble(v.sy); writeDouble(v.sz); }
