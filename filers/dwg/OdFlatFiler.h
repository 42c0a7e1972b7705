// OdFlatFiler: a DWG filer that writes typed values straight into a byte stream,
// little-endian and unpacked, and reads them back (proxy graphics, flat copies of object
// data). Handles are stored most significant byte first. Object ids, the controller and what
// comes from it (database, file version, references) are not applicable (OdError eNotApplicable).
#pragma once
#include "database/filing/OdDbDwgFiler.h"
#include "runtime/OdStreamBuf.h"

class OdFlatFiler : public OdDbDwgFiler
{
public:
  OdFlatFiler();
  ~OdFlatFiler() override;

  // Holds the stream with one reference (the previous one is released).
  void setStream(OdStreamBuf* stream) { m_pStream = stream; }
  OdStreamBuf* stream() const { return m_pStream.get(); }

  FilerType filerKind() const override { return kCopyFiler; }
  OdDbFilerController* controller() const override;
  void setController(OdDbFilerController* controller) override;
  OdDbDatabase* database() const override;
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  void addReference(const OdDbObjectId& id, ReferenceType kind) override;

  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override;
  OdUInt64 bytesLeft() const override;

  // Doubles with an exponent field of 0 or 2047 read as 0.0; a 3D scale starts at (1, 1, 1)
  // and takes each component read. A negative string count throws 83.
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
  OdDbObjectId readSoftOwnershipId() override;
  OdDbObjectId readHardOwnershipId() override;
  OdDbObjectId readHardPointerId() override;
  OdDbObjectId readSoftPointerId() override;
  OdGePoint2d readPoint2d() override;
  OdGePoint3d readPoint3d() override;
  OdGeVector2d readVector2d() override;
  OdGeVector3d readVector3d() override;
  OdGeScale3d readScale3d() override;

  void writeBool(bool value) override;
  void writeString(const OdString& value) override;
  void writeBytes(const void* buffer, OdUInt32 count) override;
  void writeInt8(OdInt8 value) override;
  void writeUInt8(OdUInt8 value) override;
  void writeInt16(OdInt16 value) override;
  void writeInt32(OdInt32 value) override;
  void writeInt64(OdInt64 value) override;
  void writeDouble(double value) override;
  void writeHandle(OdUInt64 value) override;
  void writeSoftOwnershipId(const OdDbObjectId& id) override;
  void writeHardOwnershipId(const OdDbObjectId& id) override;
  void writeSoftPointerId(const OdDbObjectId& id) override;
  void writeHardPointerId(const OdDbObjectId& id) override;
  void writePoint2d(const OdGePoint2d& value) override;
  void writePoint3d(const OdGePoint3d& value) override;
  void writeVector2d(const OdGeVector2d& value) override;
  void writeVector3d(const OdGeVector3d& value) override;
  void writeScale3d(const OdGeScale3d& value) override;

private:
  OdStreamBuf& out() const;
  OdUInt64 readLittle(int size);
  void writeLittle(OdUInt64 value, int size);
  OdStreamBufPtr m_pStream;
};
