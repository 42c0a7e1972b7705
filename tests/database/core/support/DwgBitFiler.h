// A DWG bit-stream filer of R13 to R2000 for the tests: each typed operation in the bit
// codes of those files (B bit, BS, BL, BD, RC, TV, H, 2RD, 3BD, CMC as BS), reading and
// writing bits most significant first. References are handles resolved in the database.
// Strings keep every byte the file stores, a terminating zero included.
#pragma once
#include <string>
#include <vector>
#include "database/filing/OdDbDwgFiler.h"

class DwgBitFiler : public OdDbDwgFiler
{
public:
  DwgBitFiler(OdDbDatabase* database, int version, const std::string& bytes = std::string());

  // From 2007 on strings travel in a stream of their own at the end of the data: endBit is
  // the data's size in bits; the string stream is found from its end. Returns false when the
  // data has no string stream.
  bool useStringStream(OdUInt64 endBit);
  OdUInt64 stringStreamStart() const { return m_stringStart; }
  OdUInt64 stringStreamEnd() const { return m_stringEnd; }
  // From 2007 on references of the header travel after the data, from startBit on.
  void useHandleStream(OdUInt64 startBit) { m_handles = true, m_handleBit = startBit; }
  OdUInt64 handlePosition() const { return m_handleBit; }
  OdUInt64 stringPosition() const { return m_stringBit; }

  // Bits consumed or produced so far.
  OdUInt64 bitPosition() const { return m_bit; }
  const std::vector<OdUInt8>& bytes() const { return m_bytes; }
  // Every operation in order (b bit, 2 BS, 4 BL, d BD, s TV, 1 RC, h handle, p 2RD, P 3BD, r
  // reference) and the bit position at its start.
  std::string ops;
  std::vector<OdUInt64> opStarts;

  FilerType filerKind() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_database; }
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override { return m_bit / 8; }

  bool readBool() override;
  OdString readString() override;
  void readBytes(void* buffer, OdUInt32 count) override;
  OdInt8 readInt8() override;
  OdUInt8 readUInt8() override;
  OdInt16 readInt16() override;
  OdInt32 readInt32() override;
  OdInt64 readInt64() override;
  double readDouble() override;
  OdUInt64 readHandle() override;
  OdDbObjectId readSoftOwnershipId() override { return readReference(); }
  OdDbObjectId readHardOwnershipId() override { return readReference(); }
  OdDbObjectId readHardPointerId() override { return readReference(); }
  OdDbObjectId readSoftPointerId() override { return readReference(); }
  OdGePoint2d readPoint2d() override;
  OdGePoint3d readPoint3d() override;
  OdGeVector2d readVector2d() override;
  OdGeVector3d readVector3d() override;
  OdGeScale3d readScale3d() override;

  void writeBool(bool value) override;
  void writeString(const OdString& value) override;
  void writeBytes(const void* buffer, OdUInt32 count) override;
  void writeInt8(OdInt8 value) override { note('1'), writeRaw(OdUInt8(value), 8); }
  void writeUInt8(OdUInt8 value) override { note('1'), writeRaw(value, 8); }
  void writeInt16(OdInt16 value) override;
  void writeInt32(OdInt32 value) override;
  void writeInt64(OdInt64 value) override;
  void writeDouble(double value) override;
  void writeHandle(OdUInt64 value) override { writeHandleCode(0, value); }
  void writeSoftOwnershipId(const OdDbObjectId& id) override { writeReference(2, id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { writeReference(3, id); }
  void writeSoftPointerId(const OdDbObjectId& id) override { writeReference(4, id); }
  void writeHardPointerId(const OdDbObjectId& id) override { writeReference(5, id); }
  void writePoint2d(const OdGePoint2d& value) override;
  void writePoint3d(const OdGePoint3d& value) override;
  void writeVector2d(const OdGeVector2d& value) override;
  void writeVector3d(const OdGeVector3d& value) override;
  void writeScale3d(const OdGeScale3d& value) override;

private:
  void note(char op)
  {
    ops += op;
    opStarts.push_back(m_bit);
  }
  OdUInt64 readRaw(int bits);
  void writeRaw(OdUInt64 value, int bits);
  double readRawDouble();
  void writeRawDouble(double value);
  OdDbObjectId readReference();
  void writeReference(int code, const OdDbObjectId& id);
  void writeHandleCode(int code, OdUInt64 handle);

  OdDbDatabase* m_database;
  int m_version;
  std::vector<OdUInt8> m_bytes;
  OdUInt64 m_bit = 0;
  bool m_strings = false;
  bool m_handles = false;
  OdUInt64 m_handleBit = 0;
  OdUInt64 m_stringStart = 0;
  OdUInt64 m_stringEnd = 0;
  OdUInt64 m_stringBit = 0;
};
