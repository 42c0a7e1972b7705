// Checksum streams, the page checksum, the measuring stream and the controller's file helpers.
#include "filers/dwg/OdStreamWithCrc.h"
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Runs each byte read from or written to a wrapped stream through a CRC-16 or CRC-32 register,
// using the table-driven update functions defined here. Position and length calls go straight to
// the wrapped stream, so a seek leaves the register as it was and callers set it anew at the start
// of a checked range. The controller helpers write through the stream the controller holds, so
// their bytes are counted whenever that stream is a checksum wrapper. The page checksum and the
// measuring stream stand apart and share no state with the registers.
KIT_RX_DEFINE(OdStreamWithCrc, OdStreamBuf);
KIT_RX_DEFINE_DYNAMIC(OdStreamWithCrc16, OdStreamWithCrc);
KIT_RX_DEFINE_DYNAMIC(OdStreamWithCrc32, OdStreamWithCrc);

namespace {
// The byte table and seven more: the effect of a byte followed by one to seven zero bytes, so
// that eight bytes are taken at a time.
struct Crc16Table
{
  OdUInt16 entries[256];
  OdUInt16 later[7][256];
  Crc16Table()
  {
    for (unsigned i = 0; i < 256; ++i) {
      OdUInt16 c = OdUInt16(i);
      // Each pass shifts out one bit and folds in the polynomial when that bit was set; for i = 1
      // the eight passes run 0xA001, 0xF001, 0xD801 and on to 0xC0C1.
      for (int k = 0; k < 8; ++k) c = OdUInt16((c & 1) ? (c >> 1) ^ 0xA001 : c >> 1);
      entries[i] = c;
    }
    for (unsigned i = 0; i < 256; ++i) {
      OdUInt16 c = entries[i];
      for (int k = 0; k < 7; ++k) {
        // Feeds one more zero byte, so later[k][i] is the effect of byte i followed by k + 1
        // zeros. The lookup can hit any index, which is why entries is filled completely first.
        c = OdUInt16((c >> 8) ^ entries[c & 0xFF]);
        later[k][i] = c;
      }
    }
  }
};

struct Crc32Table
{
  OdUInt32 entries[256];
  Crc32Table()
  {
    for (unsigned i = 0; i < 256; ++i) {
      OdUInt32 c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
      entries[i] = c;
    }
  }
};

const Crc16Table& crc16Table()
{
  // Built on first use, so a checksum taken during static initialization elsewhere still finds a
  // filled table.
  static const Crc16Table table;
  return table;
}

const Crc32Table& crc32Table()
{
  static const Crc32Table table;
  return table;
}

}  // namespace

// ---- wrapper ----------------------------------------------------------------------------------

OdStreamWithCrc::~OdStreamWithCrc() = default;

OdStreamBuf& OdStreamWithCrc::inner() const
{
  // The forwarding calls and the byte operations pass through here, so a wrapper without a stream
  // fails with an error instead of a null dereference.
  if (m_pInner.isNull()) throw OdError(eNullObjectPointer);
  return *m_pInner;
}

OdString OdStreamWithCrc::fileName() { return inner().fileName(); }
bool OdStreamWithCrc::isEof() { return inner().isEof(); }
OdUInt64 OdStreamWithCrc::tell() { return inner().tell(); }
OdUInt64 OdStreamWithCrc::length() { return inner().length(); }
void OdStreamWithCrc::truncate() { inner().truncate(); }
OdUInt64 OdStreamWithCrc::seek(OdInt64 offset, OdInt32 origin) { return inner().seek(offset, origin); }

// ---- CRC registers ----------------------------------------------------------------------------

OdUInt16 odCrc16Update(OdUInt16 crc, const OdUInt8* bytes, OdUInt32 count)
{
  const Crc16Table& t = crc16Table();
  OdUInt32 i = 0;
  for (; i + 8 <= count; i += 8) {
    // The register is 16 bits wide, so it mixes only with the first two bytes; the other six index
    // their tables directly. The first byte has seven after it and uses later[6], the last has
    // none and uses entries.
    crc = OdUInt16(t.later[6][(crc ^ bytes[i]) & 0xFF] ^ t.later[5][((crc >> 8) ^ bytes[i + 1]) & 0xFF] ^
                   t.later[4][bytes[i + 2]] ^ t.later[3][bytes[i + 3]] ^ t.later[2][bytes[i + 4]] ^
                   t.later[1][bytes[i + 5]] ^ t.later[0][bytes[i + 6]] ^ t.entries[bytes[i + 7]]);
  }
  // Takes the zero to seven bytes left over, one at a time, with the same result the block step
  // would give.
  for (; i < count; ++i) crc = OdUInt16((crc >> 8) ^ t.entries[(crc ^ bytes[i]) & 0xFF]);
  return crc;
}

OdUInt32 odCrc32Update(OdUInt32 crc, const OdUInt8* bytes, OdUInt32 count)
{
  const OdUInt32* table = crc32Table().entries;
  // The register goes in and out without a complement, so a buffer split over several calls gives
  // the same value as one call.
  for (OdUInt32 i = 0; i < count; ++i) crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF];
  return crc;
}

