// OdDbXrecDxfFiler: a DXF filer over the data of an xrecord. An object writes its DXF fields
// into an xrecord (each group becomes one item of the xrecord's data) and reads them back
// with its ordinary DXF reading loop; objects keep data that a release has no place for this
// way, in an xrecord of their extension dictionary.
//
// It reports the copy kind and file version 29 (maintenance 6), so objects file their newest
// form and skip what only a file needs. Angles stay in radians and precisions are ignored.
// Seek, tell, precision, controller and the end-of-object, extended-data and subclass tests
// raise OdError eNotApplicable, as does a second push back without a next item between.
#pragma once
#include "database/filing/OdDbDxfFiler.h"

class OdDbXrecord;
class OdDbXrecordIterator;

class OdDbXrecDxfFiler : public OdDbDxfFiler
{
public:
  KIT_RX_DECLARE(OdDbXrecDxfFiler);

  // A filer over the xrecord (held; it must be open for read, and for write to be written
  // into). The database (borrowed, may be null) resolves the handles read into ids.
  static OdSmartPtr<OdDbXrecDxfFiler> create(OdDbXrecord* xrecord, OdDbDatabase* database);

  FilerType filerKind() const override;
  OdDbDatabase* database() const override;
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;

  // False while an item is pushed back; otherwise true when no item is left.
  bool atEndOfData() const;
  // The next item's group code (the pushed-back one again after pushBack).
  int nextCode() override;
  void pushBack() override;

  void readString(OdString& value) override;
  bool readBool() override;
  OdInt8 readInt8() override;
  OdInt16 readInt16() override;
  OdInt32 readInt32() override;
  OdInt64 readInt64() override;
  OdUInt8 readUInt8() override;
  OdUInt16 readUInt16() override;
  OdUInt32 readUInt32() override;
  OdUInt64 readUInt64() override;
  OdUInt64 readHandle() override;
  // Handles resolved through the database: OdError eNoDatabase without one.
  OdDbObjectId readObjectId() override;
  double readAngle() override;
  double readDouble() override;
  void readPoint2d(OdGePoint2d& value) override;
  void readPoint3d(OdGePoint3d& value) override;
  void readVector2d(OdGeVector2d& value) override;
  void readVector3d(OdGeVector3d& value) override;
  void readScale3d(OdGeScale3d& value) override;
  // The item's bytes, shared with it.
  void readBinaryChunk(OdBinaryData& value) override;

  void writeName(int code, const OdString& value) override;
  void writeString(int code, const OdString& value) override;
  void writeBool(int code, bool value) override;
  void writeInt8(int code, OdInt8 value) override;
  void writeUInt8(int code, OdUInt8 value) override;
  void writeInt16(int code, OdInt16 value) override;
  void writeUInt16(int code, OdUInt16 value) override;
  void writeInt32(int code, OdInt32 value) override;
  void writeUInt32(int code, OdUInt32 value) override;
  void writeInt64(int code, OdInt64 value) override;
  void writeUInt64(int code, OdUInt64 value) override;
  void writeHandle(int code, OdUInt64 value) override;
  void writeObjectId(int code, const OdDbObjectId& id) override;
  void writeAngle(int code, double value, int precision = -1) override;
  void writeDouble(int code, double value, int precision = -1) override;
  // Stored as 3D points with z 0.
  void writePoint2d(int code, const OdGePoint2d& value, int precision = -1) override;
  void writePoint3d(int code, const OdGePoint3d& value, int precision = -1) override;
  void writeVector2d(int code, const OdGeVector2d& value, int precision = -1) override;
  void writeVector3d(int code, const OdGeVector3d& value, int precision = -1) override;
  void writeScale3d(int code, const OdGeScale3d& value, int precision = -1) override;
  void writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count) override;
  using OdDbDxfFiler::readString;
  using OdDbDxfFiler::writeBinaryChunk;

protected:
  OdDbXrecDxfFiler();
  ~OdDbXrecDxfFiler() override;

private:
  // The current item; OdError eNotApplicable when there is none.
  const OdResBuf& current() const;
  void append(OdResBuf* item);

  OdSmartPtr<OdDbXrecord> m_pXrecord;
  OdDbDatabase* m_pDatabase = nullptr;  // borrowed
  OdSmartPtr<OdDbXrecordIterator> m_pIterator;
  OdResBufPtr m_pCurrent;
  bool m_pushedBack = false;
};
typedef OdSmartPtr<OdDbXrecDxfFiler> OdDbXrecDxfFilerPtr;
