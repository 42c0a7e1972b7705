// OdDwgStream: the bit-level codec of DWG object records. Every typed read and write of the
// DWG filer interface maps to one bit encoding of the format; positions, sizes and seeks
// count bits from the first bit of the bound buffer, bits run from the most significant bit
// of each byte, raw multi-byte values are little-endian and may start at any bit.
//
// The stream works in place on a byte array it does not own. Reading past the end of the
// valid bits throws OdError_DwgObjectImproperlyRead and leaves the position unchanged.
#pragma once
#include <cstring>
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdDbDwgFiler.h"

class OdError;
class OdGePoint3d;
class OdGeVector3d;

// A run of bits: the bytes and the number of valid bits in them (from the top of the first).
struct OdDwgBitBuffer
{
  OdBinaryData bytes;
  OdUInt32 bitCount = 0;
};

class OdDwgStream : public OdDbDwgFiler
{
public:
  KIT_RX_DECLARE(OdDwgStream);
  OdDwgStream();
  ~OdDwgStream() override;

  // Binding. Reading: end = bitCount (at most 8 x the length); the buffer must outlive the
  // binding and stay unchanged. Writing: end 0, position 0; an empty buffer first gets 256
  // zero bytes and a grow step of 4096.
  void openForRead(const OdBinaryData& buffer, OdUInt32 bitCount);
  void openForReadBytes(const OdBinaryData& buffer);
  void openForWrite(OdBinaryData& buffer);
  bool isBound() const { return m_pBuffer != nullptr; }
  // The bound byte array (null while unbound).
  const OdBinaryData* boundBuffer() const { return m_pBuffer; }
  bool isWritable() const { return m_bWritable; }
  // Valid bits while reading; the highest bit reached while writing.
  OdUInt64 endBits() const { return m_nEnd; }
  // Cuts the valid bits (reading only ever shrinks it to what the buffer holds).
  void setEndBits(OdUInt64 end);

  // Filer answers of a plain stream: the copy-filer kind, no controller.
  FilerType filerKind() const override { return kCopyFiler; }

  // Origin 0 start, 1 current, 2 end; a negative target throws OdError eOutOfRange.
  // A writable stream grows to hold the target byte; the end is not checked here.
  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override { return tellBits(); }
  // The whole bytes between the position and the end of the valid bits.
  OdUInt64 bytesLeft() const override { return m_nEnd > tellBits() ? (m_nEnd - tellBits()) / 8 : 0; }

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
  // Values of 2^56 and above do not fit the three-bit byte count: OdError eOutOfRange.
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

  // Stream-level operations.
  virtual OdUInt64 tellBits() const { return position(); }
  // Writing: trims the buffer to the bytes in use and unbinds it; the new length. Nothing
  // (and 0) on an unbound or read-only stream.
  virtual OdUInt32 releaseBuffer();
  // An object reference and its kind. A plain stream keeps the kind as two bits and the id
  // as its in-memory value: such data never leaves the process.
  virtual void readHandleRef(OdDbObjectId& id, OdInt32& kind);
  virtual double readRawDouble();
  // readDefaultDouble below.
  bool readBitDefaultDouble(double defaultValue, double& value) override;
  virtual void writeRawDouble(double value);
  // Every bit from the position to the end, packed from the top of the first byte; the count.
  virtual OdUInt32 readBitRange(OdDwgBitBuffer& out);
  // The bits of the buffer at the position; the count.
  virtual OdUInt32 writeBitRange(const OdDwgBitBuffer& bits);

  bool atEnd() const { return tellBits() >= m_nEnd; }

  // Raw forms. A bit within the whole bytes of a stream bound for reading comes out inline;
  // the rest, and the improper read, out of line.
  bool readBit()
  {
    if (m_nByte >= m_nWhole) return getBitsAcross(1) != 0;
    const bool value = ((m_pRead[m_nByte] >> (7 - m_nBit)) & 1) != 0;
    if (++m_nBit == 8) {
      m_nBit = 0;
      ++m_nByte;
    }
    return value;
  }
  OdUInt8 readBB() { return OdUInt8(getBits(2)); }
  OdUInt8 read3B() { return OdUInt8(getBits(3)); }
  OdUInt8 readRawChar();
  OdUInt16 readRawShort();
  OdUInt32 readRawLong();
  OdUInt16 readBitShort();
  void writeBit(bool value);
  void writeBB(OdUInt8 value);
  void write3B(OdUInt8 value);
  void writeRawChar(OdUInt8 value);
  void writeRawShort(OdUInt16 value);
  void writeRawLong(OdUInt32 value);
  void writeBitShort(OdUInt16 value);

