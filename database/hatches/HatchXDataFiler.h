// HatchXDataFiler: a DWG filer whose typed values are the groups of an extended-data chain,
// so that the hatch's loop and edge routines write into and read from extended data (the
// hatch kept as a block reference in releases without hatches). Internal to database/.
#pragma once
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdResBuf.h"

class HatchXDataFiler : public OdDbDwgFiler
{
public:
  KIT_RX_DECLARE(HatchXDataFiler);

  // Starts at the group given: a read takes the group after it, a write links a new group
  // after it. The groups that follow the start are counted once, to bound what a count read
  // from the chain may claim.
  explicit HatchXDataFiler(OdResBuf* start);
  ~HatchXDataFiler() override;
  HatchXDataFiler(const HatchXDataFiler&) = delete;
  HatchXDataFiler& operator=(const HatchXDataFiler&) = delete;

  // The group last read or written.
  OdResBufPtr currentResBuf() const { return m_current; }
  // Moves on to the next group, which must carry the code (any code for -1); OdError 68
  // (eInvalidResBuf) when there is none or it carries another.
  OdResBuf* take(int code);
  // A new group of the code linked after the current one, which it becomes.
  OdResBuf* append(int code);

  FilerType filerKind() const override { return kCopyFiler; }

  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override { return 0; }
  // The groups left after the current one: each value a count claims takes one at the least.
  OdUInt64 bytesLeft() const override { return m_left; }

  bool readBool() override;
  OdString readString() override { return OdString(); }
  void readBytes(void* buffer, OdUInt32 count) override;
  OdInt8 readInt8() override { return 0; }
  OdUInt8 readUInt8() override { return 0; }
  OdInt16 readInt16() override;
  OdInt32 readInt32() override;
  OdInt64 readInt64() override;
  OdInt32 readRawInt32() override { return 0; }
  double readDouble() override;
  OdUInt64 readHandle() override;
  OdDbObjectId readSoftOwnershipId() override { return readId(); }
  OdDbObjectId readHardOwnershipId() override { return readId(); }
  OdDbObjectId readHardPointerId() override { return readId(); }
  OdDbObjectId readSoftPointerId() override { return readId(); }
  OdGePoint2d readPoint2d() override;
  OdGePoint3d readPoint3d() override;
  OdGeVector2d readVector2d() override;
  OdGeVector3d readVector3d() override;
  OdGeScale3d readScale3d() override;

  void writeBool(bool value) override;
  void writeString(const OdString&) override {}
  void writeBytes(const void*, OdUInt32) override {}
  void writeInt8(OdInt8) override {}
  void writeUInt8(OdUInt8) override {}
  void writeInt16(OdInt16 value) override;
  void writeInt32(OdInt32 value) override;
  void writeInt64(OdInt64 value) override;
  void writeRawInt32(OdInt32) override {}
  void writeDouble(double value) override;
  void writeHandle(OdUInt64 value) override;
  void writeSoftOwnershipId(const OdDbObjectId& id) override { writeId(id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { writeId(id); }
  void writeSoftPointerId(const OdDbObjectId& id) override { writeId(id); }
  void writeHardPointerId(const OdDbObjectId& id) override { writeId(id); }
  void writePoint2d(const OdGePoint2d& value) override;
  void writePoint3d(const OdGePoint3d& value) override;
  void writeVector2d(const OdGeVector2d& value) override;
  void writeVector3d(const OdGeVector3d& value) override;
  void writeScale3d(const OdGeScale3d&) override {}

  bool usesReferences() const override { return true; }
  void addReference(const OdDbObjectId&, ReferenceType) override {}

private:
  OdDbObjectId readId();
  void writeId(const OdDbObjectId& id);

  OdResBufPtr m_current;
  OdUInt64 m_left = 0;
};

// Whether the filer is a HatchXDataFiler (its spline edges have a 16-bit degree and no fit
// data).
bool odDbIsHatchXDataFiler(const OdDbDwgFiler* filer);
