// OdDbDxfFiler: reads and writes of values keyed by DXF group codes.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdDbFiler.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
class OdGeScale3d;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

class OdDbDxfFiler : public OdDbFiler
{
public:
  KIT_RX_DECLARE(OdDbDxfFiler);

  // Operations that a filer does not support raise OdError eNotApplicable.
  virtual void seek(OdInt64 offset, OdInt32 origin);
  virtual OdUInt64 tell() const;
  virtual int precision() const;
  virtual void setPrecision(int places);
  // Called just before an object's extended data is written.
  virtual void onXDataStart();
  virtual bool includesDefaults() const;
  // The next group code is 0, 100 or 1001 (0; 1001); the group stays unread.
  virtual bool atEndOfObjectData();
  virtual bool atObjectEnd();
  virtual bool atXData();
  // True and consumed when the next group is 100 with exactly this text.
  virtual bool atSubclass(const OdString& name);
  virtual int nextCode();
  // While the object's data goes on (not atEndOfObjectData), the next group read as nextCode
  // reads it, its code in code, and true; at its end false, the group left unread. A filer may
  // do both in one step.
  virtual bool nextCodeInData(int& code);
  // The next group in a new buffer (no value for a code of kind 0).
  virtual OdResBufPtr nextResBuf();
  virtual void writeResBuf(const OdResBuf* buffer);
  // Makes the group just read the next one again.
  virtual void pushBack();

  virtual void readString(OdString& value) = 0;
  // The value of the group just read as bytes that readString would give one for one as its
  // characters (each below 128), when they are such bytes; false otherwise (here always).
  virtual bool valueAsOwnBytes(const char*& bytes, size_t& size);
  virtual bool readBool() = 0;
  virtual OdInt8 readInt8() = 0;
  virtual OdInt16 readInt16() = 0;
  virtual OdInt32 readInt32() = 0;
  virtual OdInt64 readInt64() = 0;
  virtual OdUInt8 readUInt8() = 0;
  virtual OdUInt16 readUInt16() = 0;
  virtual OdUInt32 readUInt32() = 0;
  virtual OdUInt64 readUInt64() = 0;
  virtual OdUInt64 readHandle() = 0;
  virtual OdDbObjectId readObjectId() = 0;
  // Radians.
  virtual double readAngle() = 0;
  virtual double readDouble() = 0;
  virtual void readPoint2d(OdGePoint2d& value) = 0;
  virtual void readPoint3d(OdGePoint3d& value) = 0;
  virtual void readVector2d(OdGeVector2d& value) = 0;
  virtual void readVector3d(OdGeVector3d& value) = 0;
  virtual void readScale3d(OdGeScale3d& value) = 0;
  virtual void readBinaryChunk(OdBinaryData& value) = 0;
  // Copies the source's next group into this filer.
  virtual void copyItem(OdDbDxfFiler* source);

  virtual void writeName(int code, const OdString& value) = 0;
  virtual void writeString(int code, const OdString& value) = 0;
  virtual void writeBool(int code, bool value) = 0;
  virtual void writeInt8(int code, OdInt8 value) = 0;
  virtual void writeUInt8(int code, OdUInt8 value) = 0;
  virtual void writeInt16(int code, OdInt16 value) = 0;
  virtual void writeUInt16(int code, OdUInt16 value) = 0;
  virtual void writeInt32(int code, OdInt32 value) = 0;
  virtual void writeUInt32(int code, OdUInt32 value) = 0;
  virtual void writeInt64(int code, OdInt64 value) = 0;
  virtual void writeUInt64(int code, OdUInt64 value) = 0;
  virtual void writeHandle(int code, OdUInt64 value) = 0;
  virtual void writeObjectId(int code, const OdDbObjectId& id) = 0;
  // Radians in; precision -1 means the filer's own.
  virtual void writeAngle(int code, double value, int precision = -1) = 0;
  virtual void writeDouble(int code, double value, int precision = -1) = 0;
  virtual void writePoint2d(int code, const OdGePoint2d& value, int precision = -1) = 0;
  virtual void writePoint3d(int code, const OdGePoint3d& value, int precision = -1) = 0;
  virtual void writeVector2d(int code, const OdGeVector2d& value, int precision = -1) = 0;
  virtual void writeVector3d(int code, const OdGeVector3d& value, int precision = -1) = 0;
  virtual void writeScale3d(int code, const OdGeScale3d& value, int precision = -1) = 0;
  virtual void writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count) = 0;

  OdString readString();
  void writeSubclassMarker(const OdString& name);
  void writeBinaryChunk(int code, const OdBinaryData& bytes);

  // Write nothing when the value equals the default and defaults are not included.
  void writeBoolOpt(int code, bool value, bool defaultValue);
  void writeInt8Opt(int code, OdInt8 value, OdInt8 defaultValue);
  void writeUInt8Opt(int code, OdUInt8 value, OdUInt8 defaultValue);
  void writeInt16Opt(int code, OdInt16 value, OdInt16 defaultValue);
  void writeUInt16Opt(int code, OdUInt16 value, OdUInt16 defaultValue);
  void writeInt32Opt(int code, OdInt32 value, OdInt32 defaultValue);
  void writeUInt32Opt(int code, OdUInt32 value, OdUInt32 defaultValue);
  void writeInt64Opt(int code, OdInt64 value, OdInt64 defaultValue);
  void writeUInt64Opt(int code, OdUInt64 value, OdUInt64 defaultValue);
  void writeAngleOpt(int code, double value, double defaultValue, int precision = -1);
  void writeDoubleOpt(int code, double value, double defaultValue, int precision = -1);
  void writeVector2dOpt(int code, const OdGeVector2d& value, const OdGeVector2d& defaultValue, int precision = -1);
  void writeVector3dOpt(int code, const OdGeVector3d& value, const OdGeVector3d& defaultValue, int precision = -1);
  void writePoint2dOpt(int code, const OdGePoint2d& value, const OdGePoint2d& defaultValue, int precision = -1);
  void writePoint3dOpt(int code, const OdGePoint3d& value, const OdGePoint3d& defaultValue, int precision = -1);
  void writeObjectIdOpt(int code, const OdDbObjectId& id);
  void writeStringOpt(int code, const OdString& value);

protected:
  OdDbDxfFiler();
  ~OdDbDxfFiler() override;
};
typedef OdSmartPtr<OdDbDxfFiler> OdDbDxfFilerPtr;

// Zero threshold of a precision: 0.5 x 10^-places (5e-17 times 0.1 per place above 16).
double odDxfPrecisionThreshold(int places);
