// OdDwgStream: bit encodings of DWG object records over a byte array.
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/OdDwgStream.h"
#include <cstdint>
#include <cstring>
#include <string>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdErrorWithDetail.h"
#include "filers/dwg/OdError_DwgObjectImproperlyRead.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRawDouble.h"

// Encodes and decodes the values of DWG object records at arbitrary bit positions of a byte array
// the caller owns. Reading mostly peeks 64 bits with the first bit highest, decodes from that word
// and then advances with a check against the end; writing grows the array ahead of the position
// and changes just the bits it covers. A stream is bound by one of the open methods, and a written
// one is trimmed and unbound by releaseBuffer. The typed methods build on the raw ones, and the
// write of a value has to mirror its read bit for bit. The free functions at the end code
// thickness, extrusion and modular numbers.
KIT_RX_DEFINE_DYNAMIC(OdDwgStream, OdDbDwgFiler);

namespace {
const OdUInt32 kInitialBytes = 256;
const int kGrowStep = 4096;
// The largest byte index a stream addresses (positions stay within 32-bit byte indexes).
const OdUInt64 kMaxBytes = 0x7FFFFFFFu;

// A value peeked (its first byte highest) of bytes stored least significant first, in its low
// 16, 32 or 64 bits: the number they stand for.
OdUInt16 littleEndian16(OdUInt64 bits) { return __builtin_bswap16(OdUInt16(bits)); }
// Stored bytes 78 56 34 12 are peeked as 0x78563412 and become 0x12345678.
OdUInt32 littleEndian32(OdUInt64 bits) { return __builtin_bswap32(OdUInt32(bits)); }
OdUInt64 littleEndian64(OdUInt64 bits) { return __builtin_bswap64(bits); }

double clampCoordinate(double value)
{
  // Infinities are brought to the limits too, while a NaN fails both comparisons and passes
  // through unchanged.
  if (value > 1e100) return 1e100;
  if (value < -1e100) return -1e100;
  return value;
}

// One bit on: the mask halves, and after the last bit of a byte the next byte begins.
inline void nextBit(OdUInt32& byte, OdUInt32& bit, OdUInt8& mask)
{
  if (++bit == 8) {
    bit = 0;
    mask = 0x80;
    ++byte;
  } else {
    mask = OdUInt8(mask >> 1);
  }
}

// Bytes needed for a handle or offset: 0 for 0, else 1 to 8.
OdUInt8 significantBytes(OdUInt64 value)
{
  OdUInt8 n = 0;
  while (value) {
    ++n;
    value >>= 8;
  }
  return n;
}

// True when the offset needs more bytes than the target: strip a byte from both while the
// offset exceeds 255; the target reaching 0 first means the offset is longer.
bool offsetLonger(OdUInt64 offset, OdUInt64 target)
{
  // Offset 0x1234 against target 0x5678 ends at 0x12 and 0x56, so it is not longer; offset 0x100
  // against target 0x90 brings the target to 0 and is.
  while (offset > 255) {
    offset >>= 8;
    target >>= 8;
    if (target == 0) return true;
  }
  return false;
}
}  // namespace

OdDwgStream::OdDwgStream() = default;
OdDwgStream::~OdDwgStream() = default;

// ---- binding and position -------------------------------------------------------------------

void OdDwgStream::openForRead(const OdBinaryData& buffer, OdUInt32 bitCount)
{
  // The array is held by pointer, so it must outlive the reading. The cast drops const just to
  // share the member with writing; the flag set next makes growBytes refuse such a stream.
  m_pBuffer = const_cast<OdBinaryData*>(&buffer);
  m_bWritable = false;
  const OdUInt64 available = OdUInt64(buffer.length()) * 8;
  m_nEnd = bitCount < available ? bitCount : available;
  setPosition(0);
  noteReadable();
}

void OdDwgStream::openForReadBytes(const OdBinaryData& buffer)
{
  // From 0x20000000 bytes on, the length times 8 no longer fits 32 bits and would wrap, so the
  // largest count is passed instead.
  openForRead(buffer, buffer.length() >= 0x20000000u ? 0xFFFFFFFFu : buffer.length() * 8);
}

void OdDwgStream::openForWrite(OdBinaryData& buffer)
{
  // An array that already holds bytes keeps them, which lets odDwgAppendStringStream open a
  // record, seek to its end and go on writing.
  if (buffer.isEmpty()) {
    buffer.setGrowLength(kGrowStep);
    buffer.resize(kInitialBytes);
  }
  m_pBuffer = &buffer;
  m_bWritable = true;
  m_nEnd = 0;
  setPosition(0);
  noteReadable();
}

void OdDwgStream::setEndBits(OdUInt64 end)
{
  const OdUInt64 available = m_pBuffer ? OdUInt64(m_pBuffer->length()) * 8 : 0;
  m_nEnd = end < available ? end : available;
  noteReadable();
}

void OdDwgStream::setPosition(OdUInt64 bits)
{
  // Bit 21 is byte 2, bit 5, counted from the byte's highest bit. The bit index stays within 0 to
  // 7, which the shifts by 8 - m_nBit rely on.
  m_nByte = OdUInt32(bits / 8);
  m_nBit = OdUInt32(bits % 8);
}

void OdDwgStream::advanceBits(OdUInt64 bits) { setPosition(position() + bits); }

void OdDwgStream::failRead() { throw OdError_DwgObjectImproperlyRead(); }

