// OdCopyFilerImpl: typed reads and writes over the paged stream embedded in its base (an
// OdCopyFilerBase). Every value goes as its in-memory image, little-endian, back to back with
// no tags or padding: one byte for a bool and an 8-bit integer, 2, 4 and 8 bytes for the
// integers and doubles, two doubles for a 2D point and three for a 3D point or vector.
// Reading past the end of what was written raises OdError eUnexpectedEndOfFile.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdMemoryStreamImpl.h"

template <class TBase>
class OdCopyFilerImpl : public TBase
{
public:
  explicit OdCopyFilerImpl(OdUInt32 pageSize = 1024) : TBase(pageSize) {}

  void seek(OdInt64 offset, OdInt32 origin) { this->stream().seek(offset, origin); }
  OdUInt64 tell() const { return this->stream().tell(); }
  OdUInt64 length() const { return this->stream().length(); }

  bool readBool() { return this->stream().getByte() != 0; }
  OdInt8 readInt8() { return OdInt8(this->stream().getByte()); }
  OdUInt8 readUInt8() { return this->stream().getByte(); }
  OdInt16 readInt16() { return readRaw<OdInt16>(); }
  OdInt32 readInt32() { return readRaw<OdInt32>(); }
  OdInt64 readInt64() { return readRaw<OdInt64>(); }
  double readDouble() { return readRaw<double>(); }
  void readBytes(void* buffer, OdUInt32 count) { this->stream().getBytes(buffer, count); }
  OdGePoint2d readPoint2d()
  {
    OdGePoint2d p;
    p.x = readDouble(), p.y = readDouble();
    return p;
  }
  OdGePoint3d readPoint3d()
  {
    OdGePoint3d p;
    p.x = readDouble(), p.y = readDouble(), p.z = readDouble();
    return p;
  }
  OdGeVector3d readVector3d()
  {
    OdGeVector3d v;
    v.x = readDouble(), v.y = readDouble(), v.z = readDouble();
    return v;
  }

  void writeBool(bool value) { this->stream().putByte(value ? 1 : 0); }
  void writeInt8(OdInt8 value) { this->stream().putByte(OdUInt8(value)); }
  void writeUInt8(OdUInt8 value) { this->stream().putByte(value); }
  void writeInt16(OdInt16 value) { writeRaw(value); }
  void writeInt32(OdInt32 value) { writeRaw(value); }
  void writeInt64(OdInt64 value) { writeRaw(value); }
  void writeDouble(double value) { writeRaw(value); }
  void writeBytes(const void* buffer, OdUInt32 count) { this->stream().putBytes(buffer, count); }
  void writePoint2d(const OdGePoint2d& p)
  {
    const double v[2] = {p.x, p.y};
    writeBytes(v, sizeof v);
  }
  void writePoint3d(const OdGePoint3d& p)
  {
    const double v[3] = {p.x, p.y, p.z};
    writeBytes(v, sizeof v);
  }
  void writeVector3d(const OdGeVector3d& w)
  {
    const double v[3] = {w.x, w.y, w.z};
    writeBytes(v, sizeof v);
  }

protected:
  // The machine's layout is little-endian on every platform this builds for.
  template <class T>
  T readRaw()
  {
    T value{};
    this->stream().getBytes(&value, sizeof(T));
    return value;
  }
  template <class T>
  void writeRaw(const T& value)
  {
    this->stream().putBytes(&value, sizeof(T));
  }
};