OdStreamWithCrc16Ptr createCrc16Stream(OdStreamBuf* inner)
{
  OdStreamWithCrc16Ptr stream = OdRxObjectImpl<OdStreamWithCrc16>::createObject();
  stream->setInnerStream(inner);
  return stream;
}

OdStreamWithCrc32Ptr createCrc32Stream(OdStreamBuf* inner)
{
  OdStreamWithCrc32Ptr stream = OdRxObjectImpl<OdStreamWithCrc32>::createObject();
  stream->setInnerStream(inner);
  return stream;
}

// ---- page checksum ------------------------------------------------------------------------------

OdUInt32 pageChecksum(OdUInt32 seed, const OdUInt8* bytes, OdUInt32 count)
{
  OdUInt32 a = seed & 0xFFFF;
  OdUInt32 b = seed >> 16;
  while (count) {
    // The remainders can wait for 5552 bytes: with both halves at 65535 and each byte 255, b
    // reaches 4,294,773,495, just below 2^32. A longer block could overflow.
    const OdUInt32 block = count < 5552 ? count : 5552;
    for (OdUInt32 i = 0; i < block; ++i) {
      a += bytes[i];
      // b adds a after the byte has gone in: seed 0 with bytes 1, 2 gives a = 3 and b = 4, so
      // 0x00040003.
      b += a;
    }
    a %= 65521;
    b %= 65521;
    bytes += block;
    count -= block;
  }
  return (b << 16) | a;
}

OdUInt32 bufferChecksum(OdUInt32 seed, const OdBinaryData& bytes)
{
  return pageChecksum(seed, bytes.getPtr(), bytes.length());
}

// ---- measuring stream -----------------------------------------------------------------------------

OdMeasurementIo::~OdMeasurementIo() = default;

void OdMeasurementIo::putBytes(const void*, OdUInt32 count)
{
  // The data pointer is ignored, which lets putByte pass null. From a start of 100, a put of 20
  // bytes gives position 120 and length 20.
  m_current += count;
  if (m_current > m_highest) m_highest = m_current;
}

// ---- file helpers of the controller ---------------------------------------------------------------

namespace {
OdStreamBuf& fileOf(OdDbFilerController* controller)
{
  OdStreamBuf* stream = controller ? controller->stream() : nullptr;
  if (!stream) throw OdError(eNullObjectPointer);
  return *stream;
}

void putLittleEndian(OdDbFilerController* controller, OdUInt64 value, int size)
{
  OdUInt8 bytes[8];
  // Shifting makes the order independent of the host: 0x1234 with size 2 gives 34 12. The size
  // must not pass 8, the room in bytes.
  for (int i = 0; i < size; ++i) bytes[i] = OdUInt8(value >> (8 * i));
  fileOf(controller).putBytes(bytes, OdUInt32(size));
}
}  // namespace

OdStreamWithCrc16* findCrc16Stream(OdDbFilerController* controller)
{
  return findCrc16Stream(controller ? controller->stream() : nullptr);
}

OdStreamWithCrc16* findCrc16Stream(OdStreamBuf* stream)
{
  if (!stream) return nullptr;
  // Only the class itself: a derived stream keeps its register to itself. The descriptor
  // answers (each record asks); the C++ test serves only while the class is not registered.
  if (const OdRxClass* cls = OdStreamWithCrc16::desc())
    return stream->isA() == cls ? static_cast<OdStreamWithCrc16*>(stream) : nullptr;
  return dynamic_cast<OdStreamWithCrc16*>(stream);
}

void setCrc16(OdDbFilerController* controller, OdUInt16 crc)
{
  if (OdStreamWithCrc16* stream = findCrc16Stream(controller)) stream->setCrc(crc);
}

OdUInt16 getCrc16(OdDbFilerController* controller)
{
  OdStreamWithCrc16* stream = findCrc16Stream(controller);
  // 0 is also what a matching check leaves in the register, so a caller that must tell the two
  // apart asks findCrc16Stream first.
  return stream ? stream->crc() : 0;
}

OdUInt64 seekFile(OdDbFilerController* controller, OdInt64 offset, OdInt32 origin)
{
  return fileOf(controller).seek(offset, origin);
}

OdUInt64 tellFile(OdDbFilerController* controller) { return fileOf(controller).tell(); }
void putFileByte(OdDbFilerController* controller, OdUInt8 value) { fileOf(controller).putByte(value); }

void putFileBytes(OdDbFilerController* controller, const void* bytes, OdUInt32 count)
{
  fileOf(controller).putBytes(bytes, count);
}

// The unsigned conversion keeps the bit pattern, so -2 is written as FE FF.
void putFileInt16(OdDbFilerController* controller, OdInt16 value) { putLittleEndian(controller, OdUInt16(value), 2); }
void putFileInt32(OdDbFilerController* controller, OdInt32 value) { putLittleEndian(controller, OdUInt32(value), 4); }
void putFileInt64(OdDbFilerController* controller, OdInt64 value) { putLittleEndian(controller, OdUInt64(value), 8); }