void OdDwgStream::growBytes(OdUInt64 count)
{
  if (!m_pBuffer || !m_bWritable) throw OdError(eNotApplicable);
  if (count > kMaxBytes) throw OdError(eOutOfRange);
  if (m_pBuffer->length() >= count) return;
  // Room ahead, half as much again and at least 64 bytes, so that a body does not grow byte
  // by byte; the release trims the buffer to the bytes written, and the room ahead is zero
  // like the padding bits.
  OdUInt64 room = count + 64 + OdUInt64(m_pBuffer->length()) / 2;
  // Going from 256 bytes to 257 asks for 257 + 64 + 128 = 449. The cap comes after the check of
  // count, so the result still covers what was asked for.
  if (room > kMaxBytes) room = kMaxBytes;
  m_pBuffer->resize(OdUInt32(room));
}


void OdDwgStream::seek(OdInt64 offset, OdInt32 origin)
{
  // Origin 1 counts from the current position and 2 from the end; other values count from the
  // start.
  OdInt64 base = 0;
  if (origin == 1) base = OdInt64(tellBits());
  else if (origin == 2) base = OdInt64(m_nEnd);
  const OdInt64 target = base + offset;
  if (target < 0 || OdUInt64(target) / 8 > kMaxBytes) throw OdError(eOutOfRange);
  // A writer may seek past what it has written, so the target byte is made to exist. A reader is
  // held only to the addressable range here and may be placed beyond its end.
  if (m_bWritable) ensureBytes(OdUInt64(target) / 8 + 1);
  setPosition(OdUInt64(target));
  noteReadable();
}

OdUInt32 OdDwgStream::releaseBuffer()
{
  if (!m_pBuffer || !m_bWritable) return 0;
  // The cut is made at the current position, not at the furthest one written, so a caller that has
  // gone back to change earlier bits must return to the end first.
  const OdUInt32 used = OdUInt32((tellBits() + 7) / 8);
  if (m_pBuffer->length() > used) m_pBuffer->resize(used);
  const OdUInt32 length = m_pBuffer->length();
  // Unbinds the stream from the caller's array; a second call then finds no buffer and returns 0.
  m_pBuffer = nullptr;
  m_bWritable = false;
  m_nEnd = 0;
  setPosition(0);
  noteReadable();
  return length;
}

int OdDwgStream::textCodePage() const
{
  OdDbDatabase* db = database();
  int codePage = db ? OdDbAccess::codePage(db) : 0;
  // A stream without a database, or one whose database reports code page 0, falls back to kCpCnt.
  return codePage ? codePage : int(kCpCnt);
}

// ---- raw reads ------------------------------------------------------------------------------

OdUInt32 OdDwgStream::getBitsAcross(unsigned count)
{
  need(count);
  const OdUInt8* data = readData();
  if (m_nBit + count <= 8) return takeBitsWithin(data, count);
  // Across one byte boundary: both bytes at once (need found the second within the stream).
  const unsigned end = m_nBit + count;
  if (end <= 16) {
    const OdUInt32 window = (OdUInt32(data[m_nByte]) << 8) | data[m_nByte + 1];
    const OdUInt32 value = (window >> (16 - end)) & ((1u << count) - 1);
    m_nByte += 1;
    m_nBit = end - 8;
    return value;
  }
  OdUInt32 byte = m_nByte;
  OdUInt32 bit = m_nBit;
  OdUInt8 mask = OdUInt8(0x80 >> bit);
  OdUInt32 value = 0;
  while (count--) {
    value = (value << 1) | ((data[byte] & mask) ? 1 : 0);
    nextBit(byte, bit, mask);
  }
  m_nByte = byte;
  m_nBit = bit;
  return value;
}

OdUInt64 OdDwgStream::peekBitsNearEnd() const
{
  // The bytes from the position that the buffer holds, zero after them.
  OdUInt8 bytes[9] = {};
  if (m_pBuffer) {
    const OdUInt32 length = m_pBuffer->length();
    const OdUInt8* data = m_pBuffer->getPtr();
    for (OdUInt32 i = 0; i < 9 && m_nByte + i < length; ++i) bytes[i] = data[m_nByte + i];
  }
  // Sixty-four bits that start inside a byte touch nine bytes. At bit 0 the ninth is shifted right
  // by 8 and adds nothing. Copying first keeps the peek from reading beyond the array, and the
  // caller's own check rejects a value that reaches past the end.
  return (bigEndianWord(bytes) << m_nBit) | (OdUInt32(bytes[8]) >> (8 - m_nBit));
}

OdUInt8 OdDwgStream::readRawChar()
{
  const OdUInt64 bits = peekBits();
  takeChecked(8);
  return OdUInt8(bits >> 56);
}

OdUInt16 OdDwgStream::readRawShort()
{
  const OdUInt64 bits = peekBits();
  takeChecked(16);
  return littleEndian16(bits >> 48);
}

OdUInt32 OdDwgStream::readRawLong()
{
  const OdUInt64 bits = peekBits();
  takeChecked(32);
  return littleEndian32(bits >> 32);
}

