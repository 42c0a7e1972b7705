// OdDbDwgFiler: typed reads and writes of a binary stream, with object references.
#pragma once
#include "database/filing/OdDbFiler.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
class OdGeScale3d;

class OdDbDwgFiler : public OdDbFiler
{
public:
  KIT_RX_DECLARE(OdDbDwgFiler);

  // Reference kinds of addReference.
  enum ReferenceType { kSoftPointerRef = 0, kHardPointerRef = 1, kSoftOwnershipRef = 2, kHardOwnershipRef = 3 };

  // Origin 0 start, 1 current, 2 end.
  virtual void seek(OdInt64 offset, OdInt32 origin) = 0;
  virtual OdUInt64 tell() const = 0;
  // The read positions of every stream the filer reads from (its data, its texts when they lie
  // apart, its references when they lie apart), to read a part of a record again. The base has
  // the one position of tell.
  struct ReadPositions
  {
    OdUInt64 data = 0;
    OdInt64 strings = -1;
    OdUInt64 references = 0;
  };
  virtual ReadPositions readPositions() const { return ReadPositions{tell(), -1, 0}; }
  virtual void restoreReadPositions(const ReadPositions& at) { seek(OdInt64(at.data), 0); }
  // The whole bytes the stream still holds for reading from the position; the largest value
  // when the filer cannot tell. A count read from the stream is checked against it before
  // anything of that size is allocated.
  virtual OdUInt64 bytesLeft() const;

  virtual bool readBool() = 0;
  virtual OdString readString() = 0;
  virtual void readBytes(void* buffer, OdUInt32 count) = 0;
  virtual OdInt8 readInt8() = 0;
  virtual OdUInt8 readUInt8() = 0;
  virtual OdInt16 readInt16() = 0;
  virtual OdInt32 readInt32() = 0;
  virtual OdInt64 readInt64() = 0;
  // Four bytes through readBytes.
  virtual OdInt32 readRawInt32();
  // A double filed relative to a default (two bits, then nothing, the low 32 or 48 bits
  // replaced, or a raw double) read in one step into value: false here, where the caller reads
  // its parts through the other operations; a bit stream reads it itself.
  virtual bool readBitDefaultDouble(double defaultValue, double& value);
  virtual double readDouble() = 0;
  virtual OdUInt64 readHandle() = 0;
  virtual OdDbObjectId readSoftOwnershipId() = 0;
  virtual OdDbObjectId readHardOwnershipId() = 0;
  virtual OdDbObjectId readHardPointerId() = 0;
  virtual OdDbObjectId readSoftPointerId() = 0;
  virtual OdGePoint2d readPoint2d() = 0;
  virtual OdGePoint3d readPoint3d() = 0;
  virtual OdGeVector2d readVector2d() = 0;
  virtual OdGeVector3d readVector3d() = 0;
  virtual OdGeScale3d readScale3d() = 0;

  virtual void writeBool(bool value) = 0;
  virtual void writeString(const OdString& value) = 0;
  virtual void writeBytes(const void* buffer, OdUInt32 count) = 0;
  virtual void writeInt8(OdInt8 value) = 0;
  virtual void writeUInt8(OdUInt8 value) = 0;
  virtual void writeInt16(OdInt16 value) = 0;
  virtual void writeInt32(OdInt32 value) = 0;
  virtual void writeInt64(OdInt64 value) = 0;
  // Four bytes through writeBytes, little-endian.
  virtual void writeRawInt32(OdInt32 value);
  virtual void writeDouble(double value) = 0;
  virtual void writeHandle(OdUInt64 value) = 0;
  virtual void writeSoftOwnershipId(const OdDbObjectId& id) = 0;
  virtual void writeHardOwnershipId(const OdDbObjectId& id) = 0;
  virtual void writeSoftPointerId(const OdDbObjectId& id) = 0;
  virtual void writeHardPointerId(const OdDbObjectId& id) = 0;
  virtual void writePoint2d(const OdGePoint2d& value) = 0;
  virtual void writePoint3d(const OdGePoint3d& value) = 0;
  virtual void writeVector2d(const OdGeVector2d& value) = 0;
  virtual void writeVector3d(const OdGeVector3d& value) = 0;
  virtual void writeScale3d(const OdGeScale3d& value) = 0;

  // True here.
  virtual bool usesReferences() const;
  // Hands the pair to the controller; nothing without one.
  virtual void addReference(const OdDbObjectId& id, ReferenceType kind);

protected:
  OdDbDwgFiler();
  ~OdDbDwgFiler() override;
};
typedef OdSmartPtr<OdDbDwgFiler> OdDbDwgFilerPtr;
