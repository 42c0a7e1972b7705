/*
 * Reads and writes bit-packed DWG values in a byte vector held in memory. The typed calls come
 * down to readRaw and writeRaw, which move one bit cursor, m_bit, highest bit of each byte first.
 * Common values have short forms behind a two-bit code, and the writers choose the codes that the
 * readers expect. Strings and references can lie in streams of their own, whose readers borrow
 * m_bit and then put it back. Many typed calls also pass note a letter for the kind of value.
 */
#include "tests/database/core/support/DwgBitFiler.h"
#include <cmath>
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"

DwgBitFiler::DwgBitFiler(OdDbDatabase* database, int version, const std::string& bytes)
    : m_database(database), m_version(version), m_bytes(bytes.begin(), bytes.end())
{
}

OdInt32 DwgBitFiler::fileVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = 0;
  return m_version;
}

void DwgBitFiler::seek(OdInt64 offset, OdInt32 origin)
{
  // Origin 0 counts from the start, 1 from the current byte and anything else from the end.
  // Offsets are in bytes, so a position inside a byte is lost: from bit 13, origin 1 with offset 0
  // goes to bit 8.
  OdInt64 base = origin == 0 ? 0 : origin == 1 ? OdInt64(m_bit / 8) : OdInt64(m_bytes.size());
  m_bit = OdUInt64(base + offset) * 8;
}

OdUInt64 DwgBitFiler::readRaw(int bits)
{
  OdUInt64 value = 0;
  for (int i = 0; i < bits; ++i) {
    OdUInt64 byte = m_bit / 8;
    if (byte >= m_bytes.size()) throw OdError(eUnexpectedEndOfFile);
    // Bit 10, for example, is in byte 1 and is shifted down by 7 - 2 = 5. The end is tested for
    // each bit, so a read that runs out throws with the cursor at the end of the data.
    int bit = (m_bytes[byte] >> (7 - m_bit % 8)) & 1;
    value = (value << 1) | OdUInt64(bit);
    ++m_bit;
  }
  return value;
}

void DwgBitFiler::writeRaw(OdUInt64 value, int bits)
{
  for (int i = bits - 1; i >= 0; --i) {
    OdUInt64 byte = m_bit / 8;
    // Grows by one zero byte when the cursor stands at the end. The next line only sets bits and
    // never clears them, so writing relies on zeros under the cursor.
    if (byte >= m_bytes.size()) m_bytes.push_back(0);
    if ((value >> i) & 1) m_bytes[byte] |= OdUInt8(0x80 >> (m_bit % 8));
    ++m_bit;
  }
}

// Multi-byte raw values are little-endian: byte by byte, each byte's bits in order.
namespace
{
template <class Reader>
OdUInt64 littleEndian(Reader read, int byteCount)
{
  OdUInt64 value = 0;
  // The first byte read is the lowest: 0x34 then 0x12 gives 0x1234. The reader returns 64 bits, so
  // the shift by 56 for an eighth byte keeps its value.
  for (int i = 0; i < byteCount; ++i) value |= read() << (8 * i);
  return value;
}
}  // namespace