void OdDwgStream::readBytes(void* buffer, OdUInt32 count)
{
  if (!count) return;
  // The whole run is checked before the first byte is copied, so a short stream fails with the
  // output untouched.
  need(OdUInt64(count) * 8);
  OdUInt8* out = static_cast<OdUInt8*>(buffer);
  const OdUInt8* data = readData() + m_nByte;
  if (!m_nBit) {
    std::memcpy(out, data, count);
  } else {
    // Off a byte boundary, eight bytes a step from nine on a little-endian host (the byte
    // after the last is within the stream: the bits read reach into it).
    const unsigned shift = m_nBit;
    OdUInt32 i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; i + 8 <= count; i += 8) {
      OdUInt64 word;
      std::memcpy(&word, data + i, 8);
      // Swapping puts the first stored byte highest, so that a left shift carries bits from each
      // byte into the one before it; the ninth byte fills the gap at the bottom. The second swap
      // restores memory order.
      word = (__builtin_bswap64(word) << shift) | (data[i + 8] >> (8 - shift));
      word = __builtin_bswap64(word);
      std::memcpy(out + i, &word, 8);
    }
#endif
    for (; i < count; ++i) out[i] = OdUInt8((data[i] << shift) | (data[i + 1] >> (8 - shift)));
  }
  // Whole bytes were taken, so the bit offset within the byte does not change.
  m_nByte += count;
}

double OdDwgStream::readRawDouble() { return takeRawDouble(); }

double OdDwgStream::takeRawDouble()
{
  const OdUInt64 bits = peekBits();
  takeChecked(64);
  return odRawDouble(littleEndian64(bits));
}

// Decodes the form shared by shorts and longs: code 0 is followed by the raw value, code 1 by one
// unsigned byte, and code 2 stands for 0. Code 3 differs between the two, so the callers deal with
// it beforehand.
OdUInt32 OdDwgStream::takeBitCoded(OdUInt64 bits, unsigned rawBits)
{
  switch (bits >> 62) {
  case 0:
    takeChecked(2 + rawBits);
    // Two code bits and 16 value bits leave 64 - 18 = 46 bits below the short; a long leaves 30.
    return rawBits == 16 ? littleEndian16(bits >> 46) : littleEndian32(bits >> 30);
  case 1:
    takeChecked(10);
    return OdUInt8(bits >> 54);
  default:
    takeChecked(2);
    return 0;
  }
}

OdUInt16 OdDwgStream::readBitShort()
{
  // The two code bits and what follows them come out of one peek.
  const OdUInt64 bits = peekBits();
  if ((bits >> 62) == 3) {
    takeChecked(2);
    return 256;
  }
  return OdUInt16(takeBitCoded(bits, 16));
}

// ---- raw writes -----------------------------------------------------------------------------

void OdDwgStream::putBits(OdUInt32 value, unsigned count)
{
  // At most three bits: they reach into the next byte at most, which then must exist.
  ensureBytes(OdUInt64(m_nByte) + 2);
  OdUInt8* data = m_pBuffer->mutableData();
  OdUInt32 byte = m_nByte;
  OdUInt32 bit = m_nBit;
  OdUInt8 mask = OdUInt8(0x80 >> bit);
  while (count--) {
    // Zero bits are cleared rather than skipped, because after a seek back the bytes may hold
    // older data. Bits go out highest first.
    if ((value >> count) & 1) data[byte] = OdUInt8(data[byte] | mask);
    else data[byte] = OdUInt8(data[byte] & ~mask);
    nextBit(byte, bit, mask);
  }
  m_nByte = byte;
  m_nBit = bit;
  markWritten();
}

void OdDwgStream::writeBit(bool value) { putBits(value ? 1 : 0, 1); }

void OdDwgStream::writeBB(OdUInt8 value) { putBits(value & 3, 2); }

void OdDwgStream::write3B(OdUInt8 value) { putBits(value & 7, 3); }

void OdDwgStream::writeRawChar(OdUInt8 value)
{
  ensureBytes(OdUInt64(m_nByte) + 2);
  OdUInt8* data = m_pBuffer->mutableData() + m_nByte;
  if (!m_nBit) {
    data[0] = value;
  } else {
    // The bits before the position and after the byte keep their old values.
    const unsigned shift = m_nBit;
    // At bit 3 the mask is 0xE0: the first byte keeps its top three bits and takes the upper five
    // of the value, and the next byte takes the lower three at its top.
    const OdUInt8 keepHigh = OdUInt8(0xFF << (8 - shift));
    data[0] = OdUInt8((data[0] & keepHigh) | (value >> shift));
    data[1] = OdUInt8((data[1] & ~keepHigh) | OdUInt8(value << (8 - shift)));
  }
  ++m_nByte;
  markWritten();
}

void OdDwgStream::writeRawShort(OdUInt16 value)
{
  const OdUInt8 bytes[2] = {OdUInt8(value), OdUInt8(value >> 8)};
  writeBytes(bytes, 2);
}

void OdDwgStream::writeRawLong(OdUInt32 value)
{
  const OdUInt8 bytes[4] = {OdUInt8(value), OdUInt8(value >> 8), OdUInt8(value >> 16), OdUInt8(value >> 24)};
  writeBytes(bytes, 4);
}

