// Copy filers: DWG filers that write an object's fields as raw little-endian bytes into a
// memory stream and read them back, for copies of objects, undo snapshots and paging.
// Ids are stub references of this process and cannot cross processes.
#pragma once
#include "database/filing/OdDbDwgFiler.h"
#include "runtime/OdCopyFilerBase.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdStaticRxObject.h"

// The typed reads and writes of every copy filer, over the stream of the subclass.
// Before a read, integers, handles, ids, points and vectors are zeroed and a scale set to
// (1, 1, 1), so a short stream that raises leaves those values.
class OdCopyFilerOps : public OdDbDwgFiler
{
public:
  FilerType filerKind() const override { return kCopyFiler; }
  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override;
  OdUInt64 bytesLeft() const override;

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

  // The stream the bytes go to; never null once the filer is set up.
  virtual OdStreamBuf* copyStream() const = 0;

protected:
  OdDbObjectId readId();
  void writeId(const OdDbObjectId& id);
};

// A copy filer over an external stream (held with a reference).
class OdDbDwgFilerWithStreamBuf : public OdCopyFilerOps
{
public:
  void setStream(OdStreamBuf* stream) { m_stream = stream; }
  OdStreamBuf* copyStream() const override { return m_stream.get(); }

private:
  OdStreamBufPtr m_stream;
};

// A copy filer that contains its own memory stream (pages of 1024 bytes), freed with it.
template <>
class OdCopyFilerBase<OdDbDwgFiler, OdStaticRxObject<OdMemoryStreamImpl<OdMemoryStream>>> : public OdCopyFilerOps
{
public:
  OdCopyFilerBase() { m_stream.setPageSize(1024); }
  OdStreamBuf* copyStream() const override { return const_cast<MemoryStream*>(&m_stream); }

private:
  typedef OdStaticRxObject<OdMemoryStreamImpl<OdMemoryStream>> MemoryStream;
  MemoryStream m_stream;
};
typedef OdCopyFilerBase<OdDbDwgFiler, OdStaticRxObject<OdMemoryStreamImpl<OdMemoryStream>>> OdDbCopyFilerBase;

// A copy filer that serves one database: file version 29, maintenance 6.
template <class TBase>
class OdDbDwgCopyFiler : public TBase
{
public:
  void setDatabase(OdDbDatabase* database) { m_pDatabase = database; }
  OdDbDatabase* database() const override { return m_pDatabase; }
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override
  {
    if (maintenance) *maintenance = 6;
    return 29;
  }

private:
  OdDbDatabase* m_pDatabase = nullptr;
};

// The filer of object paging: a database copy filer of kind 5.
template <class TBase>
class OdDbPageFiler : public OdDbDwgCopyFiler<TBase>
{
public:
  OdDbFiler::FilerType filerKind() const override { return OdDbFiler::kPageFiler; }
};

typedef OdDbDwgCopyFiler<OdDbCopyFilerBase> OdDbMemoryCopyFiler;
typedef OdDbDwgCopyFiler<OdDbDwgFilerWithStreamBuf> OdDbStreamCopyFiler;
