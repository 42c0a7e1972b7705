// OdShxBigFont: the big-font variant of the SHX format.
#include "fonts/shx/OdShxBigFont.h"

#include "fonts/shx/OdShxInterpreter.h"
#include "fonts/shx/OdShxKind.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"

KIT_RX_DEFINE_DYNAMIC(OdShxBigFont, OdShxFont);

namespace {
// Combines the bytes low byte first, whatever the machine's byte order: 0x34 0x12 gives 0x1234.
OdUInt16 readWord(OdStreamBuf* stream)
{
  OdUInt8 b[2];
  stream->getBytes(b, 2);
  return OdUInt16(b[0] | (b[1] << 8));
}

// The bytes left in the stream from its position.
OdUInt64 remaining(OdStreamBuf* stream)
{
  OdUInt64 at = stream->tell();
  OdUInt64 length = stream->length();
  // A position at or past the end gives 0 instead of a wrapped, huge unsigned difference.
  return at < length ? length - at : 0;
}
}  // namespace

OdShxBigFont::OdShxBigFont() = default;
OdShxBigFont::~OdShxBigFont() = default;

OdInt32 OdShxBigFont::typeCode() const { return 3; }

bool OdShxBigFont::isEscapeByte(OdUInt16 code) const
{
  for (const OdShxEscapeRange& r : m_ranges)
    if (r.first <= code && code <= r.last) return true;
  return false;
}

OdResult OdShxBigFont::loadFromStream(OdStreamBuf* stream)
{
  // The caller may have moved the stream already, as createShxFontFromStream does when it detects
  // the kind.
  stream->seek(0, 0);
  setFlags(OdUInt32(detectShxKind(stream)));
  readHeader(stream);
  readIndex(stream);
  return eOk;
}

void OdShxBigFont::readHeader(OdStreamBuf* stream)
{
  m_headerWord = readWord(stream);
  m_entryCount = OdInt16(readWord(stream));
  OdInt16 n = OdInt16(readWord(stream));
  if (n <= 0) return;
  // Checked against the stream before the ranges are allocated.
  if (remaining(stream) < OdUInt64(n) * 4) throw OdError_InvalidIndex();
  m_ranges.resize(OdUInt32(n));
  for (OdShxEscapeRange& r : m_ranges) {
    r.first = readWord(stream);
    r.last = readWord(stream);
  }
}

void OdShxBigFont::readIndex(OdStreamBuf* stream)
{
  m_indexStart = OdInt32(stream->tell());
  // The count is signed, and a negative one is treated as an empty index.
  OdInt32 entries = m_entryCount > 0 ? m_entryCount : 0;
  m_dataStart = m_indexStart + 8 * entries;
  if (remaining(stream) < OdUInt64(entries) * 8) throw OdError_InvalidIndex();
  beginIndex();
  try {
    for (OdInt32 i = 0; i < entries; ++i) {
      OdUInt8 e[8];
      stream->getBytes(e, 8);
      OdUInt16 code = OdUInt16(e[0] | (e[1] << 8));
      OdUInt32 offset = OdUInt32(e[4]) | (OdUInt32(e[5]) << 8) | (OdUInt32(e[6]) << 16) | (OdUInt32(e[7]) << 24);
      // m_fileBytes will hold only what follows the index, so file offsets are rebased: with data
      // starting at 100, offset 150 becomes 50. An offset before the data turns negative, which
      // shapeName and shapeCode skip.
      insertShape(code, OdInt32(offset - OdUInt32(m_dataStart)));
    }
  } catch (...) {
    // Entries read so far are still sorted, because findEntry searches by halving.
    finishIndex();
    throw;
  }
  finishIndex();
  OdUInt64 length = stream->length();
  if (length <= OdUInt64(m_dataStart)) throw OdError_InvalidIndex();
  m_fileBytes.resize(OdUInt32(length - OdUInt64(m_dataStart)));
  stream->seek(m_dataStart, 0);
  stream->getBytes(m_fileBytes.mutableData(), m_fileBytes.length());

  // The data begins with a zero-terminated name, followed by five bytes of metrics.
  OdShxInterpreter cursor(m_fileBytes.getPtr(), m_fileBytes.length(), false);
  while (cursor.read8() != 0) {
  }
  OdUInt8 b[5];
  for (OdUInt8& v : b) v = cursor.read8();
  m_characterHeight = b[0] ? b[0] : 8;
  // A zero second byte shifts the layout: the modes stay in the third byte, but the width comes
  // from the fourth. The fifth byte is read and not used.
  if (b[1] == 0) {
    m_modes = b[2];
    m_widthOrBelow = b[3];
  } else {
    m_widthOrBelow = b[1];
    m_modes = b[2];
  }
  m_above = m_characterHeight;
}