void OdDwgStream::writeBytes(const void* buffer, OdUInt32 count)
{
  if (!count) return;
  // One byte more than the data, because off a byte boundary the last value spills into the
  // following byte.
  ensureBytes(OdUInt64(m_nByte) + count + 1);
  const OdUInt8* in = static_cast<const OdUInt8*>(buffer);
  OdUInt8* data = m_pBuffer->mutableData() + m_nByte;
  if (!m_nBit) {
    std::memcpy(data, in, count);
  } else {
    const unsigned shift = m_nBit;
    const OdUInt8 keepHigh = OdUInt8(0xFF << (8 - shift));
    data[0] = OdUInt8(data[0] & keepHigh);
    for (OdUInt32 i = 0; i < count; ++i) {
      data[i] = OdUInt8(data[i] | (in[i] >> shift));
      // Bytes inside the run are zeroed so that the next OR starts from nothing; the last one
      // keeps the bits that lie after the written range.
      data[i + 1] = OdUInt8(i + 1 < count ? 0 : (data[i + 1] & ~keepHigh));
      data[i + 1] = OdUInt8(data[i + 1] | OdUInt8(in[i] << (8 - shift)));
    }
  }
  m_nByte += count;
  markWritten();
}

void OdDwgStream::writeRawDouble(double value)
{
  const OdUInt64 bits = odRawBits(value);
  OdUInt8 bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = OdUInt8(bits >> (8 * i));
  writeBytes(bytes, 8);
}

// Zero and 256 take 2 bits, 1 to 255 take 10, and other values 18. A negative OdInt16 arrives here
// as a large unsigned number, -1 as 65535, and so takes the long form.
void OdDwgStream::writeBitShort(OdUInt16 value)
{
  if (value == 0) {
    writeBB(2);
  } else if (value <= 255) {
    writeBB(1);
    writeRawChar(OdUInt8(value));
  } else if (value == 256) {
    writeBB(3);
  } else {
    writeBB(0);
    writeRawShort(value);
  }
}

// ---- typed reads ----------------------------------------------------------------------------

bool OdDwgStream::readBool() { return readBit(); }
OdInt8 OdDwgStream::readInt8() { return OdInt8(readRawChar()); }
OdUInt8 OdDwgStream::readUInt8() { return readRawChar(); }
OdInt16 OdDwgStream::readInt16() { return OdInt16(readBitShort()); }

OdInt32 OdDwgStream::readInt32()
{
  const OdUInt64 bits = peekBits();
  // Longs have no meaning for code 3, unlike shorts, so it fails before the position has moved.
  if ((bits >> 62) == 3) failRead();
  return OdInt32(takeBitCoded(bits, 32));
}

OdInt64 OdDwgStream::readInt64()
{
  const OdUInt64 start = position();
  // Three bits give a count of 0 to 7, so the value has at most 56 bits and is not negative. Count
  // 2 with bytes 34 12 reads as 0x1234.
  const OdUInt8 count = read3B();
  if (position() + OdUInt64(count) * 8 > m_nEnd) {
    setPosition(start);
    throw OdError_DwgObjectImproperlyRead();
  }
  OdUInt64 value = 0;
  for (OdUInt8 i = 0; i < count; ++i) value |= OdUInt64(readRawChar()) << (8 * i);
  return OdInt64(value);
}

double OdDwgStream::readDouble()
{
  switch (peekBits() >> 62) {
  case 0: return takeCodedRawDouble();
  case 1:
    takeChecked(2);
    return 1.0;
  case 2:
    takeChecked(2);
    return 0.0;
  default:
    // Code 3 stands for no double; the read fails with the position still at the code.
    failRead();
  }
}

OdUInt64 OdDwgStream::takeWordAfter(unsigned lead)
{
  // The whole of lead and word is checked first, so that a short stream keeps its position.
  const OdUInt64 start = position();
  if (start + lead + 64 > m_nEnd) failRead();
  // Code and double together take 66 bits, more than one peek holds, so the position moves past
  // the lead before the word is peeked.
  setPosition(start + lead);
  const OdUInt64 bits = peekBits();
  setPosition(start + lead + 64);
  return bits;
}

double OdDwgStream::takeCodedRawDouble() { return odRawDouble(littleEndian64(takeWordAfter(2))); }

OdString OdDwgStream::readString()
{
  const OdUInt64 start = position();
  const OdUInt16 count = readBitShort();
  if (!count) return OdString();
  // Checked before the allocation, so a damaged count does not reserve memory for bytes the stream
  // lacks. The position goes back to the count before the throw.
  if (position() + OdUInt64(count) * 8 > m_nEnd) {
    setPosition(start);
    throw OdError_DwgObjectImproperlyRead();
  }
  std::string bytes(count, '\0');
  readBytes(&bytes[0], count);
  // A stored terminator is dropped; other zero bytes stay.
  int length = int(count);
  // Four stored bytes 'A', 'B', 'C' and 0 give a text made from three; just one final zero is
  // dropped.
  if (bytes[size_t(count) - 1] == '\0') --length;
  return OdString(bytes.data(), length, textCodePage());
}

OdUInt8 OdDwgStream::readHandleRefCode(OdUInt64& handle)
{
  // The head (code x 16 + byte count) and up to seven handle bytes come out of one peek.
  const OdUInt64 bits = peekBits();
  const OdUInt8 code = OdUInt8(bits >> 60);
  const unsigned count = unsigned(bits >> 56) & 0x0F;
  // The low half of the head can say up to 15, but a handle has at most 8 bytes.
  if (count > 8) failRead();
  if (count < 8) {
    takeChecked(8 + 8 * count);
    // Head 0x52 with bytes 12 34 is code 5 and handle 0x1234: the first shift drops the head, the
    // second leaves the two bytes lowest. Count 0 is set apart because a shift by 64 is undefined.
    handle = count ? (bits << 8) >> (64 - 8 * count) : 0;
    return code;
  }
  // A full handle and its head make 72 bits and need a second peek. Handles are stored highest
  // byte first, so the word is used without swapping.
  handle = takeWordAfter(8);
  return code;
}

