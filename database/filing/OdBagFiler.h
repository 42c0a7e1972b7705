// OdBagFiler: a DXF filer over a chain of result buffers instead of a file: writing appends items,
// reading takes them back (callers step with nextCode, then read the current item).
#pragma once
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdResBuf.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"

class OdBagFiler : public OdDbDxfFiler
{
public:
  KIT_RX_DECLARE(OdBagFiler);
  OdBagFiler() = default;
  // Starts on the chain; a leading object-name item (group -1) is passed over.
  void setup(OdDbDatabase* database, OdInt32 version, OdResBuf* chain);
  OdResBufPtr head() const { return m_head; }

  FilerType filerKind() const override { return kBagFiler; }
  OdDbDatabase* database() const override { return m_database; }
  // The maintenance argument is left untouched.
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  // Origin 0: back to the head; origin 2: to the last item (code 20 on an empty chain).
  void seek(OdInt64 offset, OdInt32 origin) override;
  int precision() const override { return -1; }
  bool includesDefaults() const override { return false; }
  bool atEndOfObjectData() override;
  bool atObjectEnd() override;
  bool atXData() override;
  bool atSubclass(const OdString& name) override;
  int nextCode() override;
  OdResBufPtr nextResBuf() override;
  void writeResBuf(const OdResBuf* buffer) override;
  void pushBack() override;

  // Reads need a current item (code 20 without one); another kind raises the buffer's own error.
  void readString(OdString& value) override { value = current()->getString(); }
  bool readBool() override { return current()->getBool(); }
  OdInt8 readInt8() override { return current()->getInt8(); }
  OdInt16 readInt16() override { return current()->getInt16(); }
  OdInt32 readInt32() override { return current()->getInt32(); }
  OdInt64 readInt64() override { return current()->getInt64(); }
  OdUInt8 readUInt8() override { return OdUInt8(current()->getInt8()); }
  OdUInt16 readUInt16() override { return OdUInt16(current()->getInt16()); }
  OdUInt32 readUInt32() override { return OdUInt32(current()->getInt32()); }
  OdUInt64 readUInt64() override { return OdUInt64(current()->getInt64()); }
  OdUInt64 readHandle() override { return current()->getHandle(); }
  OdDbObjectId readObjectId() override { return current()->getObjectId(m_database); }
  // As stored: no unit conversion.
  double readAngle() override { return current()->getDouble(); }
  double readDouble() override { return current()->getDouble(); }
  void readPoint2d(OdGePoint2d& value) override { value = current()->getPoint2d(); }
  void readPoint3d(OdGePoint3d& value) override { value = current()->getPoint3d(); }
  void readVector2d(OdGeVector2d& value) override;
  void readVector3d(OdGeVector3d& value) override;
  void readScale3d(OdGeScale3d& value) override;
  void readBinaryChunk(OdBinaryData& value) override { value = current()->getBinaryChunk(); }

  void onXDataStart() override;
  void writeName(int code, const OdString& value) override { writeString(code, value); }
  void writeString(int code, const OdString& value) override;
  void writeBool(int code, bool value) override;
  void writeInt8(int code, OdInt8 value) override;
  void writeUInt8(int code, OdUInt8 value) override { writeInt8(code, OdInt8(value)); }
  void writeInt16(int code, OdInt16 value) override;
  void writeUInt16(int code, OdUInt16 value) override { writeInt16(code, OdInt16(value)); }
  void writeInt32(int code, OdInt32 value) override;
  void writeUInt32(int code, OdUInt32 value) override { writeInt32(code, OdInt32(value)); }
  void writeInt64(int code, OdInt64 value) override;
  void writeUInt64(int code, OdUInt64 value) override { writeInt64(code, OdInt64(value)); }
  void writeHandle(int code, OdUInt64 value) override;
  void writeObjectId(int code, const OdDbObjectId& id) override;
  void writeAngle(int code, double value, int precision = -1) override { writeDouble(code, value, precision); }
  void writeDouble(int code, double value, int precision = -1) override;
  void writePoint2d(int code, const OdGePoint2d& value, int precision = -1) override;
  void writePoint3d(int code, const OdGePoint3d& value, int precision = -1) override;
  void writeVector2d(int code, const OdGeVector2d& value, int precision = -1) override;
  void writeVector3d(int code, const OdGeVector3d& value, int precision = -1) override;
  void writeScale3d(int code, const OdGeScale3d& value, int precision = -1) override;
  void writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count) override;
  using OdDbDxfFiler::readString;
  using OdDbDxfFiler::writeBinaryChunk;

private:
  void step();
  void append(OdResBuf* item);
  OdResBuf* current() const;
  OdResBuf* following() const;

  OdResBufPtr m_head;
  OdResBufPtr m_current;               // null when the chain is empty or passed
  OdResBufPtr m_previous;              // the item before the current one when known, else null
  OdDbDatabase* m_database = nullptr;  // borrowed
  bool m_pending = true;               // the current item was not yet returned by a step
  OdInt32 m_version = 29;
};
typedef OdSmartPtr<OdBagFiler> OdBagFilerPtr;