  // Handle references: code x 16 + byte count, then the handle most significant byte first.
  void writeHandleRef(OdUInt8 code, OdUInt64 handle);
  // The code and handle as stored; more than 8 bytes throw 83.
  OdUInt8 readHandleRefCode(OdUInt64& handle);
  // Soft pointer 4, hard pointer 5, soft ownership 2, hard ownership 3, any other kind 0.
  void writeReference(const OdDbObjectId& id, OdInt32 kind);
  // The kind (code & 3) of the reference read; the handle through the out value.
  OdInt32 readReference(OdUInt64& handle);
  // The shortest of the absolute and relative forms of target against the reference handle.
  void writeRelativeHandleRef(OdUInt64 target, OdUInt64 reference);

  // Doubles against a default: two bits, then nothing, a patch of the low bytes, or a double.
  double readDefaultDouble(double defaultValue);
  void writeDefaultDouble(double value, double defaultValue);
  OdGePoint3d readPointWithDefault(const OdGePoint3d& defaultPoint);
  void writePointWithDefault(const OdGePoint3d& point, const OdGePoint3d& defaultPoint);
  // The two points of a line: a flag for zero z, each second coordinate against the first.
  void readPointPair(OdGePoint3d& first, OdGePoint3d& second);
  void writePointPair(const OdGePoint3d& first, const OdGePoint3d& second);

protected:
  // The id of a plain-stream reference and its raw form.
  OdDbObjectId readRawId();
  void writeRawId(OdInt32 kind, const OdDbObjectId& id);
  // The code page of 8-bit text: the filer's database's, else the current ANSI page.
  int textCodePage() const;

private:
  // Raises the improper-read error unless the next bits lie within the stream; the check
  // inline, the raise out of line.
  void need(OdUInt64 bits) const
  {
    if (!m_pBuffer || position() + bits > m_nEnd) failRead();
  }
  [[noreturn]] static void failRead();
  // Room for count bytes from the start: the common case (room enough) inline, the growth
  // and its checks out of line.
  void ensureBytes(OdUInt64 count)
  {
    if (!m_pBuffer || !m_bWritable || m_pBuffer->length() < count) growBytes(count);
  }
  void growBytes(OdUInt64 count);
  void advanceBits(OdUInt64 bits);
  void setPosition(OdUInt64 bits);
  OdUInt64 position() const { return OdUInt64(m_nByte) * 8 + m_nBit; }
  // The end follows the highest position written.
  void markWritten()
  {
    const OdUInt64 at = position();
    if (at > m_nEnd) m_nEnd = at;
  }
  // The low count bits of value (at most 3), the highest first.
  void putBits(OdUInt32 value, unsigned count);
  // The next count bits (at most 3), the first as the highest. Bits within the current byte
  // of a stream bound for reading (the one-, two- and three-bit codes mostly are) come out
  // inline with one shift; the rest, and the improper read, out of line.
  OdUInt32 getBits(unsigned count)
  {
    if (m_nBit + count > 8 || m_nByte >= m_nWhole) return getBitsAcross(count);
    return takeBitsWithin(m_pRead, count);
  }
  // The next count bits of data, all within the current byte.
  OdUInt32 takeBitsWithin(const OdUInt8* data, unsigned count)
  {
    const OdUInt32 next = m_nBit + count;
    const OdUInt32 value = (OdUInt32(data[m_nByte]) >> (8 - next)) & ((1u << count) - 1);
    m_nByte += next / 8;
    m_nBit = next % 8;
    return value;
  }
  OdUInt32 getBitsAcross(unsigned count);
  // The 64 bits from the position, the first as the highest; bits past the bound bytes read
  // as 0. What a read takes of them is checked against the end by takeChecked. Nine bytes from
  // the position within the bytes of a stream bound for reading come out inline with one load.
  OdUInt64 peekBits() const
  {
    if (m_nByte + 9 > m_nLength) return peekBitsNearEnd();
    const OdUInt8* data = m_pRead + m_nByte;
    return (bigEndianWord(data) << m_nBit) | (OdUInt32(data[8]) >> (8 - m_nBit));
  }
  // Out of line, so that the inline reads stay short.
  [[gnu::noinline]] OdUInt64 peekBitsNearEnd() const;
  static OdUInt64 bigEndianWord(const OdUInt8* bytes)
  {
    OdUInt64 word;
    std::memcpy(&word, bytes, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
  }
  // Moves on by count bits when they lie within the valid bits; else the improper read, the
  // position unchanged.
  void takeChecked(OdUInt64 count)
  {
    const OdUInt64 at = position() + count;
    if (at > m_nEnd) failRead();
    m_nByte = OdUInt32(at / 8);
    m_nBit = OdUInt32(at % 8);
  }
  // The raw double at the position (what readRawDouble answers, without its virtual call).
  double takeRawDouble();
  // The 64 bits after lead bits at the position, as they lie (first bit highest); the
  // improper read, the position unchanged, when they do not all lie within the valid bits.
  OdUInt64 takeWordAfter(unsigned lead);
  // A raw double after the two code bits at the position.
  double takeCodedRawDouble();
  // Codes 0 to 2 of the bit short (rawBits 16) and bit long (32) from their peeked bits: the
  // raw value, a byte, zero. Code 3 is the caller's.
  OdUInt32 takeBitCoded(OdUInt64 bits, unsigned rawBits);
  const OdUInt8* readData() const { return m_pBuffer->getPtr(); }
  // Called whenever the binding, the end or the position is set: the bytes the inline reads
  // take, while the stream is bound for reading only.
  void noteReadable()
  {
    const bool readable = m_pBuffer && !m_bWritable && m_pBuffer->length() != 0;
    m_pRead = readable ? m_pBuffer->getPtr() : nullptr;
    m_nWhole = readable ? OdUInt32(m_nEnd / 8) : 0;
    m_nLength = readable ? m_pBuffer->length() : 0;
  }

  bool m_bWritable = false;
  OdUInt64 m_nEnd = 0;
  OdBinaryData* m_pBuffer = nullptr;
  OdUInt32 m_nByte = 0;
  OdUInt32 m_nBit = 0;
  // Bound for reading only: the first byte, the count of whole bytes below the end (every
  // bit of a byte below it may be read) and the count of bytes bound (what peekBits may
  // load, the valid bits or not); null and 0 otherwise, when every read takes the checked way.
  const OdUInt8* m_pRead = nullptr;
  OdUInt32 m_nWhole = 0;
  OdUInt32 m_nLength = 0;
};
typedef OdSmartPtr<OdDwgStream> OdDwgStreamPtr;

// Thickness and extrusion in the short forms of R2000 and later (a single bit for the usual
// value), three or one bit-doubles before; the filer's file version decides.
double odDwgReadBitThickness(OdDbDwgFiler* filer);
void odDwgWriteBitThickness(OdDbDwgFiler* filer, double thickness);
OdGeVector3d odDwgReadBitExtrusion(OdDbDwgFiler* filer);
void odDwgWriteBitExtrusion(OdDbDwgFiler* filer, const OdGeVector3d& extrusion);

// OdError eOutOfRange for a text longer than a string's 16-bit length holds: "Out of range: a
// text of 70000 characters; DWG holds at most 65535".
OdError odDwgTextTooLong(int length);

// Modular chars on a byte cursor (advanced past the bytes read): 7 value bits a byte, low
// group first, 0x80 on every byte but the last. The signed form keeps 6 value bits and the
// sign (0x40) in its last byte. The number of bytes read. Longer than 10 (unsigned) or 6
// (signed) bytes, or running into end, throws OdError eDwgFileNeedsRecovery.
OdUInt32 odDwgReadModularChar(const OdUInt8*& cursor, const OdUInt8* end, OdUInt64& value);
OdUInt32 odDwgReadSignedModularChar(const OdUInt8*& cursor, const OdUInt8* end, OdInt32& value);