OdUInt64 OdDwgStream::readHandle()
{
  OdUInt64 handle = 0;
  readHandleRefCode(handle);
  return handle;
}

// Reverses the codes of writeReference: 4, 5, 2 and 3 masked with 3 give the kinds 0, 1, 2 and 3.
OdInt32 OdDwgStream::readReference(OdUInt64& handle) { return OdInt32(readHandleRefCode(handle) & 3); }

// The stored value is the address of the stub itself, in the host's size and byte order. It
// therefore has meaning just inside the running process that wrote it, while that stub exists.
OdDbObjectId OdDwgStream::readRawId()
{
  need(OdUInt64(sizeof(void*)) * 8);
  std::uintptr_t value = 0;
  readBytes(&value, OdUInt32(sizeof(value)));
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(value));
}

void OdDwgStream::readHandleRef(OdDbObjectId& id, OdInt32& kind)
{
  // Kind and address are checked together, so a short stream fails before the kind is taken.
  need(2 + OdUInt64(sizeof(void*)) * 8);
  kind = readBB();
  id = readRawId();
}

// The other three id reads forward here: the kind in the stream is read and dropped, not compared
// with the one asked for.
OdDbObjectId OdDwgStream::readSoftOwnershipId()
{
  OdDbObjectId id;
  OdInt32 kind;
  readHandleRef(id, kind);
  return id;
}

OdDbObjectId OdDwgStream::readHardOwnershipId() { return readSoftOwnershipId(); }
OdDbObjectId OdDwgStream::readHardPointerId() { return readSoftOwnershipId(); }
OdDbObjectId OdDwgStream::readSoftPointerId() { return readSoftOwnershipId(); }

OdGePoint2d OdDwgStream::readPoint2d()
{
  need(128);
  // x is taken in a statement of its own because C++ leaves the order of evaluating arguments
  // open; two reads in one call could swap the coordinates.
  const double x = clampCoordinate(takeRawDouble());
  return OdGePoint2d(x, clampCoordinate(takeRawDouble()));
}

OdGeVector2d OdDwgStream::readVector2d()
{
  const OdGePoint2d p = readPoint2d();
  return OdGeVector2d(p.x, p.y);
}

OdGePoint3d OdDwgStream::readPoint3d()
{
  // The coordinates here are coded doubles of 2 or 66 bits each, so their total length cannot be
  // checked up front as in readPoint2d.
  const double x = clampCoordinate(readDouble());
  const double y = clampCoordinate(readDouble());
  return OdGePoint3d(x, y, clampCoordinate(readDouble()));
}

OdGeVector3d OdDwgStream::readVector3d()
{
  const OdGePoint3d p = readPoint3d();
  return OdGeVector3d(p.x, p.y, p.z);
}

OdGeScale3d OdDwgStream::readScale3d()
{
  if (fileVersion() <= kDbRelease14) {
    const double x = readDouble();
    const double y = readDouble();
    return OdGeScale3d(x, y, readDouble());
  }
  // After R14 two flags choose the form: both set means all factors are 1; the second alone means
  // x is 1 and y and z are coded against 1; the first alone means one raw value serves all three;
  // neither means y and z are coded against x.
  const bool a = readBit();
  const bool b = readBit();
  if (a && b) return OdGeScale3d(1.0, 1.0, 1.0);
  if (b) {
    const double y = readDefaultDouble(1.0);
    return OdGeScale3d(1.0, y, readDefaultDouble(1.0));
  }
  const double x = takeRawDouble();
  if (a) return OdGeScale3d(x, x, x);
  const double y = readDefaultDouble(x);
  return OdGeScale3d(x, y, readDefaultDouble(x));
}

// ---- typed writes ---------------------------------------------------------------------------

void OdDwgStream::writeBool(bool value) { writeBit(value); }
void OdDwgStream::writeInt8(OdInt8 value) { writeRawChar(OdUInt8(value)); }
void OdDwgStream::writeUInt8(OdUInt8 value) { writeRawChar(value); }
void OdDwgStream::writeInt16(OdInt16 value) { writeBitShort(OdUInt16(value)); }

void OdDwgStream::writeInt32(OdInt32 value)
{
  if (value == 0) {
    writeBB(2);
  } else if (value > 0 && value <= 255) {
    writeBB(1);
    writeRawChar(OdUInt8(value));
  } else {
    // Negative values land here, since the one-byte form is read back unsigned. So does 256, which
    // has no short code among longs.
    writeBB(0);
    writeRawLong(OdUInt32(value));
  }
}

void OdDwgStream::writeInt64(OdInt64 value)
{
  // The length is written in three bits, so at most seven bytes can be announced.
  if (value >= (OdInt64(1) << 56)) throw OdError(eOutOfRange);
  // Zero and negative values have no bytes; they read back as 0.
  const OdUInt8 count = value > 0 ? significantBytes(OdUInt64(value)) : 0;
  write3B(count);
  for (OdUInt8 i = 0; i < count; ++i) writeRawChar(OdUInt8(OdUInt64(value) >> (8 * i)));
}

