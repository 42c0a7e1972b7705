// OdDwgR24FileLoader: the 2010 texts and record streams.
#include "filers/dwg/paged2004/OdDwgR24FileLoader.h"
#include <vector>
#include "filers/dwg/OdDwgFileStream.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OdDwgR24FileLoader::OdDwgR24FileLoader() = default;
OdDwgR24FileLoader::~OdDwgR24FileLoader() = default;

namespace {
// count UTF-16 code units read from the stream, cut at the first zero unit.
OdString readUtf16(OdStreamBuf& s, OdUInt64 count)
{
  // The byte count is checked against what is left in the stream before the buffer is allocated,
  // so a damaged count ends in an exception and not in a huge allocation. A position at or past
  // the end counts as nothing left.
  const OdUInt64 at = s.tell();
  const OdUInt64 left = at < s.length() ? s.length() - at : 0;
  if (count * 2 > left) throw OdError(eUnexpectedEndOfFile);
  std::vector<OdUInt8> bytes(size_t(count * 2));
  // All count units are consumed even when a zero unit ends the text early, so the next field is
  // read from the right place: a count of 4 over 41 00 00 00 42 00 43 00 moves 8 bytes and gives
  // "A".
  if (!bytes.empty()) s.getBytes(bytes.data(), OdUInt32(bytes.size()));
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = char16_t(bytes[i] | (bytes[i + 1] << 8));
    if (!unit) break;
    text += unit;
  }
  return OdString(text.c_str());
}
}  // namespace

OdString OdDwgR24FileLoader::readTerminatedText()
{
  return readUtf16(source(), readRS());
}

OdString OdDwgR24FileLoader::readCountedText()
{
  const OdUInt32 length = readRL();
  if (length < 2) return OdString();
  return readUtf16(source(), length / 2);
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgR24FileLoader::newSplitStream()
{
  return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdDwgR24FileSplitStream>::createObject().get());
}

OdSmartPtr<OdDwgFileSplitStream> OdDwgR24FileLoader::newHeaderStream()
{
  return OdSmartPtr<OdDwgFileSplitStream>(OdRxObjectImpl<OdDwgR21FileSplitStream>::createObject().get());
}

// The values are dropped and the reads only advance the position, so their order and sizes must
// mirror OdDwgR24FileWriter::writeAppInfo.
void OdDwgR24FileLoader::loadAppInfo()
{
  OdUInt8 unused[16];
  readRL();               // class version
  readTerminatedText();   // name
  readRL();
  source().getBytes(unused, 16);
  readTerminatedText();   // version
  source().getBytes(unused, 16);
  readTerminatedText();   // comment
  source().getBytes(unused, 16);
  readTerminatedText();   // product information
}

void OdDwgR24FileLoader::loadRevHistory()
{
  for (int i = 0; i < 4; ++i) readRL();
}

void OdDwgR24FileLoader::loadObjFreeSpace()
{
  readRL();
  readRL();
  readRL();
  readRL();
  readRL();  // Julian day
  readRL();  // milliseconds
  const OdUInt8 count = readRC();
  // Each entry is four RLs, or 16 bytes, so a count of 3 needs 48 bytes left. The test runs before
  // the first entry is read.
  if (OdUInt64(count) * 16 > bytesLeft()) throw OdError(eInvalidInput);
  for (OdUInt8 i = 0; i < count; ++i)
    for (int j = 0; j < 4; ++j) readRL();
}
