// Byte streams that keep a running checksum of every byte passing through them to or from
// the stream they wrap (the CRC-16 of R13 to R2000 sections, the CRC-32 of the 2004 and later
// formats), the page checksum of the 2004 format, a stream that only counts what is written,
// and the file helpers through which loaders and writers reach their controller's stream.
#pragma once
#include "database/filing/OdBinaryData.h"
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
  // The wrapped stream; OdError eNullObjectPointer without one.
  OdStreamBuf& inner() const;
  OdStreamBufPtr m_pInner;
};

// The byte operations shared by the checksum streams: reads feed the bytes to the register
// after reading them, writes before writing them.
template <class Register, Register (*Update)(Register, const OdUInt8*, OdUInt32)>
class OdStreamWithCrcOf : public OdStreamWithCrc
{
public:
  Register crc() const { return m_crc; }
  void setCrc(Register crc) { m_crc = crc; }

  OdUInt8 getByte() override
  {
    const OdUInt8 value = inner().getByte();
    m_crc = Update(m_crc, &value, 1);
    return value;
  }
  void getBytes(void* buffer, OdUInt32 count) override
  {
    inner().getBytes(buffer, count);
    m_crc = Update(m_crc, static_cast<const OdUInt8*>(buffer), count);
  }
  void putByte(OdUInt8 value) override
  {
    m_crc = Update(m_crc, &value, 1);
    inner().putByte(value);
  }
  void putBytes(const void* buffer, OdUInt32 count) override
  {
    m_crc = Update(m_crc, static_cast<const OdUInt8*>(buffer), count);
    inner().putBytes(buffer, count);
  }

protected:
  explicit OdStreamWithCrcOf(Register start) : m_crc(start) {}

private:
  Register m_crc;
};

// CRC-16/ARC (reflected polynomial 0xA001, no final complement).
OdUInt16 odCrc16Update(OdUInt16 crc, const OdUInt8* bytes, OdUInt32 count);
// The reflected CRC-32 of IEEE 802.3, without the final complement.
OdUInt32 odCrc32Update(OdUInt32 crc, const OdUInt8* bytes, OdUInt32 count);

// The CRC-16 of R13 to R2000 sections; the register starts at 0.
class OdStreamWithCrc16 : public OdStreamWithCrcOf<OdUInt16, odCrc16Update>
{
public:
  KIT_RX_DECLARE(OdStreamWithCrc16);
  OdStreamWithCrc16() : OdStreamWithCrcOf(0) {}
  static OdUInt16 update(OdUInt16 crc, const OdUInt8* bytes, OdUInt32 count) { return odCrc16Update(crc, bytes, count); }
};

// The CRC-32 of the 2004 and later formats; the register starts at 0xFFFFFFFF and is read as
// it stands (its complement is the usual CRC-32).
class OdStreamWithCrc32 : public OdStreamWithCrcOf<OdUInt32, odCrc32Update>
{
public:
  KIT_RX_DECLARE(OdStreamWithCrc32);
  OdStreamWithCrc32() : OdStreamWithCrcOf(0xFFFFFFFFu) {}
  static OdUInt32 update(OdUInt32 crc, const OdUInt8* bytes, OdUInt32 count) { return odCrc32Update(crc, bytes, count); }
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
OdStreamWithCrc16* findCrc16Stream(OdStreamBuf* stream);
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