void OdDwgStream::writeDouble(double value)
{
  // Negative zero compares equal to 0.0, so it is stored with the same two bits and loses its
  // sign.
  if (value == 0.0) {
    writeBB(2);
  } else if (value == 1.0) {
    writeBB(1);
  } else {
    writeBB(0);
    writeRawDouble(value);
  }
}

// Builds the error and returns it; the callers throw. The string stream of OdDwgR21Stream uses it
// as well.
OdError odDwgTextTooLong(int length)
{
  OdString detail;
  detail.format(OD_T(": a text of %d characters; DWG holds at most 65535"), length);
  return odErrorWithDetail(eOutOfRange, detail);
}

void OdDwgStream::writeString(const OdString& value)
{
  const OdAnsiString text(value, textCodePage());
  // This is the length in bytes after conversion to the code page, and the limit applies to it. No
  // terminator is written.
  const int length = text.getLength();
  if (length > 0xFFFF) throw odDwgTextTooLong(length);
  writeBitShort(OdUInt16(length));
  writeBytes(text.c_str(), OdUInt32(length));
}

void OdDwgStream::writeHandleRef(OdUInt8 code, OdUInt64 handle)
{
  const OdUInt8 count = significantBytes(handle);
  OdUInt8 bytes[9];
  bytes[0] = OdUInt8(((code & 0x0F) << 4) | count);
  // Highest byte first, opposite to the raw numbers: code 5 with handle 0x1234 becomes 52 12 34. A
  // zero handle is the head alone.
  for (int i = 0; i < count; ++i) bytes[1 + i] = OdUInt8(handle >> (8 * (count - 1 - i)));
  writeBytes(bytes, OdUInt32(count) + 1);
}

void OdDwgStream::writeHandle(OdUInt64 value) { writeHandleRef(0, value); }

void OdDwgStream::writeReference(const OdDbObjectId& id, OdInt32 kind)
{
  // Indexed by kind; a kind outside 0 to 3 is written with code 0.
  static const OdUInt8 kCodes[4] = {4, 5, 2, 3};
  const OdUInt8 code = (kind >= 0 && kind <= 3) ? kCodes[kind] : 0;
  writeHandleRef(code, OdUInt64(id.getHandle()));
}

// Writes the shorter of offset and absolute handle. Against reference 0x100, target 0x101 is the
// single byte 60, 0xFF is 80 and 0x105 is A1 05. Target 0x50 against 0x1000 has the offset 0xFB0,
// longer than the handle itself, so it goes out absolute as 41 50.
void OdDwgStream::writeRelativeHandleRef(OdUInt64 target, OdUInt64 reference)
{
  if (target == 0) {
    writeHandleRef(4, 0);
  } else if (target < reference) {
    const OdUInt64 offset = reference - target;
    if (offset == 1) writeHandleRef(8, 0);
    else if (!offsetLonger(offset, target)) writeHandleRef(12, offset);
    else writeHandleRef(4, target);
  } else {
    const OdUInt64 offset = target - reference;
    if (offset == 1) writeHandleRef(6, 0);
    else if (!offsetLonger(offset, target)) writeHandleRef(10, offset);
    else writeHandleRef(4, target);
  }
}

// Must match readHandleRef: two bits of kind, then the stub's address. Streams that store real
// handles override the id methods that lead here.
void OdDwgStream::writeRawId(OdInt32 kind, const OdDbObjectId& id)
{
  writeBB(OdUInt8(kind & 3));
  const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(id.stub());
  writeBytes(&value, OdUInt32(sizeof(value)));
}

void OdDwgStream::writeSoftOwnershipId(const OdDbObjectId& id) { writeRawId(kSoftOwnershipRef, id); }
void OdDwgStream::writeHardOwnershipId(const OdDbObjectId& id) { writeRawId(kHardOwnershipRef, id); }
void OdDwgStream::writeSoftPointerId(const OdDbObjectId& id) { writeRawId(kSoftPointerRef, id); }
void OdDwgStream::writeHardPointerId(const OdDbObjectId& id) { writeRawId(kHardPointerRef, id); }

void OdDwgStream::writePoint2d(const OdGePoint2d& value)
{
  writeRawDouble(value.x);
  writeRawDouble(value.y);
}

void OdDwgStream::writeVector2d(const OdGeVector2d& value)
{
  writeRawDouble(value.x);
  writeRawDouble(value.y);
}

void OdDwgStream::writePoint3d(const OdGePoint3d& value)
{
  // Three-dimensional points use coded doubles, 6 bits for the origin, while the two-dimensional
  // ones above are raw and take 128 bits whatever their value.
  writeDouble(value.x);
  writeDouble(value.y);
  writeDouble(value.z);
}

void OdDwgStream::writeVector3d(const OdGeVector3d& value)
{
  writeDouble(value.x);
  writeDouble(value.y);
  writeDouble(value.z);
}

void OdDwgStream::writeScale3d(const OdGeScale3d& value)
{
  if (fileVersion() <= kDbRelease14) {
    writeDouble(value.sx);
    writeDouble(value.sy);
    writeDouble(value.sz);
    return;
  }
  // Testing x against 1 first gives a unit scale its 2-bit form. Scale (2, 2, 2) takes 2 + 64
  // bits; (1, 2, 1) takes two flags, 66 bits for y and 2 for z, 70 in all.
  if (value.sx == 1.0) {
    const bool a = value.sy == 1.0 && value.sz == 1.0;
    writeBit(a);
    writeBit(true);
    if (!a) {
      writeDefaultDouble(value.sy, 1.0);
      writeDefaultDouble(value.sz, 1.0);
    }
    return;
  }
  const bool a = value.sx == value.sy && value.sx == value.sz;
  writeBit(a);
  writeBit(false);
  writeRawDouble(value.sx);
  if (!a) {
    writeDefaultDouble(value.sy, value.sx);
    writeDefaultDouble(value.sz, value.sx);
  }
}