double DwgBitFiler::readRawDouble()
{
  OdUInt64 bits = littleEndian([this] { return readRaw(8); }, 8);
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

void DwgBitFiler::writeRawDouble(double value)
{
  OdUInt64 bits;
  std::memcpy(&bits, &value, 8);
  for (int i = 0; i < 8; ++i) writeRaw((bits >> (8 * i)) & 0xFF, 8);
}

bool DwgBitFiler::readBool() {
  note('b'); return readRaw(1) != 0; }
OdInt8 DwgBitFiler::readInt8() {
  note('1'); return OdInt8(readRaw(8)); }
OdUInt8 DwgBitFiler::readUInt8() {
  note('1'); return OdUInt8(readRaw(8)); }

OdInt16 DwgBitFiler::readInt16()
{
  note('2');
  // The code tells what follows: 0 two full bytes, 1 one byte for 0 to 255, 2 nothing for zero, 3
  // nothing for 256.
  switch (readRaw(2)) {
  case 0: return OdInt16(littleEndian([this] { return readRaw(8); }, 2));
  case 1: return OdInt16(readRaw(8));
  case 2: return 0;
  default: return 256;
  }
}

OdInt32 DwgBitFiler::readInt32()
{
  note('4');
  switch (readRaw(2)) {
  case 0: return OdInt32(littleEndian([this] { return readRaw(8); }, 4));
  case 1: return OdInt32(readRaw(8));
  case 2: return 0;
  // Code 3 has no meaning for this type, unlike in readInt16, so it is taken as bad data.
  default: throw OdError(eInvalidInput);
  }
}

// Has no short form and leaves no note: always eight bytes.
OdInt64 DwgBitFiler::readInt64() { return OdInt64(littleEndian([this] { return readRaw(8); }, 8)); }

double DwgBitFiler::readDouble()
{
  note('d');
  switch (readRaw(2)) {
  case 0: return readRawDouble();
  case 1: return 1.0;
  case 2: return 0.0;
  default: throw OdError(eInvalidInput);
  }
}

// Finds the string stream backwards from endBit, the position just after the flag that says
// whether there is one. With endBit 1000 the flag is bit 999 and the size field starts at 983,
// where the strings end; a size of 100 bits puts their start at 883. Without a stream, the string
// state stays as it was.
bool DwgBitFiler::useStringStream(OdUInt64 endBit)
{
  OdUInt64 keep = m_bit;
  m_bit = endBit - 1;
  bool present = readRaw(1) != 0;
  if (present) {
    m_bit = endBit - 1 - 16;
    OdUInt64 size = readRaw(8) | readRaw(8) << 8;
    OdUInt64 at = endBit - 1 - 16;
    // The top bit marks a large size: a second 16-bit field before the first holds the bits from
    // 15 up, and the strings then end before that field.
    if (size & 0x8000) {
      m_bit = at - 16;
      OdUInt64 high = readRaw(8) | readRaw(8) << 8;
      size = (size & 0x7FFF) | (high << 15);
      at -= 16;
    }
    m_stringStart = at - size;
    m_stringEnd = at;
    m_stringBit = m_stringStart;
    m_strings = true;
  }
  m_bit = keep;
  return present;
}

OdString DwgBitFiler::readString()
{
  note('s');
  std::u16string text;
  if (m_strings) {
    // UTF-16 units from the string stream.
    OdUInt64 keep = m_bit;
    m_bit = m_stringBit;
    // The length comes from the string stream too, so the cursor has to be moved first. Going
    // through OdUInt16 keeps lengths above 32767 from turning negative.
    int length = OdUInt16(readInt16());
    for (int i = 0; i < length; ++i) text.push_back(char16_t(readRaw(8) | readRaw(8) << 8));
    m_stringBit = m_bit;
    m_bit = keep;
  } else {
    int length = OdUInt16(readInt16());
    for (int i = 0; i < length; ++i) text.push_back(char16_t(readRaw(8)));
  }
  return OdString(text.c_str(), int(text.size()));
}

void DwgBitFiler::readBytes(void* buffer, OdUInt32 count)
{
  for (OdUInt32 i = 0; i < count; ++i) static_cast<OdUInt8*>(buffer)[i] = OdUInt8(readRaw(8));
}

OdUInt64 DwgBitFiler::readHandle()
{
  readRaw(4);  // the reference code
  int counter = int(readRaw(4));
  OdUInt64 value = 0;
  // Handle bytes come highest first, unlike the other multi-byte values. A count of zero leaves
  // the handle 0.
  for (int i = 0; i < counter; ++i) value = (value << 8) | readRaw(8);
  return value;
}

OdDbObjectId DwgBitFiler::readReference()
{
  note('r');
  OdUInt64 keep = m_bit;
  if (m_handles) m_bit = m_handleBit;
  OdUInt64 handle = readHandle();
  // With a handle stream, the next reference goes on from here while the main data resumes where
  // it was.
  if (m_handles) m_handleBit = m_bit, m_bit = keep;
  return handle && m_database ? m_database->idFromHandle(OdDbHandle(handle), true) : OdDbObjectId();
}

OdGePoint2d DwgBitFiler::readPoint2d()
{
  note('p');
  // Read in a statement of its own, since C++ doesn't fix the order in which arguments are
  // evaluated. The coordinates are raw doubles here, but readPoint3d uses the short forms.
  double x = readRawDouble();
  return OdGePoint2d(x, readRawDouble());
}

OdGePoint3d DwgBitFiler::readPoint3d()
{
  double x = readDouble();
  double y = readDouble();
  return OdGePoint3d(x, y, readDouble());
}

OdGeVector2d DwgBitFiler::readVector2d()
{
  OdGePoint2d p = readPoint2d();
  return OdGeVector2d(p.x, p.y);
}

OdGeVector3d DwgBitFiler::readVector3d()
{
  OdGePoint3d p = readPoint3d();
  return OdGeVector3d(p.x, p.y, p.z);
}

OdGeScale3d DwgBitFiler::readScale3d()
{
  OdGePoint3d p = readPoint3d();
  return OdGeScale3d(p.x, p.y, p.z);
}

void DwgBitFiler::writeBool(bool value) {
  note('b'); writeRaw(value ? 1 : 0, 1); }

void DwgBitFiler::writeString(const OdString& value)
{
  note('s');
  // The characters follow in line, a byte each, which is the form readString takes when no string
  // stream is in use.
  writeInt16(OdInt16(value.getLength()));
  for (int i = 0; i < value.getLength(); ++i) writeRaw(OdUInt8(value.getAt(i)), 8);
}

void DwgBitFiler::writeBytes(const void* buffer, OdUInt32 count)
{
  for (OdUInt32 i = 0; i < count; ++i) writeRaw(static_cast<const OdUInt8*>(buffer)[i], 8);
}

void DwgBitFiler::writeInt16(OdInt16 value)
{
  note('2');
  // 200 takes 2 + 8 = 10 bits; 300 takes 2 + 16 = 18, as bytes 0x2C and 0x01. Negative values
  // always take the full form, because the one-byte form is read back as unsigned.
  if (value == 0) return writeRaw(2, 2);
  if (value == 256) return writeRaw(3, 2);
  if (value > 0 && value < 256) return writeRaw(1, 2), writeRaw(OdUInt64(value), 8);
  writeRaw(0, 2);
  writeRaw(OdUInt16(value) & 0xFF, 8);
  writeRaw(OdUInt16(value) >> 8, 8);
}

void DwgBitFiler::writeInt32(OdInt32 value)
{
  note('4');
  if (value == 0) return writeRaw(2, 2);
  if (value > 0 && value < 256) return writeRaw(1, 2), writeRaw(OdUInt64(value), 8);
  writeRaw(0, 2);
  for (int i = 0; i < 4; ++i) writeRaw((OdUInt32(value) >> (8 * i)) & 0xFF, 8);
}

void DwgBitFiler::writeInt64(OdInt64 value)
{
  for (int i = 0; i < 8; ++i) writeRaw((OdUInt64(value) >> (8 * i)) & 0xFF, 8);
}

void DwgBitFiler::writeDouble(double value)
{
  note('d');
  if (value == 1.0) return writeRaw(1, 2);
  // Negative zero compares equal to 0.0, so without the sign test it would come back as plain
  // zero; it is written in full.
  if (value == 0.0 && !std::signbit(value)) return writeRaw(2, 2);
  writeRaw(0, 2);
  writeRawDouble(value);
}

void DwgBitFiler::writeHandleCode(int code, OdUInt64 handle)
{
  int counter = 0;
  // Counts only the bytes needed: 0x1F2 gives 2 and is written as 01 F2. Handle 0 gives no bytes,
  // just the code and a zero count.
  for (OdUInt64 rest = handle; rest; rest >>= 8) ++counter;
  writeRaw(OdUInt64(code), 4);
  writeRaw(OdUInt64(counter), 4);
  for (int i = counter - 1; i >= 0; --i) writeRaw((handle >> (8 * i)) & 0xFF, 8);
}

void DwgBitFiler::writeReference(int code, const OdDbObjectId& id)
{
  note('r');
  // A null id is written as handle 0, which readReference turns back into a null id.
  writeHandleCode(code, id.isNull() ? 0 : OdUInt64(id.getHandle()));
}

void DwgBitFiler::writePoint2d(const OdGePoint2d& value)
{
  note('p');
  writeRawDouble(value.x);
  writeRawDouble(value.y);
}

void DwgBitFiler::writePoint3d(const OdGePoint3d& value)
{
  writeDouble(value.x);
  writeDouble(value.y);
  writeDouble(value.z);
}

void DwgBitFiler::writeVector2d(const OdGeVector2d& value) { writePoint2d(OdGePoint2d(value.x, value.y)); }
void DwgBitFiler::writeVector3d(const OdGeVector3d& value) { writePoint3d(OdGePoint3d(value.x, value.y, value.z)); }
void DwgBitFiler::writeScale3d(const OdGeScale3d& value) { writePoint3d(OdGePoint3d(value.sx, value.sy, value.sz)); }
