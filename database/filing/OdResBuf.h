// OdResBuf: one value keyed by a DXF group code, linked into a chain of buffers.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGePoint2d;
class OdGeVector2d;
class OdGeVector3d;
class OdDbDatabase;
class OdCmColor;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// Result-type codes used inside the kit.
enum OdResBufCode : int
{
  kRtNone = 5000,
  kRtEntName = -1,
  kRtObjectId = 5006,
  kRtObject = 5007,
  kRtColor = 5011,
  kRtResBuf = 5023,
};

class OdResBuf : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdResBuf);

  // A counted buffer made by the class's pseudo-constructor, with the code; 254 when the
  // class is not registered.
  static OdResBufPtr newRb(int groupCode = kRtNone);
  // A new buffer of the code holding the value; a code of another kind raises
  // OdError_InvalidResBuf and gives no buffer.
  static OdResBufPtr newRbInt32(int groupCode, OdInt32 value);
  static OdResBufPtr newRbPoint3d(int groupCode, const OdGePoint3d& point);

  int restype() const { return m_code; }
  // A code of another storage class replaces the value by a fresh default one.
  void setRestype(int groupCode);

  OdResBufPtr next() const { return m_pNext; }
  // Returns the new successor.
  OdResBufPtr setNext(OdResBuf* next);
  // Last buffer of the chain from start; 20 for a null start.
  static OdResBufPtr last(OdResBuf* start);
  // Links chain in behind this buffer and returns its head; 20 for a null chain.
  OdResBufPtr insertChain(OdResBuf* chain);

  // Getters and setters raise OdError_InvalidResBuf, or OdError eInvalidGroupCode for points and
  // binary chunks, when the code's kind does not fit; a failed call changes nothing.
  const OdString& getString() const;
  void setString(const OdString& value);
  bool getBool() const;
  void setBool(bool value);
  OdInt8 getInt8() const;
  void setInt8(OdInt8 value);
  OdInt16 getInt16() const;
  void setInt16(OdInt16 value);
  OdInt32 getInt32() const;
  void setInt32(OdInt32 value);
  OdInt64 getInt64() const;
  void setInt64(OdInt64 value);
  double getDouble() const;
  void setDouble(double value);
  OdGePoint2d getPoint2d() const;
  const OdGePoint3d& getPoint3d() const;
  OdGeVector2d getVector2d() const;
  OdGeVector3d getVector3d() const;
  void setPoint2d(const OdGePoint2d& value);
  void setPoint3d(const OdGePoint3d& value);
  void setVector2d(const OdGeVector2d& value);
  void setVector3d(const OdGeVector3d& value);
  const OdBinaryData& getBinaryChunk() const;
  void setBinaryChunk(const OdBinaryData& value);
  OdUInt64 getHandle() const;
  void setHandle(OdUInt64 value);
  // 5006 and -1: the stored id; other codes: the database's id of the handle (122 without
  // a database; no id is created).
  OdDbObjectId getObjectId(OdDbDatabase* database) const;
  void setObjectId(const OdDbObjectId& id);
  const OdDbObjectId& idStorage() const;
  // 5011: a colour, copied.
  const OdCmColor& getColor() const;
  void setColor(const OdCmColor& color);
  // 5007: any reference-counted object, shared.
  OdRxObjectPtr getObject() const;
  void setObject(const OdRxObject* object);
  // 5023: a nested chain, shared.
  OdResBufPtr getResBuf() const;
  void setResBuf(OdResBuf* chain);

  // Code and value of another buffer, never its link.
  void copyFrom(const OdRxObject* other) override;
  bool isValueEqual(const OdResBuf* other) const;

protected:
  OdResBuf();
  ~OdResBuf() override;

private:
  enum Storage { kStId, kStObject, kStColor, kStString, kStPoint, kStBinary, kStPlain };
  static Storage storageOf(int groupCode);
  void resetValue();
  int kind() const;

  int m_code = kRtNone;
  // The value: only the member of the code's storage class is in use; the others stay at
  // their defaults.
  OdString m_string;
  OdGePoint3d m_point{0.0, 0.0, 0.0};
  OdBinaryData m_binary;
  OdDbObjectId m_id;
  OdRxObjectPtr m_pObject;
  OdCmColor* m_pColor = nullptr;  // owned; only under 5011
  union { bool b; OdInt16 i16; OdInt32 i32; OdInt64 i64; OdUInt64 u64; double d; } m_plain{};
  OdResBufPtr m_pNext;
};