// ---- doubles against defaults and point pairs -------------------------------------------------

double OdDwgStream::readDefaultDouble(double defaultValue)
{
  const OdUInt64 bits = peekBits();
  const unsigned code = unsigned(bits >> 62);
  if (code == 0) {
    takeChecked(2);
    return defaultValue;
  }
  // Code 3 stores the double in full, for values whose top 16 bits differ from the default's.
  if (code == 3) return takeCodedRawDouble();
  // The patch bytes after the code, the first highest: four for the low half, or two for
  // bits 32 to 47 and then those four.
  const OdUInt64 patch = bits << 2;
  OdUInt64 value = odRawBits(defaultValue);
  if (code == 1) {
    takeChecked(34);
    return odRawDouble((value & ~OdUInt64(0xFFFFFFFF)) | littleEndian32(patch >> 32));
  }
  takeChecked(50);
  // The stored order is bits 32 to 47 and then the low half, so the long starts 16 bits into the
  // patch. The top 16 bits stay those of the default.
  value = (value & ~(OdUInt64(0xFFFF) << 32)) | (OdUInt64(littleEndian16(patch >> 48)) << 32);
  return odRawDouble((value & ~OdUInt64(0xFFFFFFFF)) | littleEndian32(patch >> 16));
}

bool OdDwgStream::readBitDefaultDouble(double defaultValue, double& value)
{
  value = readDefaultDouble(defaultValue);
  return true;
}

void OdDwgStream::writeDefaultDouble(double value, double defaultValue)
{
  if (value == defaultValue) {
    writeBB(0);
    return;
  }
  const OdUInt64 v = odRawBits(value);
  const OdUInt64 d = odRawBits(defaultValue);
  // Against 1.0, whose bits are 0x3FF0000000000000, a value of 1 + 2^-21 differs in the low half
  // and takes 34 bits. The value 1 + 2^-10 also differs in bits 32 to 47 and takes 50, and 1.5
  // differs in the top 16 and takes 66.
  if ((v >> 48) == (d >> 48)) {
    if (((v >> 32) & 0xFFFF) == ((d >> 32) & 0xFFFF)) {
      writeBB(1);
    } else {
      writeBB(2);
      writeRawChar(OdUInt8(v >> 32));
      writeRawChar(OdUInt8(v >> 40));
    }
    writeRawLong(OdUInt32(v));
    return;
  }
  writeBB(3);
  writeRawDouble(value);
}

OdGePoint3d OdDwgStream::readPointWithDefault(const OdGePoint3d& defaultPoint)
{
  const double x = readDefaultDouble(defaultPoint.x);
  const double y = readDefaultDouble(defaultPoint.y);
  return OdGePoint3d(x, y, readDefaultDouble(defaultPoint.z));
}

void OdDwgStream::writePointWithDefault(const OdGePoint3d& point, const OdGePoint3d& defaultPoint)
{
  writeDefaultDouble(point.x, defaultPoint.x);
  writeDefaultDouble(point.y, defaultPoint.y);
  writeDefaultDouble(point.z, defaultPoint.z);
}

void OdDwgStream::readPointPair(OdGePoint3d& first, OdGePoint3d& second)
{
  // The second point is coded against the first, axis by axis, so each first coordinate has to be
  // read before its partner. Two equal points with z 0 take 1 + 2 x (64 + 2) = 133 bits.
  const bool flatZ = readBit();
  first.x = takeRawDouble();
  second.x = readDefaultDouble(first.x);
  first.y = takeRawDouble();
  second.y = readDefaultDouble(first.y);
  if (flatZ) {
    first.z = second.z = 0.0;
  } else {
    first.z = takeRawDouble();
    second.z = readDefaultDouble(first.z);
  }
}

void OdDwgStream::writePointPair(const OdGePoint3d& first, const OdGePoint3d& second)
{
  const bool flatZ = first.z == 0.0 && second.z == 0.0;
  writeBit(flatZ);
  writeRawDouble(first.x);
  writeDefaultDouble(second.x, first.x);
  writeRawDouble(first.y);
  writeDefaultDouble(second.y, first.y);
  if (!flatZ) {
    writeRawDouble(first.z);
    writeDefaultDouble(second.z, first.z);
  }
}

// ---- bit ranges -------------------------------------------------------------------------------

OdUInt32 OdDwgStream::readBitRange(OdDwgBitBuffer& out)
{
  const OdUInt64 position = tellBits();
  // A position past the end gives an empty range instead of a wrapped count.
  const OdUInt64 count = m_nEnd > position ? m_nEnd - position : 0;
  out.bitCount = OdUInt32(count);
  out.bytes.clear();
  out.bytes.resize(OdUInt32((count + 7) / 8));
  const OdUInt32 whole = OdUInt32(count / 8);
  if (whole) readBytes(out.bytes.begin(), whole);
  const OdUInt32 rest = OdUInt32(count % 8);
  // With 21 bits left, two whole bytes are copied and the other five bits are read singly, since a
  // full byte would run past the end. They sit at the top of the last byte, with zeros below.
  if (rest) {
    OdUInt8 last = 0;
    for (OdUInt32 i = 0; i < rest; ++i)
      if (readBit()) last = OdUInt8(last | (0x80 >> i));
    out.bytes[whole] = last;
  }
  return out.bitCount;
}

