// OdIdFiler: the base of the filers that walk an object's references and ignore its other
// fields. Reads give neutral values and never fail, writes are dropped; the four id writers
// are each derived filer's own.
#pragma once
#include "database/filing/OdDbDwgFiler.h"

class OdIdFiler : public OdDbDwgFiler
{
public:
  OdResult status() const override { return eOk; }
  void resetStatus() override {}
  FilerType filerKind() const override { return kIdFiler; }
  // The 2010 format, maintenance release 1.
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  void setController(OdDbFilerController* controller) override { m_pController = controller; }
  OdDbFilerController* controller() const override { return m_pController; }

  void seek(OdInt64, OdInt32) override {}
  OdUInt64 tell() const override { return 0; }

  bool readBool() override { return false; }
  OdString readString() override { return OdString(); }
  void readBytes(void*, OdUInt32) override {}
  OdInt8 readInt8() override { return 0; }
  OdUInt8 readUInt8() override { return 0; }
  OdInt16 readInt16() override { return 0; }
  OdInt32 readInt32() override { return 0; }
  OdInt64 readInt64() override { return 0; }
  OdInt32 readRawInt32() override { return 0; }
  double readDouble() override { return 0.0; }
  OdUInt64 readHandle() override { return 0; }
  OdDbObjectId readSoftOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId readHardOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId readHardPointerId() override { return OdDbObjectId(); }
  OdDbObjectId readSoftPointerId() override { return OdDbObjectId(); }
  OdGePoint2d readPoint2d() override;
  OdGePoint3d readPoint3d() override;
  OdGeVector2d readVector2d() override;
  OdGeVector3d readVector3d() override;
  OdGeScale3d readScale3d() override;

  void writeBool(bool) override {}
  void writeString(const OdString&) override {}
  void writeBytes(const void*, OdUInt32) override {}
  void writeInt8(OdInt8) override {}
  void writeUInt8(OdUInt8) override {}
  void writeInt16(OdInt16) override {}
  void writeInt32(OdInt32) override {}
  void writeInt64(OdInt64) override {}
  void writeRawInt32(OdInt32) override {}
  void writeDouble(double) override {}
  void writeHandle(OdUInt64) override {}
  void writePoint2d(const OdGePoint2d&) override {}
  void writePoint3d(const OdGePoint3d&) override {}
  void writeVector2d(const OdGeVector2d&) override {}
  void writeVector3d(const OdGeVector3d&) override {}
  void writeScale3d(const OdGeScale3d&) override {}

protected:
  OdIdFiler() = default;
  ~OdIdFiler() override;

private:
  OdDbFilerController* m_pController = nullptr;
};
