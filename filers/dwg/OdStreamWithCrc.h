// Byte streams that keep a running checksum of every byte passing through them to or from
// the stream they wrap (the CRC-16 of R13 to R2000 sections, the CRC-32 of the 2004 and later
// formats), the page checksum of the 2004 format, a stream that only counts what is written,
// and the file helpers through which loaders and writers reach their controller's stream.
#pragma once
#include "database/filers/OdBinaryData.h"
#include "runtime/OdStreamBuf.h"

class OdDbFilerController;

class OdStreamWithCrc : public OdStreamBuf
{
public:
  KIT_RX_DECLARE(OdStreamWithCrc);

  // The wrapped stream, held with one reference.
  void setInnerStream(OdStreamBuf* inner) { m_pInner = inner; }
  OdStreamBuf* innerStream() const { return m_pInner.get(); }

  // Forwarded to the wrapped stream.
  OdString fileName() override;
  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  void truncate() override;
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override;
  void rewind() override { seek(0, kOdSeekFromStart); }

protected:
  OdStreamWithCrc() = default;
  ~OdStreamWithCrc() override;
  OdStreamBufPtr m_pInner;
};

// CRC-16/ARC (reflected polynomial 0xA001, no final complement); the register starts at 0.
class OdStreamWithCrc16 : public OdStreamWithCrc
{
public:
  KIT_RX_DECLARE(OdStreamWithCrc16);
  OdStreamWithCrc16() = default;

  OdUInt16 crc() const { return m_crc; }
  void setCrc(OdUInt16 crc) { m_crc = crc; }
  static OdUInt16 update(OdUInt16 crc, const OdUInt8* bytes, OdUInt32 count);

  // Reads pass the bytes to the register after reading, writes before writing.
  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 count) override;
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 count) override;

private:
  OdUInt16 m_crc = 0;
};

// The reflected CRC-32 of IEEE 802.3; the register starts at 0xFFFFFFFF and is read as it
// stands (its complement is the usual CRC-32).
class OdStreamWithCrc32 : public OdStreamWithCrc
{
public:
  KIT_RX_DECLARE(OdStreamWithCrc32);
  OdStreamWithCrc32() = default;

  OdUInt32 crc() const { return m_crc; }
  void setCrc(OdUInt32 crc) { m_crc = crc; }
  static OdUInt32 update(OdUInt32 crc, const OdUInt8* bytes, OdUInt32 count);

  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 count) override;
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 count) override;

private:
  OdUInt32 m_crc = 0xFFFFFFFFu;
};

typedef OdSmartPtr<OdStreamWithCrc16> OdStreamWithCrc16Ptr;
typedef OdSmartPtr<OdStreamWithCrc32> OdStreamWithCrc32Ptr;
OdStreamWithCrc16Ptr createCrc16Stream(OdStreamBuf* inner);
OdStreamWithCrc32Ptr createCrc32Stream(OdStreamBuf* inner);

// The Adler-32 sum started from a seed (low half a, high half b) instead of 1.
OdUInt32 pageChecksum(OdUInt32 seed, const OdUInt8* bytes, OdUInt32 count);
OdUInt32 bufferChecksum(OdUInt32 seed, const OdBinaryData& bytes);

// Stores nothing and counts: the current and highest positions from a start value. Reads
// read nothing (a byte reads as 0); seeking is not applicable. Lives on its user's stack.
class OdMeasurementIo : public OdStreamBuf
{
public:
  explicit OdMeasurementIo(OdUInt32 start = 0) : m_start(start), m_current(start), m_highest(start) {}
  ~OdMeasurementIo() override;
  void addRef() override {}
  void release() override {}

  OdUInt64 tell() override { return m_current; }
  OdUInt64 length() override { return m_highest - m_start; }
  bool isEof() override { return m_current == m_highest; }
  OdUInt8 getByte() override { return 0; }
  void getBytes(void*, OdUInt32) override {}
  void putByte(OdUInt8) override { putBytes(nullptr, 1); }
  void putBytes(const void*, OdUInt32 count) override;

private:
  OdUInt32 m_start, m_current, m_highest;
};

// The controller's stream when it is exactly a CRC-16 stream, else null; the register of that
// stream (set: ignored, get: 0 for another stream).
OdStreamWithCrc16* findCrc16Stream(OdDbFilerController* controller);
void setCrc16(OdDbFilerController* controller, OdUInt16 crc);
OdUInt16 getCrc16(OdDbFilerController* controller);
// Forwarded to the controller's stream (and so through its checksum); integers least
// significant byte first.
OdUInt64 seekFile(OdDbFilerController* controller, OdInt64 offset, OdInt32 origin);
OdUInt64 tellFile(OdDbFilerController* controller);
void putFileByte(OdDbFilerController* controller, OdUInt8 value);
void putFileBytes(OdDbFilerController* controller, const void* bytes, OdUInt32 count);
void putFileInt16(OdDbFilerController* controller, OdInt16 value);
void putFileInt32(OdDbFilerController* controller, OdInt32 value);
void putFileInt64(OdDbFilerController* controller, OdInt64 value);