OdUInt32 OdDwgStream::writeBitRange(const OdDwgBitBuffer& bits)
{
  const OdUInt32 count = bits.bitCount;
  const OdUInt32 whole = count / 8;
  const OdUInt32 rest = count % 8;
  // An array too short for its bit count is refused before anything is written.
  if (OdUInt64(whole) + (rest ? 1 : 0) > bits.bytes.length()) throw OdError(eInvalidInput);
  writeBytes(bits.bytes.getPtr(), whole);
  if (rest) {
    const OdUInt8 last = bits.bytes[whole];
    for (OdUInt32 i = 0; i < rest; ++i) writeBit((last & (0x80 >> i)) != 0);
  }
  return count;
}

// ---- free helpers -----------------------------------------------------------------------------

double odDwgReadBitThickness(OdDbDwgFiler* filer)
{
  // The flag bit exists just after R14; && keeps it from being read from older streams, where the
  // double comes first.
  if (filer->fileVersion() > kDbRelease14 && filer->readBool()) return 0.0;
  return filer->readDouble();
}

void odDwgWriteBitThickness(OdDbDwgFiler* filer, double thickness)
{
  if (filer->fileVersion() > kDbRelease14) {
    // Thickness within 1e-10 of zero is stored as the flag alone and reads back as exactly 0.
    // Older versions have no flag and keep such a value.
    const bool zero = thickness >= -1e-10 && thickness <= 1e-10;
    filer->writeBool(zero);
    if (zero) return;
  }
  filer->writeDouble(thickness);
}

namespace {
// A vector along z keeps only its direction: z becomes +1 or -1.
void fixAxisExtrusion(OdGeVector3d& v)
{
  // For example, (0, 0, 5) becomes (0, 0, 1). A vector with an x or y part is left alone and is
  // not normalized.
  if (v.x == 0.0 && v.y == 0.0) v.z = v.z > 0.0 ? 1.0 : -1.0;
}
}  // namespace

OdGeVector3d odDwgReadBitExtrusion(OdDbDwgFiler* filer)
{
  if (filer->fileVersion() > kDbRelease14 && filer->readBool()) return OdGeVector3d(0.0, 0.0, 1.0);
  const double x = filer->readDouble();
  const double y = filer->readDouble();
  OdGeVector3d v(x, y, filer->readDouble());
  fixAxisExtrusion(v);
  return v;
}

void odDwgWriteBitExtrusion(OdDbDwgFiler* filer, const OdGeVector3d& extrusion)
{
  // Tested before the adjustment below, so (0, 0, 2) is written in the long form, with z stored as
  // 1.
  const bool unitZ = extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z == 1.0;
  if (filer->fileVersion() > kDbRelease14) {
    filer->writeBool(unitZ);
    if (unitZ) return;
  }
  OdGeVector3d v = extrusion;
  fixAxisExtrusion(v);
  filer->writeDouble(v.x);
  filer->writeDouble(v.y);
  filer->writeDouble(v.z);
}

OdUInt32 odDwgReadModularChar(const OdUInt8*& cursor, const OdUInt8* end, OdUInt64& value)
{
  value = 0;
  const OdUInt8* p = cursor;
  // Each byte adds seven bits, lowest group first, and a set high bit announces another: 96 01 is
  // 0x16 + (1 << 7) = 150. The cursor moves just on success, so a caller that catches the error
  // still stands at the number's first byte.
  for (OdUInt32 i = 0; i < 10; ++i) {
    if (p >= end) throw OdError(eDwgFileNeedsRecovery);
    const OdUInt8 byte = *p++;
    const unsigned shift = 7 * i;
    // Ten groups make 70 bits; of the tenth, shifted by 63, just the lowest bit survives.
    if (shift < 64) value |= OdUInt64(byte & 0x7F) << shift;
    if (!(byte & 0x80)) {
      cursor = p;
      return i + 1;
    }
  }
  throw OdError(eDwgFileNeedsRecovery);
}

OdUInt32 odDwgReadSignedModularChar(const OdUInt8*& cursor, const OdUInt8* end, OdInt32& value)
{
  OdUInt64 magnitude = 0;
  const OdUInt8* p = cursor;
  for (OdUInt32 i = 0; i < 6; ++i) {
    if (p >= end) throw OdError(eDwgFileNeedsRecovery);
    const OdUInt8 byte = *p++;
    const unsigned shift = 7 * i;
    // The last byte carries six value bits and the sign in 0x40: 85 41 is 5 + (1 << 7) = 133 with
    // the sign set, so -133. Neither value nor cursor changes when the number is cut off or runs
    // past six bytes.
    if (byte & 0x80) {
      magnitude |= OdUInt64(byte & 0x7F) << shift;
      continue;
    }
    magnitude |= OdUInt64(byte & 0x3F) << shift;
    OdInt32 result = OdInt32(OdUInt32(magnitude));
    // Negating in unsigned arithmetic avoids signed overflow when the magnitude is 0x80000000.
    value = (byte & 0x40) ? OdInt32(0u - OdUInt32(result)) : result;
    cursor = p;
    return i + 1;
  }
  throw OdError(eDwgFileNeedsRecovery);
}
